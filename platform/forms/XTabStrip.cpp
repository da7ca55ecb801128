/*
 * Wraps a QTabBar with one-based tab indexes, a true/false tag per tab stored as tab data, and a
 * cancellable click. It filters the bar's mouse presses and turns a left press on another tab into
 * Click. Click selects the tab first and then emits BeforeClick. The bar is held through a
 * QPointer, so members that check tabStrip_ cope with a destroyed bar.
 */
#include "platform/forms/XTabStrip.h"

#include "platform/vb/VbError.h"

#include <QMouseEvent>
#include <QTabBar>

namespace forms {

XTabStrip::XTabStrip(QTabBar* tabStrip, QObject* parent) : QObject(parent) { SetTabStrip(tabStrip); }

QTabBar* XTabStrip::TabStrip() const { return tabStrip_; }

void XTabStrip::SetTabStrip(QTabBar* tabStrip) {
    // The filter moves with the bar, so the old bar stops reporting presses to this object.
    if (tabStrip_)
        tabStrip_->removeEventFilter(this);
    tabStrip_ = tabStrip;
    if (tabStrip_)
        tabStrip_->installEventFilter(this);
}

QString XTabStrip::TabStripName() const { return tabStrip_ ? tabStrip_->objectName() : QString(); }

void XTabStrip::Click(int index) {
    Check(index);
    // previous is one-based and is 0 when nothing was selected, which leaves nothing to restore.
    const int previous = SelectedIndex();
    tabStrip_->setCurrentIndex(index - 1);
    bool cancel = false;
    Q_EMIT BeforeClick(cancel);
    // tabStrip_ is checked again because a handler may have destroyed the bar. The previous tab
    // comes back only while the clicked one is still selected, so a handler's own choice stands.
    if (cancel && tabStrip_ && SelectedIndex() == index && previous > 0)
        tabStrip_->setCurrentIndex(previous - 1);
}

// A press on another tab becomes a Click, so that BeforeClick can refuse it.
bool XTabStrip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tabStrip_ && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // tabAt gives -1 off any tab. Other buttons, presses off the tabs and presses on the
        // current tab go to the bar as usual.
        const int index = tabStrip_->tabAt(press->position().toPoint());
        if (press->button() == Qt::LeftButton && index >= 0 && index != tabStrip_->currentIndex()) {
            Click(index + 1);
            // The press is consumed so the bar does not switch tabs itself, bypassing BeforeClick.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

int XTabStrip::Count() const { return tabStrip_ ? tabStrip_->count() : 0; }

void XTabStrip::Check(int index) const {
    // Also throws when no bar is set, since Count is then 0.
    if (index < 1 || index > Count())
        throw vb::VbError(35600, QStringLiteral("XTabStrip"));
}

bool XTabStrip::Tag(int index) const {
    Check(index);
    // Tab data that was never set is an invalid QVariant, whose toBool is false.
    return tabStrip_->tabData(index - 1).toBool();
}

void XTabStrip::SetTag(int index, bool tag) {
    Check(index);
    tabStrip_->setTabData(index - 1, tag);
}

// currentIndex is -1 for an empty bar, giving 0.
int XTabStrip::SelectedIndex() const { return tabStrip_ ? tabStrip_->currentIndex() + 1 : 0; }

void XTabStrip::SetSelectedIndex(int index) {
    Check(index);
    tabStrip_->setCurrentIndex(index - 1);
}

void XTabStrip::SetEnabled(bool enabled) {
    if (tabStrip_)
        tabStrip_->setEnabled(enabled);
}

} // namespace forms
