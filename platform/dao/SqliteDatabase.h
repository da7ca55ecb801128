#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/Properties.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Relation.h"
#include "platform/dao/SqliteStatement.h"
#include "platform/dao/TableDef.h"

#include <QList>
#include <memory>

namespace dao {

class SqliteRecordset;
class SqliteWorkspace;

// A database on its own SQLite connection.
class SqliteDatabase : public Database, public std::enable_shared_from_this<SqliteDatabase> {
public:
    SqliteDatabase(SqliteWorkspace* parent, const QString& path, sqlite3* db);
    ~SqliteDatabase() override;

    QString Name() const override { return path_; }
    void Execute(const QString& jetSql, int options = 0) override;
    void Execute(const QString& jetSql, const QVariantList& params, int options = 0) override;
    int RecordsAffected() const override { return affected_; }
    void TakeWriteLock() override;
    quint64 OthersCommitVersion() const override;
    RecordsetPtr OpenRecordset(const QString& source, int type = 0, int options = 0, int lockEdit = 0) override;
    RecordsetPtr OpenRecordset(const QString& source, const QVariantList& params, int type = 0, int options = 0,
                               int lockEdit = 0) override;
    RecordsetPtr OpenSortedRecordset(const QString& source, const QVariantList& params, const QList<SortName>& order,
                                     int type = 0, int options = 0) override;
    void Close() override;
    Workspace& Parent() override;
    Collection<TableDef>& TableDefs() override;
    Collection<QueryDef>& QueryDefs() override;
    Collection<Relation>& Relations() override;
    Collection<Property>& Properties() override;
    sqlite3* Handle() const override { return db_; }

    // Within the layer.
    bool IsOpen() const { return db_ != nullptr; }
    void CheckOpen(const QString& source) const;
    void Orphan() { parent_ = nullptr; }
    void Register(SqliteRecordset* recordset);
    void Unregister(SqliteRecordset* recordset);
    // What the data looked like: changes with this connection's writes and other connections' commits.
    quint64 Stamp() const;
    void Touch() { ++generation_; }
    // The workspace's transactions: level is the level being begun, committed or rolled back.
    // A transaction takes SQLite's write lock at its first write, not when it is begun, so no lock
    // is held while a person types; until then reads see what others committed.
    void BeginLevel(int level);
    void CommitLevel(int level);
    void RollbackLevel(int level);
    // Whether this connection is inside one of the workspace's transactions.
    bool InTransaction() const { return level_ > 0; }
    // Before a write on db: begins the transaction levels still pending (bounded wait, then 1222).
    static void BeforeWrite(sqlite3* db);

private:
    RecordsetPtr Open(const QString& source, const QVariantList& params, int type, int options, int lockEdit,
                      const QList<SortName>& order);
    void SetSchemaHooks();
    // values: the statement's "?" values, stored.
    void RunAll(const QString& sql, const QVariantList& values);
    void RunSkippingFailedRows(const QString& sql, const QVariantList& values);

    SqliteWorkspace* parent_;
    QString path_;
    sqlite3* db_;
    int affected_ = 0;
    QList<SqliteRecordset*> recordsets_;
    int level_ = 0;           // the workspace's transaction level as this connection knows it
    int begun_ = 0;           // levels begun in SQLite (the first write begins the pending ones)
    quint64 generation_ = 0;
    quint64 DataVersion() const;   // PRAGMA data_version: other connections' commits
    mutable SqliteStatement stamp_;   // PRAGMA data_version
    void BeginPending();
    dao::TableDefs tableDefs_{QStringLiteral("DAO.TableDefs"), errItemNotFound, errTableExists};
    dao::QueryDefs queryDefs_{QStringLiteral("DAO.QueryDefs"), errItemNotFound, 3012};
    dao::Relations relations_{QStringLiteral("DAO.Relations"), errItemNotFound, 3012};
    dao::Properties properties_{QStringLiteral("DAO.Database"), 3270};
};

} // namespace dao
