// The no-data box over an empty list.
#include "grid/CJanus.h"

#include "platform/forms/Twips.h"
#include "platform/gridex/GridEX.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"

#include <QFont>
#include <QLabel>

// Creates the label at most once, as a sibling of the grid in the grid's parent, and leaves it
// hidden. It does nothing if there is no grid, the grid has no parent, or a box already exists.
void CJanus::CreateNoDataBox() {
    gridex::GridEX* grid = m_Bound.m_Janus;
    if (!grid || !grid->parentWidget() || m_NoDataBox)
        return;
    auto* box = new QLabel(grid->parentWidget());
    box->setObjectName(QStringLiteral("lbl") + grid->objectName() + QStringLiteral("NoData"));
    box->setAlignment(Qt::AlignCenter);
    box->setEnabled(false);
    QFont font(QStringLiteral("Times New Roman"), 12);
    font.setItalic(true);
    box->setFont(font);
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    // If the grid's back colour is invalid, the box is filled with white instead.
    palette.setColor(QPalette::Window, grid->BackColor().isValid() ? grid->BackColor() : QColor(Qt::white));
    box->setPalette(palette);
    box->hide();
    m_NoDataBox = box;
}

bool CJanus::HasRows() const {
    gridex::GridEX* grid = m_Bound.m_Janus;
    if (!grid)
        return false;
    // Unbound lists count their items. A bound recordset is empty only when BOF and EOF are both
    // true.
    if (UnBoundMode || grid->DataMode() == gridex::jgexUnbound)
        return grid->ItemCount() > 0;
    // Whether the recordset has a first record, without counting the whole list.
    const dao::RecordsetPtr rs = grid->Recordset();
    return rs && !(rs->BOF() && rs->EOF_());
}

// Uses the toolbar's state mode when a toolbar is bound, otherwise the form's mode. With neither
// bound, the list counts as browsing.
bool CJanus::BrowseMode() const {
    if (m_Bound.Toolbar)
        return m_State.m_Mode == 0;
    if (m_Bound.XForm)
        return m_Bound.XForm->Mode() == 0;
    return true;
}

void CJanus::PlaceNoDataCaption() {
    gridex::GridEX* grid = m_Bound.m_Janus;
    QLabel* box = m_NoDataBox;
    if (!grid || !box)
        return;
    // The box is inset 50 twips on each side, so the width is 100 twips less than the grid's.
    const int left = forms::PixelsToTwips(grid->x()) + 50;
    const int width = forms::PixelsToTwips(grid->width()) - 100;
    int top = forms::PixelsToTwips(grid->y());
    // Top is the grid's top plus each header band. For example, a grid at 1000 twips with column
    // headers and add-new gives 1000+285+100+285=1670.
    if (grid->GroupByBoxVisible())
        top += 525;
    if (grid->ColumnHeaders())
        top += 285;
    top += 100;
    if (grid->AllowAddNew())
        top += 285;
    // The first filter box's height comes with the filter row.
    const QRect place = forms::TwipsRect(left, top, width, 0);
    // Height comes from the label's size hint, not the zero-height rectangle. Width is clamped to
    // 0 when the grid is narrower than 100 twips.
    box->setGeometry(place.x(), place.y(), qMax(0, place.width()), box->sizeHint().height());
    if (HasRows()) {
        box->hide();
        return;
    }
    box->setText(NoDataCaption);
    // raise() keeps the box above the grid, which shares its parent.
    box->setVisible(BrowseMode() && !grid->isHidden() && NoDataVisible);
    box->raise();
}
