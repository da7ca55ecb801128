#pragma once

#include <QFont>

namespace forms {

// A font dialog finds its starting style by name among the face's styles; a font that names none
// is looked up under a translated "Normal" or "Bold", which no face has, and the dialog falls back
// to the face's first style ("Bold Italic"). These give it the face and style the font is drawn in.
namespace FontDialogFont {

// The font as the dialog must be given it: the installed face it is drawn in, with that face's
// style name.
QFont Start(const QFont& font);
// What the dialog returned, with the fractional size of the starting font kept where the person
// left the whole size the dialog showed (8.25 point shows as 8).
QFont Chosen(const QFont& chosen, const QFont& start);

} // namespace FontDialogFont

} // namespace forms
