#pragma once

#include <QFont>

// The target font with the six attributes a font choice carries (name, size, bold, italic,
// strikethrough, underline) taken from the source; an unnamed or unsized source keeps the target's.
inline QFont WithFontAttributes(QFont target, const QFont& source) {
    target.setBold(source.bold());
    target.setItalic(source.italic());
    if (!source.family().isEmpty())
        target.setFamily(source.family());
    if (source.pointSizeF() > 0)
        target.setPointSizeF(source.pointSizeF());
    target.setStrikeOut(source.strikeOut());
    target.setUnderline(source.underline());
    return target;
}
