#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

namespace resources {

// The program's picture: a tyre, drawn rather than loaded so the program needs no image files.
QIcon ProgramIcon();

// The main window's toolbar pictures by key ("printer", "table", "customize", "open", "list_delete",
// "list_new", "list_edit", "edit", "export", "refresh", "lt"; the deposit list's "newk" and "odb"):
// the style's own icons, or drawn where the style has none that fits.
QIcon ToolbarIcon(const QString& key);
QStringList ToolbarIconKeys();

// The help button's picture: a question mark.
QIcon HelpIcon();

// The pictures of the start page's square buttons, by button name ("cmdKlient" …).
QIcon StartPageIcon(const QString& buttonName);

} // namespace resources
