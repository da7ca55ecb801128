/*
 * Checks the conversions between pixels and twips, and the mapping of Qt keys, modifiers and key
 * events onto VB key codes and shift masks.
 */
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Twips.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

// Fifteen twips make a pixel, and pixels are rounded to the nearest: 12435 / 15 = 829, 7 / 15 ≈
// 0.47 gives 0, and 8 / 15 ≈ 0.53 gives 1. The rectangle divides each of its four values the same
// way: 8085, 30, 825 and 330 become 539, 2, 55 and 22.
TEST(Twips, FifteenPerPixelBothWays) {
    EXPECT_EQ(forms::PixelsToTwips(800), 12000);
    EXPECT_DOUBLE_EQ(forms::PixelsToTwips(800.5), 12007.5);
    EXPECT_EQ(forms::TwipsToPixels(12435), 829);
    EXPECT_EQ(forms::TwipsToPixels(7), 0);
    EXPECT_EQ(forms::TwipsToPixels(8), 1);
    EXPECT_EQ(forms::TwipsRect(8085, 30, 825, 330), QRect(539, 2, 55, 22));
}

// Return and Enter share 13, Tab and Backtab share 9, and Space is expected to give 0.
TEST(KeyCodes, QtKeysAndModifiersAsVbCodes) {
    struct Case {
        int qt;
        int vb;
    };
    const Case cases[] = {
        {Qt::Key_F1, 112},    {Qt::Key_F12, 123},   {Qt::Key_Return, 13},   {Qt::Key_Enter, 13},
        {Qt::Key_Escape, 27}, {Qt::Key_Delete, 46}, {Qt::Key_Insert, 45},   {Qt::Key_Home, 36},
        {Qt::Key_End, 35},    {Qt::Key_Left, 37},   {Qt::Key_Right, 39},    {Qt::Key_Up, 38},
        {Qt::Key_Down, 40},   {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34}, {Qt::Key_Tab, 9},
        {Qt::Key_Backtab, 9}, {Qt::Key_A, 65},      {Qt::Key_X, 88},        {Qt::Key_Z, 90},
        {Qt::Key_Space, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(forms::VbKeyCode(c.qt), c.vb) << c.qt;

    EXPECT_EQ(forms::VbShift(Qt::NoModifier), 0);
    EXPECT_EQ(forms::VbShift(Qt::ControlModifier | Qt::ShiftModifier),
              forms::vbCtrlMask | forms::vbShiftMask);
    // The keypad modifier adds no bit here; Alt alone gives vbAltMask.
    EXPECT_EQ(forms::VbShift(Qt::AltModifier | Qt::KeypadModifier), forms::vbAltMask);

    const QKeyEvent event(QEvent::KeyPress, Qt::Key_F3, Qt::ControlModifier | Qt::ShiftModifier);
    const forms::VbKey key = forms::VbKeyFromEvent(event);
    EXPECT_EQ(key.KeyCode, forms::vbKeyF3);
    // Ctrl+Shift together come to 3, the value that vbCtrlMask | vbShiftMask gave above.
    EXPECT_EQ(key.Shift, 3);
}
