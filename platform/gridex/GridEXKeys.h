#pragma once

class QKeyEvent;

namespace gridex {

// VB key code of a key (F1 112 … F12 123, Enter 13, Esc 27, letters 65…90), 0 for keys it has none for.
int VbKeyCode(const QKeyEvent& event);
// VB shift state: 1 Shift, 2 Ctrl, 4 Alt.
int VbShiftState(int qtModifiers);

} // namespace gridex
