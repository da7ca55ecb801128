#include "platform/forms/EntryNameDelegate.h"

#include <QFileSystemModel>
#include <QMetaProperty>
#include <QWidget>

namespace forms {

EntryNameDelegate::EntryNameDelegate(Refusal refuse, QObject* parent)
    : FileEntryDelegate(parent), refuse_(std::move(refuse)) {}

void EntryNameDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    // The name as the base class would hand it to the model: the editor's user property.
    const QString name = editor->metaObject()->userProperty().read(editor).toString();
    const QString entry = index.sibling(index.row(), 0).data(QFileSystemModel::FilePathRole).toString();
    if (!entry.isEmpty() && refuse_(entry, name))
        return;
    QStyledItemDelegate::setModelData(editor, model, index);
}

} // namespace forms
