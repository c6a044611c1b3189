// tirona-demo: fills a TIRONA database with a generated demo congregation.
//
//   tirona-demo [--households N] [--council N] [--seed S] [--today YYYY-MM-DD] [--clear] [--create]
//               [--config koneksi_online.ini | --socket PATH | --host HOST [--port PORT]]
//               [--user USER] [--password PASSWORD] [--database NAME]
//
// The connection comes from the settings file (--config, else TIRONA_CONFIG)
// or from the options; the password may also come from TIRONA_DB_PASSWORD,
// which keeps it out of the process list. --create makes the database and its
// tables when they do not exist yet. Households and registrations continue
// after the numbers already stored; --clear empties the register first.
//
// Besides the register it adds pastors, vicars, practice students and a
// council of --council members (default 300) drawn from the new households'
// adults, numbered after the council numbers already stored; no PINs are set.
// A database without an election gets a past, closed one of that council:
// its attendance, a vote from every voter for each position, the winners.
// It also adds transfer letters (households moving out leave the living
// register), a year of dues receipts and some loan forms. The treasury gets
// the postings of every worship record and receipt (through the program's
// own posting) and a year of the office's own cash entries.
// The serving council gets an executive board, six service groups and the
// duty roster of the coming eight Sundays; an annual theme is made active
// when none is.
//
// Every household and member carries the default photo (`foto_default`); a
// database without one gets a small placeholder portrait as its default photo.
// Everything is written in one transaction with multi-row inserts.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>

#include "core/clock.h"
#include "core/connection.h"
#include "core/dberror.h"
#include "core/numbering.h"
#include "core/query.h"
#include "core/settings.h"
#include "core/sqlscript.h"
#include "core/transaction.h"
#include "core/words.h"
#include "finance/posting.h"
#include "demo_congregation.h"
#include "demo_election.h"
#include "demo_finance.h"
#include "demo_officers.h"
#include "demo_transfers.h"
#include "demo_worship.h"
#include "officers/groupstore.h"
#include "officers/rules.h"
#include "register/rules.h"

namespace {

[[noreturn]] void fail(const QString &text) {
    QTextStream(stderr) << "tirona-demo: " << text << "\n";
    std::exit(1);
}

// Multi-row inserts of `columns`, at most `rowsPerBatch` rows (fewer when the
// rows carry large photos) per statement, one prepared statement per size.
class BatchInsert {
  public:
    BatchInsert(TConnection &c, QString table, QStringList columns, int rowsPerBatch)
        : q_(c, "QBatch"), table_(std::move(table)), columns_(std::move(columns)), max_(rowsPerBatch) {}

    void add(QVariantList row) {
        Q_ASSERT(row.size() == columns_.size());
        // The program writes empty text, never NULL, for an empty field.
        for (QVariant &v : row)
            if (v.typeId() == QMetaType::QString && v.toString().isNull()) v = QString(QLatin1String(""));
        rows_.push_back(std::move(row));
        if (int(rows_.size()) >= max_) flush();
    }

    void flush() {
        if (rows_.isEmpty()) return;
        const int n = int(rows_.size());
        if (preparedRows_ != n) {
            // The same text for every full batch, so it is prepared once.
            QStringList all;
            for (int r = 0; r < n; ++r) {
                QStringList one;
                for (int c = 0; c < columns_.size(); ++c) one << QStringLiteral(":v%1_%2").arg(r).arg(c);
                all << "(" + one.join(',') + ")";
            }
            q_.clear();
            q_.add("insert into " + table_ + "(" + columns_.join(',') + ")values" + all.join(','));
            preparedRows_ = n;
        }
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < columns_.size(); ++c)
                q_.param(QStringLiteral("v%1_%2").arg(r).arg(c)).setValue(rows_[r][c]);
        q_.execute();
        written_ += n;
        rows_.clear();
    }

    qint64 written() const { return written_; }

  private:
    TQuery q_;
    QString table_;
    QStringList columns_;
    int max_;
    QVector<QVariantList> rows_;
    int preparedRows_ = 0;
    qint64 written_ = 0;
};

QString text(TQuery &q, const QString &sql) {
    q.clear();
    q.add(sql);
    q.open();
    return q.field(0).asString();
}

}  // namespace

int main(int argc, char **argv) {
    // Painting the placeholder photo needs the GUI library, not a display.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription("Fills a TIRONA database with a generated demo congregation.");
    p.addHelpOption();
    const QCommandLineOption households("households", "Number of households (default 300).", "n", "300");
    const QCommandLineOption councilSize("council", "Council members to add (default 300).", "n", "300");
    const QCommandLineOption worshipSize("worship", "Worship records to add, per kind (default 2000).",
                                         "n", "2000");
    const QCommandLineOption seed("seed", "Seed of the generator (default 1).", "s", "1");
    const QCommandLineOption today("today", "The day ages are counted to (default today).", "yyyy-mm-dd");
    const QCommandLineOption clear("clear", "Empty the register (households, members, registrations) first.");
    const QCommandLineOption create("create", "Create the database and its tables when missing.");
    const QCommandLineOption config("config", "The settings file koneksi_online.ini.", "file");
    const QCommandLineOption socket("socket", "Server socket.", "path");
    const QCommandLineOption host("host", "Server host.", "host");
    const QCommandLineOption port("port", "Server port (default 3306).", "port", "3306");
    const QCommandLineOption user("user", "Account (default root).", "user", "root");
    const QCommandLineOption password("password", "Password (or TIRONA_DB_PASSWORD).", "password");
    const QCommandLineOption database("database", "Database name (default tirona).", "name", "tirona");
    p.addOptions(
        {households, councilSize, worshipSize, seed, today, clear, create, config, socket, host, port, user, password, database});
    p.process(app);

    ConnectionProfile profile;
    try {
        if (p.isSet(config) ||
            (!p.isSet(socket) && !p.isSet(host) && !qEnvironmentVariableIsEmpty("TIRONA_CONFIG"))) {
            if (p.isSet(config)) Settings::setPath(p.value(config));
            profile = ConnectionProfile::fromSettings(Settings::load());
        } else {
            if (!p.isSet(socket) && !p.isSet(host)) fail("give --config, --socket or --host (see --help)");
            profile.socket = p.value(socket);
            profile.host = p.isSet(host) ? p.value(host) : QStringLiteral("localhost");
            profile.port = p.value(port).toInt();
            profile.user = p.value(user);
            profile.password =
                p.isSet(password) ? p.value(password) : qEnvironmentVariable("TIRONA_DB_PASSWORD");
            profile.database = p.value(database);
        }
    } catch (const SettingsError &e) {
        fail(e.message());
    }
    bool ok = false;
    const int count = p.value(households).toInt(&ok);
    if (!ok || count < 0) fail("--households needs a whole number");
    const int councilCount = p.value(councilSize).toInt(&ok);
    if (!ok || councilCount < 0) fail("--council needs a whole number");
    const int worshipCount = p.value(worshipSize).toInt(&ok);
    if (!ok || worshipCount < 0) fail("--worship needs a whole number");
    const quint64 seedValue = p.value(seed).toULongLong(&ok);
    if (!ok) fail("--seed needs a whole number");
    QDate day = p.isSet(today) ? QDate::fromString(p.value(today), Qt::ISODate) : Clock::today();
    if (!day.isValid()) fail("--today needs a date as YYYY-MM-DD");
    if (!QRegularExpression("^[A-Za-z0-9_]+$").match(profile.database).hasMatch())
        fail("the database name may hold letters, digits and '_' only");

    QElapsedTimer clock;
    clock.start();
    try {
        if (p.isSet(create)) {
            ConnectionProfile server = profile;
            server.database.clear();
            TConnection c("demo-server");
            c.applyProfile(server);
            c.connect();
            TQuery q(c, "QCreate");
            q.clear();
            q.add("create database if not exists `" + profile.database +
                  "` character set utf8mb4 collate utf8mb4_unicode_ci");
            q.execute();
        }
        TConnection conn("demo");
        conn.applyProfile(profile);
        conn.connect();
        TQuery q(conn, "QDemo");
        if (p.isSet(create) &&
            text(q,
                 "select count(*) from information_schema.tables where table_schema=database() "
                 "and table_name='header_kk'") == "0") {
            SqlScript::run(q, SqlScript::dbFolder() + "/schema.sql");
            SqlScript::run(q, SqlScript::dbFolder() + "/reference.sql");
        }

        Transaction t(conn);
        if (p.isSet(clear)) {
            for (const char *table : {"registrasi", "detail_kk", "header_kk"}) {
                q.clear();
                q.add(QString("delete from ") + table);
                q.execute();
            }
        }
        q.clear();
        q.add("select foto from foto_default");
        q.open();
        QByteArray photo = q.field("foto").asBytes();
        if (q.isEmpty() || photo.isEmpty()) {
            photo = Demo::placeholderPhoto();
            q.clear();
            q.add(q.isEmpty() ? "insert into foto_default(foto)values(:fo)"
                              : "update foto_default set foto=:fo");
            q.param("fo").setBlob(photo);
            q.execute();
        }

        // A congregation has a profile and an annual theme; keep what is there.
        q.clear();
        q.add("select nama_gereja from gereja");
        q.open();
        if (q.isEmpty()) {
            q.clear();
            q.add("insert into gereja(nama_gereja,alamat)values(:ng,:al)");
            q.param("ng").setText("JEMAAT LUMENARA LOMI");
            q.param("al").setText("Jl. Pelita Raya No. 7, Lomi");
            q.execute();
        }
        q.clear();
        q.add("select periode from tema_tahunan");
        q.open();
        if (q.isEmpty()) {
            q.clear();
            q.add("insert into tema_tahunan(periode,tema,aktif,username)values(:pe,:te,:ak,:us)");
            q.param("pe").setText(QString::number(day.year()));
            q.param("te").setText("Berakar di dalam Kristus, berbuah bagi sesama");
            q.param("ak").setText("Ya");
            q.param("us").setText("demo");
            q.execute();
        }

        Demo::Options o;
        o.households = count;
        o.seed = seedValue;
        o.today = day;
        const QString lastNik = text(q, "select nik from header_kk order by nik desc limit 1");
        o.firstHousehold = Register::nextHouseholdSeq(lastNik);
        // Registration numbers continue past 99999 with more digits: the
        // highest is read from the numeric sequence column, not in text order.
        o.firstRegistration = std::max<qint64>(
            Register::kFirst, text(q, "select max(urut_no_reg) from registrasi").toLongLong() + 1);
        if (o.firstHousehold + count > 100000) fail("household numbers would pass NK-99999");
        QVector<Demo::Household> all = Demo::generate(o);
        // Transfers, dues and loans, numbered after those stored; the members
        // of households that move out leave the living register.
        auto after = [&](const QString &table, const QString &column, qint64 first) {
            return std::max<qint64>(first, text(q, "select max(urut_" + column + ") from " + table).toLongLong() + 1);
        };
        const Demo::TransferData moves =
            Demo::transfers(all, after("attestasi", "no_att", 100000), after("mpag", "no_kwitansi", 1000000),
                            after("pinjam_barang", "no_blanko", 10000), seedValue, day);

        // Rows per statement: about 4 MB of photos at most, never more than 1000 rows.
        const int perBatch = int(std::clamp<qint64>(4'000'000 / (photo.size() + 600), 1, 1000));
        const QString user = "demo";
        BatchInsert hk(conn, "header_kk",
                       {"nik", "nama_kk", "bpk_ibu_sdr", "alamat", "tgl_input_daftar", "sekpel", "foto",
                        "username", "sts_hidup"},
                       perBatch);
        BatchInsert dk(conn, "detail_kk",
                       {"nik",
                        "nij",
                        "nama_dpn",
                        "nama_tengah",
                        "nama_blkg",
                        "nama_gabung",
                        "tmpt_lahir",
                        "tgl_lahir",
                        "alamat",
                        "no_hp",
                        "suku",
                        "tgl_input",
                        "id_card",
                        "no_id_card",
                        "sts_kel",
                        "sex",
                        "sekpel",
                        "pelkat",
                        "baptis",
                        "tmpt_baptis",
                        "tgl_baptis",
                        "sidi",
                        "tmpt_sidi",
                        "tgl_sidi",
                        "nikah",
                        "tmpt_nikah",
                        "tgl_nikah",
                        "gol_darah",
                        "pend_akhir",
                        "jurusan",
                        "gelar",
                        "pekerjaan",
                        "email",
                        "bhs_asing_1",
                        "skill",
                        "sts_hidup",
                        "tmpt_meninggal",
                        "tgl_meninggal",
                        "foto",
                        "suku_bangsa",
                        "username"},
                       perBatch);
        BatchInsert rg(conn, "registrasi", {"no_reg", "tgl_reg", "nik", "nij"}, 1000);
        for (const Demo::Household &h : all) {
            hk.add({h.nik, h.namaKK, h.title, h.alamat, h.tglInput, h.sekpel, photo, user, h.stsHidup});
            for (const Demo::Member &m : h.members) {
                dk.add({h.nik,           m.nij,          m.namaDpn,   m.namaTengah, m.namaBlkg,  m.namaGabung,
                        m.tmptLahir,     m.tglLahir,     m.alamat,    m.noHp,       m.suku,      m.tglInput,
                        m.idCard,        m.noIdCard,     m.stsKel,    m.sex,        m.sekpel,    m.pelkat,
                        m.baptis,        m.tmptBaptis,   m.tglBaptis, m.sidi,       m.tmptSidi,  m.tglSidi,
                        m.nikah,         m.tmptNikah,    m.tglNikah,  m.golDarah,   m.pendAkhir, m.jurusan,
                        m.gelar,         m.pekerjaan,    m.email,     m.bhsAsing,   m.skill,     m.stsHidup,
                        m.tmptMeninggal, m.tglMeninggal, photo,       m.sukuBangsa, user});
                rg.add({m.noReg, m.tglReg, h.nik, m.nij});
            }
        }
        hk.flush();
        dk.flush();
        rg.flush();

        // The officers.
        const QString lastNimp = text(q, "select nimp from majelis where nimp like 'MJ-_____-_' order by nimp desc limit 1");
        const Demo::Officers off = Demo::officers(all, councilCount, Officers::nextCouncilSeq(lastNimp), seedValue,
                                                  day, QString::number(seedValue));
        BatchInsert pd(conn, "pendeta",
                       {"nip", "nama_pdt", "tmp_lahir", "tgl_lahir", "sts_aktif", "tgl_mulai", "tgl_selesai", "jml_anak",
                        "jabatan", "foto", "username"},
                       perBatch);
        for (const Demo::Officer &o : off.pastors)
            pd.add({o.number, o.name, o.place, o.born, o.status, o.start, o.end, "0", o.extra, photo, user});
        BatchInsert vk(conn, "vikaris",
                       {"niv", "nama_vik", "tmp_lahir", "tgl_lahir", "masa_vik_ke", "sts_aktif", "tgl_mulai",
                        "tgl_selesai", "foto", "username"},
                       perBatch);
        for (const Demo::Officer &o : off.vicars)
            vk.add({o.number, o.name, o.place, o.born, o.extra, o.status, o.start, o.end, photo, user});
        BatchInsert mp(conn, "mhs_praktek",
                       {"nim", "nama", "tmp_lahir", "tgl_lahir", "sts_aktif", "tgl_mulai", "tgl_selesai", "kampus",
                        "foto", "username"},
                       perBatch);
        for (const Demo::Officer &o : off.students)
            mp.add({o.number, o.name, o.place, o.born, o.status, o.start, o.end, o.extra, photo, user});
        BatchInsert mj(conn, "majelis",
                       {"nimp", "nij", "pnt_dkn", "periode", "sts_aktif", "tgl_mulai", "tgl_selesai", "foto",
                        "alasan_selesai", "username", "ijin"},
                       perBatch);
        for (const Demo::CouncilMember &c : off.council)
            mj.add({c.nimp, c.nij, c.office, c.period, c.status, c.start, c.end, photo,
                    c.reason.isEmpty() ? QVariant() : QVariant(c.reason), user, ""});
        for (BatchInsert *b : {&pd, &vk, &mp, &mj}) b->flush();

        // The council's organisation: the board, the service groups, the
        // active annual theme and the coming Sundays' duty roster.
        {
            QVector<const Demo::CouncilMember *> serving[2];  // elders, deacons
            for (const Demo::CouncilMember &c : off.council)
                if (c.status == QLatin1String("Aktif")) serving[c.office == QLatin1String("Pnt") ? 0 : 1] << &c;
            const QStringList positions = Words::boardPositions();
            BatchInsert ph(conn, "phmj",
                           {"nimp", "jabatan", "sts_aktif", "tgl_mulai", "tgl_selesai", "periode", "foto", "username"},
                           perBatch);
            const QDate boardStart(day.year() - 1, 1, 1), boardEnd(day.year() + 3, 12, 31);
            for (int i = 0; i < positions.size() && i < serving[0].size(); ++i)
                ph.add({serving[0][i]->nimp, positions[i], "Aktif", boardStart, boardEnd,
                        Officers::period(boardStart, boardEnd), photo, user});
            ph.flush();
            const int groups = 6;
            BatchInsert gr(conn, "majelis_group", {"nimp", "grup", "username", "lastupdate"}, perBatch);
            for (const auto &office : serving)
                for (int i = 0; i < office.size(); ++i)
                    gr.add({office[i]->nimp, CouncilGroups::dealtGroup(i, groups), user, day});
            gr.flush();
            const QString theme = QString::number(day.year()) + "-" + QString::number(day.year() + 1);
            if (text(q, "select count(*) from tema_tahunan where aktif='Ya'").toInt() == 0) {
                BatchInsert tt(conn, "tema_tahunan", {"periode", "tema", "aktif", "username"}, 1);
                tt.add({theme, "BERAKAR, BERTUMBUH DAN BERBUAH DALAM KRISTUS", "Ya", user});
                tt.flush();
            }
            BatchInsert pi(conn, "petugas_ibadah", {"tgl", "jam", "grup", "username"}, perBatch);
            const QDate sunday = day.addDays(7 - day.dayOfWeek());
            const QStringList hours = {"07:00", "10:00", "17:00"};
            for (int w = 0, n = 0; w < 8 && !off.council.isEmpty(); ++w)
                for (const QString &h : hours) pi.add({sunday.addDays(7 * w), h, n++ % groups + 1, user});
            pi.flush();
        }

        // Worship records, numbered after the codes already stored.
        QStringList active;
        for (const Demo::CouncilMember &c : off.council)
            if (c.status == QLatin1String("Aktif")) active << c.nimp;
        const QString church = text(q, "select nama_gereja from gereja");
        qint64 worshipWritten = 0;
        for (const auto &[prefix, table, kindColumn, numberColumn] :
             {std::tuple<QString, QString, QString, QString>{"IM", "ibadah_minggu", "pf", "nip_pf"},
              {"IG", "ibadah_hariraya_gerejawi", "sts_pf", "pf"}}) {
            const bool sunday = prefix == QLatin1String("IM");
            const qint64 first =
                std::max<qint64>(10000, text(q, "select max(urut_kode) from " + table).toLongLong() + 1);
            QStringList cols = {"kode", "tgl", "jam", "tempat", "ayat", sunday ? "tema_kotbah" : "judul_ibadah",
                                kindColumn, numberColumn, "nama_pf", "nama_gereja", "pianis", "prokantor", "kantoria",
                                "multimedia", "soundman1", "soundman2", "kantong_rutin", "kantong_pembangunan",
                                "persepuluhan", "syukur", "rvs", "jml_jemaat", "keterangan", "validasi_1",
                                "validasi_2", "username"};
            if (sunday) cols << "kantong_lainlain";
            BatchInsert wh(conn, table, cols, 500);
            BatchInsert wd(conn, table + "_detail", {"kode", "nimp", "petugas", "urut"}, 1000);
            for (const Demo::Worship &w :
                 Demo::worship(prefix, worshipCount, first, active, church, seedValue, day)) {
                QVariantList row = {w.kode, w.tgl, w.jam, w.tempat, w.ayat, w.title, w.preacherKind,
                                    w.preacherNumber, w.preacherName, w.church, "", "", "", "", "", "",
                                    w.rutin, w.pembangunan, w.persepuluhan, w.syukur, w.rvs, w.attendance,
                                    "", w.validasi1, w.validasi2, user};
                if (sunday) row << w.lainlain;
                wh.add(row);
                for (const Demo::WorshipDuty &d : w.duty) wd.add({w.kode, d.nimp, d.petugas, d.urut});
            }
            wh.flush();
            wd.flush();
            worshipWritten += wh.written();
        }
        // A past election of the new council, closed, when none is stored yet.
        qint64 ballots = 0;
        if (text(q, "select count(*) from vote_phmj_validasi") == "0") {
            QHash<QString, const Demo::Member *> byNij;
            for (const Demo::Household &h : all)
                for (const Demo::Member &m : h.members) byNij.insert(m.nij, &m);
            QVector<Demo::Elector> electors;
            for (const Demo::CouncilMember &c : off.council)
                if (c.status == QLatin1String("Aktif") && byNij.contains(c.nij))
                    electors.push_back({c.nimp, c.office, byNij[c.nij]->namaGabung, {}, byNij[c.nij]->sekpel});
            if (!electors.isEmpty()) {
                const Demo::PastElection e = Demo::pastElection(electors, "100000", seedValue, day.addMonths(-3));
                q.clear();
                q.add("insert into vote_phmj_validasi(no_validasi,tgl_vote,status)values(:nv,:tg,:st)");
                q.param("nv").setText(e.number);
                q.param("tg").setDate(e.day);
                q.param("st").setText("Closed");
                q.execute();
                BatchInsert ed(conn, "vote_phmj_validasi_detail",
                               {"no_validasi", "nimp", "pnt_dkn", "nama_gabung", "status", "sekpel"}, 1000);
                for (const Demo::Elector &m : e.attendance)
                    ed.add({e.number, m.nimp, m.office, m.name, m.status, m.sekpel});
                BatchInsert ev(conn, "vote_phmj_pemilihan",
                               {"nimp", "pnt_dkn", "nama_gabung", "jabatan", "no_validasi"}, 1000);
                for (const Demo::Ballot &b : e.votes) ev.add({b.nimp, b.office, b.name, b.position, e.number});
                ed.flush();
                ev.flush();
                ballots = ev.written();
            }
        }
        // Sector, thanksgiving and category services, hosted by living members.
        QStringList hosts;
        for (const Demo::Household &h : all)
            for (const Demo::Member &m : h.members)
                if (m.stsHidup == QLatin1String("Hidup")) hosts << m.nij + "|" + m.namaGabung;
        for (const QString prefix : {"IS", "IY", "IP"}) {
            const QString table = prefix == "IS" ? "ibadah_sektor" : prefix == "IY" ? "ibadah_syukur" : "ibadah_pelkat";
            const qint64 first =
                std::max<qint64>(10000, text(q, "select max(urut_kode) from " + table).toLongLong() + 1);
            const auto services = Demo::homeServices(prefix, worshipCount, first, active, hosts, seedValue, day);
            if (prefix == "IP") {
                BatchInsert hp(conn, table, {"kode", "tgl", "jam", "pelkat", "validasi", "total_kolekte", "total_syukur",
                                             "username"}, 500);
                BatchInsert dp(conn, "ibadah_pelkat_detail",
                               {"kode", "wilayah", "tempat", "kelas", "sts_tuan_rumah", "tuan_rumah", "nama_tuan_rumah",
                                "ayat", "sts_pf", "pf", "nama_pf", "liturgos", "nama_liturgos", "pkt", "nama_pkt",
                                "kolekte", "syukur", "keterangan", "jml_jemaat"},
                               500);
                for (const Demo::HomeService &w : services) {
                    hp.add({w.kode, w.tgl, w.jam, w.pelkat, w.validasi, w.kolekte, w.syukur, user});
                    dp.add({w.kode, w.area, "Gereja", w.kelas, w.hostKind, w.host, w.hostName, w.ayat, w.preacherKind,
                            w.preacherNumber, w.preacherName, "", "", "", "", w.kolekte, w.syukur, "", w.attendance});
                }
                hp.flush();
                dp.flush();
                worshipWritten += hp.written();
                continue;
            }
            const bool sector = prefix == "IS";
            QStringList cols = {"kode",    "tgl", "jam",     "sekpel",   "tuan_rumah", "nama_tuan_rumah", "ayat",
                                sector ? "tema_kotbah" : "judul_ibadah", "sts_pf", "pf", "nama_pf", "liturgos", "pkt",
                                "kolekte", "syukur", "jml_jemaat", "keterangan", "validasi", "username"};
            if (!sector) cols << "nij";
            BatchInsert hs(conn, table, cols, 500);
            for (const Demo::HomeService &w : services) {
                QVariantList row = {w.kode, w.tgl, w.jam, w.sekpel, sector ? w.host : w.hostKind, w.hostName, w.ayat,
                                    w.title, w.preacherKind, w.preacherNumber, w.preacherName, w.liturgos, w.pkt,
                                    w.kolekte, w.syukur, w.attendance, "", w.validasi, user};
                if (!sector) row << w.host;
                hs.add(row);
            }
            hs.flush();
            worshipWritten += hs.written();
        }
        // Each record and its lines, columns in the order the screens insert them.
        auto write = [&](const QVector<Demo::Record> &records, const QString &table, const QStringList &head,
                         const QStringList &lines) {
            BatchInsert h(conn, table, head + QStringList{"username"}, 500);
            BatchInsert d(conn, table + "_detail", lines, 1000);
            for (const Demo::Record &r : records) {
                QVariantList row;
                for (const QString &c : head) row << r.head.value(c);
                h.add(row << user);
                for (const QVariantMap &l : r.lines) {
                    QVariantList line;
                    for (const QString &c : lines) line << l.value(c);
                    d.add(line);
                }
            }
            h.flush();
            d.flush();
            return h.written();
        };
        const qint64 letters = write(moves.letters, "attestasi",
                                     {"no_att", "sts_att", "tgl", "no_srt_masuk", "nij_nik", "nama", "alamat_lama",
                                      "sekpel", "pindah_ke_dari_jemaat", "alamat_baru"},
                                     {"no_att", "nij", "nama", "hubungan_keluarga", "tmpt_lahir", "tgl_lahir", "sekpel",
                                      "keterangan"});
        const qint64 receipts = write(moves.receipts, "mpag",
                                      {"no_kwitansi", "periode", "tgl_bayar", "total_nominal", "keterangan"},
                                      {"no_kwitansi", "nij", "nominal"});
        const qint64 loans = write(moves.loans, "pinjam_barang",
                                   {"no_blanko", "tgl", "sts_peminjam", "nij", "nama", "keperluan", "sekpel",
                                    "sts_lengkap"},
                                   {"no_blanko", "nama_barang", "qty", "sts_pinjam", "kondisi_pinjam",
                                    "kondisi_kembali"});
        // The treasury: every record posts its money as the program posts it,
        // then the office's own entries of the past year.
        {
            TQuery codes(conn, "QCodes"), post(conn, "QPost");
            for (const FinancePosting::Source &s : FinancePosting::sources()) {
                codes.clear();
                codes.add("select " + s.key + " from " + s.table);
                codes.open();
                for (int r = 0; r < codes.recordCount(); ++r)
                    FinancePosting::post(post, user, s.table, codes.value(r, 0).asString());
            }
        }
        const qint64 postings = text(q, "select count(*) from keu_kas").toLongLong();
        BatchInsert kh(conn, "keu_kas", {"no_kas", "tgl", "keterangan", "akun_kas", "jenis", "jumlah", "username"}, 500);
        BatchInsert kj(conn, "keu_jurnal", {"no_kas", "tgl", "urut", "kode_akun", "uraian", "debet", "kredit"}, 1000);
        const qint64 firstKas =
            std::max<qint64>(10000, text(q, "select max(urut_no_kas) from keu_kas").toLongLong() + 1);
        for (const Demo::CashEntry &e : Demo::cashEntries(day, firstKas, seedValue)) {
            kh.add({e.number, e.tgl, e.keterangan, e.akunKas, e.masuk ? "Masuk" : "Keluar", e.rupiah, user});
            kj.add({e.number, e.tgl, 0, e.akunKas, e.keterangan, e.masuk ? e.rupiah : 0, e.masuk ? 0 : e.rupiah});
            for (int i = 0; i < e.lines.size(); ++i)
                kj.add({e.number, e.tgl, i + 1, e.lines[i].first, e.keterangan, e.masuk ? 0 : e.lines[i].second,
                        e.masuk ? e.lines[i].second : 0});
        }
        kh.flush();
        kj.flush();
        t.commit();
        QTextStream(stdout) << "tirona-demo: " << hk.written() << " households, " << dk.written()
                            << " members, " << rg.written() << " registrations, " << mj.written() << " council members, " << pd.written() << " pastors, "
                            << vk.written() << " vicars, " << mp.written() << " students, " << worshipWritten << " worship records, " << ballots << " election votes in " << profile.database
                            << " (" << clock.elapsed() << " ms)\n";
        QTextStream(stdout) << "tirona-demo: " << letters << " transfer letters, " << receipts << " dues receipts, "
                            << loans << " loan forms\n";
        QTextStream(stdout) << "tirona-demo: " << postings << " cash-book postings, " << kh.written()
                            << " hand-made cash entries\n";
    } catch (const DbError &e) {
        fail(e.message());
    }
    return 0;
}
