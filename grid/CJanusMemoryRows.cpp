// In-memory rows: what the grid shows of them.
#include "grid/CJanus.h"

#include "grid/NullMarker.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXRowValues.h"

// The cells of row `rowIndex` by column key; the marker shows as an empty cell.
void CJanus::m_Janus_UnboundReadData(int rowIndex, const QByteArray& /*bookmark*/, gridex::GridEXRowValues& values) {
    gridex::GridEX* grid = m_Bound.m_Janus;
    if (!grid || rowIndex < 1 || rowIndex > Rows.Count())
        return;
    const CRowPtr& row = Rows.Item(rowIndex);
    for (int c = 1; c <= grid->Columns().Count(); ++c) {
        const QString key = grid->Columns().Item(c).Key();
        for (const CFieldPtr& field : row->Fields)
            if (field->Name.compare(key, Qt::CaseInsensitive) == 0) {
                values.SetValue(c, IsNullMarker(field->Value) ? QVariant() : field->Value);
                break;
            }
    }
}

void CJanus::Sort(bool /*Ascending*/, const QStringList& /*ColumnList*/) {}

void CJanus::UnboundRefresh(qint32 /*itemCount*/, bool /*addItems*/) {}

void CJanus::UnboundAddField(CRow& /*CurrentRow*/, const QVariant& /*v*/, const QString& /*colName*/) {}

void CJanus::UnboundRowsRemove() {}

void CJanus::UnboundInsertRow(const CRow& /*row*/, bool /*Refresh*/) {}
