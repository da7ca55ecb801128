/*
 * Implements a recordset over a SQLite query. Open resolves the query's columns, builds a
 * KeysetRows cursor over its rows and positions on the first live row; moves, finds and bookmarks
 * then work on row indexes in that keyset and skip rows marked deleted. Edits go to an in-memory
 * buffer: AddNew or Edit fills it, SetFieldValue changes it, and Update writes it to each source
 * table under a WriteScope, rereads the stored row and stores it back in the keyset. The
 * database's stamp from before each write is passed to the keyset's Adopt.
 */
#include "platform/dao/SqliteRecordset.h"

#include "platform/dao/Catalog.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/EditCheck.h"
#include "platform/dao/SqliteDatabase.h"
#include "platform/dao/SqliteFailure.h"
#include "platform/dao/SqliteField.h"
#include "platform/dao/SqliteStatement.h"
#include "platform/dao/SqlText.h"
#include "platform/dao/ValueCodec.h"
#include "platform/dao/WriteScope.h"
#include "platform/dao/jet/JetSql.h"

#include <QDataStream>
#include <QIODevice>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <sqlite3.h>

namespace dao {

namespace {
const QString Source = QStringLiteral("DAO.Recordset");
const QString OpenSource = QStringLiteral("DAO.Database");
const QString FieldSource = QStringLiteral("DAO.Field");
} // namespace

// Registration comes after Open, so a constructor that throws leaves nothing registered with the
// database.
SqliteRecordset::SqliteRecordset(std::shared_ptr<SqliteDatabase> database, Spec spec)
    : db_(std::move(database)), spec_(std::move(spec)) {
    Open(OpenSource);
    db_->Register(this);
}

// A closed recordset already unregistered in Close.
SqliteRecordset::~SqliteRecordset() {
    if (!closed_ && db_)
        db_->Unregister(this);
}

void SqliteRecordset::Open(const QString& source) {
    sqlite3* db = db_->Handle();
    {
        // Prepared only to resolve the columns; it is finalized at the end of the block, before
        // KeysetRows prepares its own statement.
        SqliteStatement statement(db, spec_.Sql, source);
        columns_ = RecordsetColumn::Resolve(db, statement.Handle());
    }
    // A first column named __dao_rowid is the hidden row key: it gets no Field, and field ordinals
    // start after it. Example: columns (__dao_rowid, Name, Age) give hidden_ 1, with Name at
    // ordinal 0 and Age at 1.
    hidden_ = !columns_.isEmpty() && columns_[0].Name == u"__dao_rowid" ? 1 : 0;
    // The distinct key column indexes of the source tables are collected and sorted for
    // KeysetRows.
    QVector<int> keys;
    for (const RecordsetColumn& c : columns_)
        if (c.KeyColumn >= 0 && !keys.contains(c.KeyColumn))
            keys << c.KeyColumn;
    std::sort(keys.begin(), keys.end());
    fields_.clear();
    for (int i = hidden_; i < columns_.size(); ++i)
        fields_.push_back(std::make_unique<SqliteField>(*this, i, i - hidden_));
    // Runs once the fields exist, so sort names become OrderBy before the rows are read.
    SortByNames();
    editMode_ = dbEditNone;
    lastModified_ = -1;
    noMatch_ = false;
    reached_ = 0;
    atLast_ = false;
    // KeysetRows reports failures as vb::VbError; they are rethrown as DaoError under the caller's
    // source.
    try {
        SqliteDatabase* database = db_.get();
        // The callback gives the keyset the database's stamp on demand; it holds a raw pointer,
        // which db_ keeps valid.
        rows_ = std::make_unique<KeysetRows>(db, spec_.Sql, spec_.Params, int(columns_.size()), keys,
                                             [database] { return database->Stamp(); }, Source, spec_.OrderBy);
        GoTo(NextLive(0));
    } catch (const vb::VbError& e) {
        throw DaoError(e.Number(), source, e.Description());
    }
    // When a table is named, its count(*) is read once and RecordCount returns it from then on.
    if (!spec_.Table.isEmpty()) {
        SqliteStatement count(db, QStringLiteral("SELECT count(*) FROM ") + Catalog::Quote(spec_.Table), source);
        count.Step();
        tableCount_ = count.Column(0).toInt();
    }
    // Types are guessed last, once the first row can be inspected.
    GuessTypes();
}

// Expressions carry no declared type in SQLite: the expression's own kind tells where the Jet text
// does, the first row otherwise.
void SqliteRecordset::GuessTypes() {
    // Only text shaped as YYYY-MM-DD HH:MM:SS is guessed to be a date.
    static const QRegularExpression dateText(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
    // A missing or deleted first row leaves every value null, so guesses fall back to the column's
    // kind or TEXT(255).
    const bool hasRow = rows_->Known() > 0 && !rows_->Deleted(0);
    for (RecordsetColumn& c : columns_) {
        if (c.Typed)
            continue;
        // The column's position in the vector is also its cell index in a row.
        const int index = int(&c - columns_.data());
        const QVariant v = hasRow ? rows_->At(0)[index] : QVariant();
        const int kind = spec_.Kinds.value(c.Name.toLower(), jet::KindUnknown);
        if (kind == jet::KindDate || kind == jet::KindText) {
            c.Info = ColumnType::FromDeclared(kind == jet::KindDate ? QStringLiteral("DATETIME") : QStringLiteral("TEXT(255)"));
            continue;
        }
        // Yes/No is stored as LONG. A number whose first value is not an integer becomes DOUBLE,
        // while an integer one falls through to the switch.
        if (kind == jet::KindBoolean || (kind == jet::KindNumber && v.typeId() != QMetaType::LongLong)) {
            c.Info = ColumnType::FromDeclared(kind == jet::KindBoolean ? QStringLiteral("LONG") : QStringLiteral("DOUBLE"));
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::LongLong:
            // LONG when the value survives a round trip through 32 bits: 2147483647 gives LONG and
            // 2147483648 gives BIGINT.
            c.Info = ColumnType::FromDeclared(v.toLongLong() == qint64(qint32(v.toLongLong())) ? QStringLiteral("LONG")
                                                                                                 : QStringLiteral("BIGINT"));
            break;
        case QMetaType::Double:
            c.Info = ColumnType::FromDeclared(QStringLiteral("DOUBLE"));
            break;
        case QMetaType::QByteArray:
            c.Info = ColumnType::FromDeclared(QStringLiteral("LONGBINARY"));
            break;
        case QMetaType::QString:
            c.Info = ColumnType::FromDeclared(dateText.match(v.toString()).hasMatch() ? QStringLiteral("DATETIME")
                                                                                      : QStringLiteral("TEXT(255)"));
            break;
        // A null first value, as when there are no rows, takes TEXT(255).
        default:
            c.Info = ColumnType::FromDeclared(QStringLiteral("TEXT(255)"));
        }
    }
}

void SqliteRecordset::CheckOpen() const {
    // Raises 3420 once the recordset is closed or detached, or once its database is closed.
    if (closed_ || !db_ || !db_->IsOpen())
        Raise(3420, Source);
}

bool SqliteRecordset::Updatable() const {
    // Only table and dynaset types that are not read-only and have at least one updatable column
    // allow edits.
    if (spec_.ReadOnly || (spec_.Type != dbOpenTable && spec_.Type != dbOpenDynaset))
        return false;
    for (const RecordsetColumn& c : columns_)
        if (c.Updatable())
            return true;
    return false;
}

void SqliteRecordset::CheckUpdatable() const {
    if (!Updatable())
        Raise(3027, Source);
}

void SqliteRecordset::CheckCurrent() const {
    // Before-first and after-last positions also have no current record.
    if (bof_ || eof_ || pos_ < 0)
        Raise(errNoCurrentRecord, Source);
    if (rows_->Deleted(pos_))
        Raise(3167, Source);
}

const KeysetRows::Row& SqliteRecordset::Current() const {
    CheckCurrent();
    return rows_->At(pos_);
}

bool SqliteRecordset::BOF() const {
    CheckOpen();
    return bof_;
}

bool SqliteRecordset::EOF_() const {
    CheckOpen();
    return eof_;
}

int SqliteRecordset::NextLive(int from) {
    // Scans forward from from, a negative start counting as 0, for the first row not marked
    // deleted; -1 when there is none.
    for (int i = std::max(from, 0); rows_->Has(i); ++i)
        if (!rows_->Deleted(i))
            return i;
    return -1;
}

int SqliteRecordset::PreviousLive(int from) {
    // Starting beyond the rows already known uses the full Size; otherwise the known count bounds
    // the scan. From beyond the end the scan starts at the last row.
    const int size = from >= rows_->Known() ? rows_->Size() : rows_->Known();
    for (int i = std::min(from, size - 1); i >= 0; --i)
        if (!rows_->Deleted(i))
            return i;
    return -1;
}

void SqliteRecordset::Reached(int index) {
    // reached_ is one past the farthest row visited, which RecordCount uses until the last row is
    // reached.
    pos_ = index;
    bof_ = eof_ = false;
    reached_ = std::max(reached_, index + 1);
    rows_->Visit(index);
}

void SqliteRecordset::GoTo(int index) {
    if (index >= 0 && rows_->Has(index)) {
        Reached(index);
        return;
    }
    // An index out of range leaves no current record; BOF and EOF are then both true only when no
    // live row exists.
    const bool empty = NextLive(0) < 0;
    bof_ = eof_ = empty;
    pos_ = -1;
}

void SqliteRecordset::LeaveEdit() {
    editMode_ = dbEditNone;
    buffer_.clear();
    began_.clear();
    dirty_.clear();
}

void SqliteRecordset::MoveFirst() {
    CheckOpen();
    // A forward-only recordset may return to the first row only while it has not moved past it.
    if (spec_.Type == dbOpenForwardOnly && pos_ > NextLive(0))
        Raise(3219, Source);
    LeaveEdit();
    GoTo(NextLive(0));
    // Positions first, then raises when the recordset is empty.
    if (bof_ && eof_)
        Raise(errNoCurrentRecord, Source); // Jet: no record to move to
}

void SqliteRecordset::MoveLast() {
    CheckOpen();
    LeaveEdit();
    GoTo(PreviousLive(rows_->Size() - 1));
    // atLast_ tells RecordCount that every row has been reached.
    atLast_ = true;
    if (bof_ && eof_)
        Raise(errNoCurrentRecord, Source); // Jet: no record to move to
}

void SqliteRecordset::MoveNext() {
    CheckOpen();
    if (eof_)
        Raise(errNoCurrentRecord, Source);
    LeaveEdit();
    // From BOF the search starts at row 0.
    const int next = NextLive(bof_ ? 0 : pos_ + 1);
    if (next >= 0) {
        Reached(next);
    } else {
        // Past the last row pos_ sits at Size, which MovePrevious and FindPrevious take as their
        // starting point.
        pos_ = rows_->Size();
        eof_ = true;
        atLast_ = true;
    }
}

void SqliteRecordset::MovePrevious() {
    CheckOpen();
    if (spec_.Type == dbOpenForwardOnly)
        Raise(3219, Source);
    if (bof_)
        Raise(errNoCurrentRecord, Source);
    LeaveEdit();
    // From EOF the search starts at the last row.
    const int previous = PreviousLive(eof_ ? rows_->Size() : pos_ - 1);
    if (previous >= 0) {
        Reached(previous);
    } else {
        pos_ = -1;
        bof_ = true;
    }
}

void SqliteRecordset::Move(int rows) {
    if (rows == 0) {
        // As a move, it ends a pending edit; the visit drops a page read before others' changes.
        CheckOpen();
        CheckCurrent();
        LeaveEdit();
        Reached(pos_);
        return;
    }
    // Moves one row at a time, and a step that starts at EOF or BOF raises. Moving two rows from
    // the last row therefore sets EOF on the first step and raises on the second.
    for (; rows > 0; --rows)
        MoveNext();
    for (; rows < 0; ++rows)
        MovePrevious();
}

int SqliteRecordset::AbsolutePosition() const {
    CheckOpen();
    if (bof_ || eof_ || pos_ < 0)
        return -1;
    // A grid asks for the position on every row it shows: without deletions it is the index itself.
    if (rows_->DeletedCount() == 0)
        return pos_;
    // With deletions the position counts the live rows before pos_. Example: rows 0 to 3 with row
    // 1 deleted and pos_ 3 give 2.
    int position = 0;
    for (int i = 0; i < pos_; ++i)
        position += rows_->Deleted(i) ? 0 : 1;
    return position;
}

void SqliteRecordset::SetAbsolutePosition(int position) {
    CheckOpen();
    LeaveEdit();
    int index = -1;
    // Without deletions the position is the index itself; otherwise the live rows are walked.
    // Example: position 2 with row 1 deleted visits 0, 2, 3 and lands on index 3.
    if (position >= 0 && rows_->DeletedCount() == 0 && rows_->Has(position)) {
        index = position;
    } else {
        index = NextLive(0);
        for (int n = 0; index >= 0 && n < position; ++n)
            index = NextLive(index + 1);
    }
    if (position < 0 || index < 0)
        Raise(3001, Source);
    GoTo(index);
}

int SqliteRecordset::RecordCount() const {
    CheckOpen();
    if (tableCount_ >= 0)
        return tableCount_;
    // Until the last row is reached, the count covers only the rows visited so far, limited to
    // those known; deleted rows are subtracted. Example: reached_ 5 with row 2 deleted gives 4.
    const int upTo = atLast_ ? rows_->Size() : std::min(reached_, rows_->Known());
    int count = upTo;
    if (rows_->DeletedCount() > 0)
        for (int i = 0; i < upTo; ++i)
            count -= rows_->Deleted(i) ? 1 : 0;
    return count;
}

std::vector<QVector<QVariant>> SqliteRecordset::ReadRows(int position, int count, const QVector<int>& fields) {
    CheckOpen();
    // The fast path needs no pending edit, no deletions, every requested row present and every
    // field index in range; otherwise Recordset::ReadRows handles the request.
    const bool plain = editMode_ == dbEditNone && rows_->DeletedCount() == 0 && position >= 0 && count > 0 &&
                       rows_->Has(position + count - 1) &&
                       std::all_of(fields.begin(), fields.end(), [&](int f) { return f < int(fields_.size()); });
    if (!plain)
        return Recordset::ReadRows(position, count, fields);
    std::vector<QVector<QVariant>> result;
    result.reserve(size_t(count));
    // Works in chunks of at most KeysetRows::MaxRead rows. The result grows with each chunk, and
    // row index maps to result[index - position].
    for (int from = position; from < position + count; from += KeysetRows::MaxRead) {
        const int to = std::min(from + KeysetRows::MaxRead, position + count);
        result.resize(size_t(to - position));
        const auto take = [&](int index, const auto& field) {
            QVector<QVariant>& values = result[size_t(index - position)];
            values.resize(fields.size());
            for (int c = 0; c < fields.size(); ++c)
                if (fields[c] >= 0) {
                    // Field indexes skip the hidden column, so hidden_ is added to reach the row's
                    // cell.
                    const int at = fields[c] + hidden_;
                    values[c] = field(at, columns_[at].Info.Type);
                }
        };
        // Keyed rows are read through KeysetRows::Read, while unkeyed ones are decoded from the
        // rows already held.
        if (rows_->Keyed())
            rows_->Read(from, to, [&](int index, const KeysetRows::Cells& cells) {
                take(index, [&](int at, int type) { return cells.Field(at, type); });
            });
        else
            for (int i = from; i < to; ++i)
                take(i, [&](int at, int type) { return ValueCodec::FromStored(rows_->At(i)[at], type); });
    }
    // Where the moves would have left it, the last row just read fresh.
    pos_ = position + count - 1;
    bof_ = eof_ = false;
    reached_ = std::max(reached_, pos_ + 1);
    return result;
}

int SqliteRecordset::FieldCount() const {
    CheckOpen();
    return int(fields_.size());
}

Field& SqliteRecordset::Fields(int index) {
    CheckOpen();
    if (index < 0 || index >= int(fields_.size()))
        Raise(errItemNotFound, Source);
    return *fields_[size_t(index)];
}

Field& SqliteRecordset::Fields(const QString& name) {
    CheckOpen();
    // A plain name is tried first, case-insensitively, and only then the Table.column form of a
    // joined column.
    for (auto& f : fields_)
        if (f->Name().compare(name, Qt::CaseInsensitive) == 0)
            return *f;
    // A column of a join named as Table.column.
    for (auto& f : fields_)
        if (!f->SourceTable().isEmpty() &&
            (f->SourceTable() + QLatin1Char('.') + f->SourceField()).compare(name, Qt::CaseInsensitive) == 0)
            return *f;
    Raise(errItemNotFound, Source);
}

QVariant SqliteRecordset::FieldValue(int column) const {
    CheckOpen();
    // During an edit the value comes from the buffer, so a field shows what was set but not yet
    // written.
    if (editMode_ != dbEditNone)
        return ValueCodec::FromStored(buffer_[column], columns_[column].Info.Type);
    return ValueCodec::FromStored(Current()[column], columns_[column].Info.Type);
}

void SqliteRecordset::SetFieldValue(int column, const QVariant& value) {
    CheckOpen();
    if (editMode_ == dbEditNone)
        Raise(errUpdateWithoutEdit, Source);
    const RecordsetColumn& c = columns_[column];
    if (!c.Updatable())
        Raise(3164, FieldSource);
    // Converted to the stored form for the column's type; conversion errors name DAO.Field.
    buffer_[column] = ValueCodec::ToStored(value, c.Info, FieldSource);
    // Only dirty columns are written by Update.
    dirty_[column] = true;
}

void SqliteRecordset::AddNew() {
    CheckOpen();
    CheckUpdatable();
    // A new row starts all null and clean, so only the fields that are set get written.
    buffer_ = KeysetRows::Row(columns_.size());
    dirty_ = QVector<bool>(columns_.size(), false);
    editMode_ = dbEditAdd;
}

void SqliteRecordset::Edit() {
    CheckOpen();
    CheckUpdatable();
    // began_ keeps the row as Edit found it: CheckUnchanged compares against it, and its key
    // locates the row for the UPDATE.
    buffer_ = Current();
    began_ = buffer_;
    dirty_ = QVector<bool>(columns_.size(), false);
    editMode_ = dbEditInProgress;
}

void SqliteRecordset::CancelUpdate() {
    CheckOpen();
    if (editMode_ == dbEditNone)
        Raise(errUpdateWithoutEdit, Source);
    LeaveEdit();
}

void SqliteRecordset::Update() {
    CheckOpen();
    if (editMode_ == dbEditNone)
        Raise(errUpdateWithoutEdit, Source);
    // The Required check covers only fields set to Null in this edit; columns left alone are left
    // to the database.
    for (int i = 0; i < columns_.size(); ++i)
        if (dirty_[i] && buffer_[i].isNull() && columns_[i].Info.Required)
            Raise(errRequired, Source, columns_[i].SourceTable + QLatin1Char('.') + columns_[i].SourceField);
    const bool adding = editMode_ == dbEditAdd;
    // If writing throws, nothing below runs and the edit stays pending with its buffer.
    const quint64 before = WriteRow(buffer_, adding);
    db_->Touch();
    if (adding) {
        // An added row is appended to the keyset and becomes LastModified. Before MoveLast,
        // reached_ grows so that RecordCount includes it.
        lastModified_ = rows_->Append(buffer_);
        if (!atLast_)
            ++reached_;
        if (tableCount_ >= 0)
            ++tableCount_;
    } else {
        rows_->Store(pos_, buffer_);
        lastModified_ = pos_;
    }
    // The keyset receives the stamp from before the write, and the edit state is cleared
    // afterwards.
    rows_->Adopt(before);
    LeaveEdit();
}

quint64 SqliteRecordset::WriteRow(KeysetRows::Row& buffer, bool adding) {
    sqlite3* db = db_->Handle();
    QStringList tables;
    // The tables to write are those of the dirty columns, each listed once, compared
    // case-insensitively.
    for (int i = 0; i < columns_.size(); ++i)
        if (dirty_[i] && !tables.contains(columns_[i].SourceTable, Qt::CaseInsensitive))
            tables << columns_[i].SourceTable;
    // An AddNew with nothing set still inserts a row, using DEFAULT VALUES, into the table of the
    // first updatable or auto-numbered column.
    if (tables.isEmpty() && adding) {
        for (const RecordsetColumn& c : columns_)
            if (c.Updatable() || c.Info.AutoNumber) {
                tables << c.SourceTable;
                break;
            }
    }
    // Every table is written inside one WriteScope, and Commit runs only after all of them have
    // succeeded.
    WriteScope scope(db, Source);
    // Under the write lock: the data as last changed by others, before this write changes it.
    const quint64 before = db_->Stamp();
    for (const QString& table : tables) {
        QList<int> cols;
        int keyColumn = -1;
        for (int i = 0; i < columns_.size(); ++i) {
            if (columns_[i].SourceTable.compare(table, Qt::CaseInsensitive) != 0)
                continue;
            // keyColumn ends up as the key of this table's last column in the recordset.
            keyColumn = columns_[i].KeyColumn;
            if (dirty_[i])
                cols << i;
        }
        // A table whose key is not among the recordset's columns cannot be written.
        if (keyColumn < 0)
            Raise(3027, Source);
        if (!adding)
            CheckUnchanged(table);
        QString sql;
        if (adding) {
            QStringList names, marks;
            for (int i : cols) {
                names << Catalog::Quote(columns_[i].SourceField);
                // Numbered parameters follow the order of cols and match the Bind calls below.
                // Example: dirty A and B give (A,B) VALUES (?1,?2).
                marks << QStringLiteral("?%1").arg(names.size());
            }
            sql = QStringLiteral("INSERT INTO ") + Catalog::Quote(table) +
                  (cols.isEmpty() ? QStringLiteral(" DEFAULT VALUES")
                                  : QStringLiteral(" (%1) VALUES (%2)").arg(names.join(u','), marks.join(u',')));
        } else {
            QStringList sets;
            for (int i : cols)
                sets << Catalog::Quote(columns_[i].SourceField) + QStringLiteral(" = ?%1").arg(sets.size() + 1);
            const RecordsetColumn& key = columns_[keyColumn];
            // The hidden rowid column is addressed through SQLite's _rowid_ alias.
            const QString keyName = key.Name == u"__dao_rowid" ? QStringLiteral("_rowid_") : key.SourceField;
            sql = QStringLiteral("UPDATE ") + Catalog::Quote(table) + QStringLiteral(" SET ") + sets.join(u',') +
                  QStringLiteral(" WHERE ") + Catalog::Quote(keyName) + QStringLiteral(" = ?%1").arg(cols.size() + 1);
        }
        SqliteStatement st(db, sql, Source);
        int n = 1;
        QStringList named;
        for (int i : cols) {
            st.Bind(n++, buffer[i]);
            named << columns_[i].SourceField;
        }
        // The key is bound from began_, the value Edit found, so an edit that changes the key
        // field still finds the row.
        if (!adding)
            st.Bind(n, began_[keyColumn]);
        {
            // A field set to Null keeps Null; only fields left alone take their defaults.
            jet::NamedColumns scope(db, table, named);
            st.Step();
        }
        // When no row changed, the key no longer matches a stored row, and 3167 is raised.
        if (!adding && sqlite3_changes(db) == 0)
            Raise(3167, Source);
        // When the key was left unset, the new rowid fills it and every auto-numbered column of
        // that key, so that Reread can find the row.
        if (adding && !dirty_[keyColumn]) {
            const qint64 rowid = sqlite3_last_insert_rowid(db);
            buffer[keyColumn] = QVariant(rowid);
            for (int i = 0; i < columns_.size(); ++i)
                if (columns_[i].KeyColumn == keyColumn && columns_[i].Info.AutoNumber)
                    buffer[i] = QVariant(rowid);
        }
        // The row as stored replaces this table's values in the buffer.
        Reread(buffer, table);
    }
    scope.Commit();
    return before;
}

// Nothing locks a row while a person edits it: under the write lock taken for writing it, the
// table's columns must still hold what Edit found, or another connection changed the row meanwhile.
// Then nothing is written, the edit stays pending, and the row shows as it is now once it is left.
void SqliteRecordset::CheckUnchanged(const QString& table) {
    // The table's current values are fetched into a copy of began_, using the key Edit found.
    KeysetRows::Row stored = began_;
    if (!Reread(stored, table))
        Raise(errRecordDeleted, Source);
    QList<int> cols;
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].SourceTable.compare(table, Qt::CaseInsensitive) == 0)
            cols << i;
    // Only this table's columns are compared.
    if (StoredUnchanged(began_, stored, cols))
        return;
    // The keyset takes the row as it is now stored before raising, so leaving the edit shows that
    // row.
    rows_->Store(pos_, std::move(stored));
    Raise(errChangedByOthers, Source);
}

// Defaults, triggers and computed keys of the base table show in the row after writing.
bool SqliteRecordset::Reread(KeysetRows::Row& row, const QString& table) {
    QList<int> cols;
    int keyColumn = -1;
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].SourceTable.compare(table, Qt::CaseInsensitive) == 0) {
            cols << i;
            keyColumn = columns_[i].KeyColumn;
        }
    // A table whose key is not in the recordset is not reread and counts as found.
    if (keyColumn < 0)
        return true;
    QStringList names;
    for (int i : cols)
        names << (columns_[i].Name == u"__dao_rowid" ? QStringLiteral("_rowid_") : Catalog::Quote(columns_[i].SourceField));
    const RecordsetColumn& key = columns_[keyColumn];
    const QString keyName = key.Name == u"__dao_rowid" ? QStringLiteral("_rowid_") : Catalog::Quote(key.SourceField);
    SqliteStatement st(db_->Handle(),
                       QStringLiteral("SELECT ") + names.join(u',') + QStringLiteral(" FROM ") + Catalog::Quote(table) +
                           QStringLiteral(" WHERE ") + keyName + QStringLiteral(" = ?1"),
                       Source);
    st.Bind(1, row[keyColumn]);
    // When no row has the key, false is returned and row keeps its values.
    if (!st.Step())
        return false;
    for (int n = 0; n < cols.size(); ++n)
        row[cols[n]] = st.Column(n);
    return true;
}

void SqliteRecordset::Delete() {
    CheckOpen();
    CheckUpdatable();
    CheckCurrent();
    LeaveEdit();
    rows_->Size(); // positions stay put from here on
    int keyColumn = -1;
    QString table;
    // Rows are deleted from one table only: the table of the first column that is updatable or
    // that has a key and a source table.
    for (const RecordsetColumn& c : columns_)
        if (c.Updatable() || (c.KeyColumn >= 0 && !c.SourceTable.isEmpty())) {
            keyColumn = c.KeyColumn;
            table = c.SourceTable;
            break;
        }
    if (keyColumn < 0)
        Raise(3027, Source);
    const RecordsetColumn& key = columns_[keyColumn];
    const QString keyName = key.Name == u"__dao_rowid" ? QStringLiteral("_rowid_") : Catalog::Quote(key.SourceField);
    // The key is read from the current row before the write begins.
    const QVariant keyValue = Current()[keyColumn];
    quint64 before = 0;
    {
        WriteScope scope(db_->Handle(), Source);
        before = db_->Stamp();
        SqliteStatement st(db_->Handle(),
                           QStringLiteral("DELETE FROM ") + Catalog::Quote(table) + QStringLiteral(" WHERE ") +
                               keyName + QStringLiteral(" = ?1"),
                           Source);
        st.Bind(1, keyValue);
        st.Step();
        // The statement is finalized before the scope commits.
        st.Finalize();
        scope.Commit();
    }
    db_->Touch();
    // The row stays in the keyset, marked deleted, and pos_ still points at it, so CheckCurrent
    // raises 3167 until the next move.
    rows_->MarkDeleted(pos_);
    rows_->Adopt(before);
    // Only a positive table count is lowered, so it never goes below 0.
    if (tableCount_ > 0)
        --tableCount_;
}

// Serializes the visible cells with QDataStream, so rows without keys can be compared by value;
// two rows with equal values share a signature.
QByteArray SqliteRecordset::Signature(const KeysetRows::Row& row) const {
    QByteArray out;
    QDataStream stream(&out, QIODevice::WriteOnly);
    for (int i = hidden_; i < row.size(); ++i)
        stream << row[i];
    return out;
}

void SqliteRecordset::Find(const QString& criteria, bool forward, int start) {
    CheckOpen();
    LeaveEdit();
    // A ";" ending the text is no part of the query it wraps.
    const QString jet = QStringLiteral("SELECT * FROM (") + SqlText::WithoutTerminator(spec_.FindSource) +
                        QStringLiteral(") AS dao_find WHERE ") + criteria;
    // Keyed rows are matched by key, without reading their values; rows read once by their values.
    rows_->Size();
    // Keyed rows are matched by key, the others by their value signature.
    const bool keyed = rows_->Keyed();
    QSet<QByteArray> matches;
    {
        // The criteria are Jet text, so the wrapped query goes through jet::Translate and is bound
        // with the recordset's parameters.
        SqliteStatement st(db_->Handle(), jet::Translate(jet), Source);
        st.BindAll(spec_.Params);
        // Only the columns both sides have are copied; the rest stay null, matching how a keyset
        // row is built.
        const int count = std::min(st.ColumnCount(), int(columns_.size()));
        while (st.Step()) {
            KeysetRows::Row row(columns_.size());
            for (int i = 0; i < count; ++i)
                row[i] = st.Column(i);
            matches.insert(keyed ? rows_->KeyOfRow(row) : Signature(row));
        }
    }
    const auto matching = [&](int i) { return matches.contains(keyed ? rows_->KeyOf(i) : Signature(rows_->At(i))); };
    int found = -1;
    if (forward) {
        // Walks the live rows from start in the chosen direction and stops at the first match.
        for (int i = NextLive(start); i >= 0 && found < 0; i = NextLive(i + 1))
            if (matching(i))
                found = i;
    } else {
        for (int i = PreviousLive(start); i >= 0 && found < 0; i = PreviousLive(i - 1))
            if (matching(i))
                found = i;
    }
    // Without a match the position stays where it was, and noMatch_ records the failure.
    noMatch_ = found < 0;
    if (found >= 0)
        GoTo(found);
}

void SqliteRecordset::FindFirst(const QString& criteria) { Find(criteria, true, 0); }

// From BOF the search starts at row 0, otherwise just after the current row.
void SqliteRecordset::FindNext(const QString& criteria) { Find(criteria, true, bof_ ? 0 : pos_ + 1); }

void SqliteRecordset::FindLast(const QString& criteria) {
    CheckOpen();
    Find(criteria, false, rows_->Size() - 1);
}

void SqliteRecordset::FindPrevious(const QString& criteria) {
    CheckOpen();
    // From EOF the search starts at the last row.
    Find(criteria, false, eof_ ? rows_->Size() - 1 : pos_ - 1);
}

QByteArray SqliteRecordset::Bookmark() const {
    CheckOpen();
    CheckCurrent();
    // A bookmark is the row's key in the keyset.
    return rows_->KeyOf(pos_);
}

void SqliteRecordset::SetBookmark(const QByteArray& bookmark) {
    CheckOpen();
    // An empty bookmark, one the keyset does not know, or one for a deleted row raises 3159.
    const int index = bookmark.isEmpty() ? -1 : rows_->Find(bookmark);
    if (index < 0 || rows_->Deleted(index))
        Raise(3159, Source);
    LeaveEdit();
    GoTo(index);
}

QByteArray SqliteRecordset::LastModified() const {
    CheckOpen();
    if (lastModified_ < 0)
        Raise(errNoCurrentRecord, Source);
    // The key of the row last written by Update, whether added or edited.
    return rows_->KeyOf(lastModified_);
}

void SqliteRecordset::RereadCurrent() {
    CheckOpen();
    CheckCurrent();
    // Only the current row is fetched again.
    rows_->Refetch(pos_);
}

void SqliteRecordset::Requery() {
    CheckOpen();
    // The keyset is destroyed first; Open then rebuilds everything from spec_ and resets the
    // position and edit state.
    rows_.reset();
    Open(Source);
}

// Null first ascending and No before Yes, as a grid's own sort has them.
QString SqliteRecordset::OrderTerms(const QList<SortField>& order) const {
    QStringList terms;
    for (const SortField& f : order) {
        if (f.Field < 0 || f.Field >= int(fields_.size()))
            Raise(errItemNotFound, Source);
        const int column = f.Field + hidden_;
        // Each term names the column by the alias __dao_c followed by its index counting the
        // hidden column. Behind a hidden rowid, field 0 is therefore "__dao_c1".
        QString term = QStringLiteral("\"__dao_c%1\"").arg(column);
        if (columns_[column].Info.Type == dbBoolean)
            term = QStringLiteral("(") + term + QStringLiteral(" <> 0)");
        // Example: field 2, descending, behind a hidden column gives "__dao_c3" DESC NULLS LAST.
        terms << term + (f.Descending ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" ASC NULLS FIRST"));
    }
    return terms.join(QStringLiteral(", "));
}

// The fields named for a sort as the recordset opens; a name not among the fields leaves the query's
// order. Only declared types are known here: a guessed type is never Yes/No, as OpenSorted sees it.
void SqliteRecordset::SortByNames() {
    if (spec_.SortNames.isEmpty())
        return;
    QList<SortField> order;
    for (const SortName& name : std::as_const(spec_.SortNames)) {
        int found = -1;
        // Names match columns case-insensitively, and found holds the field index, not the column
        // index.
        for (int i = hidden_; i < columns_.size() && found < 0; ++i)
            if (columns_[i].Name.compare(name.Field, Qt::CaseInsensitive) == 0)
                found = i - hidden_;
        // A single unknown name drops the whole sort.
        if (found < 0) {
            order.clear();
            break;
        }
        order.append(SortField{found, name.Descending});
    }
    // The names are cleared, so a Requery keeps the resulting OrderBy without resolving the names
    // again.
    spec_.SortNames.clear();
    spec_.OrderBy = OrderTerms(order);
    sortedBy_ = order;
}

RecordsetPtr SqliteRecordset::OpenSorted(const QList<SortField>& order) {
    CheckOpen();
    Spec sorted = spec_;
    sorted.OrderBy = OrderTerms(order);
    // A sorted table reads as a dynaset over it.
    if (sorted.Type == dbOpenTable) {
        sorted.Type = dbOpenDynaset;
        sorted.Table.clear();
    }
    // The sorted recordset opens with its own keyset over the same database.
    auto result = std::make_shared<SqliteRecordset>(db_, sorted);
    // The fields keep the types worked out here, whatever row now comes first.
    result->columns_ = columns_;
    for (RecordsetColumn& c : result->columns_)
        c.Typed = true;
    result->sortedBy_ = order;
    return result;
}

void SqliteRecordset::Detach() {
    // An empty keyset replaces the rows, and closed_ makes CheckOpen raise from now on.
    rows_ = std::make_unique<KeysetRows>();
    closed_ = true;
}

void SqliteRecordset::Close() {
    // Closing a second time does nothing.
    if (closed_)
        return;
    db_->Unregister(this);
    Detach();
}

} // namespace dao
