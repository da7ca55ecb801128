#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// Values of in-memory cells read and written as the Polish regional settings do.
namespace RegionalValue {

// The text form of a value: numbers with the decimal comma and no group separators, so that the
// program's own parsing reads them back (at most 15 significant digits), dates
// as 14.12.2026 (with the time when it is not midnight), booleans as True/False, Null empty.
QString Text(const QVariant& value);

// A number of a numeric type (a boolean too), or a text that reads whole as a number with the
// decimal comma ("12,349", " -5 "); nothing otherwise.
std::optional<double> Number(const QVariant& value);

// A value that Number reads as a finite number (a sign, the decimal comma or an exponent pass,
// letters do not).
bool IsNumeric(const QVariant& value);

// A date or time value, or a text that reads as one ("14.12.2026", "8:00").
bool IsDate(const QVariant& value);

} // namespace RegionalValue
