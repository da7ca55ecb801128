#pragma once

#include "platform/dao/Recordset.h"
#include "platform/gridex/GridEXRowSource.h"

namespace gridex {

// Records of a bound DAO recordset, read one at a time as the grid shows them: the view
// asks only for the rows on screen, so opening a long list reads a screenful.
class GridEXBoundRows : public GridEXRowSource {
public:
    GridEXBoundRows(dao::RecordsetPtr recordset, const GridEXColumns& columns);

    int Count() override;
    QVector<QVariant> Read(int index) override;
    void Write(int index, const QVector<QVariant>& values, const QVector<bool>& changed) override;
    void Append(const QVector<QVariant>& values) override;
    void Remove(int index) override;
    QByteArray Bookmark(int index) override;
    void ColumnsChanged() override { fieldOfColumn_.clear(); }
    void Reset() override;

private:
    void MoveTo(int index);
    const QVector<int>& FieldOfColumn();

    dao::RecordsetPtr recordset_;
    const GridEXColumns& columns_;
    int count_ = -1;
    QVector<int> fieldOfColumn_;   // field position per column, -1 for a column with no field
};

} // namespace gridex
