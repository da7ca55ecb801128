/*
 * Forwards every row operation to the grid as a signal carrying a 1-based row number and a
 * bookmark, so connected program code supplies or stores the values. Only the row count is kept
 * here.
 */
#include "platform/gridex/GridEXMemoryRows.h"

#include "platform/gridex/GridEX.h"

namespace gridex {

QVector<QVariant> GridEXMemoryRows::Read(int index) {
    const int columns = grid_.Columns().Count();
    GridEXRowValues values(columns);
    // The index is 0-based here and 1-based in the signal, and the bookmark is that 1-based number
    // as text. Values the handler leaves short or long are padded or cut to the column count.
    Q_EMIT grid_.UnboundReadData(index + 1, Bookmark(index), values);
    QVector<QVariant> out = values.All();
    out.resize(columns);
    return out;
}

void GridEXMemoryRows::Write(int index, const QVector<QVariant>& values, const QVector<bool>&, const QVector<QVariant>&) {
    GridEXRowValues row(values);
    Q_EMIT grid_.UnboundUpdate(index + 1, Bookmark(index), row);
}

void GridEXMemoryRows::Append(const QVector<QVariant>& values) {
    GridEXRowValues row(values);
    Q_EMIT grid_.UnboundAddNew(Bookmark(count_), row);
    // The count grows only after the signal, so with 3 rows the new row's bookmark is "4".
    ++count_;
}

void GridEXMemoryRows::Remove(int index) {
    Q_EMIT grid_.UnboundDelete(index + 1, Bookmark(index));
    // The count never goes below 0.
    if (count_ > 0)
        --count_;
}

} // namespace gridex
