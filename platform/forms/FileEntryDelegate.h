#pragma once

#include <QStyledItemDelegate>

namespace forms {

// Shows a file dialog's entries with their size and date in Polish, as every other date of the
// program: the file model writes them in the machine's locale (QLocale::system()), which the
// program's own setting does not reach.
class FileEntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace forms
