#pragma once

#include "platform/gridex/GridEXFmtCondition.h"

#include <QVector>
#include <list>

namespace gridex {

class GridEXColumns;

// The grid's format conditions; the first matching one colours a row.
class GridEXFmtConditions {
public:
    int Count() const { return int(conditions_.size()); }
    GridEXFmtCondition& Item(int index);  // from 1; throws vb::VbError when missing
    GridEXFmtCondition& Add(int colIndex, int op, const QVariant& value);
    void Clear() { conditions_.clear(); }
    // The condition that colours a row, by the row's values per column index (from 1); nullptr when
    // none. A column with a value list compares the text it shows, any other its value.
    const GridEXFmtCondition* Match(const QVector<QVariant>& values, const GridEXColumns& columns) const;

private:
    std::list<GridEXFmtCondition> conditions_;
};

} // namespace gridex
