/*
 * Builds the printed application forms for baptism, catechism and marriage registrations as report
 * definitions. Each form draws fixed captions on one band and binds its values as lambdas that
 * read the row's columns through the render context at print time. The Lines helper keeps a
 * running y so rows stack downward one kLine apart, and top draws the shared heading, print stamp,
 * title and rule and returns where content may start. The catechism form (for non-external rows)
 * and the marriage form look up the head pastor through headPastor before laying out. Every form
 * ends by filling its page footer.
 */
#include "registrations/forms.h"

#include "core/age.h"
#include "core/dm.h"
#include "core/formats.h"
#include "core/query.h"
#include "report/pieces.h"

using namespace Report;

namespace RegistrationForms {

namespace {

const Style kText = Style().size(9);
const Style kBold = Style().size(9).bold();
// Vertical step between printed rows, in the band's coordinate units, which Lines::skip calls mm;
// Lines, the signatures and the right-hand columns all step by it.
const double kLine = 5;

Value col(const QString &c) {
    return column(c);
}
// Both columns are read when the form prints, so a number 12 and a name ANA print as "[12] ANA",
// and an empty number still prints "[] " before the name.
Value bracketed(const QString &number, const QString &name) {
    return [=](const Ctx &c) { return "[" + c.text(number) + "] " + c.text(name); };
}
// The marriage form passes "," with no space to save width in its narrower columns; the other
// forms keep the default ", ".
Value placeDate(const QString &place, const QString &date, const QString &sep = ", ") {
    return [=](const Ctx &c) { return c.text(place) + sep + Fmt::shortDate(c.field(date).asDate()); };
}
// Print date and time come from the context rather than the row, so they show when the form was
// printed, not when it was registered.
Value printedAt() {
    return [](const Ctx &c) { return "Lomi, " + printDate(c) + " " + printTime(c); };
}

// Lines of "caption : value" going down from (x, y).
struct Lines {
    Band &b;
    // capW is the caption width and valW the value width; heading and text span both, and line
    // gives each its own part.
    double x, y, capW, valW;
    // Each method moves y down one kLine and returns *this so calls can be chained, leaving y just
    // below the last row drawn.
    Lines &heading(const QString &text) {
        b.text(x, y, capW + valW, text, kBold);
        y += kLine;
        return *this;
    }
    Lines &line(const QString &caption, Value v) {
        b.pair(x, y, capW, valW, caption, std::move(v), kText);
        y += kLine;
        return *this;
    }
    Lines &text(const QString &t) {
        b.text(x, y, capW + valW, t, kText);
        y += kLine;
        return *this;
    }
    // With no argument it adds half a line, the gap used between sections.
    Lines &skip(double mm = kLine / 2) {
        y += mm;
        return *this;
    }
};

// The heading, the title and the print date and time; returns the y below.
double top(Band &b, const QString &title) {
    // The y returned by churchHeading feeds the stamp, and the stamp's returned y is where the
    // title goes, so the three stack without overlapping.
    double y = churchHeading(b, 0, true);
    // The print date and time at the right, the title centred under them.
    y = printStamp(b, b.width() - kStampWidth, y + 1);
    const Style st = Style().size(12).bold().center();
    b.text(0, y + 1, b.width(), title, st);
    // Advances by the title style's own line height, since a 12 point bold title is taller than a
    // kLine row.
    y += 1 + st.lineHeight();
    b.rule(y + 1);
    // Content starts 3 units below the rule drawn at y + 1.
    return y + 4;
}

// "PERSYARATAN TERLAMPIR": each document preceded by "*" when handed in.
void documents(Lines &l, const QList<QPair<QString, QString>> &docs) {
    // Each entry reads its column when printed: "Y" gives the "* " prefix, anything else three
    // spaces so the captions stay aligned. The width is capW + valW, and callers pass valW 0 so
    // capW is the whole width. Every entry moves l.y down a line, so a later call on the same
    // Lines continues below the earlier entries.
    for (const auto &[caption, column] : docs)
        l.b.value(l.x, l.y, l.capW + l.valW,
                  [caption, column](const Ctx &c) {
                      return (c.text(column) == QLatin1String("Y") ? "* " : "   ") + caption;
                  },
                  kText),
            l.y += kLine;
}

// A signature: a caption over a line, a name or nothing above the line.
void signature(Band &b, double x, double y, double w, Value name, const QString &under) {
    // A null name leaves the space above the line blank, for a handwritten name.
    if (name) b.value(x, y, w, std::move(name), kText.center());
    b.text(x, y + kLine, w, "-------------------------", kText.center());
    b.text(x, y + 2 * kLine, w, under, kText.center());
}

}  // namespace

// Runs on the data module's shared QK5 query, clearing whatever it held before. When no row is
// both "Aktif" and "KMJ" the result is an empty string, which callers treat as no pastor.
QString headPastor(TDM &dm) {
    TQuery &q = dm.QK5;
    q.clear();
    q.add("select nama_pdt from pendeta");
    q.add("where sts_aktif=:sa and jabatan=:ja");
    q.param("sa").setText("Aktif");
    q.param("ja").setText("KMJ");
    q.open();
    return q.isEmpty() ? QString() : q.field("nama_pdt").asString();
}

Definition baptism(TDM &, const TQuery &) {
    Definition d(Portrait, "FORM PERMOHONAN PELAYANAN BAPTISAN");
    Band &b = d.title();
    double y = top(b, "FORM PERMOHONAN PELAYANAN BAPTISAN");
    const double w = d.width();
    // Left column of 42 + 66 = 108 units, which leaves room for the right column that starts at
    // 112.
    Lines l{b, 0, y, 42, 66};
    l.heading("ANAK YANG AKAN DIBAPTIS")
        .line("1. Nama", bracketed("nij", "nama_baptis"))
        .line("2. Tempat/Tgl.Lahir", placeDate("tmpt_lahir_baptis", "tgl_lahir_baptis"))
        .line("3. No.Akte Kelahiran", col("no_akte_kelahiran"))
        .skip()
        .heading("KETERANGAN ORANG TUA/WALI")
        .line("4. Nama Ayah", bracketed("nij_ayah", "nama_ayah"))
        .line("5. Tempat/Tgl.Lahir", placeDate("tmpt_lahir_ayah", "tgl_lahir_ayah"))
        .line("6. Pekerjaan", col("pekerjaan_ayah"))
        .line("7. Nama Ibu", bracketed("nij_ibu", "nama_ibu"))
        .line("8. Tempat/Tgl.Lahir", placeDate("tmpt_lahir_ibu", "tgl_lahir_ibu"))
        .line("9. Pekerjaan", col("pekerjaan_ibu"))
        .line("10. No.Akte Nikah", col("no_akte_nikah"))
        .line("11. Alamat", col("alamat"));
    // SekPel (0 to 72) and the phone (from 75) share one row, so y advances only once for both.
    b.pair(0, l.y, 42, 30, "12. SekPel", col("sekpel"), kText);
    b.pair(75, l.y, 25, 45, "No.Telpon/HP", col("no_tlp"), kText);
    l.y += kLine;

    // The right column: the number and the church the child comes from.
    const double rx = 112, rw = w - rx;
    // The right column starts at the original y, level with the first heading, and is positioned
    // independently of the Lines cursor.
    b.pair(rx, y, 26, rw - 28, "No.Registrasi", col("no_reg"), kBold);
    b.value(rx, y + kLine, rw, [](const Ctx &c) { return "[" + c.text("internal_eksternal") + "]"; }, kText);
    // Only the exact text "Eksternal" counts as external; for any other value the two lines below
    // print empty.
    const Test external = [](const Ctx &c) { return c.text("internal_eksternal") == QLatin1String("Eksternal"); };
    b.value(rx, y + 2 * kLine, rw,
            [external](const Ctx &c) { return external(c) ? "No.Surat Gereja : " + c.text("no_surat_gereja_luar") : ""; },
            kText);
    b.value(rx, y + 3 * kLine, rw,
            [external](const Ctx &c) { return external(c) ? "Nama Gereja : " + c.text("nama_gereja") : ""; }, kText);

    // The council's notes, framed.
    y = l.y + 3;
    // The notes are drawn before their frame because the frame's height, n.y - y + 1, depends on
    // how far the notes went down.
    Lines n{b, 2, y + 1, 40, 70};
    n.heading("CATATAN MAJELIS")
        .text("1. Pengembalaan Baptisan")
        .line("    Tanggal", [](const Ctx &c) { return Fmt::shortDate(c.field("tgl_pengembalaan").asDate()); })
        .line("    Pukul", [](const Ctx &c) { return c.field("jam_pengembalaan").asTime().toString("HH:mm:ss"); })
        .text("2. Pelaksanaan Baptisan")
        .line("    Tanggal", [](const Ctx &c) { return Fmt::shortDate(c.field("tgl_pelaksanaan").asDate()); })
        .line("    Pukul", col("jam_pelaksanaan"))
        .line("3. Dilayani Oleh", col("dilayani_oleh"));
    // The frame is 115 wide, so the document list at x 120 sits beside it.
    b.box(QRectF(0, y, 115, n.y - y + 1));
    // valW is 0 because documents() spans capW + valW.
    Lines docs{b, 120, y + 1, w - 120, 0};
    docs.heading("PERSYARATAN TERLAMPIR");
    documents(docs, {{"Copy Kartu Warga Jemaat (Print dari Gereja)", "cp_kartu_warga_jemaat"},
                     {"Copy Akte Kelahiran", "cp_akte_lahir"},
                     {"Copy Surat Nikah Gereja", "cp_srt_nkh_grj"},
                     {"Copy Akte Nikah Catatan Sipil", "cp_akt_nkh_capil"},
                     {"Biaya Administrasi", "biaya_admin"}});

    // Signatures.
    y = n.y + 10;
    b.text(0, y, 70, "Mengetahui,", kText.center());
    b.text(0, y + kLine, 70, "Majelis Jemaat", kText.center());
    b.value(w - 80, y, 80, printedAt(), kText.center());
    b.text(w - 80, y + kLine, 80, "Yang Memohon", kText.center());
    // Signature lines sit five rows below "Mengetahui," and "Yang Memohon", leaving space to sign.
    signature(b, 0, y + 5 * kLine, 70, nullptr, "Kordinator Sektor");
    signature(b, w - 80, y + 5 * kLine, 80, nullptr, "Orang Tua / Wali");
    pageFooter(d.pageFooter());
    return d;
}

Definition catechism(TDM &dm, const TQuery &row) {
    // The pastor who signs: the active head pastor for an internal registration.
    QString pastor;
    // An external registration never gets the head pastor; it falls through to the dotted line, as
    // does an internal one when headPastor finds nobody.
    if (row.field("internal_eksternal").asString() != QLatin1String("Eksternal")) pastor = headPastor(dm);
    if (pastor.isEmpty()) pastor = "...........................";

    Definition d(Portrait, "FORM PERMOHONAN PELAYANAN KATEKISASI SIDI");
    // Unlike the other two forms, this one is laid out on the page header band.
    Band &b = d.pageHeader();
    double y = top(b, "FORM PERMOHONAN PELAYANAN KATEKISASI SIDI");
    const double w = d.width();
    Lines l{b, 0, y, 42, 66};
    l.heading("CALON KATEKISASI")
        .line("1. Nama", [](const Ctx &c) { return "[" + c.text("nij") + "]"; })
        .line("", col("nama_sidi"))
        .line("2. Tempat/Tgl.Lahir", placeDate("tmpt_lahir_sidi", "tgl_lahir_sidi"))
        .line("3. Tempat/Tgl.Baptis", placeDate("tmpt_baptis", "tgl_baptis"))
        .line("4. Pekerjaan", col("pekerjaan_sidi"))
        .line("5. Alamat", col("alamat_sidi"))
        .line("    Telp.", col("no_tlp_sidi"))
        .line("6. Sektor Pelayanan", col("sekpel_sidi"))
        .line("7. Asal Gereja/Agama", col("asal_gereja_agama_sidi"));
    const double rx = 112, rw = w - rx;
    b.pair(rx, y, 26, rw - 28, "No.Registrasi", col("no_reg"), kBold);
    b.value(rx, y + kLine, rw, col("internal_eksternal"), kText);
    b.pair(rx, y + 2 * kLine, 26, rw - 28, "No.Surat Gereja", col("no_surat_gereja_luar"), kText);
    // The number as a Code 39 symbol: the sequence and the day, without "/".
    b.barcode(QRectF(rx, y + 3 * kLine + 1, rw, 12), [](const Ctx &c) {
        // Keeps the first two "/"-separated parts of the number and joins them, so "12/3/X"
        // becomes "123", wrapped in the "*" start and stop characters of Code 39.
        return "*" + c.text("no_reg").section('/', 0, 1).remove('/') + "*";
    });
    // The same digits, without the asterisks, printed under the bars in readable form.
    b.value(rx, y + 3 * kLine + 14, rw, [](const Ctx &c) { return c.text("no_reg").section('/', 0, 1).remove('/'); },
            kText.center());

    y = l.y + 2;
    b.text(0, y, w, "KETERANGAN ORANG TUA", kBold);
    y += kLine;
    // Age in whole years from the stored birth date, computed when the form prints, for example
    // "45 Tahun".
    const auto age = [](const QString &column) {
        return [column](const Ctx &c) { return QString::number(Age::years(c.field(column).asDate())) + " Tahun"; };
    };
    // Father and mother side by side at 0 and w / 2, each 40 + 52 wide; both get eight rows, so
    // f.y equals m.y and only f.y is used below.
    Lines f{b, 0, y, 40, 52}, m{b, w / 2, y, 40, 52};
    f.line("8. Nama Ayah", [](const Ctx &c) { return "[" + c.text("nij_ayah") + "]"; })
        .line("", col("nama_ayah"))
        .line("9. Umur", age("tgl_lahir_ayah"))
        .line("10. Pekerjaan", col("pekerjaan_ayah"))
        .line("11. Alamat", col("alamat_ayah"))
        .line("    Telp.", col("no_tlp_ayah"))
        .line("12. SekPel", col("sekpel_ayah"))
        .line("13. Asal Gereja/Agama", col("asal_gereja_agama_ayah"));
    m.line("14. Nama Ibu", [](const Ctx &c) { return "[" + c.text("nij_ibu") + "]"; })
        .line("", col("nama_ibu"))
        .line("15. Umur", age("tgl_lahir_ibu"))
        .line("16. Pekerjaan", col("pekerjaan_ibu"))
        .line("17. Alamat", col("alamat_ibu"))
        .line("    Telp.", col("no_tlp_ibu"))
        .line("18. SekPel", col("sekpel_ibu"))
        .line("19. Asal Gereja/Agama", col("asal_gereja_agama_ibu"));

    y = f.y + 3;
    Lines n{b, 2, y + 1, 40, 70};
    n.heading("CATATAN MAJELIS")
        .text("1. Pengembalaan Sidi")
        .line("    Tanggal", [](const Ctx &c) { return Fmt::shortDate(c.field("tgl_pengembalaan").asDate()); })
        .line("    Pukul", [](const Ctx &c) { return c.field("jam_pengembalaan").asTime().toString("HH:mm:ss"); })
        .text("2. Pelaksanaan Sidi")
        .line("    Tanggal", [](const Ctx &c) { return Fmt::shortDate(c.field("tgl_pelaksanaan").asDate()); })
        .line("    Pukul", col("jam_pelaksanaan"))
        .line("3. Dilayani Oleh", col("dilayani_oleh"));
    // Here the frame spans the full width, because no list sits beside the notes.
    b.box(QRectF(0, y, w, n.y - y + 1));

    y = n.y + 4;
    b.text(0, y, w, "PERSYARATAN TERLAMPIR", kBold);
    // Two document columns: the left takes five entries, while the right takes one entry, a note
    // line and one more entry, and each call continues where dr.y was left.
    Lines dl{b, 0, y + kLine, w / 2, 0}, dr{b, w / 2, y + kLine, w / 2, 0};
    documents(dl, {{"Copy Kartu Warga Jemaat (Print dari Gereja)", "cp_kartu_warga_jemaat"},
                   {"Copy Akte Kelahiran", "cp_akte_lahir"},
                   {"Copy Tanda Pengenal", "cp_td_pengenal"},
                   {"2 Lembar Pas Photo Berwarna (Uk.3X4 Memakai Kemeja)", "2_lbr_pas_foto"},
                   {"Copy Surat Baptis", "cp_srt_bpts"}});
    documents(dr, {{"Surat Pernyataan", "srt_pernyataan"}});
    dr.text("   (Bagi yang berasal dari Agama lain)");
    documents(dr, {{"Biaya Administrasi", "biaya_admin"}});

    // The signatures end above the page footer's rule.
    y = dl.y + 3;
    b.value(w - 70, y, 70, printedAt(), kText.center());
    y += 3 * kLine;
    // Three equal signature slots across the page: pastor, sector coordinator and applicant.
    const double third = w / 3;
    signature(b, 0, y, third, [pastor](const Ctx &) { return pastor; }, "Pendeta");
    signature(b, third, y, third, nullptr, "Kordinator Sektor");
    signature(b, 2 * third, y, third, col("nama_sidi"), "Yang Memohon");
    pageFooter(d.pageFooter());
    return d;
}

Definition marriage(TDM &dm, const TQuery &) {
    // The head pastor is looked up for every marriage form, whatever the church status.
    const QString pastor = headPastor(dm);
    Definition d(Portrait, "FORM PERMOHONAN PEMBERKATAN NIKAH GEREJA");
    Band &b = d.title();
    const double w = d.width();
    // Moving up 3 units from the returned y puts the registration number into the gap that top
    // leaves below its rule.
    double y = top(b, "FORM PERMOHONAN PEMBERKATAN NIKAH GEREJA") - 3;
    b.value(0, y, w, [](const Ctx &c) { return "No. " + c.text("no_reg"); }, kBold.center());
    y += kLine + 1;

    // Captions take 36 units and the rest is split evenly between the groom and the bride; with w
    // = 196, half would be 80.
    const double capW = 36, half = (w - capW) / 2;
    const Style head = kBold.center();
    b.text(capW, y, half, "Mempelai Pria", head);
    b.text(capW + half, y, half, "Mempelai Wanita", head);
    y += kLine;
    // One line per item: the groom's value on the left, the bride's on the right.
    auto both = [&](const QString &caption, Value groom, Value bride) {
        b.text(0, y, capW, caption, kText);
        b.value(capW, y, half - 2, std::move(groom), kText);
        b.value(capW + half, y, half, std::move(bride), kText);
        y += kLine;
    };
    auto side = [](const QString &s, auto make) { return make(s); };
    const QStringList sides = {"pria", "wanita"};
    // Calls make with "pria" and then "wanita", so each column name is built from its suffix, for
    // example "nama_pria" and "nama_wanita".
    auto c2 = [&](const QString &caption, const std::function<Value(const QString &)> &make) {
        both(caption, make(sides[0]), make(sides[1]));
    };
    Q_UNUSED(side);
    c2("1. Nama", [](const QString &s) { return col("nama_" + s); });
    c2("2. Tempat/Tgl.Lahir", [](const QString &s) { return placeDate("tmpt_lahir_" + s, "tgl_lahir_" + s, ","); });
    c2("3. Pekerjaan", [](const QString &s) { return col("pekerjaan_" + s); });
    c2("4. Alamat/Sektor",
       [](const QString &s) { return Value([s](const Ctx &c) { return c.text("alamat_" + s) + "/" + c.text("sekpel_" + s); }); });
    c2("5. No.Telpon", [](const QString &s) { return col("no_tlp_" + s); });
    c2("6. Anggota Jemaat", [](const QString &s) { return col("jemaat_" + s); });
    c2("7. Tempat/Tgl.Baptis", [](const QString &s) { return placeDate("tmpt_baptis_" + s, "tgl_baptis_" + s, ","); });
    c2("8. Tempat/Tgl.Sidi", [](const QString &s) { return placeDate("tmpt_sidi_" + s, "tgl_sidi_" + s, ","); });
    c2("9. Suku Bangsa", [](const QString &s) { return col("suku_bangsa_" + s); });
    c2("10. Nama Ayah", [](const QString &s) { return col("nama_ayah_" + s); });
    c2("    Tempat/Tgl.Lahir",
       [](const QString &s) { return placeDate("tmpt_lahir_ayah_" + s, "tgl_lahir_ayah_" + s, ","); });
    c2("11. Nama Ibu", [](const QString &s) { return col("nama_ibu_" + s); });
    c2("    Tempat/Tgl.Lahir",
       [](const QString &s) { return placeDate("tmpt_lahir_ibu_" + s, "tgl_lahir_ibu_" + s, ","); });
    c2("12. Nama Wali", [](const QString &s) { return col("nama_wali_" + s); });
    // A guardian's place and date only print with the guardian's name.
    c2("    Tempat/Tgl.Lahir", [](const QString &s) {
        return Value([s](const Ctx &c) {
            // With no guardian's name the cell stays empty instead of printing a lone "," and a
            // date.
            if (c.text("nama_wali_" + s).isEmpty()) return QString();
            return c.text("tmpt_lahir_wali_" + s) + "," + Fmt::shortDate(c.field("tgl_lahir_wali_" + s).asDate());
        });
    });
    b.text(0, y, w, "13. Saksi-Saksi Nikah", kText);
    y += kLine;
    c2("    Nama", [](const QString &s) { return col("nama_saksi_" + s); });
    c2("    Umur", [](const QString &s) { return col("umur_saksi_" + s); });
    c2("    Pekerjaan", [](const QString &s) { return col("pekerjaan_saksi_" + s); });
    c2("    Alamat", [](const QString &s) { return col("alamat_saksi_" + s); });

    y += 2;
    b.text(0, y, w, "14. Pelaksanaan Nikah", kText);
    y += kLine;
    b.text(capW, y, half, "CATATAN SIPIL", head);
    b.text(capW + half, y, half, "PEMBERKATAN GEREJA", head);
    y += kLine;
    both("    Tempat/Tanggal", placeDate("tmpt_capil", "tgl_capil", ","), placeDate("tmpt_pemberkatan", "tgl_pemberkatan", ","));
    both("    Waktu", [](const Ctx &c) { return c.field("jam_capil").asTime().toString("HH:mm"); },
         [](const Ctx &c) { return c.field("jam_pemberkatan").asTime().toString("HH:mm"); });
    both("    Oleh", col("dilayani_oleh_capil"), col("dilayani_oleh_pemberkatan"));

    y += 2;
    b.text(0, y, w, "15. Catatan Majelis", kText);
    y += kLine;
    // An empty value leaves the 80 units after the caption blank, for the council to fill in by
    // hand.
    b.pair(4, y, 100, 80, "- Bersedia mengikuti Pengembalaan & Katekisasi Pranikah", QString(), kText);
    y += kLine;
    b.pair(4, y, 100, 80, "- Pelayanan Pemberkatan", QString(), kText);
    y += 2;

    b.value(w - 80, y, 80, printedAt(), kText.center());
    b.text(w - 80, y + kLine, 80, "Pemohon", kText.center());
    y += 3 * kLine;
    signature(b, 0, y, 70, col("nama_pria"), "Mempelai Pria");
    signature(b, w - 80, y, 80, col("nama_wanita"), "Mempelai Wanita");
    y += 3 * kLine + 1;
    b.text(0, y, w, "Majelis Jemaat", kText.center());
    // Shows the name from the context's heading when it has one, and nothing otherwise.
    b.value(0, y + kLine, w, [](const Ctx &c) { return c.heading ? c.heading->name : QString(); }, kText.center());
    y += 2 * kLine;
    // Prints the pastor's name fetched before layout, or leaves the line unnamed when headPastor
    // returned an empty string.
    signature(b, 0, y, 70, [pastor](const Ctx &) { return pastor; }, "Ketua");
    signature(b, w - 80, y, 80, nullptr, "Kordinator Sektor");
    pageFooter(d.pageFooter());
    return d;
}

}  // namespace RegistrationForms
