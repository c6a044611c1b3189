#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "ui/fieldmap.h"

class TDM;
class TDBGrid;
class TQuery;

// The keyed work list of an editor: the lines of the record being edited
// (officers on duty, transfer followers, dues payers, loan items, election
// attendance) kept in a scratch table until the record is saved. A line is
// keyed by a person or item; the editor's line fields (filled by hand or
// from a picker) are mapped to the table's columns by a field map whose
// parameter names the statements use:
//
//   TWorkList::Config c;
//   c.work = &DM->Q4;  c.grid = DBGrid1;    // the shown lines: a statement of the list's own
//   c.base = "pinjam_barang_detail_temp_";                 // + workstation number
//   c.fields = TFieldMap({{ComboBox1, "sts_pinjam", "sp", TFieldMap::List, {"PINJAM", "KEMBALI"}},
//                         {Edit6, "nama_barang", "nb"},
//                         {Edit7, "qty", "qty", TFieldMap::Amount},
//                         {Edit8, "kondisi_pinjam", "kp"}, {Edit9, "kondisi_kembali", "kk"}});
//   c.key = {"sts_pinjam", "nama_barang"};
//   c.confirmRemove = "Anda yakin mau batalkan record ini ?";
//   Items = TWorkList(*DM, c);
//   ...
//   Items.add();      // "Add/Update": insert the line, or change the line with its key
//   Items.remove();   // "Hapus": the selected line after the confirmation
//   Items.edit();     // double click: the selected line back into the fields
//
// The statements, with T the table's name:
//   look-up  "select * from T" / "where k1=:p1 and k2=:p2"
//   insert   "insert into T(c1,...)values(:p1,...)"   (every mapped column, then `orderColumn`)
//   change   "update T set c=:p,..." / "where k1=:p1 and ..."   (the columns outside the key and `keepOnChange`)
//   remove   "delete from T" / "where r1=:p1 and ..."  (`removeKey`, the selected line's values)
//   show     `show` lines (default "select * from T"), then `orderBy`
//   empty    "truncate table T" (a shared table: "delete from T")
class TWorkList {
  public:
    struct Config {
        TQuery *list = nullptr;  // the shown lines (the grid's rows); unset: a statement of the list's own,
                                 // so that no other screen's list ever replaces them
        TQuery *work = nullptr;  // look-ups and changes
        TDBGrid *grid = nullptr; // shows `list`; optional
        QString base;            // scratch table base; the workstation number is appended
        bool shared = false;     // `base` is one table shared by every workstation
        TFieldMap fields;        // line fields <-> columns (parameter names for the statements)
        QStringList key;         // columns that identify a line
        QStringList removeKey;   // columns that identify the line to remove (default: key)
        QStringList keepOnChange;  // columns written when a line is added, kept when it is changed
        QString orderColumn;     // when set, a new line gets the next number in it
        QStringList show;        // lines of the shown list, "%1" standing for the table's name
        QString orderBy;         // e.g. "order by urut"
        QString confirmRemove;   // the Yes/No question before a removal
        std::function<QString(const TQuery &line)> removeQuestion;  // or one made from the selected line
        QString emptyMessage;    // the error on removing from an empty list (none when empty)
    };

    TWorkList() = default;
    TWorkList(TDM &dm, Config config);

    // The table's name (base and workstation number, or the shared table).
    QString table() const;

    // Empties the table and shows the empty list (one round trip).
    void empty();
    // Adds the line the fields show, or changes the line with the same key.
    // Returns true when a new line was inserted.
    bool add();
    // Removes the selected line after the confirmation; true when removed.
    bool remove();
    // Puts the selected line into the fields; false when there is none.
    bool edit();
    // Shows the lines again (the list statement is opened anew).
    void reload();
    // Replaces the lines by `rows` (a stored record's lines): the table is
    // emptied, and every mapped column of each row is inserted (with the
    // row's own `orderColumn` when it has one).
    void fill(const TQuery &rows);

    // The shown lines, for the save that writes them into the record.
    TQuery &lines() const { return *config_.list; }
    int count() const;

  private:
    void bindKey(TQuery &q, const QStringList &columns, const std::function<QVariant(const TFieldMap::Entry &)> &value) const;
    const TFieldMap::Entry &entryOf(const QString &column) const;
    bool changes(const TFieldMap::Entry &e) const;  // written by a change of a line
    void insert(const QVariantMap &values, const QVariant &order = {});

    TDM *dm_ = nullptr;
    Config config_;
    std::shared_ptr<TQuery> own_;  // the list's own statement when the config names none
};
