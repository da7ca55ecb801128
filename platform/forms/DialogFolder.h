#pragma once

#include <QString>

namespace forms {

// Where a file dialog given no folder opens, as the system's common dialogs do: the folder of the
// file last chosen in one of the program's file dialogs in this run, else the working folder.
QString DialogStartFolder();
// Remembers the folder of a file chosen in a file dialog.
void RememberDialogFolder(const QString& chosenFile);
// Forgets it, as at the program's start (tests).
void ForgetDialogFolder();

} // namespace forms
