#include "officers/registers.h"

#include <stdexcept>

#include "core/dm.h"
#include "core/query.h"

namespace Officers {

namespace {

RegisterField text(const char *column, QStringList params, const char *caption, const char *control,
                   const char *group, FieldKind kind = FieldKind::Text, const char *reset = "") {
    return {QString::fromUtf8(column), params,           QString::fromUtf8(caption), QString::fromUtf8(control),
            kind,                      QString::fromUtf8(group), QString::fromUtf8(reset)};
}
RegisterField upper(const char *column, QStringList params, const char *caption, const char *control,
                    const char *group) {
    return text(column, std::move(params), caption, control, group, FieldKind::Upper);
}
RegisterField date(const char *column, const char *caption, const char *control, const char *group) {
    const char *param = QByteArray(column) == "tgl_lahir"   ? "tgl"
                        : QByteArray(column) == "tgl_mulai" ? "tm"
                                                            : "ts";
    return text(column, {param}, caption, control, group, FieldKind::Date);
}
RegisterField status(const char *group) {
    return text("sts_aktif", {"sa"}, "Status", "RadioGroup1", group, FieldKind::Status);
}
RegisterField photo(const char *group) {
    return text("foto", {"fo"}, "Photo", "Image1", group, FieldKind::Photo);
}
RegisterField ktp(const char *caption, const char *control, const char *group) {
    return text("ktp", {"kt"}, caption, control, group);
}

const char *const kIdentity = " Identitas ";
const char *const kFamily = " Anggota Keluarga ";
const char *const kIn = " Masuk ";
const char *const kOut = " Keluar ";
const char *const kDocs = " Dokumentasi ";

Register makePastors() {
    Register r;
    r.key = "Pendeta";
    r.table = "pendeta";
    r.keyColumn = "nip";
    r.nameColumn = "nama_pdt";
    r.editorName = "FPendeta";
    r.editorTitle = "Master >> Pendeta";
    r.searchName = "FCariPendeta";
    r.searchTitle = "Master >> Pendeta >> Pencarian";
    r.saveButton = "SpeedButton1";
    r.photoResetButton = "Button5";
    r.statuses = {"Aktif", "Mutasi", "Emeritus"};
    r.fields = {
        text("nip", {"ni"}, "Nomor Induk Pendeta (NIP)", "Edit1", kIdentity),
        upper("nama_pdt", {"np"}, "Nama Pendeta", "Edit2", kIdentity),
        upper("nama_istri_suami", {"nis"}, "Nama Istri/Suami", "Edit3", kFamily),
        text("jml_anak", {"ja"}, "Jumlah Anak", "Edit4", kFamily, FieldKind::Text, "0"),
        text("tmp_lahir", {"tl"}, "Tempat Lahir", "Edit11", kIdentity),
        date("tgl_lahir", "Tgl.Lahir", "DateTimePicker1", kIdentity),
        status(kIdentity),
        date("tgl_mulai", "Tgl.Mulai", "DateTimePicker2", kIn),
        date("tgl_selesai", "Tgl.Selesai", "DateTimePicker3", kOut),
        upper("pindah_dari", {"pd"}, "Mutasi Dari", "Edit12", kIn),
        text("no_sk_masuk", {"nsm"}, "No. SK", "Edit13", kIn),
        upper("pindah_ke", {"pk"}, "Mutasi Ke", "Edit14", kOut),
        text("no_sk_keluar", {"nsk"}, "No. SK", "Edit15", kOut),
        photo(kIdentity),
    };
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
    r.insertSql =
        "insert into pendeta(nip,nama_pdt,nama_istri_suami,jml_anak,tmp_lahir,tgl_lahir,sts_aktif,tgl_mulai,"
        "tgl_selesai,pindah_dari,no_sk_masuk,pindah_ke,no_sk_keluar,foto,nama_anak_1,nama_anak_2,nama_anak_3,"
        "nama_anak_4,nama_anak_5,nama_anak_6,jabatan,ktp,username)values(:ni,:np,:nis,:ja,:tl,:tgl,:sa,:tm,:ts,"
        ":pd,:nsm,:pk,:nsk,:fo,:na1,:na2,:na3,:na4,:na5,:na6,:jb,:kt,:un)";
    r.updateSql =
        "update pendeta set nama_pdt=:np,nama_istri_suami=:nis,jml_anak=:ja,tmp_lahir=:tl,tgl_lahir=:tgl,"
        "sts_aktif=:sa,tgl_mulai=:tm,tgl_selesai=:ts,pindah_dari=:pd,no_sk_masuk=:nsm,pindah_ke=:pk,"
        "no_sk_keluar=:nsk,foto=:fo,nama_anak_1=:na1,nama_anak_2=:na2,nama_anak_3=:na3,nama_anak_4=:na4,"
        "nama_anak_5=:na5,nama_anak_6=:na6,jabatan=:jb,ktp=:kt,username=:un";
    r.updateWhere = "where nip=:ni";
    r.insertedMessage = "Data Pendeta Baru berhasil di-input";
    r.changeWarning = "Maaf...NIP Sudah ada!, Anda masuk dalam mode: Perubahan Data";
    r.updatedMessage = "Data Pendeta berhasil di-ubah";
    r.photoResetError =
        "Foto tidak dapat di-Reset! Silahkan Masukkan Foto Default Terlebih dahulu. Form Pendeta akan tertutup";
    r.byName = {"Nama Pendeta", "where nama_pdt like :np", "np", {}};
    r.byChoice = {"Jabatan", "where jabatan=:jb", "jb", {"KMJ", "PJ", "Honorer"}};
    r.ordered = true;
    return r;
}

// The arrival and departure fields that vicars share with pastors.
QList<RegisterField> transfers(const char *group) {
    return {
        date("tgl_mulai", "Tgl.Mulai", "DateTimePicker2", group),
        date("tgl_selesai", "Tgl.Selesai", "DateTimePicker3", group),
        upper("pindah_dari", {"pd"}, "Mutasi Dari", "Edit12", group),
        text("no_sk_masuk", {"nsm"}, "No. SK", "Edit13", group),
        upper("pindah_ke", {"pk"}, "Mutasi Ke", "Edit14", group),
        text("no_sk_keluar", {"nsk"}, "No. SK", "Edit15", group),
    };
}

Register makeVicars() {
    Register r;
    r.key = "Vikaris";
    r.table = "vikaris";
    r.keyColumn = "niv";
    r.nameColumn = "nama_vik";
    r.editorName = "FVikaris";
    r.editorTitle = "Master >> Vikaris";
    r.searchName = "FCariVikaris";
    r.searchTitle = "Master >> Vikaris >> Pencarian";
    r.saveButton = "SpeedButton1";
    r.photoResetButton = "Button2";
    r.statuses = {"Aktif", "Mutasi", "Peneguhan"};
    r.fields = {
        text("niv", {"ni"}, "Nomor Induk Vikaris (NIV)", "Edit1", kIdentity),
        upper("nama_vik", {"nv"}, "Nama Vikaris", "Edit2", kIdentity),
        text("tmp_lahir", {"tl"}, "Tempat Lahir", "Edit3", kIdentity),
        date("tgl_lahir", "Tgl.Lahir", "DateTimePicker1", kIdentity),
        text("masa_vik_ke", {"mvk"}, "Masa Vikaris", "Edit4", kIdentity),
        status(kIdentity),
    };
    r.fields << transfers(kDocs);
    r.fields << photo(kIdentity) << ktp("No. KTP", "Edit5", kIdentity);
    r.insertSql =
        "insert into vikaris(niv,nama_vik,tmp_lahir,tgl_lahir,masa_vik_ke,sts_aktif,tgl_mulai,tgl_selesai,"
        "pindah_dari,no_sk_masuk,pindah_ke,no_sk_keluar,foto,ktp,username)values(:ni,:nv,:tl,:tgl,:mvk,:sa,"
        ":tm,:ts,:pd,:nsm,:pk,:nsk,:fo,:kt,:un)";
    r.updateSql =
        "update vikaris set nama_vik=:nv,tmp_lahir=:tl,tgl_lahir=:tgl,masa_vik_ke=:mvk,sts_aktif=:sa,"
        "tgl_mulai=:tm,tgl_selesai=:ts,pindah_dari=:pd,no_sk_masuk=:nsm,pindah_ke=:pk,no_sk_keluar=:nsk,"
        "foto=:fo,ktp=:kt,username=:un";
    r.updateWhere = "where niv=:ni";
    r.insertedMessage = "Data Vikaris Baru berhasil di-input";
    r.changeWarning = "Maaf...NIV Sudah ada!, Anda masuk dalam mode: Perubahan Data";
    r.updatedMessage = "Data Vikaris berhasil di-ubah";
    r.photoResetError =
        "Foto tidak dapat di-Reset! Silahkan Masukkan Foto Default Terlebih dahulu. Form Vikaris akan tertutup";
    r.byName = {"Nama Vikaris", "where nama_vik like :nv", "nv", {}};
    r.byChoice = {"Status", "where sts_aktif=:sa", "sa", r.statuses};
    return r;
}

Register makeStudents() {
    Register r;
    r.key = "Mahasiswa Praktek";
    r.table = "mhs_praktek";
    r.keyColumn = "nim";
    r.nameColumn = "nama";
    r.editorName = "FMahasiswaPraktek";
    r.editorTitle = "Master >> Mahasiswa Praktek";
    r.searchName = "FCariMahasiswaPraktek";
    r.searchTitle = "Master >> Mahasiswa Praktek >> Pencarian";
    r.saveButton = "SpeedButton2";
    r.photoResetButton = "Button2";
    r.statuses = {"Aktif", "Selesai"};
    r.fields = {
        text("nim", {"ni"}, "Nomor Induk Mahasiswa (NIM)", "Edit1", kIdentity),
        upper("nama", {"na", "nm"}, "Nama Mahasiswa", "Edit2", kIdentity),
        text("tmp_lahir", {"tl"}, "Tempat Lahir", "Edit3", kIdentity),
        date("tgl_lahir", "Tgl.Lahir", "DateTimePicker1", kIdentity),
        text("no_surat_praktek", {"nsp"}, "No.Surat Praktek", "Edit6", kDocs),
        status(kIdentity),
        date("tgl_mulai", "Tgl.Mulai", "DateTimePicker2", kDocs),
        date("tgl_selesai", "Tgl.Selesai", "DateTimePicker3", kDocs),
        upper("kampus", {"ka"}, "Kampus", "Edit4", kIdentity),
        photo(kIdentity),
        ktp("No.KTP", "Edit5", kIdentity),
    };
    r.insertSql =
        "insert into mhs_praktek(nim,nama,tmp_lahir,tgl_lahir,no_surat_praktek,sts_aktif,tgl_mulai,tgl_selesai,"
        "kampus,foto,ktp,username)values(:ni,:na,:tl,:tgl,:nsp,:sa,:tm,:ts,:ka,:fo,:kt,:un)";
    r.updateSql =
        "update mhs_praktek set nama=:nm,tmp_lahir=:tl,tgl_lahir=:tgl,sts_aktif=:sa,tgl_mulai=:tm,"
        "tgl_selesai=:ts,no_surat_praktek=:nsp,foto=:fo,ktp=:kt,kampus=:ka,username=:un";
    r.updateWhere = "where nim=:ni";
    r.insertedMessage = "Data Mahasiswa Praktek berhasil di-input";
    r.changeWarning = "Maaf...NIM Sudah ada!, Anda masuk dalam mode: Perubahan Data";
    r.updatedMessage = "Data Mahasiswa Praktek berhasil di-ubah";
    r.photoResetError =
        "Foto tidak dapat di-Reset! Silahkan Masukkan Foto Default Terlebih dahulu. Form Mahasiswa Praktek akan "
        "tertutup";
    r.byName = {"Nama Mahasiswa", "where nama like :na", "na", {}};
    r.byChoice = {"Status", "where sts_aktif=:sa", "sa", r.statuses};
    return r;
}

// Binds every parameter the statement names from the column values.
void bind(TDM &dm, const Register &r, TQuery &q, const QVariantMap &values) {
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

const RegisterField *Register::field(const QString &column) const {
    for (const RegisterField &f : fields)
        if (f.column == column) return &f;
    return nullptr;
}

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

bool exists(TDM &dm, const Register &r, const QString &number) {
    TQuery &q = dm.Q4;
    q.clear();
    q.add("select * from " + r.table);
    q.add("where " + r.keyColumn + "=:ni");
    q.param("ni").setText(number);
    q.open();
    return !q.isEmpty();
}

void insert(TDM &dm, const Register &r, const QVariantMap &values) {
    TQuery &q = dm.Q4;
    q.clear();
    q.add(r.insertSql);
    bind(dm, r, q, values);
    q.execute();
}

void update(TDM &dm, const Register &r, const QVariantMap &values) {
    TQuery &q = dm.Q4;
    q.clear();
    q.add(r.updateSql);
    q.add(r.updateWhere);
    bind(dm, r, q, values);
    q.execute();
}

void remove(TDM &dm, const Register &r, const QString &number) {
    TQuery &q = dm.Q4;
    q.clear();
    q.add("delete from " + r.table + " where " + r.keyColumn + "=:ni");
    q.param("ni").setText(number);
    q.execute();
}

}  // namespace RegisterStore

}  // namespace Officers
