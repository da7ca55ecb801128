#pragma once

class QKeyEvent;
class QWidget;

namespace forms {

// The keys a text box keeps for its text (select all, copy, paste, cut, undo, redo), whether it can
// be typed in or is locked: there they act on the text, as far as the box lets them (a locked box
// selects and copies, and changes nothing), and neither a menu's shortcut nor the navigator's key
// table acts on them. Elsewhere they are the program's keys.
bool TextBoxTakesKey(const QWidget* widget, const QKeyEvent& key);

// One of those keys, as the desktop binds them, and Ctrl+Y.
bool IsTextKey(const QKeyEvent& key);

// A text box, a spin box or an editable combo box that is enabled, locked or not.
bool IsTextBox(const QWidget* widget);

// Such a box that can be typed in now: not locked.
bool IsEditableTextBox(const QWidget* widget);

} // namespace forms
