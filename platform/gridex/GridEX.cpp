#include "platform/gridex/GridEX.h"

#include "platform/dao/Field.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEXBoundRows.h"
#include "platform/gridex/GridEXCardView.h"
#include "platform/gridex/GridEXDelegate.h"
#include "platform/gridex/GridEXKeys.h"
#include "platform/gridex/GridEXLayout.h"
#include "platform/gridex/GridEXMemoryRows.h"
#include "platform/gridex/GridEXModel.h"
#include "platform/gridex/GridEXPageDrawer.h"
#include "platform/gridex/GridEXTableView.h"
#include "platform/vb/ErrObject.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace gridex {

namespace {

// Counts programmatic changes of the view, so that its signals are not taken for the user's.
class Applying {
public:
    explicit Applying(int& depth) : depth_(depth) { ++depth_; }
    ~Applying() { --depth_; }
    Applying(const Applying&) = delete;
    Applying& operator=(const Applying&) = delete;

private:
    int& depth_;
};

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
    QHeaderView* rows = table_->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(4);
    rows->setVisible(false);
    table_->horizontalHeader()->setSectionsMovable(true);
    table_->horizontalHeader()->setHighlightSections(false);
    font_ = table_->font();
    rows->setDefaultSectionSize(RowHeight());

    groupByBox_ = new QLabel(this);
    groupByBox_->setObjectName(QStringLiteral("GroupByBox"));
    groupByBox_->setFrameShape(QFrame::StyledPanel);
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
    table_->installEventFilter(this);
    table_->viewport()->installEventFilter(this);
    connect(table_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int oldSize, int newSize) {
        if (applying_ || logical >= columns_.Count())
            return;
        GridEXColumn& column = columns_.Item(logical + 1);
        bool cancel = false;
        Q_EMIT ColResize(column.Index(), newSize, cancel);
        Applying guard(applying_);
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
    connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        const int row = model_->GridRow(index.row());
        if (IsGroupItem(row))
            model_->ToggleGroup(row);
    });
}

GridEX::~GridEX() {
    // The views and the model read the columns: they go before the columns do, and no
    // notification reaches the window while the grid is being taken apart.
    blockSignals(true);
    table_->OnCurrentChanged = nullptr;
    delete table_;
    delete cards_;
    delete model_;
}

// ---- rows -------------------------------------------------------------------------------------

void GridEX::SetDataMode(int mode) {
    if (mode == dataMode_)
        return;
    dataMode_ = mode;
    BindSource();
}

void GridEX::SetRecordset(dao::RecordsetPtr recordset) {
    recordset_ = std::move(recordset);
    if (recordset_ && (!holdFields_ || columns_.Count() == 0))
        BuildColumnsFromFields();
    dropDownCached_ = false;
    if (dataMode_ == jgexDMBound)
        BindSource();
}

void GridEX::BuildColumnsFromFields() {
    Applying guard(applying_);
    columns_.columns_.clear();
    for (int f = 0; f < recordset_->FieldCount(); ++f) {
        dao::Field& field = recordset_->Fields(f);
        const QString name = field.Name();
        auto column = std::make_unique<GridEXColumn>(this, f + 1, name);
        column->caption_ = name;
        column->dataField_ = name;
        column->position_ = f + 1;
        if (field.Type() == dao::dbBoolean)
            column->columnType_ = jgexCheckBox;
        columns_.columns_.push_back(std::move(column));
    }
    model_->ColumnsChanged();
    ApplyColumnsToView();
}

void GridEX::BindSource() {
    memoryRows_ = nullptr;
    if (dataMode_ == jgexUnbound) {
        auto rows = std::make_unique<GridEXMemoryRows>(*this);
        memoryRows_ = rows.get();
        model_->SetSource(std::move(rows));
    } else if (recordset_) {
        model_->SetSource(std::make_unique<GridEXBoundRows>(recordset_, columns_));
    } else {
        model_->SetSource(nullptr);
    }
    row_ = 0;
    col_ = 0;
    cards_->Reset();
    if (RowCount() > 0)
        MoveCurrentTo(1, 0);
}

int GridEX::ItemCount() const { return model_->RecordCount(); }

void GridEX::SetItemCount(int count) {
    if (!memoryRows_)
        return;
    memoryRows_->SetCount(count);
    ReBind(true);
}

int GridEX::RowCount() const { return model_->RowCount(); }

void GridEX::ClampRow() {
    if (row_ > RowCount())
        row_ = RowCount();
    if (row_ == NewRowLine && !model_->NewRowLine())
        row_ = RowCount() > 0 ? 1 : 0;
}

void GridEX::MoveCurrentTo(int row, int colIndex) {
    int column = colIndex >= 1 ? colIndex - 1 : table_->currentIndex().column();
    if (column < 0)
        for (auto* c : columns_.InPositionOrder())
            if (c->Visible()) {
                column = c->Index() - 1;
                break;
            }
    const int modelRow = model_->ModelRow(row);
    if (modelRow >= 0 && column >= 0) {
        table_->setCurrentIndex(model_->index(modelRow, column));
        return;
    }
    // No such cell in the view (no rows or no columns): only the numbers change.
    {
        Applying guard(applying_);
        table_->setCurrentIndex(QModelIndex());
    }
    const int lastRow = row_, lastCol = col_;
    row_ = modelRow >= 0 ? row : 0;
    col_ = colIndex >= 1 && colIndex <= columns_.Count() ? colIndex : 0;
    if (row_ != lastRow || col_ != lastCol)
        Q_EMIT RowColChange(lastRow, lastCol);
}

void GridEX::CurrentChanged(int modelRow, int modelColumn) {
    if (applying_)
        return;
    const int newRow = modelRow < 0 ? 0 : model_->GridRow(modelRow);
    const int newCol = modelColumn < 0 ? 0 : modelColumn + 1;
    const int lastRow = row_, lastCol = col_;
    if (newRow != lastRow && model_->DataChanged() && model_->PendingRow() == lastRow) {
        // Leaving an edited row stores it (a new record goes to the end, so the target keeps its number).
        if (!Update()) {
            // The row was refused: stay on it with its edits.
            Applying guard(applying_);
            const int back = model_->ModelRow(lastRow);
            table_->setCurrentIndex(back >= 0 ? model_->index(back, qMax(0, lastCol - 1)) : QModelIndex());
            return;
        }
    }
    if (lastRow == NewRowLine && newRow != NewRowLine && !model_->DataChanged())
        model_->DropPending();
    row_ = newRow;
    col_ = newCol;
    if (view_ == jgexCard)
        cards_->ShowRow(row_);
    if (row_ != lastRow || col_ != lastCol)
        Q_EMIT RowColChange(lastRow, lastCol);
}

void GridEX::SetRow(int row) {
    if (row == row_)
        return;
    if (row != NewRowLine && (row < 0 || row > RowCount()))
        throw vb::VbError(9, QStringLiteral("GridEX"), QStringLiteral("Invalid row"));
    if (row == 0 && model_->DataChanged() && !Update())
        return;
    MoveCurrentTo(row, col_);
}

void GridEX::SetCol(int colIndex) {
    if (colIndex <= 0 || colIndex > columns_.Count()) {
        const int lastRow = row_, lastCol = col_;
        col_ = 0;
        if (lastCol != 0)
            Q_EMIT RowColChange(lastRow, lastCol);
        return;
    }
    if (row_ == 0) {
        col_ = colIndex;
        return;
    }
    MoveCurrentTo(row_, colIndex);
}

int GridEX::FirstRow() const {
    const int modelRow = table_->rowAt(0);
    return modelRow < 0 ? 0 : model_->GridRow(modelRow);
}

void GridEX::SetFirstRow(int row) {
    const int modelRow = model_->ModelRow(row);
    if (modelRow >= 0)
        table_->scrollTo(model_->index(modelRow, 0), QAbstractItemView::PositionAtTop);
}

QVariant GridEX::Value(int colIndex) const {
    if (colIndex < 1 || colIndex > columns_.Count())
        throw vb::VbError(9, QStringLiteral("GridEX"), QStringLiteral("Invalid column index"));
    if (row_ == 0)
        return QVariant();
    return model_->RowValues(row_).value(colIndex - 1);
}

void GridEX::SetValue(int colIndex, const QVariant& value) {
    if (colIndex < 1 || colIndex > columns_.Count())
        throw vb::VbError(9, QStringLiteral("GridEX"), QStringLiteral("Invalid column index"));
    if (row_ == 0 || model_->RowKind(row_) != jgexRowTypeRecord)
        throw vb::VbError(3021, QStringLiteral("GridEX"), QStringLiteral("No current record."));
    model_->SetPendingValue(row_, colIndex, value);
}

QVariant GridEX::Value(const QString& key) const { return Value(columns_.Item(key).Index()); }
void GridEX::SetValue(const QString& key, const QVariant& value) { SetValue(columns_.Item(key).Index(), value); }

bool GridEX::DataChanged() const { return model_->DataChanged() || (editing_ && delegate_->Editor()); }

void GridEX::SetDataChanged(bool changed) {
    if (changed) {
        if (row_ != 0)
            model_->MarkChanged(row_);
        return;
    }
    CancelEditor();
    model_->DropPending();
}

int GridEX::EditMode() const { return editing_ ? 1 : 0; }

void GridEX::EditorOpened(bool open) { editing_ = open; }

bool GridEX::CommitEditor() {
    if (QWidget* editor = delegate_->Editor())
        table_->CommitAndClose(editor);
    return true;
}

void GridEX::CancelEditor() {
    if (QWidget* editor = delegate_->Editor())
        table_->CloseWithoutCommit(editor);
}

void GridEX::SetAllowEdit(bool on) { allowEdit_ = on; }

void GridEX::SetAllowAddNew(bool on) {
    if (allowAddNew_ == on)
        return;
    allowAddNew_ = on;
    const int row = row_;
    {
        Applying guard(applying_);
        model_->SetNewRowLine(on);
    }
    row_ = 0;
    if (row == NewRowLine && !on)
        MoveCurrentTo(RowCount() > 0 ? 1 : 0, col_);
    else if (row != 0)
        MoveCurrentTo(row, col_);
}

bool GridEX::CellEditable(int row, int colIndex) const {
    if (colIndex < 1 || colIndex > columns_.Count())
        return false;
    if (columns_.Item(colIndex).EditType() == jgexEditNone)
        return false;
    if (row == NewRowLine)
        return allowAddNew_;
    return allowEdit_ && row >= 1 && model_->RowKind(row) == jgexRowTypeRecord;
}

bool GridEX::CellEdited(int row, int colIndex, const QVariant& value) {
    if (!CellEditable(row, colIndex))
        return false;
    if (model_->DataChanged() && model_->PendingRow() != row)
        return false;
    const auto before = model_->SavePending();
    const QVariant old = model_->RowValues(row).value(colIndex - 1);
    model_->SetPendingValue(row, colIndex, value);
    bool cancel = false;
    Q_EMIT BeforeColUpdate(row, colIndex, old, cancel);
    if (cancel) {
        model_->RestorePending(before);
        return false;
    }
    return true;
}

bool GridEX::Update() {
    CommitEditor();
    if (!model_->DataChanged())
        return true;
    bool cancel = false;
    Q_EMIT BeforeUpdate(cancel);
    if (cancel)
        return false;
    // The handler may have stored the row itself and cleared the flag.
    if (!model_->DataChanged())
        return true;
    GridEXRowSource* source = model_->Source();
    if (!source)
        return false;
    const int row = model_->PendingRow();
    const QVector<QVariant> values = model_->PendingValues();
    try {
        if (row == NewRowLine) {
            const int records = model_->RecordCount();
            source->Append(values);
            model_->DropPending();
            model_->RecordsAppended(records);
        } else {
            source->Write(model_->RecordAt(row), values, model_->PendingChangedColumns());
            model_->DropPending();
            model_->Refetch();
        }
    } catch (...) {
        ReportDataError(std::current_exception());
        return false;
    }
    dropDownCached_ = false;
    cards_->Reset();
    Q_EMIT AfterUpdate();
    return true;
}

void GridEX::ReportDataError(const std::exception_ptr& failure) {
    vb::Err().SetFrom(failure);
    int response = 1;
    Q_EMIT Error(vb::Err().Number, response);
    if (response != 0)
        forms::MsgBox(vb::Err().Description, forms::vbExclamation);
}

void GridEX::Delete() {
    if (row_ == 0 || row_ == NewRowLine || !allowDelete_ || !model_->Source())
        return;
    bool cancel = false;
    Q_EMIT BeforeDelete(cancel);
    if (cancel)
        return;
    CancelEditor();
    model_->DropPending();
    QVector<int> records = model_->RecordsOfRow(row_);
    std::sort(records.begin(), records.end(), std::greater<int>());
    bool failed = false;
    try {
        for (int record : records)
            model_->Source()->Remove(record);
    } catch (...) {
        failed = true;
        ReportDataError(std::current_exception());
    }
    const int row = row_;
    {
        Applying guard(applying_);
        model_->Rebuild();
    }
    row_ = 0;
    dropDownCached_ = false;
    cards_->Reset();
    const int count = RowCount();
    MoveCurrentTo(count == 0 ? 0 : qMin(row, count), col_);
    if (!failed)
        Q_EMIT AfterDelete();
}

bool GridEX::Find(int colIndex, int condition, const QVariant& value) {
    if (colIndex < 1 || colIndex > columns_.Count())
        throw vb::VbError(9, QStringLiteral("GridEX"), QStringLiteral("Invalid column index"));
    const int count = RowCount();
    for (int row = 1; row <= count; ++row) {
        if (model_->RowKind(row) != jgexRowTypeRecord)
            continue;
        const QVariant cell = model_->RowValues(row).value(colIndex - 1);
        const bool same = SameValue(cell, value);
        if (condition == jgexNotEqual ? !same : same) {
            SetRow(row);
            return row_ == row;
        }
    }
    return false;
}

void GridEX::ReBind(bool keepRow) {
    CancelEditor();
    const int row = row_;
    {
        Applying guard(applying_);
        model_->Rebuild();
    }
    row_ = 0;
    dropDownCached_ = false;
    cards_->Reset();
    const int count = RowCount();
    int target = count > 0 ? 1 : 0;
    if (keepRow && row == NewRowLine && model_->NewRowLine())
        target = NewRowLine;
    else if (keepRow && row > 0)
        target = qMin(row, count);
    MoveCurrentTo(target, col_);
}

void GridEX::Refetch() {
    model_->Refetch();
    dropDownCached_ = false;
    cards_->Reset();
}

GridEXRowData GridEX::GetRowData(int row) const { return GridEXRowData(this, row); }

bool GridEX::IsGroupItem(int row) const {
    return row >= 1 && row <= RowCount() && model_->RowKind(row) != jgexRowTypeRecord;
}

int GridEX::RowFromPoint(int x, int y) const {
    const QPoint inView = table_->viewport()->mapFrom(this, QPoint(x, y));
    const int modelRow = table_->rowAt(inView.y());
    return modelRow < 0 ? 0 : model_->GridRow(modelRow);
}

void GridEX::ExpandAll() {
    const int row = row_;
    {
        Applying guard(applying_);
        model_->ExpandAll();
    }
    row_ = 0;
    cards_->Reset();
    MoveCurrentTo(qMin(row, RowCount()), col_);
}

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
        Applying guard(applying_);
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
        Applying guard(applying_);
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
    Applying guard(applying_);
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
    Applying guard(applying_);
    table_->resizeColumnToContents(logical);
    column->width_ = table_->horizontalHeader()->sectionSize(logical);
}

// ---- grouping ---------------------------------------------------------------------------------

void GridEX::ApplyGrouping() {
    const int row = row_;
    {
        Applying guard(applying_);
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
    if (foreColor_.isValid())
        palette.setColor(QPalette::Text, foreColor_);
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
        Applying guard(applying_);
        table_->verticalHeader()->setDefaultSectionSize(RowHeight());
    }
}

void GridEX::SetColumnHeaders(bool on) { columnHeaders_ = on; table_->horizontalHeader()->setVisible(on); }
void GridEX::SetRowHeaders(bool on) { rowHeaders_ = on; table_->verticalHeader()->setVisible(on); }
void GridEX::SetGroupByBoxVisible(bool on) { groupByBoxVisible_ = on; groupByBox_->setVisible(on); }
void GridEX::SetGroupByBoxInfoText(const QString& text) { groupByBoxInfoText_ = text; UpdateGroupByBox(); }

void GridEX::UpdateGroupByBox() {
    QStringList captions;
    for (const auto& g : groups_.All())
        if (auto* c = columns_.Find(g.ColumnKey))
            captions.append(c->Caption());
    groupByBox_->setText(captions.isEmpty() ? groupByBoxInfoText_ : captions.join(QStringLiteral(" \u203A ")));
}

int GridEX::RowHeight() const {
    if (rowHeight_ > 0)
        return rowHeight_;
    return QFontMetrics(font_).height() + 6;
}

void GridEX::SetRowHeight(int height) {
    rowHeight_ = height > 0 ? height : -1;
    Applying guard(applying_);
    QHeaderView* rows = table_->verticalHeader();
    rows->setDefaultSectionSize(RowHeight());
    // Every row back to the standard height, single heights included.
    for (int i = 0; i < rows->count(); ++i)
        if (rows->sectionSize(i) != RowHeight())
            rows->resizeSection(i, RowHeight());
}

void GridEX::SetAllowRowSizing(bool on) {
    allowRowSizing_ = on;
    table_->verticalHeader()->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void GridEX::RefreshLook() { table_->viewport()->update(); }

// ---- layout -----------------------------------------------------------------------------------

QString GridEX::LayoutString() const { return GridEXLayout::Write(*this); }

bool GridEX::LoadLayoutString(const QString& layout) {
    GridEXLayout parsed;
    if (!parsed.Read(layout))
        return false;
    parsed.ApplyTo(*this);
    return true;
}

// ---- printing ---------------------------------------------------------------------------------

int GridEX::PrintPages(QPagedPaintDevice& device) const { return GridEXPageDrawer(*this).Draw(device); }

// ---- drop-down --------------------------------------------------------------------------------

void GridEX::SetBoundColumn(const QString& key) { boundColumn_ = key; dropDownCached_ = false; }
void GridEX::SetReplaceColumn(const QString& key) { replaceColumn_ = key; dropDownCached_ = false; }

QList<GridEXValueItem> GridEX::DropDownItems() const {
    if (dropDownCached_)
        return dropDownCache_;
    dropDownCache_.clear();
    const GridEXColumn* bound = columns_.Find(boundColumn_);
    if (!bound)
        for (const auto& c : columns_.columns_)
            if (c->DataField().compare(boundColumn_, Qt::CaseInsensitive) == 0)
                bound = c.get();
    const GridEXColumn* shown = columns_.Find(replaceColumn_);
    if (!shown)
        for (const auto& c : columns_.columns_)
            if (c->DataField().compare(replaceColumn_, Qt::CaseInsensitive) == 0)
                shown = c.get();
    if (!shown)
        shown = bound;
    if (bound) {
        const int count = model_->RecordCount();
        for (int r = 0; r < count; ++r) {
            const QVector<QVariant> values = model_->RecordValues(r);
            dropDownCache_.append({values.value(bound->Index() - 1), shown->CellText(values.value(shown->Index() - 1))});
        }
    }
    dropDownCached_ = true;
    return dropDownCache_;
}

QString GridEX::DropDownText(const QVariant& value) const {
    for (const auto& item : DropDownItems())
        if (SameValue(item.Value, value))
            return item.Text;
    return value.toString();
}

// ---- keys and mouse ---------------------------------------------------------------------------

bool GridEX::EventFromView(QObject* watched, QEvent* event) {
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        int code = VbKeyCode(*key);
        int shift = VbShiftState(int(key->modifiers()));
        if (code != 0) {
            Q_EMIT KeyDown(code, shift);
            if (code == 0)
                return true;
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
    if (watched == table_->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = table_->viewport()->mapTo(this, mouse->position().toPoint());
            const int shift = VbShiftState(int(mouse->modifiers()));
            if (event->type() == QEvent::MouseButtonPress)
                Q_EMIT MouseDown(VbButton(mouse->button()), shift, at.x(), at.y());
            else
                Q_EMIT MouseUp(VbButton(mouse->button()), shift, at.x(), at.y());
            return false;
        }
        case QEvent::MouseButtonDblClick:
            Q_EMIT DblClick();
            return false;
        default:
            return false;
        }
    }
    return false;
}

} // namespace gridex
