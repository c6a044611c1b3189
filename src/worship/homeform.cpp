/*
 * Builds the printed form of a home service in two steps. `home` reads a stored record into a
 * `HomeSheet`, turning stored numbers into printed names, and `layout` places the sheet on a
 * portrait report. Every name lookup reopens `dm.QReport`, so each result is copied into the sheet
 * before the next lookup. Any statement the caller held open there is replaced.
 */
#include "worship/homeform.h"

#include <algorithm>

#include "core/dm.h"
#include "core/formats.h"
#include "core/query.h"
#include "officers/validasiibadah.h"
#include "report/pieces.h"
#include "worship/form.h"
#include "worship/kinds.h"

namespace WorshipForm {

namespace {

// "#,##": thousands separated, no decimals, zero as an empty text.
QString money(double v) {
    // Zero prints as an empty text, so an offering left at 0 shows as a blank.
    return v == 0 ? QString() : Fmt::amount(v, 0);
}

// Opens `dm.QReport` on the council member with this NIMP and returns it still open, for the
// caller to read.
TQuery &council(TDM &dm, const QString &nimp) {
    TQuery &q = dm.QReport;
    q.clear();
    q.add(QStringLiteral("select m.pnt_dkn,d.nama_gabung from majelis m,detail_kk d"));
    q.add(QStringLiteral("where m.nij=d.nij"));
    q.add(QStringLiteral("and m.nimp=:ni"));
    q.param(QStringLiteral("ni")).setText(nimp);
    q.open();
    return q;
}

}  // namespace

// An empty NIMP, or one with no matching member, prints nothing; otherwise the office, ". " and
// the name.
QString councilName(TDM &dm, const QString &nimp) {
    if (nimp.isEmpty()) return QString();
    const TQuery &q = council(dm, nimp);
    if (q.isEmpty()) return QString();
    return q.field("pnt_dkn").asString() + QStringLiteral(". ") + q.field("nama_gabung").asString();
}

QString preacherName(TDM &dm, const QString &kind, const QString &number, const QString &name) {
    // Pastors and vicars get a fixed prefix. A council member's office comes from the lookup by
    // `number`, while the printed name is always the one stored with the record.
    if (kind == QLatin1String("Pendeta")) return QStringLiteral("Pdt. ") + name;
    if (kind == QLatin1String("Vikaris")) return QStringLiteral("Vik. ") + name;
    if (kind == QLatin1String("Majelis")) {
        const TQuery &q = council(dm, number);
        return q.field("pnt_dkn").asString() + QStringLiteral(". ") + name;
    }
    return name;
}

QString memberName(TDM &dm, const QString &nij) {
    if (nij.isEmpty()) return QString();
    TQuery &q = dm.QReport;
    q.clear();
    q.add(QStringLiteral("select nama_gabung from detail_kk"));
    q.add(QStringLiteral("where nij=:ni"));
    q.param(QStringLiteral("ni")).setText(nij);
    q.open();
    return q.field("nama_gabung").asString();
}

// Two caption–value columns start at x 0 and x 98, and the frames below begin after the taller
// column. With eight rows on the left and none on the right, the frames begin at 2 + 8 × line + 2.
Report::Definition layout(const HomeSheet &s) {
    using namespace Report;
    Definition r(Portrait, s.title);
    const auto [plain, bold, line] = styles();
    pageHeader(r, s.title, {Worship::formCaption(s.validation)});

    Band &title = r.title();
    const double cw = 28, vw = 62, x2 = 98;
    double y = 2;
    for (int i = 0; i < s.left.size(); ++i) title.pair(0, y + i * line, cw, vw, s.left[i].first, s.left[i].second, plain);
    for (int i = 0; i < s.right.size(); ++i)
        title.pair(x2, y + i * line, cw, vw, s.right[i].first, s.right[i].second, plain);
    y += std::max(s.left.size(), s.right.size()) * line + 2;
    const double frameTop = y;
    title.text(2, y, 60, QStringLiteral(" Pelayan Ibadah "), bold);
    title.text(x2 + 2, y, 60, QStringLiteral(" Persembahan "), bold);
    y += line;
    for (int i = 0; i < s.officers.size(); ++i)
        title.pair(2, y + i * line, cw - 2, vw - 4, s.officers[i].first, s.officers[i].second, plain);
    title.text(x2 + 2, y, 60, QStringLiteral("[Persembahan]"), bold);
    title.pair(x2 + 2, y + line, cw, 40, QStringLiteral("Kolekte"), money(s.kolekte), plain);
    title.pair(x2 + 2, y + 2 * line, cw, 40, QStringLiteral("Syukur"), money(s.syukur), plain);
    title.text(x2 + 2, y + 3 * line, cw + 3, QStringLiteral("Total Persembahan :"), bold);
    title.text(x2 + cw + 5, y + 3 * line, 40, money(s.kolekte + s.syukur), bold);
    // The offerings block takes four lines (heading, two bags, total), so both frames are at least
    // that tall even with fewer officers. With four officers they end 4 × line + 1 below their
    // start.
    y += std::max<qsizetype>(s.officers.size(), 4) * line + 1;
    title.box(QRectF(0, frameTop - 0.5, x2 - 4, y - frameTop + 0.5));
    title.box(QRectF(x2, frameTop - 0.5, title.width() - x2, y - frameTop + 0.5));
    y += 1;
    title.pair(0, y, cw, vw, QStringLiteral("Jumlah Jemaat"), s.attendance, plain);

    // The evaluation sits in a child band and wraps across that band's full width.
    Band &evaluation = title.child();
    evaluation.text(0, 2, 60, QStringLiteral("Evaluasi Ibadah :"), bold);
    evaluation.text(0, 2 + line, evaluation.width(), s.evaluation, plain.wrap());

    Band &sum = r.summary();
    y = 4;
    sum.text(0, y, 120, QStringLiteral("Pengesahan"), bold);
    y += line;
    sum.text(0, y, 70, s.validatorCaption, plain);
    // Four blank lines separate the caption from the validator's name.
    y += 4 * line;
    sum.text(0, y, 90, s.validatorName, bold);
    pageFooter(r.pageFooter());
    return r;
}

// All service fields go into the left column; the right column stays empty. The host line shows
// the host kind when the config stores one, and the host number otherwise.
Report::Definition home(TDM &dm, const Worship::HomeConfig &c, const TQuery &record) {
    auto f = [&record](const QString &column) { return record.field(column).asString(); };
    HomeSheet s;
    s.title = c.formTitle;
    s.validation = f("validasi");
    s.left = {{"Kode", f("kode")},
              {"Tanggal", Fmt::shortDate(record.field("tgl").asDate())},
              {"Jam", record.field("jam").asTime().toString(QStringLiteral("HH:mm:ss"))},
              {"SekPel", f("sekpel")},
              {"Tuan Rumah", f(c.hostKindColumn.isEmpty() ? c.hostNumberColumn : c.hostKindColumn)},
              {"Nama", f("nama_tuan_rumah")},
              {"Ayat Bacaan", f("ayat")},
              {c.titleItems.isEmpty() ? QStringLiteral("Tema Khotbah") : c.titleCaption, f(c.titleColumn)}};
    s.officers = {{"PF", f("sts_pf")},
                  {"Nama PF", preacherName(dm, f("sts_pf"), f("pf"), f("nama_pf"))},
                  {"Liturgos", councilName(dm, f("liturgos"))},
                  {"PKT", councilName(dm, f("pkt"))}};
    s.attendance = f("jml_jemaat");
    s.kolekte = record.field("kolekte").asFloat();
    s.syukur = record.field("syukur").asFloat();
    s.evaluation = f("keterangan");
    // The caption is the same for every kind, and the name belongs to the member whose number is
    // in `validasi`.
    s.validatorCaption = QStringLiteral("Kordinator Sektor");
    s.validatorName = memberName(dm, s.validation);
    return layout(s);
}

}  // namespace WorshipForm
