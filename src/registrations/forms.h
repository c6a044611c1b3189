#pragma once
// The printed application forms of the registrations, each made from one
// stored row and printed once (Letter, portrait), with a place for the
// signatures.
#include "report/definition.h"

class TDM;
class TQuery;

namespace RegistrationForms {

Report::Definition baptism(TDM &dm, const TQuery &row);
Report::Definition catechism(TDM &dm, const TQuery &row);
Report::Definition marriage(TDM &dm, const TQuery &row);

// The active head pastor's name ("" when there is none).
QString headPastor(TDM &dm);

}  // namespace RegistrationForms
