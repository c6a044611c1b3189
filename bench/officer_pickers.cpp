// The officer pickers as you type, on a large generated congregation with a
// council of a few hundred: each picker's list query per keystroke (query,
// rows to the client, grid), the member picker in the council editor's
// context, and one PIN check (its statement and the hash).
//
// The congregation is generated once into the database "bench_officers" by
// tirona-demo (built beside this benchmark) and reused while it is there:
//   scripts/localdb start /dev/shm/bench-db 33490
//   export TIRONA_TEST_SOCKET=/dev/shm/bench-db/mysqld.sock
//   ninja -C build tirona-demo bench_officer_pickers
//   QT_QPA_PLATFORM=offscreen build/bench/bench_officer_pickers [households] [council]
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <algorithm>
#include <cstdio>

#include "core/credentials.h"
#include "core/dm.h"
#include "core/query.h"
#include "officers/councilstore.h"
#include "officers/majelis.h"
#include "officers/officerpicker.h"
#include "officers/wiring.h"
#include "register/carinij.h"
#include "support/fixture.h"
#include "ui/grid.h"

namespace {

// The database name, used by benchProfile for the timed connection, by the probe's schema check
// and drop, and passed to tirona-demo.
const char *const kDatabase = "bench_officers";

// Milliseconds of repeated runs. median sorts a copy and takes the upper middle, so {4, 1, 3, 2}
// gives index 2 of {1, 2, 3, 4}, that is 3. An empty list gives 0 for both median and max.
struct Timings {
    QVector<double> ms;
    double median() const {
        QVector<double> s = ms;
        std::sort(s.begin(), s.end());
        return s.isEmpty() ? 0 : s[s.size() / 2];
    }
    double max() const { return ms.isEmpty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

// The fixture's connection profile pointed at kDatabase. Both the probe (with the database
// cleared) and the timed connection start from it.
ConnectionProfile benchProfile() {
    ConnectionProfile p = Fixture::profile();
    p.database = kDatabase;
    return p;
}

// `from` is pasted after "from", so it may carry a where clause, as main does with "majelis where
// sts_aktif='Aktif'". It reuses Q1 and discards whatever that query held.
qint64 count(TDM &dm, const QString &from) {
    dm.Q1.clear();
    dm.Q1.add("select count(*) as n from " + from);
    dm.Q1.open();
    return dm.Q1.field("n").asInteger();
}

// The database is reused only if its majelis table exists, header_kk holds exactly `households`
// rows and majelis at least `council` rows. Otherwise it is dropped and generated again.
void ensureCongregation(int households, int council) {
    const ConnectionProfile p = benchProfile();
    {
        // The probe connects without a database because kDatabase may not exist yet.
        TDM probe("bench-probe");
        ConnectionProfile server = p;
        server.database.clear();
        probe.ZConnection1.applyProfile(server);
        probe.ZConnection1.connect();
        probe.Q1.clear();
        probe.Q1.add("select count(*) as n from information_schema.tables where table_schema=:db and "
                     "table_name='majelis'");
        probe.Q1.param("db").setText(kDatabase);
        probe.Q1.open();
        // && short-circuits, so the two counts run only when the majelis table exists, and never
        // against a missing schema.
        if (probe.Q1.field("n").asInteger() > 0 &&
            count(probe, "bench_officers.header_kk") == households &&
            count(probe, "bench_officers.majelis") >= council)
            return;
        // Dropping first lets tirona-demo --create start from an empty database, e.g. after a run
        // with another household count.
        probe.Q1.clear();
        probe.Q1.add(QStringLiteral("drop database if exists %1").arg(kDatabase));
        probe.Q1.execute();
    }
    // tirona-demo is looked for in ../tools beside this program's own directory.
    const QString tool = QCoreApplication::applicationDirPath() + "/../tools/tirona-demo";
    QStringList args{"--create",  "--households", QString::number(households), "--council", QString::number(council),
                     "--seed",    "7",            "--database",                kDatabase,   "--user",
                     p.user};
    // A socket, when set, is used instead of host and port.
    if (!p.socket.isEmpty())
        args << "--socket" << p.socket;
    else
        args << "--host" << p.host << "--port" << QString::number(p.port);
    std::printf("generating %d households and %d council members ...\n", households, council);
    std::fflush(stdout);
    QProcess gen;
    gen.setProcessChannelMode(QProcess::ForwardedChannels);
    gen.start(tool, args);
    // The wait is up to 900000 ms (15 minutes). A timeout or a nonzero exit aborts the benchmark.
    if (!gen.waitForFinished(900000) || gen.exitCode() != 0) qFatal("tirona-demo failed (build it first)");
}

// Types each word letter by letter into `edit`, timing every keystroke.
void typeWords(const char *what, QLineEdit *edit, TDBGrid *grid, const QList<QStringList> &words) {
    // Each word is a list of the successive texts of one word being typed. Setting each text is
    // one keystroke, and the forced repaint keeps the grid's drawing inside the timing.
    for (const QStringList &word : words) {
        Timings t;
        int rows = 0;
        for (const QString &typed : word) {
            QElapsedTimer e;
            e.start();
            edit->setText(typed);
            grid->viewport()->repaint();
            t.ms << e.nsecsElapsed() / 1e6;
            // Rows are taken after the first keystroke only, when the filter is shortest (e.g.
            // "M").
            if (t.ms.size() == 1) rows = grid->source()->recordCount();
        }
        std::printf("  %-18s typing %-10s median %6.1f ms  max %6.1f ms  (%d rows after the first key)\n", what,
                    qPrintable(word.last()), t.median(), t.max(), rows);
    }
}

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    // The arguments are positional: households, then council size. A non-numeric argument becomes
    // 0.
    const int households = argc > 1 ? QString(argv[1]).toInt() : 12500;
    const int council = argc > 2 ? QString(argv[2]).toInt() : 400;
    ensureCongregation(households, council);

    TDM dm("bench");
    dm.ZConnection1.applyProfile(benchProfile());
    dm.ZConnection1.connect();
    dm.userName = "bench";
    std::printf("congregation: %lld members, council %lld (%lld active), %lld pastors, %lld vicars, %lld students\n",
                count(dm, "detail_kk"), count(dm, "majelis"), count(dm, "majelis where sts_aktif='Aktif'"),
                count(dm, "pendeta"), count(dm, "vikaris"), count(dm, "mhs_praktek"));

    // The member picker is built first because OfficerScreens takes its address.
    TFCariNIJ memberPicker(&dm);
    OfficerScreens s(&dm, &memberPicker, nullptr);
    const QList<QStringList> names = {{"M", "MA", "MAR", "MARI", "MARIA"},
                                      {"S", "SI", "SIM", "SIMA", "SIMAN"},
                                      {"Q", "QX", "QXZ"}};

    struct Run {
        const char *what;
        TFCariOfficer *picker;
        const char *key;
    } runs[] = {{"council (worship)", s.FCariNIMP, "FIbadahMinggu.SpeedButton3"},
                {"council (groups)", s.FCariNIMP, "FGroupMajelis.SpeedButton1"},
                {"pastor", s.FCariNIP, "FIbadahPelkat.SpeedButton2"},
                {"vicar", s.FCariNIV, "FIbadahPelkat.SpeedButton2"},
                {"student", s.FCariNIMPraktek, "FIbadahPelkat.SpeedButton2"}};
    std::printf("officer pickers, per keystroke:\n");
    // Each run gives the picker one line edit per fill slot of its context, so open has fields to
    // fill. The vector owns the edits until open returns.
    for (const Run &r : runs) {
        std::vector<std::unique_ptr<QLineEdit>> edits;
        TFCariOfficer::Fields fields;
        for (const auto &slot : r.picker->contextFor(r.key).fills) {
            edits.push_back(std::make_unique<QLineEdit>());
            fields.append({slot.first, edits.back().get()});
        }
        // open shows the picker modally. The hook must be set before it, and it types the words in
        // place of a user, then returns 0.
        TScreen::setModalHook([&](TScreen *) {
            typeWords(r.what, r.picker->Edit1, r.picker->DBGrid1, names);
            return 0;
        });
        r.picker->open(r.key, fields);
    }

    std::printf("member picker for the council editor, per keystroke:\n");
    TScreen::setModalHook([&](TScreen *) {
        typeWords("members", memberPicker.Edit1, memberPicker.DBGrid1, names);
        return 0;
    });
    // The same typing, with the member picker opened in the council editor's context.
    memberPicker.open(TFMajelis::kPickerContext);

    // One PIN check: the statement, then the hash.
    dm.Q1.clear();
    // One active council member gets a known PIN through setPin before the timed checks.
    dm.Q1.add("select nimp from majelis where sts_aktif='Aktif' limit 1");
    dm.Q1.open();
    const QString nimp = dm.Q1.field("nimp").asString();
    CouncilStore::setPin(dm, nimp, "24680");
    Timings check, hash;
    // The hash is computed once outside the loop, so the second timing covers only
    // Credentials::matches and the first covers the statement plus the hash.
    const QString stored = Credentials::hash("24680");
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer e;
        e.start();
        CouncilStore::pinMatches(dm, nimp, "24680");
        check.ms << e.nsecsElapsed() / 1e6;
        e.restart();
        Credentials::matches(stored, "24680");
        hash.ms << e.nsecsElapsed() / 1e6;
    }
    std::printf("PIN check: median %.1f ms (one statement plus the hash; the hash check alone: %.1f ms)\n",
                check.median(), hash.median());
    return 0;
}
