#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

// One column total of a grid manager: the column's key, the window's text box that shows it, the
// last total.
class CJanusSum {
public:
    QString Key;
    QPointer<QWidget> txt;
    double Value = 0;
};

using CJanusSumPtr = std::shared_ptr<CJanusSum>;
