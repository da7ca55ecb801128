#include "platform/forms/ScreenFit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A window whose controls stand where its design puts them, 600 x 400.
struct PlacedWindow {
    QWidget Window;
    QPushButton* Bottom = new QPushButton(QStringLiteral("Dół"), &Window);

    PlacedWindow() {
        Window.setMinimumSize(600, 400);
        Window.resize(600, 400);
        Bottom->setGeometry(20, 370, 200, 25);
    }
    QScrollArea* Scroll() { return Window.findChild<QScrollArea*>(QStringLiteral("ScreenFitScroll")); }
};

} // namespace

// A window larger than the area, its frame included, is placed from the area's top left corner:
// its title bar never stands above the screen's top, nor its left edge beyond the screen's.
TEST(ScreenFit, ALargerWindowKeepsItsTitleBarOnTheScreen) {
    for (const QRect area : {QRect(0, 0, 800, 600), QRect(100, 40, 800, 600)}) {
        forms::ScreenFit::SetArea(area);
        QWidget window;
        window.resize(820, 600);
        forms::ScreenFit::Centre(&window);
        EXPECT_EQ(window.pos(), area.topLeft()) << area.x();
        window.resize(400, 300);
        forms::ScreenFit::Centre(&window);
        EXPECT_GT(window.x(), area.x());
        EXPECT_GT(window.y(), area.y());
    }
    forms::ScreenFit::SetArea(std::nullopt);
}

// Too low for its room, the window scrolls down only: it takes the scroll bar's width beside its
// design where the room has it. Fitted again in more room, it shows its whole design.
TEST(ScreenFit, AWindowScrollsOnlyWhereItMustAndGrowsBackInMoreRoom) {
    PlacedWindow placed;
    const int bar = placed.Window.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    ASSERT_TRUE(forms::ScreenFit::FitInto(&placed.Window, QSize(600, 400), QSize(800, 300)));
    ASSERT_TRUE(placed.Scroll());
    EXPECT_EQ(placed.Window.size(), QSize(600 + bar, 300));
    placed.Window.show();
    QApplication::processEvents();
    EXPECT_TRUE(placed.Scroll()->verticalScrollBar()->isVisible());
    EXPECT_FALSE(placed.Scroll()->horizontalScrollBar()->isVisible());

    EXPECT_TRUE(forms::ScreenFit::FitInto(&placed.Window, QSize(600, 400), QSize(800, 500)));
    EXPECT_EQ(placed.Window.size(), QSize(600, 400));
    QApplication::processEvents();
    EXPECT_FALSE(placed.Scroll()->verticalScrollBar()->isVisible());
    EXPECT_EQ(placed.Bottom->mapTo(&placed.Window, QPoint(0, 0)), QPoint(20, 370));
}

// Moved into a scroll area, the controls keep the window's tab order, how they lie over one another
// and the control the focus was given: the window opens in it, scrolled into view.
TEST(ScreenFit, AScrolledWindowKeepsItsTabOrderAndOpensInItsFocusedControlShown) {
    PlacedWindow placed;
    auto* top = new QLineEdit(&placed.Window);
    top->setGeometry(20, 20, 200, 25);
    auto* low = new QLineEdit(&placed.Window);
    low->setGeometry(20, 340, 200, 25);
    QWidget::setTabOrder(low, top); // the tab order is not the order they were made in
    const auto inTabOrder = [&] {
        QWidgetList order;
        for (QWidget* w = placed.Window.nextInFocusChain(); w != &placed.Window; w = w->nextInFocusChain())
            if (w == top || w == low || w == placed.Bottom)
                order << w;
        return order;
    };
    const auto stacked = [&] {
        QWidgetList order;
        for (QObject* child : placed.Bottom->parentWidget()->children())
            if (child == top || child == low || child == placed.Bottom)
                order << static_cast<QWidget*>(child);
        return order;
    };
    const QWidgetList tabOrder = inTabOrder();
    const QWidgetList stacking = stacked();
    ASSERT_EQ(tabOrder, (QWidgetList{placed.Bottom, low, top}));
    ASSERT_EQ(stacking, (QWidgetList{placed.Bottom, top, low}));
    low->setFocus();

    ASSERT_TRUE(forms::ScreenFit::FitInto(&placed.Window, QSize(600, 400), QSize(800, 200)));
    ASSERT_TRUE(placed.Scroll());
    EXPECT_EQ(inTabOrder(), tabOrder);
    EXPECT_EQ(stacked(), stacking);
    placed.Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&placed.Window));
    EXPECT_EQ(QApplication::focusWidget(), low);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return QRect(-placed.Scroll()->widget()->pos(), placed.Scroll()->viewport()->size())
            .contains(QRect(low->pos(), low->size()));
    }, 500)) << "view from " << placed.Scroll()->verticalScrollBar()->value();
}
