#pragma once

#include <QString>
#include <array>

class QKeyEvent;

namespace navigator {

// The navigator's key table: fourteen key codes (VB key code plus 65536 times the shift
// mask: 1 Shift, 2 Ctrl, 4 Alt), each driving one command of the navigator.
class KeyTable {
public:
    static constexpr int Size = 14;

    KeyTable(); // the main window's table
    // A dialog navigator's table: Enter in the first place instead of F10.
    static KeyTable ForDialog();

    int Code(int slot) const;            // slot 1..14
    void SetCode(int slot, int code);
    static QString CommandOf(int slot);  // "edit", "cancel", "refresh", …
    // The command of a code; empty when the table has no such key.
    QString CommandFor(int code) const;
    // The code of a key event (0 for keys without a VB code).
    static int CodeOf(const QKeyEvent& event);

private:
    std::array<int, Size> codes_;
};

} // namespace navigator
