// Binding: the grid, its record form, toolbar, tab strip and the owning window.
#include "grid/CJanus.h"

#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "grid/modJanus.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Twips.h"
#include "platform/forms/XTabStrip.h"
#include "platform/gridex/GridEX.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"
#include "resources/AppIcons.h"

#include <QAction>
#include <QHeaderView>
#include <QTableView>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolBar>

// Climbs the parents until it reaches a window, a widget without a parent, or a widget whose
// parent is a QMdiSubWindow. For an MDI child it therefore returns the sub-window's content
// widget, not the sub-window itself.
QWidget* CJanus::OwnerWindow(QWidget* widget) {
    QWidget* w = widget;
    while (w->parentWidget() && !w->isWindow() && !qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        w = w->parentWidget();
    return w;
}

// True only when the window's direct parent is a QMdiSubWindow, which is exactly one of the cases
// where OwnerWindow stops climbing.
bool CJanus::IsMdiChild(QWidget* window) { return qobject_cast<QMdiSubWindow*>(window->parentWidget()) != nullptr; }

namespace {

// The main window's picture of a toolbar key: its toolbar buttons for "ok", "cancel" and
// "filter", its image list for the rest; the program's own pictures without a main window.
QIcon MainPicture(const QString& key) {
    XMDIForm* main = MainModule::MDIMain;
    // For "ok", "cancel" and "filter" only the main window's toolbar action is asked. If that
    // action is missing, the program's own picture is used and the image list is never consulted,
    // because the image list is only reached through the else branch.
    const bool button = key == QLatin1String("ok") || key == QLatin1String("cancel") || key == QLatin1String("filter");
    if (main && button) {
        if (QAction* action = main->ToolbarButton(key))
            return action->icon();
    } else if (main && main->ToolBarImages.contains(key)) {
        return main->ToolBarImages.value(key);
    }
    return resources::ToolbarIcon(key);
}

// Pairs a toolbar action's object name with the image it shows; for example, the "new" button
// shows the "list_new" picture.
struct Button {
    const char* key;
    const char* image;
};
// The list toolbar's entries in order; a null key is a separator.
const Button ToolbarEntries[] = {
    {"ok", "ok"},         {"cancel", "cancel"}, {nullptr, nullptr},   {"new", "list_new"},
    {"edit", "list_edit"}, {"del", "list_delete"}, {"filter", "filter"}, {nullptr, nullptr},
    {"open", "open"},     {nullptr, nullptr},   {"refresh", "refresh"}, {nullptr, nullptr},
    {"print", "printer"}, {"table", "table"},   {"export", "export"}, {nullptr, nullptr},
    {"customize", "customize"},
};

// Twelve pictures are loaded into the toolbar's image list under these names. The image names in
// ToolbarEntries are looked up among them.
const char* const ToolbarImageKeys[] = {"ok",       "cancel",      "printer", "customize", "table",   "list_new",
                                        "list_edit", "list_delete", "open",    "export",    "refresh", "filter"};

const char* const KeyHints[][2] = {
    {"ok", " (F12)"},           {"cancel", " (Esc)"},           {"new", " (Ctrl + F7)"},
    {"edit", " (Ctrl + F2)"},   {"del", " (Ctrl + F8)"},        {"refresh", " (Ctrl + F5)"},
    {"print", " (Ctrl + F9)"},  {"export", " (Ctrl+F11)"},      {"filter", " (Ctrl + F3)"},
    {"customize", " (Ctrl + F6)"}, {"open", ""},                {"table", ""},
};

} // namespace

void CJanus::Init(gridex::GridEX* Grid, navigator::XForm* xForm, const QString& DataField, bool AllowFilter,
                  bool bUnbound, QToolBar* tlb, forms::XTabStrip* xTab, int xTabIndex, bool ToolbarAllowAddNew,
                  const QString& strNewCaption, bool ToolbarAllowEdit, const QString& strEditCaption) {
    // A failing step ends Init, except inside the stretches where each failing step is skipped.
    bool resumeNext = false;
    const auto step = [&resumeNext](auto&& body) {
        if (resumeNext)
            OnErrorResumeNext(body);
        else
            body();
    };

    // Stays true for the whole of Init and is cleared only on its last line.
    m_State.m_Initializing = true;
    modJanus::InitJanusFilters();
    BoundText = QStringLiteral("-1");
    m_Bound.m_Janus = Grid;
    m_Bound.Toolbar = tlb;
    m_Bound.xTab = xTab;
    m_State.m_TabIndex = xTabIndex;
    AllowAddNew = Grid->AllowAddNew();
    AllowDelete = Grid->AllowDelete();
    AllowEdit = Grid->AllowEdit();

    CreateNoDataBox();
    // A caption already set before Init is kept; the Polish default applies only when it is empty.
    if (NoDataCaption.isEmpty())
        NoDataCaption = QStringLiteral("Brak elementów do wyświetlenia");
    MainModule::SetDefaultPrintLook();

    // The row's controls lie in the grid's own container, so that they line up with it wherever it lies.
    m_Host = Grid->parentWidget();
    QWidget* window = OwnerWindow(Grid);
    m_State.m_AllowFilter = AllowFilter;
    m_State.m_InsideXJanus = Grid->parentWidget() && Grid->parentWidget()->inherits("XJanus");
    // 285 twips is just under a fifth of an inch, since a twip is 1/1440 inch.
    if (AllowFilter && !tlb) {
        Grid->SetRowHeaders(true);
        Grid->SetGroupByBoxVisible(false);
        // Row headers as wide as the filter row's button bar that sits over them.
        for (QTableView* table : Grid->findChildren<QTableView*>(QString(), Qt::FindDirectChildrenOnly))
            table->verticalHeader()->setMinimumWidth(forms::TwipsToPixels(285));
    }
    ConnectColumnNotifications();
    if (AllowFilter) {
        // This is the same pick-dialog test that InPickDialog applies to keys: filtering allowed,
        // SelectDialog 0, and a window that is not an MDI child. Each button is found by object
        // name anywhere inside the grid's container, and a button that is absent is simply not
        // connected.
        if (SelectDialog == 0 && !IsMdiChild(window)) {
            resumeNext = true;
            step([&] {
                m_Bound.cmdDefault = m_Host->findChild<QPushButton*>(QStringLiteral("cmdDefault"));
                m_Bound.cmdOK = m_Host->findChild<QPushButton*>(QStringLiteral("cmdOK"));
                m_Bound.cmdCancel = m_Host->findChild<QPushButton*>(QStringLiteral("cmdCancel"));
                if (m_Bound.cmdDefault)
                    Connect(connect(m_Bound.cmdDefault.data(), &QPushButton::clicked, this, [this] { cmdDefault_Click(); }));
                if (m_Bound.cmdOK)
                    Connect(connect(m_Bound.cmdOK.data(), &QPushButton::clicked, this, [this] { cmdOK_Click(); }));
                if (m_Bound.cmdCancel)
                    Connect(connect(m_Bound.cmdCancel.data(), &QPushButton::clicked, this, [this] { cmdCancel_Click(); }));
            });
        }
        // When the pick-dialog branch did not run, resumeNext is still false here, so a failure in
        // LoadFilterControls ends Init.
        step([&] { LoadFilterControls(); });
    }
    if (AllowFilter && !tlb)
        step([&] { SetFilterMode(1); });

    // Without an xForm, the navigator comes from the main window (if there is one) and the form is
    // the grid's owner window.
    if (!xForm) {
        resumeNext = true;
        step([&] {
            if (MainModule::MDIMain)
                m_Bound.XNavi = MainModule::MDIMain->XNavi;
        });
        step([&] { m_Bound.Form = window; });
    } else {
        m_Bound.XForm = xForm;
        m_Bound.Form = xForm->FormWindow() ? xForm->FormWindow() : OwnerWindow(xForm);
        m_Bound.MasterData = xForm->Data();
        m_Bound.XNavi = xForm->XNavigator();
        if (!tlb) {
            Grid->SetAllowAddNew(false);
            Grid->SetAllowEdit(false);
            Grid->SetAllowDelete(false);
        }
        if (!xForm->AllowEdit()) {
            AllowAddNew = false;
            AllowDelete = false;
            AllowEdit = false;
        }
    }
    XForm = xForm;
    Form = m_Bound.Form;
    m_State.m_XFormBound = xForm != nullptr;
    step([&] {
        if (m_Bound.MasterData)
            Connect(connect(m_Bound.MasterData.data(), &navigator::Data::Reposition, this,
                            &CJanus::MasterData_Reposition));
        if (m_Bound.Form) {
            m_Bound.Form->installEventFilter(this);
            Connect(connect(m_Bound.Form.data(), &QObject::destroyed, this, [this] { Form_Unload(); }));
        }
        // Must be a direct connection, because the handler fills the row data that the grid reads
        // as soon as the signal returns.
        Connect(connect(Grid, &gridex::GridEX::UnboundReadData, this, &CJanus::m_Janus_UnboundReadData,
                        Qt::DirectConnection));
        Connect(connect(Grid, &gridex::GridEX::MouseUp, this, &CJanus::m_Janus_MouseUp));
        Connect(connect(Grid, &gridex::GridEX::DblClick, this, &CJanus::m_Janus_DblClick));
        BindMemoryRowsAndSums(Grid);
        ConnectRowEvents(Grid);
        ConnectRecordForm();
        // The handler writes the key code back through the reference, and the grid sees the new
        // code only because the connection is direct. A code of 0 tells the grid the key was
        // taken.
        Connect(connect(
            Grid, &gridex::GridEX::KeyDown, this,
            [this](int& keyCode, int& shift) {
                // The codes are narrowed to 16 bits for m_Janus_KeyDown; the Ctrl test there reads
                // bit 2 of the shift mask.
                qint16 code = qint16(keyCode), mask = qint16(shift);
                m_Janus_KeyDown(code, mask);
                keyCode = code; // 0: the list took the key
            },
            Qt::DirectConnection));
    });

    if (!DataField.isEmpty())
        step([&] { this->DataField = DataField; });
    step([&] {
        UnBoundMode = bUnbound;
        // An unbound list gets one CField per grid column, keyed by the column key, with columns
        // counted from 1. The item count starts at 0, so the grid begins empty.
        if (bUnbound) {
            Fields.Clear();
            for (int i = 1; i <= Grid->Columns().Count(); ++i) {
                const QString key = Grid->Columns().Item(i).Key();
                Fields.Add(std::make_shared<CField>(), key);
            }
            Grid->SetDataMode(gridex::jgexUnbound);
            Grid->SetItemCount(0);
        }
    });
    step([&] {
        Columns.Clear();
        Rows.Clear();
    });
    step([&] { BindContextMenu(); });

    if (tlb) {
        step([&] {
            forms::ImageList* images = forms::ImageList::Of(tlb);
            if (!images)
                images = new forms::ImageList(tlb);
            // Pictures are added only while the list holds fewer than seven: a fresh list with 0
            // gets all twelve. The refresh menu item is shown only in that same case.
            if (images->Count() < 7) {
                for (const char* key : ToolbarImageKeys)
                    images->Add(QString::fromLatin1(key), MainPicture(QString::fromLatin1(key)));
                if (m_Menu.mnuRefresh)
                    m_Menu.mnuRefresh->setVisible(true);
            }
            // Each button has empty text, and its tooltip is set later. Its object name is the
            // entry key, and its picture is found by the entry's image name.
            for (const Button& entry : ToolbarEntries) {
                if (!entry.key) {
                    tlb->addSeparator();
                    continue;
                }
                QAction* button = tlb->addAction(images->Item(QString::fromLatin1(entry.image)), QString());
                button->setObjectName(QString::fromLatin1(entry.key));
            }
            Connect(connect(tlb, &QToolBar::actionTriggered, this, &CJanus::Toolbar_ButtonClick));
        });
        step([&] {
            if (!strNewCaption.isEmpty())
                m_ToolTips.Item(QStringLiteral("new"))->Value = strNewCaption;
            if (!strEditCaption.isEmpty())
                m_ToolTips.Item(QStringLiteral("edit"))->Value = strEditCaption;
        });
        step([&] {
            QAction* filter = ToolbarButton(QStringLiteral("filter"));
            // The filter button becomes a toggle; the table button exists but stays hidden.
            filter->setCheckable(true);
            ToolbarButton(QStringLiteral("table"))->setVisible(false);
        });
        step([&] {
            m_State.m_ToolbarAllowAddNew = ToolbarAllowAddNew;
            m_State.m_ToolbarAllowEdit = ToolbarAllowEdit;
        });
        step([&] { SetToolbarMode(0); });
        step([&] { EnableToolbar(!ToolbarWithXForm); });
        step([&] { ToolbarButton(QStringLiteral("filter"))->setVisible(AllowFilter); });
    }
    step([&] {
        // This runs even without a toolbar: each listed tooltip becomes its stored value plus its
        // hint, for example the "ok" tooltip with " (F12)" appended.
        for (const auto& hint : KeyHints) {
            const QString key = QString::fromLatin1(hint[0]);
            SetToolTip(key, m_ToolTips.Item(key)->Value + QString::fromLatin1(hint[1]));
        }
    });
    step([&] {
        Grid->SetCalendarNoneButtonText(QStringLiteral("(brak)"));
        Grid->SetCalendarTodayButtonText(QStringLiteral("Dziś"));
        for (int i = 1; i <= Grid->Columns().Count(); ++i) {
            gridex::GridEXColumn& column = Grid->Columns().Item(i);
            // Only the grid's default English null text is translated; any other null text a
            // column carries is kept.
            if (column.NullText() == QLatin1String("(none)"))
                column.SetNullText(QStringLiteral("(brak)"));
        }
    });
    step([&] { InitDB(); });
    // LoadDefaultLayout sets this flag first, so the design layout is captured only once per list
    // even if Init runs again.
    if (!m_State.m_DefaultLayoutLoaded)
        step([&] { LoadDefaultLayout(); });
    m_State.m_Initializing = false;
}
