#pragma once

#include <QString>

namespace dao {

class Database;

// Stored queries: the Jet text verbatim in the catalog (__dao_queries), and for a query that
// returns rows a VIEW of the same name over the translated text, so queries can use other queries
// and recordsets over them can write through to their base tables.
class StoredQueries {
public:
    // 3010 when a table or query of that name exists.
    static void Create(Database& db, const QString& name, const QString& jetSql);
    // A new text for an existing query (3265 when there is none).
    static void Replace(Database& db, const QString& name, const QString& jetSql);
    static void Remove(Database& db, const QString& name);
    // The stored Jet text, a null string when there is no such query.
    static QString Text(Database& db, const QString& name);
};

} // namespace dao
