#pragma once

#include <QString>

namespace spreadsheet {

// Polish reasons for the workbook writer's failures, by the library's error code or the system's
// error number: the library's and the system's own texts are English.
class WorkbookFailure {
public:
    // The sheet application's number for a file another program holds; every other failure to
    // write the file goes as a file access error, its reason in the description.
    static constexpr int HeldNumber = 1004;
    static constexpr int NotWrittenNumber = 75;

    static QString LibraryReason(int lxwError);
    static QString SystemReason(int errorNumber);
    // True for the system's errors that say the file is in use, not that it cannot be written.
    static bool InUse(int errorNumber);
};

} // namespace spreadsheet
