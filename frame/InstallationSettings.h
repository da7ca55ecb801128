#pragma once

#include <QString>
#include <optional>

// The settings of this installation, from velmora.conf (section [Installation]):
// WorkgroupPassword, ArchivePassword and the optional PdfFolder. The passwords are secrets: they are
// kept in memory only and never shown, logged or written anywhere else. Values follow the INI rules
// of the private-profile reader: trimmed, and one pair of enclosing quotes removed.
class InstallationSettings {
public:
    QString WorkgroupPassword;
    QString ArchivePassword;
    QString PdfFolder;

    // VELMORA_CONF when set, else velmora.conf in the program folder.
    static QString FilePath();

    // Reads the file. A missing or unreadable file, one that others than its owner may read or
    // write, or a missing password key, is told to the user in a message naming the file (and the
    // key or the fix), and gives none.
    static std::optional<InstallationSettings> Read();
};
