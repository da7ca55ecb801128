// The grid's hotkeys come with the key table work; a list reacts to no key of its own yet.
#include "grid/CJanus.h"

void CJanus::m_Janus_KeyDown(qint16& /*KeyCode*/, qint16& /*Shift*/) {}

void CJanus::cmdOK_Click() {}

void CJanus::cmdCancel_Click() {}
