// The list commands, with the transactions of "edit" and "new".
#include "grid/CJanus.h"

#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "frame/basCommonDb.h"
#include "frame/basCommonErrors.h"
#include "filters/CJanusFilterControl.h"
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

// The list commands. An error ends the command and is reported under the window's and the grid's
// names; a transaction begun by "edit" or "new" never outlives a failed switch of the mode.
void CJanus::Command(const QString& Key, bool bFormClick, bool bFromKey) {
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
            if (PickDialogCase())
                cmdOK_Click();
            else
                CommandOk();
        } else if (Key == QLatin1String("cancel")) {
            if (PickDialogCase())
                cmdCancel_Click();
            else
                CommandCancel();
        } else if (Key == QLatin1String("del")) {
            CommandDelete();
        } else if (Key == QLatin1String("filter")) {
            CommandFilter(bFormClick, bFromKey);
        } else if (Key == QLatin1String("print")) {
            RunAsMenuOwner([this] { mnuPrint_Click(); });
        } else if (Key == QLatin1String("customize")) {
            RunAsMenuOwner([this] { mnuColumns_Click(); });
        } else if (Key == QLatin1String("table")) {
            RunAsMenuOwner([this, grid] {
                if (grid->View() == gridex::jgexCard)
                    mnuGridList_Click();
                else
                    mnuGridCards_Click();
            });
        } else if (Key == QLatin1String("open")) {
            RunAsMenuOwner([this] { mnuOpen_Click(); });
        } else if (Key == QLatin1String("export")) {
            RunAsMenuOwner([this] { mnuExport_Click(); });
        }
    } catch (...) {
        vb::Err().SetFrom(std::current_exception());
        const QString where = (m_Bound.Form ? m_Bound.Form->objectName() : QString()) + QLatin1Char('.') +
                              GridName() + QStringLiteral("Janus.Comamnd");
        OnErrorResumeNext([&] { basCommon::ReportError(where); });
    }
}

void CJanus::Toolbar_ButtonClick(QAction* Button) {
    if (Button && !Button->objectName().isEmpty())
        Command(Button->objectName(), true, false);
}

// "ok" and "cancel" choose a row or close in a pick list: outside an MDI child, SelectDialog 0, browsing.
bool CJanus::PickDialogCase() const {
    QWidget* window = OwnerWindow(m_Bound.m_Janus);
    return !IsMdiChild(window) && SelectDialog == 0 && m_State.m_Mode == 0;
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
    // An edit never starts on a record another workstation deleted: the re-read below would put it
    // on the row that followed, unseen.
    if (jMode == 1 && !CurrentRowStored())
        return false;
    // The cell the person clicked, which the re-read below does not keep.
    const int clicked = grid->Col();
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
            throw vb::VbError(91, GridName());
        m_Workspace->BeginTrans();
        m_State.m_OwnTransaction = m_Workspace->TransactionLevel();
    } else {
        BackupRows();
    }
    try {
        if (jMode == 2 && JanusAutoDefaultLayout) {
            m_State.m_LayoutBeforeNew = grid->LayoutString();
            DefaultLayout();
        }
        SetToolbarMode(jMode);
    } catch (...) {
        if (bound)
            OnErrorResumeNext([&] { EndOwnTransaction(false); });
        throw;
    }
    if (jMode == 1)
        OnErrorResumeNext([&] {
            // Typing goes into the clicked cell, or the row's first that takes it.
            grid->SetCol(grid->EditColumn(clicked));
            grid->setFocus();
        });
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
    RestoreLayoutAfterNew();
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
    RestoreLayoutAfterNew();
    SetToolbarMode(0);
}

// Deletes the current row (a group row: its records) after the question of the delete handler.
void CJanus::CommandDelete() {
    if (!AllowDelete)
        return;
    DeleteCurrentRow();
    if (m_State.m_Mode == 0)
        Q_EMIT AfterDelete();
}

// The filter row on or off. Without a toolbar (no button to show the state, no key) nothing happens.
void CJanus::CommandFilter(bool bFormClick, bool bFromKey) {
    if (!m_State.m_AllowFilter || !m_Bound.Toolbar)
        return;
    const auto focusFirstBox = [this] {
        if (colFilterControls.Count() == 0)
            return;
        QWidget* box = colFilterControls.Item(1)->txtFilter();
        if (box && box->isVisible())
            box->setFocus();
    };
    focusFirstBox();
    if (!bFormClick) {
        if (QAction* button = ToolbarButton(QStringLiteral("filter"))) {
            button->setCheckable(true);
            button->setChecked(!button->isChecked());
        }
    }
    if (FilterMode() != 0) {
        SetFilterMode(0);
        Refresh(true, false, false);
        if (m_Bound.m_Janus)
            m_Bound.m_Janus->setFocus();
    } else {
        SetFilterMode(1);
        if (!MakeWhere().isEmpty())
            Refresh(true, false, false);
        if (!bFromKey)
            focusFirstBox();
    }
}

// After an insert the layout the list had before "new" comes back.
void CJanus::RestoreLayoutAfterNew() {
    if (m_State.m_Mode == 2 && JanusAutoDefaultLayout && !m_State.m_LayoutBeforeNew.isEmpty())
        m_Bound.m_Janus->LoadLayoutString(m_State.m_LayoutBeforeNew);
}

// Deletes through the grid with its delete permission on for that call (off in browse mode).
void CJanus::DeleteCurrentRow() {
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
