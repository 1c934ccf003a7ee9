/*
 * Checks every item of an item bank's test1 table and builds a report of faults, warnings and
 * counts. itemFaults tests one item's values against the rules and returns the broken ones;
 * faultText turns a broken rule into its message. validateBank walks a snapshot of test1, adds
 * each item's faults and duplicate-sentence warnings in the order it reads them, and counts items
 * per level, topic and right letter. It also collects each item's filled sentence and right
 * filler, so that near-duplicate and then giveaway warnings can follow once all items are read.
 * Last, it checks whether the integer serial numbers form one unbroken run.
 */
#include "itembank/validate.h"

#include <QSet>
#include <algorithm>
#include <vector>

#include "core/excerpt.h"
#include "itembank/giveaway.h"
#include "itembank/neardup.h"
#include "itembank/selection.h"

namespace itembank {

namespace {

// One item with an integer serial, and the word stems of its sentence with the right filler put in
// (or of the sentence as it stands when the right letter is not A to D).
struct Completed {
    int serial;
    std::vector<QString> stems;
};

// One warning per pair of near-duplicate sentences, in serial order.
void reportNearDuplicates(std::vector<Completed> items, std::vector<Finding>& findings) {
    // The sort comes before the stems are moved out, so the pair indexes from findNearDuplicates
    // point into the sorted items and the warnings come in serial order; the serials stay readable
    // after the move.
    std::sort(items.begin(), items.end(), [](const Completed& x, const Completed& y) { return x.serial < y.serial; });
    std::vector<std::vector<QString>> stems;
    stems.reserve(items.size());
    for (Completed& c : items) stems.push_back(std::move(c.stems));
    for (const auto& [i, j] : findNearDuplicates(stems))
        findings.push_back({Severity::Warning, QStringLiteral("item %1: nearly the same sentence as item %2")
                                                   .arg(items[i].serial)
                                                   .arg(items[j].serial)});
}

// One warning per item whose right filler other sentences of its topic show.
void reportGiveaways(const std::vector<ShownItem>& items, std::vector<Finding>& findings) {
    // With 7 sentences the line reads "items 3, 8, 12, 20, 41 and 2 more"; with 3 the last one is
    // taken off and joined with "and": "items 3, 8 and 12".
    constexpr std::size_t kNamed = 5;  // sentences named in one line; the rest are counted
    for (const Giveaway& g : findGiveaways(items)) {
        QStringList named;
        for (std::size_t k = 0; k < g.shownIn.size() && k < kNamed; ++k) named << QString::number(g.shownIn[k]);
        QString where;
        if (g.shownIn.size() == 1) {
            where = QStringLiteral("the sentence of item ") + named.front();
        } else if (g.shownIn.size() <= kNamed) {
            const QString last = named.takeLast();
            where = QStringLiteral("the sentences of items %1 and %2").arg(named.join(QStringLiteral(", ")), last);
        } else {
            where = QStringLiteral("the sentences of items %1 and %2 more")
                        .arg(named.join(QStringLiteral(", ")))
                        .arg(g.shownIn.size() - kNamed);
        }
        findings.push_back(
            {Severity::Warning, QStringLiteral("item %1: possible giveaway: its right filler \"%2\" stands in %3 of the same topic")
                                    .arg(g.serial)
                                    .arg(qz::excerpt(g.rightFiller), where)});
    }
}

}  // namespace

// Rules are checked one after another, but related checks sit in else chains, so only the first of
// them that fails is reported: a serial that is not an integer gets no range fault. A level that
// is not an integer counts as 0 and so fails the 1 to 3 test.
std::vector<ItemFault> itemFaults(const ItemValues& item) {
    std::vector<ItemFault> faults;
    auto fault = [&](const char* field, ItemRule rule) { faults.push_back({QString::fromLatin1(field), rule}); };
    const QString gap = QString::fromLatin1(kGap);

    if (item.sorszam.kind() != db::Value::Kind::Int) fault("sorszam", ItemRule::SerialNotWhole);
    // The random draw and the searches reach serial numbers 1 to kHighestSerial only.
    else if (item.sorszam.toInt() < 1 || item.sorszam.toInt() > kHighestSerial) fault("sorszam", ItemRule::SerialOutOfRange);
    const int szint = item.szint.kind() == db::Value::Kind::Int ? static_cast<int>(item.szint.toInt()) : 0;
    if (szint < 1 || szint > 3) fault("szint", ItemRule::LevelNotOneToThree);
    if (item.sorrend2.kind() != db::Value::Kind::Int || item.sorrend2.toInt() < 1 || item.sorrend2.toInt() > 3000)
        fault("sorrend2", ItemRule::OrderKeyOutOfRange);

    // kulcs2 is looked at only when kulcs1 has one character, so at most one TopicKeyNotOneChar
    // comes out; the topic lookup runs either way, so a bad key also gives TopicPairUnknown.
    if (item.kulcs1.size() != 1) fault("kulcs1", ItemRule::TopicKeyNotOneChar);
    else if (item.kulcs2.size() != 1) fault("kulcs2", ItemRule::TopicKeyNotOneChar);
    if (topicOfPair(item.kulcs1, item.kulcs2) < 0) fault("kulcs1", ItemRule::TopicPairUnknown);

    if (item.mondat.trimmed().isEmpty()) fault("mondat", ItemRule::SentenceEmpty);
    else if (item.mondat.count(gap) != 1) fault("mondat", ItemRule::GapNotOne);
    // Checked even when the gap count is wrong: any run of six underscores in the sentence gives
    // this fault.
    if (item.mondat.contains(QStringLiteral("______"))) fault("mondat", ItemRule::GapTooLong);

    const QStringList fillers{item.a, item.b, item.c, item.d};
    const char* names[] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i)
        if (fillers[i].trimmed().isEmpty()) fault(names[i], ItemRule::FillerEmpty);
    // indexOf finds the first exactly equal filler, so an earlier index means a repeat: with a and
    // c both "x", i is 2, indexOf gives 0 and c is reported. Blank fillers are skipped, having
    // their own fault, and only the first repeat is named.
    for (int i = 1; i < 4; ++i)
        if (!fillers[i].trimmed().isEmpty() && fillers.indexOf(fillers[i]) < i) {
            fault(names[i], ItemRule::FillersSame);
            break;
        }

    // indexOf of an empty string gives 0 and of "AB" gives 0 as well, so the size test is what
    // rules these out.
    const int letter = QStringLiteral("ABCD").indexOf(item.felelet2);
    if (item.felelet2.size() != 1 || letter < 0) {
        fault("felelet2", ItemRule::RightLetterNotAD);
    } else if (!item.felelet1.trimmed().isEmpty()) {
        // Every gap in the sentence gets the right filler; the solution must contain the result as
        // a substring. This is tested only when the letter is valid and the solution is not blank.
        QString filled = item.mondat;
        filled.replace(gap, fillers[letter]);
        if (!item.felelet1.contains(filled)) fault("felelet1", ItemRule::SolutionLacksSentence);
    }
    if (item.felelet1.trimmed().isEmpty()) fault("felelet1", ItemRule::SolutionEmpty);
    // Only the sentence and the solution are searched for õ and û; the fillers are not.
    for (const auto& [field, t] : {std::pair{"mondat", &item.mondat}, std::pair{"felelet1", &item.felelet1}})
        if (t->contains(QChar(0x00F5)) || t->contains(QChar(0x00FB))) fault(field, ItemRule::OldLetters);
    return faults;
}

// validateBank words TopicPairUnknown itself, with the keys quoted, and does not use this text for
// it.
QString faultText(const ItemFault& fault) {
    switch (fault.rule) {
    case ItemRule::SerialNotWhole: return QStringLiteral("the serial number is not a whole number");
    case ItemRule::SerialOutOfRange: return QStringLiteral("the serial number is not from 1 to %1").arg(kHighestSerial);
    case ItemRule::LevelNotOneToThree: return QStringLiteral("the level is not 1, 2 or 3");
    case ItemRule::OrderKeyOutOfRange: return QStringLiteral("the order key is not a whole number from 1 to 3000");
    case ItemRule::TopicKeyNotOneChar: return QStringLiteral("a topic key is not one character");
    case ItemRule::TopicPairUnknown: return QStringLiteral("the key pair names no topic");
    case ItemRule::SentenceEmpty: return QStringLiteral("the sentence is empty");
    case ItemRule::GapNotOne: return QStringLiteral("the sentence has not exactly one gap");
    case ItemRule::GapTooLong: return QStringLiteral("the gap is longer than five underscores");
    case ItemRule::FillerEmpty: return QStringLiteral("a filler is empty");
    case ItemRule::FillersSame: return QStringLiteral("two fillers are the same");
    case ItemRule::RightLetterNotAD: return QStringLiteral("the right letter is not A, B, C or D");
    case ItemRule::SolutionLacksSentence: return QStringLiteral("the solution does not contain the filled sentence");
    case ItemRule::SolutionEmpty: return QStringLiteral("the solution is empty");
    case ItemRule::OldLetters: return QStringLiteral("the text has õ or û where ő or ű belongs");
    }
    return {};
}

// "b" becomes "B"; anything else, such as "e" or "bb", comes back as it was, so itemFaults still
// reports it.
QString tidyRightLetter(const QString& letter) {
    static const QString lower = QStringLiteral("abcd");
    return letter.size() == 1 && lower.contains(letter) ? letter.toUpper() : letter;
}

QStringList BankReport::texts(Severity severity) const {
    QStringList out;
    for (const Finding& f : findings)
        if (f.severity == severity) out << f.text;
    return out;
}

BankReport validateBank(db::Database& bank) {
    BankReport report;
    auto rs = bank.CreateSnapshot(QStringLiteral("test1"));
    const QString gap = QString::fromLatin1(kGap);
    std::vector<int> serials;
    QSet<QString> sentences;
    std::vector<Completed> completed;  // the sentences with the right filler put in
    std::vector<ShownItem> shown;      // the sentences as shown, with their right fillers

    for (; !rs->isEOF(); rs->MoveNext()) {
        ++report.items;
        auto text = [&](const char* name) { return rs->field(QString::fromLatin1(name)).toString(); };
        const db::Value serialValue = rs->field(QStringLiteral("sorszam"));
        // The serial is shown as text, so an item whose serial is not a whole number is still
        // named in its findings.
        const QString who = QStringLiteral("item %1").arg(qz::excerpt(serialValue.toString()));
        auto fault = [&](const QString& what) {
            report.findings.push_back({Severity::Fault, who + QStringLiteral(": ") + what});
        };

        ItemValues item{serialValue, rs->field(QStringLiteral("szint")), rs->field(QStringLiteral("sorrend2")),
                        text("kulcs1"), text("kulcs2"), text("felelet2"), text("mondat"), text("a"), text("b"),
                        text("c"), text("d"), text("felelet1")};
        for (const ItemFault& f : itemFaults(item)) {
            if (f.rule == ItemRule::TopicPairUnknown)
                fault(QStringLiteral("the key pair \"%1\", \"%2\" names no topic")
                          .arg(qz::excerpt(item.kulcs1), qz::excerpt(item.kulcs2)));
            else
                fault(faultText(f));
        }

        // Only integer serials enter the serial run, the near-duplicate check and the giveaway
        // check; the other items still get their faults and counts.
        if (serialValue.kind() == db::Value::Kind::Int) serials.push_back(static_cast<int>(serialValue.toInt()));
        const int szint = item.szint.kind() == db::Value::Kind::Int ? static_cast<int>(item.szint.toInt()) : 0;
        if (szint >= 1 && szint <= 3) ++report.perLevel[szint];
        const int topic = topicOfPair(item.kulcs1, item.kulcs2);
        if (topic >= 0) {
            ++report.perTopic[static_cast<std::size_t>(topic)];
            if (szint >= 1 && szint <= 3) ++report.levelsPerTopic[static_cast<std::size_t>(topic)][szint];
        }
        // The keys are compared as strings; for one-character keys this means the digits 2 through
        // 9 with kulcs2 "9".
        if (item.kulcs2 == QLatin1String("9") && item.kulcs1 >= QLatin1String("2") && item.kulcs1 <= QLatin1String("9"))
            ++report.mistakesSet;

        // The match is on exact text, and only the second and later copies get the warning.
        if (sentences.contains(item.mondat))
            report.findings.push_back({Severity::Warning, who + QStringLiteral(": the sentence is there twice")});
        sentences.insert(item.mondat);

        const QStringList fillers{item.a, item.b, item.c, item.d};
        const int letter = QStringLiteral("ABCD").indexOf(item.felelet2);
        QString filled = item.mondat;
        // With no valid right letter, filled keeps the unfilled sentence, and the item is left out
        // of the giveaway check.
        if (item.felelet2.size() == 1 && letter >= 0) {
            ++report.perRightLetter[item.felelet2];
            filled.replace(gap, fillers[letter]);
            if (serialValue.kind() == db::Value::Kind::Int)
                shown.push_back({static_cast<int>(serialValue.toInt()), item.kulcs1, item.kulcs2, item.mondat,
                                 fillers[letter]});
        }
        if (serialValue.kind() == db::Value::Kind::Int)
            completed.push_back({static_cast<int>(serialValue.toInt()), wordStems(filled)});
    }

    reportNearDuplicates(std::move(completed), report.findings);
    reportGiveaways(shown, report.findings);

    std::sort(serials.begin(), serials.end());
    // Sorted serials 3, 4, 5 give 5 - 3 + 1 = 3, the count, so they form a run; 3, 3, 5 also give
    // 3 but have equal neighbours, so they do not. With no integer serial, these fields keep their
    // starting values.
    if (!serials.empty()) {
        report.lowestSerial = serials.front();
        report.highestSerial = serials.back();
        report.serialsWithoutGaps = serials.back() - serials.front() + 1 == static_cast<int>(serials.size()) &&
                                    std::adjacent_find(serials.begin(), serials.end()) == serials.end();
    }
    return report;
}

}  // namespace itembank
