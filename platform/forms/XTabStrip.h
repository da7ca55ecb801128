#pragma once

#include <QObject>
#include <QPointer>

class QEvent;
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
    // The name of the tab bar on its window.
    QString TabStripName() const;
    // A click on tab `index`: the tab is selected, then BeforeClick is raised; a refusal puts the
    // previous tab back unless the handler chose another one itself.
    void Click(int index);

Q_SIGNALS:
    // Raised when a click chose a tab, with that tab selected; Cancel refuses the change.
    void BeforeClick(bool& Cancel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Check(int index) const;

    QPointer<QTabBar> tabStrip_;
};

} // namespace forms
