// Access rights: the keys offered, granting and taking back, and a right
// reaching a session on another workstation at its next command.
#include <QComboBox>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include "admin/menukeys.h"
#include "admin/settinghakakses.h"
#include "core/dm.h"
#include "session/access.h"
#include "session/commands.h"
#include "support/fixture.h"
#include "ui/fields.h"
#include "ui/grid.h"

namespace {

// Counts the rows in hak_akses for one category and key: 0 means the right is absent and 1 means
// it is present, so a second identical insert would show up as 2.
int rightsOf(const QString &category, const QString &key) {
    return Fixture::scalar("select count(*) from hak_akses where id_kategori=:k and menu=:m",
                           {{"k", category}, {"m", key}})
        .toInt();
}

// Walks the menu tree depth first, adding a node's key before its children's keys; nodes with an
// empty key add only their children's keys.
void collectKeys(const QList<MenuNode> &nodes, QStringList &out) {
    for (const MenuNode &n : nodes) {
        if (!n.key.isEmpty()) out << n.key;
        collectKeys(n.children, out);
    }
}

// Picks both combo items by their text, then checks that each pick took, so an item missing from a
// list fails here rather than later at the button.
void choose(TFSettingHakAkses &f, const QString &categoryItem, const QString &key) {
    Fields::selectText(f.ComboBox1, categoryItem);
    Fields::selectText(f.ComboBox2, key);
    QCOMPARE(f.ComboBox1->currentText(), categoryItem);
    QCOMPARE(f.ComboBox2->currentText(), key);
}

// Scans the query's records in order and returns the first one that matches both columns, or -1
// when none does; the deletion tests use -1 to show that a row is gone.
int rowOf(TQuery &q, const QString &category, const QString &key) {
    for (int i = 0; i < q.recordCount(); ++i)
        if (q.value(i, "id_kategori").asString() == category && q.value(i, "menu").asString() == key)
            return i;
    return -1;
}

}  // namespace

class Rights : public QObject {
    Q_OBJECT
  private slots:
    // Before each test the fixture is reset, leaving hak_akses with only the administrators'
    // "Semua Menu" row; the counts below (1 at opening, 2 after one grant) depend on that.
    void init() { Fixture::fresh(); }

    void everyKeyTheAccessCheckAsksForCanBeGranted() {
        const QStringList keys = MenuKeys::all();
        // A set as large as the list proves that no key appears twice.
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
        QCOMPARE(keys.mid(0, 11), MenuKeys::offered());
        QStringList asked;
        collectKeys(menuTree(), asked);
        // The all-menus key is checked by Access but is not a key in the menu tree, so it is added
        // by hand and must be grantable too.
        asked << QString::fromUtf8(Access::kEverything);
        for (const QString &k : asked) QVERIFY2(keys.contains(k), qPrintable(k));
        // Each key fits the column.
        for (const QString &k : keys) QVERIFY(k.size() <= 50);

        TFSettingHakAkses f(&Fixture::dm());
        QStringList offered;
        // The screen's second combo must offer exactly the full key list, in the same order.
        for (int i = 0; i < f.ComboBox2->count(); ++i) offered << f.ComboBox2->itemText(i);
        QCOMPARE(offered, keys);
    }

    void openingFillsTheListsFromTheTables() {
        Fixture::exec("insert into kategori_user(id_kategori,nm_kategori)values('95','Tamu')");
        TFSettingHakAkses f(&Fixture::dm());
        QCOMPARE(f.windowTitle(), QString("Tools >> Pengguna >> Setting Hak Akses"));
        // Opening the screen fills the category combo from kategori_user, with the inserted '95'
        // row last, and fills the grid from Q3.
        f.showModal();
        QStringList categories;
        for (int i = 0; i < f.ComboBox1->count(); ++i) categories << f.ComboBox1->itemText(i);
        QCOMPARE(categories, QStringList({"10 Admin", "20 Kepala Kantor", "30 Pegawai", "40 Keuangan",
                                          "50 KMJ", "60 PJ", "70 PHMJ", "80 Majelis", "90 BPPJ", "95 Tamu"}));
        QCOMPARE(f.ComboBox1->currentIndex(), 0);
        QCOMPARE(f.ComboBox2->currentText(), QString("Master"));
        TQuery &q = Fixture::dm().Q3;
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.field("menu").asString(), QString("Semua Menu"));
        QCOMPARE(q.field("nm_kategori").asString(), QString("Admin"));
        QCOMPARE(f.DBGrid1->model()->rowCount(), 1);
    }

    void grantingARightAndRefusingItTwice() {
        TFSettingHakAkses f(&Fixture::dm());
        f.showModal();
        choose(f, "30 Pegawai", "Pembayaran MPUK");
        // The first grant goes through a real mouse click; the later ones call Button1Click
        // directly, so both paths are covered.
        QTest::mouseClick(f.Button1, Qt::LeftButton);
        QCOMPARE(Fixture::msgs().all(),
                 QStringList{"info: Menu sesuai Kategori yang dipilih berhasil di-input"});
        QCOMPARE(rightsOf("30", "Pembayaran MPUK"), 1);
        // The screen is reset and lists the new right.
        QCOMPARE(f.ComboBox1->currentIndex(), 0);
        QCOMPARE(f.ComboBox2->currentIndex(), 0);
        QVERIFY(rowOf(Fixture::dm().Q3, "30", "Pembayaran MPUK") >= 0);

        Fixture::msgs().clear();
        choose(f, "30 Pegawai", "Pembayaran MPUK");
        f.Button1Click();
        QCOMPARE(Fixture::msgs().all(),
                 QStringList{"error: Maaf...Menu sesuai Kategori tersebut sudah pernah di-input"});
        QCOMPARE(rightsOf("30", "Pembayaran MPUK"), 1);
        // Two rows in all, the administrators' right plus the one grant, so the refused second
        // attempt inserted nothing.
        QCOMPARE(Fixture::scalar("select count(*) from hak_akses").toInt(), 2);

        // The same key for another category is a right of its own.
        Fixture::msgs().clear();
        // The duplicate check covers category and key together, so the same key under category 40
        // is accepted.
        choose(f, "40 Keuangan", "Pembayaran MPUK");
        f.Button1Click();
        QCOMPARE(Fixture::msgs().all(),
                 QStringList{"info: Menu sesuai Kategori yang dipilih berhasil di-input"});
        QCOMPARE(rightsOf("40", "Pembayaran MPUK"), 1);
    }

    void deletingARight() {
        Fixture::grant("30", "Report");
        Fixture::grant("30", "Tools");
        TFSettingHakAkses f(&Fixture::dm());
        f.showModal();
        TQuery &q = Fixture::dm().Q3;
        f.DBGrid1->selectRow(rowOf(q, "30", "Tools"));
        // Declining the confirmation must leave the row in place; the second attempt accepts it,
        // and both attempts put up the same question.
        Fixture::msgs().answerConfirm(false);
        f.Button2Click();
        QCOMPARE(rightsOf("30", "Tools"), 1);

        f.DBGrid1->selectRow(rowOf(q, "30", "Tools"));
        Fixture::msgs().answerConfirm(true);
        QTest::mouseClick(f.Button2, Qt::LeftButton);
        QCOMPARE(Fixture::msgs().all(), QStringList({"confirm: Apakah mau hapus record ini?",
                                                     "confirm: Apakah mau hapus record ini?"}));
        QCOMPARE(rightsOf("30", "Tools"), 0);
        QCOMPARE(rightsOf("30", "Report"), 1);
        QCOMPARE(rightsOf("10", "Semua Menu"), 1);
        // Two rows remain in the grid's query: Report for category 30 and the administrators'
        // Semua Menu.
        QCOMPARE(q.recordCount(), 2);
        QCOMPARE(rowOf(q, "30", "Tools"), -1);
    }

    // The administrators' category holds only "Semua Menu": it passes every
    // check the menu makes, "Report" and "Tools" included, until that right
    // is deleted here.
    void everythingPassesEveryCheckUntilDeleted() {
        // admin2 is in category 10, whose only right is "Semua Menu".
        Fixture::addUser("admin2", "pw", "10");
        TDM &session = Fixture::dm();
        session.userName = "admin2";
        QStringList asked;
        collectKeys(menuTree(), asked);
        QVERIFY(asked.contains("Report") && asked.contains("Tools"));
        for (const QString &key : asked) QVERIFY2(Access::check(session, key), qPrintable(key));
        // Checks that pass put up no message.
        QCOMPARE(Fixture::msgs().all(), QStringList());

        TFSettingHakAkses f(&Fixture::dm());
        f.showModal();
        f.DBGrid1->selectRow(rowOf(Fixture::dm().Q3, "10", "Semua Menu"));
        Fixture::msgs().answerConfirm(true);
        f.Button2Click();
        Fixture::msgs().clear();
        // Once "Semua Menu" is deleted, category 10 has no rights left, so every check fails and
        // each failure puts up one message.
        QVERIFY(!Access::check(session, "Report"));
        QVERIFY(!Access::check(session, "Pendeta"));
        QCOMPARE(Fixture::msgs().count(), 2);
    }

    void aRightChangedElsewhereCountsAtTheNextCommand() {
        // A session of "budi" (Pegawai) is open on this workstation.
        Fixture::addUser("budi", "pw", "30", "Y");
        TDM &session = Fixture::dm();
        session.userName = "budi";
        QVERIFY(!Access::check(session, "Pendeta"));
        QCOMPARE(Fixture::msgs().all(), QStringList{"error: Maaf...Anda tidak bisa akses menu ini"});

        // The administrator grants the right on another workstation.
        auto admin = Fixture::second();
        TFSettingHakAkses f(admin.get());
        f.showModal();
        choose(f, "30 Pegawai", "Pendeta");
        f.Button1Click();

        Fixture::msgs().clear();
        // The grant from the other connection counts at this session's next check, with no new
        // login; a key that was not granted is still refused with one message.
        QVERIFY(Access::check(session, "Pendeta"));
        QVERIFY(!Access::check(session, "Vikaris"));
        QCOMPARE(Fixture::msgs().all(), QStringList{"error: Maaf...Anda tidak bisa akses menu ini"});

        // ... and takes it back.
        f.DBGrid1->selectRow(rowOf(admin->Q3, "30", "Pendeta"));
        Fixture::msgs().answerConfirm(true);
        f.Button2Click();
        Fixture::msgs().clear();
        // The right taken back on the other connection also counts at once; the refused check puts
        // up exactly one message.
        QVERIFY(!Access::check(session, "Pendeta"));
        QCOMPARE(Fixture::msgs().count(), 1);
    }
};

// Runs every private slot in turn, calling init before each one.
QTEST_MAIN(Rights)
#include "rights.moc"
