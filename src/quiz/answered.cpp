/*
 * Keeps a process-wide list of answer listeners and a replaceable clock. Both are function-local
 * statics created on first use. Each notify function tells every listener in the order they were
 * added.
 */
#include "quiz/answered.h"

#include <algorithm>
#include <vector>

namespace quiz {

namespace {

std::vector<AnswerListener*>& listeners() {
    static std::vector<AnswerListener*> all;
    return all;
}

std::function<QDateTime()>& clock() {
    static std::function<QDateTime()> c;
    return c;
}

// A listener may remove itself while it is told: tell a copy of the list.
template <class F>
void tellAll(F&& tell) {
    // Works on a copy so that removal while telling doesn't disturb the loop. Each listener is
    // checked against the live list, so one removed by an earlier listener is not told.
    const auto copy = listeners();
    for (AnswerListener* l : copy)
        if (std::find(listeners().begin(), listeners().end(), l) != listeners().end()) tell(*l);
}

}  // namespace

void addListener(AnswerListener* listener) {
    // Adding the same listener twice is ignored, so each one is told once per event.
    if (std::find(listeners().begin(), listeners().end(), listener) == listeners().end())
        listeners().push_back(listener);
}

void removeListener(AnswerListener* listener) { std::erase(listeners(), listener); }

void notifyRunStarted(const RunInfo& run) {
    tellAll([&](AnswerListener& l) { l.runStarted(run); });
}

void notifyAnswered(const Answer& answer) {
    tellAll([&](AnswerListener& l) { l.answered(answer); });
}

void notifyRunEnded(const RunInfo& run) {
    tellAll([&](AnswerListener& l) { l.runEnded(run); });
}

// With no clock set, or an empty one, the system time is used.
QDateTime now() { return clock() ? clock()() : QDateTime::currentDateTime(); }

void setClockForTests(std::function<QDateTime()> c) { clock() = std::move(c); }

}  // namespace quiz
