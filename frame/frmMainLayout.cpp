// The start page across the main window's area: its design where the area is as wide, its title
// and frames narrowed alike where it is narrower (a screen of 800 x 600), so that the frames show
// whole side by side instead of the area scrolling to the right one's edge.
#include "frame/frmMain.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <algorithm>
#include <cmath>

void frmMain::NoteDesign() {
    designWidth_ = width();
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        auto* frame = qobject_cast<QGroupBox*>(child);
        if (!frame && !qobject_cast<QLabel*>(child))
            continue;
        design_.append({child, child->geometry()});
        if (frame)
            for (QLabel* label : frame->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
                design_.append({label, label->geometry(), frame->width()});
    }
    leastWidth_ = LeastWidth();
    setMinimumWidth(leastWidth_);
}

int frmMain::LeastWidth() const {
    // A frame narrows as the page does; its labels give up as much as it does, and keep their room
    // to its edge; its other controls keep their places and their room to its edge, as wide as the
    // room on their left.
    double scale = 0;
    for (QGroupBox* frame : findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QWidgetList controls = frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        int inset = frame->width();
        for (const QWidget* control : controls)
            inset = std::min(inset, control->x());
        int needs = 0;
        for (const QWidget* control : controls) {
            if (const auto* label = qobject_cast<const QLabel*>(control))
                needs = std::max(needs, frame->width() - label->width() +
                                            label->fontMetrics().size(0, label->text()).width());
            else
                needs = std::max(needs, control->x() + control->width() + inset);
        }
        scale = std::max(scale, double(needs) / frame->width());
    }
    return std::min(designWidth_, int(std::ceil(designWidth_ * scale)));
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceAcross();
}

void frmMain::PlaceAcross() {
    if (designWidth_ <= 0)
        return;
    // Where the area is narrower still, the page's controls scroll in a holder of their least width.
    const double scale = double(std::clamp(width(), leastWidth_, designWidth_)) / designWidth_;
    for (const Placed& placed : design_) {
        if (!placed.Control)
            continue;
        QRect place = placed.Place;
        if (placed.FrameWidth > 0) {
            place.setWidth(place.width() - (placed.FrameWidth - placed.Control->parentWidget()->width()));
        } else {
            const int left = int(std::lround(place.x() * scale));
            place = QRect(left, place.y(), int(std::lround((place.x() + place.width()) * scale)) - left, place.height());
        }
        placed.Control->setGeometry(place);
    }
}
