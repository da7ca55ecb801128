// The grid's hotkeys. The whole key table comes with the key work; the filter row's key is here.
#include "grid/CJanus.h"

#include "platform/gridex/GridEX.h"

#include <QAction>

void CJanus::m_Janus_KeyDown(qint16& KeyCode, qint16& Shift) {
    // Ctrl+F3: the filter row, in browse mode while no cell is edited and the button can be pressed.
    if (KeyCode == 114 && (Shift & 2) && m_State.m_Mode == 0 && m_Bound.m_Janus && m_Bound.m_Janus->EditMode() == 0) {
        QAction* filter = ToolbarButton(QStringLiteral("filter"));
        if (filter && filter->isEnabled() && filter->isVisible())
            FilterCommand(false);
    }
}

void CJanus::cmdOK_Click() {}

void CJanus::cmdCancel_Click() {}
