/*
 * Turns one filter criterion into one SQL condition and binds the criterion to the filter row's
 * controls. Each setter detaches the old control before binding the new one, through an event
 * filter for the text box or through a click or choice signal. MakeWhere reads Value and lets the
 * grid manager adjust the column and text before the condition is built and see the condition
 * after. It builds the condition from the grid column's value list when the column has one, else
 * from the field's DAO type through FilterCriterion. Key releases, the picker button and the combo
 * choice each end by rerunning the list's cmdDefault_Click.
 */
#include "filters/CJanusFilterControl.h"

#include "filters/FilterCriterion.h"
#include "filters/dlgJanusSelect.h"
#include "filters/dlgJanusSelectDate.h"
#include "platform/forms/Ui.h"
#include "frame/ErrorGuard.h"
#include "frame/ProgramClock.h"
#include "frame/ProgramValues.h"
#include "grid/CJanus.h"
#include "grid/modJanus.h"
#include "platform/dao/DaoTypes.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/KeyPresses.h"
#include "platform/gridex/GridEX.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The record source cut before its condition or order, with a condition that selects nothing.
QString Probe(const QString& source) {
    // Upper-cased only so the search ignores case; the cut is at the first " WHERE ", else at "
    // ORDER BY ". Example: "SELECT * FROM t ORDER BY a" gives "SELECT * FROM t WHERE 1 = 2", which
    // opens with no rows and is used only to read field types.
    const QString upper = source.toUpper();
    qsizetype cut = upper.indexOf(QStringLiteral(" WHERE "));
    if (cut < 0)
        cut = upper.indexOf(QStringLiteral(" ORDER BY "));
    return (cut >= 0 ? source.left(cut) : source) + QStringLiteral(" WHERE 1 = 2");
}

} // namespace

std::shared_ptr<CJanusFilterControl> CJanusFilterControl::Create() {
    // The deleter detaches the text box, button and combo, removing the event filter and
    // connections, before deleteLater, so no bound signal reaches the criterion between its
    // release and its deletion.
    return std::shared_ptr<CJanusFilterControl>(new CJanusFilterControl, [](CJanusFilterControl* criterion) {
        criterion->SetTxtFilter(nullptr);
        criterion->SetCmdFilter(nullptr);
        criterion->SetCbFilter(nullptr);
        criterion->deleteLater();
    });
}

// A null box only unbinds the old one.
void CJanusFilterControl::SetTxtFilter(QLineEdit* box) {
    if (txtFilter_) {
        txtFilter_->removeEventFilter(this);
        disconnect(txtFilter_, nullptr, this, nullptr);
    }
    txtFilter_ = box;
    if (!box)
        return;
    box->installEventFilter(this);
    forms::KeyPresses::Watch(); // the box's key-up handler reads its keys there
}

void CJanusFilterControl::SetCmdFilter(QPushButton* button) {
    if (cmdFilter_)
        disconnect(cmdFilter_, nullptr, this, nullptr);
    cmdFilter_ = button;
    if (button)
        connect(button, &QPushButton::clicked, this, [this] { cmdFilter_Click(); });
}

void CJanusFilterControl::SetCbFilter(QComboBox* combo) {
    if (cbFilter_)
        disconnect(cbFilter_, nullptr, this, nullptr);
    cbFilter_ = combo;
    if (combo)
        connect(combo, &QComboBox::activated, this, [this] { cbFilter_Click(); });
}

// Type 0 reads the live box (empty text without a box); every other type reads the stored value_.
QVariant CJanusFilterControl::Value() const {
    if (TypeId == 0)
        return txtFilter_ ? txtFilter_->text().trimmed() : QString();
    return value_;
}

void CJanusFilterControl::SetValue(const QVariant& vNewValue) {
    if (TypeId == 0) {
        if (txtFilter_)
            txtFilter_->setText(vNewValue.toString());
    } else {
        value_ = vNewValue.toString();
    }
}

// Types 0 and 1 show nothing here; type 4 writes the stored text as a number into the check box's
// "value" property.
void CJanusFilterControl::SetControlValue() {
    if (TypeId == 2 && txtFilter_)
        txtFilter_->setText(value_);
    else if (TypeId == 3 && cbFilter_)
        cbFilter_->setCurrentText(value_);
    else if (TypeId == 4 && chkFilter_)
        chkFilter_->setProperty("value", value_.toInt());
}

// Any exception from BuildCondition is stored in the VB error object, reported as "<grid
// name>.MakeWhere", and gives an empty condition; the after-event then does not fire.
QString CJanusFilterControl::MakeWhere() {
    QString strWhere;
    try {
        strWhere = BuildCondition();
    } catch (...) {
        vb::Err().SetFrom(std::current_exception());
        const QString grid = CJanus && CJanus->Grid() ? CJanus->Grid()->objectName() : QString();
        OnErrorResumeNext([&] { basCommon::ReportError(grid + QStringLiteral(".MakeWhere")); });
        return strWhere;
    }
    QString column = DataField;
    if (CJanus)
        CJanus->RaiseAfterMakeWhere(column, strWhere);
    return strWhere;
}

// Blank text returns before the before-event, so handlers never see an empty criterion. The text
// that event leaves is written back through SetValue, so a live box shows what was filtered.
QString CJanusFilterControl::BuildCondition() {
    QString text = Value().toString();
    if (text.trimmed().isEmpty())
        return QString();
    QString column = DataField;
    if (CJanus)
        CJanus->RaiseBeforeMakeWhere(column, text);
    SetValue(text);
    // SourceDataField, when set, names the column in the SQL in place of DataField.
    const QString col = SourceDataField.isEmpty() ? DataField : SourceDataField;

    gridex::GridEX* grid = CJanus ? CJanus->Grid() : nullptr;
    // ColIndex is 1-based; out of range, or with no grid, the value-list path is skipped.
    if (grid && ColIndex >= 1 && ColIndex <= grid->Columns().Count()) {
        const gridex::GridEXColumn& gridColumn = grid->Columns().Item(ColIndex);
        if (gridColumn.HasValueList()) {
            QList<FilterCriterion::ValueListItem> items;
            const gridex::GridEXValueList& list = gridColumn.ValueList();
            for (int i = 1; i <= list.Count(); ++i)
                items.append({list.Item(i).Value, list.Item(i).Text});
            bool matched = false;
            const QString condition = FilterCriterion::ValueListCondition(text, col, items, matched);
            // A live box whose text names no value-list item is cleared, and no condition is
            // added.
            if (!matched && TypeId == 0 && txtFilter_)
                txtFilter_->clear();
            return condition;
        }
    }
    // A field type that could not be found reaches Condition as an empty optional.
    return FilterCriterion::Condition(text, col, FieldType(), MainModule::DefMatchingType, ProgramClock::Today());
}

// Errors are swallowed. The open recordset's field type comes first; else a zero-row probe of the
// record source through modJanus::dbJanus. The result is empty without a grid manager, without a
// database, or on any error.
std::optional<int> CJanusFilterControl::FieldType() const {
    std::optional<int> type;
    OnErrorResumeNext([&] {
        if (!CJanus)
            return;
        if (const dao::RecordsetPtr rs = CJanus->Recordset()) {
            type = rs->Fields(DataField).Type();
            return;
        }
        if (!modJanus::dbJanus)
            return;
        const dao::RecordsetPtr probe =
            modJanus::dbJanus->OpenRecordset(Probe(CJanus->RecordSource().toString()), dao::dbOpenSnapshot);
        type = probe->Fields(DataField).Type();
        probe->Close();
    });
    return type;
}

// Code and shift pass by reference, so txtFilter_KeyUp or the grid's key handler can set the code
// to 0; the release then stays in the box.
bool CJanusFilterControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtFilter_ && event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        const forms::VbKey up = forms::KeyPresses::KeyUp(*key, txtFilter_);
        qint16 code = qint16(up.KeyCode);
        qint16 shift = qint16(up.Shift);
        const QPointer<QWidget> holder = txtFilter_->parentWidget();
        OnErrorResumeNext([&] { txtFilter_KeyUp(code, shift); });
        // A text box keeps its releases; a key the list did not take here goes on to the window as
        // from the grid, so that the window's key-up acts on the row drawn as current.
        if (code != 0 && holder) {
            QCoreApplication::sendEvent(holder, event);
            key->accept(); // gone up once
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Key code 13 reruns the filter. Key code 114 with Shift 3, in Mode 0 with the grid not editing,
// moves focus to the picker button. Every other key goes to the grid's key-down handler with the
// same references.
void CJanusFilterControl::txtFilter_KeyUp(qint16& KeyCode, qint16& Shift) {
    if (!CJanus)
        return;
    if (KeyCode == 13) {
        CJanus->cmdDefault_Click();
        return;
    }
    gridex::GridEX* grid = CJanus->Grid();
    if (KeyCode == 114 && Shift == 3 && CJanus->Mode() == 0 && grid && grid->EditMode() == 0) {
        OnErrorResumeNext([&] {
            if (cmdFilter_)
                cmdFilter_->setFocus();
        });
        return;
    }
    CJanus->m_Janus_KeyDown(KeyCode, Shift);
}

// Nothing happens without a grid or with ColIndex out of range. A value-list column opens the
// combo's list and returns focus to the box.
void CJanusFilterControl::cmdFilter_Click() {
    gridex::GridEX* grid = CJanus ? CJanus->Grid() : nullptr;
    if (!grid || ColIndex < 1 || ColIndex > grid->Columns().Count())
        return;
    if (grid->Columns().Item(ColIndex).HasValueList()) {
        if (cbFilter_)
            cbFilter_->showPopup();
        OnErrorResumeNext([&] {
            if (txtFilter_)
                txtFilter_->setFocus();
        });
        return;
    }
    if (!txtFilter_)
        return;
    QString chosen;
    // Owned by the list's window: a picker of its own would show in the task bar.
    if (IsDateColumn(*grid)) {
        // The date picker returns "ALL" to clear the criterion; the filter is then rerun at once
        // and the empty choice skips the second run below.
        dlgJanusSelectDate picker(grid->window());
        picker.strField = DataField;
        picker.strCaption = grid->Columns().Item(ColIndex).Caption();
        picker.Value = txtFilter_->text();
        forms::Ui().ExecDialog(picker);
        chosen = picker.Value.trimmed();
        if (chosen == QLatin1String("ALL")) {
            txtFilter_->clear();
            CJanus->cmdDefault_Click();
            chosen.clear();
        }
    } else {
        dlgJanusSelect picker(grid->window());
        picker.CJanus = CJanus;
        picker.Value = txtFilter_->text();
        forms::Ui().ExecDialog(picker);
        chosen = picker.Value.trimmed();
    }
    // An empty choice leaves the box text as it was and does not refilter.
    if (!chosen.isEmpty()) {
        txtFilter_->setText(chosen);
        CJanus->cmdDefault_Click();
    }
    OnErrorResumeNext([&] {
        if (txtFilter_)
            txtFilter_->setFocus();
    });
}

// In grid DataMode 99, or without a recordset, the grid column's declared data type decides;
// otherwise the recordset field type does, dao::dbDate or 23. Any error leaves false.
bool CJanusFilterControl::IsDateColumn(gridex::GridEX& grid) const {
    bool isDate = false;
    OnErrorResumeNext([&] {
        const gridex::GridEXColumn& column = grid.Columns().Item(ColIndex);
        const dao::RecordsetPtr rs = CJanus->Recordset();
        if (grid.DataMode() == 99 || !rs) {
            isDate = column.DataType() == gridex::jgexDataDate;
        } else {
            const int type = rs->Fields(DataField).Type();
            isDate = type == dao::dbDate || type == 23;
        }
        // A column shown as a time of day takes the text picker.
        if (column.Format().contains(QLatin1String("Time")))
            isDate = false;
    });
    return isDate;
}

// The combo's shown text becomes the box's criterion before the filter is rerun.
void CJanusFilterControl::cbFilter_Click() {
    if (txtFilter_ && cbFilter_)
        txtFilter_->setText(cbFilter_->currentText());
    if (CJanus)
        CJanus->cmdDefault_Click();
}
