/*
 * Describes the pastor, vicar and practice-student registers as data. Each field ties a table
 * column to its parameter names, caption, control, group box and kind. named derives a register's
 * screen names, titles, messages and filters from its noun and number, and each make function adds
 * the fields and SQL. Each register is built once on first use. RegisterStore runs its select,
 * insert, update and delete statements through the data module's Q4, and bind fills every
 * parameter from a map keyed by column name.
 */
#include "officers/registers.h"

#include <stdexcept>

#include "core/dm.h"
#include "core/query.h"

namespace Officers {

namespace {

// Builds a field in the order column, parameters, caption, control, kind, group, reset; reset
// defaults to an empty text.
RegisterField text(const char *column, QStringList params, const char *caption, const char *control,
                   const char *group, FieldKind kind = FieldKind::Text, const char *reset = "") {
    return {QString::fromUtf8(column), params,           QString::fromUtf8(caption), QString::fromUtf8(control),
            kind,                      QString::fromUtf8(group), QString::fromUtf8(reset)};
}
// A text field of kind Upper.
RegisterField upper(const char *column, QStringList params, const char *caption, const char *control,
                    const char *group) {
    return text(column, std::move(params), caption, control, group, FieldKind::Upper);
}
// The parameter comes from the column name: tgl_lahir binds as tgl, tgl_mulai as tm, and any other
// column, tgl_selesai included, as ts.
RegisterField date(const char *column, const char *caption, const char *control, const char *group) {
    const char *param = QByteArray(column) == "tgl_lahir"   ? "tgl"
                        : QByteArray(column) == "tgl_mulai" ? "tm"
                                                            : "ts";
    return text(column, {param}, caption, control, group, FieldKind::Date);
}
// Status is bound as sa and shown in RadioGroup1.
RegisterField status(const char *group) {
    return text("sts_aktif", {"sa"}, "Status", "RadioGroup1", group, FieldKind::Status);
}
// The photo is bound as fo, which bind passes as a blob.
RegisterField photo(const char *group) {
    return text("foto", {"fo"}, "Photo", "Image1", group, FieldKind::Photo);
}
// ktp is bound as kt; only the caption and control differ per register.
RegisterField ktp(const char *caption, const char *control, const char *group) {
    return text("ktp", {"kt"}, caption, control, group);
}

// Group box titles, with the spaces kept for display.
const char *const kIdentity = " Identitas ";
const char *const kFamily = " Anggota Keluarga ";
const char *const kIn = " Masuk ";
const char *const kOut = " Keluar ";
const char *const kDocs = " Dokumentasi ";

// The names a register takes from its noun ("Pendeta") and its number
// ("NIP"): its screens, their titles, the messages of a save, the filters of
// its search (by the name, with the name's caption and parameter, and by
// status); the rest is set by the register.
struct Name {
    const char *column, *param, *caption;  // "nama_pdt", "np", "Nama Pendeta"
};
// The noun's spaces are removed for object names. "Mahasiswa Praktek" gives the editor
// FMahasiswaPraktek and the search FCariMahasiswaPraktek. Other defaults are the save button
// SpeedButton1, the photo reset button Button2, a status filter and a name filter.
Register named(const QString &noun, const QString &number, const char *table, const char *keyColumn,
               const Name &name, const QStringList &statuses) {
    Register r;
    r.key = noun;
    r.table = table;
    r.keyColumn = keyColumn;
    r.nameColumn = name.column;
    const QString word = QString(noun).remove(QLatin1Char(' '));
    r.editorName = "F" + word;
    r.editorTitle = "Master >> " + noun;
    r.searchName = "FCari" + word;
    r.searchTitle = r.editorTitle + " >> Pencarian";
    r.saveButton = "SpeedButton1";
    r.photoResetButton = "Button2";
    r.statuses = statuses;
    // For pastors this is "where nip=:ni". update appends it to updateSql, and ni is bound from
    // the key field.
    r.updateWhere = QStringLiteral("where %1=:ni").arg(keyColumn);
    r.insertedMessage = "Data " + noun + " Baru berhasil di-input";
    r.changeWarning = "Maaf..." + number + " Sudah ada!, Anda masuk dalam mode: Perubahan Data";
    r.updatedMessage = "Data " + noun + " berhasil di-ubah";
    // The name filter for pastors reads "where nama_pdt like :np".
    r.byName = {name.caption, QStringLiteral("where %1 like :%2").arg(name.column, name.param), name.param, {}};
    r.byChoice = {"Status", "where sts_aktif=:sa", "sa", statuses};
    return r;
}

// The place and date of birth.
QList<RegisterField> born(const char *placeControl) {
    // tmp_lahir binds as tl; the birth date binds as tgl through date().
    return {text("tmp_lahir", {"tl"}, "Tempat Lahir", placeControl, kIdentity),
            date("tgl_lahir", "Tgl.Lahir", "DateTimePicker1", kIdentity)};
}

// The arrival and departure of pastors and vicars: dates, where from and
// where to, with their decrees.
QList<RegisterField> transfers(const char *in, const char *out) {
    // in and out name the group boxes; vicars put both sides in the documentation box.
    return {
        date("tgl_mulai", "Tgl.Mulai", "DateTimePicker2", in),
        date("tgl_selesai", "Tgl.Selesai", "DateTimePicker3", out),
        upper("pindah_dari", {"pd"}, "Mutasi Dari", "Edit12", in),
        text("no_sk_masuk", {"nsm"}, "No. SK", "Edit13", in),
        upper("pindah_ke", {"pk"}, "Mutasi Ke", "Edit14", out),
        text("no_sk_keluar", {"nsk"}, "No. SK", "Edit15", out),
    };
}

// Pastors change the default photo reset button, replace the status filter with a position filter,
// and set ordered.
Register makePastors() {
    Register r = named("Pendeta", "NIP", "pendeta", "nip", {"nama_pdt", "np", "Nama Pendeta"},
                       {"Aktif", "Mutasi", "Emeritus"});
    r.photoResetButton = "Button5";
    r.fields = {
        text("nip", {"ni"}, "Nomor Induk Pendeta (NIP)", "Edit1", kIdentity),
        upper("nama_pdt", {"np"}, "Nama Pendeta", "Edit2", kIdentity),
        upper("nama_istri_suami", {"nis"}, "Nama Istri/Suami", "Edit3", kFamily),
        text("jml_anak", {"ja"}, "Jumlah Anak", "Edit4", kFamily, FieldKind::Text, "0"),
    };
    r.fields << born("Edit11") << status(kIdentity) << transfers(kIn, kOut) << photo(kIdentity);
    // The children's fields are built as empty Upper fields and then overwritten. For i = 1 this
    // gives nama_anak_1, parameter na1 and Edit5; for i = 6 it gives nama_anak_6, na6 and Edit10.
    for (int i = 1; i <= 6; ++i) {
        RegisterField f = upper("", {}, "", "", kFamily);
        f.column = QStringLiteral("nama_anak_%1").arg(i);
        f.params = {QStringLiteral("na%1").arg(i)};
        f.caption = QStringLiteral("Nama Anak %1").arg(i);
        f.control = QStringLiteral("Edit%1").arg(4 + i);
        r.fields << f;
    }
    r.fields << text("jabatan", {"jb"}, "Jabatan", "ComboBox1", kIdentity, FieldKind::Combo)
             << ktp("No. KTP", "Edit16", kIdentity);
    // Every parameter named here must be un or belong to a field, or bind throws logic_error.
    r.insertSql =
        "insert into pendeta(nip,nama_pdt,nama_istri_suami,jml_anak,tmp_lahir,tgl_lahir,sts_aktif,tgl_mulai,"
        "tgl_selesai,pindah_dari,no_sk_masuk,pindah_ke,no_sk_keluar,foto,nama_anak_1,nama_anak_2,nama_anak_3,"
        "nama_anak_4,nama_anak_5,nama_anak_6,jabatan,ktp,username)values(:ni,:np,:nis,:ja,:tl,:tgl,:sa,:tm,:ts,"
        ":pd,:nsm,:pk,:nsk,:fo,:na1,:na2,:na3,:na4,:na5,:na6,:jb,:kt,:un)";
    // There is no where clause here; update appends updateWhere. The key column is not set and is
    // only matched.
    r.updateSql =
        "update pendeta set nama_pdt=:np,nama_istri_suami=:nis,jml_anak=:ja,tmp_lahir=:tl,tgl_lahir=:tgl,"
        "sts_aktif=:sa,tgl_mulai=:tm,tgl_selesai=:ts,pindah_dari=:pd,no_sk_masuk=:nsm,pindah_ke=:pk,"
        "no_sk_keluar=:nsk,foto=:fo,nama_anak_1=:na1,nama_anak_2=:na2,nama_anak_3=:na3,nama_anak_4=:na4,"
        "nama_anak_5=:na5,nama_anak_6=:na6,jabatan=:jb,ktp=:kt,username=:un";
    r.photoResetError =
        "Foto tidak dapat di-Reset! Silahkan Masukkan Foto Default Terlebih dahulu. Form Pendeta akan tertutup";
    r.byChoice = {"Jabatan", "where jabatan=:jb", "jb", {"KMJ", "PJ", "Honorer"}};
    r.ordered = true;
    return r;
}

// Vicars keep the default status filter and photo reset button.
Register makeVicars() {
    Register r = named("Vikaris", "NIV", "vikaris", "niv", {"nama_vik", "nv", "Nama Vikaris"},
                       {"Aktif", "Mutasi", "Peneguhan"});
    r.fields = {
        text("niv", {"ni"}, "Nomor Induk Vikaris (NIV)", "Edit1", kIdentity),
        upper("nama_vik", {"nv"}, "Nama Vikaris", "Edit2", kIdentity),
    };
    r.fields << born("Edit3") << text("masa_vik_ke", {"mvk"}, "Masa Vikaris", "Edit4", kIdentity)
             << status(kIdentity) << transfers(kDocs, kDocs) << photo(kIdentity)
             << ktp("No. KTP", "Edit5", kIdentity);
    r.insertSql =
        "insert into vikaris(niv,nama_vik,tmp_lahir,tgl_lahir,masa_vik_ke,sts_aktif,tgl_mulai,tgl_selesai,"
        "pindah_dari,no_sk_masuk,pindah_ke,no_sk_keluar,foto,ktp,username)values(:ni,:nv,:tl,:tgl,:mvk,:sa,"
        ":tm,:ts,:pd,:nsm,:pk,:nsk,:fo,:kt,:un)";
    r.updateSql =
        "update vikaris set nama_vik=:nv,tmp_lahir=:tl,tgl_lahir=:tgl,masa_vik_ke=:mvk,sts_aktif=:sa,"
        "tgl_mulai=:tm,tgl_selesai=:ts,pindah_dari=:pd,no_sk_masuk=:nsm,pindah_ke=:pk,no_sk_keluar=:nsk,"
        "foto=:fo,ktp=:kt,username=:un";
    r.photoResetError =
        "Foto tidak dapat di-Reset! Silahkan Masukkan Foto Default Terlebih dahulu. Form Vikaris akan tertutup";
    return r;
}

// Students override the insert message and the save button. The name field carries two parameters,
// na for insert and nm for update, and both are bound from the column nama.
Register makeStudents() {
    Register r = named("Mahasiswa Praktek", "NIM", "mhs_praktek", "nim", {"nama", "na", "Nama Mahasiswa"},
                       {"Aktif", "Selesai"});
    r.insertedMessage = "Data Mahasiswa Praktek berhasil di-input";
    r.saveButton = "SpeedButton2";
    r.fields = {
        text("nim", {"ni"}, "Nomor Induk Mahasiswa (NIM)", "Edit1", kIdentity),
        upper("nama", {"na", "nm"}, "Nama Mahasiswa", "Edit2", kIdentity),
    };
    r.fields << born("Edit3") << text("no_surat_praktek", {"nsp"}, "No.Surat Praktek", "Edit6", kDocs)
             << status(kIdentity) << date("tgl_mulai", "Tgl.Mulai", "DateTimePicker2", kDocs)
             << date("tgl_selesai", "Tgl.Selesai", "DateTimePicker3", kDocs)
             << upper("kampus", {"ka"}, "Kampus", "Edit4", kIdentity) << photo(kIdentity)
             << ktp("No.KTP", "Edit5", kIdentity);
    r.insertSql =
        "insert into mhs_praktek(nim,nama,tmp_lahir,tgl_lahir,no_surat_praktek,sts_aktif,tgl_mulai,tgl_selesai,"
        "kampus,foto,ktp,username)values(:ni,:na,:tl,:tgl,:nsp,:sa,:tm,:ts,:ka,:fo,:kt,:un)";
    r.updateSql =
        "update mhs_praktek set nama=:nm,tmp_lahir=:tl,tgl_lahir=:tgl,sts_aktif=:sa,tgl_mulai=:tm,"
        "tgl_selesai=:ts,no_surat_praktek=:nsp,foto=:fo,ktp=:kt,kampus=:ka,username=:un";
    r.photoResetError =
        "Foto tidak dapat di-Reset! Silahkan Masukkan Foto Default Terlebih dahulu. Form Mahasiswa Praktek akan "
        "tertutup";
    return r;
}

// Binds every parameter the statement names from the column values.
void bind(TDM &dm, const Register &r, TQuery &q, const QVariantMap &values) {
    // Walks the parameters the statement names. un always takes the user name. Any other parameter
    // takes the value of the last field listing it (the loop does not stop at the first match),
    // converted by kind: Photo as a blob, Date as a date, every other kind as text. A parameter
    // with no owning field, or a column missing from values, throws before execution.
    for (const QString &name : q.paramNames()) {
        if (name == QLatin1String("un")) {
            q.param(name).setText(dm.userName);
            continue;
        }
        const RegisterField *f = nullptr;
        for (const RegisterField &candidate : r.fields)
            if (candidate.params.contains(name)) f = &candidate;
        if (!f || !values.contains(f->column))
            throw std::logic_error(QStringLiteral("no value for %1 parameter %2").arg(r.table, name).toStdString());
        const QVariant v = values.value(f->column);
        if (f->kind == FieldKind::Photo)
            q.param(name).setBlob(v.toByteArray());
        else if (f->kind == FieldKind::Date)
            q.param(name).setDate(v.toDate());
        else
            q.param(name).setText(v.toString());
    }
}

}  // namespace

// The first field with that column, or null when there is none.
const RegisterField *Register::field(const QString &column) const {
    for (const RegisterField &f : fields)
        if (f.column == column) return &f;
    return nullptr;
}

// A function-local static, built on the first call and shared afterwards.
const Register &pastors() {
    static const Register r = makePastors();
    return r;
}
const Register &vicars() {
    static const Register r = makeVicars();
    return r;
}
const Register &students() {
    static const Register r = makeStudents();
    return r;
}

namespace RegisterStore {

namespace {
// The store's statement, cleared, with its first line.
TQuery &statement(TDM &dm, const QString &first) {
    // Every store operation reuses Q4 and clears it first, so each call discards what Q4 held
    // before.
    TQuery &q = dm.Q4;
    q.clear();
    q.add(first);
    return q;
}
}  // namespace

// True when at least one row carries the number in the key column.
bool exists(TDM &dm, const Register &r, const QString &number) {
    TQuery &q = statement(dm, "select * from " + r.table);
    q.add("where " + r.keyColumn + "=:ni");
    q.param("ni").setText(number);
    q.open();
    return !q.isEmpty();
}

// bind can throw, and then nothing is executed.
void insert(TDM &dm, const Register &r, const QVariantMap &values) {
    TQuery &q = statement(dm, r.insertSql);
    bind(dm, r, q, values);
    q.execute();
}

// The where line is added before binding, so its ni parameter is bound with the rest.
void update(TDM &dm, const Register &r, const QVariantMap &values) {
    TQuery &q = statement(dm, r.updateSql);
    q.add(r.updateWhere);
    bind(dm, r, q, values);
    q.execute();
}

// Deletes every row of the table whose key column equals the number.
void remove(TDM &dm, const Register &r, const QString &number) {
    TQuery &q = statement(dm, "delete from " + r.table + " where " + r.keyColumn + "=:ni");
    q.param("ni").setText(number);
    q.execute();
}

}  // namespace RegisterStore

}  // namespace Officers
