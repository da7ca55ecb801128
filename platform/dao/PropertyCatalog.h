#pragma once

#include <QList>
#include <QString>
#include <QVariant>

struct sqlite3;

namespace dao {

// Properties created by name and appended (__dao_properties): of the database (table and column
// empty), of a table (column empty) or of a column.
class PropertyCatalog {
public:
    struct Entry {
        QString Name;
        int Type = 0;
        QVariant Value;
    };

    static QList<Entry> Read(sqlite3* db, const QString& table, const QString& column);
    static void Write(sqlite3* db, const QString& table, const QString& column, const Entry& entry);
    static void Remove(sqlite3* db, const QString& table, const QString& column, const QString& name);
    // Every property of the table and its columns (column empty: all of them).
    static void RemoveAll(sqlite3* db, const QString& table, const QString& column = QString());
};

} // namespace dao
