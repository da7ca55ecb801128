#pragma once

#include <Qt>

class QKeyEvent;

namespace forms {

// Key codes as VB numbers them (the handlers compare with these numbers).
enum KeyCodeConstants : int {
    vbKeyTab = 9,
    vbKeyReturn = 13,
    vbKeyEscape = 27,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
    vbKeyA = 65,
    vbKeyB,
    vbKeyC,
    vbKeyD,
    vbKeyE,
    vbKeyF,
    vbKeyG,
    vbKeyH,
    vbKeyI,
    vbKeyJ,
    vbKeyK,
    vbKeyL,
    vbKeyM,
    vbKeyN,
    vbKeyO,
    vbKeyP,
    vbKeyQ,
    vbKeyR,
    vbKeyS,
    vbKeyT,
    vbKeyU,
    vbKeyV,
    vbKeyW,
    vbKeyX,
    vbKeyY,
    vbKeyZ,
    vbKeyF1 = 112,
    vbKeyF2,
    vbKeyF3,
    vbKeyF4,
    vbKeyF5,
    vbKeyF6,
    vbKeyF7,
    vbKeyF8,
    vbKeyF9,
    vbKeyF10,
    vbKeyF11,
    vbKeyF12,
};

// The Shift argument of key events: a bit set.
enum ShiftConstants : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// A key as VB's KeyDown and KeyUp events hand it over.
struct VbKey {
    int KeyCode = 0;
    int Shift = 0;
};

// The VB code of a Qt key; 0 for a key that has none here.
int VbKeyCode(int qtKey);
// The VB shift bits of Qt's modifiers.
int VbShift(Qt::KeyboardModifiers modifiers);
VbKey VbKeyFromEvent(const QKeyEvent& event);
// The shift bits of the keys held now (the key state).
int CurrentShift();
// A key that only changes what the next key means (Shift, Ctrl, Alt, AltGr, Caps Lock, Meta …):
// pressed or let go on its own it types and commands nothing.
bool IsModifierKey(int qtKey);

} // namespace forms
