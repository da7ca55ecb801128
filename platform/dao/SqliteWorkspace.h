#pragma once

#include "platform/dao/Workspace.h"

#include <memory>
#include <vector>

namespace dao {

class SqliteDatabase;

// A workspace: one SQLite connection per database it opens; transactions span all of them.
class SqliteWorkspace : public Workspace {
public:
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

private:
    std::vector<std::shared_ptr<SqliteDatabase>> OpenDatabases();

    QString name_;
    QString user_;
    int level_ = 0;
    std::vector<std::weak_ptr<SqliteDatabase>> databases_;
};

} // namespace dao
