#pragma once
#include <QDateTime>
#include <functional>

// The program's sense of today and now. Tests fix it; every open database
// session then gets the same moment (SET timestamp), so that curdate() agrees.
class Clock {
public:
    static QDate today();
    static QDateTime now();

    static void fix(const QDateTime &moment);
    static void release();
    static bool isFixed();
    // The fixed moment, or an invalid one.
    static QDateTime fixedMoment();

    // Connections register a callback to re-apply the clock when it changes;
    // the returned id removes it again.
    static int subscribe(std::function<void()> onChange);
    static void unsubscribe(int id);
};
