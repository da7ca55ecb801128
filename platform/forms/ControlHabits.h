#pragma once

#include "platform/forms/OptionArrows.h"

#include <QObject>
#include <QPointer>

class QComboBox;
class QKeyEvent;
class QWidget;

namespace forms {

// Habits Qt's controls have and the program's controls must not, because they change what is
// stored or pressed without the person asking:
// - a button on a toolbar takes the keyboard focus (by Tab or a click), so a window could open
//   with the focus on it and Enter would press it: here it never takes the focus;
// - the mouse wheel changes a combo, spin, date or time box that is only under the pointer: here
//   only the box with the focus, and the wheel over another scrolls what holds it;
// - an editable combo box in a window adds the text typed to its own list on Enter, and completes
//   a text typed to the first entry it begins: here what was typed stays as typed. (A cell being
//   edited in a list keeps its completion: its value must be one of its list.)
// - a date or time box walks its parts (year, month, day) with Tab and Shift+Tab, so that text
//   typed after one Tab goes into the box the person has left: here one Tab or Shift+Tab leaves it,
//   wherever its caret stands; the arrows and the typed separator still walk the parts. (A cell
//   being edited in a list is left to the list.) Within the box, typing goes into the part the
//   person clicked or reached, a part at a time (DatePartTyping);
// - Alt with a character that no menu, button or label of the window takes as its key types that
//   character into a text box, combo, spin, date box or list: here it types nothing and goes on to
//   the window, as a key the control does not take (AltGr, which types a letter, is not Alt);
// - a text box's length limit counts the units of its text and may cut a character in two: here it
//   keeps whole characters (WholeCharacters);
// - a box of one line takes a pasted text's line breaks and tabs in, shows them as blanks and stores
//   them: here it keeps the text's first line, its tabs as blanks (OneLine);
// - a combo's list opened with nothing chosen makes its first entry current without highlighting it,
//   so Down goes to the second: here the highlight is the current entry (ComboListHighlight);
// - an arrow key in a group of option buttons moves the focus without choosing when the option left
//   was not chosen: here it chooses the option it moves to (OptionArrows);
// - Tab, or a window opening, comes into a group of option buttons at the option that had the focus
//   last, or the first, chosen or not: here at the chosen one, and the next Tab leaves the group
//   (OptionTabStops);
// - the menu bar, its menu closed by Esc, keeps the keyboard until Esc again, so that keys typed
//   after a click elsewhere go to the menus (a blank opens the menu again): here a press anywhere
//   else in its window gives the keyboard back to the control that had it.
class ControlHabits : public QObject {
public:
    // Installs the rules on the application once; the program and the tests call it at start.
    static void Install();

    bool eventFilter(QObject* watched, QEvent* event) override;

    // A box whose value the wheel would change.
    static bool TurnsWithWheel(const QObject* object);

private:
    ControlHabits() = default;
    static void KeepOffToolbarFocus(QWidget* widget);
    static void KeepTypedText(QComboBox* combo);
    // Tab or Shift+Tab, with no Ctrl, Alt or Meta.
    static bool IsPlainTab(const QKeyEvent& key);
    // Makes Tab or Shift+Tab pressed in a date or time box leave it.
    static void LeaveDateBoxByTab(QObject* watched, const QKeyEvent* key);
    // Alt with a character reaching a box that would type it: true when it is kept from the box.
    static bool TypesNothing(QObject* watched, QKeyEvent* key);
    // A press in `pressed` while the menu bar holds the keyboard gives it back.
    void EndMenuBarKeyboard(QWidget* pressed);

    QPointer<QWidget> beforeMenuBar_; // the control the menu bar took the keyboard from
    OptionArrows optionArrows_;
};

} // namespace forms
