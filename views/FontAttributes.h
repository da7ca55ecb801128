#pragma once

#include "platform/forms/Ui.h"
#include "platform/gridex/GridEXPrintFont.h"

#include <QColor>
#include <QFont>
#include <optional>
#include <utility>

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

// The font choice with effects and colour: the font dialog, starting on the face the font is printed
// in, then the colour choice, each preset; nothing when either is cancelled. The printed face kept
// keeps the font's own name ("Arial" stays "Arial" where it prints as its substitute).
inline std::optional<std::pair<QFont, QColor>> ChooseFontAndColor(const QFont& font, const QColor& color) {
    const QFont printed = gridex::PrintFont(font);
    auto chosenFont = forms::Ui().ChooseFont(printed);
    if (!chosenFont)
        return std::nullopt;
    if (chosenFont->family() == printed.family())
        chosenFont->setFamily(font.family());
    const auto chosenColor = forms::Ui().ChooseColor(color.isValid() ? color : QColor(Qt::black));
    if (!chosenColor)
        return std::nullopt;
    return std::pair{*chosenFont, *chosenColor};
}
