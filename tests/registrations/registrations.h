#pragma once
// The registration screens as the program creates them, and the rows and
// steps the registration tests share.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "core/clock.h"
#include "core/dm.h"
#include "register/carinij.h"
#include "register/screens.h"
#include "registrations/daftarbaptis.h"
#include "registrations/daftarkawin.h"
#include "registrations/katekisasi.h"
#include "registrations/wiring.h"
#include "report/preview.h"
#include "ui/grid.h"

struct Screens {
    TFCariNIJ picker{&Fixture::dm()};
    RegistrationScreens s{&Fixture::dm(), &picker, nullptr};
};

// A member of household NK-10000 with the sacraments given.
inline void addCandidate(const QString &nij, const QString &name, const QString &baptis, const QString &sidi,
                         const QString &status = "Hidup") {
    if (Fixture::scalar("select count(*) from header_kk where nik='NK-10000'").toInt() == 0)
        addHousehold("NK-10000", "KELUARGA UJI");
    addMember("NK-10000", nij, name, status, "Anak", 2, baptis, sidi);
}

// Picks the member `nij` through the picker opened by `button` (the list
// filtered by `typed`); returns the members the picker listed.
inline QStringList pickThrough(QAbstractButton *button, const QString &typed, const QString &nij = {}) {
    QStringList listed;
    onModal("FCariNIJ", [&](TScreen *s) {
        auto *p = static_cast<TFCariNIJ *>(s);
        p->Edit1->setText(typed);
        TQuery &rows = *p->DBGrid1->source();
        for (int i = 0; i < rows.recordCount(); ++i) listed << rows.value(i, "nij").asString();
        if (nij.isEmpty()) {
            p->BitBtn2Click();
            return;
        }
        const int row = listed.indexOf(nij);
        QVERIFY2(row >= 0, qPrintable(nij));
        p->DBGrid1->selectRow(row);
        p->BitBtn1Click();
    });
    button->click();
    listed.sort();
    return listed;
}

// Opens the form's search, lists every registration and double-clicks the one
// numbered `noReg`; returns whether the form took it.
inline bool loadFromSearch(TRegistrationForm &form, const QString &noReg) {
    bool taken = false;
    onModal(form.search->objectName(), [&](TScreen *s) {
        auto *search = static_cast<TFCariRegistrasi *>(s);
        TQuery &rows = *search->DBGrid1->source();
        int row = -1;
        for (int i = 0; i < rows.recordCount(); ++i)
            if (rows.value(i, "no_reg").asString() == noReg) row = i;
        QVERIFY2(row >= 0, qPrintable(noReg));
        search->DBGrid1->selectRow(row);
        search->DBGrid1DblClick();
        taken = search->result() == QDialog::Accepted;
    });
    form.CariClick();
    return taken;
}

// Previews registration `noReg` from the form's search; the document previewed.
inline Report::Document previewFromSearch(TRegistrationForm &form, const QString &noReg) {
    Report::clearPreviewed();
    onModal(form.search->objectName(), [&](TScreen *s) {
        auto *search = static_cast<TFCariRegistrasi *>(s);
        TQuery &rows = *search->DBGrid1->source();
        for (int i = 0; i < rows.recordCount(); ++i)
            if (rows.value(i, "no_reg").asString() == noReg) search->DBGrid1->selectRow(i);
        search->PreviewClick();
    });
    form.CariClick();
    return Report::previewed().isEmpty() ? Report::Document() : Report::previewed().last();
}

inline QLineEdit *lineEdit(TRegistrationForm &f, const char *name) {
    auto *e = qobject_cast<QLineEdit *>(f.control(name));
    if (!e) qFatal("no line edit %s", name);
    return e;
}

// The text of every page, line by line.
inline QStringList docLines(const Report::Document &d) {
    QStringList out;
    for (const Report::Page &p : d.pages()) out << p.lines();
    return out;
}

inline void fixDay(const QDate &d) {
    Clock::fix(QDateTime(d, QTime(9, 30)));
}
