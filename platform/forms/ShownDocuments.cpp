/*
 * Gives the per-user folder for documents written only to be shown, and empties it of files.
 */
#include "platform/forms/ShownDocuments.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace forms {

namespace {

QString FolderPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/velmora/eksport");
}

} // namespace

QString ShownDocumentsFolder() {
    const QString folder = FolderPath();
    QDir().mkpath(folder);
    return folder;
}

void EmptyShownDocumentsFolder() {
    QDir folder(FolderPath());
    // Only files are removed; subfolders stay, and a failed removal is ignored.
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        QFile::remove(entry.absoluteFilePath());
}

} // namespace forms
