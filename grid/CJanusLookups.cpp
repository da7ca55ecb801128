// Value lists of columns and the duplicate check of a column.
#include "grid/CJanus.h"

#include "frame/basCommonErrors.h"
#include "grid/CJanusValueList.h"
#include "grid/NullMarker.h"
#include "platform/dao/DaoTypes.h"
#include "platform/gridex/GridEX.h"
#include "platform/vb/ErrObject.h"

// Only records the request. The grid is not touched until FillValueLists runs, and that is when
// the column is looked up by this name.
void CJanus::AddValueList(const QString& ColumnName, const QString& BoundColumn, const QString& ListField,
                          const QString& RecordSource) {
    auto list = std::make_shared<CJanusValueList>();
    list->ColumnName = ColumnName;
    list->BoundColumn = BoundColumn;
    list->ListField = ListField;
    list->RecordSource = RecordSource;
    // Kept in order of registration: a later one for the same column fills it last and so wins.
    colValueLists.Add(list);
}

void CJanus::FillValueLists() {
    // Nothing to fill needs no connection (one that failed has already ended the program).
    if (colValueLists.Count() == 0)
        return;
    InitDB();
    gridex::GridEX* grid = m_Bound.m_Janus;
    if (!grid || !m_Database)
        return;
    try {
        for (const CJanusValueListPtr& list : colValueLists) {
            dao::RecordsetPtr rs = m_Database->OpenRecordset(list->RecordSource, dao::dbOpenSnapshot);
            gridex::GridEXColumn& column = grid->Columns().Item(list->ColumnName);
            // Each list clears its column before adding items. A refill therefore replaces the old
            // items, and a later list for the same column discards an earlier one's items.
            column.ValueList().Clear();
            for (; !rs->EOF_(); rs->MoveNext()) {
                const QVariant text = rs->Fields(list->ListField).Value();
                // A null display text aborts the whole fill with error 94. Lists already filled
                // stay, and this column keeps the items added so far but is not marked as having a
                // value list.
                if (text.isNull())
                    throw vb::VbError(94, QStringLiteral("Velmora"));
                column.ValueList().Add(rs->Fields(list->BoundColumn).Value(), text.toString());
            }
            rs->Close();
            // Set only after every row of the source was added, so a column that failed midway is
            // not flagged.
            column.SetHasValueList(true);
        }
    } catch (...) {
        vb::Err().SetFrom(std::current_exception());
        basCommon::ReportError(GridName() + QStringLiteral(".FillValueLists_Error"));
    }
}

// True when Value already appears in the column. Without a grid, the answer is false.
bool CJanus::CheckUniqueColumn(const QVariant& col, const QVariant& Value) {
    gridex::GridEX* grid = m_Bound.m_Janus;
    if (!grid)
        return false;
    // A string names the column by key. Any other type, for example 3 or 3.0, is converted to an
    // index.
    const bool byIndex = col.typeId() != QMetaType::QString;
    gridex::GridEXColumn& column = byIndex ? grid->Columns().Item(col.toInt()) : grid->Columns().Item(col.toString());
    if (!UnBoundMode)
        return grid->Find(column.Index(), gridex::jgexEqual, Value);
    // In unbound mode, an empty text or the null marker never counts as a duplicate.
    if (Value.toString().isEmpty() || IsNullMarker(Value))
        return false;
    // Every row is scanned, the one being edited included. A field matches by name without case,
    // so "Kod" matches a column key "KOD".
    for (const CRowPtr& row : Rows)
        for (const CFieldPtr& field : row->Fields)
            if (field->Name.compare(column.Key(), Qt::CaseInsensitive) == 0 &&
                gridex::SameValue(field->Value, Value))
                return true;
    return false;
}
