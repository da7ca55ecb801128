#pragma once

#include <QColor>
#include <QString>

namespace gridex {

// A named look of cells; an invalid colour leaves the grid's own.
struct GridEXFormatStyle {
    QString Name;
    QColor BackColor;
    QColor ForeColor;
};

} // namespace gridex
