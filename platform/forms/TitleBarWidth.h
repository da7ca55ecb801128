#pragma once

class QString;
class QWidget;

namespace forms {

// The width a window manager's title bar takes to show a window's title whole: the window's icon
// and its minimise, maximise and close buttons, each about a title bar high, with room between
// them, beside the title in a bold face, which may be up to a quarter larger than the program's own.
// A window of the program's own that is only as wide as its contents would have its title cut.
int TitleBarWidth(const QWidget& window, const QString& title);

// A window whose layout sizes it (a message box or a prompt, which size themselves to their text
// whenever they show) is made at least as wide as its title bar needs: its layout gets a row of
// that width. Call it once the window has its title and contents; called again, the row follows
// the title. Every message box gets it as it shows (MessageBoxTitles).
void KeepTitleWhole(QWidget& window);

} // namespace forms
