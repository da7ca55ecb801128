/*
 * Serves a grid's rows from a bound DAO recordset by record index, and may switch to a sorted copy
 * of it opened by the database. Columns map to fields by their data field name, ignoring case.
 * Reads, writes, bookmarks and deletes all position the recordset through MoveTo. The row count is
 * cached until Reset, and generation_ is raised whenever the record order may have changed, so
 * held indexes can be checked against it.
 */
#include "platform/gridex/GridEXBoundRows.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/SqliteFailure.h"
#include "platform/gridex/GridEXColumns.h"

#include <QHash>
#include <optional>

namespace gridex {

GridEXBoundRows::GridEXBoundRows(dao::RecordsetPtr recordset, const GridEXColumns& columns)
    : recordset_(std::move(recordset)), columns_(columns) {}

// A negative count_ means not known yet; once computed it holds until Reset or a reopen.
int GridEXBoundRows::Count() {
    if (count_ < 0) {
        dao::Recordset& rows = Rows();
        // BOF and EOF together mean an empty recordset, where MoveLast would fail.
        if (rows.BOF() && rows.EOF_()) {
            count_ = 0;
        } else {
            // The count is exact only once the last record was reached.
            rows.MoveLast();
            count_ = rows.RecordCount();
        }
    }
    return count_;
}

void GridEXBoundRows::Reset() {
    count_ = -1;
    fieldOfColumn_.clear();
}

// The map is rebuilt only when the column count differs from its size, so Reset must clear it
// after columns change without changing their number.
const QVector<int>& GridEXBoundRows::FieldOfColumn() {
    if (fieldOfColumn_.size() != columns_.Count()) {
        QHash<QString, int> byName;
        for (int f = 0; f < recordset_->FieldCount(); ++f)
            byName.insert(recordset_->Fields(f).Name().toLower(), f);
        fieldOfColumn_.clear();
        for (int c = 1; c <= columns_.Count(); ++c)
            fieldOfColumn_.append(byName.value(columns_.Item(c).DataField().toLower(), -1));
    }
    return fieldOfColumn_;
}

void GridEXBoundRows::MoveTo(int index) {
    dao::Recordset& rows = Rows();
    const int at = rows.AbsolutePosition();
    if (at == index)
        return;
    // A step to the next record uses MoveNext, which is cheaper than absolute positioning when
    // rows are read in order. For example, at 4 asking for 5 moves next, and at 4 asking for 9
    // positions absolutely.
    if (at >= 0 && at == index - 1)
        rows.MoveNext();
    else
        rows.SetAbsolutePosition(index);
}

QVector<QVariant> GridEXBoundRows::Read(int index) {
    MoveTo(index);
    dao::Recordset& rows = Rows();
    const auto& fields = FieldOfColumn();
    QVector<QVariant> values(fields.size());
    for (int c = 0; c < fields.size(); ++c)
        if (fields[c] >= 0)
            values[c] = rows.Fields(fields[c]).Value();
    return values;
}

std::vector<QVector<QVariant>> GridEXBoundRows::ReadRange(int first, int count) {
    return Rows().ReadRows(first, count, FieldOfColumn());
}

namespace {
bool SameCell(const QVariant& a, const QVariant& b) { return a.isNull() || b.isNull() ? a.isNull() == b.isNull() : a == b; }
} // namespace

void GridEXBoundRows::Write(int index, const QVector<QVariant>& values, const QVector<bool>& changed,
                            const QVector<QVariant>& shown) {
    MoveTo(index);
    dao::Recordset& rows = Rows();
    const auto& fields = FieldOfColumn();
    rows.Edit();
    try {
        // Moving to the record may have read it afresh: the edit is written only over what the grid
        // showed, so that a change another workstation made since is never overwritten unseen.
        QStringList tables;
        // Only tables that have a changed field are checked, so a change elsewhere in a joined
        // record does not block the edit.
        for (int c = 0; c < fields.size() && c < changed.size(); ++c)
            if (fields[c] >= 0 && changed[c] && !rows.Fields(fields[c]).SourceTable().isEmpty())
                tables << rows.Fields(fields[c]).SourceTable();
        for (int c = 0; c < fields.size() && c < shown.size(); ++c)
            if (fields[c] >= 0 && tables.contains(rows.Fields(fields[c]).SourceTable(), Qt::CaseInsensitive) &&
                !SameCell(rows.Fields(fields[c]).Value(), shown[c]))
                dao::Raise(dao::errChangedByOthers, QStringLiteral("DAO.Recordset"));
        for (int c = 0; c < fields.size() && c < values.size(); ++c)
            if (fields[c] >= 0 && c < changed.size() && changed[c])
                rows.Fields(fields[c]).SetValue(values[c]);
        rows.Update();
    } catch (...) {
        // The edit is cancelled on any failure, and a failure of the cancel itself is dropped so
        // the original error reaches the caller.
        try { rows.CancelUpdate(); } catch (...) {}
        throw;
    }
}

void GridEXBoundRows::Append(const QVector<QVariant>& values) {
    dao::Recordset& rows = Rows();
    const auto& fields = FieldOfColumn();
    rows.AddNew();
    try {
        for (int c = 0; c < fields.size() && c < values.size(); ++c)
            if (fields[c] >= 0 && !values[c].isNull())
                rows.Fields(fields[c]).SetValue(values[c]);
        rows.Update();
    } catch (...) {
        try { rows.CancelUpdate(); } catch (...) {}
        throw;
    }
    // A count not known yet stays unknown.
    if (count_ >= 0)
        ++count_;
    if (sorted_ || !recordset_->SortedBy().isEmpty()) {
        // The new record takes its place in the order, as the grid's own sort would put it.
        addedOrRemoved_ = true;
        const QList<GridEXSortItem> keys = sortedBy_;
        try {
            const std::optional<QList<dao::SortField>> order = OrderOf(keys);
            // When the sorted copy cannot be reopened, the record indexes are no longer
            // trustworthy, so generation_ is raised.
            if (!order || !OpenSorted(*order, keys))
                ++generation_;
        } catch (...) {
            ++generation_;
        }
    }
}

void GridEXBoundRows::Remove(int index) {
    MoveTo(index);
    dao::Recordset& rows = Rows();
    rows.Delete();
    // Only a sorted copy needs the flag, since the bound recordset must be requeried before its
    // order shows this change.
    if (sorted_)
        addedOrRemoved_ = true;
    if (count_ > 0)
        --count_;
    // The current record is gone: the next read positions afresh.
    try { rows.SetAbsolutePosition(qMax(0, qMin(index, count_ - 1))); } catch (...) {}
}

QByteArray GridEXBoundRows::Bookmark(int index) {
    MoveTo(index);
    return Rows().Bookmark();
}

int GridEXBoundRows::Find(const QByteArray& bookmark) {
    // An empty bookmark or one the recordset rejects gives -1, meaning not found.
    if (bookmark.isEmpty())
        return -1;
    try {
        dao::Recordset& rows = Rows();
        rows.SetBookmark(bookmark);
        return rows.AbsolutePosition();
    } catch (...) {
        return -1;
    }
}

bool GridEXBoundRows::SortInSource(const QList<GridEXSortItem>& keys) {
    const auto same = [&] {
        if (keys.size() != sortedBy_.size())
            return false;
        for (int i = 0; i < keys.size(); ++i)
            if (keys[i].ColumnKey.compare(sortedBy_[i].ColumnKey, Qt::CaseInsensitive) != 0 ||
                keys[i].SortOrder != sortedBy_[i].SortOrder)
                return false;
        return true;
    };
    // Same keys means the same column keys (ignoring case) with the same orders, in the same
    // sequence.
    if (sorted_ && same())
        return true;
    // This is empty when any key's column is unknown or has no field, and then the method returns
    // false.
    const std::optional<QList<dao::SortField>> order = OrderOf(keys);
    // The bound recordset is in that order itself: the query's own, or sorted by the database as it
    // was opened (a list opened in its grid's order is read once).
    if (order && *order == recordset_->SortedBy()) {
        sortedBy_ = keys;
        if (!sorted_)
            return true;
        // The bound recordset now serves the rows again, so its count must be reread and held
        // indexes count as stale.
        sorted_.reset();
        count_ = -1;
        ++generation_;
        // Records added or deleted through the sorted recordset are not in the bound one's keys yet.
        if (addedOrRemoved_)
            recordset_->Requery();
        addedOrRemoved_ = false;
        return true;
    }
    return order && OpenSorted(*order, keys);
}

std::optional<QList<dao::SortField>> GridEXBoundRows::OrderOf(const QList<GridEXSortItem>& keys) const {
    QHash<QString, int> byName;
    for (int f = 0; f < recordset_->FieldCount(); ++f)
        byName.insert(recordset_->Fields(f).Name().toLower(), f);
    QList<dao::SortField> order;
    for (const GridEXSortItem& key : keys) {
        const GridEXColumn* column = columns_.Find(key.ColumnKey);
        const int field = column ? byName.value(column->DataField().toLower(), -1) : -1;
        if (field < 0)
            return std::nullopt;
        // A descending sort item becomes a descending sort field, and every other order is
        // ascending.
        order.append(dao::SortField{field, key.SortOrder == jgexSortDescending});
    }
    return order;
}

bool GridEXBoundRows::OpenSorted(const QList<dao::SortField>& order, const QList<GridEXSortItem>& keys) {
    dao::RecordsetPtr sorted = recordset_->OpenSorted(order);
    // When the database cannot open a sorted copy, the current source and keys stay as they were.
    if (!sorted)
        return false;
    sorted_ = std::move(sorted);
    sortedBy_ = keys;
    count_ = -1;
    ++generation_;
    return true;
}

} // namespace gridex
