#pragma once

#include <QObject>

class QKeyEvent;

namespace forms {

// Enter and push buttons as the program's windows expect them, whatever Qt's conventions: a dialog
// has a default button only where it makes one with setDefault (Qt would make the first push button
// the default, and Enter in a box would press it); Enter on a push button with the focus presses that
// button in every window, a main window or an MDI child as well as a dialog.
class PushButtonKeys : public QObject {
public:
    // Installs the rule on the application once; the program and the tests call it at start.
    static void Install();

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Enter or Return, alone or from the keypad: what presses a focused button.
    static bool IsEnter(const QKeyEvent& key);

private:
    PushButtonKeys() = default;
};

} // namespace forms
