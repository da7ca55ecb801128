/*
 * Keeps window names newest first, one entry per name whatever its case, at most max_ long, with a
 * caption stored under each lower-cased name.
 */
#include "platform/navigator/WindowHistory.h"

namespace navigator {

void WindowHistory::SetMax(int max) {
    max_ = max < 0 ? 0 : max;
    while (names_.size() > max_)
        names_.removeLast();
}

void WindowHistory::Touch(const QString& name, const QString& caption) {
    if (name.isEmpty())
        return;
    // Removing first moves a listed name to the front: touching "MAIN" after "Main" leaves one
    // entry, "MAIN".
    Remove(name);
    names_.prepend(name);
    if (!caption.isEmpty())
        captions_.insert(name.toLower(), caption);
    while (names_.size() > max_)
        names_.removeLast();
}

QString WindowHistory::Caption(const QString& name) const { return captions_.value(name.toLower(), name); }

void WindowHistory::Remove(const QString& name) {
    for (int i = names_.size() - 1; i >= 0; --i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            names_.removeAt(i);
}

} // namespace navigator
