// The spreadsheet round trip: export, check and import side by side at 550,
// 5,000 and 32,767 items of a bank whose sentences are all different; the
// reading and checking of the default bank's file, and the replacement of
// every item of the largest bank (with its copy to <bank>.bak); and the
// giveaway check of the content checks over the largest bank.

#include <QFile>
#include <benchmark/benchmark.h>

#include "bigbank.h"
#include "itembank/exchange.h"
#include "itembank/giveaway.h"
#include "itembank/neardup.h"

namespace {

// A bank of n items, each sentence its own, and its exported file.
struct DistinctBank {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("qz_data.mdb"));
    QString tsv = dir.filePath(QStringLiteral("items.tsv"));
    explicit DistinctBank(int n) {
        itembank::createItemBank(path, bigbank::distinctItems(n));
        itembank::exportBank(path, tsv);
    }
};

// --export: the bank to a file.
void BM_Export(benchmark::State& state) {
    DistinctBank bank(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(itembank::exportBank(bank.path, bank.tsv));
}
BENCHMARK(BM_Export)->Arg(550)->Arg(5000)->Arg(bigbank::kItems)->Unit(benchmark::kMillisecond);

// --check: every check of the bank's items.
void BM_Check(benchmark::State& state) {
    DistinctBank bank(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const itembank::BankCheck c = itembank::checkBank(bank.path);
        if (!c.problems.isEmpty() || !c.warnings.isEmpty()) state.SkipWithError("the bank did not pass clean");
        benchmark::DoNotOptimize(c.items);
    }
}
BENCHMARK(BM_Check)->Arg(550)->Arg(5000)->Arg(bigbank::kItems)->Unit(benchmark::kMillisecond);

// --import: the file read and checked, and the bank's items replaced by it.
void BM_Import(benchmark::State& state) {
    DistinctBank bank(static_cast<int>(state.range(0)));
    QFile f(bank.tsv);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    for (auto _ : state) {
        const itembank::ImportReading r = itembank::readImport(bytes);
        if (!r.problems.isEmpty() || !r.warnings.isEmpty()) state.SkipWithError("the file did not pass clean");
        itembank::replaceItems(bank.path, r.rows);
    }
}
BENCHMARK(BM_Import)->Arg(550)->Arg(5000)->Arg(bigbank::kItems)->Unit(benchmark::kMillisecond);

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

// The near-duplicate search of the content checks over the largest bank of
// distinct sentences, each with its right filler put in.
void BM_NearDuplicates32767(benchmark::State& state) {
    std::vector<std::vector<QString>> stems;
    for (const itembank::Item& it : bigbank::distinctItems(bigbank::kItems)) {
        const QStringList fillers{it.a, it.b, it.c, it.d};
        stems.push_back(itembank::wordStems(
            QString(it.mondat).replace(QStringLiteral("_____"), fillers[it.felelet2[0].unicode() - u'A'])));
    }
    for (auto _ : state) benchmark::DoNotOptimize(itembank::findNearDuplicates(stems).size());
}
BENCHMARK(BM_NearDuplicates32767)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
