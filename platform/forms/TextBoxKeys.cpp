/*
 * Decides whether a key press belongs to a text widget or to the program. IsTextBox recognises
 * enabled line edits, plain and rich text edits, spin boxes and editable combo boxes. IsTextKey
 * matches the desktop's bindings for select all, copy, paste, cut, undo and redo, plus a literal
 * Ctrl+Y. TextBoxTakesKey joins the two, and IsEditableTextBox adds the read-only test on top of
 * IsTextBox.
 */
#include "platform/forms/TextBoxKeys.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace forms {

// The keypad modifier is masked off before the Ctrl+Y test, so Ctrl together with Shift, Alt or
// Meta and Y is not taken as Redo.
bool IsTextKey(const QKeyEvent& key) {
    for (const QKeySequence::StandardKey k :
         {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Cut,
          QKeySequence::Undo, QKeySequence::Redo})
        if (key.matches(k)) return true;
    // Redo as the Windows keyboard has it, whatever the desktop's key bindings.
    return key.key() == Qt::Key_Y && (key.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

bool IsTextBox(const QWidget* widget) {
    // A disabled widget counts as no text box, so its keys stay the program's.
    if (!widget || !widget->isEnabled())
        return false;
    // A combo box counts only when it is editable and actually holds a line edit; otherwise it
    // returns false here.
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->isEditable() && combo->lineEdit();
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

bool IsEditableTextBox(const QWidget* widget) {
    if (!IsTextBox(widget))
        return false;
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) return !line->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) return !plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget)) return !rich->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) return !spin->isReadOnly();
    // Reached only for an editable combo box, because IsTextBox passed and the four other classes
    // were ruled out. Its lineEdit() was already checked non-null there.
    return !static_cast<const QComboBox*>(widget)->lineEdit()->isReadOnly();
}

bool TextBoxTakesKey(const QWidget* widget, const QKeyEvent& key) { return IsTextBox(widget) && IsTextKey(key); }

} // namespace forms
