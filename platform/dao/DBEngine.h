#pragma once

#include "platform/dao/EngineError.h"
#include "platform/dao/Workspace.h"

#include <QList>
#include <QString>

namespace dao {

// The database engine: the workgroup file, the error list, the default and new workspaces.
class DBEngine {
public:
    static QString SystemDB();
    static void SetSystemDB(const QString& workgroupFile);
    static const QList<EngineError>& Errors() { return EngineErrors::List(); }

    // The default workspace: the account given by SetDefaultAccount (no check against the workgroup file).
    static Workspace& DefaultWorkspace();
    static void SetDefaultAccount(const QString& user, const QString& password);

    // A workspace logged on against the workgroup file: 3029 for a wrong name or password,
    // 3028 for a missing or unreadable workgroup file.
    static WorkspacePtr CreateWorkspace(const QString& name, const QString& user, const QString& password);

    // The open workspace of that name (letter case ignored), the default one included; null when none.
    static WorkspacePtr Workspaces(const QString& name);

    // The program's controlled end: rolls back every open transaction and closes every connection of
    // every workspace, failures ignored.
    static void CloseAllWorkspaces() noexcept;

    // Whether the file is a database this process has open, or the workgroup file (SystemDB), or the
    // -wal, -shm or -journal file of either. While connected, such a file is read and written through
    // SQLite only: opening it any other way and closing it drops the locks SQLite holds on it for this
    // process. Without the workgroup file, or with an entry under a companion's name beside it, no
    // workstation starts.
    // A name leads to such a file also through links, or when it names a companion not made yet: an
    // entry made under that name would be taken for it. A folder is never one of them.
    static bool HoldsFile(const QString& path);
    // Whether the folder (not a link to one) holds such a file, at any depth: removing or renaming it
    // would take the file from under the program.
    static bool HoldsFileWithin(const QString& folder);

    // Creates a workgroup file holding one account (the password stored as a salted one-way hash).
    static void CreateWorkgroupFile(const QString& path, const QString& user, const QString& password);
};

} // namespace dao
