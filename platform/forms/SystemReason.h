#pragma once

#include <QString>

namespace forms {

// Why the system refused a file, in Polish, by its error number (the system's own texts are
// English): "brak uprawnień do zapisu", "folder nie istnieje"…
QString SystemReason(int errorNumber);
// Why no folder could be made at `path`, whose name something else holds: a file, or a link to
// nothing.
QString FolderNameTakenReason(const QString& path);

// Why a file of the database the program works with is neither read nor written as a document.
QString OpenDatabaseReason();
// Why a folder holding such files is neither removed nor renamed.
QString OpenDatabaseFolderReason();
// Why no entry gets a name that, in its folder, is the name of such a file.
QString DatabaseNameReason();

} // namespace forms
