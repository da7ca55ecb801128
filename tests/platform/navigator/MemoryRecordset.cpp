/*
 * Gives tests DAO recordsets over in-memory tables. MemoryDatabase::OpenRecordset reads a table
 * name, or SELECT * FROM name WHERE condition, and opens a MemoryRecordset over the shared
 * MemoryTable. The recordset keeps the ids of the rows its condition matched, with pos_ as the
 * cursor into that list, and each MemoryField reads and writes through it by column. AddNew or
 * Edit fills a buffer, and Update checks Required and Unique columns before writing that buffer
 * back; failures throw DaoError with numbered codes.
 */
#include "MemoryRecordset.h"

#include "platform/dao/DaoError.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

// Throws a DaoError from DAO.Recordset. Being noreturn, it can end a branch that would otherwise
// need a return value.
[[noreturn]] void Fail(int number, const QString& text) { throw dao::DaoError(number, QStringLiteral("DAO.Recordset"), text); }

// Each field holds a reference to its recordset and a zero-based column, so its value is always
// the recordset's current row or edit buffer. Size is fixed at 255.
class MemoryField : public dao::Field {
public:
    MemoryField(MemoryRecordset& rs, int column) : rs_(rs), column_(column) {}
    QString Name() const override { return rs_.Table().Columns[column_].Name; }
    QVariant Value() const override { return rs_.ValueOf(column_); }
    void SetValue(const QVariant& value) override { rs_.SetValueOf(column_, value); }
    int Type() const override { return rs_.Table().Columns[column_].Type; }
    int Size() const override { return 255; }
    int Attributes() const override { return rs_.Table().Columns[column_].AutoIncrement ? dao::dbAutoIncrField : 0; }
    bool Required() const override { return rs_.Table().Columns[column_].Required; }
    QString SourceTable() const override { return rs_.Table().Name; }
    QString SourceField() const override { return Name(); }
    int OrdinalPosition() const override { return column_; }

private:
    MemoryRecordset& rs_;
    int column_;
};

QVariant ParseLiteral(QString text) {
    text = text.trimmed();
    if (text.startsWith(QLatin1Char('\'')) && text.endsWith(QLatin1Char('\'')))
        return text.mid(1, text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    if (text.startsWith(QLatin1Char('#')))
        return QDateTime::fromString(text.mid(1, text.size() - 2), QStringLiteral("yyyy-MM-dd"));
    bool ok = false;
    const double d = text.toDouble(&ok);
    return ok ? QVariant(d) : QVariant(text);
}

// Escapes the whole pattern, then turns the escaped * back into .*, so * is the only wildcard. The
// match is anchored and ignores case, so A* matches admin but not xA.
bool Like(const QString& value, QString pattern) {
    const QString rx = QRegularExpression::escape(pattern).replace(QStringLiteral("\\*"), QStringLiteral(".*"));
    return QRegularExpression(QLatin1Char('^') + rx + QLatin1Char('$'), QRegularExpression::CaseInsensitiveOption)
        .match(value)
        .hasMatch();
}

} // namespace

MemoryRecordset::MemoryRecordset(MemoryTablePtr table, QString condition, QString name)
    : table_(std::move(table)), condition_(std::move(condition)), name_(std::move(name)) {
    for (int i = 0; i < table_->Columns.size(); ++i)
        fields_.push_back(std::make_unique<MemoryField>(*this, i));
    Requery();
}

// Empty criteria match every row. Otherwise every part split on " AND " must hold, and the first
// part that fails returns false.
bool MemoryRecordset::Matches(const MemoryTable& table, int row, const QString& criteria) {
    QString c = criteria.trimmed();
    if (c.isEmpty())
        return true;
    for (QString part : c.split(QStringLiteral(" AND "))) {
        part = part.trimmed();
        while (part.startsWith(QLatin1Char('(')))
            part.remove(0, 1);
        while (part.endsWith(QLatin1Char(')')) && !part.endsWith(QStringLiteral("')")))
            part.chop(1);
        // A part is an optional [ ], a word-character name, = or LIKE, then the literal. A part
        // that does not fit gives 3075, and an unknown column gives 3061.
        static const QRegularExpression re(QStringLiteral(R"(^\[?(\w+)\]?\s*(=|LIKE)\s*(.+)$)"));
        const auto m = re.match(part);
        if (!m.hasMatch())
            Fail(3075, QStringLiteral("Syntax error: ") + part);
        const int column = table.ColumnIndex(m.captured(1));
        if (column < 0)
            Fail(3061, QStringLiteral("Unknown field ") + m.captured(1));
        const QVariant value = table.Rows[row][column];
        const QVariant wanted = ParseLiteral(m.captured(3));
        // The literal's kind picks the test. LIKE matches text. A number compares numerically and
        // never matches null (a stored 3 matches [klient_id] = 3, read as 3.0). A date compares
        // only the day, and other text compares ignoring case.
        if (m.captured(2) == QLatin1String("LIKE")) {
            if (!Like(value.toString(), wanted.toString()))
                return false;
        } else if (wanted.typeId() == QMetaType::Double) {
            if (value.isNull() || value.toDouble() != wanted.toDouble())
                return false;
        } else if (wanted.typeId() == QMetaType::QDateTime) {
            if (value.toDateTime().date() != wanted.toDateTime().date())
                return false;
        } else if (value.toString().compare(wanted.toString(), Qt::CaseInsensitive) != 0) {
            return false;
        }
    }
    return true;
}

// Rebuilds the id list from the table, puts the cursor back on index 0 and drops any pending edit.
void MemoryRecordset::Requery() {
    rows_.clear();
    for (int i = 0; i < table_->Rows.size(); ++i)
        if (Matches(*table_, i, condition_))
            rows_.push_back(table_->RowIds[i]);
    pos_ = 0;
    editMode_ = dao::dbEditNone;
}

// Turns the cursor into a table index through the row's id. It fails with no current record when
// BOF() or EOF_() holds, and with 3167 when that id has left the shared table.
int MemoryRecordset::TableRow() const {
    if (BOF() || EOF_())
        Fail(dao::errNoCurrentRecord, QStringLiteral("No current record."));
    const int row = table_->RowIds.indexOf(rows_[pos_]);
    if (row < 0)
        Fail(3167, QStringLiteral("Record is deleted."));
    return row;
}

// MoveFirst and MoveLast fail only on an empty list. MoveNext and MovePrevious fail only once
// EOF_() or BOF() already holds.
void MemoryRecordset::MoveFirst() {
    if (rows_.empty())
        Fail(dao::errNoCurrentRecord, QStringLiteral("No current record."));
    pos_ = 0;
}
void MemoryRecordset::MoveLast() {
    if (rows_.empty())
        Fail(dao::errNoCurrentRecord, QStringLiteral("No current record."));
    pos_ = int(rows_.size()) - 1;
}
void MemoryRecordset::MoveNext() {
    if (EOF_())
        Fail(dao::errNoCurrentRecord, QStringLiteral("No current record."));
    ++pos_;
}
void MemoryRecordset::MovePrevious() {
    if (BOF())
        Fail(dao::errNoCurrentRecord, QStringLiteral("No current record."));
    --pos_;
}
void MemoryRecordset::Move(int rows) { pos_ += rows; }

dao::Field& MemoryRecordset::Fields(int index) {
    if (index < 0 || index >= int(fields_.size()))
        Fail(dao::errItemNotFound, QStringLiteral("Item not found in this collection."));
    return *fields_[index];
}

dao::Field& MemoryRecordset::Fields(const QString& name) {
    const int column = table_->ColumnIndex(name);
    if (column < 0)
        Fail(dao::errItemNotFound, QStringLiteral("Item not found in this collection."));
    return *fields_[column];
}

// While an AddNew or Edit is pending, field reads see the buffer, not the stored row.
QVariant MemoryRecordset::ValueOf(int column) const {
    if (editMode_ != dao::dbEditNone)
        return buffer_[column];
    return table_->Rows[TableRow()][column];
}

void MemoryRecordset::SetValueOf(int column, const QVariant& value) {
    if (editMode_ == dao::dbEditNone)
        Fail(dao::errUpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    buffer_[column] = value;
}

// The buffer starts as one null per column, so Required columns must be set before Update.
void MemoryRecordset::AddNew() {
    buffer_ = QList<QVariant>(table_->Columns.size());
    editMode_ = dao::dbEditAdd;
}

void MemoryRecordset::Edit() {
    buffer_ = table_->Rows[TableRow()];
    editMode_ = dao::dbEditInProgress;
}

void MemoryRecordset::Update() {
    if (editMode_ == dao::dbEditNone)
        Fail(dao::errUpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    // self is the edited row's table index, or -1 for a new row so the Unique check skips no row;
    // an edited row may keep its own value. Values are compared as text, so 3 and "3" count as
    // duplicates.
    const int self = editMode_ == dao::dbEditAdd ? -1 : TableRow();
    for (int c = 0; c < table_->Columns.size(); ++c) {
        const MemoryColumn& col = table_->Columns[c];
        if (col.Required && !col.AutoIncrement && buffer_[c].isNull())
            Fail(dao::errRequired, QStringLiteral("The field '%1' cannot contain a Null value.").arg(col.Name));
        if (col.Unique && !buffer_[c].isNull())
            for (int r = 0; r < table_->Rows.size(); ++r)
                if (r != self && table_->Rows[r][c].toString() == buffer_[c].toString())
                    Fail(dao::errDuplicate, QStringLiteral("The changes were not successful: duplicate values."));
    }
    // A new row gets its id from Append, read back as the table's last id, and joins this
    // recordset's list without moving the cursor. Writes counts each Update and Delete that gets
    // this far.
    if (editMode_ == dao::dbEditAdd) {
        table_->Append(buffer_);
        lastModified_ = QByteArray::number(table_->RowIds.last());
        rows_.push_back(table_->RowIds.last());
    } else {
        table_->Rows[self] = buffer_;
        lastModified_ = QByteArray::number(table_->RowIds[self]);
    }
    ++table_->Writes;
    editMode_ = dao::dbEditNone;
}

void MemoryRecordset::CancelUpdate() { editMode_ = dao::dbEditNone; }

// Removes the row from the table and from the list, then steps the cursor back one so MoveNext
// lands on the row after it; deleting at index 0 leaves the cursor at -1.
void MemoryRecordset::Delete() {
    const int row = TableRow();
    table_->Rows.removeAt(row);
    table_->RowIds.removeAt(row);
    rows_.erase(rows_.begin() + pos_);
    --pos_;
    ++table_->Writes;
}

// Walks the list from from by step while inside it, skipping ids no longer in the table. A miss
// sets noMatch_ and leaves the cursor where it was.
void MemoryRecordset::Find(const QString& criteria, int from, int step) {
    for (int i = from; i >= 0 && i < int(rows_.size()); i += step) {
        const int row = table_->RowIds.indexOf(rows_[i]);
        if (row >= 0 && Matches(*table_, row, criteria)) {
            pos_ = i;
            noMatch_ = false;
            return;
        }
    }
    noMatch_ = true;
}

void MemoryRecordset::FindFirst(const QString& criteria) { Find(criteria, 0, 1); }
// FindNext and FindPrevious start one step past the cursor in their direction, so the current row
// is not tested again.
void MemoryRecordset::FindNext(const QString& criteria) { Find(criteria, pos_ + 1, 1); }
void MemoryRecordset::FindLast(const QString& criteria) { Find(criteria, int(rows_.size()) - 1, -1); }
void MemoryRecordset::FindPrevious(const QString& criteria) { Find(criteria, pos_ - 1, -1); }

// A bookmark is the row id in decimal text. SetBookmark reads it back and fails with 3159 when the
// id is not in this recordset's list.
QByteArray MemoryRecordset::Bookmark() const { return QByteArray::number(table_->RowIds[TableRow()]); }

void MemoryRecordset::SetBookmark(const QByteArray& bookmark) {
    const auto it = std::find(rows_.begin(), rows_.end(), bookmark.toLongLong());
    if (it == rows_.end())
        Fail(3159, QStringLiteral("Not a valid bookmark."));
    pos_ = int(it - rows_.begin());
}

// Records every source in Opened. SELECT * FROM name, with an optional WHERE, is split ignoring
// case into table and condition: SELECT * FROM klienci WHERE [id] = 3 gives klienci and [id] = 3.
// Any other text is taken whole as a table name, matched ignoring case.
dao::RecordsetPtr MemoryDatabase::OpenRecordset(const QString& source, int, int, int) {
    Opened.append(source);
    static const QRegularExpression re(QStringLiteral(R"(^SELECT \* FROM \[?(\w+)\]?(?: WHERE (.*))?$)"),
                                       QRegularExpression::CaseInsensitiveOption);
    QString tableName = source.trimmed();
    QString condition;
    if (const auto m = re.match(tableName); m.hasMatch()) {
        tableName = m.captured(1);
        condition = m.captured(2);
    }
    for (const MemoryTablePtr& t : Tables)
        if (t->Name.compare(tableName, Qt::CaseInsensitive) == 0)
            return std::make_shared<MemoryRecordset>(t, condition, source);
    throw dao::DaoError(dao::errNoSuchObject, QStringLiteral("DAO.Database"),
                        QStringLiteral("Cannot find the input table or query '%1'.").arg(tableName));
}
