#include "platform/forms/ScreenFit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace forms {
namespace {

std::optional<QRect>& AreaSet() {
    static std::optional<QRect> area;
    return area;
}

const char* const ScrollName = "ScreenFitScroll";

} // namespace

QRect ScreenFit::Area() {
    if (AreaSet()) return *AreaSet();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void ScreenFit::SetArea(const std::optional<QRect>& area) {
    AreaSet() = area;
}

QMargins ScreenFit::Frame(QWidget* window) {
    // A window manager tells its frame only once it has framed the window; a window made for asking
    // before then would be placed by its inside, its title bar above the place given. Until it
    // tells, room for a title bar and an edge as wide as a child window's on the other sides.
    QMargins frame = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    const int edge = window->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
    return {std::max(frame.left(), edge),
            std::max(frame.top(), window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window)),
            std::max(frame.right(), edge), std::max(frame.bottom(), edge)};
}

QSize ScreenFit::Room(QWidget* window) {
    return Area().size().shrunkBy(Frame(window));
}

void ScreenFit::Fit(QWidget* window) {
    // A maximised window is the window system's to fit.
    if (!window || Area().isEmpty() || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    // The size showing it would give it.
    if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    if (FitInto(window, window->size(), Room(window))) Centre(window);
}

QSize ScreenFit::Scrolled(QWidget* scroll, const QSize& design, const QSize& room) {
    // Where one way scrolls, its scroll bar takes room from the other, which is given it where
    // there is: a window that scrolls down only does not scroll across too.
    const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    QSize size = design;
    if (design.height() > room.height())
        size.rwidth() += bar;
    if (design.width() > room.width())
        size.rheight() += bar;
    return size.boundedTo(room);
}

bool ScreenFit::FitInto(QWidget* window, QSize design, const QSize& room) {
    // Fitted before, elsewhere: the room of its new place.
    if (auto* scroll = window->findChild<QScrollArea*>(QLatin1String(ScrollName), Qt::FindDirectChildrenOnly)) {
        window->resize(Scrolled(scroll, design.expandedTo(scroll->widget()->minimumSize()), room));
        return true;
    }
    const auto fits = [&room](const QSize& size) {
        return size.width() <= room.width() && size.height() <= room.height();
    };
    QLayout* layout = window->layout();
    QSize least = window->minimumSize();
    if (layout) least = least.expandedTo(layout->minimumSize());
    design = design.expandedTo(least);
    if (fits(design)) return false;
    if (fits(least)) { // a window that may be smaller is
        window->resize(design.boundedTo(room));
        return true;
    }

    // The controls keep their design in a widget of the design's size, which the scroll area shows.
    // Moving a control takes the focus from it and puts it last in the tab order: they move in their
    // tab order, keep the order they lie over one another in, and the focus goes back.
    const QPointer<QWidget> focus = window->focusWidget();
    const QWidgetList stacked = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    auto* content = new QWidget;
    if (layout) content->setLayout(layout); // the laid-out controls go with their layout
    for (QWidget* child : InTabOrder(window, stacked))
        if (!child->isWindow()) {
            const QRect place = child->geometry();
            child->setParent(content);
            child->setGeometry(place);
        }
    for (QWidget* child : stacked)
        if (child->parentWidget() == content) child->raise();
    content->setMinimumSize(least);
    auto* scroll = new QScrollArea(window);
    scroll->setObjectName(QLatin1String(ScrollName));
    scroll->setFrameShape(QFrame::NoFrame);
    // It only holds the controls: the window's first control takes the focus, not the holder.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto* fill = new QVBoxLayout(window);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(scroll);
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

    window->resize(Scrolled(scroll, design, room));
    ShowFocused(scroll);
    if (focus) focus->setFocus(Qt::OtherFocusReason);
    return true;
}

QWidgetList ScreenFit::InTabOrder(QWidget* window, const QWidgetList& children) {
    // Each control in the order the first of its own comes in the window's tab order.
    QWidgetList ordered;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        QWidget* child = w;
        while (child->parentWidget() && child->parentWidget() != window)
            child = child->parentWidget();
        if (child->parentWidget() == window && children.contains(child) && !ordered.contains(child))
            ordered << child;
    }
    for (QWidget* child : children)
        if (!ordered.contains(child)) ordered << child;
    return ordered;
}

void ScreenFit::ShowFocused(QScrollArea* scroll) {
    // The control that takes the focus, as the window opens or by a key, is scrolled into view; one
    // the mouse gives it to is where the person clicked and stays there.
    QObject::connect(qApp, &QApplication::focusChanged, scroll, [scroll](QWidget*, QWidget* now) {
        if (!now || !scroll->widget()->isAncestorOf(now) || QGuiApplication::mouseButtons() != Qt::NoButton)
            return;
        // After the window has laid out what it shows.
        QTimer::singleShot(0, scroll, [scroll, control = QPointer<QWidget>(now)] {
            if (!control || !control->hasFocus()) return;
            // The whole control, not only its caret; one larger than the view from its top left.
            const QRect place(control->mapTo(scroll->widget(), QPoint(0, 0)), control->size());
            scroll->ensureVisible(place.center().x(), place.center().y(), place.width() / 2 + 1,
                                  place.height() / 2 + 1);
        });
    });
}

void ScreenFit::Centre(QWidget* window) {
    const QRect area = Area();
    const QSize outer = window->size().grownBy(Frame(window));
    // One larger than the area (a minimum it cannot go below) keeps its title bar on the screen.
    window->move(area.x() + std::max(0, (area.width() - outer.width()) / 2),
                 area.y() + std::max(0, (area.height() - outer.height()) / 2));
}

} // namespace forms
