#pragma once
// One item giving away another's answer: in a practice run by topic the
// learner meets every sentence of the topic, so a sentence that shows the
// very word another item of the topic asks for tells its answer before it is
// asked. The rule looks for the content words of each item's right filler in
// the other sentences of the topics it is in.

#include <QString>
#include <vector>

namespace itembank {

// What the rule reads of an item.
struct ShownItem {
    int serial = 0;
    QString kulcs1, kulcs2;
    QString sentence;     // as the learner sees it, with its gap
    QString rightFiller;
};

// An item whose right filler stands in other sentences of a topic it shares
// with them.
struct Giveaway {
    int serial = 0;
    QString rightFiller;
    std::vector<int> shownIn;  // serial numbers of those sentences, ascending
};

// The words of the filler that count: four letters or more and not one of
// the small words every sentence needs (hogy, vagy, nincs ...), lower case, in
// the filler's order. Empty: the filler can give nothing away.
std::vector<QString> contentWords(const QString& filler);

// Every item of the list whose right filler another sentence shows: each
// content word of the filler there as a whole word, without regard to case
// (so the filler itself, and a filler of several words in any order).
// The topics are the practice runs: each topic of the menu and the mistakes
// set; two items meet when one run holds both. In serial order.
std::vector<Giveaway> findGiveaways(const std::vector<ShownItem>& items);

}  // namespace itembank
