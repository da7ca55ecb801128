#pragma once

#include "platform/dao/Database.h"

#include <QString>
#include <memory>

namespace dao {

// A session under one account. Each database it opens gets its own SQLite connection.
// Transactions cover every database opened in the workspace; nested ones are savepoints.
class Workspace {
public:
    virtual ~Workspace() = default;

    virtual QString Name() const = 0;
    virtual QString UserName() const = 0;
    // exclusive and readOnly as DAO's OpenDatabase arguments.
    virtual DatabasePtr OpenDatabase(const QString& path, bool exclusive = false, bool readOnly = false) = 0;
    // As above, keeping connect as the database's connect string (Database::Connect).
    DatabasePtr OpenDatabase(const QString& path, bool exclusive, bool readOnly, const QString& connect) {
        DatabasePtr db = OpenDatabase(path, exclusive, readOnly);
        db->SetConnect(connect);
        return db;
    }
    // Creates an empty database file and opens it; 3204 when the file exists.
    virtual DatabasePtr CreateDatabase(const QString& path) = 0;
    virtual void BeginTrans() = 0;
    virtual void CommitTrans() = 0;
    virtual void Rollback() = 0;
    virtual int TransactionLevel() const = 0;
    virtual void Close() = 0;
};

using WorkspacePtr = std::shared_ptr<Workspace>;

} // namespace dao
