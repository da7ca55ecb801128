#pragma once

#include "platform/gridex/GridEXConstants.h"
#include "platform/gridex/GridEXSortItems.h"

#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

namespace gridex {

class GridEXColumns;

// The rows a grid shows when it groups or sorts: group headers, records in order, group footers.
// Without groups and sort keys the grid shows its records one to one and this map stays inactive,
// so a bound grid never has to read every record.
class GridEXRowMap {
public:
    struct Row {
        int Kind = jgexRowTypeRecord;  // gridex::RowType
        int Record = -1;               // record index in the source, -1 for a group row
        int Level = 0;                 // group level from 0
        QString Caption;               // group caption
        QString GroupKey;              // identifies the group for expanding
        int First = 0, Last = -1;      // records of a group: positions in the sorted order
    };
    using Reader = std::function<QVector<QVariant>(int)>;

    bool Active() const { return active_; }
    int Count() const { return rows_.size(); }
    const Row& At(int index) const { return rows_[index]; }   // from 0
    // The records of a group row (source indexes), in shown order.
    QVector<int> RecordsOf(int index) const;

    void Build(int recordCount, const Reader& read, const GridEXColumns& columns,
               const QList<GridEXSortItem>& groups, const QList<GridEXSortItem>& sortKeys, bool groupFooters);
    void Clear();
    // Lays the groups out again after expanding or collapsing, without reading the records again.
    void Relayout();

    bool IsExpanded(const QString& groupKey) const { return defaultExpanded_ != toggled_.contains(groupKey); }
    void Toggle(const QString& groupKey);
    void ExpandAll();
    void CollapseAll();

private:
    void AddGroups(int level, int first, int last, const QString& parentKey);

    bool active_ = false;
    QVector<Row> rows_;
    QVector<int> order_;                    // sorted record indexes
    QVector<QVector<QVariant>> values_;     // every record's values, while grouped or sorted
    QVector<int> groupColumns_;             // column index per group level
    QStringList groupCaptions_;
    const GridEXColumns* columns_ = nullptr;
    bool footers_ = false;
    bool defaultExpanded_ = false;
    QSet<QString> toggled_;
};

// Orders two cell values: Null first, numbers and dates by value, texts in Polish order.
int CompareValues(const QVariant& a, const QVariant& b);

} // namespace gridex
