/*
 * Locates and reads the installation file. FilePath chooses the path. Read then checks, in this
 * order, that the file exists, that it can be opened and that other users cannot reach it. After
 * that it reads the two password keys and the optional folder from section [Installation]. The
 * first check that fails tells the user in a critical message box and ends the read with no
 * settings.
 */
#include "frame/InstallationSettings.h"

#include "platform/forms/Ui.h"
#include "platform/registry/PrivateProfile.h"
#include "platform/registry/ProgramFolder.h"

#include <QDir>
#include <QFile>

namespace {

const QString Section = QStringLiteral("Installation");

void Tell(const QString& text) { forms::MsgBox(text, forms::vbCritical | forms::vbOKOnly); }

} // namespace

QString InstallationSettings::FilePath() {
    // An empty variable counts as unset, so VELMORA_CONF= falls back to the program folder.
    const QString path = qEnvironmentVariable("VELMORA_CONF");
    return path.isEmpty() ? QDir(registry::ProgramDir()).filePath(QStringLiteral("velmora.conf")) : path;
}

std::optional<InstallationSettings> InstallationSettings::Read() {
    const QString path = FilePath();
    QFile file(path);
    if (!file.exists()) {
        Tell(QStringLiteral("Brak pliku ustawień instalacji: ") + path);
        return std::nullopt;
    }
    // The file is opened only to prove it can be read; the values are read afterwards through the
    // profile reader, by path.
    if (!file.open(QIODevice::ReadOnly)) {
        Tell(QStringLiteral("Nie można odczytać pliku ustawień instalacji: ") + path);
        return std::nullopt;
    }
    file.close();
    // The file holds passwords: as ssh does with a key, it is not used while others may read or change it.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther;
    // Any group or other read or write bit refuses the file: mode 0640 is refused and 0600 passes.
    if (file.permissions() & others) {
        Tell(QStringLiteral("Plik ustawień instalacji %1 mogą odczytać lub zmienić inni użytkownicy, a zawiera "
                            "hasła. Program go nie użyje, dopóki tylko właściciel nie będzie mógł go czytać i "
                            "zmieniać: chmod 600 %1")
                 .arg(path));
        return std::nullopt;
    }

    InstallationSettings settings;
    // Each row binds a key name to the member it fills, so a key added here becomes required with
    // no other change.
    const struct {
        const char* key;
        QString* target;
    } required[] = {{"WorkgroupPassword", &settings.WorkgroupPassword},
                    {"ArchivePassword", &settings.ArchivePassword}};
    for (const auto& entry : required) {
        const QString key = QString::fromLatin1(entry.key);
        const std::optional<QString> value = registry::ReadProfileValue(path, Section, key);
        if (!value) {
            // The message names the key, the section and the path, never a value.
            Tell(QStringLiteral("Brak klucza %1 w sekcji [%2] pliku ustawień instalacji: %3")
                     .arg(key, Section, path));
            return std::nullopt;
        }
        *entry.target = *value;
    }
    // A missing PdfFolder becomes an empty string rather than a failure.
    settings.PdfFolder = registry::ReadProfileValue(path, Section, QStringLiteral("PdfFolder")).value_or(QString());
    return settings;
}
