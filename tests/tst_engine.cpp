// The item-bank engine: cursor rules, editing, live views, table handles,
// snapshots, names without regard to case, the item-bank file and its refusal
// of foreign files, read-only banks.

#include <QCryptographicHash>
#include <QTest>

#include "bankfixture.h"
#include "core/error.h"

using bankfixture::errorOf;
using bankfixture::fileHash;
using bankfixture::serial;
using bankfixture::TempBank;
using db::Value;

// Each private slot is one Qt Test case, and QTEST_GUILESS_MAIN runs them in declaration order. A
// slot ending in _data supplies the rows for the slot of the same name without that suffix, which
// then runs once for each row.
class TestEngine : public QObject {
    Q_OBJECT

private slots:
    void cursor_rules_data();
    void cursor_rules();
    void cursor_emptySet();
    void dynaset_addNewUpdateDelete();
    void dynaset_editRules();
    void dynaset_liveAcrossViews();
    void dynaset_hiba1InAppendOrder();
    void dynaset_findFirstNext();
    void table_indexAndSeek();
    void snapshot_sortFilterStatic();
    void names_withoutRegardToCase();
    void values_conversions();
    void file_createdWhenMissing();
    void file_foreignFilesRefusedUntouched_data();
    void file_foreignFilesRefusedUntouched();
    void file_readOnly();
    void transaction_manyRowsOneCommit();
};

// Three rows, one for each recordset type constant, so every cursor rule below is checked against
// a dynaset, a table and a snapshot alike.
void TestEngine::cursor_rules_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("dynaset") << int(db::dbOpenDynaset);
    QTest::newRow("table") << int(db::dbOpenTable);
    QTest::newRow("snapshot") << int(db::dbOpenSnapshot);
}

// Every kind is built so that rows come in sorszam order. With the default TempBank's ten test1
// rows, the serial at each position is then the same for all three kinds, and the one set of
// expectations serves them all.
void TestEngine::cursor_rules() {
    QFETCH(int, kind);
    TempBank bank;
    auto database = bank.open();
    std::shared_ptr<db::Recordset> rs;
    if (kind == db::dbOpenDynaset) rs = database->OpenDynaset(QStringLiteral("test1"));
    else if (kind == db::dbOpenTable) {
        rs = database->OpenTable(QStringLiteral("test1"));
        // A table has no defined order until an index is chosen, so the serial-number index is set
        // before any move.
        rs->setIndex(QStringLiteral("sorszam"));
    } else {
        auto s = database->CreateSnapshot(QStringLiteral("test1"));
        s->setSort(QStringLiteral("sorszam"));
        // The sort set on s only takes effect in the snapshot derived from it (see
        // snapshot_sortFilterStatic), so rs is the derived one.
        rs = s->CreateSnapshot();
    }
    // Type() reports the constant the set was opened with, which is why it can be compared
    // directly with the fetched kind.
    QCOMPARE(rs->Type(), kind);
    QCOMPARE(rs->RecordCount(), 10L);
    // A fresh set stands on its first row.
    QVERIFY(!rs->isBOF() && !rs->isEOF());
    QCOMPARE(serial(*rs), 1);
    // AbsolutePosition counts from zero on a current row and reads -1 when there is none, as the
    // BOF and EOF checks below show.
    QCOMPARE(rs->AbsolutePosition(), 0L);
    // Several fields at once read what one at a time reads.
    const std::vector<QString> names{QStringLiteral("felelet2"), QStringLiteral("SORSZAM"), QStringLiteral("mondat")};
    // fields() matches names without regard to case ("SORSZAM") and returns the values in the
    // order the names were given.
    const auto row = rs->fields(names);
    QCOMPARE(row.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) QCOMPARE(row[i].toString(), rs->field(names[i]).toString());
    // One unknown name fails the whole call with ErrUnknownField; no partial row is returned.
    QCOMPARE(errorOf([&] { rs->fields({QStringLiteral("mondat"), QStringLiteral("nincs")}); }), int(qz::ErrUnknownField));

    // Back from the first row: before the first row, no current row.
    rs->MovePrevious();
    QVERIFY(rs->isBOF());
    QVERIFY(!rs->isEOF());
    QCOMPARE(rs->AbsolutePosition(), -1L);
    QCOMPARE(errorOf([&] { rs->field(QStringLiteral("mondat")); }), int(qz::ErrNoCurrentRow));
    QCOMPARE(errorOf([&] { rs->fields({QStringLiteral("mondat")}); }), int(qz::ErrNoCurrentRow));
    // The first MovePrevious only stepped onto BOF. A second one, with no current row, throws
    // ErrNoCurrentRow instead of staying put.
    QCOMPARE(errorOf([&] { rs->MovePrevious(); }), int(qz::ErrNoCurrentRow));
    // MoveNext from BOF comes back to the first row.
    rs->MoveNext();
    QCOMPARE(serial(*rs), 1);

    rs->MoveLast();
    QCOMPARE(serial(*rs), 10);
    QCOMPARE(rs->AbsolutePosition(), 9L);
    rs->MoveNext();
    QVERIFY(rs->isEOF());
    QVERIFY(!rs->isBOF());
    QCOMPARE(rs->AbsolutePosition(), -1L);
    QCOMPARE(errorOf([&] { rs->MoveNext(); }), int(qz::ErrNoCurrentRow));
    // MovePrevious from EOF returns to the last row, serial 10.
    rs->MovePrevious();
    QCOMPARE(serial(*rs), 10);
    // Worked case: first row (position 0), then two MoveNext calls, gives serial 3 at position 2.
    rs->MoveFirst();
    rs->MoveNext();
    rs->MoveNext();
    QCOMPARE(serial(*rs), 3);
    QCOMPARE(rs->AbsolutePosition(), 2L);
    QCOMPARE(errorOf([&] { rs->field(QStringLiteral("nosuchfield")); }), int(qz::ErrUnknownField));
}

// With an empty item list, test1 has no rows. Each kind starts both BOF and EOF at once, and every
// move throws ErrNoCurrentRow, including MoveFirst and MoveLast.
void TestEngine::cursor_emptySet() {
    TempBank bank(std::vector<itembank::Item>{});
    auto database = bank.open();
    for (auto rs : {database->OpenDynaset(QStringLiteral("test1")), database->OpenTable(QStringLiteral("test1")),
                    database->CreateSnapshot(QStringLiteral("test1"))}) {
        QVERIFY(rs->isBOF() && rs->isEOF());
        QCOMPARE(rs->RecordCount(), 0L);
        QCOMPARE(errorOf([&] { rs->MoveFirst(); }), int(qz::ErrNoCurrentRow));
        QCOMPARE(errorOf([&] { rs->MoveLast(); }), int(qz::ErrNoCurrentRow));
        QCOMPARE(errorOf([&] { rs->MoveNext(); }), int(qz::ErrNoCurrentRow));
        QCOMPARE(errorOf([&] { rs->field(QStringLiteral("sorszam")); }), int(qz::ErrNoCurrentRow));
    }
}

void TestEngine::dynaset_addNewUpdateDelete() {
    TempBank bank;
    auto database = bank.open();
    auto rs = database->OpenDynaset(QStringLiteral("test1"));
    // Standing on serial 3 rather than the first row makes it visible below that Update restores
    // the earlier row and not simply the first one.
    rs->MoveNext();
    rs->MoveNext();
    QCOMPARE(serial(*rs), 3);

    // After Update of a new row, the row current before AddNew is current again.
    rs->AddNew();
    QCOMPARE(rs->EditMode(), int(db::dbEditAdd));
    // A begun row has all fields null until they are assigned.
    QVERIFY(rs->field(QStringLiteral("mondat")).isNull());
    rs->Fields(QStringLiteral("sorszam")) = 11;
    rs->Fields(QStringLiteral("mondat")) = QStringLiteral("Új mondat _____.");
    rs->Fields(QStringLiteral("sorrend2")) = 77;
    rs->Update();
    QCOMPARE(rs->EditMode(), int(db::dbEditNone));
    QCOMPARE(serial(*rs), 3);
    // The count goes from 10 to 11, and MoveLast shows the new row was appended at the end.
    QCOMPARE(rs->RecordCount(), 11L);
    rs->MoveLast();
    QCOMPARE(serial(*rs), 11);
    QCOMPARE(rs->field(QStringLiteral("mondat")).toString(), QStringLiteral("Új mondat _____."));

    // Moving without Update drops a begun row.
    rs->AddNew();
    rs->Fields(QStringLiteral("sorszam")) = 12;
    rs->MoveFirst();
    // The count is still 11, so the row begun with sorszam 12 was dropped when MoveFirst left it.
    QCOMPARE(rs->RecordCount(), 11L);

    // A duplicate serial number is refused, and the edit stays open.
    rs->AddNew();
    rs->Fields(QStringLiteral("sorszam")) = 5;
    QCOMPARE(errorOf([&] { rs->Update(); }), int(qz::ErrDuplicateKey));
    QCOMPARE(rs->EditMode(), int(db::dbEditAdd));
    rs->CancelUpdate();

    // Delete: no current row until a move; the next move goes on from there.
    rs->MoveFirst();
    rs->MoveNext();  // item 2
    // After Delete, reading a field gives ErrDeletedRow, not ErrNoCurrentRow. The position is -1,
    // yet neither BOF nor EOF is set.
    rs->Delete();
    QCOMPARE(errorOf([&] { rs->field(QStringLiteral("sorszam")); }), int(qz::ErrDeletedRow));
    QCOMPARE(rs->AbsolutePosition(), -1L);
    QVERIFY(!rs->isEOF() && !rs->isBOF());
    rs->MoveNext();
    QCOMPARE(serial(*rs), 3);
    // Deleting the first row and moving back leaves the set before its first row.
    rs->MoveFirst();
    // Rows are now 1, 3 to 11. Deleting serial 1 and moving back reaches BOF, and MoveNext lands
    // on 3, the new first row.
    rs->Delete();
    rs->MovePrevious();
    QVERIFY(rs->isBOF());
    rs->MoveNext();
    QCOMPARE(serial(*rs), 3);
    // Deleting the last row and moving on leaves it after the last row.
    rs->MoveLast();
    // EOF is not set by the Delete itself, only by the move after it. The count is 11 minus three
    // deletions (2, 1 and 11), which is 8.
    rs->Delete();
    QVERIFY(!rs->isEOF());
    rs->MoveNext();
    QVERIFY(rs->isEOF());
    QCOMPARE(rs->RecordCount(), 8L);
}

void TestEngine::dynaset_editRules() {
    TempBank bank;
    auto database = bank.open();
    auto rs = database->OpenDynaset(QStringLiteral("test1"));
    // Without Edit or AddNew, both Update and an assignment through Fields throw
    // ErrUpdateWithoutEdit.
    QCOMPARE(errorOf([&] { rs->Update(); }), int(qz::ErrUpdateWithoutEdit));
    QCOMPARE(errorOf([&] { rs->Fields(QStringLiteral("kulcs1")) = QStringLiteral("3"); }), int(qz::ErrUpdateWithoutEdit));
    rs->Edit();
    rs->Fields(QStringLiteral("kulcs1")) = QStringLiteral("3");
    // The numeric szint column refuses non-numeric text with ErrTypeMismatch when it is assigned,
    // not later at Update.
    QCOMPARE(errorOf([&] { rs->Fields(QStringLiteral("szint")) = QStringLiteral("two"); }), int(qz::ErrTypeMismatch));
    // 40000 lies outside what sorrend2 accepts, so the assignment fails with ErrOverflow.
    QCOMPARE(errorOf([&] { rs->Fields(QStringLiteral("sorrend2")) = 40000; }), int(qz::ErrOverflow));
    rs->Fields(QStringLiteral("sorrend2")) = QStringLiteral("2500");  // numeric text is taken as a number
    rs->Update();
    QCOMPARE(rs->field(QStringLiteral("kulcs1")).toString(), QStringLiteral("3"));
    // The text "2500" was stored as an Int value, not as a string.
    QCOMPARE(rs->field(QStringLiteral("sorrend2")).kind(), Value::Kind::Int);
    QCOMPARE(rs->field(QStringLiteral("sorrend2")).toInt(), 2500);
    // A snapshot cannot be written.
    auto snap = database->CreateSnapshot(QStringLiteral("test1"));
    QCOMPARE(errorOf([&] { snap->Edit(); }), int(qz::ErrReadOnly));
    QCOMPARE(errorOf([&] { snap->AddNew(); }), int(qz::ErrReadOnly));
    QCOMPARE(errorOf([&] { snap->Delete(); }), int(qz::ErrReadOnly));
}

// Two separate Database objects are opened on one file. A row changed through dynaset b reads back
// changed in dynaset a with no move or requery, so a's field reads see the stored row.
void TestEngine::dynaset_liveAcrossViews() {
    TempBank bank;
    auto one = bank.open();
    auto two = bank.open();
    auto a = one->OpenDynaset(QStringLiteral("test1"));
    auto b = two->OpenDynaset(QStringLiteral("test1"));
    b->Edit();
    b->Fields(QStringLiteral("mondat")) = QStringLiteral("Megváltozott.");
    b->Update();
    QCOMPARE(a->field(QStringLiteral("mondat")).toString(), QStringLiteral("Megváltozott."));
    // A row deleted through one view reads as deleted in the other.
    a->MoveNext();
    b->MoveNext();
    a->Delete();
    QCOMPARE(errorOf([&] { b->field(QStringLiteral("mondat")); }), int(qz::ErrDeletedRow));
    // A third view, in the same process, sees the row gone.
    auto c = one->OpenDynaset(QStringLiteral("test1"));
    // A dynaset opened afterwards counts 10 minus 1, which is 9.
    QCOMPARE(c->RecordCount(), 9L);
}

// hiba1 starts with one placeholder row whose hiba reads as an empty string. The three guesses
// "C", "0", "B" are not in sorted order, so reading them back in that order shows the dynaset
// keeps append order.
void TestEngine::dynaset_hiba1InAppendOrder() {
    TempBank bank;
    auto database = bank.open();
    auto h = database->OpenDynaset(QStringLiteral("hiba1"));
    QCOMPARE(h->RecordCount(), 1L);  // the placeholder row
    for (const char* guess : {"C", "0", "B"}) {
        h->AddNew();
        h->Fields(QStringLiteral("hiba")) = QString::fromLatin1(guess);
        h->Fields(QStringLiteral("mondat")) = QStringLiteral(" Egy mondat.");
        h->Update();
        // Update returns to the row that was current before AddNew, so MoveLast is what moves onto
        // the row just added.
        h->MoveLast();
    }
    // Table names are matched without regard to case, so "Hiba1" opens the same table.
    auto again = database->OpenDynaset(QStringLiteral("Hiba1"));
    QStringList order;
    while (!again->isEOF()) {
        order << again->field(QStringLiteral("hiba")).toString();
        again->MoveNext();
    }
    QCOMPARE(order, (QStringList{"", "C", "0", "B"}));
    // fields() with no names returns every column of the current row; hiba1 has eight.
    QCOMPARE(again->fields().size(), std::size_t(8));
}

void TestEngine::dynaset_findFirstNext() {
    TempBank bank;
    auto database = bank.open();
    auto rs = database->OpenDynaset(QStringLiteral("test1"));
    // Both conditions must hold. Serials 2 and 6 match, so FindNext from 6 finds nothing.
    rs->FindFirst(QStringLiteral("kulcs1 = '1' And kulcs2 = 'a'"));
    QVERIFY(!rs->NoMatch());
    QCOMPARE(serial(*rs), 2);
    rs->FindNext(QStringLiteral("kulcs1 = '1' And kulcs2 = 'a'"));
    QCOMPARE(serial(*rs), 6);
    rs->FindNext(QStringLiteral("kulcs1 = '1' And kulcs2 = 'a'"));
    QVERIFY(rs->NoMatch());
    // A failed search sets NoMatch and leaves the current row where it was.
    QCOMPARE(serial(*rs), 6);  // the current row stays
    rs->FindFirst(QStringLiteral("sorszam = 99"));
    QVERIFY(rs->NoMatch());
    // FindNext from before the first row starts at the first row.
    rs->MoveFirst();
    // From BOF, FindNext searches from the first row, so sorszam = 1 is found.
    rs->MovePrevious();
    rs->FindNext(QStringLiteral("sorszam = 1"));
    QCOMPARE(serial(*rs), 1);
    // The errors of a bad condition, and the set does not move.
    QCOMPARE(errorOf([&] { rs->FindFirst(QStringLiteral("mondat = alma")); }), int(qz::ErrTooFewParameters));
    QCOMPARE(errorOf([&] { rs->FindFirst(QString()); }), int(qz::ErrSyntax));
    QCOMPARE(serial(*rs), 1);
}

void TestEngine::table_indexAndSeek() {
    TempBank bank;
    auto database = bank.open();
    auto t = database->OpenTable(QStringLiteral("test1"));
    // With no index chosen, Seek throws ErrIndexNotFound, as does naming an index that does not
    // exist. A table set does not support FindFirst at all.
    QCOMPARE(errorOf([&] { t->Seek(QStringLiteral("="), Value(5)); }), int(qz::ErrIndexNotFound));
    QCOMPARE(errorOf([&] { t->setIndex(QStringLiteral("nope")); }), int(qz::ErrIndexNotFound));
    QCOMPARE(errorOf([&] { t->FindFirst(QStringLiteral("sorszam = 1")); }), int(qz::ErrNotSupported));
    // The index name is matched without regard to case, and Index() returns the name as it was
    // given.
    t->setIndex(QStringLiteral("Sorszam"));
    QCOMPARE(t->Index(), QStringLiteral("Sorszam"));
    t->MoveLast();
    QCOMPARE(serial(*t), 10);
    // Seek with "=" positions on the row whose key equals the value; no such row (70) sets
    // NoMatch.
    t->Seek(QStringLiteral("="), Value(7));
    QVERIFY(!t->NoMatch());
    QCOMPARE(serial(*t), 7);
    t->Seek(QStringLiteral("="), Value(70));
    QVERIFY(t->NoMatch());
    // The order index: rows by sorrend2.
    t->setIndex(QStringLiteral("sorrend"));
    t->MoveFirst();
    QCOMPARE(serial(*t), 10);  // sorrend2 = 1
    t->MoveNext();
    QCOMPARE(serial(*t), 3);  // 12
    t->MoveLast();
    QCOMPARE(serial(*t), 9);  // 3000
}

void TestEngine::snapshot_sortFilterStatic() {
    TempBank bank;
    auto database = bank.open();
    // setSort and setFilter do not change the snapshot they are set on; each CreateSnapshot call
    // builds a new snapshot with them applied.
    auto whole = database->CreateSnapshot(QStringLiteral("Test1"));
    whole->setSort(QStringLiteral("sorrend2"));
    QCOMPARE(serial(*whole), 1);  // Sort takes effect only in the derived snapshot
    auto ordered = whole->CreateSnapshot();
    QCOMPARE(serial(*ordered), 10);
    ordered->setFilter(QStringLiteral("szint >= 2"));
    // The filter set on ordered leaves its own count at 10 until a snapshot is derived from it.
    QCOMPARE(ordered->RecordCount(), 10L);
    auto filtered = ordered->CreateSnapshot();
    QList<int> serials;
    for (filtered->MoveFirst(); !filtered->isEOF(); filtered->MoveNext()) serials << serial(*filtered);
    // Six rows pass szint >= 2 and keep the sorrend2 order of their parent.
    QCOMPARE(serials, (QList<int>{10, 3, 2, 5, 7, 8}));  // szint 2 or 3, by sorrend2

    // Descending and several keys.
    whole->setSort(QStringLiteral("szint DESC, sorszam"));
    auto bylevel = whole->CreateSnapshot();
    QCOMPARE(serial(*bylevel), 3);

    // A snapshot is a static copy.
    auto live = database->OpenDynaset(QStringLiteral("test1"));
    live->Edit();
    live->Fields(QStringLiteral("mondat")) = QStringLiteral("Új.");
    live->Update();
    live->MoveNext();
    live->Delete();
    whole->MoveFirst();
    QCOMPARE(whole->field(QStringLiteral("mondat")).toString(), QStringLiteral("Mondat 1 _____."));
    QCOMPARE(whole->RecordCount(), 10L);

    whole->setFilter(QStringLiteral("szint = 'x'"));
    // Comparing the numeric szint with text is reported by CreateSnapshot, not by setFilter.
    QCOMPARE(errorOf([&] { whole->CreateSnapshot(); }), int(qz::ErrCondTypeMismatch));
    // The filter is cleared so that the next failure comes from the unknown sort field alone.
    whole->setFilter(QString());
    whole->setSort(QStringLiteral("nosuch"));
    QCOMPARE(errorOf([&] { whole->CreateSnapshot(); }), int(qz::ErrUnknownField));
}

void TestEngine::names_withoutRegardToCase() {
    TempBank bank;
    auto database = bank.open();
    auto rs = database->OpenDynaset(QStringLiteral("Test1"));
    QCOMPARE(rs->field(QStringLiteral("Kulcs1")).toString(), QStringLiteral("1"));
    QCOMPARE(rs->field(QStringLiteral("SORSZAM")).toInt(), 1);
    // Field names inside a condition are matched without regard to case as well.
    rs->FindFirst(QStringLiteral("Szint = 3 AND KULCS1 = 'A'"));
    QCOMPARE(serial(*rs), 8);
    // No table test2 exists, so opening it throws ErrTableNotFound.
    QCOMPARE(errorOf([&] { database->OpenTable(QStringLiteral("test2")); }), int(qz::ErrTableNotFound));
}

void TestEngine::values_conversions() {
    // A null Value converts to an empty string, but toInt on null throws ErrTypeMismatch rather
    // than giving 0.
    QCOMPARE(Value().toString(), QString());
    QCOMPARE(Value(42).toString(), QStringLiteral("42"));
    // Surrounding spaces are ignored when text is read as a number.
    QCOMPARE(Value(QStringLiteral(" 17 ")).toInt(), 17);
    QCOMPARE(Value(2.5).toInt(), 2);  // halves to the even neighbour
    QCOMPARE(Value(3.5).toInt(), 4);
    QCOMPARE(errorOf([] { Value(QStringLiteral("abc")).toInt(); }), int(qz::ErrTypeMismatch));
    QCOMPARE(errorOf([] { Value().toInt(); }), int(qz::ErrTypeMismatch));
}

// Opening a path with no file there creates the bank: test1 holds every default item, and hiba1
// holds one row.
void TestEngine::file_createdWhenMissing() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("qz_data.mdb"));
    std::shared_ptr<db::Database> database;
    try {
        database = db::DBEngine::OpenDatabase(path);
    } catch (const qz::Error& e) {
        QFAIL(qPrintable(e.message()));
    }
    QVERIFY(QFile::exists(path));
    // Opening leaves no file with a ".part" suffix beside the bank.
    QVERIFY(!QFile::exists(path + QStringLiteral(".part")));
    auto t = database->OpenTable(QStringLiteral("test1"));
    QCOMPARE(t->RecordCount(), long(itembank::defaultItems().size()));
    QVERIFY(t->RecordCount() >= 550);
    auto h = database->OpenDynaset(QStringLiteral("hiba1"));
    QCOMPARE(h->RecordCount(), 1L);
    // Both indexes exist; the serial numbers are unique.
    t->setIndex(QStringLiteral("sorrend"));
    t->setIndex(QStringLiteral("sorszam"));
    auto d = database->OpenDynaset(QStringLiteral("test1"));
    d->Edit();
    // Row 1 changed to serial 2 collides with the existing row 2, which shows sorszam is kept
    // unique.
    d->Fields(QStringLiteral("sorszam")) = 2;
    QCOMPARE(errorOf([&] { d->Update(); }), int(qz::ErrDuplicateKey));
    // Opening again finds the same file.
    QCOMPARE(db::DBEngine::OpenDatabase(path)->OpenTable(QStringLiteral("test1"))->RecordCount(), t->RecordCount());
}

// Each row gives the file's bytes and a phrase that the refusal message must contain.
void TestEngine::file_foreignFilesRefusedUntouched_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("empty");
    QTest::newRow("text") << QByteArray("Dear diary,\nnot a database.\n") << QStringLiteral("not a database");
    QByteArray access(4096, '\0');
    // 4096 zero bytes with this text at offset 4 make the file look like an Access database.
    access.replace(4, 15, "Standard Jet DB");
    QTest::newRow("access") << access << QStringLiteral("Access database");
    // The 16-byte SQLite header is followed by 2000 filler bytes, so the file claims to be SQLite
    // but its body is not valid.
    QByteArray corrupt("SQLite format 3\0", 16);
    corrupt.append(QByteArray(2000, '\x5a'));
    QTest::newRow("corrupt") << corrupt << QStringLiteral("damaged");
    // The content is left empty because the test body builds this file through SQL instead.
    QTest::newRow("other sqlite") << QByteArray() << QStringLiteral("another program");
}

// The file's hash and size are taken before opening. The open must fail with ErrNotDatabase and a
// message naming the path and the reason, and afterwards the file must be unchanged byte for byte.
void TestEngine::file_foreignFilesRefusedUntouched() {
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("qz_data.mdb"));
    if (QTest::currentDataTag() == QLatin1String("other sqlite")) {
        bankfixture::execSql(path, "CREATE TABLE notes (t TEXT); INSERT INTO notes VALUES ('mine');");
    } else {
        QVERIFY(bankfixture::writeFile(path, content));
    }
    const QByteArray before = fileHash(path);
    const qint64 size = QFileInfo(path).size();
    try {
        db::DBEngine::OpenDatabase(path);
        QFAIL("a foreign file must be refused");
    } catch (const qz::Error& e) {
        QCOMPARE(e.number(), int(qz::ErrNotDatabase));
        QVERIFY2(e.message().contains(path), qPrintable(e.message()));
        QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
    }
    QCOMPARE(fileHash(path), before);
    QCOMPARE(QFileInfo(path).size(), size);
}

void TestEngine::file_readOnly() {
    TempBank bank;
    // With the file readable only, the bank opens read-only and can still be read.
    QFile::setPermissions(bank.path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    {
        auto database = bank.open();
        QVERIFY(database->readOnly());
        auto rs = database->OpenDynaset(QStringLiteral("test1"));
        QCOMPARE(serial(*rs), 1);  // reading works
        // Edit and field assignment are allowed; the refusal comes only at Update with
        // ErrReadOnly. AddNew behaves the same way.
        rs->Edit();
        rs->Fields(QStringLiteral("sorrend2")) = 5;
        QCOMPARE(errorOf([&] { rs->Update(); }), int(qz::ErrReadOnly));
        auto h = database->OpenDynaset(QStringLiteral("hiba1"));
        h->AddNew();
        QCOMPARE(errorOf([&] { h->Update(); }), int(qz::ErrReadOnly));
        // CancelUpdate leaves add mode before MoveFirst, and Delete is then refused at once.
        h->CancelUpdate();
        h->MoveFirst();
        QCOMPARE(errorOf([&] { h->Delete(); }), int(qz::ErrReadOnly));
    }
    // Write permission is given back so that the failures below come from the folder alone.
    QFile::setPermissions(bank.path(), QFile::ReadOwner | QFile::WriteOwner);
    // A read-only folder: the bank cannot be created there, and one already
    // there can be read but not written.
    const QFileDevice::Permissions folderMode = QFile::permissions(bank.folder());
    // Owner read and execute only: the folder can be listed and entered, but no file can be
    // created in it.
    QFile::setPermissions(bank.folder(), QFile::ReadOwner | QFile::ExeOwner);
    const QString missing = bank.folder() + QStringLiteral("/other.mdb");
    // A missing bank in that folder is not created; the open throws ErrFolderReadOnly and no file
    // is left behind.
    QCOMPARE(errorOf([&] { db::DBEngine::OpenDatabase(missing); }), int(qz::ErrFolderReadOnly));
    QVERIFY(!QFile::exists(missing));
    {
        auto database = bank.open();
        auto rs = database->OpenDynaset(QStringLiteral("test1"));
        rs->Edit();
        rs->Fields(QStringLiteral("szint")) = 2;
        // The existing file is writable, but in a read-only folder Update fails with
        // ErrFolderReadOnly rather than ErrReadOnly.
        QCOMPARE(errorOf([&] { rs->Update(); }), int(qz::ErrFolderReadOnly));
    }
    // The folder's saved permissions are restored.
    QFile::setPermissions(bank.folder(), folderMode);
}

void TestEngine::transaction_manyRowsOneCommit() {
    TempBank bank;
    auto database = bank.open();
    {
        // The Transaction guard is dropped without commit(), so the change is rolled back when it
        // goes out of scope.
        db::Transaction tx(*database);
        auto rs = database->OpenDynaset(QStringLiteral("test1"));
        rs->Edit();
        rs->Fields(QStringLiteral("sorrend2")) = 1234;
        rs->Update();
        // not committed: rolled back when the guard goes
    }
    // A fresh connection still reads row 1's sorrend2 as 430, so the uncommitted edit never
    // reached the file.
    QCOMPARE(bank.open()->OpenDynaset(QStringLiteral("test1"))->field(QStringLiteral("sorrend2")).toInt(), 430);
    {
        db::Transaction tx(*database);
        auto rs = database->OpenDynaset(QStringLiteral("test1"));
        // Every row is set to 7 inside one transaction and written with a single commit().
        for (; !rs->isEOF(); rs->MoveNext()) {
            rs->Edit();
            rs->Fields(QStringLiteral("sorrend2")) = 7;
            rs->Update();
        }
        tx.commit();
    }
    auto check = bank.open()->CreateSnapshot(QStringLiteral("test1"));
    check->setFilter(QStringLiteral("sorrend2 <> 7"));
    // A fresh connection finds no row with sorrend2 other than 7, so the whole commit was kept.
    QCOMPARE(check->CreateSnapshot()->RecordCount(), 0L);
}

QTEST_GUILESS_MAIN(TestEngine)
#include "tst_engine.moc"
