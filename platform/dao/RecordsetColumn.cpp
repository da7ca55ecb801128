/*
 * Describes the result columns of a prepared statement: a Jet-style name, the type from the
 * declaration, and the base-table column it comes from. For a column of a main-database table, the
 * table's catalog shape then supplies the type and properties. A second pass finds, for each
 * column with a source table, the result column holding that table's key, which is what
 * RecordsetColumn::Updatable needs.
 */
#include "platform/dao/RecordsetColumn.h"

#include "platform/dao/Catalog.h"

#include <QHash>
#include <sqlite3.h>

namespace dao {

namespace {
QString Text(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

// SQLite names a column taken through a parenthesized join "name:1" when that join holds the name
// twice; Jet names it by its column, as it names the same column outside such a join.
QString JetName(const QString& name, const QString& origin) {
    const qsizetype colon = name.lastIndexOf(u':');
    // Example: "id:1" with origin "id" becomes "id"; "id:x", "id:" and ":1" keep their names, and
    // so does "id:1" with origin "code".
    if (colon <= 0 || colon == name.size() - 1 || origin.isEmpty())
        return name;
    for (qsizetype i = colon + 1; i < name.size(); ++i)
        if (!name.at(i).isDigit())
            return name;
    const QString base = name.left(colon);
    return base.compare(origin, Qt::CaseInsensitive) == 0 ? base : name;
}
} // namespace

QVector<RecordsetColumn> RecordsetColumn::Resolve(sqlite3* db, sqlite3_stmt* stmt) {
    const int count = sqlite3_column_count(stmt);
    QVector<RecordsetColumn> columns(count);
    QHash<QString, Catalog::TableShape> shapes;
    for (int i = 0; i < count; ++i) {
        RecordsetColumn& c = columns[i];
        c.Name = JetName(Text(sqlite3_column_name(stmt, i)), Text(sqlite3_column_origin_name(stmt, i)));
        c.SourceTable = Text(sqlite3_column_table_name(stmt, i));
        c.SourceField = Text(sqlite3_column_origin_name(stmt, i));
        const QString declared = Text(sqlite3_column_decltype(stmt, i));
        if (!declared.isEmpty()) {
            c.Info = ColumnType::FromDeclared(declared);
            c.Typed = true;
        }
        // Only columns of main-database tables are looked up; each table's shape is read once and
        // cached by its lower-cased name.
        if (c.SourceTable.isEmpty() || Text(sqlite3_column_database_name(stmt, i)) != u"main")
            continue;
        const QString key = c.SourceTable.toLower();
        if (!shapes.contains(key))
            shapes.insert(key, Catalog::Shape(db, c.SourceTable));
        const Catalog::TableShape& shape = shapes[key];
        const auto it = shape.Columns.constFind(c.SourceField.toLower());
        // The catalog's column info, when found, replaces what the declared type gave.
        if (it != shape.Columns.constEnd()) {
            c.Info = *it;
            c.Typed = true;
        }
    }
    // The key of each base table: its primary-key column (or the hidden rowid) among the results.
    for (int i = 0; i < count; ++i) {
        RecordsetColumn& c = columns[i];
        if (c.SourceTable.isEmpty())
            continue;
        const QString keyName = shapes.value(c.SourceTable.toLower()).Key;
        for (int k = 0; k < count; ++k) {
            const RecordsetColumn& candidate = columns[k];
            const bool sameTable = candidate.SourceTable.compare(c.SourceTable, Qt::CaseInsensitive) == 0;
            // A table keyed by the hidden rowid is matched through the result column named
            // __dao_rowid of the same table; the first matching column wins.
            const bool isKey = candidate.SourceField.compare(keyName, Qt::CaseInsensitive) == 0 ||
                               (keyName == u"_rowid_" && candidate.Name == u"__dao_rowid" && sameTable);
            if (sameTable && isKey) {
                c.KeyColumn = k;
                break;
            }
        }
    }
    return columns;
}

} // namespace dao
