// Value lists of columns and the duplicate check of a column.
#include "grid/CJanus.h"

#include "frame/basCommonErrors.h"
#include "grid/CJanusValueList.h"
#include "grid/NullMarker.h"
#include "platform/dao/DaoTypes.h"
#include "platform/gridex/GridEX.h"
#include "platform/vb/ErrObject.h"

void CJanus::AddValueList(const QString& ColumnName, const QString& BoundColumn, const QString& ListField,
                          const QString& RecordSource) {
    auto list = std::make_shared<CJanusValueList>();
    list->ColumnName = ColumnName;
    list->BoundColumn = BoundColumn;
    list->ListField = ListField;
    list->RecordSource = RecordSource;
    // The later registration of a column wins.
    if (colValueLists.Contains(ColumnName))
        colValueLists.Remove(ColumnName);
    colValueLists.Add(list, ColumnName);
}

void CJanus::FillValueLists() {
    InitDB();
    gridex::GridEX* grid = m_Bound.m_Janus;
    if (!grid || !m_Database)
        return;
    try {
        for (const CJanusValueListPtr& list : colValueLists) {
            gridex::GridEXColumn* column = grid->Columns().Find(list->ColumnName);
            if (!column)
                continue;
            dao::RecordsetPtr rs = m_Database->OpenRecordset(list->RecordSource, dao::dbOpenSnapshot);
            column->ValueList().Clear();
            for (; !rs->EOF_(); rs->MoveNext())
                column->ValueList().Add(rs->Fields(list->BoundColumn).Value(),
                                        rs->Fields(list->ListField).Value().toString());
            rs->Close();
            column->SetHasValueList(true);
        }
    } catch (...) {
        vb::Err().SetFrom(std::current_exception());
        basCommon::ReportError(GridName() + QStringLiteral(".FillValueLists_Error"));
    }
}

bool CJanus::CheckUniqueColumn(const QVariant& col, const QVariant& Value) {
    gridex::GridEX* grid = m_Bound.m_Janus;
    if (!grid)
        return false;
    const bool byIndex = col.typeId() != QMetaType::QString;
    gridex::GridEXColumn& column = byIndex ? grid->Columns().Item(col.toInt()) : grid->Columns().Item(col.toString());
    if (!UnBoundMode)
        return grid->Find(column.Index(), gridex::jgexEqual, Value);
    if (Value.toString().isEmpty() || IsNullMarker(Value))
        return false;
    for (const CRowPtr& row : Rows)
        for (const CFieldPtr& field : row->Fields)
            if (field->Name.compare(column.Key(), Qt::CaseInsensitive) == 0 &&
                gridex::SameValue(field->Value, Value))
                return true;
    return false;
}
