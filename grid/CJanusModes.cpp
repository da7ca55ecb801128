// Edit modes: the toolbar and the surroundings of each mode, and the answers to the record form,
// its navigator and the tab strip.
#include "grid/CJanus.h"

#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "grid/modJanus.h"
#include "platform/forms/FocusReturn.h"
#include "platform/forms/Hourglass.h"
#include "platform/forms/XTabStrip.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXTableView.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>

namespace {

void Enable(QAction* button, bool on) {
    if (button)
        button->setEnabled(on);
}

// "picBar" and "StatusBar1" of the main window, left alone while Init runs.
void EnablePanels(bool on) {
    if (XMDIForm* main = MainModule::MDIMain) {
        if (main->picBar)
            main->picBar->setEnabled(on);
        if (main->StatusBar1)
            main->StatusBar1->setEnabled(on);
    }
}

gridex::GridEX* GridOf(QWidget* widget, const QWidget* top) {
    for (QWidget* w = widget; w && w != top; w = w->parentWidget())
        if (auto* grid = qobject_cast<gridex::GridEX*>(w))
            return grid;
    return nullptr;
}

} // namespace

// No error handling of its own: a failure reaches the caller (Command reports it).
void CJanus::SetToolbarMode(qint32 jMode) {
    Q_EMIT BeforeModeCahnged(jMode);
    if (jMode == 0)
        ApplyBrowseMode();
    else if (jMode == 1 || jMode == 2)
        ApplyEditMode(jMode);
    if (m_Menu.mnuRefresh)
        if (QAction* refresh = ToolbarButton(QStringLiteral("refresh")))
            m_Menu.mnuRefresh->setEnabled(refresh->isEnabled());
    Q_EMIT AfterModeChanged(jMode);
    m_State.m_Mode = jMode;
    PlaceNoDataCaption();
}

// Browse: every button by the list's permissions, the surroundings free, the grid read-only.
// Without a toolbar only what needs none is applied.
void CJanus::ApplyBrowseMode() {
    const bool formAllowsEdit = !m_Bound.XForm || m_Bound.XForm->AllowEdit();
    const auto button = [this](const char* key) { return ToolbarButton(QString::fromLatin1(key)); };
    if (m_Bound.Toolbar) {
        Enable(button("cancel"), false);
        Enable(button("ok"), false);
        Enable(button("refresh"), true);
        Enable(button("export"), true);
        Enable(button("edit"), formAllowsEdit && (m_State.m_ToolbarAllowEdit || AllowEdit));
        Enable(button("del"), formAllowsEdit && AllowDelete);
        Enable(button("new"), formAllowsEdit && (m_State.m_ToolbarAllowAddNew || AllowAddNew));
        Enable(button("print"), true);
        Enable(button("table"), true);
        Enable(button("customize"), true);
        Enable(button("open"), !m_Source.m_RelationForm.isEmpty());
    }
    ApplyToSurroundings(true);
    if (gridex::GridEX* grid = m_Bound.m_Janus) {
        grid->SetAllowEdit(false);
        grid->SetAllowDelete(false);
        grid->SetAllowAddNew(false);
    }
    if (m_Bound.xTab)
        m_Bound.xTab->SetEnabled(true);
    if (!m_State.m_Initializing)
        EnablePanels(true);
    if (m_Bound.Toolbar)
        Enable(button("filter"), true);
}

// Edit (1) and new (2): only "ok", "cancel" (and "del" while editing) stay; the surroundings are locked.
void CJanus::ApplyEditMode(qint32 jMode) {
    const bool edit = jMode == 1;
    if (m_Bound.Toolbar) {
        Enable(ToolbarButton(QStringLiteral("cancel")), true);
        Enable(ToolbarButton(QStringLiteral("ok")), true);
        Enable(ToolbarButton(QStringLiteral("edit")), false);
        Enable(ToolbarButton(QStringLiteral("new")), false);
        Enable(ToolbarButton(QStringLiteral("del")), edit && AllowDelete);
        for (const char* key : {"print", "table", "customize", "open", "refresh", "export", "filter"})
            Enable(ToolbarButton(QString::fromLatin1(key)), false);
    }
    ApplyToSurroundings(false);
    gridex::GridEX* grid = m_Bound.m_Janus;
    if (grid) {
        grid->SetAllowEdit(edit ? AllowEdit : true);
        grid->SetAllowDelete(edit && AllowDelete);
        grid->SetAllowAddNew(!edit && AllowAddNew);
    }
    if (m_Bound.xTab)
        m_Bound.xTab->SetEnabled(false);
    if (!m_State.m_Initializing)
        EnablePanels(false);
    if (!edit && grid)
        grid->SetRow(-1);
}

// A list that goes while it edits or adds (its window closed by its close box) gives back the main
// window's panels its mode disabled: nothing of the program stays grey.
void CJanus::FreePanelsOfMode() {
    if (m_State.m_Mode == 0)
        return;
    m_State.m_Mode = 0;
    OnErrorResumeNext([] { EnablePanels(true); });
}

// The record form's navigator toolbar and the main navigation.
void CJanus::ApplyToSurroundings(bool browse) {
    if (m_Bound.XForm && m_Bound.XNavi && m_Bound.XNavi->Toolbar())
        m_Bound.XNavi->Toolbar()->setEnabled(browse);
    EnableMainNavigation(browse);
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

// On the window that hosts the list's navigator (the main window, or a record dialog itself); a
// missing control or a failing step is skipped.
void CJanus::EnableMainNavigation(bool flag) {
    if (!m_State.m_XFormBound)
        return;
    XMDIForm* main = MainModule::MDIMain;
    QWidget* host = m_Bound.XNavi ? qobject_cast<QWidget*>(m_Bound.XNavi->parent()) : nullptr;
    if (!host)
        host = main;
    if (!host)
        return;
    const auto control = [host](const char* name) -> QObject* {
        return host->findChild<QObject*>(QString::fromLatin1(name));
    };
    const auto enable = [](QObject* item, bool on) {
        if (auto* menu = qobject_cast<QMenu*>(item))
            menu->menuAction()->setEnabled(on);
        else if (auto* widget = qobject_cast<QWidget*>(item))
            widget->setEnabled(on);
        else if (auto* action = qobject_cast<QAction*>(item))
            action->setEnabled(on);
    };
    if (host == main) {
        OnErrorResumeNext([&] { main->tlbHide->setVisible(!flag); });
        OnErrorResumeNext([&] { main->cmdClose->setEnabled(flag); });
        for (QMenu* menu : {main->mnuEditPopup, main->mnuRecPopup, main->mnuFormNaviPopup, main->mnuWindow})
            OnErrorResumeNext([&] { enable(menu, flag); });
        return;
    }
    OnErrorResumeNext([&] {
        if (auto* hide = qobject_cast<QWidget*>(control("tlbHide")))
            hide->setVisible(!flag);
    });
    for (const char* name : {"cmdClose", "mnuEditPopup", "mnuRecPopup", "mnuFormNaviPopup", "mnuWindow"})
        OnErrorResumeNext([&] { enable(control(name), flag); });
}

// ---- answers to the record form, its navigator and the tab strip ----

void CJanus::ConnectRecordForm() {
    navigator::XForm* form = m_Bound.XForm;
    if (!form)
        return;
    using F = navigator::XForm;
    const auto direct = Qt::DirectConnection;
    Connect(connect(form, &F::AfterModeChanged, this, &CJanus::XForm_AfterModeChanged, direct));
    Connect(connect(form, &F::BeforeModeChanged, this, &CJanus::XForm_BeforeModeChanged, direct));
    Connect(connect(form, &F::AfterNewCancel, this, &CJanus::MasterData_Reposition, direct));
    Connect(connect(form, &F::AfterEditCancel, this, &CJanus::MasterData_Reposition, direct));
    Connect(connect(form, &F::AfterFind, this, &CJanus::XForm_AfterFind, direct));
    Connect(connect(form, &F::AfterFindCancel, this, &CJanus::MasterRefresh, direct));
    Connect(connect(form, &F::BeforeEditCancel, this, &CJanus::XForm_BeforeEditCancel, direct));
    Connect(connect(form, &F::BeforeUpdate, this, &CJanus::XForm_BeforeUpdate, direct));
    Connect(connect(form, &F::AfterUpdate, this, [this] { Refresh(true, false, false); }, direct));
    if (m_Bound.XNavi)
        Connect(connect(m_Bound.XNavi.data(), &navigator::XNavigator::BeforeShowForm, this,
                        [this] { XNavi_BeforeShowForm(); }, direct));
    if (m_Bound.xTab)
        Connect(connect(m_Bound.xTab.data(), &forms::XTabStrip::BeforeClick, this, &CJanus::xTab_BeforeClick, direct));
}

void CJanus::XForm_AfterModeChanged(int Mode) {
    OnErrorReport(QString(GridName() + QStringLiteral(".XForm_AfterModeChanged")).toUtf8().constData(), [&] {
        gridex::GridEX* grid = m_Bound.m_Janus;
        if (m_Bound.Toolbar) {
            if (Mode == navigator::xfNew)
                EnableToolbar(false);
            else if (Mode == navigator::xfEdit)
                EnableToolbar(ToolbarWithXForm);
            else if (Mode == navigator::xfBrowse)
                EnableToolbar(!ToolbarWithXForm);
        } else if (grid) {
            const bool edit = Mode == navigator::xfEdit;
            if (!edit)
                grid->SetCol(-1);
            grid->SetAllowAddNew(edit && AllowAddNew);
            grid->SetAllowDelete(edit && AllowDelete);
            grid->SetAllowEdit(edit && AllowEdit);
        }
        PlaceNoDataCaption();
        if (grid)
            grid->Refetch();
    });
}

void CJanus::XForm_BeforeModeChanged(int NewMode) {
    OnErrorReport(QString(GridName() + QStringLiteral(".XForm_BeforeModeChanged")).toUtf8().constData(), [&] {
        if (NewMode == navigator::xfEdit && !m_State.m_InsideXJanus)
            Refresh(true, false, false);
        const bool locking = NewMode == 1 || NewMode == 3 || NewMode == 4 || NewMode == 5;
        if (locking && m_Bound.xTab && !DoNotCancelTab && m_State.m_TabIndex != 1 &&
            m_Bound.xTab->SelectedIndex() == m_State.m_TabIndex)
            m_Bound.xTab->SetSelectedIndex(1);
    });
}

// The record form shows no stored record: nor does the list.
void CJanus::XForm_AfterFind() {
    m_Source.RecordSource.clear();
    Refresh(true, false, false);
}

void CJanus::XForm_BeforeEditCancel() {
    OnErrorReport(QString(GridName() + QStringLiteral(".XForm_BeforeEditCancel")).toUtf8().constData(), [&] {
        if (m_Bound.m_Janus)
            m_Bound.m_Janus->SetDataChanged(false);
        if (ToolbarWithXForm && m_State.m_Mode != 0)
            if (QAction* cancel = ToolbarButton(QStringLiteral("cancel")))
                Toolbar_ButtonClick(cancel);
    });
}

// The record form does not write while the list holds a row the grid refused.
void CJanus::XForm_BeforeUpdate(bool& Cancel) {
    OnErrorResumeNext([&] {
        gridex::GridEX* grid = m_Bound.m_Janus;
        if (!grid)
            return;
        grid->Update();
        if (grid->DataChanged())
            Cancel = true;
    });
}

// Before another window shows, the focus leaves the grid for the form's first text, tab or combo box;
// the window gives it back to the grid when it closes.
void CJanus::XNavi_BeforeShowForm() {
    OnErrorResumeNext([&] {
        QWidget* form = m_Bound.Form;
        gridex::GridEX* grid = form ? GridOf(form->focusWidget(), form) : nullptr;
        if (!grid)
            return;
        for (QWidget* control : form->findChildren<QWidget*>()) {
            const bool kind = qobject_cast<QLineEdit*>(control) || qobject_cast<QTabBar*>(control) ||
                              qobject_cast<QComboBox*>(control);
            if (kind && control->isVisible() && !GridOf(control, form)) {
                forms::FocusReturn::MoveAside(&grid->Table(), control);
                return;
            }
        }
    });
}

// The tab strip's guard: a list on a tab is read when its tab is chosen, and no other tab is chosen
// while the list or its record form is being edited.
void CJanus::xTab_BeforeClick(bool& Cancel) {
    if (modJanus::bJanusTabSwitching)
        return;
    modJanus::bJanusTabSwitching = true;
    OnErrorReport(QString(GridName() + QStringLiteral(".xTab_BeforeClick")).toUtf8().constData(), [&] {
        forms::XTabStrip* tab = m_Bound.xTab;
        if (!tab)
            return;
        if (!tab->Tag(m_State.m_TabIndex)) {
            forms::Hourglass busy;
            Refresh(false, false, false);
            if (SecondGridOnTab)
                tab->SetTag(m_State.m_TabIndex, false);
        }
        if (DoNotCancelTab)
            return;
        navigator::XForm* form = m_Bound.XForm;
        dao::Recordset* rs = form ? form->Recordset() : nullptr;
        if (m_State.m_Mode == 1 || !rs || rs->EOF_() || rs->BOF()) {
            tab->SetSelectedIndex(1);
            Cancel = true;
        } else if (tab->SelectedIndex() == m_State.m_TabIndex && form->Mode() != navigator::xfBrowse) {
            Cancel = true;
        }
    });
    modJanus::bJanusTabSwitching = false;
}
