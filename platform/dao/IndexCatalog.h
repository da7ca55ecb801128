#pragma once

#include "platform/dao/IndexInfo.h"

#include <QList>

struct sqlite3;

namespace dao {

// Indexes under their Jet names (__dao_indexes). SQLite's index names are global, so each Jet
// index is carried by an SQLite index named "<table>.<index>"; an SQLite index the catalog does
// not map (a database built by other means) shows under its own name.
class IndexCatalog {
public:
    static QList<IndexInfo> Read(sqlite3* db, const QString& table);
    static void Write(sqlite3* db, const IndexInfo& index);
    static void Remove(sqlite3* db, const QString& table, const QString& name);
    static QString SqliteName(const QString& table, const QString& name);
};

} // namespace dao
