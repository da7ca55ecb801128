#pragma once

#include <QString>
#include <tuple>

namespace spreadsheet {

// Horizontal alignment of a cell; None leaves the sheet's default.
enum class Align { None, Left, Center, Right };

// The look of one cell: what a sheet column gives its cells plus what a row or cell adds.
struct CellFormat {
    Align Alignment = Align::None;
    QString NumberFormat;     // a format code such as "0.00%"; empty: general
    bool Bold = false;
    int FillRgb = -1;         // 0xRRGGBB on a solid pattern; -1: no fill
    bool WrapText = false;

    // Something beyond the column's own alignment and number format.
    bool Decorated() const { return Bold || FillRgb >= 0 || WrapText; }

    auto Key() const { return std::tie(Alignment, NumberFormat, Bold, FillRgb, WrapText); }
    bool operator<(const CellFormat& other) const { return Key() < other.Key(); }
    bool operator==(const CellFormat& other) const { return Key() == other.Key(); }
};

} // namespace spreadsheet
