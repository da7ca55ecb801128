#include "platform/forms/XTabStrip.h"

#include "platform/vb/VbError.h"

#include <QTabBar>

namespace forms {

XTabStrip::XTabStrip(QTabBar* tabStrip, QObject* parent) : QObject(parent), tabStrip_(tabStrip) {}

QTabBar* XTabStrip::TabStrip() const { return tabStrip_; }

void XTabStrip::SetTabStrip(QTabBar* tabStrip) { tabStrip_ = tabStrip; }

int XTabStrip::Count() const { return tabStrip_ ? tabStrip_->count() : 0; }

void XTabStrip::Check(int index) const {
    if (index < 1 || index > Count())
        throw vb::VbError(35600, QStringLiteral("XTabStrip"), QStringLiteral("Index out of bounds"));
}

bool XTabStrip::Tag(int index) const {
    Check(index);
    return tabStrip_->tabData(index - 1).toBool();
}

void XTabStrip::SetTag(int index, bool tag) {
    Check(index);
    tabStrip_->setTabData(index - 1, tag);
}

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
