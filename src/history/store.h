#pragma once
// The learner's progress: every test run and every answer, kept in a SQLite
// file of its own in the user's data folder (never in an item bank: banks
// are passed around, progress is personal). The store hears the quiz layer's
// answer event and answers the progress window's questions: the tests over
// time, the topics, the weakest items and the mistakes still to be mended.
//
// Recording costs a few small writes on the interface thread and never a disk
// sync there: the file is in WAL mode with synchronous=NORMAL, and the WAL is
// copied back into the file (the only step that syncs) on a thread of its own
// after each run. A process killed at any moment loses at most the answer
// being written.
//
// Opening costs the interface nothing: the file is opened and checked page
// by page on a thread of its own. Runs and answers heard meanwhile wait in
// memory, in order, and are written once the check has answered; the first
// question about the store (its status, a reading) waits for the check.
//
// No widgets here: QtCore, SQLite and the quiz layer's event types.

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "quiz/answered.h"

namespace history {

// What is stored of an item to follow it through edits: a hash of its
// sentence and its four options as stored (the blank a random run puts
// before each text is not part of it).
std::int64_t fingerprint(const quiz::Item& item);

struct TestRecord {
    std::int64_t id = 0;
    QDateTime started;
    QDateTime finished;
    quiz::Mode mode = quiz::Mode::Sequential;
    QString criterion;
    int items = 0;  // scored
    int right = 0;
    int score = 0;  // per cent, as the test window showed it
};

// The answers of one topic key pair.
struct PairRecord {
    QString key1, key2;
    int answers = 0;
    int right = 0;
    int recentAnswers = 0;  // since the day given to pairs()
    int recentRight = 0;
    QDateTime last;
};

struct ItemRecord {
    std::int64_t fingerprint = 0;
    int serial = 0;  // the item's serial number when it was last answered
    QString key1, key2;
    QString sentence;
    int answers = 0;
    int failures = 0;
    QDateTime lastFailed;  // invalid: never failed
};

// Where the store stands after opening, and after a write that failed.
enum class Status {
    Ready,      // recording
    KeptAside,  // the file was damaged or foreign: kept aside, a new one started
    Off,        // locked, unwritable or unreadable: the program goes on without history
};

// The working language and the bank file of the run being recorded.
struct RunContext {
    int language = 0;
    QString bank;
};

class Store : public quiz::AnswerListener {
public:
    // The schema this program writes; older files are brought up to it.
    static constexpr int kVersion = 2;
    static constexpr std::int32_t kApplicationId = 0x515a5052;  // "QZPR"

    // Opens (or starts) the store at path on a thread of its own and answers
    // at once; `opened`, when given, is called on that thread once the file
    // has been checked (see status()). Never throws.
    explicit Store(const QString& path, std::function<void()> opened = {});
    ~Store() override;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // These wait for the check of the file when it is still under way.
    Status status() const;
    bool recording() const;
    // Where a damaged or foreign file was put (KeptAside).
    const QString& asidePath() const;
    // SQLite's or the system's own words for what went wrong.
    const QString& detail() const;
    // Answers at once: whether the check of the file has answered.
    bool opened() const;
    const QString& path() const { return path_; }

    // Tests: called on the opening thread before it touches the file (to
    // hold a check under way while answers arrive).
    static void setBeforeOpeningForTests(std::function<void()> hook);

    // Asked at every run's start for the language and the bank.
    void setContext(std::function<RunContext()> context) { context_ = std::move(context); }
    // Called once when a write fails and the store turns Off.
    void setTroubleHandler(std::function<void()> handler) { trouble_ = std::move(handler); }

    void runStarted(const quiz::RunInfo& run) override;
    void answered(const quiz::Answer& answer) override;
    void runEnded(const quiz::RunInfo& run) override;

    // Ended test runs, oldest first.
    std::vector<TestRecord> tests() const;
    // Every topic key pair answered, with the answers since `recentFrom`.
    std::vector<PairRecord> pairs(const QDate& recentFrom) const;
    // The items failed most often, the most recently failed first among equals.
    std::vector<ItemRecord> weakestItems(int limit) const;
    // The items failed and not since answered right on two different days
    // (the learner's local dates), the most recently failed first.
    std::vector<ItemRecord> mistakes() const;
    // Forgets every run and answer.
    void clear();

    // The WAL copied back into the file now (normally done after each run on
    // a thread of its own); waits for it.
    void checkpoint();

    class Db;  // the connection; defined and used in store.cpp only

private:
    template <class Row, class Bind, class Read>
    std::vector<Row> rows(const char* sql, Bind bind, Read read) const;
    void open(const QDateTime& at);
    void openChecked();
    void keepAside(const QDateTime& at);
    // Waits for the check of the file, then writes what waited for it.
    void settle();
    void settled() const { const_cast<Store*>(this)->settle(); }
    bool stillOpening() const;
    void turnOff(const QString& why);
    // A write heard from the quiz layer: held back, in order, while the file
    // is being checked, then done as guarded() does it.
    template <class F>
    void record(F write);
    // A write done now (after the check): nothing without a store, and a
    // failure turns the store off.
    template <class F>
    void guarded(F write);
    std::int64_t runRow(const quiz::RunInfo& run);
    void startCheckpoint();
    void waitForCheckpoint();

    QString path_;
    QString aside_;
    QString detail_;
    Status status_ = Status::Ready;
    std::unique_ptr<Db> db_;
    std::function<RunContext()> context_;
    std::function<void()> trouble_;
    std::vector<std::pair<std::uint64_t, std::int64_t>> runs_;  // run id -> row
    std::future<void> checkpointing_;  // the last checkpoint started
    int sinceCheckpoint_ = 0;
    std::future<void> opening_;
    std::vector<std::function<void()>> waiting_;  // heard while opening, in order
};

// The test history as CSV (RFC 4180, UTF-8, CRLF line ends): a header row
// "started,finished,mode,criterion,items,right,score", then one row per test;
// times in ISO 8601 with their offset, the score as shown ("85%").
QByteArray testsCsv(const std::vector<TestRecord>& tests);

// The same written to a file (replaced whole or not at all); the system's
// words when it cannot be, else empty.
QString writeTestsCsv(const std::vector<TestRecord>& tests, const QString& file);

// The statements that make the tables of a schema version (tests make older
// files with them).
std::vector<QString> schemaStatements(int version);

}  // namespace history
