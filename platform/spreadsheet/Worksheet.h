#pragma once

#include "platform/spreadsheet/CellFormat.h"

#include <QString>
#include <vector>

struct lxw_worksheet;

namespace spreadsheet {

class Workbook;

// One sheet. Rows and columns are numbered from 1, as the sheet application numbers its cells.
// Every cell written takes its column's alignment and number format unless given its own look.
class Worksheet {
public:
    Worksheet(Workbook& book, lxw_worksheet* sheet);

    // Width in characters of the standard font.
    void SetColumn(int column, double width, Align alignment, const QString& numberFormat);
    // The look of the column's cells: its alignment and number format.
    CellFormat ColumnFormat(int column) const;
    // The look of a whole row (the cells not written as well).
    void SetRowFormat(int row, const CellFormat& format);

    // The text as typed input (see ReadTypedInput): a number or date, or text. An empty text
    // writes nothing, unless the look adds something to the column's.
    void WriteInput(int row, int column, const QString& text, const CellFormat& format);
    // The text as it stands.
    void WriteText(int row, int column, const QString& text, const CellFormat& format);
    // Merges the cells of a row from first to last column, the text typed into the first.
    void MergeInput(int row, int firstColumn, int lastColumn, const QString& text, const CellFormat& format);

    // Fits the column's width to the texts written into it outside merged cells.
    void AutoFit(int column);
    // Hands the columns to the library; the workbook calls it before it is written.
    void FlushColumns();

private:
    struct Column {
        double Width = -1;   // -1: the standard width
        CellFormat Look;
        int WidestText = 0;  // characters
        bool Set = false;
    };
    Column& At(int column);
    void Check(int result, int row, int column) const;
    void WriteTyped(int row, int column, const QString& text, const CellFormat& format, bool merged);
    void Measure(int column, const QString& text, bool bold);

    Workbook& book_;
    lxw_worksheet* sheet_;
    std::vector<Column> columns_;
};

} // namespace spreadsheet
