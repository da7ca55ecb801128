/*
 * Copies the font, with its family swapped for the face it really resolves to here.
 */
#include "platform/gridex/GridEXPrintFont.h"

#include <QFontInfo>

namespace gridex {

QFont PrintFont(const QFont& font) {
    QFont printed = font;
    printed.setFamily(QFontInfo(font).family());
    return printed;
}

} // namespace gridex
