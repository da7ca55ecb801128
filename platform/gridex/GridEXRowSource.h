#pragma once

#include <QByteArray>
#include <QVariant>
#include <QVector>

namespace gridex {

class GridEXColumns;

// Where a grid's records come from. Records are addressed from 0 in the source's order;
// values are by column index (element 0 is column 1). Failures throw (vb::VbError, dao::DaoError).
class GridEXRowSource {
public:
    virtual ~GridEXRowSource() = default;
    virtual int Count() = 0;
    virtual QVector<QVariant> Read(int index) = 0;
    // Stores the changed cells of a record.
    virtual void Write(int index, const QVector<QVariant>& values, const QVector<bool>& changed) = 0;
    virtual void Append(const QVector<QVariant>& values) = 0;
    virtual void Remove(int index) = 0;
    virtual QByteArray Bookmark(int index) = 0;
    // The column set changed: forget what was worked out from it.
    virtual void ColumnsChanged() {}
    // Re-reads the records from scratch (count included).
    virtual void Reset() {}
};

} // namespace gridex
