#pragma once
// Checks of an item bank's content, for the default bank and for any bank a
// teacher has edited: the form of every field, the gap, the fillers, the
// solution, duplicate and near-duplicate sentences, a sentence that gives
// away another item's answer, and the shape of the whole (serial numbers,
// topics, levels, the mistakes set).

#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <vector>

#include "itembank/database.h"

namespace itembank {

// How much a finding weighs. A fault makes the bank unfit: --check fails and
// an import is refused. A warning is shown and lets the bank through; the
// default bank has none.
enum class Severity { Fault, Warning };

struct Finding {
    Severity severity;
    QString text;  // "item 12: ...", naming the item by its serial number
};

struct BankReport {
    std::vector<Finding> findings;  // in the order found
    QStringList texts(Severity severity) const;
    QStringList faults() const { return texts(Severity::Fault); }
    QStringList warnings() const { return texts(Severity::Warning); }

    int items = 0;
    int lowestSerial = 0;
    int highestSerial = 0;
    bool serialsWithoutGaps = false;  // exactly lowest..highest, each once
    std::array<int, 22> perTopic{};   // items filed with the editor pair of each position
    std::array<std::map<int, int>, 22> levelsPerTopic{};
    std::map<int, int> perLevel;      // szint -> items
    std::map<QString, int> perRightLetter;
    int mistakesSet = 0;              // kulcs2 "9" under main keys 2 to 9
};

// One item as it is stored or about to be stored: the numbers as values (a
// field may hold nothing, or text that is not a number), the rest as text.
struct ItemValues {
    db::Value sorszam, szint, sorrend2;
    QString kulcs1, kulcs2, felelet2, mondat, a, b, c, d, felelet1;
};

// What is wrong with one field of one item.
enum class ItemRule {
    SerialNotWhole,         // sorszam
    SerialOutOfRange,       // sorszam: not from 1 to kHighestSerial
    LevelNotOneToThree,     // szint
    OrderKeyOutOfRange,     // sorrend2
    TopicKeyNotOneChar,     // kulcs1 or kulcs2
    TopicPairUnknown,       // kulcs1: the pair names no topic
    SentenceEmpty,          // mondat
    GapNotOne,              // mondat: no gap, or more than one
    GapTooLong,             // mondat
    FillerEmpty,            // a, b, c or d
    FillersSame,            // the later of two equal fillers
    RightLetterNotAD,       // felelet2
    SolutionLacksSentence,  // felelet1: the sentence with the right filler is not in it
    SolutionEmpty,          // felelet1
    OldLetters,             // mondat or felelet1: õ or û where ő or ű belongs
};

struct ItemFault {
    QString field;  // the field's name in test1
    ItemRule rule;
};

// Every fault of one item, field by field: the one rule the bank checks, the
// import and the editor apply to a single item.
std::vector<ItemFault> itemFaults(const ItemValues& item);
// The fault as the checks report it (English, without the item's number).
QString faultText(const ItemFault& fault);

// A right letter typed in lower case stands for the upper-case one.
QString tidyRightLetter(const QString& letter);

// Reads test1 of the bank and checks every item.
BankReport validateBank(db::Database& bank);

// The highest serial number an item may have (the lowest is 1).
constexpr int kHighestSerial = 32767;

// The gap the sentences carry.
constexpr const char* kGap = "_____";

}  // namespace itembank
