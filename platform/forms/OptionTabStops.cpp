/*
 * Collects each window's focusable options by GroupOf, finds each group's chosen option, and lets
 * only that option keep TabFocus, or every option when none qualifies.
 */
#include "platform/forms/OptionTabStops.h"

#include "platform/forms/OptionButtons.h"

#include <QAbstractButton>
#include <QHash>
#include <QWidget>

namespace forms {

namespace {

void SetTabStop(QAbstractButton* option, bool stop) {
    const Qt::FocusPolicy policy = option->focusPolicy();
    // Only the TabFocus bit changes, so ClickFocus and the rest of the policy stay as they were.
    option->setFocusPolicy(static_cast<Qt::FocusPolicy>(stop ? policy | Qt::TabFocus : policy & ~Qt::TabFocus));
}

} // namespace

void OptionTabStops::Keep(QWidget* window) {
    QHash<const QObject*, QList<QAbstractButton*>> groups;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        // An option that takes no focus at all is left so.
        if (IsOption(button) && (button->focusPolicy() & Qt::ClickFocus))
            groups[GroupOf(button)].append(button);
    for (const QList<QAbstractButton*>& options : std::as_const(groups)) {
        const QAbstractButton* chosen = nullptr;
        // An option counts as chosen only if it is enabled and visible within the window; with
        // several checked, the last one found wins.
        for (const QAbstractButton* option : options)
            if (option->isChecked() && option->isEnabled() && option->isVisibleTo(window))
                chosen = option;
        for (QAbstractButton* option : options)
            SetTabStop(option, !chosen || option == chosen);
    }
}

} // namespace forms
