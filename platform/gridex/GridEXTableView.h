#pragma once

#include <QAbstractItemDelegate>
#include <QKeyEvent>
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
    // Whether Tab moves between cells now (while rows take input); else the grid is left by Tab as
    // any control is. Unset, the cells keep Tab.
    std::function<bool()> CellsTakeTab;

    void CommitAndClose(QWidget* editor) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    void CloseWithoutCommit(QWidget* editor) { closeEditor(editor, QAbstractItemDelegate::RevertModelCache); }

protected:
    bool focusNextPrevChild(bool next) override {
        if (CellsTakeTab && !CellsTakeTab())
            return QWidget::focusNextPrevChild(next);
        return QTableView::focusNextPrevChild(next);
    }
    // Ctrl+Tab and Ctrl+Shift+Tab leave the grid as Tab and Shift+Tab do, also while the cells keep
    // Tab: no grid is left by the mouse alone.
    void keyPressEvent(QKeyEvent* event) override {
        const Qt::KeyboardModifiers held = event->modifiers();
        if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && (held & Qt::ControlModifier) &&
            !(held & (Qt::AltModifier | Qt::MetaModifier))) {
            const bool back = event->key() == Qt::Key_Backtab || (held & Qt::ShiftModifier);
            if (QWidget::focusNextPrevChild(!back)) {
                event->accept();
                return;
            }
        }
        QTableView::keyPressEvent(event);
    }
    void paintEvent(QPaintEvent* event) override {
        if (OnPaint)
            OnPaint();
        QTableView::paintEvent(event);
    }
    // The highlight is the current row, whatever the mouse swept: a press whose move to another row
    // was put back (a row being edited keeps the current row) highlights the row kept.
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override {
        if (!currentIndex().isValid())
            QTableView::setSelection(rect, command);
        else
            HighlightCurrentRow();
    }
    // A drag selects before it moves the current cell, and moves it selecting nothing: the
    // highlight follows the current row at every move, however it was made.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        QTableView::currentChanged(current, previous);
        if (OnCurrentChanged)
            OnCurrentChanged(current.isValid() ? current.row() : -1, current.isValid() ? current.column() : -1);
        HighlightCurrentRow();
    }
    // One row is highlighted, the current one: a click on no row (the space below the last) changes
    // nothing, and nothing takes the highlight off the current row (Ctrl with a click or Space).
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override {
        if (!index.isValid() && event)
            return QItemSelectionModel::NoUpdate;
        const QItemSelectionModel::SelectionFlags command = QTableView::selectionCommand(index, event);
        if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
            return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
        return command;
    }

private:
    void HighlightCurrentRow() {
        const QModelIndex current = currentIndex();
        if (current.isValid() && selectionModel())
            selectionModel()->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
};

} // namespace gridex
