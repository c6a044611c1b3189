#pragma once
#include <QList>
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

// The two regions of the service sectors, and "Semua" for all ten: the
// region's name with its first and last sector.
struct Region {
    QString name;
    int first, last;
};
inline QList<Region> regions() {
    return {{"Semua", 1, 10}, {"Utara", 1, 5}, {"Selatan", 6, 10}};
}
// The council offices as the reports name them, in the order of `pntDkn()`.
inline QStringList officeNames() {
    return {"Penatua", "Diaken"};
}
// Officer status (`sts_aktif`) as the council and the board offer it.
inline QStringList officerStatus() {
    return {"Aktif", "Selesai"};
}
// Positions on the executive board (`phmj`.`jabatan`).
inline QStringList boardPositions() {
    return {"Ketua I",         "Ketua II",     "Ketua III",     "Ketua IV",       "Ketua V",
            "Sekretaris Umum", "Sekretaris I", "Sekretaris II", "Bendahara Umum", "Bendahara I"};
}
// The hours of worship a duty roster names.
inline QStringList worshipHours() {
    return {"07:00", "08:00", "09:00", "10:00", "14:00", "17:00", "18:00"};
}

}  // namespace Words
