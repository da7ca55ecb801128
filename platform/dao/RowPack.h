#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

struct sqlite3;

namespace dao {

class SqliteStatement;

// One run of a query that gives every row's key but the values of its first rows only. A statement
// computes every column it returns for every row, and computing them is most of a long result's
// reading; inside CASE only the rows taken compute theirs. "__dao_first"(n) is true for the first n
// rows of a run of the statement; "__dao_row"(…) packs its arguments, as stored, into one value.
class RowPack {
public:
    // Registers both functions on a connection the layer opens.
    static void Register(sqlite3* db);
    // The select list over "__dao_c0" … : the key columns, then the values of the first `first` rows
    // packed (in several packs for a wide row, as a function takes at most 127 arguments).
    static QString Select(const QVector<int>& keyColumns, int columns, int first);
    // The row packed in the statement's columns from `at` on; false when the row was not packed.
    static bool Unpack(const SqliteStatement& statement, int at, QVector<QVariant>& row);
};

} // namespace dao
