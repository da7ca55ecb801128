#pragma once

#include <QApplication>
#include <QPoint>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace testsupport {

// The mouse as the window system reports it: a button's press and its release are two events to
// the window, which hands each to the control under the mouse (the release to the one that took
// the press); whatever watches the application sees the window's event first.
namespace mouse {

inline void Down(QWidget* widget, const QPoint& at, Qt::MouseButton button = Qt::LeftButton) {
    QWidget* window = widget->window();
    QTest::mousePress(window->windowHandle(), button, Qt::NoModifier, widget->mapTo(window, at));
}
inline void Up(QWidget* widget, const QPoint& at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers held = Qt::NoModifier) {
    QWidget* window = widget->window();
    QTest::mouseRelease(window->windowHandle(), button, held, widget->mapTo(window, at));
}
// A double click as the window system reports it: a press and its release, then a second press
// soon after (which Qt hands on as a press and a double click) and its release. Whatever the
// double click opens runs before the last release is sent.
inline void DoubleClick(QWidget* widget, const QPoint& at, Qt::MouseButton button = Qt::LeftButton) {
    QWidget* window = widget->window();
    QTest::mouseDClick(window->windowHandle(), button, Qt::NoModifier, widget->mapTo(window, at));
}
// The mouse moved to that point, with the buttons down that are down and the modifier keys held.
inline void Move(QWidget* widget, const QPoint& at, Qt::KeyboardModifiers held = Qt::NoModifier) {
    QWidget* window = widget->window();
    QTest::mouseEvent(QTest::MouseMove, window->windowHandle(), Qt::NoButton, held, widget->mapTo(window, at));
}

// Notches of the wheel (up when positive) over `at` of the widget, to its window as the window
// system sends them: the control under the mouse gets them, and what it leaves goes to its holders.
inline void Wheel(QWidget* widget, const QPoint& at, int notches) {
    QWidget* window = widget->window();
    const QPointF local = widget->mapTo(window, at);
    QWheelEvent wheel(local, window->mapToGlobal(local), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(window->windowHandle(), &wheel);
}

} // namespace mouse
} // namespace testsupport
