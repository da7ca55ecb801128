/*
 * Keeps stored queries as their Jet text in the catalog table __dao_queries. When the text starts
 * with SELECT, TRANSFORM, PARAMETERS or an opening bracket, it also tries to keep a view of the
 * same name over the translated SQL. Create, Replace and Remove each Touch the connection first
 * and check the name through Text. They then make their changes inside a WriteScope, whose Commit
 * is their last step.
 */
#include "platform/dao/StoredQueries.h"

#include "platform/dao/Catalog.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/SqlText.h"
#include "platform/dao/SqliteDatabase.h"
#include "platform/dao/SqliteFailure.h"
#include "platform/dao/SqliteStatement.h"
#include "platform/dao/WriteScope.h"
#include "platform/dao/jet/JetSql.h"

namespace dao {

namespace {

const QString Source = QStringLiteral("DAO.Database");

// A query that returns rows is also a view, so that other queries can read it. A text that cannot be
// made into one yet is still stored, as Jet stores it: it fails when it runs.
void CreateView(sqlite3* handle, const QString& name, const QString& jetSql) {
    const QString word = SqlText::FirstWord(jetSql);
    if (!(word == u"SELECT" || word == u"TRANSFORM" || word == u"PARAMETERS" || jetSql.trimmed().startsWith(u'(')))
        return;
    QString sql;
    try {
        sql = jet::Translate(jetSql);
    } catch (const DaoError&) {
        return;
    }
    // The savepoint lets a failed CREATE VIEW be undone on its own, so the surrounding write still
    // stores the query text; RELEASE runs on both paths.
    ExecSql(handle, QStringLiteral("SAVEPOINT dao_view"), Source);
    try {
        ExecSql(handle, QStringLiteral("CREATE VIEW ") + Catalog::Quote(name) + QStringLiteral(" AS ") + sql, Source);
    } catch (const DaoError&) {
        ExecSql(handle, QStringLiteral("ROLLBACK TO dao_view"), Source);
    }
    ExecSql(handle, QStringLiteral("RELEASE dao_view"), Source);
}

// A changed query changes what open recordsets of the connection read.
void Touch(Database& db) {
    if (auto* sqlite = dynamic_cast<SqliteDatabase*>(&db))
        sqlite->Touch();
}

} // namespace

void StoredQueries::Create(Database& db, const QString& name, const QString& jetSql) {
    Touch(db);
    sqlite3* handle = db.Handle();
    {
        // The name is compared without regard to case against every sqlite_master entry, as well
        // as against the stored queries. The block ends this statement before the write scope
        // opens.
        SqliteStatement exists(handle, QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ?1 COLLATE NOCASE"), Source);
        exists.Bind(1, name);
        if (exists.Step() || !Text(db, name).isNull())
            Raise(3010, Source, name);
    }
    WriteScope scope(handle, Source);
    // Runs inside the scope, ahead of the insert into __dao_queries.
    Catalog::Ensure(handle);
    CreateView(handle, name, jetSql);
    SqliteStatement insert(handle, QStringLiteral("INSERT INTO __dao_queries (name, sql) VALUES (?1, ?2)"), Source);
    insert.Bind(1, name);
    insert.Bind(2, jetSql);
    insert.Step();
    scope.Commit();
}

void StoredQueries::Replace(Database& db, const QString& name, const QString& jetSql) {
    Touch(db);
    sqlite3* handle = db.Handle();
    if (Text(db, name).isNull())
        Raise(errItemNotFound, Source, name);
    WriteScope scope(handle, Source);
    // The old view is dropped before the new text is stored, and CreateView runs only afterwards.
    // A new text that cannot become a view therefore leaves no view at all, not the old one.
    ExecSql(handle, QStringLiteral("DROP VIEW IF EXISTS ") + Catalog::Quote(name), Source);
    SqliteStatement update(handle, QStringLiteral("UPDATE __dao_queries SET sql = ?2 WHERE name = ?1"), Source);
    update.Bind(1, name);
    update.Bind(2, jetSql);
    update.Step();
    update.Finalize();
    CreateView(handle, name, jetSql);
    scope.Commit();
}

void StoredQueries::Remove(Database& db, const QString& name) {
    Touch(db);
    sqlite3* handle = db.Handle();
    if (Text(db, name).isNull())
        Raise(3078, Source, name);
    WriteScope scope(handle, Source);
    ExecSql(handle, QStringLiteral("DROP VIEW IF EXISTS ") + Catalog::Quote(name), Source);
    SqliteStatement remove(handle, QStringLiteral("DELETE FROM __dao_queries WHERE name = ?1"), Source);
    remove.Bind(1, name);
    remove.Step();
    scope.Commit();
}

QString StoredQueries::Text(Database& db, const QString& name) {
    // With no catalog table yet, every name reads as absent instead of the SELECT failing. Unlike
    // the sqlite_master check in Create, this lookup compares names exactly.
    if (!Catalog::Has(db.Handle(), QStringLiteral("__dao_queries")))
        return QString();
    SqliteStatement select(db.Handle(), QStringLiteral("SELECT sql FROM __dao_queries WHERE name = ?1"), Source);
    select.Bind(1, name);
    return select.Step() ? select.Column(0).toString() : QString();
}

} // namespace dao
