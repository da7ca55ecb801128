#include "platform/forms/FocusReturn.h"

#include "platform/forms/ApplicationFilter.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWindowStateChangeEvent>
#include <QWidget>

namespace forms {
namespace {

QMdiSubWindow* SubWindowOf(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            return sub;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// The part of the screen a control belongs to: its child window, else its window.
QWidget* HomeOf(QWidget* widget) {
    if (QMdiSubWindow* sub = SubWindowOf(widget))
        return sub;
    return widget->window();
}

bool TakesKeys(const QWidget* widget) {
    return widget && widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
}

QPointer<FocusReturn> watch;

} // namespace

void FocusReturn::Install() {
    if (!InstallOnApplication(watch, [] { return new FocusReturn; }))
        return;
    connect(qApp, &QApplication::focusChanged, watch, [w = watch.data()](QWidget*, QWidget* now) {
        if (w->hiding_)
            w->givenWhileHiding_ = now;
        if (!TakesKeys(now))
            return;
        w->withKeys_.removeAll(nullptr);
        w->withKeys_.removeAll(now);
        w->withKeys_.prepend(now);
        // A few are enough to step over the controls of the windows opening now.
        while (w->withKeys_.size() > 8)
            w->withKeys_.removeLast();
    });
}

void FocusReturn::MoveAside(QWidget* from, QWidget* to) {
    if (watch && TakesKeys(from)) {
        watch->movedAside_ = {from, to};
        // Only for the window about to show: should none show (it was up already), the note goes as
        // the loop turns, and the focus still where it was moved to goes back.
        QTimer::singleShot(0, watch, [w = watch.data(), aside = watch->movedAside_, shown = watch->shown_] {
            w->movedAside_ = {};
            if (w->shown_ == shown && aside.MovedTo && QApplication::focusWidget() == aside.MovedTo &&
                TakesKeys(aside.Control))
                aside.Control->setFocus(Qt::OtherFocusReason);
        });
    }
    to->setFocus();
}

QWidget* FocusReturn::LastWithKeys(const QWidget* topLevel, const QWidget* outside) const {
    for (const QPointer<QWidget>& control : withKeys_)
        if (control && !outside->isAncestorOf(control) &&
            (topLevel ? control->window() == topLevel : TakesKeys(control)))
            return control;
    return nullptr;
}

QWidget* FocusReturn::WorkingControl(const QWidget* window) const {
    QWidget* focused = QApplication::focusWidget();
    if (!focused)
        // Between one window and the next of a flow, before the window system has given the
        // activation back: the person was working where the focus was last.
        return LastWithKeys(nullptr, window);
    if (window->isAncestorOf(focused))
        // The child window gave its own control the focus before it showed.
        return LastWithKeys(focused->window(), window);
    if (TakesKeys(focused))
        return focused;
    QWidget* last = LastWithKeys(focused->window(), window);
    return last ? last : focused;
}

bool FocusReturn::Watched(const QWidget* window) {
    if (qobject_cast<const QMdiSubWindow*>(window))
        return true;
    if (!window->isWindow())
        return false;
    const Qt::WindowType type = window->windowType();
    return type == Qt::Dialog || type == Qt::Window || type == Qt::Tool || type == Qt::Sheet;
}

bool FocusReturn::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowStateChange && qobject_cast<QMdiSubWindow*>(watched) &&
        !static_cast<QWindowStateChangeEvent*>(event)->isOverride()) {
        StateChanging(static_cast<QWidget*>(watched));
        return false;
    }
    if ((type != QEvent::Show && type != QEvent::Hide) || !watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!Watched(window) || keptInState_.contains(window))
        return false; // a child window hidden and shown again as its state changes neither goes nor comes
    if (type == QEvent::Show) {
        ++shown_;
        opener_.remove(window);
        NoteOpener(window);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window)) {
            lastActive_ = sub;
            connect(sub, &QMdiSubWindow::aboutToActivate, this, &FocusReturn::BroughtForward, Qt::UniqueConnection);
        }
        return false;
    }
    const Opener opener = opener_.take(window);
    if (opener.Control && HeldFocus(window)) {
        // After the caller's own steps (a refresh, a field it gives the focus to) have run.
        QTimer::singleShot(0, opener.Control,
                           [this, opener, shownBefore = shown_] { Restore(opener, shownBefore); });
        // Until then a window shown next is the flow's next step: it gives the focus back there.
        closedOpener_ = opener;
        QTimer::singleShot(0, this, [this] { closedOpener_ = {}; });
    }
    if (qobject_cast<QMdiSubWindow*>(window) && !hiding_) {
        // Qt moves the focus out of the child window going, and the navigator brings the one before
        // it forward: neither is a person coming from somewhere, nor is the focus given back.
        hiding_ = true;
        givenWhileHiding_ = nullptr;
        QTimer::singleShot(0, this, [this] {
            hiding_ = false;
            givenWhileHiding_ = nullptr;
        });
    }
    return false;
}

void FocusReturn::StateChanging(QWidget* window) {
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !window->isAncestorOf(focused))
        return;
    keptInState_.insert(window, focused);
    connect(static_cast<QMdiSubWindow*>(window), &QMdiSubWindow::windowStateChanged, this, &FocusReturn::StateChanged,
            Qt::UniqueConnection);
    // Should the window not tell its change (no change after all), the note goes as the loop turns.
    QTimer::singleShot(0, this, [this, key = static_cast<const QObject*>(window)] { keptInState_.remove(key); });
}

void FocusReturn::StateChanged() {
    const QPointer<QWidget> control = keptInState_.take(sender());
    auto* window = qobject_cast<QMdiSubWindow*>(sender());
    if (!control || !window || QApplication::focusWidget() == control)
        return;
    // Only where the focus stayed in the window: one the change took elsewhere is not taken back.
    QWidget* focused = QApplication::focusWidget();
    if ((focused && !window->isAncestorOf(focused)) || !TakesKeys(control))
        return;
    control->setFocus(Qt::OtherFocusReason);
}

void FocusReturn::NoteOpener(QWidget* window) {
    Opener opener{WorkingControl(window), nullptr};
    // The person worked in no control of their own since the window before closed (the controls
    // of a long dialog may have pushed the list's grid out of those remembered).
    if (!TakesKeys(opener.Control) && closedOpener_.Control && !window->isAncestorOf(closedOpener_.Control))
        opener = closedOpener_;
    if (movedAside_.Control && !window->isAncestorOf(movedAside_.Control))
        opener = movedAside_;
    movedAside_ = {};
    if (opener.Control && opener.Control != window && !window->isAncestorOf(opener.Control))
        opener_.insert(window, opener);
}

void FocusReturn::BroughtForward() {
    auto* sub = qobject_cast<QMdiSubWindow*>(sender());
    // The same one again: the main window is the active window again (a dialog closed).
    if (!sub || sub == lastActive_)
        return;
    lastActive_ = sub;
    // Brought forward by the person (a menu, a key, a click): closing it later gives back the
    // control the person was in now, not the one it was first opened from.
    if (sub->isVisible() && !hiding_)
        NoteOpener(sub);
}

// Whether the closing window had the focus. A window system may take the activation from a window it
// hides before the window hears of it: no active window then counts as this one's.
bool FocusReturn::HeldFocus(QWidget* window) {
    QWidget* focused = QApplication::focusWidget();
    if (focused && window->isAncestorOf(focused))
        return true;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window))
        return sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub;
    return !QApplication::activeWindow() || QApplication::activeWindow() == window;
}

void FocusReturn::Restore(const Opener& opener, int shownBefore) const {
    QWidget* control = opener.Control;
    QWidget* modal = QApplication::activeModalWidget();
    if (!TakesKeys(control) || shown_ != shownBefore || (modal && modal != control->window()))
        return;
    QWidget* home = HomeOf(control);
    QWidget* window = control->window();
    QWidget* current =
        QApplication::activeWindow() == window ? QApplication::focusWidget() : window->focusWidget();
    if (current == control && QApplication::activeWindow() == window)
        return;
    // Not the first control Qt gives the window brought back as the one before it went.
    if (current != control && TakesKeys(current) && HomeOf(current) == home && current != givenWhileHiding_ &&
        current != opener.MovedTo)
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(home))
        if (QMdiArea* area = sub->mdiArea())
            area->setActiveSubWindow(sub);
    if (QApplication::activeWindow() != window)
        window->activateWindow();
    control->setFocus(Qt::OtherFocusReason);
}

} // namespace forms
