#include "platform/archive/QZVArchApplication.h"

#include "platform/archive/DatabaseBackup.h"

#include <QDateTime>
#include <QDir>

namespace QZVArch {

namespace {

std::function<std::unique_ptr<Application>()>& Factory() {
    static std::function<std::unique_ptr<Application>()> factory;
    return factory;
}

QString Native(QString path) { return path.replace(QLatin1Char('\\'), QLatin1Char('/')); }

} // namespace

void Application::Start() {
    const QString folder = Native(ArchiveDir);
    archive::MakeArchiveFolder(folder.isEmpty() ? QStringLiteral(".") : folder);
    // The archive folder holds archives only; without one named, nothing is removed.
    if (!folder.isEmpty())
        archive::RemoveUnfinished(folder);
    const QString database = Native(DBName);
    // Start-up waits for this step: a database another program holds is not waited for.
    archive::BackupDatabase(database,
                            QDir(folder).filePath(archive::ArchiveFileName(database, QDateTime::currentDateTime())),
                            0);
}

void Application::Quit() {}

std::unique_ptr<Application> Application::Create() {
    if (Factory())
        return Factory()();
    return std::make_unique<Application>();
}

void Application::SetFactory(std::function<std::unique_ptr<Application>()> factory) { Factory() = std::move(factory); }

} // namespace QZVArch
