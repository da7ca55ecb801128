/*
 * Installed once as the application's event filter, so it sees events of every widget before they
 * arrive. eventFilter chooses by event type. Polish and ParentChange adjust a widget's setup, key
 * presses are checked for Alt typing and Tab, and focus, mouse and wheel events steer focus. Two
 * members carry state from event to event: beforeMenuBar_, set on FocusOut and used on a later
 * press, and optionArrows_, which is told of each key press and FocusIn.
 */
#include "platform/forms/ControlHabits.h"

#include "platform/forms/ApplicationFilter.h"
#include "platform/forms/ComboListHighlight.h"
#include "platform/forms/DatePartTyping.h"
#include "platform/forms/OptionTabStops.h"
#include "platform/forms/WholeCharacters.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QToolBar>

namespace forms {

namespace {

// The walk checks the first window it reaches and goes no further, so a widget in a dialog never
// finds a toolbar or view in the dialog's parent window.
template <class T> T* AncestorOf(QWidget* widget) {
    for (QWidget* up = widget->parentWidget(); up; up = up->isWindow() ? nullptr : up->parentWidget())
        if (auto* found = qobject_cast<T*>(up))
            return found;
    return nullptr;
}

} // namespace

void ControlHabits::Install() {
    static QPointer<ControlHabits> filter;
    // The static QPointer makes later calls return without making a second filter.
    InstallOnApplication(filter, [] { return new ControlHabits; });
}

bool ControlHabits::TurnsWithWheel(const QObject* object) {
    return qobject_cast<const QComboBox*>(object) || qobject_cast<const QAbstractSpinBox*>(object);
}

void ControlHabits::KeepOffToolbarFocus(QWidget* widget) {
    // This also runs on ParentChange, so a button moved onto a toolbar after polishing loses the
    // focus too.
    if (qobject_cast<QAbstractButton*>(widget) && AncestorOf<QToolBar>(widget))
        widget->setFocusPolicy(Qt::NoFocus);
}

void ControlHabits::KeepTypedText(QComboBox* combo) {
    if (!combo->isEditable())
        return;
    combo->setInsertPolicy(QComboBox::NoInsert);
    // A combo that is a cell editor inside an item view keeps its completer.
    if (combo->completer() && !AncestorOf<QAbstractItemView>(combo))
        combo->setCompleter(nullptr);
}

bool ControlHabits::IsPlainTab(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) &&
           !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

void ControlHabits::LeaveDateBoxByTab(QObject* watched, const QKeyEvent* key) {
    if (!IsPlainTab(*key))
        return;
    auto* box = qobject_cast<QDateTimeEdit*>(watched);
    // Keys reach the date box's inner line edit, so the box is found as that edit's parent.
    if (!box && qobject_cast<QLineEdit*>(watched))
        box = qobject_cast<QDateTimeEdit*>(static_cast<QWidget*>(watched)->parentWidget());
    if (!box || box->sectionCount() == 0 || AncestorOf<QAbstractItemView>(box))
        return;
    // The box passes Tab on to the window from its last part, Shift+Tab from its first.
    const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
    // The event is not consumed. Moving to the end section lets the box's own Tab handling find no
    // further section and pass the focus on.
    box->setCurrentSectionIndex(forward ? box->sectionCount() - 1 : 0);
}

bool ControlHabits::TypesNothing(QObject* watched, QKeyEvent* key) {
    const Qt::KeyboardModifiers held = key->modifiers();
    // Ctrl, Meta or group switch with Alt means a different key, so it is left alone.
    if (!(held & Qt::AltModifier) || (held & (Qt::ControlModifier | Qt::MetaModifier | Qt::GroupSwitchModifier)))
        return false;
    // Keys with no printable text, such as Alt+F4, are left alone.
    if (key->text().isEmpty() || !key->text().at(0).isPrint())
        return false;
    if (!qobject_cast<QLineEdit*>(watched) && !qobject_cast<QAbstractSpinBox*>(watched) &&
        !qobject_cast<QComboBox*>(watched) && !qobject_cast<QPlainTextEdit*>(watched) &&
        !qobject_cast<QTextEdit*>(watched) && !qobject_cast<QAbstractItemView*>(watched))
        return false;
    // Left to the control's holders, as a key the control does not take.
    key->ignore();
    return true;
}

void ControlHabits::EndMenuBarKeyboard(QWidget* pressed) {
    auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget());
    // This does nothing while a menu is open or when the press is in another window.
    if (!bar || QApplication::activePopupWidget() || pressed->window() != bar->window())
        return;
    for (QWidget* up = pressed; up; up = up->parentWidget())
        if (up == bar)
            return;
    // Losing the focus ends the bar's keyboard mode.
    QWidget* back = beforeMenuBar_;
    // The stored control may be gone, hidden, disabled or in another window; in that case the bar
    // just drops the focus.
    if (back && back->window() == bar->window() && back->isVisible() && back->isEnabled())
        back->setFocus(Qt::MenuBarFocusReason);
    else
        bar->clearFocus();
}

bool ControlHabits::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::ParentChange: {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            break;
        KeepOffToolbarFocus(widget);
        // Only WheelFocus is changed, because with it the wheel would give the box the focus and
        // then turn it.
        if (TurnsWithWheel(widget) && widget->focusPolicy() == Qt::WheelFocus)
            widget->setFocusPolicy(Qt::StrongFocus);
        if (auto* box = qobject_cast<QDateTimeEdit*>(widget))
            DatePartTyping::Apply(box);
        if (auto* line = qobject_cast<QLineEdit*>(widget))
            WholeCharacters::Keep(line);
        // An editable combo's line edit is polished after the combo has made its completer.
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            KeepTypedText(combo);
        else if (auto* parent = qobject_cast<QComboBox*>(widget->parentWidget()); parent && qobject_cast<QLineEdit*>(widget))
            KeepTypedText(parent);
        break;
    }
    case QEvent::KeyPress:
        // The key is noticed before TypesNothing can stop it, so optionArrows_ also sees the Alt
        // keys that stop.
        optionArrows_.Notice(watched, event);
        // Returning true keeps the key from the control. Because the key is ignored rather than
        // eaten, Qt still passes it on to the control's parents.
        if (TypesNothing(watched, static_cast<QKeyEvent*>(event)))
            return true;
        LeaveDateBoxByTab(watched, static_cast<QKeyEvent*>(event));
        if (IsPlainTab(*static_cast<QKeyEvent*>(event)) && watched->isWidgetType())
            OptionTabStops::Keep(static_cast<QWidget*>(watched)->window());
        break;
    case QEvent::WindowActivate:
        // Before Qt gives a window opening without a focused control its first Tab stop.
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            OptionTabStops::Keep(static_cast<QWidget*>(watched));
        break;
    case QEvent::FocusIn:
        optionArrows_.Notice(watched, event);
        // A combo's list takes the focus as it opens.
        if (auto* view = qobject_cast<QAbstractItemView*>(watched))
            if (QComboBox* combo = ComboListHighlight::ComboOf(view))
                ComboListHighlight::Keep(combo, view);
        break;
    case QEvent::FocusOut:
        // Only focus taken by the menu bar is recorded, and the bar itself is never stored.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::MenuBarFocusReason && watched->isWidgetType() &&
            !qobject_cast<QMenuBar*>(watched))
            beforeMenuBar_ = static_cast<QWidget*>(watched);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (watched->isWidgetType())
            EndMenuBarKeyboard(static_cast<QWidget*>(watched));
        break;
    case QEvent::Wheel:
        // Ignored here, the wheel goes on to what holds the box, which scrolls.
        if (TurnsWithWheel(watched) && !static_cast<QWidget*>(watched)->hasFocus()) {
            event->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    // Every other event goes on to its receiver unchanged.
    return false;
}

} // namespace forms
