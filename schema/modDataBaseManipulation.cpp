/*
 * Provides the schema operations the upgrade steps use, each working on UpgradeDatabase through
 * Db(). NewField adds a column by ALTER TABLE SQL and then sets up the new field through the table
 * definitions: its default value, zero-length texts with Unicode compression, an initial UPDATE
 * and an optional index. CreateTable builds a table with an auto-increment Long key and a primary
 * index named PrimaryKey. AddRelation names its relation with MakeIdentifier unless it is given a
 * name. The table must be in TableDefs before AddIndex, NewField or AddRelation use it by name.
 */
#include "schema/modDataBaseManipulation.h"

#include "schema/modAktualizacje.h"

#include "platform/dao/DaoTypes.h"
#include "platform/dao/FieldDef.h"
#include "platform/dao/Index.h"
#include "platform/dao/Properties.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Relation.h"
#include "platform/dao/TableDef.h"

#include <QSet>
#include <exception>

namespace modDataBaseManipulation {

namespace {

// Dereferences UpgradeDatabase, so CheckDBVersion must have stored it before any operation runs.
dao::Database& Db() { return *modAktualizacje::UpgradeDatabase; }

// Built once on first use; MakeIdentifier matches against it in lower case.
const QSet<QString>& ReservedWords() {
    static const QSet<QString> words{
        "add", "all", "alter", "and", "as", "asc", "auto_increment", "between", "bigint", "binary", "blob", "both",
        "by", "cascade", "char", "character", "change", "check", "column", "columns", "create", "datetime", "dec",
        "decimal", "default", "delete", "desc", "describe", "distinct", "double", "drop", "escaped", "enclosed",
        "explain", "fields", "float", "float4", "float8", "foreign", "from", "for", "full", "grant", "group", "having",
        "ignore", "in", "index", "infile", "insert", "int", "integer", "interval", "int1", "int2", "int3", "int4",
        "int8", "into", "is", "key", "keys", "leading", "like", "lines", "limit", "lock", "load", "long", "longblob",
        "longtext", "match", "mediumblob", "mediumtext", "mediumint", "middleint", "numeric", "not", "null", "on",
        "option", "optionally", "or", "order", "outfile", "partial", "precision", "primary", "procedure",
        "privileges", "read", "real", "references", "regexp", "repeat", "replace", "restrict", "rlike", "select",
        "set", "show", "smallint", "sql_big_tables", "sql_big_selects", "sql_select_limit", "straight_join", "table",
        "tables", "terminated", "tinyblob", "tinytext", "tinyint", "trailing", "to", "unique", "unlock", "unsigned",
        "update", "usage", "values", "varchar", "varying", "with", "write", "where", "zerofill"};
    return words;
}

// A table whose lookup throws counts like a missing column, and NewField then goes on to ALTER
// TABLE, whose own error reaches the caller.
bool FieldExists(const QString& table, const QString& column) {
    try {
        return Db().TableDefs()(table).Fields().Find(column) != nullptr;
    } catch (const std::exception&) {
        return false; // a failed lookup counts as absence
    }
}

} // namespace

// Maps a type number to the column type written into ALTER TABLE; size is used only by Text and
// Char. For example, (10, "50") gives Text(50) and 4 gives Long, while an unlisted number gives
// the text ERROR.
QString JetType(int daoType, const QString& size) {
    switch (daoType) {
    case 10: // Text
    case 18: // Char
        return QStringLiteral("Text(") + size + QLatin1Char(')');
    case 1:
    case 2:
    case 3:
        return QStringLiteral("Smallint");
    case 4:
        return QStringLiteral("Long");
    case 5:  // Currency
    case 19: // Numeric
    case 20: // Decimal
        return QStringLiteral("Currency");
    // Floating-point values stay floating-point: as Currency they would lose all but four decimals.
    case 6:
        return QStringLiteral("Single");
    case 7:
    case 21:
        return QStringLiteral("Double");
    case 8:
    case 22:
    case 23:
        return QStringLiteral("DateTime");
    case 12:
        return QStringLiteral("Memo");
    case 9:
    case 11:
    case 17:
        return QStringLiteral("Blob");
    default:
        return QStringLiteral("ERROR");
    }
}

void NewField(const QString& table, const QString& column, int daoType, const QString& size,
              const std::optional<QVariant>& defaultValue, const QString& initialValue, bool notNull,
              const QString& constraint) {
    // An existing column is left as it is, so running a step again neither fails here nor changes
    // the column.
    if (FieldExists(table, column))
        return;
    const QString type = JetType(daoType, size);
    const QString upper = table.toUpper();
    const QString notNullPart = notNull ? QStringLiteral(" NOT NULL") : QString();
    QString constraintPart;
    // indeks is kept out of the SQL; it asks for a plain index, added at the end and named after
    // the column.
    if (!constraint.isEmpty() && constraint != u"indeks")
        constraintPart = QStringLiteral(" CONSTRAINT ") + column + QLatin1Char(' ') + constraint;
    SQLExecution(QStringLiteral("ALTER TABLE ") + upper + QStringLiteral(" ADD COLUMN ") + column + QLatin1Char(' ') + type +
                 notNullPart + constraintPart);
    // Looked up by the upper-cased name, the same one written into the SQL.
    dao::TableDef& tableDef = Db().TableDefs()(upper);
    dao::FieldDef& field = tableDef.Fields()(column);
    if (defaultValue)
        field.SetDefaultValue(defaultValue->isNull() ? QVariant(QStringLiteral("")) : QVariant(defaultValue->toString()));
    // Only a Text( type, that is Text or Char; zero-length values are allowed exactly when the
    // column may hold Null.
    if (type.contains(QStringLiteral("Text("))) {
        field.SetAllowZeroLength(!notNull);
        SetUnicodeComp(upper, column);
    }
    // initialValue goes into the SQL as written, so a text value must bring its own quotes.
    if (!initialValue.isEmpty())
        SQLExecution(QStringLiteral("UPDATE ") + upper + QStringLiteral(" SET ") + column + QStringLiteral(" = ") +
                     initialValue);
    if (constraint == u"indeks")
        AddIndex(upper, column, false, false, column);
}

// An existing property is set to false and then to true. A missing one is created as a Boolean
// true and appended. A failed lookup counts as missing, so a missing table or column then fails at
// the creation lines.
void SetUnicodeComp(const QString& table, const QString& column) {
    const QString name = QStringLiteral("UnicodeCompression");
    dao::PropertyPtr found;
    try {
        found = Db().TableDefs()(table).Fields()(column).Properties().Find(name);
    } catch (const std::exception&) {
        found = nullptr;
    }
    if (found) {
        found->SetValue(false);
        found->SetValue(true);
        return;
    }
    dao::FieldDef& field = Db().TableDefs()(table).Fields()(column);
    field.Properties().Append(field.CreateProperty(name, dao::dbBoolean, true));
}

// TableDefs is refreshed after the append and before AddIndex, which looks the new table up by
// name.
void CreateTable(const QString& table, const QString& keyColumn) {
    auto tableDef = Db().CreateTableDef(table);
    auto key = tableDef->CreateField(keyColumn, dao::dbLong);
    key->SetAttributes(key->Attributes() | dao::dbAutoIncrField);
    key->SetRequired(true);
    tableDef->Fields().Append(key);
    Db().TableDefs().Append(tableDef);
    Db().TableDefs().Refresh();
    AddIndex(table, keyColumn, true, true, QStringLiteral("PrimaryKey"));
}

// Two required columns, a 10-character text and an Integer; it adds no key or index and does not
// refresh TableDefs.
void CreateTableTakNie(const QString& table, const QString& nameColumn, const QString& valueColumn) {
    auto tableDef = Db().CreateTableDef(table);
    auto name = tableDef->CreateField(nameColumn, dao::dbText, 10);
    name->SetRequired(true);
    tableDef->Fields().Append(name);
    auto value = tableDef->CreateField(valueColumn, dao::dbInteger);
    value->SetRequired(true);
    tableDef->Fields().Append(value);
    Db().TableDefs().Append(tableDef);
}

// The index is created under firstColumn's name and renamed only when indexName is given. Its
// columns follow in order: first, then furtherColumns. Primary and unique are set only when true.
void AddIndex(const QString& table, const QString& firstColumn, bool primary, bool unique, const QString& indexName,
              const QStringList& furtherColumns) {
    dao::TableDef& tableDef = Db().TableDefs()(table);
    auto index = tableDef.CreateIndex(firstColumn);
    if (!indexName.isEmpty())
        index->SetName(indexName);
    index->Fields().Append(index->CreateField(firstColumn));
    for (const QString& column : furtherColumns)
        index->Fields().Append(index->CreateField(column));
    if (primary)
        index->SetPrimary(true);
    if (unique)
        index->SetUnique(true);
    tableDef.Indexes().Append(index);
}

void AddRelation(const QString& primaryTable, const QString& foreignTable, const QString& primaryColumn,
                 const QString& foreignColumn, int attributes, const QString& relationName) {
    const QString table = primaryTable.toUpper();
    const QString foreign = foreignTable.toUpper();
    const QString column = primaryColumn.toUpper();
    const QString foreignCol = foreignColumn.toUpper();
    // Without a name, MERWASTY, MERWAST_ID, PLIKI, MERWAST_ID give
    // MERWASTY_MERWAST_ID_PLIKI_MERWAST_ID, passed through MakeIdentifier.
    const QString name = !relationName.isEmpty()
                             ? relationName
                             : MakeIdentifier(table + u'_' + column + u'_' + foreign + u'_' + foreignCol);
    auto relation = Db().CreateRelation(name, table, foreign, attributes);
    auto field = relation->CreateField(column);
    field->SetForeignName(foreignCol);
    relation->Fields().Append(field);
    Db().Relations().Append(relation);
}

// dbFailOnError makes a failing statement raise an error to the running step.
void SQLExecution(const QVariant& statement) { Db().Execute(statement.toString(), dao::dbFailOnError); }

void UpdateQueries(const QString& queryName, const QString& sql) { Db().QueryDefs()(queryName).SetSQL(sql); }

void InsertQuery(const QString& queryName, const QString& sql) { Db().CreateQueryDef(queryName, sql); }

// Braces, hyphens, spaces, tabs and line breaks become underscores and the text is cut to 64
// characters. A reserved word then gets a trailing underscore, also within 64. For example, "group
// by" becomes "group_by" and "Order" becomes "Order_".
QString MakeIdentifier(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c == u'{' || c == u'}' || c == u'-' || c == u' ' || c == QChar(9) || c == QChar(10) || c == QChar(13))
            c = u'_';
    out = out.left(64);
    if (ReservedWords().contains(out.toLower()))
        out = (out + u'_').left(64);
    return out;
}

} // namespace modDataBaseManipulation
