#pragma once

#include "deposits/DesignColumns.h"

#include <span>

// The design columns of a contract's positions grid, shared by the intake-edit and release dialogs.
std::span<const DesignColumn> PositionColumns();
