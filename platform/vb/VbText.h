#pragma once

#include <QString>
#include <QVariant>

namespace vb {

// VB's Trim: removes blanks (not tabs or line breaks) at both ends.
QString Trim(const QString& text);

// True for a value of a numeric type (Boolean included, as VB counts it), not for text.
bool IsNumericType(const QVariant& value);

} // namespace vb
