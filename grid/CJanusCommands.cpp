// Modes and the toolbar, and the list commands with the transactions of "edit" and "new".
#include "grid/CJanus.h"

#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "frame/basCommonDb.h"
#include "frame/basCommonErrors.h"
#include "platform/forms/Ui.h"
#include "platform/forms/XTabStrip.h"
#include "platform/gridex/GridEX.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"
#include "platform/vb/ErrObject.h"
#include "platform/vb/VbError.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>

namespace {

void Enable(QAction* button, bool on) {
    if (button)
        button->setEnabled(on);
}

} // namespace

void CJanus::SetToolbarMode(qint32 jMode) {
    Q_EMIT BeforeModeCahnged(jMode);
    const bool browse = jMode == 0;
    const bool formAllowsEdit = !m_Bound.XForm || m_Bound.XForm->AllowEdit();
    if (m_Bound.Toolbar) {
        Enable(ToolbarButton(QStringLiteral("ok")), !browse);
        Enable(ToolbarButton(QStringLiteral("cancel")), !browse);
        for (const char* key : {"refresh", "export", "print", "table", "customize", "filter"})
            Enable(ToolbarButton(QString::fromLatin1(key)), browse);
        Enable(ToolbarButton(QStringLiteral("edit")),
               browse && AllowEdit && m_State.m_ToolbarAllowEdit && formAllowsEdit);
        Enable(ToolbarButton(QStringLiteral("new")),
               browse && AllowAddNew && m_State.m_ToolbarAllowAddNew && formAllowsEdit);
        Enable(ToolbarButton(QStringLiteral("del")), browse && AllowDelete && formAllowsEdit);
        Enable(ToolbarButton(QStringLiteral("open")), browse && !m_Source.m_RelationForm.isEmpty());
    }
    if (gridex::GridEX* grid = m_Bound.m_Janus) {
        grid->SetAllowEdit(!browse && AllowEdit);
        grid->SetAllowDelete(!browse && AllowDelete);
        grid->SetAllowAddNew(jMode == 2 && AllowAddNew);
    }
    if (m_Bound.xTab)
        m_Bound.xTab->SetEnabled(browse);
    EnableMainNavigation(browse);
    if (!m_State.m_Initializing && MainModule::MDIMain) {
        XMDIForm* main = MainModule::MDIMain;
        OnErrorResumeNext([&] { main->picBar->setEnabled(browse); });
        OnErrorResumeNext([&] { main->StatusBar1->setEnabled(browse); });
    }
    if (m_Menu.mnuRefresh)
        m_Menu.mnuRefresh->setEnabled(browse);
    Q_EMIT AfterModeChanged(jMode);
    m_State.m_Mode = jMode;
    PlaceNoDataCaption();
}

void CJanus::EnableToolbar(bool bEnable) {
    if (!m_Bound.Toolbar)
        return;
    m_Bound.Toolbar->setEnabled(bEnable);
    if (bEnable) {
        SetToolbarMode(0);
    } else {
        for (const char* key : {"edit", "del", "new", "filter"})
            Enable(ToolbarButton(QString::fromLatin1(key)), false);
    }
}

void CJanus::EnableMainNavigation(bool flag) {
    if (!m_State.m_XFormBound)
        return;
    XMDIForm* main = MainModule::MDIMain;
    if (!main)
        return;
    OnErrorResumeNext([&] { main->tlbHide->setVisible(!flag); });
    OnErrorResumeNext([&] { main->cmdClose->setEnabled(flag); });
    OnErrorResumeNext([&] { main->mnuEditPopup->menuAction()->setEnabled(flag); });
    OnErrorResumeNext([&] { main->mnuRecPopup->menuAction()->setEnabled(flag); });
    OnErrorResumeNext([&] { main->mnuFormNaviPopup->menuAction()->setEnabled(flag); });
    OnErrorResumeNext([&] { main->mnuWindow->menuAction()->setEnabled(flag); });
}

// The list commands. An error ends the command and is reported under the window's and the grid's
// names; a transaction begun by "edit" or "new" never outlives a failed switch of the mode.
void CJanus::Command(const QString& Key, bool bFormClick, bool /*bFromKey*/) {
    gridex::GridEX* grid = m_Bound.m_Janus;
    if (!grid || (grid->DataMode() == gridex::jgexDMBound && !grid->Recordset()))
        return;
    try {
        if (Key == QLatin1String("refresh")) {
            Refresh(true, false, false);
        } else if (Key == QLatin1String("edit")) {
            if (AllowEdit || m_State.m_ToolbarAllowEdit)
                BeginEdit(1);
        } else if (Key == QLatin1String("new")) {
            if (AllowAddNew || m_State.m_ToolbarAllowAddNew)
                BeginEdit(2);
        } else if (Key == QLatin1String("ok")) {
            // A pick dialog in browse mode chooses the row instead.
            if (!FormIsMdiChild() && SelectDialog == 0 && m_State.m_Mode == 0)
                cmdOK_Click();
            else
                CommandOk();
        } else if (Key == QLatin1String("cancel")) {
            if (!FormIsMdiChild() && SelectDialog == 0 && m_State.m_Mode == 0)
                cmdCancel_Click();
            else
                CommandCancel();
        } else if (Key == QLatin1String("del")) {
            CommandDelete();
        } else if (Key == QLatin1String("filter")) {
            CommandFilter(bFormClick);
        }
    } catch (...) {
        vb::Err().SetFrom(std::current_exception());
        const QString where = (m_Bound.Form ? m_Bound.Form->objectName() : QString()) + QLatin1Char('.') +
                              GridName() + QStringLiteral("Janus.Comamnd");
        OnErrorResumeNext([&] { basCommon::ReportError(where); });
    }
}

// "edit" (1) or "new" (2): the owner may veto; a bound list is re-read and its own transaction
// begun on its workspace, an in-memory list keeps a copy of its rows. False when nothing began.
bool CJanus::BeginEdit(qint32 jMode) {
    gridex::GridEX* grid = m_Bound.m_Janus;
    const bool bound = grid->DataMode() != gridex::jgexUnbound;
    // One list edits at a time on a workspace: a second would end or share the other's work.
    if (bound && m_State.m_OwnTransaction > 0)
        return false;
    if (bound && m_Workspace && m_Workspace->TransactionLevel() > 0) {
        forms::MsgBox(QStringLiteral("Na innej liście trwa edycja. Zapisz lub anuluj tamte zmiany i spróbuj ponownie."),
                      forms::vbExclamation);
        return false;
    }
    bool cancel = false;
    if (jMode == 1)
        Q_EMIT BeforeEdit(cancel);
    else
        Q_EMIT BeforeNew(cancel);
    if (cancel)
        return false;
    if (bound) {
        Refresh(true, false, false);
        if (!m_Workspace)
            throw vb::VbError(91, GridName(), QStringLiteral("Object variable or With block variable not set"));
        m_Workspace->BeginTrans();
        m_State.m_OwnTransaction = m_Workspace->TransactionLevel();
    } else {
        BackupRows();
    }
    try {
        SetToolbarMode(jMode);
    } catch (...) {
        if (bound)
            OnErrorResumeNext([&] { EndOwnTransaction(false); });
        throw;
    }
    if (jMode == 1)
        OnErrorResumeNext([&] { grid->setFocus(); });
    return true;
}

void CJanus::CommandOk() {
    gridex::GridEX* grid = m_Bound.m_Janus;
    grid->Update();
    int newId = 0;
    if (!m_Source.m_KeyColumn.isEmpty() && m_State.m_Mode == 2 && m_Database)
        newId = basCommon::GetLastIdentity(*m_Database);
    // The grid refused the row: mode, transaction and copy stay for another try or "cancel".
    if (grid->DataChanged())
        return;
    if (grid->DataMode() != gridex::jgexUnbound) {
        EndOwnTransaction(true);
        Refresh(true, false, false);
    }
    SetToolbarMode(0);
    if (newId > 0)
        grid->Find(grid->Columns().Item(m_Source.m_KeyColumn).Index(), 0, newId);
    Q_EMIT AfterUpdate();
}

void CJanus::CommandCancel() {
    gridex::GridEX* grid = m_Bound.m_Janus;
    grid->SetDataChanged(false);
    if (grid->DataMode() == gridex::jgexUnbound) {
        RestoreRows();
    } else {
        EndOwnTransaction(false);
        Refresh(true, false, false);
    }
    SetToolbarMode(0);
}

// Deletes the current row (a group row: its records) after the question of the delete handler.
void CJanus::CommandDelete() {
    if (!AllowDelete)
        return;
    gridex::GridEX* grid = m_Bound.m_Janus;
    const bool allowed = grid->AllowDelete();
    grid->SetAllowDelete(true);
    try {
        grid->Delete();
    } catch (...) {
        grid->SetAllowDelete(allowed);
        throw;
    }
    grid->SetAllowDelete(allowed);
    if (m_State.m_Mode == 0)
        Q_EMIT AfterDelete();
}

void CJanus::CommandFilter(bool bFormClick) {
    if (!m_Bound.Toolbar)
        return;
    if (!bFormClick) {
        if (QAction* button = ToolbarButton(QStringLiteral("filter"))) {
            button->setCheckable(true);
            button->setChecked(!button->isChecked());
        }
    }
    if (FilterMode() != 0) {
        SetFilterMode(0);
        Refresh(true, false, false);
    } else {
        SetFilterMode(1);
        if (!MakeWhere().isEmpty())
            Refresh(true, false, false);
    }
}

// Ends the transaction this list began, and only that one: never another list's work.
void CJanus::EndOwnTransaction(bool commit) {
    const int own = m_State.m_OwnTransaction;
    if (own == 0 || !m_Workspace)
        return;
    const int level = m_Workspace->TransactionLevel();
    if (level > own)
        throw vb::VbError(3034, GridName(),
                          QStringLiteral("Na tym połączeniu rozpoczęto później inną transakcję; zakończ ją najpierw."));
    m_State.m_OwnTransaction = 0;
    if (level < own) // already ended with its connection
        return;
    if (commit) {
        try {
            m_Workspace->CommitTrans();
        } catch (...) {
            m_State.m_OwnTransaction = own; // still open: "ok" again or "cancel"
            throw;
        }
    } else {
        m_Workspace->Rollback();
    }
}
