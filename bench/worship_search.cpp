// The worship screens over ten years of services (about 2,000 records per
// kind): the search screen's opening list and its filters, and the statements
// that opening the editor, adding an officer and saving send to the server
// (counted by the server itself), which must not grow with the records stored.
//
//   scripts/localdb start /dev/shm/bench-db 33490
//   export TIRONA_TEST_SOCKET=/dev/shm/bench-db/mysqld.sock
//   ninja -C build tirona-demo bench_worship_search
//   QT_QPA_PLATFORM=offscreen build/bench/bench_worship_search [records per kind]
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cstdio>

#include "core/dm.h"
#include "core/query.h"
#include "core/scratch.h"
#include "officers/officerpicker.h"
#include "officers/validasiibadah.h"
#include "support/fixture.h"
#include "ui/grid.h"
#include "ui/recorder.h"
#include "worship/editor.h"
#include "worship/kinds.h"
#include "worship/search.h"

namespace {

// The database every run uses; ensureRecords regenerates it only when its Sunday table holds fewer
// records than asked.
const char *const kDatabase = "bench_worship";

// The test profile pointed at kDatabase. ensureRecords clears the database name again, so it can
// probe a server where that database may not exist yet.
ConnectionProfile benchProfile() {
    ConnectionProfile p = Fixture::profile();
    p.database = kDatabase;
    return p;
}

// Reuses dm.QTemp, so any result already open there is replaced. Only the first column of the
// first row is returned, as an integer.
qint64 scalar(TDM &dm, const QString &sql) {
    dm.QTemp.clear();
    dm.QTemp.add(sql);
    dm.QTemp.open();
    return dm.QTemp.field(0).asInteger();
}

// Statements this session has sent so far (the server's own count).
qint64 statements(TDM &dm) {
    dm.QTemp.clear();
    dm.QTemp.add("show session status like 'Questions'");
    dm.QTemp.open();
    // The status row holds the variable's name in column 0 and its count in column 1.
    return dm.QTemp.field(1).asInteger();
}

// The information_schema check runs first, and && stops there when the table is missing, so the
// count below never runs against an absent table. Example: a table with 1,500 rows and perKind
// 2000 leads to regeneration.
void ensureRecords(int perKind) {
    {
        // Connects without a database because kDatabase may be absent; the block ends this
        // connection before the generator runs.
        TDM probe("bench-probe");
        ConnectionProfile server = benchProfile();
        server.database.clear();
        probe.ZConnection1.applyProfile(server);
        probe.ZConnection1.connect();
        if (scalar(probe, QStringLiteral("select count(*) from information_schema.tables where table_schema='%1' and "
                                         "table_name='ibadah_minggu'")
                              .arg(kDatabase)) > 0 &&
            scalar(probe, QStringLiteral("select count(*) from %1.ibadah_minggu").arg(kDatabase)) >= perKind)
            return;
    }
    const ConnectionProfile p = benchProfile();
    const QString tool = QCoreApplication::applicationDirPath() + "/../tools/tirona-demo";
    // The generator clears and recreates the database with 400 households, 80 council members and
    // perKind records per kind, using a fixed seed.
    QStringList args{"--create",  "--clear", "--households", "400", "--council", "80", "--worship", QString::number(perKind),
                     "--seed",    "7",       "--database",   kDatabase, "--user", p.user};
    if (!p.socket.isEmpty())
        args << "--socket" << p.socket;
    else
        args << "--host" << p.host << "--port" << QString::number(p.port);
    std::printf("generating %d worship records per kind with %s ...\n", perKind, qPrintable(tool));
    std::fflush(stdout);
    QProcess gen;
    gen.setProcessChannelMode(QProcess::ForwardedChannels);
    gen.start(tool, args);
    // Waits up to ten minutes (600000 ms). A timeout or a non-zero status stops the whole
    // benchmark.
    if (!gen.waitForFinished(600000) || gen.exitCode() != 0) qFatal("tirona-demo failed (build it first)");
}

// Runs step nine times and sorts the times, so ms[4] is the median and last() the slowest. rows is
// only read for printing its count after the ninth run.
template <class F>
void timed(const char *what, F step, const TQuery &rows) {
    QVector<double> ms;
    for (int i = 0; i < 9; ++i) {
        QElapsedTimer e;
        e.start();
        step();
        ms << e.nsecsElapsed() / 1e6;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("  %-46s median %6.1f ms  max %6.1f ms  (%d rows)\n", what, ms[ms.size() / 2], ms.last(),
                rows.recordCount());
}

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const int perKind = argc > 1 ? QString(argv[1]).toInt() : 2000;
    ensureRecords(perKind);

    TDM dm("bench");
    dm.ZConnection1.applyProfile(benchProfile());
    dm.ZConnection1.connect();
    dm.userName = "bench";
    dm.workstation = 900;
    if (!Scratch::create(dm)) qFatal("scratch tables");
    // Every modal screen is answered at once with 0 through this hook, so no dialog waits for
    // input during the run.
    TScreen::setModalHook([](TScreen *) { return 0; });
    MsgRecorder messages;  // messages are recorded, not shown

    TFCariOfficer council(&dm, OfficerKind::Council), pastor(&dm, OfficerKind::Pastor), vicar(&dm, OfficerKind::Vicar),
        student(&dm, OfficerKind::Student);
    TFValidasiIbadah pin(&dm);
    TWorshipValidation validation(&dm, &council, &pin);
    const WorshipPickers pickers{&council, &pastor, &vicar, &student, &validation};

    // One pass for each kind, Sunday and holiday, each pass with its own editor and search screen
    // over the same shared pickers.
    for (const Worship::Config *c : {&Worship::minggu(), &Worship::hariRaya()}) {
        TFIbadah editor(&dm, *c, pickers);
        TFCariIbadah search(&dm, *c, &editor, &validation);
        std::printf("%s: %lld records, %lld officer rows\n", qPrintable(c->table),
                    scalar(dm, "select count(*) from " + c->table), scalar(dm, "select count(*) from " + c->detail));
        // The grid's source query, which each timed step refills, so its recordCount shows how
        // many records that filter returned.
        const TQuery &rows = *search.DBGrid1->source();
        timed("search screen opened (every record)", [&] { search.activate(); }, rows);
        search.radios[0]->click();
        search.DateTimePicker1->setDate(QDate::currentDate().addMonths(-3));
        timed("by date, the last three months", [&] { search.BitBtn1Click(); }, rows);
        search.DateTimePicker1->setDate(QDate::currentDate().addYears(-20));
        timed("by date, twenty years", [&] { search.BitBtn1Click(); }, rows);
        search.radios[1]->click();
        search.ComboBox1->setCurrentIndex(1);
        timed(c->kind == Worship::Minggu ? "by time and place" : "by holiday", [&] { search.BitBtn1Click(); }, rows);

        // Statements per action, with every record stored.
        qint64 before = statements(dm);
        editor.activate();
        // Subtracting 1 removes the second "show session status" itself, which the server also
        // counts among Questions.
        const qint64 open = statements(dm) - before - 1;
        // Index 0 here and index 4 below choose two different entries, so the save that follows
        // carries two officers.
        editor.ComboBox3->setCurrentIndex(0);
        dm.QTemp.clear();
        // Any active council member serves as the officer to add.
        dm.QTemp.add("select nimp from majelis where sts_aktif='Aktif' limit 1");
        dm.QTemp.open();
        const QString nimp = dm.QTemp.field(0).asString();
        before = statements(dm);
        editor.Edit18->setText(nimp);
        editor.SpeedButton5Click();
        const qint64 add = statements(dm) - before - 1;
        editor.ComboBox3->setCurrentIndex(4);
        editor.Edit18->setText(nimp);
        editor.SpeedButton5Click();
        // The holiday editor starts with an empty attendance, which the save refuses.
        editor.Edit15->setText("120");
        before = statements(dm);
        editor.BitBtn1Click();
        const qint64 save = statements(dm) - before - 1;
        std::printf("  statements: opening the editor %lld, adding an officer %lld, saving with two officers %lld\n",
                    open, add, save);
        dm.QTemp.clear();
        // Removes the record just saved, the one with the highest urut_kode, so repeated runs keep
        // the stored count steady.
        dm.QTemp.add("delete from " + c->table + " order by urut_kode desc limit 1");
        dm.QTemp.execute();
    }
    // Drops the scratch tables created before the screens were built.
    Scratch::drop(dm);
    return 0;
}
