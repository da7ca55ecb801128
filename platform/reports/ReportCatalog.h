#pragma once

#include "platform/reports/ReportCall.h"

#include <QList>

namespace dao {
class Database;
}

namespace reports {

// The report calls offered in the chooser: those of the reports listed in RAP_wywolania_na_liscie,
// in that table's order, each report's calls in the order of Rap_wywolania_raportow.
// The call tables' columns are read by position, as their rows are written.
QList<ReportCall> ReadListedCalls(dao::Database& database);

} // namespace reports
