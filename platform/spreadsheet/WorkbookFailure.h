#pragma once

#include <QString>

namespace spreadsheet {

// Polish reasons for the workbook writer's failures, by the library's error code or the system's
// error number: the library's and the system's own texts are English.
class WorkbookFailure {
public:
    static QString LibraryReason(int lxwError);
    static QString SystemReason(int errorNumber);
};

} // namespace spreadsheet
