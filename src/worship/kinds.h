#pragma once
// The worship records that share one shape: header fields, preacher, support
// staff, offering bags, the council members on duty in a work list,
// validation by P5 then P1, a search screen and the draft/final form. Each
// kind is a configuration of that shape; a new kind is a new `Config`.
#include <QString>
#include <QStringList>

#include "officers/validasiibadah.h"

namespace Worship {

struct Config {
    Kind kind;
    QString prefix;          // "IM": the code is prefix-DDMMYYYY-NNNNN
    QString table;           // "ibadah_minggu"
    QString detail;          // "ibadah_minggu_detail"
    QString scratch;         // the officer list's scratch base (+ workstation number)
    QString noun;            // "Ibadah Minggu": "Data <noun> berhasil di-input"
    QString editorName, editorCaption;  // "FIbadahMinggu", "Ibadah >> Ibadah Minggu"
    QString searchName, searchCaption;
    QString formTitle;       // "IBADAH HARI MINGGU"
    QStringList times;       // "Jam" items
    QStringList bklTimes;    // times whose usual location is "BKL Bukit Lanor"
    QStringList preacherKinds;
    int positions;           // duty positions "P1".."Pn"
    // The title of the service: a typed theme (no items) or a chosen holiday.
    QString titleColumn, titleCaption;
    QStringList titleItems;
    QString kindColumn, numberColumn;  // preacher kind and number columns
    bool otherBags;          // "Kantong Lainnya" (`kantong_lainlain`)
    bool attendanceZero;     // reset puts "0" (else empty) into the attendance
    bool removeOfficers;     // a double click on the officer grid removes one
    QString printOrder;      // order of the printed officer lines
    bool titleOnForm;        // "Ibadah : <title>" in the form's page header
};

const Config &minggu();
const Config &hariRaya();

// The services held in a member's home (sector and thanksgiving worship): a
// header with the host, the preacher, the liturgist and the PKT officer, two
// offerings, the attendance and the member who confirmed the money. One
// editor, search screen and form serve both; this says what differs.
struct HomeConfig {
    Kind kind;
    QString prefix, table, noun;        // "IS", "ibadah_sektor", "Ibadah Sektor"
    QString editorName, editorCaption, searchName, searchCaption, formTitle;
    QStringList hostKinds;              // "Tuan Rumah" items
    QString hostKindColumn;             // stores the host kind; empty: told by the host number
    QString hostNumberColumn;           // the host's number
    QString hostNumberCaption;          // "NIP/NIJ", "No.Induk"
    QString preacherNumberCaption;      // "NIP/NIV/NIM/NIMP", "No.Induk"
    // The sermon theme typed ("tema_kotbah") or the occasion chosen ("judul_ibadah").
    QString titleColumn, titleCaption;
    QStringList titleItems;
    bool bracketOfficers;               // liturgist and PKT shown "[NIMP]NAME", stored as the NIMP
    bool presbiterHost;                 // the host kind "Presbiter" fills both host fields
    QString validatorCaption;           // "Kordinator Sektor", "Majelis Bertugas"
    bool validatorWithinSector;         // the validator's name is looked up within the chosen sector
    bool keepTime;                      // the reset keeps the time (19:00 at first) instead of now
};

const HomeConfig &sektor();
const HomeConfig &syukur();

// The category worship's classes of a category ("PT": "Eka Junior", ...).
QStringList classesOf(const QString &pelkat);
// The occasions of a thanksgiving service.
QStringList occasions();

// "P1" .. "Pn".
QStringList positions(int n);
// The two places, "SRO Saroa" and "BKL Bukit Lanor"; stored as their first three characters.
QStringList places();

}  // namespace Worship
