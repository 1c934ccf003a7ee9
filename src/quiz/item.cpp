#include "quiz/item.h"

#include "core/error.h"
#include "itembank/recordset.h"

namespace quiz {

QString letter(int index) { return QString(QChar(u'A' + index)); }

bool isPick(const QString& pick) {
    return pick == kNoPick || (pick.size() == 1 && pick.at(0) >= u'A' && pick.at(0) <= u'D');
}

namespace {
int number(const db::Value& v) { return v.isNull() ? 0 : static_cast<int>(v.toInt()); }
}  // namespace

Item itemFrom(const db::Recordset& rs, const QString& prefix) {
    if (!rs.hasCurrentRow()) throw qz::Error(qz::ErrNoCurrentRow, QStringLiteral("No current record."));
    auto text = [&](const char* field) { return rs.field(QString::fromLatin1(field)).toString(); };
    Item item;
    item.serial = number(rs.field(QStringLiteral("sorszam")));
    item.key1 = text("kulcs1");
    item.key2 = text("kulcs2");
    item.level = number(rs.field(QStringLiteral("szint")));
    item.sentence = prefix + text("mondat");
    const char* options[] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i) item.options[std::size_t(i)] = prefix + text(options[i]);
    item.right = text("felelet2");
    item.solution = text("felelet1");
    return item;
}

}  // namespace quiz
