/*
 * Presents a row source's records to the view, optionally preceded by a new-row line, through a
 * row map when grouping or sorting must be done here. Three numberings meet. Model rows are
 * 0-based, with the new-row line at 0 when shown. Grid rows are 1-based, with NewRowLine standing
 * for the new-row line. Records are the source's 0-based indexes. ModelRow, GridRow, RecordAt and
 * RowOfRecord translate between them. Record values are read lazily and cached up to a limit. One
 * row at a time may carry pending edits, which override the cached values until dropped. Source
 * exceptions are caught and stored as the current error, so failures show as empty rows or counts
 * instead of escaping.
 */
#include "platform/gridex/GridEXModel.h"

#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXFormat.h"
#include "platform/vb/ErrObject.h"

#include <QBrush>

namespace gridex {

namespace {
// When the cache reaches this many records it is emptied wholesale rather than trimmed one record
// at a time.
constexpr int CacheLimit = 4000;

// Anything other than centre or right, unknown values included, aligns left; every alignment is
// vertically centred.
Qt::Alignment ToQt(int alignment) {
    switch (alignment) {
    case jgexAlignCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case jgexAlignRight: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}
} // namespace

// A null total shows as empty text.
QString FooterText(const GridEXColumn& column, const QVariant& total) {
    if (total.isNull())
        return QString();
    // A count is a number of records, whatever the column's format.
    if (column.AggregateFunction() == jgexCount)
        return QString::number(total.toInt());
    return FormatValue(total, column.Format());
}

GridEXModel::GridEXModel(GridEX& grid) : QAbstractTableModel(&grid), grid_(grid) {}
GridEXModel::~GridEXModel() = default;

// Replacing the source drops every cached record, the cached count and any pending edit, then
// rebuilds the map, all within one model reset.
void GridEXModel::SetSource(std::unique_ptr<GridEXRowSource> source) {
    beginResetModel();
    source_ = std::move(source);
    cache_.clear();
    countCache_ = -1;
    pendingRow_ = 0;
    dataChanged_ = false;
    pendingValues_.clear();
    pendingChanged_.clear();
    RebuildMap();
    endResetModel();
}

// The new-row line shifts every model row by one, so toggling it resets the model.
void GridEXModel::SetNewRowLine(bool shown) {
    if (newRowLine_ == shown)
        return;
    beginResetModel();
    newRowLine_ = shown;
    endResetModel();
}

// The source is asked for its count once, and the answer is kept until countCache_ is set back to
// -1. A failing Count is remembered as 0.
int GridEXModel::RecordCount() const {
    if (!source_)
        return 0;
    if (countCache_ < 0) {
        try {
            countCache_ = source_->Count();
        } catch (...) {
            vb::Err().SetFrom(std::current_exception());
            countCache_ = 0;
        }
    }
    return countCache_;
}

int GridEXModel::RowCount() const { return map_.Active() ? map_.Count() : RecordCount(); }

// With the new-row line shown, grid row 1 is model row 1 and the line itself is model row 0.
// Without it, grid row 1 is model row 0. Out-of-range rows give -1.
int GridEXModel::ModelRow(int gridRow) const {
    if (gridRow == gridex::NewRowLine)
        return newRowLine_ ? 0 : -1;
    if (gridRow < 1 || gridRow > RowCount())
        return -1;
    return gridRow - 1 + (newRowLine_ ? 1 : 0);
}

// The inverse of ModelRow; a negative model row gives 0.
int GridEXModel::GridRow(int modelRow) const {
    if (modelRow < 0)
        return 0;
    if (newRowLine_)
        return modelRow == 0 ? gridex::NewRowLine : modelRow;
    return modelRow + 1;
}

// Without a map, or past its end, every row counts as a record row.
int GridEXModel::RowKind(int gridRow) const {
    if (map_.Active() && gridRow >= 1 && gridRow <= map_.Count())
        return map_.At(gridRow - 1).Kind;
    return jgexRowTypeRecord;
}

// Without a map, grid row n is record n - 1.
int GridEXModel::RecordAt(int gridRow) const {
    if (gridRow < 1 || gridRow > RowCount())
        return -1;
    return map_.Active() ? map_.At(gridRow - 1).Record : gridRow - 1;
}

QVector<int> GridEXModel::RecordsOfRow(int gridRow) const {
    if (gridRow < 1 || gridRow > RowCount())
        return {};
    if (map_.Active())
        return map_.RecordsOf(gridRow - 1);
    return {gridRow - 1};
}

QString GridEXModel::GroupCaption(int gridRow) const {
    return map_.Active() && gridRow >= 1 && gridRow <= map_.Count() ? map_.At(gridRow - 1).Caption : QString();
}

int GridEXModel::GroupLevel(int gridRow) const {
    return map_.Active() && gridRow >= 1 && gridRow <= map_.Count() ? map_.At(gridRow - 1).Level : 0;
}

// Returns 0 for a record outside the source's count; with a map, the answer is the map's index
// plus one.
int GridEXModel::RowOfRecord(int record) const {
    if (!map_.Active())
        return record >= 0 && record < RecordCount() ? record + 1 : 0;
    return map_.IndexOfRecord(record) + 1;
}

// Short or failed reads are padded to the column count, and even a failed read is cached. A
// failing record is therefore not asked for again until the cache is cleared.
QVector<QVariant> GridEXModel::RecordValues(int record) const {
    const int columns = grid_.Columns().Count();
    if (!source_ || record < 0)
        return QVector<QVariant>(columns);
    auto it = cache_.constFind(record);
    if (it != cache_.constEnd())
        return *it;
    QVector<QVariant> values;
    try {
        values = source_->Read(record);
    } catch (...) {
        // A record that cannot be read shows empty; the failure stays the current error.
        vb::Err().SetFrom(std::current_exception());
    }
    values.resize(columns);
    // Clearing at the limit keeps the cache bounded without tracking which records were used last.
    if (cache_.size() >= CacheLimit)
        cache_.clear();
    cache_.insert(record, values);
    return values;
}

// Fetches visible record rows in runs with one ReadRange call each. A run starts at a record not
// yet cached and grows while each next row shows the next record number; a non-record row or a
// break in numbering ends it. For example, rows showing records 5, 6, 7, 9 with 5 cached read 6–7
// in one call and 9 in another.
void GridEXModel::ReadAhead(int firstRow, int lastRow) const {
    if (!source_)
        return;
    const int columns = grid_.Columns().Count();
    const auto read = [&](int first, int count) {
        if (count <= 0)
            return;
        // The walk's rows stay together even beyond the cache's usual size: the next row read on its
        // own clears them. The rows read before go first, so the new ones take their memory.
        if (cache_.size() + count > CacheLimit)
            cache_.clear();
        std::vector<QVector<QVariant>> records;
        try {
            records = source_->ReadRange(first, count);
        } catch (...) {
            return;   // the walk reads them one by one, each with its own failure
        }
        // Records past count, or missing from a short result, are simply not cached; each stored
        // record is padded to the column count.
        cache_.reserve(cache_.size() + qsizetype(records.size()));
        for (int n = 0; n < count && n < int(records.size()); ++n) {
            records[size_t(n)].resize(columns);
            cache_.insert(first + n, std::move(records[size_t(n)]));
        }
    };
    // Runs of consecutive records not read yet, each in one read.
    int runFirst = -1;
    int runCount = 0;
    // Rows are clamped to 1..RowCount.
    for (int row = std::max(firstRow, 1); row <= std::min(lastRow, RowCount()); ++row) {
        const int record = RowKind(row) == jgexRowTypeRecord ? RecordAt(row) : -1;
        if (record >= 0 && runCount > 0 && record == runFirst + runCount) {
            ++runCount;
            continue;
        }
        read(runFirst, runCount);
        runFirst = record;
        runCount = record >= 0 && !cache_.contains(record) ? 1 : 0;
    }
    read(runFirst, runCount);
}

// Pending edits win for their row. The new-row line is otherwise blank, group footers show the
// map's totals, other non-record rows are blank, and record rows come from the cache or source.
QVector<QVariant> GridEXModel::RowValues(int gridRow) const {
    const int columns = grid_.Columns().Count();
    // The check against 0 matters because pendingRow_ is 0 whenever nothing is pending.
    if (gridRow != 0 && gridRow == pendingRow_ && !pendingValues_.isEmpty())
        return pendingValues_;
    if (gridRow == gridex::NewRowLine)
        return QVector<QVariant>(columns);
    const int kind = RowKind(gridRow);
    if (kind == jgexRowTypeGroupFooter)
        return map_.Totals(gridRow - 1);
    if (kind != jgexRowTypeRecord)
        return QVector<QVariant>(columns);
    return RecordValues(RecordAt(gridRow));
}

// Snapshots a row's current values once per row. pendingShown_ keeps the values as they were
// before editing and stays empty for the new-row line.
void GridEXModel::EnsurePendingRow(int gridRow) {
    if (pendingRow_ == gridRow && !pendingValues_.isEmpty())
        return;
    pendingValues_ = RowValues(gridRow);
    pendingShown_ = gridRow == gridex::NewRowLine ? QVector<QVariant>() : pendingValues_;
    pendingChanged_ = QVector<bool>(pendingValues_.size(), false);
    pendingRow_ = gridRow;
}

// While a changed row is pending, edits to any other row are ignored; moving to another row with
// no changes just snapshots it afresh. colIndex is 1-based, and out-of-range indexes change
// nothing.
void GridEXModel::SetPendingValue(int gridRow, int colIndex, const QVariant& value) {
    if (pendingRow_ != gridRow && dataChanged_)
        return; // only one row is edited at a time
    EnsurePendingRow(gridRow);
    if (colIndex < 1 || colIndex > pendingValues_.size())
        return;
    pendingValues_[colIndex - 1] = value;
    pendingChanged_[colIndex - 1] = true;
    dataChanged_ = true;
    // Only that row is repainted; a row not shown as a model row (-1) emits nothing.
    const int row = ModelRow(gridRow);
    if (row >= 0)
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// Marks the row as edited without changing any value, so it takes the Input style and the edit
// marker.
void GridEXModel::MarkChanged(int gridRow) {
    EnsurePendingRow(gridRow);
    dataChanged_ = true;
}

void GridEXModel::DropPending() {
    // The row is found before clearing, so the row that was pending is repainted back to its
    // stored values.
    const int row = ModelRow(pendingRow_);
    pendingRow_ = 0;
    pendingValues_.clear();
    pendingChanged_.clear();
    pendingShown_.clear();
    dataChanged_ = false;
    if (row >= 0)
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// Restores a saved pending state. pendingShown_ is not part of it and keeps its current contents.
void GridEXModel::RestorePending(const Pending& pending) {
    pendingRow_ = pending.Row;
    pendingValues_ = pending.Values;
    pendingChanged_ = pending.Changed;
    dataChanged_ = pending.DataChanged;
    const int row = ModelRow(pendingRow_);
    if (row >= 0)
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// Keeps the row structure and count but rereads values: the cache is emptied and every cell is
// announced as changed.
void GridEXModel::Refetch() {
    cache_.clear();
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, qMax(0, columnCount() - 1)));
}

// A full reload: the count and cache are dropped and the source is reset. A failing Reset is
// recorded and the map is rebuilt anyway. Pending edits are left as they are.
void GridEXModel::Rebuild() {
    beginResetModel();
    cache_.clear();
    countCache_ = -1;
    if (source_) {
        try {
            source_->Reset();
        } catch (...) {
            vb::Err().SetFrom(std::current_exception());
        }
    }
    RebuildMap();
    endResetModel();
}

// The pending vectors are resized, not cleared, so an edit in progress survives column changes;
// new columns start with null values and false flags.
void GridEXModel::ColumnsChanged() {
    beginResetModel();
    cache_.clear();
    if (source_)
        source_->ColumnsChanged();
    pendingValues_.resize(grid_.Columns().Count());
    pendingChanged_.resize(grid_.Columns().Count());
    RebuildMap();
    endResetModel();
}

// With a map or sorting in the source, new records may land anywhere, so the whole model resets;
// otherwise rows are inserted at the end. For example, 10 records grown to 12 with the new-row
// line shown inserts model rows 11 and 12.
void GridEXModel::RecordsAppended(int oldCount) {
    countCache_ = -1;
    const int count = RecordCount();
    if (map_.Active() || sortedInSource_) {
        beginResetModel();
        cache_.clear();
        RebuildMap();
        endResetModel();
        return;
    }
    if (count > oldCount) {
        const int first = oldCount + (newRowLine_ ? 1 : 0);
        beginInsertRows(QModelIndex(), first, first + count - oldCount - 1);
        endInsertRows();
    }
}

// Without groups, the source is first offered the sort keys. If it sorts itself, or there are no
// keys, no map is built and rows read straight through. Groups, or keys the source will not sort,
// build a map here, reading records through RecordValues.
void GridEXModel::RebuildMap() {
    map_.Clear();
    sortedInSource_ = false;
    if (!source_)
        return;
    if (grid_.Groups().Count() == 0) {
        // Sorted only: a source that sorts its records itself is read only where rows are shown.
        const int generation = source_->OrderGeneration();
        bool sorted = false;
        try {
            sorted = source_->SortInSource(grid_.SortKeys().All());
        } catch (...) {
            vb::Err().SetFrom(std::current_exception());
        }
        // A changed generation means the source reordered, so the cached records and count no
        // longer match their indexes.
        if (source_->OrderGeneration() != generation) {
            cache_.clear();
            countCache_ = -1;
        }
        if (sorted || grid_.SortKeys().Count() == 0) {
            sortedInSource_ = sorted && grid_.SortKeys().Count() > 0;
            return;
        }
    }
    map_.Build(RecordCount(), [this](int record) { return RecordValues(record); }, grid_.Columns(),
               grid_.Groups().All(), grid_.SortKeys().All(), grid_.GroupFooters());
}

int GridEXModel::rowCount(const QModelIndex& parent) const {
    // The new-row line adds one model row on top of the grid rows.
    return parent.isValid() ? 0 : RowCount() + (newRowLine_ ? 1 : 0);
}

int GridEXModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.Columns().Count();
}

QVariant GridEXModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    // The custom roles are answered before any column lookup, so they do not depend on the column.
    const int gridRow = GridRow(index.row());
    // The new-row line counts as a record row, whatever the map holds.
    const int kind = gridRow == gridex::NewRowLine ? jgexRowTypeRecord : RowKind(gridRow);
    switch (role) {
    case RowKindRole: return kind;
    case GroupCaptionRole: return GroupCaption(gridRow);
    case GroupLevelRole: return GroupLevel(gridRow);
    default: break;
    }
    const GridEXColumn& column = grid_.Columns().Item(index.column() + 1);
    // Non-record rows get the button colour as background; only group footers show text, their
    // totals, with the column's alignment.
    if (kind != jgexRowTypeRecord) {
        if (role == Qt::BackgroundRole)
            return QBrush(grid_.palette().color(QPalette::Button));
        if (kind == jgexRowTypeGroupFooter && role == Qt::DisplayRole)
            return FooterText(column, RowValues(gridRow).value(index.column()));
        if (kind == jgexRowTypeGroupFooter && role == Qt::TextAlignmentRole)
            return QVariant::fromValue(ToQt(column.TextAlignment()));
        return {};
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(ToQt(column.TextAlignment()));
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::CheckStateRole &&
        role != Qt::BackgroundRole && role != Qt::ForegroundRole)
        return {};
    const QVector<QVariant> values = RowValues(gridRow);
    const QVariant value = values.value(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return column.CellText(value);
    case Qt::EditRole:
        return value;
    case Qt::CheckStateRole:
        if (column.ColumnType() != jgexCheckBox)
            return {};
        // A string counts as ticked only when it is "-1" or "true" in any case; other types use
        // QVariant's toBool.
        return (value.typeId() == QMetaType::QString ? value.toString() == QLatin1String("-1") || value.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                                                     : value.toBool())
                   ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        // Colour precedence runs Input style, then the condition Match returns, then Default.
        // Input applies to the new-row line or a changed pending row. Each later step applies only
        // when the earlier one had no valid colour for this role. So an Input style with a back
        // colour but no fore colour gives the Input background with the condition's or Default's
        // text colour.
        const bool input = gridRow == gridex::NewRowLine || (gridRow == pendingRow_ && dataChanged_);
        const GridEXFormatStyle* style = nullptr;
        if (input)
            style = grid_.FormatStyles().Find(QStringLiteral("Input"));
        if (!style || !(role == Qt::BackgroundRole ? style->BackColor : style->ForeColor).isValid()) {
            if (const auto* condition = grid_.FmtConditions().Match(values, grid_.Columns()))
                style = &condition->FormatStyle;
        }
        if (!style || !(role == Qt::BackgroundRole ? style->BackColor : style->ForeColor).isValid())
            style = grid_.FormatStyles().Find(QStringLiteral("Default"));
        const QColor color = style ? (role == Qt::BackgroundRole ? style->BackColor : style->ForeColor) : QColor();
        // With no valid colour, an empty variant lets the view's own palette apply.
        return color.isValid() ? QVariant(QBrush(color)) : QVariant();
    }
    default:
        return {};
    }
}

bool GridEXModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || (role != Qt::EditRole && role != Qt::CheckStateRole))
        return false;
    // A checkbox state becomes a bool and an empty string becomes a null value. The grid decides
    // through CellEdited whether the edit is taken.
    QVariant v = value;
    if (role == Qt::CheckStateRole)
        v = value.toInt() == Qt::Checked;
    else if (v.typeId() == QMetaType::QString && v.toString().isEmpty())
        v = QVariant();
    const bool edited = grid_.CellEdited(GridRow(index.row()), index.column() + 1, v);
    // A ticked or cleared box has no editor whose typing would announce the change.
    if (edited && role == Qt::CheckStateRole)
        grid_.EmitChange();
    return edited;
}

Qt::ItemFlags GridEXModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int gridRow = GridRow(index.row());
    // Editability comes from the grid; checkbox columns become checkable rather than
    // text-editable.
    if (grid_.CellEditable(gridRow, index.column() + 1)) {
        const GridEXColumn& column = grid_.Columns().Item(index.column() + 1);
        f |= column.ColumnType() == jgexCheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    }
    return f;
}

QVariant GridEXModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= grid_.Columns().Count())
            return {};
        const GridEXColumn& column = grid_.Columns().Item(section + 1);
        if (role == Qt::DisplayRole)
            return column.Caption();
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(ToQt(column.HeaderAlignment()));
        return {};
    }
    // The row header shows "*" on the new-row line and a pencil on the row with pending changes.
    if (role == Qt::DisplayRole) {
        const int gridRow = GridRow(section);
        if (gridRow == gridex::NewRowLine)
            return QStringLiteral("*");
        return gridRow == pendingRow_ && dataChanged_ ? QStringLiteral("\u270E") : QString();
    }
    return {};
}

} // namespace gridex
