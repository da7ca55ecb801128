#pragma once

#include "support/Mouse.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionComplex>
#include <QStyleOptionTitleBar>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWindow>

namespace testsupport {

// A click with the mouse on a button of a child window's title bar (its close box, its maximise
// button), the mouse moved there first as a person moves it.
inline void ClickTitleBarButton(QMdiSubWindow* window, QStyle::SubControl button) {
    QStyleOptionTitleBar bar;
    bar.initFrom(window);
    bar.rect = QRect(0, 0, window->width(), window->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, window));
    bar.subControls = QStyle::SC_All;
    bar.titleBarFlags = window->windowFlags();
    bar.titleBarState = window->windowState();
    const QRect box = window->style()->subControlRect(QStyle::CC_TitleBar, &bar, button, window);
    // From inside the window: a move to where the mouse already is would not be seen.
    QTest::mouseMove(window, window->rect().center());
    QTest::mouseMove(window, box.center());
    mouse::Down(window, box.center());
    mouse::Up(window, box.center());
}

inline void ClickCloseBox(QMdiSubWindow* window) { ClickTitleBarButton(window, QStyle::SC_TitleBarCloseButton); }

// The close box of a top-level window (a dialog), whose title bar the window manager draws: the
// window system asks the window to close.
inline void ClickCloseBox(QWidget* window) {
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    qApp->notify(window->windowHandle(), &close);
}

// A click on a button the menu bar shows for the maximised child window (SC_MdiMinButton,
// SC_MdiNormalButton, SC_MdiCloseButton); false when the menu bar shows none.
inline bool ClickMenuBarButton(QMenuBar* bar, QStyle::SubControl button) {
    QWidget* buttons = bar->cornerWidget(Qt::TopRightCorner);
    if (!buttons || !buttons->isVisible())
        return false;
    QStyleOptionComplex option;
    option.initFrom(buttons);
    option.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
    const QRect box = buttons->style()->subControlRect(QStyle::CC_MdiControls, &option, button, buttons);
    QTest::mouseMove(buttons, box.center());
    mouse::Down(buttons, box.center());
    mouse::Up(buttons, box.center());
    return true;
}

} // namespace testsupport
