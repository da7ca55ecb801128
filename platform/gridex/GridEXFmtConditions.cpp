#include "platform/gridex/GridEXFmtConditions.h"

#include "platform/gridex/GridEXValueList.h"
#include "platform/vb/VbError.h"

#include <iterator>

namespace gridex {

bool GridEXFmtCondition::Matches(const QVariant& cell) const {
    const bool same = SameValue(cell, Value);
    return Operator == jgexNotEqual ? !same : same;
}

GridEXFmtCondition& GridEXFmtConditions::Item(int index) {
    if (index < 1 || index > Count())
        throw vb::VbError(9, QStringLiteral("GridEX"), QStringLiteral("Subscript out of range"));
    return *std::next(conditions_.begin(), index - 1);
}

GridEXFmtCondition& GridEXFmtConditions::Add(int colIndex, int op, const QVariant& value) {
    conditions_.push_back(GridEXFmtCondition{colIndex, op, value, {}});
    return conditions_.back();
}

const GridEXFmtCondition* GridEXFmtConditions::Match(const QVector<QVariant>& values) const {
    for (const auto& c : conditions_)
        if (c.ColIndex >= 1 && c.ColIndex <= values.size() && c.Matches(values[c.ColIndex - 1]))
            return &c;
    return nullptr;
}

} // namespace gridex
