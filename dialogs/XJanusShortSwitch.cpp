// The switches into and out of the short list, the choice of a row and the list's printout.
#include "dialogs/XJanus.h"

#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "grid/CJanus.h"
#include "filters/CJanusFilterControl.h"
#include "platform/dao/DaoTypes.h"
#include "platform/gridex/GridEX.h"
#include "platform/navigator/FilterCondition.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"
#include "views/dlgPrint.h"

#include <QAction>
#include <QLineEdit>
#include <QToolBar>

namespace {

// A record source that is only a table or query name, as a statement conditions can follow.
QString AsStatement(const QString& source) {
    // A blank source or one containing a space is returned unchanged as a statement already; only
    // a bare name is wrapped, e.g. "Orders" becomes "SELECT * FROM " followed by
    // Identifier("Orders").
    const QString trimmed = source.trimmed();
    if (trimmed.isEmpty() || trimmed.contains(QLatin1Char(' ')))
        return source;
    return QStringLiteral("SELECT * FROM ") + navigator::FilterCondition::Identifier(trimmed);
}

} // namespace

// Example: recordSource_ "SELECT a FROM t" with filter "x = 1" gives "SELECT a FROM t WHERE x =
// 1"; an empty filter leaves the source as it is. Without its own source the form's source is used
// with no condition added.
QString XJanus::ShortListQuery() const {
    // The condition is the record form's own, built from typed values as escaped literals only.
    if (recordSource_.isEmpty())
        return AsStatement(xform_->RecordSourceText());
    const QString condition = xform_->FilterSQL();
    return condition.isEmpty() ? recordSource_ : recordSource_ + QStringLiteral(" WHERE ") + condition;
}

void XJanus::XForm_BeforeShortSwitch(int modeLeft) {
    if (!xform_ || !janus_)
        return;
    // Emplaced before the mode check, so the hourglass shows in both directions until
    // XForm_AfterShortSwitch resets it; a second call keeps the first.
    if (!hourglass_)
        hourglass_.emplace();
    // Leaving the short list does not reload the grid.
    if (modeLeft == navigator::xfShort)
        return;
    OnErrorReport("XJanus.XForm_BeforeShortSwitch", [&] {
        CJanus()->SetRecordSource(ShortListQuery());
        CJanus()->Refresh(true, false, false);
        OnErrorResumeNext([&] {
            // The printer is enabled only when the form's current record has a key; a failure to
            // read it is ignored.
            if (!xform_->Recordset()->Fields(xform_->DataField()).Value().isNull())
                SetPrinterEnabled(true);
        });
        SetBooleanColumns();
    });
}

void XJanus::SetBooleanColumns() {
    // Runs once per control, and the flag is set even when the form has no recordset.
    if (bBooleanColumnsSet)
        return;
    dao::Recordset* rs = xform_->Recordset();
    gridex::GridEXColumns& columns = janus_->Columns();
    // Grid columns are numbered from 1; a column whose data field the recordset lacks is skipped
    // through OnErrorResumeNext.
    for (int i = 1; rs && i <= columns.Count(); ++i) {
        gridex::GridEXColumn& column = columns.Item(i);
        OnErrorResumeNext([&] {
            if (!column.DataField().isEmpty() && rs->Fields(column.DataField()).Type() == dao::dbBoolean)
                column.SetColumnType(gridex::jgexCheckBox);
        });
    }
    bBooleanColumnsSet = true;
}

void XJanus::XForm_AfterShortSwitch(int modeLeft) {
    // Reset before the checks, so an early return still ends the hourglass.
    hourglass_.reset();
    if (!xform_ || !janus_)
        return;
    OnErrorReport("XJanus.XForm_AfterShortSwitch", [&] {
        if (modeLeft == navigator::xfShort) {
            xform_->setVisible(true);
            hide();
            QVariant key;
            // An empty list has no current row: nothing to read.
            OnErrorResumeNext([&] { key = janus_->Row() > 0 ? janus_->Value(xform_->DataField()) : QVariant(); });
            if (key.isNull())
                return;
            if (form_)
                form_->update();
            // bChosenFromList is true only while ChooseRow's command runs, so leaving the list by
            // other means keeps the form on its current record.
            if (bChosenFromList)
                xform_->Recordset()->FindFirst(xform_->DataField() + QStringLiteral(" = ") + key.toString());
            SetPrinterEnabled(false);
            return;
        }
        xform_->setVisible(false);
        FillHost();
        show();
        raise();
        // Focus goes to the text box of the first filter control, ready for typing; a missing one
        // is ignored.
        OnErrorResumeNext([&] { CJanus()->colFilterControls.Item(1)->txtFilter()->setFocus(); });
    });
}

void XJanus::Janus_DblClick() { ChooseRow(); }

void XJanus::ChooseRow() {
    if (!xform_)
        return;
    // The flag is read only by a switch raised during the command below and is cleared right after
    // it.
    bChosenFromList = true;
    navigator::XNavigator* navigator = xform_->XNavigator();
    // The navigator's command is used only while that navigator shows this form; otherwise the
    // form runs the command itself.
    if (navigator && navigator->XForm() == xform_)
        navigator->Command(QStringLiteral("short"));
    else
        xform_->Command(QStringLiteral("short"));
    bChosenFromList = false;
}

void XJanus::SetPrinterEnabled(bool enabled) {
    // No main window or no "printer" button leaves things as they are, and errors are ignored.
    OnErrorResumeNext([&] {
        if (XMDIForm* main = MainModule::MDIMain)
            if (QAction* printer = main->ToolbarButton(QStringLiteral("printer")))
                printer->setEnabled(enabled);
    });
}

void XJanus::Toolbar_ButtonClick(QAction* Button) {
    OnErrorReport("XJanus.Toolbar_ButtonClick", [&] {
        navigator::XNavigator* main = navigator::XNavigator::Main();
        // A click while another window's record form is active is ignored; windows are compared by
        // object name.
        if (main && main->ActiveXForm() && form_ &&
            main->ActiveXForm()->FormWindow()->objectName() != form_->objectName())
            return;
        if (janusMode_ != 0 || !Button || Button->objectName() != QLatin1String("printer") || !janus_)
            return;
        const QString description = xform_ ? FilterDescription() : QString();
        janus_->PrinterProperties().SetHeaderString(1, QString());
        janus_->PrinterProperties().SetHeaderString(2, description);
        dlgPrint preview;
        preview.ShowPreview(janus_, CJanus());
    });
}

QString XJanus::FilterDescription() {
    // One line per condition, in their order.
    QString description;
    for (const navigator::FilterItem& item : xform_->FilterItems()) {
        const navigator::XField* field = xform_->FieldOfControl(CJanus()->GetXFieldsControl(item.FieldName));
        // Example: caption "City" and value "Paris" give "City : Paris" with a CRLF; a field with
        // no control gives " : Paris".
        description += (field ? field->Caption : QString()) + QStringLiteral(" : ") + item.Value + QStringLiteral("\r\n");
    }
    return description;
}
