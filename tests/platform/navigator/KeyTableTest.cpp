/*
 * Checks the navigator's key table: the main table's slots and the commands some codes map to, the
 * dialog table that puts Enter in slot 1, and CodeOf, which turns a key event and its modifiers
 * into one int code.
 */
#include "platform/navigator/KeyTable.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

using navigator::KeyTable;

TEST(KeyTableTest, MainTableHoldsTheFourteenCodes) {
    const KeyTable table;
    const int codes[] = {121, 27, 116, 131118, 115, 114, 131108, 131109, 131111, 131107, 123, 196725, 131189, 131160};
    for (int slot = 1; slot <= KeyTable::Size; ++slot)
        EXPECT_EQ(table.Code(slot), codes[slot - 1]) << slot;
    EXPECT_EQ(table.CommandFor(121), "edit");
    EXPECT_EQ(table.CommandFor(123), "ok");
    EXPECT_EQ(table.CommandFor(27), "cancel");
    EXPECT_EQ(table.CommandFor(13), "");
}

// Only slot 1 differs here: 13 takes the edit command and 121 maps to nothing, while slot 11 keeps
// 123.
TEST(KeyTableTest, DialogTableHasEnterInPlaceOfF10) {
    const KeyTable table = KeyTable::ForDialog();
    EXPECT_EQ(table.Code(1), 13);
    EXPECT_EQ(table.CommandFor(13), "edit");
    EXPECT_EQ(table.CommandFor(121), "");
    EXPECT_EQ(table.Code(11), 123);
}

// Return and keypad Enter both give 13, so the keypad modifier adds nothing to the code.
TEST(KeyTableTest, CodesOfKeyEvents) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int code;
    } cases[] = {
        {Qt::Key_F10, Qt::NoModifier, 121},
        {Qt::Key_Escape, Qt::NoModifier, 27},
        {Qt::Key_Delete, Qt::ControlModifier, 131118},
        {Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier, 196725},
        {Qt::Key_X, Qt::ControlModifier, 131160},
        {Qt::Key_Return, Qt::NoModifier, 13},
        {Qt::Key_Enter, Qt::KeypadModifier, 13},
    };
    for (const auto& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(KeyTable::CodeOf(event), c.code) << c.key;
    }
}
