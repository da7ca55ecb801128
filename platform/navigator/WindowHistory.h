#pragma once

#include <QStringList>

namespace navigator {

// The names of the windows most recently activated, newest first, at most Max of them.
class WindowHistory {
public:
    explicit WindowHistory(int max = 5) : max_(max) {}
    void SetMax(int max);
    int Max() const { return max_; }
    void Touch(const QString& name);
    void Remove(const QString& name);
    const QStringList& Names() const { return names_; }

private:
    int max_;
    QStringList names_;
};

} // namespace navigator
