#pragma once
// The failed items of the tests, kept in hiba1 for the review: a row per
// failed item, in the order of scoring, with the texts as the learner saw
// them (a random run's leading blanks included) and the pick made.

#include <QString>

#include "quiz/answered.h"

namespace db {
class Database;
class Recordset;
}  // namespace db

namespace quiz {

// Appends the failed item to hiba1 through rs (a view of hiba1 in bank) in a
// transaction of its own: the row is there whole or not at all. On failure
// the engine's error is thrown and the view holds no half-made row.
void recordFailed(db::Database& bank, db::Recordset& rs, const Item& item, const QString& pick);

}  // namespace quiz
