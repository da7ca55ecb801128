#pragma once

#include <QString>

namespace dao {

// What the layer knows of a column: its DAO type and the properties SQLite does not keep.
struct ColumnInfo {
    int Type = 10;              // DataType
    int Size = 255;
    bool AutoNumber = false;
    bool Required = false;
    bool AllowZeroLength = true;
};

// DAO types map to declared SQLite column types so that the type can be read back from the schema:
// BOOLEAN, BYTE, SHORT, LONG, CURRENCY, SINGLE, DOUBLE, DATETIME, TEXT(n), LONGTEXT, BINARY(n), LONGBINARY,
// GUID; an AutoNumber column is "INTEGER PRIMARY KEY AUTOINCREMENT" (a rowid that is never reused).
// Text columns are declared with the collation JETTEXT. A long text was declared MEMO before, which
// SQLite reads with numeric affinity; it is still read back as a memo (LongTextConversion mends it).
class ColumnType {
public:
    // The declared type for a new column, e.g. "TEXT(50) COLLATE JETTEXT".
    static QString Declared(int daoType, int size = 0);
    // The column info read back from a declared type (sizes of fixed types filled in).
    static ColumnInfo FromDeclared(const QString& declared);
    static int FixedSize(int daoType);
    // Whether SQLite keeps every text stored into a column of this declared type as it is.
    static bool HasTextAffinity(const QString& declared);
};

} // namespace dao
