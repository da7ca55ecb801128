// Binding: the grid, its record form, toolbar, tab strip and the owning window.
#include "grid/CJanus.h"

#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "grid/modJanus.h"
#include "platform/forms/XTabStrip.h"
#include "platform/gridex/GridEX.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"

#include <QMdiSubWindow>
#include <QToolBar>

namespace {

// The window that holds the grid: the top-level window, or the widget an MDI sub-window frames.
QWidget* OwnerWindow(QWidget* widget) {
    QWidget* w = widget;
    while (w->parentWidget() && !w->isWindow() && !qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        w = w->parentWidget();
    return w;
}

// Keeps the flag set for the whole of Init, whichever way it leaves.
struct Initializing {
    bool& flag;
    explicit Initializing(bool& f) : flag(f) { flag = true; }
    ~Initializing() { flag = false; }
};

} // namespace

void CJanus::Init(gridex::GridEX* Grid, navigator::XForm* xForm, const QString& DataField, bool AllowFilter,
                  bool bUnbound, QToolBar* tlb, forms::XTabStrip* xTab, int xTabIndex, bool ToolbarAllowAddNew,
                  const QString& strNewCaption, bool ToolbarAllowEdit, const QString& /*strEditCaption*/) {
    Initializing initializing(m_State.m_Initializing);
    modJanus::InitJanusFilters();

    m_Bound.m_Janus = Grid;
    m_Bound.XForm = xForm;
    XForm = xForm;
    m_State.m_XFormBound = xForm != nullptr;
    if (xForm) {
        m_Bound.MasterData = xForm->Data();
        m_Bound.XNavi = xForm->XNavigator();
        m_Bound.Form = xForm->FormWindow() ? xForm->FormWindow() : OwnerWindow(xForm);
    } else {
        m_Bound.Form = OwnerWindow(Grid);
        if (MainModule::MDIMain)
            m_Bound.XNavi = MainModule::MDIMain->XNavi;
    }
    Form = m_Bound.Form;
    m_Host = Grid->parentWidget();
    m_State.m_InsideXJanus = Grid->parentWidget() && Grid->parentWidget()->inherits("XJanus");

    this->DataField = DataField;
    UnBoundMode = bUnbound;
    BoundText = QStringLiteral("-1");
    Columns.Clear();
    Rows.Clear();
    AllowAddNew = Grid->AllowAddNew();
    AllowDelete = Grid->AllowDelete();
    AllowEdit = Grid->AllowEdit();
    if (xForm && !xForm->AllowEdit()) {
        AllowAddNew = false;
        AllowDelete = false;
        AllowEdit = false;
    }
    m_State.m_AllowFilter = AllowFilter;
    m_State.m_ToolbarAllowAddNew = ToolbarAllowAddNew;
    m_State.m_ToolbarAllowEdit = ToolbarAllowEdit;
    m_State.m_TabIndex = xTabIndex;
    m_Bound.Toolbar = tlb;
    m_Bound.xTab = xTab;
    if (!strNewCaption.isEmpty())
        NewCaption = strNewCaption;

    if (m_Bound.MasterData)
        Connect(connect(m_Bound.MasterData.data(), &navigator::Data::Reposition, this, &CJanus::MasterData_Reposition));
    if (m_Bound.Form) {
        m_Bound.Form->installEventFilter(this);
        Connect(connect(m_Bound.Form.data(), &QObject::destroyed, this, [this] { Form_Unload(); }));
    }
    Connect(connect(Grid, &gridex::GridEX::UnboundReadData, this, &CJanus::m_Janus_UnboundReadData,
                    Qt::DirectConnection));
    Connect(connect(Grid, &gridex::GridEX::MouseUp, this, &CJanus::m_Janus_MouseUp));
    BindMemoryRowsAndSums(Grid);
    ConnectRowEvents(Grid);
    BindContextMenu();

    CreateNoDataBox();
    if (NoDataCaption.isEmpty())
        NoDataCaption = QStringLiteral("Brak elementów do wyświetlenia");

    if (bUnbound) {
        Fields.Clear();
        for (int i = 1; i <= Grid->Columns().Count(); ++i) {
            const QString key = Grid->Columns().Item(i).Key();
            Fields.Add(std::make_shared<CField>(), key);
        }
        Grid->SetDataMode(gridex::jgexUnbound);
        Grid->SetItemCount(0);
    }

    if (tlb) {
        for (const CValuePtr& tip : m_ToolTips)
            SetToolTip(tip->Key, tip->Value);
        SetToolbarMode(0);
        EnableToolbar(!ToolbarWithXForm);
    }
    if (AllowFilter && !tlb)
        SetFilterMode(1);

    InitDB();
    if (!m_State.m_DefaultLayoutLoaded)
        LoadDefaultLayout();
}
