/*
 * Holds the fixed choice tables for topics, levels and start points, and builds item selections
 * from them. selectItems chains snapshots so that a sort and then a filter take effect. drawItem
 * picks a random row of a table handle by its serial number. searchCondition turns either a typed
 * condition or plain words into a condition. filedPair and topicOfPair map between a position in
 * kTopics and a kulcs1/kulcs2 pair.
 */
#include "itembank/selection.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

#include "core/error.h"

namespace itembank {

// Positions matter: filedPair and topicOfPair index this array, and the order is not sorted by
// kulcs1 (7 and 8 come before 5). A null kulcs2 leaves the second key to the caller.
const std::array<Topic, 22> kTopics{{
    {"kulcs1 = '1'", "1", "0"},
    {"kulcs1 = '1' And kulcs2 = 'a'", "1", "a"},
    {"kulcs1 = '1' And kulcs2 = 'b'", "1", "b"},
    {"kulcs1 = '1' And kulcs2 = 'c'", "1", "c"},
    {"kulcs1 = '1' And kulcs2 = 'd'", "1", "d"},
    {"kulcs1 = '1' And kulcs2 = 'e'", "1", "e"},
    {"kulcs1 = '1' And kulcs2 = 'f'", "1", "f"},
    {"kulcs1 = '1' And kulcs2 = 'g'", "1", "g"},
    {"kulcs1 = '1' And kulcs2 = 'h'", "1", "h"},
    {"kulcs1 = '1' And kulcs2 = 'i'", "1", "i"},
    {"kulcs1 = '1' And kulcs2 = 'j'", "1", "j"},
    {"kulcs1 = '2'", "2", nullptr},
    {"kulcs1 = '3'", "3", nullptr},
    {"kulcs1 = '4'", "4", nullptr},
    {"kulcs1 = '7'", "7", nullptr},
    {"kulcs1 = '8'", "8", nullptr},
    {"kulcs1 = '5'", "5", nullptr},
    {"kulcs1 = '6'", "6", nullptr},
    {"kulcs1 = 'a' And kulcs2 = '2'", "a", "2"},
    {"kulcs1 = '9'", "9", nullptr},
    {"kulcs1 = 'a' And kulcs2 = '3'", "a", "3"},
    {"kulcs1 = 'a' And kulcs2 = '1'", "a", "1"},
}};

// The last entry's condition takes every level from 1 up.
const std::array<Level, 4> kLevels{{
    {"&1", "Szint = 1", "1"},
    {"&2", "Szint = 2", "2"},
    {"&3", "Szint = 3", "3"},
    {"&1-3", "szint >= 1", "1-3"},
}};

// The first seven entries have the same condition in both condition columns, rising in steps of
// 430. The last four have no condition in the first of them and false in the flag.
const std::array<StartPoint, 11> kStartPoints{{
    {"&1", "&1", "sorrend2 > 0", "sorrend2 > 0", true},
    {"51", "&51", "sorrend2 > 430", "sorrend2 > 430", true},
    {"1&01", "&101", "sorrend2 > 860", "sorrend2 > 860", true},
    {"151", "&151", "sorrend2 > 1290", "sorrend2 > 1290", true},
    {"&201", "&201", "sorrend2 > 1720", "sorrend2 > 1720", true},
    {"251", "&251", "sorrend2 > 2150", "sorrend2 > 2150", true},
    {"&301", "&301", "sorrend2 > 2580", "sorrend2 > 2580", true},
    {"351", "&351", nullptr, "sorrend2 > 1750", false},
    {"&401", "&401", nullptr, "sorrend2 > 2000", false},
    {"451", "&451", nullptr, "sorrend2 > 2250", false},
    {"&501", "&501", nullptr, "sorrend2 > 2500", false},
}};

// A sort or filter takes effect only in the snapshot derived next. So the sort set on whole
// applies in ordered, and the filter set on ordered applies in the returned snapshot.
std::shared_ptr<db::Recordset> selectItems(db::Database& db, const QString& criterion) {
    auto whole = db.CreateSnapshot(QStringLiteral("Test1"));
    whole->setSort(QStringLiteral("sorrend2"));
    auto ordered = whole->CreateSnapshot();
    ordered->setFilter(criterion);
    return ordered->CreateSnapshot();
}

// The caller keeps maxSorszam between calls; 0 means it is not yet known, and it is then read from
// the serial number of the table's last row.
void drawItem(db::Recordset& table, std::int16_t& maxSorszam, const std::function<float()>& random) {
    if (maxSorszam == 0) {
        table.MoveLast();  // an empty table fails here
        const std::int64_t highest = table.field(QStringLiteral("sorszam")).toInt();
        if (highest > 32767)
            throw qz::Error(qz::ErrOverflow,
                            QStringLiteral("Overflow: the highest serial number %1 is above 32767.").arg(highest));
        if (highest < 1)
            throw qz::Error(qz::ErrNoCurrentRow, QStringLiteral("No item has a serial number from 1 up."));
        maxSorszam = static_cast<std::int16_t>(highest);
    }
    // Every so many misses, make sure a hit is still possible at all.
    constexpr int kCheckEvery = 1000;
    for (long tries = 1;; ++tries) {
        const float r = random();
        // For r in [0, 1), this gives 1 to maxSorszam; with 500, r = 0 gives 1 and r = 0.999 gives
        // floor(500.5) = 500.
        const int key = static_cast<int>(std::floor(static_cast<float>(maxSorszam) * r + 1.0f));
        table.Seek(QStringLiteral("="), db::Value(key));
        if (!table.NoMatch()) return;
        // Without this check, a table with no serial number from 1 to maxSorszam would loop
        // forever.
        if (tries % kCheckEvery == 0) {
            table.Seek(QStringLiteral(">="), db::Value(1));
            if (table.NoMatch() || table.field(QStringLiteral("sorszam")).toInt() > maxSorszam)
                throw qz::Error(qz::ErrNoCurrentRow,
                                QStringLiteral("No item has a serial number from 1 to %1.").arg(maxSorszam));
        }
    }
}

// at() throws for a position outside the table. A topic without its own kulcs2 takes the caller's
// when it is one character long, otherwise "0".
std::pair<QString, QString> filedPair(int position, const QString& kulcs2) {
    const Topic& t = kTopics.at(static_cast<std::size_t>(position));
    if (t.kulcs2) return {QString::fromUtf8(t.kulcs1), QString::fromUtf8(t.kulcs2)};
    return {QString::fromUtf8(t.kulcs1), kulcs2.size() == 1 ? kulcs2 : QStringLiteral("0")};
}

// Blank input, and input that compiles as a condition, is returned unchanged. Anything else
// becomes plain words.
QString searchCondition(const QString& typed, const db::FieldList& fields) {
    if (typed.trimmed().isEmpty()) return typed;
    try {
        db::Condition::compile(typed, fields);
        return typed;
    } catch (const qz::Error&) {
    }
    // A letter stands for itself with or without its accent: "haz" finds
    // "ház" and "HÁZ", "öt" finds "őt". Like folds case on both sides, so the
    // lower-case families serve upper-case letters too.
    static const char16_t* const kAccentFamilies[] = {u"aáàâäã", u"eéèêë", u"iíìîï", u"oóòôöőõ",
                                                      u"uúùûüű", u"nñ", u"cç"};
    auto family = [](QChar c) -> QString {
        const QChar lower = c.toLower();
        for (const char16_t* f : kAccentFamilies) {
            const QString members = QString::fromUtf16(f);
            if (members.contains(lower)) return QLatin1Char('[') + members + QLatin1Char(']');
        }
        return {};
    };
    QStringList all;
    for (const QString& word : typed.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        QString pattern;
        for (const QChar c : word) {
            // Each pattern character is put in a one-character bracket class, and a quote is
            // doubled inside the quoted pattern.
            if (c == u'*' || c == u'?' || c == u'#' || c == u'[') pattern += QLatin1Char('[') + c + QLatin1Char(']');
            else if (c == u'"') pattern += QStringLiteral("\"\"");
            else if (const QString f = family(c); !f.isEmpty()) pattern += f;
            else pattern += c;
        }
        // A word has to appear in at least one of the six fields, and all words have to appear.
        // For example, "ház" becomes h[aáàâäã]z in each Like.
        QStringList any;
        for (const char* field : {"mondat", "a", "b", "c", "d", "felelet1"})
            any << QStringLiteral("%1 Like \"*%2*\"").arg(QLatin1String(field), pattern);
        all << QLatin1Char('(') + any.join(QStringLiteral(" Or ")) + QLatin1Char(')');
    }
    return all.join(QStringLiteral(" And "));
}

// {3, 7} gives "sorszam = 3 Or sorszam = 7"; an empty list gives an empty string.
QString serialCriterion(const std::vector<int>& serials) {
    QStringList terms;
    for (int s : serials) terms << QStringLiteral("sorszam = %1").arg(s);
    return terms.join(QStringLiteral(" Or "));
}

// The first match in table order wins, and a topic without kulcs2 matches any kulcs2. For example,
// ("2", "x") gives 11, ("1", "a") gives 1, and ("1", "x") matches nothing and gives -1.
int topicOfPair(const QString& kulcs1, const QString& kulcs2) {
    if (kulcs1.isEmpty()) return -1;
    for (std::size_t i = 0; i < kTopics.size(); ++i) {
        const Topic& t = kTopics[i];
        if (kulcs1 != QString::fromUtf8(t.kulcs1)) continue;
        if (t.kulcs2 && (kulcs2.isEmpty() || kulcs2 != QString::fromUtf8(t.kulcs2))) continue;
        return static_cast<int>(i);
    }
    return -1;
}

}  // namespace itembank
