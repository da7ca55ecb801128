#include "grid/FilterRowKeys.h"

#include "filters/CJanusFilterControl.h"
#include "grid/CJanus.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXTableView.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Ctrl, Alt or the system key held: the key is a command rather than typing or a move.
bool Commanding(const QKeyEvent& key) {
    return (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
}

bool Plain(const QKeyEvent& key) { return !Commanding(key) && !(key.modifiers() & Qt::ShiftModifier); }

bool Typing(const QKeyEvent& key) {
    const QString text = key.text();
    if (text.trimmed().isEmpty() || Commanding(key))
        return false;
    for (const QChar c : text)
        if (!c.isPrint())
            return false;
    return true;
}

} // namespace

FilterRowKeys::FilterRowKeys(CJanus& janus) : QObject(&janus), janus_(janus) {}

void FilterRowKeys::Watch(CJanus& janus) {
    gridex::GridEX* grid = janus.Grid();
    if (!grid)
        return;
    FilterRowKeys* keys = janus.findChild<FilterRowKeys*>(QString(), Qt::FindDirectChildrenOnly);
    if (!keys) {
        keys = new FilterRowKeys(janus);
        grid->Table().installEventFilter(keys);
    }
    for (const auto& criterion : janus.colFilterControls)
        if (QLineEdit* box = criterion->txtFilter())
            box->installEventFilter(keys); // once: a filter installed again only moves to the front
    keys->OrderBoxes(*grid);
}

bool FilterRowKeys::eventFilter(QObject* watched, QEvent* event) {
    gridex::GridEX* grid = janus_.Grid();
    if (event->type() != QEvent::KeyPress || !grid)
        return QObject::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const bool browsing = janus_.FilterMode() == 1 && janus_.Mode() == 0 && grid->EditMode() == 0;
    // Tab itself is the grid's: it leaves the rows unless they take input.
    if (watched == &grid->Table())
        return browsing && GridKey(*grid, key);
    if (browsing && key.key() == Qt::Key_Down && Plain(key)) {
        if (grid->Row() <= 0 && grid->RowCount() > 0)
            grid->SetRow(1);
        grid->Table().setFocus(Qt::TabFocusReason);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool FilterRowKeys::GridKey(gridex::GridEX& grid, const QKeyEvent& key) {
    const bool backtab = key.key() == Qt::Key_Backtab && !Commanding(key);
    if ((key.key() == Qt::Key_Up && Plain(key) && grid.Row() <= 1) || backtab)
        return ToBox(grid, nullptr);
    if (janus_.InPickDialog() && Typing(key))
        return ToBox(grid, &key);
    return false;
}

bool FilterRowKeys::ToBox(gridex::GridEX& grid, const QKeyEvent* typed) {
    QLineEdit* box = BoxOfCurrentColumn(grid);
    if (!box)
        return false;
    box->setFocus(Qt::BacktabFocusReason);
    box->selectAll();
    if (typed) {
        QKeyEvent again(typed->type(), typed->key(), typed->modifiers(), typed->text(), typed->isAutoRepeat(),
                        quint16(typed->count()));
        QCoreApplication::sendEvent(box, &again);
    }
    return true;
}

QLineEdit* FilterRowKeys::BoxOfCurrentColumn(gridex::GridEX& grid) const {
    QLineEdit* leftmost = nullptr;
    for (const auto& criterion : janus_.colFilterControls) {
        QLineEdit* box = criterion->txtFilter();
        if (!box || !box->isVisible() || !box->isEnabled())
            continue;
        if (criterion->ColIndex == grid.Col())
            return box;
        if (!leftmost || box->x() < leftmost->x())
            leftmost = box;
    }
    return leftmost;
}

// The boxes, in the order of their columns, go just before the grid: Tab from the last reaches the
// rows, Shift+Tab from the first the control before the list. The grid's own widgets need not stand
// together in the focus chain: the boxes go before the run of them that ends in its rows.
void FilterRowKeys::OrderBoxes(gridex::GridEX& grid) {
    QList<QWidget*> boxes;
    for (const auto& criterion : janus_.colFilterControls)
        if (QLineEdit* box = criterion->txtFilter(); box && box->window() == grid.window())
            boxes << box;
    if (boxes.isEmpty())
        return;
    QWidget* rows = &grid.Table();
    const auto skipped = [&](QWidget* w) { return w == &grid || grid.isAncestorOf(w) || boxes.contains(w); };
    QWidget* before = rows->previousInFocusChain();
    while (before && before != rows && skipped(before))
        before = before->previousInFocusChain();
    // A container of the grid would take the boxes after all its widgets.
    if (!before || before == rows || before->isAncestorOf(&grid))
        return;
    QWidget::setTabOrder(before, boxes.first());
    for (int i = 1; i < boxes.size(); ++i)
        QWidget::setTabOrder(boxes.at(i - 1), boxes.at(i));
}
