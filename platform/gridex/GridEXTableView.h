#pragma once

#include <QAbstractItemDelegate>
#include <QTableView>
#include <functional>

namespace gridex {

// The table inside a grid: reports moves of the current cell and lets the grid close an open
// cell editor with or without keeping what was typed.
class GridEXTableView : public QTableView {
    Q_OBJECT
public:
    explicit GridEXTableView(QWidget* parent = nullptr) : QTableView(parent) {}

    std::function<void(int modelRow, int modelColumn)> OnCurrentChanged;
    // Runs before the rows in view are painted.
    std::function<void()> OnPaint;

    void CommitAndClose(QWidget* editor) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    void CloseWithoutCommit(QWidget* editor) { closeEditor(editor, QAbstractItemDelegate::RevertModelCache); }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (OnPaint)
            OnPaint();
        QTableView::paintEvent(event);
    }
    // The highlight is the current row, whatever the mouse swept: a press whose move to another row
    // was put back (a row being edited keeps the current row) highlights the row kept.
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override {
        const QModelIndex current = currentIndex();
        if (!current.isValid()) {
            QTableView::setSelection(rect, command);
            return;
        }
        selectionModel()->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        QTableView::currentChanged(current, previous);
        if (OnCurrentChanged)
            OnCurrentChanged(current.isValid() ? current.row() : -1, current.isValid() ? current.column() : -1);
    }
};

} // namespace gridex
