#include "register/households.h"

#include "core/dm.h"
#include "core/numbering.h"
#include "core/query.h"
#include "register/cariwargajemaat.h"
#include "register/rules.h"

namespace Households {

bool exists(TQuery &q, const QString &nik) {
    q.clear();
    q.add("select * from header_kk");
    q.add("where nik=:ni");
    q.param("ni").setText(nik);
    q.open();
    return !q.isEmpty();
}

QString insert(TDM &dm, const QVariantMap &values) {
    return Numbering::save(dm, Register::householdCode(), [&](const QString &nik) {
        TQuery &q = dm.Q2;
        q.clear();
        q.add(
            "insert into header_kk(nik,nama_kk,bpk_ibu_sdr,alamat,tgl_input_daftar,sekpel,foto,username)"
            "values(:ni,:nk,:bis,:al,:tid,:se,:fo,:un)");
        q.param("ni").setText(nik);
        for (const char *p : {"nk", "bis", "al", "tid", "se", "fo", "un"}) q.param(p).setValue(values.value(p));
        q.execute();
    });
}

void update(TQuery &q, const QString &nik, const QVariantMap &values) {
    q.clear();
    q.add(
        "update header_kk set nama_kk=:nk,bpk_ibu_sdr=:bis,alamat=:al,tgl_input_daftar=:tid,sekpel=:se,"
        "foto=:fo,username=:un");
    q.add("where nik=:ni");
    q.param("ni").setText(nik);
    for (const char *p : {"nk", "bis", "al", "tid", "se", "fo", "un"}) q.param(p).setValue(values.value(p));
    q.execute();
}

THousehold chosen(TQuery &q, const TQuery &row) {
    THousehold h;
    h.nik = row.field("nik").asString();
    h.nama = row.field("nama_kk").asString();
    h.title = row.field("bpk_ibu_sdr").asString();
    h.sekpel = int(row.field("sekpel").asInteger());
    h.alamat = row.field("alamat").asString();
    h.tglInput = row.field("tgl_input_daftar").asDate();
    q.clear();
    q.add("select foto from header_kk");
    q.add("where nik=:ni");
    q.param("ni").setText(h.nik);
    q.open();
    h.foto = q.field("foto").asBytes();
    return h;
}

QString headOf(TQuery &q, const QString &nij) {
    q.clear();
    q.add("select d.nik,h.nama_kk from header_kk h,detail_kk d");
    q.add("where h.nik=d.nik");
    q.add("and d.nij=:ni");
    q.param("ni").setText(nij);
    q.open();
    return q.field("nama_kk").asString();
}

}  // namespace Households
