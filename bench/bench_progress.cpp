// The learner's progress after five years of daily use, made here: 2,000
// tests of 20 items and 160,000 first picks of practice, 200,000 answers over
// 550 items in every topic. Recording one more answer, what the launcher's
// load pays for the store, the store's opening on its own thread, opening the
// progress window, painting its plot and finding "my mistakes". Runs on Qt's
// offscreen platform.
//
//   build/bench/bench_progress --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>

#include "app/qz_test.h"
#include "app/tasks.h"
#include "benchkit.h"
#include "history/store.h"
#include "itembank/selection.h"
#include "progress/haladas.h"
#include "toolkit/dialogs.h"
#include "toolkit/runtime.h"

namespace {

constexpr int kTests = 2000;
constexpr int kItemsPerTest = 20;
constexpr int kPracticeAnswers = 160000;
constexpr int kItems = 550;

QTemporaryDir* home = nullptr;
QDateTime now;
tk::ScriptedDialogs dialogs;

quiz::Item itemNo(int serial) {
    const auto& topic = itembank::kTopics[static_cast<std::size_t>(serial % itembank::kTopics.size())];
    quiz::Item it;
    it.serial = serial;
    it.key1 = QString::fromLatin1(topic.kulcs1);
    it.key2 = QString::fromLatin1(topic.kulcs2 ? topic.kulcs2 : "0");
    it.level = 1 + serial % 3;
    it.sentence = QStringLiteral("Ez a(z) %1. mondat, benne egy _____ hely.").arg(serial);
    it.options = {QStringLiteral("elsőt%1").arg(serial), QStringLiteral("másodikat%1").arg(serial),
                  QStringLiteral("harmadikat%1").arg(serial), QStringLiteral("negyediket%1").arg(serial)};
    it.right = QStringLiteral("A");
    return it;
}

// One run of n answers, each one about a minute after the last.
void run(std::uint64_t id, quiz::Activity activity, int n, std::mt19937& rng) {
    quiz::RunInfo info;
    info.id = id;
    info.activity = activity;
    info.mode = static_cast<quiz::Mode>(id % 3);
    info.sentenceLimit = activity == quiz::Activity::Test ? n : 0;
    info.started = now;
    quiz::notifyRunStarted(info);
    std::uniform_int_distribution<int> item(1, kItems);
    std::uniform_int_distribution<int> percent(0, 99);
    for (int i = 0; i < n; ++i) {
        now = now.addSecs(60);
        quiz::Answer a;
        a.item = itemNo(item(rng));
        // Most items come right four times in five; one in eleven is hard.
        a.right = percent(rng) < (a.item.serial % 11 == 0 ? 40 : 80);
        a.pick = a.right ? QStringLiteral("A") : QStringLiteral("C");
        ++info.scored;
        if (a.right) ++info.right;
        a.run = info;
        a.at = now;
        a.msOnItem = 4000;
        quiz::notifyAnswered(a);
    }
    if (activity == quiz::Activity::Test) {
        info.finished = now;
        info.scorePct = info.right * 100 / info.scored;
        quiz::notifyRunEnded(info);
    }
}

// Five years, a day at a time: a test most days, practice every day.
void makeHistory() {
    home = new QTemporaryDir;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home->path()));
    qz_test::LangBase = 16;
    tk::setDialogs(&dialogs);
    now = QDateTime(QDate(2021, 1, 4), QTime(18, 0));
    quiz::setClockForTests([] { return now; });
    qz_test::progress();
    std::mt19937 rng(2026);
    const int practicePerTest = kPracticeAnswers / kTests;
    for (int day = 0; day < kTests; ++day) {
        now = QDateTime(QDate(2021, 1, 4).addDays(day * 1826 / kTests), QTime(18, 0));
        run(2 * day + 1, quiz::Activity::Practice, practicePerTest, rng);
        run(2 * day + 2, quiz::Activity::Test, kItemsPerTest, rng);
    }
    qz_test::progress().checkpoint();
}

void BM_FindMistakes(benchmark::State& state) {
    std::size_t n = 0;
    for (auto _ : state) n = qz_test::progress().mistakes().size();
    state.counters["mistakes"] = static_cast<double>(n);
}
BENCHMARK(BM_FindMistakes)->Unit(benchmark::kMillisecond);

// What the launcher's load pays for the store: the opening handed to the
// store's own thread. The check is waited for outside the timing.
void BM_StoreAtLauncherLoad(benchmark::State& state) {
    for (auto _ : state) {
        auto store = std::make_unique<history::Store>(qz_test::progressPath());
        state.PauseTiming();
        if (!store->recording()) state.SkipWithError("the store did not open");
        store.reset();
        state.ResumeTiming();
    }
}
// Few iterations: each waits for a whole check outside the timing.
BENCHMARK(BM_StoreAtLauncherLoad)->Unit(benchmark::kMicrosecond)->Iterations(20);

// The opening on the store's own thread until it is ready to record: the
// file checked page by page, schema and all.
void BM_OpenStore(benchmark::State& state) {
    for (auto _ : state) {
        history::Store store(qz_test::progressPath());
        if (!store.recording()) state.SkipWithError("the store did not open");
    }
    state.counters["MB"] = static_cast<double>(QFileInfo(qz_test::progressPath()).size()) / (1 << 20);
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMillisecond);

void BM_OpenProgressWindow(benchmark::State& state) {
    for (auto _ : state) {
        tasks::show(tasks::Progress);
        state.PauseTiming();
        tasks::unload(tasks::Progress);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenProgressWindow)->Unit(benchmark::kMillisecond);

// The worst case: the progress window opened at the very moment the launcher
// has loaded, so that it waits for the rest of the store's check.
void BM_ProgressWindowRightAfterLoad(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        tasks::unload(tasks::Progress);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qz_test::resetGlobals();  // the store closed, as at the program's end
        qz_test::LangBase = 16;
        state.ResumeTiming();
        qz_test::progress();
        tasks::show(tasks::Progress);
    }
    tasks::unload(tasks::Progress);
}
BENCHMARK(BM_ProgressWindowRightAfterLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PaintPlot(benchmark::State& state) {
    tasks::show(tasks::Progress);
    QWidget* plot = tk::form<Haladas>().plot.widget();
    QImage image(plot->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        plot->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["points"] = static_cast<double>(tk::form<Haladas>().plot.points().size());
    tasks::unload(tasks::Progress);
}
BENCHMARK(BM_PaintPlot)->Unit(benchmark::kMillisecond);

// Last: it adds answers.
void BM_RecordAnswer(benchmark::State& state) {
    std::mt19937 rng(7);
    quiz::RunInfo info;
    info.id = 999999;
    info.activity = quiz::Activity::Practice;
    info.started = now;
    quiz::notifyRunStarted(info);
    std::uniform_int_distribution<int> item(1, kItems);
    std::uniform_int_distribution<int> percent(0, 99);
    for (auto _ : state) {
        now = now.addSecs(30);
        quiz::Answer a;
        a.item = itemNo(item(rng));
        a.right = percent(rng) < (a.item.serial % 11 == 0 ? 40 : 80);
        a.pick = a.right ? QStringLiteral("A") : QStringLiteral("C");
        a.run = info;
        a.at = now;
        quiz::notifyAnswered(a);
    }
}
BENCHMARK(BM_RecordAnswer)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const int status = benchkit::runOffscreen(argc, argv, makeHistory);
    tk::Runtime::instance().reset();
    qz_test::resetGlobals();
    delete home;
    return status;
}
