#pragma once
#include <QList>
#include <QStringList>
#include <functional>

#include "ui/grid.h"
#include "ui/screen.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TDBNavigator;
class TQuery;

// The search screen of a register, configured by data: a group " Filter
// Pencarian " of radio buttons, each with its own controls and condition
// lines; a grid over the list statement; a status bar (the chosen filter,
// and optionally a count); "Cari", "Hapus", "Reset", optional extra commands
// and "Close"; a double click that chooses the row.
//
// A concrete search screen derives from it, creates its filter controls,
// fills a `Config` and calls `setup(config)` in its constructor:
//
//   Config c;
//   c.name = "FCariPendeta";  c.caption = "Master >> Pendeta >> Pencarian";
//   c.list = &DM->Q6;  c.work = &DM->Q7;        // the screen's own statements
//   c.select = {"select * from pendeta"};
//   c.openingOrder = {"order by tgl_mulai"};  c.filterOrder = {"order by tgl_mulai"};
//   c.columns = {{"nip", "NIP", 90}, {"nama_pdt", "Nama", 240}};
//   c.filters = {{"RadioButton1", "Nama Pendeta", {Edit1}, {"where nama_pdt like :np"},
//                 [this](TQuery &q) { q.param("np").setText("%" + Edit1->text() + "%"); }},
//                {"RadioButton2", "Jabatan", {ComboBox1}, {"where jabatan=:jb"},
//                 [this](TQuery &q) { q.param("jb").setText(ComboBox1->currentText()); }}};
//   c.confirmDelete = "Apakah anda yakin record yang dipilih ini mau dihapus?";
//   c.deleteSteps = {{"delete from pendeta where nip=:ni", "ni", "nip"}};
//   c.choose = [this](const TQuery &row) { FPendeta->load(row); return true; };
//   setup(c);
//
// Activation and "Reset": no filter chosen, every filter control reset
// (texts emptied, drop-downs at their first item, dates today, check boxes
// off) and disabled, the filter panel emptied, the count shown, the opening
// list loaded. Choosing a filter resets the controls the same way, enables
// and focuses its own, shows "Pencarian Berdasarkan : \"<status>\"" and (by
// default) reloads the opening list. "Cari" opens the select, the chosen
// filter's lines (bound by its `bind`) and `filterOrder`; with no filter
// chosen the select alone. "Hapus" asks `confirmDelete` and runs the delete
// steps for the selected row in one transaction, then resets. A double
// click runs `choose` and closes the screen when it returns true.
class TSearchScreen : public TScreen {
    Q_OBJECT
  public:
    struct Filter {
        const char *radio;             // the radio button's name, "RadioButton1"
        QString caption;               // its caption
        QList<QWidget *> controls;     // enabled only while this filter is chosen
        QStringList where;             // condition lines after the select
        std::function<void(TQuery &)> bind;  // binds the condition's parameters
        QString status;                // the panel's text in quotes; the caption when empty
        bool searchAsTyped = false;    // a text control reruns "Cari" at every keystroke
    };
    struct DeleteStep {
        QString sql;     // one statement, e.g. "delete from detail_kk where nik=:ni"
        QString param;   // its parameter
        QString column;  // the selected row's column bound to it
        QList<QPair<QString, QString>> more = {};  // further parameter -> column pairs
    };
    struct Command {
        const char *name;
        const char *caption;
        const char *hint;
        std::function<void()> handler;
    };
    struct Config {
        QString name;                       // objectName, "FCariWargaJemaat"
        QString caption;                    // window title
        TQuery *list = nullptr;             // holds the listed rows: the screen's own statement
        TQuery *work = nullptr;             // counts, deletes, lookups of this screen
        QStringList select;                 // the list's select lines
        QStringList openingOrder;           // lines after the select on opening, reset and filter choice
        QStringList filterOrder;            // lines after a chosen filter's conditions
        QList<TDBGrid::Column> columns;     // empty: every column
        QList<Filter> filters;
        bool reloadOnChoice = true;         // choosing a filter reloads the opening list
        QString countSelect;                // e.g. "select count(nik) as jml from header_kk"
        QString countCaption;               // e.g. "Jumlah Kepala Keluarga : " (count as a whole number)
        bool navigator = false;             // the record navigator under the grid
        // Hints of "Cari", "Hapus", "Reset", "Close".
        const char *searchHint = "Cari", *deleteHint = "Hapus", *resetHint = "Reset", *closeHint = "Close";
        QList<Command> extraCommands;       // between "Reset" and "Close" ("Preview", ...)
        QString confirmDelete;              // empty: "Hapus" does nothing
        QList<DeleteStep> deleteSteps;
        // Runs after the steps, in the same transaction (e.g. what the deleted
        // record had posted elsewhere), on `work` with the selected row.
        std::function<void(TQuery &work, const TQuery &row)> afterDelete;
        std::function<bool(const TQuery &row)> choose;  // true: the screen closes (Accepted)
    };

    explicit TSearchScreen(TDM *dm, QWidget *parent = nullptr);

    void FormActivate() override;

    // Handlers (every search screen names them the same).
    void filterClick(int filter);  // a radio button
    void BitBtn1Click();           // "Cari"
    void BitBtn2Click();           // "Hapus"
    void BitBtn3Click();           // "Reset"
    void BitBtn4Click();           // "Close"
    void DBGrid1DblClick();        // choose the selected row

    // The chosen filter, -1 for none.
    int chosenFilter() const;

    QGroupBox *GroupBox1;
    QList<QRadioButton *> radios;
    TDBGrid *DBGrid1;
    TDBNavigator *DBNavigator1 = nullptr;
    QLabel *StatusPanel0;            // the chosen filter
    QLabel *StatusPanel1;            // the count (hidden without a count)
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4;
    QList<QPushButton *> extraButtons;

  protected:
    // Builds the screen from `config`; call once from the constructor after
    // the filter controls exist.
    void setup(const Config &config);
    // The layout of the filter group: radio i in row i, column 0; its
    // controls from column 1. A screen may add more (a "..." button) to it.
    QGridLayout *filterLayout() const { return filterGrid_; }
    // The conditions of "Cari" for the chosen filter (`filter` -1: none).
    // A screen with an odd filter (a check box combined with the radio
    // filters) overrides it.
    virtual void addConditions(TQuery &q, int filter);
    // Loads the list: the select, then `tail` (conditions and order).
    void loadList(const std::function<void(TQuery &)> &tail);
    const Config &config() const { return config_; }

  private:
    void resetControls();
    void showCount();

    Config config_;
    QGridLayout *filterGrid_ = nullptr;
};
