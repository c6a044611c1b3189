// The member picker: living members only, a context's own filter, the list
// narrowing as a name is typed, what "Pilih" does with and without a row,
// and the context forgotten when the picker closes.
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

#include "core/query.h"
#include "screens.h"
#include "ui/fields.h"
#include "ui/msg.h"

namespace {

// A caller screen with the fields a picker fills.
struct Caller {
    // Bare widgets stand in for a caller's form: the tests pass their addresses to a context's
    // fill map and read them back once the picker closes.
    QLineEdit nij, name, place, sector;
    QDateEdit born;
    Caller() { Fields::dateField(&born); }
};

// Reads nama_gabung from every row of Q10, where the picker's list is read, and sorts the names,
// so the checks compare which members are listed and not their order.
QStringList listed() {
    QStringList names;
    const TQuery &q = Fixture::dm().Q10;
    for (int r = 0; r < q.recordCount(); ++r) names << q.value(r, "nama_gabung").asString();
    names.sort();
    return names;
}

}  // namespace

class Picker : public QObject {
    Q_OBJECT
  private slots:
    // One household of seven members: three living (sectors 2, 2 and 4, with different baptis and
    // sidi values) and four whose status is something other than Hidup.
    void init() {
        Fixture::fresh();
        addHousehold("NK-10000", "ANDREAS SIREGAR");
        addMember("NK-10000", "NJ-10000.10000", "ANDREAS SIREGAR", "Hidup", "Kepala Keluarga", 2, "SUDAH",
                  "SUDAH");
        addMember("NK-10000", "NJ-10000.10001", "JOHANNA SIREGAR", "Hidup", "Istri", 2, "SUDAH", "BELUM");
        addMember("NK-10000", "NJ-10000.10002", "DANIEL SIREGAR", "Hidup", "Anak", 4, "BELUM", "BELUM");
        addMember("NK-10000", "NJ-10000.10003", "OPUNG ANDAR SIREGAR", "Meninggal", "Orang Tua", 2);
        addMember("NK-10000", "NJ-10000.10004", "HANA SIREGAR", "Attestasi", "Anak", 2);
        // ANAS and ANDINI contain AN like the living names, so the "an" row shows that Unknown and
        // Data Baru are left out as well as Meninggal and Attestasi.
        addMember("NK-10000", "NJ-10000.10005", "ANAS SIREGAR", "Unknown", "Anak", 2);
        addMember("NK-10000", "NJ-10000.10006", "ANDINI SIREGAR", "Data Baru", "Anak", 2);
    }

    void contexts_data() {
        QTest::addColumn<QStringList>("filter");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        const QStringList plain = TFCariNIJ::kPlainFilter;
        // AN sits inside ANDREAS, DANIEL and JOHANNA, and inside all four non-living names, which
        // must not show.
        QTest::newRow("any living member")
            << plain << "an" << QStringList({"ANDREAS SIREGAR", "DANIEL SIREGAR", "JOHANNA SIREGAR"});
        QTest::newRow("narrowed") << plain << "andr" << QStringList({"ANDREAS SIREGAR"});
        QTest::newRow("nobody") << plain << "zz" << QStringList();
        // With only ba in the filter the bind sets it to BELUM, and DANIEL is the one living
        // member not baptised.
        QTest::newRow("not yet baptised")
            << QStringList({"where nama_gabung like :ng", "and baptis=:ba and sts_hidup=:sh"}) << "siregar"
            << QStringList({"DANIEL SIREGAR"});
        // Here si is present, so ba becomes SUDAH and si BELUM; with nothing typed the filter
        // alone leaves JOHANNA.
        QTest::newRow("baptised, not confirmed")
            << QStringList({"where nama_gabung like :ng", "and sidi=:si and baptis=:ba", "and sts_hidup=:sh"})
            << "" << QStringList({"JOHANNA SIREGAR"});
    }
    void contexts() {
        QFETCH(QStringList, filter);
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        RegisterScreens s;
        TFCariNIJ::Context c;
        c.select = "select nij,nama_gabung,sekpel,baptis,sidi from detail_kk";
        c.filter = filter;
        // The bind looks at the parameters the filter declares, so one lambda serves every row: ba
        // alone means not baptised, ba beside si means baptised but not sidi.
        c.bind = [](TQuery &q) {
            const QStringList names = q.paramNames();
            if (names.contains("ba")) q.param("ba").setText(names.contains("si") ? "SUDAH" : "BELUM");
            if (names.contains("si")) q.param("si").setText("BELUM");
        };
        s.FCariNIJ.registerContext("Test.SpeedButton1", c);
        onModal("FCariNIJ", [&](TScreen *) {
            QVERIFY(listed().isEmpty());  // the prompt matches nobody
            // Emptying the prompt first makes the field hold only what is typed, so the upper-case
            // comparison checks the whole text.
            s.FCariNIJ.Edit1->selectAll();
            s.FCariNIJ.Edit1->del();
            QTest::keyClicks(s.FCariNIJ.Edit1, typed);
            QCOMPARE(s.FCariNIJ.Edit1->text(), typed.toUpper());
            QCOMPARE(listed(), expected);
        });
        // The modal ends without Pilih, so open reports false.
        QVERIFY(!s.FCariNIJ.open("Test.SpeedButton1"));
        QCOMPARE(Fixture::opened(), QStringList{"FCariNIJ"});
    }

    void pilihFillsTheCallerAndCloseLeavesIt() {
        RegisterScreens s;
        Caller caller;
        TFCariNIJ::Context c;
        c.select = "select nij,nama_gabung,sekpel,tmpt_lahir,tgl_lahir from detail_kk";
        c.fill = {{"nij", &caller.nij},
                  {"nama_gabung", &caller.name},
                  {"sekpel", &caller.sector},
                  {"tgl_lahir", &caller.born}};
        s.FCariNIJ.registerContext("Test.SpeedButton2", c);

        onModal("FCariNIJ", [&](TScreen *) {
            // While the picker is open it reports the key it was opened with; once open returns,
            // the key is empty again.
            QCOMPARE(s.FCariNIJ.context(), QString("Test.SpeedButton2"));
            QCOMPARE(s.FCariNIJ.Edit1->selectedText(),
                     s.FCariNIJ.Edit1->text());  // typing replaces the prompt
            QTest::keyClicks(s.FCariNIJ.Edit1, "johanna");
            QTest::mouseClick(s.FCariNIJ.BitBtn1, Qt::LeftButton);
        });
        QVERIFY(s.FCariNIJ.open("Test.SpeedButton2"));
        QCOMPARE(caller.nij.text(), QString("NJ-10000.10001"));
        QCOMPARE(caller.name.text(), QString("JOHANNA SIREGAR"));
        QCOMPARE(caller.sector.text(), QString("2"));
        QCOMPARE(caller.born.date(), QDate(1990, 4, 1));
        QCOMPARE(s.FCariNIJ.context(), QString());

        onModal("FCariNIJ", [&](TScreen *) {
            QTest::keyClicks(s.FCariNIJ.Edit1, "daniel");
            QTest::mouseClick(s.FCariNIJ.BitBtn2, Qt::LeftButton);  // "Close"
        });
        // Close makes open return false and copies nothing, so the caller still holds what the
        // first Pilih wrote.
        QVERIFY(!s.FCariNIJ.open("Test.SpeedButton2"));
        QCOMPARE(caller.nij.text(), QString("NJ-10000.10001"));
        QCOMPARE(s.FCariNIJ.context(), QString());
        // With no context open, typing queries nothing.
        Fixture::dm().Q10.close();
        // Q10 was closed just before, so an active Q10 after this keystroke would mean a query
        // ran.
        QTest::keyClicks(s.FCariNIJ.Edit1, "a");
        QVERIFY(!Fixture::dm().Q10.active());
    }

    void pilihWithNoRow() {
        RegisterScreens s;
        Caller caller;
        caller.nij.setText("NJ-1");
        caller.name.setText("LAMA");
        caller.born.setDate(QDate(2001, 1, 1));
        // The three contexts share select and fill and differ only in noRow: none, a handler
        // returning true, and one returning false.
        TFCariNIJ::Context emptied;
        emptied.select = "select nij,nama_gabung,tgl_lahir from detail_kk";
        emptied.fill = {{"nij", &caller.nij}, {"nama_gabung", &caller.name}, {"tgl_lahir", &caller.born}};
        s.FCariNIJ.registerContext("Test.Emptied", emptied);
        TFCariNIJ::Context internal = emptied;
        internal.noRow = [&] {
            caller.nij.setText("Internal");
            caller.name.clear();
            Fields::resetDate(&caller.born);
            return true;
        };
        s.FCariNIJ.registerContext("Test.Internal", internal);
        TFCariNIJ::Context stays = emptied;
        stays.noRow = [] {
            Msg::error("Maaf...Tidak ada data yang dicari");
            return false;
        };
        s.FCariNIJ.registerContext("Test.Stays", stays);

        // results keeps the picker's result after each Pilih, in the order the three contexts are
        // opened.
        int results[3];
        int n = 0;
        onModal("FCariNIJ", [&](TScreen *) {
            // Setting -1 first means a Pilih that does not close the picker leaves -1 behind
            // instead of an earlier result.
            s.FCariNIJ.setResult(-1);
            QTest::keyClicks(s.FCariNIJ.Edit1, "tidak ada");
            QTest::mouseClick(s.FCariNIJ.BitBtn1, Qt::LeftButton);
            results[n++] = s.FCariNIJ.result();
        });
        s.FCariNIJ.open("Test.Emptied");
        QCOMPARE(QStringList({caller.nij.text(), caller.name.text()}), QStringList({"", ""}));
        // Without noRow the picker empties the mapped fields itself, and the date field reads back
        // this fixed date, not the one set above.
        QCOMPARE(caller.born.date(), QDate(1899, 12, 30));
        s.FCariNIJ.open("Test.Internal");
        QCOMPARE(QStringList({caller.nij.text(), caller.name.text()}), QStringList({"Internal", ""}));
        // The handler's values stand: nij says Internal and the date is what Fields::resetDate
        // gave, so the picker did not empty the fields after the handler returned true.
        QCOMPARE(caller.born.date(), QDate(2026, 12, 16));
        s.FCariNIJ.open("Test.Stays");
        // The first two contexts close Rejected although Pilih was pressed; the handler returning
        // false keeps the picker open, so its result is still the -1 set before the click.
        QCOMPARE(results[0], int(QDialog::Rejected));
        QCOMPARE(results[1], int(QDialog::Rejected));
        QCOMPARE(results[2], -1);  // still open
        QCOMPARE(Fixture::msgs().all(), QStringList{"error: Maaf...Tidak ada data yang dicari"});
        QCOMPARE(caller.nij.text(), QString("Internal"));
    }

    void aContextBindsTheCallersValueAtEachKeystroke() {
        RegisterScreens s;
        QComboBox sector;
        sector.addItems({"2", "4"});
        TFCariNIJ::Context c;
        c.select = "select nij,nama_gabung,sekpel from detail_kk";
        c.filter = {"where nama_gabung like :ng and sekpel=:se", "and sts_hidup=:sh"};
        // The lambda captures the combo by reference and is called when the list is queried, so it
        // binds whatever sector is current at that keystroke.
        c.bind = [&](TQuery &q) { q.param("se").setText(sector.currentText()); };
        s.FCariNIJ.registerContext("Test.Sector", c);
        onModal("FCariNIJ", [&](TScreen *) {
            QTest::keyClicks(s.FCariNIJ.Edit1, "siregar");
            QCOMPARE(listed(), QStringList({"ANDREAS SIREGAR", "JOHANNA SIREGAR"}));
            sector.setCurrentIndex(1);
            // The Backspace leaves SIREGA, which still matches every SIREGAR, and runs the list
            // again with sector 4 bound, where only DANIEL is listed.
            QTest::keyClick(s.FCariNIJ.Edit1, Qt::Key_Backspace);
            QCOMPARE(listed(), QStringList({"DANIEL SIREGAR"}));
        });
        s.FCariNIJ.open("Test.Sector");
    }

    void everyContextKeepsToLivingMembers() {
        RegisterScreens s;
        TFCariNIJ::Context c;
        c.select = "select nij,nama_gabung from detail_kk";
        c.filter = {"where nama_gabung like :ng"};
        // A filter without sts_hidup=:sh is refused when registered, nothing is kept under its
        // key, and opening that key throws as well.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, s.FCariNIJ.registerContext("Test.All", c));
        QVERIFY(!s.FCariNIJ.hasContext("Test.All"));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, s.FCariNIJ.open("Test.All"));
        QVERIFY(s.FCariNIJ.hasContext(TFCariWargaJemaat::kPickerContext));
    }
};

QTEST_MAIN(Picker)
#include "picker.moc"
