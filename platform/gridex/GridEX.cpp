#include "platform/gridex/GridEX.h"

#include "platform/forms/ModalWatch.h"
#include "platform/gridex/GridEXApplying.h"
#include "platform/gridex/GridEXCardView.h"
#include "platform/gridex/GridEXDelegate.h"
#include "platform/gridex/GridEXGroupByBox.h"
#include "platform/gridex/GridEXKeys.h"
#include "platform/gridex/GridEXModel.h"
#include "platform/gridex/GridEXTableView.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace gridex {

namespace {

int VbButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

} // namespace

GridEX::GridEX(QWidget* parent) : QWidget(parent), columns_(this) {
    model_ = new GridEXModel(*this);
    table_ = new GridEXTableView(this);
    delegate_ = new GridEXDelegate(*this);
    table_->setModel(model_);
    table_->setItemDelegate(delegate_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table_->setWordWrap(true);
    table_->setTabKeyNavigation(true);
    // The cells draw the grid lines, so that group rows read as one band.
    table_->setShowGrid(false);
    QHeaderView* rows = table_->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(4);
    rows->setVisible(false);
    table_->horizontalHeader()->setSectionsMovable(true);
    table_->horizontalHeader()->setHighlightSections(false);
    font_ = table_->font();
    rows->setDefaultSectionSize(RowHeight());
    // Without the keyboard the current row is marked in grey, not in the highlight's colour (which
    // some styles give an inactive list all the same): the keys are seen to go elsewhere.
    QPalette palette = table_->palette();
    const QColor base = palette.color(QPalette::Inactive, QPalette::Base);
    const QColor text = palette.color(QPalette::Inactive, QPalette::Text);
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     QColor::fromRgbF(base.redF() * 0.85f + text.redF() * 0.15f, base.greenF() * 0.85f + text.greenF() * 0.15f,
                                      base.blueF() * 0.85f + text.blueF() * 0.15f));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, text);
    table_->setPalette(palette);

    groupByBox_ = new GridEXGroupByBox(*this);
    groupByBox_->setObjectName(QStringLiteral("GroupByBox"));
    groupByBox_->setVisible(false);
    cards_ = new GridEXCardView(*this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(groupByBox_);
    stack_ = new QStackedLayout;
    stack_->addWidget(table_);
    stack_->addWidget(cards_);
    outer->addLayout(stack_);
    setFocusProxy(table_);

    table_->OnCurrentChanged = [this](int modelRow, int modelColumn) { CurrentChanged(modelRow, modelColumn); };
    table_->OnPaint = [this] { FormatRowsInView(); };
    table_->CellsTakeTab = [this] { return RowsTakeInput(); };
    // Both views raise the same key and mouse notifications.
    for (QWidget* view : {static_cast<QWidget*>(table_), static_cast<QWidget*>(cards_)}) {
        view->installEventFilter(this);
        static_cast<QAbstractScrollArea*>(view)->viewport()->installEventFilter(this);
    }
    table_->horizontalHeader()->viewport()->installEventFilter(this);
    // A model reset shows every row again: collapsed groups are hidden anew.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        ++rowsRead_;
        formattedRows_.clear();
        ApplyHiddenRows();
    });
    table_->horizontalHeader()->setSectionsClickable(true);
    connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int logical) {
        if (!applying_ && automaticSort_ && logical < columns_.Count())
            SortByHeader(logical + 1);
    });
    connect(table_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int oldSize, int newSize) {
        if (applying_ || logical >= columns_.Count())
            return;
        GridEXColumn& column = columns_.Item(logical + 1);
        bool cancel = false;
        Q_EMIT ColResize(column.Index(), newSize, cancel);
        GridEXApplying guard(applying_);
        if (cancel)
            table_->horizontalHeader()->resizeSection(logical, oldSize);
        else
            column.width_ = newSize;
    });
    connect(table_->horizontalHeader(), &QHeaderView::sectionMoved, this, [this](int logical, int, int newVisual) {
        if (applying_)
            return;
        std::vector<GridEXColumn*> order(columns_.Count());
        for (int c = 1; c <= columns_.Count(); ++c)
            order[table_->horizontalHeader()->visualIndex(c - 1)] = &columns_.Item(c);
        columns_.SetPositions(order);
        Q_EMIT ColMoved(logical + 1, newVisual + 1);
    });
    connect(table_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { Q_EMIT ColumnsScrolled(); });
    connect(rows, &QHeaderView::sectionResized, this, [this](int, int, int newSize) {
        if (applying_ || QApplication::mouseButtons() == Qt::NoButton)
            return;
        bool cancel = false;
        Q_EMIT RowHeightChange(newSize, cancel);
        if (!cancel)
            SetRowHeight(newSize);
    });
}

GridEX::~GridEX() {
    // The views and the model read the columns: they go before the columns do, and no
    // notification reaches the window while the grid is being taken apart.
    blockSignals(true);
    table_->OnCurrentChanged = nullptr;
    table_->OnPaint = nullptr;
    // The view's own teardown still sends events; the filter must not see a half-destroyed view.
    for (QAbstractScrollArea* view : {static_cast<QAbstractScrollArea*>(table_), static_cast<QAbstractScrollArea*>(cards_)}) {
        view->viewport()->removeEventFilter(this);
        view->removeEventFilter(this);
    }
    table_->horizontalHeader()->viewport()->removeEventFilter(this);
    delete table_;
    delete cards_;
    delete model_;
}

// ---- look -------------------------------------------------------------------------------------

void GridEX::SetView(int view) {
    view_ = view == jgexCard ? jgexCard : jgexTable;
    cards_->Reset();
    stack_->setCurrentIndex(view_ == jgexCard ? 1 : 0);
    if (view_ == jgexCard)
        cards_->ShowRow(row_);
}

void GridEX::ApplyColors() {
    QPalette palette = table_->palette();
    if (foreColor_.isValid()) {
        palette.setColor(QPalette::Text, foreColor_);
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText, foreColor_);
    }
    if (backColor_.isValid())
        palette.setColor(QPalette::Base, backColor_);
    table_->setPalette(palette);
    cards_->setPalette(palette);
}

void GridEX::SetForeColor(const QColor& color) { foreColor_ = color; ApplyColors(); }
void GridEX::SetBackColor(const QColor& color) { backColor_ = color; ApplyColors(); }

void GridEX::SetFont(const QFont& font) {
    font_ = font;
    table_->setFont(font);
    cards_->setFont(font);
    if (rowHeight_ < 0) {
        GridEXApplying guard(applying_);
        table_->verticalHeader()->setDefaultSectionSize(RowHeight());
    }
}

void GridEX::SetColumnHeaders(bool on) { columnHeaders_ = on; table_->horizontalHeader()->setVisible(on); }
void GridEX::SetRowHeaders(bool on) { rowHeaders_ = on; table_->verticalHeader()->setVisible(on); }
void GridEX::SetGroupByBoxVisible(bool on) { groupByBoxVisible_ = on; groupByBox_->setVisible(on); }
void GridEX::SetGroupByBoxInfoText(const QString& text) { groupByBoxInfoText_ = text; UpdateGroupByBox(); }

void GridEX::UpdateGroupByBox() { groupByBox_->Refresh(); }

int GridEX::RowHeight() const {
    if (rowHeight_ > 0)
        return rowHeight_;
    return QFontMetrics(font_).height() + 6;
}

void GridEX::SetRowHeight(int height) {
    rowHeight_ = height > 0 ? height : -1;
    GridEXApplying guard(applying_);
    QHeaderView* rows = table_->verticalHeader();
    const int standard = RowHeight();
    // Every shown row goes back to the standard height with the default, single heights included;
    // the rows of collapsed groups are hidden and keep theirs until set one by one.
    rows->setDefaultSectionSize(standard);
    if (rows->hiddenSectionCount() == 0)
        return;
    for (int i = 0; i < rows->count(); ++i)
        if (rows->sectionSize(i) != standard)
            rows->resizeSection(i, standard);
}

void GridEX::SetAllowRowSizing(bool on) {
    allowRowSizing_ = on;
    table_->verticalHeader()->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void GridEX::RefreshLook() { table_->viewport()->update(); }

// Each row in view is offered once to the window before it is first painted.
void GridEX::FormatRowsInView() {
    if (!isSignalConnected(QMetaMethod::fromSignal(&GridEX::RowFormat)))
        return;
    const int first = table_->rowAt(0);
    if (first < 0)
        return;
    int last = table_->rowAt(table_->viewport()->height() - 1);
    if (last < 0)
        last = model_->rowCount() - 1;
    GridEXApplying guard(applying_);
    for (int modelRow = first; modelRow <= last; ++modelRow) {
        if (formattedRows_.contains(modelRow) || table_->isRowHidden(modelRow))
            continue;
        formattedRows_.insert(modelRow);
        GridEXRowData row = GetRowData(model_->GridRow(modelRow));
        Q_EMIT RowFormat(row);
    }
}

// ---- keys and mouse ---------------------------------------------------------------------------

bool GridEX::EventFromView(QObject* watched, QEvent* event) {
    if (watched == table_->horizontalHeader()->viewport())
        return EventFromHeader(event);
    // The columns move with the rows' area, which finds its place only when the grid is laid out
    // (shown, resized, the group-by box shown or hidden): what is placed over the columns follows.
    if (watched == table_->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        Q_EMIT ColumnsScrolled();
    if ((watched == table_ || watched == cards_) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        int code = VbKeyCode(*key);
        int shift = VbShiftState(int(key->modifiers()));
        if (code != 0) {
            Q_EMIT KeyDown(code, shift);
            if (code == 0)
                return true;
        }
        // F2 on a cell that takes no input edits the row's first cell that does.
        if (!editing_ && watched == table_ && key->key() == Qt::Key_F2 && !CellEditable(row_, col_))
            if (const int column = EditColumn(col_); column != col_)
                SetCol(column);
        // On a group header the arrow and plus/minus keys close and open the group.
        if (!editing_ && watched == table_ && model_->RowKind(row_) == jgexRowTypeGroupHeader &&
            key->modifiers() == Qt::NoModifier) {
            const bool open = model_->Map().IsExpanded(model_->Map().At(row_ - 1).GroupKey);
            const bool close = key->key() == Qt::Key_Left || key->key() == Qt::Key_Minus;
            const bool expand = key->key() == Qt::Key_Right || key->key() == Qt::Key_Plus;
            if ((close && open) || (expand && !open)) {
                ToggleGroup(row_);
                return true;
            }
        }
        if (!editing_ && key->key() == Qt::Key_Escape && model_->DataChanged()) {
            SetDataChanged(false);
            return true;
        }
        if (!editing_ && key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier && allowDelete_) {
            Delete();
            return true;
        }
        return false;
    }
    if (watched == table_->viewport() || watched == cards_->viewport()) {
        auto* viewport = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (event->type() == QEvent::MouseButtonPress) {
                spentButton_ = Qt::NoButton;
            } else if (mouse->button() == spentButton_) {
                spentButton_ = Qt::NoButton;
                return true;
            }
            const QPoint at = viewport->mapTo(this, mouse->position().toPoint());
            const int shift = VbShiftState(int(mouse->modifiers()));
            if (event->type() == QEvent::MouseButtonPress)
                Q_EMIT MouseDown(VbButton(mouse->button()), shift, at.x(), at.y());
            else
                Q_EMIT MouseUp(VbButton(mouse->button()), shift, at.x(), at.y());
            // The view lets a check box take a press without making its cell current; a change
            // is read from the current cell, so the box's cell is made current first. A box of a
            // cell that could not become current (its row refused to be left) is not ticked.
            if (watched == table_->viewport() && mouse->button() == Qt::LeftButton) {
                const QModelIndex cell = table_->indexAt(mouse->position().toPoint());
                if (cell.isValid() && cell.column() < columns_.Count() &&
                    columns_.Item(cell.column() + 1).ColumnType() == jgexCheckBox && cell != table_->currentIndex()) {
                    if (event->type() == QEvent::MouseButtonPress)
                        table_->setCurrentIndex(cell);
                    return cell != table_->currentIndex();
                }
            }
            return false;
        }
        case QEvent::MouseButtonDblClick: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // A handler that opened a dialog, read the rows again or scrolled them leaves other rows
            // under the mouse than those double-clicked: the rest of the double click and its
            // release act on none of them.
            const QPointer<GridEX> alive(this);
            const int rowsRead = rowsRead_;
            const int scrolled = ScrollTop();
            const forms::ModalWatch modal;
            Q_EMIT DblClick();
            if (!alive)
                return true;
            if (modal.Opened() || rowsRead_ != rowsRead || ScrollTop() != scrolled) {
                spentButton_ = mouse->button();
                return true;
            }
            // A double click on a group header opens or closes the group.
            if (watched == table_->viewport() && mouse->button() == Qt::LeftButton) {
                const int modelRow = table_->rowAt(mouse->position().toPoint().y());
                const int row = modelRow < 0 ? 0 : model_->GridRow(modelRow);
                if (model_->RowKind(row) == jgexRowTypeGroupHeader) {
                    ToggleGroup(row);
                    return true;
                }
            }
            return false;
        }
        default:
            return false;
        }
    }
    return false;
}

// A header pressed and let go over the group-by box groups by its column.
bool GridEX::EventFromHeader(QEvent* event) {
    QHeaderView* header = table_->horizontalHeader();
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        headerPressed_ = mouse->button() == Qt::LeftButton ? header->logicalIndexAt(mouse->position().toPoint()) : -1;
        headerPressedAt_ = mouse->position().toPoint();
    } else if (event->type() == QEvent::MouseButtonRelease && headerPressed_ >= 0) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int logical = headerPressed_;
        headerPressed_ = -1;
        if (!groupByBox_->isVisible() || logical >= columns_.Count())
            return false;
        const QPoint inBox = groupByBox_->mapFromGlobal(header->viewport()->mapToGlobal(mouse->position().toPoint()));
        if (!groupByBox_->rect().contains(inBox))
            return false;
        // The header ends its own drag where it began, so the column keeps its place; the
        // grouping follows once the header is done.
        // Neither a click (a sort) nor a move of the column follows from it.
        const QPoint back = headerPressedAt_;
        GridEXApplying guard(applying_);
        QMouseEvent move(QEvent::MouseMove, back, header->viewport()->mapToGlobal(back), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(header->viewport(), &move);
        QMouseEvent release(QEvent::MouseButtonRelease, back, header->viewport()->mapToGlobal(back), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(header->viewport(), &release);
        const QString key = columns_.Item(logical + 1).Key();
        const int position = groupByBox_->DropPosition(inBox);
        QMetaObject::invokeMethod(this, [this, key, position] { GroupByColumn(key, position); }, Qt::QueuedConnection);
        return true;
    }
    return false;
}

} // namespace gridex
