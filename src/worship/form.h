#pragma once
// The printed worship form: draft ("Form : DRAFT Ibadah") until the final
// validation is stored, then "Form : REALISASI Ibadah"; the record's header,
// offerings with their total, support staff and evaluation, the council
// members on duty, and the validators' and preacher's names.
#include <QStringList>

#include "report/definition.h"

class TDM;
class TQuery;

namespace Worship {
struct Config;
}

namespace WorshipForm {

// The print of every worship form: 9 points, its bold, the step between lines.
struct Styles {
    Report::Style plain, bold;
    double line;
};
Styles styles();
// The page header every worship form starts with: the church heading, the
// title block with the worship stamp, `lines` right-aligned in bold (the
// service's title where printed, the draft or final caption) and a rule.
void pageHeader(Report::Definition &r, const QString &title, const QStringList &lines);

// The definition for the record the statement `record` stands on; reads its
// validators' names (on `QReport`).
Report::Definition definition(TDM &dm, const Worship::Config &c, const TQuery &record);
// Opens the record's officer lines on the kind's report statement and returns it.
TQuery &officerLines(TDM &dm, const Worship::Config &c, const QString &kode);
// The sum printed as "Total Persembahan :": the five bags, "Kantong Lainnya" not among them.
double total(const TQuery &record);

}  // namespace WorshipForm
