// The owning window: its resizing and its unload.
#include "grid/CJanus.h"

#include "frame/ErrorGuard.h"
#include "platform/forms/XTabStrip.h"
#include "platform/gridex/GridEX.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"

#include <QAction>
#include <QGroupBox>
#include <QPushButton>
#include <QToolBar>

// Resizes when a picture box is hooked, or when no window container is hooked; with only a window
// container hooked, this call does nothing.
void CJanus::Resize() {
    if (m_Bound.JanusContainer || !m_Bound.JanusFormContainer)
        ContainerResize();
}

// Turning on needs a bound grid. Turning off removes the filter from the picture box and unhooks
// it, and touches neither the flags nor the window container.
void CJanus::SetAutoResize(bool value) {
    gridex::GridEX* grid = m_Bound.m_Janus;
    if (value && grid) {
        QWidget* container = grid->parentWidget();
        // A window is hooked as the window container, a frame (group box) not at all, any other
        // plain container as the picture box.
        if (container && (container == m_Bound.Form.data() || container->isWindow()))
            m_Bound.JanusFormContainer = container;
        else if (container && !qobject_cast<QGroupBox*>(container))
            m_Bound.JanusContainer = container;
        // The event filter goes on the picture box when one is hooked, else on the window
        // container; a group-box parent gets neither.
        if (QWidget* c = m_Bound.JanusContainer ? m_Bound.JanusContainer.data() : m_Bound.JanusFormContainer.data())
            c->installEventFilter(this);
        AutoHResize = true;
        AutoVResize = true;
    } else if (!value) {
        if (m_Bound.JanusContainer)
            m_Bound.JanusContainer->removeEventFilter(this);
        m_Bound.JanusContainer = nullptr;
    }
}

// Each statement's failure is ignored and the next one runs.
void CJanus::ContainerResize() {
    gridex::GridEX* grid = m_Bound.m_Janus;
    // A hooked picture box takes precedence over the window container as the size to follow.
    QWidget* container = m_Bound.JanusContainer ? m_Bound.JanusContainer.data() : m_Bound.JanusFormContainer.data();
    if (AutoHResize)
        OnErrorResumeNext([&] {
            if (!grid || !container)
                return;
            // The grid fills the container from its own left edge: a container 800 wide with the
            // grid at x 12 gives 788. The toolbar then takes the grid's width.
            grid->resize(container->width() - grid->x(), grid->height());
            if (m_Bound.Toolbar)
                m_Bound.Toolbar->resize(grid->width(), m_Bound.Toolbar->height());
        });
    if (AutoVResize)
        OnErrorResumeNext([&] {
            if (!grid || !container)
                return;
            int sumHeight = 0;
            OnErrorResumeNext([&] {
                if (m_Sums.Count() > 0 && m_Sums.Item(1)->txt)
                    sumHeight = m_Sums.Item(1)->txt->height();
            });
            // Room is left below the grid for the sum boxes, measured by the first sum's box: a
            // container 600 high, the grid at y 40 and a box 21 high give 539.
            grid->resize(grid->width(), container->height() - grid->y() - sumHeight);
        });
    // The sum boxes then follow the grid's new width and bottom edge.
    OnErrorResumeNext([&] { PlaceSum(-1, 0); });
}

// Runs only once. The connections are cut and the event filters come off before the bound pointers
// are cleared, and Unload is emitted last, after every reference is gone.
void CJanus::Form_Unload() {
    if (m_State.m_Unloaded)
        return;
    m_State.m_Unloaded = true;
    EnableMainNavigation(true);
    FreePanelsOfMode();
    for (const auto& connection : m_Connections)
        disconnect(connection);
    m_Connections.clear();
    if (m_Bound.Form)
        m_Bound.Form->removeEventFilter(this);
    for (QWidget* c : {m_Bound.JanusContainer.data(), m_Bound.JanusFormContainer.data()})
        if (c)
            c->removeEventFilter(this);
    // From here on no notification of these controls reaches the instance.
    m_Bound.XForm = nullptr;
    m_State.m_XFormBound = false;
    XForm = nullptr;
    m_Bound.XNavi = nullptr;
    m_Bound.xTab = nullptr;
    m_Bound.Toolbar = nullptr;
    m_Bound.m_Janus = nullptr;
    m_Bound.MasterData = nullptr;
    m_Bound.cmdDefault = nullptr;
    m_Bound.tlbFilter = nullptr;
    m_Bound.cmdOK = nullptr;
    m_Bound.cmdCancel = nullptr;
    m_Bound.Form = nullptr;
    Form = nullptr;
    m_Bound.JanusContainer = nullptr;
    m_Bound.JanusFormContainer = nullptr;
    m_Menu = MenuItems();
    Q_EMIT Unload();
}
