// A learner who never stops: records answers into the progress store at the
// path given, printing the number recorded after each one, until killed.
// tst_history kills it with SIGKILL at some moment and checks the file.

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

#include "history/store.h"
#include "historykit.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    history::Store store(QString::fromLocal8Bit(argv[1]));
    if (!store.recording()) return 3;
    quiz::addListener(&store);
    for (std::uint64_t run = 1;; ++run) {
        historykit::Run r(run);
        for (int i = 1; i <= 20; ++i) {
            r.answer(historykit::item(i), i % 3 != 0);
            std::printf("%llu\n", static_cast<unsigned long long>((run - 1) * 20 + i));
            std::fflush(stdout);
            QThread::msleep(1);  // a brisk learner, not a flood that outruns the checkpoints
        }
        r.end();
    }
}
