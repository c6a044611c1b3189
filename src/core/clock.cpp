/*
 * Keeps an optional fixed moment that replaces the system clock for today() and now(). fix() and
 * release() change that moment and then call every subscriber, so open connections can send the
 * new time to the server. Subscriptions are kept by increasing ids that are never reused.
 */
#include "core/clock.h"

#include <map>

namespace {
// An invalid QDateTime means not fixed, so now() falls back to the real time.
QDateTime g_fixed;
std::map<int, std::function<void()>> &subscribers() {
    static std::map<int, std::function<void()>> s;
    return s;
}
int g_nextId = 1;
void notify() {
    // Callbacks run in increasing id order, so the oldest subscriber is called first.
    for (auto &[id, fn] : subscribers()) fn();
}
}  // namespace

QDate Clock::today() { return now().date(); }
QDateTime Clock::now() { return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime(); }
void Clock::fix(const QDateTime &moment) {
    g_fixed = moment;
    notify();
}
void Clock::release() {
    g_fixed = QDateTime();
    notify();
}
bool Clock::isFixed() { return g_fixed.isValid(); }
QDateTime Clock::fixedMoment() { return g_fixed; }
int Clock::subscribe(std::function<void()> onChange) {
    const int id = g_nextId++;
    subscribers()[id] = std::move(onChange);
    return id;
}
void Clock::unsubscribe(int id) { subscribers().erase(id); }
