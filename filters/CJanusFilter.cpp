/*
 * Binds a combo box of saved filters to a CJanus grid manager. FillComboBox fills it, either from
 * the filter table and its default view, both read through CJanusFilters' names, or from the items
 * cached by an earlier read. Choosing an entry goes through SelectEntry to ComboBox_Change. When
 * the grid's filter row is shown, that copies the entry's saved criteria into the row, records Id
 * and refreshes the grid. The flags filling_ and changing_ keep a fill from refreshing and keep
 * the change handling from re-entering. SetComboBox and SetCJanus attach the controls before
 * FillComboBox, and CJanus_Unload detaches everything again.
 */
#include "filters/CJanusFilter.h"

#include "filters/CJanusFilterControl.h"
#include "filters/CJanusFilterItem.h"
#include "filters/CJanusFilters.h"
#include "frame/ErrorGuard.h"
#include "grid/modJanus.h"
#include "platform/dao/DaoTypes.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEX.h"
#include "platform/vb/VbError.h"

#include <QSignalBlocker>

namespace {

// VB's Trim of a column value: Null cannot be trimmed.
QString TrimmedText(const QVariant& value) {
    // A Null filter name fails with error 94. That aborts the whole ReadFromDatabase, which leaves
    // loaded_ unset.
    if (value.isNull())
        throw vb::VbError(94, QStringLiteral("Velmora"));
    return value.toString().trimmed();
}

QString TrimmedOrEmpty(const QVariant& value) { return value.isNull() ? QString() : value.toString().trimmed(); }

// The keys of colFilters: item data 17 gives "17:".
QString ItemKey(const QVariant& itemData) { return QString::number(itemData.toInt()) + QLatin1Char(':'); }

} // namespace

void CJanusFilter::SetComboBox(QComboBox* combo) {
    // The old combo is disconnected first, so only the current combo's user choice (activated)
    // reaches ComboBox_Click.
    disconnect(comboConnection_);
    ComboBox = combo;
    if (combo)
        comboConnection_ = connect(combo, &QComboBox::activated, this, [this] { ComboBox_Click(); });
}

void CJanusFilter::SetCJanus(::CJanus* janus) {
    for (const auto& c : janusConnections_)
        disconnect(c);
    janusConnections_.clear();
    CJanus = janus;
    if (!janus)
        return;
    janusConnections_ << connect(janus, &::CJanus::AfterFilterModeChanged, this,
                                 &CJanusFilter::CJanus_AfterFilterModeChanged, Qt::DirectConnection);
    janusConnections_ << connect(janus, &::CJanus::Unload, this, &CJanusFilter::CJanus_Unload, Qt::DirectConnection);
}

QString CJanusFilter::GridName() const {
    return CJanus && CJanus->Grid() ? CJanus->Grid()->objectName() : QString();
}

void CJanusFilter::Report(const char* procedure) {
    vb::Err().SetFrom(std::current_exception());
    // Builds the module name from the grid's name, for example "jgSlowniki.FillComboBox". Report
    // must be called inside a catch, since it reads the current exception.
    const QString module = GridName() + QLatin1Char('.') + QString::fromLatin1(procedure);
    OnErrorResumeNext([&] { basCommon::ReportError(module); });
}

void CJanusFilter::SelectEntry(int index) {
    if (!ComboBox)
        return;
    {
        // Signals are blocked while the index moves. ComboBox_Change is then run directly and
        // once, whether or not the index changed.
        const QSignalBlocker quiet(ComboBox);
        ComboBox->setCurrentIndex(index);
    }
    ComboBox_Change();
}

void CJanusFilter::FillComboBox(bool bLoadFromDatabase) {
    try {
        if (!ComboBox)
            return;
        {
            const QSignalBlocker quiet(ComboBox);
            ComboBox->clear();
            // The leading entry has data -1, and CopyCriteria treats it as no saved filter. The
            // index is left at -1 so that Activate's choice is a real selection.
            ComboBox->addItem(QStringLiteral("(Wszystkie)"), -1);
            ComboBox->setCurrentIndex(-1);
        }
        if (!bLoadFromDatabase && loaded_) {
            const QSignalBlocker quiet(ComboBox);
            // The cached items are reused without a read, and their criteria are pointed at the
            // current CJanus.
            for (const auto& item : colFilters) {
                ComboBox->addItem(item->Name, item->Id);
                for (const auto& criterion : item->colFilterItems)
                    criterion->CJanus = CJanus;
            }
            ComboBox->setCurrentIndex(-1);
        } else {
            ReadFromDatabase();
        }
        // With filling_ set, the change that Activate triggers does not refresh the grid.
        filling_ = true;
        Activate();
        filling_ = false;
        if (CJanus)
            CJanus->bFiltersLoaded = true;
    } catch (...) {
        // Reset on failure too, so later user choices refresh the grid again.
        filling_ = false;
        Report("FillComboBox");
    }
}

void CJanusFilter::ReadFromDatabase() {
    colFilters.Clear();
    const ::CJanusFilters& store = *CJanusFilters;
    // The grid key and the user id go in as bound parameters.
    const QString where = QStringLiteral(" WHERE janus_nazwa = ? AND (") + store.UserDataField +
                          QStringLiteral(" = ? OR ") + store.UserDataField + QStringLiteral(" IS NULL )");
    const QVariantList params{Key, store.user_id};
    const dao::RecordsetPtr filters = modJanus::dbJanus->OpenRecordset(
        QStringLiteral("SELECT * FROM ") + store.TableName + where, params, dao::dbOpenSnapshot);
    const dao::RecordsetPtr defaults = modJanus::dbJanus->OpenRecordset(
        QStringLiteral("SELECT * FROM ") + store.ViewsName + where, params, dao::dbOpenSnapshot);
    // The first row of the defaults view, if any, gives the default filter.
    const bool hasDefault = !defaults->EOF_();
    const QVariant defaultId = hasDefault ? defaults->Fields(QStringLiteral("janus_filtr_id")).Value() : QVariant();
    for (; !filters->EOF_(); filters->MoveNext()) {
        const QVariant id = filters->Fields(QStringLiteral("janus_filtr_id")).Value();
        const QString name = TrimmedText(filters->Fields(QStringLiteral("filtr_nazwa")).Value());
        {
            const QSignalBlocker quiet(ComboBox);
            ComboBox->addItem(name, id.toInt());
            ComboBox->setCurrentIndex(-1);
        }
        auto item = std::make_shared<CJanusFilterItem>();
        item->Id = id.toInt();
        item->Name = name;
        item->Value = TrimmedOrEmpty(filters->Fields(QStringLiteral("wartoscMEMO")).Value());
        item->strWhere = TrimmedOrEmpty(filters->Fields(QStringLiteral("strWhere")).Value());
        item->CJanusFilter = this;
        item->FillFilterItems();
        if (CJanus)
            CJanus->RaiseAfterLoadFilterControls(item->colFilterItems);
        colFilters.Add(item, ItemKey(id));
        // The default is adopted only while Id is 0, so a filter already chosen survives a reload.
        if (hasDefault && Id == 0 && !defaultId.isNull() && id.toInt() == defaultId.toInt())
            Id = id.toInt();
    }
    filters->Close();
    defaults->Close();
    loaded_ = true;
}

void CJanusFilter::Activate() {
    if (!ComboBox)
        return;
    if (Id > 0) {
        // The search starts at 1, past the leading entry. If the Id is not found, no entry is
        // selected.
        for (int i = 1; i < ComboBox->count(); ++i)
            if (ComboBox->itemData(i).toInt() == Id) {
                SelectEntry(i);
                return;
            }
        return;
    }
    SelectEntry(0);
}

void CJanusFilter::ComboBox_Change() {
    if (changing_)
        return;
    changing_ = true;
    try {
        const bool ok = CJanus && CJanus->FilterMode() == 1 ? FillFilterControls() : true;
        if (ok) {
            const int index = ComboBox ? ComboBox->currentIndex() : -1;
            // Entry 0 or no entry gives Id 0; any other entry gives its item's Id through its key.
            Id = index <= 0 ? 0 : colFilters.Item(ItemKey(ComboBox->itemData(index)))->Id;
            if (!filling_ && CJanus)
                CJanus->Refresh(true, false, false);
        } else {
            // A filter that cannot be applied falls back to the leading entry. Since changing_ is
            // still set, that nested call returns at once: Id keeps its value and the grid is not
            // refreshed.
            SelectEntry(0);
        }
    } catch (...) {
        Report("ComboBox_Change");
    }
    changing_ = false;
}

bool CJanusFilter::FillFilterControls() {
    try {
        return CopyCriteria();
    } catch (...) {
        Report("FillFilterControls");
        return false;
    }
}

bool CJanusFilter::CopyCriteria() {
    // CJanus must be set; callers check this before calling.
    FilterControls& row = CJanus->colFilterControls;
    auto emptyRow = [&row] {
        for (const auto& criterion : row)
            criterion->SetValue(QString());
    };
    emptyRow();
    const int index = ComboBox ? ComboBox->currentIndex() : -1;
    const QVariant data = index >= 0 ? ComboBox->itemData(index) : QVariant(-1);
    // No selection or the leading entry leaves the row empty and succeeds.
    if (data.toInt() == -1)
        return true;
    const auto& item = colFilters.Item(ItemKey(data));
    for (const auto& saved : item->colFilterItems) {
        // Only criteria of TypeId 1 are copied. In filter mode 0 none are copied.
        if (saved->TypeId != 1 || CJanus->FilterMode() == 0)
            continue;
        // A saved criterion whose column is not in the filter row empties the row, warns the user
        // and refuses the filter.
        if (!row.Contains(saved->DataField)) {
            emptyRow();
            forms::MsgBox(QStringLiteral("W zastosowanym filtrze występuje warunek na niewidocznej w liście kolumnie ") +
                              saved->DataField + QStringLiteral(". Filtr nie może być ustawiony."),
                          forms::vbExclamation | forms::vbOKOnly);
            return false;
        }
        row.Item(saved->DataField)->SetValue(saved->Value());
    }
    return true;
}

void CJanusFilter::CJanus_AfterFilterModeChanged() {
    // Showing the filter row with a saved filter chosen copies its criteria into the new row
    // without refreshing the grid.
    if (CJanus && CJanus->FilterMode() == 1 && ComboBox && ComboBox->currentIndex() > 0)
        FillFilterControls();
}

void CJanusFilter::CJanus_Unload() {
    SetComboBox(nullptr);
    SetCJanus(nullptr);
    // Every criterion drops the grid and its controls, so no item refers to the unloading grid
    // afterwards.
    for (const auto& item : colFilters)
        for (const auto& criterion : item->colFilterItems) {
            criterion->CJanus = nullptr;
            criterion->SetCbFilter(nullptr);
            criterion->SetChkFilter(nullptr);
            criterion->SetTxtFilter(nullptr);
        }
}
