#include "DepositListFixture.h"

#include "frame/XMDIForm.h"
#include "platform/gridex/GridEXTableView.h"
#include "platform/navigator/XNavigator.h"
#include "support/CloseBox.h"
#include "support/Keyboard.h"
#include "support/Mouse.h"

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using namespace testsupport;

namespace {

// The child windows of the main window as a person opens, brings forward and closes them: the demo
// program with every right, its main window the active one.
class ChildWindows : public DepositList {
protected:
    enum Closing { F4, CtrlF4, CloseBox, Zamknij };
    // A window opened by a button of the start page and closed in a way.
    struct Opened {
        const char* name;
        const char* button;
        const char* window;
        Closing closing;
    };

    void StartActive() {
        for (int right : {1, 2, 3, 4})
            SetRight(1, right, 1);
        Start();
        LogOn(QString());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QWidget* StartPage() const { return modActions::frmMainRef().Get(); }
    QMdiSubWindow* StartSub() const { return SubOf(StartPage()); }

    QMdiSubWindow* SubOf(const QWidget* form) const {
        for (QMdiSubWindow* sub : area->subWindowList())
            if (sub->widget() == form)
                return sub;
        return nullptr;
    }

    static void Click(QWidget* control) {
        mouse::Down(control, control->rect().center());
        mouse::Up(control, control->rect().center());
        QTest::qWait(20);
    }

    // A button of the start page clicked: the window it opens, now the active one.
    QMdiSubWindow* OpenFromStartPage(const char* button) {
        Click(StartPage()->findChild<QPushButton*>(QString::fromLatin1(button)));
        return area->activeSubWindow();
    }

    void Close(QMdiSubWindow* sub, Closing how) {
        switch (how) {
        case F4: keyboard::Press(Qt::Key_F4); break;
        case CtrlF4: keyboard::Chord({Qt::Key_Control}, Qt::Key_F4); break;
        case CloseBox: ClickCloseBox(sub); break;
        case Zamknij: Click(window->cmdClose); break;
        }
        QTest::qWait(50);
    }

    // The deposit list opened by Ctrl+D, a row of it chosen and its grid holding the focus.
    void OpenListByKey() {
        keyboard::Chord({Qt::Key_Control}, Qt::Key_D);
        list = modActions::frmListaRef().Get();
        ASSERT_TRUE(list);
        grid = list->jgLista;
        ASSERT_EQ(area->activeSubWindow(), SubOf(list));
        Select(2);
        Click(grid->Table().viewport());
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &grid->Table(); }));
    }

    // The window fills the main window's area, its own window the whole of it.
    void ExpectFillsTheArea(QMdiSubWindow* sub, const char* name) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(sub);
        EXPECT_TRUE(sub->isMaximized());
        EXPECT_EQ(sub->geometry(), area->viewport()->rect());
        EXPECT_EQ(QRect(sub->widget()->mapTo(area->viewport(), QPoint(0, 0)), sub->widget()->size()),
                  area->viewport()->rect());
    }
};

TEST_F(ChildWindows, TheStartPageStaysWhateverClosedTheWindowBeforeIt) {
    const Opened rows[] = {
        {"Klienci, F4", "cmdKlient", "frmKlient", F4},
        {"Klienci, Ctrl+F4", "cmdKlient", "frmKlient", CtrlF4},
        {"Klienci, close box", "cmdKlient", "frmKlient", CloseBox},
        {"Klienci, Zamknij", "cmdKlient", "frmKlient", Zamknij},
        {"Pracownicy, F4", "cmdPracownicy", "frmPracownik", F4},
        {"Pracownicy, Ctrl+F4", "cmdPracownicy", "frmPracownik", CtrlF4},
        {"Pracownicy, Zamknij", "cmdPracownicy", "frmPracownik", Zamknij},
        {"the list, close box", "cmdLista", "frmLista", CloseBox},
    };
    ASSERT_NO_FATAL_FAILURE(StartActive());
    QWidget* page = StartPage();
    QMdiSubWindow* start = StartSub();
    ASSERT_TRUE(page && start);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QMdiSubWindow* opened = OpenFromStartPage(row.button);
        ASSERT_TRUE(opened && opened->widget());
        ASSERT_EQ(opened->widget()->objectName().toStdString(), row.window);
        EXPECT_TRUE(window->cmdClose->isEnabled());
        Close(opened, row.closing);
        ASSERT_TRUE(OpenWindows().isEmpty()) << OpenWindows().join(u',').toStdString();
        EXPECT_EQ(area->activeSubWindow(), start);
        EXPECT_EQ(navi->ActiveForm(), page);
        // The start page has no record form: "Zamknij" grey, and no way of closing closes it.
        EXPECT_FALSE(window->cmdClose->isEnabled());
        for (Closing again : {F4, CtrlF4, Zamknij})
            Close(start, again);
        QAction* own = nullptr; // "Okno" › "Velmora" (the menu is filled anew as it acts)
        for (QAction* item : window->mnuWindow->actions())
            if (item->property("formName").toString() == QLatin1String("frmMain"))
                own = item;
        ASSERT_TRUE(own);
        own->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(StartPage(), page);
        ASSERT_EQ(StartSub(), start);
        EXPECT_TRUE(start->isVisible() && page->isVisible());
        EXPECT_EQ(area->activeSubWindow(), start);
        EXPECT_FALSE(window->cmdClose->isEnabled());
    }
}

TEST_F(ChildWindows, ClosingAWindowBroughtForwardGivesBackTheListThePersonCameFrom) {
    enum Bringing { CtrlK, CalendarMenu };
    const struct {
        const char* name;
        const char* button;
        const char* window;
        Bringing bringing;
        Closing closing;
    } rows[] = {
        {"client window by Ctrl+K, F4", "cmdKlient", "frmKlient", CtrlK, F4},
        {"client window by Ctrl+K, close box", "cmdKlient", "frmKlient", CtrlK, CloseBox},
        {"calendar by the menu, close box", "cmdTerminy", "frmTerminy", CalendarMenu, CloseBox},
        {"calendar by the menu, Ctrl+F4", "cmdTerminy", "frmTerminy", CalendarMenu, CtrlF4},
    };
    ASSERT_NO_FATAL_FAILURE(StartActive());
    QStringList events;
    int next = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QMdiSubWindow* first = OpenFromStartPage(row.button);
        ASSERT_TRUE(first && first->widget());
        ASSERT_EQ(first->widget()->objectName().toStdString(), row.window);
        ASSERT_NO_FATAL_FAILURE(OpenListByKey());
        QObject::connect(list->Janus(), &CJanus::BeforeRefresh, [&events](bool&) { events << "refresh"; });
        if (row.bringing == CtrlK)
            keyboard::Chord({Qt::Key_Control}, Qt::Key_K);
        else
            window->mnuMerwasty[1]->trigger(); // "Terminy wizyt"
        QTest::qWait(20);
        ASSERT_EQ(area->activeSubWindow(), first);
        Close(first, row.closing);
        ASSERT_EQ(OpenWindows().join(u',').toStdString(), "frmLista");
        EXPECT_EQ(area->activeSubWindow(), SubOf(list));
        EXPECT_EQ(navi->ActiveForm(), list);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, &grid->Table()) << (focus ? focus->objectName().toStdString() : "none");

        // The list's keys act at once.
        ExpectNextListKeyActs(events, next);

        Close(SubOf(list), F4);
        ASSERT_TRUE(OpenWindows().isEmpty());
        ASSERT_EQ(area->activeSubWindow(), StartSub());
    }
}

TEST_F(ChildWindows, WhileOneIsMaximisedEveryWindowShownOrBroughtForwardIsMaximisedAndFillsTheArea) {
    ASSERT_NO_FATAL_FAILURE(StartActive());
    // Room for the staff window beside the start page, as on a screen of 1024 x 768.
    window->resize(1100, 860);
    QTest::qWait(20);
    ASSERT_NO_FATAL_FAILURE(OpenListByKey());
    QMdiSubWindow* contracts = SubOf(list);
    EXPECT_FALSE(contracts->isMaximized());
    ClickTitleBarButton(contracts, QStyle::SC_TitleBarMaxButton);
    ExpectFillsTheArea(contracts, "the list maximised by its button");

    keyboard::Chord({Qt::Key_Control}, Qt::Key_L);
    QMdiSubWindow* items = area->activeSubWindow();
    ASSERT_TRUE(items && items != contracts);
    ASSERT_EQ(items->widget()->objectName(), QLatin1String("frmPrzedmioty"));
    ExpectFillsTheArea(items, "stored items opened");

    keyboard::Chord({Qt::Key_Control}, Qt::Key_D);
    ASSERT_EQ(area->activeSubWindow(), contracts);
    ExpectFillsTheArea(contracts, "the list brought forward");

    Close(contracts, CtrlF4);
    ASSERT_EQ(area->activeSubWindow(), items);
    ExpectFillsTheArea(items, "stored items after the list closed");

    // Its own buttons: restored, maximised again.
    items->showNormal();
    QTest::qWait(20);
    ASSERT_FALSE(items->isMaximized());
    EXPECT_NE(items->geometry(), area->viewport()->rect());
    ClickTitleBarButton(items, QStyle::SC_TitleBarMaxButton);
    ExpectFillsTheArea(items, "stored items maximised by its button");

    // A window of a fixed size fills the area too, with nothing of the windows behind it showing.
    window->mnuAdministracja[1]->trigger(); // "Pracownicy"
    QTest::qWait(20);
    QMdiSubWindow* staff = area->activeSubWindow();
    ASSERT_TRUE(staff && staff->widget());
    ASSERT_EQ(staff->widget()->objectName(), QLatin1String("frmPracownik"));
    EXPECT_TRUE(staff->isMaximized());
    EXPECT_EQ(staff->geometry(), area->viewport()->rect());
    const QRect own(staff->widget()->mapTo(area->viewport(), QPoint(0, 0)), staff->widget()->size());
    EXPECT_EQ(own.topLeft(), QPoint(0, 0)) << "the staff window keeps to the top left corner";
    const QRect beside(own.right() + 1, 0, area->viewport()->width() - own.right() - 1, own.height());
    ASSERT_FALSE(beside.isEmpty());
    const QImage shown = area->viewport()->grab().toImage();
    const QColor background = staff->palette().color(QPalette::Window);
    int others = 0;
    for (int y = beside.top(); y <= beside.bottom(); ++y)
        for (int x = beside.left(); x <= beside.right(); ++x)
            others += shown.pixelColor(x, y) != background;
    EXPECT_EQ(others, 0) << "pixels beside the staff window not of its background";

    Close(staff, F4);
    ASSERT_EQ(area->activeSubWindow(), items);
    ExpectFillsTheArea(items, "stored items after the staff window closed");
}

// Maximised by its title bar's button and restored by the menu bar's, a window keeps the focus in
// the control the person was in, whichever it is; closed after, it gives the focus back to the
// control it was opened from.
TEST_F(ChildWindows, MaximisedAndRestoredByItsButtonsAWindowKeepsTheFocus) {
    ASSERT_NO_FATAL_FAILURE(StartActive());
    QWidget* opener = QApplication::focusWidget();
    ASSERT_TRUE(opener && StartPage()->isAncestorOf(opener));
    keyboard::Chord({Qt::Key_Control}, Qt::Key_L);
    QMdiSubWindow* items = area->activeSubWindow();
    ASSERT_TRUE(items && items->widget());
    ASSERT_EQ(items->widget()->objectName(), QLatin1String("frmPrzedmioty"));
    QStringList visited;
    for (int round = 1; round <= 5; ++round) {
        QWidget* before = QApplication::focusWidget();
        ASSERT_TRUE(before && items->isAncestorOf(before));
        SCOPED_TRACE(before->objectName().toStdString());
        visited << before->objectName();
        ClickTitleBarButton(items, QStyle::SC_TitleBarMaxButton);
        QTest::qWait(20);
        ASSERT_TRUE(items->isMaximized());
        EXPECT_EQ(QApplication::focusWidget(), before) << "maximised";
        ASSERT_TRUE(ClickMenuBarButton(window->menuBar(), QStyle::SC_MdiNormalButton));
        QTest::qWait(20);
        ASSERT_FALSE(items->isMaximized());
        QWidget* after = QApplication::focusWidget();
        EXPECT_EQ(after, before) << "restored: " << (after ? after->objectName().toStdString() : "none");
        // On to the next control, as the person goes.
        keyboard::Press(Qt::Key_Tab);
    }
    EXPECT_EQ(visited.removeDuplicates(), 0) << visited.join(u',').toStdString();
    Close(items, F4);
    EXPECT_EQ(area->activeSubWindow(), StartSub());
    EXPECT_EQ(QApplication::focusWidget(), opener);
}

} // namespace

// Each window "Okno" lists, closed since, opens again when chosen there: as its own action opens it,
// active, and once.
TEST_F(ChildWindows, AWindowClosedOpensAgainWhenChosenInTheWindowMenu) {
    const Opened rows[] = {
        {"the calendar, Ctrl+F4", "cmdTerminy", "frmTerminy", CtrlF4},
        {"the calendar, close box", "cmdTerminy", "frmTerminy", CloseBox},
        {"the client window, F4", "cmdKlient", "frmKlient", F4},
        {"the staff window, Zamknij", "cmdPracownicy", "frmPracownik", Zamknij},
        {"the deposit list, F4", "cmdLista", "frmLista", F4},
    };
    ASSERT_NO_FATAL_FAILURE(StartActive());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QMdiSubWindow* opened = OpenFromStartPage(row.button);
        ASSERT_TRUE(opened && opened->widget());
        ASSERT_EQ(opened->widget()->objectName().toStdString(), row.window);
        const QString caption = opened->widget()->windowTitle();
        Close(opened, row.closing);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(OpenWindows().isEmpty()) << OpenWindows().join(u',').toStdString();
        // Chosen as a person chooses it: the item that names the window by its caption.
        QAction* item = nullptr;
        for (QAction* each : window->mnuWindow->actions())
            if (each->text().endsWith(u' ' + caption) && each->isVisible() && each->isEnabled())
                item = each;
        ASSERT_TRUE(item) << "not listed";
        item->trigger();
        QTest::qWait(20);
        EXPECT_EQ(OpenWindows().join(u',').toStdString(), row.window);
        QMdiSubWindow* active = area->activeSubWindow();
        ASSERT_TRUE(active && active->widget());
        EXPECT_EQ(active->widget()->objectName().toStdString(), row.window);
        EXPECT_TRUE(active->isVisible() && active->widget()->isVisible());
        EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
        Close(active, F4);
        ASSERT_TRUE(OpenWindows().isEmpty());
    }
}
