#pragma once

#include <QHash>
#include <QStringList>

namespace navigator {

// The names of the windows most recently activated, newest first, at most Max of them, with the
// caption each had when it was last activated.
class WindowHistory {
public:
    explicit WindowHistory(int max = 5) : max_(max) {}
    void SetMax(int max);
    int Max() const { return max_; }
    void Touch(const QString& name, const QString& caption = QString());
    // The caption remembered for a name; the name itself when it had none.
    QString Caption(const QString& name) const;
    void Remove(const QString& name);
    const QStringList& Names() const { return names_; }

private:
    int max_;
    QStringList names_;
    QHash<QString, QString> captions_; // by name in lower case
};

} // namespace navigator
