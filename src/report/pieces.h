#pragma once
// The pieces every printed report shares: the church heading (logo,
// "Veldoria", the church's name and address), the print date and time, the
// filter line, the count line and the page footer; and List, the list report
// built from them.
//
// A typical list report:
//
//   Report::List r(QStringLiteral("LAPORAN KEPALA KELUARGA"), Report::Portrait);
//   r.filter(QStringLiteral("Filter : Semua Sektor Pelayanan"));
//   r.columns({{"NIK", "nik", 32}, {"Nama Kepala Keluarga", "nama_kk", 60}, {"Alamat", "alamat"},
//              {"SekPel", "sekpel", 16, Qt::AlignHCenter}});
//   r.count(QStringLiteral("Jumlah Kepala Keluarga :"));
//   r.footer(Report::PageNo::Hal);
//   Report::show(this, r.layout(DM, DM->Q1));
#include <QImage>
#include <memory>

#include "report/definition.h"

class TDM;

namespace Report {

extern const char *const kNoChurchName;     // "Nama Gereja belum dimasukkan"
extern const char *const kNoChurchAddress;  // "Alamat Gereja belum dimasukkan"
extern const char *const kSynod;            // "Veldoria"
extern const char *const kTagLine;          // the small line in every page footer

// The church's name and address from the first `gereja` row, read on `Q9`;
// the fallback texts when the table is empty. Read once per connection of the
// data module (a login's branch choice connects anew) and kept for the reports
// that follow, until forgetHeading().
Heading readHeading(TDM *dm);
// Forgets the headings read: the church profile was saved (or, in tests, the
// database emptied).
void forgetHeading();

// The congregation's logo.
QImage logo();

// The width of a text in a style, in mm.
double textWidth(const Style &style, const QString &text);

// The print date and time captions: "Tanggal"/"Jam", or on the worship forms
// "Tanggal Cetak"/"Jam Cetak" (their "Tanggal" and "Jam" name the worship's own).
enum class Stamp { Print, Worship };
// The page-number caption of the page footer.
enum class PageNo { None, Hal, Halaman };

QString printDate(const Ctx &c);  // dd/MM/yyyy
QString printTime(const Ctx &c);  // HH:mm:ss

// Logo, "Veldoria", the church's name and its address from the top of the
// band at `y`; returns the y under them.
double churchHeading(Band &b, double y = 0, bool logoRight = false);
// The print date and time, caption ":" value, two lines from (x, y); returns the y under them.
double printStamp(Band &b, double x, double y, Stamp s = Stamp::Print);
constexpr double kStampWidth = 52;
// The title centred, with the print date and time at the right.
double titleBlock(Band &b, double y, const QString &title, Stamp s = Stamp::Print);
// The filter sentence; "Filter :" itself when none is set.
double filterLine(Band &b, double y, Value filter);
// A caption such as "Jumlah Jemaat :" followed by the detail rows printed.
double countLine(Band &b, double y, const QString &caption, double x = 0);
// The tag line and, when asked, "Hal." or "Halaman :" with the page number.
void pageFooter(Band &b, PageNo p = PageNo::None);

// A list report: the page header holds the church heading, the title with the
// print date and time, and the filter line; the column header holds the
// column captions ruled above and below; the detail one line per row; the
// summary the count line; the page footer the tag line and page number.
class List : public Definition {
public:
    // Without `filtered` the page header has no filter line.
    explicit List(const QString &title, Orientation o = Portrait, Stamp stamp = Stamp::Print, bool filtered = true);

    List &filter(const QString &text);
    // Captions in the column header (on a grey ground when `shaded`), fields
    // in the detail.
    List &columns(const Columns &cols, bool shaded = false);
    // A line of text added under the page header's lines; returns its band y.
    double headerLine(Value text, const Style &style);
    List &count(const QString &caption);
    List &footer(PageNo p);

private:
    std::shared_ptr<QString> filter_;
};

}  // namespace Report
