#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace reports {

// A data row as the layouts read it: column name (in lower case) to value.
using ReportRow = QVariantMap;

namespace ReportTemplate {

// The value as a printout shows it: Polish dates and numbers; format "0.00" gives two decimals,
// "date" the date alone.
QString Format(const QVariant& value, const QString& format = QString());

// The template with every {column} or {column:format} replaced by the row's value; a column the
// row lacks gives an empty text; {first|second} takes the first column that has a value; {+text}
// joins values: its text is there only after a value that is there and when the next value is,
// both in the same run of values (fixed text between them ends the run).
QString Fill(const QString& templateText, const ReportRow& row);

} // namespace ReportTemplate
} // namespace reports
