/*
 * Maps DAO type numbers to declared SQLite column types and back. Declared writes a type name for
 * a new column. FromDeclared parses a declared type into a ColumnInfo, filling sizes from the
 * declaration or from FixedSize. HasTextAffinity applies SQLite's affinity rule to a declared
 * type.
 */
#include "platform/dao/ColumnType.h"

#include "platform/dao/DaoTypes.h"

#include <QRegularExpression>

namespace dao {

// Byte widths of the fixed types. Text, memo, binary, long binary and decimal give 0.
int ColumnType::FixedSize(int daoType) {
    switch (daoType) {
    case dbBoolean:
    case dbByte:
        return 1;
    case dbInteger:
        return 2;
    case dbLong:
    case dbSingle:
        return 4;
    case dbCurrency:
    case dbDouble:
    case dbDate:
    case dbBigInt:
        return 8;
    case dbGUID:
        return 16;
    default:
        return 0;
    }
}

QString ColumnType::Declared(int daoType, int size) {
    switch (daoType) {
    case dbBoolean: return QStringLiteral("BOOLEAN");
    case dbByte: return QStringLiteral("BYTE");
    case dbInteger: return QStringLiteral("SHORT");
    case dbLong: return QStringLiteral("LONG");
    case dbCurrency: return QStringLiteral("CURRENCY");
    case dbSingle: return QStringLiteral("SINGLE");
    case dbDouble: return QStringLiteral("DOUBLE");
    case dbDate: return QStringLiteral("DATETIME");
    // A size of zero or less gives BINARY(255).
    case dbBinary: return QStringLiteral("BINARY(%1)").arg(size > 0 ? size : 255);
    case dbLongBinary: return QStringLiteral("LONGBINARY");
    // A name holding "TEXT" gives the column text affinity: SQLite would store "0012" as 12 in MEMO.
    case dbMemo: return QStringLiteral("LONGTEXT COLLATE JETTEXT");
    case dbGUID: return QStringLiteral("GUID");
    case dbBigInt: return QStringLiteral("BIGINT");
    case dbDecimal: return QStringLiteral("DECIMAL");
    // Covers dbText and any number not listed above, with 255 for a size of zero or less.
    default: return QStringLiteral("TEXT(%1) COLLATE JETTEXT").arg(size > 0 ? size : 255);
    }
}

// For example, "LONGTEXT" gives true, "BIGINT" false, and "MEMO" false, since it holds none of the
// markers.
bool ColumnType::HasTextAffinity(const QString& declared) {
    // SQLite's own rule: "INT" first, then "CHAR", "CLOB" or "TEXT".
    const QString upper = declared.toUpper();
    if (upper.contains(u"INT"))
        return false;
    return upper.contains(u"CHAR") || upper.contains(u"CLOB") || upper.contains(u"TEXT");
}

ColumnInfo ColumnType::FromDeclared(const QString& declared) {
    // The name is the letters and spaces before an optional "(n)" or "(n, m)", and only n is kept.
    // For example, "DECIMAL(18, 4)" gives DECIMAL and 18. When the text does not match, the whole
    // upper-cased text is the name and the size is 0.
    static const QRegularExpression sized(QStringLiteral("^\\s*([A-Z ]+?)\\s*(?:\\(\\s*(\\d+)\\s*(?:,\\s*\\d+\\s*)?\\))?\\s*$"));
    const QString upper = declared.toUpper();
    const auto match = sized.match(upper);
    const QString name = match.hasMatch() ? match.captured(1) : upper;
    const int size = match.hasMatch() && !match.captured(2).isEmpty() ? match.captured(2).toInt() : 0;
    ColumnInfo info;
    if (name == u"BOOLEAN" || name == u"BIT" || name == u"YESNO" || name == u"LOGICAL")
        info.Type = dbBoolean;
    else if (name == u"BYTE" || name == u"TINYINT")
        info.Type = dbByte;
    else if (name == u"SHORT" || name == u"SMALLINT" || name == u"INTEGER2")
        info.Type = dbInteger;
    else if (name == u"LONG" || name == u"INT" || name == u"INTEGER" || name == u"INTEGER4")
        info.Type = dbLong;
    else if (name == u"COUNTER" || name == u"AUTOINCREMENT") {
        // An AutoNumber column is a Long flagged AutoNumber.
        info.Type = dbLong;
        info.AutoNumber = true;
    } else if (name == u"CURRENCY" || name == u"MONEY")
        info.Type = dbCurrency;
    else if (name == u"SINGLE" || name == u"REAL" || name == u"FLOAT4")
        info.Type = dbSingle;
    else if (name == u"DOUBLE" || name == u"FLOAT" || name == u"NUMBER" || name == u"NUMERIC" || name == u"FLOAT8")
        info.Type = dbDouble;
    else if (name == u"DATETIME" || name == u"DATE" || name == u"TIME" || name == u"TIMESTAMP")
        info.Type = dbDate;
    else if (name == u"MEMO" || name == u"LONGTEXT" || name == u"LONGCHAR" || name == u"NOTE")
        info.Type = dbMemo;
    else if (name == u"BINARY" || name == u"VARBINARY")
        info.Type = dbBinary;
    else if (name == u"LONGBINARY" || name == u"BLOB" || name == u"OLEOBJECT" || name == u"IMAGE")
        info.Type = dbLongBinary;
    else if (name == u"GUID")
        info.Type = dbGUID;
    else if (name == u"BIGINT")
        info.Type = dbBigInt;
    else if (name == u"DECIMAL")
        info.Type = dbDecimal;
    else
        info.Type = dbText;
    // For example, "VARCHAR(40)" is an unknown name, so it becomes Text of size 40. "TEXT" gets
    // 255, and MEMO gets FixedSize's 0.
    if (info.Type == dbText || info.Type == dbBinary)
        info.Size = size > 0 ? size : 255;
    else
        info.Size = FixedSize(info.Type);
    return info;
}

} // namespace dao
