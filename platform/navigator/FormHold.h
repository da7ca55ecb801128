#pragma once

class QWidget;

namespace navigator {

// A window whose object a program-wide reference holds: unloading it keeps the object, with its
// state, so that it can be shown again; any other window is destroyed when it unloads.
void HoldForm(QWidget* form, bool held);
bool IsHeld(const QWidget* form);

} // namespace navigator
