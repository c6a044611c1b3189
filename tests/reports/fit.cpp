// Every printed report on a generated congregation, with the widest values
// its columns meet: each printed text fits its box, no two texts run into
// each other and no line crosses a text; a PDF carries the report's title.
#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDateEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "report/report.h"
#include "session/commands.h"
#include "session/kavero.h"
#include "session/login.h"
#include "support/fit.h"
#include "support/fixture.h"
#include "support/programwindow.h"
#include "ui/grid.h"

namespace {

// The widest values the printed columns meet, on a few generated rows: the
// longest phone number, the widest birth dates and blood group, long names
// of hosts and preachers.
void widen() {
    Fixture::exec("update detail_kk set no_hp='0812-3456-78900',gol_darah='AB',tgl_lahir='2008-08-28' "
                  "where sts_hidup='Hidup' order by nij limit 20");
    Fixture::exec("update detail_kk set tgl_lahir='2000-12-28' where sts_hidup='Hidup' order by nij desc limit 20");
}

// A registration of each kind with the widest values its printed form meets,
// column by column.
QVariant wideValue(const QString &table, const QString &column, const QString &type) {
    static const QList<QPair<QString, QVariant>> byName = {
        {"no_reg", QVariant()},  // set per table
        {"internal_eksternal", "Internal"}, {"ineks", "Eksternal"}, {"nij", "NJ-10000.10000"},
        {"nama", "MARGARETHA WILHELMINA SIHOMBING"}, {"dilayani_oleh", "PDT. MARGARETHA W. SIHOMBING"},
        {"tmpt", "PEMATANGSIANTAR"}, {"alamat", "JL. KH. AGUS SALIM NO. 128 RT 012/RW 004"},
        {"no_tlp", "0812-3456-78900"}, {"sekpel", "10"}, {"pekerjaan", "PEGAWAI NEGERI SIPIL"},
        {"asal_gereja", "KRISTEN PROTESTAN"}, {"jemaat_", "GEREJA KRISTEN PROTESTAN SIMALUNGUN"},
        {"no_akte", "474.1/12345/DKCS/2008"}, {"no_surat", "474.1/12345/DKCS/2008"},
        {"jam_pelaksanaan", "08:00 Bukit Lanor"}, {"cp_", "Y"}, {"srt_", "Y"}, {"2_lbr", "Y"},
        {"biaya_admin", "Y"}, {"suku_bangsa", "BATAK TOBA"}, {"umur", "45"}, {"kelas", "Reguler"},
        {"username", "admin1"}};
    if (type == "date") return QDate(2008, 8, 28);
    if (type == "time") return QTime(18, 0);
    if (column == "no_reg") {
        const QString kind = table == "daftar_baptis" ? "BPT" : table == "daftar_nikah" ? "NKH" : "KTS";
        return "10000/28082026/" + kind;
    }
    for (const auto &[prefix, value] : byName)
        if (column.startsWith(prefix) || (prefix == "nama" && column.contains("nama"))) return value;
    return QVariant();
}

void wideRegistrations() {
    for (const QString table : {"daftar_baptis", "daftar_katekisasi_sidi", "daftar_nikah"}) {
        QStringList cols, marks;
        QVariantMap values;
        const auto columns = Fixture::rows("select column_name,data_type from information_schema.columns "
                                           "where table_schema=database() and table_name=:t and extra=''",
                                           {{"t", table}});
        for (const QVariantList &c : columns) {
            const QVariant v = wideValue(table, c[0].toString(), c[1].toString());
            if (!v.isValid()) continue;
            const QString mark = "p" + QString::number(cols.size());
            cols << "`" + c[0].toString() + "`";
            marks << ":" + mark;
            values.insert(mark, v);
        }
        Fixture::exec("insert into " + table + "(" + cols.join(',') + ")values(" + marks.join(',') + ")", values);
    }
}

QAbstractButton *button(TScreen *s, const QString &caption) {
    for (QAbstractButton *b : s->findChildren<QAbstractButton *>())
        if (b->isVisibleTo(s) && b->isEnabled() && (b->text().remove('&') == caption || b->toolTip() == caption))
            return b;
    return nullptr;
}

// Prints what a screen prints, as a person would. A list with a "Preview"
// (the search screens of the forms) previews its rows one by one; a report
// screen gets dates spanning the generated years and the first choice of
// each radio group, its list searched, then "Preview"; an editor opens its
// search ("Cari") and the group screen its printing ("Print").
void printFrom(TScreen *s) {
    static int depth = 0;
    if (depth > 2) return;
    struct Nested {
        Nested() { ++depth; }
        ~Nested() { --depth; }
    } nested;
    auto *grid = s->findChild<TDBGrid *>("DBGrid1");
    QAbstractButton *preview = button(s, "Preview");
    if (grid && preview && grid->source()) {
        const int rows = grid->source()->recordCount();
        for (int r = 0; r < rows && r < 6; ++r) {
            grid->selectRow(r);
            preview->click();
        }
        return;
    }
    if (preview) {
        for (QDateEdit *d : s->findChildren<QDateEdit *>()) {
            const int n = d->objectName().mid(QStringLiteral("DateTimePicker").size()).toInt();
            d->setDate(n % 2 ? QDate(2000, 1, 1) : QDate(2026, 12, 31));
        }
        if (QRadioButton *r = s->findChild<QRadioButton *>()) r->click();
        if (QAbstractButton *cari = button(s, "Cari")) cari->click();
        preview->click();
        return;
    }
    for (const QString caption : {"Cari", "Print", "Print Blanko Kosong"})
        if (QAbstractButton *b = button(s, caption)) b->click();
}

}  // namespace

class Fit_ : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramWindows> windows;
    TFkavero *main = nullptr;

  private slots:
    void initTestCase() {
        windows = std::make_unique<ProgramWindows>();
        main = windows->main;
        Fixture::fresh();
        const QString out = runDemo({"--households", "120", "--seed", "11"});
        QVERIFY2(out.startsWith("tirona-demo: 120 households"), qPrintable(out));
        widen();
        wideRegistrations();
        windows->asAdministrator();
    }

    // Every entry of the Report, File, Ibadah and Master menus, printed from
    // its screen as a person would, with the main window open below.
    void everyPrintoutFits() {
        QStringList faults, silent;
        QList<Report::Document> docs;
        TScreen::setModalHook([&](TScreen *s) {
            if (s != main) {
                printFrom(s);
                return int(QDialog::Rejected);
            }
            for (const QString menu : {"Report", "File", "Ibadah", "Master"}) {
                QMenu *m = main->topMenu(menu);
                for (QAction *a : m->findChildren<QAction *>()) {
                    if (a->menu() || !a->isEnabled() || a->text().isEmpty()) continue;
                    Report::clearPreviewed();
                    emit m->aboutToShow();
                    a->trigger();
                    if (Report::previewed().isEmpty()) silent << menu + " > " + a->text();
                    for (const Report::Document &doc : Report::previewed()) {
                        docs << doc;
                        for (const QString &f : Fit::faults(doc)) faults << a->text() + ": " + f;
                    }
                }
            }
            return 0;
        });
        main->showModal();
        faults.removeDuplicates();
        for (const QString &f : faults) qWarning().noquote() << f;
        QVERIFY2(faults.isEmpty(), qPrintable(QString::number(faults.size()) + " texts do not fit (listed above)"));
        // The entries that print nothing: screens without a printout.
        qInfo() << "printed nothing:" << silent;
        QStringList titles;
        for (const Report::Document &doc : docs) titles << doc.title();
        for (const char *t : {"LAPORAN WARGA JEMAAT", "LAPORAN PERSEMBAHAN IBADAH SEKTOR/RUMAH TANGGA",
                              "PEMBAGIAN KELOMPOK PELAYANAN MAJELIS", "FORM PERMOHONAN PELAYANAN KATEKISASI SIDI",
                              "FORM PERMOHONAN PELAYANAN BAPTISAN", "FORM PERMOHONAN PEMBERKATAN NIKAH GEREJA",
                              "LAPORAN JEMAAT YANG BER-ULANG TAHUN"})
            QVERIFY2(titles.contains(t), t);
        // A PDF carries the title printed on the report, never an internal name.
        titles.removeDuplicates();
        for (const Report::Document &doc : docs)
            if (titles.removeOne(doc.title())) {
                const QString title = Fit::pdfTitle(doc);
                QVERIFY2(!title.isEmpty() && doc.pages().value(0).hasText(title), qPrintable(title));
            }
    }
};

QTEST_MAIN(Fit_)
#include "fit.moc"
