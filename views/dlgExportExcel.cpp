/*
 * Writes the kept grid into a one-sheet workbook. WriteSheet sets up the visible columns in
 * display order and an optional bold header row, then writes each exported grid row as a sheet
 * row, reading the grid ahead in blocks. ExportDoExcela gathers the options and picks the file:
 * the named one when saving, a new temporary one when the workbook is only shown. It then saves
 * the workbook and opens it when asked. Failures are caught there, and a file held by another
 * program gets its own message.
 */
#include "views/dlgExport.h"

#include "frame/ErrorGuard.h"
#include "platform/forms/ShownDocuments.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEX.h"
#include "platform/spreadsheet/Workbook.h"
#include "platform/spreadsheet/WorkbookFailure.h"
#include "platform/spreadsheet/Worksheet.h"
#include "platform/vb/VbError.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryFile>
#include <vector>

namespace {

using spreadsheet::Align;
using spreadsheet::CellFormat;

constexpr int GroupHeaderFill = 0xC0C0C0;   // RGB(192, 192, 192)
constexpr int GroupFooterFill = 0xFFFFCC;   // colour index 19 of the sheet's standard palette

// Any other grid alignment gives Align::None.
Align SheetAlignment(int gridAlignment) {
    switch (gridAlignment) {
    case gridex::jgexAlignLeft: return Align::Left;
    case gridex::jgexAlignCenter: return Align::Center;
    case gridex::jgexAlignRight: return Align::Right;
    default: return Align::None;
    }
}

struct SheetOptions {
    bool Headers = false;
    bool GroupsOnly = false;
    bool SumsAlways = false;
};

// Without the groups-only option, every shown row (height above 0) is written. With it, records
// are never written, group headers always are, and group footers are written when shown or when
// sums are always wanted.
bool Exported(const gridex::GridEXRowData& row, const SheetOptions& options) {
    if (!options.GroupsOnly)
        return row.RowHeight() > 0;
    if (row.RowType() == gridex::jgexRowTypeGroupHeader)
        return true;
    return row.RowType() == gridex::jgexRowTypeGroupFooter && (options.SumsAlways || row.RowHeight() > 0);
}

// A number or date is read from its text as typed input; a text column's text stays as it is,
// "00006" or "600 000 000" included. A value the grid holds as a number or date (a sum line's
// total, a column of rows in memory) is read as one too.
bool AsTyped(const gridex::GridEXColumn& column, const QVariant& value) {
    // Number and date columns always go as input; in other columns only a non-Null value that is
    // neither a QString nor a QByteArray does.
    if (column.DataType() == gridex::jgexDataNumber || column.DataType() == gridex::jgexDataDate)
        return true;
    return !value.isNull() && value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QByteArray;
}

void WriteSheet(gridex::GridEX& grid, spreadsheet::Worksheet& sheet, const SheetOptions& options) {
    const gridex::GridEXColumns& columns = grid.Columns();
    const int count = columns.Count();
    // By display position: the sheet column (0 when hidden) and the word wrap.
    std::vector<int> sheetColumn(count + 1, 0);
    std::vector<bool> wrap(count + 1, false);
    int j = 1;
    for (int c = 1; c <= count; ++c) {
        const gridex::GridEXColumn& column = columns.ItemByPosition(c);
        if (!column.Visible())
            continue;
        // Sheet columns are numbered without gaps in display order, so three visible columns among
        // five become sheet columns 1 to 3.
        sheet.SetColumn(j, forms::PixelsToTwips(double(column.Width())) / 108.0, SheetAlignment(column.TextAlignment()),
                        dlgExport::ExcelNumberFormat(column.Format()));
        if (options.Headers) {
            // The header starts from the column's own format, so it keeps the column's alignment
            // unless the header sets its own; "@" keeps captions as text.
            CellFormat header = sheet.ColumnFormat(j);
            if (SheetAlignment(column.HeaderAlignment()) != Align::None)
                header.Alignment = SheetAlignment(column.HeaderAlignment());
            header.Bold = true;
            header.NumberFormat = QStringLiteral("@");
            sheet.WriteText(1, j, column.Caption(), header);
        }
        wrap[c] = column.WordWrap();
        sheetColumn[c] = j++;
    }
    // The count of visible columns, which is 0 when none is visible.
    const int last = j - 1;
    int i = 1;
    if (options.Headers) {
        CellFormat headerRow;
        headerRow.Bold = true;
        headerRow.NumberFormat = QStringLiteral("@");
        sheet.SetRowFormat(1, headerRow);
        i = 2;
    }
    const int rows = grid.RowCount();
    for (int k = 1; k <= rows; ++k) {
        // Read-ahead happens at rows 1, 10001, 20001 and so on: at k = 10001, (k - 1) % 10000 is
        // 0.
        if ((k - 1) % dlgExport::ReadAheadRows == 0)
            grid.ReadAhead(k, dlgExport::ReadAheadRows);
        const gridex::GridEXRowData row = grid.GetRowData(k);
        // Skipped rows do not advance i, so the sheet gets no blank rows for them.
        if (!Exported(row, options))
            continue;
        const int kind = row.RowType();
        if (kind == gridex::jgexRowTypeRecord || kind == gridex::jgexRowTypeGroupFooter) {
            const bool footer = kind == gridex::jgexRowTypeGroupFooter;
            // Both bounds apply, because a row may hold fewer values than the grid has columns.
            for (int c = 1; c <= row.ValueCount() && c <= count; ++c) {
                if (!sheetColumn[c])
                    continue;
                // Records take the column's format; footers add bold, the footer fill and the
                // column's word wrap.
                CellFormat look = sheet.ColumnFormat(sheetColumn[c]);
                if (footer) {
                    look.Bold = true;
                    look.FillRgb = GroupFooterFill;
                    look.WrapText = wrap[c];
                }
                const gridex::GridEXColumn& column = columns.ItemByPosition(c);
                // Carriage returns are dropped, so a CR LF line break inside a cell keeps only its
                // LF.
                const QString text = row.Text(column.Index()).remove(QLatin1Char('\r'));
                if (text.isEmpty() || AsTyped(column, row.Value(column.Index())))
                    sheet.WriteInput(i, sheetColumn[c], text, look);
                else
                    sheet.WriteText(i, sheetColumn[c], text, look);
            }
        } else if (kind == gridex::jgexRowTypeGroupHeader && last >= 1) {
            CellFormat look = sheet.ColumnFormat(1);
            look.Bold = true;
            look.FillRgb = GroupHeaderFill;
            sheet.MergeInput(i, 1, last, row.GroupCaption(), look);
        }
        ++i;
    }
    // Fitted after all rows are written, so every written value counts toward the width.
    for (int n = 1; n <= last; ++n)
        sheet.AutoFit(n);
}

// Where a workbook only to be shown goes: a new file of the program's folder for such documents,
// kept for the program that opens it and removed at the next start.
QString ShownWorkbookName() {
    QTemporaryFile file(forms::ShownDocumentsFolder() + QStringLiteral("/tarv_XXXXXX.xlsx"));
    // The file is left in place when the object goes out of scope, and only its name is returned.
    file.setAutoRemove(false);
    if (!file.open())
        throw vb::VbError(spreadsheet::WorkbookFailure::NotWrittenNumber, QStringLiteral("dlgExport"),
                          QStringLiteral("Nie można utworzyć pliku tymczasowego w folderze %1")
                              .arg(QDir::toNativeSeparators(forms::ShownDocumentsFolder())));
    return file.fileName();
}

// A workbook written but not opened: nothing on screen shows it, so the message names its file.
QString NotOpenedText(const QString& path, bool temporary) {
    const QString file = QDir::toNativeSeparators(path);
    if (temporary)
        return QStringLiteral("Skoroszyt zapisano w pliku tymczasowym %1, ale nie można go otworzyć. Sprawdź, czy "
                              "jest zainstalowany program do otwierania plików XLSX. Plik tymczasowy zostanie "
                              "usunięty przy następnym uruchomieniu programu.")
            .arg(file);
    return QStringLiteral("Skoroszyt zapisano w pliku %1, ale nie można go otworzyć. Sprawdź, czy jest "
                          "zainstalowany program do otwierania plików XLSX.")
        .arg(file);
}

} // namespace

// Later matches override earlier ones: a format naming both Date and Time gets "HH:mm", and a
// format that matches nothing gives an empty text.
QString dlgExport::ExcelNumberFormat(const QString& format) {
    QString result;
    if (format.contains(QLatin1String("Date")))
        result = QStringLiteral("yyyy/mm/dd");
    if (format.contains(QLatin1String("Time")))
        result = QStringLiteral("HH:mm");
    if (format == QLatin1String("General Number"))
        result.clear();
    if (format == QLatin1String("Currency"))
        result = QStringLiteral("# ##0.00 zł");
    if (format == QLatin1String("Percent"))
        result = QStringLiteral("0.00%");
    return result;
}

void dlgExport::ExportDoExcela() {
    SheetOptions options;
    options.Headers = chkNaglowki->isChecked();
    options.GroupsOnly = chkGrupy->isChecked();
    options.SumsAlways = chkGrupySumy->isChecked();
    const bool show = chkShow->isChecked();
    const bool save = chkSave->isChecked();
    // Footers of closed groups are written only after every group is opened; answering "No" ends
    // the export with nothing written.
    if (options.GroupsOnly && options.SumsAlways) {
        if (forms::MsgBox(QStringLiteral("Eksport podsumowań grup wymaga otwarcia wszystkich grup w liście. Czy chcesz kontynuować?"),
                          forms::vbYesNo | forms::vbQuestion) != forms::vbYes)
            return;
        if (grid_)
            grid_->ExpandAll();
    }
    // Read before the try so that the locked-file message can name it; a show-only export replaces
    // it with the temporary name first.
    QString target = txtFileName->text();
    try {
        if (!grid_)
            throw vb::VbError(91, QStringLiteral("dlgExport"), QStringLiteral("Brak listy do eksportu"));
        if (!save)
            target = ShownWorkbookName();
        spreadsheet::Workbook book(target);
        WriteSheet(*grid_, book.AddWorksheet(QStringLiteral("Wyeksportowane")), options);
        book.Save();
        if (show) {
            // The desktop's opener may tell only after a while that no program takes the workbook:
            // the same warning then follows the message of the finished export.
            const auto tell = [text = NotOpenedText(target, !save)] {
                OnErrorReport("dlgExport.ExportDoExcela", [&] { forms::MsgBox(text, forms::vbExclamation); });
            };
            // A false result means opening failed at once, so the warning replaces the finished
            // message.
            if (!forms::Ui().OpenDocument(target, tell)) {
                tell();
                return;
            }
        }
        forms::MsgBox(QStringLiteral("Export zakończony !"));
    } catch (...) {
        vb::Err().SetFrom(std::current_exception());
        // Only a file another program holds is "locked"; any other failure names its reason.
        if (vb::Err().Number == spreadsheet::WorkbookFailure::HeldNumber)
            forms::MsgBox(QStringLiteral("Plik ") + QDir::toNativeSeparators(target) +
                              QStringLiteral(" jest zablokowany. Być może jest otwarty przez Ciebie lub innego użytkownika."),
                          forms::vbCritical, QStringLiteral("Błąd exportu!"));
        else
            basCommon::ReportError(QStringLiteral("dlgExport.ExportDoExcela"));
    }
}
