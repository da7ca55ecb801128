#pragma once

#include <QString>

struct sqlite3;

namespace dao {

// Jet's data-definition statements, read token by token and carried out through SchemaWriter:
//   CREATE TABLE t (c type [(n)] [NOT NULL] [CONSTRAINT x {PRIMARY KEY | UNIQUE}], … [, CONSTRAINT x … (c, …)])
//   ALTER TABLE t ADD [COLUMN] <column> | ADD CONSTRAINT x … (c, …) | DROP [COLUMN] c | DROP CONSTRAINT x
//   CREATE [UNIQUE] INDEX x ON t (c [ASC | DESC], …) [WITH {PRIMARY | DISALLOW NULL | IGNORE NULL}]
//   DROP TABLE t | DROP INDEX x ON t
// Types are Jet's names (Text(n), Long, Smallint, Currency, DateTime, Memo, Double, Blob …);
// an unknown one fails with 3292.
class JetDdl {
public:
    // True for the statements above; other DDL is SQLite's own and passes through.
    static bool IsDdl(const QString& jetSql);
    static void Run(sqlite3* db, const QString& jetSql);
};

} // namespace dao
