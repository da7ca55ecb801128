/*
 * Stores the field in the row's collection and sets its Name only once it is stored; a null field
 * fails with error 91.
 */
#include "grid/CFields.h"

CFieldPtr CFields::Add(CFieldPtr field, const QString& name) {
    if (!field)
        throw vb::VbError(91, QStringLiteral("Velmora"));
    items_.Add(field, name);
    field->Name = name;
    return field;
}
