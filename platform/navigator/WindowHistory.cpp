#include "platform/navigator/WindowHistory.h"

namespace navigator {

void WindowHistory::SetMax(int max) {
    max_ = max < 0 ? 0 : max;
    while (names_.size() > max_)
        names_.removeLast();
}

void WindowHistory::Touch(const QString& name) {
    if (name.isEmpty())
        return;
    Remove(name);
    names_.prepend(name);
    while (names_.size() > max_)
        names_.removeLast();
}

void WindowHistory::Remove(const QString& name) {
    for (int i = names_.size() - 1; i >= 0; --i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            names_.removeAt(i);
}

} // namespace navigator
