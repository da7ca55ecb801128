#pragma once

#include <QDate>

namespace vb {

// VB's dates run from 1.1.100 to 31.12.9999: a year typed below 100 is no date.
inline bool InDateRange(const QDate& date) { return date.isValid() && date.year() >= 100 && date.year() <= 9999; }

} // namespace vb
