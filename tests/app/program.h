#pragma once
// The program as it runs: the login screen, the main window above it and
// every subsystem plugged in by the program's own wiring. A test logs in,
// chooses menu commands with the main window open below the screens they
// show, scripts those screens, and logs out.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "app/wiring.h"
#include "officers/officerpicker.h"
#include "officers/officers.h"
#include "register/carinij.h"
#include "register/screens.h"
#include "session/commands.h"
#include "session/kavero.h"
#include "session/login.h"

struct Program {
    std::unique_ptr<TFLogin> login;
    TFkavero *main = nullptr;

    Program() {
        login = std::make_unique<TFLogin>(&Fixture::dm());
        main = new TFkavero(&Fixture::dm(), login.get(), login.get());
        login->setMainWindow(main);
        plugEverySubsystem(Fixture::dm(), main);
    }

    // A fresh database with the office's administrator, the default photos,
    // today's login maintenance already done (so a login asks nothing) and
    // one active council member, "YOSUA LUBIS" (MJ-10000-1, PIN 11111).
    static void arrange() {
        Fixture::fresh();
        Fixture::exec("insert into user(nama,username,pswd,id_kategori,active)values('ADMIN','admin1','a','10','T')");
        Fixture::exec("insert into foto_default(foto,foto_nikah)values(:f,:f)", {{"f", jpeg(Qt::gray)}});
        Fixture::exec("insert into check_update_pelkat(tgl)values(curdate())");
        addPerson("NJ-10000.10000", "YOSUA LUBIS", "Pria", 4);
        addCouncil("MJ-10000-1", "NJ-10000.10000", "Aktif", "Pnt");
        CouncilStore::setPin(Fixture::dm(), "MJ-10000-1", "11111");
    }

    // Logs "admin1" in through the login screen, runs `work` with the main
    // window open, and logs out through the main window's "Logout".
    void session(const std::function<void()> &work) {
        onModal("Fkavero", [this, work](TScreen *) {
            work();
            main->perform(Cmd::Logout);
        });
        login->Edit1->setText("admin1");
        login->Edit2->setText("a");
        login->Panel5Click();
        QVERIFY2(Fixture::opened().contains("Fkavero"), qPrintable(Fixture::msgs().all().join(" | ")));
    }

    // Chooses `cmd` from the menu; the screen it shows runs `inside`.
    void run(Cmd cmd, const QString &screen, const std::function<void(TScreen *)> &inside) {
        onModal(screen, inside);
        const int before = int(Fixture::opened().size());
        QVERIFY2(main->perform(cmd), qPrintable(screen));
        QVERIFY2(Fixture::opened().mid(before).value(0) == screen, qPrintable(Fixture::opened().join(",")));
    }
};

// A control of a shown screen by its name.
template <class T = QLineEdit>
T *ctl(QObject *screen, const QString &name) {
    return Fixture::find<T>(screen, name);
}

// Chooses `item` in the drop-down `name` as a person does (its change runs).
inline void choose(QObject *screen, const QString &name, const QString &item) {
    auto *c = ctl<QComboBox>(screen, name);
    const int i = c->findText(item);
    QVERIFY2(i >= 0, qPrintable(name + ": " + item));
    c->setCurrentIndex(i);
    emit c->activated(i);
}

inline void click(QObject *screen, const QString &name) {
    ctl<QAbstractButton>(screen, name)->click();
}
