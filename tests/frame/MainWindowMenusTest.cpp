/*
 * Tests the main window's menus, shortcut keys, start-page buttons, exit button and status panel.
 * The fixture extends StartPage: it adds one employee with the given rights, starts the program,
 * logs on and makes the main window active. Each action is then checked by what it leaves behind:
 * the active child window's object name, the names of the dialogs it ran, the processes it started
 * and the messages shown. Dialogs are answered at once by handlers queued on ui, so no test waits
 * on one.
 */
#include "StartPageFixture.h"

#include "deposits/frmLista.h"
#include "frame/MainModule.h"
#include "platform/registry/ProgramFolder.h"
#include "support/Keyboard.h"
#include "support/Mouse.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>

namespace {

// The program's main window, active, as the employee's keys reach it.
class MainWindowMenus : public StartPage {
protected:
    // The employee has an empty password, so LogOn takes an empty string. The window is activated
    // both on itself and as the application's active window, and pending events are processed, so
    // the Ctrl shortcuts sent afterwards are treated as the main window's own.
    void LogOnAs(const QList<int>& rights) {
        AddEmployee(QStringLiteral("Jan Nowak"), QString(), rights);
        Start();
        LogOn(QString());
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        QCoreApplication::processEvents();
    }

    // Every dialog the actions run is answered at once; their names are kept.
    void RecordDialogs() {
        // Eight handlers are queued, more than any one test here expects dialogs; the first test
        // runs three.
        for (int i = 0; i < 8; ++i)
            (*ui).DialogHandlers.push_back([this](QDialog& dialog) {
                dialogs << dialog.objectName();
                // Rejected closes the dialog at once, so the triggered action returns and the test
                // goes on.
                return int(QDialog::Rejected);
            });
    }

    // Ctrl with K, D, L, R, U, S and A: the seven keys mapped in the shortcut test. Processing
    // events afterwards lets any window or dialog they cause appear before the checks.
    void PressEveryShortcut() {
        for (Qt::Key key : {Qt::Key_K, Qt::Key_D, Qt::Key_L, Qt::Key_R, Qt::Key_U, Qt::Key_S, Qt::Key_A})
            QTest::keyClick(window.get(), key, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }

    // Dialog object names, in the order they ran. Tests clear it before each action, so a
    // comparison sees only what that action ran.
    QStringList dialogs;
};

} // namespace

TEST_F(MainWindowMenus, EachMenuItemOpensItsWindowThroughTheDispatcher) {
    // Rights 1 to 4 give every menu, so every item here must act.
    LogOnAs({1, 2, 3, 4});
    RecordDialogs();
    struct Item {
        QAction* action;
        QString window;  // the child window it opens, or
        QString dialog;  // the dialog it runs
    };
    // Nine items: five from mnuMerwasty and the first four of mnuAdministracja. The fifth
    // administration item starts a program rather than a window, so it is checked separately
    // below.
    const QList<Item> items = {
        {window->mnuMerwasty[0], QStringLiteral("frmKlient"), {}},
        {window->mnuMerwasty[1], QStringLiteral("frmTerminy"), {}},
        {window->mnuMerwasty[2], QStringLiteral("frmLista"), {}},
        {window->mnuMerwasty[3], QStringLiteral("frmPrzedmioty"), {}},
        {window->mnuMerwasty[4], {}, QStringLiteral("dlgRaporty")},
        {window->mnuAdministracja[0], QStringLiteral("frmFirma"), {}},
        {window->mnuAdministracja[1], QStringLiteral("frmPracownik"), {}},
        {window->mnuAdministracja[2], {}, QStringLiteral("dlgSlownik")},
        {window->mnuAdministracja[3], {}, QStringLiteral("dlgImport")},
    };
    for (const Item& item : items) {
        dialogs.clear();
        item.action->trigger();
        // An item with a window name must leave that window active; any other item must have run
        // exactly its one dialog, neither none nor two.
        if (!item.window.isEmpty()) {
            ASSERT_TRUE(area->activeSubWindow()) << item.action->text().toStdString();
            EXPECT_EQ(area->activeSubWindow()->widget()->objectName(), item.window) << item.action->text().toStdString();
        } else {
            EXPECT_EQ(dialogs, QStringList{item.dialog}) << item.action->text().toStdString();
        }
    }
    // frmLista was opened from mnuMerwasty[2] with full rights. The warehouse item below opens the
    // same form with the flag set.
    EXPECT_FALSE(modActions::frmListaRef()->OgraniczoneUprawnienia);

    window->mnuAdministracja[4]->trigger();
    // Exactly one process, run from the program folder, so a second start or none both fail.
    ASSERT_EQ((*ui).StartedProcesses.size(), 1);
    EXPECT_EQ((*ui).StartedProcesses[0].Program, registry::ProgramDir() + QStringLiteral("/Skarbol"));

    window->mnuMagazyn[0]->trigger();
    EXPECT_EQ(area->activeSubWindow()->widget()->objectName(), QStringLiteral("frmLista"));
    EXPECT_TRUE(modActions::frmListaRef()->OgraniczoneUprawnienia);
    // On failure, the shown message texts are joined with '|' so they appear in the output.
    EXPECT_TRUE((*ui).Messages.isEmpty()) << (*ui).Texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(MainWindowMenus, ShortcutsOpenWhatTheMenusOpen) {
    // Rights 1 and 2 are enough for Ctrl+U (frmFirma) and Ctrl+K (frmKlient). Each key must
    // replace the active child window.
    LogOnAs({1, 2});
    QTest::keyClick(window.get(), Qt::Key_U, Qt::ControlModifier);
    ASSERT_TRUE(area->activeSubWindow());
    EXPECT_EQ(area->activeSubWindow()->widget()->objectName(), QStringLiteral("frmFirma"));
    QTest::keyClick(window.get(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(area->activeSubWindow()->widget()->objectName(), QStringLiteral("frmKlient"));
}

// A menu shortcut comes before a text box's own meaning of the key, but for the text keys: Ctrl+A
// in a text box, locked or not, selects its text and does not start the archiver.
TEST_F(MainWindowMenus, EveryShortcutButTheTextKeysFiresWithTheFocusInATextBox) {
    LogOnAs({1, 2, 3, 4});
    RecordDialogs();
    // A plain child window holding a line edit with text "abc", shown through the navigator, so
    // that every key goes to a text box first.
    auto* notes = new QWidget;
    notes->setObjectName(QStringLiteral("frmNotatki"));
    auto* txtUwagi = new QLineEdit(notes);
    txtUwagi->setText(QStringLiteral("abc"));
    navi->ShowForm(notes);
    const struct {
        Qt::Key key;
        const char* window; // the child window it opens, or
        const char* dialog; // the dialog it runs, or neither: the text box selects its text
    } shortcuts[] = {{Qt::Key_K, "frmKlient", nullptr},     {Qt::Key_D, "frmLista", nullptr},
                     {Qt::Key_L, "frmPrzedmioty", nullptr}, {Qt::Key_R, nullptr, "dlgRaporty"},
                     {Qt::Key_U, "frmFirma", nullptr},      {Qt::Key_S, nullptr, "dlgSlownik"},
                     {Qt::Key_A, nullptr, nullptr}};
    for (const auto& shortcut : shortcuts) {
        // Readable key name, such as "K", used to label each failure.
        const std::string name = QKeySequence(shortcut.key).toString().toStdString();
        dialogs.clear();
        // Clearing the selection first means a selection seen afterwards can only come from this
        // key.
        txtUwagi->deselect();
        QTest::keyClick(txtUwagi, shortcut.key, Qt::ControlModifier);
        // No shortcut may change the box's text, whether it acted or not.
        EXPECT_EQ(txtUwagi->text(), QStringLiteral("abc")) << name;
        if (shortcut.window) {
            ASSERT_TRUE(area->activeSubWindow()) << name;
            EXPECT_EQ(area->activeSubWindow()->widget()->objectName(), QString::fromLatin1(shortcut.window)) << name;
        } else if (shortcut.dialog) {
            EXPECT_EQ(dialogs, QStringList{QString::fromLatin1(shortcut.dialog)}) << name;
        } else {
            EXPECT_EQ(txtUwagi->selectedText(), QStringLiteral("abc")) << name;
        }
        // Only the last row, Ctrl+A with neither a window nor a dialog, may leave text selected.
        EXPECT_EQ(txtUwagi->hasSelectedText(), !shortcut.window && !shortcut.dialog) << name;
    }
    // Ctrl+A must not also start a program.
    EXPECT_TRUE((*ui).StartedProcesses.isEmpty());

    // A locked box keeps its text keys too: Ctrl+A selects its text there as well.
    txtUwagi->setReadOnly(true);
    txtUwagi->deselect();
    QTest::keyClick(txtUwagi, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(txtUwagi->selectedText(), QStringLiteral("abc"));
    EXPECT_TRUE((*ui).StartedProcesses.isEmpty());
}

TEST_F(MainWindowMenus, OnlyTheWarehouseRightOpensNoOtherWindowByAnyMenuKeyOrButton) {
    // Right 4 alone. Only the warehouse menu is visible.
    LogOnAs({4});
    RecordDialogs();
    EXPECT_FALSE(window->mnuAdministracjaMain->menuAction()->isVisible());
    EXPECT_FALSE(window->mnuMerwastyMain->menuAction()->isVisible());
    EXPECT_TRUE(window->mnuMagazynMain->menuAction()->isVisible());

    PressEveryShortcut();
    for (QAction* item : window->mnuAdministracja + window->mnuMerwasty)
        item->trigger();
    for (int index = 1; index <= 5; ++index) {
        // The click handlers are called directly with indices 1 to 5, past the hidden actions;
        // they must still refuse.
        window->mnuAdministracja_Click(index);
        window->mnuMerwasty_Click(index);
    }
    // Every start-page button outside the warehouse is clicked too.
    for (const char* button : {"cmdSerwis", "cmdPracownicy", "cmdSlowniki", "cmdImport", "cmdKopia", "cmdKlient",
                               "cmdLista", "cmdReports", "cmdTerminy", "cmdPrzedmioty"})
        Child<QPushButton>(button)->click();
    EXPECT_TRUE(OpenWindows().isEmpty()) << OpenWindows().join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_TRUE((*ui).StartedProcesses.isEmpty());
    EXPECT_TRUE((*ui).Messages.isEmpty());

    // The warehouse item still opens frmLista, so the refusals above come from the missing rights,
    // not from a broken window.
    window->mnuMagazyn[0]->trigger();
    EXPECT_EQ(OpenWindows(), QStringList{QStringLiteral("frmLista")});
}

TEST_F(MainWindowMenus, BeforeTheLogOnNoMenuItemOrKeyReachesAnAction) {
    // Started but not logged on: the employee's rights are not yet in effect.
    AddEmployee(QStringLiteral("Jan Nowak"), QString(), {1, 2, 4});
    Start();
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    RecordDialogs();
    PressEveryShortcut();
    for (QAction* item : window->mnuAdministracja + window->mnuMerwasty + window->mnuMagazyn)
        item->trigger();
    EXPECT_TRUE(OpenWindows().isEmpty()) << OpenWindows().join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_TRUE((*ui).StartedProcesses.isEmpty());
}

TEST_F(MainWindowMenus, TheExitButtonClosesWithoutTheQuestion) {
    LogOnAs({2});
    // The flag must start false, so its being true afterwards shows the exit button set it.
    ASSERT_FALSE(MainModule::bExitNoPrompt);
    Child<QPushButton>("cmdExit")->click();
    EXPECT_TRUE((*ui).Messages.isEmpty()) << (*ui).Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(MainModule::bExitNoPrompt);
}

TEST_F(MainWindowMenus, TheStatusPanelNamesTheEmployee) {
    // With no rights, the three main menus stay hidden while the panels are filled.
    LogOnAs({});
    // Panel 1 is looked up by index, the version panel by its name.
    EXPECT_EQ(window->StatusPanel(1)->text(), QStringLiteral("Jan Nowak"));
    EXPECT_EQ(window->StatusPanel(QStringLiteral("Wersja"))->text(), QStringLiteral("Wersja 1.46"));
    for (QMenu* menu : {window->mnuAdministracjaMain, window->mnuMerwastyMain, window->mnuMagazynMain})
        EXPECT_FALSE(menu->menuAction()->isVisible()) << menu->objectName().toStdString();
}

// "Okno" opened by a click and closed by Esc: a click outside the menu bar, on the status bar, gives
// the keys back to the box of the child window, so that text typed then goes into it and its blank
// opens no menu.
TEST_F(MainWindowMenus, AClickOutsideTheMenuBarAfterEscGivesTheKeysBackToTheBox) {
    LogOnAs({1, 2, 3, 4});
    auto* notes = new QWidget;
    notes->setObjectName(QStringLiteral("frmNotatki"));
    auto* txtUwagi = new QLineEdit(notes);
    navi->ShowForm(notes);
    // The window must be active before the focus and the real mouse and key events are sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    txtUwagi->setFocus(Qt::MouseFocusReason);
    QMenuBar* bar = window->menuBar();
    // Centre of the "Okno" title in the menu bar. Pressing there opens the menu; QTRY_VERIFY
    // retries until it shows.
    const QPoint title = bar->actionGeometry(window->mnuWindow->menuAction()).center();
    testsupport::mouse::Down(bar, title);
    QTRY_VERIFY(window->mnuWindow->isVisible());
    testsupport::mouse::Up(bar, title);
    testsupport::keyboard::Press(Qt::Key_Escape);
    QTRY_VERIFY(!window->mnuWindow->isVisible());
    QWidget* status = window->StatusBar1;
    // A point 5 pixels from the status bar's left edge at half its height, outside the menu bar.
    const QPoint at(5, status->height() / 2);
    testsupport::mouse::Down(status, at);
    testsupport::mouse::Up(status, at);
    testsupport::keyboard::Type(QStringLiteral("Anna Serwisantka"));
    // The whole text, blank included, must arrive in the box.
    EXPECT_EQ(txtUwagi->text().toStdString(), "Anna Serwisantka");
    EXPECT_FALSE(window->mnuWindow->isVisible());
}
