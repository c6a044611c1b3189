#pragma once
// The transfer, dues and lending screens as the program creates them (on the
// member picker and the officers' pickers), and the rows their tests arrange.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/clock.h"
#include "core/scratch.h"
#include "officers/officers.h"
#include "register/carinij.h"
#include "report/preview.h"
#include "transfers/attestasi.h"
#include "transfers/mpag.h"
#include "transfers/peminjaman.h"
#include "transfers/repmpag.h"
#include "transfers/store.h"
#include "transfers/wiring.h"
#include "ui/grid.h"

// The pickers must exist before the screens, which register their requests.
struct PickersInPlace {
    TFCariNIJ member{&Fixture::dm()};
    OfficerPickers officers;
    PickersInPlace() {
        ::FCariNIJ = &member;
        ::FCariNIMP = &officers.FCariNIMP;
        ::FCariNIP = &officers.FCariNIP;
        ::FCariNIV = &officers.FCariNIV;
        ::FCariNIMPraktek = &officers.FCariNIMPraktek;
    }
};

struct TransfersUnderTest {
    PickersInPlace pickers;
    TransferScreens s{&Fixture::dm(), nullptr};
};

// Household `nik` with living members; each member "NJ-<5 digits of nik>.<i>".
inline QStringList addFamily(const QString &nik, const QStringList &names, int sector = 2,
                             const QStringList &statuses = {}) {
    addHousehold(nik, names.value(0), sector);
    QStringList nijs;
    for (int i = 0; i < names.size(); ++i) {
        const QString nij = "NJ-" + nik.mid(3) + "." + QString::number(10000 + i);
        addMember(nik, nij, names[i], statuses.value(i, "Hidup"), i == 0 ? "Kepala Keluarga" : "Anak", sector);
        Fixture::exec("update detail_kk set alamat=:al where nij=:ni", {{"al", "JL. " + names[i]}, {"ni", nij}});
        nijs << nij;
    }
    return nijs;
}

// Chooses the member named `name` in the member picker opened by `button`.
inline void pickMember(QAbstractButton *button, const QString &name) {
    onModal("FCariNIJ", [name](TScreen *s) {
        auto *p = static_cast<TFCariNIJ *>(s);
        p->Edit1->setText(name);
        TQuery &rows = *p->DBGrid1->source();
        for (int i = 0; i < rows.recordCount(); ++i)
            if (rows.value(i, "nama_gabung").asString() == name) p->DBGrid1->selectRow(i);
        p->BitBtn1Click();
    });
    button->click();
}

// Double-clicks, in the search screen opened by `open`, the first row whose
// `column` is `value`; returns the screen's result.
inline int chooseInSearch(TSearchScreen *search, QAbstractButton *open, const QString &column, const QString &value) {
    int result = -1;
    onModal(search->objectName(), [&](TScreen *) {
        TQuery &rows = *search->DBGrid1->source();
        int row = -1;
        for (int i = 0; i < rows.recordCount() && row < 0; ++i)
            if (rows.value(i, column).asString() == value) row = i;
        QVERIFY2(row >= 0, qPrintable(value));
        search->DBGrid1->selectRow(row);
        search->DBGrid1DblClick();
        result = search->result();
    });
    open->click();
    return result;
}

inline void fixDay(const QDate &d) {
    Clock::fix(QDateTime(d, QTime(9, 30)));
}

// The text of every page, line by line.
inline QStringList docLines(const Report::Document &d) {
    QStringList out;
    for (const Report::Page &p : d.pages()) out << p.lines();
    return out;
}

inline QStringList column(const QString &sql, const QVariantMap &params = {}) {
    QStringList out;
    for (const QVariantList &r : Fixture::rows(sql, params)) out << r.value(0).toString();
    return out;
}
