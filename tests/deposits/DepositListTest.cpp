/*
 * Drives the deposit list window through its keys, toolbar and mouse, and checks what follows in
 * the grid, the database and the recorded user interface. Each test opens the list with a set of
 * rights, some also in "magazyn" mode, selects a contract and then sends keys or triggers actions.
 * Answers to message boxes, input prompts and modal dialogs are queued in ui->MsgBoxAnswers,
 * ui->InputAnswers and ui->DialogHandlers before the step that asks for them, and handlers and
 * input answers are used up in order. Results are read back from ui->Messages, the grid, Count and
 * Scalar queries, and whether a dlgKreator instance still exists. The later tests check that focus
 * and activation come back to the list after a modal dialog or an MDI child window closes, so that
 * the list's keys act at once.
 */
#include "DepositListFixture.h"

#include "deposits/dlgItem.h"
#include "deposits/dlgItem2.h"
#include "deposits/dlgKreator.h"
#include "filters/CJanusFilterControl.h"
#include "platform/forms/KeyCodes.h"
#include "platform/gridex/GridEXTableView.h"
#include "platform/navigator/XNavigator.h"
#include "platform/reports/QZVReports.h"
#include "support/CloseBox.h"
#include "support/Keyboard.h"
#include "support/LimitPastes.h"
#include "support/RawSqlite.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace forms;
using namespace testsupport;

namespace {

// Turns the toolbar into a flat list of action object names, with "|" for each separator, so that
// the order of buttons and separators can be compared as one string list.
QStringList ToolbarKeys(QToolBar* toolbar) {
    QStringList keys;
    for (QAction* button : toolbar->actions())
        keys << (button->isSeparator() ? QStringLiteral("|") : button->objectName());
    return keys;
}

// With rights 2 and 3 the list opens filtered to contracts without a release date, with the filter
// row on (FilterMode 1) and both sums filled in.
TEST_F(DepositList, LoadsTheUnreleasedContractsWithSumsFilterRowAndToolbar) {
    Open({2, 3});
    EXPECT_EQ(list->Janus()->RecordSource().toString(),
              QStringLiteral("SELECT * FROM V_MERWASTY_LISTA WHERE isnull(odbior_data)"));
    EXPECT_EQ(grid->RowCount(), Count("odbior_data IS NULL"));
    EXPECT_TRUE(list->optWydane[1]->isChecked());
    EXPECT_EQ(list->Janus()->FilterMode(), 1);
    const double cena = Scalar(QStringLiteral("SELECT sum(cena) FROM MERWASTY WHERE odbior_data IS NULL")).toDouble();
    // The sum is shown with two decimals and a comma, so a price total of 150.5 is expected as
    // "150,50".
    EXPECT_EQ(list->txtSuma[1]->text(), QString::number(cena, 'f', 2).replace(u'.', u','));
    const int items = Scalar(QStringLiteral("SELECT sum(ilosc) FROM POZYCJE INNER JOIN MERWASTY ON "
                                            "MERWASTY.merwast_id = POZYCJE.merwast_id WHERE odbior_data IS NULL"))
                          .toInt();
    // The quantity sum is an integer here, so it is expected as, for example, "12,00".
    EXPECT_EQ(list->txtSuma[2]->text(), QStringLiteral("%1,00").arg(items));
    EXPECT_EQ(grid->Columns().Count(), 20);
    EXPECT_FALSE(grid->Columns().Item(QStringLiteral("merwast_id")).Visible());
    EXPECT_EQ(grid->Columns().Item(QStringLiteral("cena")).Format(), QStringLiteral("# ##0.00"));

    const QStringList keys = ToolbarKeys(list->tlbJanus);
    // Asserting the size first makes a short toolbar fail here rather than have mid() compare a
    // cut list.
    ASSERT_GE(keys.size(), 9);
    EXPECT_EQ(keys.mid(0, 9), QStringList({"ok", "cancel", "|", "new", "new2", "odbior", "edit", "del", "filter"}));
    // Opened with only right 2, the "del" button is disabled (see the delete-right test), so with
    // {2, 3} all six are expected enabled.
    for (const char* key : {"new", "new2", "odbior", "edit", "del", "filter"})
        EXPECT_TRUE(Button(key)->isEnabled()) << key;
    EXPECT_EQ(Button("new2")->toolTip(), QStringLiteral("Nowy element na bazie zaznaczonego w liście (F3)"));
    EXPECT_EQ(Button("odbior")->toolTip(), QStringLiteral("Odbiór i ewentualna przekładka (F6)"));
    // No message box may appear while the list loads; the texts shown are joined into the failure
    // output.
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
}

// The columns stay scrolled sideways where the person left them, also as the current contract is
// found again in the new rows.
TEST_F(DepositList, AllShowsReleasedContractsAndBackHidesThemWithTheColumnsWhereTheyWere) {
    Open({2});
    // Count takes a condition on MERWASTY, and "1=1" counts every contract.
    const int unreleased = Count("odbior_data IS NULL");
    // At least one released contract must exist, or switching to "all" would not change the rows.
    ASSERT_LT(unreleased, Count("1=1"));
    // Choosing the highest unreleased id puts the current row below the first, so finding it again
    // in the new rows is really tested.
    Select(Scalar(QStringLiteral("SELECT max(merwast_id) FROM MERWASTY WHERE odbior_data IS NULL")).toInt());
    ASSERT_GT(grid->Row(), 1);
    QScrollBar* across = grid->Table().horizontalScrollBar();
    // The scroll bar is pushed to its end, and the assertion after it proves the grid is wider
    // than its view.
    across->setValue(across->maximum());
    const int scrolled = across->value();
    ASSERT_GT(scrolled, 0);
    // optWydane[0] lists every contract and optWydane[1] only the unreleased ones.
    list->optWydane[0]->click();
    EXPECT_EQ(grid->RowCount(), Count("1=1"));
    EXPECT_EQ(across->value(), scrolled);
    list->optWydane[1]->click();
    EXPECT_EQ(grid->RowCount(), unreleased);
    EXPECT_EQ(across->value(), scrolled);
    // The lowest released id must drop out of the list once it goes back to unreleased contracts.
    const int released = Scalar(QStringLiteral("SELECT min(merwast_id) FROM MERWASTY WHERE odbior_data IS NOT NULL")).toInt();
    EXPECT_FALSE(Listed(released));
}

TEST_F(DepositList, DeletingAskedYesRemovesTheContractWithItsFilesAndVisits) {
    Open({2, 3});
    // A file row is added so that the delete is also shown to remove PLIKI rows; visits in TERMINY
    // point to the contract through merwast_o_id.
    Sql("INSERT INTO PLIKI (merwast_id, opis, sciezka) VALUES (1, 'zdjęcie', '/tmp/a.jpg')");
    ASSERT_GT(Scalar(QStringLiteral("SELECT count(*) FROM TERMINY WHERE merwast_o_id = 1")).toInt(), 0);
    Select(1);
    // The queued "No" answers the confirmation, so the contract must still be there afterwards.
    ui->MsgBoxAnswers = {vbNo};
    KeyUp(vbKeyF8);
    ASSERT_EQ(ui->Texts(), QStringList{"Czy jesteś pewien, że chcesz usunąć dane o wybranej umowie (merwaście)?"});
    EXPECT_EQ(ui->Messages.last().Icon(), vbQuestion);
    EXPECT_EQ(Count("merwast_id = 1"), 1);

    Select(1);
    ui->MsgBoxAnswers = {vbYes};
    KeyUp(vbKeyF8);
    // Two messages means the second confirmation only, with nothing further shown after the
    // delete.
    EXPECT_EQ(ui->Messages.size(), 2);
    EXPECT_EQ(Count("merwast_id = 1"), 0);
    // Every dependent table must lose the contract's rows, not just MERWASTY.
    for (const char* sql : {"SELECT count(*) FROM POZYCJE WHERE merwast_id = 1", "SELECT count(*) FROM PLIKI WHERE merwast_id = 1",
                            "SELECT count(*) FROM TERMINY WHERE merwast_o_id = 1"})
        EXPECT_EQ(Scalar(QString::fromLatin1(sql)).toInt(), 0) << sql;
    EXPECT_FALSE(Listed(1));
}

TEST_F(DepositList, WithoutTheDeleteRightNothingIsDeleted) {
    // Only right 2: neither F8 nor triggering the disabled action asks anything or deletes.
    Open({2});
    EXPECT_FALSE(Button("del")->isEnabled());
    Select(1);
    KeyUp(vbKeyF8);
    Button("del")->trigger();
    EXPECT_TRUE(ui->Messages.isEmpty());
    EXPECT_EQ(Count("merwast_id = 1"), 1);
}

TEST_F(DepositList, EditOpensTheIntakeEditDialogOnTheSelectedContract) {
    Open({2});
    Select(2);
    int shownId = 0;
    // Each modal dialog shown is passed to the next queued handler, whose return value stands for
    // the dialog's result; the reference dynamic_cast throws if another dialog type comes up.
    ui->DialogHandlers.push_back([&](QDialog& d) {
        auto& dialog = dynamic_cast<dlgItem&>(d);
        EXPECT_EQ(dialog.cDlg.mMode, 0);
        EXPECT_FALSE(dialog.cDlg.DialogAutoEdit);
        shownId = dialog.cDlg.mId;
        return int(QDialog::Rejected);
    });
    // F2 opens dlgItem in mode 0 without auto-edit on the selected contract; F6 below opens
    // dlgItem2 with auto-edit.
    KeyUp(vbKeyF2);
    EXPECT_EQ(shownId, 2);
    // The handler is used up, so exactly one dialog was shown.
    EXPECT_TRUE(ui->DialogHandlers.empty());

    ui->DialogHandlers.push_back([&](QDialog& d) {
        shownId = dynamic_cast<dlgItem2&>(d).cDlg.mId;
        EXPECT_TRUE(dynamic_cast<dlgItem2&>(d).cDlg.DialogAutoEdit);
        return int(QDialog::Rejected);
    });
    Select(4);
    KeyUp(vbKeyF6);
    EXPECT_EQ(shownId, 4);
}

// F2 pressed in the grid: the grid manager's edit key opens the contract's intake-edit dialog. (Its
// release then goes to the modal dialog, not to the list.)
TEST_F(DepositList, F2PressedInTheGridOpensTheIntakeEditDialog) {
    Open({2});
    Select(2);
    QStringList shown;
    // Two handlers are queued so that a second dialog, opened by the same key press, would be
    // recorded rather than missed.
    for (int i = 0; i < 2; ++i)
        ui->DialogHandlers.push_back([&](QDialog& d) {
            shown << d.objectName() + QStringLiteral(" ") + QString::number(dynamic_cast<dlgItem&>(d).cDlg.mId);
            return int(QDialog::Rejected);
        });
    // Only the press is sent; per the comment above, the release would go to the modal dialog.
    QTest::keyPress(&grid->Table(), Qt::Key_F2);
    EXPECT_EQ(shown, QStringList{QStringLiteral("dlgItem 2")});
}

TEST_F(DepositList, OnAGroupRowEditReleaseAndDeleteDoNothing) {
    Open({2, 3});
    // Grouping by client makes row 1 a group header, not a contract.
    grid->GroupByColumn(QStringLiteral("klient"), 1);
    grid->SetRow(1);
    ASSERT_TRUE(grid->IsGroupItem(1));
    KeyUp(vbKeyF2);
    KeyUp(vbKeyF6);
    KeyUp(vbKeyF8);
    list->jgLista_DblClick();
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
    // The test data holds 8 contracts, and none is deleted from a group row.
    EXPECT_EQ(Count("1=1"), 8);
}

TEST_F(DepositList, AnEmptyListRefusesTheNewContractFromTheSelected) {
    // With every contract deleted the grid is empty, so F2, F6 and F8 find nothing to act on.
    Sql("DELETE FROM MERWASTY");
    Open({2, 3});
    ASSERT_EQ(grid->RowCount(), 0);
    KeyUp(vbKeyF2);
    KeyUp(vbKeyF6);
    KeyUp(vbKeyF8);
    EXPECT_TRUE(ui->Messages.isEmpty());
    KeyUp(vbKeyF3);
    // F3 needs a base contract, so it refuses with a critical message and leaves no wizard behind.
    ASSERT_EQ(ui->Texts(), QStringList{"Nie wybrano merwastu bazowego w liście."});
    EXPECT_EQ(ui->Messages.last().Icon(), vbCritical);
    EXPECT_FALSE(dlgKreator::Existing());
}

TEST_F(DepositList, ACancelledWizardRefreshesAndEveryRunGetsAFreshWizard) {
    Open({2});
    const int before = grid->RowCount();
    // The row is inserted straight into the database, so it shows in the grid only if closing the
    // wizard refreshes the list.
    Sql("INSERT INTO MERWASTY (klient_id, numer, cena) VALUES (1, 'NOWA/1', 100)");
    QPointer<QDialog> first;
    ui->DialogHandlers.push_back([&](QDialog& d) {
        auto& wizard = dynamic_cast<dlgKreator&>(d);
        EXPECT_TRUE(wizard.sIDStarejUmowy.isEmpty());
        // A dynamic property tags this wizard object, so the second run can prove it got a
        // different one.
        wizard.setProperty("used", true);
        first = &wizard;
        return int(QDialog::Rejected);
    });
    KeyUp(vbKeyF7);
    // The QPointer turns null once the wizard object is destroyed after the run.
    EXPECT_TRUE(first.isNull()); // dropped after the run
    EXPECT_FALSE(dlgKreator::Existing());
    EXPECT_EQ(grid->RowCount(), before + 1);

    ui->DialogHandlers.push_back([&](QDialog& d) {
        EXPECT_FALSE(d.property("used").isValid());
        EXPECT_TRUE(dynamic_cast<dlgKreator&>(d).NumerMerwastu.isEmpty());
        return int(QDialog::Rejected);
    });
    Button("new")->trigger();
    EXPECT_TRUE(ui->DialogHandlers.empty());
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
}

TEST_F(DepositList, NewFromTheSelectedPreparesTheWizardItShows) {
    Open({2});
    Select(4);
    // For each answer to the question about copying items, the wizard must carry the selected
    // contract id "4" and the matching bWszystkieDane.
    for (const int answer : {vbYes, vbNo}) {
        ui->MsgBoxAnswers = {answer};
        ui->DialogHandlers.push_back([&](QDialog& d) {
            auto& wizard = dynamic_cast<dlgKreator&>(d);
            EXPECT_EQ(wizard.sIDStarejUmowy, QStringLiteral("4"));
            EXPECT_EQ(wizard.bWszystkieDane.toBool(), answer == vbYes);
            return int(QDialog::Rejected);
        });
        KeyUp(vbKeyF3);
        EXPECT_EQ(ui->Texts().last(), QStringLiteral("Czy chcesz przepisać przedmioty ze starej umowy?"));
        EXPECT_FALSE(dlgKreator::Existing());
        // The contract is selected again before the next round.
        Select(4);
    }
}

TEST_F(DepositList, AnErrorWhilePrintingShowsItsDescriptionAndDropsTheWizard) {
    Open({2});
    // With the report engine disconnected the print after an accepted wizard fails.
    modActions::frmMainRef()->QZVReports1().Disconnect();
    ui->DialogHandlers.push_back([&](QDialog& d) {
        dynamic_cast<dlgKreator&>(d).NumerMerwastu = QStringLiteral("0001/2026");
        return int(QDialog::Accepted);
    });
    KeyUp(vbKeyF7);
    ASSERT_EQ(ui->Messages.size(), 1);
    // The error is shown with icon 0 and its own description, not the generic unexpected-error
    // text.
    EXPECT_EQ(ui->Messages[0].Icon(), 0);
    EXPECT_FALSE(ui->Messages[0].Text.contains(QStringLiteral("Wystąpił nieoczekiwany błąd")));
    EXPECT_FALSE(dlgKreator::Existing());
}

TEST_F(DepositList, WarehouseModeOnlyAsksForTheStoragePlace) {
    Open({2, 3, 4}, "magazyn");
    // Opening in "magazyn" mode turns on OgraniczoneUprawnienia.
    ASSERT_TRUE(list->OgraniczoneUprawnienia);
    const QList<QAction*> buttons = list->tlbJanus->actions();
    // Of the first eight actions only index 6 is enabled; by the order checked at the top this is
    // "edit", while the filter button stays enabled too.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(buttons[i]->isEnabled(), i == 6) << buttons[i]->objectName().toStdString();
    EXPECT_TRUE(Button("filter")->isEnabled());

    Select(1);
    // In this mode F3 to F8 show nothing, open no window and delete nothing.
    for (int key : {vbKeyF3, vbKeyF4, vbKeyF5, vbKeyF6, vbKeyF7, vbKeyF8})
        KeyUp(key);
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
    EXPECT_EQ(OpenWindows(), QStringList{"frmLista"});
    EXPECT_EQ(Count("1=1"), 8);

    const QString before = Scalar(QStringLiteral("SELECT miejsce_przechowywania FROM MERWASTY WHERE merwast_id = 1")).toString();
    // 10 R's and 50 x's make 60 characters; the column keeps 50, so "RRRRRRRRRR" followed by 40
    // x's is expected.
    const QString sixty = QString(u'R').repeated(10) + QString(u'x').repeated(50);
    // Answers in order: blank text, a cancelled prompt, 60 characters, then a place with a quote
    // and a slash.
    ui->InputAnswers = {QStringLiteral("   "), std::nullopt, sixty, QStringLiteral("Regał 'B' / 3")};
    KeyUp(vbKeyF2);
    list->jgLista_DblClick();
    // The blank answer and the cancel both ask once (F2 and the double-click) and change nothing;
    // the prompt names contract 1's number, whose year part the test takes as the year 40 days
    // before today.
    ASSERT_EQ(ui->Texts(), QStringList(2, QStringLiteral("Podaj nowe miejsce przechowywania dla merwastu: 0001/") +
                                              QString::number(QDate::currentDate().addDays(-40).year())));
    ui->Messages.clear();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT miejsce_przechowywania FROM MERWASTY WHERE merwast_id = 1")).toString(), before);

    KeyUp(vbKeyF2);
    ASSERT_EQ(ui->Texts().last(), QStringLiteral("Dane poprawnie zaktualizowane!"));
    EXPECT_EQ(ui->Messages.last().Icon(), vbInformation);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT miejsce_przechowywania FROM MERWASTY WHERE merwast_id = 1")).toString(),
              sixty.left(50));
    Select(1);
    KeyUp(vbKeyF2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT miejsce_przechowywania FROM MERWASTY WHERE merwast_id = 1")).toString(),
              QStringLiteral("Regał 'B' / 3"));
    EXPECT_TRUE(ui->InputAnswers.empty());
}

// A new storage place longer than its column is cut to it in whole characters: what does not fit
// whole is left out whole, never half of it stored. Read back as stored bytes.
TEST_F(DepositList, AStoragePlaceCutToItsSizeKeepsWholeCharacters) {
    Open({2, 3, 4}, "magazyn");
    const QString place = QStringLiteral("SELECT %1(miejsce_przechowywania) FROM MERWASTY WHERE merwast_id = 1");
    // Each LimitPaste gives pasted text, the room left for it and the part expected to be kept; an
    // emoji is added that is two UTF-16 units with only one left.
    std::vector<LimitPaste> cuts = LimitPastes();
    cuts.push_back({"an emoji after 49 letters", QStringLiteral("\U0001F600"), 1, QString()});
    for (const LimitPaste& cut : cuts) {
        SCOPED_TRACE(cut.name);
        // Letters fill the column up to the room, for example 49 m's when one character is left.
        const QString letters = QString(u'm').repeated(50 - cut.room);
        ui->InputAnswers = {letters + cut.pasted};
        ui->Messages.clear();
        Select(1);
        KeyUp(vbKeyF2);
        ASSERT_EQ(ui->Texts().last(), QStringLiteral("Dane poprawnie zaktualizowane!"));
        // typeof proves the place is stored as text, and hex compares its exact UTF-8 bytes, so a
        // half character would show up.
        EXPECT_EQ(RawText(database, place.arg(QStringLiteral("typeof"))), QStringLiteral("text"));
        EXPECT_EQ(RawText(database, place.arg(QStringLiteral("hex"))),
                  QString::fromLatin1((letters + cut.kept).toUtf8().toHex().toUpper()));
    }
}

TEST_F(DepositList, WarehouseModeOnAnOpenListLeavesTheToolbarWithoutEffect) {
    Open({2, 3, 4});
    // "magazyn" is switched on after the list is open, so the buttons stay enabled but triggering
    // them must do nothing.
    Action("magazyn");
    EXPECT_TRUE(list->OgraniczoneUprawnienia);
    Select(1);
    for (const char* key : {"new", "new2", "odbior", "del"}) {
        ASSERT_TRUE(Button(key)->isEnabled()) << key;
        Button(key)->trigger();
    }
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
    EXPECT_FALSE(dlgKreator::Existing());
    EXPECT_EQ(Count("1=1"), 8);
}

// A dialog opened from the list by F2 or F6 and closed as a person closes it (F4, or a click on
// "Zamknij (F4)") gives the focus back to the list, so that the list's keys act at once.
TEST_F(DepositList, AfterADialogClosesTheListsKeysActAtOnce) {
    // Each way of closing is tried with each list key that must act after it.
    const struct {
        const char* name;
        Qt::Key opens;
        bool click;
    } closings[] = {
        {"intake edit, F4", Qt::Key_F2, false},
        {"intake edit, button", Qt::Key_F2, true},
        {"release, F4", Qt::Key_F6, false},
    };
    QStringList events;
    // OpenActive opens the list as the active window and fills events with what the list does.
    ASSERT_NO_FATAL_FAILURE(OpenActive({2, 3}, events));
    for (const auto& closing : closings)
        for (const ListKey& row : ListKeys()) {
            SCOPED_TRACE(std::string(closing.name) + ", then " + row.name);
            Select(2);
            grid->Table().setFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &grid->Table(); }));
            // The dialog runs modally and is closed from inside its own event loop.
            ui->DialogHandlers.push_back([&](QDialog& d) {
                // The single-shot timer runs only once d.exec() has entered its own event loop, so
                // the closing keys reach the modal dialog.
                QTimer::singleShot(0, &d, [&d, &closing] {
                    if (!QTest::qWaitForWindowActive(&d))
                        ADD_FAILURE() << "the dialog never became active";
                    // The release dialog gets the navigator's "cancel" command before it is
                    // closed.
                    if (auto* release = qobject_cast<dlgItem2*>(&d))
                        release->XNavi->Command(QStringLiteral("cancel"));
                    if (closing.click)
                        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdClose")), Qt::LeftButton);
                    else
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
                });
                return d.exec();
            });
            // F2 acts as it goes down, and its release goes to the dialog; F6 acts on its release.
            if (closing.opens == Qt::Key_F2)
                QTest::keyPress(QApplication::focusWidget(), closing.opens);
            else
                QTest::keyClick(QApplication::focusWidget(), closing.opens);
            // The handler being used up proves the key did open a dialog.
            ASSERT_TRUE(ui->DialogHandlers.empty());
            // The short wait lets focus and activation settle after the dialog closes.
            QTest::qWait(50);

            // AwaitAction is armed with the answers the key's action may ask for before the key is
            // sent.
            AwaitAction(events, row.answers);
            QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(focus && list->isAncestorOf(focus)) << (focus ? focus->objectName().toStdString() : "none");
            QTest::keyClick(focus, row.key);
            // Any wizard opened by the key is dropped so that it cannot carry over to the next
            // row.
            dlgKreator::DropInstance();
            EXPECT_EQ((ui->Texts() + events).join(u' ').toStdString(), row.events);
            // Handlers not used by this row are cleared so they cannot catch the next row's
            // dialog.
            ui->DialogHandlers.clear();
        }
}

// A child window opened over the list (the client window by Ctrl+K, the calendar from the menu
// "Merwasty") and closed as a person closes it (F4, Ctrl+F4, its close box) gives the activation
// back to the list, with the focus in the grid, so that the list's keys act at once.
TEST_F(DepositList, AChildWindowClosedGivesTheListBackWithItsKeys) {
    enum Opening { CtrlK, CalendarMenu };
    enum Closing { F4, CtrlF4, CloseBox };
    const struct {
        const char* name;
        Opening opening;
        Closing closing;
        const char* window;
    } rows[] = {
        {"client window, F4", CtrlK, F4, "frmKlient"},
        {"client window, Ctrl+F4", CtrlK, CtrlF4, "frmKlient"},
        {"client window, close box", CtrlK, CloseBox, "frmKlient"},
        {"calendar, F4", CalendarMenu, F4, "frmTerminy"},
        {"calendar, Ctrl+F4", CalendarMenu, CtrlF4, "frmTerminy"},
        {"calendar, close box", CalendarMenu, CloseBox, "frmTerminy"},
    };
    QStringList events;
    ASSERT_NO_FATAL_FAILURE(OpenActive({2, 3}, events));
    int next = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Select(2);
        grid->Table().setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &grid->Table(); }));
        // Ctrl+K opens the client window; otherwise the second "Merwasty" menu entry opens the
        // calendar.
        if (row.opening == CtrlK)
            keyboard::Chord({Qt::Key_Control}, Qt::Key_K);
        else
            window->mnuMerwasty[1]->trigger(); // "Terminy wizyt"
        // The newly opened window must be the active MDI child and carry the expected object name.
        QMdiSubWindow* opened = area->activeSubWindow();
        ASSERT_TRUE(opened && opened->widget());
        ASSERT_EQ(opened->widget()->objectName(), QLatin1String(row.window));
        QTest::qWait(20);
        switch (row.closing) {
        case F4: keyboard::Press(Qt::Key_F4); break;
        case CtrlF4: keyboard::Chord({Qt::Key_Control}, Qt::Key_F4); break;
        case CloseBox: ClickCloseBox(opened); break;
        }
        QTest::qWait(50);
        // After closing, only the list is open, and it is the active MDI child, the navigator's
        // active form and holds the focus in its grid.
        ASSERT_EQ(OpenWindows().join(u',').toStdString(), "frmLista");
        ASSERT_TRUE(area->activeSubWindow());
        EXPECT_EQ(area->activeSubWindow()->widget()->objectName().toStdString(), "frmLista");
        ASSERT_TRUE(navi->ActiveForm());
        EXPECT_EQ(navi->ActiveForm()->objectName().toStdString(), "frmLista");
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, &grid->Table()) << (focus ? focus->objectName().toStdString() : "none");

        // The counter next is kept across rows and handed to each check that a list key acts.
        ExpectNextListKeyActs(events, next);
    }
}

TEST_F(DepositList, F4ClosesTheListButNotInWarehouseMode) {
    Open({2, 3, 4});
    grid->setFocus();
    // The grid itself is the target when nothing has the focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : grid, Qt::Key_F4);
    // Posted deferred deletes are run so that a closed window is really gone before OpenWindows is
    // read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(OpenWindows().isEmpty()) << OpenWindows().join(u',').toStdString();

    // In "magazyn" mode F4 leaves the list open while Ctrl+F4 still closes it.
    Action("magazyn");
    grid->setFocus();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : grid, Qt::Key_F4);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenWindows(), QStringList{"frmLista"});
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : grid, Qt::Key_F4, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(OpenWindows().isEmpty());
}

TEST_F(DepositList, PrintTexts) {
    Open({2});
    QString header = QStringLiteral("x");
    QString filter = QStringLiteral("y");
    // Both signals take a string reference the list fills in; the starting "x" and "y" prove it
    // overwrites them.
    Q_EMIT list->Janus()->PrintHeader(header);
    Q_EMIT list->Janus()->PrintFilter(filter);
    EXPECT_EQ(header, QStringLiteral("Lista prac"));
    EXPECT_EQ(filter, QStringLiteral("\r\n"));
}

} // namespace

// A combination pressed in the grid and let go Ctrl first (Ctrl down, key down, Ctrl up, key up), as
// the keys are routed: the grid's Ctrl command runs once and the list's key-up handler does not take
// the key's release for the key alone. The key alone still runs the list's own command.
TEST_F(DepositList, ACombinationLetGoCtrlFirstIsOneAction) {
    // Each row gives the key, its modifiers, the answers to queue and the texts and events
    // expected in order.
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QList<int> answers;
        const char* events;
    } rows[] = {
        {"Ctrl+F2", Qt::Key_F2, Qt::ControlModifier, {}, "dlgItem refresh"},
        {"Ctrl+F3", Qt::Key_F3, Qt::ControlModifier, {}, "filter refresh"},
        {"Ctrl+F5", Qt::Key_F5, Qt::ControlModifier, {}, "refresh"},
        {"Ctrl+F7", Qt::Key_F7, Qt::ControlModifier, {}, "dlgKreator refresh"},
        {"Ctrl+F8", Qt::Key_F8, Qt::ControlModifier, {vbNo},
         "Czy jesteś pewien, że chcesz usunąć dane o wybranej umowie (merwaście)?"},
        {"F3", Qt::Key_F3, Qt::NoModifier, {vbNo},
         "Czy chcesz przepisać przedmioty ze starej umowy? dlgKreator refresh"},
    };
    Open({2, 3});
    QStringList events;
    // Refreshes and filter mode changes are recorded as "refresh" and "filter" so each row can be
    // compared with its expected events.
    QObject::connect(list->Janus(), &CJanus::BeforeRefresh, [&](bool&) { events << "refresh"; });
    QObject::connect(list->Janus(), &CJanus::AfterFilterModeChanged, [&] { events << "filter"; });
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Select(2);
        grid->Table().setFocus();
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &grid->Table();
        AwaitAction(events, row.answers);

        QTest::keyPress(target, row.key, row.modifiers);
        // Ctrl is released while the key is still down, matching the Ctrl-first order.
        if (row.modifiers != Qt::NoModifier)
            QTest::keyRelease(target, Qt::Key_Control, row.modifiers);
        // The key's own release comes without modifiers; the list must not run the key's command
        // for it.
        QTest::keyRelease(target, row.key, Qt::NoModifier);
        dlgKreator::DropInstance();

        EXPECT_EQ((ui->Texts() + events).join(u' ').toStdString(), row.events);
        ui->DialogHandlers.clear();
        // Ctrl+F3 turns the filter row off (mode 0), so it is turned back on before the next row.
        if (list->Janus()->FilterMode() == 0)
            list->Janus()->Command(QStringLiteral("filter"), false, false);
    }
}

// In the deposit list the filter row's box and a cell's editor keep the text keys: the text changes
// as a text box's does and the archiver does not start; with the focus on the list Ctrl+A is the
// archiving.
TEST_F(DepositList, TheTextKeysEditTheFilterBoxAndACellEditor) {
    Open({1, 2, 3});
    window->activateWindow();
    // The main window is made active so that key shortcuts reach its widgets.
    QApplication::setActiveWindow(window.get());
    ASSERT_GT(list->Janus()->colFilterControls.Count(), 0);
    QLineEdit* filter = list->Janus()->colFilterControls.Item(1)->txtFilter();
    ASSERT_TRUE(filter);
    // The editor of the first shown text cell of the first row.
    QTableView& table = grid->Table();
    QModelIndex cell;
    QLineEdit* editor = nullptr;
    // Editors are opened on visible columns of row 0 until one is a QLineEdit; each other editor
    // is closed again.
    for (int column = 0; column < table.model()->columnCount() && !editor; ++column) {
        if (table.isColumnHidden(column))
            continue;
        cell = table.model()->index(0, column);
        table.openPersistentEditor(cell);
        editor = qobject_cast<QLineEdit*>(table.indexWidget(cell));
        if (!editor)
            table.closePersistentEditor(cell);
    }
    ASSERT_TRUE(editor);

    // In both boxes select all, copy, paste at the end, cut and undo must work as in a plain line
    // edit, and no process may start.
    for (QLineEdit* box : {filter, editor}) {
        SCOPED_TRACE(box == filter ? "filter box" : "cell editor");
        box->setFocus();
        box->setText(QStringLiteral("abc"));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(box->selectedText(), QStringLiteral("abc"));
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QStringLiteral("abcabc"));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QString());
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QStringLiteral("abcabc"));
        EXPECT_TRUE(ui->StartedProcesses.isEmpty());
    }
    table.closePersistentEditor(cell);

    table.setFocus();
    // With the focus on the grid Ctrl+A starts exactly one process, the archiving.
    QTest::keyClick(&table, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(ui->StartedProcesses.size(), 1);
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(QLatin1Char('|')).toStdString();
}

namespace {

// Alt with a letter no menu of the main window takes types nothing into the filter row's box nor
// starts an edit in the list, and the list is not filtered again; AltGr+A, as a Polish keyboard
// sends it, types "ą".
TEST_F(DepositList, AltWithAFreeLetterTypesNothingInTheFilterBox) {
    QStringList events;
    ASSERT_NO_FATAL_FAILURE(OpenActive({1, 2, 3}, events));
    QLineEdit* filter = list->Janus()->colFilterControls.Item(1)->txtFilter();
    ASSERT_TRUE(filter);
    // The filter box gets focus and "ab" is typed first, so any change by the Alt chords shows in
    // its text.
    filter->setFocus(Qt::MouseFocusReason);
    keyboard::Type(QStringLiteral("ab"));
    events.clear();
    for (Qt::Key letter : {Qt::Key_Q, Qt::Key_W}) {
        SCOPED_TRACE(letter);
        // The third argument is the text the letter would type, here its lower case.
        keyboard::Chord({Qt::Key_Alt}, letter, QString(QChar(int(letter)).toLower()));
        EXPECT_EQ(filter->text().toStdString(), "ab");
        EXPECT_EQ(QApplication::focusWidget(), filter);
    }
    EXPECT_TRUE(events.isEmpty()) << events.join(u',').toStdString();

    // AltGr on the Ą key with text "ą" must append it, giving "abą".
    keyboard::Chord({Qt::Key_AltGr}, Qt::Key(u'Ą'), QStringLiteral("ą"));
    EXPECT_EQ(filter->text(), QStringLiteral("abą"));

    grid->Table().setFocus();
    keyboard::Chord({Qt::Key_Alt}, Qt::Key_Q, QStringLiteral("q"));
    // Alt+Q in the grid starts no edit: EditMode stays 0 and the filter text is untouched.
    EXPECT_EQ(grid->EditMode(), 0);
    EXPECT_EQ(filter->text(), QStringLiteral("abą"));
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(QLatin1Char('|')).toStdString();
}

} // namespace
