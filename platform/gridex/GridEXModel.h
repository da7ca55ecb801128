#pragma once

#include "platform/gridex/GridEXRowMap.h"
#include "platform/gridex/GridEXRowSource.h"

#include <QAbstractTableModel>
#include <QHash>
#include <memory>

namespace gridex {

class GridEX;
class GridEXColumn;

// The Qt model behind a grid's view: the new-row line (model row 0 when shown), then the rows
// shown. Grid rows are numbered as the grid numbers them: from 1, -1 for the new-row line.
// Record values are read from the row source when the view asks and kept in a small cache.
class GridEXModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Roles { RowKindRole = Qt::UserRole + 1, GroupCaptionRole, GroupLevelRole };

    explicit GridEXModel(GridEX& grid);
    ~GridEXModel() override;

    void SetSource(std::unique_ptr<GridEXRowSource> source);
    GridEXRowSource* Source() const { return source_.get(); }
    void SetNewRowLine(bool shown);
    bool NewRowLine() const { return newRowLine_; }

    int RecordCount() const;                 // records of the source
    int RowCount() const;                    // rows shown, group rows included, new-row line not
    int ModelRow(int gridRow) const;         // -1 when there is no such row
    int GridRow(int modelRow) const;
    int RowKind(int gridRow) const;          // gridex::RowType
    int RecordAt(int gridRow) const;         // record index, -1 for group rows and the new-row line
    QVector<int> RecordsOfRow(int gridRow) const;
    QString GroupCaption(int gridRow) const;
    int GroupLevel(int gridRow) const;
    int RowOfRecord(int record) const;       // grid row showing a record, 0 when hidden

    QVector<QVariant> RecordValues(int record) const;
    // Reads the records of the grid rows from first to last together, ahead of a walk over them.
    void ReadAhead(int firstRow, int lastRow) const;
    // The cells of a grid row, pending edits included; a group footer's totals; Null for a header.
    QVector<QVariant> RowValues(int gridRow) const;

    // The edit of one row that has not been stored yet.
    int PendingRow() const { return pendingRow_; }
    bool DataChanged() const { return dataChanged_; }
    void SetPendingValue(int gridRow, int colIndex, const QVariant& value);
    void MarkChanged(int gridRow);
    QVector<QVariant> PendingValues() const { return pendingValues_; }
    QVector<bool> PendingChangedColumns() const { return pendingChanged_; }
    QVector<QVariant> PendingShownValues() const { return pendingShown_; }   // the row before the edit
    void DropPending();
    struct Pending { int Row; QVector<QVariant> Values; QVector<bool> Changed; bool DataChanged; };
    Pending SavePending() const { return {pendingRow_, pendingValues_, pendingChanged_, dataChanged_}; }
    void RestorePending(const Pending& pending);

    // Re-reads: Refetch forgets cached values; Rebuild also the count and the grouping.
    void Refetch();
    void Rebuild();
    void ColumnsChanged();
    // Records were appended at the end of the source: shows them without a reset when ungrouped.
    void RecordsAppended(int oldCount);
    GridEXRowMap& Map() { return map_; }
    bool SortedInSource() const { return sortedInSource_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void RebuildMap();
    void EnsurePendingRow(int gridRow);

    GridEX& grid_;
    std::unique_ptr<GridEXRowSource> source_;
    bool newRowLine_ = false;
    GridEXRowMap map_;
    mutable QHash<int, QVector<QVariant>> cache_;
    mutable int countCache_ = -1;
    bool sortedInSource_ = false;   // the source gives its records in the sort keys' order
    int pendingRow_ = 0;
    QVector<QVariant> pendingValues_;
    QVector<bool> pendingChanged_;
    QVector<QVariant> pendingShown_;
    bool dataChanged_ = false;
};

// The text of a group footer's total in a column, in the column's format.
QString FooterText(const GridEXColumn& column, const QVariant& total);

} // namespace gridex
