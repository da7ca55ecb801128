// The main window's shared context menu: every list binds its items, and only the list that has
// the menu open (m_PopupOpen) acts on a choice.
#include "grid/CJanus.h"

#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "platform/gridex/GridEX.h"

#include <QAction>
#include <QMenu>

namespace {

// Clears the ownership flag on every way out of the popup.
struct PopupOwnership {
    bool& flag;
    explicit PopupOwnership(bool& f) : flag(f) { flag = true; }
    ~PopupOwnership() { flag = false; }
};

} // namespace

void CJanus::BindContextMenu() {
    XMDIForm* main = MainModule::MDIMain;
    if (!main || !main->mnuContext)
        return;
    using Item = QPointer<QAction> MenuItems::*;
    const std::pair<Item, const char*> items[] = {
        {&MenuItems::mnuPrint, "mnuPrint"},       {&MenuItems::mnuColumns, "mnuColumns"},
        {&MenuItems::mnuFilters, "mnuFilters"},   {&MenuItems::mnuGridList, "mnuGridList"},
        {&MenuItems::mnuGridCards, "mnuGridCards"}, {&MenuItems::mnuOpen, "mnuOpen"},
        {&MenuItems::mnuNew, "mnuNew"},           {&MenuItems::mnuDelete, "mnuDelete"},
        {&MenuItems::mnuItem1, "mnuContext1"},    {&MenuItems::mnuItem2, "mnuContext2"},
        {&MenuItems::mnuExport, "mnuExport"},     {&MenuItems::mnuAutoSize, "mnuAutoSize"},
        {&MenuItems::mnuRefresh, "mnuRefresh"},
    };
    for (const auto& [member, name] : items) {
        QAction* action = main->mnuContext->findChild<QAction*>(QString::fromLatin1(name));
        m_Menu.*member = action;
        if (action)
            Connect(connect(action, &QAction::triggered, this, [this, action] { ContextItemClicked(action); }));
    }
}

void CJanus::m_Janus_MouseUp(int Button, int /*Shift*/, int /*X*/, int /*Y*/) {
    if (Button != Qt::RightButton)
        return;
    XMDIForm* main = MainModule::MDIMain;
    if (!main || !main->mnuContext)
        return;
    OnErrorReport("Janus.m_Janus_MouseUp", [&] {
        bool cancel = false;
        Q_EMIT BeforePopup(cancel);
        if (cancel)
            return;
        PopupOwnership owner(m_State.m_PopupOpen);
        PopupMenu()(*main->mnuContext);
    });
}

void CJanus::ContextItemClicked(QAction* item) {
    if (!m_State.m_PopupOpen || m_State.m_Unloaded)
        return;
    const QString where = GridName() + QStringLiteral(".") + item->objectName() + QStringLiteral("_Click");
    try {
        if (item == m_Menu.mnuRefresh)
            Refresh();
        else if (item == m_Menu.mnuAutoSize)
            mnuAutoSize_Click();
        else if (item == m_Menu.mnuNew)
            Q_EMIT NewClick();
        else if (item == m_Menu.mnuItem1)
            Q_EMIT MenuItem1Click();
        else if (item == m_Menu.mnuItem2)
            Q_EMIT MenuItem2Click();
        else if (item == m_Menu.mnuDelete)
            Command(QStringLiteral("del"));
        else if (item == m_Menu.mnuExport)
            Export(true);
        else if (item == m_Menu.mnuPrint)
            PrintGrid();
        else if (item == m_Menu.mnuFilters)
            mnuFilters_Click();
        // Opening a row, the column dialog and the list and card views come with their own work.
    } catch (...) {
        vb::Err().SetFrom(std::current_exception());
        OnErrorResumeNext([&] { basCommon::ReportError(where); });
    }
}

void CJanus::mnuFilters_Click() {}

// A command's menu handler runs as if this list had its menu open.
void CJanus::RunAsMenuOwner(const std::function<void()>& handler) {
    PopupOwnership owner(m_State.m_PopupOpen);
    handler();
}

void CJanus::mnuOpen_Click() {}

void CJanus::mnuPrint_Click() {
    if (m_State.m_PopupOpen)
        PrintGrid();
}

void CJanus::mnuExport_Click() {
    if (m_State.m_PopupOpen)
        Export(true);
}

void CJanus::mnuGridList_Click() {
    if (m_State.m_PopupOpen && m_Bound.m_Janus)
        m_Bound.m_Janus->SetView(gridex::jgexTable);
}

void CJanus::mnuGridCards_Click() {
    if (m_State.m_PopupOpen && m_Bound.m_Janus)
        m_Bound.m_Janus->SetView(gridex::jgexCard);
}

void CJanus::mnuAutoSize_Click() {
    gridex::GridEX* grid = m_Bound.m_Janus;
    if (!grid)
        return;
    m_State.m_AutoSizing = true;
    try {
        for (int i = 1; i <= grid->Columns().Count(); ++i)
            if (grid->Columns().Item(i).Visible())
                grid->Columns().Item(i).AutoSize();
    } catch (...) {
        m_State.m_AutoSizing = false;
        throw;
    }
    m_State.m_AutoSizing = false;
    PlaceSum(-1, 0);
    PlaceFilterControls(-1, 0);
}
