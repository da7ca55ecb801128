#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace forms {

// Shows a file dialog's entries with their size and date in Polish, as every other date of the
// program: the file model writes them in the machine's locale (QLocale::system()), which the
// program's own setting does not reach.
class FileEntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The width a column of the file model takes in the view to show every size or date it may
    // hold whole, as drawn here; 0 for the other columns. Qt sizes them for its own, shorter texts.
    static int ColumnWidth(const QAbstractItemView& view, int column);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace forms
