#pragma once

#include "platform/gridex/GridEXConstants.h"
#include "platform/gridex/GridEXFormatStyle.h"

#include <QVariant>

namespace gridex {

// Rows whose cell in the column equals (or differs from) the value take the condition's style.
struct GridEXFmtCondition {
    int ColIndex = 0;
    int Operator = jgexEqual;   // gridex::ConditionOperator
    QVariant Value;
    GridEXFormatStyle FormatStyle;

    bool Matches(const QVariant& cell) const;
};

} // namespace gridex
