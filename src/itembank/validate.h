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

// Reads test1 of the bank and checks every item.
BankReport validateBank(db::Database& bank);

// The highest serial number an item may have (the lowest is 1).
constexpr int kHighestSerial = 32767;

// The gap the sentences carry.
constexpr const char* kGap = "_____";

}  // namespace itembank
