#pragma once

#include "platform/registry/RegistryTypes.h"

#include <QString>
#include <optional>

// Reading INI files by the private-profile rules: section and key names ignore letter case, the
// first section and the first key of a name count, the value is trimmed and loses one pair of
// enclosing quotes ('…' or "…"). Lines beginning with ";" are comments. The file is UTF-8, or
// Windows-1250 where it is not valid UTF-8 (as a Windows editor saves it).
namespace registry {

// The key's value; none when the file cannot be read or the section or key is missing.
std::optional<QString> ReadProfileValue(const QString& fileName, const QString& section, const QString& key);

// Whether the file can be read as settings at all: it opens and holds the section.
bool ProfileHasSection(const QString& fileName, const QString& section);

// GetPrivateProfileString: copies the value (or the default when it is missing) into returned,
// cut to size - 1 characters, and returns the number of characters copied.
DWORD GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue,
                              QString& returned, DWORD size, const QString& fileName);

} // namespace registry
