/*
 * Builds the cash-book entry editor, its search screen and the printed voucher. The editor keeps
 * the header fields in widgets and the lines in a TWorkList backed by a work table. Add, Hapus and
 * a double click all go through that list, and showTotal recomputes the net of receipts and
 * payments after each change. Saving turns the widgets into a Ledger::Entry, hands it to
 * Ledger::saveEntry and then resets the form. Opening goes the other way through load, which the
 * search screen calls when a row is chosen. The voucher reads the stored entry back from keu_kas
 * and keu_jurnal, so it prints only what has been saved.
 */
#include "finance/kas.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/amountwords.h"
#include "core/dm.h"
#include "core/formats.h"
#include "report/pieces.h"
#include "report/preview.h"
#include "ui/controls.h"
#include "ui/fields.h"
#include "ui/grid.h"
#include "ui/msg.h"

using Controls::named;

namespace {
// Marks an entry not yet stored: entry() copies this text into Entry::number, and
// SpeedButton3Click refuses to print while the number field still holds it.
const QString kAuto = QStringLiteral("[Auto]");
// Order matters: entry() and load() treat index 0 as money in and index 1 as money out.
const QStringList kJenis = {"Kas Masuk", "Kas Keluar"};
// "Terima" is the text that showTotal and entry() compare against; any other value counts as a
// payment.
const QStringList kPosisi = {"Terima", "Bayar"};
// An amount as the grids show it: thousands separated, sen only when there are.
const char *const kShownAmount = "format(%1,if(%1=floor(%1),0,2))";
// Substitutes the column or expression for every %1, so it appears three times in the SQL; for
// example, MySQL FORMAT then gives 1500 as 1,500 and 1500.5 as 1,500.50.
QString shownAmount(const QString &column) { return QString::fromLatin1(kShownAmount).arg(column); }
}  // namespace

// The widgets are created before the TWorkList config because its field map and grid point at
// them; the signal connections come last, once Lines exists.
TFKas::TFKas(TDM *dm, QWidget *parent) : TScreen(dm, parent) {
    setObjectName("FKas");
    setWindowTitle("Keuangan >> Transaksi Harian (Kas)");
    Edit1 = named(new QLineEdit(this), "Edit1");
    Edit1->setReadOnly(true);
    DateTimePicker1 = named(new QDateEdit(this), "DateTimePicker1");
    Fields::dateField(DateTimePicker1);
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    Fields::chooseOnly(ComboBox1, kJenis);
    ComboBox2 = named(new QComboBox(this), "ComboBox2");
    Label2 = named(new QLabel(this), "Label2");
    Edit2 = named(new QLineEdit(this), "Edit2");
    Edit2->setMaxLength(255);
    Edit3 = named(new QLineEdit(this), "Edit3");
    Fields::amountOnly(Edit3);
    ComboBox3 = named(new QComboBox(this), "ComboBox3");
    Label1 = named(new QLabel(this), "Label1");
    Edit4 = named(new QLineEdit(this), "Edit4");
    Edit4->setMaxLength(255);
    ComboBox4 = named(new QComboBox(this), "ComboBox4");
    Edit5 = named(new QLineEdit(this), "Edit5");
    Button1 = Controls::button("Add", "Button1", this);
    Button2 = Controls::button("Hapus", "Button2", this);
    DBGrid1 = named(new TDBGrid(this), "DBGrid1");
    DBGrid1->setColumns({{"kode_akun", "Account", 80},
                         {"nama_akun", "Nama Account", 220},
                         {"uraian", "Uraian", 220},
                         {"posisi", "Terima/Bayar", 90},
                         {"jumlah_rp", "Jumlah", 110}});
    StatusBar1 = named(new QLabel(this), "StatusBar1");

    // Each TFieldMap entry pairs a widget with a column and a short parameter name; ComboBox4's
    // entry is limited to the kPosisi texts, and the amount field is read as an amount.
    TWorkList::Config w;
    w.list = &DM->QKas;
    w.work = &DM->QK4;
    w.grid = DBGrid1;
    w.base = "keu_jurnal_temp_";
    w.fields = TFieldMap({{ComboBox3, "kode_akun", "ka", TFieldMap::ListKeep},
                          {Edit4, "uraian", "ur"},
                          {ComboBox4, "posisi", "po", TFieldMap::List, kPosisi},
                          {Edit5, "jumlah", "ju", TFieldMap::Amount}});
    w.key = {"kode_akun", "posisi"};
    // Hand-made lines are whole rupiah; the amount reads back as digits only.
    w.show = {"select t.kode_akun,a.nama_akun,t.uraian,t.posisi,cast(round(t.jumlah) as char) as jumlah," +
                  shownAmount("t.jumlah") + " as jumlah_rp",
              "from %1 t left join keu_akun a on a.kode_akun=t.kode_akun"};
    // Lines come back in id order, which is the order entry() hands them to the ledger.
    w.orderBy = "order by t.id";
    w.confirmRemove = "Apakah anda yakin mau batalkan rincian ini?";
    w.emptyMessage = "Maaf...Rincian transaksi masih kosong";
    Lines = TWorkList(*DM, w);

    auto *head = Controls::form({{"No.Bukti", Edit1},
                                 {"Tanggal", DateTimePicker1},
                                 {"Jenis", ComboBox1},
                                 {"Kas/Bank", nullptr, Controls::row({ComboBox2, Label2})},
                                 {"Keterangan", Edit2},
                                 {"Jumlah (Rp)", Edit3}});
    auto *lines = new QVBoxLayout;
    lines->addLayout(Controls::form({{"Account", nullptr, Controls::row({ComboBox3, Label1})},
                                     {"Uraian", Edit4},
                                     {"Terima/Bayar", ComboBox4},
                                     {"Jumlah (Rp)", Edit5}}));
    lines->addLayout(Controls::row({Button1, Button2}));
    lines->addWidget(DBGrid1, 1);
    auto *buttons = new QHBoxLayout;
    // The SpeedButton assignments below take the returned buttons by position, in the order they
    // are listed here.
    const auto b = Controls::commands(this,
                                      {{"SpeedButton1", "Simpan", "Simpan", [this] { SpeedButton1Click(); }},
                                       {"SpeedButton2", "Cari", "Cari", [this] { SpeedButton2Click(); }},
                                       {"SpeedButton3", "Cetak Bukti", "Cetak Bukti Kas", [this] { SpeedButton3Click(); }},
                                       {"SpeedButton4", "Reset Form", "Reset Form", [this] { SpeedButton4Click(); }},
                                       {"SpeedButton5", "Close", "Close", [this] { reject(); }}},
                                      buttons);
    SpeedButton1 = b[0];
    SpeedButton2 = b[1];
    SpeedButton3 = b[2];
    SpeedButton4 = b[3];
    SpeedButton5 = b[4];
    buttons->addStretch();
    auto *main = new QVBoxLayout(this);
    main->addLayout(buttons);
    main->addWidget(Controls::group(" Transaksi ", head));
    main->addWidget(Controls::group(" Rincian ", lines), 1);
    main->addWidget(StatusBar1);

    // Shared by both combos, it puts the name of the shown code into the label. It reuses the
    // QBend1 query that refreshAccounts also uses, which is why it clears the query first.
    auto showName = [this](QComboBox *combo, QLabel *label) {
        TQuery &q = DM->QBend1;
        q.clear();
        q.add("select nama_akun from keu_akun where kode_akun=:ka");
        q.param("ka").setText(combo->currentText());
        q.open();
        label->setText(q.field("nama_akun").asString());
    };
    // Every text change, including those made by reset and load, refreshes the name label.
    on(ComboBox2, &QComboBox::currentTextChanged, [this, showName] { showName(ComboBox2, Label2); });
    on(ComboBox3, &QComboBox::currentTextChanged, [this, showName] { showName(ComboBox3, Label1); });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(DBGrid1, &TDBGrid::rowActivated, [this] { DBGrid1DblClick(); });
    resize(1000, 680);
}

// Fills both account combos from the active accounts (aktif 'Y'), in code order. The Kas/Bank
// combo gets only those whose jenis is Ledger::kKasBank. The line combo gets all of them, cash
// accounts included, which is why Button1Click forbids the entry's own cash account.
void TFKas::refreshAccounts() {
    TQuery &q = DM->QBend1;
    q.clear();
    q.add("select kode_akun,jenis from keu_akun where aktif=:ak");
    q.add("order by kode_akun");
    q.param("ak").setText("Y");
    q.open();
    QStringList cash, all;
    for (int r = 0; r < q.recordCount(); ++r) {
        all << q.value(r, 0).asString();
        if (q.value(r, 1).asString() == QLatin1String(Ledger::kKasBank)) cash << q.value(r, 0).asString();
    }
    Fields::chooseOnly(ComboBox2, cash);
    Fields::chooseOnly(ComboBox3, all);
}

// Every activation resets the form, so an entry left open is dropped when the screen is shown
// again.
void TFKas::FormActivate() {
    SpeedButton4Click();
}

// The accounts are reloaded before the combos are set to index 0, so the defaults come from the
// current chart. The line list is then emptied, and the status bar reads a zero total.
void TFKas::SpeedButton4Click() {
    refreshAccounts();
    Edit1->setText(kAuto);
    Fields::resetDate(DateTimePicker1);
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    Edit2->clear();
    Edit3->setText("0");
    ComboBox3->setCurrentIndex(0);
    Edit4->clear();
    ComboBox4->setCurrentIndex(0);
    Edit5->setText("0");
    Lines.empty();
    showTotal();
}

// Receipts add and payments subtract. Lines Terima 100000 and Bayar 30000 give 70000, shown with
// (Masuk). Bayar 30000 alone gives -30000, shown as 30000 with (Keluar). A zero net has no suffix.
void TFKas::showTotal() {
    Money::Sen net = 0;
    const TQuery &l = Lines.lines();
    for (int r = 0; r < l.recordCount(); ++r) {
        // Reads the digits-only jumlah column, not the formatted jumlah_rp.
        const Money::Sen a = Money::fromValue(l.value(r, "jumlah").value());
        net += l.value(r, "posisi").asString() == "Terima" ? a : -a;
    }
    StatusBar1->setText("Total Rincian : Rp " + Money::text(net < 0 ? -net : net) +
                        (net < 0 ? " (Keluar)" : net > 0 ? " (Masuk)" : ""));
}

// A line needs an account and a positive amount, and it may not use the Kas/Bank account chosen
// above. After adding, the account and direction are left as they are, while the description and
// amount are cleared.
void TFKas::Button1Click() {
    if (ComboBox3->currentText().isEmpty() || Money::parse(Edit5->text()) <= 0)
        return Msg::error("Maaf...Account dan Jumlah rincian harus diisi");
    if (ComboBox3->currentText() == ComboBox2->currentText())
        return Msg::error("Maaf...Rincian tidak boleh memakai Account Kas/Bank transaksi ini");
    Lines.add();
    Edit4->clear();
    Edit5->setText("0");
    showTotal();
}

void TFKas::Button2Click() {
    // The total is redrawn only when remove returns true.
    if (Lines.remove()) showTotal();
}

void TFKas::DBGrid1DblClick() {
    Lines.edit();
}

// Copies the header fields and the current lines into a Ledger::Entry. masuk is true for index 0
// (Kas Masuk), and each line's terima flag is true only for Terima.
Ledger::Entry TFKas::entry() const {
    Ledger::Entry e;
    e.number = Edit1->text();
    e.tgl = DateTimePicker1->date();
    e.keterangan = Edit2->text().trimmed();
    e.akunKas = ComboBox2->currentText();
    e.masuk = ComboBox1->currentIndex() == 0;
    e.jumlah = Money::parse(Edit3->text());
    const TQuery &l = Lines.lines();
    for (int r = 0; r < l.recordCount(); ++r)
        e.lines << Ledger::Line{l.value(r, "kode_akun").asString(), l.value(r, "uraian").asString(),
                                l.value(r, "posisi").asString() == "Terima",
                                Money::fromValue(l.value(r, "jumlah").value())};
    return e;
}

// Only a negative header amount is stopped here; nothing in this method compares the lines with
// the amount. The outcome picks the input or change message, and the form is reset afterwards.
void TFKas::SpeedButton1Click() {
    Ledger::Entry e = entry();
    if (e.jumlah < 0) return Msg::error("Maaf...Jumlah harus berupa angka");
    const auto outcome = Ledger::saveEntry(*DM, e);
    Edit1->setText(e.number);
    Msg::info(outcome == Ledger::Outcome::Inserted ? "Data Transaksi Kas berhasil di-input"
                                                    : "Data Transaksi Kas berhasil di-ubah");
    SpeedButton4Click();
}

void TFKas::SpeedButton2Click() {
    // Does nothing until setSearch has given it a search screen.
    if (search_) search_->showModal();
}

// Returns without touching the form when the entry read back has an empty number. The amounts go
// back into the fields as whole rupiah: a jumlah of 1250050 sen becomes 12500, because integer
// division drops the sen.
void TFKas::load(const QString &number) {
    const Ledger::Entry e = Ledger::entry(*DM, number);
    if (e.number.isEmpty()) return;
    // The accounts are reloaded first so that selectText can find the stored codes in the combos.
    refreshAccounts();
    Edit1->setText(e.number);
    DateTimePicker1->setDate(e.tgl);
    ComboBox1->setCurrentIndex(e.masuk ? 0 : 1);
    Fields::selectText(ComboBox2, e.akunKas);
    Edit2->setText(e.keterangan);
    Edit3->setText(QString::number(e.jumlah / 100));
    Lines.empty();
    // Each stored line is rebuilt by putting it into the line fields and calling Lines.add. This
    // is the same path as the Add button, but without Button1Click's checks.
    for (const Ledger::Line &l : e.lines) {
        Fields::selectText(ComboBox3, l.akun);
        Edit4->setText(l.uraian);
        ComboBox4->setCurrentIndex(l.terima ? 0 : 1);
        Edit5->setText(QString::number(l.jumlah / 100));
        Lines.add();
    }
    // Clears the line fields that the last add left filled.
    Edit4->clear();
    Edit5->setText("0");
    showTotal();
}

void TFKas::SpeedButton3Click() {
    // Printing needs a stored number. Because Simpan resets the form to [Auto], a voucher needs
    // the entry opened again through Cari.
    if (Edit1->text() == kAuto) return Msg::error("Maaf...Data Transaksi masih kosong");
    Report::preview(this, FinanceVoucher::layout(*DM, Edit1->text()));
}

// ---- search screen -------------------------------------------------------------

TFCariKas::TFCariKas(TDM *dm, TFKas *editor, QWidget *parent) : TSearchScreen(dm, parent) {
    DateTimePicker1 = named(new QDateEdit(this), "DateTimePicker1");
    DateTimePicker2 = named(new QDateEdit(this), "DateTimePicker2");
    Fields::dateField(DateTimePicker1);
    Fields::dateField(DateTimePicker2);
    Edit1 = named(new QLineEdit(this), "Edit1");
    Fields::capitalise(Edit1);
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    Fields::chooseOnly(ComboBox1);
    Edit2 = named(new QLineEdit(this), "Edit2");
    // The base where k.no_kas<>'' lets each filter append its own and-clause; the chosen filter's
    // function fills in that clause's parameters.
    Config c;
    c.name = "FCariKas";
    c.caption = "Keuangan >> Transaksi Harian (Kas) >> Pencarian";
    c.list = &DM->QSek2;
    c.work = &DM->QBend;
    c.select = {"select k.no_kas,k.tgl,k.jenis,k.akun_kas," + shownAmount("k.jumlah") +
                    " as jumlah,k.keterangan,k.kode_sumber from keu_kas k",
                "where k.no_kas<>''"};
    c.openingOrder = {"order by k.tgl,k.no_kas"};
    c.filterOrder = c.openingOrder;
    c.columns = {{"no_kas", "No.Bukti", 150},   {"tgl", "Tanggal", 80},       {"jenis", "Jenis", 60},
                 {"akun_kas", "Kas/Bank", 70},  {"jumlah", "Jumlah", 110},    {"keterangan", "Keterangan", 260},
                 {"kode_sumber", "Sumber", 150}};
    // The number and description filters match anywhere in the text, because of the % on both
    // sides. The account filter keeps entries with any journal row on that account.
    c.filters = {{"RadioButton1", "Tanggal", {DateTimePicker1, DateTimePicker2}, {"and k.tgl>=:t1 and k.tgl<=:t2"},
                  [this](TQuery &q) {
                      q.param("t1").setDate(DateTimePicker1->date());
                      q.param("t2").setDate(DateTimePicker2->date());
                  },
                  QString()},
                 {"RadioButton2", "No.Bukti", {Edit1}, {"and k.no_kas like :nk"},
                  [this](TQuery &q) { q.param("nk").setText("%" + Edit1->text() + "%"); }, QString()},
                 {"RadioButton3", "Account", {ComboBox1},
                  {"and exists(select 1 from keu_jurnal j where j.no_kas=k.no_kas and j.kode_akun=:ak)"},
                  [this](TQuery &q) { q.param("ak").setText(ComboBox1->currentText()); }, QString()},
                 {"RadioButton4", "Keterangan", {Edit2}, {"and k.keterangan like :ke"},
                  [this](TQuery &q) { q.param("ke").setText("%" + Edit2->text() + "%"); }, QString()}};
    c.confirmDelete = "Apakah anda yakin record ini mau dihapus?";
    // After a row is deleted, Ledger::removeEntry is run for its no_kas with the work query.
    c.afterDelete = [](TQuery &q, const TQuery &row) { Ledger::removeEntry(q, row.field("no_kas").asString()); };
    // Choosing a row loads that entry into the editor screen passed to the constructor.
    c.choose = [editor](const TQuery &row) {
        editor->load(row.field("no_kas").asString());
        return true;
    };
    setup(c);
    // The second date goes beside the first, in row 0 of the filter grid, columns 2 and 3.
    auto *grid = filterLayout();
    grid->addWidget(new QLabel("To", this), 0, 2);
    grid->addWidget(DateTimePicker2, 0, 3);
}

// Offers every account code, active or not, unlike the editor's line combo. The combo is filled
// before the base FormActivate runs.
void TFCariKas::FormActivate() {
    TQuery &q = DM->QBend;
    q.clear();
    q.add("select kode_akun from keu_akun order by kode_akun");
    q.open();
    QStringList codes;
    for (int r = 0; r < q.recordCount(); ++r) codes << q.value(r, 0).asString();
    Fields::chooseOnly(ComboBox1, codes);
    TSearchScreen::FormActivate();
}

// ---- voucher -------------------------------------------------------------------

namespace FinanceVoucher {

// Header values come from the query's current row. The inner join with the keu_jurnal rows whose
// urut is above 0 gives one detail row per line. A jenis other than exactly "Keluar", empty
// included, prints as Kas Masuk.
Report::Document layout(TDM &dm, const QString &number) {
    using namespace Report;
    TQuery &q = dm.QK5;
    q.clear();
    q.add("select k.no_kas,k.tgl,k.keterangan as ket,k.jenis,k.akun_kas,c.nama_akun as nama_kas,");
    // jumlah_kas is cast to text, so Money::fromValue gets the stored digits rather than a
    // formatted number.
    q.add("cast(k.jumlah as char) as jumlah_kas,k.kode_sumber,k.username,");
    // A line with kredit above 0 shows as Terima, otherwise as Bayar; the amount shown is debet
    // plus kredit.
    q.add("j.kode_akun,a.nama_akun,j.uraian,if(j.kredit>0,'Terima','Bayar') as posisi,");
    q.add(shownAmount("(j.debet+j.kredit)") + " as jumlah");
    q.add("from keu_kas k join keu_jurnal j on j.no_kas=k.no_kas and j.urut>0");
    q.add("left join keu_akun a on a.kode_akun=j.kode_akun left join keu_akun c on c.kode_akun=k.akun_kas");
    q.add("where k.no_kas=:nk");
    q.add("order by j.urut,j.row_id");
    q.param("nk").setText(number);
    q.open();
    const bool masuk = q.field("jenis").asString() != "Keluar";
    const Money::Sen amount = Money::fromValue(q.field("jumlah_kas").value());
    const QString title = masuk ? "BUKTI KAS MASUK" : "BUKTI KAS KELUAR";
    Definition d(Portrait, title);
    Band &h = d.title();
    double y = churchHeading(h);
    y = titleBlock(h, y + 2, title);
    const Style st = Style().size(10), bold = Style().size(10).bold();
    // The caption column is 36 wide, and the value column takes the rest less a gap of 4; each
    // header line moves y down by 5.5.
    const double cw = 36, vw = d.width() - cw - 4;
    auto line = [&](const QString &caption, const QString &value, const Style &s) {
        h.pair(0, y, cw, vw, caption, value, s);
        y += 5.5;
    };
    line("No.Bukti", q.field("no_kas").asString(), st);
    line("Tanggal", Fmt::shortDate(q.field("tgl").asDate()), st);
    line(masuk ? "Diterima di" : "Dibayar dari", q.field("akun_kas").asString() + " " + q.field("nama_kas").asString(), st);
    line("Keterangan", q.field("ket").asString(), st);
    if (!q.field("kode_sumber").asString().isEmpty()) line("Sumber", q.field("kode_sumber").asString(), st);
    line("Jumlah", "Rp " + Money::text(amount), bold);
    // amount / 100 is integer division on sen, so the words spell whole rupiah only: 1250050 sen
    // is spelled as 12500.
    line("Terbilang", AmountWords::spell(double(amount / 100)) + " Rupiah", st.italic());
    const Columns cols = {{"Account", "kode_akun", 26},
                          {"Nama Account", "nama_akun", 60},
                          {"Uraian", "uraian"},
                          {"Terima/Bayar", "posisi", 24},
                          {"Jumlah", "jumlah", 32, Qt::AlignRight}};
    d.columnHeader().captions(cols).rule(0).rule(5);
    d.detail().fields(cols);
    Band &s = d.summary();
    s.rule(0.5);
    // Three signature blocks share the width equally; the third block's caption is Penyetor for
    // money in and Penerima for money out.
    const double third = d.width() / 3;
    s.text(0, 6, third, "Bendahara,", st.center());
    s.text(third, 6, third, "Mengetahui,", st.center());
    s.text(2 * third, 6, third, masuk ? "Penyetor," : "Penerima,", st.center());
    s.text(0, 28, third, "(.............................)", st.center());
    s.text(third, 28, third, "(.............................)", st.center());
    s.text(2 * third, 28, third, "(.............................)", st.center());
    pageFooter(d.pageFooter());
    return d.layout(&dm, Rows(q));
}

}  // namespace FinanceVoucher
