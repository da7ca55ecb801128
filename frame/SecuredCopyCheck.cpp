/*
 * Compares the secured copy with its source once the copy phases are done, and throws on the first
 * difference with a message that names it. Each copied table is looked up under the name CopyTable
 * gives it, upper-cased with any owner prefix stripped. Its fields, its non-foreign indexes and
 * its row count are compared. Relations and queries are then matched by name, and the marker table
 * must exist in the copy.
 */
#include "frame/SecuredCopy.h"

#include "platform/dao/Database.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Relation.h"
#include "platform/dao/TableDef.h"
#include "platform/vb/VbError.h"

namespace {

[[noreturn]] void Differs(const QString& what) {
    throw vb::VbError(5, QStringLiteral("frmMain"), QStringLiteral("Kopia bazy różni się od oryginału: ") + what);
}

qint64 RowCount(dao::Database& database, const QString& table) {
    dao::RecordsetPtr rs = database.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM [") + table + QStringLiteral("]"),
                                                  dao::dbOpenSnapshot);
    const qint64 count = rs->Fields(0).Value().toLongLong();
    rs->Close();
    return count;
}

bool UnicodeCompressed(dao::FieldDef& field) {
    const dao::PropertyPtr p = field.Properties().Find(QStringLiteral("UnicodeCompression"));
    // A missing UnicodeCompression property counts as not compressed.
    return p && p->Value().toBool();
}

void CheckFields(dao::TableDef& source, dao::TableDef& copy) {
    for (const dao::FieldDefPtr& f : source.Fields()) {
        const dao::FieldDefPtr c = copy.Fields().Find(f->Name());
        const QString what = source.Name() + QLatin1Char('.') + f->Name();
        if (!c)
            Differs(QStringLiteral("brak pola ") + what);
        // A Text or Memo field must carry UnicodeCompression in the copy, as copystruct sets it;
        // the source's own setting is not compared.
        const bool text = f->Type() == dao::dbText || f->Type() == dao::dbMemo;
        // Only the source's fields are walked, so a field that exists only in the copy is not
        // reported. The default values are compared as text.
        if (c->Type() != f->Type() || c->Size() != f->Size() || c->Attributes() != f->Attributes() ||
            c->Required() != f->Required() || c->AllowZeroLength() != f->AllowZeroLength() ||
            c->DefaultValue().toString() != f->DefaultValue().toString() || c->ValidationRule() != f->ValidationRule() ||
            c->ValidationText() != f->ValidationText() || (text && !UnicodeCompressed(*c)))
            Differs(QStringLiteral("właściwości pola ") + what);
    }
}

QStringList IndexFields(dao::Index& index) {
    QStringList fields;
    for (const dao::FieldDefPtr& f : index.Fields())
        fields << f->Name().toUpper() + QLatin1Char(':') + QString::number(f->Attributes());
    return fields;
}

void CheckIndexes(dao::TableDef& source, dao::TableDef& copy) {
    for (const dao::IndexPtr& i : source.Indexes()) {
        // Skipped because IndexesCopy leaves foreign indexes out and the relations bring them
        // back.
        if (i->Foreign())
            continue;
        const dao::IndexPtr c = copy.Indexes().Find(i->Name());
        if (!c || c->Primary() != i->Primary() || c->Unique() != i->Unique() || c->IgnoreNulls() != i->IgnoreNulls() ||
            c->Required() != i->Required() || IndexFields(*c) != IndexFields(*i))
            Differs(QStringLiteral("indeks ") + source.Name() + QLatin1Char('.') + i->Name());
    }
}

QStringList RelationFields(dao::Relation& relation) {
    QStringList fields;
    for (const dao::FieldDefPtr& f : relation.Fields())
        fields << f->Name().toUpper() + QLatin1Char('=') + f->ForeignName().toUpper();
    return fields;
}

} // namespace

void SecuredCopy::Check() {
    for (const QString& name : SecuredCopyTables(source_)) {
        dao::TableDef& source = source_.TableDefs()(name);
        // The same upper-casing and owner stripping that CopyTable and copystruct apply when they
        // create the table.
        const dao::TableDefPtr copy = SecuredDatabase.TableDefs().Find(StripOwner(name.toUpper()));
        if (!copy)
            Differs(QStringLiteral("brak tabeli ") + name);
        CheckFields(source, *copy);
        CheckIndexes(source, *copy);
        // The copy is counted under its own catalog name, which can differ from the source name by
        // case and owner prefix.
        if (RowCount(source_, name) != RowCount(SecuredDatabase, copy->Name()))
            Differs(QStringLiteral("liczba wierszy tabeli ") + name);
    }
    for (const dao::RelationPtr& r : source_.Relations()) {
        const dao::RelationPtr c = SecuredDatabase.Relations().Find(r->Name());
        // Table names are compared without regard to case; the attributes must match exactly.
        if (!c || c->Table().compare(r->Table(), Qt::CaseInsensitive) != 0 ||
            c->ForeignTable().compare(r->ForeignTable(), Qt::CaseInsensitive) != 0 || c->Attributes() != r->Attributes() ||
            RelationFields(*c) != RelationFields(*r))
            Differs(QStringLiteral("relacja ") + r->Name());
    }
    for (const dao::QueryDefPtr& q : source_.QueryDefs()) {
        const dao::QueryDefPtr c = SecuredDatabase.QueryDefs().Find(q->Name());
        // The text is compared exactly here, while CopyQueries compares it trimmed and
        // upper-cased, so a difference only in case or surrounding spaces passes there and fails
        // here.
        if (!c || c->SQL() != q->SQL())
            Differs(QStringLiteral("zapytanie ") + q->Name());
    }
    // Looked up by this exact name only; nothing about the marker table is compared with the
    // source.
    if (!SecuredDatabase.TableDefs().Find(QStringLiteral("ZABEZPIECZONA")))
        Differs(QStringLiteral("brak tabeli ZABEZPIECZONA"));
}
