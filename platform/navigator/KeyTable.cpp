/*
 * Maps key events to navigator commands through a table of fourteen codes, one per command slot.
 * CodeOf turns a Qt key event into a code (VB key code plus 65536 times the modifier mask), and
 * CommandFor looks that code up in the table. Slots are numbered from 1, and numbers outside 1..14
 * give 0 or an empty command.
 */
#include "platform/navigator/KeyTable.h"

#include <QKeyEvent>

namespace navigator {

namespace {
// Modifier weights in the code: a mask of 2 for Ctrl and 1 for Shift, each times 65536.
constexpr int Ctrl = 2 * 65536;
constexpr int Shift = 65536;
// Indexed in step with codes_, so slot n's command is Commands[n-1].
const char* const Commands[KeyTable::Size] = {"edit", "cancel", "refresh", "del", "close", "find", "first",
                                              "prev", "next", "last", "ok", "prevwindow", "nextwindow", "short"};
} // namespace

// By CodeOf's numbering these are F10, Esc, F5, Ctrl+Delete, F4, F3, Ctrl+Home/Left/Right/End,
// F12, Ctrl+Shift+F6, Ctrl+F6 and Ctrl+X. For example, Ctrl+Shift+F6 is 117 + 65536 × 3 = 196725.
KeyTable::KeyTable()
    : codes_{121, 27, 116, Ctrl + 46, 115, 114, Ctrl + 36, Ctrl + 37, Ctrl + 39, Ctrl + 35, 123,
             Ctrl + Shift + 117, Ctrl + 117, Ctrl + 88} {}

KeyTable KeyTable::ForDialog() {
    KeyTable table;
    // Slot 1 ("edit") gets Enter's code 13.
    table.codes_[0] = 13;
    return table;
}

int KeyTable::Code(int slot) const { return slot >= 1 && slot <= Size ? codes_[slot - 1] : 0; }

void KeyTable::SetCode(int slot, int code) {
    if (slot >= 1 && slot <= Size)
        codes_[slot - 1] = code;
}

QString KeyTable::CommandOf(int slot) {
    return slot >= 1 && slot <= Size ? QString::fromLatin1(Commands[slot - 1]) : QString();
}

// Code 0, which CodeOf returns for unmapped keys, never matches a slot, even one set to 0. With
// duplicate codes, the lowest slot wins.
QString KeyTable::CommandFor(int code) const {
    if (code == 0)
        return QString();
    for (int i = 0; i < Size; ++i)
        if (codes_[i] == code)
            return CommandOf(i + 1);
    return QString();
}

int KeyTable::CodeOf(const QKeyEvent& event) {
    const int key = event.key();
    int code = 0;
    // F keys run from 112 for F1, so F10 is 121; letters and digits take their ASCII codes.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F16)
        code = 112 + (key - Qt::Key_F1);
    else if (key >= Qt::Key_A && key <= Qt::Key_Z)
        code = 65 + (key - Qt::Key_A);
    else if (key >= Qt::Key_0 && key <= Qt::Key_9)
        code = 48 + (key - Qt::Key_0);
    else {
        switch (key) {
        case Qt::Key_Escape: code = 27; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: code = 13; break;
        case Qt::Key_Delete: code = 46; break;
        case Qt::Key_Insert: code = 45; break;
        case Qt::Key_Home: code = 36; break;
        case Qt::Key_End: code = 35; break;
        case Qt::Key_Left: code = 37; break;
        case Qt::Key_Up: code = 38; break;
        case Qt::Key_Right: code = 39; break;
        case Qt::Key_Down: code = 40; break;
        case Qt::Key_PageUp: code = 33; break;
        case Qt::Key_PageDown: code = 34; break;
        case Qt::Key_Tab: code = 9; break;
        default: return 0;
        }
    }
    int shift = 0;
    const Qt::KeyboardModifiers m = event.modifiers();
    if (m & Qt::ShiftModifier)
        shift |= 1;
    if (m & Qt::ControlModifier)
        shift |= 2;
    if (m & Qt::AltModifier)
        shift |= 4;
    // Shift, Ctrl and Alt form a mask of 1, 2 and 4; for example, Ctrl+Delete gives 46 + 65536 × 2
    // = 131118. Other modifiers are ignored.
    return code + 65536 * shift;
}

} // namespace navigator
