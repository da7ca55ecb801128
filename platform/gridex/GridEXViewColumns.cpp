#include "platform/gridex/GridEX.h"

#include "platform/gridex/GridEXApplying.h"
#include "platform/gridex/GridEXCardView.h"
#include "platform/gridex/GridEXModel.h"
#include "platform/gridex/GridEXTableView.h"

#include <QHeaderView>
#include <QScrollBar>

namespace gridex {

// ---- columns ----------------------------------------------------------------------------------

int GridEX::ColumnLeft(int position) const {
    GridEXColumn* target = nullptr;
    int left = table_->viewport()->mapTo(this, QPoint(0, 0)).x() - table_->horizontalScrollBar()->value();
    for (auto* c : columns_.InPositionOrder()) {
        if (c->ColPosition() == position) {
            target = c;
            break;
        }
        if (c->Visible())
            left += c->Width();
    }
    if (!target || !target->Visible())
        return 0;
    const int viewLeft = table_->viewport()->mapTo(this, QPoint(0, 0)).x();
    if (left < viewLeft || left >= viewLeft + table_->viewport()->width() || left <= 0)
        return 0;
    return left;
}

int GridEX::ColumnWidth(int position) const {
    for (auto* c : columns_.InPositionOrder())
        if (c->ColPosition() == position)
            return c->Width();
    return 0;
}

void GridEX::ColumnChanged(GridEXColumn* column, bool structure) {
    if (structure && column->DataField() != QString() && model_->Source())
        model_->Source()->ColumnsChanged();
    {
        GridEXApplying guard(applying_);
        const int logical = column->Index() - 1;
        if (logical < model_->columnCount()) {
            table_->setColumnHidden(logical, !column->Visible());
            table_->horizontalHeader()->resizeSection(logical, column->Width());
        }
    }
    if (structure) {
        model_->Refetch();
        Q_EMIT ColumnsChanged();
    } else {
        table_->viewport()->update();
        table_->horizontalHeader()->viewport()->update();
    }
    cards_->Reset();
}

void GridEX::ColumnsReset() {
    {
        GridEXApplying guard(applying_);
        model_->ColumnsChanged();
        ApplyColumnsToView();
    }
    dropDownCached_ = false;
    cards_->Reset();
    row_ = 0;
    if (RowCount() > 0 && columns_.Count() > 0)
        MoveCurrentTo(1, 0);
    Q_EMIT ColumnsChanged();
}

void GridEX::ApplyColumnsToView() {
    GridEXApplying guard(applying_);
    QHeaderView* header = table_->horizontalHeader();
    for (int c = 1; c <= columns_.Count() && c <= model_->columnCount(); ++c) {
        const GridEXColumn& column = columns_.Item(c);
        table_->setColumnHidden(c - 1, !column.Visible());
        header->resizeSection(c - 1, column.Width());
    }
    int visual = 0;
    for (auto* column : columns_.InPositionOrder()) {
        const int logical = column->Index() - 1;
        if (logical >= header->count())
            continue;
        const int from = header->visualIndex(logical);
        if (from != visual)
            header->moveSection(from, visual);
        ++visual;
    }
}

void GridEX::MoveColumn(GridEXColumn* column, int position) {
    auto order = columns_.InPositionOrder();
    order.erase(std::find(order.begin(), order.end(), column));
    position = qBound(1, position, int(order.size()) + 1);
    order.insert(order.begin() + (position - 1), column);
    columns_.SetPositions(order);
    ApplyColumnsToView();
    cards_->Reset();
}

void GridEX::AutoSizeColumn(GridEXColumn* column) {
    const int logical = column->Index() - 1;
    if (logical >= model_->columnCount())
        return;
    GridEXApplying guard(applying_);
    table_->resizeColumnToContents(logical);
    column->width_ = table_->horizontalHeader()->sectionSize(logical);
}

// ---- grouping ---------------------------------------------------------------------------------

void GridEX::ApplyGrouping() {
    const int row = row_;
    {
        GridEXApplying guard(applying_);
        model_->Rebuild();
    }
    row_ = 0;
    UpdateGroupByBox();
    cards_->Reset();
    if (RowCount() > 0)
        MoveCurrentTo(qBound(1, row, RowCount()), col_);
}

void GridEX::SetGroupFooters(bool on) {
    groupFooters_ = on;
    if (groups_.Count() > 0)
        ApplyGrouping();
}

} // namespace gridex
