#include "platform/forms/FileEntryDelegate.h"

#include <QFileSystemModel>
#include <QLocale>

namespace forms {

void FileEntryDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const auto* model = qobject_cast<const QFileSystemModel*>(index.model());
    if (!model)
        return;
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    // The model's columns: name, size, type, date modified; a folder has no size.
    switch (index.column()) {
    case 1:
        if (!model->isDir(index))
            option->text = polish.formattedDataSize(model->size(index));
        break;
    case 3:
        option->text = polish.toString(model->lastModified(index), QLocale::ShortFormat);
        break;
    default:
        break;
    }
}

} // namespace forms
