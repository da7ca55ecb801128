#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace QZVArch {

// The automatic archiving server: copies the database into the archive folder once per Start.
class Application {
public:
    QString ArchiveDir;   // with or without a trailing separator; "\" and "/" accepted
    QString FilesDir;
    QString DBName;
    QString strPassword;  // kept for the server's own use; never written anywhere

    // Makes a consistent, dated copy of DBName in ArchiveDir (the folder is created when missing).
    void Start();
    void Quit();

    // Like creating the automation object: nullptr when the server is not available.
    static std::unique_ptr<Application> Create();
    // Tests replace the factory to simulate a missing server; an empty function restores the default.
    static void SetFactory(std::function<std::unique_ptr<Application>()> factory);
};

} // namespace QZVArch
