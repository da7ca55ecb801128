#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// Reads an .xlsx file back for tests: the sheet names and, of the first sheet, the cells with
// their values and looks, the merged ranges and the column widths.
class XlsxReader {
public:
    struct Cell {
        QString Value;          // the text, or the number as written
        bool Text = false;      // a string cell (shared, inline or formula result), not a number
        bool Formula = false;
        bool Bold = false;
        QString NumberFormat;   // "" general
        QString Fill;           // solid fill colour as "RRGGBB", "" none
        QString Horizontal;     // "left", "center", "right", "" none
        bool Wrap = false;
    };

    explicit XlsxReader(const QString& path);

    bool Ok() const { return ok_; }
    QStringList SheetNames() const { return sheetNames_; }
    // By reference such as "A1"; a cell not written gives an empty Cell.
    Cell At(const QString& ref) const { return cells_.value(ref); }
    bool Has(const QString& ref) const { return cells_.contains(ref); }
    const QMap<QString, Cell>& Cells() const { return cells_; }
    QStringList MergedRanges() const { return merged_; }
    double ColumnWidth(int column) const { return widths_.value(column, -1); }
    // The look of a whole row set by its row format.
    Cell RowLook(int row) const { return rowLooks_.value(row); }
    // The highest row number holding a cell.
    int LastRow() const { return lastRow_; }
    QByteArray Part(const QString& name) const { return parts_.value(name); }

private:
    void ReadZip(const QByteArray& file);
    void ReadStyles();
    void ReadSheet();
    Cell Look(int styleIndex) const;

    bool ok_ = false;
    QMap<QString, QByteArray> parts_;
    QStringList sheetNames_;
    QStringList sharedStrings_;
    QList<Cell> styles_;
    QMap<QString, Cell> cells_;
    QStringList merged_;
    QMap<int, double> widths_;
    QMap<int, Cell> rowLooks_;
    int lastRow_ = 0;
};
