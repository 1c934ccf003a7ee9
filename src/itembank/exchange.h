#pragma once
// The item bank as a table a spreadsheet opens: export of every item to a
// tab-separated UTF-8 file in the form of the default bank's source, import
// of such a file (also as a spreadsheet saves it back) in place of the bank's
// items, and the check of a bank from the command line. The failed items
// (hiba1) are never read or written here.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "itembank/itembank.h"

namespace itembank {

// The columns of an exported file, in their order: the item's fields and,
// after the two topic keys, "topic", the name of the topic they file the
// item under. An import reads the keys and ignores that column.
QStringList exchangeColumns();

// The name an export writes for a topic position of kTopics (selection.h);
// without one, the topic column stays empty.
using TopicNames = std::function<QString(int topic)>;

// One row of a file read for import: the item and the line it starts on.
struct ImportRow {
    int line = 0;
    Item item;
};

// What reading a file for import found: the rows, one message per fault
// ("line 7, felelet2: ..."), and one per warning (content a teacher may mean,
// such as two sentences that are nearly the same), each in line order. Rows
// are only usable when problems is empty; warnings do not stop an import.
struct ImportReading {
    std::vector<ImportRow> rows;
    QStringList problems;
    QStringList warnings;
};

// The items in the tab-separated form: a header row, then one line per item
// in the given order, each line ended by "\n", UTF-8 without a byte-order
// mark. A field that begins with =, +, -, @, a tab, a carriage return or an
// apostrophe gets an apostrophe before it, so that no spreadsheet takes it
// for a formula. A field holding a tab, a line break or a leading quotation
// mark is then quoted as spreadsheets do ("" for a quotation mark inside).
QByteArray formatItems(const std::vector<Item>& items, const TopicNames& topicNames = {});

// Reads a file's bytes as a spreadsheet may have saved them: UTF-8 with or
// without a byte-order mark (or UTF-16 with one), any line ending, quoted
// fields, the columns in any order; one leading apostrophe of a cell is taken
// off (formatItems put it there). Checks every row: the form of each field
// (whole numbers, one-letter keys), serial numbers used once, and the
// content checks every bank passes (validateBank), each fault named by line
// and field; every problem of every row at once. A row whose order key is
// blank gets one drawn as a new item's is (drawOrderKey, random() giving the
// fraction; without it, a generator of its own).
ImportReading readImport(const QByteArray& bytes, const std::function<float()>& random = {});

// The largest file an import reads: many times the export of the largest
// bank (32,767 items, about 7 MB).
constexpr qint64 kImportSizeLimit = qint64(64) << 20;

// The bytes of a file to import. Refuses, before reading anything, what is
// not a regular file (or a link to one) and a file over kImportSizeLimit.
// Throws qz::Error naming the file and the cause.
QByteArray readImportFile(const QString& path);

// The items of a bank's test1, by serial number. Throws qz::Error.
std::vector<Item> readBankItems(const QString& bankPath);

// Writes every item of the bank to tsvPath: whole or not at all, through a
// new file beside it that is synced and then renamed over it. A cell a
// spreadsheet would take for a formula is written behind an apostrophe
// (readImport takes it off). Never writes over the bank, its copy
// (bankPath + ".bak"), another item bank of this program, or anything that
// is not a regular file. Answers the number of items. Throws qz::Error
// naming the file and the cause.
int exportBank(const QString& bankPath, const QString& tsvPath, const TopicNames& topicNames = {});

// Replaces the bank's items with the rows, in one transaction, after keeping
// a copy of the bank as it was at bankPath + ".bak". Nothing changes when
// the bank cannot be written, is in use, or the copy cannot be made. Throws
// qz::Error.
void replaceItems(const QString& bankPath, const std::vector<ImportRow>& rows);

// The check of a bank for the command line: the content checks of
// validateBank and serial numbers used once. Never creates the file; throws
// qz::Error when it is missing or cannot be read as an item bank.
struct BankCheck {
    int items = 0;
    QStringList problems;  // one line per problem, naming the item's serial number
    QStringList warnings;  // the same, for what is shown but does not fail the check
};
BankCheck checkBank(const QString& bankPath);

}  // namespace itembank
