#pragma once

#include <QStyledItemDelegate>

namespace gridex {

class GridEX;

// Cell editors (text box, value list or drop-down, "..." button), the drawing of group rows, of the
// highlight as the keyboard's place and of the current cell of a row that takes input.
class GridEXDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridEXDelegate(GridEX& grid);

    QWidget* Editor() const { return editor_; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    // The width of the frame round the current cell of a row that takes input.
    static constexpr int CellFrameWidth = 2;
    // Whether the keys go to the grid: its table or an open cell editor has the focus.
    bool HasKeyboard() const;
    void DrawCellFrame(QPainter* painter, const QStyleOptionViewItem& option) const;
    void PaintGroupHeader(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void DrawGridLines(QPainter* painter, const QStyleOptionViewItem& option, bool columnLine) const;

    GridEX& grid_;
    mutable QWidget* editor_ = nullptr;
};

// The value typed into a cell, as the type of the value it replaces: numbers and dates are read
// with the Polish settings; anything else stays text; an empty text is Null.
QVariant TypedValue(const QString& text, const QVariant& previous);

} // namespace gridex
