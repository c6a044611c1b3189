#pragma once
// Households and members arranged for the report tests, and what a laid-out
// report lists.
#include <QDate>
#include <QRegularExpression>
#include <QVariantMap>

#include "report/report.h"
#include "support/fixture.h"

namespace ReportData {

inline void household(const QString &nik, const QString &name, int sector, const QString &status = "Hidup") {
    Fixture::exec("insert into header_kk(nik,nama_kk,bpk_ibu_sdr,alamat,tgl_input_daftar,sekpel,sts_hidup)"
                  "values(:ni,:nk,'BPK',:al,:tg,:se,:sh)",
                  {{"ni", nik}, {"nk", name}, {"al", "JL. " + name}, {"tg", QDate(2020, 1, 2)}, {"se", sector},
                   {"sh", status}});
}

// A member; `set` overrides any of the defaults (living, confirmed man of
// the household's sector "PKB", blood group "O", born 1 April 1980).
inline void member(const QString &nik, const QString &nij, const QString &name, const QVariantMap &set = {}) {
    QVariantMap v{{"nik", nik},      {"nij", nij},          {"ng", name},      {"tl", QDate(1980, 4, 1)},
                  {"sk", "Anak"},    {"sx", "Pria"},        {"se", 1},         {"pk", "PKB"},
                  {"ba", "SUDAH"},   {"si", "SUDAH"},       {"gd", "O"},       {"hp", "0812"},
                  {"sh", "Hidup"},   {"al", "JL. " + name}};
    for (auto it = set.begin(); it != set.end(); ++it) v.insert(it.key(), it.value());
    Fixture::exec("insert into detail_kk(nik,nij,nama_gabung,tgl_lahir,sts_kel,sex,sekpel,pelkat,baptis,sidi,"
                  "gol_darah,no_hp,sts_hidup,alamat)values(:nik,:nij,:ng,:tl,:sk,:sx,:se,:pk,:ba,:si,:gd,:hp,:sh,:al)",
                  v);
}

// Texts of every page matching a pattern, in order.
inline QStringList texts(const Report::Document &doc, const QString &pattern) {
    QStringList out;
    const QRegularExpression re(pattern);
    for (const Report::Page &p : doc.pages())
        for (const QString &t : p.texts())
            if (re.match(t).hasMatch()) out << t;
    return out;
}

inline QStringList lines(const Report::Document &doc) {
    QStringList out;
    for (const Report::Page &p : doc.pages()) out += p.lines();
    return out;
}

inline Report::Document lastPreview() {
    const auto &docs = Report::previewed();
    return docs.isEmpty() ? Report::Document() : docs.last();
}

}  // namespace ReportData
