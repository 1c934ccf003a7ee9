#include "itembank/neardup.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <unordered_map>

namespace itembank {

namespace {

// Two sentences are near-duplicates when at least this share of their words
// is common to both (common words over all words of the two), counting only
// pairs that share at least kNearDuplicateWords words, so that two very short
// sentences are not matched on one or two words. In the default bank the
// sentences that repeat each other reach 0.7 and more; sentences that only
// share an everyday frame ("Hol van ...? Nem találom.") while testing other
// points stay below 0.6.
constexpr double kNearDuplicateShare = 0.6;
constexpr int kNearDuplicateWords = 3;

bool ruleHolds(int common, std::size_t x, std::size_t y) {
    const auto all = static_cast<int>(x + y) - common;
    return common >= kNearDuplicateWords && common >= kNearDuplicateShare * all;
}

// The words two sorted lists share.
int commonCount(const std::vector<QString>& x, const std::vector<QString>& y) {
    int common = 0;
    for (auto p = x.begin(), q = y.begin(); p != x.end() && q != y.end();) {
        if (*p < *q) ++p;
        else if (*q < *p) ++q;
        else ++common, ++p, ++q;
    }
    return common;
}

// The fewest words a sentence of n words shares with any sentence the rule
// matches it with: all the words of a pair are at least n, so the common
// ones are at least the share of n, and never fewer than kNearDuplicateWords.
// Computed as the rule computes, so that it never asks for more.
int fewestCommon(std::size_t n) {
    return std::max(kNearDuplicateWords, static_cast<int>(std::ceil(kNearDuplicateShare * static_cast<int>(n))));
}

// Stems are a few letters long: a plain hash of their code units and a plain
// comparison are all a table of them needs.
struct StemHash {
    std::size_t operator()(const QString& s) const noexcept {
        std::size_t h = 1469598103934665603ull;
        for (const QChar c : s) h = (h ^ c.unicode()) * 1099511628211ull;
        return h;
    }
};
struct SameStem {
    bool operator()(const QString& a, const QString& b) const noexcept {
        return a.size() == b.size() && std::memcmp(a.constData(), b.constData(), sizeof(QChar) * std::size_t(a.size())) == 0;
    }
};

}  // namespace

std::vector<QString> wordStems(const QString& sentence) {
    static const QStringList common{QStringLiteral("a"), QStringLiteral("az"), QStringLiteral("egy"),
                                    QStringLiteral("és"), QStringLiteral("is")};
    std::vector<QString> stems;
    QString word;
    auto take = [&] {
        if (!word.isEmpty() && !common.contains(word)) stems.push_back(word.left(5));
        word.clear();
    };
    for (const QChar ch : sentence.toLower()) {
        if (ch.isLetter()) word += ch;
        else take();
    }
    take();
    std::sort(stems.begin(), stems.end());
    stems.erase(std::unique(stems.begin(), stems.end()), stems.end());
    return stems;
}

bool nearlySame(const std::vector<QString>& x, const std::vector<QString>& y) {
    return ruleHolds(commonCount(x, y), x.size(), y.size());
}

// Each stem becomes a number, the rarer stems the smaller numbers, and each
// sentence the sorted list of its numbers. Two sentences the rule matches
// share at least fewestCommon of their words, so they share one among the
// rarest (size - fewestCommon + 1) words of each: only those are indexed
// and looked up. The first stem of a sentence met there is the rarest the
// two share, so what follows it in each bounds what they can share: only
// the sentences that can still reach the rule are compared, from there on.
std::vector<std::pair<std::size_t, std::size_t>> findNearDuplicates(const std::vector<std::vector<QString>>& stems) {
    std::unordered_map<QString, int, StemHash, SameStem> idOf;
    idOf.reserve(stems.size() * 2);
    std::vector<int> sentencesWith;  // by id: how many sentences have the stem
    std::vector<std::vector<int>> ids(stems.size());
    for (std::size_t i = 0; i < stems.size(); ++i) {
        for (const QString& s : stems[i]) {
            const auto [found, isNew] = idOf.try_emplace(s, static_cast<int>(sentencesWith.size()));
            if (isNew) sentencesWith.push_back(0);
            ++sentencesWith[static_cast<std::size_t>(found->second)];
            ids[i].push_back(found->second);
        }
    }
    std::vector<int> byRarity(sentencesWith.size());
    std::iota(byRarity.begin(), byRarity.end(), 0);
    std::stable_sort(byRarity.begin(), byRarity.end(),
                     [&](int a, int b) { return sentencesWith[std::size_t(a)] < sentencesWith[std::size_t(b)]; });
    std::vector<int> rank(byRarity.size());
    for (std::size_t r = 0; r < byRarity.size(); ++r) rank[std::size_t(byRarity[r])] = static_cast<int>(r);
    for (auto& list : ids) {
        for (int& id : list) id = rank[std::size_t(id)];
        std::sort(list.begin(), list.end());
    }

    struct Place {
        std::size_t sentence;
        std::size_t at;  // the stem's place in the sentence's list
    };
    std::vector<std::vector<Place>> sentencesByRareStem(byRarity.size());
    std::vector<std::size_t> metBy(stems.size(), stems.size());  // the sentence that last met each one
    std::vector<std::size_t> heldBy(byRarity.size(), stems.size());  // the sentence whose stems are marked
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::vector<int>& x = ids[i];
        const int rare = static_cast<int>(x.size()) - fewestCommon(x.size()) + 1;
        if (rare <= 0) continue;  // too few words to match any sentence
        for (const int stem : x) heldBy[std::size_t(stem)] = i;
        for (std::size_t k = 0; k < std::size_t(rare); ++k) {
            for (const Place& p : sentencesByRareStem[std::size_t(x[k])]) {
                if (metBy[p.sentence] == i) continue;
                metBy[p.sentence] = i;
                const std::vector<int>& y = ids[p.sentence];
                const auto atMost = static_cast<int>(std::min(x.size() - k, y.size() - p.at));
                if (atMost < std::max(fewestCommon(x.size()), fewestCommon(y.size()))) continue;
                int common = 1;
                for (std::size_t q = p.at + 1; q < y.size(); ++q) common += heldBy[std::size_t(y[q])] == i;
                if (ruleHolds(common, y.size(), x.size())) pairs.emplace_back(p.sentence, i);
            }
        }
        for (std::size_t k = 0; k < std::size_t(rare); ++k) sentencesByRareStem[std::size_t(x[k])].push_back({i, k});
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

}  // namespace itembank
