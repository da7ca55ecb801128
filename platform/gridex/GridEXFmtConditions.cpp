/*
 * Keeps the grid's format conditions in order and finds the first one whose column's cell matches
 * a row's values. The conditions sit in a std::list, so references returned by Add and Item stay
 * valid as more conditions are added.
 */
#include "platform/gridex/GridEXFmtConditions.h"

#include "platform/gridex/GridEXColumns.h"
#include "platform/gridex/GridEXValueList.h"
#include "platform/vb/VbError.h"

#include <iterator>

namespace gridex {

bool GridEXFmtCondition::Matches(const QVariant& cell) const {
    const bool same = SameValue(cell, Value);
    // Only jgexNotEqual inverts the result; any other operator acts as equality.
    return Operator == jgexNotEqual ? !same : same;
}

GridEXFmtCondition& GridEXFmtConditions::Item(int index) {
    if (index < 1 || index > Count())
        throw vb::VbError(9, QStringLiteral("GridEX"));
    return *std::next(conditions_.begin(), index - 1);
}

GridEXFmtCondition& GridEXFmtConditions::Add(int colIndex, int op, const QVariant& value) {
    conditions_.push_back(GridEXFmtCondition{colIndex, op, value, {}});
    return conditions_.back();
}

const GridEXFmtCondition* GridEXFmtConditions::Match(const QVector<QVariant>& values, const GridEXColumns& columns) const {
    for (const auto& c : conditions_) {
        // A condition naming a column outside the row's values or the grid's columns is skipped
        // rather than raising an error.
        if (c.ColIndex < 1 || c.ColIndex > values.size() || c.ColIndex > columns.Count())
            continue;
        const GridEXColumn& column = columns.Item(c.ColIndex);
        const QVariant& cell = values[c.ColIndex - 1];
        const bool listed = column.HasValueList() && column.ValueList().Count() > 0;
        // A Null cell is compared as it is, even in a listed column.
        if (c.Matches(listed && !cell.isNull() ? QVariant(column.CellText(cell)) : cell))
            return &c;
    }
    return nullptr;
}

} // namespace gridex
