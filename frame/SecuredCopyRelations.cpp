/*
 * Recreates each relation of the source in the secured copy with the same name, tables, attributes
 * and field pairs; both tables must already exist in the copy.
 */
#include "frame/SecuredCopy.h"

#include "platform/dao/Database.h"
#include "platform/dao/Relation.h"

void SecuredCopy::CopyRelations() {
    for (const dao::RelationPtr& relation : source_.Relations()) {
        const dao::RelationPtr copy = SecuredDatabase.CreateRelation(relation->Name(), relation->Table(),
                                                                     relation->ForeignTable(), relation->Attributes());
        for (const dao::FieldDefPtr& field : relation->Fields()) {
            const dao::FieldDefPtr f = copy->CreateField(field->Name());
            f->SetForeignName(field->ForeignName());
            // The fields are appended before the relation itself is appended to the database.
            copy->Fields().Append(f);
        }
        // A relation left out would drop the copy's integrity: its failure stops the conversion.
        SecuredDatabase.Relations().Append(copy);
    }
}
