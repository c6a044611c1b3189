#pragma once
#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class Field;
class QWidget;
class TQuery;

// The map between a record's columns and an editor's controls, written once
// per editor instead of once to load and once to save:
//
//   map = TFieldMap({
//       {Edit1, "nik", "ni"},                                  // text
//       {Edit2, "nama_kk", "nk", TFieldMap::Upper},            // capitals as typed
//       {ComboBox1, "bpk_ibu_sdr", "bis", TFieldMap::ListKeep, Words::titles()},
//       {DateTimePicker1, "tgl_input_daftar", "tid", TFieldMap::Date},
//       {Image1, "foto", "fo", TFieldMap::Photo},
//   });
//   map.load(row);                        // a row into the controls
//   QVariantMap v = map.values();         // parameter -> value for insert and update
//
// Building the map gives each control its behaviour (capitals, digits only,
// the date field, the drop-down's items). An entry without a column is not
// loaded; one without a parameter is not written.
class TFieldMap {
  public:
    enum Kind {
        Text,      // a line edit (or a memo), as it stands
        Upper,     // a line edit whose letters turn to capitals as typed
        Date,      // a date edit; written as the zero date unless `when` holds
        List,      // a choose-only drop-down; a value outside its items leaves it empty
        ListKeep,  // the same, but a value outside its items leaves it as it was
        Amount,    // digits only; written as a whole number (empty: 0)
        Photo,     // the photo box: its JPEG bytes as loaded or uploaded
    };
    struct Entry {
        QWidget *control;
        QString column;
        QString param;
        Kind kind = Text;
        QStringList items = {};              // List, ListKeep: the drop-down's items
        std::function<bool()> when = nullptr;  // Date: the date is written only while this holds
    };

    TFieldMap() = default;
    explicit TFieldMap(QList<Entry> entries);

    // Puts each column into its control; `column` gives a column's value.
    void load(const std::function<Field(const QString &column)> &column) const;
    void load(const TQuery &row) const;
    // The parameters with the controls' values.
    QVariantMap values() const;
    // The editor's reset: texts emptied, amounts "0", dates today, drop-downs
    // at their first item; photos are left to the screen (the default photo).
    void reset() const;

    const QList<Entry> &entries() const { return entries_; }

  private:
    QList<Entry> entries_;
};
