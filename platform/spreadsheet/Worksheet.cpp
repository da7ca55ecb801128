/*
 * Writes cells into one library worksheet and keeps per-column state until the workbook is
 * written. Settings from SetColumn and AutoFit live in columns_ and reach the library only in
 * FlushColumns, so that call must come after every write whose width it should reflect. AutoFit
 * reads the widths that Measure gathered from each write outside merged cells. Every library call
 * goes through Check, which turns a failure into VB error 5, and every look goes through the
 * workbook's Format.
 */
#include "platform/spreadsheet/Worksheet.h"

#include "platform/spreadsheet/TypedInput.h"
#include "platform/spreadsheet/Workbook.h"
#include "platform/spreadsheet/WorkbookFailure.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <xlsxwriter.h>

namespace spreadsheet {

namespace {

// Widths in characters of the standard font: a little room beside the text, as fitting leaves it.
constexpr double FitPadding = 1.5;
// Bold text counts a tenth wider: 10 bold characters measure as 11.
constexpr double BoldFactor = 1.1;
// No fitted column grows beyond this width.
constexpr double MaxWidth = 255;

} // namespace

Worksheet::Worksheet(Workbook& book, lxw_worksheet* sheet) : book_(book), sheet_(sheet) {}

// Columns are kept from 1 up to the highest one touched: At(3) on an empty list grows it to three
// entries and returns the one at index 2. The returned reference holds only until a later call
// grows the list.
Worksheet::Column& Worksheet::At(int column) {
    if (column < 1 || column > LXW_COL_MAX)
        throw vb::VbError(5, QStringLiteral("Worksheet"), QStringLiteral("Niepoprawny numer kolumny: %1").arg(column));
    if (std::size_t(column) > columns_.size())
        columns_.resize(column);
    return columns_[column - 1];
}

void Worksheet::SetColumn(int column, double width, Align alignment, const QString& numberFormat) {
    Column& c = At(column);
    c.Width = width;
    c.Look.Alignment = alignment;
    c.Look.NumberFormat = numberFormat;
    c.Set = true;
}

// Reads without growing the list: a column that was never touched, or one out of range, gives a
// default look instead of an error.
CellFormat Worksheet::ColumnFormat(int column) const {
    return column >= 1 && std::size_t(column) <= columns_.size() ? columns_[column - 1].Look : CellFormat();
}

void Worksheet::SetRowFormat(int row, const CellFormat& format) {
    // The row keeps the standard height. An error names column 1 because a whole row has no single
    // column.
    Check(worksheet_set_row(sheet_, lxw_row_t(row - 1), LXW_DEF_ROW_HEIGHT, book_.Format(format)), row, 1);
}

void Worksheet::Check(int result, int row, int column) const {
    if (result != LXW_NO_ERROR)
        throw vb::VbError(5, QStringLiteral("Worksheet"),
                          QStringLiteral("Arkusz nie przyjął wartości w wierszu %1, kolumnie %2: %3")
                              .arg(row)
                              .arg(column)
                              .arg(WorkbookFailure::LibraryReason(result)));
}

// Only ever raises a column's WidestText. Example: "ab\ncdef" has lines of 2 and 4 characters, so
// it measures 4; in bold, 4 × 1.1 + 0.5 = 4.9, which truncates to 4.
void Worksheet::Measure(int column, const QString& text, bool bold) {
    Column& c = At(column);
    // The longest line counts; a cell with line breaks shows them one under another.
    int widest = 0;
    qsizetype start = 0;
    for (qsizetype end; (end = text.indexOf(QLatin1Char('\n'), start)) >= 0; start = end + 1)
        widest = std::max(widest, int(end - start));
    widest = std::max(widest, int(text.size() - start));
    c.WidestText = std::max(c.WidestText, bold ? int(widest * BoldFactor + 0.5) : widest);
}

void Worksheet::WriteTyped(int row, int column, const QString& text, const CellFormat& format, bool merged) {
    const TypedInput input = ReadTypedInput(text);
    // An empty input writes a blank cell only to carry a look of its own. Inside a merge the range
    // already carries the look.
    if (input.kind == TypedInput::Empty) {
        if (format.Decorated() && !merged)
            Check(worksheet_write_blank(sheet_, lxw_row_t(row - 1), lxw_col_t(column - 1), book_.Format(format)), row, column);
        return;
    }
    if (input.kind == TypedInput::Text) {
        WriteText(row, column, text, format);
        return;
    }
    // A number keeps the caller's number format. Only when there is none does the format the input
    // implies fill it in.
    CellFormat look = format;
    if (look.NumberFormat.isEmpty())
        look.NumberFormat = input.ImpliedFormat;
    Check(worksheet_write_number(sheet_, lxw_row_t(row - 1), lxw_col_t(column - 1), input.Value, book_.Format(look)),
          row, column);
    if (!merged)
        Measure(column, text, format.Bold);
}

void Worksheet::WriteInput(int row, int column, const QString& text, const CellFormat& format) {
    WriteTyped(row, column, text, format, false);
}

void Worksheet::WriteText(int row, int column, const QString& text, const CellFormat& format) {
    Check(worksheet_write_string(sheet_, lxw_row_t(row - 1), lxw_col_t(column - 1), text.toUtf8().constData(),
                                 book_.Format(format)),
          row, column);
    Measure(column, text, format.Bold);
}

void Worksheet::MergeInput(int row, int firstColumn, int lastColumn, const QString& text, const CellFormat& format) {
    // A range of one column, or a reversed one, is written as a plain cell and so is measured.
    if (lastColumn <= firstColumn) {
        WriteTyped(row, firstColumn, text, format, false);
        return;
    }
    Check(worksheet_merge_range(sheet_, lxw_row_t(row - 1), lxw_col_t(firstColumn - 1), lxw_row_t(row - 1),
                                lxw_col_t(lastColumn - 1), "", book_.Format(format)),
          row, firstColumn);
    // The first cell of the range holds the value; merged cells take no part in fitting.
    const TypedInput input = ReadTypedInput(text);
    // The merge wrote an empty string; the value now goes over it into the first cell. Text is
    // written without measuring, and a number goes through WriteTyped with merged set. An empty
    // input leaves the range as the merge wrote it.
    if (input.kind == TypedInput::Text)
        Check(worksheet_write_string(sheet_, lxw_row_t(row - 1), lxw_col_t(firstColumn - 1), text.toUtf8().constData(),
                                     book_.Format(format)),
              row, firstColumn);
    else if (input.kind == TypedInput::Number)
        WriteTyped(row, firstColumn, text, format, true);
}

void Worksheet::AutoFit(int column) {
    Column& c = At(column);
    // Example: a widest text of 12 gives 13.5, and one of 300 is capped at 255. A column with
    // nothing measured goes back to the standard width.
    c.Width = c.WidestText > 0 ? std::min(MaxWidth, c.WidestText + FitPadding) : -1;
    c.Set = true;
}

void Worksheet::FlushColumns() {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const Column& c = columns_[i];
        if (!c.Set)
            continue;
        const CellFormat& look = c.Look;
        // A column with neither an alignment nor a number format gets no format, so only its width
        // is set.
        lxw_format* format = look.Alignment == Align::None && look.NumberFormat.isEmpty() ? nullptr : book_.Format(look);
        // Errors name row 1 and the column counted from 1.
        Check(worksheet_set_column(sheet_, lxw_col_t(i), lxw_col_t(i), c.Width < 0 ? LXW_DEF_COL_WIDTH : c.Width, format),
              1, int(i) + 1);
    }
}

} // namespace spreadsheet
