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
#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace {

// A number as the locale below writes it with up to 15 significant digits, which QLocale works out
// slowly. When the shortest digits that give the number back are no more than 15, they are those
// (no other 15 digits lie as near), written as printf's %.15g and the locale write them: plain below
// an exponent of 15 and from -4 on, trailing zeros dropped, a decimal comma. Other numbers, exponents,
// -0 and values that are not finite go to the locale.
// A number of at most four decimals and 15 digits, amounts above all: the only 15 digits that give
// it back are those, so they are written as they are.
bool ShortDecimalText(double value, char* out, int& n) {
    static constexpr double Scales[] = {1, 10, 100, 1000, 10000};
    if (value == 0 || !(std::fabs(value) < 1e14))
        return false;
    for (int k = 0; k < 5; ++k) {
        const double scaled = value * Scales[k];
        if (!(std::fabs(scaled) < 1e15))
            return false;
        const long long whole = std::llround(scaled);
        if (double(whole) / Scales[k] != value)
            continue;
        char digits[24];
        const char* end = std::to_chars(digits, digits + sizeof digits, whole < 0 ? -whole : whole).ptr;
        int count = int(end - digits);
        int decimals = k;
        while (decimals > 0 && digits[count - 1] == '0') {
            --count;
            --decimals;
        }
        n = 0;
        if (whole < 0)
            out[n++] = '-';
        const int integral = count - decimals;
        if (integral <= 0)
            out[n++] = '0';
        for (int d = 0; d < integral; ++d)
            out[n++] = digits[d];
        if (decimals > 0) {
            out[n++] = ',';
            for (int z = integral; z < 0; ++z)
                out[n++] = '0';
            for (int d = std::max(integral, 0); d < count; ++d)
                out[n++] = digits[d];
        }
        return true;
    }
    return false;
}

QString NumberText(double value) {
    char text[40];
    int length = 0;
    if (ShortDecimalText(value, text, length))
        return QString::fromLatin1(text, length);
    const auto [end, failure] = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    const char* e = std::find(static_cast<const char*>(text), static_cast<const char*>(end), 'e');
    if (failure == std::errc() && value != 0 && std::isfinite(value) && e != end) {
        const bool negative = text[0] == '-';
        // The digits without the sign and the point.
        char digits[24];
        int count = 0;
        for (const char* c = text + (negative ? 1 : 0); c != e; ++c)
            if (*c != '.')
                digits[count++] = *c;
        int exponent = 0;
        std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
        if (count <= 15 && exponent >= -4 && exponent < 15) {
            char out[40];
            int n = 0;
            if (negative)
                out[n++] = '-';
            if (exponent < 0) {
                out[n++] = '0';
                out[n++] = ',';
                for (int z = 0; z < -exponent - 1; ++z)
                    out[n++] = '0';
                for (int d = 0; d < count; ++d)
                    out[n++] = digits[d];
            } else {
                for (int d = 0; d <= exponent; ++d)
                    out[n++] = d < count ? digits[d] : '0';
                if (count > exponent + 1) {
                    out[n++] = ',';
                    for (int d = exponent + 1; d < count; ++d)
                        out[n++] = digits[d];
                }
            }
            return QString::fromLatin1(out, n);
        }
    }
    static const QLocale polish = [] {
        QLocale locale(QLocale::Polish, QLocale::Poland);
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale;
    }();
    return polish.toString(value, 'g', 15);
}

constexpr qsizetype FlushSize = 1 << 16;

void Write(QSaveFile& file, QByteArray& bytes) {
    if (file.write(bytes) != bytes.size())
        throw vb::VbError(75, QStringLiteral("dlgExport"),
                          QStringLiteral("Błąd zapisu pliku %1: %2").arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
    bytes.clear();
}

} // namespace

// Decimal comma, no thousands separators, dates as 14.12.2026 (a time alone without the date).
QString dlgExport::ValueText(const QVariant& value) {
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return NumberText(value.toDouble());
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
        bytes.reserve(FlushSize + 4096);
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
        // Rows are read by position without moving the current row through them: the owner window
        // does not follow each one, and the list stays on the row the employee chose.
        const int rows = grid.RowCount();
        for (int row = 1; row <= rows; ++row) {
            if ((row - 1) % ReadAheadRows == 0)
                grid.ReadAhead(row, ReadAheadRows);
            // Each value goes straight into the code page, a text without a copy.
            const gridex::GridEXRowData data = grid.GetRowData(row);
            for (std::size_t i = 0; i < columns.size(); ++i) {
                if (i)
                    dlgExportCodePage::AppendWindows1250(bytes, separator);
                const QVariant value = data.Value(columns[i]);
                if (value.typeId() == QMetaType::QString) {
                    dlgExportCodePage::AppendWindows1250(bytes, *static_cast<const QString*>(value.constData()));
                } else if (value.typeId() == QMetaType::LongLong) {
                    char digits[24];
                    const qint64 number = *static_cast<const qint64*>(value.constData());
                    bytes.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr - digits);
                } else if (value.typeId() == QMetaType::Int) {
                    char digits[24];
                    const int number = *static_cast<const int*>(value.constData());
                    bytes.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr - digits);
                } else {
                    dlgExportCodePage::AppendWindows1250(bytes, ValueText(value));
                }
            }
            endLine();
        }
        Write(file, bytes);
        if (!file.commit())
            throw vb::VbError(75, QStringLiteral("dlgExport"),
                              QStringLiteral("Błąd zapisu pliku %1: %2").arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
        forms::MsgBox(QStringLiteral("Export zakończony !"));
    });
}
