#pragma once
// A generated congregation: households with their members and registrations,
// made with the register's own number formats and rules, reproducible from a
// seed and a reference day.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>

namespace Demo {

struct Writer;

struct Member {
    QString nij;
    QString namaDpn, namaTengah, namaBlkg, namaGabung;
    QString tmptLahir;
    QDate tglLahir;
    QString alamat, noHp, suku;
    QDate tglInput;
    QString idCard, noIdCard;
    QString stsKel, sex;
    int sekpel = 1;
    QString pelkat;
    QString baptis, tmptBaptis;
    QDate tglBaptis;
    QString sidi, tmptSidi;
    QDate tglSidi;
    QString nikah, tmptNikah;
    QDate tglNikah;
    QString golDarah, pendAkhir, jurusan, gelar, pekerjaan, email, bhsAsing, skill;
    QString stsHidup, tmptMeninggal;
    QDate tglMeninggal;
    QString sukuBangsa;
    QString noReg;  // its registration
    QDate tglReg;
};

struct Household {
    QString nik;
    QString namaKK, title, alamat;
    QDate tglInput;
    int sekpel = 1;
    QString stsHidup;
    QVector<Member> members;
};

struct Options {
    int households = 300;
    quint64 seed = 1;
    QDate today;                       // ages and dates are counted to this day
    qint64 firstHousehold = 10000;     // sequence of the first household number
    qint64 firstRegistration = 10000;  // sequence of the first registration number
};

QVector<Household> generate(const Options &options);

// The category-service group of the daily maintenance for an age in whole
// years, a sex and a married state ("" when the rules leave it unchanged).
QString pelkatFor(int age, const QString &sex, const QString &nikah);

// A small JPEG portrait placeholder, for a database without a default photo.
QByteArray placeholderPhoto();

// The default photo (a placeholder portrait when none is stored), the church's
// profile and an annual theme, each kept when already there; the default photo.
QByteArray writeDefaults(Writer &w);

struct CongregationCounts {
    qint64 households = 0, members = 0, registrations = 0;
};
// The households, their members and registrations.
CongregationCounts writeCongregation(Writer &w, const QVector<Household> &all);

}  // namespace Demo
