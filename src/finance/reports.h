#pragma once
// The four financial reports as tables built from the ledger's figures: the
// cash book of a cash or bank account, income and expenditure by account and
// group, the balances of every account at a date, and a year by month. One
// table feeds the printed report (preview and PDF) and the workbook alike,
// so both show the same exact figures.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "finance/money.h"
#include "report/document.h"

class TDM;

namespace Sheet {
class Writer;
}

namespace FinanceReports {

enum class Kind { CashBook, Income, Balances, Year };

struct Choice {
    Kind kind = Kind::CashBook;
    QString akun;      // the cash book's account
    QDate from, to;    // the period (the balances: `to` only)
    int year = 0;      // the yearly summary
};

struct Column {
    QString caption;
    double width = 0;  // mm; 0: the rest
    bool money = false;
};

// A report's content: every cell a text, or for money columns an amount in sen.
struct Table {
    QString title, filter, fileName;
    bool landscape = false;
    QList<Column> columns;
    QList<QVariantList> rows;
    QList<QPair<QString, Money::Sen>> totals;  // caption, figure
};

Table table(TDM &dm, const Choice &c);
// The printed report: church heading, title, filter line, columns, totals;
// its pages laid out as they are asked for.
Report::Document layout(TDM &dm, const Table &t);
// The workbook: title, filter line, captions in row 4, the rows under them
// (amounts as plain decimals), then the totals.
void fillSheet(Sheet::Writer &w, const Table &t);

}  // namespace FinanceReports
