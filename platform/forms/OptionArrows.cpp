#include "platform/forms/OptionArrows.h"

#include "platform/forms/OptionButtons.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QKeyEvent>

namespace forms {

namespace {

bool IsArrow(const QKeyEvent& key) {
    const int k = key.key();
    return (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Left || k == Qt::Key_Right) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Two options of one group: one button group, or siblings choosing each other out.
bool OneGroup(const QAbstractButton* a, const QAbstractButton* b) { return GroupOf(a) == GroupOf(b); }

} // namespace

void OptionArrows::Notice(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        from_ = button && IsOption(button) && IsArrow(*static_cast<QKeyEvent*>(event)) ? button : nullptr;
        return;
    }
    if (event->type() != QEvent::FocusIn || !from_)
        return;
    auto* reached = qobject_cast<QAbstractButton*>(watched);
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (!reached || reached == from_ || (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason))
        return;
    const QAbstractButton* from = from_;
    from_ = nullptr;
    // Qt has clicked it already when the option left was chosen.
    if (IsOption(reached) && OneGroup(from, reached) && !reached->isChecked())
        reached->click();
}

} // namespace forms
