#pragma once

#include "platform/gridex/GridEXSortItems.h"

#include <QByteArray>
#include <QVariant>
#include <QVector>
#include <vector>

namespace gridex {

class GridEXColumns;

// Where a grid's records come from. Records are addressed from 0 in the source's order;
// values are by column index (element 0 is column 1). Failures throw (vb::VbError, dao::DaoError).
class GridEXRowSource {
public:
    virtual ~GridEXRowSource() = default;
    virtual int Count() = 0;
    virtual QVector<QVariant> Read(int index) = 0;
    // The records from first on, count of them (all there), as Read gives them one by one.
    virtual std::vector<QVector<QVariant>> ReadRange(int first, int count) {
        std::vector<QVector<QVariant>> records;
        for (int index = first; index < first + count; ++index)
            records.push_back(Read(index));
        return records;
    }
    // Stores the changed cells of a record; shown: the record's cells as the grid showed them when
    // the edit began (empty when not known).
    virtual void Write(int index, const QVector<QVariant>& values, const QVector<bool>& changed,
                       const QVector<QVariant>& shown) = 0;
    virtual void Append(const QVector<QVariant>& values) = 0;
    virtual void Remove(int index) = 0;
    virtual QByteArray Bookmark(int index) = 0;
    // The column set changed: forget what was worked out from it.
    virtual void ColumnsChanged() {}
    // Re-reads the records from scratch (count included).
    virtual void Reset() {}
    // Puts the records in the order of these sort keys where the source can do that itself, so the
    // grid reads only the records it shows; false leaves the order to the grid. No keys: the
    // source's own order again.
    virtual bool SortInSource(const QList<GridEXSortItem>& keys) { return keys.isEmpty(); }
    // Changes whenever the records take other indexes (another order, records read anew).
    virtual int OrderGeneration() const { return 0; }
    // The index of the record with this bookmark, -1 when none.
    virtual int Find(const QByteArray& bookmark) { (void)bookmark; return -1; }
};

} // namespace gridex
