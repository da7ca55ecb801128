// Work on a row starts only on a record that is still stored: another workstation may have deleted
// it since the list read it.
#include "grid/CJanus.h"

#include "frame/ErrorGuard.h"
#include "frame/StoredRecord.h"
#include "platform/dao/Field.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXModel.h"

#include <QTimer>

bool CJanus::CurrentRowStored() {
    if (CurrentRowFoundStored())
        return true;
    StoredRecord::TellDeleted();
    Refresh(true, false, false);
    m_State.m_GoneJustTold = true;
    QTimer::singleShot(0, this, [this] { m_State.m_GoneJustTold = false; });
    return false;
}

// Asked on the list's own connection, by the key of the row as the list shows it, in the table that
// key belongs to. Rows held in memory, group rows and a list without a key are not asked about.
bool CJanus::CurrentRowFoundStored() const {
    gridex::GridEX* grid = m_Bound.m_Janus;
    if (!grid || UnBoundMode || grid->DataMode() != gridex::jgexDMBound || !m_Database)
        return true;
    const dao::RecordsetPtr rs = grid->Recordset();
    const int row = grid->Row();
    if (!rs || row <= 0 || grid->Model().RowKind(row) != gridex::jgexRowTypeRecord ||
        m_Source.m_KeyColumn.isEmpty())
        return true;
    QString table, key;
    QVariant id;
    OnErrorResumeNext([&] {
        gridex::GridEXColumn* column = grid->Columns().Find(m_Source.m_KeyColumn);
        if (!column)
            column = FindColumn(m_Source.m_KeyColumn);
        if (!column)
            return;
        id = grid->Value(column->Index());
        const dao::Field& field = rs->Fields(column->DataField());
        table = field.SourceTable();
        key = field.SourceField();
    });
    if (table.isEmpty() || key.isEmpty() || !id.isValid() || id.isNull())
        return true;
    return StoredRecord::IsStored(*m_Database, table, key, id);
}
