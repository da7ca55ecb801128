#pragma once

#include "platform/dao/DaoTypes.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <memory>

struct sqlite3;

namespace dao {

class Workspace;

// An open database on one SQLite connection of its workspace. Failures throw DaoError ("DAO.Database").
class Database {
public:
    virtual ~Database() = default;

    virtual QString Name() const = 0;   // the file path
    // Runs a Jet action statement. Without dbFailOnError, rows that fail are skipped as Jet does.
    virtual void Execute(const QString& jetSql, int options = 0) = 0;
    virtual int RecordsAffected() const = 0;
    // Source: a table name, a stored query name or a Jet SELECT statement.
    virtual RecordsetPtr OpenRecordset(const QString& source, int type = 0, int options = 0, int lockEdit = 0) = 0;
    virtual void Close() = 0;

    virtual Workspace& Parent() = 0;
    // The raw connection, for the layer's own schema code and benchmarks.
    virtual sqlite3* Handle() const = 0;
};

using DatabasePtr = std::shared_ptr<Database>;

} // namespace dao
