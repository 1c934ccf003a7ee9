/*
 * Implements the cursor, search and edit-buffer logic that every record set shares, over a row
 * list that subclasses supply through count() and read(). Moves and searches first call leaving(),
 * which notifies the binding and cancels any open edit. They then call moveTo(), which sets the
 * position, clears the deleted mark and notifies the binding. Edit and AddNew fill buffer_,
 * setField converts values into it, and Update hands it to writeInsert or writeUpdate. Subclasses
 * that cannot write keep the default write hooks, which throw the read-only error.
 */
#include "itembank/recordset.h"

#include "core/error.h"
#include "itembank/sets.h"

namespace db {

// Forwards to the set, so an unknown name throws, and reading needs a current row or an open edit.
Value Field::value() const { return rs_.field(name_); }
// Goes through setField, so it throws unless Edit or AddNew is open.
void Field::setValue(const Value& v) { rs_.setField(name_, v); }

void Recordset::noCurrentRow() { throw qz::Error(qz::ErrNoCurrentRow, QStringLiteral("No current record.")); }

// The deleted mark is checked first, so after Delete the error is ErrDeletedRow even though pos_
// is still in range.
void Recordset::requireCurrentRow() const {
    if (deleted_) throw qz::Error(qz::ErrDeletedRow, QStringLiteral("Record is deleted."));
    if (pos_ < 0 || pos_ >= count()) noCurrentRow();
}

void Recordset::notSupported(const char* what) const {
    throw qz::Error(qz::ErrNotSupported,
                    QStringLiteral("Operation is not supported for this type of object (%1).").arg(QLatin1String(what)));
}

int Recordset::fieldIndex(const QString& name) const {
    const int i = findField(fields_, name);
    if (i < 0) throw qz::Error(qz::ErrUnknownField, QStringLiteral("Item not found in this collection: %1.").arg(name));
    return i;
}

bool Recordset::isBOF() const { return count() == 0 || pos_ < 0; }

// While the deleted mark is set, a position at or past count() does not count as EOF; only an
// empty set does.
bool Recordset::isEOF() const {
    const long n = count();
    return n == 0 || (pos_ >= n && !deleted_);
}

// A row being added counts wherever the cursor stood, even at BOF or EOF.
bool Recordset::hasCurrentRow() const {
    if (editMode_ == dbEditAdd) return true;
    return !deleted_ && pos_ >= 0 && pos_ < count();
}

long Recordset::AbsolutePosition() const {
    if (editMode_ == dbEditAdd || deleted_ || pos_ < 0 || pos_ >= count()) return -1;
    return pos_;
}

long Recordset::RecordCount() { return count(); }

// The binding is told first so it can store its pending edits; whatever edit is still open after
// that is cancelled, not stored.
void Recordset::leaving() {
    if (binding_) binding_->aboutToLeaveRow(*this);
    if (editMode_ != dbEditNone) CancelUpdate();
}

void Recordset::changed() {
    if (binding_) binding_->rowChanged(*this);
}

void Recordset::moveTo(long pos) {
    pos_ = pos;
    deleted_ = false;
    changed();
}

// leaving() runs before the empty check, so on an empty set the open edit is already cancelled
// when the error is thrown and the cursor is unchanged.
void Recordset::MoveFirst() {
    leaving();
    if (count() == 0) noCurrentRow();
    moveTo(0);
}

void Recordset::MoveLast() {
    leaving();
    const long n = count();
    if (n == 0) noCurrentRow();
    moveTo(n - 1);
}

// After Delete the position is kept rather than advanced, so the row now at pos_ becomes current.
void Recordset::MoveNext() {
    leaving();
    if (isEOF()) noCurrentRow();
    moveTo(deleted_ ? pos_ : pos_ + 1);
}

// From row 0 this moves to -1 (BOF); only a further MovePrevious from -1 throws.
void Recordset::MovePrevious() {
    leaving();
    if (isBOF()) noCurrentRow();
    moveTo(pos_ - 1);
}

// The local Row lets the condition read any row by position without moving the cursor; the first
// match at or after start is returned, or -1 if there is none.
long Recordset::scanFor(long start, const Condition& cond) {
    struct Row : RowAccess {
        const Recordset* rs;
        long pos;
        Value field(int index) const override { return rs->read(pos, index); }
    } row;
    row.rs = this;
    const long n = count();
    for (long i = start; i < n; ++i) {
        row.pos = i;
        if (cond.matches(row)) return i;
    }
    return -1;
}

// The condition is compiled before leaving(), so a bad condition throws without leaving the row or
// cancelling an edit. On no match the cursor stays where it was and NoMatch() turns true.
long Recordset::findFrom(long start, const QString& condition) {
    const Condition cond = Condition::compile(condition, fields_);
    leaving();
    const long found = start < count() ? scanFor(start, cond) : -1;
    noMatch_ = found < 0;
    if (found >= 0) moveTo(found);
    return found;
}

void Recordset::FindFirst(const QString& condition) { findFrom(0, condition); }

// From BOF the search starts at row 0, after Delete at the deleted position itself, otherwise at
// the next row; at EOF the start is past count(), so nothing is found.
void Recordset::FindNext(const QString& condition) {
    long start = 0;
    if (!isBOF()) start = deleted_ ? pos_ : pos_ + 1;
    findFrom(start, condition);
}

// Each of these throws ErrNotSupported; table and snapshot sets override the ones they support.
QString Recordset::Index() const { notSupported("Index"); }
void Recordset::setIndex(const QString&) { notSupported("Index"); }
void Recordset::Seek(const QString&, const Value&) { notSupported("Seek"); }
std::shared_ptr<Recordset> Recordset::CreateSnapshot() { notSupported("CreateSnapshot"); }
void Recordset::Requery() { notSupported("Requery"); }

// Null passes through unchanged for every type. Blank text becomes null for Double and Integer. An
// Integer that toInt rejects throws ErrTypeMismatch. With smallInt set, 40000 throws ErrOverflow
// while 32767 is accepted.
Value Recordset::convert(int field, const Value& v, bool smallInt) const {
    const FieldDef& def = fields_[static_cast<std::size_t>(field)];
    if (v.isNull()) return v;
    switch (def.type) {
    case FieldType::Text: return Value(v.toString());
    case FieldType::Double:
        if (v.kind() == Value::Kind::Text && v.toString().trimmed().isEmpty()) return Value();
        return Value(v.toDouble());
    case FieldType::Integer: {
        if (v.kind() == Value::Kind::Text && v.toString().trimmed().isEmpty()) return Value();
        std::int64_t x = 0;
        try {
            x = v.toInt();
        } catch (const qz::Error&) {
            throw qz::Error(qz::ErrTypeMismatch,
                            QStringLiteral("Data type conversion error: %1 takes a whole number, not \"%2\".")
                                .arg(def.name, v.toString()));
        }
        if (smallInt && (x > 32767 || x < -32768))
            throw qz::Error(qz::ErrOverflow, QStringLiteral("Overflow: %1 holds -32768 to 32767.").arg(def.name));
        return Value(x);
    }
    }
    return v;
}

// During an edit, a field is read from the row at pos_ on first use and cached; during AddNew
// every field is already marked loaded, so the row at pos_ is never read.
Value Recordset::field(const QString& name) const {
    const int i = fieldIndex(name);
    if (editMode_ != dbEditNone) {
        const auto k = static_cast<std::size_t>(i);
        if (!loaded_[k]) {
            // An edited row's fields are read when first asked for.
            auto* self = const_cast<Recordset*>(this);
            self->buffer_[k] = read(pos_, i);
            self->loaded_[k] = true;
        }
        return buffer_[k];
    }
    requireCurrentRow();
    return read(pos_, i);
}

// Outside an edit, every name is resolved before the row check, so an unknown field is reported
// ahead of a missing current row.
std::vector<Value> Recordset::fields(const std::vector<QString>& names) const {
    std::vector<Value> values;
    values.reserve(names.size());
    if (editMode_ != dbEditNone) {
        for (const QString& name : names) values.push_back(field(name));
        return values;
    }
    std::vector<int> indexes;
    indexes.reserve(names.size());
    for (const QString& name : names) indexes.push_back(fieldIndex(name));
    requireCurrentRow();
    return readRow(pos_, indexes);
}

std::vector<Value> Recordset::readRow(long row, const std::vector<int>& fields) const {
    std::vector<Value> values;
    values.reserve(fields.size());
    for (int f : fields) values.push_back(read(row, f));
    return values;
}

// If convert throws, the buffer and its marks stay unchanged; on success the field is marked dirty
// so writeUpdate stores it.
void Recordset::setField(const QString& name, const Value& value) {
    const int i = fieldIndex(name);
    if (editMode_ == dbEditNone)
        throw qz::Error(qz::ErrUpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    const auto k = static_cast<std::size_t>(i);
    buffer_[k] = convert(i, value, isSmallInt(i));
    loaded_[k] = true;
    dirty_[k] = true;
}

// pos_ and the deleted mark are saved so that Update or CancelUpdate can return the cursor to
// where it stood.
void Recordset::AddNew() {
    leaving();
    if (type_ == dbOpenSnapshot) readOnlyError();
    savedPos_ = pos_;
    savedDeleted_ = deleted_;
    buffer_.assign(fields_.size(), Value());
    loaded_.assign(fields_.size(), true);
    dirty_.assign(fields_.size(), false);
    editMode_ = dbEditAdd;
    changed();
}

// Unlike AddNew, this does not call leaving(), so the binding is not told; any open edit is
// cancelled.
void Recordset::Edit() {
    if (type_ == dbOpenSnapshot) readOnlyError();
    if (editMode_ != dbEditNone) CancelUpdate();
    requireCurrentRow();
    buffer_.assign(fields_.size(), Value());
    loaded_.assign(fields_.size(), false);
    dirty_.assign(fields_.size(), false);
    editMode_ = dbEditInProgress;
}

// If a write hook throws, the edit stays open with its buffer, so the caller has to call
// CancelUpdate, as reorderItems does.
void Recordset::Update() {
    if (editMode_ == dbEditNone)
        throw qz::Error(qz::ErrUpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    if (binding_) binding_->aboutToUpdate(*this);
    if (editMode_ == dbEditAdd) {
        writeInsert(buffer_);
        pos_ = savedPos_;
        deleted_ = savedDeleted_;
    } else {
        writeUpdate(pos_, buffer_, dirty_);
    }
    editMode_ = dbEditNone;
    buffer_.clear();
    changed();
}

// With no edit open, this only clears the buffer. The binding is notified only when an add is
// cancelled, because only then does the cursor move back.
void Recordset::CancelUpdate() {
    if (editMode_ == dbEditAdd) {
        pos_ = savedPos_;
        deleted_ = savedDeleted_;
    }
    const bool wasAdding = editMode_ == dbEditAdd;
    editMode_ = dbEditNone;
    buffer_.clear();
    if (wasAdding) changed();
}

// After the row is written away, the deleted mark makes field reads fail until the next move.
void Recordset::Delete() {
    if (type_ == dbOpenSnapshot) readOnlyError();
    if (editMode_ != dbEditNone) CancelUpdate();
    requireCurrentRow();
    writeDelete(pos_);
    deleted_ = true;
    changed();
}

bool Recordset::isSmallInt(int) const { return false; }

void Recordset::writeInsert(const std::vector<Value>&) { readOnlyError(); }
void Recordset::writeUpdate(long, const std::vector<Value>&, const std::vector<bool>&) { readOnlyError(); }
void Recordset::writeDelete(long) { readOnlyError(); }

void Recordset::readOnlyError() const {
    throw qz::Error(qz::ErrReadOnly, QStringLiteral("Cannot update. Database or object is read-only."));
}

}  // namespace db
