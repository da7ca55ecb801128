#pragma once

#include <QString>

namespace forms {

// The program's folder for documents written only to be shown (a workbook that was not saved):
// such a file stays while its program shows it, and the folder is emptied at the next start.
// Per user, under the user's cache folder; created when missing.
QString ShownDocumentsFolder();

// Removes what an earlier run left in that folder; a file that cannot be removed stays.
void EmptyShownDocumentsFolder();

} // namespace forms
