#pragma once
// What a run tells the rest of the program: a run started, an item was
// answered, a run ended. Fired by the quiz layer once per scored test item
// and once for the first pick of each practice item; listeners (the learner's
// progress) hear it after the verdict and never change the run.
//
// No widgets here: the quiz layer sees QtCore and the item-bank engine only.

#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace quiz {

// The item on screen, as data.
struct Item {
    int serial = 0;                  // sorszam
    QString key1, key2;              // kulcs1, kulcs2: the topic key pair
    int level = 0;                   // szint, 1 to 3
    QString sentence;                // mondat
    std::array<QString, 4> options;  // a to d as shown (a random test run's leading blank included)
    QString right;                   // felelet2: "A" to "D"
    QString solution;                // felelet1
};

enum class Activity { Practice, Test };
enum class Mode { Sequential, Random, Timed };

// A run as the listeners see it; the counters are those after the event.
struct RunInfo {
    std::uint64_t id = 0;  // unique among the runs of this process
    Activity activity = Activity::Test;
    Mode mode = Mode::Sequential;
    QString criterion;     // the selection's condition; empty for the whole bank
                           // (a test: its starting point, for a sequential or timed run)
    int sentenceLimit = 0; // 0: no limit
    int delayMs = 0;       // 0: not timed
    int scored = 0;        // a practice run counts the items whose first pick was told
    int right = 0;
    int scorePct = -1;     // set when the run has ended
    QDateTime started;
    QDateTime finished;    // invalid until the run has ended
};

struct Answer {
    Item item;
    QString pick;          // "A" to "D", or "0" for no pick
    bool right = false;
    RunInfo run;
    QDateTime at;          // when it was answered
    qint64 msOnItem = 0;   // from the item's showing to its answer
};

class AnswerListener {
public:
    virtual ~AnswerListener() = default;
    virtual void runStarted(const RunInfo&) {}
    virtual void answered(const Answer&) = 0;
    virtual void runEnded(const RunInfo&) {}
};

// Listeners are not owned; one that goes away removes itself first.
void addListener(AnswerListener* listener);
void removeListener(AnswerListener* listener);
void notifyRunStarted(const RunInfo& run);
void notifyAnswered(const Answer& answer);
void notifyRunEnded(const RunInfo& run);

// The one clock of the quiz layer and of everything that stores its times;
// tests set it (an empty function: the system clock again).
QDateTime now();
void setClockForTests(std::function<QDateTime()> clock);

}  // namespace quiz
