#pragma once

#include <QApplication>
#include <QCursor>

namespace forms {

// The hourglass mouse pointer (11) while it lives; the default pointer (0) again on every way out.
class Hourglass {
public:
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

} // namespace forms
