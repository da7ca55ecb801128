#pragma once

#include "platform/registry/RegistryTypes.h"

#include <QString>

// The Win32 registry calls over the hive file, with their result codes and failure behaviour:
// a failed open or create gives the handle 0 and every call on it fails with ERROR_INVALID_HANDLE;
// a failed write leaves the file as it was. Key and value names ignore letter case; a key path
// takes "\" or "/" between names, and an empty path names the key itself.
// Text data is UTF-8, the code page of this system, with its closing NUL as on Windows.
namespace registry {

LONG RegOpenKeyEx(HKEY key, const QString& subKey, DWORD options, REGSAM samDesired, HKEY* result);
LONG RegCreateKeyEx(HKEY key, const QString& subKey, DWORD options, REGSAM samDesired, HKEY* result,
                    DWORD* disposition = nullptr);
LONG RegCloseKey(HKEY key);

LONG RegSetValueEx(HKEY key, const QString& valueName, DWORD type, const void* data, DWORD cbData);
// With data null only the type and size are returned; a buffer smaller than the data gives
// ERROR_MORE_DATA and the size needed in cbData.
LONG RegQueryValueEx(HKEY key, const QString& valueName, DWORD* type, void* data, DWORD* cbData);
LONG RegDeleteValue(HKEY key, const QString& valueName);
// Deletes a key that has no sub-keys.
LONG RegDeleteKey(HKEY key, const QString& subKey);

// cchName: the name buffer's size in characters, NUL included; on success the name's length.
LONG RegEnumKeyEx(HKEY key, DWORD index, QString* name, DWORD* cchName);
LONG RegEnumValue(HKEY key, DWORD index, QString* name, DWORD* cchName, DWORD* type, void* data,
                  DWORD* cbData);

} // namespace registry
