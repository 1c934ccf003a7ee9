#include "itembank/database.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>

#include <cerrno>

#include "core/error.h"
#include "itembank/itembank.h"
#include "itembank/sets.h"
#include "itembank/sqlite.h"

namespace db {

Database::Database(const QString& path) : conn_(std::make_unique<Connection>(path)) {}

QString Database::Name() const { return conn_->path(); }

bool Database::readOnly() const { return conn_->readOnly(); }

Database::~Database() = default;

const TableInfo& Database::table(const QString& name) {
    const QString key = name.toLower();
    auto it = tables_.find(key);
    if (it != tables_.end()) return it->second;

    TableInfo info;
    {
        Stmt st = conn_->prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?1)");
        st.bind(1, Value(name));
        if (!st.step())
            throw qz::Error(qz::ErrTableNotFound, QStringLiteral("The item bank has no table \"%1\".").arg(name));
        info.name = st.columnText(0);
    }
    const std::string quotedTable = quotedName(info.name);
    {
        Stmt st = conn_->prepare("PRAGMA table_info(" + quotedTable + ")");
        while (st.step()) {
            const QString type = st.columnText(2).toUpper();
            FieldType ft = FieldType::Text;
            if (type.contains(QLatin1String("INT"))) ft = FieldType::Integer;
            else if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("DOUB")) ||
                     type.contains(QLatin1String("FLOA")))
                ft = FieldType::Double;
            info.fields.push_back({st.columnText(1), ft});
            info.smallInt.push_back(type == QLatin1String("SMALLINT"));
        }
    }
    QStringList indexNames;
    {
        Stmt st = conn_->prepare("PRAGMA index_list(" + quotedTable + ")");
        while (st.step()) indexNames << st.columnText(1);
    }
    for (const QString& idx : indexNames) {
        Stmt st = conn_->prepare("PRAGMA index_info(" + quotedName(idx) + ")");
        if (st.step()) info.indexes[idx.toLower()] = st.columnText(2);
    }
    // A table with serial numbers is viewed in their order, any other in the
    // order its rows were added.
    info.viewOrder = findField(info.fields, QStringLiteral("sorszam")) >= 0 ? QStringLiteral("sorszam, rowid")
                                                                            : QStringLiteral("rowid");
    return tables_.emplace(key, std::move(info)).first->second;
}

std::shared_ptr<Recordset> Database::OpenTable(const QString& table) {
    return std::make_shared<TableHandle>(shared_from_this(), this->table(table));
}

std::shared_ptr<Recordset> Database::CreateSnapshot(const QString& table) {
    return std::make_shared<Snapshot>(*this, this->table(table));
}

std::shared_ptr<Recordset> Database::OpenDynaset(const QString& table) {
    return std::make_shared<Dynaset>(shared_from_this(), this->table(table));
}

std::pair<std::int64_t, std::int64_t> Database::fileVersion() {
    Stmt st = conn_->prepare("PRAGMA data_version");
    const std::int64_t others = st.step() ? st.columnInt(0) : 0;
    return {others, sqlite3_total_changes64(conn_->handle())};
}

std::shared_ptr<const void> Database::cachedCopy(const QString& table) {
    auto it = copies_.find(table.toLower());
    if (it == copies_.end() || conn_->inTransaction() || it->second.version != fileVersion()) return nullptr;
    return it->second.data;
}

void Database::keepCopy(const QString& table, std::shared_ptr<const void> copy) {
    if (conn_->inTransaction()) return;
    copies_[table.toLower()] = Copy{std::move(copy), fileVersion()};
}

// What a replaced or edited item table changes: its size, its row ids, its
// numbers and the length of every text, each row weighted by its row id. A
// small table is read whole; a large one by its size and its ends, and by
// kStampSamples rows spread evenly over its row ids, found through the row-id
// tree: a replacement of the items (an import) changes them all, and reading
// every row of 32,767 would cost a test's Start some 50 ms.
std::vector<double> Database::readItemStamp() {
    constexpr int kStampSamples = 256;
    const std::string perRow =
        "total(rowid), total(sorszam), total(rowid * sorszam), total(szint), total(sorrend2), "
        "total(rowid * sorrend2), total(length(mondat)), total(rowid * length(mondat)), total(length(a)), "
        "total(length(b)), total(length(c)), total(length(d)), total(length(felelet1)), total(length(felelet2)), "
        "total(rowid * length(felelet2)), total(length(kulcs1) + length(kulcs2))";
    std::vector<double> stamp;
    auto add = [&](Stmt& st) {
        while (st.step())
            for (int i = 0; i < st.columnCount(); ++i) stamp.push_back(sqlite3_column_double(st.raw(), i));
    };
    std::int64_t count = 0, low = 0, high = 0;
    {
        Stmt st = conn_->prepare("SELECT count(*), min(rowid), max(rowid) FROM test1");
        if (st.step()) {
            count = st.columnInt(0);
            low = st.columnInt(1);
            high = st.columnInt(2);
        }
        stamp = {static_cast<double>(count), static_cast<double>(low), static_cast<double>(high)};
    }
    if (count <= 2 * kStampSamples) {
        Stmt st = conn_->prepare("SELECT " + perRow + " FROM test1");
        add(st);
        return stamp;
    }
    Stmt st = conn_->prepare("SELECT " + perRow + " FROM (SELECT rowid, * FROM test1 WHERE rowid >= ? ORDER BY rowid LIMIT 1)");
    for (int k = 0; k < kStampSamples; ++k) {
        st.bindInt(1, low + (high - low) * k / (kStampSamples - 1));
        add(st);
        sqlite3_reset(st.raw());
    }
    return stamp;
}

void Database::watchItems() {
    conn_->followVersion();
    itemStamp_ = readItemStamp();
    itemsChanged_ = false;
}

void Database::checkItems() {
    if (itemStamp_.empty()) return;
    if (!itemsChanged_) {
        if (!conn_->versionMovedOutside()) return;
        if (readItemStamp() == itemStamp_) return;  // written elsewhere
        itemsChanged_ = true;
    }
    throw qz::Error(qz::ErrItemsChanged, QStringLiteral("The items of the item bank %1 have changed under this view.")
                                             .arg(QDir::toNativeSeparators(conn_->path())));
}

void Database::BeginTrans() { conn_->exec("BEGIN"); }

void Database::BeginWriteTrans() { conn_->exec("BEGIN IMMEDIATE"); }

void Database::CommitTrans() { conn_->exec("COMMIT"); }

void Database::Rollback() {
    if (conn_->inTransaction()) conn_->exec("ROLLBACK");
}

Transaction::~Transaction() {
    if (!done_) {
        try {
            db_.Rollback();
        } catch (const qz::Error&) {
            // the connection rolls back on close as well
        }
    }
}

void Transaction::commit() {
    db_.CommitTrans();
    done_ = true;
}

std::shared_ptr<Database> DBEngine::OpenDatabase(const QString& path) {
    // Only a path with nothing at all there is a first start: a link to
    // nowhere is refused by checkFile, never written through.
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 && errno == ENOENT)
        itembank::createItemBank(path, itembank::defaultItems());
    itembank::checkFile(path);
    auto db = std::make_shared<Database>(path);
    itembank::checkSchema(db->connection());
    itembank::checkIntegrity(db->connection());
    return db;
}

}  // namespace db
