/*
 * Tests the archiver program. It looks up the ODBC data source in the registry, a hive file chosen
 * through VELMORA_REGISTRY, to find the database path. It copies the database into the skarbol
 * folder next to it, and RunArchiverProgram turns the outcome into an exit code and a message.
 * Each case starts from a fixture with one registered source whose database holds two rows. The
 * built executable is also run as a child process, and folder faults are met in child runs that
 * report their message back.
 */
#include "platform/archive/ArchiverProgram.h"
#include "platform/registry/Registry.h"
#include "platform/vb/VbError.h"
#include "support/FolderFaults.h"
#include "support/ScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include "support/RawSqlite.h"

#include <gtest/gtest.h>
#include <functional>
#include <sqlite3.h>

using namespace registry;

namespace {

// A temporary folder with a hive holding one data source whose database has two rows.
class ArchiverProgram : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString hive = dir.filePath(QStringLiteral("registry.ini"));
    // Members are set up in declaration order, so hive is known before the variable points at it.
    // The registry writes in SetUp therefore go into this temporary hive.
    ScopedEnv env{"VELMORA_REGISTRY", hive};
    QString dataDir = dir.filePath(QStringLiteral("dane"));

    void SetUp() override {
        QDir().mkpath(dataDir);
        const QString db = dataDir + QStringLiteral("/merwast.mdb");
        sqlite3* handle = nullptr;
        sqlite3_open(db.toUtf8().constData(), &handle);
        sqlite3_exec(handle, "CREATE TABLE t(x); INSERT INTO t VALUES(1),(2);", nullptr, nullptr, nullptr);
        sqlite3_close(handle);
        // The data source records the path the Windows way, with backslashes.
        RegisterDsn(QStringLiteral("QZV MERWAST"), QString(db).replace(QLatin1Char('/'), QLatin1Char('\\')));
    }

    // Stores the path as the DBQ value under the source's key. The size counts the terminating NUL
    // that constData provides.
    void RegisterDsn(const QString& dsn, const QString& path) {
        HKEY key = 0;
        ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\ODBC\\ODBC.INI\\") + dsn, 0,
                                 KEY_ALL_ACCESS, &key),
                  ERROR_SUCCESS);
        const QByteArray data = path.toUtf8();
        RegSetValueEx(key, QStringLiteral("DBQ"), REG_SZ, data.constData(), static_cast<DWORD>(data.size() + 1));
        RegCloseKey(key);
    }

    // The copies made so far; empty while the skarbol folder does not exist.
    QStringList Archives() const {
        return QDir(dataDir + QStringLiteral("/skarbol")).entryList(QDir::Files);
    }

};

} // namespace

TEST_F(ArchiverProgram, ArchivesTheDataSourcesDatabaseIntoSkarbol) {
    // The registered backslash path reads back with forward slashes.
    EXPECT_EQ(archive::DataSourceDatabasePath(QStringLiteral("QZV MERWAST")), dataDir + QStringLiteral("/merwast.mdb"));
    const archive::ArchiverResult result = archive::RunArchiverProgram({QStringLiteral("QZV MERWAST")});
    EXPECT_EQ(result.ExitCode, 0);
    const QStringList copies = Archives();
    ASSERT_EQ(copies.size(), 1);
    // Success gives exit code 0 and a message naming the full path of the new copy.
    EXPECT_EQ(result.Message, QStringLiteral("Kopia bazy danych została zapisana w pliku:\n") + dataDir +
                                  QStringLiteral("/skarbol/") + copies[0]);
    EXPECT_TRUE(copies[0].startsWith(QStringLiteral("merwast_")) && copies[0].endsWith(QStringLiteral(".mdb")));
    EXPECT_EQ(RawInt(dataDir + QStringLiteral("/skarbol/") + copies[0], "SELECT count(*) FROM t"), 2);
}

TEST_F(ArchiverProgram, UnknownOrMissingDataSourceArchivesNothing) {
    // ArchiveDataSource throws for an unknown source, and RunArchiverProgram turns the same
    // failure into exit code 1 and a message.
    EXPECT_THROW(archive::ArchiveDataSource(QStringLiteral("BRAK")), vb::VbError);
    const archive::ArchiverResult unknown = archive::RunArchiverProgram({QStringLiteral("BRAK")});
    EXPECT_EQ(unknown.ExitCode, 1);
    EXPECT_EQ(unknown.Message, QStringLiteral("Nie udało się wykonać kopii bazy danych.\n"
                                              "Brak wpisu bazy danych w źródle danych ODBC: BRAK"));
    // No argument at all gives exit code 2 and makes no copy.
    const archive::ArchiverResult none = archive::RunArchiverProgram({});
    EXPECT_EQ(none.ExitCode, 2);
    EXPECT_EQ(none.Message, QStringLiteral("Nie podano nazwy źródła danych ODBC."));
    EXPECT_TRUE(Archives().isEmpty());
}

TEST_F(ArchiverProgram, ExecutableTakesTheNameAsOneArgument) {
    const QString program = qEnvironmentVariable("VELMORA_TEST_BIN") + QStringLiteral("/Skarbol");
    ASSERT_TRUE(QFileInfo::exists(program)) << program.toStdString();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VELMORA_REGISTRY"), hive);
    process.setProcessEnvironment(environment);
    // The name contains a space and must reach the program as a single argument; the child finds
    // the source through the same hive.
    process.start(program, {QStringLiteral("QZV MERWAST")});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(Archives().size(), 1);
}

// The archiver run by a test below in a child process that meets the archive folder with a fault:
// tells what its window says.
TEST(ArchiverProgramChild, ArchivesAndTells) {
    // Outside a child run started by the fault test, there is no fault to meet and the test skips.
    if (!testsupport::MeetFolderFault())
        GTEST_SKIP() << "runs only as a child of ArchiverProgram.ACopyNotMadeSaysWhyInWords";
    // Sends the message that the archiver would show back to the parent test.
    testsupport::TellParent(archive::RunArchiverProgram({QStringLiteral("QZV MERWAST")}).Message);
}

// A copy the archive folder does not take is said at once, in words a person understands, and
// leaves nothing there.
TEST_F(ArchiverProgram, ACopyNotMadeSaysWhyInWords) {
    const QString folder = dataDir + QStringLiteral("/skarbol");
    // For each folder fault, the child's message must join the general failure line with the
    // fault's reason and the folder path.
    testsupport::ForEachFolderFault(folder, QStringLiteral("ArchiverProgramChild.ArchivesAndTells"), {},
                                    [&](const QString& reason, const QString& told) {
        EXPECT_EQ(told.toStdString(), QStringLiteral("Nie udało się wykonać kopii bazy danych.\nNie można zapisać kopii "
                                                     "bazy danych: %1 (folder „%2”).")
                                          .arg(reason, folder)
                                          .toStdString());
    });
}

// The archive folder's name held by a file, or by a link that leads nowhere: the window says which,
// in words, and leaves what holds the name as it was.
TEST_F(ArchiverProgram, AFolderNameHeldByAFileOrABrokenLinkIsSaidInWords) {
    const QString folder = dataDir + QStringLiteral("/skarbol");
    const struct {
        const char* name;
        std::function<bool()> make;
        const char* reason;
    } cases[] = {
        {"a file",
         [&] {
             QFile file(folder);
             // Succeeds only when the one byte is written, so a file then holds the folder's name.
             return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
         },
         "pod nazwą folderu jest plik"},
        {"a broken link", [&] { return QFile::link(dataDir + QStringLiteral("/brak"), folder); },
         "pod nazwą folderu jest łącze do miejsca, którego nie ma"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.make());
        const archive::ArchiverResult result = archive::RunArchiverProgram({QStringLiteral("QZV MERWAST")});
        EXPECT_EQ(result.ExitCode, 1);
        EXPECT_EQ(result.Message.toStdString(),
                  QStringLiteral("Nie udało się wykonać kopii bazy danych.\nNie można zapisać kopii bazy danych: %1 "
                                 "(folder „%2”).")
                      .arg(QString::fromUtf8(c.reason), folder)
                      .toStdString());
        EXPECT_FALSE(QFileInfo(folder).isDir());
        EXPECT_TRUE(QFileInfo(folder).isSymLink() || QFileInfo(folder).isFile());
        // QDir::System is needed to list a broken link. The two entries are the database and
        // whatever holds the folder name, so nothing else was created.
        EXPECT_EQ(QDir(dataDir).entryList(QDir::Files | QDir::System | QDir::Hidden).size(), 2); // the database, the name
        // Removes the file or the link itself, so the next case starts with the name free.
        ASSERT_TRUE(QFile::remove(folder));
    }
}
