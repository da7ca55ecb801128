#pragma once

#include <QColor>

namespace vb {

// A colour as a Long: &H00BBGGRR (red in the low byte); an invalid colour counts as black.
inline qint32 LongFromColor(const QColor& color) {
    if (!color.isValid())
        return 0;
    return qint32(color.red() | (color.green() << 8) | (color.blue() << 16));
}

inline QColor ColorFromLong(qint32 value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

} // namespace vb
