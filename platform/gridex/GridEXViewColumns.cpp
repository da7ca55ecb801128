/*
 * Keeps the table's sections, sort indicator and grouped rows in step with the grid's column
 * collection, its groups_ list and its sortKeys_ list. Column edits come in through ColumnChanged,
 * ColumnsReset, MoveColumn and AutoSizeColumn, which push hidden flags, widths and visual order to
 * the header while a GridEXApplying guard holds applying_, and then reset the card view. Every
 * grouping or sorting change rewrites groups_ or sortKeys_ and goes through ApplyGrouping. That
 * rebuilds the model, refreshes the group box and the sort indicator, and puts back the current
 * cell saved by TakeCurrent.
 */
#include "platform/gridex/GridEX.h"

#include "platform/gridex/GridEXApplying.h"
#include "platform/gridex/GridEXCardView.h"
#include "platform/gridex/GridEXModel.h"
#include "platform/gridex/GridEXTableView.h"

#include <QHeaderView>
#include <QScrollBar>

namespace gridex {

// ---- columns ----------------------------------------------------------------------------------

namespace {

// Less of a column than this in view (and the column is wider) counts as out of view: too little
// to hold what is placed over it.
constexpr int MinimumShown = 30;

} // namespace

// Starts at the viewport's left edge in grid coordinates, less the horizontal scroll, and adds the
// widths of the visible columns placed before the target. A result of 0 means the position is
// unknown, the column is hidden, or it is not usably in view.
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
    const int viewRight = viewLeft + table_->viewport()->width();
    // A left edge scrolled off either side, or lying at or before the grid's own left edge, counts
    // as out of view.
    if (left < viewLeft || left >= viewRight || left <= 0)
        return 0;
    // Example: with the viewport's right edge at 500 and left at 480, 20 pixels show; a 100-wide
    // column needs min(100,30)=30, so it gets 0, while a 15-wide column counts as in view.
    if (viewRight - left < qMin(target->Width(), MinimumShown))
        return 0;
    return left;
}

// The width shown: a column that runs past the right edge of the rows' area counts up to that edge.
int GridEX::ColumnWidth(int position) const {
    for (auto* c : columns_.InPositionOrder())
        if (c->ColPosition() == position) {
            const int left = ColumnLeft(position);
            // When ColumnLeft reports 0, the full width is returned, not the part in view.
            if (left <= 0)
                return c->Width();
            const int viewRight = table_->viewport()->mapTo(this, QPoint(table_->viewport()->width(), 0)).x();
            // Example: left 450, viewport right edge 500, width 100 gives 50.
            return qMin(c->Width(), viewRight - left);
        }
    return 0;
}

void GridEX::ColumnChanged(GridEXColumn* column, bool structure) {
    // structure marks a change to what is fetched: only then is a bound column's source told and
    // the model refetched; any other change only repaints.
    if (structure && column->DataField() != QString() && model_->Source())
        model_->Source()->ColumnsChanged();
    {
        GridEXApplying guard(applying_);
        // Columns count from 1 and header sections from 0; a column beyond the model's columns has
        // no section yet, so it is skipped.
        const int logical = column->Index() - 1;
        if (logical < model_->columnCount()) {
            table_->setColumnHidden(logical, !column->Visible());
            table_->horizontalHeader()->resizeSection(logical, column->Width());
        }
    }
    // Typing goes to the current cell: a column hidden under it hands it to a column shown.
    if (!column->Visible() && column->Index() == col_ && row_ != 0 && !applying_)
        if (const int shown = ShownColumn(col_); shown != col_ && shown != 0)
            MoveCurrentTo(row_, shown);
    if (structure) {
        model_->Refetch();
        Q_EMIT ColumnsChanged();
    } else {
        table_->viewport()->update();
        table_->horizontalHeader()->viewport()->update();
    }
    // Cards are reset on every change, structural or not.
    cards_->Reset();
}

// The column itself when shown, else the next one shown to its right, else the first shown; 0 when
// none is shown.
int GridEX::ShownColumn(int colIndex) const {
    int first = 0;
    // after turns true at the asked column, so shown columns to its left only serve as the
    // first-shown fallback; an unknown colIndex also gets that fallback.
    bool after = false;
    for (auto* c : columns_.InPositionOrder()) {
        if (c->Index() == colIndex)
            after = true;
        if (!c->Visible())
            continue;
        if (after)
            return c->Index();
        if (first == 0)
            first = c->Index();
    }
    return first;
}

void GridEX::ColumnsReset() {
    // The current cell is saved before the model changes, and a current column past the new count
    // is dropped to 0 before the cell is put back.
    const Current before = TakeCurrent();
    {
        GridEXApplying guard(applying_);
        model_->ColumnsChanged();
        ApplyColumnsToView();
    }
    dropDownCached_ = false;
    cards_->Reset();
    if (col_ > columns_.Count())
        col_ = 0;
    PutCurrent(before);
    ApplySortIndicator();
    Q_EMIT ColumnsChanged();
}

void GridEX::ApplyColumnsToView() {
    GridEXApplying guard(applying_);
    QHeaderView* header = table_->horizontalHeader();
    // First pass: hidden flag and width for each logical column the model has.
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
        // Each column in position order is moved into slot visual, so the slots already filled
        // stay final while the later columns are placed.
        const int from = header->visualIndex(logical);
        if (from != visual)
            header->moveSection(from, visual);
        ++visual;
    }
}

void GridEX::MoveColumn(GridEXColumn* column, int position) {
    auto order = columns_.InPositionOrder();
    order.erase(std::find(order.begin(), order.end(), column));
    // position counts from 1 and is clamped: 0 or less puts the column first, and anything past
    // the end puts it last.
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
    // The measured section size is written straight into width_.
    column->width_ = table_->horizontalHeader()->sectionSize(logical);
}

// ---- grouping ---------------------------------------------------------------------------------

void GridEX::ApplyGrouping() {
    const Current before = TakeCurrent();
    {
        GridEXApplying guard(applying_);
        model_->Rebuild();
    }
    UpdateGroupByBox();
    ApplySortIndicator();
    cards_->Reset();
    PutCurrent(before);
}

void GridEX::TotalsChanged() {
    // Rebuilds only while rows are grouped and group footers are on; otherwise the totals change
    // does nothing here.
    if (groups_.Count() > 0 && groupFooters_)
        ApplyGrouping();
}

// A header click sorts by its column: ascending first, then the other way; a grouped column
// reverses its group's order instead.
void GridEX::SortByHeader(int colIndex) {
    const QString key = columns_.Item(colIndex).Key();
    // A column with an empty key can be neither sorted nor grouped by.
    if (key.isEmpty())
        return;
    QList<GridEXSortItem> groups = groups_.All();
    // Keys match in any letter case; a grouped column flips its group's order and leaves the sort
    // keys as they were.
    for (auto& g : groups)
        if (g.ColumnKey.compare(key, Qt::CaseInsensitive) == 0) {
            g.SortOrder = g.SortOrder == jgexSortDescending ? jgexSortAscending : jgexSortDescending;
            groups_.SetAll(groups);
            ApplyGrouping();
            return;
        }
    int order = jgexSortAscending;
    // Example: with sort keys [Name ascending], clicking Name gives [Name descending]; clicking
    // City then replaces every key with [City ascending].
    if (sortKeys_.Count() > 0 && sortKeys_.Item(1).ColumnKey.compare(key, Qt::CaseInsensitive) == 0)
        order = sortKeys_.Item(1).SortOrder == jgexSortAscending ? jgexSortDescending : jgexSortAscending;
    sortKeys_.SetAll({GridEXSortItem{key, order}});
    ApplyGrouping();
}

void GridEX::GroupByColumn(const QString& key, int position) {
    QList<GridEXSortItem> groups = groups_.All();
    for (const auto& g : groups)
        if (g.ColumnKey.compare(key, Qt::CaseInsensitive) == 0)
            return;
    if (key.isEmpty())
        return;
    // position counts from 1: 0 or less makes the new group outermost, and past the end makes it
    // innermost.
    groups.insert(qBound(0, position - 1, int(groups.size())), GridEXSortItem{key, jgexSortAscending});
    groups_.SetAll(groups);
    ApplyGrouping();
}

void GridEX::UngroupColumn(const QString& key) {
    QList<GridEXSortItem> groups = groups_.All();
    // Removes every group with this key; an unknown key changes nothing but still rebuilds.
    groups.removeIf([&](const GridEXSortItem& g) { return g.ColumnKey.compare(key, Qt::CaseInsensitive) == 0; });
    groups_.SetAll(groups);
    ApplyGrouping();
}

// The header shows the first sort key's column and order.
void GridEX::ApplySortIndicator() {
    QHeaderView* header = table_->horizontalHeader();
    // A first sort key that names no known column hides the indicator.
    const GridEXColumn* column = sortKeys_.Count() > 0 ? columns_.Find(sortKeys_.Item(1).ColumnKey) : nullptr;
    header->setSortIndicatorShown(column != nullptr);
    if (column)
        header->setSortIndicator(column->Index() - 1, sortKeys_.Item(1).SortOrder == jgexSortDescending
                                                          ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void GridEX::SetGroupFooters(bool on) {
    groupFooters_ = on;
    if (groups_.Count() > 0)
        ApplyGrouping();
}

} // namespace gridex
