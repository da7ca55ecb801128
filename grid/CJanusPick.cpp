// Row opening (double click, "&Otwórz") and the pick-dialog buttons: choose the current row, choose
// nothing, apply the filter.
#include "grid/CJanus.h"

#include "filters/CJanusFilterControl.h"
#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "platform/forms/Hourglass.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEX.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <optional>

void CJanus::m_Janus_DblClick() {
    if (m_State.m_InsideXJanus || (!m_Bound.Toolbar && m_Bound.cmdOK && m_State.m_AllowFilter)) {
        cmdOK_Click();
        return;
    }
    std::optional<forms::Hourglass> busy;
    const bool done = OnErrorResumeNext([&] {
        gridex::GridEX* grid = m_Bound.m_Janus;
        if (!grid || (m_Bound.XForm && m_Bound.XForm->Mode() != navigator::xfBrowse) || m_State.m_Mode != 0)
            return;
        const QString form = m_Source.m_RelationForm.trimmed();
        const QString field = m_Source.m_RelationKey.trimmed();
        if (form.isEmpty() || field.isEmpty())
            return;
        const QVariant value = grid->Value(grid->Columns().Item(m_Source.m_RelationKey).Index());
        if (!value.isValid() || value.isNull())
            return;
        bool cancel = false;
        Q_EMIT BeforeOpenForm(cancel);
        if (cancel)
            return;
        busy.emplace();
        XMDIForm* main = MainModule::MDIMain;
        const bool closeEnabled = main->cmdClose->isEnabled();
        main->cmdClose->setEnabled(false);
        navigator::XNavigator* navi = main->XNavi;
        // A window the navigator does not show (the rights gate refuses it) shows nothing.
        if (!navi->ShowForm(navi->FormByName(m_Source.m_RelationForm), QString(), true,
                            m_Source.m_RelationKey + QLatin1Char('=') + value.toString())) {
            main->cmdClose->setEnabled(closeEnabled);
            return;
        }
        navigator::XForm* shown = navi->XForm();
        dao::Recordset* rs = shown ? shown->Recordset() : nullptr;
        if (!rs)
            return;
        if (rs->NoMatch()) {
            busy.reset();
            forms::MsgBox(QStringLiteral("Brak uprawnień do przeglądania wybranego elementu"), forms::vbInformation,
                          QStringLiteral("Uprawnienia"));
        }
    });
    busy.reset();
    if (!done)
        OnErrorResumeNext([] { basCommon::ReportError(QStringLiteral("Janus.DblClk")); });
}

void CJanus::cmdOK_Click() {
    // A key that reaches the choice twice (F12 in a filter box: the dialog's key preview, then the
    // box) chooses nothing after the first found the row gone.
    if (CancelOK || m_State.m_GoneJustTold)
        return;
    if (m_Bound.XForm && m_Bound.Form && IsMdiChild(m_Bound.Form))
        return; // a list on a record window is never a pick list
    gridex::GridEX* grid = m_Bound.m_Janus;
    if (!grid)
        return;
    if (grid->Row() <= 0) {
        Columns.Clear();
        BoundText = QStringLiteral("-1");
    } else {
        const QVariant key = grid->Value(grid->Columns().Item(DataField).Index());
        if (key.isNull())
            return; // nothing chosen: the dialog stays open
        // A row another workstation deleted is not chosen: the list stays open on the row that followed.
        if (!CurrentRowStored())
            return;
        BoundText = key.toString();
        // Keyed by data field: the first of two columns on one field wins; a column without one is left out.
        vb::Collection<QVariant> chosen;
        for (int i = 1; i <= grid->Columns().Count(); ++i) {
            const QString field = grid->Columns().Item(i).DataField();
            if (!field.isEmpty() && !chosen.Contains(field))
                chosen.Add(grid->Value(i), field);
        }
        Columns = std::move(chosen);
    }
    bool cancel = false;
    Q_EMIT BeforeUnloadDialog(cancel);
    if (!cancel && SelectDialog == 0)
        OwnerWindow(grid)->close();
}

void CJanus::cmdCancel_Click() {
    BoundText = QStringLiteral("-1");
    Columns.Clear();
    if (m_Bound.m_Janus)
        OwnerWindow(m_Bound.m_Janus)->close();
}

void CJanus::cmdFilter_Click() { cmdDefault_Click(); }
