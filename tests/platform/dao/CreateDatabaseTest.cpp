/*
 * Checks CreateDatabase on a plain workspace, without the fixture. A new file comes back open and
 * accepts a table and a row, which a second workspace then reads. Creating over an existing file,
 * or in a folder that does not exist, raises an error and leaves the disk as it was.
 */
#include "platform/dao/DaoError.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/SqliteWorkspace.h"
#include "platform/dao/TableDef.h"
#include "support/ErrorOf.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace dao;

TEST(CreateDatabaseTest, CreatesAnOpenEmptyDatabaseThatOthersCanOpen) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nowa.mdb"));
    SqliteWorkspace ws(QStringLiteral("Test"), QStringLiteral("QZVAdmin"));
    DatabasePtr db = ws.CreateDatabase(path);
    EXPECT_EQ(db->Name(), path);
    db->Execute(QStringLiteral("CREATE TABLE STALE (WersjaBazy TEXT(10))"), dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO STALE VALUES ('1,00')"), dbFailOnError);

    // A separate workspace proves that the row reached the file, not only this connection.
    SqliteWorkspace other(QStringLiteral("Inny"), QStringLiteral("QZVAdmin"));
    DatabasePtr seen = other.OpenDatabase(path);
    EXPECT_EQ(seen->OpenRecordset(QStringLiteral("STALE"), dbOpenSnapshot)->Fields(0).Value().toString(),
              QStringLiteral("1,00"));
}

TEST(CreateDatabaseTest, AnExistingFileIsLeftAloneWith3204) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("merwast.mdb"));
    SqliteWorkspace ws(QStringLiteral("Test"), QStringLiteral("QZVAdmin"));
    DatabasePtr db = ws.CreateDatabase(path);
    db->Execute(QStringLiteral("CREATE TABLE STALE (WersjaBazy TEXT(10))"), dbFailOnError);
    try {
        ws.CreateDatabase(path);
        FAIL() << "an existing file must not be created again";
    } catch (const DaoError& e) {
        EXPECT_EQ(e.Number(), 3204);
        EXPECT_EQ(e.Source(), QStringLiteral("DAO.Workspace"));
    }
    // The first handle still finds its table, so the refused create did not replace the file.
    EXPECT_TRUE(db->TableDefs().Find(QStringLiteral("STALE")));
}

TEST(CreateDatabaseTest, AMissingFolderGives3044AndNoFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("brak/merwast.mdb"));
    SqliteWorkspace ws(QStringLiteral("Test"), QStringLiteral("QZVAdmin"));
    EXPECT_EQ(ErrorOf([&] { ws.CreateDatabase(path); }), 3044);
    // The failed create leaves no file behind.
    EXPECT_FALSE(QFile::exists(path));
}
