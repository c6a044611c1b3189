/*
 * Builds the four financial reports as one Table each from the ledger's figures and renders that
 * Table two ways. table() picks the builder by Choice::kind; each builder fills title, filter
 * line, file name, columns, rows and totals, with money cells held as sen in a QVariant. layout()
 * turns the Table into a paged printed list with a totals band, and fillSheet() writes it cell by
 * cell into a workbook; both format money only at that last step, through Money::text or
 * Money::decimal.
 */
#include "finance/reports.h"

#include "core/dm.h"
#include "core/formats.h"
#include "finance/ledger.h"
#include "report/pieces.h"
#include "sheet/sheet.h"

namespace FinanceReports {

namespace {

QString accountName(TDM &dm, const QString &kode) {
    // Uses the shared query QK2, clearing whatever statement was left on it.
    TQuery &q = dm.QK2;
    q.clear();
    q.add(QStringLiteral("select nama_akun from keu_akun where kode_akun=:ka"));
    q.param(QStringLiteral("ka")).setText(kode);
    q.open();
    return q.field(QStringLiteral("nama_akun")).asString();
}

QString periodText(const Choice &c) {
    return Fmt::shortDate(c.from) + QStringLiteral(" s/d ") + Fmt::shortDate(c.to);
}

// Money travels as qint64 sen so that shown() and fillSheet() read it back exactly with
// toLongLong.
QVariant sen(Money::Sen s) { return QVariant::fromValue<qint64>(s); }

Table cashBook(TDM &dm, const Choice &c) {
    const Ledger::CashBook b = Ledger::cashBook(dm, c.akun, c.from, c.to);
    Table t;
    t.title = QStringLiteral("LAPORAN BUKU KAS");
    t.filter = QStringLiteral("Filter : Account %1 %2, Periode %3").arg(c.akun, accountName(dm, c.akun), periodText(c));
    t.fileName = QStringLiteral("buku_kas_") + c.akun;
    t.landscape = true;
    t.columns = {{"Tanggal", 22}, {"No.Bukti", 40}, {"Keterangan", 0}, {"Masuk", 32, true}, {"Keluar", 32, true},
                 {"Saldo", 34, true}};
    // The opening balance comes first, dated on the period's start, with its in and out cells null
    // so they print empty.
    t.rows << QVariantList{Fmt::shortDate(c.from), QString(), QStringLiteral("SALDO AWAL"), QVariant(), QVariant(),
                           sen(b.awal)};
    for (const Ledger::CashBookRow &r : b.rows)
        t.rows << QVariantList{Fmt::shortDate(r.tgl), r.noKas, r.keterangan, sen(r.masuk), sen(r.keluar), sen(r.saldo)};
    t.totals = {{"Saldo Awal", b.awal},
                {"Jumlah Masuk", b.masuk},
                {"Jumlah Keluar", b.keluar},
                {"Saldo Akhir", b.akhir}};
    return t;
}

Table income(TDM &dm, const Choice &c) {
    const Ledger::Income in = Ledger::incomeStatement(dm, c.from, c.to);
    Table t;
    t.title = QStringLiteral("LAPORAN PENERIMAAN DAN PENGELUARAN");
    t.filter = QStringLiteral("Filter : Periode ") + periodText(c);
    t.fileName = QStringLiteral("penerimaan_pengeluaran");
    t.columns = {{"Kode", 24}, {"Account", 0}, {"Jumlah", 34, true}, {"Sub Total", 34, true}};
    // Each kind, then its groups with their accounts and subtotal.
    for (const QString &kind : {QStringLiteral("Pendapatan"), QStringLiteral("Belanja")}) {
        t.rows << QVariantList{QString(), kind.toUpper(), QVariant(), QVariant()};
        QString group;
        QString groupName;
        Money::Sen sub = 0;
        bool open = false;
        // Writes the open group's subtotal, only once a group has been opened; a group without a
        // name is summed under its code.
        auto close = [&] {
            if (open)
                t.rows << QVariantList{QString(), QStringLiteral("Jumlah ") + (groupName.isEmpty() ? group : groupName),
                                       QVariant(), sen(sub)};
        };
        for (const Ledger::IncomeRow &r : in.rows) {
            if (r.jenis != kind) continue;
            // A new group starts whenever kelompok changes between consecutive rows of the kind,
            // so in.rows must keep a group's accounts together; a group split in two would head
            // and subtotal twice.
            if (!open || r.kelompok != group) {
                close();
                group = r.kelompok;
                groupName = r.namaKelompok;
                sub = 0;
                open = true;
                t.rows << QVariantList{group, groupName.isEmpty() ? QStringLiteral("(Tanpa Group)") : groupName,
                                       QVariant(), QVariant()};
            }
            // The subtotal adds only the open group's accounts; the kind totals below come from
            // the ledger, not from these sums.
            sub += r.jumlah;
            t.rows << QVariantList{r.kode, QStringLiteral("   ") + r.nama, sen(r.jumlah), QVariant()};
        }
        close();
    }
    t.totals = {{"Jumlah Pendapatan", in.pendapatan},
                {"Jumlah Belanja", in.belanja},
                {"Surplus/(Defisit)", in.pendapatan - in.belanja}};
    return t;
}

Table balances(TDM &dm, const Choice &c) {
    // Only c.to is used; the period's start plays no part in this report.
    const Ledger::Balances b = Ledger::balances(dm, c.to);
    Table t;
    t.title = QStringLiteral("LAPORAN SALDO ACCOUNT");
    t.filter = QStringLiteral("Filter : Saldo per Tanggal ") + Fmt::shortDate(c.to);
    t.fileName = QStringLiteral("saldo_account");
    t.columns = {{"Kode", 24}, {"Account", 0}, {"Jenis", 28}, {"Debet", 34, true}, {"Kredit", 34, true}};
    for (const Ledger::BalanceRow &r : b.rows)
        t.rows << QVariantList{r.kode, r.nama, r.jenis, sen(r.debet), sen(r.kredit)};
    t.totals = {{"Jumlah Debet", b.debet}, {"Jumlah Kredit", b.kredit}};
    return t;
}

Table year(TDM &dm, const Choice &c) {
    const Ledger::Year y = Ledger::yearSummary(dm, c.year);
    Table t;
    t.title = QStringLiteral("RINGKASAN KEUANGAN TAHUNAN");
    t.filter = QStringLiteral("Filter : Tahun ") + QString::number(c.year);
    t.fileName = QStringLiteral("ringkasan_") + QString::number(c.year);
    t.landscape = true;
    t.columns = {{"Bulan", 0},           {"Pendapatan", 34, true}, {"Belanja", 34, true},
                 {"Surplus/(Defisit)", 34, true}, {"Kas Masuk", 34, true}, {"Kas Keluar", 34, true},
                 {"Saldo Kas/Bank", 36, true}};
    for (const Ledger::MonthRow &m : y.months)
        t.rows << QVariantList{Fmt::monthName(m.month), sen(m.pendapatan), sen(m.belanja), sen(m.pendapatan - m.belanja),
                               sen(m.masuk), sen(m.keluar), sen(m.saldo)};
    t.totals = {{"Saldo Kas/Bank Awal Tahun", y.awal},
                {"Jumlah Pendapatan", y.pendapatan},
                {"Jumlah Belanja", y.belanja},
                {"Jumlah Kas Masuk", y.masuk},
                {"Jumlah Kas Keluar", y.keluar},
                {"Saldo Kas/Bank Akhir Tahun", y.awal + y.masuk - y.keluar}};
    return t;
}

QString shown(const Column &c, const QVariant &v) {
    // Non-money cells are already text; a null money cell, such as the opening row's in and out,
    // prints blank rather than 0.
    if (!c.money) return v.toString();
    return v.isNull() ? QString() : Money::text(v.toLongLong());
}

}  // namespace

Table table(TDM &dm, const Choice &c) {
    switch (c.kind) {
    case Kind::CashBook:
        return cashBook(dm, c);
    case Kind::Income:
        return income(dm, c);
    case Kind::Balances:
        return balances(dm, c);
    case Kind::Year:
        return year(dm, c);
    }
    // Reached only for a kind outside the enum, giving an empty Table.
    return {};
}

Report::Document layout(TDM &dm, const Table &t) {
    using namespace Report;
    List r(t.title, t.landscape ? Landscape : Portrait);
    r.filter(t.filter);
    Columns cols;
    QStringList names;
    QVector<QVector<QVariant>> data;
    for (int i = 0; i < t.columns.size(); ++i) {
        const Column &c = t.columns[i];
        // Generated names c0, c1, ... bind the printed columns to the data vectors by position.
        names << QStringLiteral("c%1").arg(i);
        cols << Report::Column(c.caption, names.last(), c.width, c.money ? Qt::AlignRight : Qt::AlignLeft);
    }
    for (const QVariantList &row : t.rows) {
        QVector<QVariant> out;
        // row.value(i) gives a null QVariant for a short row, which prints empty.
        for (int i = 0; i < t.columns.size(); ++i) out << shown(t.columns[i], row.value(i));
        data << out;
    }
    r.columns(cols);
    Band &s = r.summary();
    const Style st = Style().size(9), bold = Style().size(9).bold();
    s.rule(0.5);
    // Totals stack from 1.5 down in steps of 5 at the right edge: caption in the 60 before the
    // last 60, a colon, then the figure right-aligned in the last 56.
    double y = 1.5;
    for (const auto &[caption, figure] : t.totals) {
        s.text(r.width() - 120, y, 60, caption, st);
        s.text(r.width() - 60, y, 3, QStringLiteral(":"), st);
        s.text(r.width() - 56, y, 56, Money::text(figure), bold.right());
        y += 5;
    }
    r.footer(PageNo::Halaman);
    // Laid out as its pages are asked for: the preview shows the first page at once.
    return r.start(&dm, Rows(names, data));
}

void fillSheet(Sheet::Writer &w, const Table &t) {
    w.cell(1, 1) = t.title;
    w.cell(2, 1) = t.filter;
    for (int i = 0; i < t.columns.size(); ++i) w.cell(4, i + 1) = t.columns[i].caption;
    // Rows 1 and 2 hold title and filter, row 3 stays empty and row 4 the captions, so the data
    // starts at row 5.
    int row = 5;
    for (const QVariantList &r : t.rows) {
        for (int i = 0; i < t.columns.size(); ++i) {
            const QVariant v = r.value(i);
            // Null cells are left unwritten, so they stay empty in the workbook.
            if (v.isNull()) continue;
            // Amounts go in as plain decimals such as 1500000.50, without grouping commas.
            w.cell(row, i + 1) = t.columns[i].money ? Money::decimal(v.toLongLong()) : v.toString();
        }
        ++row;
    }
    // One empty row separates data from totals, with captions in column 1 and figures in column 2.
    ++row;
    for (const auto &[caption, figure] : t.totals) {
        w.cell(row, 1) = caption;
        w.cell(row, 2) = Money::decimal(figure);
        ++row;
    }
}

}  // namespace FinanceReports
