#pragma once

#include "grid/CFields.h"

#include <QString>
#include <memory>

// One in-memory row: its bound text (the value that identifies it) and its fields.
class CRow {
public:
    QString BoundText;
    CFields Fields;
};

using CRowPtr = std::shared_ptr<CRow>;
