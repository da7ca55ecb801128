#pragma once

#include <QFont>

namespace gridex {

// The font a grid in `font` is printed in: the installed face the font resolves to (a font this
// machine lacks, "Arial", is drawn in its substitute). The printout draws with it and a font dialog
// for the printout starts on it, so the dialog shows what is printed.
QFont PrintFont(const QFont& font);

} // namespace gridex
