#pragma once
// The item on screen read from the current row of any record set of test1
// (a selection, the test's bound view, a drawn table handle), and the letters
// of its options.

#include <QString>

#include "quiz/answered.h"

namespace db {
class Recordset;
}

namespace quiz {

// The pick of no option.
inline const QString kNoPick = QStringLiteral("0");

// The letter of option 0..3: "A" to "D".
QString letter(int index);
// Whether a pick is one of "A" to "D" or "0".
bool isPick(const QString& pick);

// The current row as the learner sees it: the sentence and the four options
// each after prefix (a blank where the window shows one), the rest as stored.
// Without a current row throws the engine's error; nothing is half read.
Item itemFrom(const db::Recordset& rs, const QString& prefix = QString());

}  // namespace quiz
