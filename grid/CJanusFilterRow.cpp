// The filter row and the list condition. The row's controls come with the filter-row work; until
// then a list has no criteria and its condition is empty.
#include "grid/CJanus.h"

#include <QToolBar>

void CJanus::AddFilterComboItems(qint16 /*ColIndex*/, QWidget* /*ctl*/) {}

void CJanus::LoadFilterControls() {}

void CJanus::ShowFilterControls(bool /*bShow*/) {}

void CJanus::PlaceFilterControls(qint16 /*Index*/, qint32 /*NewColWidth*/) {}

void CJanus::ClearFilterControls() {}

void CJanus::AddFilterCombo(QWidget* /*cbFilter*/) {}

QString CJanus::MakeWhere() { return QString(); }

void CJanus::SetFilterMode(qint32 value) {
    m_FilterMode = value;
    ShowFilterControls(value == 1);
    if (m_Bound.Toolbar)
        SetToolTip(QStringLiteral("filter"), value == 1 ? QStringLiteral("Usuń filtrowanie ... (Ctrl + F3)")
                                                        : QStringLiteral("Filtruj listę ... (Ctrl + F3)"));
    PlaceNoDataCaption();
    Q_EMIT AfterFilterModeChanged();
}

void CJanus::cmdDefault_Click() { Refresh(true); }

void CJanus::tlbFilter_ButtonClick(QAction* /*Button*/) { Refresh(true); }
