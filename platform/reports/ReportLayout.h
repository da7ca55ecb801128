#pragma once

#include <QList>
#include <QPageLayout>
#include <QSizeF>
#include <QString>

namespace reports {

// A printout's layout, read from its layout file (raporty/rRRRPPP.rpt beside the program).
//
// The file is UTF-8 text, one "Key=Value" a line; blank lines and lines starting with "#" are
// ignored; keys are case-sensitive and the order of Text, Space, Table and Signatures lines is
// the order on paper.
//
//   Format=1                     the format's version (required)
//   Kind=Document|Labels|Summary a document per selection, a label per data row, or a table of
//                                totals per group
//   Query=RAP_001                the stored query the rows come from
//   Selection=merwast_numer      the column the selection (the contract number) is compared with
//   Order=pozycja_id             the column the rows are sorted by
//   Page=A4 | 65x100             a named paper size or width x height in millimetres
//   Orientation=Portrait|Landscape
//   Margin=15                    millimetres on every side
//   Across=2  Down=2             labels per row and label rows per page (Labels)
//   Text=ALIGN|STYLE|template    a paragraph: ALIGN L, C or R; STYLE a point size, "B" before it
//                                for bold ("B14"); {column} or {column:0.00} or {column:date} put
//                                a value of the first data row (of the label's row for Labels);
//                                {a|b} the first of the columns that has a value; {+, } a joiner,
//                                printed only after a value that is there and before the next
//                                value when that one is there
//   Space=6                      empty space in millimetres
//   Table                        the table of all data rows, with the columns below
//   Column=Caption|column|width|ALIGN   a table column; "#" as column gives the row number;
//                                width in millimetres
//   Signatures=left|right        two signature lines with their captions
//   Group=typ  Sum=przedmiot_ilosc      Summary: rows grouped by a column, a column summed
struct ReportLayout {
    struct Block {
        enum class Type { Text, Space, Table, Signatures } Kind = Type::Text;
        Qt::Alignment Align = Qt::AlignLeft;
        bool Bold = false;
        double PointSize = 10;
        QString Template;      // Text; Signatures: "left|right"
        double Millimetres = 0; // Space
    };
    struct Column {
        QString Caption;
        QString Field; // "#": the row number
        double WidthMm = 20;
        Qt::Alignment Align = Qt::AlignLeft;
    };
    enum class Kind { Document, Labels, Summary };

    Kind Type = Kind::Document;
    QString Query;
    QString Selection;
    QString Order;
    QSizeF PageMm{210, 297};
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    double MarginMm = 15;
    int Across = 1;
    int Down = 1;
    QList<Block> Blocks;
    QList<Column> Columns;
    QString GroupBy;
    QString SumOf;

    // Reads a layout; a text it cannot read throws vb::VbError naming the line.
    static ReportLayout Parse(const QString& text, const QString& fileName);
    static ReportLayout Load(const QString& path);
};

} // namespace reports
