// The deposit list's .xlsx export through its export dialog: all contracts narrowed by a criterion
// on the number to 10,000 rows (the whole list when there are fewer than 20,000 contracts), against
// raw sqlite3 reading the same rows and libxlsxwriter writing the same cells of the visible columns
// directly (bold captions, the columns' number formats, widths fitted to the widest text).
#include "bench/BenchSupport.h"
#include "bench/DepositListBench.h"
#include "bench/SeasonBench.h"

#include "deposits/frmLista.h"
#include "filters/CJanusFilterControl.h"
#include "grid/CJanus.h"
#include "platform/gridex/GridEX.h"
#include "views/dlgExport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <cstdio>
#include <vector>
#include <xlsxwriter.h>

namespace season {
namespace {

// A visible column of the grid, in display order: its field, caption and sheet number format.
struct SheetColumn {
    // The data field of the grid column, matched case-insensitively against the result column
    // names of the plain query.
    QString Field;
    QString Caption;
    QString NumberFormat;
    // Set when the grid format contains "Date"; such cells are scanned as year-month-day and
    // written as sheet dates rather than text.
    bool Date = false;
};

// Walks the columns by position from 1 up to Count, so the result keeps display order, and keeps
// only the visible ones; each grid format goes through the export dialog's own mapping to a sheet
// number format.
std::vector<SheetColumn> VisibleColumns(gridex::GridEX& grid) {
    std::vector<SheetColumn> columns;
    for (int c = 1; c <= grid.Columns().Count(); ++c) {
        const gridex::GridEXColumn& column = grid.Columns().ItemByPosition(c);
        if (column.Visible())
            columns.push_back({column.DataField(), column.Caption(), dlgExport::ExcelNumberFormat(column.Format()),
                               column.Format().contains(QLatin1String("Date"))});
    }
    return columns;
}

// The plain way: the rows read with raw sqlite3 straight into libxlsxwriter cells; returns the rows.
int PlainWorkbook(sqlite3* raw, const QString& sql, const std::vector<SheetColumn>& columns, const QString& path) {
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Wyeksportowane");
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    // One format per column, null when the column has no number format, so its cells and its
    // column default carry none.
    std::vector<lxw_format*> formats;
    std::vector<size_t> widest(columns.size(), 0);
    for (size_t c = 0; c < columns.size(); ++c) {
        lxw_format* format = nullptr;
        if (!columns[c].NumberFormat.isEmpty()) {
            format = workbook_add_format(book);
            format_set_num_format(format, columns[c].NumberFormat.toUtf8().constData());
        }
        formats.push_back(format);
        const QByteArray caption = columns[c].Caption.toUtf8();
        worksheet_write_string(sheet, 0, lxw_col_t(c), caption.constData(), bold);
        // Widths start at the caption's length, so a column with short values is never narrower
        // than its header.
        widest[c] = size_t(columns[c].Caption.size());
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, sql.toUtf8().constData(), -1, &st, nullptr);
    // The result column feeding each sheet column; it stays -1 when no result column has the
    // field's name, and such a column then holds only its caption.
    std::vector<int> source(columns.size(), -1);
    for (int i = 0; i < sqlite3_column_count(st); ++i)
        for (size_t c = 0; c < columns.size(); ++c)
            if (columns[c].Field.compare(QString::fromUtf8(sqlite3_column_name(st, i)), Qt::CaseInsensitive) == 0)
                source[c] = i;
    lxw_row_t row = 1;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (size_t c = 0; c < columns.size(); ++c) {
            const int i = source[c];
            const lxw_col_t col = lxw_col_t(c);
            // Unmatched columns and NULL values leave the cell empty and do not count toward the
            // width.
            if (i < 0 || sqlite3_column_type(st, i) == SQLITE_NULL)
                continue;
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            widest[c] = std::max(widest[c], std::strlen(text));
            if (columns[c].Date) {
                int y = 0, m = 0, d = 0;
                // Only the leading year-month-day is scanned; hours, minutes and seconds stay
                // zero.
                std::sscanf(text, "%d-%d-%d", &y, &m, &d);
                lxw_datetime date = {y, m, d, 0, 0, 0};
                worksheet_write_datetime(sheet, row, col, &date, formats[c]);
            } else if (sqlite3_column_type(st, i) == SQLITE_TEXT) {
                // Text values stay strings; every other non-null type goes in as a number.
                worksheet_write_string(sheet, row, col, text, formats[c]);
            } else {
                worksheet_write_number(sheet, row, col, sqlite3_column_double(st, i), formats[c]);
            }
        }
        ++row;
    }
    sqlite3_finalize(st);
    // Each width is the widest text plus two, capped at 100: a widest value of 12 characters gives
    // 14.
    for (size_t c = 0; c < columns.size(); ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), double(std::min<size_t>(widest[c] + 2, 100)), formats[c]);
    workbook_close(book);
    // Row 0 holds the captions, so the data count is one less than the next free row; an empty
    // result returns 0.
    return int(row) - 1;
}

} // namespace

// Times the export through the program's own dialog and then the plain workbook, each as a median
// over the runs, and reports the two against a ratio target of 1.5.
void ListExport(Program& program, int rows, int runs) {
    frmLista* list = &OpenDepositList();
    list->optWydane[0]->click(); // "Wszystkie"
    // Contract numbers are B and seven digits of the id: B001 picks ids 10,000 to 19,999.
    const bool narrowed = rows >= 20000;
    if (narrowed) {
        // The number column's filter gets the prefix and F5, key code 116, refreshes, so the list
        // already holds the narrowed rows before timing.
        list->Janus()->colFilterControls.Item(QStringLiteral("numer"))->SetValue(QStringLiteral("B001"));
        list->Form_KeyUp(116, 0); // F5
    }
    // The shown row count, which labels the reported figure.
    const int listed = list->jgLista->RowCount();

    const QString ours = QDir(program.Dir()).filePath(QStringLiteral("lista.xlsx"));
    // The seam answers the export dialog when it opens: it picks the second type option, sets the
    // file name, turns headers and saving on and showing off, then presses OK, so the timed
    // command runs with no one at the keyboard.
    program.Seam().Steps = [&](QDialog& dialog) {
        if (auto* d = qobject_cast<dlgExport*>(&dialog)) {
            d->optTyp[1]->click();
            d->txtFileName->setText(ours);
            d->chkNaglowki->setChecked(true);
            d->chkShow->setChecked(false);
            d->chkSave->setChecked(true);
            d->cmdOK_Click();
        }
        return 0;
    };
    const double exported = bench::MedianMs(runs, [&] {
        // The file is removed before every run so each run writes it anew.
        QFile::remove(ours);
        list->Janus()->Command(QStringLiteral("export"));
    });
    // Afterwards the seam leaves any dialog untouched, so later parts are not answered with these
    // export settings.
    program.Seam().Steps = [](QDialog&) { return 0; };
    // The columns are read from the grid before the list closes, so the plain workbook writes the
    // same visible columns in the same order.
    const std::vector<SheetColumn> columns = VisibleColumns(*list->jgLista);
    program.Close(list);

    QString sql = QString::fromLatin1(bench::RawDepositListSql);
    // Dropping the condition on a missing odbior_data gives all contracts, as the "Wszystkie"
    // option does; the LIKE then applies the same number criterion as the list.
    sql.replace(QStringLiteral(" WHERE MERWASTY.odbior_data IS NULL"), QString());
    if (narrowed)
        sql += QStringLiteral(" WHERE MERWASTY.numer LIKE '%B001%'");
    sql += QStringLiteral(" ORDER BY MERWASTY.numer");
    const QString plainPath = QDir(program.Dir()).filePath(QStringLiteral("plain.xlsx"));
    int plainRows = 0;
    const double plain = bench::MedianMs(runs, [&] {
        plainRows = PlainWorkbook(program.Raw(), sql, columns, plainPath);
    });

    std::printf("export: %d rows listed, %d rows written plainly, %zu columns; files %lld and %lld bytes\n", listed,
                plainRows, columns.size(), QFile(ours).size(), QFile(plainPath).size());
    Report(QStringLiteral("export: .xlsx of %1 rows").arg(listed), exported, plain, 1.5);
}

} // namespace season
