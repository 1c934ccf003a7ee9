/*
 * Builds quiz items and drives runs through the quiz layer's notifications. A Run announces itself
 * when constructed, updates its tallies before announcing each answer, and stamps the finish and
 * score in end().
 */
#pragma once
// Runs and answers for the progress store's tests and benchmarks, told
// through the quiz layer's event as the windows tell them.

#include <QDateTime>

#include "quiz/answered.h"

namespace historykit {

// Every text carries the serial, so item 7 gets "Mondat 7 _____." and a7 to d7. The right letter
// is always A.
inline quiz::Item item(int serial, const char* key1 = "1", const char* key2 = "a", int level = 1) {
    quiz::Item it;
    it.serial = serial;
    it.key1 = QString::fromLatin1(key1);
    it.key2 = QString::fromLatin1(key2);
    it.level = level;
    it.sentence = QStringLiteral("Mondat %1 _____.").arg(serial);
    it.options = {QStringLiteral("a%1").arg(serial), QStringLiteral("b%1").arg(serial),
                  QStringLiteral("c%1").arg(serial), QStringLiteral("d%1").arg(serial)};
    it.right = QStringLiteral("A");
    it.solution = QStringLiteral("Megoldás %1").arg(serial);
    return it;
}

// A run told as the test window tells it.
class Run {
public:
    explicit Run(std::uint64_t id, quiz::Activity activity = quiz::Activity::Test,
                 quiz::Mode mode = quiz::Mode::Sequential, const QString& criterion = QString()) {
        info_.id = id;
        info_.activity = activity;
        info_.mode = mode;
        info_.criterion = criterion;
        info_.started = quiz::now();
        quiz::notifyRunStarted(info_);
    }
    void answer(const quiz::Item& it, bool right) {
        quiz::Answer a;
        a.item = it;
        // A wrong answer picks B, which never matches A.
        a.pick = right ? it.right : QStringLiteral("B");
        a.right = right;
        ++info_.scored;
        if (right) ++info_.right;
        // The copy is taken after tallying, so each answer carries counts that include itself.
        a.run = info_;
        a.at = quiz::now();
        a.msOnItem = 1500;
        quiz::notifyAnswered(a);
    }
    void end() {
        info_.finished = quiz::now();
        // The percentage rounds half up: 2 right out of 3 gives (200+1)/3 = 67. With nothing
        // scored it gives 0.
        info_.scorePct = info_.scored ? (info_.right * 100 + info_.scored / 2) / info_.scored : 0;
        quiz::notifyRunEnded(info_);
    }
    const quiz::RunInfo& info() const { return info_; }

private:
    quiz::RunInfo info_;
};

}  // namespace historykit
