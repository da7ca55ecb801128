/*
 * Two small VB helpers: a Trim that strips only spaces, and a test for numeric variant types.
 */
#include "platform/vb/VbText.h"

namespace vb {

QString Trim(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    // Example: "  a\tb " becomes "a\tb", and a text of blanks only becomes empty.
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

bool IsNumericType(const QVariant& value) {
    switch (value.typeId()) {
    // Bool counts as numeric here, but a string does not, even "12".
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace vb
