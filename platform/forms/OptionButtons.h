#pragma once

#include <QAbstractButton>
#include <QButtonGroup>

namespace forms {

// An option button: checkable, and choosing it takes the choice from the others of its group.
inline bool IsOption(const QAbstractButton* button) {
    return button->isCheckable() && (button->group() ? button->group()->exclusive() : button->autoExclusive());
}

// What makes the options one group: their button group, or else the parent they choose each other
// out in.
inline const QObject* GroupOf(const QAbstractButton* option) {
    return option->group() ? static_cast<const QObject*>(option->group()) : option->parentWidget();
}

} // namespace forms
