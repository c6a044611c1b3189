#pragma once
#include <QtGlobal>

class TDM;

// What the database server accepts.
namespace ServerLimits {

// The largest value (a photo) that one statement can carry to the server:
// the server's largest packet less room for the statement's other values.
qint64 largestValue(TDM &dm);

}  // namespace ServerLimits
