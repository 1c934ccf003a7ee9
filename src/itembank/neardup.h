#pragma once
// Near-duplicate sentences: two items whose sentences, each with its right
// filler put in, are mostly the same words. The rule compares two sentences;
// the search finds every pair of a bank that the rule matches without
// comparing every sentence with every other.

#include <QString>
#include <cstddef>
#include <utility>
#include <vector>

namespace itembank {

// The words of a sentence for the rule, each cut to its first five letters
// (endings follow the stem, so kabátot and kabátodat both count as kabát),
// lower case, without the articles and the commonest particles; sorted, each
// once.
std::vector<QString> wordStems(const QString& sentence);

// The rule: the two sentences (their wordStems) share at least three stems,
// and at least 0.6 of all their stems are common to both.
bool nearlySame(const std::vector<QString>& x, const std::vector<QString>& y);

// Every pair of the list that the rule matches, as positions in the list
// (first < second), ordered by the first position and then the second: the
// same pairs as asking the rule about every two sentences of the list.
std::vector<std::pair<std::size_t, std::size_t>> findNearDuplicates(const std::vector<std::vector<QString>>& stems);

}  // namespace itembank
