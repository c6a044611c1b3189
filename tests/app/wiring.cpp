// The wiring: the main window with every subsystem plugged in exactly as the
// program does it, and every menu command run with full rights. A command
// either opens its screen, answers with its own messages, does nothing by
// design, or says that its screen is not there yet; a broken menu line fails.
#include <QAction>
#include <QHash>
#include <QMenu>
#include <QTest>

#include "app/wiring.h"
#include "core/scratch.h"
#include "session/clicklabel.h"
#include "session/commands.h"
#include "session/kavero.h"
#include "session/login.h"
#include "support/fixture.h"

namespace {

// What each plugged command shows: the screen's objectName, or for commands
// that answer without a screen the messages they give (confirmations answer No).
// Add the line for a command when its screen is plugged.
const QHash<Cmd, QString> &expectedScreens() {
    static const QHash<Cmd, QString> screens = {
        {Cmd::WargaJemaat, "FWargaJemaat"},
        {Cmd::Pendeta, "FPendeta"},
        {Cmd::Vikaris, "FVikaris"},
        {Cmd::MahasiswaPraktek, "FMahasiswaPraktek"},
        {Cmd::Majelis, "FMajelis"},
        {Cmd::IbadahMinggu, "FIbadahMinggu"},
        {Cmd::IbadahHariRaya, "FIbadahHariRayaGerejawi"},
        {Cmd::IbadahSektor, "FIbadahSektor"},
        {Cmd::IbadahPelkat, "FIbadahPelkat"},
        {Cmd::IbadahSyukur, "FIbadahSyukur"},
        {Cmd::RepPersembahanMinggu, "FRepPersembahanIbadahMinggu"},
        {Cmd::RepPersembahanSektor, "FRepPersembahanIbadahSektor"},
        {Cmd::RepPersembahanPelkat, "FRepPersembahanIbadahPelkat"},
        {Cmd::RepPersembahanSyukur, "FRepPersembahanIbadahSyukur"},
        {Cmd::RepPersembahanHariRaya, "FRepPersembahanIbadahHariRayaGerejawi"},
        {Cmd::PendaftaranBaptis, "FDaftarBaptis"},
        {Cmd::PendaftaranKatekisasi, "FKatekisasi"},
        {Cmd::PendaftaranPerkawinan, "FDaftarKawin"},
        {Cmd::RepKatekisasi, "FRepKatekisasi"},
        {Cmd::FotoDefault, "FFotoDefault"},
        {Cmd::SetupGereja, "FGereja"},
        {Cmd::AboutDeveloper, "FDeveloper"},
        {Cmd::AdministrasiUser, "FUser"},
        {Cmd::SettingHakAkses, "FSettingHakAkses"},
        {Cmd::UpdatePassword, "FUpdatePswd"},
        {Cmd::RepSemuaJemaat, "FRepWargaJemaat"},
        {Cmd::RepPerSektor, "FRepJemaatPerSektor"},
        {Cmd::RepPerPelkat, "FRepJemaatPerPelkat"},
        {Cmd::RepPerGolonganDarah, "FRepJemaatPerGolDarah"},
        {Cmd::RepStatusWargaJemaat, "FRepJemaatStsHidup"},
        {Cmd::RepKepalaKeluarga, "FRepKK"},
        {Cmd::RepUlangTahun, "FLapJemaatUlangTahun"},
        {Cmd::RepRegistrasi, "FRepJemaatBaru"},
        {Cmd::PemilihanValidasi, "FValidasiKehadiranVote"},
        {Cmd::PemilihanPemungutan, "FPemilihanPHMJ"},
        {Cmd::PemilihanMonitoring, "FMonitoringPHMJ"},
        {Cmd::PemilihanPenghitungan, "FPenghitunganPHMJ"},
        {Cmd::AttestasiPindah, "FAttestasi"},
        {Cmd::PembayaranMpuk, "FMPAG"},
        {Cmd::PeminjamanBarang, "FPeminjamanBarang"},
        {Cmd::RepMpuk, "FRepMPAG"},
        {Cmd::Phmj, "FPhmj"},
        {Cmd::GroupMajelis, "FGroupMajelis"},
        {Cmd::TemaTahunan, "FTemaTahunan"},
        {Cmd::SettingPetugasIbadah, "FPetugasIbadah"},
        {Cmd::RepMajelisSemua, "FRepMajelis"},
        {Cmd::RepMajelisSektor, "FRepMajelisSektor"},
        {Cmd::RepMajelisJenisKelamin, "FRepMajelisSex"},
        {Cmd::RepMajelisJabatan, "FRepMajelisJabatan"},
        {Cmd::RepMajelisStatusAktif, "FRepMajelisStatus"},
        {Cmd::BackupDatabase, "FBackupDB"},
        {Cmd::ImportData, "FImportData"},
        {Cmd::KeuanganAccount, "FAkun"},
        {Cmd::KeuanganKas, "FKas"},
        {Cmd::KeuanganLaporan, "FLapKeu"},
    };
    return screens;
}
const QHash<Cmd, QStringList> &expectedMessages() {
    static const QHash<Cmd, QStringList> messages = {
        {Cmd::SetupTahunBerganti, {"confirm: Apakah anda yakin mau Setup Tahun Berganti?"}},
        {Cmd::SetupTahunSaatIni, {"confirm: Apakah anda yakin mau Kembalikan ke Tahun Saat ini?"}},
        {Cmd::RepJemaatUmum, {"error: Data Warga Jemaat tidak dapat di Generate karena masih kosong"}},
        {Cmd::RepJemaatUmumSektor, {"error: Data Warga Jemaat tidak dapat di Generate karena masih kosong"}},
        {Cmd::RepMajelisCuti, {}},
    };
    return messages;
}

struct Leaf {
    Cmd cmd;
    QString path;
    QString top;
    bool menuChecked;
};

// Every entry that can be chosen and carries a command, but "Logout".
QList<Leaf> leaves() {
    QList<Leaf> out;
    std::function<void(const QList<MenuNode> &, const QString &, const MenuNode &)> walk =
        [&](const QList<MenuNode> &nodes, const QString &path, const MenuNode &top) {
            for (const MenuNode &n : nodes) {
                if (n.disabled || n.separator) continue;
                const QString p = path + " > " + n.caption;
                if (!n.children.isEmpty())
                    walk(n.children, p, top);
                else if (n.cmd != Cmd::None && n.cmd != Cmd::Logout)
                    out << Leaf{n.cmd, p, top.caption, !top.key.isEmpty()};
            }
        };
    for (const MenuNode &top : menuTree())
        if (!top.disabled) walk(top.children, top.caption, top);
    return out;
}

}  // namespace

class Wiring : public QObject {
    Q_OBJECT

    std::unique_ptr<TFLogin> login;
    TFkavero *main = nullptr;

  private slots:
    void initTestCase() {
        login = std::make_unique<TFLogin>(&Fixture::dm());
        main = new TFkavero(&Fixture::dm(), login.get(), login.get());
        login->setMainWindow(main);
        plugEverySubsystem(Fixture::dm(), main);
    }

    void init() {
        Fixture::fresh();
        Fixture::exec("insert into user(nama,username,pswd,id_kategori,active)values('ADMIN','admin1','a','10','Y')");
        Fixture::exec("insert into foto_default(foto,foto_nikah)values('x','y')");
        Fixture::dm().userName = "admin1";
        QVERIFY(Scratch::create(Fixture::dm()));  // as the login does
    }

    // Every command from its menu entry, as a person chooses it, with the
    // main window open below the screens as in the program.
    void everyMenuCommand() {
        Fixture::onModal("Fkavero", [this](TScreen *) {
            runEveryMenuCommand();
            return 0;
        });
        main->showModal();
        QCOMPARE(Fixture::opened().value(0), QString("Fkavero"));
    }

  private:
    void runEveryMenuCommand() {
        QSet<Cmd> seen;
        for (const Leaf &l : leaves()) {
            if (seen.contains(l.cmd)) continue;  // a command reached from two menus runs once
            seen.insert(l.cmd);
            Fixture::msgs().clear();
            const int before = int(Fixture::opened().size());
            if (l.menuChecked) emit main->topMenu(l.top)->aboutToShow();
            QAction *a = main->action(l.cmd);
            QVERIFY2(a, qPrintable(l.path));
            a->trigger();
            const QStringList shown = Fixture::opened().mid(before);
            const QStringList said = Fixture::msgs().all();
            if (expectedScreens().contains(l.cmd)) {
                QVERIFY2(shown.value(0) == expectedScreens()[l.cmd],
                         qPrintable(l.path + ": " + shown.join(",")));
                QVERIFY2(said.isEmpty(), qPrintable(l.path + ": " + said.join(" | ")));
            } else if (expectedMessages().contains(l.cmd)) {
                QVERIFY2(shown.isEmpty(), qPrintable(l.path));
                QVERIFY2(said == expectedMessages()[l.cmd], qPrintable(l.path + ": " + said.join(" | ")));
            } else if (opensNothing(l.cmd)) {
                QVERIFY2(shown.isEmpty() && said.isEmpty(), qPrintable(l.path + ": " + said.join(" | ")));
            } else {
                QVERIFY2(shown.isEmpty(), qPrintable(l.path + ": " + shown.join(",")));
                QVERIFY2(said == QStringList{QString("info: ") + kNotBuilt},
                         qPrintable(l.path + ": " + said.join(" | ")));
            }
        }
        // Every screen and message of the tables belongs to a command of the menu.
        for (Cmd c : expectedScreens().keys())
            QVERIFY(seen.contains(c) || c == Cmd::UpdatePassword);
        for (Cmd c : expectedMessages().keys()) QVERIFY(seen.contains(c));
    }

  private slots:

    // The command outside the menu: a click on the user name.
    void passwordChangeFromTheUserName() {
        emit main->LabelUser->clicked();
        QCOMPARE(Fixture::opened(), QStringList{expectedScreens()[Cmd::UpdatePassword]});
        QCOMPARE(Fixture::msgs().all(), QStringList());
    }
};

QTEST_MAIN(Wiring)
#include "wiring.moc"
