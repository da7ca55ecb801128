/*
 * Finds the combo box whose popup list a view is, and hooks that list's selection model so the
 * highlight follows the current row. Nothing stays current while the combo has no entry chosen and
 * nothing is highlighted.
 */
#include "platform/forms/ComboListHighlight.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QPointer>

namespace forms {

QComboBox* ComboListHighlight::ComboOf(const QAbstractItemView* view) {
    // The list stands in the combo's popup, a window whose parent is the combo.
    for (QWidget* up = view->parentWidget(); up; up = up->parentWidget())
        if (auto* combo = qobject_cast<QComboBox*>(up))
            return combo->view() == view ? combo : nullptr;
    return nullptr;
}

void ComboListHighlight::Keep(QComboBox* combo, QAbstractItemView* view) {
    QItemSelectionModel* selection = view->selectionModel();
    // The property marks a selection model that is already hooked, so repeated FocusIn calls
    // connect only once.
    if (!selection || selection->property("highlightIsCurrent").toBool())
        return;
    selection->setProperty("highlightIsCurrent", true);
    QObject::connect(selection, &QItemSelectionModel::currentChanged, view,
                     [combo = QPointer<QComboBox>(combo), selection](const QModelIndex& current) {
                         // The reset below sends an invalid current, which stops here. select
                         // leaves the current row as it is, so the slot never calls itself again.
                         if (!combo || !current.isValid() || selection->isSelected(current))
                             return;
                         if (combo->currentIndex() < 0 && !selection->hasSelection())
                             selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
                         else
                             selection->select(current, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
                     });
}

} // namespace forms
