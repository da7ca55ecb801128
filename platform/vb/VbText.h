#pragma once

#include <QString>
#include <QVariant>

namespace vb {

// VB's Trim: removes blanks (not tabs or line breaks) at both ends.
QString Trim(const QString& text);

// True for a value of a numeric type (Boolean included, as VB counts it), not for text.
bool IsNumericType(const QVariant& value);

// True when the text, blanks around it aside, reads as a number with the Polish decimal comma (a
// point is taken as well); an empty text is no number.
bool IsNumeric(const QString& text);

} // namespace vb
