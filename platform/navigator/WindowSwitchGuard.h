#pragma once

#include <QObject>
#include <QPointer>

class QMdiArea;
class QMdiSubWindow;

namespace navigator {

class XNavigator;

// Qt's own ways to another child window of the navigator's MDI area follow the navigator's rule for
// Ctrl+F6: while the active record form is not browsing (a new or edited record, the short list),
// Ctrl+Tab and Ctrl+Shift+Tab of the area and a click into another child window do nothing. In a
// box of several lines Ctrl+Tab moves the focus as Tab does, as in dialogs, and never changes the
// window. Installed on the application after the area, so that it sees the keys before the area.
class WindowSwitchGuard : public QObject {
public:
    WindowSwitchGuard(XNavigator* navigator, QMdiArea* area);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The area's child window the object lies in, or none.
    QMdiSubWindow* ChildWindowOf(QObject* object) const;

    XNavigator* navigator_;
    QPointer<QMdiArea> area_;
};

} // namespace navigator
