/*
 * Holds the data source name and one cached copy of the installation settings.
 * LoadInstallationSettings fills the cache, and every password and folder accessor goes through
 * it, so the file is read only while no copy is held.
 */
#include "frame/MainModule.h"

#include "frame/InstallationSettings.h"

#include <optional>

namespace MainModule {

QString strDSN;

namespace {

std::optional<InstallationSettings>& Settings() {
    static std::optional<InstallationSettings> settings;
    return settings;
}

const InstallationSettings* Loaded() {
    // The pointer points into the cache and stays valid until ForgetInstallationSettings.
    return LoadInstallationSettings() ? &*Settings() : nullptr;
}

} // namespace

QString DbUser() { return QStringLiteral("QZVAdmin"); }

bool LoadInstallationSettings() {
    if (!Settings())
        Settings() = InstallationSettings::Read();
    return Settings().has_value();
}

QString DbPassword() {
    const InstallationSettings* settings = Loaded();
    return settings ? settings->WorkgroupPassword : QString();
}

QString ArchivePassword() {
    const InstallationSettings* settings = Loaded();
    return settings ? settings->ArchivePassword : QString();
}

QString PdfFolder() {
    const InstallationSettings* settings = Loaded();
    return settings ? settings->PdfFolder : QString();
}

void ForgetInstallationSettings() { Settings().reset(); }

} // namespace MainModule
