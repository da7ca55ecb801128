/*
 * Turns Qt key codes and modifier flags into the numbers VB's key handlers compare against, and
 * tells modifier keys apart from keys that type or command.
 */
#include "platform/forms/KeyCodes.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace forms {

int VbKeyCode(int qtKey) {
    // Letters run in one block in both numberings: Qt::Key_C gives 65 + 2 = 67.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return vbKeyA + (qtKey - Qt::Key_A);
    // F1 to F12 also run in one block: Key_F5 gives 112 + 4 = 116. F13 and above give 0.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return vbKeyF1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: // Shift+Tab arrives as its own key in Qt
        return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vbKeyReturn;
    case Qt::Key_Escape:
        return vbKeyEscape;
    case Qt::Key_PageUp:
        return vbKeyPageUp;
    case Qt::Key_PageDown:
        return vbKeyPageDown;
    case Qt::Key_End:
        return vbKeyEnd;
    case Qt::Key_Home:
        return vbKeyHome;
    case Qt::Key_Left:
        return vbKeyLeft;
    case Qt::Key_Up:
        return vbKeyUp;
    case Qt::Key_Right:
        return vbKeyRight;
    case Qt::Key_Down:
        return vbKeyDown;
    case Qt::Key_Insert:
        return vbKeyInsert;
    case Qt::Key_Delete:
        return vbKeyDelete;
    default:
        // Any key not listed, digits included, gives 0.
        return 0;
    }
}

int VbShift(Qt::KeyboardModifiers modifiers) {
    // Each held modifier adds its bit: Shift with Ctrl gives 1 | 2 = 3. Meta adds nothing.
    int shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= vbShiftMask;
    if (modifiers & Qt::ControlModifier) shift |= vbCtrlMask;
    if (modifiers & Qt::AltModifier) shift |= vbAltMask;
    return shift;
}

VbKey VbKeyFromEvent(const QKeyEvent& event) {
    return {VbKeyCode(event.key()), VbShift(event.modifiers())};
}

int CurrentShift() {
    // The modifiers are read from the keyboard at the moment of the call, not from any event.
    return VbShift(QGuiApplication::queryKeyboardModifiers());
}

bool IsModifierKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    // Lock keys count as modifiers here, although they toggle a state.
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch: return true;
    default: return false;
    }
}

} // namespace forms
