// libFuzzer target for --import's reader and checks: the input is a file a
// spreadsheet may have saved. Any file must be refused with messages or read
// into rows, without crashing, hanging or reading out of bounds; and rows it
// accepts must come back exactly through an export: written out and read
// again they are the same items, and written out again the same bytes.
//
// Seeds (fuzz_seeds writes them): the default bank's export and variants of
// a small export (formula cells, a byte-order mark and CRLF, UTF-16, quoted
// fields); import.dict holds the column names and the cell syntax.

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/error.h"
#include "itembank/exchange.h"

namespace {

bool sameItem(const itembank::Item& x, const itembank::Item& y) {
    return x.sorszam == y.sorszam && x.szint == y.szint && x.kulcs1 == y.kulcs1 && x.kulcs2 == y.kulcs2 &&
           x.sorrend2 == y.sorrend2 && x.felelet2 == y.felelet2 && x.mondat == y.mondat && x.a == y.a &&
           x.b == y.b && x.c == y.c && x.d == y.d && x.felelet1 == y.felelet1;
}

[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "import round trip broken: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const itembank::ImportReading first =
            itembank::readImport(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        if (!first.problems.isEmpty()) return 0;
        if (first.rows.empty()) broken("no rows and no problem");
        std::vector<itembank::Item> items;
        for (const itembank::ImportRow& r : first.rows) items.push_back(r.item);
        const QByteArray out = itembank::formatItems(items);
        const itembank::ImportReading again = itembank::readImport(out);
        if (!again.problems.isEmpty()) broken("the export of accepted rows is refused");
        if (again.rows.size() != items.size()) broken("a different number of rows");
        std::vector<itembank::Item> back;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!sameItem(items[i], again.rows[i].item)) broken("an item changed");
            back.push_back(again.rows[i].item);
        }
        if (itembank::formatItems(back) != out) broken("the second export differs");
    } catch (const qz::Error&) {
        // the engine's error: an acceptable answer
    }
    return 0;
}
