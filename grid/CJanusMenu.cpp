// The main window's shared context menu: every list binds its items, and only the list that has
// the menu open (m_PopupOpen) acts on a choice.
#include "grid/CJanus.h"

#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "platform/forms/Hourglass.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"
#include "platform/vb/VbError.h"
#include "platform/gridex/GridEX.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <cmath>

namespace {

// Clears the ownership flag on every way out of the popup.
struct PopupOwnership {
    bool& flag;
    // The flag is raised on construction and dropped on destruction, so it is cleared even when
    // the handler throws. A guard nested inside another also clears the outer guard's flag when it
    // ends.
    explicit PopupOwnership(bool& f) : flag(f) { flag = true; }
    ~PopupOwnership() { flag = false; }
};

} // namespace

// Every list connects to the same shared actions, so one click reaches ContextItemClicked in every
// list. Only the owner acts on it.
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
        // Stored even when the action is missing, so a null member never matches a clicked item
        // later.
        m_Menu.*member = action;
        if (action)
            Connect(connect(action, &QAction::triggered, this, [this, action] { ContextItemClicked(action); }));
    }
}

// Every release over the grid raises BeforePopup; the right button shows the menu, prepared for
// this list, and the chosen item's handler runs before the popup returns.
void CJanus::m_Janus_MouseUp(int Button, int /*Shift*/, int /*X*/, int /*Y*/) {
    const QString where = GridName() + QStringLiteral(".m_Janus_MouseUp");
    OnErrorReport(where.toUtf8().constData(), [&] {
        bool cancel = false;
        // Raised for any button. A handler that sets cancel suppresses the menu.
        Q_EMIT BeforePopup(cancel);
        if (cancel)
            return;
        // Stays true without a record form, or when reading its mode fails.
        bool browsing = true;
        if (navigator::XForm* form = m_Bound.XForm)
            OnErrorResumeNext([&] { browsing = form->Mode() == navigator::xfBrowse; });
        XMDIForm* main = MainModule::MDIMain;
        // Checked after BeforePopup, so that event fires on left-button releases too.
        if (!main || !main->mnuContext || Button != Qt::RightButton)
            return;
        // Owned before preparing, and released when the popup returns. A triggered signal arriving
        // after that is ignored by every list.
        PopupOwnership owner(m_State.m_PopupOpen);
        PrepareContextMenu(browsing);
        PopupMenu()(*main->mnuContext);
    });
}

// The menu is one for all lists: every item state that depends on the list is set at each popup.
void CJanus::PrepareContextMenu(bool browsing) {
    QMenu* menu = MainModule::MDIMain->mnuContext;
    gridex::GridEX* grid = m_Bound.m_Janus;
    navigator::XForm* form = m_Bound.XForm;
    // A missing action raises error 91. On the popup path, the OnErrorReport in m_Janus_MouseUp
    // reports it.
    const auto item = [menu](const char* name) {
        QAction* action = menu->findChild<QAction*>(QString::fromLatin1(name));
        if (!action)
            throw vb::VbError(91, QStringLiteral("mnuContext"));
        return action;
    };
    // An empty caption hides the item and keeps its previous text.
    const auto caller = [&](const char* name, const QString& caption) {
        QAction* action = item(name);
        if (!caption.isEmpty())
            action->setText(caption);
        action->setVisible(!caption.isEmpty());
    };
    caller("mnuContext1", MenuItem1);
    caller("mnuContext2", MenuItem2);
    item("mnuContextSep1")->setVisible(!MenuItem1.isEmpty() || !MenuItem2.isEmpty());
    const int row = grid ? grid->Row() : 0;
    QAction* open = item("mnuOpen");
    open->setVisible(!m_Source.m_RelationForm.isEmpty() && browsing);
    // A window the navigator's rights gate refuses is not offered.
    const bool offered = !m_Bound.XNavi || m_Bound.XNavi->FormOffered(m_Source.m_RelationForm.trimmed());
    // A hidden Open item keeps whatever enabled state it had from an earlier popup.
    if (open->isVisible())
        open->setEnabled(row > 0 && offered);
    QAction* del = item("mnuDelete");
    del->setVisible(AllowDelete);
    QAction* columns = item("mnuColumns");
    // With a toolbar, Columns is enabled only in mode 0. With a form, it is enabled in short or
    // browse mode. Otherwise it is always enabled.
    if (m_Bound.Toolbar)
        columns->setEnabled(m_State.m_Mode == 0);
    else if (form)
        columns->setEnabled(form->Mode() == navigator::xfShort || browsing);
    else
        columns->setEnabled(true);
    item("mnuFilters")->setVisible(CJanusFilter != nullptr);
    QAction* add = item("mnuNew");
    bool showNew = !NewCaption.isEmpty();
    if (showNew && form) {
        // The master record's key; no record or no number counts as 0.
        qint64 key = 0;
        OnErrorResumeNext([&] {
            dao::Recordset* rs = form->Recordset();
            if (rs && !rs->EOF_() && !rs->BOF()) {
                bool number = false;
                const double value = rs->Fields(DataField).Value().toDouble(&number);
                // 2.5 gives 2, while 0.5 gives 0, so New is hidden.
                key = number ? qint64(std::nearbyint(value)) : 0; // halves to even, as CLng
            }
        });
        // Without a record form, the caption alone decides.
        showNew = key >= 1;
    }
    if (showNew)
        add->setText(NewCaption);
    add->setVisible(showNew);
    item("mnuSep1")->setVisible(open->isVisible() || add->isVisible());
    // Re-enabled at every popup because the menu is shared. The form's edit permission can then
    // disable New and Delete.
    add->setEnabled(true);
    del->setEnabled(row > 0);
    if (form && !form->AllowEdit()) {
        add->setEnabled(false);
        del->setEnabled(false);
    }
    columns->setVisible(AllowCustomize);
}

void CJanus::ContextItemClicked(QAction* item) {
    // Ignored in lists that do not own the popup and in unloaded lists.
    if (!m_State.m_PopupOpen || m_State.m_Unloaded)
        return;
    const QString where = GridName() + QStringLiteral(".") + item->objectName() + QStringLiteral("_Click");
    using Handler = void (CJanus::*)();
    // Compared with the non-null clicked item, so members of missing actions never run a handler.
    const std::pair<QPointer<QAction>, Handler> handlers[] = {
        {m_Menu.mnuOpen, &CJanus::mnuOpen_Click},         {m_Menu.mnuNew, &CJanus::mnuNew_Click},
        {m_Menu.mnuItem1, &CJanus::mnuItem1_Click},       {m_Menu.mnuItem2, &CJanus::mnuItem2_Click},
        {m_Menu.mnuDelete, &CJanus::mnuDelete_Click},     {m_Menu.mnuRefresh, &CJanus::mnuRefresh_Click},
        {m_Menu.mnuGridList, &CJanus::mnuGridList_Click}, {m_Menu.mnuGridCards, &CJanus::mnuGridCards_Click},
        {m_Menu.mnuFilters, &CJanus::mnuFilters_Click},   {m_Menu.mnuExport, &CJanus::mnuExport_Click},
        {m_Menu.mnuPrint, &CJanus::mnuPrint_Click},       {m_Menu.mnuColumns, &CJanus::mnuColumns_Click},
        {m_Menu.mnuAutoSize, &CJanus::mnuAutoSize_Click},
    };
    try {
        for (const auto& [action, handler] : handlers)
            if (action == item)
                (this->*handler)();
    } catch (...) {
        vb::Err().SetFrom(std::current_exception());
        OnErrorResumeNext([&] { basCommon::ReportError(where); });
    }
}

// A command's menu handler runs as if this list had its menu open.
void CJanus::RunAsMenuOwner(const std::function<void()>& handler) {
    // Lets the mnu*_Click guards pass during the call. The flag is false afterwards even if it was
    // set before.
    PopupOwnership owner(m_State.m_PopupOpen);
    handler();
}

void CJanus::mnuOpen_Click() {
    // Each handler rechecks ownership, so a direct call outside a popup does nothing.
    if (m_State.m_PopupOpen)
        m_Janus_DblClick();
}

void CJanus::mnuNew_Click() {
    if (m_State.m_PopupOpen)
        Q_EMIT NewClick();
}

void CJanus::mnuItem1_Click() {
    if (m_State.m_PopupOpen)
        Q_EMIT MenuItem1Click();
}

void CJanus::mnuItem2_Click() {
    if (m_State.m_PopupOpen)
        Q_EMIT MenuItem2Click();
}

void CJanus::mnuRefresh_Click() {
    if (m_State.m_PopupOpen)
        Refresh(true, false, false);
}

// Deletes through the grid (its delete handling asks); unlike the command, no AfterDelete.
void CJanus::mnuDelete_Click() {
    if (m_State.m_PopupOpen && m_Bound.m_Janus)
        DeleteCurrentRow();
}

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

// Fits the visible columns' widths, then places the sums and the filter boxes once.
void CJanus::mnuAutoSize_Click() {
    gridex::GridEX* grid = m_Bound.m_Janus;
    if (!m_State.m_PopupOpen || !grid)
        return;
    forms::Hourglass busy;
    // Held while columns resize. placeOnce clears it before placing, so the sums and filter boxes
    // are placed once for all columns.
    m_State.m_AutoSizing = true;
    const auto placeOnce = [this] {
        m_State.m_AutoSizing = false;
        PlaceSum(-1, 0);
        PlaceFilterControls(-1, 0);
    };
    try {
        for (int i = 1; i <= grid->Columns().Count(); ++i)
            if (grid->Columns().Item(i).Visible())
                grid->Columns().Item(i).AutoSize();
    } catch (...) {
        // Placement still runs on failure, and the error then goes on to ContextItemClicked's
        // catch.
        placeOnce();
        throw;
    }
    placeOnce();
}
