#pragma once

#include "platform/gridex/GridEXConstants.h"
#include "platform/gridex/GridEXSortItems.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

namespace gridex {

class GridEXColumns;

// The rows a grid shows when it groups or sorts: group headers, records in order, group footers.
// Every record always has its row, so positions, the row walk and sums see all of them; a
// collapsed group only hides its rows in the view. Without groups and sort keys the grid shows its
// records one to one and this map stays inactive, so a bound grid never has to read every record.
class GridEXRowMap {
public:
    struct Row {
        int Kind = jgexRowTypeRecord;  // gridex::RowType
        int Record = -1;               // record index in the source, -1 for a group row
        int Level = 0;                 // group level from 0
        QString Caption;               // group caption
        QString GroupKey;              // the group a header or footer belongs to
        int First = 0, Last = -1;      // records of a group: positions in the sorted order
        int Parent = -1;               // index of the header of the enclosing group, -1 at the top
    };
    using Reader = std::function<QVector<QVariant>(int)>;

    bool Active() const { return active_; }
    int Count() const { return rows_.size(); }
    const Row& At(int index) const { return rows_[index]; }   // from 0
    // The records of a group row (source indexes), in shown order.
    QVector<int> RecordsOf(int index) const;
    int IndexOfRecord(int record) const;                      // -1 when none
    int IndexOfGroup(const QString& groupKey) const;          // the header row, -1 when none
    // A group footer's totals per column (element 0 is column 1): each column's aggregate
    // over the group's records, Null where the column has none.
    QVector<QVariant> Totals(int index) const;

    void Build(int recordCount, const Reader& read, const GridEXColumns& columns,
               const QList<GridEXSortItem>& groups, const QList<GridEXSortItem>& sortKeys, bool groupFooters);
    void Clear();

    bool IsExpanded(const QString& groupKey) const { return defaultExpanded_ != toggled_.contains(groupKey); }
    // Whether a row lies inside a collapsed group.
    bool Hidden(int index) const;
    bool AnyHidden() const { return !defaultExpanded_ || !toggled_.isEmpty(); }
    void Toggle(const QString& groupKey);
    // Expands every group that encloses the row; true when one was collapsed.
    bool Reveal(int index);
    void ExpandAll();
    void CollapseAll();

private:
    void AddGroups(int level, int first, int last, const QString& parentKey, int parent);

    bool active_ = false;
    QVector<Row> rows_;
    QVector<int> order_;                    // sorted record indexes
    QVector<QVector<QVariant>> values_;     // every record's values, while grouped or sorted
    QVector<int> groupColumns_;             // column index per group level
    QStringList groupCaptions_;
    const GridEXColumns* columns_ = nullptr;
    bool footers_ = false;
    bool defaultExpanded_ = true;
    QSet<QString> toggled_;
    mutable QHash<int, QVector<QVariant>> totals_;
};

// Orders two cell values: Null first, numbers and dates by value, texts in Polish order.
int CompareValues(const QVariant& a, const QVariant& b);

} // namespace gridex
