#pragma once
// A list report declared as a description: where its rows come from (the
// statement, the select lines, the fixed parameters, the order), the filters
// of its screen with their "Filter : ..." pieces, and its layout (title,
// orientation, columns, an optional grouping with its header and footer, the
// count caption, the page number). A member, council or offering list is one
// such description; ListReport::screen() gives its filter screen.
//
//   Report::ListReport r;
//   r.screen = "FRepKK";  r.caption = "Laporan Kepala Keluarga";
//   r.title = "LAPORAN KEPALA KELUARGA";
//   r.statement = &TDM::Q1;
//   r.select = {"select nik,nama_kk,alamat,sekpel from header_kk"};
//   r.order = {"order by sekpel,nama_kk"};
//   r.filters = {ReportFilter::checkList("Sektor", kSectors, {"where sekpel=:se"}, bindText({"se"}),
//                                        "Filter : Sektor Pelayanan %1")
//                    .withOrder({"order by nama_kk"})};
//   r.noFilter = "Filter : Semua Sektor Pelayanan";
//   r.columns = {{"NIK", "nik", 32}, {"Nama Kepala Keluarga", "nama_kk", 60}, {"Alamat", "alamat"}};
//   r.countCaption = "Jumlah Kepala Keluarga :";
#include <QVariantMap>
#include <functional>

#include "core/dm.h"
#include "report/definition.h"
#include "report/pieces.h"
#include "ui/filterscreen.h"

namespace Report {

struct ListReport {
    // The filter screen.
    QString screen;   // its objectName, e.g. "FRepJemaatPerSektor"
    QString caption;  // its window title

    // The rows.
    TQuery TDM::*statement = &TDM::QReport;
    QStringList select;  // the lines before the filters' conditions
    // The lines before the conditions for a choice, where they depend on it
    // (replaces `select`).
    std::function<QStringList(const FilterChoice &)> selectFor;
    QVariantMap params;  // bound on every run (a filter's parameters replace them)
    ReportFilters filters;
    QStringList order;  // the closing lines (a filter in force may replace them)

    // The filter sentence: the pieces of the filters in force joined, or
    // `noFilter` when none gives one; `sentence` replaces both.
    QString noFilter;
    bool filtered = true;  // false: the page header has no filter line
    std::function<QString(const FilterChoice &)> sentence;

    // The layout.
    QString title;
    Orientation orientation = Portrait;
    Columns columns;
    QString groupBy;                                  // a column; empty: no groups
    std::function<void(Band &)> groupHeader;          // fills the group header
    std::function<void(Band &)> groupFooter;          // fills the group footer
    bool captionsUnderGroup = false;                  // captions under every group header, not per page
    QString countCaption;                             // "Jumlah Jemaat :"
    PageNo pageNo = PageNo::Hal;
    std::function<void(List &)> extra;  // anything more on the layout

    // The layout with a filter sentence.
    List definition(const QString &filterLine) const;
    // The filter sentence of a choice.
    QString filterLine(const FilterChoice &choice) const;
    // Fills the statement for a choice: its lines, parameters, open.
    void fill(TDM &dm, const FilterChoice &choice) const;
    // The statement's lines and parameters for a choice, not yet run.
    void prepare(TDM &dm, const FilterChoice &choice) const;
    // Fills and lays out (the church heading read on Q9); what Preview shows.
    Document layout(TDM &dm, const FilterChoice &choice) const;
    // Fills, lays out and shows the preview over `screen`.
    void run(TScreen *screen, const FilterChoice &choice) const;
    // The filter screen of this report (its Preview runs it).
    TFilterScreen *createScreen(TDM *dm, QWidget *parent) const;
};

}  // namespace Report
