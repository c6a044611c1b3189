// The shared screen shapes: the search screen configured by data, the keyed
// work list over a scratch table, the field map between a record and an
// editor's controls, and screens stacked on each other never sharing a
// statement object.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/clock.h"
#include "core/formats.h"
#include "core/query.h"
#include "core/scratch.h"
#include "support/fixture.h"
#include "ui/fieldmap.h"
#include "ui/fields.h"
#include "ui/grid.h"
#include "ui/search.h"
#include "ui/worklist.h"

namespace {

// All four values are bound as named parameters, so the start date is stored as a QDate value.
void addPastor(const QString &nip, const QString &name, const QString &jabatan, const QDate &start) {
    Fixture::exec("insert into pendeta(nip,nama_pdt,jabatan,tgl_mulai)values(:ni,:np,:jb,:tm)",
                  {{"ni", nip}, {"np", name}, {"jb", jabatan}, {"tm", start}});
}

// A register search as a later screen declares it: a name filter, a list
// filter and a date range; the opening list and the filtered list ordered.
class TFCariProbe : public TSearchScreen {
  public:
    // Declares the whole search screen through Config, and setup(c) builds it, so every field must
    // be set before that call. Each filter entry gives a radio name, a status label, the controls
    // it enables, its condition text, and a binder that fills the condition's parameters from
    // those controls when Cari runs.
    explicit TFCariProbe(TDM *dm) : TSearchScreen(dm) {
        Edit1 = new QLineEdit(this);
        ComboBox1 = new QComboBox(this);
        // chooseOnly limits the combo to these three texts; the reset check expects it back on the
        // first one.
        Fields::chooseOnly(ComboBox1, {"KMJ", "PJ", "HONORER"});
        DateTimePicker1 = new QDateEdit(this);
        DateTimePicker2 = new QDateEdit(this);
        Config c;
        c.name = "FCariProbe";
        c.caption = "Master >> Probe >> Pencarian";
        c.list = &DM->Q6;
        c.work = &DM->Q7;
        c.select = {"select nip,nama_pdt,jabatan,tgl_mulai from pendeta"};
        // openingOrder applies when the screen activates and filterOrder only to a filtered
        // search. A Cari with no filter chosen uses neither, as the reset check shows.
        c.openingOrder = {"order by tgl_mulai"};
        c.filterOrder = {"order by tgl_mulai desc"};
        c.filters = {
            {"RadioButton1", "Nama Pendeta", {Edit1}, {"where nama_pdt like :np"},
             [this](TQuery &q) { q.param("np").setText("%" + Edit1->text() + "%"); }},
            {"RadioButton2", "Jabatan", {ComboBox1}, {"where jabatan=:jb"},
             [this](TQuery &q) { q.param("jb").setText(ComboBox1->currentText()); }},
            {"RadioButton3", "Tanggal", {DateTimePicker1, DateTimePicker2}, {"where tgl_mulai between :t1 and :t2"},
             [this](TQuery &q) {
                 q.param("t1").setDate(DateTimePicker1->date());
                 q.param("t2").setDate(DateTimePicker2->date());
             }},
        };
        // Extra commands become extraButtons in this order, named as given. This handler only
        // counts clicks.
        c.extraCommands = {{"BitBtn5", "Preview", "Preview", [this] { ++previews; }}};
        c.confirmDelete = "Apakah anda yakin record yang dipilih ini mau dihapus?";
        // One delete step: runs the statement with parameter ni bound to the selected row's nip
        // column.
        c.deleteSteps = {{"delete from pendeta where nip=:ni", "ni", "nip"}};
        // choose sees the selected row and decides whether the screen closes. Returning false
        // records the choice but leaves result unchanged.
        c.choose = [this](const TQuery &row) {
            chosen = row.field("nip").asString();
            return row.field("jabatan").asString() != "HONORER";  // honorary rows stay on the list
        };
        setup(c);
    }
    QLineEdit *Edit1;
    QComboBox *ComboBox1;
    QDateEdit *DateTimePicker1, *DateTimePicker2;
    QString chosen;
    int previews = 0;
};

// Reads one column of every record by record index, giving each value as a string, so results are
// compared as plain lists.
QStringList listed(const TQuery &q, const char *column = "nip") {
    QStringList out;
    for (int r = 0; r < q.recordCount(); ++r) out << q.value(r, column).asString();
    return out;
}

}  // namespace

class Shapes : public QObject {
    Q_OBJECT
  private slots:
    void init() { Fixture::fresh(); }

    // ---- search screen ----

    void searchScreenOrdersFiltersAndResets() {
        // Rows are inserted out of start-date order, so the opening list must reorder them: P1
        // starts earliest, then P2, then P3.
        addPastor("P3", "CORNELIS", "PJ", QDate(2021, 1, 1));
        addPastor("P1", "ANDREAS", "KMJ", QDate(2019, 1, 1));
        addPastor("P2", "BENNY", "HONORER", QDate(2020, 1, 1));
        TFCariProbe s(&Fixture::dm());
        TQuery &list = Fixture::dm().Q6;
        s.activate();
        QCOMPARE(listed(list), QStringList({"P1", "P2", "P3"}));  // opening order
        // StatusPanel1 stays hidden because this Config sets no count.
        QVERIFY(!s.StatusPanel1->isVisibleTo(&s));                 // no count configured
        // Until a filter is chosen, every filter's controls are disabled.
        for (QWidget *w : QList<QWidget *>{s.Edit1, s.ComboBox1, s.DateTimePicker1}) QVERIFY(!w->isEnabled());

        // radios[2] is the third filter entry, Tanggal. Choosing it enables only its own two date
        // controls and names it in StatusPanel0.
        QTest::mouseClick(s.radios[2], Qt::LeftButton);
        QCOMPARE(s.StatusPanel0->text(), QString("Pencarian Berdasarkan : \"Tanggal\""));
        QVERIFY(s.DateTimePicker1->isEnabled() && s.DateTimePicker2->isEnabled() && !s.Edit1->isEnabled());
        s.DateTimePicker1->setDate(QDate(2019, 6, 1));
        s.DateTimePicker2->setDate(QDate(2022, 1, 1));
        QTest::mouseClick(s.BitBtn1, Qt::LeftButton);
        // The range covers P2 and P3 but not P1. The descending filter order puts P3 first.
        QCOMPARE(listed(list), QStringList({"P3", "P2"}));  // filtered and in the filter's order

        // Another filter resets the controls of every filter.
        QTest::mouseClick(s.radios[1], Qt::LeftButton);
        // Switching filters sets the date controls back to Clock::today and disables them again.
        QCOMPARE(s.DateTimePicker1->date(), Clock::today());
        QVERIFY(!s.DateTimePicker1->isEnabled());
        choose(s.ComboBox1, "HONORER");
        QTest::mouseClick(s.BitBtn1, Qt::LeftButton);
        // Only P2 is HONORER.
        QCOMPARE(listed(list), QStringList({"P2"}));

        QTest::mouseClick(s.BitBtn3, Qt::LeftButton);  // "Reset"
        // Reset clears the chosen filter to -1, puts the combo back on its first item and empties
        // the status text.
        QCOMPARE(s.chosenFilter(), -1);
        QCOMPARE(s.ComboBox1->currentText(), QString("KMJ"));
        QCOMPARE(s.StatusPanel0->text(), QString());
        QTest::mouseClick(s.BitBtn1, Qt::LeftButton);  // "Cari" without a filter: no order, no condition
        // With no filter chosen, Cari adds no condition, so all three rows come back.
        QCOMPARE(list.recordCount(), 3);

        QTest::mouseClick(s.extraButtons[0], Qt::LeftButton);
        QCOMPARE(s.previews, 1);
        QCOMPARE(s.extraButtons[0]->objectName(), QString("BitBtn5"));
    }

    void searchScreenDeletesAfterYesAndChoosesAsConfigured() {
        addPastor("P1", "ANDREAS", "KMJ", QDate(2019, 1, 1));
        addPastor("P2", "BENNY", "HONORER", QDate(2020, 1, 1));
        TFCariProbe s(&Fixture::dm());
        s.activate();
        // Row 1 is P2, an HONORER, so choose returns false: chosen is set but the result stays -1.
        // Row 0 is accepted and the result becomes Accepted.
        s.DBGrid1->selectRow(1);
        // The result is set to -1 first, so any change made by the double-click is visible.
        s.setResult(-1);
        s.DBGrid1DblClick();  // refused by the screen's choice: stays open
        QCOMPARE(s.chosen, QString("P2"));
        QCOMPARE(s.result(), -1);
        s.DBGrid1->selectRow(0);
        s.DBGrid1DblClick();
        QCOMPARE(s.chosen, QString("P1"));
        QCOMPARE(s.result(), int(QDialog::Accepted));

        s.DBGrid1->selectRow(1);
        // Answering No deletes nothing. Each BitBtn2 click asks the configured question once, so
        // the two clicks log two identical questions.
        Fixture::msgs().answerConfirm(false);
        QTest::mouseClick(s.BitBtn2, Qt::LeftButton);
        QCOMPARE(Fixture::scalar("select count(*) from pendeta").toInt(), 2);
        Fixture::msgs().answerConfirm(true);
        s.DBGrid1->selectRow(1);
        QTest::mouseClick(s.BitBtn2, Qt::LeftButton);
        QCOMPARE(Fixture::msgs().texts(),
                 QStringList(2, "Apakah anda yakin record yang dipilih ini mau dihapus?"));
        QCOMPARE(Fixture::scalar("select group_concat(nip) from pendeta").toString(), QString("P1"));
        // After a deletion, the list statement is reopened and shows only the remaining row.
        QCOMPARE(listed(Fixture::dm().Q6), QStringList{"P1"});  // reset after the deletion

        // An empty list: neither a question nor a deletion.
        Fixture::exec("delete from pendeta");
        s.activate();
        Fixture::msgs().clear();
        QTest::mouseClick(s.BitBtn2, Qt::LeftButton);
        s.DBGrid1DblClick();
        QCOMPARE(Fixture::msgs().all(), QStringList());
    }

    // ---- keyed work list ----

    void workListAddsChangesAndRemovesByKey() {
        QVERIFY(Scratch::create(Fixture::dm()));
        QComboBox status;
        QLineEdit name, qty, lent, back;
        TWorkList::Config c;
        c.list = &Fixture::dm().QTemp;
        c.work = &Fixture::dm().QTemp2;
        c.base = "pinjam_barang_detail_temp_";
        // Each entry gives a control, a column, a parameter name, then optionally a kind and
        // allowed texts. List restricts the combo to the given texts, and Amount makes qty read
        // back as a number.
        c.fields = TFieldMap({{&status, "sts_pinjam", "sp", TFieldMap::List, {"PINJAM", "KEMBALI"}},
                              {&name, "nama_barang", "nb"},
                              {&qty, "qty", "qty", TFieldMap::Amount},
                              {&lent, "kondisi_pinjam", "kp"},
                              {&back, "kondisi_kembali", "kk"}});
        // The key is status plus item name. add inserts when no line has the same key values and
        // otherwise updates that line; it returns true only for an insert.
        c.key = {"sts_pinjam", "nama_barang"};
        c.orderBy = "order by id";
        c.confirmRemove = "Anda yakin mau batalkan record ini ?";
        TWorkList items(Fixture::dm(), c);
        QCOMPARE(items.table(), Fixture::dm().scratch("pinjam_barang_detail_temp_"));
        items.empty();
        QCOMPARE(items.count(), 0);

        // Sets every field except back, so kondisi_kembali stays empty on each line.
        auto line = [&](const char *st, const char *n, const char *q, const char *k) {
            Fields::selectText(&status, st);
            name.setText(n);
            qty.setText(q);
            lent.setText(k);
        };
        line("PINJAM", "KURSI", "20", "BAIK");
        QVERIFY(items.add());
        line("KEMBALI", "KURSI", "18", "BAIK");
        QVERIFY(items.add());  // the same item under another status is another line
        line("PINJAM", "KURSI", "25", "ADA YANG RETAK");
        // This line shares the first line's key: its quantity and condition overwrite that line in
        // place, and the line keeps its id position.
        QVERIFY(!items.add());  // same key: the line is changed, not doubled
        QCOMPARE(items.count(), 2);
        const auto rows = Fixture::rows("select sts_pinjam,nama_barang,qty,kondisi_pinjam from " + items.table() +
                                        " order by id");
        QCOMPARE(rows, QList<QVariantList>({{"PINJAM", "KURSI", 25, "ADA YANG RETAK"},
                                            {"KEMBALI", "KURSI", 18, "BAIK"}}));

        // The selected line back into the fields.
        line("PINJAM", "", "0", "");
        // edit loads the current line of lines(). Index 1 in id order is the KEMBALI line with
        // quantity 18.
        items.lines().moveTo(1);
        QVERIFY(items.edit());
        QCOMPARE(status.currentText(), QString("KEMBALI"));
        QCOMPARE(qty.text(), QString("18"));

        // remove asks confirmRemove on each call. Answering No keeps both lines and returns false.
        Fixture::msgs().answerConfirm(false);
        QVERIFY(!items.remove());
        QCOMPARE(items.count(), 2);
        Fixture::msgs().answerConfirm(true);
        items.lines().moveTo(0);
        QVERIFY(items.remove());
        QCOMPARE(Fixture::msgs().texts(), QStringList(2, "Anda yakin mau batalkan record ini ?"));
        QCOMPARE(listed(items.lines(), "sts_pinjam"), QStringList{"KEMBALI"});

        // Another workstation's list is its own table.
        auto other = Fixture::second();
        QVERIFY(Scratch::create(*other));
        // Copies c but points list and work at the second TDM's statements. The immediately
        // invoked lambda lets the copy be built inside the constructor call.
        TWorkList theirs(*other, [&] {
            TWorkList::Config o = c;
            o.list = &other->QTemp;
            o.work = &other->QTemp2;
            return o;
        }());
        theirs.empty();
        QCOMPARE(theirs.count(), 0);
        // Emptying the other workstation's list leaves the first workstation's single line, so the
        // two use different tables.
        QCOMPARE(Fixture::scalar("select count(*) from " + items.table()).toInt(), 1);
    }

    void workListNumbersItsOrderAndLoadsStoredLines() {
        QVERIFY(Scratch::create(Fixture::dm()));
        QComboBox position;
        QLineEdit nimp;
        TWorkList::Config c;
        c.list = &Fixture::dm().QTemp;
        c.work = &Fixture::dm().QTemp2;
        c.base = "ibadah_minggu_detail_temp_";
        c.fields = TFieldMap({{&position, "petugas", "pe", TFieldMap::List, {"P1", "P2", "P3"}},
                              {&nimp, "nimp", "ni"}});
        c.key = {"petugas"};
        c.orderColumn = "urut";
        c.orderBy = "order by urut";
        TWorkList officers(Fixture::dm(), c);
        officers.empty();
        // With orderColumn set, each add numbers its line from 1 in the order added, whatever the
        // key. P2 is added first and gets 1.
        for (auto [p, n] : {std::pair{"P2", "MJ-10000-1"}, std::pair{"P1", "MJ-10001-2"}}) {
            Fields::selectText(&position, p);
            nimp.setText(n);
            officers.add();
        }
        QCOMPARE(listed(officers.lines(), "petugas"), QStringList({"P2", "P1"}));
        QCOMPARE(listed(officers.lines(), "urut"), QStringList({"1", "2"}));

        // A stored record's lines replace the list, keeping their own order.
        TQuery &stored = Fixture::dm().Q5;
        stored.clear();
        stored.add("select 'P3' as petugas,'MJ-10009-1' as nimp,7 as urut union all "
                   "select 'P1','MJ-10008-2',4");
        stored.open();
        // fill replaces the list with the stored rows. They are ordered by their own urut values,
        // 4 before 7, and keep those numbers instead of being renumbered.
        officers.fill(stored);
        QCOMPARE(listed(officers.lines(), "petugas"), QStringList({"P1", "P3"}));
        QCOMPARE(listed(officers.lines(), "urut"), QStringList({"4", "7"}));
    }

    // ---- field map ----

    void fieldMapLoadsAndGivesValuesByKind() {
        QLineEdit name, amount;
        QComboBox strict, keep;
        QDateEdit when;
        TPhotoBox photo;
        QComboBox answer;
        answer.addItems({"SUDAH", "BELUM"});
        // Upper makes the map capitalise the control while typing. ListKeep, unlike List, keeps
        // the current choice when a loaded value is outside its texts. The Date entry's last
        // element is a condition that values() consults. Photo reads the TPhotoBox's bytes.
        TFieldMap map({{&name, "nama", "na", TFieldMap::Upper},
                       {&amount, "nominal", "no", TFieldMap::Amount},
                       {&strict, "sts", "st", TFieldMap::List, {"Aktif", "Mutasi"}},
                       {&keep, "jabatan", "jb", TFieldMap::ListKeep, {"KMJ", "PJ"}},
                       {&when, "tgl", "tg", TFieldMap::Date, {}, [&] { return answer.currentIndex() == 0; }},
                       {&photo, "foto", "fo", TFieldMap::Photo}});
        QTest::keyClicks(&name, "ana");
        QCOMPARE(name.text(), QString("ANA"));  // the map gave the field its capitals

        keep.setCurrentIndex(1);
        strict.setCurrentIndex(1);
        const QVariantMap row{{"nama", "BUDI"}, {"nominal", 15000}, {"sts", "Lainnya"},
                              {"jabatan", "Lainnya"}, {"tgl", QDate(2020, 2, 3)}};
        // load asks the given function for each column's value. Here the values come from a
        // QVariantMap, so a column absent from it, such as foto, gets an empty QVariant.
        map.load([&row](const QString &column) { return Field(row.value(column)); });
        QCOMPARE(name.text(), QString("BUDI"));
        QCOMPARE(amount.text(), QString("15000"));
        QCOMPARE(strict.currentIndex(), -1);  // outside the list: empty
        QCOMPARE(keep.currentText(), QString("PJ"));  // outside the list: as it was
        QCOMPARE(when.date(), QDate(2020, 2, 3));

        QVariantMap v = map.values();
        // Amount values are given back as qint64, not as the typed text.
        QCOMPARE(v.value("no"), QVariant(qint64(15000)));
        QCOMPARE(v.value("tg").toDate(), QDate(2020, 2, 3));
        // This compares equal to an empty byte array; the next check separately requires the
        // variant itself not to be null.
        QCOMPARE(v.value("fo").toByteArray(), QByteArray(""));  // no picture: empty, never NULL
        QVERIFY(!v.value("fo").isNull());
        answer.setCurrentIndex(1);
        // Once the condition returns false, values() gives Fmt::zeroDate for the column whatever
        // the control shows.
        QCOMPARE(map.values().value("tg").toDate(), Fmt::zeroDate());  // the condition fails: the zero date

        // reset empties text fields, sets Amount fields to "0", puts List combos on their first
        // text and sets dates to Clock::today.
        map.reset();
        QCOMPARE(name.text(), QString());
        QCOMPARE(amount.text(), QString("0"));
        QCOMPARE(strict.currentText(), QString("Aktif"));
        QCOMPARE(when.date(), Clock::today());
    }

    // ---- statements ----

    // A screen opened above another never shows its rows in a statement the
    // screen below shows (an editor and its search or picker). As in the
    // program, every screen is a child of the main window, which stays open
    // below them: a screen holds the statements of its own grids only, not
    // those of the screens it owns.
    void stackedScreensNeverShareAStatement() {
        // A screen whose only grid shows the given statement. The grid is a child of the screen,
        // so the check that compares stacked screens' statements finds it.
        struct Probe : TScreen {
            Probe(TDM *dm, const char *name, TQuery &rows, QWidget *parent = nullptr) : TScreen(dm, parent) {
                setObjectName(name);
                (new TDBGrid(this))->setSource(rows);
            }
        };
        TDM &dm = Fixture::dm();
        // main shows Q1, editor and sharing both show Q3, and own shows Q11. All three are
        // children of main.
        Probe main(&dm, "FMainProbe", dm.Q1);
        auto *editor = new Probe(&dm, "FEditorProbe", dm.Q3, &main);
        auto *sharing = new Probe(&dm, "FSharingProbe", dm.Q3, &main);
        auto *own = new Probe(&dm, "FOwnProbe", dm.Q11, &main);
        // onModal replaces each screen's modal loop. Each opening call is wrapped in guarded, so
        // sharing's refusal is reported as one message and the next line still runs, letting own
        // open.
        Fixture::onModal("FMainProbe", [&](TScreen *) {
            guarded([&] { editor->showModal(); });
            return 0;
        });
        Fixture::onModal("FEditorProbe", [&](TScreen *) {
            guarded([&] { sharing->showModal(); });
            guarded([&] { own->showModal(); });
            return 0;
        });
        main.showModal();
        // sharing is missing because it was refused while editor was open over Q3. Main's Q1
        // causes no clash with its children.
        QCOMPARE(Fixture::opened(), QStringList({"FMainProbe", "FEditorProbe", "FOwnProbe"}));
        QCOMPARE(Fixture::msgs().all(),
                 QStringList{"error: FEditorProbe and FSharingProbe hold their rows in the same statement Q3"});
        // Once the editor has closed, the other screen may use the statement.
        sharing->showModal();
        QCOMPARE(Fixture::opened().last(), QString("FSharingProbe"));
    }

  private:
    // On a failed lookup, QVERIFY only returns from this helper. The failure is recorded, but the
    // calling test carries on.
    static void choose(QComboBox *c, const QString &text) {
        const int i = c->findText(text);
        QVERIFY(i >= 0);
        c->setCurrentIndex(i);
    }
};

QTEST_MAIN(Shapes)
#include "shapes.moc"
