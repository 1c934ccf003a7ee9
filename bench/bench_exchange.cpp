// The spreadsheet round trip: export of the largest bank, the reading and
// checking of a file the size of the default bank, and the replacement of
// every item of the largest bank (with its copy to <bank>.bak); and the
// giveaway check of the content checks over the largest bank.

#include <QFile>
#include <benchmark/benchmark.h>

#include "bigbank.h"
#include "itembank/exchange.h"
#include "itembank/giveaway.h"

namespace {

void BM_Export32767(benchmark::State& state) {
    bigbank::Bank bank;
    const QString tsv = bank.dir.filePath(QStringLiteral("items.tsv"));
    for (auto _ : state) benchmark::DoNotOptimize(itembank::exportBank(bank.path, tsv));
}
BENCHMARK(BM_Export32767)->Unit(benchmark::kMillisecond);

void BM_ReadAndCheckImport550(benchmark::State& state) {
    QFile f(QStringLiteral(":/itembank.tsv"));
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    for (auto _ : state) {
        const itembank::ImportReading r = itembank::readImport(bytes);
        if (!r.problems.isEmpty()) state.SkipWithError("the default bank did not pass");
        benchmark::DoNotOptimize(r.rows.size());
    }
}
BENCHMARK(BM_ReadAndCheckImport550)->Unit(benchmark::kMillisecond);

void BM_ReplaceItems32767(benchmark::State& state) {
    bigbank::Bank bank;
    std::vector<itembank::ImportRow> rows;
    int line = 2;
    for (const itembank::Item& it : itembank::readBankItems(bank.path)) rows.push_back({line++, it});
    for (auto _ : state) itembank::replaceItems(bank.path, rows);
}
BENCHMARK(BM_ReplaceItems32767)->Unit(benchmark::kMillisecond);

// The default bank's sentences over and over up to 32,767 items, each copy
// with its own serial numbers: every word a filler shares with a sentence of
// its topic is there sixty times, so the lists of sentences per word are as
// long as a large bank makes them.
void BM_Giveaways32767(benchmark::State& state) {
    const std::vector<itembank::Item> source = itembank::defaultItems();
    std::vector<itembank::ShownItem> items;
    for (int n = 0; n < bigbank::kItems; ++n) {
        const itembank::Item& it = source[static_cast<std::size_t>(n) % source.size()];
        const QString right = it.felelet2 == QLatin1String("A")   ? it.a
                              : it.felelet2 == QLatin1String("B") ? it.b
                              : it.felelet2 == QLatin1String("C") ? it.c
                                                                   : it.d;
        items.push_back({n + 1, it.kulcs1, it.kulcs2, it.mondat, right});
    }
    for (auto _ : state) benchmark::DoNotOptimize(itembank::findGiveaways(items).size());
}
BENCHMARK(BM_Giveaways32767)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
