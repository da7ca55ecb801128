/*
 * Takes the folder from the environment variable, else the executable's folder, or the working
 * folder when no application object exists yet.
 */
#include "platform/registry/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace registry {

QString ProgramDir() {
    QString dir = qEnvironmentVariable("VELMORA_PROGRAM_DIR");
    if (dir.isEmpty())
        dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Stops at one character so that "/" stays the root.
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    return dir;
}

} // namespace registry
