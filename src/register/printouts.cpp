/*
 * Builds the report definitions for the register's three printouts from the shared report pieces.
 * One member layout serves two printouts: the filled member card and the blank registration form.
 * It is a title band, a two-line header of numbers and a twelve-row, three-column grid driven by a
 * table of caption, column and hint; `blank` swaps every value for a fixed filler. `blankForm`
 * adds a summary band with the transfer lines, and `familyCard` builds its own header and one
 * column list for both the caption row and the detail rows.
 */
#include "register/printouts.h"

#include "report/pieces.h"

namespace Printouts {

using Report::Band;
using Report::Ctx;
using Report::Style;

namespace {

// Wraps a constant text as a report value that ignores the row, so the blank form's fillers fit
// wherever a column value would go.
Report::Value fixed(const QString &text) {
    return [text](const Ctx &) { return text; };
}

// The title band of every form: heading, title (and subtitle), print stamp.
double titleBand(Band &b, const QString &title, const QString &subtitle = {}) {
    // The title starts one unit under the church heading; a subtitle is centred between two
    // stamp-width margins so it keeps clear of the stamp on either side.
    double y = Report::churchHeading(b);
    y = Report::titleBlock(b, y + 1, title);
    if (!subtitle.isEmpty()) {
        const Style st = Style().size(10).bold().center();
        b.text(Report::kStampWidth, y, b.width() - 2 * Report::kStampWidth, subtitle, st);
        y += st.lineHeight();
    }
    // Two units of space under the last line; callers take the result as the title band's height.
    return y + 2;
}

// The member card's layout; `blank` prints the fillers in place of values.
Report::Definition memberForm(const QString &title, const QString &subtitle, const Registration &r, bool blank) {
    Report::Definition d(Report::Landscape, title);
    Band &t = d.title();
    const double ty = titleBand(t, title, subtitle);
    // The blank form gets no picture at all, not an empty frame.
    if (!blank) {
        // The member's photo at the top right, beside the church heading.
        const QByteArray foto = r.foto;
        // The photo bytes are captured by value, so the picture does not depend on `r` once the
        // definition is returned.
        t.picture(QRectF(t.width() - 20, 0, 18, 21), [foto](const Ctx &) { return foto; });
    }
    t.height(ty);

    const Style st = Style().size(9);
    // One row pitch, the font's line height plus 1.2 units, serves both the header lines and the
    // grid rows.
    const double lh = st.lineHeight() + 1.2;
    const double third = d.width() / 3;
    Band &h = d.columnHeader();
    const QString autoText = QStringLiteral("[Auto]");
    h.pair(0, 0, 42, third, "NIK", blank ? autoText : r.nik, st);
    h.pair(0, lh, 42, third, "Nama Kepala Keluarga", blank ? QString() : r.namaKK, st);
    h.pair(2 * third - 20, 0, 30, third - 14, "No.Registrasi", blank ? autoText : r.noReg, st);
    h.pair(2 * third - 20, lh, 30, third - 14, "Tgl.Registrasi", blank ? autoText : r.tglReg, st);
    h.rule(2 * lh + 0.5);
    h.height(2 * lh + 1.5);

    // Caption ":" value in three columns, row by row.
    struct Cell {
        const char *caption;
        const char *column;
        const char *hint;
    };
    // Each entry is one printed row of three cells; a null caption leaves its cell empty but the
    // row still advances.
    const Cell rows[][3] = {
        {{"NIJ", "nij", nullptr}, {"Jenis Kelamin", "sex", "(Pria/Wanita)"}, {"Status Keluarga", "sts_kel", "**"}},
        {{"Nama Depan", "nama_dpn", nullptr}, {"Sektor", "sekpel", "(1...10)"}, {"Alamat", "alamat", nullptr}},
        {{"Nama Tengah", "nama_tengah", nullptr}, {"PELKAT", "pelkat", nullptr}, {"No.HP", "no_hp", nullptr}},
        {{"Nama Belakang", "nama_blkg", nullptr}, {"Pekerjaan", "pekerjaan", nullptr}, {"Suku", "suku", nullptr}},
        {{"Tempat Lahir", "tmpt_lahir", nullptr}, {"Gol.Darah", "gol_darah", nullptr}, {nullptr, nullptr, nullptr}},
        {{"Tgl.Lahir", "tgl_lahir", nullptr},
         {"ID.Card", "id_card", "(KTP/SIM/Passport)"},
         {"Nomor", "no_id_card", nullptr}},
        {{"Baptis?", "baptis", nullptr}, {"Sidi?", "sidi", nullptr}, {"Nikah?", "nikah", nullptr}},
        {{"Tempat", "tmpt_baptis", nullptr}, {"Tempat", "tmpt_sidi", nullptr}, {"Tempat", "tmpt_nikah", nullptr}},
        {{"Tanggal", "tgl_baptis", nullptr}, {"Tanggal", "tgl_sidi", nullptr}, {"Tanggal", "tgl_nikah", nullptr}},
        {{"Suku Bangsa", "suku_bangsa", nullptr}, {"Jurusan", "jurusan", nullptr}, {"Bhs.Asing", "bhs_asing_1", nullptr}},
        {{"Pend.Akhir", "pend_akhir", nullptr}, {"Email", "email", nullptr}, {"Keahlian", "skill", nullptr}},
        {{"Gelar", "gelar", nullptr}, {nullptr, nullptr, nullptr}, {nullptr, nullptr, nullptr}},
    };
    Band &b = d.detail();
    const double capW = 30, valW = third - capW - 6;
    double y = 1;
    for (const auto &row : rows) {
        for (int c = 0; c < 3; ++c) {
            const Cell &cell = row[c];
            if (!cell.caption) continue;
            QString caption = QString::fromUtf8(cell.caption);
            QString hint = cell.hint ? QString::fromUtf8(cell.hint) : QString();
            // Only the blank form appends the answer choices to the three yes/no captions (those
            // ending in '?') and gives "Suku Bangsa" a hint.
            if (blank && caption.endsWith(QLatin1Char('?')))
                caption += QStringLiteral(" (SUDAH/BELUM)");
            if (blank && caption == QLatin1String("Suku Bangsa")) hint = QStringLiteral("(WNI/WNA)");
            const double x = c * third;
            // Blank: "(Auto)" for NIJ and nothing for the rest; filled: the cell's column read
            // from the current row.
            Report::Value value = blank ? fixed(caption == QLatin1String("NIJ") ? QStringLiteral("(Auto)") : QString())
                                        : Report::column(QString::fromUtf8(cell.column));
            // Captions over 16 characters get 10 more units, taken from the value: "Baptis?
            // (SUDAH/BELUM)" has 21 characters, so its caption is 40 wide and its value 10
            // narrower.
            const double cw = capW + (caption.size() > 16 ? 10 : 0);
            const Style hs = Style().size(8).italic();
            // A hint is measured in its italic style plus 1.5 units and set 2 units from the
            // column's right edge; the value shrinks by the same width so the two never overlap.
            const double hw = hint.isEmpty() ? 0 : Report::textWidth(hs, hint) + 1.5;
            b.pair(x, y, cw, valW - (cw - capW) - hw, caption, value, st);
            if (!hint.isEmpty()) b.text(x + third - hw - 2, y, hw, hint, hs);
        }
        y += lh;
    }
    const Style note = Style().size(8).italic();
    b.text(0, y + 1, d.width(),
           "**(Kepala Keluarga/Suami/Istri/Anak/Cucu/Kakak/Adik/Orang Tua/Keponakan/Lainnya", note);
    // The band ends one unit under the footnote.
    b.height(y + 1 + note.lineHeight() + 1);
    Report::pageFooter(d.pageFooter());
    return d;
}

}  // namespace

// Portrait household card: five caption/value lines beside the household photo, then a caption row
// over one detail row per member.
Report::Definition familyCard(const Household &h) {
    const QString title = QStringLiteral("Kartu Keluarga Jemaat");
    Report::Definition d(Report::Portrait, title);
    d.title().height(titleBand(d.title(), title));

    const Style st = Style().size(9);
    const double lh = st.lineHeight() + 1.2;
    Band &c = d.columnHeader();
    // Leaves 45 units for the captions, 3 of gap and 32 at the right, clear of the 28-unit photo.
    const double vw = c.width() - 45 - 3 - 32;
    c.pair(0, 0, 45, vw, "NIK", h.nik, st);
    // Title and name joined by a blank; trimming drops that blank when either part is empty.
    c.pair(0, lh, 45, vw, "Nama Kepala Keluarga", (h.title + QLatin1Char(' ') + h.nama).trimmed(), st.bold());
    c.pair(0, 2 * lh, 45, vw, "Alamat", h.alamat, st);
    c.pair(0, 3 * lh, 45, vw, "Tgl.Input Daftar", h.tglInput, st);
    c.pair(0, 4 * lh, 45, vw, "SekPel", h.sekpel, st);
    const QByteArray foto = h.foto;
    c.picture(QRectF(c.width() - 28, 0, 28, 5 * lh), [foto](const Ctx &) { return foto; });
    c.height(5 * lh + 2);
    // The same list drives the caption row and the detail fields, so each caption sits over its
    // values.
    const Report::Columns cols = {{"NIJ", "nij", 32},
                                  {"Nama", "nama_gabung"},
                                  {"Tgl. Lahir", "tgl_lahir", 24},
                                  {"Sex", "sex", 16},
                                  {"Sts.Keluarga", "sts_kel", 30},
                                  {"", "sts_hidup", 22}};
    const double bl = Style().bold().lineHeight();
    // Under the header: a rule, the captions, a second rule one bold line lower, and a height that
    // covers both.
    c.child().rule(0.3).captions(cols, 0.8).rule(bl + 1.3).height(bl + 1.8);
    d.detail().fields(cols, 0.2);
    Report::pageFooter(d.pageFooter());
    return d;
}

Report::Definition memberCard(const Registration &r) {
    // The filled card, with the update subtitle and the member's photo.
    return memberForm(QStringLiteral("Kartu Jemaat"), QStringLiteral("[Pemutahiran Data]"), r, false);
}

Report::Definition blankForm() {
    // An empty registration is passed, but with `blank` set none of its fields are printed.
    Report::Definition d =
        memberForm(QStringLiteral("Form Pendaftaran Warga Jemaat"), QString(), Registration(), true);
    // Below the form: the lines for a member who comes by transfer.
    Band &s = d.summary();
    const Style st = Style().size(9);
    const double lh = st.lineHeight();
    s.text(0, 2, 80, "[Jika Attestasi Masuk]", st.bold());
    s.text(0, 4 + lh, 60, "Alamat Lama :", st);
    // Each writing line starts at 60 units, right of its label, and runs to the page width.
    s.line(60, 4 + 2 * lh, d.width(), 4 + 2 * lh, 0.2);
    s.text(0, 8 + 2 * lh, 60, "Pindahan Dari Gereja/Jemaat :", st);
    s.line(60, 8 + 3 * lh, d.width(), 8 + 3 * lh, 0.2);
    s.height(10 + 3 * lh);
    return d;
}

}  // namespace Printouts
