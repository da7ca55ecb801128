/*
 * Builds a grid's columns from a design table in order, each a read-only text column keyed and
 * bound by its field, then typed, formatted and sized.
 */
#include "deposits/DesignColumns.h"

#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXConstants.h"

#include <QString>

void AddDesignColumns(gridex::GridEX& grid, std::span<const DesignColumn> columns) {
    for (const DesignColumn& design : columns) {
        const QString field = QString::fromUtf8(design.Field);
        gridex::GridEXColumn& column =
            grid.Columns().Add(QString::fromUtf8(design.Caption), gridex::jgexText, gridex::jgexEditNone, field);
        column.SetDataField(field);
        column.SetDataType(design.DataType);
        // An empty format string keeps the grid's default format.
        if (*design.Format)
            column.SetFormat(QString::fromUtf8(design.Format));
        // A width of 0 or less hides the column.
        if (design.Width > 0)
            column.SetWidth(design.Width);
        else
            column.SetVisible(false);
    }
}
