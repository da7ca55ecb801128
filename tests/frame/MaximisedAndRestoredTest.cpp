#include "StartPageFixture.h"

#include "frame/frmPracownik.h"
#include "platform/forms/ScreenFit.h"
#include "support/CloseBox.h"
#include "support/Mouse.h"

#include <QApplication>
#include <QGroupBox>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace {

// A screen the program runs on: the main window opens as the program opens it there (maximised on
// 800 x 600), and is maximised and restored as the window manager does it, to the room the screen
// has and back.
struct Screen {
    int Width;
    int Height;
    bool StartsMaximised;
};

void PrintTo(const Screen& screen, std::ostream* os) { *os << screen.Width << "x" << screen.Height; }

const Screen Screens[] = {{800, 600, true}, {1024, 768, false}};

// What a person sees of a child window and where the keys go.
struct Seen {
    QRect Frame;            // the child window's frame in the area
    bool AreaScrolls;       // the area shows a scroll bar
    bool WindowScrolls;     // the window shows a scroll bar of its own
    QWidget* Focus;
};

class MaximisedAndRestored : public StartPage, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        StartPage::SetUp();
        admin = AddEmployee(QStringLiteral("Admin"), QString(), {1, 2, 3, 4});
        forms::ScreenFit::SetArea(QRect(0, 0, GetParam().Width, GetParam().Height));
    }

    void TearDown() override {
        StartPage::TearDown();
        forms::ScreenFit::SetArea(std::nullopt);
    }

    // The program started on the screen and the administrator logged on, the main window active.
    void StartOnTheScreen() {
        ASSERT_TRUE(Load());
        normal = window->size();
        if (GetParam().StartsMaximised)
            window->resize(Maximised());
        WaitForLogOn(*window, 5000);
        ASSERT_TRUE(window->XNavi->IsLoggedOn());
        navi = window->XNavi;
        area = window->MdiArea();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        LogOn(admin, QString());
        QTest::qWait(20);
    }

    // The inside of a window as large as the screen allows.
    QSize Maximised() const { return forms::ScreenFit::Room(window.get()); }

    // Maximised and restored, or restored and maximised again where it started maximised.
    void MaximiseAndRestore() {
        const QSize back = window->size();
        window->resize(GetParam().StartsMaximised ? normal : Maximised());
        QTest::qWait(20);
        window->resize(back);
        QTest::qWait(20);
    }

    static QMdiSubWindow* SubOf(const QWidget* form) { return qobject_cast<QMdiSubWindow*>(form->parentWidget()); }

    Seen Look(QWidget* form) const {
        QTest::qWait(20);
        bool windowScrolls = false;
        if (auto* scroll = form->findChild<QScrollArea*>(QStringLiteral("ScreenFitScroll")))
            windowScrolls = scroll->verticalScrollBar()->isVisible() || scroll->horizontalScrollBar()->isVisible();
        return {SubOf(form)->geometry(),
                area->verticalScrollBar()->isVisible() || area->horizontalScrollBar()->isVisible(), windowScrolls,
                QApplication::focusWidget()};
    }

    // The control lies whole within the area's visible part.
    void ExpectWhole(const QWidget* control) const {
        const QRect place(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
        EXPECT_TRUE(area->viewport()->rect().contains(place))
            << control->objectName().toStdString() << " at " << place.x() << "," << place.y() << " "
            << place.width() << "x" << place.height() << " in " << area->viewport()->width() << "x"
            << area->viewport()->height();
    }

    int admin = 0;
    QSize normal; // the main window as the program opens it, not maximised
};

std::string ScreenName(const ::testing::TestParamInfo<Screen>& info) {
    return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height);
}

// The start page fits the area with no scroll bar, its frames whole, also on a screen of 800 x 600;
// after the main window is maximised and restored it is as at a fresh start: the same place and
// size, the focus on the control it was on.
TEST_P(MaximisedAndRestored, TheStartPageIsAsAtAFreshStart) {
    ASSERT_NO_FATAL_FAILURE(StartOnTheScreen());
    QWidget* page = modActions::frmMainRef().Get();
    ASSERT_TRUE(page);
    const Seen fresh = Look(page);
    ASSERT_TRUE(fresh.Focus && page->isAncestorOf(fresh.Focus));
    EXPECT_FALSE(fresh.AreaScrolls);
    EXPECT_FALSE(fresh.WindowScrolls);
    for (const char* frame : {"fraObsluga", "fraAdmin", "fraMagazyn", "Frame1"})
        ExpectWhole(page->findChild<QGroupBox*>(QString::fromLatin1(frame)));

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        MaximiseAndRestore();
        const Seen now = Look(page);
        EXPECT_EQ(now.Frame, fresh.Frame);
        EXPECT_FALSE(now.AreaScrolls);
        EXPECT_EQ(now.WindowScrolls, fresh.WindowScrolls);
        EXPECT_EQ(now.Focus, fresh.Focus);
        for (const char* frame : {"fraObsluga", "fraAdmin", "fraMagazyn", "Frame1"})
            ExpectWhole(page->findChild<QGroupBox*>(QString::fromLatin1(frame)));
    }
}

// The staff window's controls fit the area: it shows them whole with no scroll bar beside or in it,
// nothing can be scrolled out of sight, at its opening and after the main window is maximised and
// restored, and the focus stays in the control the person was in.
TEST_P(MaximisedAndRestored, TheStaffWindowShowsWholeWithNoScrollBar) {
    ASSERT_NO_FATAL_FAILURE(StartOnTheScreen());
    QWidget* page = modActions::frmMainRef().Get();
    QPushButton* open = page->findChild<QPushButton*>(QStringLiteral("cmdPracownicy"));
    testsupport::mouse::Down(open, open->rect().center());
    testsupport::mouse::Up(open, open->rect().center());
    QTest::qWait(20);
    frmPracownik* staff = modActions::frmPracownikRef().Get();
    ASSERT_TRUE(staff);
    ASSERT_EQ(area->activeSubWindow(), SubOf(staff));
    QLineEdit* password = staff->findChild<QLineEdit*>(QStringLiteral("txtHaslo"));
    testsupport::mouse::Down(password, password->rect().center());
    testsupport::mouse::Up(password, password->rect().center());
    ASSERT_EQ(QApplication::focusWidget(), password);

    const auto expectFits = [&](const Seen& seen) {
        EXPECT_FALSE(seen.AreaScrolls);
        EXPECT_FALSE(seen.WindowScrolls);
        EXPECT_EQ(seen.Focus, password);
        for (const char* control : {"lblTytul", "txtIdentyfikator", "txtHaslo", "jgPrawa"})
            ExpectWhole(staff->findChild<QWidget*>(QString::fromLatin1(control)));
    };
    const Seen fresh = Look(staff);
    {
        SCOPED_TRACE("opened");
        expectFits(fresh);
    }
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        MaximiseAndRestore();
        const Seen now = Look(staff);
        expectFits(now);
        EXPECT_EQ(now.Frame, fresh.Frame);
    }
}

// A window maximised while the main window is maximised or restored, restored after, fits the area
// as it is then, as a window opened in it now does: not the size it had in the area before.
TEST_P(MaximisedAndRestored, AWindowRestoredAfterTheMainWindowChangedFitsTheAreaAsItIsThen) {
    ASSERT_NO_FATAL_FAILURE(StartOnTheScreen());
    const QSize started = window->size();
    const auto openItems = [&] {
        QPushButton* open = modActions::frmMainRef().Get()->findChild<QPushButton*>(QStringLiteral("cmdPrzedmioty"));
        testsupport::mouse::Down(open, open->rect().center());
        testsupport::mouse::Up(open, open->rect().center());
        QTest::qWait(20);
        return area->activeSubWindow();
    };
    window->resize(GetParam().StartsMaximised ? normal : Maximised());
    QTest::qWait(20);
    QMdiSubWindow* items = openItems();
    ASSERT_TRUE(items && items->widget());
    ASSERT_EQ(items->widget()->objectName(), QLatin1String("frmPrzedmioty"));
    testsupport::ClickTitleBarButton(items, QStyle::SC_TitleBarMaxButton);
    QTest::qWait(20);
    ASSERT_TRUE(items->isMaximized());
    window->resize(started);
    QTest::qWait(20);
    ASSERT_TRUE(testsupport::ClickMenuBarButton(window->menuBar(), QStyle::SC_MdiNormalButton));
    QTest::qWait(20);
    ASSERT_FALSE(items->isMaximized());
    const QSize restored = items->widget()->size();
    EXPECT_FALSE(area->verticalScrollBar()->isVisible() || area->horizontalScrollBar()->isVisible());

    navi->CloseChildForm(items->widget());
    QTest::qWait(20);
    QMdiSubWindow* opened = openItems();
    ASSERT_TRUE(opened && opened->widget() && !opened->isMaximized());
    EXPECT_EQ(restored, opened->widget()->size());
}

INSTANTIATE_TEST_SUITE_P(Screens, MaximisedAndRestored, ::testing::ValuesIn(Screens), ScreenName);

} // namespace
