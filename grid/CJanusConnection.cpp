// The grid manager's connection, record source, master/detail limiting and key column.
#include "grid/CJanus.h"

#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/basCommonErrors.h"
#include "grid/modJanus.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/TableDef.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEX.h"
#include "platform/navigator/Data.h"
#include "platform/vb/ErrObject.h"

#include <QToolBar>
#include <cmath>
#include <limits>

namespace {

// Name of the shared workspace, used when a grid has no WorkSpaceName of its own; InitDB also uses
// it for the common connection.
const QString JanusWorkspaceName = QStringLiteral("JanusWorkspace");

// A value read as a 32-bit whole number as CLng does (halves to even); false when it is none.
bool ToLong(const QVariant& value, qint32& result) {
    // A null or invalid variant yields false, and MasterData_Reposition then treats the master key
    // as 0.
    if (value.isNull() || !value.isValid())
        return false;
    bool ok = false;
    double number = 0;
    // Strings are trimmed and a decimal comma becomes a point, so "12,5" parses as 12.5 and then
    // rounds to 12.
    if (value.typeId() == QMetaType::QString) {
        QString text = value.toString().trimmed();
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        number = text.toDouble(&ok);
    } else {
        number = value.toDouble(&ok);
    }
    if (!ok || !std::isfinite(number))
        return false;
    // nearbyint follows the current rounding mode, by default to nearest with halves to even: 2.5
    // gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(number);
    // A value outside the qint32 range reports false instead of wrapping around.
    if (rounded < std::numeric_limits<qint32>::min() || rounded > std::numeric_limits<qint32>::max())
        return false;
    result = static_cast<qint32>(rounded);
    return true;
}

// The grid managers on the common connection, given it again when it was reopened.
QList<QPointer<CJanus>>& CommonUsers() {
    // Function-local static, built on the first call; it holds QPointers, so destroyed grids
    // become nulls that InitDB prunes.
    static QList<QPointer<CJanus>> users;
    return users;
}

// Handed to RegisterCommonConnection: opens a new workspace and database with the program's
// account, stores them in the modJanus globals, then calls InitDB on each living user so it takes
// the new pair.
void OpenCommon() {
    dao::WorkspacePtr workspace =
        dao::DBEngine::CreateWorkspace(JanusWorkspaceName, MainModule::strDBUser, MainModule::strDBPassword);
    dao::DatabasePtr database = workspace->OpenDatabase(MainModule::strDBPath);
    modJanus::wsJanus = workspace;
    modJanus::dbJanus = database;
    for (const QPointer<CJanus>& janus : std::as_const(CommonUsers()))
        if (janus)
            janus->InitDB();
}

} // namespace

void CJanus::InitDB() {
    // A named grid looks up its workspace only when it has none yet; a failed lookup is swallowed
    // and leaves m_Workspace empty, so the code below creates one.
    if (!WorkSpaceName.isEmpty()) {
        if (!m_Workspace)
            OnErrorResumeNext([&] { m_Workspace = modJanus::FindWorkspace(WorkSpaceName); });
    } else {
        // Without a name the grid takes the common pair, which is still empty on first use, and
        // registers itself once so OpenCommon can give it a reopened connection.
        m_Workspace = modJanus::wsJanus;
        m_Database = modJanus::dbJanus;
        // Dropping the nulls of destroyed grids first keeps the list from growing with dead
        // entries.
        CommonUsers().removeAll(nullptr);
        if (!CommonUsers().contains(this))
            CommonUsers().append(this);
    }
    // A workspace already in hand ends the call; only a missing one goes on to open a connection.
    if (m_Workspace)
        return;
    try {
        const QString name = WorkSpaceName.isEmpty() ? JanusWorkspaceName : WorkSpaceName;
        // The account of the program's connection; the password stays in memory.
        dao::WorkspacePtr workspace =
            dao::DBEngine::CreateWorkspace(name, MainModule::strDBUser, MainModule::strDBPassword);
        dao::DatabasePtr database = workspace->OpenDatabase(MainModule::strDBPath);
        // A null database is raised as error 91 so the catch below handles it like any other open
        // failure.
        if (!database)
            throw vb::VbError(91, QStringLiteral("Velmora"));
        m_Workspace = workspace;
        m_Database = database;
        // The first common opener publishes its pair and registers OpenCommon for reopening; a
        // named workspace is added to modJanus so later grids with the same name find it.
        if (WorkSpaceName.isEmpty()) {
            modJanus::wsJanus = m_Workspace;
            modJanus::dbJanus = m_Database;
            modJanus::RegisterCommonConnection(OpenCommon);
        } else {
            modJanus::AddWorkspace(m_Workspace);
        }
    } catch (...) {
        // Any failure clears both handles, reports the connection error (a failure while reporting
        // is ignored) and ends the program with code 1.
        vb::Err().SetFrom(std::current_exception());
        m_Workspace.reset();
        m_Database.reset();
        OnErrorResumeNext([&] {
            basCommon::ReportError(GridName() + QStringLiteral(".Refresh"),
                                   QStringLiteral("Błąd połączenia JanusGrid z bazą danych. Program kończy działanie !"));
        });
        forms::EndProgram(1);
    }
}

void CJanus::SetRecordSource(const QVariant& value) {
    const QString text = value.toString();
    // StaticRecordSource is replaced only while RecordSource is empty, that is on the first
    // assignment or after MasterData_Reposition cleared it for a missing master key.
    if (m_Source.RecordSource.isEmpty())
        m_Source.StaticRecordSource = text;
    m_Source.RecordSource = text;
    // Every plain assignment drops earlier parameters; the two-argument overload sets them again
    // afterwards.
    m_Source.Params.clear();
}

void CJanus::SetRecordSource(const QVariant& value, const QVariantList& params) {
    SetRecordSource(value);
    m_Source.Params = params;
}

void CJanus::SetRelation(const QString& strForm, const QString& DataField) {
    m_Source.m_RelationForm = strForm;
    m_Source.m_RelationKey = DataField;
    // The toolbar is redrawn in the current mode only when one is bound.
    if (m_Bound.Toolbar)
        SetToolbarMode(m_State.m_Mode);
}

void CJanus::MasterRefresh() { MasterData_Reposition(); }

void CJanus::MasterData_Reposition() {
    try {
        // A grid without DataField is not a detail list, so nothing changes.
        if (DataField.trimmed().isEmpty())
            return;
        qint32 masterKey = 0;
        // A missing recordset, no current record or any failure reading the field leaves masterKey
        // at 0.
        OnErrorResumeNext([&] {
            if (m_Bound.MasterData && m_Bound.MasterData->Recordset() && m_Bound.MasterData->HasCurrentRecord())
                if (!ToLong(m_Bound.MasterData->Recordset()->Fields(DataField).Value(), masterKey))
                    masterKey = 0;
        });
        // Always rebuilt from the base SQL with the key as a whole number: conditions never pile up.
        if (masterKey <= 0) {
            // With no master key the source is emptied, so the refresh shows no rows.
            m_Source.RecordSource.clear();
        } else {
            // Example: base "SELECT * FROM Pos WHERE Typ=1", SourceTable "Pos", DataField "DocId"
            // and key 42 give "SELECT * FROM Pos WHERE Typ=1 AND Pos.DocId = 42"; AND is chosen
            // whenever the text contains WHERE anywhere, ignoring case.
            const QString& base = m_Source.StaticRecordSource;
            m_Source.RecordSource = base +
                                    (base.toUpper().contains(QStringLiteral("WHERE")) ? QStringLiteral(" AND ")
                                                                                       : QStringLiteral(" WHERE ")) +
                                    (SourceTable.isEmpty() ? QString() : SourceTable + QStringLiteral(".")) +
                                    DataField + QStringLiteral(" = ") + QString::number(masterKey);
        }
        Refresh(true, false, false);
        gridex::GridEX* grid = m_Bound.m_Janus;
        // In unbound mode an empty source, in bound mode an empty result, switches off adding and
        // editing in the grid.
        if (grid && (UnBoundMode ? m_Source.RecordSource.isEmpty() : !HasRows())) {
            grid->SetAllowAddNew(false);
            grid->SetAllowEdit(false);
        }
    } catch (...) {
        // Errors are shown in a message box with their description instead of being passed on.
        vb::Err().SetFrom(std::current_exception());
        forms::MsgBox(QStringLiteral("Reposition Error : ") + basCommon::GetErrorDescription(), forms::vbOKOnly);
    }
}

gridex::GridEXColumn* CJanus::FindColumn(const QVariant& DataField) const {
    // Columns are numbered from 1 and matched on DataField ignoring case; the first match wins,
    // and an unbound grid or no match gives nullptr.
    if (!m_Bound.m_Janus)
        return nullptr;
    const QString wanted = DataField.toString().toUpper();
    const gridex::GridEXColumns& columns = m_Bound.m_Janus->Columns();
    for (int i = 1; i <= columns.Count(); ++i)
        if (columns.Item(i).DataField().toUpper() == wanted)
            return &columns.Item(i);
    return nullptr;
}

void CJanus::FindPrimaryKey(dao::Recordset& rec) {
    // Unbound grids never search; otherwise the search runs once, or on every call when
    // AutoPrimary is set.
    if (UnBoundMode || (m_Source.m_KeyFound && !AutoPrimary))
        return;
    try {
        if (!m_Database)
            return;
        for (int f = 0; f < rec.FieldCount(); ++f) {
            const QString table = rec.Fields(f).SourceTable();
            // Fields without a source table, or whose table is not in TableDefs, are skipped.
            if (table.isEmpty())
                continue;
            const auto tableDef = m_Database->TableDefs().Find(table);
            if (!tableDef)
                continue;
            dao::Indexes& indexes = tableDef->Indexes();
            for (int i = 0; i < indexes.Count(); ++i) {
                dao::Index& index = indexes.Item(i);
                // The first primary index with at least one field wins, and only its first field
                // becomes the key column, so a composite key yields its leading field.
                if (!index.Primary() || index.Fields().Count() == 0)
                    continue;
                m_Source.m_KeyColumn = index.Fields().Item(0).Name();
                m_Source.m_KeyFound = true;
                gridex::GridEX* grid = m_Bound.m_Janus;
                // A grid without columns builds them from the recordset's fields, key included.
                if (grid && grid->Columns().Count() > 0 && !FindColumn(m_Source.m_KeyColumn)) {
                    gridex::GridEXColumn& column =
                        grid->Columns().Add(m_Source.m_KeyColumn, gridex::jgexText, gridex::jgexEditTextBox,
                                            m_Source.m_KeyColumn);
                    column.SetDataField(m_Source.m_KeyColumn);
                    column.SetVisible(false);
                }
                // The search ends at the first key found; later fields are not examined.
                return;
            }
        }
    } catch (...) {
        vb::Err().SetFrom(std::current_exception());
        // Failures are reported under Janus.FindPrimaryKey instead of being passed to the caller.
        OnErrorResumeNext([] { basCommon::ReportError(QStringLiteral("Janus.FindPrimaryKey")); });
    }
}
