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
// No widgets here: QtCore, SQLite and the quiz layer's event types.

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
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

    // Opens (or starts) the store at path. Never throws: see status().
    explicit Store(const QString& path);
    ~Store() override;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    Status status() const { return status_; }
    bool recording() const { return db_ != nullptr; }
    const QString& path() const { return path_; }
    // Where a damaged or foreign file was put (KeptAside).
    const QString& asidePath() const { return aside_; }
    // SQLite's or the system's own words for what went wrong.
    const QString& detail() const { return detail_; }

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
    void open();
    void openChecked();
    void keepAside();
    void turnOff(const QString& why);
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
    struct Checkpointer;
    std::unique_ptr<Checkpointer> checkpointer_;
    int sinceCheckpoint_ = 0;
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

// The mode's word in the CSV: sequential, random, timed.
QString modeWord(quiz::Mode mode);

}  // namespace history
