#include "views/dlgExport.h"
#include "views/dlgExportCodePage.h"

#include "frame/ErrorGuard.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEX.h"
#include "platform/vb/VbError.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QSaveFile>
#include <vector>

namespace {

// A value as text, as the Polish regional settings write it: decimal comma, no thousands
// separators, dates as 14.12.2026 (a time alone without the date).
QString ValueText(const QVariant& value) {
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        static const QLocale polish = [] {
            QLocale locale(QLocale::Polish, QLocale::Poland);
            locale.setNumberOptions(QLocale::OmitGroupSeparator);
            return locale;
        }();
        return polish.toString(value.toDouble(), 'g', 15);
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.date() == QDate(1899, 12, 30))
            return dt.time().toString(QStringLiteral("HH:mm:ss"));
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd.MM.yyyy"));
        return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    default:
        return value.toString();
    }
}

constexpr qsizetype FlushSize = 1 << 16;
constexpr int ReadAheadRows = 1000;

void Write(QSaveFile& file, QByteArray& bytes) {
    if (file.write(bytes) != bytes.size())
        throw vb::VbError(75, QStringLiteral("dlgExport"),
                          QStringLiteral("Błąd zapisu pliku %1: %2").arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
    bytes.clear();
}

} // namespace

void dlgExport::ExportDoTekstu() {
    OnErrorReport("dlgExport.ExportDoTekstu", [&] {
        if (!grid_)
            throw vb::VbError(91, QStringLiteral("dlgExport"), QStringLiteral("Brak listy do eksportu"));
        gridex::GridEX& grid = *grid_;
        const QString separator = txtSep->text();
        // The new file is written beside the target and takes its place only when complete.
        QSaveFile file(txtFileName->text());
        file.setDirectWriteFallback(false);
        if (!file.open(QIODevice::WriteOnly))
            throw vb::VbError(75, QStringLiteral("dlgExport"),
                              QStringLiteral("Nie można zapisać pliku %1: %2").arg(QDir::toNativeSeparators(txtFileName->text()), file.errorString()));

        std::vector<int> columns;   // indexes of the visible columns in display order
        for (int position = 1; position <= grid.Columns().Count(); ++position) {
            const gridex::GridEXColumn& column = grid.Columns().ItemByPosition(position);
            if (column.Visible())
                columns.push_back(column.Index());
        }
        QByteArray bytes;
        QString line;
        const auto endLine = [&] {
            line += QStringLiteral("\r\n");
            dlgExportCodePage::AppendWindows1250(bytes, line);
            line.clear();
            if (bytes.size() >= FlushSize)
                Write(file, bytes);
        };
        if (chkNaglowki->isChecked()) {
            for (std::size_t i = 0; i < columns.size(); ++i)
                line += (i ? separator : QString()) + grid.Columns().Item(columns[i]).Caption();
            endLine();
        }
        // Rows are read by position without moving the current row through them, so the owner
        // window does not follow each one; the current row ends on the last row written.
        int last = 0;
        for (int row = 1; row <= grid.RowCount(); ++row) {
            if ((row - 1) % ReadAheadRows == 0)
                grid.ReadAhead(row, ReadAheadRows);
            const gridex::GridEXRowData data = grid.GetRowData(row);
            for (std::size_t i = 0; i < columns.size(); ++i) {
                if (i)
                    line += separator;
                line += ValueText(data.Value(columns[i]));
            }
            endLine();
            last = row;
        }
        Write(file, bytes);
        if (!file.commit())
            throw vb::VbError(75, QStringLiteral("dlgExport"),
                              QStringLiteral("Błąd zapisu pliku %1: %2").arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
        if (last > 0)
            grid.SetRow(last);
        forms::MsgBox(QStringLiteral("Export zakończony !"));
    });
}
