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

struct Completed {
    int serial;
    std::vector<QString> stems;
};

// One warning per pair of near-duplicate sentences, in serial order.
void reportNearDuplicates(std::vector<Completed> items, std::vector<Finding>& findings) {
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
        const QString who = QStringLiteral("item %1").arg(qz::excerpt(serialValue.toString()));
        auto fault = [&](const QString& what) {
            report.findings.push_back({Severity::Fault, who + QStringLiteral(": ") + what});
        };

        if (serialValue.kind() != db::Value::Kind::Int) fault(QStringLiteral("the serial number is not a whole number"));
        else serials.push_back(static_cast<int>(serialValue.toInt()));
        // The random draw and the searches reach serial numbers 1 to 32767 only.
        if (serialValue.kind() == db::Value::Kind::Int && (serialValue.toInt() < 1 || serialValue.toInt() > kHighestSerial))
            fault(QStringLiteral("the serial number is not from 1 to %1").arg(kHighestSerial));

        const db::Value level = rs->field(QStringLiteral("szint"));
        const int szint = level.kind() == db::Value::Kind::Int ? static_cast<int>(level.toInt()) : 0;
        if (szint < 1 || szint > 3) fault(QStringLiteral("the level is not 1, 2 or 3"));
        else ++report.perLevel[szint];

        const db::Value order = rs->field(QStringLiteral("sorrend2"));
        if (order.kind() != db::Value::Kind::Int || order.toInt() < 1 || order.toInt() > 3000)
            fault(QStringLiteral("the order key is not a whole number from 1 to 3000"));

        const QString k1 = text("kulcs1"), k2 = text("kulcs2");
        if (k1.size() != 1 || k2.size() != 1) fault(QStringLiteral("a topic key is not one character"));
        const int topic = topicOfPair(k1, k2);
        if (topic < 0) {
            fault(QStringLiteral("the key pair \"%1\", \"%2\" names no topic").arg(qz::excerpt(k1), qz::excerpt(k2)));
        } else {
            ++report.perTopic[static_cast<std::size_t>(topic)];
            if (szint >= 1 && szint <= 3) ++report.levelsPerTopic[static_cast<std::size_t>(topic)][szint];
        }
        if (k2 == QLatin1String("9") && k1 >= QLatin1String("2") && k1 <= QLatin1String("9")) ++report.mistakesSet;

        const QString mondat = text("mondat");
        if (mondat.count(gap) != 1) fault(QStringLiteral("the sentence has not exactly one gap"));
        if (mondat.contains(QStringLiteral("______"))) fault(QStringLiteral("the gap is longer than five underscores"));
        if (sentences.contains(mondat))
            report.findings.push_back({Severity::Warning, who + QStringLiteral(": the sentence is there twice")});
        sentences.insert(mondat);

        const QStringList fillers{text("a"), text("b"), text("c"), text("d")};
        for (const QString& f : fillers)
            if (f.trimmed().isEmpty()) fault(QStringLiteral("a filler is empty"));
        if (QSet<QString>(fillers.begin(), fillers.end()).size() != 4) fault(QStringLiteral("two fillers are the same"));

        const QString right = text("felelet2");
        const int letter = QStringLiteral("ABCD").indexOf(right);
        QString filled = mondat;
        if (right.size() != 1 || letter < 0) {
            fault(QStringLiteral("the right letter is not A, B, C or D"));
        } else {
            ++report.perRightLetter[right];
            filled.replace(gap, fillers[letter]);
            if (!text("felelet1").contains(filled)) fault(QStringLiteral("the solution does not contain the filled sentence"));
            if (serialValue.kind() == db::Value::Kind::Int)
                shown.push_back({static_cast<int>(serialValue.toInt()), k1, k2, mondat, fillers[letter]});
        }
        if (serialValue.kind() == db::Value::Kind::Int)
            completed.push_back({static_cast<int>(serialValue.toInt()), wordStems(filled)});
        if (text("felelet1").trimmed().isEmpty()) fault(QStringLiteral("the solution is empty"));
        for (const QString& t : {mondat, text("felelet1")})
            if (t.contains(QChar(0x00F5)) || t.contains(QChar(0x00FB)))
                fault(QStringLiteral("the text has õ or û where ő or ű belongs"));
    }

    reportNearDuplicates(std::move(completed), report.findings);
    reportGiveaways(shown, report.findings);

    std::sort(serials.begin(), serials.end());
    if (!serials.empty()) {
        report.lowestSerial = serials.front();
        report.highestSerial = serials.back();
        report.serialsWithoutGaps = serials.back() - serials.front() + 1 == static_cast<int>(serials.size()) &&
                                    std::adjacent_find(serials.begin(), serials.end()) == serials.end();
    }
    return report;
}

}  // namespace itembank
