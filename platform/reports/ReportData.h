#pragma once

#include "platform/reports/ReportLayout.h"
#include "platform/reports/ReportTemplate.h"

#include <QList>
#include <QString>

namespace dao {
class Database;
}

namespace reports {

// The layout file of a printout, from RAP_WYDRUKI_RAPORTOW.plik, relative to the program folder;
// empty when the printout has no row or no file.
QString LayoutPath(dao::Database& database, int report, int printout);
// The printout's name (RAP_WYDRUKI_RAPORTOW.nazwa).
QString PrintoutName(dao::Database& database, int report, int printout);

// The rows of the layout's query: those whose selection column equals the selection (all rows
// when the layout names none), narrowed by an extra Jet condition when one is given.
QList<ReportRow> ReadRows(dao::Database& database, const ReportLayout& layout, const QString& selection,
                          const QString& condition = QString());

// Rows grouped by the layout's Group column, each with the total of its Sum column, in the
// order of the group values.
QList<ReportRow> Summarize(const ReportLayout& layout, const QList<ReportRow>& rows);

} // namespace reports
