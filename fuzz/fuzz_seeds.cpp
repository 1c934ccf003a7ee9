// Writes the seed corpora of the fuzzers (scripts/fuzz.sh runs it):
//   fuzz_seeds SCHEMAS BANKFILE_DIR IMPORT_DIR
// BANKFILE_DIR gets the default bank, a bank of ten items and that bank with
// each hostile schema of SCHEMAS (tests/corpus/hostile_schemas.txt);
// IMPORT_DIR gets the default bank's export and variants of a short export.

#include <QDir>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <sqlite3.h>

#include "core/error.h"
#include "itembank/exchange.h"
#include "itembank/itembank.h"

namespace {

// True only if the file opens, every byte is written and the flush succeeds; a short write counts
// as failure.
bool write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

// Opens the file with SQLite directly rather than through the item-bank engine, so a schema line
// can put into the bank what the engine itself would not write. sqlite3_exec runs each statement
// of the string in turn, and the result is false if the open or any statement fails.
bool runSql(const QString& path, const QString& sql) {
    sqlite3* handle = nullptr;
    bool ok = sqlite3_open(QFile::encodeName(path).constData(), &handle) == SQLITE_OK &&
              sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(handle);
    return ok;
}

}  // namespace

// Exit status: 2 for wrong arguments, 1 when an engine error is thrown, 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: fuzz_seeds SCHEMAS BANKFILE_DIR IMPORT_DIR\n");
        return 2;
    }
    const QDir banks(QFile::decodeName(argv[2])), imports(QFile::decodeName(argv[3]));
    QDir().mkpath(banks.path());
    QDir().mkpath(imports.path());
    try {
        const std::vector<itembank::Item> all = itembank::defaultItems();
        // The small bank and every import variant below are built from these ten items.
        const std::vector<itembank::Item> ten(all.begin(), all.begin() + 10);
        // Removes the old files first, so each run builds its banks from scratch rather than
        // reusing an earlier run's files.
        for (const QString& name : {QStringLiteral("default.mdb"), QStringLiteral("small.mdb")}) QFile::remove(banks.filePath(name));
        itembank::createItemBank(banks.filePath(QStringLiteral("default.mdb")), all);
        itembank::createItemBank(banks.filePath(QStringLiteral("small.mdb")), ten);

        QFile schemas(QFile::decodeName(argv[1]));
        if (!schemas.open(QIODevice::ReadOnly | QIODevice::Text)) throw qz::Error(qz::ErrFileNotFound, schemas.fileName());
        int n = 0;
        while (!schemas.atEnd()) {
            // chopped(1) drops the newline that readLine keeps.
            const QString line = QString::fromUtf8(schemas.readLine()).chopped(1);
            if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
            const QStringList parts = line.split(QLatin1Char('\t'));
            // n counts every line that is not blank or a comment, so file names follow the schema
            // file even when a copy is dropped. If the third line fails, the seeds are hostile-1,
            // hostile-2 and hostile-4.
            const QString path = banks.filePath(QStringLiteral("hostile-%1.mdb").arg(++n));
            QFile::remove(path);
            QFile::copy(banks.filePath(QStringLiteral("small.mdb")), path);
            if (parts.size() != 3 || !runSql(path, parts[2])) QFile::remove(path);  // an SQLite without that module
        }
        // Small pages make small seeds: the fuzzer changes more of what matters.
        for (const QString& name : banks.entryList({QStringLiteral("*.mdb")}))
            if (name != QLatin1String("default.mdb")) runSql(banks.filePath(name), QStringLiteral("PRAGMA page_size = 512; VACUUM;"));

        write(imports.filePath(QStringLiteral("default.tsv")), itembank::formatItems(all));
        write(imports.filePath(QStringLiteral("small.tsv")), itembank::formatItems(ten));
        // Cells that a spreadsheet could take for a formula, and a cell with a newline, a quote
        // and a tab, all of which the export must quote or escape.
        std::vector<itembank::Item> formulas = ten;
        formulas[0].b = QStringLiteral("=HYPERLINK(\"x\")");
        formulas[1].c = QStringLiteral("-ban");
        formulas[2].d = QStringLiteral("'quoted");
        formulas[3].felelet1 += QStringLiteral("\n\"two\"\tlines");
        write(imports.filePath(QStringLiteral("formulas.tsv")), itembank::formatItems(formulas));
        const QString text = QString::fromUtf8(itembank::formatItems(ten));
        // The UTF-8 byte-order mark, followed by the same text with CRLF line endings.
        write(imports.filePath(QStringLiteral("bom-crlf.tsv")),
              "\xEF\xBB\xBF" + QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toUtf8());
        // The FF FE mark, followed by the text's UTF-16 code units at two bytes each, in the
        // host's byte order.
        QByteArray utf16("\xFF\xFE");
        utf16 += QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        write(imports.filePath(QStringLiteral("utf16.tsv")), utf16);
    } catch (const qz::Error& e) {
        std::fprintf(stderr, "fuzz_seeds: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
