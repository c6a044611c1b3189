#pragma once
#include <QTextStream>

// The console of the program's command-line modes: one stream for what they
// report and one for what went wrong, shared by every mode so that their
// lines come out in the order they were written.
namespace Console {

inline QTextStream &say() {
    static QTextStream s(stdout);
    return s;
}

inline QTextStream &complain() {
    static QTextStream s(stderr);
    return s;
}

}  // namespace Console
