// The year rollover: both commands, their refusals, confirmations, progress
// and failure.
#include <QProgressBar>
#include <QScopeGuard>
#include <QTest>

#include "core/clock.h"
#include "core/dm.h"
#include "session/rollover.h"
#include "support/fixture.h"

namespace {

// Inserts one member row with the member number used for both nij and nama_gabung. The birth date
// is bound as given, so a null QDate variant stores NULL. The third argument is the year-bound
// birthday text the rollover rewrites.
void addMember(const QString &nij, const QVariant &birth, const QString &now = QString()) {
    Fixture::exec("insert into detail_kk(nij,nama_gabung,tgl_lahir,tgl_lahir_now)values(:nj,:nj,:tl,:tn)",
                  {{"nj", nij}, {"tl", birth}, {"tn", now}});
}

// Lists every row as "nij tgl_lahir_now" in nij order, so each check compares the whole register,
// rows the command should not touch included.
QStringList birthdays() {
    QStringList out;
    for (const QVariantList &r : Fixture::rows("select nij,tgl_lahir_now from detail_kk order by nij"))
        out << r[0].toString() + " " + r[1].toString();
    return out;
}

// Pins the clock at 10:00 on the given day; the commands decide from today's month and year.
void at(const QDate &d) {
    Clock::fix(QDateTime(d, QTime(10, 0)));
}

}  // namespace

class RolloverTest : public QObject {
    Q_OBJECT
  private slots:
    // Every test starts from a fresh register and message record.
    void init() { Fixture::fresh(); }

    // Forward in December, back again, then refused as already current.
    void forwardAndBack() {
        // 15 December: forward is allowed only in December, and the target year is 2025.
        at(QDate(2024, 12, 15));
        addMember("NJ-10000.00001", QDate(1980, 3, 7), "2024-03-07");
        // The held text moves to 2025-02-29 although 2025 has no 29 February: only the year part
        // of the text changes.
        addMember("NJ-10000.00002", QDate(2000, 2, 29), "2024-02-29");
        // Birth 1899-12-30 and a NULL birth both give "<year>-12-30", so rows 3 and 4 end alike.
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
        // One step per member: maximum 4, ending at 4, then the bar is hidden.
        QCOMPARE(bar.maximum(), 4);
        QCOMPARE(bar.value(), 4);
        QVERIFY(bar.isHidden());

        m.clear();
        m.answerConfirm(true);
        // Back again: every held year drops by one, from 2025 to 2024.
        Rollover::SetupTahunSaatini1Click(Fixture::dm(), &bar);
        QCOMPARE(m.all(), QStringList({"confirm: Apakah anda yakin mau Kembalikan ke Tahun Saat ini?",
                                       "plain: Selesai...! Tahun sudah berhasil dikembalikan ke saat ini"}));
        QCOMPARE(birthdays(), QStringList({"NJ-10000.00001 2024-03-07", "NJ-10000.00002 2024-02-29",
                                           "NJ-10000.00003 2024-12-30", "NJ-10000.00004 2024-12-30"}));

        m.clear();
        m.answerConfirm(true);
        // Held year 2024 now equals the clock's year, so the command is refused before any
        // confirmation.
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
        // 30 November: forward is refused as not December, with no confirmation asked.
        QTest::newRow("forward in November") << QDate(2024, 11, 30) << true << "2024-03-07" << true
            << QStringList{"error: Maaf...! Tidak dapat diproses karena sekarang belum bulan Desember"};
        // 1 December passes the month check, but the No answer stops the command after the
        // question.
        QTest::newRow("forward answered No") << QDate(2024, 12, 1) << true << "2024-03-07" << false
            << QStringList{"confirm: Apakah anda yakin mau Setup Tahun Berganti?"};
        // Held 2025 in 2025: nothing to move back.
        QTest::newRow("back when already current") << QDate(2025, 1, 5) << false << "2025-03-07" << true
            << QStringList{"error: Maaf...! Tidak dapat diproses karena Tahun sudah sesuai dengan saat ini"};
        // Held 2026 in 2025 would be moved back, but the No answer stops it.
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
        // Hidden beforehand, so a refusal must not show it.
        bar.hide();
        if (forward)
            Rollover::SetupTahunBerganti1Click(Fixture::dm(), &bar);
        else
            Rollover::SetupTahunSaatini1Click(Fixture::dm(), &bar);
        QCOMPARE(Fixture::msgs().all(), messages);
        QCOMPARE(birthdays(), QStringList({"NJ-10000.00001 " + held}));
        // A QProgressBar that was never given a value reports minimum - 1, here -1.
        QCOMPARE(bar.value(), -1);  // never started
    }

    // A failure while rewriting: the message, the bar hidden, no
    // "Selesai...!" afterwards, and every row keeps its old value (the
    // rewrite is one statement, so it is done whole or not at all).
    void failureStopsTheCommand() {
        at(QDate(2024, 12, 15));
        addMember("NJ-10000.00001", QDate(1980, 3, 7), "2024-03-07");
        addMember("NJ-10000.00002", QDate(1990, 5, 1), "2024-05-01");
        addMember("NJ-10000.00003", QDate(1970, 8, 9), "2024-08-09");
        // The trigger fails only member 2's update; because all rows change in one statement,
        // member 1's update is undone as well.
        Fixture::exec(
            "create trigger t_fail before update on detail_kk for each row "
            "begin if new.nij='NJ-10000.00002' then "
            "signal sqlstate '45000' set message_text='refused by test'; end if; end");
        // Drops the trigger when the test returns, even through a failed check, so later tests in
        // the same database are not refused.
        auto guard = qScopeGuard([] { Fixture::exec("drop trigger if exists t_fail"); });
        Fixture::msgs().answerConfirm(true);
        QProgressBar bar;
        Rollover::SetupTahunBerganti1Click(Fixture::dm(), &bar);
        QCOMPARE(Fixture::msgs().all(), QStringList({"confirm: Apakah anda yakin mau Setup Tahun Berganti?",
                                                     "error: Query Automation Gagal!"}));
        QVERIFY(bar.isHidden());
        QCOMPARE(birthdays(), QStringList({"NJ-10000.00001 2024-03-07", "NJ-10000.00002 2024-05-01",
                                           "NJ-10000.00003 2024-08-09"}));
    }

    // The rewrite on the server gives every row the text the client's rule
    // gives for the date of birth as the program reads it: ordinary dates,
    // 29 February, the zero date, NULL and dates with a zero month or day
    // (which the program reads as the zero date).
    void serverRewriteEqualsTheClientRule() {
        at(QDate(2024, 12, 15));
        // Member numbers are padded to five digits. Number 7 holds 2000-00-15, a zero month, and
        // must end as 2025-12-30. Number 2 holds 29 February and ends as 2025-02-29.
        const QStringList births = {"1980-03-07", "2000-02-29", "1899-12-30", "2024-12-31", "1901-01-01",
                                    "0000-00-00", "2000-00-15", "2000-04-00", "9999-12-31"};
        int n = 0;
        for (const QString &b : births)
            Fixture::exec(QString("insert into detail_kk(nij,nama_gabung,tgl_lahir,tgl_lahir_now)values"
                                  "('NJ-10000.%1','X','%2','x')")
                              .arg(++n, 5, 10, QChar('0'))
                              .arg(b));
        // Held text "x" on every row makes any untouched row visible.
        addMember("NJ-10000.00099", QVariant(QMetaType::fromType<QDate>()), "x");
        // A row with NULL nij sorts first and must keep "x".
        Fixture::exec("insert into detail_kk(nama_gabung,tgl_lahir,tgl_lahir_now)values('NO NIJ','1980-01-01','x')");
        QStringList expected;
        TQuery &q = Fixture::dm().Q9;
        q.clear();
        // The expected texts come from the client rule applied to each date as the query reads it.
        // This is how zero-month and zero-day dates arrive as the zero date.
        q.add("select nij,tgl_lahir from detail_kk where nij is not null order by nij");
        q.open();
        for (q.first(); !q.eof(); q.next())
            expected << q.field("nij").asString() + " " + Rollover::birthdayIn(2025, q.field("tgl_lahir").asDate());
        Fixture::msgs().answerConfirm(true);
        QProgressBar bar;
        Rollover::SetupTahunBerganti1Click(Fixture::dm(), &bar);
        QStringList got = birthdays();
        // NULL nij reads as empty text, giving " x".
        QCOMPARE(got.takeFirst(), QString(" x"));  // a row without a member number is not touched
        QCOMPARE(got, expected);
        QVERIFY(got.contains("NJ-10000.00007 2025-12-30"));
        QVERIFY(got.contains("NJ-10000.00002 2025-02-29"));
    }

    // The bar shows the whole register and ends full, blue, then hidden.
    void progressRunsToTheEnd() {
        at(QDate(2024, 12, 15));
        // Four members with births 1980-01-01 through 1980-04-01.
        for (int i = 1; i <= 4; ++i) addMember(QString("NJ-10000.0000%1").arg(i), QDate(1980, i, 1));
        QProgressBar bar;
        QStringList seen;
        // Only positive values are recorded, together with the maximum and the bar's "phase"
        // property at that moment.
        connect(&bar, &QProgressBar::valueChanged, [&](int v) {
            if (v > 0) seen << QString("%1/%2 %3").arg(v).arg(bar.maximum()).arg(bar.property("phase").toString());
        });
        Fixture::msgs().answerConfirm(true);
        Rollover::SetupTahunBerganti1Click(Fixture::dm(), &bar);
        // One entry: the bar goes straight to 4 of 4 with phase "high", not row by row.
        QCOMPARE(seen, QStringList({"4/4 high"}));
        QVERIFY(bar.isHidden());
    }
};

QTEST_MAIN(RolloverTest)
#include "rollover.moc"
