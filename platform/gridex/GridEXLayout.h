#pragma once

#include "platform/gridex/GridEXFormatStyle.h"
#include "platform/gridex/GridEXPrinterSettings.h"
#include "platform/gridex/GridEXSortItems.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QMap>
#include <QPageLayout>
#include <QString>

namespace gridex {

class GridEX;

// The grid's layout as one versioned text: columns (order, widths, visibility, word wrap and their
// definitions), grouping, sorting, font, colours, format styles, display switches and print settings.
// Reading checks the whole text first; an unreadable one is refused and changes nothing.
class GridEXLayout {
public:
    static QString Write(const GridEX& grid);
    bool Read(const QString& text);
    void ApplyTo(GridEX& grid) const;

private:
    bool ValuesFit() const;

    struct Column {
        QString Key, Caption, DataField, Format, Tag, NullText = QStringLiteral("(brak)");
        int Position = 0, Width = 100, ColumnType = 0, EditType = 1, Align = 0, HeaderAlign = 0;
        int DataType = 0, Aggregate = 0;
        bool Visible = true, WordWrap = false, Button = false;
    };
    QList<Column> columns_;
    QList<GridEXSortItem> groups_;
    QList<GridEXSortItem> sortKeys_;
    QList<GridEXFormatStyle> styles_;
    QFont font_;
    QColor foreColor_, backColor_;
    int view_ = 0, rowHeight_ = -1;
    bool columnHeaders_ = true, rowHeaders_ = false, groupByBox_ = false, groupFooters_ = false;
    bool automaticSort_ = false;
    QString groupByBoxText_;
    QMap<int, QString> headers_, footers_;
    QFont footerFont_ = GridEXPrinterSettings().FooterFont();
    bool repeatHeaders_ = true;
    QString documentName_;
    int fitColumns_ = 1;
    QPageLayout pageLayout_ = GridEXPrinterSettings().PageLayout();
};

} // namespace gridex
