/*
 * Tests CReg, a registry-style key and value store that the fixture points at a registry.ini file
 * in a temporary directory through the VELMORA_REGISTRY environment variable. Each test opens or
 * creates keys under HKEY_LOCAL_MACHINE, writes and reads values, and checks Result for the error
 * code of the last call. The cases cover how key paths are matched, what a failed open leaves in
 * place, the read buffer limit and restarting an enumeration. ReadFile snapshots the file's bytes
 * to show that failed writes change nothing.
 */
#include "support/ScopedEnv.h"
#include "frame/CReg.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace registry;

namespace {

// An unreadable or missing file reads as empty bytes.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CRegTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so dir exists before hive takes a path inside
    // it, and env is then built from hive.
    QTemporaryDir dir;
    QString hive = dir.filePath(QStringLiteral("registry.ini"));
    ScopedEnv env{"VELMORA_REGISTRY", hive};
};

} // namespace

TEST_F(CRegTest, TrailingBackslashOpensTheSameKey) {
    struct Case {
        QString written;
        QString read;
    };
    // Each pair must reach one key. The pairs vary a trailing backslash on write, lower case plus
    // a trailing backslash on read, and forward slashes on write.
    const Case cases[] = {
        {QStringLiteral("Software\\ODBC\\ODBC.INI\\A\\"), QStringLiteral("Software\\ODBC\\ODBC.INI\\A")},
        {QStringLiteral("Software\\ODBC\\ODBC.INI\\B"), QStringLiteral("software\\odbc\\odbc.ini\\b\\")},
        {QStringLiteral("Software/ODBC/ODBC.INI/C/"), QStringLiteral("Software\\ODBC\\ODBC.INI\\C")},
    };
    for (const Case& c : cases) {
        CReg writer;
        ASSERT_TRUE(writer.RegOpen(c.written, true, HKEY_LOCAL_MACHINE, 0x3F)) << c.written.toStdString();
        EXPECT_FALSE(writer.SubKey().endsWith(QLatin1Char('\\')) || writer.SubKey().endsWith(QLatin1Char('/')));
        ASSERT_TRUE(writer.SetValue(QStringLiteral("DBQ"), c.written));
        CReg reader;
        ASSERT_TRUE(reader.RegOpen(c.read, false, HKEY_LOCAL_MACHINE, KEY_QUERY_VALUE));
        // SubKey keeps the path as it was read, case included, with only a trailing backslash
        // dropped.
        EXPECT_EQ(reader.SubKey(), c.read.endsWith(QLatin1Char('\\')) ? c.read.chopped(1) : c.read);
        // The data stored is the path that was written, so reading it back shows the same key was
        // reached.
        EXPECT_EQ(reader.GetValue(QStringLiteral("DBQ"), QStringLiteral("?")), QVariant(c.written));
    }
}

TEST_F(CRegTest, FailedOpenLeavesNoKeyOpenAndWritesFailQuietly) {
    CReg reg;
    ASSERT_TRUE(reg.RegOpen(QStringLiteral("Software\\A"), true, HKEY_LOCAL_MACHINE, 0x3F));
    ASSERT_TRUE(reg.SetValue(QStringLiteral("V"), QStringLiteral("1")));
    const QByteArray before = ReadFile(hive);

    // Opening a missing key without create fails with ERROR_FILE_NOT_FOUND. SubKey already names
    // the new path, and the earlier key is no longer open, so the following write fails with
    // ERROR_INVALID_HANDLE.
    EXPECT_FALSE(reg.RegOpen(QStringLiteral("Software\\Brak"), false, HKEY_LOCAL_MACHINE, 0x3F));
    EXPECT_EQ(reg.Result, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(reg.SubKey(), QStringLiteral("Software\\Brak"));
    EXPECT_FALSE(reg.SetValue(QStringLiteral("V"), QStringLiteral("2")));
    EXPECT_EQ(reg.Result, ERROR_INVALID_HANDLE);
    qint32 number = 7;
    EXPECT_FALSE(reg.SetValueNumeric(QStringLiteral("N"), number));
    // A read with no key open returns the default given.
    EXPECT_EQ(reg.GetValue(QStringLiteral("V"), QStringLiteral("dflt")), QVariant(QStringLiteral("dflt")));
    QString name;
    QString data;
    EXPECT_FALSE(reg.EnumKey(name)); // no key open: the enumeration ends instead of repeating
    EXPECT_FALSE(reg.EnumValue(name, data));
    // Identical bytes show that none of the failed calls wrote to the file.
    EXPECT_EQ(ReadFile(hive), before);
}

TEST_F(CRegTest, ValuesAndEnumeration) {
    CReg reg;
    ASSERT_TRUE(reg.RegOpen(QStringLiteral("Software\\Test"), true, HKEY_LOCAL_MACHINE, 0x3F));
    qint32 number = 2048;
    EXPECT_TRUE(reg.SetValueNumeric(QStringLiteral("MaxBufferSize"), number));
    EXPECT_TRUE(reg.SetValue(QStringLiteral("Ścieżka"), QStringLiteral("/srv/żółw.mdb")));
    // An empty string is stored as a value of its own.
    EXPECT_TRUE(reg.SetValue(QStringLiteral("Pusty"), QString()));
    EXPECT_TRUE(reg.SetValue(QStringLiteral("Długi"), QString(300, QLatin1Char('x'))));
    CReg child;
    // Create drops the trailing backslash just as open does.
    EXPECT_TRUE(child.RegCreate(QStringLiteral("Software\\Test\\Engines\\"), HKEY_LOCAL_MACHINE, REG_OPTION_NON_VOLATILE));
    EXPECT_EQ(child.SubKey(), QStringLiteral("Software\\Test\\Engines"));

    // The lower-case name finds "Ścieżka", so value names match regardless of case, including
    // non-ASCII letters.
    EXPECT_EQ(reg.GetValue(QStringLiteral("ścieżka"), QString()), QVariant(QStringLiteral("/srv/żółw.mdb")));
    // An empty stored string comes back empty rather than as the default.
    EXPECT_EQ(reg.GetValue(QStringLiteral("Pusty"), QStringLiteral("dflt")), QVariant(QString()));
    // More than its 255-byte buffer holds: the default.
    EXPECT_EQ(reg.GetValue(QStringLiteral("Długi"), QStringLiteral("dflt")), QVariant(QStringLiteral("dflt")));
    EXPECT_EQ(reg.Result, ERROR_MORE_DATA);

    // This reopens the key for reading before enumerating.
    ASSERT_TRUE(reg.RegOpen(QStringLiteral("Software\\Test"), false, HKEY_LOCAL_MACHINE, KEY_READ));
    QString name;
    QString data;
    QStringList values;
    while (reg.EnumValue(name, data))
        values << name + QLatin1Char('=') + data;
    // The loop ends when Result is ERROR_NO_MORE_ITEMS.
    EXPECT_EQ(reg.Result, ERROR_NO_MORE_ITEMS);
    // Values come back in write order. The number 2048 (0x0800) is returned as its four
    // little-endian bytes 00 08 00 00, one per character. The fourth entry, the 300-character one,
    // is listed with an empty name and empty data.
    EXPECT_EQ(values, QStringList({QStringLiteral("MaxBufferSize=") + QString::fromLatin1("\0\x08\0\0", 4),
                                   QStringLiteral("Ścieżka=/srv/żółw.mdb"), QStringLiteral("Pusty="),
                                   QStringLiteral("=")}));
    QStringList keys;
    while (reg.EnumKey(name))
        keys << name;
    // Only the direct subkey Engines is listed.
    EXPECT_EQ(keys, QStringList({QStringLiteral("Engines")}));

    // Opening again starts both enumerations over, whether by open or by create.
    ASSERT_TRUE(reg.RegOpen(QStringLiteral("Software\\Test"), false, HKEY_LOCAL_MACHINE, KEY_READ));
    ASSERT_TRUE(reg.EnumKey(name));
    EXPECT_EQ(name, QStringLiteral("Engines"));
    ASSERT_TRUE(reg.EnumValue(name, data));
    // Create on an existing key succeeds and also restarts both enumerations.
    ASSERT_TRUE(reg.RegCreate(QStringLiteral("Software\\Test"), HKEY_LOCAL_MACHINE, REG_OPTION_NON_VOLATILE));
    ASSERT_TRUE(reg.EnumKey(name));
    EXPECT_EQ(name, QStringLiteral("Engines"));
    ASSERT_TRUE(reg.EnumValue(name, data));
    EXPECT_EQ(name, QStringLiteral("MaxBufferSize"));

    // DeleteKey reports success as a QVariant bool. A second delete of the same key gives false
    // and ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(reg.DeleteKey(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Test\\Engines")), QVariant(true));
    EXPECT_EQ(reg.DeleteKey(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Test\\Engines")), QVariant(false));
    EXPECT_EQ(reg.Result, ERROR_FILE_NOT_FOUND);
}
