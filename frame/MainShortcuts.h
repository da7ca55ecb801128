#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QWidget;

// The main window's menu shortcuts fire whatever control of the window has the focus: a menu
// accelerator comes before a control's own meaning of the key, except in a text box, locked or not,
// which keeps its text keys (Ctrl+A selects its text, it does not start the archiving). A shortcut
// of a hidden menu or of a hidden or disabled item leaves the key to the control.
class MainShortcuts : public QObject {
public:
    MainShortcuts(QWidget* window, const QList<QMenu*>& menus);

    // The item can be chosen now: its menu and the item are shown and enabled.
    static bool ItemUsable(const QMenu* menu, const QAction* item);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    QList<QPointer<QMenu>> menus_;
};
