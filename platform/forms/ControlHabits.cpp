#include "platform/forms/ControlHabits.h"

#include "platform/forms/ApplicationFilter.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QToolBar>

namespace forms {

namespace {

template <class T> T* AncestorOf(QWidget* widget) {
    for (QWidget* up = widget->parentWidget(); up; up = up->isWindow() ? nullptr : up->parentWidget())
        if (auto* found = qobject_cast<T*>(up))
            return found;
    return nullptr;
}

} // namespace

void ControlHabits::Install() {
    static QPointer<ControlHabits> filter;
    InstallOnApplication(filter, [] { return new ControlHabits; });
}

bool ControlHabits::TurnsWithWheel(const QObject* object) {
    return qobject_cast<const QComboBox*>(object) || qobject_cast<const QAbstractSpinBox*>(object);
}

void ControlHabits::KeepOffToolbarFocus(QWidget* widget) {
    if (qobject_cast<QAbstractButton*>(widget) && AncestorOf<QToolBar>(widget))
        widget->setFocusPolicy(Qt::NoFocus);
}

void ControlHabits::KeepTypedText(QComboBox* combo) {
    if (!combo->isEditable())
        return;
    combo->setInsertPolicy(QComboBox::NoInsert);
    if (combo->completer() && !AncestorOf<QAbstractItemView>(combo))
        combo->setCompleter(nullptr);
}

bool ControlHabits::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::ParentChange: {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            break;
        KeepOffToolbarFocus(widget);
        if (TurnsWithWheel(widget) && widget->focusPolicy() == Qt::WheelFocus)
            widget->setFocusPolicy(Qt::StrongFocus);
        // An editable combo's line edit is polished after the combo has made its completer.
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            KeepTypedText(combo);
        else if (auto* parent = qobject_cast<QComboBox*>(widget->parentWidget()); parent && qobject_cast<QLineEdit*>(widget))
            KeepTypedText(parent);
        break;
    }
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
    return false;
}

} // namespace forms
