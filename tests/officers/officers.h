/*
 * Shared setup for the officer tests. OfficerPickers builds one picker per officer kind, plus the
 * worship-validation dialog and the validation object wired to the council picker. The inline
 * helpers insert households, people, council rows and other officers directly through Fixture, so
 * a test can arrange its rows after Fixture::fresh(). listedColumn reads back what a picker's grid
 * currently lists, in a fixed order that tests can compare.
 */
#pragma once
// The officers' screens as the program creates them, and the rows the
// officer tests arrange.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/dberror.h"
#include "officers/councilstore.h"
#include "officers/officerpicker.h"
#include "officers/validasiibadah.h"
#include "register/screens.h"
#include "ui/grid.h"

struct OfficerPickers {
    // Members are initialised in declaration order, so FCariNIMP and FValidasiIbadah already exist
    // when FValidasi takes their addresses. Moving FValidasi above them would hand it pointers to
    // objects not yet built.
    TFCariOfficer FCariNIMP{&Fixture::dm(), OfficerKind::Council};
    TFCariOfficer FCariNIP{&Fixture::dm(), OfficerKind::Pastor};
    TFCariOfficer FCariNIV{&Fixture::dm(), OfficerKind::Vicar};
    TFCariOfficer FCariNIMPraktek{&Fixture::dm(), OfficerKind::Student};
    TFValidasiIbadah FValidasiIbadah{&Fixture::dm()};
    TWorshipValidation FValidasi{&Fixture::dm(), &FCariNIMP, &FValidasiIbadah};

    TFCariOfficer &of(OfficerKind k) {
        // Student breaks out to the return after the switch. That return also catches any value
        // outside the four named cases, which therefore gets the student picker.
        switch (k) {
        case OfficerKind::Council: return FCariNIMP;
        case OfficerKind::Pastor: return FCariNIP;
        case OfficerKind::Vicar: return FCariNIV;
        case OfficerKind::Student: break;
        }
        return FCariNIMPraktek;
    }
};

// A living member of household NK-10000 (created when missing).
inline void addPerson(const QString &nij, const QString &name, const QString &sex = "Pria", int sector = 3,
                      const QString &status = "Hidup") {
    // The household is created only when missing, so several addPerson calls in one test share
    // NK-10000.
    if (Fixture::scalar("select count(*) from header_kk where nik='NK-10000'").toInt() == 0)
        addHousehold("NK-10000", "KELUARGA UJI");
    // Every person gets the same birth date, pelkat GP, fixed tgl_meninggal value and green photo;
    // only the number, name, sex, sector and status vary.
    Fixture::exec(
        "insert into detail_kk(nik,nij,nama_gabung,tgl_lahir,sex,sekpel,pelkat,sts_hidup,tgl_meninggal,foto)"
        "values('NK-10000',:nij,:ng,:tl,:sx,:se,'GP',:sh,'1899-12-30',:fo)",
        {{"nij", nij},
         {"ng", name},
         {"tl", QDate(1980, 6, 15)},
         {"sx", sex},
         {"se", sector},
         {"sh", status},
         {"fo", jpeg(Qt::green)}});
}

inline void addCouncil(const QString &nimp, const QString &nij, const QString &status = "Aktif",
                       const QString &office = "Pnt", const QVariant &pin = QVariant()) {
    // Every council row gets the period 2022-2027 and a red photo, distinct from the member's
    // green one, so tests can tell which photo was copied. pin defaults to a null QVariant,
    // leaving pswd null unless one is given.
    Fixture::exec(
        "insert into majelis(nimp,nij,pnt_dkn,periode,sts_aktif,tgl_mulai,tgl_selesai,foto,pswd,username)"
        "values(:nm,:ni,:pd,'2022-2027',:sa,'2022-01-01','2027-01-01',:fo,:ps,'seed')",
        {{"nm", nimp}, {"ni", nij}, {"pd", office}, {"sa", status}, {"fo", jpeg(Qt::red)}, {"ps", pin}});
}

inline void addOfficer(const QString &table, const QString &number, const QString &name, const QString &status) {
    // pendeta and vikaris select their own key, name and third columns. Any other table name falls
    // to nim, nama and kampus, the columns the tests use for mhs_praktek.
    const QString key = table == "pendeta" ? "nip" : table == "vikaris" ? "niv" : "nim";
    const QString nameColumn = table == "pendeta" ? "nama_pdt" : table == "vikaris" ? "nama_vik" : "nama";
    const QString third = table == "pendeta" ? "jabatan" : table == "vikaris" ? "masa_vik_ke" : "kampus";
    Fixture::exec("insert into " + table + "(" + key + "," + nameColumn + "," + third +
                      ",sts_aktif,tgl_mulai)values(:k,:n,'KMJ',:s,'2020-01-01')",
                  {{"k", number}, {"n", name}, {"s", status}});
}

// Every value of one column in a picker's list, sorted.
inline QStringList listedColumn(const TFCariOfficer &p, int column) {
    QStringList out;
    const TQuery *q = p.DBGrid1->source();
    for (int r = 0; r < q->recordCount(); ++r) out << q->value(r, column).asString();
    // Sorting makes comparisons independent of the grid's row order.
    out.sort();
    return out;
}
