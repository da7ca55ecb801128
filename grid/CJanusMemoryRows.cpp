// In-memory rows: what the grid shows of them, the checks and storing of edited rows and cells,
// and the row interface the windows fill them through.
#include "grid/CJanus.h"

#include "frame/ErrorGuard.h"
#include "frame/basCommonErrors.h"
#include "grid/NullMarker.h"
#include "grid/RegionalValue.h"
#include "grid/modJanus.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXRowValues.h"
#include "platform/vb/VbText.h"

#include <exception>

namespace {

enum class TypeGroup { None, Date, Number, Currency };

TypeGroup GroupOf(qint32 dbType) {
    switch (dbType) {
    case 8:  // date
    case 23: // time stamp
        return TypeGroup::Date;
    case 4: // long
    case 6: // single
    case 7: // double
    case 19: // numeric
    case 20: // decimal
        return TypeGroup::Number;
    case 5:
        return TypeGroup::Currency;
    default:
        return TypeGroup::None;
    }
}

// The message for a value that does not fit its column's group, or an empty text when it fits.
QString Refusal(TypeGroup group, const QVariant& v, const QString& caption) {
    if (group == TypeGroup::Date && !RegionalValue::IsDate(v))
        return QStringLiteral("Wartość w polu ") + caption + QStringLiteral(" musi być datą !");
    if ((group == TypeGroup::Number || group == TypeGroup::Currency) && !RegionalValue::Number(v))
        return QStringLiteral("Wartość w polu ") + caption + QStringLiteral(" musi być wartością numeryczną !");
    return QString();
}

// OnErrorReport under the name `name()` gives; the name is made only when there is a failure to
// report (rows are filled field by field, thousands of calls per window).
template <typename Name, typename Body>
bool OnErrorReportAs(Name&& name, Body&& body) {
    std::exception_ptr failure;
    try {
        body();
        return true;
    } catch (...) {
        failure = std::current_exception();
    }
    const QByteArray proc = name().toUtf8();
    return OnErrorReport(proc.constData(), [&] { std::rethrow_exception(failure); });
}

// A failure of a grid notification: only the error's description, OK, no icon.
void ShowFailure() {
    forms::MsgBox(basCommon::GetErrorDescription(), forms::vbOKOnly);
}

} // namespace

void CJanus::BindMemoryRowsAndSums(gridex::GridEX* Grid) {
    Connect(connect(Grid, &gridex::GridEX::UnboundUpdate, this, &CJanus::StoreUnboundRow, Qt::DirectConnection));
    Connect(connect(Grid, &gridex::GridEX::BeforeColUpdate, this, &CJanus::CheckUnboundCell, Qt::DirectConnection));
    Connect(connect(Grid, &gridex::GridEX::UnboundAddNew, this, &CJanus::m_Janus_UnboundAddNew,
                    Qt::DirectConnection));
    Connect(connect(Grid, &gridex::GridEX::UnboundDelete, this, &CJanus::m_Janus_UnboundDelete,
                    Qt::DirectConnection));
    Connect(connect(Grid, &gridex::GridEX::ColResize, this, &CJanus::m_Janus_ColResize, Qt::DirectConnection));
    Connect(connect(Grid, &gridex::GridEX::AfterUpdate, this, &CJanus::m_Janus_AfterUpdate));
    Connect(connect(Grid, &gridex::GridEX::ColumnsScrolled, this, [this] { ColumnsPlaced(false); }));
    Connect(connect(Grid, &gridex::GridEX::ColMoved, this, [this] { ColumnsPlaced(false); }));
    Connect(connect(Grid, &gridex::GridEX::ColumnsChanged, this, [this] { ColumnsPlaced(true); }));
}

QString CJanus::WindowName() const {
    if (m_Bound.Form)
        return m_Bound.Form->objectName();
    gridex::GridEX* grid = m_Bound.m_Janus;
    return grid && grid->window() ? grid->window()->objectName() : QString();
}

void CJanus::m_Janus_UnboundReadData(int rowIndex, const QByteArray& /*bookmark*/, gridex::GridEXRowValues& values) {
    ServeUnboundRow(rowIndex, values);
}

// The cells of row `rowIndex` by column; the marker shows as an empty cell, a missing field too.
void CJanus::ServeUnboundRow(int rowIndex, gridex::GridEXRowValues& values) {
    gridex::GridEX* grid = m_Bound.m_Janus;
    if (!grid || rowIndex < 1 || rowIndex > Rows.Count())
        return;
    const CRowPtr& row = Rows.Item(rowIndex);
    for (int c = 1; c <= grid->Columns().Count(); ++c) {
        const gridex::GridEXColumn& column = grid->Columns().Item(c);
        OnErrorResumeNext([&] {
            const QVariant& keyed = row->Fields.Item(column.Key())->Value;
            // A column without a data field shows the field of its key.
            const QString& field = column.DataField();
            values.SetValue(column.Index(), IsNullMarker(keyed)    ? QVariant()
                                            : field.isEmpty() ? keyed
                                                              : row->Fields.Item(field)->Value);
        });
    }
}

// Every column of the row is checked before any is stored, so a refused row keeps all its old
// values and the sums stay.
void CJanus::StoreUnboundRow(int rowIndex, const QByteArray& /*bookmark*/, gridex::GridEXRowValues& values) {
    try {
        gridex::GridEX* grid = m_Bound.m_Janus;
        if (!grid)
            return;
        const CRowPtr& row = Rows.Item(rowIndex);
        QList<std::pair<CFieldPtr, QVariant>> stores;
        for (int c = 1; c <= grid->Columns().Count(); ++c) {
            const gridex::GridEXColumn& column = grid->Columns().Item(c);
            const QVariant v = values.Value(column.Index());
            if (!v.isNull() && !RegionalValue::Text(v).isEmpty()) {
                const QString refusal = Refusal(GroupOf(Fields.Item(column.Key())->DBType), v, column.Caption());
                if (!refusal.isEmpty()) {
                    forms::MsgBox(refusal, forms::vbInformation | forms::vbOKOnly);
                    return;
                }
            }
            stores.append({row->Fields.Item(column.Key()), v.isNull() ? QVariant(NullMarker) : v});
        }
        for (const auto& [field, v] : stores)
            field->Value = v;
        CalculateSum();
    } catch (...) {
        vb::Err().SetFrom(std::current_exception());
        ShowFailure();
    }
}

void CJanus::CheckUnboundCell(int rowIndex, int colIndex, const QVariant& /*oldValue*/, bool& Cancel) {
    gridex::GridEX* grid = m_Bound.m_Janus;
    if (!grid || grid->DataMode() != gridex::jgexUnbound)
        return;
    OnErrorResumeNext([&] {
        const QVariant v = grid->Value(colIndex);
        if (v.isNull() || vb::Trim(RegionalValue::Text(v)).isEmpty())
            return;
        const gridex::GridEXColumn& column = grid->Columns().Item(colIndex);
        qint32 type = 0;
        OnErrorResumeNext([&] { type = Fields.Item(column.Key())->DBType; });
        if (type == 0)
            OnErrorResumeNext([&] { type = Rows.Item(rowIndex)->Fields.Item(column.Key())->DBType; });
        const TypeGroup group = GroupOf(type);
        const QString refusal = Refusal(group, v, column.Caption());
        if (!refusal.isEmpty()) {
            forms::MsgBox(refusal, forms::vbInformation | forms::vbOKOnly);
            Cancel = true;
            return;
        }
        if (group == TypeGroup::Currency)
            grid->SetValue(colIndex, modJanus::TruncateTo2Decimals(*RegionalValue::Number(v)));
    });
}

// A row added in the grid: one field per column, named by the column key, with the entered value.
void CJanus::m_Janus_UnboundAddNew(const QByteArray& /*newBookmark*/, gridex::GridEXRowValues& values) {
    try {
        gridex::GridEX* grid = m_Bound.m_Janus;
        if (!grid)
            return;
        auto row = std::make_shared<CRow>();
        for (int c = 1; c <= grid->Columns().Count(); ++c) {
            const gridex::GridEXColumn& column = grid->Columns().Item(c);
            auto field = std::make_shared<CField>();
            const QVariant v = values.Value(column.Index());
            if (!v.isNull() && !(v.typeId() == QMetaType::QString && v.toString().isEmpty()))
                field->Value = v;
            row->Fields.Add(field, column.Key());
        }
        Rows.Add(row);
        CalculateSum();
    } catch (...) {
        vb::Err().SetFrom(std::current_exception());
        ShowFailure();
    }
}

void CJanus::m_Janus_UnboundDelete(int rowIndex, const QByteArray& /*bookmark*/) {
    try {
        Rows.Remove(rowIndex);
        CalculateSum();
    } catch (...) {
        vb::Err().SetFrom(std::current_exception());
        ShowFailure();
    }
}

void CJanus::UnboundRefresh(qint32 itemCount, bool addItems) {
    const QByteArray proc = (WindowName() + QStringLiteral(".UnboundRefresh")).toUtf8();
    OnErrorReport(proc.constData(), [&] {
        gridex::GridEX* grid = m_Bound.m_Janus;
        if (!grid)
            return;
        grid->SetItemCount(addItems ? grid->ItemCount() + itemCount : itemCount);
        grid->HoldFields();
        grid->ReBind(true);
        PlaceNoDataCaption();
    });
}

void CJanus::UnboundAddField(CRow& CurrentRow, const QVariant& v, const QString& colName) {
    OnErrorReportAs([this] { return WindowName() + QStringLiteral(".UnboundAddField"); }, [&] {
        auto field = std::make_shared<CField>();
        field->Value = v;
        CurrentRow.Fields.Add(field, colName);
    });
}

// Not limited to 32,767 rows.
void CJanus::UnboundRowsRemove() {
    const QByteArray proc = (WindowName() + QStringLiteral(".UnboundRowsRemove")).toUtf8();
    OnErrorReport(proc.constData(), [&] {
        Rows.Clear();
    });
}

void CJanus::UnboundInsertRow(const CRow& row, bool Refresh) {
    OnErrorReportAs([this] { return WindowName() + QStringLiteral(".UnboundInsertRow"); }, [&] {
        auto added = std::make_shared<CRow>();
        Rows.Add(added);
        for (const CFieldPtr& field : row.Fields)
            UnboundAddField(*added, field->Value, field->Name);
        if (Refresh)
            UnboundRefresh(1, true);
    });
}

void CJanus::UnboundInsertRow(CRow&& row, bool Refresh) {
    OnErrorReportAs([this] { return WindowName() + QStringLiteral(".UnboundInsertRow"); }, [&] {
        Rows.Add(std::make_shared<CRow>(std::move(row)));
        if (Refresh)
            UnboundRefresh(1, true);
    });
}
