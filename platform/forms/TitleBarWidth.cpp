#include "platform/forms/TitleBarWidth.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QGridLayout>
#include <QStyle>
#include <QWidget>

namespace forms {

int TitleBarWidth(const QWidget& window, const QString& title) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int button = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return 5 * button + QFontMetrics(font).horizontalAdvance(title) * 5 / 4;
}

void KeepTitleWhole(QWidget& window) {
    window.sizeHint(); // a prompt lays out its contents when first asked for its size
    auto* row = new QSpacerItem(TitleBarWidth(window, window.windowTitle()), 0, QSizePolicy::Fixed,
                                QSizePolicy::Minimum);
    if (auto* grid = qobject_cast<QGridLayout*>(window.layout()))
        grid->addItem(row, grid->rowCount(), 0, 1, grid->columnCount());
    else if (auto* box = qobject_cast<QBoxLayout*>(window.layout()))
        box->addItem(row);
    else
        delete row;
}

} // namespace forms
