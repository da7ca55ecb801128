/*
 * Keeps a tree view's name column filling its viewport. The keeper is made once per view, fits the
 * columns when made and again on each viewport resize, and widens the size and date columns to
 * their widest drawn text before giving what is left to column 0.
 */
#include "platform/forms/FileDetailColumns.h"

#include "platform/forms/FileEntryDelegate.h"

#include <QEvent>
#include <QHeaderView>
#include <QTreeView>

namespace forms {

void FileDetailColumns::Attach(QTreeView& view) {
    // A second Attach on the same view finds the keeper already a child and makes none.
    if (!view.findChild<FileDetailColumns*>(QString(), Qt::FindDirectChildrenOnly))
        new FileDetailColumns(view);
}

FileDetailColumns::FileDetailColumns(QTreeView& view) : QObject(&view), view_(view) {
    // The viewport's width changes with the dialog's and with the vertical scroll bar.
    view.viewport()->installEventFilter(this);
    Fit();
}

bool FileDetailColumns::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == view_.viewport())
        Fit();
    return QObject::eventFilter(watched, event);
}

void FileDetailColumns::Fit() {
    QHeaderView* header = view_.header();
    if (header->count() == 0)
        return;
    int others = 0;
    for (int column = 1; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        // A column a person has widened stays so; its caption shows whole too.
        if (const int text = FileEntryDelegate::ColumnWidth(view_, column); text > 0) {
            // Columns are only widened here, never narrowed, so a width set wider by hand stays.
            const int needed = qMax(text, header->sectionSizeHint(column));
            if (header->sectionSize(column) < needed)
                header->resizeSection(column, needed);
        }
        others += header->sectionSize(column);
    }
    // The name column takes the rest but never less than its size hint: a viewport of 600 with 350
    // in other columns gives 250.
    header->resizeSection(0, qMax(view_.viewport()->width() - others, header->sectionSizeHint(0)));
}

} // namespace forms
