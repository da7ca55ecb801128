/*
 * Tests how the [DATABASE] section of an INI file in the program folder becomes an ODBC data
 * source under HKEY_LOCAL_MACHINE, and how that source is read back. The fixture points the
 * program folder and the registry hive file at a temporary directory through environment
 * variables, so RegisterOdbcDsn sets MainModule::strDSN and writes the hive only into throwaway
 * files. Two readers inspect what was written: Text through CReg, and Number through the raw
 * registry calls. A separate test covers ReadIni and CutAtNul on their own.
 */
#include "support/ScopedEnv.h"
#include "frame/CReg.h"
#include "frame/MainModule.h"
#include "frame/basCommon.h"
#include "platform/registry/Registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace registry;

namespace {

// Root of the per-source keys; each data source is a subkey named after it.
const QString DsnRoot = QStringLiteral("Software\\ODBC\\ODBC.INI\\");

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A literal with its NUL characters.
template <std::size_t N>
QByteArray Bytes(const char (&text)[N]) {
    // N counts the terminating NUL, so N - 1 keeps every byte including embedded NULs, which
    // building from a plain const char* would cut off.
    return QByteArray(text, N - 1);
}

// A value as the program reads it, or "<no key>" / "<no value>".
QString Text(const QString& key, const QString& value) {
    // Opens the key for query only, without creating it, so a missing key reports <no key> instead
    // of appearing as a side effect.
    CReg reg;
    if (!reg.RegOpen(key, false, HKEY_LOCAL_MACHINE, KEY_QUERY_VALUE))
        return QStringLiteral("<no key>");
    return reg.GetValue(value, QStringLiteral("<no value>")).toString();
}

// A REG_DWORD value, or -1.
qint64 Number(const QString& key, const QString& value) {
    HKEY handle = 0;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return -1;
    DWORD type = 0;
    quint32 number = 0;
    // Exactly four bytes are asked for; any other type or size counts as absent and gives -1, a
    // value no quint32 can take.
    DWORD size = 4;
    const LONG result = RegQueryValueEx(handle, value, &type, &number, &size);
    RegCloseKey(handle);
    return result == ERROR_SUCCESS && type == REG_DWORD && size == 4 ? qint64(number) : -1;
}

// Members are initialised in declaration order, so program must come first because folder and hive
// are built from its path. The two ScopedEnv members then point the program at those paths for the
// test's lifetime.
class Configuration : public ::testing::Test {
protected:
    QTemporaryDir program;
    QString folder = program.path() + QLatin1Char('/');
    QString hive = program.filePath(QStringLiteral("registry.ini"));
    ScopedEnv programDir{"VELMORA_PROGRAM_DIR", program.path()};
    ScopedEnv registryFile{"VELMORA_REGISTRY", hive};

    // strDSN is shared program state, so each test starts from the default name and clears it
    // afterwards.
    void SetUp() override { MainModule::strDSN = QStringLiteral("QZV_MERWAST"); }
    void TearDown() override { MainModule::strDSN.clear(); }
};

} // namespace

TEST_F(Configuration, IniFileCases) {
    struct Case {
        const char* name;
        QByteArray ini; // empty: no INI file
        QString dsn;
        QString dbq;      // "<no key>": the registry is not touched
        QString systemDb;
    };
    const QString P = folder;
    const QString none = QStringLiteral("<no key>");
    // The INI's ODBC value becomes strDSN even when it is empty or missing, but the registry is
    // written only when both a name and a database are given. A bare database name is placed in
    // the program folder, and backslashes become slashes. The workgroup file defaults to the
    // database name ending in mdw, and a bare SYSTEMDATABASE goes in the database's folder:
    // C:\Dane\merwast.mdb with system.mdw gives C:/Dane/system.mdw. A name too short for that,
    // such as ab, gives an empty workgroup path. Keys and sections match in any letter case,
    // blanks and quotes around values are dropped, and a value ends at NUL.
    const Case cases[] = {
        {"no INI file", {}, "QZV_MERWAST", none, none},
        {"data source without a database", "[DATABASE]\nODBC=X\n", "X", none, none},
        {"no ODBC key", "[DATABASE]\nDATABASENAME=\n", "", none, none},
        {"empty data-source name writes nothing", "[DATABASE]\nODBC=\nDATABASENAME=m.mdb\n", "", none, none},
        {"bare database name", "[DATABASE]\nODBC=QZV_T\nDATABASENAME=merwast.mdb\n", "QZV_T", P + "merwast.mdb",
         P + "merwast.mdw"},
        {"full path and bare workgroup name",
         "[DATABASE]\nODBC=QZV_T\nDATABASENAME=C:\\Dane\\merwast.mdb\nSYSTEMDATABASE=system.mdw\n", "QZV_T",
         "C:/Dane/merwast.mdb", "C:/Dane/system.mdw"},
        {"full path with /, no workgroup", "[DATABASE]\nODBC=QZV_T\nDATABASENAME=/srv/dane/merwast.mdb\n", "QZV_T",
         "/srv/dane/merwast.mdb", "/srv/dane/merwast.mdw"},
        {"both full paths", "[DATABASE]\nODBC=QZV_T\nDATABASENAME=/srv/a/m.mdb\nSYSTEMDATABASE=/etc/b/s.mdw\n", "QZV_T",
         "/srv/a/m.mdb", "/etc/b/s.mdw"},
        {"both bare names", "[DATABASE]\nODBC=QZV_T\nDATABASENAME=m.mdb\nSYSTEMDATABASE=s.mdw\n", "QZV_T", P + "m.mdb",
         P + "s.mdw"},
        {"letter case, blanks and quotes", "[database]\n odbc = Moje Dane \nDatabaseName=\"m.mdb\"\n", "Moje Dane",
         P + "m.mdb", P + "m.mdw"},
        {"name too short for a workgroup path", "[DATABASE]\nODBC=QZV_T\nDATABASENAME=ab\n", "QZV_T", P + "ab", ""},
        {"value cut at NUL", Bytes("[DATABASE]\nODBC=QZV\0XYZ\nDATABASENAME=m.mdb\n"), "QZV", P + "m.mdb", P + "m.mdw"},
    };
    for (const Case& c : cases) {
        // Both files are removed so every case starts with no hive and, when its ini is empty, no
        // INI file.
        QFile::remove(hive);
        QFile::remove(folder + QStringLiteral("merwast.ini"));
        if (!c.ini.isEmpty())
            WriteFile(folder + QStringLiteral("merwast.ini"), c.ini);
        MainModule::strDSN = QStringLiteral("QZV_MERWAST");
        basCommon::RegisterOdbcDsn(QStringLiteral("merwast.ini"));
        EXPECT_EQ(MainModule::strDSN, c.dsn) << c.name;
        // For these cases the hive file must not even be created.
        if (c.dbq == none) {
            EXPECT_FALSE(QFile::exists(hive)) << c.name;
            continue;
        }
        EXPECT_EQ(Text(DsnRoot + c.dsn, QStringLiteral("DBQ")), c.dbq) << c.name;
        EXPECT_EQ(Text(DsnRoot + c.dsn, QStringLiteral("SystemDB")), c.systemDb) << c.name;
    }
}

// A driver path is stored under the ODBCINST key first, so registration can copy it into the new
// source.
TEST_F(Configuration, WritesTheWholeDataSource) {
    {
        CReg driver;
        ASSERT_TRUE(driver.RegOpen(QStringLiteral("SOFTWARE\\ODBC\\ODBCINST.INI\\Microsoft Access Driver (*.mdb)"), true,
                                   HKEY_LOCAL_MACHINE, 0x3F));
        ASSERT_TRUE(driver.SetValue(QStringLiteral("Driver"), QStringLiteral("/usr/lib/odbc/libaccess.so")));
    }
    WriteFile(folder + QStringLiteral("merwast.ini"), "[DATABASE]\nODBC=QZV_T\nDATABASENAME=merwast.mdb\n");
    basCommon::RegisterOdbcDsn(QStringLiteral("merwast.ini"));

    const QString key = DsnRoot + QStringLiteral("QZV_T");
    EXPECT_EQ(Text(key, QStringLiteral("Driver")), QStringLiteral("/usr/lib/odbc/libaccess.so"));
    EXPECT_EQ(Text(key, QStringLiteral("DBQ")), folder + QStringLiteral("merwast.mdb"));
    EXPECT_EQ(Text(key, QStringLiteral("SystemDB")), folder + QStringLiteral("merwast.mdw"));
    // Besides the two paths, the source gets fixed settings: FIL, SafeTransactions, UID and a
    // DriverID stored as a DWORD.
    EXPECT_EQ(Text(key, QStringLiteral("FIL")), QStringLiteral("MS Access;"));
    EXPECT_EQ(Text(key, QStringLiteral("SafeTransactions")), QStringLiteral("0"));
    EXPECT_EQ(Text(key, QStringLiteral("UID")), QStringLiteral("Admin"));
    EXPECT_EQ(Number(key, QStringLiteral("DriverID")), 25);
    const QString jet = key + QStringLiteral("\\Engines\\Jet");
    // The Engines key must exist but hold no values of its own; a missing key would read as <no
    // key>.
    EXPECT_EQ(Text(key + QStringLiteral("\\Engines"), QStringLiteral("x")), QStringLiteral("<no value>"));
    // ImplicitCommitSync is present with an empty text, unlike a missing value, which would read
    // as <no value>.
    EXPECT_EQ(Text(jet, QStringLiteral("ImplicitCommitSync")), QString());
    EXPECT_EQ(Number(jet, QStringLiteral("MaxBufferSize")), 2048);
    EXPECT_EQ(Number(jet, QStringLiteral("PageTimeout")), 5);
    EXPECT_EQ(Number(jet, QStringLiteral("Threads")), 3);
    EXPECT_EQ(Text(jet, QStringLiteral("UserCommitSync")), QStringLiteral("Yes"));
    // The source is also listed under ODBC Data Sources, with the driver's name as its value.
    EXPECT_EQ(Text(DsnRoot + QStringLiteral("ODBC Data Sources"), QStringLiteral("QZV_T")),
              QStringLiteral("Microsoft Access Driver (*.mdb)"));

    // The data source as start-up reads it back.
    EXPECT_EQ(basCommon::GetDsnDatabasePath(QStringLiteral("qzv_t")), QVariant(folder + QStringLiteral("merwast.mdb")));
    // Start-up reads both paths back; the lookup by lowercase qzv_t also finds the source, so
    // names match regardless of letter case.
    EXPECT_EQ(basCommon::GetDsnSystemDb(QStringLiteral("QZV_T")), QVariant(folder + QStringLiteral("merwast.mdw")));
}

// With no ODBCINST driver entry, the Driver value is still written, as an empty text.
TEST_F(Configuration, NoDriverKeyGivesAnEmptyDriver) {
    WriteFile(folder + QStringLiteral("merwast.ini"), "[DATABASE]\nODBC=QZV_T\nDATABASENAME=m.mdb\n");
    basCommon::RegisterOdbcDsn(QStringLiteral("merwast.ini"));
    EXPECT_EQ(Text(DsnRoot + QStringLiteral("QZV_T"), QStringLiteral("Driver")), QString());
}

TEST_F(Configuration, UnwritableRegistryIsLeftAsItWasSilently) {
    // The hive is pointed into a folder that does not exist, so writing fails. Registration must
    // not report it, strDSN still takes the INI's name, and no file is created.
    ScopedEnv nowhere("VELMORA_REGISTRY", program.filePath(QStringLiteral("missing/registry.ini")));
    WriteFile(folder + QStringLiteral("merwast.ini"), "[DATABASE]\nODBC=QZV_T\nDATABASENAME=m.mdb\n");
    basCommon::RegisterOdbcDsn(QStringLiteral("merwast.ini"));
    EXPECT_EQ(MainModule::strDSN, QStringLiteral("QZV_T"));
    EXPECT_FALSE(QFile::exists(program.filePath(QStringLiteral("missing/registry.ini"))));
    EXPECT_FALSE(basCommon::GetDsnDatabasePath(QStringLiteral("QZV_T")).isValid());
}

TEST_F(Configuration, ReadingTheDataSource) {
    {
        CReg reg;
        ASSERT_TRUE(reg.RegOpen(DsnRoot + QStringLiteral("Tylko"), true, HKEY_LOCAL_MACHINE, 0x3F));
        ASSERT_TRUE(reg.SetValue(QStringLiteral("DBQ"), QStringLiteral("/srv/m.mdb")));
    }
    // A missing data source gives an empty variant, a missing value an empty text.
    EXPECT_FALSE(basCommon::GetDsnDatabasePath(QStringLiteral("Brak")).isValid());
    EXPECT_FALSE(basCommon::GetDsnSystemDb(QStringLiteral("Brak")).isValid());
    EXPECT_EQ(basCommon::GetDsnDatabasePath(QStringLiteral("Tylko")), QVariant(QStringLiteral("/srv/m.mdb")));
    const QVariant systemDb = basCommon::GetDsnSystemDb(QStringLiteral("Tylko"));
    EXPECT_TRUE(systemDb.isValid());
    EXPECT_EQ(systemDb.toString(), QString());
    // A hive that cannot be read never makes them fail.
    WriteFile(hive, "not a hive");
    // After the hive file is overwritten with bytes that are not a hive, the lookup returns an
    // invalid variant instead of failing.
    EXPECT_FALSE(basCommon::GetDsnDatabasePath(QStringLiteral("Tylko")).isValid());
}

// CutAtNul keeps what precedes the first NUL. ReadIni returns at most 254 characters of a value,
// so 300 x's come back as 254. An empty value, a missing key and a missing file all give an empty
// string.
TEST(IniReading, ReadIniAndCutAtNul) {
    EXPECT_EQ(basCommon::CutAtNul(QString::fromUtf16(u"ab\0cd", 5)), QStringLiteral("ab"));
    EXPECT_EQ(basCommon::CutAtNul(QStringLiteral("abc")), QStringLiteral("abc"));
    EXPECT_EQ(basCommon::CutAtNul(QString()), QString());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("merwast.ini"));
    WriteFile(path, "[DATABASE]\nODBC=" + QByteArray(300, 'x') + "\nEMPTY=\n");
    EXPECT_EQ(basCommon::ReadIni(path, QStringLiteral("DATABASE"), QStringLiteral("ODBC")), QString(254, QLatin1Char('x')));
    EXPECT_EQ(basCommon::ReadIni(path, QStringLiteral("DATABASE"), QStringLiteral("EMPTY")), QString());
    EXPECT_EQ(basCommon::ReadIni(path, QStringLiteral("DATABASE"), QStringLiteral("NONE")), QString());
    EXPECT_EQ(basCommon::ReadIni(dir.filePath(QStringLiteral("none.ini")), QStringLiteral("DATABASE"),
                                 QStringLiteral("ODBC")),
              QString());
}
