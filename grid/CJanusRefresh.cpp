// Refresh: composes the list's SQL, opens it on the instance's connection, binds it to the grid or
// loads it into in-memory rows, returns to the current row and updates sums and the no-data box.
#include "grid/CJanus.h"

#include "filters/CJanusFilter.h"

#include "frame/ErrorGuard.h"
#include "frame/basCommonDb.h"
#include "frame/basCommonErrors.h"
#include "frame/basCommonSql.h"
#include "grid/NullMarker.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/DaoTypes.h"
#include "platform/forms/Ui.h"
#include "platform/forms/XTabStrip.h"
#include "platform/gridex/GridEX.h"
#include "platform/vb/ErrObject.h"

#include <algorithm>

namespace {

constexpr int MaxLockRetries = 10;
// How many records after the current one may stand in for it when it leaves the list.
constexpr int MaxFollowers = 50;
constexpr int ErrFilterType = 3464;

// The column the current row is found again by: its key, else the column bound to that field.
gridex::GridEXColumn* RefindColumn(const CJanus& janus, const QString& name) {
    if (name.isEmpty() || !janus.Grid())
        return nullptr;
    if (gridex::GridEXColumn* column = janus.Grid()->Columns().Find(name))
        return column;
    return janus.FindColumn(name);
}

} // namespace

// One call of Refresh from step 6 on: each step runs again after a lock time-out, the others stop it.
class CJanusRefreshRun {
public:
    CJanusRefreshRun(CJanus& janus, QString sql, int firstRow, int scrollLeft)
        : j(janus), sql_(std::move(sql)), firstRow_(firstRow), scrollLeft_(scrollLeft) {}

    void Run() {
        int retries = 0;
        while (step_ != Done) {
            try {
                RunStep();
            } catch (...) {
                vb::Err().SetFrom(std::current_exception());
                // The engine's list keeps the last database failure: it speaks only for one.
                static const QList<dao::EngineError> none;
                const auto& errors =
                    vb::Err().Source.contains(QStringLiteral("DAO.")) ? dao::DBEngine::Errors() : none;
                if (errors.size() > 1 && errors.at(1).Number == dao::errLockTimeout && retries < MaxLockRetries) {
                    ++retries;
                    continue;
                }
                if (!errors.isEmpty() && errors.at(0).Number == ErrFilterType) {
                    forms::MsgBox(QStringLiteral("W jedno z pól filtra wprowadzono wartość nieodpowiedniego typu."),
                                  forms::vbCritical | forms::vbOKOnly);
                    return;
                }
                basCommon::ReportError(j.GridName() + QStringLiteral(".Refresh"));
                return;
            }
        }
    }

private:
    enum Step { Empty, Open, Key, Hold, Remember, Bind, MemoryReset, MemoryLoad, MemoryCount, End, Done };

    void RunStep() {
        gridex::GridEX& grid = *j.m_Bound.m_Janus;
        switch (step_) {
        case Empty:
            if (!j.m_Source.RecordSource.isEmpty()) {
                step_ = Open;
                return;
            }
            if (!j.NotHoldFields)
                grid.HoldFields();
            if (j.UnBoundMode)
                grid.SetItemCount(0);
            else
                grid.SetRecordset(nullptr);
            step_ = End;
            return;
        case Open: {
            if (!j.m_Database)
                throw vb::VbError(91, QStringLiteral("Velmora"));
            const bool snapshot = j.ReadOnly || j.ExecuteSQL;
            const int type = snapshot ? dao::dbOpenSnapshot : dao::dbOpenDynaset;
            const int options = snapshot ? 0 : dao::dbSeeChanges;
            // Opened in the grid's sort order, the grid reads this recordset as it is: the list's
            // query runs once for its rows.
            const QList<dao::SortName> order = j.UnBoundMode || j.UnionRecordSource ? QList<dao::SortName>()
                                                                                      : grid.SourceOrder();
            if (!order.isEmpty())
                rs_ = j.m_Database->OpenSortedRecordset(sql_, j.m_Source.Params, order, type, options);
            else if (!j.m_Source.Params.isEmpty())
                rs_ = j.m_Database->OpenRecordset(sql_, j.m_Source.Params, type, options);
            else
                rs_ = j.UnionRecordSource ? basCommon::OpenRecordsetRetry(*j.m_Database, sql_, type, options)
                                          : j.m_Database->OpenRecordset(sql_, type, options);
            step_ = Key;
            return;
        }
        case Key:
            j.FindPrimaryKey(*rs_);
            if (!j.m_Source.m_KeyColumn.isEmpty()) {
                bool present = false;
                OnErrorResumeNext([&] { present = grid.Columns().Find(j.m_Source.m_KeyColumn) != nullptr; });
                // A saved layout may have dropped the key column: it is added back, hidden.
                if (!present && grid.Columns().Count() > 0) {
                    j.m_Source.m_KeyFound = false;
                    j.FindPrimaryKey(*rs_);
                }
            }
            step_ = Hold;
            return;
        case Hold:
            if (!j.NotHoldFields)
                grid.HoldFields();
            step_ = j.UnBoundMode ? MemoryReset : Remember;
            return;
        case Remember: {
            refind_ = j.m_Source.m_RelationKey.isEmpty() ? j.m_Source.m_KeyColumn : j.m_Source.m_RelationKey;
            remembered_ = 0;
            rowBefore_ = grid.Row();
            colBefore_ = grid.Col();
            // Read from the rows shown before the new recordset is bound; a row deleted elsewhere
            // cannot be read, and its place is taken as that of any row gone from the list.
            if (grid.Row() > 0 && !refind_.isEmpty())
                OnErrorResumeNext([&] {
                    if (gridex::GridEXColumn* column = RefindColumn(j, refind_)) {
                        const QVariant v = grid.Value(column->Index());
                        if (!v.isNull())
                            remembered_ = v.toInt();
                    }
                });
            // The records after it, for when it leaves the list: rows added above shift the places,
            // and the next records may leave with it (a contract deleted with its items).
            followers_.clear();
            gridex::GridEXColumn* column = nullptr;
            OnErrorResumeNext([&] { column = RefindColumn(j, refind_); });
            if (grid.Row() > 0 && column) {
                const int last = std::min(grid.RowCount(), grid.Row() + MaxFollowers);
                OnErrorResumeNext([&] { grid.ReadAhead(grid.Row() + 1, last - grid.Row()); });
                for (int next = grid.Row() + 1; next <= last; ++next)
                    OnErrorResumeNext([&] {
                        if (grid.IsGroupItem(next))
                            return;
                        const QVariant v = grid.GetRowData(next).Value(column->Index());
                        if (!v.isNull())
                            followers_.append(v.toInt());
                    });
            }
            step_ = Bind;
            return;
        }
        case Bind: {
            grid.SetRecordset(rs_);
            if (j.m_State.m_InsideXJanus || rowBefore_ <= 0) {
                step_ = End;
                return;
            }
            // A row gone from the list (deleted, released, filtered out) leaves the person at the
            // first record after it that is still listed; with none, at the row that took its
            // place, not at the top of a list scrolled elsewhere.
            bool found = false;
            if (gridex::GridEXColumn* column = RefindColumn(j, refind_)) {
                QList<QVariant> keys;
                if (remembered_ > 0)
                    keys.append(remembered_);
                for (const qint32 key : followers_)
                    if (key > 0)
                        keys.append(key);
                found = !keys.isEmpty() && grid.FindFirstOf(column->Index(), keys);
            }
            if (!found)
                grid.SetRowAtPlace(rowBefore_);
            // And in the column the person was in: what is typed next, or F2, goes on there.
            if (colBefore_ >= 1 && colBefore_ <= grid.Columns().Count() && grid.Row() != 0 && grid.Col() != colBefore_)
                OnErrorResumeNext([&] { grid.SetCol(colBefore_); });
            step_ = End;
            return;
        }
        case MemoryReset:
            grid.SetItemCount(0);
            grid.Refetch();
            OnErrorResumeNext([&] { grid.SetRow(-1); });
            j.Rows.Clear();
            count_ = 0;
            step_ = MemoryLoad;
            return;
        case MemoryLoad:
            while (!rs_->EOF_()) {
                LoadRecord(*rs_);
                rs_->MoveNext();
            }
            step_ = MemoryCount;
            return;
        case MemoryCount:
            grid.SetItemCount(count_);
            grid.Refetch();
            step_ = End;
            return;
        case End:
            grid.RestoreFirstRow(firstRow_);
            // New rows leave the columns where the person scrolled them, with the filter box typed in.
            grid.SetScrollLeft(scrollLeft_);
            if (j.m_FilterMode == 1)
                j.PlaceFilterControls(-1, 0);
            j.CalculateSum();
            Q_EMIT j.AfterRefresh();
            grid.Refetch();
            j.PlaceNoDataCaption();
            step_ = Done;
            return;
        case Done:
            return;
        }
    }

    // One record as one in-memory row keyed by its first field's text; Null held as the marker
    // (false in a Yes/No field). The values are read before anything is added, so a retried read
    // adds nothing twice.
    void LoadRecord(dao::Recordset& rs) {
        const int fields = rs.FieldCount();
        QList<QVariant> values;
        for (int f = 0; f < fields; ++f)
            values.append(rs.Fields(f).Value());
        ++count_;
        CRowPtr row;
        for (int f = 0; f < fields; ++f) {
            dao::Field& field = rs.Fields(f);
            const QVariant& value = values.at(f);
            auto cell = std::make_shared<CField>();
            if (!value.isNull()) {
                if (!row) {
                    row = std::make_shared<CRow>();
                    j.Rows.Add(row, value.toString());
                    row->BoundText = value.toString();
                }
                row->Fields.Add(cell, field.Name());
                cell->Value = value;
            } else {
                if (!row)
                    throw vb::VbError(91, QStringLiteral("Velmora"));
                row->Fields.Add(cell, field.Name());
                cell->Value = field.Type() == dao::dbBoolean ? QVariant(false) : QVariant(NullMarker);
            }
            const int type = field.Type();
            OnErrorResumeNext([&] { j.Fields.Item(field.Name())->DBType = type; });
            cell->DBType = type;
        }
    }

    CJanus& j;
    QString sql_;
    int firstRow_;
    int scrollLeft_;
    Step step_ = Empty;
    dao::RecordsetPtr rs_;
    QString refind_;
    qint32 remembered_ = 0;
    QList<qint32> followers_;
    int rowBefore_ = 0;
    int colBefore_ = 0;
    int count_ = 0;
};

void CJanus::Refresh(bool RefreshTabs, bool /*UseDynaset*/, bool ForceUnselectedTab) {
    bool cancel = false;
    Q_EMIT BeforeRefresh(cancel);
    if (cancel || DoNotRefresh)
        return;
    if (forms::XTabStrip* tabs = m_Bound.xTab) {
        if (RefreshTabs)
            for (int i = 1; i <= tabs->Count(); ++i)
                tabs->SetTag(i, false);
        // A list on a tab that is not shown is read when its tab is chosen and found stale.
        if (tabs->SelectedIndex() != m_State.m_TabIndex && !ForceUnselectedTab)
            return;
        tabs->SetTag(m_State.m_TabIndex, true);
    }
    gridex::GridEX* grid = m_Bound.m_Janus;
    if (!grid)
        throw vb::VbError(91, QStringLiteral("Velmora"));
    m_RowHeights.Clear();
    grid->SetRowHeight(-1);
    const int firstRow = grid->FirstRow();
    const int scrollLeft = grid->ScrollLeft();

    if (CJanusFilter && !bFiltersLoaded)
        CJanusFilter->FillComboBox(false);
    QString sql = m_Source.RecordSource;
    if (!sql.isEmpty() && (m_FilterMode == 1 || CJanusFilter))
        sql = basCommon::AddWhereToUnion(sql, MakeWhere());
    sql = basCommon::AddWhereToUnion(sql, SQLFilter);

    if (m_State.m_Refreshing) {
        CJanusRefreshRun(*this, sql, firstRow, scrollLeft).Run();
        return;
    }
    m_State.m_Refreshing = true;
    m_State.m_ScrolledWhileRefreshing = false;
    CJanusRefreshRun(*this, sql, firstRow, scrollLeft).Run();
    m_State.m_Refreshing = false;
    if (m_State.m_ScrolledWhileRefreshing)
        ColumnsPlaced(false);
}
