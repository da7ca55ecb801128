#pragma once

#include "grid/CRow.h"

// New CField objects with the same DBType, Name, Required and Value, added under their names in order.
CFields CopyFields(const CFields& source);

// A new row with the source's BoundText and a copy of its fields; it shares no CField with the source.
CRowPtr CopyRow(const CRow& source);
