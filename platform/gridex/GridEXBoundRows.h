#pragma once

#include "platform/dao/Recordset.h"
#include "platform/gridex/GridEXRowSource.h"

#include <optional>

namespace gridex {

// Records of a bound DAO recordset, read one at a time as the grid shows them: the view
// asks only for the rows on screen, so opening a long list reads a screenful. A sorted list reads
// a recordset sorted by the database, so that too reads only what is shown.
class GridEXBoundRows : public GridEXRowSource {
public:
    GridEXBoundRows(dao::RecordsetPtr recordset, const GridEXColumns& columns);

    int Count() override;
    QVector<QVariant> Read(int index) override;
    std::vector<QVector<QVariant>> ReadRange(int first, int count) override;
    void Write(int index, const QVector<QVariant>& values, const QVector<bool>& changed,
               const QVector<QVariant>& shown) override;
    void Append(const QVector<QVariant>& values) override;
    void Remove(int index) override;
    QByteArray Bookmark(int index) override;
    void ColumnsChanged() override { fieldOfColumn_.clear(); }
    void Reset() override;
    bool SortInSource(const QList<GridEXSortItem>& keys) override;
    int OrderGeneration() const override { return generation_; }
    int Find(const QByteArray& bookmark) override;

private:
    void MoveTo(int index);
    const QVector<int>& FieldOfColumn();
    // The fields of the sort keys' columns; none when a column has no field of the recordset.
    std::optional<QList<dao::SortField>> OrderOf(const QList<GridEXSortItem>& keys) const;
    bool OpenSorted(const QList<dao::SortField>& order, const QList<GridEXSortItem>& keys);
    // The recordset read: the sorted one while there is one (the bound one may be sorted itself).
    dao::Recordset& Rows() const { return sorted_ ? *sorted_ : *recordset_; }

    dao::RecordsetPtr recordset_;
    dao::RecordsetPtr sorted_;
    QList<GridEXSortItem> sortedBy_;
    bool addedOrRemoved_ = false;   // through the sorted recordset: the bound one misses that
    int generation_ = 0;
    const GridEXColumns& columns_;
    int count_ = -1;
    QVector<int> fieldOfColumn_;   // field position per column, -1 for a column with no field
};

} // namespace gridex
