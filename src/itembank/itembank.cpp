/*
 * Builds the item-bank SQLite file and refuses files that are not one. parseItems turns a
 * tab-separated source, or the default source compiled in, into Items. insertItems writes them
 * into test1 through one reused statement. memoryBank and createItemBank both run the schema and
 * the inserts inside one transaction; createItemBank writes to a uniquely named part file and only
 * then publishes it at the final path, without replacing anything found there. checkFile,
 * checkSchema (which calls checkSchemaObjects) and checkIntegrity each throw a qz::Error with its
 * own number for a file they refuse, and checkIntegrity remembers the file states it has passed in
 * a process-wide set guarded by a mutex.
 */
#include "itembank/itembank.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

#include "core/error.h"
#include "itembank/database.h"
#include "itembank/sqlite.h"

namespace itembank {

namespace {

// Never returns: always throws ErrNotDatabase, and the message tells the user that the file was
// not changed.
[[noreturn]] void refuse(const QString& path, const QString& reason) {
    throw qz::Error(qz::ErrNotDatabase,
                    QStringLiteral("The file %1 is not an item bank of this program: %2. The file has been left as it is.")
                        .arg(QDir::toNativeSeparators(path), reason));
}

// The same for ErrNotRegularFile: a folder, a pipe, a device or a link to nothing.
[[noreturn]] void refuseNotRegular(const QString& path, const QString& what) {
    throw qz::Error(qz::ErrNotRegularFile,
                    QStringLiteral("The item bank %1 is not a regular file: %2. Nothing has been written there.")
                        .arg(QDir::toNativeSeparators(path), what));
}

// QFile::encodeName gives the local 8-bit form of the path that the POSIX calls below take.
QByteArray localName(const QString& path) { return QFile::encodeName(path); }

// The engine error for a failed file-system call while creating the bank.
qz::Error createError(const QString& path, int err) {
    // Turns an errno into an error kind: ENOSPC and EDQUOT mean the disk is full; EACCES, EPERM
    // and EROFS mean the folder cannot be written; anything else is reported as ErrEngine.
    const QString where = QDir::toNativeSeparators(path);
    if (err == ENOSPC || err == EDQUOT)
        return qz::Error(qz::ErrDiskFull,
                         QStringLiteral("Cannot create the item bank %1: the disk is full (%2).").arg(where, db::systemText(err)));
    if (err == EACCES || err == EPERM || err == EROFS)
        return qz::Error(qz::ErrFolderReadOnly, QStringLiteral("Cannot create the item bank %1: the folder cannot be written (%2).")
                                                    .arg(where, db::systemText(err)));
    return qz::Error(qz::ErrEngine, QStringLiteral("Cannot create the item bank %1 (%2).").arg(where, db::systemText(err)));
}

// Makes a finished file appear at `to` in one step, unless something (a file,
// a link, anything) is there already: then `from` stays where it is and the
// answer is false. Never writes through a link.
bool publishWithoutReplacing(const QString& from, const QString& to) {
    const QByteArray src = localName(from), dst = localName(to);
#ifdef RENAME_NOREPLACE
    // renameat2 with RENAME_NOREPLACE moves the file in one step and fails with EEXIST when
    // something is at `to`.
    if (::renameat2(AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    // EINVAL, ENOSYS and EOPNOTSUPP mean the kernel or file system lacks this rename, so the code
    // falls through to the hard link; any other error is thrown.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) throw createError(to, errno);
#endif
    // A file system without that rename: a hard link never replaces either.
    if (::link(src.constData(), dst.constData()) == 0) {
        ::unlink(src.constData());
        // After the link both names point to the same file; with the part name unlinked, only `to`
        // remains.
        return true;
    }
    // EEXIST from link means `to` was already taken: `from` is left in place for the caller to
    // discard.
    if (errno == EEXIST) return false;
    throw createError(to, errno);
}

// Run as one multi-statement exec: the two tables, the unique index on sorszam, the plain index on
// sorrend2, and the single placeholder row of hiba1 made of eight empty strings.
const char* const kSchema = R"SQL(
CREATE TABLE test1 (
  sorszam INTEGER,
  mondat TEXT,
  a TEXT,
  b TEXT,
  c TEXT,
  d TEXT,
  felelet1 TEXT,
  felelet2 TEXT,
  kulcs1 TEXT,
  kulcs2 TEXT,
  szint INTEGER,
  sorrend2 SMALLINT
);
CREATE UNIQUE INDEX sorszam ON test1 (sorszam);
CREATE INDEX sorrend ON test1 (sorrend2);
CREATE TABLE hiba1 (
  hiba TEXT,
  mondat TEXT,
  a TEXT,
  b TEXT,
  c TEXT,
  d TEXT,
  felelet1 TEXT,
  felelet2 TEXT
);
INSERT INTO hiba1 VALUES ('', '', '', '', '', '', '', '');
)SQL";

// Lower-case field names. parseItems requires each of these as a header column, and
// checkSchemaObjects requires each as a table field; in both places extra ones are allowed.
const QStringList kTest1Fields{"sorszam", "mondat", "a",      "b",     "c",    "d",
                               "felelet1", "felelet2", "kulcs1", "kulcs2", "szint", "sorrend2"};
const QStringList kHiba1Fields{"hiba", "mondat", "a", "b", "c", "d", "felelet1", "felelet2"};

}  // namespace

// Scales the fraction to 3000 and adds 1 before flooring: 0 gives 1, and 0.5 gives floor(1501) =
// 1501.
int drawOrderKey(float fraction) { return static_cast<int>(std::floor(fraction * 3000.0f + 1.0f)); }

std::vector<Item> parseItems(const QString& tsv) {
    // Trailing blank lines are dropped first, so a final newline does not count as a row; a text
    // with nothing left is refused.
    QStringList lines = tsv.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
    if (lines.isEmpty()) throw qz::Error(qz::ErrEngine, QStringLiteral("The item source is empty."));
    const QStringList header = lines.first().trimmed().split(QLatin1Char('\t'));
    std::map<QString, int> col;
    // Header names are trimmed and lower-cased, so column order and case do not matter; a repeated
    // name keeps its last column.
    for (int i = 0; i < header.size(); ++i) col[header[i].trimmed().toLower()] = i;
    for (const QString& name : kTest1Fields)
        if (!col.count(name))
            throw qz::Error(qz::ErrEngine, QStringLiteral("The item source has no column %1.").arg(name));
    std::vector<Item> items;
    // n counts from the header at 0, so the messages use n + 1, the line number as a text editor
    // shows it.
    for (int n = 1; n < lines.size(); ++n) {
        QString line = lines[n];
        // Only a trailing carriage return is removed, so CRLF sources read like LF ones; blank
        // rows are skipped.
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.trimmed().isEmpty()) continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        // Every row must have exactly as many tab-separated fields as the header, so a field can
        // never hold a tab.
        if (f.size() != header.size())
            throw qz::Error(qz::ErrEngine, QStringLiteral("Line %1 of the item source has %2 fields, not %3.")
                                               .arg(n + 1)
                                               .arg(f.size())
                                               .arg(header.size()));
        // text gives the raw field, spaces included; number trims it and requires a whole number,
        // so an empty numeric field is an error.
        auto text = [&](const char* name) { return f[col.at(QLatin1String(name))]; };
        auto number = [&](const char* name) {
            bool ok = false;
            const int v = text(name).trimmed().toInt(&ok);
            if (!ok)
                throw qz::Error(qz::ErrEngine,
                                QStringLiteral("Line %1 of the item source: %2 is not a number.").arg(n + 1).arg(QLatin1String(name)));
            return v;
        };
        Item it;
        it.sorszam = number("sorszam");
        it.szint = number("szint");
        it.sorrend2 = number("sorrend2");
        it.kulcs1 = text("kulcs1");
        it.kulcs2 = text("kulcs2");
        it.felelet2 = text("felelet2");
        it.mondat = text("mondat");
        it.a = text("a");
        it.b = text("b");
        it.c = text("c");
        it.d = text("d");
        it.felelet1 = text("felelet1");
        items.push_back(std::move(it));
    }
    return items;
}

std::vector<Item> defaultItems() {
    // A Qt resource path: the file is read whole and decoded as UTF-8.
    QFile f(QStringLiteral(":/itembank.tsv"));
    if (!f.open(QIODevice::ReadOnly))
        throw qz::Error(qz::ErrEngine, QStringLiteral("The default item bank is missing from the program."));
    return parseItems(QString::fromUtf8(f.readAll()));
}

void insertItems(db::Connection& conn, const std::vector<Item>& items) {
    // One statement for all items; ?1 to ?12 follow the order of the test1 fields in kSchema.
    db::Stmt st = conn.prepare(
        "INSERT INTO test1 (sorszam, mondat, a, b, c, d, felelet1, felelet2, kulcs1, kulcs2, szint, sorrend2) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
    for (const Item& it : items) {
        st.bindInt(1, it.sorszam);
        st.bind(2, it.mondat).bind(3, it.a).bind(4, it.b).bind(5, it.c).bind(6, it.d);
        st.bind(7, it.felelet1).bind(8, it.felelet2).bind(9, it.kulcs1).bind(10, it.kulcs2);
        st.bindInt(11, it.szint).bindInt(12, it.sorrend2);
        st.run();
        // The statement is reset after each row so that it can run again; every parameter is bound
        // again on the next pass.
        sqlite3_reset(st.raw());
    }
}

std::shared_ptr<db::Database> memoryBank(const std::vector<Item>& items) {
    // An in-memory database, so schema and items exist only in this process, inside one
    // transaction.
    auto bank = std::make_shared<db::Database>(QString::fromLatin1(db::kInMemory));
    db::Connection& conn = bank->connection();
    conn.exec("BEGIN");
    conn.exec(kSchema);
    insertItems(conn, items);
    conn.exec("COMMIT");
    return bank;
}

void createItemBank(const QString& path, const std::vector<Item>& items) {
    // A unique name of its own: two first starts at once never touch each
    // other's half-written file.
    if (db::folderIsReadOnly(path))
        throw qz::Error(qz::ErrFolderReadOnly, QStringLiteral("Cannot create the item bank %1: the folder cannot be written.")
                                                   .arg(QDir::toNativeSeparators(path)));
    // The read-only folder check comes first, so that case is reported before any file is made.
    QString part;
    std::random_device entropy;
    for (int attempt = 0;; ++attempt) {
        // The name is the bank path plus eight zero-padded hex digits from random_device and
        // ".part". O_EXCL makes a name that is already taken fail with EEXIST, and then another
        // name is drawn. Any other error, or EEXIST once attempt has passed 100, is thrown through
        // createError. The empty file is closed at once; the connection opens it next.
        part = path + QStringLiteral(".%1.part").arg(entropy(), 8, 16, QLatin1Char('0'));
        // Read and write for everyone the user's umask allows, as any file.
        const int fd = ::open(localName(part).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            break;
        }
        if (errno != EEXIST || attempt > 100) throw createError(path, errno);
    }
    // Removes the part file and its rollback journal, the part name plus "-journal".
    auto discard = [&] {
        QFile::remove(part);
        QFile::remove(part + QStringLiteral("-journal"));
    };
    try {
        // The application id and schema version are written before the transaction; checkSchema
        // later refuses any file whose application id differs from kApplicationId.
        db::Connection conn(part, true);
        conn.exec("PRAGMA application_id = " + std::to_string(kApplicationId) + ";" +
                  "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";");
        conn.exec("BEGIN");
        conn.exec(kSchema);
        insertItems(conn, items);
        conn.exec("COMMIT");  // synced to the disk before it returns
    } catch (const qz::Error& e) {
        discard();
        // An ErrEngine raised while building the file is reported as ErrReadOnly; every other
        // error number is kept, and the message is prefixed with the bank path.
        throw qz::Error(e.number() == qz::ErrEngine ? qz::ErrReadOnly : e.number(),
                        QStringLiteral("Cannot create the item bank %1: %2").arg(QDir::toNativeSeparators(path), e.message()));
    }
    // False means another file was already at the path: the part is discarded and that file stays
    // the bank. On success the folder is synced so that the new name is kept on disk.
    bool published = false;
    try {
        published = publishWithoutReplacing(part, path);
    } catch (const qz::Error&) {
        discard();
        throw;
    }
    // When another start published its bank first, that one is the bank.
    if (!published) discard();
    else db::syncFolder(path);
}

void checkFile(const QString& path) {
    const QByteArray name = localName(path);
    struct stat st {};
    // lstat looks at a link itself rather than its target; only ENOENT counts as not found, and
    // any other failure is a refusal.
    if (::lstat(name.constData(), &st) != 0) {
        if (errno == ENOENT)
            throw qz::Error(qz::ErrFileNotFound,
                            QStringLiteral("Could not find the item bank %1.").arg(QDir::toNativeSeparators(path)));
        refuse(path, QStringLiteral("it cannot be read (%1)").arg(db::systemText(errno)));
    }
    // A link is followed with stat; from here on st describes the target, so the folder and device
    // checks apply to what the link points at.
    if (S_ISLNK(st.st_mode) && ::stat(name.constData(), &st) != 0)
        refuseNotRegular(path, QStringLiteral("it is a link to %1, which does not exist")
                                   .arg(QDir::toNativeSeparators(QFileInfo(path).symLinkTarget())));
    if (S_ISDIR(st.st_mode)) refuseNotRegular(path, QStringLiteral("it is a folder"));
    if (!S_ISREG(st.st_mode)) refuseNotRegular(path, QStringLiteral("it is a device, a pipe or a socket"));
    // Opened without waiting, and looked at again once open: a pipe put there
    // in between cannot hold the program.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) refuse(path, QStringLiteral("it cannot be read (%1)").arg(db::systemText(errno)));
    // 100 bytes cover both signatures: SQLite's 16 bytes at offset 0, and Access's 15 characters
    // at offset 4.
    QByteArray head(100, '\0');
    ssize_t got = -1;
    // The open descriptor is checked again with fstat, and read only when it is a regular file;
    // O_NONBLOCK keeps the open itself from waiting on a pipe.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) got = ::read(fd, head.data(), head.size());
    const bool regular = S_ISREG(st.st_mode);
    ::close(fd);
    if (!regular) refuseNotRegular(path, QStringLiteral("it is a device, a pipe or a socket"));
    if (got < 0) refuse(path, QStringLiteral("it cannot be read"));
    // Keeps only the bytes actually read, for a file shorter than 100 bytes.
    head.truncate(got);
    if (head.isEmpty()) refuse(path, QStringLiteral("it is empty"));
    if (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB")
        refuse(path, QStringLiteral("it is an Access database"));
    // The explicit length keeps the terminating NUL as part of the 16-byte signature.
    if (!head.startsWith(QByteArray("SQLite format 3\0", 16)))
        refuse(path, QStringLiteral("it is not a database (it may be damaged, or belong to another program)"));
}

void checkSchema(db::Connection& conn) {
    const QString& path = conn.path();
    int appId = 0;
    try {
        db::Stmt st = conn.prepare("PRAGMA application_id");
        if (st.step()) appId = static_cast<int>(st.columnInt(0));
    } catch (const qz::Error& e) {
        // ErrLocked passes through unchanged so the caller can tell a busy file from a damaged
        // one; every other failure becomes a refusal.
        if (e.number() == qz::ErrLocked) throw;
        refuse(path, QStringLiteral("it cannot be read as a database (it may be damaged)"));
    }
    if (appId != kApplicationId) refuse(path, QStringLiteral("it is a database of another program"));
    try {
        checkSchemaObjects(conn);
    } catch (const qz::Error& e) {
        // An ErrNotDatabase from checkSchemaObjects already carries its own reason, so it is
        // passed on rather than replaced.
        if (e.number() == qz::ErrNotDatabase || e.number() == qz::ErrLocked) throw;
        refuse(path, QStringLiteral("it cannot be read as a database (it may be damaged)"));
    }
}

void checkSchemaObjects(db::Connection& conn) {
    const QString& path = conn.path();
    // Nothing but the two tables and their plain indexes: a trigger, a view or
    // a virtual table in a bank someone sent would run their code here.
    {
        // sqlite_master lists every table, index, view and trigger; coalesce turns a missing sql
        // text into an empty string.
        db::Stmt st = conn.prepare("SELECT type, name, tbl_name, coalesce(sql, '') FROM sqlite_master");
        while (st.step()) {
            const QString type = st.columnText(0).toLower();
            const QString name = st.columnText(1);
            const QString table = st.columnText(2).toLower();
            // Whitespace is collapsed and the text upper-cased, so that "create   virtual" is
            // matched too.
            const QString sql = st.columnText(3).simplified().toUpper();
            const bool own = table == QLatin1String("test1") || table == QLatin1String("hiba1");
            if (type == QLatin1String("trigger"))
                refuse(path, QStringLiteral("it carries a trigger (\"%1\"), which this program never runs").arg(name));
            if (type == QLatin1String("view"))
                refuse(path, QStringLiteral("it carries a view (\"%1\"), which this program never uses").arg(name));
            if (sql.startsWith(QLatin1String("CREATE VIRTUAL")))
                refuse(path, QStringLiteral("it carries a virtual table (\"%1\")").arg(name));
            // Internal tables named sqlite_ are allowed. Indexes on the two own tables pass here,
            // and their columns are checked further down.
            if (type == QLatin1String("table") && !own && !name.toLower().startsWith(QLatin1String("sqlite_")))
                refuse(path, QStringLiteral("it has a table \"%1\" that is not part of an item bank").arg(name));
            if (type == QLatin1String("index") && !own)
                refuse(path, QStringLiteral("it has an index \"%1\" on a table that is not part of an item bank").arg(name));
        }
    }
    auto checkTable = [&](const char* table, const QStringList& fields) {
        QStringList have;
        // table_xinfo also lists hidden and generated fields; column 6 is nonzero for those, and
        // column 1 is the field name.
        db::Stmt st = conn.prepare(std::string("PRAGMA table_xinfo(") + table + ")");
        while (st.step()) {
            have << st.columnText(1).toLower();
            if (st.columnInt(6) != 0)
                refuse(path, QStringLiteral("its table %1 has a computed field %2").arg(QLatin1String(table), st.columnText(1)));
        }
        // No rows means the table does not exist. Fields beyond the required list are allowed.
        if (have.isEmpty()) refuse(path, QStringLiteral("its table %1 is missing").arg(QLatin1String(table)));
        for (const QString& f : fields)
            if (!have.contains(f))
                refuse(path, QStringLiteral("its table %1 has no field %2").arg(QLatin1String(table), f));
    };
    checkTable("test1", kTest1Fields);
    checkTable("hiba1", kHiba1Fields);

    // Indexes over plain fields only; test1 must have the unique index on the
    // serial number that every look-up by number relies on, and the order
    // index.
    struct IndexInfo {
        QString name;
        bool unique = false;
        QStringList columns;
    };
    auto indexesOf = [&](const char* table) {
        std::vector<IndexInfo> out;
        {
            db::Stmt st = conn.prepare(std::string("PRAGMA index_list(") + table + ")");
            while (st.step()) {
                // index_list gives the name in column 1, the unique flag in column 2, and the
                // partial flag in column 4.
                if (st.columnInt(4) != 0)
                    refuse(path, QStringLiteral("its index %1 covers only some rows").arg(st.columnText(1)));
                out.push_back({st.columnText(1), st.columnInt(2) != 0, {}});
            }
        }
        for (IndexInfo& idx : out) {
            db::Stmt st = conn.prepare("PRAGMA index_info(" + db::quotedName(idx.name) + ")");
            while (st.step()) {
                // A column id below zero means the index entry is not a plain table field.
                if (st.columnInt(1) < 0)
                    refuse(path, QStringLiteral("its index %1 is built on a formula").arg(idx.name));
                idx.columns << st.columnText(2).toLower();
            }
        }
        return out;
    };
    // hiba1 needs no index; its indexes are only checked for being partial or built on formulas,
    // and the list is dropped.
    indexesOf("hiba1");
    const std::vector<IndexInfo> test1Indexes = indexesOf("test1");
    auto find = [&](const char* name) -> const IndexInfo* {
        for (const IndexInfo& idx : test1Indexes)
            if (idx.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return &idx;
        return nullptr;
    };
    // Index names are compared without regard to case; the serial index must be unique and cover
    // exactly sorszam.
    const IndexInfo* serial = find("sorszam");
    if (!serial || !serial->unique || serial->columns != QStringList{QStringLiteral("sorszam")})
        refuse(path, QStringLiteral("its table test1 lacks the unique index \"sorszam\" on the serial numbers (sorszam)"));
    // The order index must cover exactly sorrend2, but it need not be unique.
    const IndexInfo* order = find("sorrend");
    if (!order || order->columns != QStringList{QStringLiteral("sorrend2")})
        refuse(path, QStringLiteral("its table test1 lacks the index \"sorrend\" on the order key (sorrend2)"));
}

void checkIntegrity(db::Connection& conn) {
    // Once per state of the file in this run: the windows open the bank
    // again and again, and an unchanged file need not be read through again.
    using Key = std::tuple<dev_t, ino_t, off_t, std::int64_t, std::int64_t>;
    static std::mutex mutex;
    static std::set<Key> checked;
    struct stat st {};
    // The key is device, inode, size and modification time to the nanosecond; a write that changes
    // size or time gives a new key. When stat fails, the file is checked every time and nothing is
    // recorded.
    const bool known = ::stat(localName(conn.path()).constData(), &st) == 0;
    const Key key{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
    if (known) {
        std::lock_guard<std::mutex> lock(mutex);
        if (checked.count(key)) return;
    }
    QString problem;
    try {
        // quick_check(1) stops at the first problem it finds and answers "ok" for a sound file.
        db::Stmt q = conn.prepare("PRAGMA quick_check(1)");
        if (q.step()) problem = q.columnText(0);
    } catch (const qz::Error& e) {
        // Only ErrDamaged raised during the check is turned into the reported problem; other
        // errors propagate.
        if (e.number() != qz::ErrDamaged) throw;
        problem = e.message();
    }
    if (!problem.isEmpty() && problem != QLatin1String("ok"))
        throw qz::Error(qz::ErrDamaged, QStringLiteral("The item bank %1 is damaged (%2). The file has been left as it is.")
                                            .arg(QDir::toNativeSeparators(conn.path()), problem));
    // A state is recorded only after it has passed. The lock is not held during the check, so two
    // threads may check the same state at the same time.
    if (known) {
        std::lock_guard<std::mutex> lock(mutex);
        checked.insert(key);
    }
}

}  // namespace itembank
