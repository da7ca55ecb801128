#pragma once

#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXModel.h"
#include "platform/gridex/GridEXTableView.h"
#include "support/Keyboard.h"

#include <QString>
#include <gtest/gtest.h>

namespace testsupport {

// A cell of the grid's row typed over as a person does once its editor is open: Ctrl+A, the text,
// then Enter, which commits the cell; the row stays in the grid's edit.
inline void TypeIntoCell(gridex::GridEX& grid, int row, const QString& column, const QString& text) {
    const int colIndex = grid.Columns().Item(column).Index();
    grid.Table().edit(grid.Model().index(grid.Model().ModelRow(row), colIndex - 1));
    ASSERT_EQ(grid.EditMode(), 1) << column.toStdString();
    keyboard::Chord({Qt::Key_Control}, Qt::Key_A, QStringLiteral("\x01"));
    keyboard::Type(text);
    keyboard::Press(Qt::Key_Return);
    ASSERT_EQ(grid.EditMode(), 0) << column.toStdString();
}

} // namespace testsupport
