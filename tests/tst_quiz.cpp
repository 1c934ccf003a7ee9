// The quiz layer without a window or a display: whole test and practice runs
// over a bank, the score, the failed-item record, the review's walk, the
// answer event and the contracts.

#include <QTest>

#include "bankfixture.h"
#include "core/contract.h"
#include "itembank/selection.h"
#include "quiz/failed.h"
#include "quiz/item.h"
#include "quiz/review.h"
#include "quiz/run.h"

using quiz::Mode;

namespace {

// n items; the right letter cycles B, C, D, A; order keys 1..n.
std::vector<itembank::Item> bank(int n) {
    // Item i gets letters[i % 4], so items 1, 2, 3, 4 have right letters B, C, D, A, and the
    // fourth fixture argument 1 + i % 3 cycles 2, 3, 1 from item 1 on.
    std::vector<itembank::Item> items;
    const char* letters[] = {"A", "B", "C", "D"};
    for (int i = 1; i <= n; ++i) items.push_back(bankfixture::item(i, "1", "0", 1 + i % 3, i, letters[i % 4]));
    return items;
}

// Everything the listeners hear.
struct Heard : quiz::AnswerListener {
    // The listener is registered for exactly the lifetime of the object, so a Heard declared at
    // the top of a test records only that test's events and is removed before the next test runs.
    Heard() { quiz::addListener(this); }
    ~Heard() override { quiz::removeListener(this); }
    void runStarted(const quiz::RunInfo& r) override { started.push_back(r); }
    void answered(const quiz::Answer& a) override { answers.push_back(a); }
    void runEnded(const quiz::RunInfo& r) override { ended.push_back(r); }
    std::vector<quiz::RunInfo> started, ended;
    std::vector<quiz::Answer> answers;
};

// A test run played as the test window plays it, on its own values.
struct Player {
    // The database and the two dynasets are opened once per Player, and a second play on the same
    // Player reuses them; only the table used for random draws is reopened on every draw.
    explicit Player(const QString& path) : db(db::DBEngine::OpenDatabase(path)) {
        items = db->OpenDynaset(QStringLiteral("test1"));
        hiba = db->OpenDynaset(QStringLiteral("hiba1"));
    }
    // A limit of 0 means an unlimited run that only ends through evaluate(). Non-random modes
    // rewind items to its first record before starting, so every sequential or timed run begins at
    // the bank's first item.
    void start(Mode mode, int limit = 0, int delayMs = 0) {
        v.sentenceCount = limit;
        v.delayMs = delayMs;
        if (mode != Mode::Random) items->MoveFirst();
        run.start(quiz::Activity::Test, mode, QString());
        run.show(mode == Mode::Random ? draw() : quiz::itemFrom(*items));
    }
    quiz::Item draw() {
        // maxSorszam is passed by reference and stays set after the first draw. The generator
        // yields (seed++ % 97) / 97, a fraction from 0 to 96/97; with seed 7 the first is 7/97,
        // about 0.072. The " " argument gives drawn items the leading blank that the random test
        // checks for.
        table = db->OpenTable(QStringLiteral("test1"));
        table->setIndex(QStringLiteral("sorszam"));
        itembank::drawItem(*table, maxSorszam, [this] { return float(seed++ % 97) / 97.0f; });
        return quiz::itemFrom(*table, QStringLiteral(" "));
    }
    void pick(bool right) {
        // The right letter becomes an index from 0 to 3. A wrong pick takes the next index modulo
        // 4: for right "D" (3), the wrong pick is 0, that is "A".
        const int r = run.item().right.at(0).unicode() - 'A';
        run.pick(right ? r : (r + 1) % 4);
    }
    void record(const quiz::Item& item, const QString& pick) {
        // With failWrites set, the callback throws before writing anything to hiba1.
        if (failWrites) throw qz::Error(qz::ErrLocked, QStringLiteral("in use"));
        quiz::recordFailed(*db, *hiba, item, pick);
    }
    void tally() {
        // run.tally is given record as the callback for a failed item, which is why each wrong or
        // unpicked item becomes one row in hiba1.
        run.tally([this](const quiz::Item& i, const QString& p) { record(i, p); });
    }
    // Next (or a tick): scores the item; the next one, or the evaluation after
    // the last sentence (false).
    bool next(Mode mode) {
        // The current item is scored before the limit is checked, so the last item of a limited
        // run is counted and then the run ends. If the tally throws, for example on a locked bank,
        // nothing below runs and the run stays on the same item.
        tally();
        if (run.atLimit()) {
            run.end();
            return false;
        }
        quiz::Item item;
        if (mode == Mode::Random) {
            item = draw();
        } else {
            // This throws after the tally has already scored the item, which is the case
            // advanceFailingHalfWay_scoresTheItemOnce relies on.
            if (failMoves) throw qz::Error(qz::ErrEngine, QStringLiteral("the next item cannot be read"));
            items->MoveNext();
            // Wrapping to the first record lets a run longer than the bank go round it; a 400-item
            // run over 30 items passes the end 13 times.
            if (items->isEOF()) items->MoveFirst();
            item = quiz::itemFrom(*items);
        }
        // The flag is false only for random runs; the random test expects shownNo to stay at 1
        // while itemNo reaches 20.
        run.advance(mode != Mode::Random);
        run.show(item);
        return true;
    }
    // The evaluation button of an unlimited run.
    void evaluate() {
        tally();
        run.end();
    }
    // Plays a whole run of n items, the first `right` of them right.
    void play(Mode mode, int n, int right, int limit) {
        // Every item except the last is followed by a next() that must return true. Example:
        // play(Sequential, 20, 17, 20) picks right 17 times, makes 19 successful next() calls, and
        // the final next() scores item 20 and ends the run, returning false.
        start(mode, limit);
        for (int i = 0; i < n; ++i) {
            pick(i < right);
            if (i + 1 < n) QVERIFY(next(mode));
        }
        if (limit > 0) QVERIFY(!next(mode));
        else evaluate();
    }

    // Members are initialised in declaration order, so v exists before run is built from
    // v.values().
    std::shared_ptr<db::Database> db;
    std::shared_ptr<db::Recordset> items, hiba, table;
    quiz::OwnValues v;
    quiz::Run run{v.values()};
    // Zero until the first draw sets it.
    std::int16_t maxSorszam = 0;
    unsigned seed = 7;
    bool failWrites = false;
    bool failMoves = false;
};

struct Row {
    QString hiba, mondat, a, d, felelet1, felelet2;
};
// A fresh database handle reads what the run has written. MoveFirst followed by the MoveNext in
// the loop header skips the first row, so only the rows after it are returned, in table order.
std::vector<Row> failedRows(const QString& path) {
    auto rs = db::DBEngine::OpenDatabase(path)->OpenDynaset(QStringLiteral("hiba1"));
    std::vector<Row> rows;
    rs->MoveFirst();
    for (rs->MoveNext(); !rs->isEOF(); rs->MoveNext()) {
        auto f = [&](const char* n) { return rs->field(QString::fromLatin1(n)).toString(); };
        rows.push_back({f("hiba"), f("mondat"), f("a"), f("d"), f("felelet1"), f("felelet2")});
    }
    return rows;
}

}  // namespace

class TestQuiz : public QObject {
    Q_OBJECT

private slots:
    // The test clock captures locals of one test by reference, so it has to be cleared after every
    // test before those locals are gone.
    void cleanup() { quiz::setClockForTests(nullptr); }
    void score_roundsHalfToEven_data();
    void score_roundsHalfToEven();
    void sequential_17of20_recordsTheFailedItemsInScoringOrder();
    void random_itemsCarryTheLeadingBlankAndNumberByItem();
    void timed_unpickedItemsScoreZero();
    void advanceFailingHalfWay_scoresTheItemOnce();
    void failedRecord_countsNothingAndIsTriedAgain();
    void twoRunsWithoutAReview_rowsFollowOneAnother();
    void practice_firstPickOfEachShowingIsTold();
    void review_walkPositionAndRepick();
    void contracts_holdInThisBuild();
};

// A limit of 0 makes the run unlimited, so those rows end through evaluate() rather than by
// reaching the limit.
void TestQuiz::score_roundsHalfToEven_data() {
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("pct");
    QTest::newRow("17 of 20") << 17 << 20 << 20 << 85;
    QTest::newRow("39 of 40") << 39 << 40 << 40 << 98;   // 97.5: to the even 98
    QTest::newRow("37 of 40") << 37 << 40 << 40 << 92;   // 92.5: to the even 92
    QTest::newRow("1 of 40") << 1 << 40 << 0 << 2;       // 2.5: to the even 2
    QTest::newRow("399 of 400") << 399 << 400 << 0 << 100;  // 99.75
    QTest::newRow("0 of 1") << 0 << 1 << 0 << 0;
}

// Whole runs over a bank of 30 items (a run of 400 goes round it).
void TestQuiz::score_roundsHalfToEven() {
    // With a bank of 30 items, the 40- and 400-item rows wrap around the bank. Each row checks the
    // run's own score, counts and failed rows against quiz::percentHalfEven on the same numbers.
    QFETCH(int, right);
    QFETCH(int, items);
    QFETCH(int, limit);
    QFETCH(int, pct);
    bankfixture::TempBank b(bank(30));
    Player p(b.path());
    p.play(Mode::Sequential, items, right, limit);
    QCOMPARE(int(p.v.scorePct), pct);
    QCOMPARE(p.run.info().scored, items);
    QCOMPARE(p.v.rightCount, right);
    QCOMPARE(p.v.itemNo, items);
    QCOMPARE(int(failedRows(b.path()).size()), items - right);
    QCOMPARE(int(quiz::percentHalfEven(right, items)), pct);
}

void TestQuiz::sequential_17of20_recordsTheFailedItemsInScoringOrder() {
    bankfixture::TempBank b(bank(30));
    Heard heard;
    // The clock returns t0 plus ms. ms grows by 1500 before each next(), so every answer after the
    // first reports 1500 ms on its item.
    QDateTime t0 = QDateTime(QDate(2026, 1, 5), QTime(9, 0));
    qint64 ms = 0;
    quiz::setClockForTests([&] { return t0.addMSecs(ms); });
    Player p(b.path());
    p.start(Mode::Sequential, 20);
    QCOMPARE(heard.started.size(), std::size_t(1));
    QCOMPARE(heard.started[0].sentenceLimit, 20);
    std::vector<quiz::Item> failed;
    for (int i = 0; i < 20; ++i) {
        const bool right = i % 7 != 3;  // items 4, 11 and 18 wrong
        p.pick(right);
        // The item is copied before next() replaces it, so the stored rows can be compared field
        // by field with what was actually shown.
        if (!right) failed.push_back(p.run.item());
        ms += 1500;
        if (i < 19) QVERIFY(p.next(Mode::Sequential));
    }
    QVERIFY(!p.next(Mode::Sequential));  // the 20th scored, then the evaluation
    QCOMPARE(p.v.rightCount, 17);
    QCOMPARE(int(p.v.scorePct), 85);
    QCOMPARE(p.v.shownNo, 20);
    QVERIFY(!p.run.running());

    // Rows follow scoring order: mondat is the sentence, a the first option, felelet1 the
    // solution, felelet2 the right letter and hiba the wrong pick. Sequential items carry no
    // leading blank, as the check of rows[0] shows.
    const auto rows = failedRows(b.path());
    QCOMPARE(rows.size(), std::size_t(3));
    for (std::size_t i = 0; i < 3; ++i) {
        QCOMPARE(rows[i].mondat, failed[i].sentence);
        QCOMPARE(rows[i].a, failed[i].options[0]);
        QCOMPARE(rows[i].felelet1, failed[i].solution);
        QCOMPARE(rows[i].felelet2, failed[i].right);
        QVERIFY(rows[i].hiba != rows[i].felelet2 && quiz::isPick(rows[i].hiba));
    }
    QCOMPARE(rows[0].mondat, QStringLiteral("Mondat 4 _____."));

    // Once per scored item, after its verdict, with the time on the item.
    QCOMPARE(heard.answers.size(), std::size_t(20));
    // answers[3] is the fourth item, serial 4, the first wrong one. answers[19].run carries the
    // totals as they stand after the final verdict.
    QCOMPARE(heard.answers[3].right, false);
    QCOMPARE(heard.answers[3].item.serial, 4);
    QCOMPARE(heard.answers[19].run.scored, 20);
    QCOMPARE(heard.answers[19].run.right, 17);
    QCOMPARE(heard.answers[5].msOnItem, 1500);
    QCOMPARE(heard.ended.size(), std::size_t(1));
    QCOMPARE(heard.ended[0].scorePct, 85);
    // The ended event carries the same id as the started one, which ties all the events of a run
    // together.
    QVERIFY(heard.ended[0].finished.isValid());
    QCOMPARE(heard.ended[0].id, heard.started[0].id);
}

void TestQuiz::random_itemsCarryTheLeadingBlankAndNumberByItem() {
    bankfixture::TempBank b(bank(30));
    Player p(b.path());
    p.start(Mode::Random, 20);
    for (int i = 0; i < 20; ++i) {
        // Drawn items carry the leading blank on the sentence and the options but not on the right
        // letter, so letter comparisons still work.
        QVERIFY(p.run.item().sentence.startsWith(QLatin1Char(' ')));
        QVERIFY(p.run.item().options[3].startsWith(QLatin1Char(' ')));
        QVERIFY(!p.run.item().right.startsWith(QLatin1Char(' ')));
        p.pick(false);
        // The result is ignored because the 20th call returns false after ending the run.
        p.next(Mode::Random);
    }
    QCOMPARE(p.v.itemNo, 20);
    QCOMPARE(p.v.shownNo, 1);  // a random run numbers by the item number
    QCOMPARE(int(p.v.scorePct), 0);
    const auto rows = failedRows(b.path());
    QCOMPARE(rows.size(), std::size_t(20));
    QVERIFY(rows[0].mondat.startsWith(QLatin1Char(' ')) && rows[0].d.startsWith(QLatin1Char(' ')));
}

void TestQuiz::timed_unpickedItemsScoreZero() {
    bankfixture::TempBank b(bank(30));
    Heard heard;
    Player p(b.path());
    // Each next() here stands for a timer tick. The first item alone is picked right, so the score
    // is 1 of 20, or 5%, and the 19 unpicked items are stored with kNoPick in hiba.
    p.start(Mode::Timed, 20, 10000);
    QCOMPARE(heard.started.at(0).delayMs, 10000);
    for (int i = 0; i < 20; ++i) {
        if (i == 0) p.pick(true);  // the rest run out of time
        p.next(Mode::Timed);
    }
    QVERIFY(!p.run.running());
    QCOMPARE(int(p.v.scorePct), 5);
    const auto rows = failedRows(b.path());
    QCOMPARE(rows.size(), std::size_t(19));
    for (const Row& r : rows) QCOMPARE(r.hiba, quiz::kNoPick);
    // answers[1] belongs to the second item, which timed out unpicked.
    QCOMPARE(heard.answers.at(1).pick, quiz::kNoPick);
}

// The item is scored; reading the next one fails: the retry scores nothing
// again, and the run goes on from the same item.
void TestQuiz::advanceFailingHalfWay_scoresTheItemOnce() {
    bankfixture::TempBank b(bank(30));
    Heard heard;
    Player p(b.path());
    p.start(Mode::Sequential, 20);
    p.pick(false);
    p.failMoves = true;
    // The first call scores item 1 and then fails reading the next item. The second call fails the
    // same way without scoring item 1 again, so itemNo stays 1. Once the failure is removed, the
    // run advances to item 2 with one scored item, one answer and one row.
    QVERIFY_THROWS_EXCEPTION(qz::Error, p.next(Mode::Sequential));
    QVERIFY(p.run.scored());
    QVERIFY_THROWS_EXCEPTION(qz::Error, p.next(Mode::Sequential));
    QCOMPARE(p.v.itemNo, 1);
    p.failMoves = false;
    QVERIFY(p.next(Mode::Sequential));
    QCOMPARE(p.v.itemNo, 2);
    QCOMPARE(p.run.info().scored, 1);
    QCOMPARE(heard.answers.size(), std::size_t(1));
    QCOMPARE(failedRows(b.path()).size(), std::size_t(1));
}

// Another program holds the bank: the failed item is not written, not
// counted, and is scored (and written once) at the next try.
void TestQuiz::failedRecord_countsNothingAndIsTriedAgain() {
    bankfixture::TempBank b(bank(30));
    Heard heard;
    Player p(b.path());
    p.start(Mode::Sequential, 20);
    p.pick(false);
    const QString picked = p.run.picked();
    {
        // The lock is held only inside this block, so it is released before the retry below. While
        // it is held, writing the failed row throws, and the item is neither scored, counted nor
        // heard.
        bankfixture::OtherProgramLock lock(b.path());
        QVERIFY_THROWS_EXCEPTION(qz::Error, p.next(Mode::Sequential));
    }
    QVERIFY(!p.run.scored());
    QCOMPARE(p.run.picked(), picked);  // the pick stays for the retry
    QVERIFY(heard.answers.empty());
    QCOMPARE(failedRows(b.path()).size(), std::size_t(0));
    QVERIFY(p.next(Mode::Sequential));
    const auto rows = failedRows(b.path());
    QCOMPARE(rows.size(), std::size_t(1));
    QCOMPARE(rows[0].hiba, picked);
    QCOMPARE(heard.answers.size(), std::size_t(1));
}

void TestQuiz::twoRunsWithoutAReview_rowsFollowOneAnother() {
    // No review runs between the two plays, so their failed rows build up in hiba1: 2 from the
    // first run, then 3 from the second. start() resets the counts, and each run gets its own id.
    bankfixture::TempBank b(bank(30));
    Heard heard;
    Player p(b.path());
    p.play(Mode::Sequential, 20, 18, 20);
    QCOMPARE(int(p.v.scorePct), 90);
    p.play(Mode::Random, 20, 17, 20);
    QCOMPARE(p.v.rightCount, 17);  // counted afresh
    QCOMPARE(int(p.v.scorePct), 85);
    const auto rows = failedRows(b.path());
    QCOMPARE(rows.size(), std::size_t(5));
    QVERIFY(!rows[1].mondat.startsWith(QLatin1Char(' ')));  // the first run's
    QVERIFY(rows[2].mondat.startsWith(QLatin1Char(' ')));   // the second's, drawn
    QCOMPARE(heard.answers.size(), std::size_t(40));
    QCOMPARE(heard.ended.size(), std::size_t(2));
    QVERIFY(heard.ended[0].id != heard.ended[1].id);
    QCOMPARE(heard.answers.back().run.id, heard.ended[1].id);
}

void TestQuiz::practice_firstPickOfEachShowingIsTold() {
    // The practice runs over the bank(10) items selected by szint = 2.
    bankfixture::TempBank b(bank(10));
    Heard heard;
    auto db = b.open();
    auto sel = itembank::selectItems(*db, QStringLiteral("szint = 2"));
    quiz::OwnValues v;
    quiz::Run run(v.values());
    sel->MoveFirst();
    run.show(quiz::itemFrom(*sel, QStringLiteral(" ")));
    // A pick made before start() is judged but not reported to the listeners.
    run.pick(0);  // before Start: judged, not told
    QVERIFY(heard.answers.empty());
    run.start(quiz::Activity::Practice, Mode::Sequential, QStringLiteral("szint = 2"));
    QCOMPARE(v.itemNo, 1);
    run.show(quiz::itemFrom(*sel, QStringLiteral(" ")));
    const QString right = run.item().right;
    // This pick is wrong on purpose: index 1 if the right letter is "A", otherwise index 0.
    QVERIFY(!run.pick(right == QStringLiteral("A") ? 1 : 0));
    QVERIFY(run.pick(right.at(0).unicode() - 'A'));
    QVERIFY(run.verdict());
    QCOMPARE(heard.answers.size(), std::size_t(1));  // the second pick is not told
    QCOMPARE(heard.answers[0].right, false);
    QCOMPARE(heard.answers[0].run.activity, quiz::Activity::Practice);
    QCOMPARE(heard.answers[0].run.criterion, QStringLiteral("szint = 2"));
    sel->MoveNext();
    // Here show() comes before advance(), the reverse of Player::next; the test still expects the
    // pick to be reported and itemNo to reach 2.
    run.show(quiz::itemFrom(*sel, QStringLiteral(" ")));
    run.advance();
    run.pick(2);
    QCOMPARE(heard.answers.size(), std::size_t(2));
    QCOMPARE(v.itemNo, 2);
    QCOMPARE(v.rightCount, 0);  // a practice scores nothing
    // After reset() no item is on screen, so any pick counts as wrong.
    run.reset();
    QVERIFY(!run.pick(0));  // nothing on screen: wrong
}

void TestQuiz::review_walkPositionAndRepick() {
    // Three rows are written with the guess "B" and the right letters "C", "b" and "A". The walk
    // is given a function that returns the view, and a reference to shownNo, which start() resets
    // from 17 to 1; failedCount leaves the placeholder row out.
    bankfixture::TempBank b(bank(30));
    auto db = b.open();
    auto hiba = db->OpenDynaset(QStringLiteral("hiba1"));
    quiz::Item item;
    item.sentence = QStringLiteral("Hiba & _____.");
    item.options = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"), QStringLiteral("w")};
    item.solution = QStringLiteral("Megoldás");
    for (const char* right : {"C", "b", "A"}) {
        item.right = QString::fromLatin1(right);
        quiz::recordFailed(*db, *hiba, item, QStringLiteral("B"));
    }
    auto view = db->OpenDynaset(QStringLiteral("hiba1"));
    int shownNo = 17;
    quiz::Review walk([&] { return view; }, shownNo);
    walk.start();
    QCOMPARE(walk.failedCount(), 3L);
    QCOMPARE(shownNo, 1);
    QCOMPARE(walk.position(), QStringLiteral("1"));
    QCOMPARE(walk.guess(), QStringLiteral("B"));
    QCOMPARE(walk.item().sentence, item.sentence);
    QVERIFY(!walk.pick(0));
    QVERIFY(walk.pick(2));
    QCOMPARE(walk.picked(), QStringLiteral("C"));

    // forward(), last() and first() move without changing shownNo, while each next() adds one to
    // it, taking it from 1 to 3. On the second row, pick 1 ("B") fails against "b", so the letter
    // comparison is case-sensitive.
    QVERIFY(!walk.previous());  // never onto the placeholder
    QVERIFY(walk.forward());
    QVERIFY(!walk.pick(1));  // "B" is not "b"
    QVERIFY(walk.last());
    QVERIFY(!walk.forward());
    QCOMPARE(walk.position(), QStringLiteral("3"));
    QVERIFY(walk.first());
    QCOMPARE(walk.position(), QStringLiteral("1"));
    QVERIFY(walk.next() && walk.next());
    QCOMPARE(shownNo, 3);
    QVERIFY(!walk.next());  // past the last: no item, no position
    QVERIFY(!walk.hasItem());
    QCOMPARE(walk.position(), QString());
    QVERIFY(!walk.pick(0));
    walk.start();  // again from the first
    QCOMPARE(walk.position(), QStringLiteral("1"));
}

// Each line breaks a precondition: percentHalfEven needs at least one scored item and no more
// right answers than items, pick indexes go from 0 to 3, and end() needs something to evaluate.
void TestQuiz::contracts_holdInThisBuild() {
    QVERIFY_THROWS_EXCEPTION(qz::ContractBroken, QZ_ASSERT(1 + 1 == 3));
    QVERIFY_THROWS_EXCEPTION(qz::ContractBroken, quiz::percentHalfEven(0, 0));  // nothing scored
    QVERIFY_THROWS_EXCEPTION(qz::ContractBroken, quiz::percentHalfEven(3, 2));
    quiz::OwnValues v;
    quiz::Run run(v.values());
    QVERIFY_THROWS_EXCEPTION(qz::ContractBroken, run.pick(4));
    QVERIFY_THROWS_EXCEPTION(qz::ContractBroken, run.end());  // an evaluation of nothing
    // An item number scored twice: the counters were moved behind the run's back.
    run.start(quiz::Activity::Test, Mode::Sequential, QString());
    run.show(quiz::Item{});
    run.tally([](const quiz::Item&, const QString&) {});
    run.show(quiz::Item{});
    QVERIFY_THROWS_EXCEPTION(qz::ContractBroken, run.tally([](const quiz::Item&, const QString&) {}));
    bankfixture::TempBank b(bank(3));
    auto db = b.open();
    auto hiba = db->OpenDynaset(QStringLiteral("hiba1"));
    // Recording an empty item also breaks a contract. isPick accepts "D" and "0" but rejects "E"
    // and the empty string.
    QVERIFY_THROWS_EXCEPTION(qz::ContractBroken, quiz::recordFailed(*db, *hiba, quiz::Item{}, QStringLiteral("a")));
    QVERIFY(quiz::isPick(QStringLiteral("D")) && quiz::isPick(QStringLiteral("0")));
    QVERIFY(!quiz::isPick(QStringLiteral("E")) && !quiz::isPick(QString()));
}

// The GUI-less test main fits this file, which needs no window or display.
QTEST_GUILESS_MAIN(TestQuiz)
#include "tst_quiz.moc"
