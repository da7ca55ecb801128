/*
 * Creates a new installation in the target folder: a workgroup file with a random password, the
 * merwast.mdb database with its schema and data, the merwast_zab.mdb template and the skarbol
 * folder. After that it sets the files' permissions, writes velmora.conf and registers the data
 * source in registry.ini. An existing merwast.mdb stops the run before anything is created. The
 * workgroup file is set as the system database before the workspace that opens both databases is
 * created.
 */
#include "Installation.h"

#include "DataSourceRegistry.h"
#include "InstallationConf.h"
#include "RandomText.h"

#include "platform/vb/VbError.h"

#include <QDir>
#include <QFileInfo>

// Until the database layer and the schema toolkit are in the tree, the tool builds but cannot
// create a database.

#include "platform/dao/DBEngine.h"
#include "schema/DemoData.h"
#include "schema/SuppliedDatabase.h"
#include "schema/modAktualizacje.h"

#include <QDate>
#include <QFile>
#include <sys/stat.h>

namespace {

// The workshop's accounts share a group: the database, its workgroup file and the archive folder
// are theirs to read and write, nobody else's.
void OwnerAndGroupOnly(const QString& path) {
    const bool folder = QFileInfo(path).isDir();
    // 0770 for a folder and 0660 for a file give read and write to the owner and the group and no
    // access to others.
    if (::chmod(QFile::encodeName(path).constData(), folder ? 0770 : 0660) != 0)
        throw vb::VbError(75, QStringLiteral("velmora-mkdb"), QStringLiteral("Nie można ustawić uprawnień ") + path);
}

// Files created meanwhile (the database's journals included) are never readable by others.
class OwnerAndGroupMask {
public:
    // umask 007 takes every permission bit for others off files created while the object lives,
    // and the destructor restores the old mask even when a throw unwinds the scope.
    OwnerAndGroupMask() : previous_(::umask(007)) {}
    ~OwnerAndGroupMask() { ::umask(previous_); }
    OwnerAndGroupMask(const OwnerAndGroupMask&) = delete;
    OwnerAndGroupMask& operator=(const OwnerAndGroupMask&) = delete;

private:
    mode_t previous_;
};

const QString Account = QStringLiteral("QZVAdmin");

void BuildDatabase(const MkdbOptions& options, const dao::WorkspacePtr& workspace, const QString& path,
                   const QString& adminPassword) {
    SuppliedDatabase::CreateEmptyFile(path);
    const dao::DatabasePtr db = workspace->OpenDatabase(path);
    SuppliedDatabase::Build(db, workspace, options.Version);
    // The schema is built before the transaction starts; only the data inserts and the password
    // change are committed or rolled back together, and the rethrow passes the error on to the
    // caller.
    workspace->BeginTrans();
    try {
        const QDate today = QDate::currentDate();
        if (options.Demo)
            DemoData::Insert(today);
        DemoData::InsertContracts(options.Rows, today);
        SuppliedDatabase::SetAdministratorPassword(adminPassword);
        workspace->CommitTrans();
    } catch (...) {
        workspace->Rollback();
        throw;
    }
    db->Close();
}

} // namespace

QString CreateInstallation(const MkdbOptions& options) {
    QDir dir(options.Directory);
    if (!dir.mkpath(QStringLiteral(".")))
        throw vb::VbError(75, QStringLiteral("velmora-mkdb"), QStringLiteral("Nie można utworzyć katalogu ") +
                                                                   options.Directory);
    const QString mdb = dir.absoluteFilePath(QStringLiteral("merwast.mdb"));
    if (QFileInfo::exists(mdb))
        throw vb::VbError(58, QStringLiteral("velmora-mkdb"), QStringLiteral("Baza już istnieje: ") + mdb);

    // The mask lives until the function returns, so every file created below gets it.
    const OwnerAndGroupMask mask;
    const QString workgroupPassword = RandomText(32);
    // value_or evaluates its argument every time, so a random text is drawn even when a password
    // was given.
    const QString adminPassword = options.AdminPassword.value_or(RandomText(12));

    const QString mdw = dir.absoluteFilePath(QStringLiteral("merwast.mdw"));
    dao::DBEngine::CreateWorkgroupFile(mdw, Account, workgroupPassword);
    dao::DBEngine::SetSystemDB(mdw);
    const dao::WorkspacePtr workspace =
        dao::DBEngine::CreateWorkspace(QStringLiteral("velmora-mkdb"), Account, workgroupPassword);

    BuildDatabase(options, workspace, mdb, adminPassword);

    const QString zab = dir.absoluteFilePath(QStringLiteral("merwast_zab.mdb"));
    SuppliedDatabase::CreateEmptyFile(zab);
    const dao::DatabasePtr secured = workspace->OpenDatabase(zab);
    SuppliedDatabase::BuildSecuredTemplate(secured);
    secured->Close();
    workspace->Close();

    if (!dir.mkpath(QStringLiteral("skarbol")))
        throw vb::VbError(75, QStringLiteral("velmora-mkdb"), QStringLiteral("Nie można utworzyć katalogu skarbol"));
    // Permissions are set after the workspace is closed and once the skarbol folder exists.
    for (const QString& path : {mdb, mdw, zab, dir.absoluteFilePath(QStringLiteral("skarbol"))})
        OwnerAndGroupOnly(path);
    WriteInstallationConf(dir.absoluteFilePath(QStringLiteral("velmora.conf")), workgroupPassword, RandomText(1));
    RegisterDataSource(dir.absoluteFilePath(QStringLiteral("registry.ini")), mdb, mdw);
    // An empty string is returned when the caller supplied the password; otherwise the generated
    // one is returned.
    return options.AdminPassword ? QString() : adminPassword;
}

