/*
 * Tests the start page, from the log-on through the action buttons, menus and child windows each
 * log-on opens. Each test adds employees to PRACOWNICY, then Start() builds the main window and
 * LogOn() enters a password and presses "Zaloguj". The fixture's ui object records message boxes,
 * dialogs and started processes in place of showing or running them, so tests read (*ui).Messages
 * and (*ui).StartedProcesses. The log-on's result is read from the shared
 * modUprawnienia::CurrentPracownikId and from which frames are Shown. Tests that loop over cases
 * reset the window and call ForgetProgramRun() before the next Start(), so each pass builds a
 * fresh program run.
 */
#include "StartPageFixture.h"

#include "calendar/frmTerminy.h"
#include "deposits/frmKlient.h"
#include "deposits/frmPrzedmioty.h"
#include "frame/MainModule.h"
#include "frame/frmFirma.h"
#include "frame/frmPracownik.h"
#include "platform/forms/ScreenFit.h"
#include "platform/registry/ProgramFolder.h"
#include "schema/EmployeePassword.h"
#include "support/Keyboard.h"
#include "support/StatementElsewhere.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>
#include <functional>

// The password is stored as a hash from HashEmployeePassword, and right 2 gives the service group,
// so a successful log-on shows fraObsluga and lets the navigator edit.
TEST_F(StartPage, TheOnlyEmployeeIsChosenAndLogsOnWithTheRightPassword) {
    const int id = AddEmployee(QStringLiteral("Anna"), HashEmployeePassword(QStringLiteral("tajne")), {2});
    Start();
    // The list's bound text is the employee id in decimal, so a lone employee counts as chosen
    // before anyone touches the list.
    EXPECT_EQ(Child<navigator::DBCombo>("dbPracownik")->BoundText(), QString::number(id));
    EXPECT_TRUE(Shown("fraLogowanie"));
    LogOn(QStringLiteral("tajne"));
    // The streamed text joins every recorded message with '|', so a failure shows what was said.
    EXPECT_TRUE((*ui).Messages.isEmpty()) << (*ui).Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(modUprawnienia::CurrentPracownikId, id);
    EXPECT_FALSE(Shown("fraLogowanie"));
    EXPECT_TRUE(Shown("fraObsluga"));
    EXPECT_TRUE(navi->AllowEdit());
}

// At every screen size the log-on page opens with the focus where a person starts: on the password
// when the only employee is already chosen, else on the employee list. After the log-on the focus is
// on the first action button shown, never on "Wyjście" (which ends the program without a question):
// Space there runs that button's action; with no button shown it does nothing.
TEST_F(StartPage, TheFocusStartsOnTheLogOnAndGoesToTheFirstActionButtonShown) {
    // Each screen runs every row, so the loop body runs 3 × 4 = 12 times.
    const QRect screens[] = {{0, 0, 800, 600}, {0, 0, 1024, 768}, {0, 0, 1280, 1024}};
    const struct {
        const char* name;
        QList<int> rights;
        bool second; // a second employee: nobody is chosen at the start
        const char* first;
        const char* after;
        const char* opened; // by Space after the log-on
    } rows[] = {
        {"one employee, service", {2}, false, "txtHaslo", "cmdKlient", "frmKlient"},
        {"two employees, administration", {1}, true, "dbPracownik", "cmdSerwis", "frmFirma"},
        {"one employee, warehouse", {4}, false, "txtHaslo", "cmdLista2", "frmLista"},
        {"one employee, no rights", {}, false, "txtHaslo", "frmMain", nullptr},
    };
    // The key goes to whichever widget holds the focus at that moment, so the test checks where
    // the focus really is, not a chosen button.
    const auto space = [] {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent key(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QApplication::sendEvent(QApplication::focusWidget(), &key);
        }
    };
    for (const QRect& screen : screens)
        for (const auto& row : rows) {
            // The trace reads, for example, "800x600, one employee, service", naming the failing
            // pass.
            SCOPED_TRACE(QStringLiteral("%1x%2, ").arg(screen.width()).arg(screen.height()).toStdString() + row.name);
            // Each pass starts from an empty table, so the new employee's id differs from pass to
            // pass and is read back from AddEmployee.
            Sql("DELETE FROM PRACOWNICY");
            const int id = AddEmployee(QStringLiteral("Anna"), HashEmployeePassword(QStringLiteral("tajne")), row.rights);
            if (row.second)
                AddEmployee(QStringLiteral("Piotr"), QString(), {2});
            // The area is set only while Start() lays out the page for that screen, then cleared
            // so later steps and tests see the real screen.
            forms::ScreenFit::SetArea(screen);
            Start();
            forms::ScreenFit::SetArea(std::nullopt);
            window->activateWindow();
            // The focus widget means something only once the main window is active; qWaitFor polls
            // until then or times out.
            ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }));
            QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(focus);
            EXPECT_EQ(focus->objectName().toStdString(), row.first);
            if (row.second)
                Child<navigator::DBCombo>("dbPracownik")->SetBoundText(QString::number(id));
            Child<QLineEdit>("txtHaslo")->setFocus();
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("tajne"));
            QTest::mouseClick(Child<QPushButton>("cmdZaloguj"), Qt::LeftButton);
            // ASSERT_EQ returns from the whole test, so a failed log-on skips every remaining pass
            // rather than only this one.
            ASSERT_EQ(modUprawnienia::CurrentPracownikId, id);
            focus = QApplication::focusWidget();
            ASSERT_TRUE(focus);
            // For the row with no rights the expected name is "frmMain": no action button is
            // shown, so the focus stays on the main window itself.
            EXPECT_EQ(focus->objectName().toStdString(), row.after);
            space();
            // Ended() turns true if Space reached a control that ends the program.
            EXPECT_TRUE(window->isVisible() && !window->Ended()) << "the program ended";
            // A null opened name means Space must open no window at all.
            EXPECT_EQ(OpenWindows(), row.opened ? QStringList{QString::fromLatin1(row.opened)} : QStringList{});
            EXPECT_TRUE((*ui).Messages.isEmpty()) << (*ui).Texts().join(QLatin1Char('|')).toStdString();
            window.reset();
            ForgetProgramRun();
        }
}

// Enter on the start page's focused button presses it, as Space does: "Zaloguj" logs on, and the
// action button the focus then stands on opens its window. Enter in the password box presses no
// button. The keys go as a keyboard sends them.
TEST_F(StartPage, EnterOnTheFocusedButtonPressesIt) {
    // Like the first test, a single employee with right 2, so the focus is expected to land on
    // cmdKlient after the log-on.
    const int id = AddEmployee(QStringLiteral("Anna"), HashEmployeePassword(QStringLiteral("tajne")), {2});
    Start();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }));
    Child<QLineEdit>("txtHaslo")->setFocus();
    testsupport::keyboard::Type(QStringLiteral("tajne"));
    // Return in the password box must not log on: the id stays 0 and the log-on frame stays shown.
    testsupport::keyboard::Press(Qt::Key_Return);
    EXPECT_EQ(modUprawnienia::CurrentPracownikId, 0);
    EXPECT_TRUE(Shown("fraLogowanie"));
    // Only once "Zaloguj" itself holds the focus does Return press it.
    Child<QPushButton>("cmdZaloguj")->setFocus();
    testsupport::keyboard::Press(Qt::Key_Return);
    ASSERT_EQ(modUprawnienia::CurrentPracownikId, id);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    ASSERT_EQ(focus->objectName(), QStringLiteral("cmdKlient"));
    // Return on the focused cmdKlient opens the client window, as Space does.
    testsupport::keyboard::Press(Qt::Key_Return);
    EXPECT_EQ(OpenWindows(), QStringList{QStringLiteral("frmKlient")});
    EXPECT_TRUE((*ui).Messages.isEmpty()) << (*ui).Texts().join(QLatin1Char('|')).toStdString();
}

// The stored password is "tajne", so "Tajne" fails only by its letter case.
TEST_F(StartPage, AWrongPasswordIsRefusedAndTheEmployeeMayTryAgain) {
    AddEmployee(QStringLiteral("Anna"), HashEmployeePassword(QStringLiteral("tajne")), {2});
    Start();
    LogOn(QStringLiteral("Tajne"));
    ASSERT_EQ((*ui).Messages.size(), 1);
    EXPECT_EQ((*ui).Messages[0].Text, QStringLiteral("Niepoprawne hasło wybranego pracownika!"));
    EXPECT_EQ((*ui).Messages[0].Icon(), forms::vbCritical);
    EXPECT_TRUE(Shown("fraLogowanie"));
    EXPECT_EQ(modUprawnienia::CurrentPracownikId, 0);
    LogOn(QStringLiteral("tajne"));
    // The count staying at 1 shows the right password adds no new message.
    EXPECT_EQ((*ui).Messages.size(), 1);
    EXPECT_FALSE(Shown("fraLogowanie"));
}

// A plain-text stored password is compared as typed and, on a match, replaced by a hash.
TEST_F(StartPage, APlainTextPasswordIsAcceptedOnceAndStoredAsAHash) {
    const int id = AddEmployee(QStringLiteral("Anna"), QStringLiteral("Haslo1"), {2});
    Start();
    LogOn(QStringLiteral("haslo1")); // letter case counts
    EXPECT_EQ((*ui).Texts(), QStringList{QStringLiteral("Niepoprawne hasło wybranego pracownika!")});
    // The refused try leaves the plain text in the column unchanged.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT haslo FROM PRACOWNICY WHERE pracownik_id = %1").arg(id)).toString(), QStringLiteral("Haslo1"));
    LogOn(QStringLiteral("Haslo1"));
    EXPECT_EQ((*ui).Messages.size(), 1);
    EXPECT_EQ(modUprawnienia::CurrentPracownikId, id);
    const QString stored = Scalar(QStringLiteral("SELECT haslo FROM PRACOWNICY WHERE pracownik_id = %1").arg(id)).toString();
    // After the right log-on the column holds a hash of at most 50 characters that verifies
    // against the same password.
    EXPECT_TRUE(IsEmployeePasswordHash(stored));
    EXPECT_LE(stored.size(), 50);
    EXPECT_TRUE(VerifyEmployeePassword(QStringLiteral("Haslo1"), stored));
}

// An employee with no password and no rights still logs on with an empty box; only the group
// frames then stay hidden.
TEST_F(StartPage, AnEmptyStoredPasswordTakesAnEmptyBox) {
    AddEmployee(QStringLiteral("Anna"), QString(), {});
    Start();
    LogOn(QString());
    EXPECT_TRUE((*ui).Messages.isEmpty());
    EXPECT_FALSE(Shown("fraLogowanie"));
}

// Two employees leave the list empty, and the log-on refuses with "Wybierz pracownika!".
TEST_F(StartPage, WithSeveralEmployeesOneMustBeChosen) {
    AddEmployee(QStringLiteral("Anna"), QString(), {2});
    AddEmployee(QStringLiteral("Piotr"), QString(), {2});
    Start();
    EXPECT_TRUE(Child<navigator::DBCombo>("dbPracownik")->BoundText().isEmpty());
    LogOn(QString());
    EXPECT_EQ((*ui).Texts(), QStringList{QStringLiteral("Wybierz pracownika!")});
    EXPECT_EQ((*ui).Messages[0].Icon(), forms::vbCritical);
    EXPECT_TRUE(Shown("fraLogowanie"));
}

// Another workstation, run by a test below in a child process: runs one statement and ends.
TEST(LogonChild, RunsAStatementAndEnds) {
    // RunStatementAsChild returns false in an ordinary test run, so this test skips unless started
    // as the child process.
    if (!testsupport::RunStatementAsChild())
        GTEST_SKIP() << "runs only as a child of the log-on tests";
}

// The employee chosen on the waiting page is deleted at another workstation: "Zaloguj" says so as a
// record form does, logs nobody on, and reads the employees again, the only one left chosen.
TEST_F(StartPage, ALogOnOnAnEmployeeDeletedElsewhereSaysSoAndReadsTheEmployeesAgain) {
    const struct {
        const char* name;
        QStringList left;
        bool chosen; // the last one left is chosen
    } cases[] = {
        {"one employee left, chosen", {QStringLiteral("Anna")}, true},
        {"two left, none chosen", {QStringLiteral("Anna"), QStringLiteral("Ewa")}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sql("DELETE FROM PRACOWNICY");
        // Holds the id of the last remaining employee added, which is what the list must choose in
        // the first case.
        int last = 0;
        for (const QString& name : c.left)
            last = AddEmployee(name, QString(), {2});
        // Piotr is added last and chosen, then deleted by the child process while the page still
        // lists him.
        const int gone = AddEmployee(QStringLiteral("Piotr"), QString(), {2});
        Start();
        auto* list = Child<navigator::DBCombo>("dbPracownik");
        list->SetBoundText(QString::number(gone));
        // The child process is started under this test's name and runs the DELETE against the same
        // database.
        testsupport::RunStatementElsewhere(QStringLiteral("LogonChild.RunsAStatementAndEnds"), database,
                                           QStringLiteral("DELETE FROM PRACOWNICY WHERE pracownik_id = %1").arg(gone));
        LogOn(QString());
        // Joining all texts into one string checks that exactly this single message was shown.
        EXPECT_EQ((*ui).Texts().join(u'|').toStdString(), "Rekord jest usunięty.");
        // Guarded so Messages[0] is read only when there is a message, keeping a failing run from
        // indexing an empty list.
        if (!(*ui).Messages.isEmpty()) {
            EXPECT_EQ((*ui).Messages[0].Icon(), forms::vbCritical);
        }
        EXPECT_EQ(modUprawnienia::CurrentPracownikId, 0);
        EXPECT_TRUE(Shown("fraLogowanie"));
        QStringList listed;
        for (int i = 0; i < list->count(); ++i)
            listed << list->itemText(i);
        // The list is read again after the refusal: only the remaining names, in the order the
        // test added them.
        EXPECT_EQ(listed.join(u'|').toStdString(), c.left.join(u'|').toStdString());
        // One employee left must be chosen by id; with two left the bound text stays empty.
        EXPECT_EQ(list->BoundText().toStdString(), c.chosen ? std::to_string(last) : std::string());
        (*ui).Messages.clear();
        window.reset();
        ForgetProgramRun();
    }
}

// With nobody chosen, the employee list opened by Alt+Down and Down highlights the first employee,
// and Enter chooses the one highlighted: the log-on then is the first employee's.
TEST_F(StartPage, DownInTheOpenEmployeeListGoesToTheFirstEmployee) {
    // With the employees listed in the order added, one Down highlights Anna and two highlight
    // Piotr.
    const int anna = AddEmployee(QStringLiteral("Anna"), QString(), {2});
    const int piotr = AddEmployee(QStringLiteral("Piotr"), QString(), {2});
    AddEmployee(QStringLiteral("Jan"), QString(), {2});
    Start();
    auto* list = Child<navigator::DBCombo>("dbPracownik");
    for (const auto& [downs, chosen] : {std::pair{1, anna}, std::pair{2, piotr}}) {
        SCOPED_TRACE(downs);
        // Index -1 clears the choice, so the second pass starts from nobody chosen rather than
        // from Anna.
        list->setCurrentIndex(-1);
        list->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(list->window()));
        list->setFocus(Qt::TabFocusReason);
        testsupport::keyboard::Chord({Qt::Key_Alt}, Qt::Key_Down);
        // Waits up to 1000 ms for the popup opened by Alt+Down to show.
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->view()->isVisible(); }, 1000));
        for (int i = 0; i < downs; ++i)
            testsupport::keyboard::Press(Qt::Key_Down);
        const QModelIndex highlighted = list->view()->currentIndex();
        // The current row must also be selected, which is what the open list shows as highlighted.
        EXPECT_TRUE(list->view()->selectionModel()->isSelected(highlighted));
        testsupport::keyboard::Press(Qt::Key_Return);
        EXPECT_EQ(list->BoundText(), QString::number(chosen));
    }
    // The last pass chose Piotr, so the log-on is his.
    LogOn(QString());
    EXPECT_TRUE((*ui).Messages.isEmpty()) << (*ui).Texts().join(u'|').toStdString();
    EXPECT_EQ(modUprawnienia::CurrentPracownikId, piotr);
}

// With no employees Start() itself reports one message naming "frmMain.Form_Load" and "3021", and
// the page still answers the log-on.
TEST_F(StartPage, AnEmptyEmployeeListEndsTheLoadWithTheReport) {
    Start();
    ASSERT_EQ((*ui).Messages.size(), 1);
    EXPECT_TRUE((*ui).Messages[0].Text.contains(QStringLiteral("frmMain.Form_Load")));
    EXPECT_TRUE((*ui).Messages[0].Text.contains(QStringLiteral("3021")));
    LogOn(QString());
    // The log-on adds its own refusal as a second message after the load report.
    EXPECT_EQ((*ui).Messages.size(), 2);
    EXPECT_EQ((*ui).Messages[1].Text, QStringLiteral("Wybierz pracownika!"));
}

// In these cases right 1 shows the administration frame, 2 or 3 the service frame and 4 the
// warehouse frame; each employee is added after Start(), so the page is closed and reopened to
// list them.
TEST_F(StartPage, GroupsFollowTheRights) {
    Start();
    struct Case {
        QList<int> rights;
        bool admin, obsluga, magazyn;
    };
    const QList<Case> cases = {{{1, 2, 3, 4}, true, true, true},
                               {{4}, false, false, true},
                               {{2, 3}, false, true, false},
                               {{1}, true, false, false},
                               {{}, false, false, false}};
    for (const Case& c : cases) {
        // Names repeat, for example "Pracownik 1" for both {4} and {1}, so the log-on goes by id;
        // the status panel checks the name.
        const int id = AddEmployee(QStringLiteral("Pracownik %1").arg(c.rights.size()), QString(), c.rights);
        // A fresh page lists the new employee.
        ClosePage();
        LogOn(id, QString());
        EXPECT_EQ(Shown("fraAdmin"), c.admin) << id;
        EXPECT_EQ(Shown("fraObsluga"), c.obsluga) << id;
        EXPECT_EQ(Shown("fraMagazyn"), c.magazyn) << id;
        EXPECT_FALSE(Shown("fraLogowanie"));
        EXPECT_FALSE(Child<QGroupBox>("Frame1")->isHidden());
        // The main window follows the same rights.
        EXPECT_EQ(navi->AllowEdit(), c.obsluga) << id;
        EXPECT_EQ(window->mnuAdministracjaMain->menuAction()->isVisible(), c.admin) << id;
        EXPECT_EQ(window->mnuMerwastyMain->menuAction()->isVisible(), c.obsluga) << id;
        EXPECT_EQ(window->mnuMagazynMain->menuAction()->isVisible(), c.magazyn) << id;
        // Every menu item stays enabled; only whole menus are hidden by rights.
        for (QAction* item : window->mnuMerwasty + window->mnuAdministracja + window->mnuMagazyn)
            EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
        EXPECT_EQ(window->StatusPanel(1)->text(), QStringLiteral("Pracownik %1").arg(c.rights.size()));
    }
}

TEST_F(StartPage, ButtonsCarryTheirCaptionsAndKeyHints) {
    Start();
    EXPECT_EQ(Child<QGroupBox>("fraObsluga")->title(), QStringLiteral("Obsługa merwastów"));
    EXPECT_EQ(Child<QGroupBox>("fraMagazyn")->title(), QStringLiteral("Magazyn"));
    EXPECT_EQ(Child<QPushButton>("cmdLista")->toolTip(), QStringLiteral("Ctrl + D"));
    EXPECT_EQ(Child<QPushButton>("cmdKopia")->toolTip(), QStringLiteral("Ctrl + A"));
    EXPECT_EQ(Child<QPushButton>("cmdExit")->toolTip(), QStringLiteral("Alt + F4"));
    // Its run of blanks breaks the label into its two lines.
    EXPECT_EQ(Child<QLabel>("lblLista2")->text(), QStringLiteral("Lista merwastów\n(Zmiana położenia)"));
    EXPECT_EQ(Child<QLabel>("lblSerwis")->text(), QStringLiteral("Serwis - ustawienia"));
}

TEST_F(StartPage, EachActionOpensItsWindowOrDialog) {
    // An employee with all four rights reaches every action.
    AddEmployee(QStringLiteral("Admin"), QString(), {1, 2, 3, 4});
    Start();
    LogOn(QString());

    const QList<QPair<QString, QString>> windows = {
        {QStringLiteral("klienci"), QStringLiteral("frmKlient")},   {QStringLiteral("terminy"), QStringLiteral("frmTerminy")},
        {QStringLiteral("lista"), QStringLiteral("frmLista")},      {QStringLiteral("przedmioty"), QStringLiteral("frmPrzedmioty")},
        {QStringLiteral("firma"), QStringLiteral("frmFirma")},      {QStringLiteral("pracownicy"), QStringLiteral("frmPracownik")}};
    for (const auto& [action, window] : windows) {
        modActions::DoAction(action);
        EXPECT_TRUE(OpenWindows().contains(window)) << action.toStdString();
    }
    EXPECT_EQ(modActions::frmFirmaRef().Get()->windowTitle(), QStringLiteral("Serwis - ustawienia"));

    QStringList dialogs;
    QStringList reportTexts;
    // Three handlers are queued, one used per dialog in order; each records the dialog's name and,
    // for the report dialog, its list's texts, then rejects it.
    for (int i = 0; i < 3; ++i)
        (*ui).DialogHandlers.push_back([&](QDialog& dialog) {
            dialogs << dialog.objectName();
            if (auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("lstRaporty")))
                for (QTreeWidgetItem* item = list->topLevelItem(0); item; item = list->itemBelow(item))
                    reportTexts << item->text(0);
            return int(QDialog::Rejected);
        });
    modActions::DoAction(QStringLiteral("slowniki"));
    modActions::DoAction(QStringLiteral("import"));
    modActions::DoAction(QStringLiteral("raporty"));
    EXPECT_EQ(dialogs, (QStringList{QStringLiteral("dlgSlownik"), QStringLiteral("dlgImport"), QStringLiteral("dlgRaporty")}));
    EXPECT_EQ(reportTexts, (QStringList{QStringLiteral("magazyn"), QStringLiteral("Zestawienia o przedmiotach")}));

    // The DSN set here must reach the external program as its only argument.
    MainModule::strDSN = QStringLiteral("QZV MERWAST");
    modActions::DoAction(QStringLiteral("skarbol"));
    ASSERT_EQ((*ui).StartedProcesses.size(), 1);
    EXPECT_EQ((*ui).StartedProcesses[0].Program, registry::ProgramDir() + QStringLiteral("/Skarbol"));
    EXPECT_EQ((*ui).StartedProcesses[0].Arguments, QStringList{QStringLiteral("QZV MERWAST")});
    EXPECT_EQ((*ui).StartedProcesses[0].WorkingDirectory, registry::ProgramDir());
    EXPECT_TRUE((*ui).Messages.isEmpty());

    (*ui).StartProcessResult = false;
    modActions::DoAction(QStringLiteral("skarbol"));
    EXPECT_EQ((*ui).Texts(), QStringList{QStringLiteral("Błąd wywołania programu Skarbolator")});
}

TEST_F(StartPage, WarehouseModeAndMenusThroughTheIndexRoutines) {
    AddEmployee(QStringLiteral("Admin"), QString(), {1, 2, 4});
    Start();
    LogOn(QString());
    // Opened from the warehouse menu, the list runs with OgraniczoneUprawnienia set.
    modActions::MagazynMenu(1);
    ASSERT_EQ(OpenWindows(), QStringList{QStringLiteral("frmLista")});
    frmLista* lista = modActions::frmListaRef().Get();
    ASSERT_TRUE(lista);
    EXPECT_TRUE(lista->OgraniczoneUprawnienia);
    // The open list stays in warehouse mode when "lista" hands it over again.
    modActions::MerwastyMenu(3);
    EXPECT_EQ(modActions::frmListaRef().Get(), lista);
    EXPECT_TRUE(lista->OgraniczoneUprawnienia);
    modActions::AdministracjaMenu(2);
    modActions::MerwastyMenu(1);
    // Indexes 0 and 6 lie outside the menu and must open nothing.
    for (int outside : {0, 6})
        modActions::MerwastyMenu(outside);
    modActions::DoAction(QStringLiteral("Klienci"));
    // Each window appears once, though the index calls and the capitalised "Klienci" action all
    // ran.
    EXPECT_EQ(OpenWindows(), (QStringList{QStringLiteral("frmLista"), QStringLiteral("frmPracownik"), QStringLiteral("frmKlient")}));

    // Closed, the list opens unrestricted.
    navi->CloseChildForm(lista);
    // The closed list is deleted only when its deferred delete is processed, after which its
    // reference is empty.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(modActions::frmListaRef().Get());
    modActions::MerwastyMenu(3);
    ASSERT_TRUE(modActions::frmListaRef().Get());
    // A list opened from the service menu after the close has no restriction.
    EXPECT_FALSE(modActions::frmListaRef().Get()->OgraniczoneUprawnienia);
}

// With only the warehouse right, every other path, whether menu index, action name or hidden
// button, must open nothing, start nothing and say nothing.
TEST_F(StartPage, OnlyWarehouseRightReachesNoAdministrationWindow) {
    AddEmployee(QStringLiteral("Magazynier"), QString(), {4});
    Start();
    LogOn(QString());
    EXPECT_TRUE(Shown("fraMagazyn"));
    EXPECT_FALSE(navi->AllowEdit());
    // Menus by index, action names, and the hidden buttons clicked all the same.
    for (int index = 1; index <= 5; ++index) {
        modActions::AdministracjaMenu(index);
        modActions::MerwastyMenu(index);
    }
    for (const char* action : {"firma", "pracownicy", "slowniki", "import", "skarbol", "klienci", "lista", "raporty"})
        modActions::DoAction(QString::fromLatin1(action));
    for (const char* button : {"cmdSerwis", "cmdPracownicy", "cmdSlowniki", "cmdImport", "cmdKopia", "cmdKlient",
                               "cmdLista", "cmdReports", "cmdTerminy", "cmdPrzedmioty"})
        Child<QPushButton>(button)->click();
    // On failure the names of any opened windows are listed.
    EXPECT_TRUE(OpenWindows().isEmpty()) << OpenWindows().join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE((*ui).StartedProcesses.isEmpty());
    EXPECT_TRUE((*ui).Messages.isEmpty());
    // Its own action still works.
    Child<QPushButton>("cmdLista2")->click();
    EXPECT_EQ(OpenWindows(), QStringList{QStringLiteral("frmLista")});
}

TEST_F(StartPage, ClosingAWindowEmptiesItsReferenceButNotTheCalendars) {
    AddEmployee(QStringLiteral("Admin"), QString(), {1, 2});
    Start();
    LogOn(QString());
    // Each action is paired with a getter, so the reference is read afresh after each step rather
    // than kept.
    const QList<std::pair<QString, std::function<QWidget*()>>> windows = {
        {QStringLiteral("pracownicy"), []() -> QWidget* { return modActions::frmPracownikRef().Get(); }},
        {QStringLiteral("firma"), []() -> QWidget* { return modActions::frmFirmaRef().Get(); }},
        {QStringLiteral("klienci"), []() -> QWidget* { return modActions::frmKlientRef().Get(); }},
        {QStringLiteral("lista"), []() -> QWidget* { return modActions::frmListaRef().Get(); }},
        {QStringLiteral("przedmioty"), []() -> QWidget* { return modActions::frmPrzedmiotyRef().Get(); }}};
    for (const auto& [action, reference] : windows) {
        modActions::DoAction(action);
        QWidget* first = reference();
        ASSERT_TRUE(first) << action.toStdString();
        // The main window's close button, as the navigator reports the unload.
        navi->CloseChildForm(first);
        // The reference is empty right after the navigator reports the close, before the deferred
        // delete runs.
        EXPECT_FALSE(reference()) << action.toStdString();
        // Deleting the closed window before reopening checks that a new one is made.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        modActions::DoAction(action);
        EXPECT_TRUE(reference()) << action.toStdString();
    }

    // The calendar's reference survives the closing: reopening shows the same object.
    modActions::DoAction(QStringLiteral("terminy"));
    // A QPointer would turn null if the calendar were deleted, so the assertion below shows the
    // object lives on after the deferred deletes.
    QPointer<frmTerminy> calendar = modActions::frmTerminyRef().Get();
    ASSERT_TRUE(calendar);
    navi->CloseChildForm(calendar);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(calendar) << "the window object lives on";
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_FALSE(OpenWindows().contains(QStringLiteral("frmTerminy")));
    // The calendar's reference still points at the hidden object, and reopening shows that same
    // object again.
    EXPECT_EQ(modActions::frmTerminyRef().Get(), calendar);
    modActions::DoAction(QStringLiteral("terminy"));
    EXPECT_EQ(modActions::frmTerminyRef().Get(), calendar);
    EXPECT_TRUE(OpenWindows().contains(QStringLiteral("frmTerminy")));
    EXPECT_TRUE(calendar->isVisible());
    // The main window hands out no calendar by name.
    QWidget* byName = nullptr;
    window->XNavi_GetForm(QStringLiteral("frmTerminy"), byName);
    EXPECT_EQ(byName, nullptr);
    // The upper-case "FRMKLIENT" still finds the client window.
    window->XNavi_GetForm(QStringLiteral("FRMKLIENT"), byName);
    EXPECT_EQ(byName, static_cast<QWidget*>(modActions::frmKlientRef().Get()));
}
