/*
 * Wraps one open SQLite connection as a DAO database. Execute runs Jet DDL directly, or translates
 * Jet SQL and runs it inside a WriteScope; without dbFailOnError, a row-level failure rolls back
 * to a savepoint and the statement is rerun one row at a time. Open builds a SqliteRecordset spec
 * from a row-returning statement, a table or view name, or a stored query. Workspace transaction
 * levels are only counted until something writes; then BeginPending opens BEGIN IMMEDIATE plus one
 * savepoint per deeper level. The Connections map lets BeforeWrite find the database from a bare
 * connection, and Close detaches every registered recordset before closing the connection.
 */
#include "platform/dao/SqliteDatabase.h"

#include "platform/dao/AttachedFiles.h"
#include "platform/dao/Catalog.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/ExpressionKinds.h"
#include "platform/dao/JetDdl.h"
#include "platform/dao/SqlText.h"
#include "platform/dao/SqliteConnection.h"
#include "platform/dao/SqliteFailure.h"
#include "platform/dao/SqliteRecordset.h"
#include "platform/dao/SqliteStatement.h"
#include "platform/dao/SqliteWorkspace.h"
#include "platform/dao/StoredQueries.h"
#include "platform/dao/ValueCodec.h"
#include "platform/dao/WriteScope.h"
#include "platform/dao/jet/JetSql.h"

#include <QHash>
#include <optional>
#include <QRegularExpression>
#include <sqlite3.h>

namespace dao {

namespace {

const QString Source = QStringLiteral("DAO.Database");
const QString WorkspaceSource = QStringLiteral("DAO.Workspace");

// Failures that concern one row, which Jet skips when the statement runs without dbFailOnError.
bool RowLevel(int number) {
    // Any number not listed here propagates out of Execute even when dbFailOnError is not set.
    switch (number) {
    case errOverflow:
    case errDuplicate:
    case errFieldTooLong:
    case errRelationHasChildren:
    case errRelationNoParent:
    case errRequired:
    case errZeroLength:
    case 3317:
    case 3464:
        return true;
    default:
        return false;
    }
}

bool ReturnsRows(const QString& text) {
    const QString word = SqlText::FirstWord(text);
    // A statement that opens with a parenthesis, such as "(SELECT …) UNION …", has an empty first
    // word, so it is checked for separately.
    return word == u"SELECT" || word == u"TRANSFORM" || word == u"WITH" || word == u"PARAMETERS" ||
           text.trimmed().startsWith(QLatin1Char('('));
}

// Strips one pair of brackets or double quotes, so "[Order Details]" becomes "Order Details";
// other text is only trimmed.
QString Unbracket(const QString& name) {
    const QString t = name.trimmed();
    if ((t.startsWith(u'[') && t.endsWith(u']')) || (t.startsWith(u'"') && t.endsWith(u'"')))
        return t.mid(1, t.size() - 2);
    return t;
}

// The values bound to a statement's "?1" … "?n", checked against n and stored.
QVariantList Bound(const QVariantList& params, int expected) {
    // The count must match exactly: if two are expected, one value raises 3061 and three raise
    // 3001.
    if (params.size() < expected)
        throw DaoError(3061, Source, QStringLiteral("Za mało parametrów. Oczekiwano %1.").arg(expected));
    if (params.size() > expected)
        throw DaoError(3001, Source, QStringLiteral("Nieprawidłowy argument. Oczekiwano parametrów: %1.").arg(expected));
    QVariantList stored;
    stored.reserve(params.size());
    for (const QVariant& value : params)
        stored << ValueCodec::ParameterToStored(value);
    return stored;
}

// The placeholder of the row id in a statement of the layer's that also holds the values' "?1" … "?n".
QString RowMark(const QVariantList& values) { return QStringLiteral("?%1").arg(values.size() + 1); }

// Runs one statement per row id, each under its own savepoint; a row that fails is left out.
int RunPerRow(sqlite3* db, const QString& candidates, const QString& perRow, const QVariantList& values) {
    // All ids are read, and the select statement is finalized at the end of its block, before any
    // row is changed, so the changes cannot disturb the scan.
    QList<QVariant> ids;
    {
        SqliteStatement select(db, candidates, Source);
        select.BindAll(values);
        while (select.Step())
            ids << select.Column(0);
    }
    SqliteStatement statement(db, perRow, Source);
    int affected = 0;
    for (const QVariant& id : ids) {
        // Each row gets its own savepoint, so a failing row is undone completely, including
        // whatever its triggers had already written.
        ExecSql(db, QStringLiteral("SAVEPOINT dao_row"), Source);
        try {
            statement.Reset();
            statement.BindAll(values);
            statement.Bind(int(values.size()) + 1, id);
            statement.Step();
            // Only rows whose statement succeeded are counted, because a failed step throws before
            // this line.
            affected += sqlite3_changes(db);
            ExecSql(db, QStringLiteral("RELEASE dao_row"), Source);
        } catch (const DaoError& e) {
            statement.Reset();
            // The rollback result is not checked, so the DaoError being handled is the one that is
            // rethrown or skipped.
            sqlite3_exec(db, "ROLLBACK TO dao_row; RELEASE dao_row", nullptr, nullptr, nullptr);
            if (!RowLevel(e.Number()))
                throw;
        }
    }
    return affected;
}

// The open databases by connection, so that a write anywhere in the layer begins a pending transaction.
// Never destroyed: databases held by other statics close after it would have gone.
QHash<sqlite3*, SqliteDatabase*>& Connections() {
    static auto* open = new QHash<sqlite3*, SqliteDatabase*>;
    return *open;
}

} // namespace

SqliteDatabase::SqliteDatabase(SqliteWorkspace* parent, const QString& path, sqlite3* db)
    : parent_(parent), path_(path), db_(db) {
    // The database is registered under its connection so that BeforeWrite can find it; Close
    // removes the entry again.
    SetSchemaHooks();
    Connections().insert(db_, this);
}

SqliteDatabase::~SqliteDatabase() { Close(); }

void SqliteDatabase::CheckOpen(const QString& source) const {
    if (!db_)
        Raise(3420, source);
}

Workspace& SqliteDatabase::Parent() {
    if (!parent_)
        Raise(3420, Source);
    return *parent_;
}

// Recordsets are held as raw pointers; Close detaches any that are still listed.
void SqliteDatabase::Register(SqliteRecordset* recordset) { recordsets_.append(recordset); }
void SqliteDatabase::Unregister(SqliteRecordset* recordset) { recordsets_.removeAll(recordset); }

// SQLite's data version moves with every other connection's commit, never with this one's writes.
// Asked on every row a recordset visits: the statement is prepared once.
quint64 SqliteDatabase::DataVersion() const {
    if (!stamp_)
        stamp_ = SqliteStatement(db_, QStringLiteral("PRAGMA data_version"), Source);
    const quint64 version = stamp_.Step() ? quint64(stamp_.Column(0).toLongLong()) : 0;
    stamp_.Reset();
    return version;
}

// generation_ fills the upper 32 bits and the data version the lower ones: generation 2 with
// version 5 gives 0x200000005. After Close only the generation remains.
quint64 SqliteDatabase::Stamp() const { return (generation_ << 32) ^ (db_ ? DataVersion() : 0); }

void SqliteDatabase::Close() {
    if (!db_)
        return;
    // A copy is iterated, so the loop stays valid even if a Detach changes recordsets_.
    const auto open = recordsets_;
    for (SqliteRecordset* rs : open)
        rs->Detach();
    recordsets_.clear();
    // The cached statement belongs to db_, so it is finalized before the connection closes.
    stamp_.Finalize();
    // The entry is removed before the connection closes, so BeforeWrite can never reach a closed
    // database.
    Connections().remove(db_);
    SqliteConnection::Close(db_);
    db_ = nullptr;
}

// Several statements separated by ';' run in order, each prepared from the tail of the previous
// one. Text that prepares to no statement, such as trailing white space, is skipped.
void SqliteDatabase::RunAll(const QString& sql, const QVariantList& values) {
    const QByteArray text = sql.toUtf8();
    const char* p = text.constData();
    const char* end = p + text.size();
    while (p < end) {
        sqlite3_stmt* raw = nullptr;
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(db_, p, int(end - p), &raw, &tail);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(raw);
            RaiseSqlite(db_, rc, Source);
        }
        const QString one = QString::fromUtf8(p, int(tail - p));
        p = tail;
        if (!raw)
            continue;
        try {
            BindAll(db_, raw, values, Source);
        } catch (...) {
            sqlite3_finalize(raw);
            throw;
        }
        // A read-only statement that returns rows is refused with 3065. Statements earlier in the
        // same text have already run inside the caller's scope.
        if (sqlite3_column_count(raw) > 0 && sqlite3_stmt_readonly(raw)) {
            sqlite3_finalize(raw);
            Raise(3065, Source);
        }
        const bool writes = sqlite3_stmt_readonly(raw) == 0;
        int step = SQLITE_ROW;
        // Stepping continues until the statement is done, so a writing statement that also returns
        // rows runs to its end.
        while (step == SQLITE_ROW)
            step = sqlite3_step(raw);
        sqlite3_finalize(raw);
        if (step != SQLITE_DONE)
            RaiseSqlite(db_, step, Source);
        const QString word = SqlText::FirstWord(one);
        if (word == u"INSERT" || word == u"UPDATE" || word == u"DELETE" || word == u"REPLACE" || (word == u"WITH" && writes))
            affected_ += sqlite3_changes(db_);
    }
}

void SqliteDatabase::RunSkippingFailedRows(const QString& sql, const QVariantList& values) {
    // A table name may be double-quoted (with "" inside), bracketed, backquoted, or dotted words
    // such as main.t.
    static const QString name = QStringLiteral("(\"(?:[^\"]|\"\")*\"|\\[[^\\]]*\\]|`[^`]*`|[\\w.]+)");
    static const QRegularExpression deletePattern(QStringLiteral("^\\s*DELETE\\s+FROM\\s+") + name + QStringLiteral("(.*)$"),
                                                  QRegularExpression::CaseInsensitiveOption |
                                                      QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression updatePattern(QStringLiteral("^\\s*UPDATE\\s+") + name + QStringLiteral("\\s+SET\\s+(.*)$"),
                                                  QRegularExpression::CaseInsensitiveOption |
                                                      QRegularExpression::DotMatchesEverythingOption);
    const QString word = SqlText::FirstWord(sql);
    const QString text = SqlText::WithoutTerminator(sql.trimmed());
    if (word == u"DELETE") {
        const auto m = deletePattern.match(text);
        const QString rest = m.captured(2).trimmed();
        // "DELETE FROM t WHERE x = 1" leaves rest "WHERE x = 1" at position 0. The candidates are
        // then "SELECT _rowid_ FROM t WHERE x = 1", and each row is deleted by "DELETE FROM t
        // WHERE _rowid_ = ?n". Any other tail falls through to the throw below.
        if (m.hasMatch() && (rest.isEmpty() || SqlText::TopLevelKeyword(rest, QStringLiteral("WHERE")) == 0)) {
            const QString cond = rest.isEmpty() ? QString() : QStringLiteral(" ") + rest;
            affected_ = RunPerRow(db_, QStringLiteral("SELECT _rowid_ FROM ") + m.captured(1) + cond,
                                  QStringLiteral("DELETE FROM ") + m.captured(1) + QStringLiteral(" WHERE _rowid_ = ") +
                                      RowMark(values),
                                  values);
            return;
        }
    } else if (word == u"UPDATE") {
        const auto m = updatePattern.match(text);
        if (m.hasMatch()) {
            const QString rest = m.captured(2);
            // "UPDATE t SET a = 1 WHERE b = 2" splits into sets "a = 1 " and cond " WHERE b = 2".
            // A WHERE inside a subquery in SET is at depth 1 and is ignored.
            const int where = SqlText::TopLevelKeyword(rest, QStringLiteral("WHERE"));
            const QString sets = where < 0 ? rest : rest.left(where);
            const QString cond = where < 0 ? QString() : QStringLiteral(" ") + rest.mid(where);
            affected_ = RunPerRow(db_, QStringLiteral("SELECT _rowid_ FROM ") + m.captured(1) + cond,
                                  QStringLiteral("UPDATE ") + m.captured(1) + QStringLiteral(" SET ") + sets +
                                      QStringLiteral(" WHERE _rowid_ = ") + RowMark(values),
                                  values);
            return;
        }
    } else if (word == u"INSERT") {
        // For INSERT … SELECT the source rows are first copied into a temporary table. Each copied
        // row is then inserted on its own, keeping the original column list.
        const int select = SqlText::TopLevelKeyword(text, QStringLiteral("SELECT"));
        if (select < 0)
            return; // a single row that fails is left out
        // A temporary table left over from an earlier run is dropped first, so CREATE TEMP TABLE
        // does not fail.
        ExecSql(db_, QStringLiteral("DROP TABLE IF EXISTS temp.__dao_rows"), Source);
        {
            SqliteStatement rows(db_, QStringLiteral("CREATE TEMP TABLE __dao_rows AS ") + text.mid(select), Source);
            rows.BindAll(values);
            rows.Step();
        }
        try {
            affected_ = RunPerRow(db_, QStringLiteral("SELECT _rowid_ FROM temp.__dao_rows"),
                                  text.left(select) + QStringLiteral(" SELECT * FROM temp.__dao_rows WHERE _rowid_ = ") +
                                      RowMark(values),
                                  values);
        } catch (...) {
            sqlite3_exec(db_, "DROP TABLE IF EXISTS temp.__dao_rows", nullptr, nullptr, nullptr);
            throw;
        }
        ExecSql(db_, QStringLiteral("DROP TABLE temp.__dao_rows"), Source);
        return;
    }
    // A statement that cannot be split into rows here keeps its row-level failure and throws.
    throw DaoError(Source, EngineErrors::List());
}

void SqliteDatabase::Execute(const QString& jetSql, int options) { Execute(jetSql, QVariantList(), options); }

void SqliteDatabase::Execute(const QString& jetSql, const QVariantList& params, int options) {
    CheckOpen(Source);
    Touch();
    // Jet DDL takes no parameters, affects no rows and runs in its own write scope.
    if (JetDdl::IsDdl(jetSql)) {
        Bound(params, 0);
        affected_ = 0;
        WriteScope scope(db_, Source);
        JetDdl::Run(db_, jetSql);
        scope.Commit();
        return;
    }
    const jet::Translation translated = jet::TranslateEx(jetSql);
    const QString& sql = translated.sql;
    const QVariantList values = Bound(params, translated.parameters);
    std::optional<jet::NamedColumns> named;
    // The named-columns object, when one is made, stays alive until Execute returns.
    if (!translated.insertTable.isEmpty())
        named.emplace(db_, translated.insertTable, translated.insertColumns);
    affected_ = 0;
    // The attached files stay attached for the whole statement, including the per-row retry.
    const AttachedFiles attached(db_, translated.attach, Source);
    WriteScope scope(db_, Source);
    if (options & dbFailOnError) {
        RunAll(sql, values);
    } else {
        // After a successful retry the error list is restored to what it was before the statement,
        // so the skipped rows leave no errors behind.
        const QList<EngineError> before = EngineErrors::List();
        // The whole first attempt is undone before the per-row retry, so no row is applied twice.
        ExecSql(db_, QStringLiteral("SAVEPOINT dao_statement"), Source);
        try {
            RunAll(sql, values);
            ExecSql(db_, QStringLiteral("RELEASE dao_statement"), Source);
        } catch (const DaoError& e) {
            sqlite3_exec(db_, "ROLLBACK TO dao_statement; RELEASE dao_statement", nullptr, nullptr, nullptr);
            if (!RowLevel(e.Number()))
                throw;
            // The count from the rolled-back attempt no longer holds, so it is cleared before the
            // retry.
            affected_ = 0;
            RunSkippingFailedRows(sql, values);
            EngineErrors::Set(before);
        }
    }
    scope.Commit();
}

RecordsetPtr SqliteDatabase::OpenRecordset(const QString& source, int type, int options, int lockEdit) {
    return OpenRecordset(source, QVariantList(), type, options, lockEdit);
}

RecordsetPtr SqliteDatabase::OpenRecordset(const QString& source, const QVariantList& params, int type, int options,
                                           int lockEdit) {
    return Open(source, params, type, options, lockEdit, {});
}

RecordsetPtr SqliteDatabase::OpenSortedRecordset(const QString& source, const QVariantList& params,
                                                 const QList<SortName>& order, int type, int options) {
    return Open(source, params, type, options, 0, order);
}

RecordsetPtr SqliteDatabase::Open(const QString& source, const QVariantList& params, int type, int options, int lockEdit,
                                  const QList<SortName>& order) {
    CheckOpen(Source);
    // Matches only "SELECT @@IDENTITY" with an optional ';'. Any other use of @@IDENTITY goes
    // through the translator.
    static const QRegularExpression identity(QStringLiteral("^SELECT\\s+@@IDENTITY\\s*;?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QString text = source.trimmed();
    SqliteRecordset::Spec spec;
    spec.Name = source;
    bool isTable = false;
    int parameters = 0;
    if (identity.match(text).hasMatch()) {
        // The last AutoNumber of this connection, whatever the translator makes of the rest.
        spec.Sql = QStringLiteral("SELECT last_insert_rowid() AS Expr1000");
        spec.FindSource = QStringLiteral("SELECT 0 AS Expr1000");
        if (type == 0)
            type = dbOpenSnapshot;
    } else if (ReturnsRows(text)) {
        const jet::Translation translation = jet::TranslateEx(text);
        spec.Sql = translation.sql;
        parameters = translation.parameters;
        spec.Kinds = ExpressionKinds::Of(*this, translation);
        spec.FindSource = text;
    } else {
        // Tables and views are looked up by name without regard to case; SQLite's own objects are
        // left out, and ESCAPE makes the '_' in the pattern literal.
        const QString name = Unbracket(text);
        SqliteStatement lookup(db_, QStringLiteral("SELECT type, name FROM sqlite_master WHERE name = ?1 COLLATE NOCASE "
                                                   "AND type IN ('table', 'view') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"),
                               Source);
        lookup.Bind(1, name);
        if (lookup.Step()) {
            const QString actual = lookup.Column(1).toString();
            isTable = lookup.Column(0).toString() == u"table";
            // Tables read their _rowid_ first, as __dao_rowid; views have no row id to offer.
            spec.Sql = (isTable ? QStringLiteral("SELECT _rowid_ AS __dao_rowid, * FROM ") : QStringLiteral("SELECT * FROM ")) +
                       Catalog::Quote(actual);
            spec.FindSource = (isTable ? QStringLiteral("SELECT [_rowid_] AS [__dao_rowid], * FROM [")
                                       : QStringLiteral("SELECT * FROM [")) +
                              actual + QStringLiteral("]");
            if (isTable && (type == 0 || type == dbOpenTable))
                spec.Table = actual;
        } else {
            // A name that is neither a table nor a view is tried as a stored query. None raises
            // errNoSuchObject, and an action query raises 3065.
            const QString stored = StoredQueries::Text(*this, name);
            if (stored.isNull())
                Raise(errNoSuchObject, Source, name);
            if (!ReturnsRows(stored))
                Raise(3065, Source);
            const jet::Translation translation = jet::TranslateEx(stored);
            spec.Sql = translation.sql;
            parameters = translation.parameters;
            spec.Kinds = ExpressionKinds::Of(*this, translation);
            spec.FindSource = stored;
        }
    }
    spec.Params = Bound(params, parameters);
    // With no type given, a table name opens as a table and anything else opens as a dynaset.
    if (type == 0)
        type = isTable ? dbOpenTable : dbOpenDynaset;
    // Asking for dbOpenTable on a view, a query or SQL text raises 3219.
    if (type == dbOpenTable && !isTable)
        Raise(3219, Source);
    spec.Type = type;
    // The recordset is read-only when the options or lockEdit ask for it, when the type is
    // snapshot or forward-only, or when the file itself cannot be written.
    spec.ReadOnly = (options & (dbReadOnly | dbSQLPassThrough)) != 0 || lockEdit == dbReadOnly ||
                    type == dbOpenSnapshot || type == dbOpenForwardOnly || sqlite3_db_readonly(db_, "main") == 1;
    spec.SortNames = order;
    // A sorted table reads as a dynaset over it, as OpenSorted has it.
    if (!order.isEmpty() && spec.Type == dbOpenTable) {
        spec.Type = dbOpenDynaset;
        spec.Table.clear();
    }
    return std::make_shared<SqliteRecordset>(shared_from_this(), spec);
}

void SqliteDatabase::BeginLevel(int level) {
    CheckOpen(WorkspaceSource);
    // Inside a transaction that has written, a nested level is a savepoint at once (no new lock).
    if (begun_ > 0 && begun_ == level - 1) {
        ExecSql(db_, QStringLiteral("SAVEPOINT dao_trans_%1").arg(level), WorkspaceSource);
        begun_ = level;
    }
    level_ = level;
}

void SqliteDatabase::BeginPending() {
    // With level_ 3 and begun_ 0 this sends BEGIN IMMEDIATE (level 1), then the savepoints
    // dao_trans_2 and dao_trans_3, and leaves begun_ at 3.
    if (begun_ >= level_)
        return;
    if (begun_ == 0) {
        ExecSql(db_, QStringLiteral("BEGIN IMMEDIATE"), WorkspaceSource);
        begun_ = 1;
    }
    for (; begun_ < level_; ++begun_)
        ExecSql(db_, QStringLiteral("SAVEPOINT dao_trans_%1").arg(begun_ + 1), WorkspaceSource);
}

void SqliteDatabase::TakeWriteLock() {
    CheckOpen(Source);
    BeginPending();
}

quint64 SqliteDatabase::OthersCommitVersion() const {
    CheckOpen(Source);
    return DataVersion();
}

void SqliteDatabase::BeforeWrite(sqlite3* db) {
    // A connection that belongs to no open database is ignored.
    if (SqliteDatabase* database = Connections().value(db))
        database->BeginPending();
}

void SqliteDatabase::CommitLevel(int level) {
    CheckOpen(WorkspaceSource);
    // A level that was never begun in SQLite only lowers level_; there is nothing to commit.
    if (begun_ >= level) {
        try {
            ExecSql(db_, level == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE dao_trans_%1").arg(level),
                    WorkspaceSource);
        } catch (...) {
            // A commit that waited in vain leaves the transaction open, to be committed again or rolled
            // back; one the engine answered by rolling back has ended every level.
            if (sqlite3_get_autocommit(db_) != 0)
                begun_ = level_ = 0;
            throw;
        }
        begun_ = level - 1;
    }
    level_ = level - 1;
}

void SqliteDatabase::RollbackLevel(int level) {
    CheckOpen(WorkspaceSource);
    // Both counters are lowered before the SQL runs, so they stay lowered even if the rollback
    // throws.
    level_ = level - 1;
    if (begun_ < level)
        return;
    begun_ = level - 1;
    Touch();
    // Rolling back to a savepoint keeps it open, so the RELEASE that follows removes it and leaves
    // the enclosing level in place.
    ExecSql(db_,
            level == 1 ? QStringLiteral("ROLLBACK")
                       : QStringLiteral("ROLLBACK TO dao_trans_%1; RELEASE dao_trans_%1").arg(level),
            WorkspaceSource);
}

} // namespace dao
