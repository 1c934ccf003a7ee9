/*
 * Keeps a learner's answers in a SQLite file. A Store opens the file on a thread of its own,
 * creating it, migrating it or setting it aside as needed, then records run starts, answers and
 * run ends as transactions and serves the readings for the progress window and the CSV of tests.
 * Writes requested while opening is under way are queued in waiting_ and replayed by settle() once
 * the opening future has been consumed; readings call settled() before touching db_. Db wraps one
 * connection with a cache of prepared statements, and Query resets its statement when it goes. Any
 * Failure while writing turns history off for the rest of the session, and WAL checkpoints run on
 * threads and connections of their own.
 */
#include "history/store.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QTimeZone>
#include <sqlite3.h>
#include <algorithm>
#include <future>
#include <map>
#include <string>

namespace history {

namespace {

// How long a statement waits for a lock held by another connection, such as the checkpoint's,
// before failing with SQLITE_BUSY, which faultOf maps to Locked.
constexpr int kBusyMs = 250;
// A practice that never ends still has its WAL copied back now and then.
constexpr int kAnswersPerCheckpoint = 64;
// No text of this store is anywhere near this; a longer one is hostile.
constexpr int kLongestValue = 1 << 20;

// Why opening or writing failed: the first two are answered by keeping the
// file aside and starting a new one, the rest by going on without history.
enum class Fault { Foreign, Damaged, Locked, Unwritable, Other };

// Thrown by Db and openChecked: open() reads the fault to choose between keeping the file aside
// and going off, and turnOff keeps the detail as the reason.
struct Failure {
    Fault fault;
    QString detail;
};

// Only the low byte is compared because extended result codes are switched on, so
// SQLITE_IOERR_WRITE maps to Unwritable just as SQLITE_IOERR does, and SQLITE_CORRUPT_VTAB to
// Damaged.
Fault faultOf(int rc) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return Fault::Damaged;
    // A value longer than kLongestValue, the length limit set on every connection, marks the file
    // as foreign, so it is kept aside.
    case SQLITE_TOOBIG: return Fault::Foreign;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Fault::Locked;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_FULL:
    case SQLITE_IOERR: return Fault::Unwritable;
    default: return Fault::Other;
    }
}

// The schema by version, as SQLite keeps it (name, statement). The CHECKs
// bound every text, and the quick check at opening holds a file to them.
const char* const kRuns =
    "CREATE TABLE runs(id INTEGER PRIMARY KEY, activity INTEGER NOT NULL, started INTEGER NOT NULL, "
    "finished INTEGER, language INTEGER NOT NULL, bank TEXT NOT NULL CHECK(length(bank) <= 4096), "
    "mode INTEGER NOT NULL, criterion TEXT NOT NULL CHECK(length(criterion) <= 4096), "
    "sentences INTEGER NOT NULL, delay_ms INTEGER NOT NULL, scored INTEGER, right_count INTEGER, score INTEGER)";
// One row per answer; day is the learner's local date as ten ISO characters, and fingerprint ties
// the row to its row in items.
const char* const kAnswers =
    "CREATE TABLE answers(id INTEGER PRIMARY KEY, run INTEGER NOT NULL, at INTEGER NOT NULL, "
    "day TEXT NOT NULL CHECK(length(day) = 10), serial INTEGER NOT NULL, "
    "key1 TEXT NOT NULL CHECK(length(key1) <= 16), key2 TEXT NOT NULL CHECK(length(key2) <= 16), "
    "level INTEGER NOT NULL, fingerprint INTEGER NOT NULL, pick TEXT NOT NULL CHECK(length(pick) <= 4), "
    "right_letter TEXT NOT NULL CHECK(length(right_letter) <= 4), correct INTEGER NOT NULL, ms INTEGER NOT NULL)";
// Version 1 kept each item's sentence beside the answers.
const char* const kTextsV1 =
    "CREATE TABLE texts(fingerprint INTEGER PRIMARY KEY, sentence TEXT NOT NULL CHECK(length(sentence) <= 8192))";
// Version 2: each item's and each topic day's sums, kept up to date with
// every answer, so that the progress window reads a few thousand rows rather
// than every answer: a topic's totals are its items' sums, its last 30 days
// a range of topic_days.
const char* const kItems =
    "CREATE TABLE items(fingerprint INTEGER PRIMARY KEY, serial INTEGER NOT NULL, "
    "key1 TEXT NOT NULL CHECK(length(key1) <= 16), key2 TEXT NOT NULL CHECK(length(key2) <= 16), "
    "sentence TEXT NOT NULL CHECK(length(sentence) <= 8192), answers INTEGER NOT NULL, failures INTEGER NOT NULL, "
    "last_failed INTEGER, right_days INTEGER NOT NULL, last_right_day TEXT CHECK(length(last_right_day) = 10), "
    "last_at INTEGER NOT NULL)";
// With day first in the key, the "day >= ?" range read by pairs() is a contiguous part of the
// table.
const char* const kTopicDays =
    "CREATE TABLE topic_days(key1 TEXT NOT NULL CHECK(length(key1) <= 16), "
    "key2 TEXT NOT NULL CHECK(length(key2) <= 16), day TEXT NOT NULL CHECK(length(day) = 10), "
    "answers INTEGER NOT NULL, right_count INTEGER NOT NULL, last_at INTEGER NOT NULL, "
    "PRIMARY KEY(day, key1, key2)) WITHOUT ROWID";

// The exact CREATE statements expected in sqlite_schema: openChecked compares this map with the
// file's, so an extra table or index, or a statement spelled differently, makes the file foreign.
// Version 1 gives runs, answers and texts; 2 and above give runs, answers, items and topic_days.
std::map<QString, QString> schemaOf(int version) {
    std::map<QString, QString> s{{QStringLiteral("runs"), QString::fromLatin1(kRuns)},
                                 {QStringLiteral("answers"), QString::fromLatin1(kAnswers)}};
    if (version == 1) s[QStringLiteral("texts")] = QString::fromLatin1(kTextsV1);
    if (version >= 2) {
        s[QStringLiteral("items")] = QString::fromLatin1(kItems);
        s[QStringLiteral("topic_days")] = QString::fromLatin1(kTopicDays);
    }
    return s;
}

// Version 1 to 2: the sums built from the answers, the texts moved into them.
const char* const kMigrate1To2[] = {
    kItems,
    kTopicDays,
    "WITH g AS (SELECT fingerprint, serial, key1, key2, max(at) AS latest, count(*) AS n, sum(NOT correct) AS fails "
    "           FROM answers GROUP BY fingerprint), "
    "     f AS (SELECT g.*, (SELECT max(at) FROM answers a WHERE a.fingerprint = g.fingerprint AND NOT a.correct) "
    "           AS lf FROM g) "
    "INSERT INTO items SELECT f.fingerprint, f.serial, f.key1, f.key2, "
    "  COALESCE((SELECT sentence FROM texts t WHERE t.fingerprint = f.fingerprint), ''), f.n, f.fails, f.lf, "
    "  (SELECT count(DISTINCT day) FROM answers a WHERE a.fingerprint = f.fingerprint AND a.correct "
    "     AND (f.lf IS NULL OR a.at > f.lf)), "
    "  (SELECT max(day) FROM answers a WHERE a.fingerprint = f.fingerprint AND a.correct "
    "     AND (f.lf IS NULL OR a.at > f.lf)), "
    "  f.latest "
    "FROM f",
    "INSERT INTO topic_days SELECT key1, key2, day, count(*), sum(correct), max(at) FROM answers "
    "GROUP BY key1, key2, day",
    "DROP TABLE texts",
};

// Looks only at the permission bits, not at what this process may do: any write bit set is enough,
// and a file with all write bits cleared is refused even where the process could write to it.
bool writableByMode(const QFileInfo& info) {
    // The mode is honoured for every user, the administrator included.
    return info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther);
}

// An invalid time stands for now, so every row gets a moment.
qint64 msOf(const QDateTime& t) { return t.isValid() ? t.toMSecsSinceEpoch() : quiz::now().toMSecsSinceEpoch(); }

// A NULL column becomes an invalid QDateTime, which callers take as never, e.g. an item that was
// never failed.
QDateTime timeOf(sqlite3_stmt* s, int col) {
    if (sqlite3_column_type(s, col) == SQLITE_NULL) return {};
    return QDateTime::fromMSecsSinceEpoch(sqlite3_column_int64(s, col));
}

// The length comes from SQLite rather than from the terminator, so a text holding a NUL keeps its
// full length; NULL gives a null QString.
QString textOf(sqlite3_stmt* s, int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(s, col)) : QString();
}

// The learner's local date of a moment.
QString dayOf(const QDateTime& t) { return (t.isValid() ? t : quiz::now()).toLocalTime().date().toString(Qt::ISODate); }

// A text as stored: without the blanks a random run puts before it.
QString asStored(const QString& shown) {
    // Only leading U+0020 spaces go: "  The cat" becomes "The cat", while tabs and trailing blanks
    // stay.
    QString t = shown;
    while (t.startsWith(QLatin1Char(' '))) t.remove(0, 1);
    return t;
}

}  // namespace

// An item is known by its stored sentence and options, each followed by a 0x1f byte so that
// boundaries count ("ab","c" and "a","bc" hash apart). The serial, keys and right letter do not
// enter it, so the same text under another serial is the same item.
std::int64_t fingerprint(const quiz::Item& item) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    auto add = [&](const QString& s) {
        hash.addData(asStored(s).toUtf8());
        hash.addData(QByteArrayView("\x1f", 1));
    };
    add(item.sentence);
    for (const QString& o : item.options) add(o);
    const QByteArray d = hash.result();
    std::int64_t v = 0;
    // The first eight digest bytes are read big-endian into a signed value, which is negative when
    // the first byte is 0x80 or more.
    for (int i = 0; i < 8; ++i) v = (v << 8) | static_cast<unsigned char>(d[i]);
    return v;
}

// One connection in SQLite's defensive mode, with the statements it runs
// prepared once.
class Store::Db {
public:
    // With SQLITE_OPEN_NOMUTEX the connection has no mutex of its own, so each Db is used by one
    // thread at a time; on failure a handle may still have been allocated and is closed before
    // throwing, while a null one means none could be allocated.
    Db(const QString& path, int flags) {
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            const Failure f{faultOf(rc),
                            db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("out of memory")};
            sqlite3_close_v2(db_);
            throw f;
        }
        // Extended codes let fail() report the precise error; faultOf masks them back to their
        // primary code.
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, kBusyMs);
        // A progress file could come from anywhere: nothing in it may run code
        // or write pages behind the program's back, and no value is huge.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
        // Caps any string or blob at 1 << 20 = 1048576 bytes; a longer one fails with
        // SQLITE_TOOBIG.
        sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, kLongestValue);
        // Makes SQLite check each b-tree cell's size as it reads it, so a malformed page is
        // reported as corruption rather than read.
        exec("PRAGMA cell_size_check = ON");
    }
    // Every cached statement is finalized first; a transaction still open is rolled back so that
    // nothing half written is committed.
    ~Db() {
        for (auto& [sql, s] : cache_) sqlite3_finalize(s);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db_);
    }

    [[noreturn]] void fail(int rc) const { throw Failure{faultOf(rc), QString::fromUtf8(sqlite3_errmsg(db_))}; }

    void exec(const char* sql) {
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) fail(sqlite3_extended_errcode(db_));
    }

    // A statement that resets itself when it goes.
    class Query {
    public:
        // Borrows a statement owned by the Db's cache; Db finalizes it, never the Query.
        Query(Db& db, sqlite3_stmt* s) : db_(db), s_(s) {}
        // Resetting and clearing the bindings here readies the cached statement for the next
        // query() of the same SQL, even when a step threw halfway.
        ~Query() {
            sqlite3_reset(s_);
            sqlite3_clear_bindings(s_);
        }
        Query& bind(int i, std::int64_t v) {
            sqlite3_bind_int64(s_, i, v);
            return *this;
        }
        Query& bind(int i, const QString& v) {
            const QByteArray u = v.toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, needed because u dies when bind
            // returns.
            sqlite3_bind_text(s_, i, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
            return *this;
        }
        Query& bindNull(int i) {
            sqlite3_bind_null(s_, i);
            return *this;
        }
        // Any code other than ROW or DONE becomes a Failure, so callers never look at a result
        // code.
        bool next() {
            const int rc = sqlite3_step(s_);
            if (rc == SQLITE_ROW) return true;
            if (rc == SQLITE_DONE) return false;
            db_.fail(sqlite3_extended_errcode(db_.db_));
        }
        // Steps to SQLITE_DONE, for statements whose rows are not read.
        void run() {
            while (next()) {
            }
        }
        sqlite3_stmt* operator*() const { return s_; }
        std::int64_t integer(int col) const { return sqlite3_column_int64(s_, col); }
        QString text(int col) const { return textOf(s_, col); }

    private:
        Db& db_;
        sqlite3_stmt* s_;
    };

    // Statements are cached by their SQL text and prepared as persistent because each is reused
    // for the connection's whole life; a failed prepare throws before anything is cached.
    Query query(const char* sql) {
        auto it = cache_.find(sql);
        if (it == cache_.end()) {
            sqlite3_stmt* s = nullptr;
            const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
            if (rc != SQLITE_OK) fail(rc);
            it = cache_.emplace(sql, s).first;
        }
        return Query(*this, it->second);
    }

    std::int64_t integer(const char* sql) {
        Query q = query(sql);
        return q.next() ? q.integer(0) : 0;
    }

    // Everything in one transaction that takes the write lock at once.
    template <class F>
    void write(F&& body) {
        // IMMEDIATE takes the write lock at the start, so a busy file fails here, after kBusyMs,
        // rather than halfway through the body. On any exception the rollback's own result is
        // ignored and the first exception goes on.
        exec("BEGIN IMMEDIATE");
        try {
            body();
            exec("COMMIT");
        } catch (...) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
    // Keyed by std::string so that SQL texts compare by content.
    std::map<std::string, sqlite3_stmt*> cache_;
};

// The rows of a reading; none when there is no store or the reading fails
// (the window then shows nothing rather than half).
template <class Row, class Bind, class Read>
std::vector<Row> Store::rows(const char* sql, Bind bind, Read read) const {
    std::vector<Row> out;
    // Waits for the opening thread, so a reading made right after construction sees the opened
    // file rather than no rows.
    settled();
    if (!db_) return out;
    try {
        auto q = db_->query(sql);
        bind(q);
        while (q.next()) out.push_back(read(q));
    } catch (const Failure&) {
        out.clear();
    }
    return out;
}

namespace {
// Copied into each Store as it is made and run on the opening thread before open(), so a test can
// hold the opening back.
std::function<void()> beforeOpening;
}

void Store::setBeforeOpeningForTests(std::function<void()> hook) { beforeOpening = std::move(hook); }

// Everything opening writes (db_, status_, detail_, aside_) is written by that thread; the getters
// read it only after settled(). The opened callback runs on that thread once open() returns.
Store::Store(const QString& path, std::function<void()> opened) : path_(path) {
    // The clock is read here, on the interface thread: a file kept aside is
    // named after the moment the program opened it.
    const QDateTime at = quiz::now();
    opening_ = std::async(std::launch::async, [this, at, hook = beforeOpening, opened = std::move(opened)] {
        if (hook) hook();
        open(at);
        if (opened) opened();
    });
}

// settle() joins the opening and replays the queued writes, then any checkpoint thread, which has
// a connection of its own on the same file, is awaited before this connection closes.
Store::~Store() {
    settle();
    waitForCheckpoint();
    db_.reset();
}

// An invalid future means settle() has already consumed it, so opening is over.
bool Store::stillOpening() const {
    return opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

bool Store::opened() const { return !stillOpening(); }

void Store::settle() {
    if (!opening_.valid()) return;
    // get() rethrows any exception the opening thread let escape, and it leaves opening_ invalid,
    // so record() stops queueing from here on.
    opening_.get();
    // Each call goes the ordinary way now that opening_ is spent.
    auto waiting = std::move(waiting_);
    // The moved-from vector is cleared so that its state is known; the queued writes replay in the
    // order they were asked for.
    waiting_.clear();
    for (auto& call : waiting) call();
}

Status Store::status() const {
    settled();
    return status_;
}

bool Store::recording() const {
    settled();
    return db_ != nullptr;
}

const QString& Store::asidePath() const {
    settled();
    return aside_;
}

const QString& Store::detail() const {
    settled();
    return detail_;
}

// Only Foreign and Damaged get the file renamed aside and a new one made; Locked, Unwritable and
// Other leave the file untouched and history off. If the new file fails too, history is off, with
// aside_ still naming the kept file.
void Store::open(const QDateTime& at) {
    try {
        openChecked();
        return;
    } catch (const Failure& f) {
        db_.reset();
        detail_ = f.detail;
        if (f.fault != Fault::Foreign && f.fault != Fault::Damaged) {
            status_ = Status::Off;
            return;
        }
    }
    keepAside(at);
    if (status_ == Status::Off) return;
    try {
        openChecked();
        status_ = Status::KeptAside;
    } catch (const Failure& f) {
        db_.reset();
        detail_ = f.detail;
        status_ = Status::Off;
    }
}

// The checks run from folder to file before SQLite sees anything; an empty file skips the header
// test and is opened as a new one, while a text file fails with "not a progress file" and is kept
// aside.
void Store::openChecked() {
    const QFileInfo file(path_);
    const QString folder = file.absolutePath();
    if (!QDir().mkpath(folder))
        throw Failure{Fault::Unwritable, QStringLiteral("the folder %1 cannot be made").arg(folder)};
    if (!writableByMode(QFileInfo(folder)))
        throw Failure{Fault::Unwritable, QStringLiteral("the folder %1 is read-only").arg(folder)};
    // A symbolic link is refused, so writes never go through a link to some other file.
    if (file.isSymLink() || (file.exists() && !file.isFile()))
        throw Failure{Fault::Unwritable, QStringLiteral("not an ordinary file")};
    if (file.exists() && !writableByMode(file))
        throw Failure{Fault::Unwritable, QStringLiteral("the file is read-only")};
    if (file.exists() && file.size() > 0) {
        QFile f(path_);
        if (!f.open(QIODevice::ReadOnly)) throw Failure{Fault::Unwritable, f.errorString()};
        // Every SQLite database starts with these sixteen bytes, the header string and its NUL.
        if (f.read(16) != QByteArray("SQLite format 3\0", 16))
            throw Failure{Fault::Foreign, QStringLiteral("not a progress file")};
    }

    db_ = std::make_unique<Db>(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    Db& db = *db_;
    const auto appId = static_cast<std::int32_t>(db.integer("PRAGMA application_id"));
    const int version = static_cast<int>(db.integer("PRAGMA user_version"));
    std::map<QString, QString> schema;
    {
        auto q = db.query("SELECT name, sql FROM sqlite_schema");
        while (q.next()) schema[q.text(0)] = q.text(1);
    }
    // Only a file with no tables, application_id 0 and user_version 0 counts as new; any other
    // must carry kApplicationId, a version from 1 to kVersion and exactly that version's schema.
    const bool fresh = schema.empty() && appId == 0 && version == 0;
    if (!fresh) {
        if (appId != kApplicationId || version < 1)
            throw Failure{Fault::Foreign, QStringLiteral("not a progress file")};
        // A newer file is neither kept aside nor changed: history simply goes off.
        if (version > kVersion)
            throw Failure{Fault::Other, QStringLiteral("written by a newer version of the program")};
        if (schema != schemaOf(version)) throw Failure{Fault::Foreign, QStringLiteral("tables of another kind")};
        auto q = db.query("PRAGMA quick_check");
        // quick_check's first row is "ok" when nothing is found; otherwise that row names the
        // trouble and becomes the detail.
        if (!q.next() || q.text(0) != QLatin1String("ok")) throw Failure{Fault::Damaged, q.text(0)};
    }
    {
        auto q = db.query("PRAGMA journal_mode = WAL");
        if (!q.next() || q.text(0).compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
            throw Failure{Fault::Unwritable, QStringLiteral("the file cannot be written")};
    }
    db.exec("PRAGMA synchronous = NORMAL");
    // No commit copies the WAL back by itself: startCheckpoint does that on its own thread. After
    // a checkpoint the WAL file is truncated to at most 4194304 bytes.
    db.exec("PRAGMA wal_autocheckpoint = 0");
    db.exec("PRAGMA journal_size_limit = 4194304");
    if (fresh) {
        db.write([&] {
            db.exec(kRuns);
            db.exec(kAnswers);
            db.exec(kItems);
            db.exec(kTopicDays);
            db.exec(("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str());
            db.exec(("PRAGMA user_version = " + std::to_string(kVersion)).c_str());
        });
    } else if (version == 1) {
        // The migration and its version bump commit together, so a failure leaves version 1 to be
        // migrated at the next opening.
        db.write([&] {
            for (const char* step : kMigrate1To2) db.exec(step);
            db.exec("PRAGMA user_version = 2");
        });
    }
    // Returns 1 when the main database opened read-only despite SQLITE_OPEN_READWRITE.
    if (sqlite3_db_readonly(db.handle(), "main") == 1) throw Failure{Fault::Unwritable, QStringLiteral("read-only")};
}

void Store::keepAside(const QDateTime& at) {
    // A free name beside it: "<name>.kept-<date>[-n]"; its WAL and shared
    // memory go with it, so that nothing of the old file reaches the new.
    const QString stamp = at.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // If that name is taken, -2, -3 and so on are appended to the stamp until a free one is found.
    QString aside = path_ + QStringLiteral(".kept-") + stamp;
    for (int n = 2; QFileInfo::exists(aside); ++n) aside = path_ + QStringLiteral(".kept-%1-%2").arg(stamp).arg(n);
    // A failed rename turns history off with aside_ left empty; failures to rename the WAL and
    // shared memory files are ignored.
    if (!QFile::rename(path_, aside)) {
        status_ = Status::Off;
        return;
    }
    for (const char* side : {"-wal", "-shm"})
        if (QFileInfo::exists(path_ + QLatin1String(side)))
            QFile::rename(path_ + QLatin1String(side), aside + QLatin1String(side));
    aside_ = aside;
}

// Later writes then stop at the null db_ in guarded(); trouble_, when set, is told once the status
// is Off.
void Store::turnOff(const QString& why) {
    detail_ = why;
    db_.reset();
    status_ = Status::Off;
    if (trouble_) trouble_();
}

// runs_ holds the runs under way, so a run's row is inserted at its first write and reused after
// that; without context_, a default RunContext fills language and bank.
std::int64_t Store::runRow(const quiz::RunInfo& run) {
    for (const auto& [id, row] : runs_)
        if (id == run.id) return row;
    const RunContext context = context_ ? context_() : RunContext{};
    auto q = db_->query(
        "INSERT INTO runs(activity, started, language, bank, mode, criterion, sentences, delay_ms) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, static_cast<int>(run.activity))
        .bind(2, msOf(run.started))
        .bind(3, context.language)
        .bind(4, context.bank)
        .bind(5, static_cast<int>(run.mode))
        .bind(6, run.criterion)
        .bind(7, run.sentenceLimit)
        .bind(8, run.delayMs)
        .run();
    const std::int64_t row = sqlite3_last_insert_rowid(db_->handle());
    runs_.emplace_back(run.id, row);
    return row;
}

// A queued write calls record again when replayed, which by then goes straight to guarded().
template <class F>
void Store::record(F write) {
    if (stillOpening()) {
        waiting_.push_back([this, write] { record(write); });
        return;
    }
    guarded(write);
}

// Only Failure is caught: it turns the whole store off for the session, while any other exception
// propagates.
template <class F>
void Store::guarded(F write) {
    settle();
    if (!db_) return;
    try {
        write();
    } catch (const Failure& f) {
        turnOff(f.detail);
    }
}

void Store::runStarted(const quiz::RunInfo& run) {
    record([this, run] { runRow(run); });
}

void Store::answered(const quiz::Answer& a) {
    record([this, a] {
        const std::int64_t fp = fingerprint(a.item);
        // One reading of the clock for both, so that an answer without a time
        // never has its moment and its day on either side of midnight.
        const QDateTime when = a.at.isValid() ? a.at : quiz::now();
        const qint64 at = msOf(when);
        const QString day = dayOf(when);
        // The answer, its item's sums and its topic day's sums commit together, so the sums never
        // disagree with the answers.
        db_->write([&] {
            const std::int64_t run = runRow(a.run);
            db_->query(
                   "INSERT INTO answers(run, at, day, serial, key1, key2, level, fingerprint, pick, right_letter, "
                   "correct, ms) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .bind(1, run)
                .bind(2, at)
                .bind(3, day)
                .bind(4, a.item.serial)
                .bind(5, a.item.key1)
                .bind(6, a.item.key2)
                .bind(7, a.item.level)
                .bind(8, fp)
                .bind(9, a.pick)
                .bind(10, a.item.right)
                .bind(11, a.right ? 1 : 0)
                .bind(12, a.msOnItem)
                .run();
            // A failure starts the count of right days again; a right answer
            // on a day not yet counted adds one.
            auto item = db_->query(
                "INSERT INTO items VALUES (?1, ?2, ?3, ?4, ?5, 1, NOT ?6, CASE WHEN ?6 THEN NULL ELSE ?7 END, ?6, "
                "  CASE WHEN ?6 THEN ?8 END, ?7) "
                "ON CONFLICT(fingerprint) DO UPDATE SET serial = ?2, key1 = ?3, key2 = ?4, sentence = ?5, "
                "  last_at = ?7, "
                "  answers = answers + 1, failures = failures + NOT ?6, "
                "  last_failed = CASE WHEN ?6 THEN last_failed ELSE ?7 END, "
                "  right_days = CASE WHEN NOT ?6 THEN 0 WHEN last_right_day IS ?8 THEN right_days "
                "    ELSE right_days + 1 END, "
                "  last_right_day = CASE WHEN ?6 THEN ?8 END");
            // ?6 is 1 for a right answer: right on day A gives right_days 1; right again on A
            // leaves 1; right on B gives 2; wrong on C sets right_days 0, last_right_day NULL and
            // last_failed to this moment.
            item.bind(1, fp).bind(2, a.item.serial).bind(3, a.item.key1).bind(4, a.item.key2);
            item.bind(5, asStored(a.item.sentence)).bind(6, a.right ? 1 : 0).bind(7, at).bind(8, day).run();
            // ON CONFLICT with no target refers to the primary key (day, key1, key2), so a topic's
            // day has one row and accumulates.
            db_->query(
                   "INSERT INTO topic_days VALUES (?1, ?2, ?3, 1, ?4, ?5) ON CONFLICT DO UPDATE SET "
                   "answers = answers + 1, right_count = right_count + ?4, last_at = max(last_at, ?5)")
                .bind(1, a.item.key1)
                .bind(2, a.item.key2)
                .bind(3, day)
                .bind(4, a.right ? 1 : 0)
                .bind(5, at)
                .run();
        });
        // Counted only after the transaction commits, since write() throws otherwise; the 64th
        // answer since the last checkpoint starts one.
        if (++sinceCheckpoint_ >= kAnswersPerCheckpoint) startCheckpoint();
    });
}

void Store::runEnded(const quiz::RunInfo& run) {
    record([this, run] {
        // A run whose start was never recorded still gets a row here before it is updated and
        // forgotten.
        const std::int64_t row = runRow(run);
        db_->query("UPDATE runs SET finished = ?, scored = ?, right_count = ?, score = ? WHERE id = ?")
            .bind(1, msOf(run.finished))
            .bind(2, run.scored)
            .bind(3, run.right)
            .bind(4, run.scorePct)
            .bind(5, row)
            .run();
        std::erase_if(runs_, [&](const auto& r) { return r.first == run.id; });
        startCheckpoint();
    });
}

// Copies the WAL back into the file on a thread of its own, through a
// connection of its own: the one step that syncs the disk.
void Store::startCheckpoint() {
    // Skipped while one is running, and sinceCheckpoint_ stays as it was, so the next answer past
    // the threshold tries again.
    if (checkpointing_.valid() && checkpointing_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;  // one is under way; the next run's end starts another
    sinceCheckpoint_ = 0;
    const QString path = path_;
    // Only a copy of the path is captured, so the thread never touches the Store. PASSIVE waits on
    // no reader or writer and copies what it can.
    checkpointing_ = std::async(std::launch::async, [path] {
        try {
            Db db(path, SQLITE_OPEN_READWRITE);
            db.exec("PRAGMA wal_checkpoint(PASSIVE)");
        } catch (const Failure&) {
            // Left for the next one: the WAL keeps every answer meanwhile.
        }
    });
}

void Store::waitForCheckpoint() {
    if (checkpointing_.valid()) checkpointing_.wait();
}

// Waits for any checkpoint under way, then starts one after every write so far and waits for it
// too.
void Store::checkpoint() {
    settle();
    if (!db_) return;
    waitForCheckpoint();
    startCheckpoint();
    waitForCheckpoint();
}

std::vector<TestRecord> Store::tests() const {
    return rows<TestRecord>(
        "SELECT id, started, finished, mode, criterion, scored, right_count, score FROM runs "
        "WHERE activity = ? AND finished IS NOT NULL ORDER BY started, id",
        [](Db::Query& q) { q.bind(1, static_cast<int>(quiz::Activity::Test)); },
        [](const Db::Query& q) {
            TestRecord t;
            t.id = q.integer(0);
            t.started = timeOf(*q, 1);
            t.finished = timeOf(*q, 2);
            // The stored mode is held to 0 to 2, so 7 reads as 2 and -1 as 0.
            t.mode = static_cast<quiz::Mode>(std::clamp<int>(static_cast<int>(q.integer(3)), 0, 2));
            t.criterion = q.text(4);
            t.items = static_cast<int>(q.integer(5));
            t.right = static_cast<int>(q.integer(6));
            t.score = static_cast<int>(q.integer(7));
            return t;
        });
}

// Totals come from items and the recent figures from topic_days since recentFrom; ISO date strings
// compare in date order. max() is taken because the join repeats a topic's recent row for each of
// its items: with 3 items and 10 recent answers a sum would give 30, max gives 10.
std::vector<PairRecord> Store::pairs(const QDate& recentFrom) const {
    return rows<PairRecord>(
        "WITH recent AS (SELECT key1, key2, sum(answers) AS n, sum(right_count) AS r FROM topic_days "
        "                WHERE day >= ?1 GROUP BY key1, key2) "
        "SELECT i.key1, i.key2, sum(i.answers), sum(i.answers - i.failures), max(COALESCE(recent.n, 0)), "
        "       max(COALESCE(recent.r, 0)), max(i.last_at) "
        "FROM items i LEFT JOIN recent USING (key1, key2) GROUP BY i.key1, i.key2",
        [&](Db::Query& q) { q.bind(1, recentFrom.toString(Qt::ISODate)); },
        [](const Db::Query& q) {
            PairRecord p;
            p.key1 = q.text(0);
            p.key2 = q.text(1);
            p.answers = static_cast<int>(q.integer(2));
            p.right = static_cast<int>(q.integer(3));
            p.recentAnswers = static_cast<int>(q.integer(4));
            p.recentRight = static_cast<int>(q.integer(5));
            p.last = timeOf(*q, 6);
            return p;
        });
}

namespace {
// Shared by weakestItems and mistakes, whose SELECTs list the same columns in this order.
ItemRecord itemOf(const Store::Db::Query& q) {
    ItemRecord r;
    r.fingerprint = q.integer(0);
    r.serial = static_cast<int>(q.integer(1));
    r.key1 = q.text(2);
    r.key2 = q.text(3);
    r.sentence = q.text(4);
    r.answers = static_cast<int>(q.integer(5));
    r.failures = static_cast<int>(q.integer(6));
    r.lastFailed = timeOf(*q, 7);
    return r;
}
}  // namespace

// Most failures first, ties broken by the latest failure.
std::vector<ItemRecord> Store::weakestItems(int limit) const {
    return rows<ItemRecord>(
        "SELECT fingerprint, serial, key1, key2, sentence, answers, failures, last_failed FROM items "
        "WHERE failures > 0 ORDER BY failures DESC, last_failed DESC LIMIT ?",
        [&](Db::Query& q) { q.bind(1, limit); }, itemOf);
}

// Items failed at least once and not since answered right on two different days, latest failure
// first.
std::vector<ItemRecord> Store::mistakes() const {
    return rows<ItemRecord>(
        "SELECT fingerprint, serial, key1, key2, sentence, answers, failures, last_failed FROM items "
        "WHERE last_failed IS NOT NULL AND right_days < 2 ORDER BY last_failed DESC",
        [](Db::Query&) {}, itemOf);
}

void Store::clear() {
    guarded([this] {
        // All four tables are emptied in one transaction, so a failure leaves them as they were.
        db_->write([&] {
            for (const char* table :
                 {"DELETE FROM answers", "DELETE FROM items", "DELETE FROM topic_days", "DELETE FROM runs"})
                db_->exec(table);
        });
        // A run under way gets a new row at its next write, since its old one is gone.
        runs_.clear();
        startCheckpoint();
    });
}

QString writeTestsCsv(const std::vector<TestRecord>& tests, const QString& file) {
    // QSaveFile replaces the file only on commit, so a failure leaves any earlier file unchanged;
    // the result is empty on success, the error text otherwise.
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly)) return f.errorString();
    f.write(testsCsv(tests));
    if (!f.commit()) return f.errorString();
    return {};
}

std::vector<QString> schemaStatements(int version) {
    std::vector<QString> out;
    // In table-name order, since schemaOf returns a map.
    for (const auto& [name, sql] : schemaOf(version)) out.push_back(sql);
    return out;
}

namespace {
// The mode's word in the CSV: sequential, random, timed.
QString modeWord(quiz::Mode mode) {
    // A value outside the three modes also comes out as sequential.
    switch (mode) {
    case quiz::Mode::Random: return QStringLiteral("random");
    case quiz::Mode::Timed: return QStringLiteral("timed");
    case quiz::Mode::Sequential: break;
    }
    return QStringLiteral("sequential");
}
}  // namespace

QByteArray testsCsv(const std::vector<TestRecord>& tests) {
    // Only texts holding a comma, quote or line break are quoted, with inner quotes doubled: a"b
    // becomes "a""b".
    auto field = [](const QString& s) {
        if (!s.contains(QLatin1Char(',')) && !s.contains(QLatin1Char('"')) && !s.contains(QLatin1Char('\n')) &&
            !s.contains(QLatin1Char('\r')))
            return s;
        QString q = s;
        q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + q + QLatin1Char('"');
    };
    // The time is moved to a fixed offset equal to its own, so the ISO text carries it, as in
    // +02:00.
    auto when = [](const QDateTime& t) { return t.toOffsetFromUtc(t.offsetFromUtc()).toString(Qt::ISODate); };
    // CRLF line ends after a header row; the score gets a percent sign, so 85 becomes 85%.
    QString out = QStringLiteral("started,finished,mode,criterion,items,right,score\r\n");
    for (const TestRecord& t : tests) {
        const QStringList row{when(t.started),
                              when(t.finished),
                              modeWord(t.mode),
                              field(t.criterion),
                              QString::number(t.items),
                              QString::number(t.right),
                              QString::number(t.score) + QLatin1Char('%')};
        out += row.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

}  // namespace history
