/*
 * Creates a real SQLite database, then opens it through dao::SqliteWorkspace so the process holds
 * locks on the file and on its -shm file. Symbolic links named like export targets are then
 * pointed at each of the two files. Each link is offered to the export in both formats, and the
 * export must refuse it. The test then checks that the target's identity, the link and the locks
 * are unchanged. It also checks that only the links were added to the folder and that the database
 * still reads back its rows.
 */
#include "ExportFixture.h"

#include "platform/dao/SqliteWorkspace.h"
#include "support/FileLocks.h"

#include <QCoreApplication>
#include <QPushButton>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// A file as the system knows it, told without opening it.
QString Identity(const QString& path) {
    // Identity combines device, inode and size. It returns "brak" when stat fails, so a target
    // that has vanished also differs from its earlier identity.
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("brak");
    return QStringLiteral("%1:%2:%3").arg(info.st_dev).arg(info.st_ino).arg(info.st_size);
}

} // namespace

// A name the export is given that leads by a link to the open database or its shared memory is
// refused before anything is written or opened: the file stays as it was, with the program's
// locks on it, and no temporary file is left.
TEST(ExportTarget, ALinkOntoTheDatabasesFilesIsRefusedInEveryFormat) {
    ScopedScriptedUi ui;
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("merwast.mdb"));
    sqlite3* raw = nullptr;
    // The table is created and filled over a raw connection that is closed again. The workspace
    // therefore opens an existing database with one row.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(database).constData(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE T (a INTEGER); INSERT INTO T VALUES (1);", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
    dao::SqliteWorkspace workspace(QStringLiteral("Test"), QStringLiteral("QZVAdmin"));
    dao::DatabasePtr db = workspace.OpenDatabase(database);
    // A write over the program's own connection. The asserts below need the process to hold locks
    // on both the database and the -shm file, and this write gives the final count of 2 checked at
    // the end.
    db->Execute(QStringLiteral("INSERT INTO T VALUES (2)"), dao::dbFailOnError);
    const qint64 self = QCoreApplication::applicationPid();
    const QString shm = database + QStringLiteral("-shm");
    ASSERT_TRUE(FileLocks::Held(self, database));
    ASSERT_TRUE(FileLocks::Held(self, shm));
    const QStringList files = FilesIn(dir);

    FixtureGrid f(ClientColumns(), {{7, 1, QStringLiteral("Nowak")}});
    int n = 0;
    for (const bool text : {true, false})
        for (const QString& target : {database, shm}) {
            // n numbers the links 1 to 4, and each link gets the extension of its format. Every
            // format therefore meets both targets.
            const QString link = dir.filePath(QStringLiteral("lacze%1%2").arg(++n).arg(text ? QLatin1String(".txt") : QLatin1String(".xlsx")));
            SCOPED_TRACE(link.toStdString());
            ASSERT_TRUE(QFile::link(target, link));
            const QString before = Identity(target);
            ui->Messages.clear();
            RunExport(ui, f.grid, [&](dlgExport& d) {
                if (text)
                    ChooseText(d, link);
                else
                    ChooseWorkbook(d, link, false, true);
                d.cmdOK->click();
            });
            // The message names the link in native separators, not the file the link resolves to,
            // and uses the critical icon.
            EXPECT_EQ(ui->Texts(), QStringList{QStringLiteral("Nie można zapisać pliku „%1”: to plik bazy danych, z którą "
                                                              "pracuje program.")
                                                   .arg(QDir::toNativeSeparators(link))});
            EXPECT_EQ(ui->Messages.value(0).Icon(), forms::vbCritical);
            EXPECT_EQ(Identity(target), before);
            EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
            EXPECT_TRUE(FileLocks::Held(self, database));
            EXPECT_TRUE(FileLocks::Held(self, shm));
        }
    // Only the four links are new in the folder, so no temporary file was left behind.
    EXPECT_EQ(FilesIn(dir).size(), files.size() + n);
    EXPECT_EQ(db->OpenRecordset(QStringLiteral("SELECT count(*) FROM T"), dao::dbOpenSnapshot)->Fields(0).Value().toInt(), 2);
    db->Close();
    workspace.Close();
}
