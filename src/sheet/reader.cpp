/*
 * Sheet::Reader loads one .xlsx, .ods or .csv file into a sparse map of cell texts keyed by
 * 1-based row and column. The constructor bounds the file size, detects the format from the bytes
 * and dispatches. CSV is validated by checkCsv and then parsed with orcus into raw strings. A
 * workbook is size-checked and, for .xlsx, repaired through Package, then imported by orcus
 * through SpyFactory. The spy wrappers forward every call to the orcus model while noting, for
 * each sheet, which cells arrived, which came as dates, which formulas had no stored result and
 * which string ids were used. readWorkbook then turns only the active sheet's noted cells into
 * text, and any failure surfaces as Sheet::Error.
 */
#include <ixion/address.hpp>
#include <ixion/cell_access.hpp>
#include <ixion/model_context.hpp>
#include <orcus/csv_parser.hpp>
#include <orcus/format_detection.hpp>
#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/document.hpp>
#include <orcus/spreadsheet/factory.hpp>
#include <orcus/spreadsheet/sheet.hpp>
#include <orcus/spreadsheet/styles.hpp>
#include <orcus/spreadsheet/view.hpp>
#include <orcus/types.hpp>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "sheet/package.h"
#include "sheet/sheet.h"

namespace Sheet {

namespace {

namespace ss = orcus::spreadsheet;

// The user-facing message: the path first, then the reason in parentheses.
QString readError(const QString &path, const QString &why) {
    return QStringLiteral("Maaf...File spreadsheet tidak dapat dibaca: %1 (%2)").arg(path, why);
}

// What a number format shows: a date, a time, or neither. Quoted texts,
// bracketed parts ([Red], [$-421]) and escaped characters are not tokens.
enum class Shown { Number, Date, Time };

// `id` is the workbook's number format id; `f` its format string, empty for
// the built-in formats.
Shown shownAs(size_t id, std::string_view f) {
    // Built-in ids have no format string: 14 to 17 and 22 are dates, 18 to 21 and 45 to 47 are
    // times, and every other id, General included, shows a number.
    if (f.empty()) {
        if ((id >= 14 && id <= 17) || id == 22) return Shown::Date;
        if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47)) return Shown::Time;
        return Shown::Number;
    }
    bool date = false, time = false, quoted = false, bracket = false;
    // Scans the custom format once, skipping literal text. Example: "dd/mm/yyyy" sets date,
    // "hh:mm" sets time, and "[Red]0.00" and "0 \"days\"" set neither.
    for (size_t i = 0; i < f.size(); ++i) {
        const char c = f[i];
        if (quoted) {
            if (c == '"') quoted = false;
            continue;
        }
        if (bracket) {
            if (c == ']') bracket = false;
            continue;
        }
        switch (c) {
            case '"':
                quoted = true;
                break;
            case '[':
                bracket = true;
                break;
            case '\\':
                // The escaped character is skipped, so "0\h" stays a number.
                ++i;
                break;
            case 'y':
            case 'Y':
            case 'd':
            case 'D':
                date = true;
                break;
            case 'h':
            case 'H':
            case 's':
            case 'S':
                time = true;
                break;
            // "m" alone decides nothing, so "mmm" is shown as a number while "mm:ss" is a time
            // because of its "s".
            case 'm':
            case 'M':
                break;  // month or minute: decided by its neighbours
            default:
                break;
        }
    }
    // Date wins over time, so "yyyy-mm-dd hh:mm" is a date.
    if (date) return Shown::Date;
    if (time) return Shown::Time;
    return Shown::Number;
}

QString numberText(double v) {
    // Whole values below 1e15 print as integers, so 3.0 gives "3" and 1234567 gives "1234567",
    // with no exponent. Everything else, NaN and infinity included, uses 15 significant digits, so
    // 0.1 gives "0.1".
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

// CSV cells as written: the parser hands over each cell's raw text.
struct CsvHandler {
    // Bytes exactly as in the file, not yet decoded; readCsv decides the encoding later for the
    // whole file.
    std::vector<std::vector<std::string>> rows;
    void begin_parse() {}
    void end_parse() {}
    // Opens a row before any of its cells arrive, so cell() always has a row to append to.
    void begin_row() { rows.emplace_back(); }
    void end_row() {}
    // The bytes are copied into a std::string at once, so the flag passed with them is not needed.
    void cell(const char *p, size_t n, bool) { rows.back().emplace_back(p, n); }
};

// Counts the separators on the first line only, outside quoted text. Example: `a;b;"x,y",c` has 2
// semicolons and 1 comma, so ';' is chosen.
char csvDelimiter(const QByteArray &data) {
    const int eol = data.indexOf('\n');
    const QByteArray first = eol < 0 ? data : data.left(eol);
    int semis = 0, commas = 0, tabs = 0;
    bool quoted = false;
    for (char c : first) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == ';')
            ++semis;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == '\t')
            ++tabs;
    }
    // A tab wins only when it is strictly the most frequent. A tie between semicolons and commas,
    // or a line with no separator at all, gives ','.
    if (tabs > commas && tabs > semis) return '\t';
    return semis > commas ? ';' : ',';
}

// The import passes through these wrappers on its way into the document
// model: they note the cells that arrive as dates (the .ods format types its
// date cells instead of formatting numbers as dates).
using CellKey = std::pair<ss::row_t, ss::col_t>;

// Every cell that arrives, so that reading walks the cells the file holds and
// not the rectangle around them (one far cell would make that rectangle
// billions of cells).
struct Arrived {
    // Ordered by (row, column), so walking this set goes row by row and its first element is the
    // top-left cell.
    std::set<CellKey> cells;
    // Cells whose latest write was a date; SpySheet erases a cell from this set when a later write
    // of another type arrives.
    std::set<CellKey> dates;
    // Formula cells that came without their stored result, and text cells by
    // the number of their shared string: both checked before anything is read.
    std::set<CellKey> formulasWithoutResult;
    // Shared-string id of each text cell, kept so that readWorkbook can check the id against the
    // string table.
    std::map<CellKey, size_t> strings;
    void note(ss::row_t r, ss::col_t c) {
        cells.insert({r, c});
        // Repeated writes to one cell count once. Import stops with an error as soon as the
        // distinct cells exceed kMaxCells.
        if (cells.size() > size_t(Reader::kMaxCells))
            throw Error(QStringLiteral("lembar kerja berisi lebih dari %1 sel").arg(Reader::kMaxCells));
    }
};

// Formula cells arrive through their own interface: note their position.
class SpyFormula : public ss::iface::import_formula {
public:
    // Wraps the model's formula interface: every call is forwarded unchanged, and the wrapper only
    // watches the order of the calls.
    SpyFormula(ss::iface::import_formula *inner, Arrived &arrived) : inner_(inner), arrived_(arrived) {}
    // A new formula begins here: its position is noted, and the result flag is reset so that no
    // result carries over from the previous formula.
    void set_position(ss::row_t r, ss::col_t c) override {
        arrived_.note(r, c);
        at_ = {r, c};
        result_ = false;
        inner_->set_position(r, c);
    }
    void set_formula(ss::formula_grammar_t g, std::string_view f) override { inner_->set_formula(g, f); }
    void set_shared_formula_index(size_t i) override { inner_->set_shared_formula_index(i); }
    void set_result_string(std::string_view v) override {
        result_ = true;
        inner_->set_result_string(v);
    }
    void set_result_value(double v) override {
        result_ = true;
        inner_->set_result_value(v);
    }
    void set_result_bool(bool v) override {
        result_ = true;
        inner_->set_result_bool(v);
    }
    void set_result_empty() override {
        result_ = true;
        inner_->set_result_empty();
    }
    void commit() override {
        // No result setter was called since set_position, so the cell had no stored value.
        if (!result_) arrived_.formulasWithoutResult.insert(at_);
        inner_->commit();
    }

private:
    ss::iface::import_formula *inner_;
    Arrived &arrived_;
    // Position of the formula being imported, used only by commit().
    CellKey at_{0, 0};
    bool result_ = false;
};

class SpySheet : public ss::iface::import_sheet {
public:
    // `dates_` refers to the sheet's own Arrived::dates, so every type setter below can correct
    // it.
    SpySheet(ss::iface::import_sheet *inner, Arrived &arrived)
        : inner_(inner), arrived_(arrived), dates_(arrived.dates) {}
    ss::iface::import_sheet_view *get_sheet_view() override { return inner_->get_sheet_view(); }
    ss::iface::import_sheet_properties *get_sheet_properties() override {
        return inner_->get_sheet_properties();
    }
    ss::iface::import_data_table *get_data_table() override { return inner_->get_data_table(); }
    ss::iface::import_auto_filter *get_auto_filter() override { return inner_->get_auto_filter(); }
    ss::iface::import_table *get_table() override { return inner_->get_table(); }
    ss::iface::import_conditional_format *get_conditional_format() override {
        return inner_->get_conditional_format();
    }
    ss::iface::import_named_expression *get_named_expression() override {
        return inner_->get_named_expression();
    }
    ss::iface::import_array_formula *get_array_formula() override { return inner_->get_array_formula(); }
    // The wrapper is rebuilt only when the model hands out a different formula object. A null
    // result passes through as null, so the import gets no formula interface at all.
    ss::iface::import_formula *get_formula() override {
        ss::iface::import_formula *f = inner_->get_formula();
        if (!f) return nullptr;
        if (!formula_ || formulaInner_ != f) {
            formulaInner_ = f;
            formula_ = std::make_unique<SpyFormula>(f, arrived_);
        }
        return formula_.get();
    }
    void set_auto(ss::row_t r, ss::col_t c, std::string_view s) override {
        arrived_.note(r, c);
        // A cell written with any type other than a date loses a date mark left by an earlier
        // write.
        dates_.erase({r, c});
        inner_->set_auto(r, c, s);
    }
    void set_string(ss::row_t r, ss::col_t c, ss::string_id_t s) override {
        arrived_.note(r, c);
        // The id is kept so that readWorkbook can check it against the string table.
        arrived_.strings[{r, c}] = s;
        dates_.erase({r, c});
        inner_->set_string(r, c, s);
    }
    void set_value(ss::row_t r, ss::col_t c, double v) override {
        arrived_.note(r, c);
        dates_.erase({r, c});
        inner_->set_value(r, c, v);
    }
    void set_bool(ss::row_t r, ss::col_t c, bool v) override {
        arrived_.note(r, c);
        dates_.erase({r, c});
        inner_->set_bool(r, c, v);
    }
    void set_date_time(ss::row_t r, ss::col_t c, int y, int mo, int d, int h, int mi, double s) override {
        arrived_.note(r, c);
        dates_.insert({r, c});
        inner_->set_date_time(r, c, y, mo, d, h, mi, s);
    }
    // Formats are forwarded without noting the cell, so a formatted but empty cell does not count
    // as arrived.
    void set_format(ss::row_t r, ss::col_t c, size_t xf) override { inner_->set_format(r, c, xf); }
    void set_format(ss::row_t r0, ss::col_t c0, ss::row_t r1, ss::col_t c1, size_t xf) override {
        inner_->set_format(r0, c0, r1, c1, xf);
    }
    void fill_down_cells(ss::row_t r, ss::col_t c, ss::row_t n) override { inner_->fill_down_cells(r, c, n); }
    ss::range_size_t get_sheet_size() const override { return inner_->get_sheet_size(); }

private:
    ss::iface::import_sheet *inner_;
    Arrived &arrived_;
    std::set<CellKey> &dates_;
    ss::iface::import_formula *formulaInner_ = nullptr;
    std::unique_ptr<SpyFormula> formula_;
};

// Hands the importer spying sheets in place of the model's, and forwards every other request
// unchanged.
class SpyFactory : public ss::iface::import_factory {
public:
    explicit SpyFactory(ss::iface::import_factory &inner) : inner_(inner) {}
    ss::iface::import_global_settings *get_global_settings() override { return inner_.get_global_settings(); }
    ss::iface::import_shared_strings *get_shared_strings() override { return inner_.get_shared_strings(); }
    ss::iface::import_named_expression *get_named_expression() override {
        return inner_.get_named_expression();
    }
    ss::iface::import_styles *get_styles() override { return inner_.get_styles(); }
    ss::iface::import_reference_resolver *get_reference_resolver(ss::formula_ref_context_t cxt) override {
        return inner_.get_reference_resolver(cxt);
    }
    ss::iface::import_pivot_cache_definition *create_pivot_cache_definition(
        ss::pivot_cache_id_t id) override {
        return inner_.create_pivot_cache_definition(id);
    }
    ss::iface::import_pivot_cache_records *create_pivot_cache_records(ss::pivot_cache_id_t id) override {
        return inner_.create_pivot_cache_records(id);
    }
    // New sheets and sheets looked up by index both come back wrapped, so every cell write passes
    // through a SpySheet.
    ss::iface::import_sheet *append_sheet(ss::sheet_t index, std::string_view name) override {
        return wrap(index, inner_.append_sheet(index, name));
    }
    // A lookup by name returns the spy that wraps the same model sheet. A sheet that was never
    // wrapped by index is returned bare.
    ss::iface::import_sheet *get_sheet(std::string_view name) override {
        ss::iface::import_sheet *s = inner_.get_sheet(name);
        for (auto &[index, spy] : sheets_)
            if (spy.inner == s) return spy.sheet.get();
        return s;
    }
    ss::iface::import_sheet *get_sheet(ss::sheet_t index) override {
        return wrap(index, inner_.get_sheet(index));
    }
    void finalize() override { inner_.finalize(); }

    // The cells that arrived, and those that arrived as dates, by sheet.
    std::map<ss::sheet_t, Arrived> arrived;

private:
    // The model sheet a spy wraps, and that spy.
    struct Spied {
        ss::iface::import_sheet *inner = nullptr;
        std::unique_ptr<SpySheet> sheet;
    };
    // One spy per index, replaced only when the model returns a different sheet for that index.
    // `arrived[index]` is created on the first wrap and is kept across replacements, so the notes
    // accumulate.
    ss::iface::import_sheet *wrap(ss::sheet_t index, ss::iface::import_sheet *s) {
        if (!s) return nullptr;
        Spied &spy = sheets_[index];
        if (spy.inner != s) {
            spy.inner = s;
            spy.sheet = std::make_unique<SpySheet>(s, arrived[index]);
        }
        return spy.sheet.get();
    }
    ss::iface::import_factory &inner_;
    std::map<ss::sheet_t, Spied> sheets_;
};

}  // namespace

// Creates the cell if it is missing and widens rows_ and columns_ to include it.
Reader::Cell &Reader::at(int row, int col) {
    rows_ = std::max(rows_, row);
    columns_ = std::max(columns_, col);
    return cells_[{row, col}];
}

// A cell that was never stored reads as empty text.
QString Reader::text(int row, int col) const {
    auto it = cells_.find({row, col});
    return it == cells_.end() ? QString() : it->second.text;
}

bool Reader::isDate(int row, int col) const {
    auto it = cells_.find({row, col});
    return it != cells_.end() && it->second.date;
}

// Starts at row max(1, first), so 0 or a negative `first` starts at row 1. Stops at the first row
// whose column A is empty. Each row has exactly `columns` texts, with empty strings for missing
// cells.
QList<QStringList> Reader::rowsUntilEmptyA(int columns, int first) const {
    QList<QStringList> out;
    for (int r = std::max(1, first); !text(r, 1).isEmpty(); ++r) {
        QStringList row;
        for (int c = 1; c <= columns; ++c) row << text(r, c);
        out << row;
    }
    return out;
}

Reader::Reader(const QString &path) {
    QFile f(path);
    if (!f.exists()) throw Error(QStringLiteral("Maaf...File tidak ditemukan: ") + path);
    if (!f.open(QIODevice::ReadOnly)) throw Error(readError(path, f.errorString()));
    // The size is checked from the file's metadata before anything is read into memory.
    if (f.size() > kMaxBytes)
        throw Error(readError(path, QStringLiteral("file lebih dari %1 MB").arg(kMaxBytes / (1024 * 1024))));
    const QByteArray data = f.readAll();
    f.close();
    // An empty .csv is accepted and reads as no cells; any other empty file is refused.
    if (data.isEmpty() && !path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        throw Error(readError(path, QStringLiteral("file kosong")));
    try {
        // The format comes from the content. The extension counts only for CSV, which the
        // detection does not recognise by content.
        const orcus::format_t format =
            orcus::detect(reinterpret_cast<const unsigned char *>(data.constData()), size_t(data.size()));
        if (format == orcus::format_t::xlsx)
            readWorkbook(path, data, false);
        else if (format == orcus::format_t::ods)
            readWorkbook(path, data, true);
        else if (path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
            readCsv(data);
        else
            throw Error(readError(path, QStringLiteral("bukan file .xlsx, .ods atau .csv")));
    } catch (const Error &) {
        // A Sheet::Error already carries a user-facing message and passes through unchanged. Other
        // library exceptions get the path and reason wrapped around their text.
        throw;
    } catch (const std::exception &e) {
        throw Error(readError(path, QString::fromUtf8(e.what())));
    }
}

// Bijective base 26: 1 gives A, 26 gives Z, 27 gives AA. For 28: (27 % 26) gives B, n becomes 1
// and gives A, so the name is "AB". A column of 0 or less gives "".
QString Reader::columnName(int col) {
    QString name;
    for (int n = col; n > 0; n = (n - 1) / 26) name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

// Walks the CSV text as the parser will read it: a field that opens a quote
// must close it (a doubled quote stands for one inside), and the closing
// quote must end the field. Counts the cells against the limit on the way.
void Reader::checkCsv(const QByteArray &data, char delimiter) const {
    // Rows and columns are 1-based to match the messages. The quote's start position is saved so
    // that an error names the field the quote opened.
    int row = 1, col = 1, quoteRow = 0, quoteCol = 0;
    qint64 cells = 0;
    bool atStart = true, quoted = false;
    // Every refusal names the row and the column letter.
    auto refuse = [&](int r, int c, const QString &why) {
        throw Error(QStringLiteral("Maaf...File CSV tidak dapat dibaca: baris %1, kolom %2: %3")
                        .arg(r)
                        .arg(columnName(c), why));
    };
    for (qsizetype i = 0; i < data.size(); ++i) {
        const char ch = data[i];
        if (quoted) {
            if (ch != '"') continue;
            // A doubled quote inside a quoted field is one literal quote; both characters are
            // skipped.
            if (i + 1 < data.size() && data[i + 1] == '"') {
                ++i;
                continue;
            }
            quoted = false;
            // The closing quote must be followed by the delimiter, a line end or the end of the
            // data. Example: `"ab"c,` is refused at the position of its opening quote.
            if (i + 1 < data.size() && data[i + 1] != delimiter && data[i + 1] != '\n')
                refuse(quoteRow, quoteCol, QStringLiteral("tanda kutip tidak ditutup di akhir isian"));
            continue;
        }
        // A quote opens a quoted field only as the field's first character; in `ab"c` it is plain
        // text.
        if (ch == '"' && atStart) {
            quoted = true;
            quoteRow = row;
            quoteCol = col;
            atStart = false;
        } else if (ch == delimiter || ch == '\n') {
            // Each delimiter or line end closes one cell. The count throws as soon as it passes
            // kMaxCells, before the parser builds any rows.
            if (++cells > kMaxCells)
                throw Error(QStringLiteral("Maaf...File CSV tidak dapat dibaca: lebih dari %1 sel").arg(kMaxCells));
            atStart = true;
            if (ch == '\n') {
                ++row;
                col = 1;
            } else {
                ++col;
            }
        } else {
            atStart = false;
        }
    }
    // The data ended inside a quoted field.
    if (quoted) refuse(quoteRow, quoteCol, QStringLiteral("tanda kutip tidak ditutup"));
}

void Reader::readCsv(const QByteArray &raw) {
    QByteArray data = raw;
    // A UTF-8 byte-order mark would otherwise become part of the first cell's text.
    if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
    // The parser ends rows at "\n" only: Windows and old Mac line ends become that.
    data.replace("\r\n", "\n");
    // Replacing "\r\n" first matters: with the single '\r' replaced first, each Windows line end
    // would become two "\n" and add an empty row.
    data.replace('\r', '\n');
    // UTF-8, or the Windows code page of older exports when it is not valid UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)QString(utf8(data));
    const bool isUtf8 = !utf8.hasError();
    const char delimiter = csvDelimiter(data);
    // The quote check runs before parsing, so a malformed file is refused with a position instead
    // of being parsed some other way.
    checkCsv(data, delimiter);
    orcus::csv::parser_config config;
    config.delimiters = std::string(1, delimiter);
    config.text_qualifier = '"';
    // Spaces around values are kept as written.
    config.trim_cell_value = false;
    CsvHandler h;
    orcus::csv_parser<CsvHandler> parser(data.constData(), size_t(data.size()), h, config);
    parser.parse();
    for (size_t r = 0; r < h.rows.size(); ++r)
        for (size_t c = 0; c < h.rows[r].size(); ++c) {
            const std::string &s = h.rows[r][c];
            // Empty fields are not stored, so they never widen rows_ or columns_.
            if (s.empty()) continue;
            // Text that is not valid UTF-8 is read as Latin-1, one character per byte.
            QString t = isUtf8 ? QString::fromUtf8(s.data(), qsizetype(s.size()))
                               : QString::fromLatin1(s.data(), qsizetype(s.size()));
            // The parser's rows and columns are 0-based; the Reader's are 1-based.
            at(int(r) + 1, int(c) + 1).text = t;
        }
}

void Reader::readWorkbook(const QString &path, const QByteArray &original, bool ods) {
    // What the reader would skip is put in a form it reads first (see Package).
    try {
        // The size check runs before orcus unpacks anything, and its reason is put into the
        // message with the path.
        Package::checkUnpackedSize(original, kMaxBytes);
    } catch (const Error &e) {
        throw Error(readError(path, e.message()));
    }
    QByteArray repaired;
    // Only .xlsx is repaired; an .ods goes to orcus as it is.
    if (!ods) repaired = Package::readable(original);
    // An empty result from readable() means nothing needed repair, so the original bytes are used.
    const QByteArray &data = repaired.isEmpty() ? original : repaired;

    // The document's grid is the largest .xlsx allows: 1048576 rows by 16384 columns.
    ss::document doc(ss::range_size_t{1048576, 16384});
    ss::view view(doc);
    ss::import_factory model(doc, view);
    // orcus talks to the spy factory, which passes every call on to `model`; the cells end up in
    // `doc`.
    SpyFactory factory(model);
    const std::string_view stream(data.constData(), size_t(data.size()));
    if (ods) {
        orcus::orcus_ods filter(&factory);
        filter.read_stream(stream);
    } else {
        orcus::orcus_xlsx filter(&factory);
        filter.read_stream(stream);
    }
    if (doc.get_sheet_count() == 0) throw Error(readError(path, QStringLiteral("tidak ada lembar kerja")));
    // The sheet the workbook shows as active. An index outside the sheet list falls back to the
    // first sheet.
    ss::sheet_t index = view.get_active_sheet();
    if (index < 0 || size_t(index) >= doc.get_sheet_count()) index = 0;
    const ss::sheet *sh = doc.get_sheet(index);
    // operator[] gives an empty record for a sheet that never received a cell.
    const Arrived &arrived = factory.arrived[index];
    // A sheet that holds cells never reads as empty: when none arrived, the
    // file is looked at directly, and one with cell values is refused.
    if (!sh || arrived.cells.empty()) {
        if (Package::holdsCellValues(data, ods))
            throw Error(readError(path, QStringLiteral("lembar kerja berisi data yang tidak dapat dibaca")));
        return;
    }
    const ixion::model_context &cx = doc.get_model_context();
    const ss::styles &styles = doc.get_styles();
    // Number format ids of the workbook and their format strings.
    std::map<size_t, std::string_view> formats;
    // Maps each number-format id to its format string, so that shownAs can classify custom
    // formats.
    for (size_t i = 0; i < styles.get_number_format_count(); ++i)
        if (const ss::number_format_t *nf = styles.get_number_format(i))
            formats[nf->identifier] = nf->format_string;
    // A cell whose value the file does not hold is refused, never read as
    // "nan" or as empty: the first one by position is named.
    auto refuse = [&](const CellKey &key, const QString &why) {
        throw Error(readError(path, QStringLiteral("baris %1, kolom %2: %3")
                                        .arg(key.first + 1)
                                        .arg(columnName(key.second + 1), why)));
    };
    // A text cell whose string id is missing from the string table is refused. Formula cells are
    // skipped here because they are refused below.
    for (const auto &[key, id] : arrived.strings)
        if (!arrived.formulasWithoutResult.count(key) && !cx.get_string(id))
            refuse(key, QStringLiteral("teks nomor %1 tidak ada di tabel teks file").arg(id));
    // Any formula without a stored result refuses the whole file. Because the set is ordered,
    // begin() is the top-left one.
    if (!arrived.formulasWithoutResult.empty())
        refuse(*arrived.formulasWithoutResult.begin(), QStringLiteral("rumus tanpa hasil tersimpan"));
    // Only the noted cells are visited, in row order, so a single far cell does not cause a walk
    // over the empty rectangle.
    for (const CellKey &key : arrived.cells) {
        const auto [r, c] = key;
        const ixion::cell_access ca = cx.get_cell_access(ixion::abs_address_t(index, r, c));
        Cell cell;
        switch (ca.get_value_type()) {
            case ixion::cell_value_t::string: {
                const std::string_view s = ca.get_string_value();
                cell.text = QString::fromUtf8(s.data(), qsizetype(s.size()));
                break;
            }
            case ixion::cell_value_t::numeric: {
                const double v = ca.get_numeric_value();
                // A NaN result is refused instead of being read as "nan".
                if (std::isnan(v)) refuse(key, QStringLiteral("rumus tanpa hasil tersimpan"));
                Shown shown = Shown::Number;
                // An .ods cell carries its own type: a number arrives as a
                // number, a date as a date. Its number formats all have the
                // identifier 0, so they cannot be looked up by it.
                if (arrived.dates.count(key))
                    shown = Shown::Date;
                else if (ods)
                    shown = Shown::Number;
                else if (const ss::cell_format_t *cf = styles.get_cell_format(sh->get_cell_format(r, c))) {
                    auto f = formats.find(cf->number_format);
                    shown = shownAs(cf->number_format, f == formats.end() ? std::string_view() : f->second);
                }
                if (shown == Shown::Number) {
                    cell.text = numberText(v);
                    break;
                }
                // To the nearest second: serial numbers carry binary fractions of a day.
                const orcus::date_time_t dt = sh->get_date_time(r, c);
                // Built at midnight UTC, then the time of day is added rounded to whole seconds;
                // in UTC no daylight-saving shift can move the result. Example: 13:45:59.9996
                // gives 49559.9996 seconds, which rounds to 49560, so the result is 13:46:00.
                const QDateTime at = QDateTime(QDate(dt.year, dt.month, dt.day), QTime(0, 0), Qt::UTC)
                                         .addSecs(qRound64(dt.hour * 3600.0 + dt.minute * 60.0 + dt.second));
                // A time format keeps only the time of day, and the cell is not marked as a date.
                if (shown == Shown::Time)
                    cell.text = at.time().toString(QStringLiteral("HH:mm:ss"));
                else {
                    // ISO date, with the time appended only when it is not exactly midnight.
                    cell.text = at.date().toString(Qt::ISODate);
                    if (at.time() != QTime(0, 0))
                        cell.text += QLatin1Char(' ') + at.time().toString(QStringLiteral("HH:mm:ss"));
                    cell.date = true;
                }
                break;
            }
            case ixion::cell_value_t::boolean:
                cell.text = ca.get_boolean_value() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
                break;
            case ixion::cell_value_t::error:
                cell.text = QStringLiteral("#ERROR");
                break;
            // Any other value type, such as an empty cell, stores nothing.
            default:
                continue;
        }
        // Empty texts are not stored, so rows_ and columns_ count only cells that have text.
        if (!cell.text.isEmpty()) at(int(r) + 1, int(c) + 1) = cell;
    }
}

}  // namespace Sheet
