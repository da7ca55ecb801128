/*
 * Shows the grid's rows as cards in a wrapping icon-mode list fed by GridEXCardModel, whose card i
 * is grid row i + 1. The current card and the grid's current row follow each other, and cards of
 * collapsed groups are hidden.
 */
#include "platform/gridex/GridEXCardView.h"

#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXCardModel.h"
#include "platform/gridex/GridEXModel.h"

namespace gridex {

GridEXCardView::GridEXCardView(GridEX& grid) : QListView(&grid), grid_(grid), model_(new GridEXCardModel(grid)) {
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setSpacing(6);
    setMovement(QListView::Static);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setModel(model_);
    // Choosing a card moves the grid's row, except while ShowRow sets the card itself, so a move
    // from the grid is not sent straight back to it.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (!moving_ && current.isValid())
            grid_.SetRow(current.row() + 1);
    });
}

void GridEXCardView::Reset() {
    model_->Reset();
    // The cards of a collapsed group are hidden as its rows are.
    const GridEXRowMap& map = grid_.Model().Map();
    if (!map.Active() || !map.AnyHidden())
        return;
    // Bounded by both counts, so a row map shorter or longer than the card list never reaches past
    // either.
    for (int i = 0; i < model_->rowCount() && i < map.Count(); ++i)
        setRowHidden(i, map.Hidden(i));
}

void GridEXCardView::ShowRow(int row) {
    moving_ = true;
    // A row below 1, the new-row line (-1) among them, leaves no card current.
    setCurrentIndex(row >= 1 ? model_->index(row - 1) : QModelIndex());
    moving_ = false;
}

} // namespace gridex
