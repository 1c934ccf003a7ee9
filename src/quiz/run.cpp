/*
 * Holds one practice or test run and tells listeners about it. A practice run scores the first
 * pick of each shown item inside pick. A test run scores only in tally, once per item, before
 * advance moves the counters on. end turns the right and scored counts into the score.
 */
#include "quiz/run.h"

#include <atomic>

#include "core/contract.h"

namespace quiz {

std::int16_t percentHalfEven(int right, int scored) {
    QZ_ASSERT(scored > 0);
    QZ_ASSERT(right >= 0 && right <= scored);
    const long long num = static_cast<long long>(right) * 100;
    long long q = num / scored;
    const long long twiceRest = 2 * (num % scored);
    // Twice the remainder is compared with the divisor, and an exact half rounds up only from an
    // odd quotient. For 2 of 3: num is 200, q is 66, the rest is 2 and twiceRest is 4 > 3, so the
    // result is 67.
    if (twiceRest > scored || (twiceRest == scored && q % 2 != 0)) ++q;
    return static_cast<std::int16_t>(q);
}

namespace {
std::uint64_t nextRunId() {
    // Every Run in the process shares this counter, and the pre-increment makes the first id 1.
    static std::atomic<std::uint64_t> id{0};
    return ++id;
}
}  // namespace

void Run::start(Activity activity, Mode mode, const QString& criterion) {
    info_ = RunInfo{};
    info_.id = nextRunId();
    info_.activity = activity;
    info_.mode = mode;
    info_.criterion = criterion;
    // Only a test takes the limits and restarts the right count and the shown number; a practice
    // run leaves them as they were.
    if (activity == Activity::Test) {
        info_.sentenceLimit = v_.sentenceCount;
        info_.delayMs = v_.delayMs;
        v_.rightCount = 0;
        v_.shownNo = 1;
    }
    info_.started = now();
    v_.itemNo = 1;
    running_ = true;
    scored_ = false;
    told_ = false;
    pick_ = kNoPick;
    notifyRunStarted(info_);
}

void Run::reset() {
    running_ = false;
    hasItem_ = false;
    scored_ = false;
    told_ = false;
    item_ = Item{};
    pick_ = kNoPick;
}

void Run::show(const Item& item) {
    item_ = item;
    hasItem_ = true;
    scored_ = false;
    told_ = false;
    pick_ = kNoPick;
    shownAt_ = now();
}

bool Run::verdict() const { return hasItem_ && pick_ == item_.right; }

bool Run::pick(int index) {
    QZ_ASSERT(index >= 0 && index < 4);
    pick_ = letter(index);
    const bool right = verdict();
    if (running_ && hasItem_ && info_.activity == Activity::Practice && !told_) {
        told_ = true;
        ++info_.scored;
        if (right) ++info_.right;
        const QDateTime at = now();
        notifyAnswered(Answer{item_, pick_, right, info_, at, shownAt_.msecsTo(at)});
    }
    return right;
}

bool Run::tally(const std::function<void(const Item&, const QString&)>& recordFailed) {
    if (!running_ || !hasItem_) return false;
    if (scored_) return false;  // scored already: an advance that failed is being tried again
    QZ_ASSERT(isPick(pick_));
    QZ_ASSERT(info_.scored < v_.itemNo);  // every item number is scored once
    const bool right = verdict();
    // This runs before any counter changes, so a throw from recordFailed leaves the item unscored
    // for the next try.
    if (!right) recordFailed(item_, pick_);
    const QString pick = pick_;
    scored_ = true;
    ++info_.scored;
    if (right) ++v_.rightCount;
    info_.right = v_.rightCount;
    QZ_ASSERT(info_.right <= info_.scored);
    pick_ = kNoPick;
    const QDateTime at = now();
    notifyAnswered(Answer{item_, pick, right, info_, at, shownAt_.msecsTo(at)});
    return !right;
}

void Run::advance(bool countShown) {
    ++v_.itemNo;
    if (countShown) ++v_.shownNo;
}

std::int16_t Run::end() {
    v_.scorePct = percentHalfEven(info_.right, info_.scored);
    info_.scorePct = v_.scorePct;
    info_.finished = now();
    running_ = false;
    notifyRunEnded(info_);
    return v_.scorePct;
}

}  // namespace quiz
