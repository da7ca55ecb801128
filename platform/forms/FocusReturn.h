#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;

namespace forms {

// When a dialog or a child window closes, the focus goes back to the control that had it when the
// window opened (the list a dialog was opened from), so that the keys of that window work at once.
// A control that takes no keys (a total's box that the focus was parked on before the window
// showed) does not count: the control before it does. A control that the window's caller gave the
// focus to meanwhile (a field after a pick list), and a window opened meanwhile, keep it; only a
// window that held the focus gives it back, and only a focus lost to no control, to one that takes no
// keys, or outside the control's window comes back.
class FocusReturn : public QObject {
public:
    // Installs the watch on the application once; the program and the tests call it at start.
    static void Install();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FocusReturn() = default;
    static bool Watched(const QWidget* window);
    static bool HeldFocus(QWidget* window);
    // shownBefore: the windows shown before this one closed; a window shown since (the next step of
    // a flow) keeps the focus.
    void Restore(QWidget* control, int shownBefore) const;
    // The control the person was working in: the focused one, or the last one with keys before it.
    QWidget* WorkingControl() const;

    QHash<const QObject*, QPointer<QWidget>> opener_; // window → the control focused when it opened
    QPointer<QWidget> lastWithKeys_;
    int shown_ = 0; // windows shown so far
};

} // namespace forms
