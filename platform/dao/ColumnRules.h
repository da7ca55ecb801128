#pragma once

#include <QString>

struct sqlite3;

namespace dao {

// What Jet checks on every write of a column and SQLite cannot be told after the column exists:
// Required (3314), AllowZeroLength (3315), the text size (3163) and DefaultValue. They are triggers
// made from the catalog, so changing them never rebuilds the table, and rows already there keep
// what they hold (a required column added to a table with rows leaves them Null):
//   "__dao_c_<table>"            after an insert: fills the defaults of columns left Null, then checks the row;
//   "__dao_c_<table>.<column>"   before an update of that column: checks the new value.
class ColumnRules {
public:
    // Makes the table's triggers anew from the catalog.
    static void Apply(sqlite3* db, const QString& table);
    // The SQLite expression of a stored DefaultValue text ("now()", "0", "'NNNNN'"); empty for none.
    static QString DefaultExpression(const QString& defaultValue);
};

} // namespace dao
