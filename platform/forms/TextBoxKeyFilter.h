#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

namespace forms {

// The keys every text box of the program handles alike, whatever the desktop's key bindings:
// Ctrl+Y redoes (as Ctrl+Shift+Z does) in a box that can be typed in; in a locked box the text keys
// select all and copy, the others change nothing, and none of them goes on to the box's window; in a
// box of several lines Tab and Shift+Tab, with or without Ctrl, move the focus as in any other box: a
// remark never gets a tab character. A grid's cell editor is left to its grid.
class TextBoxKeyFilter : public QObject {
public:
    // Installs the filter on the application once; the program and the tests call it at start.
    static void Install();

    bool eventFilter(QObject* watched, QEvent* event) override;

    // A box of several lines outside a grid: Tab and Ctrl+Tab move the focus on from it.
    static bool MovesFocusOnTab(const QWidget* box);
    // Tab or Ctrl+Tab pressed in such a box: the focus moves on (true when the key is taken here).
    static bool MoveFocusOnTab(QWidget* box, const QKeyEvent& key);

private:
    TextBoxKeyFilter() = default;
    static bool Redo(QWidget* box);
    // A text key in a locked box: select all and copy act, the rest changes nothing; taken either way.
    static bool LockedTextKey(QWidget* box, const QKeyEvent& key);
};

} // namespace forms
