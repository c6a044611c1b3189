// The annual theme (one active theme at a time, also when two workstations
// activate at once; no value without "Aktifkan"; the main window's theme line)
// and the worship duty roster (the group number stored is the chosen group's
// own, a duty without an hour is refused, a second save replaces the group).
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include "officers.h"
#include "officers/petugasibadah.h"
#include "officers/tematahunan.h"

namespace {

QList<QVariantList> themes() {
    return Fixture::rows("select periode,tema,aktif,username from tema_tahunan order by periode");
}

void choose(QListWidget *list, const QString &text) {
    const auto items = list->findItems(text, Qt::MatchExactly);
    QVERIFY(!items.isEmpty());
    list->setCurrentItem(items[0]);
    emit list->itemClicked(items[0]);
}

}  // namespace

class Roster : public QObject {
    Q_OBJECT

  private slots:
    void init() { Fixture::fresh(); }

    void oneActiveTheme() {
        TFTemaTahunan f(&Fixture::dm());
        QStringList told;
        f.onActivated = [&](const QString &pe, const QString &te) { told << pe + " " + te; };
        auto save = [&](const QString &from, const QString &to, const QString &theme, bool active) {
            f.activate();
            QTest::keyClicks(f.Edit1, from);
            QTest::keyClicks(f.Edit2, to);
            f.Edit3->setText(theme);
            f.CheckBox1->setChecked(active);
            f.Button1->click();
        };
        save("2023", "2024", "BERBUAH", true);
        QCOMPARE(Fixture::msgs().last(), QString("info: Data Tema Tahunan berhasil di-input"));
        save("2024", "20251", "BERAKAR", true);  // at most four characters a year
        QCOMPARE(themes(), (QList<QVariantList>{{"2023-2024", "BERBUAH", "", "tester"},
                                                {"2024-2025", "BERAKAR", "Ya", "tester"}}));
        QCOMPARE(told, (QStringList{"2023-2024 BERBUAH", "2024-2025 BERAKAR"}));
        // The active theme comes first in the list; the period list follows it.
        QCOMPARE(f.DBGrid1->source()->field("periode").asString(), QString("2024-2025"));
        QCOMPARE(f.ComboBox1->itemText(0), QString("2024-2025"));

        // Saved without "Aktifkan": no value, and then no theme is active.
        save("2024", "2025", "BERTUMBUH", false);
        QCOMPARE(Fixture::msgs().last(), QString("info: Data Tema Tahunan berhasil di-ubah"));
        QCOMPARE(themes()[1][1].toString(), QString("BERTUMBUH"));
        QVERIFY(themes()[1][2].isNull());
        QCOMPARE(Fixture::scalar("select count(*) from tema_tahunan where aktif='Ya'").toInt(), 0);
        QCOMPARE(told.size(), 2);

        // Double click loads a theme back.
        f.activate();
        const int at = f.DBGrid1->source()->value(0, "periode").asString() == "2023-2024" ? 0 : 1;
        f.DBGrid1->selectRow(at);
        emit f.DBGrid1->rowActivated(at);
        QCOMPARE(f.Edit1->text(), QString("2023"));
        QCOMPARE(f.Edit2->text(), QString("2024"));
        QCOMPARE(f.Edit3->text(), QString("BERBUAH"));
        QVERIFY(!f.CheckBox1->isChecked());

        // Deleting asks first.
        Fixture::msgs().answerConfirm(true);
        f.Button2->click();
        QCOMPARE(Fixture::msgs().last(), QString("confirm: Apakah anda yakin mau hapus record ini?"));
        QCOMPARE(themes().size(), 1);
    }

    // Workstations activating different themes at the same moment leave
    // exactly one active theme.
    void concurrentActivation() {
        for (int i = 0; i < 4; ++i)
            Fixture::exec("insert into tema_tahunan(periode,tema,aktif)values(:pe,'T','')",
                          {{"pe", QStringLiteral("20%1-20%2").arg(20 + i).arg(21 + i)}});
        const QStringList errors = Fixture::concurrently(4, [](TDM &dm, int w) {
            for (int i = 0; i < 8; ++i)
                AnnualTheme::save(dm, QStringLiteral("20%1-20%2").arg(20 + (w + i) % 6).arg(21 + (w + i) % 6),
                                  "TEMA", true);
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join("; ")));
        QCOMPARE(Fixture::scalar("select count(*) from tema_tahunan where aktif='Ya'").toInt(), 1);
        QCOMPARE(Fixture::scalar("select count(*) from tema_tahunan").toInt(), 6);
    }

    void themeFilters() {
        TFTemaTahunan f(&Fixture::dm());
        f.activate();
        f.RadioButton1->click();
        QCOMPARE(Fixture::msgs().last(), QString("error: Maaf...Belum ada Tema Tahunan yang diinput"));
        QVERIFY(!f.RadioButton1->isChecked());
        Fixture::exec("insert into tema_tahunan(periode,tema,aktif)values('2023-2024','BERBUAH',''),"
                      "('2024-2025','BERAKAR','Ya')");
        f.activate();
        f.RadioButton1->click();
        f.ComboBox1->setCurrentText("2023-2024");
        f.Button4->click();
        QCOMPARE(f.DBGrid1->source()->recordCount(), 1);
        QCOMPARE(f.DBGrid1->source()->field("tema").asString(), QString("BERBUAH"));
        f.RadioButton2->click();
        QVERIFY(!f.ComboBox1->isEnabled());
        QTest::keyClicks(f.Edit5, "KAR");
        f.Button4->click();
        QCOMPARE(f.DBGrid1->source()->field("periode").asString(), QString("2024-2025"));
    }

    // Groups 1 and 3 stored: the second item is group 3, and group 3 is what
    // is listed and saved. A save for a taken hour replaces its group.
    void rosterStoresTheChosenGroup() {
        addPerson("NJ-10000.10000", "YOSUA LUBIS");
        addPerson("NJ-10000.10001", "MARTHA LUBIS", "Wanita");
        addCouncil("MJ-10000-1", "NJ-10000.10000");
        addCouncil("MJ-10001-2", "NJ-10000.10001", "Aktif", "Dkn");
        Fixture::exec("insert into majelis_group(nimp,grup)values('MJ-10000-1',1),('MJ-10001-2',3)");
        TFPetugasIbadah f(&Fixture::dm());
        f.activate();
        QCOMPARE(f.ListBox2->count(), 2);
        QCOMPARE(f.chosenGroup(), 0);
        choose(f.ListBox2, "3");
        QCOMPARE(f.DBGrid1->source()->recordCount(), 1);
        QCOMPARE(f.DBGrid1->source()->field("nama_gabung").asString(), QString("MARTHA LUBIS"));

        // No hour chosen: refused, nothing written.
        f.SpeedButton1->click();
        QCOMPARE(Fixture::msgs().last(), QString("error: Maaf...Jam Ibadah belum dipilih!"));
        QCOMPARE(Fixture::scalar("select count(*) from petugas_ibadah").toInt(), 0);

        const QDate day(2026, 12, 20);
        f.MonthCalendar1->setSelectedDate(day);
        choose(f.ListBox1, "09:00");
        f.SpeedButton1->click();
        QCOMPARE(Fixture::msgs().last(),
                 QString("info: Petugas Ibadah Tanggal 20/12/2026 dan Jam 09:00 sudah berhasil di input"));
        QCOMPARE(Fixture::rows("select tgl,jam,grup,username from petugas_ibadah")[0],
                 (QVariantList{day, "09:00", 3, "tester"}));

        // The hour keeps its selection; the calendar returns to today.
        QCOMPARE(f.ListBox1->currentItem()->text(), QString("09:00"));
        QCOMPARE(f.MonthCalendar1->selectedDate(), QDate(2026, 12, 16));
        f.MonthCalendar1->setSelectedDate(day);
        choose(f.ListBox2, "1");
        f.SpeedButton1->click();
        QCOMPARE(Fixture::msgs().last(),
                 QString("info: Petugas Ibadah Tanggal 20/12/2026 dan Jam 09:00 sudah berhasil di ubah"));
        QCOMPARE(Fixture::rows("select jam,grup from petugas_ibadah"), (QList<QVariantList>{{"09:00", 1}}));

        // The day's roster and its removal.
        f.MonthCalendar1->setSelectedDate(day);
        emit f.MonthCalendar1->clicked(day);
        QCOMPARE(f.DBGrid2->source()->recordCount(), 1);
        f.DBGrid2->selectRow(0);
        Fixture::msgs().answerConfirm(true);
        f.SpeedButton4->click();
        QCOMPARE(Fixture::msgs().last(), QString("confirm: Apakah anda yakin mau hapus petugas ibadah ini?"));
        QCOMPARE(Fixture::scalar("select count(*) from petugas_ibadah").toInt(), 0);
    }
};

QTEST_MAIN(Roster)
#include "roster.moc"
