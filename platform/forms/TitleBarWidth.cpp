/*
 * Estimates how wide a window must be for its title bar to show the title whole, and makes
 * layout-sized windows at least that wide. KeepTitleWhole measures the title with TitleBarWidth
 * and adds a fixed-width, zero-height spacer to the window's layout. On later calls it resizes the
 * spacer added earlier, which TitleRowOf finds by its TitleRow type.
 */
#include "platform/forms/TitleBarWidth.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QGridLayout>
#include <QStyle>
#include <QWidget>

namespace forms {
namespace {

// The row KeepTitleWhole adds, found again when the window shows once more.
class TitleRow : public QSpacerItem {
public:
    // The fixed horizontal policy stops the layout from shrinking below this width, while the zero
    // height adds no visible space.
    explicit TitleRow(int width) : QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum) {}
};

TitleRow* TitleRowOf(QLayout& layout) {
    for (int i = 0; i < layout.count(); ++i)
        if (auto* row = dynamic_cast<TitleRow*>(layout.itemAt(i)))
            return row;
    return nullptr;
}

} // namespace

int TitleBarWidth(const QWidget& window, const QString& title) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int button = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    // Five title-bar-high buttons plus the bold title widened by a quarter: a 30-pixel bar and a
    // 200-pixel title give 150 + 250 = 400.
    return 5 * button + QFontMetrics(font).horizontalAdvance(title) * 5 / 4;
}

void KeepTitleWhole(QWidget& window) {
    window.sizeHint(); // a prompt lays out its contents when first asked for its size
    QLayout* layout = window.layout();
    if (!layout)
        return;
    const int width = TitleBarWidth(window, window.windowTitle());
    // A second call finds the row already there and resizes it; invalidate makes the layout
    // recompute with the new width. Layouts that are neither grid nor box get no row.
    if (TitleRow* row = TitleRowOf(*layout)) {
        row->changeSize(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        layout->invalidate();
    } else if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        // In a grid the row goes below the last row and spans every column.
        grid->addItem(new TitleRow(width), grid->rowCount(), 0, 1, grid->columnCount());
    } else if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
        box->addItem(new TitleRow(width));
    }
}

} // namespace forms
