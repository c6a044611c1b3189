/*
 * Keeps households in `header_kk`: each function builds SQL on a TQuery supplied by the caller,
 * binds named parameters, and then executes or opens. insert leaves the choice of number to
 * Numbering::save with the household code and runs the insert inside its callback on Q2. update
 * and read carry the row version, so a save can notice a change made on another workstation.
 * chosen rebuilds a household from a search row and fetches its photo and version separately.
 * Every photo read or write goes through DefaultPhoto's stored or shown SQL fragment.
 */
#include "register/households.h"

#include "core/defaultphoto.h"
#include "core/dm.h"
#include "core/numbering.h"
#include "core/query.h"
#include "register/cariwargajemaat.h"
#include "register/rules.h"

namespace HouseholdStore {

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
            "values(:ni,:nk,:bis,:al,:tid,:se," +
            DefaultPhoto::storedSql("fo") + ",:un)");
        q.param("ni").setText(nik);
        // The keys are not checked: a missing key yields a default-constructed QVariant from
        // values.value(p), and that is what gets bound.
        for (const char *p : {"nk", "bis", "al", "tid", "se", "fo", "un"}) q.param(p).setValue(values.value(p));
        q.execute();
    });
}

bool update(TQuery &q, const QString &nik, const QVariantMap &values, qint64 version) {
    q.clear();
    q.add(
        "update header_kk set nama_kk=:nk,bpk_ibu_sdr=:bis,alamat=:al,tgl_input_daftar=:tid,sekpel=:se,"
        "foto=" +
        DefaultPhoto::storedSql("fo") + ",username=:un,versi_baris=versi_baris+1");
    q.add("where nik=:ni");
    // A negative version leaves out the condition, so the row matches whatever its version. For
    // example, version 7 adds "and versi_baris=7", and a row already at 8 then matches nothing.
    if (version >= 0) {
        q.add("and versi_baris=:vb");
        q.param("vb").setInteger(version);
    }
    q.param("ni").setText(nik);
    for (const char *p : {"nk", "bis", "al", "tid", "se", "fo", "un"}) q.param(p).setValue(values.value(p));
    q.execute();
    // The version always moves, so a matched row is a changed row.
    return q.rowsAffected() > 0;
}

THousehold read(TQuery &q, const QString &nik) {
    q.clear();
    q.add("select nik,nama_kk,bpk_ibu_sdr,alamat,tgl_input_daftar,sekpel," + DefaultPhoto::shownSql("foto") +
          " as foto,versi_baris from header_kk");
    q.add("where nik=:ni");
    q.param("ni").setText(nik);
    q.open();
    THousehold h;
    // A missing row returns a default THousehold with an empty nik, which is how callers tell it
    // is gone.
    if (q.isEmpty()) return h;
    h.nik = q.field("nik").asString();
    h.nama = q.field("nama_kk").asString();
    h.title = q.field("bpk_ibu_sdr").asString();
    h.sekpel = int(q.field("sekpel").asInteger());
    h.alamat = q.field("alamat").asString();
    h.tglInput = q.field("tgl_input_daftar").asDate();
    h.foto = q.field("foto").asBytes();
    h.version = q.field("versi_baris").asInteger();
    return h;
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
    q.add("select " + DefaultPhoto::shownSql("foto") + " as foto,versi_baris from header_kk");
    q.add("where nik=:ni");
    q.param("ni").setText(h.nik);
    q.open();
    h.foto = q.field("foto").asBytes();
    // The search row carries no photo or version, so both come from a fresh select. If the row was
    // deleted since the search, the version is -1, and a later update then runs without a version
    // condition.
    h.version = q.isEmpty() ? -1 : q.field("versi_baris").asInteger();
    return h;
}

QString headOf(TQuery &q, const QString &nij) {
    q.clear();
    q.add("select d.nik,h.nama_kk from header_kk h,detail_kk d");
    q.add("where h.nik=d.nik");
    q.add("and d.nij=:ni");
    q.param("ni").setText(nij);
    q.open();
    // d.nik is selected but only nama_kk is returned, taken from the first joined row.
    return q.field("nama_kk").asString();
}

}  // namespace HouseholdStore
