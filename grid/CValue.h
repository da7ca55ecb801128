#pragma once

#include <QString>
#include <memory>

// A key with a text value: the grid manager's tooltips and remembered row heights.
class CValue {
public:
    QString Value;
    QString Key;
};

using CValuePtr = std::shared_ptr<CValue>;
