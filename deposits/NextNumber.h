#pragma once

#include <QDate>
#include <QString>

namespace MainModule {

// The next free number of a numbering template: the highest counter among the numbers stored
// for the template's period (or, without a reset mark, among those that match the template),
// plus one plus offset, written into the template with the date. A null date becomes today,
// also in the caller's variable. An empty template gives "". Table and column names are the
// callers' constants, never typed text. Database errors pass to the caller.
QString NextNumber(const QString& table, const QString& numberColumn, const QString& dateColumn,
                   const QString& templateText, QDate& date, int offset = 0);

} // namespace MainModule
