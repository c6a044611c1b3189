#pragma once
// The filter screen of a list report, declared as data: each filter is a
// control (a drop-down, a check box, a check box with its drop-down, a radio
// button with or without a drop-down, a period of two dates) with the SQL
// lines it adds when it is in force, the parameters it binds from the chosen
// item and its piece of the "Filter : ..." sentence. "Preview" gathers the
// choices into a FilterChoice and hands it to `onPreview`; "Close" closes.
//
//   ReportFilter::checkList("PelKat", kPelkat, {"and d.pelkat=:pe"}, bindText("pe"),
//                           " & Pelayanan Kategorial : %1")
#include <QDate>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVariantMap>
#include <QVector>
#include <functional>

#include "ui/screen.h"

class QAbstractButton;
class QComboBox;
class QDateEdit;
class QPushButton;

// Parameters bound from the chosen item (the item text, or for a period the
// two dates as "yyyy-MM-dd|yyyy-MM-dd").
using FilterParams = std::function<QVariantMap(const QString &item)>;
FilterParams bindText(const QStringList &names);       // each name := the item
FilterParams bindInteger(const QStringList &names);    // each name := the item as a whole number
FilterParams bindFixed(const QVariantMap &values);     // fixed values whatever the item
FilterParams bindMapped(const QHash<QString, QVariantMap> &byItem);  // per item

struct ReportFilter {
    enum Kind {
        List,       // a caption and a drop-down, always in force
        Check,      // a check box, in force when ticked
        CheckList,  // a check box with its drop-down, enabled while ticked
        Radio,      // one of the screen's radio buttons
        RadioList,  // a radio button with its drop-down, enabled while chosen
        Period      // two dates, "Tanggal" and "Sampai", always in force
    };
    Kind kind = List;
    QString caption;
    QStringList items;
    QStringList lines;    // condition lines added while in force
    FilterParams params;  // bound while in force
    QString sentence;     // its piece of the filter sentence; "%1" is the item
    QString note;         // a small text beside the control
    QStringList order;    // replaces the report's order lines while in force

    static ReportFilter list(const QString &caption, const QStringList &items, const QStringList &lines,
                             FilterParams params, const QString &sentence);
    static ReportFilter check(const QString &caption, const QStringList &lines, FilterParams params,
                              const QString &sentence);
    static ReportFilter checkList(const QString &caption, const QStringList &items, const QStringList &lines,
                                  FilterParams params, const QString &sentence);
    static ReportFilter radio(const QString &caption, const QStringList &lines, FilterParams params,
                              const QString &sentence, const QString &note = {});
    static ReportFilter radioList(const QString &caption, const QStringList &items, const QStringList &lines,
                                  FilterParams params, const QString &sentence);
    // Binds the first and last date to the parameters `p1` and `p2`; "%1" and
    // "%2" in the sentence are the dates as dd/MM/yyyy.
    static ReportFilter period(const QString &p1, const QString &p2, const QString &sentence);
    ReportFilter &withOrder(const QStringList &o) {
        order = o;
        return *this;
    }
};
using ReportFilters = QVector<ReportFilter>;

// What the person chose: the filters in force with their items, the SQL
// lines and parameters they add (in declaration order) and the sentence.
struct FilterChoice {
    QStringList lines;
    QVariantMap params;
    QStringList order;  // empty: the report's own
    QString sentence;   // the pieces joined in declaration order
    QSet<QString> on;   // captions of the filters in force
    QHash<QString, QString> items;
    QDate from, to;     // a period filter's dates

    bool has(const QString &caption) const { return on.contains(caption); }
    QString item(const QString &caption) const { return items.value(caption); }
    bool anyRadio = false;  // whether a radio button is chosen
};

// Builds the choice for a set of filters from what is in force, as the
// screen does: `state` gives, per filter, whether it is in force and its item.
FilterChoice choose(const ReportFilters &filters, const QVector<QPair<bool, QString>> &state);

class TFilterScreen : public TScreen {
    Q_OBJECT
public:
    TFilterScreen(TDM *dm, const QString &objectName, const QString &caption, const ReportFilters &filters,
                  QWidget *parent = nullptr);

    // On opening and after the preview: check boxes and radio buttons
    // cleared, every drop-down at its first item, the drop-downs that belong
    // to a check box or radio button disabled, dates at today.
    void FormActivate() override;
    void Button1Click();  // "Preview"
    void Button2Click();  // "Close"

    // The current choice.
    FilterChoice choice() const;
    // Runs the report for a choice. A screen with radio buttons runs nothing
    // while none is chosen.
    std::function<void(TFilterScreen *, const FilterChoice &)> onPreview;

    // The controls, in declaration order (nullptr where a filter has none).
    QAbstractButton *toggle(int filter) const { return toggles_.value(filter); }
    QComboBox *list(int filter) const { return lists_.value(filter); }
    QDateEdit *date(int filter, int which) const { return which == 0 ? from_.value(filter) : to_.value(filter); }
    const ReportFilters &filters() const { return filters_; }

    QPushButton *Button1, *Button2;

private:
    void toggled(int filter, bool on);
    ReportFilters filters_;
    QVector<QAbstractButton *> toggles_;
    QVector<QComboBox *> lists_;
    QVector<QDateEdit *> from_, to_;
};
