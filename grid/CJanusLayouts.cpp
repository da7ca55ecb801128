// The design layout and the print, export and field-control hooks of a list.
#include "grid/CJanus.h"

#include "platform/gridex/GridEX.h"
#include "platform/vb/VbColor.h"

void CJanus::LoadDefaultLayout() {
    gridex::GridEX* grid = m_Bound.m_Janus;
    m_State.m_DefaultLayoutLoaded = true;
    if (!grid)
        return;
    m_DesignLayout = grid->LayoutString();
    DefaultForeColor = vb::LongFromColor(grid->ForeColor());
    DefaultFont = grid->Font();
    // Applying the saved default view of the grid comes with the view store.
}

void CJanus::DefaultLayout() {
    if (m_Bound.m_Janus && !m_DesignLayout.isEmpty())
        m_Bound.m_Janus->LoadLayoutString(m_DesignLayout);
}

void CJanus::Export(bool /*popuptest*/) {}

void CJanus::PrintGrid() {}

void CJanus::mnuColumns_Click() {}

QString CJanus::GetXFieldsControl(const QString& /*Name*/) { return QString(); }
