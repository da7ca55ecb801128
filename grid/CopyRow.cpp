/*
 * Makes deep copies of in-memory rows: each field is copy-constructed into a new CField, so
 * editing the copy leaves the source unchanged.
 */
#include "grid/CopyRow.h"

CFields CopyFields(const CFields& source) {
    CFields copy;
    for (const CFieldPtr& field : source) {
        auto twin = std::make_shared<CField>(*field);
        copy.Add(twin, field->Name);
    }
    return copy;
}

CRowPtr CopyRow(const CRow& source) {
    auto copy = std::make_shared<CRow>();
    copy->BoundText = source.BoundText;
    copy->Fields = CopyFields(source.Fields);
    return copy;
}
