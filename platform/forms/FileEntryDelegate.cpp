#include "platform/forms/FileEntryDelegate.h"

#include <QFileSystemModel>
#include <QLocale>

namespace forms {
namespace {

// Qt names bytes by one word whatever their number; Polish counts them: 1 bajt, 2 bajty, 5 bajtów.
QString PolishSize(const QLocale& polish, qint64 bytes) {
    if (bytes >= 1024)
        return polish.formattedDataSize(bytes);
    const qint64 ones = bytes % 10;
    const qint64 tens = bytes % 100;
    const char* unit = bytes == 1                                           ? "bajt"
                       : ones >= 2 && ones <= 4 && (tens < 12 || tens > 14) ? "bajty"
                                                                            : "bajtów";
    return polish.toString(bytes) + QLatin1Char(' ') + QString::fromUtf8(unit);
}

} // namespace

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
            option->text = PolishSize(polish, model->size(index));
        break;
    case 3:
        option->text = polish.toString(model->lastModified(index), QLocale::ShortFormat);
        break;
    default:
        break;
    }
}

} // namespace forms
