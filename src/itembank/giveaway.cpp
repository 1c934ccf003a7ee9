#include "itembank/giveaway.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <cstdint>

#include "itembank/condition.h"
#include "itembank/selection.h"

namespace itembank {

namespace {

// Shorter words never count: articles, verbal prefixes (meg, el, ki, fel),
// the short particles and pronouns. They stand in nearly every sentence.
constexpr int kShortestContentWord = 4;

// The small words no sentence can do without, so no bank can keep them out of
// its other sentences: the negatives, the conjunctions and the plain relative
// words a beginner learns first, and the forms of van that say there is not.
// Lower case; the short ones are listed only so that the table reads whole.
constexpr std::array kFunctionWords{
    "a",    "az",   "egy",  "és",     "is",  "de",   "ha",    "ne",      "nem",
    "sem",  "van",  "vagy", "hogy",   "mert", "aki", "ahol",  "amikor",  "nincs",
    "nincsen", "nincsenek",
};

bool isFunctionWord(const QString& word) {
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (const char* w : kFunctionWords) set.insert(QString::fromUtf8(w));
        return set;
    }();
    return words.contains(word);
}

// The words of a text in lower case: runs of letters (with any accents
// written as combining marks).
std::vector<QString> wordsOf(const QString& text) {
    const QString lower = text.toLower();
    std::vector<QString> words;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= lower.size(); ++i) {
        const bool inWord = i < lower.size() && (lower[i].isLetter() || lower[i].isMark());
        if (inWord && start < 0) start = i;
        if (!inWord && start >= 0) {
            words.push_back(lower.mid(start, i - start));
            start = -1;
        }
    }
    return words;
}

// Reads the two topic keys for the run conditions.
class TopicKeys : public db::RowAccess {
public:
    TopicKeys(const QString& k1, const QString& k2) : k1_(k1), k2_(k2) {}
    db::Value field(int index) const override { return index == 0 ? k1_ : k2_; }

private:
    QString k1_, k2_;
};

// The practice runs by topic, as their conditions select them.
std::vector<db::Condition> topicRuns() {
    const db::FieldList fields{{QStringLiteral("kulcs1"), db::FieldType::Text},
                               {QStringLiteral("kulcs2"), db::FieldType::Text}};
    std::vector<db::Condition> runs;
    for (const Topic& t : kTopics) runs.push_back(db::Condition::compile(QString::fromUtf8(t.criterion), fields));
    runs.push_back(db::Condition::compile(QString::fromLatin1(kMistakesCriterion), fields));
    return runs;
}

}  // namespace

std::vector<QString> contentWords(const QString& filler) {
    std::vector<QString> words;
    for (const QString& w : wordsOf(filler))
        if (w.size() >= kShortestContentWord && !isFunctionWord(w) &&
            std::find(words.begin(), words.end(), w) == words.end())
            words.push_back(w);
    return words;
}

std::vector<Giveaway> findGiveaways(const std::vector<ShownItem>& items) {
    static const std::vector<db::Condition> runs = topicRuns();
    static_assert(kTopics.size() + 1 <= 64, "one bit per run");

    struct Read {
        std::uint64_t runs = 0;
        QSet<QString> words;
        std::vector<QString> content;
    };
    std::vector<Read> read(items.size());
    QHash<QString, std::vector<std::size_t>> sentencesWith;  // word -> items whose sentence has it, ascending
    QHash<QString, std::uint64_t> runsOfKeys;                 // a bank has few key pairs
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ShownItem& it = items[i];
        const QString pair = it.kulcs1 + QLatin1Char('\n') + it.kulcs2;
        auto known = runsOfKeys.constFind(pair);
        if (known == runsOfKeys.cend()) {
            const TopicKeys keys(it.kulcs1, it.kulcs2);
            std::uint64_t mask = 0;
            for (std::size_t r = 0; r < runs.size(); ++r)
                if (runs[r].matches(keys)) mask |= std::uint64_t{1} << r;
            known = runsOfKeys.insert(pair, mask);
        }
        read[i].runs = *known;
        for (const QString& w : wordsOf(it.sentence)) {
            if (read[i].words.contains(w)) continue;
            read[i].words.insert(w);
            sentencesWith[w].push_back(i);
        }
        read[i].content = contentWords(it.rightFiller);
    }

    std::vector<Giveaway> found;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Read& x = read[i];
        if (x.content.empty() || x.runs == 0) continue;
        // Only sentences that have the filler's rarest word can have them all.
        const std::vector<std::size_t>* fewest = nullptr;
        for (const QString& w : x.content) {
            const auto p = sentencesWith.constFind(w);
            if (p == sentencesWith.cend()) {
                fewest = nullptr;
                break;
            }
            if (!fewest || p->size() < fewest->size()) fewest = &*p;
        }
        if (!fewest) continue;
        Giveaway g{items[i].serial, items[i].rightFiller, {}};
        for (const std::size_t j : *fewest) {
            const Read& y = read[j];
            if (j == i || (x.runs & y.runs) == 0) continue;
            if (std::all_of(x.content.begin(), x.content.end(), [&](const QString& w) { return y.words.contains(w); }))
                g.shownIn.push_back(items[j].serial);
        }
        if (g.shownIn.empty()) continue;
        std::sort(g.shownIn.begin(), g.shownIn.end());
        found.push_back(std::move(g));
    }
    std::sort(found.begin(), found.end(), [](const Giveaway& a, const Giveaway& b) { return a.serial < b.serial; });
    return found;
}

}  // namespace itembank
