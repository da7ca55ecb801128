/*
 * Emulates the registry calls over one hive file. Each call resolves its handle to a key path and
 * the rights granted. It then either loads the hive for reading through Read or goes through
 * Modify, which locks the file, loads it, changes it and saves it. Handles live only in this
 * process's map, while the hive is reloaded on every call, so a handle can outlive a key another
 * process deletes; calls on it then return ERROR_KEY_DELETED.
 */
#include "platform/registry/Registry.h"

#include "platform/registry/HiveFile.h"

#include <QLockFile>
#include <QStringList>
#include <cstring>
#include <functional>
#include <map>
#include <optional>

namespace registry {

namespace {

// An open handle: the names from the hive root down to its key, and the rights asked for when it
// was opened.
struct OpenKey {
    QStringList Path;
    REGSAM Access = 0;
};

// Handles of the keys this process has open; the hive itself is read from the file at every call,
// so other processes' changes are seen and nothing is cached across calls.
std::map<HKEY, OpenKey>& Handles() {
    static std::map<HKEY, OpenKey> handles;
    return handles;
}

// The first handle is 0x104 and each next one is 4 higher, so 0 is not given out.
HKEY NewHandle(OpenKey key) {
    static HKEY next = 0x100;
    next += 4;
    Handles()[next] = std::move(key);
    return next;
}

std::optional<OpenKey> Resolve(HKEY key) {
    // The predefined root is not in the map; it always resolves to the hive root with full access.
    if (key == HKEY_LOCAL_MACHINE)
        return OpenKey{{}, KEY_ALL_ACCESS};
    const auto found = Handles().find(key);
    if (found == Handles().end())
        return std::nullopt;
    return found->second;
}

std::optional<QStringList> SplitPath(const QString& subKey) {
    if (subKey.isEmpty())
        return QStringList();
    QString path = subKey;
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QStringList names = path.split(QLatin1Char('\\'));
    for (const QString& name : names)
        if (name.isEmpty())
            return std::nullopt;
    return names;
}

// Checked only for names about to be created: at most 255 characters and no control characters.
bool ValidName(const QString& name) {
    if (name.size() > 255)
        return false;
    for (QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return true;
}

RegistryKey* Find(const RegistryKey& root, const QStringList& path) {
    // An empty path returns the root itself. The cast lets callers that hold a mutable hive change
    // the key found.
    RegistryKey* key = const_cast<RegistryKey*>(&root);
    for (const QString& name : path) {
        key = key->SubKey(name);
        if (!key)
            return nullptr;
    }
    return key;
}

// Reads the hive, finds the handle's key and runs a reading step on it.
LONG Read(HKEY handle, REGSAM needed, const std::function<LONG(const RegistryKey&)>& step) {
    const std::optional<OpenKey> open = Resolve(handle);
    if (!open)
        return ERROR_INVALID_HANDLE;
    // A needed mask of 0 passes with any rights; open and delete use it to check only that the
    // handle is live.
    if ((open->Access & needed) != needed)
        return ERROR_ACCESS_DENIED;
    const std::unique_ptr<RegistryKey> root = LoadHive(HivePath());
    if (!root)
        return ERROR_BADDB;
    const RegistryKey* key = Find(*root, open->Path);
    return key ? step(*key) : ERROR_KEY_DELETED;
}

// Reads, changes and writes back the hive under a lock, so that two writers never lose each
// other's change. The step returns ERROR_SUCCESS when it changed something to be saved.
LONG Modify(const std::function<LONG(RegistryKey& root)>& step) {
    const QString path = HivePath();
    // The lock file beside the hive keeps writers in different processes apart; tryLock waits at
    // most a second.
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(1000))
        return lock.error() == QLockFile::LockFailedError ? ERROR_LOCK_VIOLATION : ERROR_ACCESS_DENIED;
    const std::unique_ptr<RegistryKey> root = LoadHive(path);
    if (!root)
        return ERROR_BADDB;
    const LONG result = step(*root);
    // A step that fails leaves the file as it was, since nothing is saved.
    if (result != ERROR_SUCCESS)
        return result;
    return SaveHive(path, *root) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LONG ModifyKey(HKEY handle, REGSAM needed, const std::function<LONG(RegistryKey&)>& step) {
    const std::optional<OpenKey> open = Resolve(handle);
    if (!open)
        return ERROR_INVALID_HANDLE;
    if ((open->Access & needed) != needed)
        return ERROR_ACCESS_DENIED;
    // The key is looked up again in the hive loaded under the lock, so a deletion by another
    // process shows as ERROR_KEY_DELETED.
    return Modify([&](RegistryKey& root) {
        RegistryKey* key = Find(root, open->Path);
        return key ? step(*key) : ERROR_KEY_DELETED;
    });
}

// The checks both open and create start with: a valid parent handle, a valid path, a place for the result.
LONG ResolveSubKey(HKEY key, const QString& subKey, HKEY* result, OpenKey& parent, QStringList& names) {
    // The result is zeroed first so that every failure leaves handle 0. A bad handle or path is
    // reported before a missing result pointer.
    if (result)
        *result = 0;
    const std::optional<OpenKey> resolved = Resolve(key);
    if (!resolved)
        return ERROR_INVALID_HANDLE;
    const std::optional<QStringList> split = SplitPath(subKey);
    if (!split)
        return ERROR_BAD_PATHNAME;
    if (!result)
        return ERROR_INVALID_PARAMETER;
    parent = *resolved;
    names = *split;
    return ERROR_SUCCESS;
}

} // namespace

LONG RegOpenKeyEx(HKEY key, const QString& subKey, DWORD /*options*/, REGSAM samDesired, HKEY* result) {
    OpenKey parent;
    QStringList names;
    if (const LONG bad = ResolveSubKey(key, subKey, result, parent, names))
        return bad;
    const QStringList path = parent.Path + names;
    // Only the parent handle's key must still exist, and no rights are needed on it. The new
    // handle gets samDesired whatever the parent was opened with. From HKEY_LOCAL_MACHINE, the
    // sub-key A\B becomes the path A, B.
    const LONG found = Read(key, 0, [&](const RegistryKey& start) {
        return Find(start, names) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
    if (found == ERROR_SUCCESS)
        *result = NewHandle(OpenKey{path, samDesired});
    return found;
}

LONG RegCreateKeyEx(HKEY key, const QString& subKey, DWORD /*options*/, REGSAM samDesired, HKEY* result,
                    DWORD* disposition) {
    OpenKey parent;
    QStringList names;
    if (const LONG bad = ResolveSubKey(key, subKey, result, parent, names))
        return bad;
    const QStringList path = parent.Path + names;
    const OpenKey opened{path, samDesired};
    // Any outcome but not-found is returned as the open gave it, with the handle already made on
    // success.
    const LONG existing = RegOpenKeyEx(key, subKey, 0, samDesired, result);
    if (existing != ERROR_FILE_NOT_FOUND) {
        if (existing == ERROR_SUCCESS && disposition)
            *disposition = REG_OPENED_EXISTING_KEY;
        return existing;
    }
    // Names are checked only when something is created. The parent must grant KEY_CREATE_SUB_KEY,
    // which opening an existing key does not need.
    for (const QString& name : names)
        if (!ValidName(name))
            return ERROR_INVALID_PARAMETER;
    if (!(parent.Access & KEY_CREATE_SUB_KEY))
        return ERROR_ACCESS_DENIED;
    const LONG made = Modify([&](RegistryKey& root) {
        RegistryKey* at = Find(root, parent.Path);
        if (!at)
            return ERROR_KEY_DELETED;
        // AddSubKey returns a sub-key that already exists, so existing keys along the path are
        // reused and only missing ones are made: creating A\B\C where A exists adds B and C.
        for (const QString& name : names)
            at = &at->AddSubKey(name);
        return ERROR_SUCCESS;
    });
    if (made != ERROR_SUCCESS)
        return made;
    *result = NewHandle(opened);
    if (disposition)
        *disposition = REG_CREATED_NEW_KEY;
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
    if (key == HKEY_LOCAL_MACHINE)
        return ERROR_SUCCESS;
    return Handles().erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegSetValueEx(HKEY key, const QString& valueName, DWORD type, const void* data, DWORD cbData) {
    if (!data && cbData > 0)
        return ERROR_INVALID_PARAMETER;
    // The caller's bytes are copied before locking; null data with size 0 stores an empty value.
    const QByteArray bytes(static_cast<const char*>(data), static_cast<qsizetype>(cbData));
    return ModifyKey(key, KEY_SET_VALUE, [&](RegistryKey& target) {
        target.SetValue(valueName, type, bytes);
        return ERROR_SUCCESS;
    });
}

LONG RegQueryValueEx(HKEY key, const QString& valueName, DWORD* type, void* data, DWORD* cbData) {
    if (data && !cbData)
        return ERROR_INVALID_PARAMETER;
    return Read(key, KEY_QUERY_VALUE, [&](const RegistryKey& target) {
        const RegistryKey::Value* value = target.FindValue(valueName);
        if (!value)
            return ERROR_FILE_NOT_FOUND;
        const auto size = static_cast<DWORD>(value->Data.size());
        if (type)
            *type = value->Type;
        // The type has already been written, and only the size needed comes back: a 10-byte value
        // with cbData 4 sets cbData to 10.
        if (data && *cbData < size) {
            *cbData = size;
            return ERROR_MORE_DATA;
        }
        if (data)
            std::memcpy(data, value->Data.constData(), size);
        if (cbData)
            *cbData = size;
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteValue(HKEY key, const QString& valueName) {
    return ModifyKey(key, KEY_SET_VALUE, [&](RegistryKey& target) {
        return target.RemoveValue(valueName) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

LONG RegDeleteKey(HKEY key, const QString& subKey) {
    const std::optional<QStringList> names = SplitPath(subKey);
    if (!names)
        return ERROR_BAD_PATHNAME;
    // An empty path would name the handle's own key, so it is refused. For A\B\C, the parent A\B
    // is found under the handle's key and C is removed from it; no rights beyond a live handle are
    // checked.
    if (names->isEmpty())
        return ERROR_INVALID_PARAMETER;
    return ModifyKey(key, 0, [&](RegistryKey& start) {
        RegistryKey* parent = Find(start, names->mid(0, names->size() - 1));
        RegistryKey* target = parent ? parent->SubKey(names->back()) : nullptr;
        if (!target)
            return ERROR_FILE_NOT_FOUND;
        // A key with sub-keys is refused rather than deleted along with them.
        if (target->SubKeyCount() > 0)
            return ERROR_ACCESS_DENIED;
        parent->RemoveSubKey(names->back());
        return ERROR_SUCCESS;
    });
}

LONG RegEnumKeyEx(HKEY key, DWORD index, QString* name, DWORD* cchName) {
    if (!name || !cchName)
        return ERROR_INVALID_PARAMETER;
    return Read(key, KEY_ENUMERATE_SUB_KEYS, [&](const RegistryKey& target) {
        // Indices follow the sub-keys' name order, which shifts when keys are added or removed
        // between calls.
        if (index >= static_cast<DWORD>(target.SubKeyCount()))
            return ERROR_NO_MORE_ITEMS;
        const QString& found = target.SubKeyAt(static_cast<int>(index)).Name();
        // The buffer size counts the closing NUL: a 3-character name needs at least 4, and 3 comes
        // back.
        if (static_cast<DWORD>(found.size()) + 1 > *cchName)
            return ERROR_MORE_DATA;
        *name = found;
        *cchName = static_cast<DWORD>(found.size());
        return ERROR_SUCCESS;
    });
}

LONG RegEnumValue(HKEY key, DWORD index, QString* name, DWORD* cchName, DWORD* type, void* data,
                  DWORD* cbData) {
    if (!name || !cchName || (data && !cbData))
        return ERROR_INVALID_PARAMETER;
    return Read(key, KEY_QUERY_VALUE, [&](const RegistryKey& target) {
        // Values are numbered in the order they were created.
        if (index >= target.Values().size())
            return ERROR_NO_MORE_ITEMS;
        const RegistryKey::Value& value = target.Values()[index];
        const auto size = static_cast<DWORD>(value.Data.size());
        // When the name or data buffer is too short, only cbData is updated; name and cchName stay
        // as they were.
        if (static_cast<DWORD>(value.Name.size()) + 1 > *cchName || (data && *cbData < size)) {
            if (cbData)
                *cbData = size;
            return ERROR_MORE_DATA;
        }
        *name = value.Name;
        *cchName = static_cast<DWORD>(value.Name.size());
        if (type)
            *type = value.Type;
        if (data)
            std::memcpy(data, value.Data.constData(), size);
        if (cbData)
            *cbData = size;
        return ERROR_SUCCESS;
    });
}

} // namespace registry
