/*
 * Copies every non-system table of the source into the secured database. An existing table of the
 * same name is dropped together with its relations, the structure is rebuilt field by field, Text
 * and Memo columns get Unicode compression, and the non-foreign indexes are recreated. The rows
 * then come over in one INSERT ... SELECT that reads the source file through IN. Copy names are
 * upper-cased with the owner prefix stripped, which Check follows, and the AfterCopyTable hook
 * runs after each table's rows.
 */
#include "frame/SecuredCopy.h"

#include "frame/basCommonSql.h"
#include "platform/dao/Database.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/Relation.h"
#include "platform/dao/TableDef.h"

SecuredCopy::SecuredCopy(dao::Database& source, dao::Database& secured, QString sourcePath)
    : source_(source), SecuredDatabase(secured), sourcePath_(std::move(sourcePath)) {}

std::function<void(const QString&)>& SecuredCopy::AfterCopyTable() {
    // Empty by default; it is called only when something has been assigned to it.
    static std::function<void(const QString&)> hook;
    return hook;
}

QStringList SecuredCopyTables(dao::Database& database) {
    QStringList names;
    // Any table with the system-object bit set in its attributes is left out.
    for (const dao::TableDefPtr& table : database.TableDefs())
        if ((table->Attributes() & dao::dbSystemObject) == 0)
            names << table->Name();
    return names;
}

void SecuredCopy::CopyTables() {
    for (const QString& name : SecuredCopyTables(source_))
        CopyTable(name);
}

void SecuredCopy::CopyTable(const QString& table) {
    const QString name = table.toUpper();
    // A table left by an earlier run is dropped first, so the Append in copystruct does not meet
    // an existing name.
    if (SecuredDatabase.TableDefs().Find(name))
        DropTable(name);
    copystruct(name, name);
    // The path goes through SqlEscapeQuotes, so an apostrophe in it does not end the quoted
    // literal. With dbFailOnError, a failing insert throws instead of being passed over.
    SecuredDatabase.Execute(QStringLiteral("INSERT INTO [") + name + QStringLiteral("] SELECT * FROM [") + name +
                                QStringLiteral("] IN '") + basCommon::SqlEscapeQuotes(sourcePath_) + QStringLiteral("'"),
                            dao::dbFailOnError);
    if (AfterCopyTable())
        AfterCopyTable()(name);
}

void SecuredCopy::DropTable(const QString& name) {
    dao::Relations& relations = SecuredDatabase.Relations();
    // Walked from the end because Delete shifts the later items. Every relation that uses the
    // table on either side is removed before the table can be deleted.
    for (int i = relations.Count() - 1; i >= 0; --i) {
        const dao::Relation& relation = relations.Item(i);
        if (relation.Table().toUpper() == name || relation.ForeignTable().toUpper() == name)
            relations.Delete(relation.Name());
    }
    SecuredDatabase.TableDefs().Delete(name);
}

QString SecuredCopy::StripOwner(const QString& name) {
    // Cuts at the first point only: "DBO.KLIENCI" gives "KLIENCI", and "A.B.C" gives "B.C".
    const int point = int(name.indexOf(QLatin1Char('.')));
    return point < 0 ? name : name.mid(point + 1);
}

void SecuredCopy::copystruct(const QString& sourceName, const QString& destinationName) {
    dao::TableDef& source = source_.TableDefs()(sourceName);
    const dao::TableDefPtr destination = SecuredDatabase.CreateTableDef(StripOwner(destinationName));
    for (const dao::FieldDefPtr& field : source.Fields()) {
        const dao::FieldDefPtr copy = destination->CreateField(field->Name(), field->Type(), field->Size());
        // CreateField has already set the name, type and size; TableFieldCopy sets them again
        // along with the rest of the definition.
        TableFieldCopy(*field, *copy);
        destination->Fields().Append(copy);
    }
    SecuredDatabase.TableDefs().Append(destination);
    // Runs after Append, because SetUnicodeComp2 finds the field through the database's TableDefs
    // by name.
    for (const dao::FieldDefPtr& field : destination->Fields())
        if (field->Type() == dao::dbText || field->Type() == dao::dbMemo)
            SetUnicodeComp2(destination->Name(), field->Name());
    // Given the source name; IndexesCopy strips the owner itself for the copy.
    IndexesCopy(sourceName);
}

void SecuredCopy::TableFieldCopy(dao::FieldDef& source, dao::FieldDef& destination) {
    destination.SetAttributes(source.Attributes());
    // A Null default, an empty validation rule or an empty validation text is not set on the copy
    // at all.
    if (!source.DefaultValue().isNull())
        destination.SetDefaultValue(source.DefaultValue());
    destination.SetOrdinalPosition(source.OrdinalPosition());
    destination.SetName(source.Name());
    destination.SetRequired(source.Required());
    destination.SetSize(source.Size());
    destination.SetType(source.Type());
    if (!source.ValidationRule().isEmpty())
        destination.SetValidationRule(source.ValidationRule());
    if (!source.ValidationText().isEmpty())
        destination.SetValidationText(source.ValidationText());
    // OriginalValue, VisibleValue, Value and ValidateOnSet belong to recordset fields, which a
    // definition here does not have; ForeignName matters in relations only. AllowZeroLength
    // counts for Text and Memo; it is copied for every field so that the catalogs are alike.
    destination.SetAllowZeroLength(source.AllowZeroLength());
}

void SecuredCopy::SetUnicodeComp2(const QString& table, const QString& column) {
    dao::FieldDef& field = SecuredDatabase.TableDefs()(table).Fields()(column);
    // A Boolean property set to true, which Check requires on every Text and Memo field.
    field.Properties().Append(field.CreateProperty(QStringLiteral("UnicodeCompression"), dao::dbBoolean, true));
}

void SecuredCopy::IndexesCopy(const QString& name) {
    dao::TableDef& source = source_.TableDefs()(name);
    dao::TableDef& destination = SecuredDatabase.TableDefs()(StripOwner(name));
    for (const dao::IndexPtr& index : source.Indexes()) {
        // The relations bring back the indexes of their foreign side.
        if (index->Foreign())
            continue;
        const dao::IndexPtr copy = destination.CreateIndex(index->Name());
        IndexCopy(*index, *copy);
        // Unlike a failure ignored, a missing index would drop the copy's integrity.
        destination.Indexes().Append(copy);
    }
}

void SecuredCopy::IndexCopy(dao::Index& source, dao::Index& destination) {
    // The index fields are appended before the flags are set; the name is set again from the
    // source.
    destination.SetClustered(source.Clustered());
    for (const dao::FieldDefPtr& field : source.Fields()) {
        const dao::FieldDefPtr copy = destination.CreateField(field->Name());
        IndexFieldCopy(*field, *copy);
        destination.Fields().Append(copy);
    }
    destination.SetIgnoreNulls(source.IgnoreNulls());
    destination.SetName(source.Name());
    destination.SetPrimary(source.Primary());
    destination.SetRequired(source.Required());
    destination.SetUnique(source.Unique());
}

void SecuredCopy::IndexFieldCopy(dao::FieldDef& source, dao::FieldDef& destination) {
    destination.SetAttributes(source.Attributes());
    destination.SetName(source.Name());
}
