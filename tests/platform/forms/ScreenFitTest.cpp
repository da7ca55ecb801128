#include "platform/forms/ScreenFit.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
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
