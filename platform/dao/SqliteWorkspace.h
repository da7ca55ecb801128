#pragma once

#include "platform/dao/Workspace.h"

#include <QList>
#include <QStringList>
#include <memory>
#include <vector>

namespace dao {

class SqliteDatabase;

// A workspace: one SQLite connection per database it opens; transactions span all of them.
class SqliteWorkspace : public Workspace, public std::enable_shared_from_this<SqliteWorkspace> {
public:
    using Workspace::OpenDatabase;
    SqliteWorkspace(const QString& name, const QString& user);
    ~SqliteWorkspace() override;

    QString Name() const override { return name_; }
    QString UserName() const override { return user_; }
    DatabasePtr OpenDatabase(const QString& path, bool exclusive = false, bool readOnly = false) override;
    DatabasePtr CreateDatabase(const QString& path) override;
    void BeginTrans() override;
    void CommitTrans() override;
    void Rollback() override;
    int TransactionLevel() const override { return level_; }
    void Close() override;

    void SetUserName(const QString& user) { user_ = user; }
    bool IsOpen() const { return open_; }
    // Every workspace alive, in the order they were made: the engine's collection.
    static QList<SqliteWorkspace*> All();
    // This workspace as a pointer for callers; one not owned by a shared pointer is lent, not owned.
    WorkspacePtr Shared();
    // The files of the databases open in it.
    QStringList DatabaseFiles();

private:
    std::vector<std::shared_ptr<SqliteDatabase>> OpenDatabases();
    DatabasePtr Adopt(const QString& path, sqlite3* handle);

    QString name_;
    QString user_;
    int level_ = 0;
    bool open_ = true;
    std::vector<std::weak_ptr<SqliteDatabase>> databases_;
};

} // namespace dao
