/*
 * Provides the screen that loads households from a workbook into header_kk, and the import routine
 * behind it. Button1Click asks for a file and passes it to the static importHouseholds. That
 * routine reads the rows, checks each household number and binds seven cells per row to an insert.
 * The inserts run through the shared QImport query inside one transaction, which is then
 * committed. Because the inserts reuse QImport, the grid showing QImport gets its select again
 * after every attempt, so it lists what header_kk holds whether the import succeeded, failed or
 * was cancelled.
 */
#include "admin/importdata.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/dberror.h"
#include "core/dm.h"
#include "core/transaction.h"
#include "sheet/sheet.h"
#include "ui/controls.h"
#include "ui/fields.h"
#include "ui/grid.h"
#include "ui/msg.h"

TFImportData *FImportData = nullptr;

using Controls::button;
using Controls::named;

namespace {

// The cells of a row go to these parameters, in column order.
const char *const kParams[] = {"ni", "nk", "bis", "al", "tgl", "se", "un"};

// A date typed as the program shows dates (dd/MM/yyyy) reaches the server in
// its own form; date cells already read as yyyy-MM-dd.
QString dateText(const QString &cell) {
    // Anything that does not parse in exactly this form passes through unchanged, such as text
    // already in yyyy-MM-dd, a blank cell or a typo. Only a parsed date is rewritten.
    const QDate d = QDate::fromString(cell.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? d.toString(Qt::ISODate) : cell;
}

}  // namespace

TFImportData::TFImportData(TDM *dm, QWidget *parent) : TScreen(dm, parent) {
    setObjectName(QStringLiteral("FImportData"));
    setWindowTitle(QStringLiteral("Import Data From Excel To Database"));

    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    // Button1Click acts only on header_kk; with detail_kk chosen, Load Data does nothing.
    Fields::chooseOnly(ComboBox1, {QStringLiteral("header_kk"), QStringLiteral("detail_kk")});
    Button1 = button("Load Data", "Button1", this);
    DBGrid1 = named(new TDBGrid(this), "DBGrid1");
    DBGrid1->setSource(DM->QImport);
    ProgressBar1 = named(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->hide();

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Table"), this));
    top->addWidget(ComboBox1);
    top->addWidget(Button1);
    top->addStretch();
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(DBGrid1, 1);
    main->addWidget(ProgressBar1);
    resize(900, 560);

    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
}

void TFImportData::FormActivate() {
    ProgressBar1->hide();
    Fields::selectText(ComboBox1, QStringLiteral("header_kk"));
}

int TFImportData::importHouseholds(TDM &dm, const QString &path) {
    const Sheet::Reader sheet(path);
    // Reading stops at the first row whose column A is empty, so rows after a gap are not
    // imported.
    const QList<QStringList> rows = sheet.rowsUntilEmptyA(7);
    // Every insert below runs in this one transaction. Commit is reached only after the last row
    // and the clean-up delete succeed, so any throw leaves it uncommitted.
    Transaction t(dm.ZConnection1);
    int added = 0;
    for (int n = 0; n < rows.size(); ++n) {
        const QStringList &cells = rows[n];
        // The caption row names the columns; it is no household.
        if (n == 0 && cells[0].trimmed().compare(QLatin1String("nik"), Qt::CaseInsensitive) == 0) continue;
        TQuery &q = dm.QImport;
        q.clear();
        q.add(QStringLiteral(
            "insert into header_kk (nik,nama_kk,bpk_ibu_sdr,alamat,tgl_input_daftar,sekpel,username)values "
            "(:ni,:nk,:bis,:al,:tgl,:se,:un)"));
        // The household number must have its own form: another one (a sequence
        // of twenty digits) would break the numbers given after it.
        static const QRegularExpression nik(QStringLiteral("^NK-[0-9]{5}$"));
        // Checked after the caption skip and before any cell is bound. NK-00123 passes and NK-123
        // fails. Because n counts from 0, a bad value in the third row read is reported as row 3.
        if (!nik.match(cells[0]).hasMatch())
            throw Sheet::Error(QStringLiteral("Import dibatalkan, tidak ada data yang disimpan. Baris %1, kolom A: "
                                              "nomor KK \"%2\" bukan \"NK-\" diikuti lima angka.")
                                   .arg(n + 1)
                                   .arg(cells[0]));
        for (int c = 0; c < 7; ++c) {
            // Cell 4 is the tgl column, the only one converted. Any cell that is blank or only
            // spaces is bound as SQL NULL rather than as empty text.
            const QString value = c == 4 ? dateText(cells[c]) : cells[c];
            if (value.trimmed().isEmpty())
                q.param(QString::fromLatin1(kParams[c])).setNull();
            else
                q.param(QString::fromLatin1(kParams[c])).setText(value);
        }
        try {
            q.execute();
        } catch (const DbError &e) {
            // The database error is rethrown with the sheet row and household number added,
            // keeping its original code.
            throw DbError(QStringLiteral("Import dibatalkan, tidak ada data yang disimpan. Baris %1 (nik %2): %3")
                              .arg(n + 1)
                              .arg(cells[0], e.message()),
                          e.code());
        }
        ++added;
    }
    // Before committing, any header_kk row whose nik is the literal text nik is removed, within
    // the same transaction.
    dm.Q2.clear();
    dm.Q2.add(QStringLiteral("delete from header_kk where nik=:ni"));
    dm.Q2.param(QStringLiteral("ni")).setText(QStringLiteral("nik"));
    dm.Q2.execute();
    t.commit();
    // Counts only inserted rows. A sheet with a caption row and ten households returns 10.
    return added;
}

void TFImportData::Button1Click() {
    // For any other table this returns before QImport is touched, so the grid keeps its current
    // contents.
    if (ComboBox1->currentText() != QLatin1String("header_kk")) return;
    const QString path = Msg::openFile(QStringLiteral("Import Data From Excel To Database"),
                                       QStringLiteral("Excel (*.xlsx *.ods *.csv)"));
    if (!path.isEmpty()) {
        try {
            importHouseholds(*DM, path);
        } catch (const Sheet::Error &e) {
            Msg::error(e.message());
        } catch (const DbError &e) {
            Msg::dbError(e);  // the list below still shows what is stored
        }
    }
    // importHouseholds leaves QImport holding an insert statement, so the grid's source query must
    // be given its select again and reopened. The query lists every column except username.
    DM->QImport.clear();
    DM->QImport.add(QStringLiteral("select nik,nama_kk,bpk_ibu_sdr,alamat,tgl_input_daftar,sekpel from header_kk"));
    DM->QImport.open();
}
