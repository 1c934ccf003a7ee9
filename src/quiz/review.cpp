/*
 * Walks the rows of the current hiba1 view, where row 0 is the placeholder and the failed items
 * start at position 1. Every navigation call resets the re-pick to "0".
 */
#include "quiz/review.h"

#include "core/contract.h"
#include "itembank/recordset.h"
#include "quiz/item.h"

namespace quiz {

db::Recordset& Review::rs() const {
    auto view = view_();
    QZ_ASSERT(view != nullptr);
    return *view;
}

void Review::start() {
    db::Recordset& r = rs();
    // Moves to the last row before reading the count, then goes back to the start.
    r.MoveLast();
    recordCount_ = r.RecordCount();
    r.MoveFirst();
    r.MoveNext();  // past the placeholder row
    // `shownNo_` refers to the caller's int, so the number shown outside follows the walk.
    shownNo_ = 1;
    pick_ = kNoPick;
}

bool Review::next() {
    db::Recordset& r = rs();
    if (!r.isEOF()) r.MoveNext();
    pick_ = kNoPick;
    if (r.isEOF()) return false;
    ++shownNo_;
    return true;
}

bool Review::first() {
    db::Recordset& r = rs();
    // One row or none means only the placeholder, so there is nothing to stand on.
    if (r.RecordCount() < 2) return false;
    r.MoveFirst();
    r.MoveNext();
    pick_ = kNoPick;
    return true;
}

bool Review::last() {
    db::Recordset& r = rs();
    if (r.RecordCount() < 2) return false;
    r.MoveLast();
    pick_ = kNoPick;
    return true;
}

bool Review::previous() {
    db::Recordset& r = rs();
    // Position 1 is the first failed item, so previous never moves onto the placeholder.
    if (r.AbsolutePosition() <= 1) return false;
    r.MovePrevious();
    pick_ = kNoPick;
    return true;
}

bool Review::forward() {
    db::Recordset& r = rs();
    const long pos = r.AbsolutePosition();
    // With 5 rows, the failed items are at positions 1 to 4, and forward moves only from positions
    // 1 to 3.
    if (pos < 1 || pos >= r.RecordCount() - 1) return false;
    r.MoveNext();
    pick_ = kNoPick;
    return true;
}

bool Review::hasItem() const {
    auto view = view_();
    return view && view->hasCurrentRow() && view->AbsolutePosition() >= 1;
}

QString Review::position() const { return hasItem() ? QString::number(rs().AbsolutePosition()) : QString(); }

Item Review::item() const {
    const db::Recordset& r = rs();
    Item item;
    auto text = [&](const char* field) { return r.field(QString::fromLatin1(field)).toString(); };
    item.sentence = text("mondat");
    const char* options[] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i) item.options[std::size_t(i)] = text(options[i]);
    item.right = text("felelet2");
    item.solution = text("felelet1");
    return item;
}

QString Review::guess() const { return rs().field(QStringLiteral("hiba")).toString(); }

bool Review::pick(int index) {
    QZ_ASSERT(index >= 0 && index < 4);
    pick_ = letter(index);
    // The pick is stored even without an item, but the verdict is then false; the letter must
    // match felelet2 exactly.
    return hasItem() && pick_ == rs().field(QStringLiteral("felelet2")).toString();
}

}  // namespace quiz
