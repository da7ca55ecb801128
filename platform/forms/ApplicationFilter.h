#pragma once

#include <QCoreApplication>
#include <QPointer>

namespace forms {

// Puts the one filter of its kind on the application, made by make the first time: it sees every
// event of the process before the filters installed earlier, and goes with the application.
// Returns whether this call made it.
template <class Filter, class Make>
bool InstallOnApplication(QPointer<Filter>& filter, Make make) {
    if (filter)
        return false;
    filter = make();
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
    return true;
}

} // namespace forms
