#pragma once

#include <QString>
#include <QVariant>

namespace gridex {

// The text of a cell value under a column's format text, with the Polish regional settings.
// Named formats: "Currency", "Fixed", "Standard", "Percent", "General Number", "Short Date",
// "Long Date", "General Date", "Short Time", "Long Time", "Yes/No", "True/False";
// patterns: "0", "0.00", "#,##0.00" and date patterns such as "dd.mm.yyyy" or "yyyy-mm-dd hh:nn".
QString FormatValue(const QVariant& value, const QString& format);

} // namespace gridex
