#pragma once

class QKeyEvent;
class QWidget;

namespace forms {

// The keys a text box keeps for its text (select all, copy, paste, cut, undo, redo) while it can be
// typed in: there they edit the text, and neither a menu's shortcut nor the navigator's key table
// acts on them. Elsewhere, and in a locked box, they are the program's keys.
bool TextBoxTakesKey(const QWidget* widget, const QKeyEvent& key);

// A box that can be typed in now: a text box, a spin box or an editable combo box, enabled and not
// locked.
bool IsEditableTextBox(const QWidget* widget);

} // namespace forms
