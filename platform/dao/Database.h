#pragma once

#include "platform/dao/DaoTypes.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QVariant>
#include <memory>

struct sqlite3;

namespace dao {

class Workspace;
class TableDef;
class QueryDef;
class Relation;
class Property;
template <class T>
class Collection;

// An open database on one SQLite connection of its workspace. Failures throw DaoError ("DAO.Database").
class Database {
public:
    virtual ~Database() = default;

    virtual QString Name() const = 0;   // the file path
    // Runs a Jet action statement. Without dbFailOnError, rows that fail are skipped as Jet does.
    // A "?" in it without a value fails with 3061, as an unknown parameter does in Jet.
    virtual void Execute(const QString& jetSql, int options = 0) = 0;
    // The same with its "?" placeholders bound in order to values (a null QVariant is Null; dates,
    // Yes/No, numbers and text are stored as fields store them): a value never changes the statement.
    // Fewer values than "?" fail with 3061, more with 3001. A database that binds nothing fails with 3251.
    // Write the values as QVariantList{...}: a braced lone number would pick the options overload.
    virtual void Execute(const QString& jetSql, const QVariantList& params, int options = 0);
    virtual int RecordsAffected() const = 0;
    // Inside a workspace transaction: takes the file's write lock now, as the transaction's first
    // write would (a bounded wait, then 1222), for a caller that must keep others from writing.
    virtual void TakeWriteLock() {}
    // A number that changes whenever another connection commits to the file (this connection's own
    // writes leave it alone), so that a caller can tell that what it read is still what others see.
    // 0: the database cannot tell.
    virtual quint64 OthersCommitVersion() const { return 0; }
    // Source: a table name, a stored query name or a Jet SELECT statement.
    virtual RecordsetPtr OpenRecordset(const QString& source, int type = 0, int options = 0, int lockEdit = 0) = 0;
    // A SELECT or stored query with bound "?" values, as Execute binds them; the recordset keeps
    // them for Requery, Find and its re-reads.
    virtual RecordsetPtr OpenRecordset(const QString& source, const QVariantList& params, int type = 0, int options = 0,
                                       int lockEdit = 0);
    // The same, sorted by the database as it opens (as OpenSorted sorts), so the rows are read once in
    // that order; the recordset's SortedBy tells whether it was (a field not found: the query's order).
    virtual RecordsetPtr OpenSortedRecordset(const QString& source, const QVariantList& params,
                                             const QList<SortName>& order, int type = 0, int options = 0);
    virtual void Close() = 0;

    // Schema objects. A database that keeps none (a stand-in) fails these with 3251.
    virtual Collection<TableDef>& TableDefs();
    virtual Collection<QueryDef>& QueryDefs();
    virtual Collection<Relation>& Relations();
    virtual Collection<Property>& Properties();
    virtual std::shared_ptr<TableDef> CreateTableDef(const QString& name = QString());
    // With a name the query is stored at once (3012 when one of that name exists).
    virtual std::shared_ptr<QueryDef> CreateQueryDef(const QString& name = QString(), const QString& jetSql = QString());
    virtual std::shared_ptr<Relation> CreateRelation(const QString& name = QString(), const QString& table = QString(),
                                                     const QString& foreignTable = QString(), int attributes = 0);
    std::shared_ptr<Property> CreateProperty(const QString& name, int type, const QVariant& value) const;

    // The connect string given at opening ("" when none); held in memory only, never logged.
    QString Connect() const { return connect_; }
    void SetConnect(const QString& connect) { connect_ = connect; }

    virtual Workspace& Parent() = 0;
    // The raw connection, for the layer's own schema code and benchmarks.
    virtual sqlite3* Handle() const = 0;

private:
    QString connect_;
};

using DatabasePtr = std::shared_ptr<Database>;

} // namespace dao
