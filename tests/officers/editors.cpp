// The editors and search screens of pastors, vicars and practice students:
// insert, the change mode when the number exists, the copy back from the
// search, the filters, deletion, the photo, bad input, and the menu entries
// after the access check.
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "officers.h"
#include "officers/carioffice.h"
#include "officers/officereditor.h"
#include "officers/wiring.h"
#include "session/kavero.h"
#include "session/login.h"
#include "ui/grid.h"

namespace {

// qobject_cast yields null when the named control is not a QLineEdit, so a wrong name fails at the
// first call on the result rather than inside this helper.
QLineEdit *edit(TFOfficerEditor &e, const char *name) {
    return qobject_cast<QLineEdit *>(e.control(name));
}

// Maps a data-row index to its register: 0 pastors, 1 vicars, and any other value students. The
// editor and search choices in the tests use the same mapping and must stay in step with it.
const Officers::Register &registerOf(int i) {
    return i == 0 ? Officers::pastors() : i == 1 ? Officers::vicars() : Officers::students();
}

}  // namespace

// Each private slot is a test function. initTestCase builds the screens once, so widget state
// carries from one test to the next. init gives every test, and every data row, a fresh database.
class Editors : public QObject {
    Q_OBJECT
    std::unique_ptr<OfficerScreens> s;
    // The picker is created in initTestCase and handed to OfficerScreens as a raw pointer.
    std::unique_ptr<TFCariNIJ> memberPicker;

  private slots:
    // Runs once before all tests; the screens built here are the same objects in every test
    // function.
    void initTestCase() {
        memberPicker = std::make_unique<TFCariNIJ>(&Fixture::dm());
        s = std::make_unique<OfficerScreens>(&Fixture::dm(), memberPicker.get(), nullptr);
    }
    // Stores the default photo before each test. The editors show it on activate and restore it on
    // reset.
    void init() {
        Fixture::fresh();
        addDefaultPhoto();
    }

    // A number not yet stored inserts; the same number again warns and then
    // overwrites every column, the photo and the user included.
    void changeMode_data() {
        // Index passed to registerOf and to the editor choice below: 0 pastors, 1 vicars, 2
        // students.
        QTest::addColumn<int>("reg");
        // Expected in order: the insert info, the duplicate-number warning, then the update info.
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("pastors") << 0
                                 << QStringList{"info: Data Pendeta Baru berhasil di-input",
                                                "warning: Maaf...NIP Sudah ada!, Anda masuk dalam mode: Perubahan Data",
                                                "info: Data Pendeta berhasil di-ubah"};
        QTest::newRow("vicars") << 1
                                << QStringList{"info: Data Vikaris Baru berhasil di-input",
                                               "warning: Maaf...NIV Sudah ada!, Anda masuk dalam mode: Perubahan Data",
                                               "info: Data Vikaris berhasil di-ubah"};
        QTest::newRow("students") << 2
                                  << QStringList{"info: Data Mahasiswa Praktek berhasil di-input",
                                                 "warning: Maaf...NIM Sudah ada!, Anda masuk dalam mode: Perubahan Data",
                                                 "info: Data Mahasiswa Praktek berhasil di-ubah"};
    }
    void changeMode() {
        QFETCH(int, reg);
        QFETCH(QStringList, messages);
        const Officers::Register &r = registerOf(reg);
        // Same index mapping as registerOf, so the editor and its register always belong together.
        TFOfficerEditor &e = reg == 0 ? *s->FPendeta : reg == 1 ? *s->FVikaris : *s->FMahasiswaPraktek;
        // Activation loads the default photo, which the next checks compare against.
        e.activate();
        QCOMPARE(e.windowTitle(), r.editorTitle);
        QCOMPARE(e.Image1->bytes(), defaultPhoto());
        QCOMPARE(e.SaveButton->objectName(), r.saveButton);
        QCOMPARE(e.PhotoReset->objectName(), r.photoResetButton);
        QTest::keyClicks(edit(e, "Edit1"), "No-7");
        QTest::keyClicks(edit(e, "Edit2"), "Maria Hutabarat");
        // Typed lower case, read back upper case: the editor upper-cases the name as it is typed.
        QCOMPARE(edit(e, "Edit2")->text(), QString("MARIA HUTABARAT"));
        qobject_cast<QDateEdit *>(e.control("DateTimePicker1"))->setDate(QDate(1985, 2, 3));
        e.SaveButton->click();
        // After the save the editor is reset.
        QVERIFY(edit(e, "Edit1")->text().isEmpty());
        // Column names come from the register because each table names its key and name columns
        // differently.
        const QString key = r.keyColumn, name = r.nameColumn;
        // The first save inserted the only row, so index 0 is that row.
        auto row = Fixture::rows("select " + name + ",tgl_lahir,sts_aktif,foto,username from " + r.table)[0];
        QCOMPARE(row[0].toString(), QString("MARIA HUTABARAT"));
        QCOMPARE(row[1].toDate(), QDate(1985, 2, 3));
        QCOMPARE(row[2].toString(), QString("Aktif"));
        QCOMPARE(row[3].toByteArray(), defaultPhoto());

        // The same number: the warning, then every column is overwritten.
        Fixture::dm().userName = "other";
        QTest::keyClicks(edit(e, "Edit1"), "No-7");
        QTest::keyClicks(edit(e, "Edit2"), "Maria Simanjuntak");
        // RadioButton2 selects the second status of the register, which is checked as
        // r.statuses[1].
        qobject_cast<QRadioButton *>(e.control("RadioButton2"))->setChecked(true);
        e.Image1->setBytes(jpeg(Qt::yellow));
        e.SaveButton->click();
        // The full list proves the warning came between the insert and the update.
        QCOMPARE(Fixture::msgs().all(), messages);
        // The second save with the same number updates in place, so the count stays at 1.
        QCOMPARE(Fixture::scalar("select count(*) from " + r.table).toInt(), 1);
        row = Fixture::rows("select " + name + ",tgl_lahir,sts_aktif,foto,username from " + r.table + " where " + key +
                            "='No-7'")[0];
        QCOMPARE(row[0].toString(), QString("MARIA SIMANJUNTAK"));
        QCOMPARE(row[1].toDate(), Fixture::defaultNow().date());  // the reset date, saved as it stands
        QCOMPARE(row[2].toString(), r.statuses[1]);
        QCOMPARE(row[3].toByteArray(), jpeg(Qt::yellow));
        QCOMPARE(row[4].toString(), QString("other"));
    }

    // A row copied back from the search changes on save; a changed number
    // makes a second row and the old one stays.
    void copyBackFromSearch() {
        TFOfficerEditor &e = *s->FPendeta;
        // jml_anak is bound to an empty string so the editor can be checked to show it exactly as
        // stored. The foto column gets a cyan JPEG to compare after the copy back.
        Fixture::exec(
            "insert into pendeta(nip,nama_pdt,jml_anak,tgl_lahir,sts_aktif,tgl_mulai,tgl_selesai,foto,jabatan,"
            "nama_anak_2,ktp,pindah_ke)values('P-9','PDT. ELIA',:ja,'1970-05-06','Emeritus','2001-01-01','2020-12-31',"
            ":fo,'HONORER','RUT','3171','MEDAN')",
            {{"ja", ""}, {"fo", jpeg(Qt::cyan)}});
        e.activate();
        // Registers a handler that runs when the search opens modally. It selects and activates
        // the only row, which copies that row into the editor. It must be registered before the
        // click that opens the search.
        onModal("FCariPendeta", [&](TScreen *) {
            QCOMPARE(s->FCariPendeta->DBGrid1->source()->recordCount(), 1);
            s->FCariPendeta->DBGrid1->selectRow(0);
            emit s->FCariPendeta->DBGrid1->rowActivated(0);
        });
        e.SpeedButton3->click();
        QCOMPARE(edit(e, "Edit1")->text(), QString("P-9"));
        QCOMPARE(edit(e, "Edit4")->text(), QString(""));  // "Jumlah Anak" as stored
        QCOMPARE(edit(e, "Edit6")->text(), QString("RUT"));
        QCOMPARE(edit(e, "Edit14")->text(), QString("MEDAN"));
        QCOMPARE(qobject_cast<QComboBox *>(e.control("ComboBox1"))->currentText(), QString("HONORER"));
        QVERIFY(qobject_cast<QRadioButton *>(e.control("RadioButton3"))->isChecked());
        QCOMPARE(qobject_cast<QDateEdit *>(e.control("DateTimePicker3"))->date(), QDate(2020, 12, 31));
        QCOMPARE(e.Image1->bytes(), jpeg(Qt::cyan));
        // A changed key makes the next save an insert, so P-9 stays unchanged.
        edit(e, "Edit1")->setText("P-10");
        e.SaveButton->click();
        QCOMPARE(Fixture::msgs().last(), QString("info: Data Pendeta Baru berhasil di-input"));
        // String order puts "P-10" before "P-9" because '1' sorts before '9', so rows[0] is the
        // new row.
        const auto rows = Fixture::rows("select nip,nama_pdt,jabatan,foto from pendeta order by nip");
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0][0].toString(), QString("P-10"));
        QCOMPARE(rows[0][2].toString(), QString("HONORER"));
        QCOMPARE(rows[0][3].toByteArray(), jpeg(Qt::cyan));
    }

    void searchFilters_data() {
        QTest::addColumn<int>("reg");
        QTest::addColumn<int>("filter");  // 0 none, 1 name, 2 drop-down
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");  // numbers, in list order
        // Pastors are ordered by the start of their service, except without a filter.
        QTest::newRow("pastor by name, ordered") << 0 << 1 << "DAN" << QStringList{"P-2", "P-1"};
        // Stored as HONORER but chosen as Honorer, so the drop-down filter matches regardless of
        // case.
        QTest::newRow("pastor by position, any case") << 0 << 2 << "Honorer" << QStringList{"P-3"};
        QTest::newRow("vicar by status") << 1 << 2 << "Peneguhan" << QStringList{"V-2"};
        QTest::newRow("student by status") << 2 << 2 << "Selesai" << QStringList{"S-2"};
        // DANU and DANA both contain "DAN"; the sort below makes the result independent of list
        // order.
        QTest::newRow("student by name") << 2 << 1 << "DAN" << QStringList{"S-1", "S-2"};
    }
    void searchFilters() {
        QFETCH(int, reg);
        QFETCH(int, filter);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        Fixture::exec("insert into pendeta(nip,nama_pdt,jabatan,sts_aktif,tgl_mulai)values"
                      "('P-1','DANIEL','KMJ','Aktif','2019-01-01'),('P-2','DANI','PJ','Aktif','2015-01-01'),"
                      "('P-3','YUDA','HONORER','Aktif','2021-01-01')");
        Fixture::exec("insert into vikaris(niv,nama_vik,sts_aktif)values('V-1','DANI','Aktif'),('V-2','YAN','Peneguhan')");
        Fixture::exec("insert into mhs_praktek(nim,nama,sts_aktif)values('S-1','DANU','Aktif'),('S-2','DANA','Selesai')");
        TFCariOfficerList &f = reg == 0 ? *s->FCariPendeta : reg == 1 ? *s->FCariVikaris : *s->FCariMahasiswaPraktek;
        // The pastor drop-down always has three entries; the vicar and student ones list their
        // register's statuses.
        QCOMPARE(f.ComboBox1->count(), reg == 0 ? 3 : registerOf(reg).statuses.size());
        f.activate();
        // Both filter inputs stay disabled until a search mode is chosen by radio button.
        QVERIFY(!f.Edit1->isEnabled() && !f.ComboBox1->isEnabled());
        (filter == 1 ? f.RadioButton1 : f.RadioButton2)->click();
        // The status line echoes the text of the chosen radio button in quotes.
        QCOMPARE(f.StatusPanel0->text(), "Pencarian Berdasarkan : \"" +
                                           (filter == 1 ? f.RadioButton1 : f.RadioButton2)->text() + "\"");
        if (filter == 1)
            QTest::keyClicks(f.Edit1, text);
        else
            choose(f.ComboBox1, text);
        f.BitBtn1->click();
        QStringList got;
        const TQuery &q = f.row();
        for (int i = 0; i < q.recordCount(); ++i) got << q.value(i, 0).asString();
        // Only the pastor list has an asserted order, so the other registers are sorted before
        // comparing.
        if (reg != 0) got.sort();
        QCOMPARE(got, expected);
    }

    void deleteFromSearch() {
        Fixture::exec("insert into vikaris(niv,nama_vik,sts_aktif)values('V-1','DANI','Aktif'),('V-2','YAN','Mutasi')");
        TFCariOfficerList &f = *s->FCariVikaris;
        f.activate();
        // The list order is not assumed: this picks whichever grid row holds V-2.
        f.DBGrid1->selectRow(f.row().value(0, 0).asString() == "V-2" ? 0 : 1);
        // The first click is refused, so both rows must remain.
        Fixture::msgs().answerConfirm(false);
        f.BitBtn2->click();
        QCOMPARE(Fixture::scalar("select count(*) from vikaris").toInt(), 2);
        Fixture::msgs().answerConfirm(true);
        f.BitBtn2->click();
        // The same confirmation appears once per click, two clicks in all.
        QCOMPARE(Fixture::msgs().texts(), QStringList(2, "Apakah anda yakin record yang dipilih ini mau dihapus?"));
        QCOMPARE(Fixture::rows("select niv from vikaris").size(), 1);
        QCOMPARE(Fixture::scalar("select niv from vikaris").toString(), QString("V-1"));
        QCOMPARE(f.row().recordCount(), 1);  // the list returns to the whole register
    }

    void photo() {
        TFOfficerEditor &e = *s->FMahasiswaPraktek;
        e.activate();
        // The temporary directory and both files are removed when it leaves scope at the end of
        // the test.
        QTemporaryDir dir;
        const QString text = dir.filePath("bukan.jpg"), good = dir.filePath("foto.jpg");
        QFile t(text);
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write("not a picture");
        t.close();
        QFile g(good);
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write(jpeg(Qt::magenta));
        g.close();
        // The next file dialog returns this path, which holds text rather than a JPEG.
        Fixture::msgs().answerFile(text);
        e.Button1->click();
        QCOMPARE(Fixture::msgs().last(), QString("error: ") + TPhotoBox::kNotJpegMessage);
        // The rejected file leaves the shown photo at the default.
        QCOMPARE(e.Image1->bytes(), defaultPhoto());
        Fixture::msgs().answerFile(good);
        e.Button1->click();
        QCOMPARE(e.Image1->bytes(), jpeg(Qt::magenta));
        e.PhotoReset->click();
        QCOMPARE(e.Image1->bytes(), defaultPhoto());
        // Without a default photo the reset answers and the editor closes.
        Fixture::exec("delete from foto_default");
        // Setting -1 first ensures the Rejected checked below comes from this reset closing the
        // editor.
        e.setResult(-1);
        e.PhotoReset->click();
        QCOMPARE(Fixture::msgs().last(),
                 QString("error: Foto tidak dapat di-Reset! Silahkan Masukkan Foto Default Terlebih dahulu. Form "
                         "Mahasiswa Praktek akan tertutup"));
        QCOMPARE(e.result(), int(QDialog::Rejected));
    }

    // Too long for its column: the server's message, nothing written.
    void badInput() {
        TFOfficerEditor &e = *s->FPendeta;
        e.activate();
        // 51 characters, too long for the key column, so the database refuses the insert.
        edit(e, "Edit1")->setText(QString(51, 'N'));
        e.SaveButton->click();
        // Only the database error is shown; no success message follows it.
        QCOMPARE(Fixture::msgs().count(), 1);
        QVERIFY2(Fixture::msgs().last().contains("too long", Qt::CaseInsensitive), qPrintable(Fixture::msgs().last()));
        QCOMPARE(Fixture::scalar("select count(*) from pendeta").toInt(), 0);
        QCOMPARE(edit(e, "Edit1")->text(), QString(51, 'N'));  // the fields stay for a correction
    }

    // The "Master" entries open the editors after the access check.
    void menuEntries() {
        TFLogin login(&Fixture::dm());
        auto *main = new TFkavero(&Fixture::dm(), &login, &login);
        // Wires the main window's menu commands to the officer screens.
        s->plug(main);
        // The clerk belongs to category 30, whose rights are granted on the next lines.
        Fixture::exec("insert into user(nama,username,pswd,id_kategori,active)values('A','clerk','x','30','Y')");
        // Only Vikaris and Majelis are granted, so Pendeta and MahasiswaPraktek are refused.
        Fixture::grant("30", "Vikaris");
        Fixture::grant("30", "Majelis");
        Fixture::dm().userName = "clerk";
        // Runs all four menu commands in order; only the granted ones open a screen.
        for (Cmd c : {Cmd::Pendeta, Cmd::Vikaris, Cmd::MahasiswaPraktek, Cmd::Majelis}) main->perform(c);
        QCOMPARE(Fixture::opened(), QStringList({"FVikaris", "FMajelis"}));
        // Two refusals, one for each command without a grant.
        QCOMPARE(Fixture::msgs().texts(), QStringList(2, "Maaf...Anda tidak bisa akses menu ini"));
    }
};

// QTEST_MAIN provides main and runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(Editors)
#include "editors.moc"
