#include "platform/forms/FontDialogFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace forms::FontDialogFont {

QFont Start(const QFont& font) {
    const QFontInfo drawn(font);
    QFont start = font;
    start.setFamily(drawn.family());
    if (QFontDatabase::styles(drawn.family()).contains(drawn.styleName()))
        start.setStyleName(drawn.styleName());
    return start;
}

QFont Chosen(const QFont& chosen, const QFont& start) {
    QFont font = chosen;
    // The style is told by weight and slant, as every other font of the program is: a name kept
    // would outweigh a later setBold.
    font.setStyleName(QString());
    if (start.pointSizeF() > 0 && chosen.pointSize() == qRound(start.pointSizeF()))
        font.setPointSizeF(start.pointSizeF());
    return font;
}

} // namespace forms::FontDialogFont
