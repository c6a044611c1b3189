/*
 * Builds the financial report chooser: four report kinds picked by radio button, with a cash
 * account, a period and a year as inputs. chooseReport enables only the inputs that the checked
 * kind uses. chosen() checks the widgets and copies them into a FinanceReports::Choice. Each
 * output button then rebuilds the table from the database through FinanceReports::table. It
 * previews that table, saves it as a PDF, or writes it to a spreadsheet in the export folder.
 */
#include "finance/lapkeu.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/clock.h"
#include "core/dm.h"
#include "finance/ledger.h"
#include "report/preview.h"
#include "reports/handover.h"
#include "sheet/sheet.h"
#include "ui/controls.h"
#include "ui/fields.h"
#include "ui/msg.h"

using Controls::named;

TFLapKeu::TFLapKeu(TDM *dm, QWidget *parent) : TScreen(dm, parent) {
    setObjectName("FLapKeu");
    setWindowTitle("Keuangan >> Laporan Keuangan");
    RadioButton1 = named(new QRadioButton("Buku Kas", this), "RadioButton1");
    RadioButton2 = named(new QRadioButton("Penerimaan dan Pengeluaran", this), "RadioButton2");
    RadioButton3 = named(new QRadioButton("Saldo Account", this), "RadioButton3");
    RadioButton4 = named(new QRadioButton("Ringkasan Tahunan", this), "RadioButton4");
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    DateTimePicker1 = named(new QDateEdit(this), "DateTimePicker1");
    DateTimePicker2 = named(new QDateEdit(this), "DateTimePicker2");
    Fields::dateField(DateTimePicker1);
    Fields::dateField(DateTimePicker2);
    SpinEdit1 = named(new QSpinBox(this), "SpinEdit1");
    // Years outside 2000 to 2100 cannot be entered; FormActivate sets the current year.
    SpinEdit1->setRange(2000, 2100);
    Button1 = Controls::button("Preview", "Button1", this);
    Button2 = Controls::button("PDF", "Button2", this);
    Button3 = Controls::button("MS-Excel", "Button3", this);
    Button4 = Controls::button("Close", "Button4", this);

    auto *grid = new QGridLayout;
    grid->addWidget(RadioButton1, 0, 0);
    grid->addWidget(new QLabel("Kas/Bank", this), 0, 1);
    grid->addWidget(ComboBox1, 0, 2, 1, 3);
    grid->addWidget(RadioButton2, 1, 0);
    grid->addWidget(RadioButton3, 2, 0);
    grid->addWidget(RadioButton4, 3, 0);
    grid->addWidget(new QLabel("Tahun", this), 3, 1);
    grid->addWidget(SpinEdit1, 3, 2);
    grid->addWidget(new QLabel("Periode", this), 4, 1);
    grid->addWidget(DateTimePicker1, 4, 2);
    grid->addWidget(new QLabel("s/d", this), 4, 3);
    grid->addWidget(DateTimePicker2, 4, 4);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    buttons->addStretch();
    buttons->addWidget(Button4);
    auto *main = new QVBoxLayout(this);
    main->addWidget(Controls::group(" Laporan ", grid));
    main->addLayout(buttons);

    // Any radio click re-evaluates which inputs are enabled.
    for (QRadioButton *r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4})
        on(r, &QRadioButton::clicked, [this] { chooseReport(); });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(Button4, &QPushButton::clicked, [this] { reject(); });
}

void TFLapKeu::FormActivate() {
    // An auto-exclusive Qt radio button cannot be unchecked directly, so exclusivity is switched
    // off around setChecked(false). As a result, a report kind must be picked again on every
    // activation.
    for (QRadioButton *r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4}) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    TQuery &q = DM->QBend1;
    q.clear();
    // The Kas/Bank list takes every account of that jenis, active or not.
    q.add("select kode_akun from keu_akun where jenis=:je");
    q.add("order by kode_akun");
    q.param("je").setText(Ledger::kKasBank);
    q.open();
    QStringList cash;
    for (int r = 0; r < q.recordCount(); ++r) cash << q.value(r, 0).asString();
    Fields::chooseOnly(ComboBox1, cash);
    // The default period runs from the first of the current month to today.
    const QDate today = Clock::today();
    DateTimePicker1->setDate(QDate(today.year(), today.month(), 1));
    DateTimePicker2->setDate(today);
    SpinEdit1->setValue(today.year());
    // Called last so that the enabling matches the cleared choice: with no kind checked, the
    // combo, the year and the start date are disabled, and only the end date stays on.
    chooseReport();
}

void TFLapKeu::chooseReport() {
    ComboBox1->setEnabled(RadioButton1->isChecked());
    SpinEdit1->setEnabled(RadioButton4->isChecked());
    // The balances are taken at the period's last day.
    DateTimePicker1->setEnabled(RadioButton1->isChecked() || RadioButton2->isChecked());
    // The end date serves every kind except the yearly summary.
    DateTimePicker2->setEnabled(!RadioButton4->isChecked());
}

// Returns false after showing a message, leaving the Choice partly filled. Every input is copied
// whatever the kind, so the unused fields carry the values of the disabled widgets.
bool TFLapKeu::chosen(FinanceReports::Choice &c) const {
    using FinanceReports::Kind;
    if (RadioButton1->isChecked())
        c.kind = Kind::CashBook;
    else if (RadioButton2->isChecked())
        c.kind = Kind::Income;
    else if (RadioButton3->isChecked())
        c.kind = Kind::Balances;
    else if (RadioButton4->isChecked())
        c.kind = Kind::Year;
    else {
        Msg::error("Maaf...Anda belum memilih jenis laporan yang mau ditampilkan");
        return false;
    }
    c.akun = ComboBox1->currentText();
    c.from = DateTimePicker1->date();
    c.to = DateTimePicker2->date();
    c.year = SpinEdit1->value();
    if (c.kind == Kind::CashBook && c.akun.isEmpty()) {
        Msg::error("Maaf...Account Kas/Bank belum dipilih");
        return false;
    }
    // The order of the dates is checked only for the two kinds that use a start date.
    if ((c.kind == Kind::CashBook || c.kind == Kind::Income) && c.from > c.to) {
        Msg::error("Maaf...Tanggal awal tidak boleh lebih besar dari tanggal akhir");
        return false;
    }
    return true;
}

void TFLapKeu::Button1Click() {
    FinanceReports::Choice c;
    if (!chosen(c)) return;
    Report::preview(this, FinanceReports::layout(*DM, FinanceReports::table(*DM, c)));
}

void TFLapKeu::Button2Click() {
    FinanceReports::Choice c;
    if (!chosen(c)) return;
    Report::savePdfAs(FinanceReports::layout(*DM, FinanceReports::table(*DM, c)));
}

// The spreadsheet goes through handOver, which asks the question shown; its path is the export
// folder plus the table's fileName and .xlsx.
void TFLapKeu::Button3Click() {
    FinanceReports::Choice c;
    if (!chosen(c)) return;
    const FinanceReports::Table t = FinanceReports::table(*DM, c);
    Sheet::Writer w;
    FinanceReports::fillSheet(w, t);
    Reports::handOver(w, "Apakah Laporan Keuangan mau ditampilkan di Ms.Excel..?",
                      Reports::exportFolder() + "/" + t.fileName + ".xlsx");
}
