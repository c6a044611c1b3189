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
// Every officer carries the default photo (`foto_default`); households and
// members store none (NULL), which shows the default photo. A database without
// one gets a small placeholder portrait as its default photo.
// Everything is written in one transaction with multi-row inserts.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>

#include "core/clock.h"
#include "core/connection.h"
#include "core/dberror.h"
#include "core/query.h"
#include "core/scratch.h"
#include "core/settings.h"
#include "core/sqlscript.h"
#include "core/transaction.h"
#include "demo_congregation.h"
#include "demo_election.h"
#include "demo_finance.h"
#include "demo_officers.h"
#include "demo_transfers.h"
#include "demo_worship.h"
#include "demo_writer.h"
#include "officers/rules.h"
#include "register/rules.h"

namespace {

[[noreturn]] void fail(const QString &text) {
    QTextStream(stderr) << "tirona-demo: " << text << "\n";
    std::exit(1);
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
            for (const QString &db : {profile.database, Scratch::schemaOf(profile.database)}) {
                q.clear();
                q.add("create database if not exists `" + db + "` character set utf8mb4 collate utf8mb4_unicode_ci");
                q.execute();
            }
        }
        TConnection conn("demo");
        conn.applyProfile(profile);
        conn.connect();
        TQuery q(conn, "QDemo");
        Demo::Writer w{conn, q, QStringLiteral("demo"), {}, 1, seedValue, day};
        if (p.isSet(create) &&
            w.text("select count(*) from information_schema.tables where table_schema=database() "
                   "and table_name='header_kk'") == "0") {
            SqlScript::run(q, SqlScript::dbFolder() + "/schema.sql");
            SqlScript::run(q, SqlScript::dbFolder() + "/reference.sql");
        }

        Transaction t(conn);
        if (p.isSet(clear)) {
            for (const char *table : {"registrasi", "nama_trigram", "detail_kk", "header_kk"}) {
                q.clear();
                q.add(QString("delete from ") + table);
                q.execute();
            }
        }
        w.photo = Demo::writeDefaults(w);
        // Rows per statement: about 4 MB of photos at most, never more than 1000 rows.
        w.perBatch = int(std::clamp<qint64>(4'000'000 / (w.photo.size() + 600), 1, 1000));

        Demo::Options o;
        o.households = count;
        o.seed = seedValue;
        o.today = day;
        o.firstHousehold = Register::nextHouseholdSeq(w.text("select nik from header_kk order by nik desc limit 1"));
        // Registration numbers continue past 99999 with more digits: the
        // highest is read from the numeric sequence column, not in text order.
        o.firstRegistration = w.after("registrasi", "no_reg", Register::kFirst);
        if (o.firstHousehold + count > 100000) fail("household numbers would pass NK-99999");
        QVector<Demo::Household> all = Demo::generate(o);
        // Transfers, dues and loans, numbered after those stored; the members
        // of households that move out leave the living register.
        const Demo::TransferData moves =
            Demo::transfers(all, w.after("attestasi", "no_att", 100000), w.after("mpag", "no_kwitansi", 1000000),
                            w.after("pinjam_barang", "no_blanko", 10000), seedValue, day);
        const Demo::CongregationCounts people = Demo::writeCongregation(w, all);

        const QString lastNimp =
            w.text("select nimp from majelis where nimp like 'MJ-_____-_' order by nimp desc limit 1");
        const Demo::Officers off = Demo::officers(all, councilCount, Officers::nextCouncilSeq(lastNimp), seedValue,
                                                  day, QString::number(seedValue));
        const Demo::OfficerCounts officers = Demo::writeOfficers(w, off);
        Demo::writeOrganisation(w, off);
        const qint64 worshipWritten = Demo::writeWorship(w, all, off, worshipCount);
        const qint64 ballots = Demo::writeElection(w, all, off);
        const Demo::TransferCounts records = Demo::writeTransfers(w, moves);
        const Demo::FinanceCounts cash = Demo::writeFinance(w);
        t.commit();
        QTextStream(stdout) << "tirona-demo: " << people.households << " households, " << people.members
                            << " members, " << people.registrations << " registrations, " << officers.council
                            << " council members, " << officers.pastors << " pastors, " << officers.vicars
                            << " vicars, " << officers.students << " students, " << worshipWritten
                            << " worship records, " << ballots << " election votes in " << profile.database << " ("
                            << clock.elapsed() << " ms)\n";
        QTextStream(stdout) << "tirona-demo: " << records.letters << " transfer letters, " << records.receipts
                            << " dues receipts, " << records.loans << " loan forms\n";
        QTextStream(stdout) << "tirona-demo: " << cash.postings << " cash-book postings, " << cash.entries
                            << " hand-made cash entries\n";
    } catch (const DbError &e) {
        fail(e.message());
    }
    return 0;
}
