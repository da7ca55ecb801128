#include "platform/forms/TextBoxKeyFilter.h"

#include "platform/forms/ApplicationFilter.h"
#include "platform/forms/TextBoxKeys.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace forms {
namespace {

bool InGrid(const QWidget* widget) {
    for (const QWidget* p = widget->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

bool IsCtrlY(const QKeyEvent& key) {
    return key.key() == Qt::Key_Y && (key.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

// The line a spin box or a combo box edits in, or the box itself when it is one.
QLineEdit* LineOf(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line;
    if (qobject_cast<QAbstractSpinBox*>(box) || qobject_cast<QComboBox*>(box))
        return box->findChild<QLineEdit*>();
    return nullptr;
}

} // namespace

void TextBoxKeyFilter::Install() {
    static QPointer<TextBoxKeyFilter> filter;
    InstallOnApplication(filter, [] { return new TextBoxKeyFilter; });
}

bool TextBoxKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (IsCtrlY(key) && IsEditableTextBox(widget))
        return Redo(widget);
    // A locked box of several lines leaves what it cannot do to its window, where Ctrl+X is the
    // navigator's: every locked box keeps them all.
    if (IsTextKey(key) && IsTextBox(widget) && !IsEditableTextBox(widget))
        return LockedTextKey(widget, key);
    if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab)
        return MoveFocusOnTab(widget, key);
    return false;
}

bool TextBoxKeyFilter::Redo(QWidget* box) {
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
        plain->redo();
        return true;
    }
    if (auto* rich = qobject_cast<QTextEdit*>(box)) {
        rich->redo();
        return true;
    }
    QLineEdit* line = LineOf(box);
    if (!line)
        return false;
    line->redo();
    return true;
}

bool TextBoxKeyFilter::LockedTextKey(QWidget* box, const QKeyEvent& key) {
    const bool all = key.matches(QKeySequence::SelectAll);
    if (!all && !key.matches(QKeySequence::Copy))
        return true;
    auto* plain = qobject_cast<QPlainTextEdit*>(box);
    auto* rich = qobject_cast<QTextEdit*>(box);
    QLineEdit* line = LineOf(box);
    if (all) {
        if (plain) plain->selectAll();
        else if (rich) rich->selectAll();
        else if (line) line->selectAll();
    } else {
        // A password box copies nothing: the line's own copy keeps to that.
        if (plain) plain->copy();
        else if (rich) rich->copy();
        else if (line) line->copy();
    }
    return true;
}

bool TextBoxKeyFilter::MovesFocusOnTab(const QWidget* box) {
    return (qobject_cast<const QPlainTextEdit*>(box) || qobject_cast<const QTextEdit*>(box)) && !InGrid(box);
}

bool TextBoxKeyFilter::MoveFocusOnTab(QWidget* box, const QKeyEvent& key) {
    if (!MovesFocusOnTab(box))
        return false;
    auto* plain = qobject_cast<QPlainTextEdit*>(box);
    auto* rich = qobject_cast<QTextEdit*>(box);
    if (plain)
        plain->setTabChangesFocus(true);
    else
        rich->setTabChangesFocus(true);
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (!(modifiers & Qt::ControlModifier))
        return false; // the box now passes Tab on as any other control does
    // Ctrl+Tab would type a tab character: it moves on as Tab does.
    const bool back = key.key() == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier);
    QKeyEvent plainTab(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                       back ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::sendEvent(box, &plainTab);
    return true;
}

} // namespace forms
