#pragma once

#include <QObject>
#include <QPointer>

class QTabBar;

namespace forms {

// The tab-strip companion a grid manager may be given: it names a tab bar of the owner window whose
// tabs carry a true/false tag (has this tab's list been read since the last change). Tabs count from 1.
class XTabStrip : public QObject {
    Q_OBJECT
public:
    explicit XTabStrip(QTabBar* tabStrip = nullptr, QObject* parent = nullptr);

    QTabBar* TabStrip() const;
    void SetTabStrip(QTabBar* tabStrip);

    int Count() const;
    // The tag of tab `index`; a tab never tagged reads false. Out of range throws VbError 35600.
    bool Tag(int index) const;
    void SetTag(int index, bool tag);
    // The selected tab, 0 when none.
    int SelectedIndex() const;
    void SetSelectedIndex(int index);
    void SetEnabled(bool enabled);

private:
    void Check(int index) const;

    QPointer<QTabBar> tabStrip_;
};

} // namespace forms
