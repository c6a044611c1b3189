/*
 * Builds the printed form of one stored worship record. The page header holds the church heading,
 * the title and optional lines, and the title band lists the service's details, its five offering
 * bags and their total. A child band shows the support staff and the evaluation text. Column bands
 * list the officers on duty, and the summary holds the two validators' and the preacher's
 * signature blocks. officerLines() opens the officers' query on the report statement kept for the
 * record's kind, ordered as the kind's configuration says. The validators' names come from one
 * query inside definition().
 */
#include "worship/form.h"

#include <QTime>

#include "core/dm.h"
#include "core/formats.h"
#include "core/query.h"
#include "report/pieces.h"
#include "worship/kinds.h"

namespace WorshipForm {

namespace {

// Same order as the captions in definition(), which pairs them by index.
const char *const kBags[] = {"kantong_rutin", "kantong_pembangunan", "persepuluhan", "syukur", "rvs"};

// "#,##": thousands separated, no decimals, zero as an empty text.
QString money(double v) {
    // Zero prints as blank rather than "0".
    return v == 0 ? QString() : Fmt::amount(v, 0);
}

// Church-holiday services and any unlisted kind use QRepIG.
TQuery &reportStatement(TDM &dm, Worship::Kind kind) {
    switch (kind) {
    case Worship::Minggu: return dm.QRepIM;
    case Worship::Sektor: return dm.QRepIS;
    case Worship::Pelkat: return dm.QRepIP;
    case Worship::Syukur: return dm.QRepIY;
    case Worship::HariRaya: break;
    }
    return dm.QRepIG;
}

// Escapes markup characters first, so evaluation text prints literally, then keeps its line
// breaks.
QString html(const QString &plain) {
    return plain.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

}  // namespace

Styles styles() {
    const Report::Style plain = Report::Style().size(9);
    // The line step is the plain style's line height plus 0.6, used for every row spacing below.
    return {plain, plain.bold(), plain.lineHeight() + 0.6};
}

void pageHeader(Report::Definition &r, const QString &title, const QStringList &lines) {
    using namespace Report;
    const Style bold = styles().bold;
    const double line = styles().line;
    Band &head = r.pageHeader();
    double y = churchHeading(head);
    y = titleBlock(head, y, title, Stamp::Worship);
    const double rw = 70;
    // Each extra line is right-aligned in a 70-wide strip at the right edge, one line step apart;
    // the rule goes 1 unit under the last one.
    for (const QString &text : lines) {
        head.text(head.width() - rw, y, rw, text, bold.right());
        y += line;
    }
    head.rule(y + 1);
}

double total(const TQuery &record) {
    double sum = 0;
    // Sums only the five columns in kBags; "kantong_lainlain" is not part of the total.
    for (const char *bag : kBags) sum += record.field(QString::fromLatin1(bag)).asFloat();
    return sum;
}

TQuery &officerLines(TDM &dm, const Worship::Config &c, const QString &kode) {
    TQuery &q = reportStatement(dm, c.kind);
    q.clear();
    q.add(QStringLiteral("select i.petugas,i.nimp,d.nama_gabung,m.pnt_dkn from %1 i,majelis m,detail_kk d").arg(c.detail));
    q.add(QStringLiteral("where i.nimp=m.nimp and m.nij=d.nij"));
    q.add(QStringLiteral("and i.kode=:ko"));
    q.add(c.printOrder);
    q.param(QStringLiteral("ko")).setText(kode);
    q.open();
    return q;
}

Report::Definition definition(TDM &dm, const Worship::Config &c, const TQuery &record) {
    using namespace Report;
    auto f = [&record](const char *column) { return record.field(QString::fromLatin1(column)).asString(); };
    const QString v1 = f("validasi_1"), v2 = f("validasi_2");

    // The validators' names, in one statement.
    QString name1, name2;
    TQuery &q = dm.QReport;
    q.clear();
    q.add(QStringLiteral("select m.nimp,d.nama_gabung from majelis m,detail_kk d"));
    // One query fetches both names. Each returned row is matched against both codes, and an empty
    // code never matches, so its name stays blank.
    q.add(QStringLiteral("where m.nij=d.nij and m.nimp in (:v1,:v2)"));
    q.param(QStringLiteral("v1")).setText(v1);
    q.param(QStringLiteral("v2")).setText(v2);
    q.open();
    for (int i = 0; i < q.recordCount(); ++i) {
        const QString nimp = q.value(i, "nimp").asString();
        if (!v1.isEmpty() && nimp == v1) name1 = q.value(i, "nama_gabung").asString();
        if (!v2.isEmpty() && nimp == v2) name2 = q.value(i, "nama_gabung").asString();
    }

    Definition r(Portrait, c.formTitle);
    const auto [plain, bold, line] = styles();
    QStringList heading;
    // The title line is printed only for kinds that set `titleOnForm`.
    if (c.titleOnForm) heading << QStringLiteral("Ibadah : ") + f(c.titleColumn.toLatin1().constData());
    heading << Worship::formCaption(v1);
    pageHeader(r, c.formTitle, heading);

    Band &title = r.title();
    const double cw = 28, vw = 62, x2 = 98;
    // The stored "HH:mm" is printed as "HH:mm:ss", for example 07:00 becomes 07:00:00. Text that
    // does not parse gives an empty time.
    const QString time = QTime::fromString(f("jam"), QStringLiteral("HH:mm")).toString(QStringLiteral("HH:mm:ss"));
    const QList<QPair<QString, QString>> left = {{"Kode", f("kode")},
                                                 {"Tanggal", Fmt::shortDate(record.field("tgl").asDate())},
                                                 {"Jam", time},
                                                 {"Tempat", f("tempat")},
                                                 {"Ayat", f("ayat")}};
    const QList<QPair<QString, QString>> right = {{"PF", f(c.kindColumn.toLatin1().constData())},
                                                  {"Nama PF", f("nama_pf")},
                                                  {"Gereja", f("nama_gereja")},
                                                  {"Jumlah Jemaat", f("jml_jemaat")}};
    double y = 2;
    for (int i = 0; i < left.size(); ++i) title.pair(0, y + i * line, cw, vw, left[i].first, left[i].second, plain);
    for (int i = 0; i < right.size(); ++i)
        title.pair(x2, y + i * line, cw, vw, right[i].first, right[i].second, plain);
    // The left column has five rows against the right's four, so the offering block starts five
    // line steps down, plus 1.
    y += left.size() * line + 1;
    title.text(0, y, 60, QStringLiteral("[Persembahan]"), bold);
    y += line;
    const QStringList captions = {"Rutin", "Pembangunan", "Persepuluhan", "Syukur", "RVS"};
    for (int i = 0; i < captions.size(); ++i) {
        title.pair(0, y, cw, 40, captions[i], money(record.field(QString::fromLatin1(kBags[i])).asFloat()), plain);
        y += line;
    }
    title.text(0, y, cw + 3, QStringLiteral("Total Persembahan :"), bold);
    title.text(cw + 3, y, 40, money(total(record)), bold);

    Band &staff = title.child();
    const QList<QPair<QString, QString>> support = {{"Pianis", f("pianis")},         {"Prokantor", f("prokantor")},
                                                    {"Kantoria", f("kantoria")},     {"Multimedia", f("multimedia")},
                                                    {"Soundman 1", f("soundman1")}, {"Soundman 2", f("soundman2")}};
    y = 2;
    // Two names per row: even indexes on the left, odd at x2. Six entries make three rows, hence
    // the 3-line step after.
    for (int i = 0; i < support.size(); ++i)
        staff.pair(i % 2 ? x2 : 0, y + (i / 2) * line, cw, vw, support[i].first, support[i].second, plain);
    y += 3 * line + 1;
    staff.text(0, y, 60, QStringLiteral("Evaluasi Ibadah :"), bold);
    staff.rich(QRectF(0, y + line, staff.width(), line), [e = html(f("keterangan"))](const Ctx &) { return e; }, plain);

    const Columns cols = {{"NIMP", "nimp", 35},
                          {"Petugas", "petugas", 25},
                          {"Nama Majelis", [](const Ctx &x) { return x.text("pnt_dkn") + "." + x.text("nama_gabung"); }}};
    Band &ch = r.columnHeader();
    ch.text(0, 1, 80, QStringLiteral("Majelis yang Bertugas :"), bold);
    ch.captions(cols, 1 + line, bold);
    ch.rule(1 + 2 * line);
    r.detail().fields(cols, 0, plain);

    Band &sum = r.summary();
    y = 4;
    sum.text(0, y, 120, QStringLiteral("Pengesahan"), bold);
    sum.text(x2 + 20, y, 72, QStringLiteral("Pelayan Firman"), bold.center());
    y += line;
    sum.text(0, y, 55, QStringLiteral("Validasi P5,"), plain);
    sum.text(60, y, 55, QStringLiteral("Validasi P1,"), plain);
    sum.text(x2 + 20, y, 72, QStringLiteral("[") + f("nama_gereja") + QStringLiteral("]"), plain.center());
    y += 4 * line;
    // P5 is on the left with the name from "validasi_2", and P1 at 60 with the name from
    // "validasi_1". The editor files its P5 and P1 codes under those columns, Edit17 and Edit16.
    sum.text(0, y, 55, name2, bold.shrink());
    sum.text(60, y, 55, name1, bold.shrink());
    sum.text(x2 + 20, y, 72, f("nama_pf"), bold.center());
    y += line;
    sum.text(x2 + 20, y, 72, f(c.kindColumn.toLatin1().constData()), plain.center());
    pageFooter(r.pageFooter());
    return r;
}

}  // namespace WorshipForm
