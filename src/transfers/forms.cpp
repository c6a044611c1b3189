/*
 * Builds the two printed transfer forms as report definitions: the transfer letter and the dues
 * receipt. Each function fills the bands of one Definition (title, column header, detail, and a
 * page footer or a summary) with pieces placed at coordinates that advance by kLine. The caller
 * then prints the definition over its own rows. Values fixed when the definition is built go
 * through fixedText; the others are read per row at print time.
 */
#include "transfers/forms.h"

#include "core/amountwords.h"
#include "report/pieces.h"

using namespace Report;

namespace TransferForms {

namespace {
const Style kText = Style().size(9);
const Style kBold = Style().size(9).bold();
const double kLine = 5;

// Wraps a string known when the definition is built into a Value that ignores the print context,
// so every place it is used prints the same text.
Value fixedText(const QString &t) {
    return [t](const Ctx &) { return t; };
}
}  // namespace

Definition letter(const Rows &rows) {
    Definition d(Portrait, QStringLiteral("FORM ATTESTASI PINDAH"));
    // The head's values are the first row's.
    auto head = [rows](const QString &column) {
        // With no rows, each head field becomes an empty string, so the letter still builds with
        // blank header values.
        const QString v = rows.count() ? rows.value(0, column).asString() : QString();
        return fixedText(v);
    };
    Band &t = d.title();
    double y = churchHeading(t, 0, true);
    y = titleBlock(t, y + 2, QStringLiteral("FORM ATTESTASI PINDAH"));
    // The status word is read through the head's Value at print time and appended to the fixed
    // caption.
    t.value(0, y, 120, [v = head("sts_att")](const Ctx &c) { return QStringLiteral("Status Attestasi : Pindah ") + v(c); },
            kBold);
    y += kLine;
    t.pair(0, y, 28, 100, QStringLiteral("No.Attestasi"), head("no_att"), kBold);
    t.rule(y + kLine + 1);

    Band &h = d.columnHeader();
    y = 1;
    const QList<QPair<QString, QString>> pairs = {{"Nama Keluarga", "nama"},
                                                  {"Alamat Lama", "alamat_lama"},
                                                  {"Sektor Pelayanan", "sekpel"},
                                                  {"Pindah/Masuk ke Jemaat", "pindah_ke_dari_jemaat"},
                                                  {"Alamat Baru", "alamat_baru"}};
    // Each pair moves y down by kLine. Starting at 1, the five pairs end at 26; the gap makes 28
    // for the family caption, and the table's upper rule lands at 34.
    for (const auto &[caption, column] : pairs) {
        // The value column is the band width less the 40-wide caption and a gap of 3.
        h.pair(0, y, 40, h.width() - 43, caption, head(column), kText);
        y += kLine;
    }
    y += 2;
    h.text(0, y, 60, QStringLiteral("Anggota Keluarga :"), kBold);
    y += kLine + 1;
    const Columns cols = {{"No.", detailCount(), 10, Qt::AlignHCenter},
                          {"Nama", "nama_1"},
                          {"Hubungan Keluarga", "hubungan_keluarga", 32},
                          {"Tempat/Tgl Lahir",
                           [](const Ctx &c) { return c.text("tmpt_lahir") + ", " + c.text("tgl_lahir"); }, 55},
                          {"Keterangan", "keterangan", 45}};
    h.rule(y);
    h.captions(cols, y + 0.5, kBold);
    h.rule(y + kLine + 0.5);
    d.detail().fields(cols, 0, kText);
    pageFooter(d.pageFooter(), PageNo::Hal);
    return d;
}

Definition receipt(const ReceiptHeader &r) {
    Definition d(Portrait, QStringLiteral("TANDA TERIMA"));
    d.setHeading(false);
    Band &t = d.title();
    t.picture(QRectF(0, 0, 18, 18), logo());
    t.text(0, 2, t.width(), QStringLiteral("TANDA TERIMA"), Style().size(14).bold().center());
    double y = 20;
    // The value width leaves the 36-wide caption column and a gap of 3, as in the letter's header
    // pairs.
    const double capW = 36, valW = t.width() - capW - 3;
    t.pair(0, y, capW, valW, QStringLiteral("Nomor"), r.number, kBold);
    y += kLine + 2;
    t.pair(0, y, capW, valW, QStringLiteral("Sudah diterima"), QStringLiteral("Kantor Gereja ") + r.churchName, kText);
    y += kLine;
    // The words are spelled from the numeric sum, while the summary prints r.total as the text it
    // was given.
    t.pair(0, y, capW, valW, QStringLiteral("Banyaknya uang"),
           AmountWords::spell(r.sum) + QStringLiteral(" rupiah"), kText.italic());
    y += kLine;
    t.pair(0, y, capW, valW, QStringLiteral("Untuk Pembayaran"),
           QStringLiteral("Iuran Taman Makam Kristen Kelvan MPUK Periode ") + r.period, kText);
    y += kLine + 2;

    const Columns cols = {{"NIJ", "nij", 34},
                          {"Nama Jemaat", "nama_gabung"},
                          {"SekPel", "sekpel", 16, Qt::AlignHCenter},
                          {"Nominal", amount("nominal", 0, true), 28, Qt::AlignRight},
                          {"J.Kelamin", "sex", 20}};
    Band &h = d.columnHeader();
    h.rule(0);
    h.captions(cols, 0.5, kBold);
    h.rule(kLine + 0.5);
    d.detail().fields(cols, 0, kText);

    Band &s = d.summary();
    s.rule(0);
    s.text(0, 1, 20, QStringLiteral("Jumlah :"), kBold);
    s.text(22, 1, 10, QStringLiteral("Rp."), kBold);
    s.text(32, 1, 40, r.total, kBold);
    // The signature block is 70 wide against the right edge. Place and date sit at 8 and
    // "Penerima" at 13. The receiver's name is four lines lower at 33, leaving room to sign, and
    // the office is at 38.
    const double x = s.width() - 70;
    s.value(x, 8, 70, [](const Ctx &c) { return QStringLiteral("Lomi, ") + printDate(c); }, kText.center());
    s.text(x, 8 + kLine, 70, QStringLiteral("Penerima,"), kText.center());
    s.text(x, 8 + 5 * kLine, 70, r.receiver, kBold.center());
    s.text(x, 8 + 6 * kLine, 70, QStringLiteral("Kantor Gereja"), kText.center());
    return d;
}

}  // namespace TransferForms
