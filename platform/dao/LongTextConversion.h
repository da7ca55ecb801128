#pragma once

#include <QList>
#include <QString>

struct sqlite3;

namespace dao {

// Long texts of a database made before they were declared LONGTEXT: declared MEMO, a type SQLite
// reads with numeric affinity, they held a text that reads as a number as that number ("0012" as
// 12). The declarations themselves tell which columns these are, whatever version the file says.
class LongTextConversion {
public:
    struct Column {
        QString Table;
        QString Name;
    };

    // Every memo column, in every table, whose declared type has no text affinity.
    static QList<Column> Pending(sqlite3* db);

    // Declares each pending column LONGTEXT in the table's own CREATE TABLE text (rows, indexes,
    // triggers, views and the catalog stay as they are) and turns the numbers stored in it into the
    // text they show (12 → "12", 12.5 → "12.5"). Runs inside the caller's write scope, so a failure
    // or a kill leaves the file as it was; fails with DaoError when the result is not whole.
    static void Run(sqlite3* db);
};

} // namespace dao
