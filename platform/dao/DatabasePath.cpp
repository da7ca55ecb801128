/*
 * Rejects a database path that names an existing directory, raising error 3044.
 */
#include "platform/dao/DatabasePath.h"

#include "platform/dao/DaoError.h"

#include <QFileInfo>

namespace dao {

void RefuseFolder(const QString& path, const QString& source) {
    QString file = path;
    // Backslashes become forward slashes, both for the directory check and in the message.
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QFileInfo(file).isDir())
        throw DaoError(3044, source, QStringLiteral("'%1' jest folderem, a nie plikiem bazy danych.").arg(file));
}

} // namespace dao
