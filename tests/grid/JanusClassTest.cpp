// The grid manager as a whole: construction, the owning window's resizing and unload, and the
// shared context menu owned by one list at a time.

#include "JanusFixture.h"
#include "MainWindowFixture.h"

#include "frame/XMDIForm.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

namespace {

using JanusMainWindow = WithMainWindow<JanusTest>;

} // namespace

TEST(JanusClass, ANewInstanceHasItsDefaultsAndTwelveTooltips) {
    // CJanus reads these program-wide defaults when it is built, so they are set first;
    // ResetProgramValues at the end keeps later tests from seeing them.
    MainModule::DefSelectDialog = 1;
    MainModule::DefJanusAutoDefaultLayout = true;
    MainModule::DefMatchingType = 1;
    CJanus janus;
    EXPECT_EQ(janus.SelectDialog, 1);
    EXPECT_TRUE(janus.JanusAutoDefaultLayout);
    EXPECT_EQ(janus.MatchingType, 1);
    EXPECT_TRUE(janus.AllowCustomize);
    EXPECT_TRUE(janus.AllowEditRowColChange);
    EXPECT_TRUE(janus.NoDataVisible);
    EXPECT_FALSE(janus.AllowAddNew || janus.AllowDelete || janus.AllowEdit || janus.ReadOnly || janus.UnBoundMode);
    EXPECT_EQ(janus.FilterMode(), 0);
    EXPECT_EQ(janus.Mode(), 0);
    EXPECT_EQ(janus.ODBCRecordset(), nullptr);
    QStringList tips;
    for (const CValuePtr& tip : janus.ToolTips())
        tips << tip->Key + QStringLiteral("=") + tip->Value;
    // The twelve tooltips come in a fixed order, each shown as key=text.
    EXPECT_EQ(tips, (QStringList{"ok=Zatwierdź zmiany", "cancel=Anuluj zmiany", "new=Nowy element",
                                 "edit=Edycja listy", "del=Usuń bieżący element na liście", "refresh=Odśwież listę",
                                 "print=Drukuj listę ...", "export=Eksportuj zawartość listy do pliku ...",
                                 "filter=Filtruj listę ...", "customize=Dostosuj kolumny listy ...",
                                 "open=Otwórz ...", "table=Zmień widok"}));
    MainModule::ResetProgramValues();
}

TEST_F(JanusTest, TheContainerStepStretchesTheGridAndItsToolbar) {
    struct Case {
        bool horizontal;
        bool vertical;
        bool sum;
        QSize grid;
    };
    // The window is resized to 400x400 with the grid at x=8, y=33, sized 500x300. The expected
    // sizes are: horizontal stretch gives width 392 with height kept at 300; vertical stretch
    // gives height 367 with width kept at 500; with the 20-pixel sum box, 20 less, which is 347.
    for (const Case c : {Case{true, false, false, {392, 300}}, Case{false, true, false, {500, 367}},
                         Case{false, true, true, {500, 347}}}) {
        List& list = NewList();
        auto* toolbar = new QToolBar(list.Window.get());
        toolbar->setGeometry(8, 0, 100, 30);
        list.Grid->setGeometry(8, 33, 500, 300);
        // The toolbar is passed to Init so that the horizontal stretch can widen it along with the
        // grid.
        list.Janus->Init(list.Grid, nullptr, QString(), false, false, toolbar);
        if (c.sum) {
            auto* box = new QLineEdit(list.Window.get());
            box->resize(100, 20);
            list.Janus->AddSum(QStringLiteral("numer"), box);
        }
        list.Janus->SetAutoResize(true);
        list.Janus->AutoHResize = c.horizontal;
        list.Janus->AutoVResize = c.vertical;
        list.Window->show();
        list.Window->resize(400, 400);
        // Processing events lets the resize reach the manager before any size is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(list.Grid->size(), c.grid);
        if (c.horizontal) {
            EXPECT_EQ(toolbar->width(), 392);
        }
        list.Window->hide();
    }
}

TEST_F(JanusMainWindow, UnloadingAWindowInEditModeGivesTheMainNavigationBack) {
    List& list = NewList();
    auto* form = new navigator::XForm(list.Window.get());
    form->SetData(new navigator::Data(list.Window.get()));
    list.Janus->Init(list.Grid, form);
    list.Janus->SetToolbarMode(1);
    // Edit mode in a window with a navigator form shows the main window's tlbHide and disables
    // closing and the Window menu.
    EXPECT_TRUE(main->tlbHide->isVisibleTo(main.get()));
    EXPECT_FALSE(main->cmdClose->isEnabled());
    EXPECT_FALSE(main->mnuWindow->menuAction()->isEnabled());
    int unloads = 0;
    QObject::connect(list.Janus.get(), &CJanus::Unload, [&] { ++unloads; });

    // release hands the window to Qt, and flushing DeferredDelete destroys it at once, which runs
    // the unload path exactly once.
    list.Window.release()->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(main->tlbHide->isVisibleTo(main.get()));
    EXPECT_TRUE(main->cmdClose->isEnabled());
    // (The hidden "Przejdź do ..." menu reads disabled in Qt whatever its setting.)
    for (QMenu* menu : {main->mnuEditPopup, main->mnuRecPopup, main->mnuWindow})
        EXPECT_TRUE(menu->menuAction()->isEnabled()) << menu->objectName().toStdString();
    // After the unload the manager holds neither its grid nor its form.
    EXPECT_EQ(list.Janus->Grid(), nullptr);
    EXPECT_EQ(list.Janus->XForm, nullptr);
}

TEST_F(JanusMainWindow, OnlyTheListThatOpenedTheContextMenuActsOnItsItems) {
    List& a = OpenList(QStringLiteral("SELECT * FROM KLIENCI"), QStringLiteral("jgA"));
    List& b = OpenList(QStringLiteral("SELECT * FROM MERWASTY"), QStringLiteral("jgB"));
    int refreshedA = 0, refreshedB = 0;
    QObject::connect(a.Janus.get(), &CJanus::AfterRefresh, [&] { ++refreshedA; });
    QObject::connect(b.Janus.get(), &CJanus::AfterRefresh, [&] { ++refreshedB; });

    // The popup opened by b's right click ends in a refresh of b alone, and b's open-popup flag is
    // cleared once the menu is done.
    Q_EMIT b.Grid->MouseUp(Qt::RightButton, 0, 5, 5);
    EXPECT_EQ(refreshedA, 0);
    EXPECT_EQ(refreshedB, 1);
    EXPECT_FALSE(b.Janus->States().m_PopupOpen);

    // A left click shows nothing; a choice outside any popup reaches no list.
    Q_EMIT a.Grid->MouseUp(Qt::LeftButton, 0, 5, 5);
    // Triggering the refresh item while no popup is open must reach neither list, so the total
    // stays at b's single refresh.
    main->mnuContext->findChild<QAction*>(QStringLiteral("mnuRefresh"))->trigger();
    EXPECT_EQ(refreshedA + refreshedB, 1);

    // After its window was unloaded a list no longer reacts to the menu of another list.
    b.Janus->Form_Unload();
    // Names the item the next popup picks: the first custom menu item.
    choice = QStringLiteral("mnuContext1");
    int itemsA = 0, itemsB = 0;
    QObject::connect(a.Janus.get(), &CJanus::MenuItem1Click, [&] { ++itemsA; });
    QObject::connect(b.Janus.get(), &CJanus::MenuItem1Click, [&] { ++itemsB; });
    Q_EMIT a.Grid->MouseUp(Qt::RightButton, 0, 5, 5);
    EXPECT_EQ(itemsA, 1);
    EXPECT_EQ(itemsB, 0);
}

TEST_F(JanusMainWindow, ABeforePopupHandlerKeepsTheMenuClosed) {
    List& list = OpenList(QStringLiteral("SELECT * FROM KLIENCI"));
    int refreshed = 0;
    QObject::connect(list.Janus.get(), &CJanus::AfterRefresh, [&] { ++refreshed; });
    // Setting cancel in BeforePopup stops the menu from opening, so its refresh never runs.
    QObject::connect(list.Janus.get(), &CJanus::BeforePopup, [](bool& cancel) { cancel = true; });
    Q_EMIT list.Grid->MouseUp(Qt::RightButton, 0, 5, 5);
    EXPECT_EQ(refreshed, 0);
}

TEST_F(JanusTest, AToolbarGetsTheTooltipsAndTheBrowseStateAndTheFilterModeItsTooltip) {
    List& list = NewList();
    auto* toolbar = new QToolBar(list.Window.get());
    // With a toolbar, buttons are found by key, tooltips get their shortcut text, and buttons are
    // set for browse mode: ok, cancel and open off, refresh on.
    list.Janus->Init(list.Grid, nullptr, QString(), true, false, toolbar, nullptr, -1, true, QString(), true);
    auto button = [&](const char* key) { return list.Janus->ToolbarButton(QString::fromLatin1(key)); };
    EXPECT_EQ(button("refresh")->toolTip(), QStringLiteral("Odśwież listę (Ctrl + F5)"));
    EXPECT_EQ(button("export")->toolTip(), QStringLiteral("Eksportuj zawartość listy do pliku ... (Ctrl+F11)"));
    EXPECT_FALSE(button("ok")->isEnabled());
    EXPECT_FALSE(button("cancel")->isEnabled());
    EXPECT_TRUE(button("refresh")->isEnabled());
    EXPECT_FALSE(button("open")->isEnabled());
    EXPECT_EQ(list.Janus->FilterMode(), 0); // a list with a toolbar starts without its filter row

    int changed = 0;
    QObject::connect(list.Janus.get(), &CJanus::AfterFilterModeChanged, [&] { ++changed; });
    // Each switch raises AfterFilterModeChanged and swaps the filter tooltip between its remove
    // text and its filter text: two switches give two signals.
    list.Janus->SetFilterMode(1);
    EXPECT_EQ(button("filter")->toolTip(), QStringLiteral("Usuń filtrowanie ... (Ctrl + F3)"));
    list.Janus->SetFilterMode(0);
    EXPECT_EQ(button("filter")->toolTip(), QStringLiteral("Filtruj listę ... (Ctrl + F3)"));
    EXPECT_EQ(changed, 2);

    // open is enabled only once a relation names a form and a key column.
    list.Janus->SetRelation(QStringLiteral("frmKlient"), QStringLiteral("klient_id"));
    EXPECT_TRUE(button("open")->isEnabled());
    // Edit mode turns ok on and refresh off.
    list.Janus->SetToolbarMode(1);
    EXPECT_TRUE(button("ok")->isEnabled());
    EXPECT_FALSE(button("refresh")->isEnabled());
    EXPECT_EQ(list.Janus->Mode(), 1);
}

TEST_F(JanusTest, AListWithTheFilterRowAndNoToolbarStartsWithTheRowOn) {
    List& list = NewList();
    // Same fourth argument as the toolbar test, but with no toolbar to switch it the filter row is
    // on from the start.
    list.Janus->Init(list.Grid, nullptr, QString(), true);
    EXPECT_EQ(list.Janus->FilterMode(), 1);
}
