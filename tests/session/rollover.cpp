// The year rollover: both commands, their refusals, confirmations, progress
// and failure.
#include <QProgressBar>
#include <QScopeGuard>
#include <QTest>

#include "core/clock.h"
#include "session/rollover.h"
#include "support/fixture.h"

namespace {

void addMember(const QString &nij, const QVariant &birth, const QString &now = QString()) {
    Fixture::exec("insert into detail_kk(nij,nama_gabung,tgl_lahir,tgl_lahir_now)values(:nj,:nj,:tl,:tn)",
                  {{"nj", nij}, {"tl", birth}, {"tn", now}});
}

QStringList birthdays() {
    QStringList out;
    for (const QVariantList &r : Fixture::rows("select nij,tgl_lahir_now from detail_kk order by nij"))
        out << r[0].toString() + " " + r[1].toString();
    return out;
}

void at(const QDate &d) {
    Clock::fix(QDateTime(d, QTime(10, 0)));
}

}  // namespace

class RolloverTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { Fixture::fresh(); }

    // Forward in December, back again, then refused as already current.
    void forwardAndBack() {
        at(QDate(2024, 12, 15));
        addMember("NJ-10000.00001", QDate(1980, 3, 7), "2024-03-07");
        addMember("NJ-10000.00002", QDate(2000, 2, 29), "2024-02-29");
        addMember("NJ-10000.00003", QDate(1899, 12, 30), "2024-12-30");  // no birth date
        addMember("NJ-10000.00004", QVariant(QMetaType::fromType<QDate>()));
        MsgRecorder &m = Fixture::msgs();
        m.answerConfirm(true);
        QProgressBar bar;
        Rollover::SetupTahunBerganti1Click(Fixture::dm(), &bar);
        QCOMPARE(m.all(), QStringList({"confirm: Apakah anda yakin mau Setup Tahun Berganti?",
                                       "plain: Selesai...! Tahun Berganti sudah berhasil di setup"}));
        QCOMPARE(birthdays(), QStringList({"NJ-10000.00001 2025-03-07", "NJ-10000.00002 2025-02-29",
                                           "NJ-10000.00003 2025-12-30", "NJ-10000.00004 2025-12-30"}));
        QCOMPARE(bar.maximum(), 4);
        QCOMPARE(bar.value(), 4);
        QVERIFY(bar.isHidden());

        m.clear();
        m.answerConfirm(true);
        Rollover::SetupTahunSaatini1Click(Fixture::dm(), &bar);
        QCOMPARE(m.all(), QStringList({"confirm: Apakah anda yakin mau Kembalikan ke Tahun Saat ini?",
                                       "plain: Selesai...! Tahun sudah berhasil dikembalikan ke saat ini"}));
        QCOMPARE(birthdays(), QStringList({"NJ-10000.00001 2024-03-07", "NJ-10000.00002 2024-02-29",
                                           "NJ-10000.00003 2024-12-30", "NJ-10000.00004 2024-12-30"}));

        m.clear();
        m.answerConfirm(true);
        Rollover::SetupTahunSaatini1Click(Fixture::dm(), &bar);
        QCOMPARE(
            m.all(),
            QStringList({"error: Maaf...! Tidak dapat diproses karena Tahun sudah sesuai dengan saat ini"}));
    }

    // Refusals and a No leave every row as it was and ask nothing further.
    // clang-format off
    void refusals_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QString>("held");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("forward in November") << QDate(2024, 11, 30) << true << "2024-03-07" << true
            << QStringList{"error: Maaf...! Tidak dapat diproses karena sekarang belum bulan Desember"};
        QTest::newRow("forward answered No") << QDate(2024, 12, 1) << true << "2024-03-07" << false
            << QStringList{"confirm: Apakah anda yakin mau Setup Tahun Berganti?"};
        QTest::newRow("back when already current") << QDate(2025, 1, 5) << false << "2025-03-07" << true
            << QStringList{"error: Maaf...! Tidak dapat diproses karena Tahun sudah sesuai dengan saat ini"};
        QTest::newRow("back answered No") << QDate(2025, 1, 5) << false << "2026-03-07" << false
            << QStringList{"confirm: Apakah anda yakin mau Kembalikan ke Tahun Saat ini?"};
    }
    // clang-format on

    void refusals() {
        QFETCH(QDate, today);
        QFETCH(bool, forward);
        QFETCH(QString, held);
        QFETCH(bool, answer);
        QFETCH(QStringList, messages);
        at(today);
        addMember("NJ-10000.00001", QDate(1980, 3, 7), held);
        Fixture::msgs().answerConfirm(answer);
        QProgressBar bar;
        bar.hide();
        if (forward)
            Rollover::SetupTahunBerganti1Click(Fixture::dm(), &bar);
        else
            Rollover::SetupTahunSaatini1Click(Fixture::dm(), &bar);
        QCOMPARE(Fixture::msgs().all(), messages);
        QCOMPARE(birthdays(), QStringList({"NJ-10000.00001 " + held}));
        QCOMPARE(bar.value(), -1);  // never started
    }

    // A failure while rewriting: the message, the bar hidden, the rows done so
    // far keep their new value, and no "Selesai...!" afterwards.
    void failureStopsTheCommand() {
        at(QDate(2024, 12, 15));
        addMember("NJ-10000.00001", QDate(1980, 3, 7), "2024-03-07");
        addMember("NJ-10000.00002", QDate(1990, 5, 1), "2024-05-01");
        addMember("NJ-10000.00003", QDate(1970, 8, 9), "2024-08-09");
        Fixture::exec(
            "create trigger t_fail before update on detail_kk for each row "
            "begin if new.nij='NJ-10000.00002' then "
            "signal sqlstate '45000' set message_text='refused by test'; end if; end");
        auto guard = qScopeGuard([] { Fixture::exec("drop trigger if exists t_fail"); });
        Fixture::msgs().answerConfirm(true);
        QProgressBar bar;
        Rollover::SetupTahunBerganti1Click(Fixture::dm(), &bar);
        QCOMPARE(Fixture::msgs().all(), QStringList({"confirm: Apakah anda yakin mau Setup Tahun Berganti?",
                                                     "error: Query Automation Gagal!"}));
        QVERIFY(bar.isHidden());
        QCOMPARE(birthdays(), QStringList({"NJ-10000.00001 2025-03-07", "NJ-10000.00002 2024-05-01",
                                           "NJ-10000.00003 2024-08-09"}));
    }

    // The progress bar turns blue past half-way.
    void progressPhases() {
        at(QDate(2024, 12, 15));
        for (int i = 1; i <= 4; ++i) addMember(QString("NJ-10000.0000%1").arg(i), QDate(1980, i, 1));
        QProgressBar bar;
        QStringList seen;
        connect(&bar, &QProgressBar::valueChanged, [&](int v) {
            if (v > 0) seen << QString("%1 %2").arg(v).arg(bar.property("phase").toString());
        });
        Fixture::msgs().answerConfirm(true);
        Rollover::SetupTahunBerganti1Click(Fixture::dm(), &bar);
        QCOMPARE(seen, QStringList({"1 low", "2 low", "3 high", "4 high"}));
    }
};

QTEST_MAIN(RolloverTest)
#include "rollover.moc"
