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
// focus to meanwhile (a field after a pick list) keeps it; only a focus lost to no control, to one
// that takes no keys, or outside the control's window comes back.
class FocusReturn : public QObject {
public:
    // Installs the watch on the application once; the program and the tests call it at start.
    static void Install();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FocusReturn() = default;
    static bool Watched(const QWidget* window);
    void Restore(QWidget* control) const;
    // A window shown since (the next step of a flow) that is still open: it keeps the focus.
    bool OtherWindowOpen(const QWidget* control) const;
    // The control the person was working in: the focused one, or the last one with keys before it.
    QWidget* WorkingControl() const;

    struct Opening {
        QPointer<QWidget> Window;
        QPointer<QWidget> Control; // focused when the window opened
    };
    QHash<const QObject*, Opening> opener_; // by window
    QPointer<QWidget> lastWithKeys_;
};

} // namespace forms
