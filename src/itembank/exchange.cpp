#include "itembank/exchange.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "core/error.h"
#include "core/excerpt.h"
#include "itembank/database.h"
#include "itembank/selection.h"
#include "itembank/sqlite.h"
#include "itembank/validate.h"

namespace itembank {

namespace {

const char* const kSelectItems =
    "SELECT sorszam, szint, kulcs1, kulcs2, sorrend2, felelet2, mondat, a, b, c, d, felelet1 "
    "FROM test1 ORDER BY sorszam, rowid";

enum Column { Sorszam, Szint, Kulcs1, Kulcs2, Sorrend2, Felelet2, Mondat, A, B, C, D, Felelet1, ColumnCount };

// The item's fields, in the order of Column.
QStringList itemColumns() {
    return {QStringLiteral("sorszam"), QStringLiteral("szint"), QStringLiteral("kulcs1"), QStringLiteral("kulcs2"),
            QStringLiteral("sorrend2"), QStringLiteral("felelet2"), QStringLiteral("mondat"), QStringLiteral("a"),
            QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("felelet1")};
}

// Written after the topic keys for the reader; an import ignores it.
const QString kTopicColumn = QStringLiteral("topic");

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

QByteArray quoted(const QString& field) {
    const bool quote = field.contains(QLatin1Char('\t')) || field.contains(QLatin1Char('\n')) ||
                       field.contains(QLatin1Char('\r')) || field.startsWith(QLatin1Char('"'));
    if (!quote) return field.toUtf8();
    QString q = field;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return '"' + q.toUtf8() + '"';
}

// A cell that a spreadsheet would take for a formula (one that begins with
// =, +, -, @, a tab or a carriage return) goes out behind an apostrophe, and
// so does a cell that begins with an apostrophe itself. The import takes one
// leading apostrophe off every cell, so each text comes back exactly.
QString protectedCell(const QString& cell) {
    const bool formulaLike = !cell.isEmpty() && QStringView(u"=+-@\t\r'").contains(cell.front());
    return formulaLike ? QLatin1Char('\'') + cell : cell;
}

QString unprotectedCell(const QString& cell) {
    return cell.startsWith(QLatin1Char('\'')) ? cell.mid(1) : cell;
}

// The rows (the item's fields in the order of Column) under the header, each
// with its topic's name after the keys.
QByteArray formatRows(const std::vector<QStringList>& rows, const TopicNames& topicNames) {
    QByteArray out = exchangeColumns().join(QLatin1Char('\t')).toUtf8() + '\n';
    for (const QStringList& row : rows) {
        const int topic = topicOfPair(row[Kulcs1], row[Kulcs2]);
        const QString name = topic >= 0 && topicNames ? topicNames(topic) : QString();
        for (int i = 0; i < row.size(); ++i) {
            if (i) out += '\t';
            out += quoted(protectedCell(row[i]));
            if (i == Kulcs2) out += '\t' + quoted(protectedCell(name));
        }
        out += '\n';
    }
    return out;
}

QStringList fieldsOf(const Item& it) {
    return {QString::number(it.sorszam), QString::number(it.szint), it.kulcs1, it.kulcs2,
            QString::number(it.sorrend2), it.felelet2, it.mondat, it.a, it.b, it.c, it.d, it.felelet1};
}

// The text of a file a spreadsheet may have saved: a byte-order mark says
// UTF-8 or UTF-16; without one the text must be UTF-8.
bool decode(const QByteArray& bytes, QString& text, QStringList& problems) {
    if (bytes.startsWith(QByteArray("\xFF\xFE\0\0", 4)) || bytes.startsWith(QByteArray("\0\0\xFE\xFF", 4))) {
        problems << QStringLiteral("the file is UTF-32 text (save the file as UTF-8 text)");
        return false;
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder dec(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        text = dec(bytes.mid(2));
        if (dec.hasError()) {
            problems << QStringLiteral("the file is not valid UTF-16 text");
            return false;
        }
        return true;
    }
    const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    QStringDecoder dec(QStringConverter::Utf8);
    text = dec(body);
    if (!dec.hasError()) return true;
    const QList<QByteArray> lines = body.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QStringDecoder one(QStringConverter::Utf8);
        const QString decoded = one(lines[i]);
        if (one.hasError()) {
            problems << QStringLiteral("line %1: the text is not UTF-8 (save the file as UTF-8 text)").arg(i + 1);
            return false;
        }
    }
    problems << QStringLiteral("the file is not UTF-8 text");
    return false;
}

// A whole number as a cell holds it: digits after an optional sign, blanks
// around them allowed, nothing else ("5" and a NUL byte is no number).
int wholeNumber(const QString& cell, bool* ok) {
    const QString t = cell.trimmed();
    const qsizetype from = t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')) ? 1 : 0;
    *ok = from < t.size() &&
          std::all_of(t.begin() + from, t.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    return *ok ? t.toInt(ok) : 0;
}

struct Record {
    int line = 0;
    QStringList fields;
};

// Splits the text into records: fields apart by tabs, records ended by any
// line ending; a field that begins with a quotation mark runs to the next
// lone one and may hold tabs and line breaks ("" is a quotation mark).
std::vector<Record> records(const QString& text, QStringList& problems) {
    std::vector<Record> out;
    Record rec;
    int line = 1;
    rec.line = 1;
    QString field;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto endField = [&] {
        rec.fields << field;
        field.clear();
    };
    auto endRecord = [&] {
        endField();
        out.push_back(std::move(rec));
        rec = Record{};
    };
    auto lineBreakAt = [&](qsizetype p) -> int {  // length of a line ending at p, 0 when none
        if (text[p] == QLatin1Char('\r')) return p + 1 < n && text[p + 1] == QLatin1Char('\n') ? 2 : 1;
        return text[p] == QLatin1Char('\n') ? 1 : 0;
    };
    bool atFieldStart = true;
    while (i < n) {
        if (atFieldStart && text[i] == QLatin1Char('"')) {
            const int startLine = line;
            ++i;
            bool closed = false;
            while (i < n) {
                if (text[i] == QLatin1Char('"')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                if (const int br = lineBreakAt(i)) {
                    field += QLatin1Char('\n');
                    i += br;
                    ++line;
                    continue;
                }
                field += text[i++];
            }
            if (!closed) {
                problems << QStringLiteral("line %1: a quoted field is never closed").arg(startLine);
                return {};
            }
            // Anything after the closing mark up to the tab belongs to the field.
            atFieldStart = false;
            continue;
        }
        atFieldStart = false;
        if (text[i] == QLatin1Char('\t')) {
            endField();
            atFieldStart = true;
            ++i;
        } else if (const int br = lineBreakAt(i)) {
            endRecord();
            i += br;
            ++line;
            rec.line = line;
            atFieldStart = true;
        } else {
            field += text[i++];
        }
    }
    if (!atFieldStart || !field.isEmpty() || !rec.fields.isEmpty()) endRecord();
    // Blank lines, and lines of empty cells a spreadsheet may add, hold nothing.
    out.erase(std::remove_if(out.begin(), out.end(),
                             [](const Record& r) {
                                 return std::all_of(r.fields.begin(), r.fields.end(),
                                                    [](const QString& f) { return f.trimmed().isEmpty(); });
                             }),
              out.end());
    return out;
}

// The field a content fault is about, from the words of its message.
QString fieldOfFault(const QString& what) {
    static const std::vector<std::pair<const char*, const char*>> kWords{
        {"right letter", "felelet2"}, {"solution", "felelet1"},  {"order key", "sorrend2"},
        {"level", "szint"},           {"key", "kulcs1, kulcs2"}, {"filler", "a, b, c, d"},
        {"serial number", "sorszam"}, {"sentence", "mondat"},    {"gap", "mondat"},
        {"text has", "mondat, felelet1"},
    };
    for (const auto& [words, field] : kWords)
        if (what.contains(QLatin1String(words))) return QLatin1String(field);
    return {};
}

struct Problem {
    int line;
    QString text;
};

// The content checks every bank passes, run on the rows in a bank of their
// own; each fault and each warning goes back to the line of its item. A row
// whose own serial number could not be used is checked under a stand-in
// number, which the messages do not show.
void checkContent(const std::vector<ImportRow>& rows, const std::set<int>& standIns, std::vector<Problem>& problems,
                  std::vector<Problem>& warnings) {
    std::vector<Item> items;
    std::map<int, int> lineOf;
    for (const ImportRow& r : rows) {
        items.push_back(r.item);
        lineOf[r.item.sorszam] = r.line;
    }
    // In memory: no file of the check outlives it, however the run ends.
    BankReport report;
    {
        auto bank = memoryBank(items);
        // Inside a transaction the checks read through the bank's one
        // connection (another connection would see an empty database).
        db::Transaction reading(*bank);
        report = validateBank(*bank);
    }
    static const QRegularExpression kItem(QStringLiteral("^item (-?\\d+): (.*)$"));
    static const QRegularExpression kOther(QStringLiteral("as item (-?\\d+)$"));
    for (const Finding& f : report.findings) {
        std::vector<Problem>& out = f.severity == Severity::Fault ? problems : warnings;
        const auto m = kItem.match(f.text);
        if (!m.hasMatch()) {
            out.push_back({0, f.text});
            continue;
        }
        const int serial = m.captured(1).toInt();
        QString what = m.captured(2);
        const auto other = kOther.match(what);
        if (other.hasMatch() && lineOf.count(other.captured(1).toInt())) {
            const int otherSerial = other.captured(1).toInt();
            if (standIns.count(otherSerial))
                what = what.left(other.capturedStart(0)) + QStringLiteral("as the item on line %1").arg(lineOf[otherSerial]);
            else
                what += QStringLiteral(" (line %1)").arg(lineOf[otherSerial]);
        }
        const QString field = fieldOfFault(what);
        if (standIns.count(serial) && field == QLatin1String("sorszam")) continue;  // the stand-in's, not the file's
        const int line = lineOf.count(serial) ? lineOf[serial] : 0;
        out.push_back({line, QStringLiteral("line %1%2: %3%4")
                                 .arg(line)
                                 .arg(field.isEmpty() ? QString() : QStringLiteral(", ") + field, what,
                                      standIns.count(serial) ? QString() : QStringLiteral(" (item %1)").arg(serial))});
    }
}

// A fraction in [0, 1) from a generator seeded once per run, for a caller
// that brings none.
float ownFraction() {
    static std::mt19937 generator{std::random_device{}()};
    return static_cast<float>(generator() >> 8) * (1.0f / 16777216.0f);
}

// A copy of the whole bank at target, made beside it first and put in place
// whole. It reads through a connection of its own: the caller holds the
// write lock, so the copy is the bank exactly as the caller found it.
void backUp(const QString& bankPath, const QString& target) {
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    auto failed = [&](const QString& why) {
        QFile::remove(part);
        return qz::Error(qz::ErrReadOnly, QStringLiteral("Cannot keep a copy of the item bank as %1 (%2); nothing was imported.")
                                              .arg(native(target), why));
    };
    try {
        db::Connection source(bankPath);
        db::Connection copy(part, true);
        sqlite3_backup* b = sqlite3_backup_init(copy.handle(), "main", source.handle(), "main");
        if (!b) throw failed(QString::fromUtf8(sqlite3_errmsg(copy.handle())));
        const int rc = sqlite3_backup_step(b, -1);
        sqlite3_backup_finish(b);
        if (rc != SQLITE_DONE) throw failed(QString::fromUtf8(sqlite3_errstr(rc)));
    } catch (const qz::Error& e) {
        if (e.message().startsWith(QLatin1String("Cannot keep"))) throw;
        throw failed(e.message());
    }
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(part).toStdString(), QFile::encodeName(target).toStdString(), ec);
    if (ec) throw failed(QString::fromStdString(ec.message()));
}

// Whether the bytes begin an item bank of this program: an SQLite file with
// the program's application id in its header.
bool isItemBankHeader(const QByteArray& head) {
    if (head.size() < 72 || !head.startsWith(QByteArray("SQLite format 3\0", 16))) return false;
    const auto at = [&](int i) { return std::uint32_t(std::uint8_t(head[i])); };
    return (at(68) << 24 | at(69) << 16 | at(70) << 8 | at(71)) == std::uint32_t(kApplicationId);
}

// Refuses an export target that must not be written over: anything there
// that is not a regular file (or a link to one), the bank itself, its
// backup, or any other item bank of this program. Files are compared by
// device and inode, through links, so no other name of the bank gets past.
void refuseExportTarget(const QString& bankPath, const QString& tsvPath) {
    const QByteArray target = QFile::encodeName(tsvPath);
    auto refuse = [&](int number, const QString& why) {
        return qz::Error(number, QStringLiteral("Nothing was exported: %1 %2. Choose another file name.")
                                     .arg(native(tsvPath), why));
    };
    struct stat st {};
    if (::stat(target.constData(), &st) != 0) {
        if (errno == ENOENT && ::lstat(target.constData(), &st) == 0)
            throw refuse(qz::ErrNotRegularFile, QStringLiteral("is a link to %1, which does not exist")
                                                   .arg(native(QFileInfo(tsvPath).symLinkTarget())));
        return;  // nothing there yet (or the folder is missing: the write says so)
    }
    if (S_ISDIR(st.st_mode)) throw refuse(qz::ErrNotRegularFile, QStringLiteral("is a folder"));
    if (!S_ISREG(st.st_mode))
        throw refuse(qz::ErrNotRegularFile, QStringLiteral("is not a regular file (a device, a pipe or a socket)"));
    auto same = [&](const QString& path) {
        struct stat other {};
        return ::stat(QFile::encodeName(path).constData(), &other) == 0 && other.st_dev == st.st_dev &&
               other.st_ino == st.st_ino;
    };
    if (same(bankPath)) throw refuse(qz::ErrReadOnly, QStringLiteral("is the item bank itself"));
    const QString backup = bankPath + QStringLiteral(".bak");
    if (same(backup))
        throw refuse(qz::ErrReadOnly, QStringLiteral("is the copy of the item bank kept by the last import (%1)").arg(native(backup)));
    // A file's read-only mode is honoured for every user, as the bank's is.
    if (!(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH))) throw refuse(qz::ErrReadOnly, QStringLiteral("is read-only"));
    const int fd = ::open(target.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;  // not readable: the write says why, if it fails
    QByteArray head(100, '\0');
    const ssize_t got = ::read(fd, head.data(), std::size_t(head.size()));
    ::close(fd);
    head.truncate(got < 0 ? 0 : got);
    if (isItemBankHeader(head)) throw refuse(qz::ErrReadOnly, QStringLiteral("is an item bank of this program"));
}

// Puts the bytes in place of the file at path whole or not at all: written
// to a new file in the same folder, every write and the close checked,
// synced to the disk, then renamed over the old file (through a link, the
// file it names) and the folder synced. On any failure the old file stays as
// it was and the message names the cause.
void writeWhole(const QString& path, const QByteArray& bytes) {
    QFileInfo info(path);
    const QString finalPath = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    const QString folder = QFileInfo(finalPath).absolutePath();
    struct stat old {};
    const bool replacing = ::stat(QFile::encodeName(finalPath).constData(), &old) == 0;
    auto failed = [&](int err) {
        const int number = (err == ENOSPC || err == EDQUOT || err == EFBIG) ? qz::ErrDiskFull : qz::ErrReadOnly;
        return qz::Error(number, QStringLiteral("Cannot write %1: %2. %3")
                                     .arg(native(path), db::systemText(err),
                                          replacing ? QStringLiteral("The file that was there is left as it was.")
                                                    : QStringLiteral("Nothing was written.")));
    };
    QByteArray part;
    int fd = -1;
    std::random_device entropy;
    for (int attempt = 0; fd < 0; ++attempt) {
        part = QFile::encodeName(QStringLiteral("%1/.%2.%3.part")
                                     .arg(folder, QFileInfo(finalPath).fileName())
                                     .arg(entropy(), 8, 16, QLatin1Char('0')));
        fd = ::open(part.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt > 100)) throw failed(errno);
    }
    int err = 0;
    if (replacing && ::fchmod(fd, old.st_mode & 07777) != 0) err = errno;
    for (qsizetype done = 0; err == 0 && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno != EINTR) err = errno;
        if (n > 0) done += n;
    }
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(part.constData(), QFile::encodeName(finalPath).constData()) != 0) err = errno;
    if (err != 0) {
        ::unlink(part.constData());
        throw failed(err);
    }
    db::syncFolder(finalPath);
}

}  // namespace

QStringList exchangeColumns() {
    QStringList columns = itemColumns();
    columns.insert(Kulcs2 + 1, kTopicColumn);
    return columns;
}

QByteArray formatItems(const std::vector<Item>& items, const TopicNames& topicNames) {
    std::vector<QStringList> rows;
    rows.reserve(items.size());
    for (const Item& it : items) rows.push_back(fieldsOf(it));
    return formatRows(rows, topicNames);
}

ImportReading readImport(const QByteArray& bytes, const std::function<float()>& random) {
    ImportReading result;
    QString text;
    if (!decode(bytes, text, result.problems)) return result;
    std::vector<Record> recs = records(text, result.problems);
    if (!result.problems.isEmpty()) return result;
    if (recs.empty()) {
        result.problems << QStringLiteral("the file is empty: no header row and no items");
        return result;
    }

    // The header: every column named once, in any order; columns without a
    // name (a spreadsheet may add them) must stay empty. The topic column,
    // when there, is read by the teacher, not by the import.
    const QStringList names = itemColumns();
    std::vector<int> colOf(ColumnCount, -1);
    int topicCol = -1;
    const Record& header = recs.front();
    for (int i = 0; i < header.fields.size(); ++i) {
        QString name = header.fields[i].trimmed().toLower();
        if (name.startsWith(QChar(0xFEFF))) name = name.mid(1).trimmed();
        if (name.isEmpty()) continue;
        const int c = static_cast<int>(names.indexOf(name));
        if (name == kTopicColumn && topicCol < 0) topicCol = i;
        else if (name == kTopicColumn) result.problems << QStringLiteral("line %1: the column %2 is there twice").arg(header.line).arg(name);
        else if (c < 0) result.problems << QStringLiteral("line %1: unknown column \"%2\"").arg(header.line).arg(qz::excerpt(header.fields[i]));
        else if (colOf[c] >= 0) result.problems << QStringLiteral("line %1: the column %2 is there twice").arg(header.line).arg(name);
        else colOf[c] = i;
    }
    for (int c = 0; c < ColumnCount; ++c)
        if (colOf[c] < 0) result.problems << QStringLiteral("line %1: the column %2 is missing").arg(header.line).arg(names[c]);
    if (!result.problems.isEmpty()) return result;
    if (recs.size() == 1) {
        result.problems << QStringLiteral("the file holds no items, only the header row");
        return result;
    }

    for (std::size_t r = 1; r < recs.size(); ++r)
        for (QString& f : recs[r].fields) f = unprotectedCell(f);

    const std::function<float()> fraction = random ? random : ownFraction;
    std::vector<Problem> problems, warnings;
    std::vector<ImportRow> rows;     // the rows that passed the checks of their form
    std::vector<ImportRow> checked;  // every whole row, for the content checks
    std::vector<bool> ownSerial;     // by checked row: its serial number can be used
    std::map<int, int> lineOfSerial;  // the serial numbers in use, each with its line
    for (std::size_t r = 1; r < recs.size(); ++r) {
        const Record& rec = recs[r];
        auto fault = [&](const QString& field, const QString& what) {
            problems.push_back({rec.line, QStringLiteral("line %1%2: %3")
                                              .arg(rec.line)
                                              .arg(field.isEmpty() ? QString() : QStringLiteral(", ") + field, what)});
        };
        QStringList missing;
        for (int c = 0; c < ColumnCount; ++c)
            if (colOf[c] >= rec.fields.size()) missing << names[c];
        if (!missing.isEmpty()) {
            fault(missing.join(QStringLiteral(", ")),
                  QStringLiteral("the row ends after %1 fields; the header has %2").arg(rec.fields.size()).arg(header.fields.size()));
            continue;
        }
        bool ok = true;
        for (int i = 0; i < rec.fields.size(); ++i) {
            const bool named = i < header.fields.size() &&
                               (i == topicCol || std::find(colOf.begin(), colOf.end(), i) != colOf.end());
            if (!named && !rec.fields[i].trimmed().isEmpty()) {
                fault(QString(), QStringLiteral("field %1 has no column name in the header").arg(i + 1));
                ok = false;
            }
        }
        auto text = [&](Column c) { return rec.fields[colOf[c]]; };
        bool usableSerial = true;
        // A field that is no whole number is reported here; the rest of the
        // row is checked with a stand-in the content checks accept.
        auto number = [&](Column c, int standIn) {
            bool isNumber = false;
            const int v = wholeNumber(text(c), &isNumber);
            if (!isNumber) {
                fault(names[c], QStringLiteral("\"%1\" is not a whole number").arg(qz::excerpt(text(c))));
                ok = false;
                if (c == Sorszam) usableSerial = false;
                return standIn;
            }
            return v;
        };
        ImportRow row;
        row.line = rec.line;
        Item& it = row.item;
        it.sorszam = number(Sorszam, 0);
        it.szint = number(Szint, 1);
        it.sorrend2 = text(Sorrend2).trimmed().isEmpty() ? drawOrderKey(fraction()) : number(Sorrend2, 1);
        it.kulcs1 = text(Kulcs1);
        it.kulcs2 = text(Kulcs2);
        it.felelet2 = text(Felelet2);
        it.mondat = text(Mondat);
        it.a = text(A);
        it.b = text(B);
        it.c = text(C);
        it.d = text(D);
        it.felelet1 = text(Felelet1);
        if (usableSerial) {
            const auto seen = lineOfSerial.find(it.sorszam);
            if (seen != lineOfSerial.end()) {
                fault(names[Sorszam],
                      QStringLiteral("the serial number %1 is on line %2 already").arg(it.sorszam).arg(seen->second));
                ok = usableSerial = false;
            } else {
                lineOfSerial[it.sorszam] = rec.line;
            }
        }
        checked.push_back(row);
        ownSerial.push_back(usableSerial);
        if (ok) rows.push_back(std::move(row));
    }
    if (!checked.empty()) {
        // A row whose serial number cannot be used is checked under one no
        // row has.
        std::set<int> standIns;
        int next = INT_MIN;
        for (std::size_t k = 0; k < checked.size(); ++k) {
            if (ownSerial[k]) continue;
            while (lineOfSerial.count(next)) ++next;
            standIns.insert(next);
            checked[k].item.sorszam = next++;
        }
        checkContent(checked, standIns, problems, warnings);
    }

    auto byLine = [](std::vector<Problem>& list, QStringList& out) {
        std::stable_sort(list.begin(), list.end(), [](const Problem& x, const Problem& y) { return x.line < y.line; });
        for (const Problem& p : list) out << p.text;
    };
    byLine(problems, result.problems);
    byLine(warnings, result.warnings);
    if (result.problems.isEmpty()) result.rows = std::move(rows);
    return result;
}

QByteArray readImportFile(const QString& path) {
    auto refuse = [&](int number, const QString& why) {
        return qz::Error(number, QStringLiteral("Cannot read %1: %2.").arg(native(path), why));
    };
    // Opened without waiting (a pipe with no writer), and looked at before
    // anything is read: an endless device is never read at all.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw refuse(errno == ENOENT ? qz::ErrFileNotFound : qz::ErrReadOnly, db::systemText(errno));
    struct stat st {};
    QByteArray bytes;
    int err = ::fstat(fd, &st) != 0 ? errno : 0;
    const bool regular = err == 0 && S_ISREG(st.st_mode);
    const bool tooLarge = regular && st.st_size > kImportSizeLimit;
    if (regular && !tooLarge) {
        // Up to one byte over the limit: a file that grew since is refused too.
        bytes.reserve(qsizetype(st.st_size));
        char chunk[1 << 16];
        while (err == 0 && bytes.size() <= kImportSizeLimit) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno != EINTR) err = errno;
            if (n == 0) break;
            if (n > 0) bytes.append(chunk, n);
        }
    }
    ::close(fd);
    if (err != 0) throw refuse(qz::ErrReadOnly, db::systemText(err));
    if (!regular)
        throw refuse(qz::ErrNotRegularFile, S_ISDIR(st.st_mode) ? QStringLiteral("it is a folder")
                                                                : QStringLiteral("it is not a regular file (a device, a pipe or a socket)"));
    if (tooLarge || bytes.size() > kImportSizeLimit)
        throw refuse(qz::ErrInvalidCall, QStringLiteral("it is larger than %1 MB, the most an import reads")
                                             .arg(kImportSizeLimit >> 20));
    return bytes;
}

std::vector<Item> readBankItems(const QString& bankPath) {
    auto bank = db::DBEngine::OpenDatabase(bankPath);
    std::vector<Item> items;
    db::Stmt st = bank->connection().prepare(kSelectItems);
    while (st.step()) {
        Item it;
        it.sorszam = static_cast<int>(st.columnInt(Sorszam));
        it.szint = static_cast<int>(st.columnInt(Szint));
        it.kulcs1 = st.columnText(Kulcs1);
        it.kulcs2 = st.columnText(Kulcs2);
        it.sorrend2 = static_cast<int>(st.columnInt(Sorrend2));
        it.felelet2 = st.columnText(Felelet2);
        it.mondat = st.columnText(Mondat);
        it.a = st.columnText(A);
        it.b = st.columnText(B);
        it.c = st.columnText(C);
        it.d = st.columnText(D);
        it.felelet1 = st.columnText(Felelet1);
        items.push_back(std::move(it));
    }
    return items;
}

int exportBank(const QString& bankPath, const QString& tsvPath, const TopicNames& topicNames) {
    auto bank = db::DBEngine::OpenDatabase(bankPath);
    // Every field as it is stored, so that a damaged item goes out as it is
    // and can be mended in the spreadsheet.
    std::vector<QStringList> rows;
    {
        db::Stmt st = bank->connection().prepare(kSelectItems);
        while (st.step()) {
            QStringList row;
            for (int c = 0; c < ColumnCount; ++c) row << st.column(c).toString();
            rows.push_back(std::move(row));
        }
    }
    refuseExportTarget(bankPath, tsvPath);
    writeWhole(tsvPath, formatRows(rows, topicNames));
    return static_cast<int>(rows.size());
}

void replaceItems(const QString& bankPath, const std::vector<ImportRow>& rows) {
    std::vector<Item> items;
    items.reserve(rows.size());
    for (const ImportRow& r : rows) items.push_back(r.item);
    auto bank = db::DBEngine::OpenDatabase(bankPath);
    db::Connection& conn = bank->connection();
    if (conn.readOnly())
        throw qz::Error(qz::ErrReadOnly,
                        QStringLiteral("The item bank %1 cannot be written (it or its folder is read-only); nothing was imported.")
                            .arg(native(bankPath)));
    // The write lock first: while it is held nobody else changes the file,
    // so the copy is the bank exactly as the import found it.
    conn.exec("BEGIN IMMEDIATE");
    try {
        backUp(bankPath, bankPath + QStringLiteral(".bak"));
        conn.exec("DELETE FROM test1");
        insertItems(conn, items);
        conn.exec("COMMIT");
    } catch (...) {
        if (conn.inTransaction()) sqlite3_exec(conn.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

BankCheck checkBank(const QString& bankPath) {
    if (!QFileInfo::exists(bankPath))
        throw qz::Error(qz::ErrFileNotFound, QStringLiteral("Could not find the item bank %1.").arg(native(bankPath)));
    auto bank = db::DBEngine::OpenDatabase(bankPath);
    BankCheck result;
    QStringList& problems = result.problems;
    {
        db::Stmt st = bank->connection().prepare(
            "SELECT sorszam, count(*) FROM test1 GROUP BY sorszam HAVING count(*) > 1 ORDER BY sorszam");
        while (st.step())
            problems << QStringLiteral("item %1: the serial number is used by %2 items")
                            .arg(qz::excerpt(st.column(0).toString()))
                            .arg(st.columnInt(1));
    }
    const BankReport report = validateBank(*bank);
    problems << report.faults();
    result.warnings = report.warnings();
    result.items = report.items;
    return result;
}

}  // namespace itembank
