#include "platform/forms/DesignFont.h"

#include <QApplication>
#include <QFont>

namespace forms {

void UseDesignFont() {
    // Arial's metrics are close to those of 8.25 point "MS Sans Serif", which Linux lacks.
    QFont font = QApplication::font();
    font.setFamily(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    QApplication::setFont(font);
}

} // namespace forms
