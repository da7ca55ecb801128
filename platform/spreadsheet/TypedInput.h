#pragma once

#include <QString>

namespace spreadsheet {

// A cell text read as a person would type it into a sheet under the Polish settings:
// numbers with a decimal comma and blanks between thousands, amounts in "zł", percentages,
// dates (14.12.2026, 2026-12-14), times (14:30) and both together become numbers (dates and
// times as day counts from 30.12.1899); anything else, formula-looking text included, stays text.
struct TypedInput {
    enum Kind { Empty, Number, Text };
    Kind kind = Empty;
    double Value = 0;
    // The format a sheet gives such input in a general column ("0.00%", "dd.mm.yyyy" …); empty for none.
    QString ImpliedFormat;
};

TypedInput ReadTypedInput(const QString& text);

} // namespace spreadsheet
