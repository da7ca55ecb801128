#pragma once

#include "platform/dao/Recordset.h"
#include "platform/gridex/GridEXColumns.h"
#include "platform/gridex/GridEXConstants.h"
#include "platform/gridex/GridEXFmtConditions.h"
#include "platform/gridex/GridEXFormatStyles.h"
#include "platform/gridex/GridEXPrinterSettings.h"
#include "platform/gridex/GridEXRowData.h"
#include "platform/gridex/GridEXRowValues.h"
#include "platform/gridex/GridEXSortItems.h"

#include <QColor>
#include <QFont>
#include <QSet>
#include <QWidget>

class QPagedPaintDevice;
class QStackedLayout;

namespace gridex {

class GEXPreview;
class GridEXCardView;
class GridEXDelegate;
class GridEXGroupByBox;
class GridEXMemoryRows;
class GridEXModel;
class GridEXTableView;

// The list control: rows of a bound DAO recordset (data mode 0), read as they are shown, or rows held
// by the program (data mode 99) served through the in-memory row notifications. Rows are numbered
// from 1 in the order shown (group rows included, those of collapsed groups too); 0 is no row, -1 the
// new-row line. Columns are addressed by index (from 1). Widths, heights and positions are in pixels
// (forms/Twips.h converts a window's twips). Notifications with a cancel flag or a value to fill take
// a reference and must be connected directly.
class GridEX : public QWidget {
    Q_OBJECT
public:
    explicit GridEX(QWidget* parent = nullptr);
    ~GridEX() override;

    // Rows.
    int DataMode() const { return dataMode_; }
    void SetDataMode(int mode);
    dao::RecordsetPtr Recordset() const { return recordset_; }
    // Binds a recordset (nullptr unbinds). The columns are built from its fields unless
    // HoldFields was called and columns exist.
    void SetRecordset(dao::RecordsetPtr recordset);
    // The order the grid reads a bound recordset in when it leaves its sort to the database (sort
    // keys on data fields, no groups): a recordset opened so is read as it is. Empty otherwise.
    QList<dao::SortName> SourceOrder() const;
    int ItemCount() const;                 // records
    void SetItemCount(int count);          // in-memory rows: the number of rows to serve
    int RowCount() const;                  // rows shown, group rows included
    int Row() const { return row_; }
    void SetRow(int row);
    int Col() const { return col_; }
    void SetCol(int colIndex);
    // The cell of the current row an edit starts in: that column's when it is shown and takes
    // input, else the first shown column that does; the column itself when none does.
    int EditColumn(int colIndex) const;
    int FirstRow() const;                  // first row in view
    void SetFirstRow(int row);
    // After the rows were read again: the row now at the place of one that left (the last row when
    // the list got shorter; the header of a closed group it falls in) becomes current. A place on
    // an open group's header or a sum line gives way to the next record (else the one before).
    void SetRowAtPlace(int row);
    // After the rows were read again: back to the first row in view remembered before, then as
    // little scroll as shows the current row whole. The columns stay where they are.
    void RestoreFirstRow(int row);
    int ScrollLeft() const;                // how far the columns are scrolled to the left, in pixels
    void SetScrollLeft(int pixels);
    int ScrollTop() const;                 // how far the rows are scrolled up, as the scroll bar holds it

    // Cells of the current row (Null for an empty cell).
    QVariant Value(int colIndex) const;
    void SetValue(int colIndex, const QVariant& value);
    QVariant Value(const QString& key) const;
    void SetValue(const QString& key, const QVariant& value);
    bool DataChanged() const;              // the current row has edits not stored yet
    void SetDataChanged(bool changed);     // false drops them
    int EditMode() const;                  // 1 while a cell is being edited
    // A cell is being edited or the current row has a shown cell that takes input: Tab moves
    // between cells only then, else it leaves the grid.
    bool RowsTakeInput() const;

    bool AllowEdit() const { return allowEdit_; }
    void SetAllowEdit(bool on);
    bool AllowDelete() const { return allowDelete_; }
    void SetAllowDelete(bool on) { allowDelete_ = on; }
    bool AllowAddNew() const { return allowAddNew_; }
    void SetAllowAddNew(bool on);          // also shows or hides the new-row line

    // Methods on rows.
    void ReBind(bool keepRow = true);      // reads the rows again (count, grouping, values)
    void Refetch();                        // reads the shown values again
    void HoldFields() { holdFields_ = true; }
    bool Update();                         // stores the current row; false when refused or failed
    void Delete();                         // the current row (a group row: all its records)
    // Condition 0: equal. The found row becomes current, its group expanded.
    bool Find(int colIndex, int condition, const QVariant& value);
    // Of the values, the first in their order that a record holds in the column: its row becomes
    // current, its group expanded. False when no record holds any.
    bool FindFirstOf(int colIndex, const QList<QVariant>& values);
    void PrepareRowData() {}
    GridEXRowData GetRowData(int row) const;
    // Reads the records of count rows from row on together, for a walk over them with GetRowData.
    void ReadAhead(int row, int count) const;
    bool IsGroupItem(int row) const;
    int RowFromPoint(int x, int y) const;  // x, y in the grid's coordinates; 0 when none
    void ExpandAll();
    void CollapseAll();

    // Columns.
    GridEXColumns& Columns() { return columns_; }
    const GridEXColumns& Columns() const { return columns_; }
    int ColumnLeft(int position) const;    // from the grid's left edge; 0 when hidden or out of view
    int ColumnWidth(int position) const;   // the width in view

    // Grouping and sorting (by column key).
    GridEXSortItems& Groups() { return groups_; }
    const GridEXSortItems& Groups() const { return groups_; }
    GridEXSortItems& SortKeys() { return sortKeys_; }
    const GridEXSortItems& SortKeys() const { return sortKeys_; }
    void ApplyGrouping();                  // after changing groups or sort keys
    bool GroupFooters() const { return groupFooters_; }
    void SetGroupFooters(bool on);             // footers carry the columns' aggregate totals
    // Whether a click on a column header sorts by that column (ascending, then descending).
    bool AutomaticSort() const { return automaticSort_; }
    void SetAutomaticSort(bool on) { automaticSort_ = on; }

    // Look.
    int View() const { return view_; }
    void SetView(int view);
    QColor ForeColor() const { return foreColor_; }
    void SetForeColor(const QColor& color);
    QColor BackColor() const { return backColor_; }
    void SetBackColor(const QColor& color);
    QFont Font() const { return font_; }
    void SetFont(const QFont& font);
    bool ColumnHeaders() const { return columnHeaders_; }
    void SetColumnHeaders(bool on);
    bool RowHeaders() const { return rowHeaders_; }
    void SetRowHeaders(bool on);
    bool GroupByBoxVisible() const { return groupByBoxVisible_; }
    void SetGroupByBoxVisible(bool on);
    QString GroupByBoxInfoText() const { return groupByBoxInfoText_; }
    void SetGroupByBoxInfoText(const QString& text);
    int RowHeight() const;                 // the standard row height
    void SetRowHeight(int height);         // -1: the standard height for the font
    bool AllowRowSizing() const { return allowRowSizing_; }
    void SetAllowRowSizing(bool on);
    GridEXFormatStyles& FormatStyles() { return formatStyles_; }
    const GridEXFormatStyles& FormatStyles() const { return formatStyles_; }
    GridEXFmtConditions& FmtConditions() { return fmtConditions_; }
    const GridEXFmtConditions& FmtConditions() const { return fmtConditions_; }
    void RefreshLook();                    // after changing styles or conditions
    // The buttons of the date columns' calendar.
    QString CalendarNoneButtonText() const { return calendarNone_; }
    void SetCalendarNoneButtonText(const QString& text) { calendarNone_ = text; }
    QString CalendarTodayButtonText() const { return calendarToday_; }
    void SetCalendarTodayButtonText(const QString& text) { calendarToday_ = text; }

    // The whole layout as one text, and loading one. An unreadable or empty text throws
    // vb::VbError (number 380) and changes nothing; true otherwise. A column the loaded layout names
    // by its key stays the same object; every other column is replaced or goes, so callers look
    // columns up again after a load rather than keep them.
    QString LayoutString() const;
    bool LoadLayoutString(const QString& layout);
    // Whether two layout texts describe the same grid, whatever their print settings, page texts,
    // font and fore colour (a view keeps these for printing).
    static bool SameLayoutApartFromPrinting(const QString& a, const QString& b);

    // Printing.
    GridEXPrinterSettings& PrinterProperties() { return printer_; }
    const GridEXPrinterSettings& PrinterProperties() const { return printer_; }
    // Draws the grid onto pages of the device; returns the number of pages.
    int PrintPages(QPagedPaintDevice& device) const;
    // Shows the grid's pages in a print-preview control.
    void PrintPreview(GEXPreview& preview);

    // As a drop-down of another grid's column: shown as a small grid of its visible columns,
    // as wide and high as this widget is sized.
    QString DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const QString& name) { databaseName_ = name; }
    QString BoundColumn() const { return boundColumn_; }
    void SetBoundColumn(const QString& key);
    QString ReplaceColumn() const { return replaceColumn_; }
    void SetReplaceColumn(const QString& key);
    QString DropDownText(const QVariant& value) const;
    QList<GridEXValueItem> DropDownItems() const;

    // Used by the grid's own parts.
    void ColumnChanged(GridEXColumn* column, bool structure);
    void ColumnsReset();
    void MoveColumn(GridEXColumn* column, int position);
    void AutoSizeColumn(GridEXColumn* column);
    bool CellEdited(int row, int colIndex, const QVariant& value);
    bool CellEditable(int row, int colIndex) const;
    GridEXModel& Model() const { return *model_; }
    GridEXTableView& Table() const { return *table_; }
    void EditorOpened(bool open);
    void EmitChange() { Q_EMIT Change(); }
    bool EventFromView(QObject* watched, QEvent* event);
    void TotalsChanged();
    void ToggleGroup(int row);                              // a group header's row
    void GroupByColumn(const QString& key, int position);   // position in the groups from 1
    void UngroupColumn(const QString& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return EventFromView(watched, event); }

Q_SIGNALS:
    void KeyDown(int& keyCode, int& shift);
    void MouseDown(int button, int shift, int x, int y);
    void MouseUp(int button, int shift, int x, int y);
    void DblClick();
    void ColResize(int colIndex, int newWidth, bool& cancel);
    void ColMoved(int colIndex, int newPosition);
    void ColumnsScrolled();
    void ColumnsChanged();
    void DropList(int colIndex);
    void NotInList(int colIndex, const QString& text, bool& refuse);
    void ColButtonClick(int colIndex);
    void Change();
    void AfterColEdit(int colIndex);
    // record: the record's index from 1 in the source's order (-1 for the new-row line).
    void BeforeColUpdate(int record, int colIndex, const QVariant& oldValue, bool& cancel);
    void BeforeUpdate(bool& cancel);
    void AfterUpdate();
    void BeforeDelete(bool& cancel);
    void AfterDelete();
    void RowColChange(int lastRow, int lastCol);
    void RowHeightChange(int newHeight, bool& cancel);
    // A row is about to be shown for the first time since the rows were read; its height may be set.
    void RowFormat(gridex::GridEXRowData& row);
    // A failure while storing or deleting a row; leave response non-zero for the grid's own message.
    void Error(int dataError, int& response);
    // In-memory rows (data mode 99): record indexes from 1 in the source's order, whatever the
    // grouping and sorting shown.
    void UnboundReadData(int rowIndex, const QByteArray& bookmark, gridex::GridEXRowValues& values);
    void UnboundUpdate(int rowIndex, const QByteArray& bookmark, gridex::GridEXRowValues& values);
    void UnboundAddNew(const QByteArray& newBookmark, gridex::GridEXRowValues& values);
    void UnboundDelete(int rowIndex, const QByteArray& bookmark);

private:
    void CurrentChanged(int modelRow, int modelColumn);
    void MoveCurrentTo(int row, int colIndex);
    int FirstInputColumn() const;
    int ShownColumn(int colIndex) const;
    void RebuildRows(bool keepRow, bool announce = false);
    void ApplyColumnsToView();
    void ApplyColors();
    void UpdateGroupByBox();
    void BindSource();
    void BuildColumnsFromFields();
    void ReportDataError(const std::exception_ptr& failure);
    // The current row by what it shows, to put it back after the rows or columns were rebuilt.
    // A bound record is also known by its bookmark, for when the records took other indexes.
    struct Current { int Row = 0; int Record = -1; QString GroupKey; QByteArray Bookmark; int Generation = 0; };
    Current TakeCurrent() const;
    void PutCurrent(const Current& before, bool announce = false);
    void ApplySortIndicator();
    void ApplyHiddenRows();
    void SortByHeader(int colIndex);
    void FormatRowsInView();
    bool EventFromHeader(QEvent* event);
    bool CommitEditor();
    void CancelEditor();
    void ClampRow();

    GridEXColumns columns_;
    GridEXModel* model_ = nullptr;
    GridEXTableView* table_ = nullptr;
    GridEXDelegate* delegate_ = nullptr;
    GridEXCardView* cards_ = nullptr;
    GridEXGroupByBox* groupByBox_ = nullptr;
    QStackedLayout* stack_ = nullptr;
    GridEXMemoryRows* memoryRows_ = nullptr;   // owned by the model while data mode is 99

    int dataMode_ = jgexDMBound;
    dao::RecordsetPtr recordset_;
    bool holdFields_ = false;
    int row_ = 0;
    int col_ = 0;
    bool allowEdit_ = true;
    bool allowDelete_ = false;
    bool allowAddNew_ = false;
    bool editing_ = false;
    int applying_ = 0;            // programmatic changes of the view under way
    GridEXSortItems groups_;
    GridEXSortItems sortKeys_;
    bool groupFooters_ = false;
    bool automaticSort_ = false;
    QString calendarNone_ = QStringLiteral("(brak)");
    QString calendarToday_ = QStringLiteral("Dziś");
    QString databaseName_;
    QSet<int> formattedRows_;     // model rows the RowFormat notification has seen
    int rowsRead_ = 0;            // the rows were read anew this many times
    Qt::MouseButton spentButton_ = Qt::NoButton; // a spent double click's button, until its release
    int headerPressed_ = -1;      // the header section pressed, while it may be dragged to the group-by box
    QPoint headerPressedAt_;
    int view_ = jgexTable;
    QColor foreColor_;
    QColor backColor_;
    QFont font_;
    bool columnHeaders_ = true;
    bool rowHeaders_ = false;
    bool groupByBoxVisible_ = false;
    QString groupByBoxInfoText_;
    int rowHeight_ = -1;
    bool allowRowSizing_ = false;
    GridEXFormatStyles formatStyles_;
    GridEXFmtConditions fmtConditions_;
    GridEXPrinterSettings printer_;
    QString boundColumn_;
    QString replaceColumn_;
    mutable QList<GridEXValueItem> dropDownCache_;
    mutable bool dropDownCached_ = false;

    friend class GridEXLayout;
};

} // namespace gridex
