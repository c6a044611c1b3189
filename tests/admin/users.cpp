// User administration and the password change, with the login that uses
// what they store.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "admin/updatepswd.h"
#include "admin/user.h"
#include "core/clock.h"
#include "core/credentials.h"
#include "core/dm.h"
#include "session/login.h"
#include "support/fixture.h"
#include "ui/fields.h"
#include "ui/grid.h"

namespace {

// Returns the raw pswd column rather than anything typed, so the tests can check that it is a
// hash, compare it before and after a save, and match it against candidate passwords with
// Credentials.
QString storedPassword(const QString &username) {
    return Fixture::scalar("select pswd from user where username=:u", {{"u", username}}).toString();
}

// Gives the name, category id and active flag in that order, or an empty list when no row has this
// username; the delete test compares against that empty list to prove the row is gone.
QVariantList userRow(const QString &username) {
    const auto r =
        Fixture::rows("select nama,id_kategori,active from user where username=:u", {{"u", username}});
    return r.isEmpty() ? QVariantList() : r.first();
}

// Logs in on the login screen as a person would, on the test's connection.
// Returns the messages the attempt showed.
QStringList logIn(const QString &username, const QString &password) {
    // The day's member maintenance has already run.
    Fixture::exec("insert ignore into check_update_pelkat(tgl)values(:t)", {{"t", Clock::today()}});
    // The login screen is built on the test's data module, so it reads the same user table the
    // tests write and sets that module's userName when it admits someone.
    TFLogin login(&Fixture::dm());
    login.Edit1->setText(username);
    login.Edit2->setText(password);
    // Only this attempt's messages are returned, so an empty result means the login showed nothing
    // at all.
    Fixture::msgs().clear();
    login.Panel5Click();
    return Fixture::msgs().all();
}

// Double-clicks a row of a grid on a shown screen, as a mouse does: the
// first click makes the row current, the second is the double-click.
void doubleClickRow(TDBGrid *grid, int row) {
    // A -1 from rowOf means the user is not listed; stopping here keeps the clicks from landing on
    // a row that does not exist.
    QVERIFY(row >= 0);
    // Another row is made current first (row 1 when the target is row 0, else row 0), so the first
    // click really moves the current row to the target. For target 3, row 0 is selected, then row
    // 3 is clicked.
    grid->selectRow(row == 0 ? 1 : 0);
    // Both clicks land on the centre of the row's first cell, in viewport coordinates.
    const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// Scans the query's records in order and returns the first index whose username matches, or -1.
// Callers pass that index straight to the grid, relying on grid rows following the query's record
// order.
int rowOf(TQuery &q, const QString &username) {
    for (int i = 0; i < q.recordCount(); ++i)
        if (q.value(i, "username").asString() == username) return i;
    return -1;
}

}  // namespace

class Users : public QObject {
    Q_OBJECT
  private slots:
    // Runs before every test function and every data row, so each case starts on a fresh fixture;
    // without it, users from one case would upset counts such as the single row expected after an
    // update.
    void init() { Fixture::fresh(); }

    void addingAUserStoresTheHashAndAdmitsTheLogin() {
        TFUser f(&Fixture::dm());
        f.showModal();
        // The name is typed key by key in lower case, yet it is stored as "BUDI SANTOSO" upper
        // case.
        QTest::keyClicks(f.Edit1, "budi santoso");
        f.Edit2->setText("budi");
        f.Edit3->setText("rahasia1");
        // "Keuangan" is the fourth category, so it is stored as id 40 under the ten-step numbering
        // the round-trip test checks; RadioButton2 stores 'Y'.
        Fields::selectText(f.ComboBox1, "Keuangan");
        f.RadioButton2->setChecked(true);
        QTest::mouseClick(f.Button1, Qt::LeftButton);

        QCOMPARE(Fixture::msgs().all(), QStringList{"info: Data User telah berhasil di-input"});
        QCOMPARE(userRow("budi"), (QVariantList{"BUDI SANTOSO", "40", "Y"}));
        const QString pswd = storedPassword("budi");
        QVERIFY2(Credentials::isHashed(pswd), qPrintable(pswd));
        // Besides having the hash form, the stored value must not contain the plain password
        // anywhere.
        QVERIFY(!pswd.contains("rahasia1"));

        // The screen is reset and lists the new user with its category name.
        QVERIFY(f.Edit1->text().isEmpty() && f.Edit2->text().isEmpty() && f.Edit3->text().isEmpty());
        // Resetting returns the category to the first entry, "Admin", and the active choice to
        // RadioButton1.
        QCOMPARE(f.ComboBox1->currentText(), QString("Admin"));
        QVERIFY(f.RadioButton1->isChecked());
        // The screen lists the data module's QUser query, which carries nm_kategori next to the
        // user's row.
        TQuery &q = Fixture::dm().QUser;
        const int row = rowOf(q, "budi");
        QVERIFY(row >= 0);
        QCOMPARE(q.value(row, "nm_kategori").asString(), QString("Keuangan"));
        // No grid column is headed "pswd", so the stored hash is not on show.
        for (int c = 0; c < f.DBGrid1->model()->columnCount(); ++c)
            QVERIFY(f.DBGrid1->model()->headerData(c, Qt::Horizontal).toString() != "pswd");

        // "Ya" marks the user as logged in; with no session behind the mark
        // (none sends its keep-alive) the login admits the user all the same.
        QCOMPARE(logIn("budi", "salah"), QStringList{"error: Maaf...Username atau Password anda salah!"});
        // An empty list means the right password got in without any message.
        QCOMPARE(logIn("budi", "rahasia1"), QStringList());
        // A successful login sets the data module's userName to the name typed.
        QCOMPARE(Fixture::dm().userName, QString("budi"));
        QCOMPARE(userRow("budi").value(2).toString(), QString("Y"));
    }

    // Ids follow combo order in steps of ten: Admin is 10, Keuangan is 40, BPPJ is 90.
    void categoryNameAndIdRoundTrip_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("id");
        const QStringList names = {"Admin", "Kepala Kantor", "Pegawai", "Keuangan", "KMJ",
                                   "PJ",    "PHMJ",          "Majelis", "BPPJ"};
        for (int i = 0; i < names.size(); ++i)
            QTest::newRow(qPrintable(names[i])) << names[i] << QString::number((i + 1) * 10);
    }
    void categoryNameAndIdRoundTrip() {
        QFETCH(QString, name);
        QFETCH(QString, id);
        TFUser f(&Fixture::dm());
        f.showModal();
        // The combo holds exactly the nine names listed in the data.
        QCOMPARE(f.ComboBox1->count(), 9);
        f.Edit1->setText("ANI");
        f.Edit2->setText("ani");
        f.Edit3->setText("pw");
        Fields::selectText(f.ComboBox1, name);
        // Button1Click is called directly because the form is not yet exposed for mouse input at
        // this point.
        f.Button1Click();
        QCOMPARE(userRow("ani").value(1).toString(), id);

        // Loading the user back shows the same name.
        f.show();
        // The mouse clicks in doubleClickRow reach the grid only once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // A different category is selected before loading, so the comparison proves the
        // double-click set it; PJ falls back to KMJ because selecting PJ for the PJ row would
        // prove nothing.
        Fields::selectText(f.ComboBox1, name == "PJ" ? "KMJ" : "PJ");
        doubleClickRow(f.DBGrid1, rowOf(Fixture::dm().QUser, "ani"));
        QCOMPARE(f.ComboBox1->currentText(), name);
    }

    void savingAnExistingUserUpdatesIt_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("valid");  // the password that opens afterwards
        // An empty password field keeps the old hash; typed text replaces it. In both cases
        // "valid" is the password that must match afterwards.
        QTest::newRow("empty keeps the password") << ""
                                                  << "lama";
        QTest::newRow("typed replaces it") << "baru"
                                           << "baru";
    }
    void savingAnExistingUserUpdatesIt() {
        QFETCH(QString, typed);
        QFETCH(QString, valid);
        // The existing user is "budi" with password "lama", category 10 and flag 'Y'.
        Fixture::addUser("budi", "lama", "10", "Y");
        const QString before = storedPassword("budi");
        TFUser f(&Fixture::dm());
        f.showModal();
        f.Edit1->setText("BUDI BARU");
        f.Edit2->setText("budi");
        f.Edit3->setText(typed);
        Fields::selectText(f.ComboBox1, "PHMJ");
        // PHMJ is the seventh category, so it is stored as 70; RadioButton1 stores 'T'.
        f.RadioButton1->setChecked(true);
        f.Button1Click();

        QCOMPARE(Fixture::msgs().all(), QStringList{"info: Data User telah berhasil di-update"});
        // Saving an existing username updates that row and adds none.
        QCOMPARE(Fixture::scalar("select count(*) from user").toInt(), 1);
        QCOMPARE(userRow("budi"), (QVariantList{"BUDI BARU", "70", "T"}));
        const QString after = storedPassword("budi");
        // An empty field keeps the very same stored string, not a fresh hash of the old password.
        if (typed.isEmpty()) QCOMPARE(after, before);
        QVERIFY(Credentials::isHashed(after));
        QVERIFY(Credentials::matches(after, valid));
        // The old password still opens only in the row that kept it.
        QCOMPARE(Credentials::matches(after, "lama"), valid == "lama");
        QVERIFY(!Credentials::matches(after, ""));
    }

    void aUserIsNotSavedWithoutUserNameOrNewPassword_data() {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("message");
        QTest::newRow("new user, no password") << "citra"
                                               << "error: Maaf...Password untuk User baru belum diisi!";
        QTest::newRow("no user name") << ""
                                      << "error: Maaf...Username belum diisi!";
    }
    void aUserIsNotSavedWithoutUserNameOrNewPassword() {
        QFETCH(QString, username);
        QFETCH(QString, message);
        Fixture::addUser("budi", "", "10");
        TFUser f(&Fixture::dm());
        f.showModal();
        f.Edit1->setText("CITRA");
        f.Edit2->setText(username);
        // Each row triggers exactly one rule: a username with no password hits the new-user rule,
        // while no username is given a password so that only the missing name is reported.
        f.Edit3->setText(username.isEmpty() ? "pw" : "");
        f.Button1Click();
        QCOMPARE(Fixture::msgs().all(), QStringList{message});
        QCOMPARE(Fixture::scalar("select count(*) from user").toInt(), 1);
        // What was typed stays for a second try; the list still shows the users.
        QCOMPARE(f.Edit1->text(), QString("CITRA"));
        QCOMPARE(f.Edit2->text(), username);
        // The refused save leaves the list as it was, with budi as its only record.
        QCOMPARE(Fixture::dm().QUser.recordCount(), 1);
        QCOMPARE(Fixture::dm().QUser.field("username").asString(), QString("budi"));
    }

    void doubleClickLoadsAUser_data() {
        QTest::addColumn<QString>("active");
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("startYa");
        QTest::addColumn<bool>("expectYa");
        QTest::addColumn<QString>("expectCategory");
        // T and N both load as RadioButton1. An unknown flag leaves the radio buttons where they
        // were, and an unknown category leaves the combo on the preselected "Pegawai".
        QTest::newRow("Y") << "Y"
                           << "70" << false << true << "PHMJ";
        QTest::newRow("T") << "T"
                           << "20" << true << false << "Kepala Kantor";
        QTest::newRow("N") << "N"
                           << "90" << true << false << "BPPJ";
        QTest::newRow("other flag, unknown category, from Ya") << ""
                                                               << "95" << true << true << "Pegawai";
        QTest::newRow("other flag, unknown category, from Tidak") << "X"
                                                                  << "95" << false << false << "Pegawai";
    }
    void doubleClickLoadsAUser() {
        QFETCH(QString, active);
        QFETCH(QString, category);
        QFETCH(bool, startYa);
        QFETCH(bool, expectYa);
        QFETCH(QString, expectCategory);
        // Category 95 exists in the table but is not one of the combo's nine entries.
        Fixture::exec("insert into kategori_user(id_kategori,nm_kategori)values('95','Tamu')");
        // (Passwords play no part here: the rows carry none.)
        Fixture::addUser("andi", "", "10");
        // andi gives the grid a second row, which doubleClickRow needs so it can select another
        // row before clicking dewi.
        Fixture::addUser("dewi", "", category, active);
        Fixture::exec("update user set nama='DEWI LESTARI' where username='dewi'");
        TFUser f(&Fixture::dm());
        f.showModal();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // A half-typed password and a preselected category and flag are set first, so the checks
        // show what loading overwrites and what it leaves alone.
        f.Edit3->setText("half typed");
        Fields::selectText(f.ComboBox1, "Pegawai");
        (startYa ? f.RadioButton2 : f.RadioButton1)->setChecked(true);

        doubleClickRow(f.DBGrid1, rowOf(Fixture::dm().QUser, "dewi"));
        QCOMPARE(f.Edit1->text(), QString("DEWI LESTARI"));
        QCOMPARE(f.Edit2->text(), QString("dewi"));
        QVERIFY(f.Edit3->text().isEmpty());
        QCOMPARE(f.ComboBox1->currentText(), expectCategory);
        QCOMPARE(f.RadioButton2->isChecked(), expectYa);
        QCOMPARE(f.RadioButton1->isChecked(), !expectYa);
    }

    void searchAndDelete() {
        // Every name is set to its upper-cased username, so searching "AND" matches ANDI and
        // ANDREAS but not BUDI.
        for (const char *u : {"andi", "budi", "andreas"}) Fixture::addUser(u, "", "30");
        Fixture::exec("update user set nama=upper(username)");
        TFUser f(&Fixture::dm());
        f.showModal();
        TQuery &q = Fixture::dm().QUser;
        QCOMPARE(q.recordCount(), 3);
        f.Edit4->setText("AND");
        // Pressing Return in the search field re-reads the list filtered by the text.
        QTest::keyClick(f.Edit4, Qt::Key_Return);
        QCOMPARE(q.recordCount(), 2);

        const int row = rowOf(q, "andreas");
        f.DBGrid1->selectRow(row);
        // The next confirmation is answered no, so the first delete asks but removes nothing.
        Fixture::msgs().answerConfirm(false);
        f.Button2Click();
        QCOMPARE(Fixture::scalar("select count(*) from user").toInt(), 3);

        // The row is selected again; the declined delete left the list unchanged, so the same
        // index still holds andreas.
        f.DBGrid1->selectRow(row);
        Fixture::msgs().answerConfirm(true);
        f.Button2Click();
        // Each delete click asked once, two questions in all.
        QCOMPARE(Fixture::msgs().all(), QStringList({"confirm: Apakah anda yakin mau hapus record ini?",
                                                     "confirm: Apakah anda yakin mau hapus record ini?"}));
        QCOMPARE(Fixture::rows("select username from user order by username"),
                 (QList<QVariantList>{{"andi"}, {"budi"}}));
        // The list is read again with the same search.
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.field("username").asString(), QString("andi"));

        // With nothing listed there is nothing to delete.
        f.Edit4->setText("ZZZ");
        // Button4 re-runs the search with "ZZZ", which lists no user.
        f.Button4Click();
        Fixture::msgs().clear();
        f.Button2Click();
        // With no current record, the delete asks for no confirmation.
        QCOMPARE(Fixture::msgs().count(), 0);
        QCOMPARE(Fixture::scalar("select count(*) from user").toInt(), 2);
    }

    // The logged-in administrator can neither delete nor deactivate himself;
    // another administrator can do both to him.
    void theLoggedInUserCannotRemoveOrDeactivateHimself() {
        // Both users are category 10; kepala is active 'Y' and wakil 'T'.
        Fixture::addUser("kepala", "sandi", "10", "Y");
        Fixture::addUser("wakil", "sandi", "10", "T");
        // The logged-in name is set directly on the data module, without going through the login.
        Fixture::dm().userName = "kepala";
        TFUser f(&Fixture::dm());
        f.showModal();
        TQuery &q = Fixture::dm().QUser;
        // Every confirmation is answered yes, so only the self-protection rule can stop these
        // deletes and deactivations.
        Fixture::msgs().defaultConfirm = true;

        f.DBGrid1->selectRow(rowOf(q, "kepala"));
        f.Button2Click();
        QCOMPARE(Fixture::msgs().all(), QStringList{"error: Maaf...User yang sedang login tidak dapat dihapus!"});

        Fixture::msgs().clear();
        doubleClickRow(f.DBGrid1, rowOf(q, "kepala"));
        // kepala's stored 'Y' loads as RadioButton2.
        QVERIFY(f.RadioButton2->isChecked());
        f.RadioButton1->setChecked(true);
        f.Button1Click();
        QCOMPARE(Fixture::msgs().all(),
                 QStringList{"error: Maaf...User yang sedang login tidak dapat di-nonaktifkan!"});
        // The refused deactivation left the name, category and 'Y' flag untouched.
        QCOMPARE(userRow("kepala"), (QVariantList{"kepala", "10", "Y"}));
        // Saving himself still active goes through.
        Fixture::msgs().clear();
        f.Edit2->setText("kepala");
        f.RadioButton2->setChecked(true);
        f.Button1Click();
        QCOMPARE(Fixture::msgs().all(), QStringList{"info: Data User telah berhasil di-update"});

        // Once another user is logged in, the same delete confirms and removes kepala's row.
        Fixture::dm().userName = "wakil";
        Fixture::msgs().clear();
        f.DBGrid1->selectRow(rowOf(q, "kepala"));
        f.Button2Click();
        QCOMPARE(Fixture::msgs().all(), QStringList{"confirm: Apakah anda yakin mau hapus record ini?"});
        QCOMPARE(userRow("kepala"), QVariantList());
    }

    void changingThePasswordLocksOutTheOldOne() {
        Fixture::addUser("budi", "lama", "10");
        // The dialog changes the password of the data module's userName, which it shows read-only
        // in Edit1.
        Fixture::dm().userName = "budi";
        TFUpdatePswd f(&Fixture::dm());
        f.showModal();
        QCOMPARE(f.windowTitle(), QString("Update Password"));
        QCOMPARE(f.Edit1->text(), QString("budi"));
        QVERIFY(f.Edit1->isReadOnly());
        // Both password fields start empty, the current password first.
        QCOMPARE(f.Edit3->text(), QString());
        QCOMPARE(f.Edit2->text(), QString());
        QCOMPARE(f.Edit3->echoMode(), QLineEdit::Password);
        QCOMPARE(f.Edit2->echoMode(), QLineEdit::Password);
        QCOMPARE(f.focusWidget(), f.Edit3);
        QVERIFY(!f.CheckBox1->isChecked());

        // Enter in the current password moves on; Enter in the new one acts
        // as "Update", once.
        QTest::keyClicks(f.Edit3, "lama");
        QTest::keyClick(f.Edit3, Qt::Key_Return);
        QCOMPARE(f.focusWidget(), f.Edit2);
        QTest::keyClicks(f.Edit2, "baru123");
        QTest::keyClick(f.Edit2, Qt::Key_Return);
        QCOMPARE(Fixture::msgs().all(), QStringList{"info: Password berhasil di-ubah"});
        // A successful update closes the dialog as accepted.
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QVERIFY(Credentials::isHashed(storedPassword("budi")));

        // After the change, the old password is refused at the login and the new one is admitted.
        QCOMPARE(logIn("budi", "lama"), QStringList{"error: Maaf...Username atau Password anda salah!"});
        QCOMPARE(logIn("budi", "baru123"), QStringList());

        // The next opening starts empty again.
        f.CheckBox1->setChecked(true);
        f.Edit3->setText("x");
        f.Edit2->setText("x");
        f.showModal();
        QCOMPARE(f.Edit3->text(), QString());
        QCOMPARE(f.Edit2->text(), QString());
        QCOMPARE(f.Edit2->echoMode(), QLineEdit::Password);
        QVERIFY(!f.CheckBox1->isChecked());
    }

    // Someone at a workstation left logged in, without the current password,
    // cannot change it; nor can an empty new password replace it.
    void aChangeNeedsTheCurrentPasswordAndANewOne_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<QString>("message");
        // "Lama" differs from the stored "lama" only in case, so the current password is checked
        // case-sensitively.
        QTest::newRow("no current password") << "" << "baru" << "error: Maaf...Password Lama anda salah!";
        QTest::newRow("wrong current password") << "Lama" << "baru" << "error: Maaf...Password Lama anda salah!";
        QTest::newRow("no new password") << "lama" << "" << "error: Maaf...Password baru belum diisi!";
    }
    void aChangeNeedsTheCurrentPasswordAndANewOne() {
        QFETCH(QString, current);
        QFETCH(QString, fresh);
        QFETCH(QString, message);
        Fixture::addUser("budi", "lama", "10");
        const QString before = storedPassword("budi");
        Fixture::dm().userName = "budi";
        TFUpdatePswd f(&Fixture::dm());
        f.showModal();
        // The result is preset to Rejected, so any accept during the failed attempt would show in
        // the last check.
        f.setResult(QDialog::Rejected);
        f.Edit3->setText(current);
        f.Edit2->setText(fresh);
        QTest::mouseClick(f.Button1, Qt::LeftButton);
        QCOMPARE(Fixture::msgs().all(), QStringList{message});
        // Every refusal leaves the stored hash exactly as it was.
        QCOMPARE(storedPassword("budi"), before);
        QCOMPARE(f.result(), int(QDialog::Rejected));
    }

    void showPasswordShowsTheCharacters() {
        TFUpdatePswd f(&Fixture::dm());
        f.showModal();
        // On the box itself: laid out, the check box is wider than its caption,
        // and a click right of the caption does not toggle it.
        const QPoint box(6, f.CheckBox1->height() / 2);
        QTest::mouseClick(f.CheckBox1, Qt::LeftButton, {}, box);
        // Checking the box shows the new password in plain text; checking it off hides it again.
        QCOMPARE(f.Edit2->echoMode(), QLineEdit::Normal);
        QTest::mouseClick(f.CheckBox1, Qt::LeftButton, {}, box);
        QCOMPARE(f.Edit2->echoMode(), QLineEdit::Password);
    }

    void aPasswordChangeForAUserNoLongerStoredIsNoSuccess() {
        Fixture::addUser("budi", "lama", "10");
        // No row has the username "hilang". With the current password left empty, the expected
        // message is "not found" rather than the wrong-current-password one.
        Fixture::dm().userName = "hilang";
        TFUpdatePswd f(&Fixture::dm());
        f.showModal();
        f.setResult(QDialog::Rejected);
        f.Edit2->setText("baru");
        f.Button1Click();
        QCOMPARE(Fixture::msgs().all(), QStringList{"error: Maaf...Username tidak ditemukan!"});
        QCOMPARE(f.result(), int(QDialog::Rejected));
        // Only the missing user is affected; budi's password still matches "lama".
        QVERIFY(Credentials::matches(storedPassword("budi"), "lama"));
    }
};

QTEST_MAIN(Users)
#include "users.moc"
