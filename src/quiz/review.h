#pragma once
// The review's walk over the failed items kept in hiba1: its first row is a
// placeholder that is never shown; Start reads the list afresh and stands on
// the first failed item; the main Next walks on to the end of the list; the
// navigation row (first, previous, next, last) stops at the first and the
// last failed item. Each item shows the learner's guess, and a letter can be
// picked again and judged.

#include <QString>
#include <functional>
#include <memory>

#include "quiz/item.h"

namespace db {
class Recordset;
}

namespace quiz {

class Review {
public:
    // view: the review's current view of hiba1 (it may be opened anew);
    // shownNo: the module value of the number shown on the item.
    Review(std::function<std::shared_ptr<db::Recordset>()> view, int& shownNo)
        : view_(std::move(view)), shownNo_(shownNo) {}

    // Start: the list as read now, on its first failed item (item 1).
    void start();
    // Rows read by Start, the placeholder included; failed items are one fewer.
    long recordCount() const { return recordCount_; }
    long failedCount() const { return recordCount_ - 1; }

    // The main Next: the next failed item (numbered on), or false past the last.
    bool next();
    // The navigation row; false when it stays where it is.
    bool first();
    bool previous();
    bool forward();
    bool last();

    // Standing on a failed item (not the placeholder, not past the end).
    bool hasItem() const;
    // The position line: the item's place in the list, or nothing without one.
    QString position() const;
    // The failed item as it was shown (hiba1 keeps no serial, keys or level)
    // and the guess made then.
    Item item() const;
    QString guess() const;

    // A letter picked again: the verdict against the item's right letter
    // (exact, case-sensitive); without an item it is wrong.
    bool pick(int index);
    const QString& picked() const { return pick_; }

private:
    db::Recordset& rs() const;

    std::function<std::shared_ptr<db::Recordset>()> view_;
    int& shownNo_;
    long recordCount_ = 0;
    QString pick_ = kNoPick;
};

}  // namespace quiz
