/*
 * Keeps one folder for the run in a function-local static, which each chosen file sets and each
 * opening dialog reads.
 */
#include "platform/forms/DialogFolder.h"

#include <QDir>
#include <QFileInfo>

namespace forms {
namespace {

QString& LastFolder() {
    static QString folder;
    return folder;
}

} // namespace

QString DialogStartFolder() {
    const QString& last = LastFolder();
    // A remembered folder deleted since falls back to the working folder.
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::currentPath();
}

void RememberDialogFolder(const QString& chosenFile) {
    if (!chosenFile.isEmpty())
        LastFolder() = QFileInfo(chosenFile).absolutePath();
}

void ForgetDialogFolder() { LastFolder().clear(); }

} // namespace forms
