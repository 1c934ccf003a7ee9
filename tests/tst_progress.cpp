// The progress window driven through its controls, as a new learner meets
// it: two tests, the plot and its table, the topics, "my mistakes" practised
// and tested, the CSV, clearing; its texts in the three languages; and a
// progress file that cannot be used.

#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include "app/cli.h"
#include "app/quizsp.h"
#include "app/tasks.h"
#include "exam/sptest.h"
#include "history/store.h"
#include "i18n/captions.h"
#include "i18n/texts.h"
#include "practice/spgyak.h"
#include "progress/haladas.h"
#include "testkit.h"
#include "toolkit/caption.h"

using namespace qz_test;
using Kind = tk::ScriptedDialogs::Kind;

namespace {

QDateTime testClock;

void pick(Sptest& t, bool right) {
    tk::OptionButton* o[] = {&t.Option3D1, &t.Option3D2, &t.Option3D3, &t.Option3D4};
    const QString answer = t.Label10.Caption();
    const QString wrong = answer == QStringLiteral("A") ? QStringLiteral("B") : QStringLiteral("A");
    o[(right ? answer : wrong).at(0).unicode() - 'A']->setValue(true);
}

Quizsp& launcher(std::int16_t lang = i18n::kEnglish) {
    LangBase = lang;
    tasks::show(tasks::Launcher);
    return tk::form<Quizsp>();
}

// A 20-sentence test from the first starting point, wrong where told; ends
// on its result frame.
Sptest& takeTest(const std::function<bool(int)>& wrong) {
    Quizsp& q = launcher();
    q.test.setValue(true);
    q.ok.click();
    Sptest& t = tk::form<Sptest>();
    t.mnuNumeroItem(0).trigger();
    t.beg(0).trigger();
    t.Command3.click();
    for (int i = 0; i < 20; ++i) {
        pick(t, !wrong(i));
        t.Command2.click();
    }
    return t;
}

Haladas& openProgress(std::int16_t lang = i18n::kEnglish) {
    Quizsp& q = launcher(lang);
    q.progress.setValue(true);
    q.ok.click();
    return tk::form<Haladas>();
}

// Where the plot shows its points, found as the mouse would find them.
std::vector<QPoint> pointPlaces(const Haladas& h) {
    std::vector<QPoint> places;
    const QWidget* w = h.plot.widget();
    int last = -1;
    for (int x = 0; x < w->width(); ++x)
        for (int y = 0; y < w->height(); y += 2)
            if (const int i = h.plot.pointAt(QPoint(x, y)); i > last) {
                last = i;
                places.push_back(QPoint(x + 4, y + 4));
            }
    return places;
}

}  // namespace

class TestProgress : public QObject {
    Q_OBJECT

private slots:
    void init() {
        testClock = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
        quiz::setClockForTests([] { return testClock = testClock.addSecs(5); });
    }
    void cleanup() { quiz::setClockForTests({}); }

    // Two tests on two days: two rising points, the topics, seven mistakes
    // to practise and to test on, and the CSV of the command line.
    void aNewLearnersTwoTests() {
        testkit::Session s;
        Sptest& first = takeTest([](int i) { return i < 5; });
        QCOMPARE(first.Label18.Caption(), QStringLiteral("15/20"));
        first.Command6.click();
        testClock = testClock.addDays(1);
        Sptest& second = takeTest([](int i) { return i >= 18; });
        QCOMPARE(second.Label18.Caption(), QStringLiteral("18/20"));
        // The link under the score opens the progress window.
        QVERIFY(second.cmdProgress.Visible());
        second.cmdProgress.click();
        QVERIFY(!second.Loaded());
        Haladas& h = tk::form<Haladas>();
        QVERIFY(h.Visible());
        h.cmdClose.click();

        openProgress();
        QCOMPARE(h.Caption(), QStringLiteral("Quizmora Hungarian  ----  Progress"));
        QCOMPARE(h.plot.points().size(), std::size_t(2));
        QCOMPARE(h.plot.points()[0].value, 75.0);
        QCOMPARE(h.plot.points()[1].value, 90.0);
        QCOMPARE(h.gridTests.rowCount(), 2);
        QCOMPARE(h.gridTests.cell(0, 4), QStringLiteral("18"));  // the newest first
        QCOMPARE(h.gridTests.cell(1, 5), QStringLiteral("75%"));
        QCOMPARE(h.gridTests.cell(1, 2), QStringLiteral("from item 1"));

        // The mouse over a point names it.
        const auto places = pointPlaces(h);
        QCOMPARE(places.size(), std::size_t(2));
        QVERIFY(places[0].y() > places[1].y());  // rising
        QCOMPARE(h.plot.pointAt(QPoint(0, 0)), -1);
        QHelpEvent tip(QEvent::ToolTip, places[0], h.plot.widget()->mapToGlobal(places[0]));
        QCoreApplication::sendEvent(h.plot.widget(), &tip);
        QVERIFY2(QToolTip::text().endsWith(QStringLiteral("in order, from item 1\n15 of 20 right: 75%")),
                 qPrintable(QToolTip::text()));

        // 22 topics, the weakest first; the items failed.
        QCOMPARE(h.gridTopics.rowCount(), 22);
        QVERIFY(h.gridTopics.cell(0, 1).toInt() > 0);
        QCOMPARE(h.gridTopics.cell(21, 1), QStringLiteral("0"));
        QCOMPARE(h.gridItems.rowCount(), 7);

        // Failed on day one and right once on day two is still a mistake.
        QCOMPARE(h.mistakes().size(), std::size_t(7));
        QCOMPARE(h.cmdPractise.Caption(), QStringLiteral("&Practise them (7)"));
        QVERIFY(h.lblMistakes.Caption().startsWith(QStringLiteral("7 ")));
        const std::vector<int> mistakes = h.mistakes();

        // Practising them: the practice window over exactly those items.
        h.cmdPractise.click();
        Spgyak& p = tk::form<Spgyak>();
        QVERIFY(p.Visible());
        QCOMPARE(p.RecCount, 7L);
        QVERIFY(MistakeSerials.empty());
        QCOMPARE(p.SeqMode, 1);
        p.Command6.click();
        // The next practice is as it always was.
        launcher().practice.setValue(true);
        tk::form<Quizsp>().ok.click();
        QCOMPARE(p.SeqMode, 0);
        p.Command6.click();

        // A test over them left before its evaluation leaves no trace.
        openProgress().cmdTest.click();
        QCOMPARE(SentenceCount, 7);
        tk::form<Sptest>().Command6.click();
        launcher().test.setValue(true);
        tk::form<Quizsp>().ok.click();
        QCOMPARE(SentenceCount, 0);
        QCOMPARE(tk::form<Sptest>().StartChosen, 0);
        tk::form<Sptest>().Command6.click();

        // A test over them: seven sentences, each one of them, all right.
        openProgress().cmdTest.click();
        Sptest& t = tk::form<Sptest>();
        QCOMPARE(SentenceCount, 7);
        t.Command3.click();
        for (int i = 0; i < 7; ++i) {
            QVERIFY(std::count(mistakes.begin(), mistakes.end(), t.run().item().serial) == 1);
            pick(t, true);
            t.Command2.click();
        }
        QCOMPARE(t.Label18.Caption(), QStringLiteral("7/7"));
        t.Command6.click();
        Haladas& after = openProgress();
        QCOMPARE(after.gridTests.cell(0, 2), QStringLiteral("My mistakes"));
        after.cmdClose.click();
        // The next test is as it always was.
        launcher().test.setValue(true);
        tk::form<Quizsp>().ok.click();
        QCOMPARE(SentenceCount, 0);
        tk::form<Sptest>().Command6.click();

        // The command line lists the tests as they were shown.
        QTemporaryDir out;
        const QString csv = out.filePath(QStringLiteral("h.csv"));
        QString said, errors;
        QTextStream o(&said), e(&errors);
        QCOMPARE(cli::run({QStringLiteral("quizmora"), QStringLiteral("--history"), csv}, o, e), 0);
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        QCOMPARE(lines.size(), 5);
        QVERIFY(lines[1].endsWith(",sequential,sorrend2 > 0,20,15,75%\r"));
        QVERIFY(lines[2].endsWith(",sequential,sorrend2 > 0,20,18,90%\r"));
    }

    // Export writes what the command line writes; clearing asks first.
    void exportAndClear() {
        testkit::Session s;
        takeTest([](int i) { return i % 4 == 0; }).Command6.click();
        Haladas& h = openProgress();
        const QString file = s.folder.filePath(QStringLiteral("for the teacher.csv"));
        s.dialogs.queueInput(file);
        h.cmdExport.click();
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), history::testsCsv(progress().tests()));
        QVERIFY(s.dialogs.calls().back().prompt.contains(file));
        s.dialogs.queueInput(s.folder.filePath(QStringLiteral("no/such/folder/h.csv")));
        h.cmdExport.click();
        QCOMPARE(s.dialogs.calls().back().style, int(tk::vbExclamation));

        s.dialogs.queueAnswer(tk::vbNo);
        h.cmdClear.click();
        QCOMPARE(h.plot.points().size(), std::size_t(1));
        s.dialogs.queueAnswer(tk::vbYes);
        h.cmdClear.click();
        QVERIFY(h.plot.points().empty());
        QCOMPARE(h.gridTests.rowCount(), 0);
        QVERIFY(!h.cmdPractise.Enabled());
        QCOMPARE(h.cmdTest.Caption(), QStringLiteral("&Test on them (0)"));
    }

    // In each working language: its title, texts from the table, and access
    // keys that clash with nothing else in the window or the launcher.
    void threeLanguages_data() {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("name");
        QTest::newRow("English") << int(i18n::kEnglish) << QStringLiteral("Progress");
        QTest::newRow("Hungarian") << int(i18n::kHungarian) << QStringLiteral("Haladás");
        QTest::newRow("Spanish") << int(i18n::kSpanish) << QStringLiteral("Progreso");
    }
    void threeLanguages() {
        QFETCH(int, lang);
        QFETCH(QString, name);
        testkit::Session s;
        Haladas& h = openProgress(static_cast<std::int16_t>(lang));
        QVERIFY(h.Caption().endsWith(name));
        QCOMPARE(h.cmdClose.Caption(), i18n::extraText(i18n::Extra::ProgressClose, lang));
        QCOMPARE(h.gridTopics.rowCount(), 22);
        QCOMPARE(h.gridTopics.cell(0, 0), tk::plainCaption(i18n::text(i18n::kTopicCaptions[0].offset, lang)));
        auto keysOf = [](const std::vector<const tk::Control*>& controls) {
            QString keys;
            for (const tk::Control* c : controls) {
                const QString caption = c->Caption();
                const qsizetype at = caption.indexOf(QLatin1Char('&'));
                if (at >= 0 && at + 1 < caption.size()) keys += caption.at(at + 1).toLower();
            }
            return keys;
        };
        const QString keys = keysOf({&h.cmdPractise, &h.cmdTest, &h.cmdExport, &h.cmdClear, &h.cmdClose});
        QCOMPARE(keys.size(), 5);
        QCOMPARE(QSet<QChar>(keys.begin(), keys.end()).size(), 5);
        h.cmdClose.click();
        const Quizsp& q = tk::form<Quizsp>();
        QCOMPARE(q.progress.Caption(), i18n::extraText(i18n::Extra::ProgressOption, lang));
        const QString launcherKeys =
            keysOf({&q.practice, &q.test, &q.database, &q.progress, &q.ok, &q.Exi, &q.mnuhelp});
        QCOMPARE(QSet<QChar>(launcherKeys.begin(), launcherKeys.end()).size(), launcherKeys.size());
    }

    // While a test runs: "7 / 20 · 5 right" beside Next and, timed, the
    // seconds left for the item; neither overlaps anything of the window.
    void runningLineAndCountdown_data() {
        QTest::addColumn<int>("lang");
        QTest::newRow("English") << int(i18n::kEnglish);
        QTest::newRow("Hungarian") << int(i18n::kHungarian);
        QTest::newRow("Spanish") << int(i18n::kSpanish);
    }
    void runningLineAndCountdown() {
        QFETCH(int, lang);
        testkit::Session s;
        QDateTime now(QDate(2026, 3, 2), QTime(9, 0));
        quiz::setClockForTests([&] { return now; });
        Quizsp& q = launcher(static_cast<std::int16_t>(lang));
        q.test.setValue(true);
        q.ok.click();
        Sptest& t = tk::form<Sptest>();
        t.mnuNumeroItem(0).trigger();
        t.mnuTiempoItem(0).trigger();  // 10 s an item
        QVERIFY(!t.lblRunning.Visible() && !t.lblLeft.Visible());
        t.Command3.click();
        auto line = [&](int item, int right) {
            return i18n::extraText(i18n::Extra::RunningLine, lang).arg(item).arg(20).arg(right);
        };
        auto left = [&](int seconds) { return i18n::extraText(i18n::Extra::SecondsLeft, lang).arg(seconds); };
        QCOMPARE(t.lblRunning.Caption(), line(1, 0));
        QCOMPARE(t.lblLeft.Caption(), left(10));
        QVERIFY(t.lblRunning.Visible() && t.lblLeft.Visible());
        now = now.addMSecs(3200);
        t.tmrLeft.tick();
        QCOMPARE(t.lblLeft.Caption(), left(7));
        pick(t, true);
        now = now.addMSecs(6800);
        t.Timer1.tick();  // the item's time is up: the next one
        QCOMPARE(t.lblRunning.Caption(), line(2, 1));
        QCOMPARE(t.lblLeft.Caption(), left(10));
        now = now.addSecs(60);
        t.tmrLeft.tick();
        QCOMPARE(t.lblLeft.Caption(), left(0));  // never below nought

        // Nothing beyond the design overlaps the design's controls.
        t.cmdProgress.setVisible(true);
        for (const tk::Control* added :
             {static_cast<tk::Control*>(&t.lblRunning), static_cast<tk::Control*>(&t.lblLeft),
              static_cast<tk::Control*>(&t.cmdProgress)}) {
            const QRect r = added->widget()->geometry();
            QVERIFY(t.client()->rect().contains(r));
            for (const tk::Control* c : t.controls()) {
                if (c == added || !c->widget() || c->widget()->parentWidget() != added->widget()->parentWidget())
                    continue;
                if (c->Name() == QLatin1String("Label9") || c->Name() == QLatin1String("Label10"))
                    continue;  // never shown
                if (c->Name().startsWith(QLatin1String("Data"))) continue;  // never shown
                QVERIFY2(!r.intersects(c->widget()->geometry()),
                         qPrintable(added->Name() + QStringLiteral(" over ") + c->Name()));
            }
        }
        t.cmdProgress.setVisible(false);

        // The evaluation: the line and the seconds go, the link comes.
        for (int i = 0; i < 19; ++i) t.Timer1.tick();
        QVERIFY(!t.running());
        QVERIFY(!t.lblRunning.Visible() && !t.lblLeft.Visible());
        QVERIFY(t.cmdProgress.Visible());
        QCOMPARE(t.cmdProgress.Caption(), i18n::extraText(i18n::Extra::ProgressLink, lang));

        // A sequential run without a limit, untimed: no limit, no seconds.
        t.beg(0).trigger();
        t.Command3.click();
        QCOMPARE(t.lblRunning.Caption(), i18n::extraText(i18n::Extra::RunningLineOpen, lang).arg(1).arg(0));
        QVERIFY(!t.lblLeft.Visible());
        QVERIFY(!t.cmdProgress.Visible());
    }

    // Damaged pages, found by the check on the store's own thread after the
    // launcher has shown: the file is kept aside as it was and the learner
    // told once, in the working language, naming both files; the next test
    // goes into the new file.
    void damagedFileFoundAfterTheLauncherShows() {
        testkit::Session s;
        takeTest([](int i) { return i < 3; });
        tk::Runtime::instance().reset();
        resetGlobals();  // the store closed as at the program's end
        QFile f(progressPath());
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.size() > 4096 * 3);
        QVERIFY(!QFile::exists(progressPath() + QStringLiteral("-wal")));
        f.seek(4096 * 2);  // the answers' first page
        f.write(QByteArray(64, '\x5a'));
        f.close();
        const QByteArray before = [&] {
            QFile r(progressPath());
            return r.open(QIODevice::ReadOnly) ? r.readAll() : QByteArray();
        }();

        Sptest& t = takeTest([](int i) { return i < 5; });
        QTRY_COMPARE(s.dialogs.callsOf(Kind::MsgBox).size(), std::size_t(1));
        const QString aside = progress().asidePath();
        QCOMPARE(progress().status(), history::Status::KeptAside);
        QVERIFY(aside.startsWith(progressPath() + QStringLiteral(".kept-")));
        QFile kept(aside);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), before);
        const auto told = s.dialogs.callsOf(Kind::MsgBox);
        QCOMPARE(told[0].prompt, i18n::extraText(i18n::Extra::ProgressKeptAside, i18n::kEnglish)
                                     .arg(QDir::toNativeSeparators(progressPath()), QDir::toNativeSeparators(aside)));
        t.Command6.click();
        Haladas& h = openProgress();
        testkit::settle();
        QCOMPARE(s.dialogs.callsOf(Kind::MsgBox).size(), std::size_t(1));  // once
        QCOMPARE(h.plot.points().size(), std::size_t(1));  // the test after the damage
    }

    // A data folder that cannot be written: told once, naming the file; the
    // test runs as always; the window says no history is kept.
    void withoutHistory() {
        testkit::Session s;
        const QString folder = QFileInfo(progressPath()).absolutePath();
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        Sptest& t = takeTest([](int i) { return i < 3; });
        QCOMPARE(t.Label18.Caption(), QStringLiteral("17/20"));
        // Said once the check on the store's own thread has answered.
        QTRY_COMPARE(s.dialogs.callsOf(Kind::MsgBox).size(), std::size_t(1));
        const auto told = s.dialogs.callsOf(Kind::MsgBox);
        QVERIFY(told[0].prompt.contains(QDir::toNativeSeparators(progressPath())));
        QCOMPARE(told[0].title, QStringLiteral("Progress"));
        t.Command6.click();
        Haladas& h = openProgress();
        QCOMPARE(s.dialogs.callsOf(Kind::MsgBox).size(), std::size_t(1));  // once
        QVERIFY(h.lblNoHistory.Visible());
        QVERIFY(!h.cmdExport.Enabled());
        QVERIFY(h.plot.points().empty());
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

QTEST_MAIN(TestProgress)
#include "tst_progress.moc"
