// Modes and the toolbar: browse, edit and new, the buttons and the main window's navigation.
#include "grid/CJanus.h"

#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "platform/forms/XTabStrip.h"
#include "platform/gridex/GridEX.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"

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

void CJanus::Command(const QString& Key, bool /*bFormClick*/, bool /*bFromKey*/) {
    // The list commands come with in-grid editing; "refresh" is the one a list needs before that.
    if (Key == QLatin1String("refresh"))
        Refresh();
}
