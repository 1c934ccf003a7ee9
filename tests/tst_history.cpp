// The progress store without a window: what it records from the answer
// event, the mistakes rule by the learner's dates, the migration of an older
// file, the files it refuses or cannot use, a kill at any moment, and the CSV.

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTest>
#include <sqlite3.h>
#include <csignal>
#include <future>

#include "history/store.h"
#include "historykit.h"

using historykit::item;
using historykit::Run;

namespace {

// A store that hears the answer event while it lives.
struct Listening {
    // The store is built before it is registered, and the destructor unregisters it before the
    // member is destroyed, so the answer event never reaches a store that is gone.
    explicit Listening(const QString& path) : store(path) { quiz::addListener(&store); }
    ~Listening() { quiz::removeListener(&store); }
    history::Store store;
};

// SQL run on a file as another program would.
void sql(const QString& path, const QString& statements) {
    // sqlite3_open creates the file when it is absent, which is how the rows below get a foreign
    // file. The handle is closed before QVERIFY2, because a failed check returns from this
    // function at once.
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, statements.toUtf8().constData(), nullptr, nullptr, &err);
    // The message is copied before sqlite3_free releases the text it points to.
    const QString msg = QString::fromUtf8(err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
    QVERIFY2(rc == SQLITE_OK, qPrintable(msg));
}

// Gives the first column of the first row as text. A query that fails to prepare, or yields no
// row, gives an empty string.
QString scalar(const QString& path, const char* query) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    QString out;
    if (sqlite3_prepare_v2(db, query, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

QByteArray contents(const QString& path) {
    QFile f(path);
    // A missing or unreadable file reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sorted so a comparison does not depend on the order the store returns items in.
QList<int> serials(const std::vector<history::ItemRecord>& items) {
    QList<int> out;
    for (const auto& i : items) out << i.serial;
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

class TestHistory : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // The time the quiz's clock hook reports. It changes only through at(), so a test moves time
    // forward step by step.
    QDateTime clock;
    QString file() const { return dir.filePath(QStringLiteral("progress.sqlite")); }
    // The ISO strings carry no offset, so the times are local times.
    void at(const QString& when) { clock = QDateTime::fromString(when, Qt::ISODate); }

private slots:
    // Runs before each test function. Deleting the database and its -wal and -shm companions means
    // no test sees another's rows. It also resets the clock to 2026-03-02 10:00.
    void init() {
        QFile::remove(file());
        QFile::remove(file() + QStringLiteral("-wal"));
        QFile::remove(file() + QStringLiteral("-shm"));
        at(QStringLiteral("2026-03-02T10:00:00"));
        quiz::setClockForTests([this] { return clock; });
    }
    // Removes the hook, so nothing keeps calling a lambda that captured this object.
    void cleanup() { quiz::setClockForTests({}); }

    // Worked numbers: the test has 20 answers and those with i > 5 are right, so 15 are right and
    // the score is 75. Items 1 to 10 are under "a". That gives 10 answers and 5 right from the
    // test. The practice and the unfinished run each add one right "a" answer, so "a" has 12
    // answers and 7 right.
    void recordsTestsTopicsAndItems() {
        Listening l(file());
        QCOMPARE(l.store.status(), history::Status::Ready);
        Run first(1, quiz::Activity::Test, quiz::Mode::Random, QStringLiteral("kulcs1 = '1'"));
        for (int i = 1; i <= 20; ++i) first.answer(item(i, "1", i <= 10 ? "a" : "b"), i > 5);
        at(QStringLiteral("2026-03-02T10:12:00"));
        first.end();
        at(QStringLiteral("2026-03-03T18:00:00"));
        Run practice(2, quiz::Activity::Practice);
        practice.answer(item(3, "1", "a"), true);
        Run unfinished(3);
        unfinished.answer(item(4, "1", "a"), true);

        const auto tests = l.store.tests();
        QCOMPARE(tests.size(), std::size_t(1));  // practice and a test never ended are not tests
        QCOMPARE(tests[0].items, 20);
        QCOMPARE(tests[0].right, 15);
        QCOMPARE(tests[0].score, 75);
        QCOMPARE(tests[0].mode, quiz::Mode::Random);
        QCOMPARE(tests[0].started, QDateTime::fromString(QStringLiteral("2026-03-02T10:00:00"), Qt::ISODate));
        QCOMPARE(tests[0].finished, QDateTime::fromString(QStringLiteral("2026-03-02T10:12:00"), Qt::ISODate));

        // Topics: every answer counts, the practice's first picks too; "recent"
        // from the day given.
        const auto pairs = l.store.pairs(QDate(2026, 3, 3));
        // Recent counts from 2026-03-03. Only the practice and unfinished answers at 18:00 that
        // day fall in it, hence 2 and 2, and last equals that clock.
        QCOMPARE(pairs.size(), std::size_t(2));
        const auto& a = pairs[0].key2 == QLatin1String("a") ? pairs[0] : pairs[1];
        QCOMPARE(a.answers, 12);
        QCOMPARE(a.right, 7);
        QCOMPARE(a.recentAnswers, 2);
        QCOMPARE(a.recentRight, 2);
        QCOMPARE(a.last, clock);

        const auto weakest = l.store.weakestItems(3);
        QCOMPARE(weakest.size(), std::size_t(3));
        QCOMPARE(weakest[0].failures, 1);
        QCOMPARE(weakest[0].sentence, QStringLiteral("Mondat %1 _____.").arg(weakest[0].serial));
        // Items 1 to 5 failed in the test. Items 3 and 4 got one right answer afterwards, on a
        // single day, so all five remain.
        QCOMPARE(serials(l.store.mistakes()), (QList<int>{1, 2, 3, 4, 5}));

        // Clearing forgets all of it, and recording goes on.
        l.store.clear();
        QVERIFY(l.store.tests().empty());
        QVERIFY(l.store.mistakes().empty());
        Run after(4);
        after.answer(item(9), false);
        QCOMPARE(serials(l.store.mistakes()), QList<int>{9});
    }

    // An item leaves the mistakes once answered right on two different days
    // after its last failure; the random run's blank and the serial number do
    // not make another item, an edited text does.
    void mistakesRule() {
        Listening l(file());
        // Item 7 fails at 10:00 on 2026-03-02. Both right answers that follow fall on that same
        // date.
        Run run(1);
        run.answer(item(7), false);
        at(QStringLiteral("2026-03-02T11:00:00"));
        run.answer(item(7), true);
        at(QStringLiteral("2026-03-02T23:59:00"));
        run.answer(item(7), true);
        QCOMPARE(serials(l.store.mistakes()), QList<int>{7});  // two right answers, one day

        // Two minutes past midnight is a second date after the failure. The right answer here,
        // given with a changed serial and padded options, still counts toward the same
        // fingerprint, so item 7 leaves.
        at(QStringLiteral("2026-03-03T00:01:00"));
        quiz::Item blanked = item(7);
        blanked.serial = 70;  // renumbered in the bank
        for (QString& o : blanked.options) o.prepend(QLatin1Char(' '));
        QCOMPARE(history::fingerprint(blanked), history::fingerprint(item(7)));
        run.answer(blanked, true);
        QVERIFY(l.store.mistakes().empty());

        at(QStringLiteral("2026-03-09T09:00:00"));
        // The failure on 2026-03-09 starts the count anew.
        run.answer(item(7), false);  // failed again: the count starts anew
        QCOMPARE(serials(l.store.mistakes()), QList<int>{7});

        quiz::Item edited = item(7);
        edited.options[2] = QStringLiteral("other");
        QVERIFY(history::fingerprint(edited) != history::fingerprint(item(7)));
        // The edited item is right on the 9th and the 10th. Those answers belong to its own
        // fingerprint, so the original item 7 keeps its failure and is listed once.
        run.answer(edited, true);
        at(QStringLiteral("2026-03-10T09:00:00"));
        run.answer(edited, true);
        QCOMPARE(serials(l.store.mistakes()), QList<int>{7});  // the edited item is another one
    }

    // A file of version 1 (texts apart, no sums) is brought up to date and
    // answers as if it had been recorded now.
    void migratesFromVersion1() {
        QString make;
        // The version 1 schema comes from the store's own statements, so the test file matches
        // what that version wrote.
        for (const QString& s : history::schemaStatements(1)) make += s + QStringLiteral(";\n");
        const qint64 d1 = QDateTime::fromString(QStringLiteral("2026-03-01T10:00:00"), Qt::ISODate).toMSecsSinceEpoch();
        // One day in milliseconds. The answers below sit on d1, d1 + 1 day and d1 + 2 days,
        // matching their date strings.
        const qint64 day = 86400000;
        const qint64 fpA = history::fingerprint(item(1)), fpB = history::fingerprint(item(2));
        // Item 1 fails on 03-01 and is right on 03-02 and 03-03, so after migration it is no
        // mistake. Item 2 fails once, and its sentence lives only in the texts table. The
        // application id marks the file as the store's own.
        make += QStringLiteral(
                    "INSERT INTO runs VALUES (1, 1, %1, %2, 16, 'bank', 0, '', 20, 0, 4, 2, 50);"
                    "INSERT INTO answers VALUES (1, 1, %1, '2026-03-01', 1, '1', 'a', 1, %3, 'B', 'A', 0, 10);"
                    "INSERT INTO answers VALUES (2, 1, %1 + %4, '2026-03-02', 1, '1', 'a', 1, %3, 'A', 'A', 1, 10);"
                    "INSERT INTO answers VALUES (3, 1, %1 + 2 * %4, '2026-03-03', 1, '1', 'a', 1, %3, 'A', 'A', 1, 10);"
                    "INSERT INTO answers VALUES (4, 1, %1, '2026-03-01', 2, '2', '', 2, %5, 'C', 'A', 0, 10);"
                    "INSERT INTO texts VALUES (%5, 'Mondat 2 _____.');"
                    "PRAGMA application_id = %6; PRAGMA user_version = 1;")
                    .arg(d1)
                    .arg(d1 + 600000)
                    .arg(fpA)
                    .arg(day)
                    .arg(fpB)
                    .arg(history::Store::kApplicationId);
        sql(file(), make);

        Listening l(file());
        QCOMPARE(l.store.status(), history::Status::Ready);
        // Opening raises user_version from 1 to 2.
        QCOMPARE(scalar(file(), "PRAGMA user_version"), QStringLiteral("2"));
        const auto mistakes = l.store.mistakes();
        QCOMPARE(serials(mistakes), QList<int>{2});
        QCOMPARE(mistakes[0].sentence, QStringLiteral("Mondat 2 _____."));
        QCOMPARE(l.store.tests().size(), std::size_t(1));
        // From 2026-03-02 only the answers on the 2nd and 3rd are recent, hence 2 of the 4.
        const auto pairs = l.store.pairs(QDate(2026, 3, 2));
        QCOMPARE(pairs.size(), std::size_t(2));
        QCOMPARE(pairs[0].answers + pairs[1].answers, 4);
        QCOMPARE(pairs[0].recentAnswers + pairs[1].recentAnswers, 2);
        // The sums go on from where the migration left them.
        Run run(9);
        // The new failure lands on the migrated fingerprint of item 1, so the list becomes {1, 2}.
        run.answer(item(1), false);
        QCOMPARE(serials(l.store.mistakes()), (QList<int>{1, 2}));
    }

    // A damaged, foreign or hostile file is kept aside as it was and a new
    // store is started; the learner is told where it went.
    void keepsAsideWhatItCannotTrust_data() {
        QTest::addColumn<QString>("setup");
        // A CSV header, not a database.
        QTest::newRow("not SQLite") << QStringLiteral("text");
        // Written on a fresh path, so the file holds only this foreign table.
        QTest::newRow("another program's") << QStringLiteral("CREATE TABLE notes(x);");
        QTest::newRow("a trigger") << QStringLiteral(
            "CREATE TRIGGER t AFTER INSERT ON answers BEGIN DELETE FROM runs; END;");
        QTest::newRow("a view") << QStringLiteral("CREATE VIEW v AS SELECT * FROM runs;");
        QTest::newRow("a huge row") << QStringLiteral(
            "PRAGMA ignore_check_constraints = 1; INSERT INTO runs VALUES (100, 1, 0, 0, 16, 'b', 0, "
            "printf('%.*c', 2000000, 'x'), 0, 0, 0, 0, 0);");
        // Overwrites bytes in a file the store wrote itself.
        QTest::newRow("damaged pages") << QStringLiteral("damage");
    }
    void keepsAsideWhatItCannotTrust() {
        QFETCH(QString, setup);
        if (setup == QLatin1String("text")) {
            QFile f(file());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("started,finished\n");
        } else if (setup.startsWith(QLatin1String("CREATE TABLE notes"))) {
            sql(file(), setup);
        } else {
            {
                // A real store writes 400 answers first, so the file spans enough pages for the
                // damage and has real tables for the trigger, view and row.
                Listening l(file());
                Run run(1);
                for (int i = 1; i <= 400; ++i) run.answer(item(i), i % 2);
                run.end();
            }
            if (setup == QLatin1String("damage")) {
                QFile f(file());
                QVERIFY(f.open(QIODevice::ReadWrite));
                // More than four 4096-byte pages must exist so the write at 4096 * 3 hits content.
                // The -wal must be absent, so the rows are already in the main file and not only
                // in a log.
                QVERIFY(f.size() > 4096 * 4);
                QVERIFY(!QFile::exists(file() + QStringLiteral("-wal")));
                f.seek(4096 * 3);  // the header of a table's page
                // 64 bytes of a single fixed value replace what was there.
                f.write(QByteArray(64, '\x5a'));
            } else {
                sql(file(), setup);
            }
        }
        // Captured before the store opens, so the kept copy can be compared byte for byte.
        const QByteArray before = contents(file());

        Listening l(file());
        QCOMPARE(l.store.status(), history::Status::KeptAside);
        // The kept copy sits beside the store's file under a ".kept-" prefix.
        QVERIFY(l.store.asidePath().startsWith(file() + QStringLiteral(".kept-")));
        QCOMPARE(contents(l.store.asidePath()), before);
        // A fresh store is started and records at once. The new answer is its only mistake.
        QVERIFY(l.store.recording());
        QVERIFY(l.store.tests().empty());
        Run run(2);
        run.answer(item(5), false);
        QCOMPARE(serials(l.store.mistakes()), QList<int>{5});
    }

    // Answers heard while the file is still being checked wait, in order,
    // and are written once it has answered: into the file when it is sound,
    // into the new one when the damaged one was kept aside.
    void answersWaitForTheCheck_data() {
        // The sound case expects the old test to stay. The damaged case expects it to go with the
        // kept copy.
        QTest::addColumn<bool>("damaged");
        QTest::newRow("sound") << false;
        QTest::newRow("damaged pages") << true;
    }
    void answersWaitForTheCheck() {
        QFETCH(bool, damaged);
        {
            Listening l(file());
            Run run(1);
            for (int i = 1; i <= 400; ++i) run.answer(item(i), i % 2);
            run.end();
        }
        if (damaged) {
            QFile f(file());
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek(4096 * 3);
            f.write(QByteArray(64, '\x5a'));
        }
        std::promise<void> release;
        // The hook blocks opening until the promise is fulfilled. A shared_future is captured
        // because a plain future cannot be copied into a copyable callable.
        history::Store::setBeforeOpeningForTests([gate = release.get_future().share()] { gate.wait(); });
        Listening l(file());
        // Cleared once this store is built, so later stores do not wait on the gate.
        history::Store::setBeforeOpeningForTests({});
        bool released = false;
        // set_value may be called only once, so the flag lets both the explicit call and the guard
        // run safely.
        const auto letGo = [&] {
            if (!released) release.set_value();
            released = true;
        };
        // The guard is declared after l and so is destroyed first. The gate opens before the store
        // is torn down even when a check returns early.
        const auto guard = qScopeGuard(letGo);

        at(QStringLiteral("2026-03-04T09:00:00"));
        Run run(2);
        // Item 7 fails twice and item 8 is right: 3 items, 1 right, and item 7 has 2 failures.
        run.answer(item(7), false);
        run.answer(item(8), true);
        run.answer(item(7), false);
        run.end();
        // At this point all four events are waiting and nothing is open yet.
        QVERIFY(!l.store.opened());
        letGo();
        QCOMPARE(l.store.status(), damaged ? history::Status::KeptAside : history::Status::Ready);
        const auto tests = l.store.tests();
        // The sound file keeps the earlier 400-item test. The damaged one starts empty. In both
        // cases the waiting run comes last.
        QCOMPARE(tests.size(), std::size_t(damaged ? 1 : 2));
        QCOMPARE(tests.back().items, 3);
        QCOMPARE(tests.back().right, 1);
        QCOMPARE(tests.back().started, QDateTime::fromString(QStringLiteral("2026-03-04T09:00:00"), Qt::ISODate));
        const auto weakest = l.store.weakestItems(1);
        QCOMPARE(weakest.size(), std::size_t(1));
        QCOMPARE(weakest[0].serial, 7);
        QCOMPARE(weakest[0].failures, 2);
    }

    // A file another program holds, or a file or folder that cannot be
    // written: no history, nothing changed, and answering goes on.
    void goesOnWithoutWhatItCannotWrite_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("locked") << QStringLiteral("locked");
        QTest::newRow("read-only file") << QStringLiteral("file");
        QTest::newRow("read-only folder") << QStringLiteral("folder");
        QTest::newRow("a folder in its place") << QStringLiteral("dir");
    }
    void goesOnWithoutWhatItCannotWrite() {
        QFETCH(QString, how);
        QTemporaryDir own;
        // The data folder does not exist yet, so the first store has to create it.
        const QString path = own.filePath(QStringLiteral("data/progress.sqlite"));
        {
            Listening l(path);
            Run run(1);
            run.answer(item(1), false);
            run.end();
        }
        sqlite3* holder = nullptr;
        if (how == QLatin1String("locked")) {
            sqlite3_open(QFile::encodeName(path).constData(), &holder);
            // Exclusive locking mode with an open exclusive transaction holds the write lock until
            // ROLLBACK. The UPDATE is undone there, so the bank check below holds.
            sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE runs SET bank = 'x';",
                         nullptr, nullptr, nullptr);
        } else if (how == QLatin1String("file")) {
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
        } else if (how == QLatin1String("folder")) {
            // Without write permission on the folder, no companion file can be made beside the
            // database.
            QFile::setPermissions(own.filePath(QStringLiteral("data")), QFile::ReadOwner | QFile::ExeOwner);
        } else {
            QFile::remove(path);
            // The database path is now a directory.
            QDir().mkpath(path);
        }

        {
            Listening l(path);
            QCOMPARE(l.store.status(), history::Status::Off);
            QVERIFY(!l.store.recording());
            QVERIFY(l.store.asidePath().isEmpty());
            Run run(2);
            run.answer(item(2), false);  // heard, and nothing happens
            run.end();
            QVERIFY(l.store.tests().empty());
        }
        // The lock is released and permissions restored, so the file can be read below and the
        // temporary folder can be removed.
        if (holder) {
            sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(holder);
        }
        QFile::setPermissions(own.filePath(QStringLiteral("data")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        // In the directory case no database is left to read. Otherwise only the first run's single
        // answer is there, and the bank is untouched.
        if (how != QLatin1String("dir")) {
            QCOMPARE(scalar(path, "SELECT count(*) FROM answers"), QStringLiteral("1"));
            QCOMPARE(scalar(path, "SELECT bank FROM runs"), QString());
        }
    }

    // A write that fails later (the file taken away by another program)
    // turns the store off once and says so once.
    void aFailedWriteTurnsItOffOnce() {
        Listening l(file());
        int told = 0;
        l.store.setTroubleHandler([&] { ++told; });
        // The check has finished, so the writes below are the ones that fail.
        QVERIFY(l.store.recording());  // the check of the file has answered
        Run run(1);
        run.answer(item(1), true);
        sqlite3* holder = nullptr;
        sqlite3_open(QFile::encodeName(file()).constData(), &holder);
        // BEGIN IMMEDIATE takes the write lock at once. The store's writes for items 2 and 3 and
        // the end of the run then meet a held lock.
        sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        run.answer(item(2), true);
        run.answer(item(3), true);
        run.end();
        sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
        // Several writes failed, yet the handler ran exactly once.
        QCOMPARE(told, 1);
        QCOMPARE(l.store.status(), history::Status::Off);
    }

    // Killed at any moment: every answer it said it had recorded but the
    // last is there, and the file is whole.
    void survivesKillNine() {
        // The kill comes after at least 150, then 247, then 344 reported answers. Each round opens
        // the file the previous kill left.
        for (int round = 0; round < 3; ++round) {
            QProcess writer;
            writer.start(QStringLiteral(QZ_HISTORY_WRITER), {file()});
            QVERIFY(writer.waitForStarted());
            int recorded = 0;
            // The writer prints a running count per line, and the last number read is kept. A
            // 10-second silence also ends the wait.
            while (recorded < 150 + round * 97 && writer.waitForReadyRead(10000))
                while (writer.canReadLine()) recorded = writer.readLine().trimmed().toInt();
            ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
            writer.waitForFinished();
            QVERIFY(recorded > 0);
            QCOMPARE(scalar(file(), "PRAGMA integrity_check"), QStringLiteral("ok"));
            // The newest answer it reported may be lost, so the count may be at most one short.
            QVERIFY(scalar(file(), "SELECT count(*) FROM answers").toInt() >= recorded - 1);
            Listening l(file());
            QCOMPARE(l.store.status(), history::Status::Ready);
        }
    }

    void csvQuotesWhatNeedsIt() {
        history::TestRecord t;
        // A +3600 s offset prints as +01:00, and 754 s later is 10:12:34.
        t.started = QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::OffsetFromUTC, 3600);
        t.finished = t.started.addSecs(754);
        t.mode = quiz::Mode::Timed;
        t.criterion = QStringLiteral("kulcs1 = '1', \"b\"\nszint");
        t.items = 20;
        t.right = 18;
        t.score = 90;
        history::TestRecord plain = t;
        plain.criterion = QStringLiteral("szint >= 1");
        plain.mode = quiz::Mode::Sequential;
        // The criterion holds a comma, quotes and a newline, so it is wrapped in quotes with inner
        // quotes doubled and the newline kept. The plain one stays bare. Rows end in CRLF and the
        // score carries "%".
        QCOMPARE(history::testsCsv({t, plain}),
                 QByteArray("started,finished,mode,criterion,items,right,score\r\n"
                            "2026-03-02T10:00:00+01:00,2026-03-02T10:12:34+01:00,timed,"
                            "\"kulcs1 = '1', \"\"b\"\"\nszint\",20,18,90%\r\n"
                            "2026-03-02T10:00:00+01:00,2026-03-02T10:12:34+01:00,sequential,szint >= 1,20,18,90%\r\n"));
        // An empty list still yields the header row.
        QCOMPARE(history::testsCsv({}), QByteArray("started,finished,mode,criterion,items,right,score\r\n"));
    }
};

// Builds main with a core application and no GUI, then runs every private slot above.
QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"
