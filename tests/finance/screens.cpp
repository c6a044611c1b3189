// The treasurer's screens as the program runs them: an entry that does not
// balance is refused and one that does is stored and reopened with its
// amounts intact; a posted entry is changed only through its source; a
// closed month refuses entries until reopened by a user with "Semua Menu";
// an account with entries cannot be deleted; the four reports show, in the
// preview, the PDF and the workbook, the figures computed here on their own.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QProcess>
#include <QSpinBox>
#include <QTemporaryDir>

#include "core/clock.h"
#include "finance.h"
#include "finance/akun.h"
#include "finance/kas.h"
#include "finance/lapkeu.h"
#include "report/preview.h"
#include "sheet/sheet.h"
#include "ui/fields.h"
#include "ui/grid.h"

using namespace FinanceTest;

namespace {

// A hand-made entry for arranging the books: out of (or into) the office
// cash, one line per account.
struct Hand {
    // The day the entry is stored on. reportFiguresAreExact also uses it to place each line
    // before, inside or after the reported period.
    QDate tgl;
    // True stores every line on the receiving side of the office cash, false on the paying side.
    // reportFiguresAreExact uses the same flag to split each line into cash in or cash out.
    bool masuk;
    // Each pair becomes one Ledger::Line. Its rupiah also adds to the entry's jumlah, so a Hand
    // entry is balanced by construction.
    QList<QPair<QString, qint64>> lines;  // account, rupiah
};

}  // namespace

// initTestCase builds the four screens once, all on Fixture::dm(). init then restarts the data
// before every test function, so the screens outlive each test's data.
class FinanceScreensTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TFKas> kas;
    // The search list opened from kas. open and removeInSearch find entries in its grid by no_kas.
    std::unique_ptr<TFCariKas> cari;
    // The chart of accounts screen, which also closes and reopens months.
    std::unique_ptr<TFAkun> akun;
    // The report screen: cash book, income, balance and yearly summary, chosen by RadioButton1 to
    // RadioButton4.
    std::unique_ptr<TFLapKeu> lap;

    // Adds one detail line with Button1. The account is chosen by its text, the description is
    // made from the account, and the amount is typed as plain text. unbalancedEntryIsRefused reads
    // it back formatted in grid column 4.
    void line(const QString &account, const QString &position, const QString &amount) {
        Fields::selectText(kas->ComboBox3, account);
        kas->Edit4->setText("uraian " + account);
        kas->ComboBox4->setCurrentText(position);
        kas->Edit5->setText(amount);
        kas->Button1->click();
    }
    // Fills the entry's header. Combo index 0 is for money in and 1 for money out; an outgoing
    // entry later reads back as "Kas Keluar". The cash account is always 1-1100.
    void head(const QDate &day, bool masuk, const QString &amount, const QString &text = "Belanja kantor") {
        kas->DateTimePicker1->setDate(day);
        kas->ComboBox1->setCurrentIndex(masuk ? 0 : 1);
        Fields::selectText(kas->ComboBox2, "1-1100");
        kas->Edit2->setText(text);
        kas->Edit3->setText(amount);
    }
    // Opens the entry `number` through the search screen.
    void open(const QString &number) {
        // Registered before the click, because the search opens as a modal. The handler selects
        // the row with the wanted number and double-clicks it to load it into kas. If nothing
        // matches, the double-click acts on whatever row the grid already holds.
        Fixture::onModal("FCariKas", [this, number](TScreen *) {
            const TQuery &q = *cari->DBGrid1->source();
            // The loop does not stop at a match, so the last matching row stays selected.
            for (int r = 0; r < q.recordCount(); ++r)
                if (q.value(r, "no_kas").asString() == number) cari->DBGrid1->selectRow(r);
            cari->DBGrid1DblClick();
            return 1;
        });
        kas->SpeedButton2->click();
    }
    // Deletes from the search list without going through kas. The confirmation answer is queued
    // before BitBtn2, which asks before deleting.
    void removeInSearch(const QString &number) {
        cari->activate();
        const TQuery &q = *cari->DBGrid1->source();
        for (int r = 0; r < q.recordCount(); ++r)
            if (q.value(r, "no_kas").asString() == number) cari->DBGrid1->selectRow(r);
        Fixture::msgs().answerConfirm(true);
        cari->BitBtn2->click();
    }
    // Arranges the books straight through Ledger::saveEntry rather than the kas screen. It is used
    // for entries a test needs in place before it acts.
    static void store(const Hand &h) {
        Ledger::Entry e;
        // The ledger assigns the number. The first entry saved after init is later opened as
        // "KAS-16122026-10000", whether it was typed on screen or stored here with a November
        // date.
        e.number = "[Auto]";
        e.tgl = h.tgl;
        e.akunKas = "1-1100";
        e.masuk = h.masuk;
        for (const auto &[account, rupiah] : h.lines) {
            e.lines << Ledger::Line{account, "", h.masuk, rp(rupiah)};
            // rp gives sen: the worship offering of 412,345.5 plus 100,000 rupiah appears as
            // 51234550 further down.
            e.jumlah += rp(rupiah);
        }
        Ledger::saveEntry(Fixture::dm(), e);
    }

  private slots:
    // Fixture::fresh runs before the screens are built so they open on prepared data. init calls
    // it again for each test.
    void initTestCase() {
        Fixture::fresh();
        kas = std::make_unique<TFKas>(&Fixture::dm());
        cari = std::make_unique<TFCariKas>(&Fixture::dm(), kas.get(), kas.get());
        kas->setSearch(cari.get());
        akun = std::make_unique<TFAkun>(&Fixture::dm());
        lap = std::make_unique<TFLapKeu>(&Fixture::dm());
    }
    void init() {
        Fixture::fresh();
        arrangeCouncil();
        // The treasurer login belongs to category '40'. closedMonthRefuses later grants that
        // category "Semua Menu" to reopen a month.
        Fixture::exec("insert into user(nama,username,pswd,id_kategori,active)values('BENDAHARA','tester','x','40','Y')");
        // Other screens were opened and closed before.
        akun->activate();
        lap->activate();
        kas->activate();
    }

    // Receipts less payments must equal the voucher's amount; the refusal
    // stores nothing; the balanced entry keeps 1,000,000 as typed.
    void unbalancedEntryIsRefused() {
        // The header says 1,250,000 out, but the lines below total 1,000,000 + 200,000 =
        // 1,200,000, which is the mismatch the message quotes.
        head(QDate(2026, 12, 10), false, "1250000");
        line("5-1200", "Bayar", "1000000");
        line("5-1300", "Bayar", "200000");
        QCOMPARE(kas->DBGrid1->model()->index(0, 4).data().toString(), QString("1,000,000"));
        kas->SpeedButton1->click();
        QCOMPARE(Fixture::msgs().last(), QString("error: Maaf...Transaksi tidak seimbang! Jumlah rincian Rp 1,200,000 "
                                                 "tidak sama dengan Jumlah Kas Keluar Rp 1,250,000"));
        // The refused save left keu_kas empty.
        QCOMPARE(Fixture::scalar("select count(*) from keu_kas").toInt(), 0);

        // The refund of 50,000 on the receiving side offsets the payments: 1,000,000 + 200,000 +
        // 100,000 − 50,000 = 1,250,000, equal to the header.
        line("4-2200", "Terima", "50000");  // a refund netted against the payments
        line("5-1500", "Bayar", "100000");
        kas->SpeedButton1->click();
        QCOMPARE(Fixture::msgs().last(), QString("info: Data Transaksi Kas berhasil di-input"));
        // The number field back at "[Auto]" shows the form was cleared after the save.
        QCOMPARE(kas->Edit1->text(), QString("[Auto]"));
        // Debit holds the three payments, 1,300,000. Credit holds the cash 1,250,000 plus the
        // refund 50,000, also 1,300,000.
        QCOMPARE(Fixture::rows("select cast(sum(debet) as char),cast(sum(kredit) as char) from keu_jurnal").value(0),
                 (QVariantList{"1300000.00", "1300000.00"}));
        // December's cash movement is the outgoing 1,250,000, in sen.
        QCOMPARE(movement("1-1100", QDate(2026, 12, 1), QDate(2026, 12, 31)), -rp(1250000));

        open("KAS-16122026-10000");
        QCOMPARE(kas->Edit3->text(), QString("1250000"));
        QCOMPARE(kas->ComboBox1->currentText(), QString("Kas Keluar"));
        // All four lines return, and the first still holds the amount unformatted as typed.
        QCOMPARE(kas->Lines.count(), 4);
        QCOMPARE(kas->Lines.lines().value(0, "jumlah").asString(), QString("1000000"));
        kas->Edit2->setText("Belanja kantor Desember");
        kas->SpeedButton1->click();
        QCOMPARE(Fixture::msgs().last(), QString("info: Data Transaksi Kas berhasil di-ubah"));
        // Still five journal rows, four lines plus the cash line, so the change rewrote the
        // journal instead of adding to it.
        QCOMPARE(Fixture::scalar("select count(*) from keu_jurnal").toInt(), 5);
        booksBalance();

        // The voucher: its kind, amount and the amount in words.
        open("KAS-16122026-10000");
        // SpeedButton3 previews the voucher, and only its first page is read.
        kas->SpeedButton3->click();
        const QStringList lines = Report::previewed().last().pages().value(0).lines();
        QVERIFY2(lines.join("\n").contains("BUKTI KAS KELUAR"), qPrintable(lines.join("\n")));
        QVERIFY(lines.join("\n").contains("Rp 1,250,000"));
        QVERIFY(lines.join("\n").contains("Satu Juta Dua Ratus Lima Puluh Ribu Rupiah"));
    }

    // Entries the screen refuses, each with its message; nothing is stored.
    void refusedEntries_data() {
        QTest::addColumn<QString>("amount");
        // Each string is split on '|' into exactly three parts for line().
        QTest::addColumn<QStringList>("lines");  // account|position|amount
        QTest::addColumn<QString>("message");
        QTest::newRow("no lines") << "50000" << QStringList{} << "error: Maaf...Rincian transaksi masih kosong";
        QTest::newRow("zero amount") << "0" << QStringList{"5-1200|Bayar|0"}
                                     << "error: Maaf...Account dan Jumlah rincian harus diisi";
        QTest::newRow("the cash account itself") << "50000" << QStringList{"1-1100|Bayar|50000"}
                                                 << "error: Maaf...Rincian tidak boleh memakai Account Kas/Bank transaksi ini";
        // refusedEntries makes 5-2300 inactive for every row. The row with that account is refused
        // because its line was added while the account was still active.
        QTest::newRow("inactive account") << "50000" << QStringList{"5-2300|Bayar|50000"}
                                          << "error: Maaf...Account 5-2300 tidak ditemukan atau tidak aktif";
    }
    void refusedEntries() {
        QFETCH(QString, amount);
        QFETCH(QStringList, lines);
        QFETCH(QString, message);
        head(QDate(2026, 12, 10), false, amount);
        for (const QString &l : lines) {
            const QStringList p = l.split('|');
            line(p[0], p[1], p[2]);
        }
        // This runs after the lines are added, so the check is made when the entry is saved, not
        // when the account is picked.
        Fixture::exec("update keu_akun set aktif='T' where kode_akun='5-2300'");
        kas->SpeedButton1->click();
        // Looked up among all messages, not only the last, since the save may show more than one.
        QVERIFY2(Fixture::msgs().all().contains(message), qPrintable(Fixture::msgs().all().join(" | ")));
        QCOMPARE(Fixture::scalar("select count(*) from keu_kas").toInt(), 0);
    }

    // An entry posted from a dues receipt is changed through the receipt, not by hand.
    void postedEntryFollowsOnlyItsSource() {
        // Two dues of 50,000 give one posted cash entry of 100,000, as 188 reads back.
        const QString receipt = saveReceipt(QDate(2026, 12, 3), {50000, 50000});
        // keu_kas holds only the posted entry, so the scalar is its number.
        const QString number = Fixture::scalar("select no_kas from keu_kas").toString();
        open(number);
        QCOMPARE(kas->Edit3->text(), QString("100000"));
        kas->Edit3->setText("90000");
        kas->SpeedButton1->click();
        QCOMPARE(Fixture::msgs().last(), "error: Maaf...Transaksi ini hasil posting dari " + receipt +
                                             "! Ubah data sumbernya, bukan transaksinya");
        removeInSearch(number);
        QCOMPARE(Fixture::msgs().last(), "error: Maaf...Transaksi ini hasil posting dari " + receipt +
                                             "! Ubah data sumbernya, bukan transaksinya");
        // Both refused attempts left December's cash movement at the receipt's 100,000.
        QCOMPARE(movement("1-1100", QDate(2026, 12, 1), QDate(2026, 12, 31)), rp(100000));
    }

    // A closed month refuses a new, changed or deleted entry; the current
    // month cannot be closed; reopening needs "Semua Menu".
    void closedMonthRefuses() {
        // Stored first, so this November payment gets the number opened below.
        store({QDate(2026, 11, 20), false, {{"5-1200", 400000}}});
        akun->activate();
        // Index 10 of the month combo is November, as the message confirms.
        akun->ComboBox4->setCurrentIndex(10);
        akun->SpinEdit1->setValue(2026);
        Fixture::msgs().answerConfirm(true);
        akun->Button2->click();
        QCOMPARE(Fixture::msgs().last(), QString("info: Bulan November 2026 sudah ditutup"));
        const QString closed = "error: Maaf...Bulan November 2026 sudah ditutup! Transaksi tidak dapat disimpan, "
                               "koreksi dicatat di bulan yang masih terbuka";

        open("KAS-16122026-10000");
        kas->Edit2->setText("diubah");
        kas->SpeedButton1->click();
        QCOMPARE(Fixture::msgs().last(), closed);
        // Moving it out of the closed month is a change in the closed month too.
        kas->DateTimePicker1->setDate(QDate(2026, 12, 1));
        kas->SpeedButton1->click();
        QCOMPARE(Fixture::msgs().last(), closed);
        removeInSearch("KAS-16122026-10000");
        QCOMPARE(Fixture::msgs().last(), closed);
        // Clears kas before a new entry dated in the closed month.
        kas->activate();
        head(QDate(2026, 11, 30), true, "10000");
        line("4-2200", "Terima", "10000");
        kas->SpeedButton1->click();
        QCOMPARE(Fixture::msgs().last(), closed);
        QCOMPARE(Fixture::scalar("select count(*) from keu_kas").toInt(), 1);

        akun->ComboBox4->setCurrentIndex(11);  // December, still running
        Fixture::msgs().answerConfirm(true);
        akun->Button2->click();
        QCOMPARE(Fixture::msgs().last(), QString("error: Maaf...Bulan Desember 2026 belum berakhir dan belum dapat ditutup"));

        akun->ComboBox4->setCurrentIndex(10);
        Fixture::msgs().answerConfirm(true);
        // Button3 reopens a month. It is refused until category '40' is granted "Semua Menu", then
        // succeeds with the same click.
        akun->Button3->click();
        QCOMPARE(Fixture::msgs().last(), QString("error: Maaf...Membuka kembali bulan yang sudah ditutup hanya untuk "
                                                 "pengguna dengan hak akses \"Semua Menu\""));
        Fixture::grant("40", "Semua Menu");
        Fixture::msgs().answerConfirm(true);
        akun->Button3->click();
        QCOMPARE(Fixture::msgs().last(), QString("info: Bulan November 2026 sudah dibuka kembali"));
        removeInSearch("KAS-16122026-10000");
        // With November open again, the deletion refused above now goes through.
        QCOMPARE(Fixture::scalar("select count(*) from keu_kas").toInt(), 0);
    }

    // The chart: an account with entries is only made inactive; a group must
    // exist and not lie below the account itself.
    void accountsKeepTheirEntries() {
        // An entry on 5-1400 is what makes its deletion refused below.
        store({QDate(2026, 12, 2), false, {{"5-1400", 75000}}});
        akun->activate();
        // Selects the grid row by kode_akun; the last match wins.
        auto select = [this](const QString &kode) {
            const TQuery &q = *akun->DBGrid1->source();
            for (int r = 0; r < q.recordCount(); ++r)
                if (q.value(r, "kode_akun").asString() == kode) akun->DBGrid1->selectRow(r);
        };
        select("5-1400");
        Fixture::msgs().answerConfirm(true);
        akun->BitBtn2->click();
        QCOMPARE(Fixture::msgs().last(), QString("error: Maaf...Account ini sudah mempunyai transaksi dan tidak dapat "
                                                 "dihapus! Jadikan Tidak Aktif"));
        akun->DBGrid1DblClick();
        QCOMPARE(akun->Edit2->text(), QString("PEMELIHARAAN GEDUNG"));
        // Unchecking CheckBox1 stores aktif as 'T'.
        akun->CheckBox1->setChecked(false);
        akun->BitBtn1->click();
        QCOMPARE(Fixture::msgs().last(), QString("info: Data Account berhasil di-ubah"));
        QCOMPARE(Fixture::scalar("select aktif from keu_akun where kode_akun='5-1400'").toString(), QString("T"));

        // A group below the account itself.
        select("5-1000");
        akun->DBGrid1DblClick();
        Fields::selectText(akun->ComboBox2, "5-1100");
        akun->BitBtn1->click();
        QCOMPARE(Fixture::msgs().last(), QString("error: Maaf...Group tidak boleh Account itu sendiri atau anggotanya"));

        // A new account, then deleted while it has no entries.
        akun->BitBtn3->click();
        akun->Edit1->setText("5-2400");
        // Typed in lower case; 284 reads it back stored as "BEASISWA".
        QTest::keyClicks(akun->Edit2, "beasiswa");
        Fields::selectText(akun->ComboBox1, "Belanja");
        Fields::selectText(akun->ComboBox2, "5-2000");
        akun->BitBtn1->click();
        QCOMPARE(Fixture::msgs().last(), QString("info: Data Account berhasil di-input"));
        QCOMPARE(Fixture::rows("select nama_akun,induk from keu_akun where kode_akun='5-2400'").value(0),
                 (QVariantList{"BEASISWA", "5-2000"}));
        select("5-2400");
        Fixture::msgs().answerConfirm(true);
        akun->BitBtn2->click();
        // The new account has no entries, so this deletion is not refused.
        QCOMPARE(Fixture::scalar("select count(*) from keu_akun where kode_akun='5-2400'").toInt(), 0);
    }

    // The reports over a table of periods: every figure equals the one
    // computed here from the entries the test made, in the preview, the
    // workbook and the PDF.
    void reportFiguresAreExact_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::newRow("a day") << QDate(2026, 11, 15) << QDate(2026, 11, 15);
        QTest::newRow("November") << QDate(2026, 11, 1) << QDate(2026, 11, 30);
        QTest::newRow("across months") << QDate(2026, 10, 20) << QDate(2026, 12, 5);
        // No movement falls before March, so every expected figure works out to zero.
        QTest::newRow("before any entry") << QDate(2026, 1, 1) << QDate(2026, 3, 31);
    }
    void reportFiguresAreExact() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        // 3-1100 starts with neither 4 nor 5, so the 10,000,000 counts as cash in but not as
        // income.
        const QList<Hand> hands = {{QDate(2026, 9, 30), true, {{"3-1100", 10000000}}},
                                   {QDate(2026, 10, 25), false, {{"5-1100", 2500000}, {"5-1200", 675500}}},
                                   {QDate(2026, 11, 15), false, {{"5-2100", 1000000}}},
                                   {QDate(2026, 11, 15), true, {{"4-2200", 125000}}},
                                   {QDate(2026, 12, 4), false, {{"5-1500", 350000}}}};
        for (const Hand &h : hands) store(h);
        // Offerings posted on their own: a Sunday record with sen, a dues receipt.
        const QString sektor = saveWorship("ibadah_sektor", "IS", QDate(2026, 11, 15),
                                           {{"kolekte", 412345.5}, {"syukur", 100000}}, true);
        // 50,000 + 75,000 = 125,000, entered below on 1 December.
        saveReceipt(QDate(2026, 12, 1), {50000, 75000});

        // Expected: opening, in and out of the office cash; income and expenditure.
        struct Move {
            QDate d;
            Money::Sen in, out, income, expense;
        };
        QList<Move> moves;
        for (const Hand &h : hands)
            for (const auto &[account, rupiah] : h.lines)
                moves << Move{h.tgl, h.masuk ? rp(rupiah) : 0, h.masuk ? 0 : rp(rupiah),
                              account.startsWith("4") ? rp(rupiah) : 0, account.startsWith("5") ? rp(rupiah) : 0};
        moves << Move{QDate(2026, 11, 15), 51234550, 0, 51234550, 0} << Move{QDate(2026, 12, 1), rp(125000), 0, rp(125000), 0};
        Money::Sen opening = 0, in = 0, out = 0, income = 0, expense = 0, atEnd = 0;
        for (const Move &m : moves) {
            // For "November": opening = 10,000,000 − 2,500,000 − 675,500 = 6,824,500. In = 125,000
            // + 512,345.5. Out = 1,000,000. The closing balance is 6,461,845.5 rupiah.
            if (m.d < from) opening += m.in - m.out;
            if (m.d <= to) atEnd += m.in - m.out;
            if (m.d >= from && m.d <= to) {
                in += m.in;
                out += m.out;
                income += m.income;
                expense += m.expense;
            }
        }
        QVERIFY(!sektor.isEmpty());

        // Runs one report on screen for the row's period and returns the newest preview.
        auto run = [this, from, to](QRadioButton *which) {
            lap->activate();
            which->click();
            Fields::selectText(lap->ComboBox1, "1-1100");
            lap->DateTimePicker1->setDate(from);
            lap->DateTimePicker2->setDate(to);
            lap->Button1->click();
            return Report::previewed().last();
        };
        // True if any line on any page ends with the caption, " : " and the figure as Money::text
        // formats it.
        auto has = [](const Report::Document &doc, const QString &caption, Money::Sen figure) {
            const QString want = caption + " : " + Money::text(figure);
            for (const Report::Page &p : doc.pages())
                for (const QString &l : p.lines())
                    if (l.endsWith(want)) return true;
            return false;
        };
        const Report::Document book = run(lap->RadioButton1);
        QVERIFY(has(book, "Saldo Awal", opening));
        QVERIFY(has(book, "Jumlah Masuk", in));
        QVERIFY(has(book, "Jumlah Keluar", out));
        QVERIFY(has(book, "Saldo Akhir", opening + in - out));
        const Report::Document inc = run(lap->RadioButton2);
        QVERIFY(has(inc, "Jumlah Pendapatan", income));
        QVERIFY(has(inc, "Jumlah Belanja", expense));
        QVERIFY(has(inc, "Surplus/(Defisit)", income - expense));
        const Report::Document bal = run(lap->RadioButton3);
        // Office cash on the debet side; the fund, income and expenditure balance it.
        QVERIFY(has(bal, "Jumlah Debet", atEnd + [&] {
                    Money::Sen e = 0;
                    for (const Move &m : moves)
                        if (m.d <= to) e += m.expense;
                    return e;
                }()));
        // The cash account's line on the first page shows the closing balance as debit and 0 as
        // credit.
        QVERIFY(bal.pages().value(0).lines().contains("1-1100 KAS KANTOR GEREJA Kas/Bank " + Money::text(atEnd) + " 0"));

        // The workbook holds the same figures as plain numbers.
        lap->activate();
        lap->RadioButton1->click();
        Fields::selectText(lap->ComboBox1, "1-1100");
        lap->DateTimePicker1->setDate(from);
        lap->DateTimePicker2->setDate(to);
        Fixture::msgs().answerConfirm(true);
        // Button3 asks before exporting the workbook; the file it shows is read back.
        lap->Button3->click();
        const Sheet::Reader sheet(Fixture::shownFiles().last());
        QMap<QString, QString> totals;
        // Captions in column 1 map to values in column 2; a repeated caption keeps its last value.
        for (int r = 1; r <= sheet.rowCount(); ++r) totals[sheet.text(r, 1)] = sheet.text(r, 2);
        QCOMPARE(Money::fromValue(totals["Saldo Akhir"]), opening + in - out);
        QCOMPARE(Money::fromValue(totals["Jumlah Masuk"]), in);
        // Fixed cells: the balance column heading and the opening row.
        QCOMPARE(sheet.text(4, 6), QString("Saldo"));
        QCOMPARE(sheet.text(5, 3), QString("SALDO AWAL"));

        // The PDF as a reader shows it.
        QTemporaryDir dir;
        const QString pdf = dir.filePath("buku_kas.pdf");
        lap->activate();
        lap->RadioButton1->click();
        Fields::selectText(lap->ComboBox1, "1-1100");
        lap->DateTimePicker1->setDate(from);
        lap->DateTimePicker2->setDate(to);
        // The save dialog is answered with a path inside the temporary directory.
        Fixture::msgs().answerFile(pdf);
        lap->Button2->click();
        QProcess p;
        // pdftotext must be installed; -layout keeps each line's text in order, and "-" writes it
        // to standard output.
        p.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(text.contains("LAPORAN BUKU KAS") && text.contains(Money::text(opening + in - out)), qPrintable(text));
    }

    // The yearly summary: twelve months, each month's figures and the year's
    // cash balance at its end, as computed here.
    void yearSummaryByMonth() {
        // The only entry before 2026 gives the opening 5,000,000.
        store({QDate(2025, 12, 31), true, {{"3-1100", 5000000}}});
        store({QDate(2026, 2, 10), false, {{"5-1200", 300000}}});
        store({QDate(2026, 2, 11), true, {{"4-2200", 45000}}});
        saveWorship("ibadah_pelkat", "IP", QDate(2026, 7, 5), {{"total_kolekte", 88000}, {"total_syukur", 12000}}, true);
        lap->activate();
        lap->RadioButton4->click();
        lap->SpinEdit1->setValue(2026);
        lap->Button1->click();
        const QStringList lines = Report::previewed().last().pages().value(0).lines();
        const QString all = lines.join("\n");
        // February nets 45,000 − 300,000 = −255,000, leaving 5,000,000 − 255,000 = 4,745,000.
        QVERIFY2(all.contains("Februari 45,000 300,000 -255,000 45,000 300,000 4,745,000"), qPrintable(all));
        // The July offering of 88,000 + 12,000 = 100,000 raises the balance to 4,845,000.
        QVERIFY(all.contains("Juli 100,000 0 100,000 100,000 0 4,845,000"));
        // December has no movement, so it carries 4,845,000 through to the year's end.
        QVERIFY(all.contains("Desember 0 0 0 0 0 4,845,000"));
        QVERIFY(all.contains("Saldo Kas/Bank Awal Tahun : 5,000,000"));
        QVERIFY(all.contains("Saldo Kas/Bank Akhir Tahun : 4,845,000"));
    }
};

// Q_OBJECT is declared in this .cpp, so the generated screens.moc must be included after the
// class.
QTEST_MAIN(FinanceScreensTest)
#include "screens.moc"
