/*
 * Exercises the Reg* functions, which keep a registry in a text hive file. Each test points
 * VELMORA_REGISTRY at a file in its own temporary folder. Keys are opened or created by path under
 * HKEY_LOCAL_MACHINE, and values are written and read through raw byte buffers. Changes are
 * checked both in the file's text and by reading them back through a new handle. The helpers add
 * the terminating zero to string data, and they turn a failed query into the marker "<failed>" so
 * that each expectation is a single comparison.
 */
#include "support/ScopedEnv.h"
#include "platform/registry/HiveFile.h"
#include "platform/registry/Registry.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

using namespace registry;

namespace {

// REG_SZ data carries its terminating zero, so its size is the text length plus one.
QByteArray Sz(const char* text) { return QByteArray(text) + QByteArray(1, '\0'); }

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

LONG SetSz(HKEY key, const QString& name, const char* text) {
    const QByteArray data = Sz(text);
    return RegSetValueEx(key, name, REG_SZ, data.constData(), static_cast<DWORD>(data.size()));
}

// The size passed in is the 64-byte buffer; on success the call sets it to the bytes written, and
// only those are returned.
QByteArray Query(HKEY key, const QString& name, DWORD* type = nullptr) {
    char buffer[64] = {};
    DWORD size = sizeof buffer;
    if (RegQueryValueEx(key, name, type, buffer, &size) != ERROR_SUCCESS)
        return "<failed>";
    return QByteArray(buffer, size);
}

// Members are initialised in declaration order, so dir must come before hive and hive before env,
// which needs the hive path.
class RegistryTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString hive = dir.filePath(QStringLiteral("registry.ini"));
    ScopedEnv env{"VELMORA_REGISTRY", hive};
};

} // namespace

TEST_F(RegistryTest, RoundTripThroughTheFile) {
    HKEY key = 0;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\ODBC\\ODBC.INI\\Próba"), 0, 0x3F, &key,
                             &disposition),
              ERROR_SUCCESS);
    // The path did not exist before, so the key is reported as newly created.
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    EXPECT_EQ(SetSz(key, QStringLiteral("DBQ"), "/srv/dane \"ą\"\\merwast.mdb"), ERROR_SUCCESS);
    const unsigned char dword[4] = {25, 0, 0, 0};
    EXPECT_EQ(RegSetValueEx(key, QStringLiteral("DriverID"), REG_DWORD, dword, 4), ERROR_SUCCESS);
    const char binary[3] = {'a', '\0', '\n'};
    EXPECT_EQ(RegSetValueEx(key, QStringLiteral("Raw"), REG_BINARY, binary, 3), ERROR_SUCCESS);
    // Value names match without regard to letter case: this write replaces DBQ's data, while the
    // file keeps the spelling "DBQ".
    EXPECT_EQ(SetSz(key, QStringLiteral("dbq"), "/srv/merwast.mdb"), ERROR_SUCCESS); // same value, other case
    HKEY sub = 0;
    // A slash in the sub-key path is stored as the path separator, giving the nested section
    // engines\Jet in the file.
    ASSERT_EQ(RegCreateKeyEx(key, QStringLiteral("engines/Jet"), 0, 0x3F, &sub), ERROR_SUCCESS);
    HKEY other = 0;
    ASSERT_EQ(RegCreateKeyEx(key, QStringLiteral("Alfa"), 0, 0x3F, &other), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(sub), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(other), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // A handle already closed is no longer valid.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);

    const QByteArray text = ReadFile(hive);
    // In the hive, each key is a bracketed section holding its full path. String values are
    // written as sz: with quotes and escapes, DWORD values as decimal dword:, and binary data as
    // hex(3): bytes.
    EXPECT_TRUE(text.contains("[HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBC.INI\\Próba]\n"
                              "\"DBQ\"=sz:\"/srv/merwast.mdb\"\n"
                              "\"DriverID\"=dword:25\n"
                              "\"Raw\"=hex(3):61,00,0a\n"))
        << text.constData();
    EXPECT_TRUE(text.contains("[HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBC.INI\\Próba\\engines\\Jet]\n")) << text.constData();

    // Opened again, in other letter case, everything reads back from the file.
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\odbc\\odbc.ini\\PRÓBA"), 0, KEY_READ, &key),
              ERROR_SUCCESS);
    DWORD type = 0;
    EXPECT_EQ(Query(key, QStringLiteral("dbq"), &type), Sz("/srv/merwast.mdb"));
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(Query(key, QStringLiteral("DriverID"), &type), QByteArray(reinterpret_cast<const char*>(dword), 4));
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(Query(key, QStringLiteral("Raw")), QByteArray(binary, 3));

    QStringList keys;
    QString name;
    DWORD length = 255;
    // The enumeration overwrites length, so `&(length = 255)` resets it before every call; the
    // loop ends at the first index that fails.
    for (DWORD i = 0; RegEnumKeyEx(key, i, &name, &(length = 255)) == ERROR_SUCCESS; ++i)
        keys << name;
    // Sub-keys are listed in name order, Alfa before engines, and each is listed by its own name
    // only.
    EXPECT_EQ(keys, QStringList({QStringLiteral("Alfa"), QStringLiteral("engines")}));
    QStringList values;
    for (DWORD i = 0; RegEnumValue(key, i, &name, &(length = 255), nullptr, nullptr, nullptr) == ERROR_SUCCESS; ++i)
        values << name;
    EXPECT_EQ(values, QStringList({QStringLiteral("DBQ"), QStringLiteral("DriverID"), QStringLiteral("Raw")}));

    // Read access only: no writing through this handle.
    EXPECT_EQ(SetSz(key, QStringLiteral("DBQ"), "x"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\ODBC\\ODBC.INI\\Próba"), 0, KEY_ALL_ACCESS, &key),
              ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(key, QStringLiteral("raw")), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(key, QStringLiteral("raw")), ERROR_FILE_NOT_FOUND);
    // A key that still has a sub-key cannot be deleted; once Jet is gone, Engines can be, and a
    // second delete finds nothing.
    EXPECT_EQ(RegDeleteKey(key, QStringLiteral("Engines")), ERROR_ACCESS_DENIED); // it has a sub-key
    EXPECT_EQ(RegDeleteKey(key, QStringLiteral("Engines\\Jet")), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(key, QStringLiteral("Engines")), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(key, QStringLiteral("Engines")), ERROR_FILE_NOT_FOUND);
    HKEY again = 0;
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, QStringLiteral("software\\ODBC\\ODBC.INI\\próba"), 0, 0x3F, &again,
                             &disposition),
              ERROR_SUCCESS);
    // Creating a path that exists in other letter case opens the existing key.
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(again);
    // A key deleted under an open handle.
    EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\ODBC\\ODBC.INI\\Próba\\Alfa")), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\ODBC\\ODBC.INI\\Próba")), ERROR_SUCCESS);
    // Writing through a handle whose key was deleted under it fails with ERROR_KEY_DELETED.
    EXPECT_EQ(SetSz(key, QStringLiteral("DBQ"), "x"), ERROR_KEY_DELETED);
    RegCloseKey(key);

    // Every write replaced the file whole: nothing else is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("registry.ini")}));
}

TEST_F(RegistryTest, FailedOpenLeavesNoKeyAndLaterWritesFailQuietly) {
    HKEY existing = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\A"), 0, 0x3F, &existing), ERROR_SUCCESS);
    RegCloseKey(existing);
    const QByteArray before = ReadFile(hive);

    // A failed open must zero the handle even though it held another value before the call.
    HKEY key = 12345;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\B"), 0, 0x3F, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, 0u);
    EXPECT_EQ(SetSz(key, QStringLiteral("DBQ"), "x"), ERROR_INVALID_HANDLE);
    // An empty path component, from the doubled backslash, is rejected as a bad path name.
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\\\A"), 0, 0x3F, &key), ERROR_BAD_PATHNAME);
    EXPECT_EQ(RegQueryValueEx(0, QStringLiteral("DBQ"), nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
    // None of the failed calls changes the hive file.
    EXPECT_EQ(ReadFile(hive), before);
}

TEST_F(RegistryTest, SmallBufferGivesMoreData) {
    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\A"), 0, 0x3F, &key), ERROR_SUCCESS);
    ASSERT_EQ(SetSz(key, QStringLiteral("Long"), "0123456789"), ERROR_SUCCESS);
    char buffer[4] = {};
    DWORD size = sizeof buffer;
    EXPECT_EQ(RegQueryValueEx(key, QStringLiteral("Long"), nullptr, buffer, &size), ERROR_MORE_DATA);
    // On ERROR_MORE_DATA the size is set to what is needed: ten characters plus the terminator
    // make 11.
    EXPECT_EQ(size, 11u);
    RegCloseKey(key);
}

TEST_F(RegistryTest, FailedWriteLeavesTheFileAsItWas) {
    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\A"), 0, 0x3F, &key), ERROR_SUCCESS);
    ASSERT_EQ(SetSz(key, QStringLiteral("V"), "1"), ERROR_SUCCESS);
    const QByteArray before = ReadFile(hive);

    {
        // Another writer holds the hive: the write gives up after a bounded wait.
        QLockFile other(hive + QStringLiteral(".lock"));
        ASSERT_TRUE(other.lock());
        EXPECT_EQ(SetSz(key, QStringLiteral("V"), "2"), ERROR_LOCK_VIOLATION);
    }
    EXPECT_EQ(ReadFile(hive), before);

    // A file that is no hive is never overwritten, and nothing is read from it.
    const QByteArray broken = "[HKEY_LOCAL_MACHINE\\Software\\A]\n\"V\"=sz:\"1\nhalf a line";
    WriteFile(hive, broken);
    EXPECT_EQ(SetSz(key, QStringLiteral("V"), "2"), ERROR_BADDB);
    EXPECT_EQ(Query(key, QStringLiteral("V")), QByteArray("<failed>"));
    EXPECT_EQ(ReadFile(hive), broken);
    RegCloseKey(key);

    // A hive in a folder that does not exist cannot be created.
    ScopedEnv nowhere("VELMORA_REGISTRY", dir.filePath(QStringLiteral("missing/registry.ini")));
    EXPECT_NE(RegCreateKeyEx(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\A"), 0, 0x3F, &key), ERROR_SUCCESS);
    EXPECT_EQ(key, 0u);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing/registry.ini"))));
}

TEST_F(RegistryTest, ReadsAHandWrittenHive) {
    WriteFile(hive, "; made by hand\r\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Test]\r\n"
                    "\"Tekst\"=sz:\"a\\tb \\\"c\\\" \\\\d\\x01\"\r\n"
                    "\r\n"
                    "\"Pusty\"=hex(3):\r\n"
                    "\"Liczba\"=dword:4294967295\r\n");
    HKEY key = 0;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, QStringLiteral("software\\test"), 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(Query(key, QStringLiteral("Tekst")), Sz("a\tb \"c\" \\d\x01"));
    EXPECT_EQ(Query(key, QStringLiteral("Pusty")), QByteArray());
    // 4294967295 is all ones, so its four bytes are each 0xff.
    EXPECT_EQ(Query(key, QStringLiteral("Liczba")), QByteArray("\xff\xff\xff\xff", 4));
    RegCloseKey(key);
    // Written back, the file reads the same.
    const std::unique_ptr<RegistryKey> root = LoadHive(hive);
    ASSERT_TRUE(root);
    ASSERT_TRUE(SaveHive(hive, *root));
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Test"), 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(Query(key, QStringLiteral("Tekst")), Sz("a\tb \"c\" \\d\x01"));
    RegCloseKey(key);
}
