/*
 * Reads an item from the current row and maps option indexes to letters. `itemFrom` requires a
 * current row and applies a prefix to the shown texts only.
 */
#include "quiz/item.h"

#include "core/error.h"
#include "itembank/recordset.h"

namespace quiz {

// Index 0 gives "A" and 3 gives "D"; the index is not range-checked.
QString letter(int index) { return QString(QChar(u'A' + index)); }

bool isPick(const QString& pick) {
    // A pick is accepted only as "0" or a single uppercase letter from A to D; lowercase is
    // rejected.
    return pick == kNoPick || (pick.size() == 1 && pick.at(0) >= u'A' && pick.at(0) <= u'D');
}

namespace {
// Null numeric fields read as 0.
int number(const db::Value& v) { return v.isNull() ? 0 : static_cast<int>(v.toInt()); }
}  // namespace

Item itemFrom(const db::Recordset& rs, const QString& prefix) {
    if (!rs.hasCurrentRow()) throw qz::Error(qz::ErrNoCurrentRow, QStringLiteral("No current record."));
    static const std::vector<QString> kFields{
        QStringLiteral("sorszam"), QStringLiteral("kulcs1"), QStringLiteral("kulcs2"), QStringLiteral("szint"),
        QStringLiteral("mondat"),  QStringLiteral("a"),      QStringLiteral("b"),      QStringLiteral("c"),
        QStringLiteral("d"),       QStringLiteral("felelet2"), QStringLiteral("felelet1")};
    // All fields are read in one call in `kFields` order, so indexes 0 to 10 below follow that
    // list: the options are 5 to 8, felelet2 is 9 and felelet1 is 10.
    const std::vector<db::Value> v = rs.fields(kFields);  // the row at once
    Item item;
    item.serial = number(v[0]);
    item.key1 = v[1].toString();
    item.key2 = v[2].toString();
    item.level = number(v[3]);
    // Only the sentence and the four options get the prefix.
    item.sentence = prefix + v[4].toString();
    for (std::size_t i = 0; i < 4; ++i) item.options[i] = prefix + v[5 + i].toString();
    item.right = v[9].toString();
    item.solution = v[10].toString();
    return item;
}

}  // namespace quiz
