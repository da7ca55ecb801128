#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace dao {
class Database;
class FieldDef;
class Index;
class TableDef;
} // namespace dao

// The copy phases of the secured-database conversion: every table with its fields, indexes and
// rows, every relation and stored query of the source database, written into SecuredDatabase
// (the copy of the prepared file), and the check that the copy holds all of it.
class SecuredCopy {
public:
    // `sourcePath` is the source's file, read through "IN" by the row copies.
    SecuredCopy(dao::Database& source, dao::Database& secured, QString sourcePath);

    void CopyTables();
    void CopyRelations();
    // A query whose text reads back differently shows its name and is counted as a failure,
    // raised once every query has been copied.
    void CopyQueries();
    // Compares the copy with the source: tables, row counts, field properties, indexes with
    // their flags, relations with their attributes, query texts, and the marker table.
    void Check();

    // Called after each table's rows are copied (tests inject failures here).
    static std::function<void(const QString& table)>& AfterCopyTable();

private:
    void CopyTable(const QString& name);
    void DropTable(const QString& name);
    void copystruct(const QString& sourceName, const QString& destinationName);
    static QString StripOwner(const QString& name);
    static void TableFieldCopy(dao::FieldDef& source, dao::FieldDef& destination);
    void IndexesCopy(const QString& name);
    static void IndexCopy(dao::Index& source, dao::Index& destination);
    static void IndexFieldCopy(dao::FieldDef& source, dao::FieldDef& destination);
    void SetUnicodeComp2(const QString& table, const QString& column);

    dao::Database& source_;
    dao::Database& SecuredDatabase;
    QString sourcePath_;
};

// The tables of a database that are copied: all but the system objects.
QStringList SecuredCopyTables(dao::Database& database);
