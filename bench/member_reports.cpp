// The member reports on a large generated congregation (12,500 households,
// about 50,000 members, database bench_cong_<households>): for each member
// list the time from its "Preview" to the first page painted in the preview
// window (the window shown as the program shows it, closed once the page is
// on screen); each list filled and laid out in full as printing does; the
// general report's figures (with the number of statements it sends) and
// layout, the sector report, a month of birthdays exported to a workbook, and
// the print preview of the longest list opened and paged.
//
//   scripts/localdb start /dev/shm/bench-db 33490
//   export TIRONA_TEST_SOCKET=/dev/shm/bench-db/mysqld.sock
//   ninja -C build tirona-demo bench_member_reports
//   QT_QPA_PLATFORM=offscreen build/bench/bench_member_reports [households] [--preview] [--pdf DIR]
//
// With TIRONA_BENCH_PORT=33490 the statements go through the delaying proxy
// (TIRONA_BENCH_RTT ms round trip, 20 by default). --preview stops after the
// first measurement; --pdf DIR also writes each report as a PDF file to look at.
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "congregation.h"
#include "core/defaultphoto.h"
#include "register/members.h"
#include "report/preview.h"
#include "report/previewwindow.h"
#include "register/printouts.h"
#include "reports/jemaatbaru.h"
#include "reports/memberlists.h"
#include "reports/ulangtahun.h"
#include "reports/umum.h"
#include "sheet/sheet.h"

namespace {

double ms(const QElapsedTimer &t) {
    return t.nsecsElapsed() / 1e6;
}

qint64 selects(TDM &dm) {
    dm.QTemp.clear();
    dm.QTemp.add("show session status like 'Com_select'");
    dm.QTemp.open();
    return dm.QTemp.field("Value").asInteger();
}

// Runs the report as its "Preview" does, on a screen without a modal hook:
// the preview window shows. Returns the milliseconds until its first page was
// painted, with the page count it showed then in `label`, and in `known` the
// milliseconds until the page count was known (the layout complete). The
// window is closed then.
double previewToFirstPage(TScreen &owner, const Report::ListReport &report, const FilterChoice &choice,
                          QString &label, double &known) {
    QElapsedTimer e;
    double painted = -1;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *p = qobject_cast<Report::PreviewWindow *>(w);
            if (!p || !p->isVisible()) continue;
            if (p->view()->rendered() == 0) return;
            QString countText;
            for (QLabel *l : p->findChildren<QLabel *>()) countText += l->text().trimmed();
            if (painted < 0) {
                painted = ms(e);
                label = countText;
            }
            if (countText.endsWith('+')) return;
            known = ms(e);
            watch.stop();
            p->close();
            return;
        }
    });
    e.start();
    watch.start();
    report.run(&owner, choice);
    return painted;
}

// The preview window of a document, shown and painted.
std::unique_ptr<Report::PreviewWindow> shown(const Report::Document &doc) {
    std::unique_ptr<Report::PreviewWindow> w(Report::createPreview(doc, nullptr));
    w->resize(1280, 900);
    w->show();
    QCoreApplication::processEvents();
    w->view()->viewport()->repaint();
    return w;
}

// A document as a PDF, to look at.
void keep(const Report::Document &doc, const QString &dir, const QString &name) {
    if (dir.isEmpty()) return;
    doc.savePdf(dir + "/" + name + ".pdf");
}

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    int households = 12500;
    QString pdfDir;
    bool previewOnly = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--pdf" && i + 1 < args.size())
            pdfDir = args[++i];
        else if (args[i] == "--preview")
            previewOnly = true;
        else
            households = args[i].toInt();
    }
    const QString database = QStringLiteral("bench_cong_%1").arg(households);
    Bench::ensureCongregation(database, households);
    TDM dm("bench");
    ConnectionProfile where = Bench::profile(database);
    std::unique_ptr<NetProxy> proxy(Bench::throughProxy(where));
    dm.ZConnection1.applyProfile(where);
    dm.ZConnection1.connect();
    dm.userName = "bench";
    dm.QTemp.clear();
    dm.QTemp.add("select (select count(*) from header_kk) as kk,(select count(*) from detail_kk) as jemaat,"
                 "(select count(*) from detail_kk where sts_hidup='Hidup') as hidup");
    dm.QTemp.open();
    std::printf("congregation: %lld households, %lld members (%lld living)\n", dm.QTemp.field("kk").asInteger(),
                dm.QTemp.field("jemaat").asInteger(), dm.QTemp.field("hidup").asInteger());

    // Each member list with its widest choice: statement filled, rows laid out.
    struct Case {
        const char *name;
        Report::ListReport report;
        QVector<QPair<bool, QString>> state;
    };
    const QVector<Case> cases = {
        {"Semua Jemaat (all living, by household)", MemberLists::semuaJemaat(), {{true, ""}, {false, ""}, {false, "1"}, {false, "PA"}}},
        {"Per Sektor (sector 1)", MemberLists::perSektor(), {{true, "1"}, {false, "PA"}, {false, "Pria"}, {false, ""}}},
        {"Per PelKat (PKB)", MemberLists::perPelkat(), {{true, "PKB"}, {false, "Utara"}, {false, "Pria"}, {false, ""}}},
        {"Per Gol.Darah (O)", MemberLists::perGolDarah(), {{true, "O"}, {false, ""}}},
        {"Status Hidup (Hidup)", MemberLists::stsHidup(), {{true, "Hidup"}}},
        {"Kepala Keluarga (all)", MemberLists::kepalaKeluarga(), {{false, "1"}}},
    };
    TScreen owner(&dm);
    std::printf("member lists, \"Preview\" to the first page painted (median of 3):\n");
    for (const Case &c : cases) {
        const FilterChoice choice = choose(c.report.filters, c.state);
        QVector<double> t, all;
        QString label;
        for (int i = 0; i < 3; ++i) {
            double known = 0;
            t << previewToFirstPage(owner, c.report, choice, label, known);
            all << known;
        }
        std::sort(t.begin(), t.end());
        std::sort(all.begin(), all.end());
        std::printf("  %-42s %6d rows  %6.0f ms (%.0f-%.0f), page count \"%s\"; every page laid out at %.0f ms\n",
                    c.name, (dm.*c.report.statement).recordCount(), t[1], t[0], t[2], qPrintable(label), all[1]);
    }
    {
        // Where the first page's time goes, for the longest list.
        const Case &c = cases[0];
        const FilterChoice choice = choose(c.report.filters, c.state);
        QVector<double> fill, first, heading, page, painted;
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer e;
            e.start();
            c.report.fill(dm, choice);
            fill << ms(e);
            e.restart();
            Report::forgetHeading();  // read as the first report of a connection does
            const Report::Heading h = Report::readHeading(&dm);
            heading << ms(e);
            // The preview's form: the statement's rows streamed, the first page
            // laid out from the first rows that arrive.
            e.restart();
            c.report.prepare(dm, choice);
            const Report::Rows rows((dm.*c.report.statement).openStream());
            rows.has(0);
            first << ms(e);
            e.restart();
            const Report::Document doc = c.report.definition(c.report.filterLine(choice)).start(rows, h);
            doc.layOutTo(0);
            page << ms(e);
            e.restart();
            const auto w = shown(doc);
            painted << ms(e);
        }
        for (auto *v : {&fill, &first, &heading, &page, &painted}) std::sort(v->begin(), v->end());
        std::printf("  %s: statement read whole %.0f ms; streamed: until its first rows %.0f ms, heading read %.1f ms "
                    "(once per connection), first page laid out %.1f ms, window shown and painted %.0f ms\n",
                    c.name, fill[1], first[1], heading[1], page[1], painted[1]);
    }
    std::fflush(stdout);
    if (previewOnly) return 0;
    std::printf("member lists (fill + layout, median of 3):\n");
    Report::Document longest;
    for (const Case &c : cases) {
        const FilterChoice choice = choose(c.report.filters, c.state);
        QVector<double> t, fill;
        Report::Document doc;
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer e;
            e.start();
            c.report.fill(dm, choice);
            fill << ms(e);
            doc = c.report.definition(c.report.filterLine(choice)).layout(&dm, Report::Rows(dm.*c.report.statement));
            t << ms(e);
        }
        std::sort(t.begin(), t.end());
        std::sort(fill.begin(), fill.end());
        std::printf("  %-42s %6d rows %5d pages  %7.0f ms (statement %.0f ms)\n", c.name,
                    (dm.*c.report.statement).recordCount(), doc.pageCount(), t[1], fill[1]);
        if (doc.pageCount() > longest.pageCount()) longest = doc;
        keep(doc, pdfDir, QString(c.name).section(' ', 0, 1).replace(' ', '_'));
    }

    {
        QElapsedTimer e;
        e.start();
        const qint64 before = selects(dm);
        Umum::guard(dm);
        const Umum::Figures f = Umum::read(dm);
        const qint64 statements = selects(dm) - before;  // the register check included
        const double readMs = ms(e);
        const Report::Document doc = Umum::general(f).layout(&dm, Report::Rows::blank());
        std::printf("general report: %lld statements, figures %.0f ms, total with layout %.0f ms\n", statements,
                    readMs, ms(e));
        keep(doc, pdfDir, "Umum");
    }
    {
        QElapsedTimer e;
        e.start();
        TScreen::setModalHook([](TScreen *) { return 0; });
        Report::clearPreviewed();
        Umum::UmumSektor1Click(&owner);
        std::printf("sector report:  %.0f ms (%d pages)\n", ms(e), Report::previewed().last().pageCount());
        keep(Report::previewed().last(), pdfDir, "UmumSektor");
    }
    {
        Fixture::msgs();  // the message recorder answers the export's questions
        Sheet::setOpener([](const QString &) { return true; });
        TFLapJemaatUlangTahun s(&dm);
        s.activate();
        s.DateTimePicker1->setDate(QDate(2026, 3, 1));
        s.DateTimePicker2->setDate(QDate(2026, 3, 31));
        Fixture::msgs().answerConfirm(true);
        QElapsedTimer e;
        e.start();
        s.Button3->click();
        std::printf("birthdays of March exported: %d members, %.0f ms\n", dm.Q3.recordCount(), ms(e));
        s.DateTimePicker1->setDate(QDate(2026, 12, 1));
        s.DateTimePicker2->setDate(QDate(2027, 1, 31));
        e.restart();
        s.Button1->click();
        std::printf("birthdays December-January previewed: %d members, %.0f ms\n", dm.Q3.recordCount(), ms(e));
        keep(Report::previewed().last(), pdfDir, "UlangTahun");
    }
    {
        QElapsedTimer e;
        e.start();
        const auto w = shown(longest);
        std::printf("preview of %d pages opened: %.0f ms (%d pages rendered)\n", longest.pageCount(), ms(e),
                    w->view()->rendered());
        e.restart();
        for (int i = 0; i < 20; ++i) {
            w->view()->showPage(w->view()->currentPage() + 1);
            w->view()->viewport()->repaint();
        }
        std::printf("paging: %.1f ms per page\n", ms(e) / 20);
        e.restart();
        w->view()->showPage(longest.pageCount() - 1);
        w->view()->viewport()->repaint();
        std::printf("to the last page: %.0f ms\n", ms(e));
    }
    if (!pdfDir.isEmpty()) {
        // The forms and the registration report, to look at.
        dm.Q3.clear();
        dm.Q3.add("select h.nik,h.nama_kk,h.bpk_ibu_sdr,h.alamat,h.tgl_input_daftar,h.sekpel," +
                  DefaultPhoto::shownSql("h.foto") + " as foto from header_kk h");
        dm.Q3.add("order by h.nik limit 1");
        dm.Q3.open();
        Printouts::Household h{dm.Q3.field("nik").asString(),     dm.Q3.field("nama_kk").asString(),
                               dm.Q3.field("bpk_ibu_sdr").asString(), dm.Q3.field("alamat").asString(),
                               dm.Q3.field("tgl_input_daftar").asString(), dm.Q3.field("sekpel").asString(),
                               dm.Q3.field("foto").asBytes()};
        dm.Q3.clear();
        dm.Q3.add("select *," + DefaultPhoto::shownSql("foto") + " as " + MemberStore::kShownPhoto + " from detail_kk");
        dm.Q3.add("where nik=:ni");
        dm.Q3.param("ni").setText(h.nik);
        dm.Q3.open();
        keep(Printouts::familyCard(h).layout(&dm, Report::Rows(dm.Q3)), pdfDir, "KartuKeluarga");
        dm.Q3.first();
        const Printouts::Registration reg{h.nik, h.nama, "10000/01012020/REG", "01/01/2020",
                                          dm.Q3.field(MemberStore::kShownPhoto).asBytes()};
        Report::Rows one(dm.Q3.columns(), {dm.Q3.rows().value(0)});
        keep(Printouts::memberCard(reg).layout(&dm, one), pdfDir, "KartuJemaat");
        keep(Printouts::blankForm().layout(&dm, Report::Rows::blank()), pdfDir, "BlankoKosong");
        TFRepJemaatBaru r(&dm);
        r.activate();
        dm.QTemp.clear();
        dm.QTemp.add("select max(tgl_reg) as t from registrasi");
        dm.QTemp.open();
        const QDate last = dm.QTemp.field("t").asDate();
        r.DateTimePicker1->setDate(last.addDays(-30));
        r.DateTimePicker2->setDate(last);
        r.Button1->click();
        r.Button3->click();
        keep(Report::previewed().last(), pdfDir, "RegistrasiJemaat");
    }
    return 0;
}
