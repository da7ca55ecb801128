#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

namespace navigator {

class XNavigator;

// Who handles a key pressed in a window that a navigator serves, in this order:
//  1. The window's key preview: an event filter of the window on the application, which runs
//     before the navigators' (installed at the start, with the main window's navigator). It takes
//     a key by accepting the event and stopping it (a handler's KeyCode = 0).
//  2. The focused control. A control with keys of its own (a grid, any control but the plain ones
//     below) sees the key with its handlers and its own processing; a handler takes a key by
//     setting KeyCode to 0 (the grid's KeyDown), the control by accepting the event. A key it
//     leaves travels up to the window's frame, where the navigator meets it (step 3).
//     The plain controls (text box, combo box, spin box, check box, button) do not count as
//     taking a key: for them the navigator comes first (step 3) and their own editing (word
//     moves, deleting a word) only gets the keys the navigator does not serve now; a text box,
//     locked or not, keeps its text keys (Ctrl+A, C, V, X, Z, Y) all the same. Enter on a push
//     button presses that button (forms::PushButtonKeys).
//  3. The navigator's key table (KeyTable): the key's command when it applies now; then Ctrl+F4,
//     which closes the active child window as "close" does; then the window's menu item that shows
//     the key after its caption (the navigator's "Lista...\tF6") and has no shortcut of its own,
//     when it can be chosen now: the key does what choosing the item does (a press that names no
//     key, as a character typed through a remapped key, is no item's). A served key goes no
//     further. A key a control left meets the navigator at the window's frame: an MDI child's frame,
//     and again (the menu keys) where it leaves the main window's content; in a record dialog, where
//     it leaves the dialog's content, before the dialog itself, whose wrapper keeps Esc.
//  4. Anything else goes on as Qt delivers it (a dialog's Esc and Enter, the menu shortcuts).
// Key releases are never taken: handlers that watch KeyUp beside the window (the main window's
// F5, a record dialog's Esc and F12) see every key, and read it through forms::KeyPresses, so that
// the release of a combination's key after its Ctrl is not taken for the key alone.
// The program's keys against this order: a grid's own keys (F2, Ctrl+F2…F11, Ctrl+F6, and F12 and
// Esc in its edit modes) are taken in its KeyDown before the table's Ctrl+F6, F12 and Esc; the
// deposit list's F4 in warehouse mode is taken by its key preview, its other keys (F2…F8, Ctrl+F4)
// act on key release; the table's keys (F10 or a dialog's Enter, Esc, F5, Ctrl+Delete, F4, F3,
// Ctrl+Home/Left/Right/End, F12, Ctrl+Shift+F6, Ctrl+F6, Ctrl+X) act on the active record form in a
// text box as well, but for Ctrl+X, which the box keeps; F1 is no table key and reaches the window.
class KeyRouter : public QObject {
    Q_OBJECT
public:
    static void Register(XNavigator* navigator);
    static void Unregister(XNavigator* navigator);
    // The plain controls of step 2: a text box, combo box, spin box, check box or button that is
    // not part of a grid.
    static bool IsPlainControl(const QWidget* widget);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyRouter() = default;
    static KeyRouter& Instance();
    XNavigator* NavigatorOf(const QWidget* widget) const;
    // The press came up here from the control it went to, which left it.
    bool PassedOn(const QEvent* event, QWidget* widget);
    // Step 3 for a key a control left, where it leaves the content of its window.
    bool ServeLeftKey(QWidget* widget, QKeyEvent& key);

    QList<QPointer<XNavigator>> navigators_;
    // The press seen last and the control it went to.
    const QEvent* press_ = nullptr;
    quint64 pressTime_ = 0;
    QPointer<QWidget> pressTarget_;
};

} // namespace navigator
