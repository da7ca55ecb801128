#include "DaoFixture.h"

#include "platform/dao/DBEngine.h"

#include <QDir>
#include <QFile>
#include <unistd.h>

// What the engine counts as its own files: the open database and its companions by any name that
// leads to them (a link, a hard link, a folder reached through a link, a companion not made yet),
// and the folders holding them; nothing else, a folder that has a companion's name neither.
TEST_F(DaoFixture, TheEngineKnowsItsFilesByEveryNameThatLeadsToThem) {
    db->Execute(QStringLiteral("UPDATE KLIENCI SET licznik = 4 WHERE klient_id = 1"), dao::dbFailOnError);
    const QString folder = dir.path();
    QTemporaryDir other;
    const auto at = [&](const char* name) { return other.filePath(QString::fromUtf8(name)); };
    ASSERT_TRUE(QFile::link(path, at("baza.txt")));
    ASSERT_TRUE(QFile::link(path + QStringLiteral("-shm"), at("pamiec.xlsx")));
    ASSERT_TRUE(QFile::link(path + QStringLiteral("-journal"), at("dziennik.txt"))); // leads nowhere yet
    ASSERT_TRUE(QFile::link(path + QStringLiteral("-wal"), at("log.txt")));
    ASSERT_TRUE(QFile::link(at("baza.txt"), at("dalej.txt")));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(at("twarde.mdb")).constData()), 0);
    ASSERT_TRUE(QFile::link(folder, at("dane")));
    ASSERT_TRUE(QFile::link(at("dane/merwast.mdb-journal"), at("przez.txt"))); // a linked folder, nothing there yet
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("obok")));
    QFile(dir.filePath(QStringLiteral("inny.txt"))).open(QIODevice::WriteOnly);

    const struct {
        QString name;
        bool file;
        bool within;
    } cases[] = {
        {path, true, false},
        {path + QStringLiteral("-wal"), true, false},
        {path + QStringLiteral("-shm"), true, false},
        {path + QStringLiteral("-journal"), true, false},
        {at("baza.txt"), true, false},
        {at("pamiec.xlsx"), true, false},
        {at("dziennik.txt"), true, false},
        {at("dalej.txt"), true, false},
        {at("twarde.mdb"), true, false},
        {at("dane/merwast.mdb-shm"), true, false},
        {at("dane/merwast.mdb-journal"), true, false},
        {at("dane/merwast.mdb-wal"), true, false},
        {at("dane/merwast.mdb"), true, false},
        {at("log.txt"), true, false},
        {at("przez.txt"), true, false},
        {dir.filePath(QStringLiteral("obok/../merwast.mdb-journal")), true, false},
        {dir.filePath(QStringLiteral("obok/merwast.mdb-journal")), false, false},
        {dir.filePath(QStringLiteral("merwast.mdb-journal.txt")), false, false},
        {dir.filePath(QStringLiteral("MERWAST.MDB-JOURNAL")), false, false},
        {dir.filePath(QStringLiteral("inny.txt")), false, false},
        {dir.filePath(QStringLiteral("merwast.mdb-x")), false, false},
        {folder, false, true},
        {QFileInfo(folder).absolutePath(), false, true},
        {QStringLiteral("/"), false, true},
        {at("dane"), false, false}, // a link: removing it leaves the folder
        {dir.filePath(QStringLiteral("obok")), false, false},
        {other.path(), false, false},
        {QString(), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dao::DBEngine::HoldsFile(c.name), c.file) << c.name.toStdString();
        EXPECT_EQ(dao::DBEngine::HoldsFileWithin(c.name), c.within) << c.name.toStdString();
    }
    // A folder under a companion's name (a file dialog of an older version made one) holds nothing
    // of the engine's, however reached: removing it is what lets other workstations open the file.
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("merwast.mdb-journal")));
    for (const QString& name : {path + QStringLiteral("-journal"), at("dane/merwast.mdb-journal"), at("dziennik.txt")}) {
        EXPECT_FALSE(dao::DBEngine::HoldsFile(name)) << name.toStdString();
        EXPECT_FALSE(dao::DBEngine::HoldsFileWithin(name)) << name.toStdString();
    }
    ASSERT_TRUE(QDir(folder).rmdir(QStringLiteral("merwast.mdb-journal")));
    db->Close();
    ws->Close();
    EXPECT_FALSE(dao::DBEngine::HoldsFile(path));
    EXPECT_FALSE(dao::DBEngine::HoldsFileWithin(folder));
}

// The workgroup file is the installation's too, though no connection keeps it open: every start
// opens it, so it and the names of its companions count as the database's own, with the folder
// holding it; only while it is the engine's workgroup file.
TEST_F(DaoFixture, TheWorkgroupFileAndItsCompanionsCountAsTheEnginesFiles) {
    QTemporaryDir other;
    const QString folder = other.filePath(QStringLiteral("konta"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString mdw = folder + QStringLiteral("/merwast.mdw");
    dao::DBEngine::CreateWorkgroupFile(mdw, QStringLiteral("QZVAdmin"), QStringLiteral("haslo-testu"));
    ASSERT_TRUE(QFile::link(mdw + QStringLiteral("-journal"), other.filePath(QStringLiteral("dziennik.txt"))));
    db->Close();
    ws->Close();
    const QString before = dao::DBEngine::SystemDB();
    dao::DBEngine::SetSystemDB(mdw);
    const struct {
        QString name;
        bool file;
        bool within;
    } cases[] = {
        {mdw, true, false},
        {mdw + QStringLiteral("-journal"), true, false},
        {mdw + QStringLiteral("-wal"), true, false},
        {mdw + QStringLiteral("-shm"), true, false},
        {other.filePath(QStringLiteral("dziennik.txt")), true, false},
        {folder, false, true},
        {other.path(), false, true},
        {folder + QStringLiteral("/merwast.mdw.txt"), false, false},
        {folder + QStringLiteral("/MERWAST.MDW-JOURNAL"), false, false},
        {folder + QStringLiteral("/merwast.mdb-journal"), false, false},
        {path, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dao::DBEngine::HoldsFile(c.name), c.file) << c.name.toStdString();
        EXPECT_EQ(dao::DBEngine::HoldsFileWithin(c.name), c.within) << c.name.toStdString();
    }
    dao::DBEngine::SetSystemDB(QString());
    EXPECT_FALSE(dao::DBEngine::HoldsFile(mdw));
    EXPECT_FALSE(dao::DBEngine::HoldsFileWithin(folder));
    dao::DBEngine::SetSystemDB(before);
}
