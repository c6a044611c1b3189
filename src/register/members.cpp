/*
 * Writes members of `detail_kk` together with their `registrasi` rows, and reads a member back
 * with its version and shown photo. insert runs inside Transaction::retry. It takes the highest
 * member number plus one, lets Numbering::save pick the registration number while inserting the
 * registration row, then inserts the member and refreshes its name index entry, all on dm.Q8.
 * update runs inside a Transaction and uses the affected-row count as the version guard. It then
 * refreshes the name index and, when the member is the head of household, renames the household
 * before committing. bindAll binds whichever placeholders a statement contains from the values
 * map.
 */
#include "register/members.h"

#include <stdexcept>

#include "core/dberror.h"
#include "core/defaultphoto.h"
#include "core/dm.h"
#include "core/nameindex.h"
#include "core/numbering.h"
#include "core/query.h"
#include "core/transaction.h"
#include "register/rules.h"

using namespace Register;

namespace {

// Binds every parameter the statement names from `values`.
void bindAll(TQuery &q, const QVariantMap &values) {
    // Lookup goes by the names the statement declares. Extra keys in values are ignored, but a
    // placeholder with no key throws logic_error instead of binding null.
    for (const QString &name : q.paramNames()) {
        auto it = values.constFind(name);
        if (it == values.constEnd())
            throw std::logic_error(QStringLiteral("no value for member parameter %1").arg(name).toStdString());
        q.param(name).setValue(*it);
    }
}

}  // namespace

namespace MemberStore {

Numbers insert(TDM &dm, QVariantMap values, const QDate &regDate) {
    const QString nik = values.value("nik").toString();
    Numbers n;
    // The member and its registration are saved together; when another
    // workstation took either number meanwhile the whole save runs again.
    Transaction::retry(dm.ZConnection1, [&](Transaction &) {
        const Numbering::Code member = memberCode(nik);
        // Both numbers are worked out inside the lambda, so every retry recomputes them. For
        // example, a highest member number of 4 gives format(member, 5).
        n.nij = Numbering::format(member, Numbering::highest(dm, member) + 1);
        n.noReg = Numbering::save(dm, registrationCode(regDate), [&](const QString &noReg) {
            TQuery &q = dm.Q8;
            q.clear();
            q.add("insert into registrasi(no_reg,tgl_reg,nik,nij)values(:nr,:tr,:ni,:nj)");
            q.param("nr").setText(noReg);
            q.param("tr").setDate(regDate);
            q.param("ni").setText(nik);
            q.param("nj").setText(n.nij);
            q.execute();
        });
        TQuery &q = dm.Q8;
        q.clear();
        q.add(
            "insert into "
            "detail_kk(nik,nij,nama_dpn,nama_tengah,nama_blkg,nama_gabung,tmpt_lahir,tgl_lahir,"
            "alamat,no_hp,suku,tgl_input,id_card,no_id_card,sts_kel,sex,sekpel,pelkat,baptis,tmpt_"
            "baptis,"
            "tgl_baptis,sidi,tmpt_sidi,tgl_sidi,nikah,tmpt_nikah,tgl_nikah,gol_darah,pend_akhir,"
            "jurusan,"
            "gelar,pekerjaan,email,bhs_asing_1,skill,sts_hidup,tmpt_meninggal,tgl_meninggal,foto,"
            "suku_bangsa,username)values(:nik,:ni,:nd,:nt,:nb,:ng,:tl,:tgl,:al,:nh,:su,:ti,:ic,:nic,:"
            "sk,"
            ":sx,:se,:pe,:ba,:tb,:tglb,:si,:ts,:tgls,:nk,:tn,:tgln,:gd,:pa,:ju,:ge,:pk,:em,:ba1,:ski,"
            ":sh,"
            ":tm,:tglm," +
            DefaultPhoto::storedSql("fo") + ",:sb,:un)");
        // values is a by-value parameter, so putting the new nij under "ni" for the :ni
        // placeholder leaves the caller's map unchanged.
        values.insert("ni", n.nij);
        bindAll(q, values);
        q.execute();
        NameIndex::refresh(q, n.nij);
    });
    return n;
}

void read(TQuery &q, const QString &nij) {
    q.clear();
    q.add("select *,versi_baris," + DefaultPhoto::shownSql("foto") + " as " + kShownPhoto + " from detail_kk");
    q.add("where nij=:ni");
    q.param("ni").setText(nij);
    q.open();
}

bool update(TDM &dm, const QVariantMap &values, qint64 version) {
    // All writes come before t.commit(), and the early return when no row matched leaves without
    // calling commit.
    Transaction t(dm.ZConnection1);
    TQuery &q = dm.Q8;
    q.clear();
    q.add(
        "update detail_kk set nama_dpn=:nd,nama_tengah=:nt,nama_blkg=:nb,nama_gabung=:ng,tmpt_lahir=:tl,"
        "tgl_lahir=:tgl,alamat=:al,no_hp=:nh,suku=:su,tgl_input=:ti,id_card=:ic,no_id_card=:nic,sts_kel=:sk,"
        "sex=:sx,sekpel=:se,pelkat=:pe,baptis=:ba,tmpt_baptis=:tb,tgl_baptis=:tglb,sidi=:si,tmpt_sidi=:ts,"
        "tgl_sidi=:tgls,nikah=:nk,tmpt_nikah=:tn,tgl_nikah=:tgln,gol_darah=:gd,pend_akhir=:pa,jurusan=:ju,"
        "gelar=:ge,pekerjaan=:pk,email=:em,bhs_asing_1=:ba1,skill=:ski,sts_hidup=:sh,tmpt_meninggal=:tm,"
        "tgl_meninggal=:tglm,foto=" +
        DefaultPhoto::storedSql("fo") + ",suku_bangsa=:sb,username=:un,versi_baris=versi_baris+1");
    q.add("where nij=:ni");
    // The version goes into a copy, so values stays as given for the name index refresh and the
    // household update below.
    QVariantMap bound = values;
    if (version >= 0) {
        q.add("and versi_baris=:vb");
        bound.insert("vb", version);
    }
    bindAll(q, bound);
    q.execute();
    // The version always moves, so a matched row is a changed row.
    if (q.rowsAffected() == 0) return false;
    NameIndex::refresh(q, values.value("ni").toString());
    // A head of household pushes its joined name (ng) into nama_kk and headTitle(sex, marriage
    // answer) into bpk_ibu_sdr, and bumps the household's version too. A household screen still
    // holding the old version will then have its versioned update refused.
    if (values.value("sk").toString() == QLatin1String(kHeadStatus)) {
        q.clear();
        q.add("update header_kk set nama_kk=:nk,bpk_ibu_sdr=:bis,username=:un,versi_baris=versi_baris+1");
        q.add("where nik=:ni");
        q.param("nk").setText(values.value("ng").toString());
        q.param("bis").setText(headTitle(values.value("sx").toString(), values.value("nk").toString()));
        q.param("un").setText(values.value("un").toString());
        q.param("ni").setText(values.value("nik").toString());
        q.execute();
    }
    t.commit();
    return true;
}

void livingHead(TQuery &q, const QString &nik) {
    q.clear();
    q.add("select nij,sts_kel from detail_kk");
    // Matches sts_kel equal to kHeadStatus and sts_hidup equal to "Hidup". Callers that read field
    // values see the first matching row.
    q.add("where nik=:ni and sts_kel=:sk");
    q.add("and sts_hidup=:sh");
    q.param("ni").setText(nik);
    q.param("sk").setText(kHeadStatus);
    q.param("sh").setText("Hidup");
    q.open();
}

bool exists(TQuery &q, const QString &nij) {
    q.clear();
    q.add("select nij,sts_kel from detail_kk");
    q.add("where nij=:ni");
    q.param("ni").setText(nij);
    q.open();
    return !q.isEmpty();
}

}  // namespace MemberStore
