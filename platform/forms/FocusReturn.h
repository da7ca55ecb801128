#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace forms {

// When a dialog or a child window closes, the focus goes back to the control that had it when the
// window opened (the list a dialog was opened from), or, for a child window, when it was last brought
// forward, so that the keys of that window work at once.
// A control that takes no keys (a total's box that the focus was parked on before the window
// showed) does not count: the control before it does. A control that the window's caller gave the
// focus to meanwhile (a field after a pick list), and a window opened meanwhile, keep it; only a
// window that held the focus gives it back, and only a focus lost to no control, to one that takes no
// keys, or outside the control's window comes back. A window shown as the one before it closes, while
// the person has worked in no control since, is the flow's next step: it gives the focus back where
// that one would have. A child window that takes the focus before it shows (its first control), and
// a window that shows while no control has the focus (the next step of a flow, before the window
// system has given the activation back), were opened from the control the person worked in last. A child window maximised, restored or minimised keeps the focus in the
// control it was in: Qt hides the window meanwhile, which passes the focus on to the next control.
class FocusReturn : public QObject {
public:
    // Installs the watch on the application once; the program and the tests call it at start.
    static void Install();
    // Moves the focus from `from` to `to` just before the program shows a window (the grid manager
    // parks it on its window's first box): that window gives it back to `from` when it closes. Should
    // no window show (the one asked for was up already), it goes back as the event loop turns.
    static void MoveAside(QWidget* from, QWidget* to);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FocusReturn() = default;
    static bool Watched(const QWidget* window);
    // Notes the control the person works in as the one `window` gives the focus back to.
    void NoteOpener(QWidget* window);
    // A child window is made the active one.
    void BroughtForward();
    // A child window's state is about to change, and has changed.
    void StateChanging(QWidget* window);
    void StateChanged();
    static bool HeldFocus(QWidget* window);
    // The control a window gives the focus back to, and the one the focus was moved aside to
    // while the window showed (which the window's return does not count as the caller's choice).
    struct Opener {
        QPointer<QWidget> Control;
        QPointer<QWidget> MovedTo;
    };
    // shownBefore: the windows shown before this one closed; a window shown since (the next step of
    // a flow) keeps the focus.
    void Restore(const Opener& opener, int shownBefore) const;
    // The control the person was working in when `window` showed: the focused one, or the last one
    // with keys before it; never one inside `window`.
    QWidget* WorkingControl(const QWidget* window) const;
    // The last control with keys outside `outside`: in the window topLevel, or, without one, any
    // that can take the focus now.
    QWidget* LastWithKeys(const QWidget* topLevel, const QWidget* outside) const;

    QHash<const QObject*, Opener> opener_; // window → the control focused when it opened
    Opener movedAside_; // the focus moved aside for the window about to show
    Opener closedOpener_; // where the window that closed last gives the focus back, until the loop turns
    QList<QPointer<QWidget>> withKeys_; // the last controls with keys that had the focus, latest first
    int shown_ = 0; // windows shown so far
    bool hiding_ = false; // a child window is going, until the event loop turns
    QPointer<QWidget> lastActive_; // the child window made active last
    QPointer<QWidget> givenWhileHiding_; // the control Qt gave the focus to as a child window went
    QHash<const QObject*, QPointer<QWidget>> keptInState_; // child window changing state → its focused control
};

} // namespace forms
