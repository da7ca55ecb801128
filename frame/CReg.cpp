/*
 * Wraps the registry calls behind CReg. RegOpen and RegCreate first close any key held, keep the
 * trimmed path and reset both enumeration positions. The value, enumeration and numeric calls then
 * act on that one handle, while DeleteKey takes its own root and path. Each call stores its code
 * in Result and returns true only on success, so a caller reads Result to learn why it got false.
 * Names and data pass through buffers of BufferSize bytes.
 */
#include "frame/CReg.h"

#include "platform/registry/Registry.h"

#include <QByteArray>

using namespace registry;

namespace {

constexpr DWORD BufferSize = 255;
constexpr REGSAM CreateAccess = 0x3F;

// An enumeration goes on past a name or data too long for its buffer, and stops at its end or at
// any failure that the next call would only repeat (no key open, access refused).
bool EnumerationGoesOn(LONG result) { return result == ERROR_SUCCESS || result == ERROR_MORE_DATA; }

} // namespace

CReg::~CReg() { Close(); }

// A handle of 0 stands for no open key, so closing twice, or before any open, makes no registry
// call.
void CReg::Close() {
    if (key_ != 0)
        RegCloseKey(key_);
    key_ = 0;
}

// Only one trailing separator is removed: "Software\X\" is kept as "Software\X", and
// "Software\X\\" is kept as "Software\X\".
void CReg::KeepPath(const QString& keyPath) {
    subKey_ = keyPath;
    if (subKey_.endsWith(QLatin1Char('\\')) || subKey_.endsWith(QLatin1Char('/')))
        subKey_.chop(1);
}

bool CReg::RegCreate(const QString& keyPath, HKEY root, DWORD options) {
    Close(); // a key still open would otherwise stay open for the rest of the run
    KeepPath(keyPath);
    nextKey_ = 0;
    nextValue_ = 0;
    Result = RegCreateKeyEx(root, subKey_, options, CreateAccess, &key_);
    return Result == ERROR_SUCCESS;
}

bool CReg::RegOpen(const QString& keyPath, bool create, HKEY root, REGSAM access) {
    Close();
    KeepPath(keyPath);
    nextKey_ = 0;
    nextValue_ = 0;
    Result = RegOpenKeyEx(root, subKey_, 0, access, &key_);
    // The fallback passes the path already trimmed and always asks for a non-volatile key;
    // RegCreate then replaces Result with its own code.
    if (Result != ERROR_SUCCESS && create)
        return RegCreate(subKey_, root, REG_OPTION_NON_VOLATILE);
    return Result == ERROR_SUCCESS;
}

bool CReg::SetValue(const QString& valueName, const QString& data) {
    // The terminating NUL is written with the text, so "abc" goes out as 4 bytes of UTF-8.
    const QByteArray bytes = data.toUtf8() + QByteArray(1, '\0');
    Result = RegSetValueEx(key_, valueName, REG_SZ, bytes.constData(), static_cast<DWORD>(bytes.size()));
    return Result == ERROR_SUCCESS;
}

QVariant CReg::GetValue(const QString& valueName, const QString& defaultValue) {
    QByteArray buffer(BufferSize, '\0');
    DWORD size = BufferSize;
    DWORD type = REG_NONE;
    Result = RegQueryValueEx(key_, valueName, &type, buffer.data(), &size);
    // On any failure the caller's default comes back, while Result keeps the reason.
    if (Result != ERROR_SUCCESS)
        return defaultValue;
    const qsizetype nul = buffer.indexOf('\0');
    // The text ends at the first NUL, and a buffer filled to all 255 bytes with no NUL reads as an
    // empty string.
    return nul < 0 ? QString() : QString::fromUtf8(buffer.left(nul));
}

QVariant CReg::DeleteKey(HKEY root, const QString& keyPath) {
    Result = RegDeleteKey(root, keyPath);
    return Result == ERROR_SUCCESS;
}

bool CReg::EnumKey(QString& keyName) {
    QString name;
    DWORD length = BufferSize;
    Result = RegEnumKeyEx(key_, nextKey_, &name, &length);
    // The index moves on after every call, so an entry that fails is passed with an empty name
    // while the caller's loop goes on to the next one.
    ++nextKey_;
    keyName = Result == ERROR_SUCCESS ? name.left(length) : QString();
    return EnumerationGoesOn(Result);
}

bool CReg::EnumValue(QString& valueName, QString& valueData) {
    QString name;
    DWORD nameLength = BufferSize;
    QByteArray data(BufferSize, '\0');
    DWORD dataLength = BufferSize;
    DWORD type = REG_NONE;
    Result = RegEnumValue(key_, nextValue_, &name, &nameLength, &type, data.data(), &dataLength);
    ++nextValue_;
    if (Result != ERROR_SUCCESS) {
        valueName.clear();
        valueData.clear();
        return EnumerationGoesOn(Result);
    }
    valueName = name.left(nameLength);
    data.truncate(dataLength);
    // Only REG_SZ data is read as UTF-8 up to its first NUL; every other type gives its raw bytes
    // as Latin-1 text, one character per byte.
    if (type == REG_SZ) {
        const qsizetype nul = data.indexOf('\0');
        valueData = QString::fromUtf8(nul < 0 ? data : data.left(nul));
    } else {
        valueData = QString::fromLatin1(data);
    }
    return true;
}

bool CReg::SetValueNumeric(const QString& valueName, const qint32& value) {
    // A negative value wraps, so -1 is stored as 0xFFFFFFFF.
    const auto number = static_cast<DWORD>(value);
    unsigned char bytes[4];
    // Bytes go least significant first, so 0x01020304 is written as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>((number >> (8 * i)) & 0xff);
    Result = RegSetValueEx(key_, valueName, REG_DWORD, bytes, 4);
    return Result == ERROR_SUCCESS;
}
