#pragma once
// A thin layer over the SQLite C API: one connection with a cache of prepared
// statements, statements that reset themselves, and the mapping of SQLite's
// result codes to the engine's errors.

#include <QString>
#include <sqlite3.h>
#include <map>
#include <string>

#include "itembank/value.h"

namespace db {

class Connection;

// The path of a database held in memory by its one connection.
constexpr const char* kInMemory = ":memory:";

// Whether the file, or the folder it is in, is marked read-only.
bool pathIsReadOnly(const QString& path);
bool fileIsReadOnly(const QString& path);
bool folderIsReadOnly(const QString& path);
// The system's text for an errno value.
QString systemText(int err);
// Syncs the folder the file at path is in: a new name in it survives a power
// cut only once the folder itself is on the disk.
void syncFolder(const QString& path);

// Called before any connection of this process writes to the file at this
// canonical path (sets.cpp): static copies of the file that still read some
// of their fields on demand read the rest now, so that they stay copies of
// the file as it was.
void beforeWriteTo(const QString& canonicalPath);

// A table, field or index name as an SQL identifier: in double quotes, any
// double quote in it doubled.
std::string quotedName(const QString& name);

// A prepared statement in use. One from the connection's cache resets itself
// (and its bindings) when it goes and is free for the next user; one prepared
// because the cached one was in use is finalised.
class Stmt {
public:
    // inUse: the cache's mark of the statement (nullptr: the statement is
    // this user's own).
    Stmt(Connection& conn, sqlite3_stmt* stmt, bool* inUse) : conn_(&conn), stmt_(stmt), inUse_(inUse) {}
    Stmt(Stmt&& other) noexcept : conn_(other.conn_), stmt_(other.stmt_), inUse_(other.inUse_) {
        other.stmt_ = nullptr;
    }
    Stmt(const Stmt&) = delete;
    ~Stmt();

    Stmt& bind(int index, const Value& v);
    Stmt& bindInt(int index, std::int64_t v);
    // Steps once: true while a row is there.
    bool step();
    // Steps to the end (for writes).
    void run();

    int columnCount() const { return sqlite3_column_count(stmt_); }
    Value column(int i) const;
    std::int64_t columnInt(int i) const { return sqlite3_column_int64(stmt_, i); }
    int columnType(int i) const { return sqlite3_column_type(stmt_, i); }
    QString columnText(int i) const;
    sqlite3_stmt* raw() const { return stmt_; }

private:
    Connection* conn_;
    sqlite3_stmt* stmt_;
    bool* inUse_;
};

class Connection {
public:
    // Opens an existing file read-write (read-only when the file cannot be
    // written), shared with other connections and processes.
    explicit Connection(const QString& path, bool create = false);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // A statement for sql: the cached one when no live Stmt holds it, else
    // one of the caller's own. Two live users never share a statement (the
    // second would step the first one's cursor or rebind its values).
    Stmt prepare(const std::string& sql);
    void exec(const std::string& sql);
    bool readOnly() const;
    std::int64_t lastInsertRowid() const { return sqlite3_last_insert_rowid(db_); }
    bool inTransaction() const { return !sqlite3_get_autocommit(db_); }
    const QString& path() const { return path_; }
    // The file's path with links resolved, the same for every connection to it.
    const QString& canonicalPath() const;
    sqlite3* handle() const { return db_; }
    // Runs beforeWriteTo for this connection's file.
    void aboutToWrite() const;
    // After a statement of this connection has run. Every other connection
    // of this program to the same file that follows the file's version
    // (followVersion) looks for another program's commits once this one
    // holds the write lock in a transaction; once the transaction has
    // committed a change that left the items (test1) alone, they take their
    // new version as known, so that they need not look at the items for
    // this program's own writes elsewhere (the failed items of a test). A
    // commit that changed items, or one made outside a transaction, is left
    // for them to find.
    void afterWrite();

    // SQLite's data_version: it moves when another connection commits.
    std::int64_t dataVersion();
    // From now on this connection follows the file's version: the version
    // it has now is taken as known.
    void followVersion();
    // Whether a commit not known to this connection (another program's, or
    // one of this program's that changed items) may have changed the file
    // since the version was last known; the version it has now becomes the
    // known one.
    bool versionMovedOutside();

    // Throws the engine error that matches an SQLite result code.
    [[noreturn]] void fail(int rc, const char* what = nullptr) const;

private:
    QString path_;
    mutable QString canonical_;
    sqlite3* db_ = nullptr;
    // The file's version as known to this connection (-1: not followed), and
    // the changes it had made when it last told the others of a commit.
    std::int64_t knownVersion_ = -1;
    std::int64_t toldChanges_ = 0;
    bool wroteItems_ = false;      // in the current transaction
    bool lookedAtOthers_ = false;  // in the current transaction
    bool outsideSeen_ = false;     // a commit not known, seen by a look
    void forOthersFollowing(void (*f)(Connection&));
    void lookForOutsideCommits();
    struct Cached {
        sqlite3_stmt* stmt;
        bool inUse;
    };
    std::map<std::string, Cached> cache_;
};

}  // namespace db
