#pragma once
// A run of the practice or the test: its mode, criterion and limits, the item
// on screen, the pick and its verdict, the items scored and the right ones,
// the score, and its end. The counters live in the program's shared module
// values (the number of the item, the right count, the number shown, the
// score, the limits), bound here once through Values; nothing else writes
// them during a run.
//
// Contracts, held in every build (QZ_ASSERT): a pick is "A" to "D" or "0";
// an item is scored at most once; right <= scored; the score needs at least
// one item scored.

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>

#include "quiz/answered.h"
#include "quiz/item.h"

namespace quiz {

// Where a run keeps what the rest of the program reads.
struct Values {
    int& itemNo;          // the number of the item on screen, 1 from Start
    int& rightCount;      // items of this test run scored right
    int& shownNo;         // the number shown on a sequential test run's item
    std::int16_t& scorePct;
    int& sentenceCount;   // the test's number of sentences, 0: no limit
    int& delayMs;         // the test's delay per item, 0: not timed
};

// right * 100 / scored rounded to the nearest whole number, halves to the
// even neighbour: 17 of 20 is 85, 1 of 40 is 2 (2.5), 39 of 40 is 98 (97.5).
// Needs scored > 0 and 0 <= right <= scored.
std::int16_t percentHalfEven(int right, int scored);

class Run {
public:
    explicit Run(Values values) : v_(values) {}

    // A new run: item 1, nothing scored, no pick; the test's limits as they
    // stand in the module values. The listeners hear that it started.
    void start(Activity activity, Mode mode, const QString& criterion);
    bool running() const { return running_; }
    // Left without an evaluation (its window closed): nothing on screen, no
    // run going on, nothing told.
    void reset();
    const RunInfo& info() const { return info_; }

    // The item now on screen: no pick, not scored, its time starts.
    void show(const Item& item);
    bool hasItem() const { return hasItem_; }
    const Item& item() const { return item_; }

    // The learner picks option 0..3; answers the verdict. The first pick of
    // each item of a practice run is told to the listeners.
    bool pick(int index);
    const QString& picked() const { return pick_; }
    // Exact, case-sensitive comparison with the right letter: "B" is not "b";
    // no pick, or no item, is wrong.
    bool verdict() const;

    // The test scores the item on screen, once however the advance that
    // scores it ends (nothing while no run goes on). A failed item is handed
    // to recordFailed first; when that throws nothing is counted and the
    // next try scores it again. After scoring the pick is "0" again and the
    // listeners hear the answer. Answers whether it was scored now and failed.
    bool tally(const std::function<void(const Item&, const QString& pick)>& recordFailed);
    bool scored() const { return scored_; }
    // The item on screen is the last sentence of a limited run.
    bool atLimit() const { return v_.sentenceCount > 0 && v_.itemNo == v_.sentenceCount; }

    // Counters for the next item: the item number, and for a sequential test
    // the number shown (a random one numbers by the item number).
    void advance(bool countShown = false);
    // A practice Next that found no further item: the number goes back.
    void stepBack() { --v_.itemNo; }

    // The evaluation: the score into the module values, the run over, the
    // listeners told. Needs at least one item scored.
    std::int16_t end();

private:
    void sync();

    Values v_;
    RunInfo info_;
    Item item_;
    bool hasItem_ = false;
    bool running_ = false;
    bool scored_ = false;     // the item on screen has been scored
    bool told_ = false;       // the first pick of the practice item was told
    QString pick_ = kNoPick;
    QDateTime shownAt_;
};

// A run bound to nothing but itself (tests, tools).
struct OwnValues {
    int itemNo = 0, rightCount = 0, shownNo = 0;
    std::int16_t scorePct = 0;
    int sentenceCount = 0, delayMs = 0;
    Values values() { return {itemNo, rightCount, shownNo, scorePct, sentenceCount, delayMs}; }
};

}  // namespace quiz
