/*
 * Defines the three registration kinds, each a table, a number suffix and its columns paired with
 * query parameters, and saves a registration of any kind. `save` first checks every text value
 * against the column lengths read from the schema. Then, in one retried transaction, it updates
 * the row when the shown number already exists, or inserts it under a freshly generated number,
 * with the caller's member register effects run around the write. The effects for baptism and
 * confirmation, the closed-registration test and the stored validation value are built here too.
 */
#include "registrations/store.h"

#include <QHash>
#include <QTime>

#include "core/dberror.h"
#include "core/dm.h"
#include "core/formats.h"
#include "core/numbering.h"
#include "core/transaction.h"

namespace Registrations {

// The baptism place that `markBaptised` writes into the member register, whatever the form holds.
const char *const kBaptismPlace = "TORV Lumenara PRAVOS";

// clang-format off
const Kind &baptism() {
    // Column order here is the order of the insert's column list. "nr" is the key: it is bound
    // from the number, never from the form's values. Every other parameter must be present in the
    // values passed to `save`.
    static const Kind k{"daftar_baptis", "BPT",
        {{"no_reg", "nr"},
         {"internal_eksternal", "ie"},
         {"nij", "ni"},
         {"nama_baptis", "nb"},
         {"tmpt_lahir_baptis", "tlb"},
         {"tgl_lahir_baptis", "tgllb"},
         {"no_akte_kelahiran", "nak"},
         {"nij_ayah", "na"},
         {"nama_ayah", "nay"},
         {"tmpt_lahir_ayah", "tla"},
         {"tgl_lahir_ayah", "tglla"},
         {"pekerjaan_ayah", "pa"},
         {"alamat", "al"},
         {"nij_ibu", "niji"},
         {"nama_ibu", "nib"},
         {"tmpt_lahir_ibu", "tli"},
         {"tgl_lahir_ibu", "tglli"},
         {"pekerjaan_ibu", "pi"},
         {"no_akte_nikah", "nan"},
         {"tgl_pengembalaan", "tglp"},
         {"jam_pengembalaan", "jamp"},
         {"tgl_pelaksanaan", "tglpe"},
         {"jam_pelaksanaan", "jampe"},
         {"dilayani_oleh", "do"},
         {"no_surat_gereja_luar", "nsgl"},
         {"nama_gereja", "ng"},
         {"nama_kmj", "nk"},
         {"cp_kartu_warga_jemaat", "ckwj"},
         {"cp_akte_lahir", "cal"},
         {"cp_srt_nkh_grj", "csng"},
         {"cp_akt_nkh_capil", "canc"},
         {"biaya_admin", "ba"},
         {"no_tlp", "ntp"},
         {"sekpel", "se"},
         {"validasi", "va"},
         {"username", "un"}}};
    return k;
}

// Parameter names belong to their kind: here "ni" is `nama_ibu`, while in the baptism kind it is
// `nij`. A value map is therefore only valid for the kind it was built for.
const Kind &catechism() {
    static const Kind k{"daftar_katekisasi_sidi", "KTS",
        {{"no_reg", "nr"},
         {"internal_eksternal", "ie"},
         {"nij", "nij"},
         {"nama_sidi", "ns"},
         {"tmpt_lahir_sidi", "tls"},
         {"tgl_lahir_sidi", "tglls"},
         {"tmpt_baptis", "tb"},
         {"tgl_baptis", "tglb"},
         {"alamat_sidi", "as"},
         {"no_tlp_sidi", "nts"},
         {"sekpel_sidi", "ss"},
         {"no_surat_gereja_luar", "nsgl"},
         {"asal_gereja_agama_sidi", "agas"},
         {"nij_ayah", "nija"},
         {"nama_ayah", "na"},
         {"tmpt_lahir_ayah", "tla"},
         {"tgl_lahir_ayah", "tglla"},
         {"pekerjaan_ayah", "pa"},
         {"alamat_ayah", "aa"},
         {"sekpel_ayah", "sa"},
         {"no_tlp_ayah", "nta"},
         {"asal_gereja_agama_ayah", "agaa"},
         {"nij_ibu", "niji"},
         {"nama_ibu", "ni"},
         {"tmpt_lahir_ibu", "tli"},
         {"tgl_lahir_ibu", "tglli"},
         {"pekerjaan_ibu", "pi"},
         {"sekpel_ibu", "si"},
         {"alamat_ibu", "ai"},
         {"no_tlp_ibu", "nti"},
         {"asal_gereja_agama_ibu", "agai"},
         {"tgl_pengembalaan", "tglp"},
         {"jam_pengembalaan", "jamp"},
         {"tgl_pelaksanaan", "tglpe"},
         {"jam_pelaksanaan", "jampe"},
         {"dilayani_oleh", "do"},
         {"cp_kartu_warga_jemaat", "ckwj"},
         {"cp_akte_lahir", "cal"},
         {"cp_td_pengenal", "ctp"},
         {"2_lbr_pas_foto", "2lpf"},
         {"cp_srt_bpts", "csb"},
         {"srt_pernyataan", "sp"},
         {"biaya_admin", "ba"},
         {"validasi", "va"},
         {"pekerjaan_sidi", "ps"},
         {"username", "un"}}};
    return k;
}

// There is no single `internal_eksternal` column here; the status is stored per person through the
// `ineks_*` columns. `foto` can carry bytes, which `bind` sends as a blob.
const Kind &marriage() {
    static const Kind k{"daftar_nikah", "NKH",
        {{"no_reg", "nr"},
         {"nij_pria", "nijp"},
         {"tmpt_lahir_pria", "tlp"},
         {"tgl_lahir_pria", "tgllp"},
         {"pekerjaan_pria", "pp"},
         {"alamat_pria", "ap"},
         {"sekpel_pria", "sp"},
         {"no_tlp_pria", "ntp"},
         {"jemaat_pria", "jp"},
         {"tmpt_baptis_pria", "tbp"},
         {"tgl_baptis_pria", "tglbp"},
         {"tmpt_sidi_pria", "tsp"},
         {"tgl_sidi_pria", "tglsp"},
         {"suku_bangsa_pria", "sbp"},
         {"nij_wanita", "nijw"},
         {"tmpt_lahir_wanita", "tlw"},
         {"tgl_lahir_wanita", "tgllw"},
         {"pekerjaan_wanita", "pw"},
         {"alamat_wanita", "aw"},
         {"sekpel_wanita", "sw"},
         {"no_tlp_wanita", "ntw"},
         {"jemaat_wanita", "jw"},
         {"tmpt_baptis_wanita", "tbw"},
         {"tgl_baptis_wanita", "tglbw"},
         {"tmpt_sidi_wanita", "tsw"},
         {"tgl_sidi_wanita", "tglsw"},
         {"suku_bangsa_wanita", "sbw"},
         {"nij_ayah_pria", "nijap"},
         {"nama_ayah_pria", "nap"},
         {"tmpt_lahir_ayah_pria", "tlap"},
         {"tgl_lahir_ayah_pria", "tgllap"},
         {"nij_ibu_pria", "nijip"},
         {"nama_ibu_pria", "nip"},
         {"tmpt_lahir_ibu_pria", "tlip"},
         {"tgl_lahir_ibu_pria", "tgllip"},
         {"nama_wali_pria", "nwp"},
         {"tmpt_lahir_wali_pria", "tlwp"},
         {"tgl_lahir_wali_pria", "tgllwp"},
         {"nij_ayah_wanita", "nijaw"},
         {"nama_ayah_wanita", "naw"},
         {"tmpt_lahir_ayah_wanita", "tlaw"},
         {"tgl_lahir_ayah_wanita", "tgllaw"},
         {"nij_ibu_wanita", "nijiw"},
         {"nama_ibu_wanita", "niw"},
         {"tmpt_lahir_ibu_wanita", "tliw"},
         {"tgl_lahir_ibu_wanita", "tglliw"},
         {"nama_wali_wanita", "nww"},
         {"tmpt_lahir_wali_wanita", "tlww"},
         {"tgl_lahir_wali_wanita", "tgllww"},
         {"nama_saksi_pria", "nsp"},
         {"umur_saksi_pria", "usp"},
         {"pekerjaan_saksi_pria", "psp"},
         {"alamat_saksi_pria", "asp"},
         {"nama_saksi_wanita", "nsw"},
         {"umur_saksi_wanita", "usw"},
         {"pekerjaan_saksi_wanita", "psw"},
         {"alamat_saksi_wanita", "asw"},
         {"tmpt_capil", "tc"},
         {"tgl_capil", "tglc"},
         {"jam_capil", "jamc"},
         {"dilayani_oleh_capil", "doc"},
         {"tmpt_pemberkatan", "tp"},
         {"tgl_pemberkatan", "tglp"},
         {"jam_pemberkatan", "jamp"},
         {"dilayani_oleh_pemberkatan", "dop"},
         {"tmpt_pengembalaan", "tpe"},
         {"tgl_pengembalaan", "tglpe"},
         {"validasi", "va"},
         {"ineks_pria", "ip"},
         {"ineks_wanita", "iw"},
         {"ineks_ortu_pria", "iop"},
         {"ineks_ortu_wanita", "iow"},
         {"foto", "fo"},
         {"nama_pria", "np"},
         {"nama_wanita", "nw"},
         {"username", "un"}}};
    return k;
}
// clang-format on

QString number(qint64 sequence, const QDate &day, const QString &suffix) {
    // For example, sequence 42 with suffix "BPT" gives "42/" + Fmt::codeDate(day) + "/BPT", the
    // same date part and suffix that `codeOf` puts in the numbering pattern.
    return QString::number(sequence) + QLatin1Char('/') + Fmt::codeDate(day) + QLatin1Char('/') + suffix;
}

namespace {
// The numbering code for the kind's `no_reg` on `day`: the pattern joins the sequence, the coded
// date and the kind's suffix with slashes, matching the shape `number` builds.
Numbering::Code codeOf(const Kind &kind, const QDate &day) {
    return {kind.table, "no_reg", "#####/" + Fmt::codeDate(day) + "/" + kind.suffix, 10000};
}
}  // namespace

// A null keeps its own type. A null with no valid type is bound as a null string. Dates, times and
// byte arrays are bound with their own types; anything else, such as numbers, is sent as its text
// form.
void bind(TQuery &q, const QString &param, const QVariant &value) {
    Param &p = q.param(param);
    if (value.isNull()) {
        p.setNull(value.metaType().isValid() ? value.metaType() : QMetaType::fromType<QString>());
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QDate: p.setDate(value.toDate()); break;
    case QMetaType::QTime: p.setTime(value.toTime()); break;
    case QMetaType::QByteArray: p.setBlob(value.toByteArray()); break;
    default: p.setText(value.toString()); break;
    }
}

// With `tooLong` "nama_baptis" and `limit` 50, the message names `nama_baptis` and 50 characters.
QString tooLongMessage(const Saved &s) {
    return QStringLiteral("Maaf...Isian %1 terlalu panjang, paling banyak %2 karakter. Data tidak disimpan!")
        .arg(s.tooLong)
        .arg(s.limit);
}

namespace {

// The text columns' lengths of a table, read once.
const QHash<QString, int> &lengths(TDM &dm, const QString &table) {
    // Filled once per table for the life of the process, so a schema change is only seen after a
    // restart. Reading a table the first time reuses `QSek`, which discards whatever that query
    // held.
    static QHash<QString, QHash<QString, int>> cache;
    auto it = cache.find(table);
    if (it != cache.end()) return *it;
    TQuery &q = dm.QSek;
    q.clear();
    q.add("select column_name,character_maximum_length from information_schema.columns");
    q.add("where table_schema=database() and table_name=:tn and character_maximum_length is not null");
    q.param("tn").setText(table);
    q.open();
    QHash<QString, int> l;
    // Names are lower-cased so that `save`'s lookup with `column.toLower()` matches regardless of
    // the schema's case.
    for (int i = 0; i < q.recordCount(); ++i) l.insert(q.value(i, 0).asString().toLower(), int(q.value(i, 1).asInteger()));
    return *cache.insert(table, l);
}

// If no row carries the shown number, `save` takes the insert path and generates a new one.
bool exists(TDM &dm, const Kind &kind, const QString &shown) {
    TQuery &q = dm.QSek;
    q.clear();
    q.add("select no_reg from " + kind.table);
    q.add("where no_reg=:nr");
    q.param("nr").setText(shown);
    q.open();
    return !q.isEmpty();
}

// An insert names every column, including `no_reg`; an update sets all but `no_reg` and selects
// the row by it. In both cases `nr` is bound separately as text.
void write(TDM &dm, const Kind &kind, bool insert, const QString &nr, const QVariantMap &values) {
    TQuery &q = dm.QSek1;
    q.clear();
    QStringList c, p, set;
    for (const auto &[column, param] : kind.columns) {
        c << column;
        p << QLatin1Char(':') + param;
        if (param != QLatin1String("nr")) set << column + QLatin1String("=:") + param;
    }
    if (insert) {
        q.add("insert into " + kind.table + "(" + c.join(',') + ")");
        q.add("values(" + p.join(',') + ")");
    } else {
        q.add("update " + kind.table + " set " + set.join(','));
        q.add("where no_reg=:nr");
    }
    for (const auto &[column, param] : kind.columns) {
        if (param == QLatin1String("nr")) continue;
        // A missing value throws instead of being bound as null, so the form's `values()` must
        // supply every parameter of the kind except "nr".
        if (!values.contains(param)) throw DbError("no value for :" + param + " of " + kind.table);
        bind(q, param, values.value(param));
    }
    q.param("nr").setText(nr);
    q.execute();
}

}  // namespace

Saved save(TDM &dm, const Kind &kind, const QString &shown, const QVariantMap &values, const QDate &today,
           const Effect &before, const Effect &after) {
    Saved s;
    const QHash<QString, int> &limit = lengths(dm, kind.table);
    // Only values of string type are checked; dates, times and byte arrays pass. A column absent
    // from the schema lengths gets 0, which means no limit. With a limit of 30 and a 31-character
    // value, the first such column is reported and nothing is written. `inserted` and `number` are
    // then left at their defaults.
    for (const auto &[column, param] : kind.columns) {
        const QVariant v = param == QLatin1String("nr") ? QVariant(shown) : values.value(param);
        if (v.typeId() != QMetaType::QString) continue;
        const int max = limit.value(column.toLower(), 0);
        if (max > 0 && v.toString().size() > max && param != QLatin1String("nr")) {
            s.tooLong = column;
            s.limit = max;
            return s;
        }
    }
    // The row and the member change are one transaction; a conflict with
    // another workstation starts the whole save again with a fresh number.
    Transaction::retry(dm.ZConnection1, [&](Transaction &t) {
        // The existence test runs inside the transaction, so each retry decides insert or update
        // again. In both branches `before` runs ahead of the write and `after` follows it. On
        // insert, `before` runs even before the number is generated.
        if (exists(dm, kind, shown)) {
            s.inserted = false;
            s.number = shown;
            if (before) before(dm);
            write(dm, kind, false, shown, values);
            if (after) after(dm);
        } else {
            s.inserted = true;
            if (before) before(dm);
            s.number = Numbering::save(dm, codeOf(kind, today),
                                       [&](const QString &code) { write(dm, kind, true, code, values); });
            if (after) after(dm);
        }
        // The commit is reached only when the existence test, the write and both effects returned
        // without throwing.
        t.commit();
    });
    return s;
}

// `nij` and the date are captured by value, so the effect can run later inside `save`'s
// transaction. It marks the member "SUDAH" with the fixed place and the service date; a number
// matching no `detail_kk` row changes nothing.
Effect markBaptised(const QString &nij, const QDate &serviceDate) {
    return [nij, serviceDate](TDM &dm) {
        TQuery &q = dm.QSek1;
        q.clear();
        q.add("update detail_kk set baptis=:ba,tmpt_baptis=:tb,tgl_baptis=:tgl");
        q.add("where nij=:ni");
        q.param("ba").setText("SUDAH");
        q.param("tb").setText(kBaptismPlace);
        q.param("tgl").setDate(serviceDate);
        q.param("ni").setText(nij);
        q.execute();
    };
}

// The church name is read from `gereja` through the same query object before that object is
// cleared for the update. The value is taken from the query's current record.
Effect markConfirmed(const QString &nij) {
    return [nij](TDM &dm) {
        TQuery &q = dm.QSek1;
        q.clear();
        q.add("select nama_gereja from gereja");
        q.open();
        const QString church = q.field("nama_gereja").asString();
        q.clear();
        q.add("update detail_kk set tmpt_sidi=:ts");
        q.add("where nij=:ni");
        q.param("ts").setText(church);
        q.param("ni").setText(nij);
        q.execute();
    };
}

// Any non-empty `validasi` closes the registration, so "Sudah" and "Batal" both lock it.
bool isClosed(const TQuery &row) {
    return !row.field("validasi").asString().isEmpty();
}

// "Sudah" wins when both are set. With neither set, the result is a string-typed null: `bind`
// writes it as a null string, and `save`'s length check passes it as empty text.
QVariant validation(bool done, bool cancelled) {
    if (done) return QStringLiteral("Sudah");
    if (cancelled) return QStringLiteral("Batal");
    return QVariant(QMetaType::fromType<QString>());
}

}  // namespace Registrations
