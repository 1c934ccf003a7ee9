/*
 * Appends a failed test item to hiba1 with the learner's pick and the item's texts as shown. The
 * pick must be "A" to "D" or "0".
 */
#include "quiz/failed.h"

#include "core/contract.h"
#include "core/error.h"
#include "itembank/database.h"
#include "itembank/recordset.h"
#include "quiz/item.h"

namespace quiz {

void recordFailed(db::Database& bank, db::Recordset& rs, const Item& item, const QString& pick) {
    QZ_ASSERT(isPick(pick));
    const std::pair<const char*, QString> row[] = {
        {"hiba", pick},          {"mondat", item.sentence},   {"a", item.options[0]},
        {"b", item.options[1]},  {"c", item.options[2]},      {"d", item.options[3]},
        {"felelet1", item.solution}, {"felelet2", item.right},
    };
    // Commit is reached only after `Update` succeeds; when an error is thrown, `commit` is never
    // called.
    db::Transaction transaction(bank);
    try {
        rs.AddNew();
        for (const auto& [field, value] : row) rs.setField(QString::fromLatin1(field), db::Value(value));
        rs.Update();
    } catch (const qz::Error&) {
        // A pending new row is cancelled only if an edit is still open, and then the same error is
        // thrown on.
        if (rs.EditMode() != db::dbEditNone) rs.CancelUpdate();
        throw;
    }
    transaction.commit();
}

}  // namespace quiz
