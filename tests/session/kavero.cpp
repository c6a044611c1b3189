// The main window: the access check behind every command, the photo
// precondition, the menus checked when they open, activation (header, status
// bar, theme line) and the logout.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/dm.h"
#include "core/scratch.h"
#include "session/access.h"
#include "session/clicklabel.h"
#include "session/dashboard.h"
#include "session/kavero.h"
#include "session/login.h"
#include "support/fixture.h"

Q_DECLARE_METATYPE(Cmd)

namespace {

const QString kRefused = QStringLiteral("Maaf...Anda tidak bisa akses menu ini");
const QString kNoPhoto = QStringLiteral(
    "Maaf...Belum ada Foto Default! Silahkan Masukkan Foto Default Terlebih dahulu. Tools >> Foto Default");

struct Leaf {
    Cmd cmd;
    QString path;     // "Report > Warga Jemaat > Jemaat > Umum"
    QString key;      // own check
    QString menuKey;  // check of its top-level menu
    QString top;
    bool photo;
};

// Every entry that can be chosen and carries a command.
QList<Leaf> leaves() {
    QList<Leaf> out;
    std::function<void(const QList<MenuNode> &, const QString &, const MenuNode &)> walk =
        [&](const QList<MenuNode> &nodes, const QString &path, const MenuNode &top) {
            for (const MenuNode &n : nodes) {
                if (n.disabled || n.separator) continue;
                const QString p = path + QStringLiteral(" > ") + n.caption;
                if (!n.children.isEmpty())
                    walk(n.children, p, top);
                else if (n.cmd != Cmd::None && n.cmd != Cmd::Logout)
                    out << Leaf{n.cmd, p, n.key, top.key, top.caption, n.photo};
            }
        };
    for (const MenuNode &top : menuTree())
        if (!top.disabled) walk(top.children, top.caption, top);
    return out;
}

}  // namespace

class TestKavero : public QObject {
    Q_OBJECT

    std::unique_ptr<TFLogin> login;
    TFkavero *main = nullptr;
    QList<Cmd> ran;

    void as(const QString &user) { Fixture::dm().userName = user; }
    void storePhoto() {
        Fixture::exec(QStringLiteral("insert into foto_default(foto,foto_nikah)values('x','y')"));
    }
    // Chooses an entry as a person would: opening its top-level menu first.
    void choose(const Leaf &l) {
        if (!l.menuKey.isEmpty()) emit main->topMenu(l.top)->aboutToShow();
        main->action(l.cmd)->trigger();
    }

  private slots:
    void initTestCase() {
        Fixture::dm();
        login = std::make_unique<TFLogin>(&Fixture::dm());
        main = new TFkavero(&Fixture::dm(), login.get(), login.get());
        login->setMainWindow(main);
        for (const Leaf &l : leaves()) main->plug(l.cmd, [this, c = l.cmd] { ran << c; });
        main->plug(Cmd::UpdatePassword, [this] { ran << Cmd::UpdatePassword; });
        QCOMPARE(leaves().size(), 62);  // every entry that can be chosen, but Logout
    }

    void init() {
        Fixture::fresh();
        ran.clear();
        // Passwords play no part here: rows in the older plain form save the hashing time.
        Fixture::exec(
            QStringLiteral("insert into user(nama,username,pswd,id_kategori,active)values"
                           "('ADMIN','admin1','a','10','Y'),('PASTOR','pastor','p','20','Y')"));
        Fixture::grant(QStringLiteral("20"), QStringLiteral("Pendeta"));
    }

    // "Semua Menu" passes every command, the checked menus included, from the
    // menu and from the toolbar.
    void everythingAllowed() {
        as(QStringLiteral("admin1"));
        storePhoto();
        QList<Cmd> expected;
        for (const Leaf &l : leaves()) {
            choose(l);
            expected << l.cmd;
        }
        QCOMPARE(Fixture::msgs().all(), QStringList());
        QCOMPARE(ran, expected);

        ran.clear();
        expected.clear();
        for (const ToolButtonDef &b : toolbarButtons()) {
            if (b.cmd == Cmd::None || b.cmd == Cmd::Logout) continue;
            Fixture::find<QToolButton>(main, QString::fromLatin1(b.name))->click();
            expected << b.cmd;
        }
        QCOMPARE(Fixture::msgs().all(), QStringList());
        QCOMPARE(ran, expected);
    }

    // Only "Pendeta": the pastor editor opens; every other checked command and
    // every checked menu is refused with the access message; unchecked
    // commands still run.
    void onlyPendeta() {
        as(QStringLiteral("pastor"));
        storePhoto();
        for (const Leaf &l : leaves()) {
            Fixture::msgs().clear();
            ran.clear();
            choose(l);
            const bool unchecked = l.key.isEmpty() && l.menuKey.isEmpty();
            if (l.cmd == Cmd::Pendeta || unchecked) {
                QVERIFY2(Fixture::msgs().all().isEmpty(), qPrintable(l.path));
                QVERIFY2(ran == QList<Cmd>{l.cmd}, qPrintable(l.path));
            } else {
                QVERIFY2(Fixture::msgs().all() == QStringList{QStringLiteral("error: ") + kRefused},
                         qPrintable(l.path));
                QVERIFY2(ran.isEmpty(), qPrintable(l.path));
            }
        }
        // The same from the toolbar, where no menu was opened.
        Fixture::msgs().clear();
        ran.clear();
        Fixture::find<QToolButton>(main, QStringLiteral("SpeedButton14"))
            ->click();  // Tools > Countdown Timer
        QCOMPARE(Fixture::msgs().texts(), QStringList{kRefused});
        QVERIFY(ran.isEmpty());
    }

    // The photo precondition comes after the access check.
    void photoPrecondition_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("photo");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("opens");
        QTest::newRow("right, no photo") << "admin1" << false << QStringList{kNoPhoto} << false;
        QTest::newRow("right, photo") << "admin1" << true << QStringList() << true;
        QTest::newRow("no right, no photo") << "pastor" << false << QStringList{kRefused} << false;
    }
    void photoPrecondition() {
        QFETCH(QString, user);
        QFETCH(bool, photo);
        QFETCH(QStringList, messages);
        QFETCH(bool, opens);
        as(user);
        if (photo) storePhoto();
        main->action(Cmd::WargaJemaat)->trigger();
        QCOMPARE(Fixture::msgs().texts(), messages);
        QCOMPARE(ran, opens ? QList<Cmd>{Cmd::WargaJemaat} : QList<Cmd>{});
        // A command without the photo mark does not ask for it.
        Fixture::msgs().clear();
        ran.clear();
        main->action(Cmd::AttestasiPindah)->trigger();
        QCOMPARE(Fixture::msgs().texts().contains(kNoPhoto), false);
    }

    // A refused "Report" menu performs none of its entries during that
    // opening; the verdict is taken again at the next opening.
    void refusedReportMenu() {
        as(QStringLiteral("pastor"));
        QMenu *report = main->topMenu(QStringLiteral("Report"));
        QVERIFY(report);
        emit report->aboutToShow();
        QCOMPARE(Fixture::msgs().texts(), QStringList{kRefused});
        for (const Leaf &l : leaves())
            if (l.top == QLatin1String("Report")) main->action(l.cmd)->trigger();
        QVERIFY(ran.isEmpty());
        QCOMPARE(Fixture::msgs().count(), 1);

        Fixture::grant(QStringLiteral("20"), QStringLiteral("Report"));
        emit report->aboutToShow();
        main->action(Cmd::RepUlangTahun)->trigger();
        QCOMPARE(ran, QList<Cmd>{Cmd::RepUlangTahun});

        // The right withdrawn on another workstation: the next opening refuses.
        Fixture::exec(QStringLiteral("delete from hak_akses where menu='Report'"));
        Fixture::msgs().clear();
        ran.clear();
        emit report->aboutToShow();
        main->action(Cmd::RepUlangTahun)->trigger();
        QVERIFY(ran.isEmpty());
        QCOMPARE(Fixture::msgs().texts(), QStringList{kRefused});
    }

    // A verdict of a checked menu belongs to the session that opened the
    // menu, and the right is read again when the entry runs.
    void menuVerdictsEndWithTheSessionAndAreCheckedAgain() {
        storePhoto();
        QMenu *report = main->topMenu(QStringLiteral("Report"));
        as(QStringLiteral("admin1"));
        main->activate();  // a session begins
        emit report->aboutToShow();
        main->action(Cmd::RepUlangTahun)->trigger();
        QCOMPARE(ran, QList<Cmd>{Cmd::RepUlangTahun});
        main->FormClose();  // logout

        // The next user of the workstation has no "Report" right: an entry
        // reached without opening the menu runs nothing.
        ran.clear();
        Fixture::msgs().clear();
        as(QStringLiteral("pastor"));
        main->activate();
        main->action(Cmd::RepUlangTahun)->trigger();
        main->action(Cmd::SetupGereja)->trigger();
        QVERIFY(ran.isEmpty());
        main->FormClose();

        // The right taken away after the menu opened: the entry is refused.
        as(QStringLiteral("admin1"));
        main->activate();
        emit report->aboutToShow();
        Fixture::exec(QStringLiteral("delete from hak_akses where menu='Semua Menu'"));
        Fixture::msgs().clear();
        main->action(Cmd::RepUlangTahun)->trigger();
        QVERIFY(ran.isEmpty());
        QCOMPARE(Fixture::msgs().texts(), QStringList{kRefused});
        main->FormClose();
    }

    // The same with a real popup and a real message box: the box shows while
    // the menu opens, and the menu closes again once it is confirmed.
    void refusedMenuClosesAgain() {
        as(QStringLiteral("pastor"));
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QStringList boxes;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget *box = QApplication::activeModalWidget(); box && box != main) {
                boxes << box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))->text();
                box->close();
            }
        });
        closer.start(20);
        Msg::setService(nullptr);
        QMenu *tools = main->topMenu(QStringLiteral("Tools"));
        tools->popup(main->mapToGlobal(QPoint(10, 10)));
        Msg::setService(&Fixture::msgs());
        QTRY_VERIFY(!tools->isVisible());
        QCOMPARE(boxes, QStringList{kRefused});
        main->action(Cmd::SetupGereja)->trigger();
        QVERIFY(ran.isEmpty());
        main->hide();
    }

    // A user name that is no longer in `user` fails every check.
    void deletedUser() {
        as(QStringLiteral("admin1"));
        storePhoto();
        Fixture::exec(QStringLiteral("delete from user where username='admin1'"));
        for (Cmd c : {Cmd::Pendeta, Cmd::WargaJemaat, Cmd::IbadahMinggu, Cmd::SetupGereja, Cmd::RepMpuk}) {
            Fixture::msgs().clear();
            QVERIFY(!main->perform(c));
            QCOMPARE(Fixture::msgs().texts(), QStringList{kRefused});
        }
        QVERIFY(ran.isEmpty());
    }

    // Greyed entries cannot be performed; captions as the menu shows them.
    void menuShape() {
        QStringList tops, greyed;
        for (QAction *a : main->menuBar()->actions()) {
            tops << a->text();
            if (!a->isEnabled()) greyed << a->text();
        }
        QCOMPARE(tops, (QStringList{"Master", "File", "Ibadah", "E-Vote", "E-PKA", "E-BPPJ", "Keuangan",
                                    "Report", "Tools", "Artificial Intelligent", "About"}));
        QCOMPARE(greyed, (QStringList{"E-Vote", "E-PKA", "E-BPPJ", "Artificial Intelligent"}));
        QCOMPARE(main->topMenu(QStringLiteral("Master"))->actions().at(5)->text().replace("&&", "&"),
                 QStringLiteral("Bidang & Komisi"));
        as(QStringLiteral("admin1"));
        for (Cmd c :
             {Cmd::ManualUpdate, Cmd::AutoUpdate, Cmd::AboutWhatIs}) {
            QVERIFY(main->action(c));
            QVERIFY(!main->action(c)->isEnabled());
            QVERIFY(!main->perform(c));
        }
        // The election entries of the greyed "E-Vote" are the Tools entries' commands.
        QCOMPARE(main->action(Cmd::PemilihanValidasi)->text(), QStringLiteral("Validasi"));
        QVERIFY(main->action(Cmd::PemilihanValidasi)->isEnabled());
        QVERIFY(ran.isEmpty());
        QCOMPARE(Fixture::msgs().count(), 0);
    }

    // The backup and the import are chosen from the Tools menu by a user whose
    // category holds "Tools" or "Semua Menu"; for anyone else the menu is refused.
    void backupAndImportFromTheToolsMenu_data() {
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("Tools") << "Tools" << true;
        QTest::newRow("Semua Menu") << "Semua Menu" << true;
        QTest::newRow("Report only") << "Report" << false;
    }
    void backupAndImportFromTheToolsMenu() {
        QFETCH(QString, right);
        QFETCH(bool, allowed);
        Fixture::exec(QStringLiteral("insert into user(nama,username,pswd,id_kategori,active)"
                                     "values('KANTOR','kantor','k','30','Y')"));
        Fixture::grant(QStringLiteral("30"), right);
        as(QStringLiteral("kantor"));
        for (Cmd c : {Cmd::BackupDatabase, Cmd::ImportData}) {
            Fixture::msgs().clear();
            ran.clear();
            QVERIFY(main->action(c)->isEnabled());
            emit main->topMenu(QStringLiteral("Tools"))->aboutToShow();
            main->action(c)->trigger();
            QCOMPARE(ran, allowed ? QList<Cmd>{c} : QList<Cmd>());
            QCOMPARE(Fixture::msgs().texts(), allowed ? QStringList() : QStringList{kRefused});
        }
    }

    // Activation: church name in the dashboard and status bar, workstation
    // number, theme line; closing a screen opened from the window changes nothing.
    void activation() {
        as(QStringLiteral("admin1"));
        TDM &dm = Fixture::dm();
        main->activate();
        QCOMPARE(main->LabelTema->text(), QStringLiteral("Tema Tahunan :"));
        QCOMPARE(main->Dashboard->churchName(), QString());
        QCOMPARE(main->LabelUser->text(), QStringLiteral("admin1"));

        Fixture::exec(
            QStringLiteral("insert into gereja(nama_gereja,alamat)values('JEMAAT LUMENARA','Jl. Mawar 1')"));
        Fixture::exec(
            QStringLiteral("insert into tema_tahunan(periode,tema,aktif)values('2025','Tema lama','Tidak')"));
        Fixture::exec(QStringLiteral(
            "insert into tema_tahunan(periode,tema,aktif)values('2026','Berakar dalam Kristus','Ya')"));
        main->activate();
        QCOMPARE(main->Dashboard->churchName(), QStringLiteral("JEMAAT LUMENARA"));
        QCOMPARE(main->StatusPanel1->text(), QStringLiteral("TORV JEMAAT LUMENARA"));
        QCOMPARE(main->StatusPanel2->text(), QString::number(dm.workstation));
        QCOMPARE(main->LabelTema->text(), QStringLiteral("Tema 2026 :"));
        QCOMPARE(main->LabelTemaIsi->text(), QStringLiteral("Berakar dalam Kristus"));
        QVERIFY(main->TimerTimeOut->isActive());
        QCOMPARE(main->TimerTimeOut->interval(), 55000);

        // No active theme any more: the line keeps what it showed.
        Fixture::exec(QStringLiteral("update tema_tahunan set aktif='Tidak'"));
        Fixture::exec(QStringLiteral("update gereja set nama_gereja='JEMAAT LUMENARA BARU'"));
        main->plug(Cmd::AttestasiPindah, [this] { ran << Cmd::AttestasiPindah; });
        QVERIFY(main->perform(Cmd::AttestasiPindah));  // a modal screen opened and closed
        QCOMPARE(main->StatusPanel1->text(), QStringLiteral("TORV JEMAAT LUMENARA"));
        main->activate();
        QCOMPARE(main->StatusPanel1->text(), QStringLiteral("TORV JEMAAT LUMENARA BARU"));
        QCOMPARE(main->LabelTema->text(), QStringLiteral("Tema 2026 :"));
        QCOMPARE(main->LabelTemaIsi->text(), QStringLiteral("Berakar dalam Kristus"));

        // No church row: the dashboard's name is emptied, the status bar keeps its text.
        Fixture::exec(QStringLiteral("delete from gereja"));
        main->activate();
        QCOMPARE(main->Dashboard->churchName(), QString());
        QCOMPARE(main->StatusPanel1->text(), QStringLiteral("TORV JEMAAT LUMENARA BARU"));
        QCOMPARE(Fixture::msgs().count(), 0);
        main->FormClose();
    }

    // The logout, however the window is closed: `active` "T", scratch tables
    // gone, login screen emptied with its keep-alive on, the window's keep-alive off.
    void logout_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("About > Logout") << "menu";
        QTest::newRow("toolbar Close") << "toolbar";
        QTest::newRow("window closed") << "close";
    }
    void logout() {
        QFETCH(QString, how);
        TDM &dm = Fixture::dm();
        as(QStringLiteral("admin1"));
        QVERIFY(Scratch::create(dm));
        login->Edit1->setText(QStringLiteral("admin1"));
        login->Edit2->setText(QStringLiteral("a"));
        login->TimerTimeOut->stop();
        main->activate();

        if (how == QLatin1String("menu"))
            main->action(Cmd::Logout)->trigger();
        else if (how == QLatin1String("toolbar"))
            Fixture::find<QToolButton>(main, QStringLiteral("SpeedButton15"))->click();
        else {
            main->show();  // closed as the system closes a window on screen
            QVERIFY(QTest::qWaitForWindowExposed(main));
            main->close();
            QVERIFY(!main->isVisible());
        }

        QCOMPARE(
            Fixture::scalar(QStringLiteral("select active from user where username='admin1'")).toString(),
            QStringLiteral("T"));
        QCOMPARE(Fixture::scalar(QStringLiteral("select count(*) from information_schema.tables "
                                                "where table_schema=:s and table_name=:t"),
                                 {{"s", dm.scratchSchema()}, {"t", "mpag_detail_temp_" + QString::number(dm.workstation)}})
                     .toInt(),
                 0);
        QCOMPARE(login->Edit1->text(), QString());
        QCOMPARE(login->Edit2->text(), QString());
        QVERIFY(login->TimerTimeOut->isActive());
        QVERIFY(!main->TimerTimeOut->isActive());
        QCOMPARE(Fixture::msgs().count(), 0);

        // Once per session: a second close does not write again.
        Fixture::exec(QStringLiteral("update user set active='Y' where username='admin1'"));
        main->done(QDialog::Rejected);
        main->FormClose();
        QCOMPARE(
            Fixture::scalar(QStringLiteral("select active from user where username='admin1'")).toString(),
            QStringLiteral("Y"));
    }

    // The user name opens the password change without an access check.
    void userNameClick() {
        as(QStringLiteral("pastor"));
        emit main->LabelUser->clicked();
        QCOMPARE(ran, QList<Cmd>{Cmd::UpdatePassword});
        QCOMPARE(Fixture::msgs().count(), 0);
    }
};

QTEST_MAIN(TestKavero)
#include "kavero.moc"
