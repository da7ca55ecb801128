#include "platform/navigator/XNavigator.h"

#include "platform/forms/ScreenFit.h"
#include "platform/navigator/XForm.h"

#include <QBoxLayout>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

// How the navigator places and sizes the child windows in its area.
namespace navigator {

namespace {
// On a child window fitted to the area: its design, the size the fit gave it and the area's size then.
const char* const DesignSize = "navigatorDesignSize";
const char* const FittedSize = "navigatorFittedSize";
const char* const FittedArea = "navigatorFittedArea";
} // namespace

void XNavigator::FitToForm(QMdiSubWindow* sub, const QSize& designed) {
    // A frame takes the size of its widget's hint, which a window placed by hand has not; the
    // window keeps the size it was given instead. One whose design does not fit the room from its
    // place to the area's far edges takes the room, its controls scrolling where it cannot be made
    // that small, so that no control lies beyond the area's edge, wherever the window stands.
    // A maximised window fills the area; the size fitted here is what it is restored to.
    if (sub->isMaximized())
        return;
    QWidget* form = sub->widget();
    // The frame's title bar and edges, which a frame not yet shown has not laid its widget into.
    QMargins edges = sub->contentsMargins();
    if (sub->layout())
        edges += sub->layout()->contentsMargins();
    const QSize frame = QSize(0, 0).grownBy(edges);
    const QSize room = mdiArea_->viewport()->size() - frame - QSize(sub->x(), sub->y());
    if (!room.isEmpty() && forms::ScreenFit::FitInto(form, designed, room)) {
        sub->resize(form->size() + frame);
    } else {
        QSize size = designed;
        if (form->minimumSize() != form->maximumSize())
            size = size.boundedTo(room).expandedTo(form->minimumSize());
        sub->resize(size + frame);
    }
    CoverToEdges(sub);
    sub->setProperty(DesignSize, designed);
    sub->setProperty(FittedSize, sub->size());
    sub->setProperty(FittedArea, mdiArea_->viewport()->size());
}

void XNavigator::NoteShownSize(QMdiSubWindow* sub) {
    // Showing a frame may lay it out to another size than the fit gave it; a maximised one keeps
    // the size it is restored to.
    if (sub->property(DesignSize).isValid() && !sub->isMaximized() && !sub->isMinimized())
        sub->setProperty(FittedSize, sub->size());
}

void XNavigator::CoverToEdges(QMdiSubWindow* sub) {
    // A window that cannot grow keeps to the top left corner of a larger frame (maximised too):
    // the room below it is the stretch's, not shared out above and below it.
    if (auto* box = qobject_cast<QBoxLayout*>(sub->layout()); box && sub->widget()) {
        const bool grows = sub->widget()->maximumSize() == QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (!grows && box->count() == 1)
            box->addStretch(1);
        else if (grows && box->count() > 1)
            delete box->takeAt(box->count() - 1);
    }
    // A window without border shows no edge where it ends: it covers the area from its place to the
    // far edges, its own controls at its design, so that nothing of the windows behind it shows
    // beside it as if it were its own. The start form lies under all of them as it is.
    if (!(sub->windowFlags() & Qt::FramelessWindowHint) || IsStartForm(sub->widget()) || sub->isMaximized())
        return;
    const QSize toEdges = mdiArea_->viewport()->size() - QSize(sub->x(), sub->y());
    if (sub->size() != sub->size().expandedTo(toEdges))
        sub->resize(sub->size().expandedTo(toEdges));
}

void XNavigator::RefitChildren() {
    for (QMdiSubWindow* sub : mdiArea_->subWindowList())
        RefitChild(sub);
}

void XNavigator::RefitChild(QMdiSubWindow* sub) {
    // A child window fitted to the area is fitted again whenever the area has another size than it
    // was fitted in (the main window maximised, restored or resized, the window restored after the
    // area changed under it), as if it opened in the area as it is now: it grows back towards its
    // design and drops its scroll bars in more room, and takes the room there is in less, so that
    // the area never scrolls to reach a window that fits it. One the person has sized since keeps
    // its size (the area scrolls for it), and so does a maximised one, which fills the area.
    const bool normal = !sub->isMaximized() && !sub->isMinimized();
    const bool asFitted = normal && sub->size() == sub->property(FittedSize).toSize();
    const QSize design = sub->property(DesignSize).toSize();
    if (asFitted && design.isValid() && sub->property(FittedArea).toSize() != mdiArea_->viewport()->size()) {
        FitToForm(sub, design);
        return;
    }
    CoverToEdges(sub);
    if (asFitted)
        sub->setProperty(FittedSize, sub->size());
}

void XNavigator::Cascade(QMdiSubWindow* sub) {
    // Each new child one title bar further down and right than the one before, from the top left
    // corner, starting again at the corner when the next would leave the upper half of the area.
    int others = 0;
    for (QMdiSubWindow* s : mdiArea_->subWindowList())
        if (s != sub && s->isVisible() && !(s->windowFlags() & Qt::FramelessWindowHint))
            ++others;
    const int step = qMax(1, sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub));
    const int slots = qMax(1, mdiArea_->viewport()->height() / 2 / step);
    const int offset = (others % slots) * step;
    sub->move(offset, offset);
}

void XNavigator::Arrange() {
    if (!mdiArea_)
        return;
    // Keep every child's top left corner inside the visible area.
    const QRect area = mdiArea_->viewport()->rect();
    for (QMdiSubWindow* sub : mdiArea_->subWindowList()) {
        QPoint p = sub->pos();
        p.setX(qBound(0, p.x(), qMax(0, area.width() - 40)));
        p.setY(qBound(0, p.y(), qMax(0, area.height() - 40)));
        if (p != sub->pos())
            sub->move(p);
    }
}

} // namespace navigator
