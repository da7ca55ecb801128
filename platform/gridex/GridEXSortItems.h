#pragma once

#include "platform/gridex/GridEXConstants.h"

#include <QList>
#include <QString>

namespace gridex {

// A column (by key) and its order: one level of grouping, or one sort key.
struct GridEXSortItem {
    QString ColumnKey;
    int SortOrder = jgexSortAscending;
};

// The grid's groups (outermost first) or its sort keys.
class GridEXSortItems {
public:
    int Count() const { return items_.size(); }
    const GridEXSortItem& Item(int index) const { return items_.at(index - 1); } // from 1
    void Add(const QString& columnKey, int sortOrder = jgexSortAscending) { items_.append({columnKey, sortOrder}); }
    void Clear() { items_.clear(); }
    const QList<GridEXSortItem>& All() const { return items_; }
    void SetAll(const QList<GridEXSortItem>& items) { items_ = items; }

private:
    QList<GridEXSortItem> items_;
};

} // namespace gridex
