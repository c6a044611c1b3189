#pragma once
#include <QStringList>

// The domain's word lists, in the order the drop-downs offer them: one place
// for every screen, report and rule that names them.
namespace Words {

// Service sectors "1" to "10".
inline QStringList sectors() {
    QStringList s;
    for (int i = 1; i <= 10; ++i) s << QString::number(i);
    return s;
}
// Category-service groups, in their display order.
inline QStringList pelkat() {
    return {"PA", "PT", "GP", "PKP", "PKB", "PKLU"};
}
inline QStringList yesNo() {
    return {"SUDAH", "BELUM"};
}
inline QStringList sexes() {
    return {"Pria", "Wanita"};
}
// Member status (`sts_hidup`); only "Hidup" counts as living.
inline QStringList lifeStatus() {
    return {"Hidup", "Meninggal", "Attestasi", "Unknown", "Data Baru"};
}
// Household titles.
inline QStringList titles() {
    return {"BPK", "IBU", "SDR", "SDRi"};
}
inline QStringList idCards() {
    return {"KTP", "SIM", "PASSPORT"};
}
inline QStringList familyStatus() {
    return {"Kepala Keluarga", "Suami", "Istri",     "Anak",      "Cucu",
            "Kakak",           "Adik",  "Orang Tua", "Keponakan", "Lainnya"};
}
inline QStringList bloodGroups() {
    return {"A", "B", "AB", "O"};
}
inline QStringList education() {
    return {"SD", "SMP", "SMA", "DIPLOMA", "S1", "S2", "S3", "NON"};
}
inline QStringList nationality() {
    return {"WNI", "WNA"};
}
// Elder or deacon (`pnt_dkn`).
inline QStringList pntDkn() {
    return {"Pnt", "Dkn"};
}
// Preacher kinds; the category worship adds "Pengurus".
inline QStringList preacherKinds() {
    return {"Pendeta", "Vikaris", "Mahasiswa Praktek", "Majelis", "Eksternal"};
}
// Duty positions of council members at a service: "P1" to "P<last>"
// (15 on Sundays, 30 on church holidays).
inline QStringList dutyPositions(int last) {
    QStringList p;
    for (int i = 1; i <= last; ++i) p << QStringLiteral("P%1").arg(i);
    return p;
}

}  // namespace Words
