/*
 * Tests the record dialog, whose own navigator logs on with the main one's connection and shows
 * one record form over POZYCJE. Each test gives the scripted UI a dialog handler that runs while
 * ShowForm shows the dialog. The handler presses keys and returns the result, and the test checks
 * the rows and signals afterwards. The cases cover a new record tied to a master id, an open
 * filtered to one record, a rejected dialog, a failing dialog logon and load handlers.
 */
#include "NavigatorFixture.h"

#include "platform/forms/Ui.h"

#include <QTest>

using navigator::XForm;
using navigator::XNavigator;

namespace {

using RecordDialogTest = NavigatorFixture;

// As the record-dialog wrapper does: new mode on one master id, F12 confirms, the stored record closes it.
TEST_F(RecordDialogTest, NewRecordOnOneMasterId) {
    ASSERT_TRUE(main->XNavi->Logon());
    SubItemDialog dialog(*main->XNavi);
    const int masterId = 12;
    // The merwast_id field is read-only on the form, so in new mode (1) the id reaches the record
    // only through BeforeUpdate.
    QObject::connect(dialog.xfrmDane, &XForm::BeforeUpdate, &dialog, [&](bool&) {
        if (dialog.xfrmDane->Mode() == 1)
            dialog.xfrmDane->Recordset()->Fields("merwast_id").SetValue(masterId);
    });
    int newId = 0;
    // Moves to the stored record by its LastModified bookmark to read the generated id, then
    // closes the dialog as accepted.
    QObject::connect(dialog.xfrmDane, &XForm::AfterNewOk, &dialog, [&] {
        dao::Recordset* rs = dialog.xfrmDane->Recordset();
        rs->SetBookmark(rs->LastModified());
        newId = rs->Fields("pozycja_id").Value().toInt();
        dialog.done(QDialog::Accepted);
    });
    int wrapperOk = 0;
    int ready = 0;
    QObject::connect(dialog.xfrmDane, &XForm::ToolbarReady, &dialog, [&] { ++ready; });
    int modeDuringDialog = -1;
    // Runs where the modal dialog would wait for the user; its return value stands for the
    // dialog's result.
    ui->DialogHandlers.push_back([&](QDialog& shown) {
        EXPECT_EQ(&shown, &dialog);
        modeDuringDialog = dialog.XNavi->Mode();
        // The required Opis field is still empty, so this F12 must show message 38 and store
        // nothing.
        QTest::keyClick(dialog.txtOpis, Qt::Key_F12); // empty required field first
        dialog.txtOpis->setText("Opony letnie");
        QTest::keyClick(dialog.txtOpis, Qt::Key_F12);
        ++wrapperOk;
        return shown.result();
    });
    // The caption of the empty field replaces %s, which gives the one text checked below.
    dialog.XNavi->SetMessageText(38, QStringLiteral("Pole %s nie może być puste"));
    EXPECT_TRUE(main->XNavi->ShowForm(&dialog, QString(), true, QString(), QStringLiteral("new"), 1,
                                      QStringLiteral("xDialog")));
    EXPECT_EQ(wrapperOk, 1);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(modeDuringDialog, 1);
    EXPECT_EQ(ui->Texts(), QStringList{"Pole Opis nie może być puste"}) << "one message, not one per handler";
    ASSERT_EQ(pozycje->Rows.size(), 3);
    EXPECT_EQ(pozycje->Value(2, "merwast_id").toInt(), 12);
    EXPECT_EQ(pozycje->Value(2, "opis").toString(), "Opony letnie");
    // Positions 1 and 2 came from the fixture, so auto-increment gives the new row the id 3.
    EXPECT_EQ(newId, 3);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // The dialog navigator logged on with the main one's settings in a workspace of its own.
    ASSERT_EQ(logons.size(), 2);
    // Index 0 holds the main navigator's logon and index 1 the dialog's.
    EXPECT_EQ(logons[1].DatabaseName, logons[0].DatabaseName);
    EXPECT_EQ(logons[1].SystemDB, logons[0].SystemDB);
    EXPECT_EQ(logons[1].UserName, "QZVAdmin");
    EXPECT_EQ(logons[1].Password, "tajne-haslo-42");
    EXPECT_EQ(logons[1].WorkspaceName, "XDialogWorkspaceSubItem");
    // The copied password may reach the logon settings, but it must not appear in any message
    // shown to the user.
    for (const auto& m : ui->Messages)
        EXPECT_FALSE(m.Text.contains("tajne-haslo-42"));
}

TEST_F(RecordDialogTest, OpenModeShowsOnlyTheFilteredRecordAndEnterEdits) {
    main->XNavi->Logon();
    SubItemDialog dialog(*main->XNavi);
    QList<int> modes;
    QObject::connect(dialog.XNavi, &XNavigator::AfterModeChanged, &dialog, [&](int mode) { modes << mode; });
    ui->DialogHandlers.push_back([&](QDialog& shown) {
        EXPECT_EQ(dialog.xfrmDane->Recordset()->RecordCount(), 1);
        EXPECT_EQ(dialog.txtOpis->text(), "Felgi");
        // Pressing Return on the one filtered record switches the form to edit mode (3).
        QTest::keyClick(dialog.txtOpis, Qt::Key_Return);
        EXPECT_EQ(dialog.XNavi->Mode(), 3);
        dialog.txtOpis->setText("Felgi aluminiowe");
        QTest::keyClick(dialog.txtOpis, Qt::Key_F12);
        return shown.result();
    });
    main->XNavi->ShowForm(&dialog, QStringLiteral("pozycja_id = 2"), true, QString(), QString(), 1,
                          QStringLiteral("xDialog"));
    EXPECT_EQ(pozycje->Value(1, "opis").toString(), "Felgi aluminiowe");
    EXPECT_EQ(pozycje->Value(1, "merwast_id").toInt(), 12) << "read-only field untouched";
    // Opening leaves mode 0, Return enters 3, and saving with F12 returns to 0.
    EXPECT_EQ(modes, QList<int>({0, 3, 0}));
}

TEST_F(RecordDialogTest, ClosingTheDialogDropsAPendingRecord) {
    main->XNavi->Logon();
    SubItemDialog dialog(*main->XNavi);
    ui->DialogHandlers.push_back([&](QDialog&) {
        dialog.txtOpis->setText("Nie zapisze się");
        // Closing the dialog without F12 must drop the typed, unsaved record.
        return int(QDialog::Rejected);
    });
    main->XNavi->ShowForm(&dialog, QString(), true, QString(), QStringLiteral("new"), 1, QStringLiteral("xDialog"));
    EXPECT_EQ(pozycje->Rows.size(), 2);
    EXPECT_EQ(dialog.xfrmDane->Mode(), 0);
}

TEST_F(RecordDialogTest, DialogNavigatorFailureRaisesError) {
    main->XNavi->Logon();
    SubItemDialog dialog(*main->XNavi);
    // This is set after the main logon, so only the dialog's logon throws.
    failLogon = QStringLiteral("Brak pliku grupy roboczej.");
    QList<int> errors;
    QObject::connect(dialog.XNavi, &XNavigator::Error, &dialog, [&](int number) { errors << number; });
    // ShowForm reports false, and the error number arrives through the dialog navigator's Error
    // signal.
    EXPECT_FALSE(main->XNavi->ShowForm(&dialog, QString(), true, QString(), QString(), 1, QStringLiteral("xDialog")));
    EXPECT_EQ(errors, QList<int>{3029});
    EXPECT_EQ(ui->Texts(), QStringList{"Brak pliku grupy roboczej."});
}

} // namespace

namespace {

// A window's load handler runs when the window is built, before it is shown: its record form
// already knows the navigator that will serve it.
TEST_F(RecordDialogTest, LoadHandlersSeeTheRecordFormsNavigator) {
    // Reads the form's navigator in the constructor, before ShowForm has run.
    struct Dialog : SubItemDialog {
        explicit Dialog(XNavigator& main) : SubItemDialog(main) { seen = xfrmDane->XNavigator(); }
        XNavigator* seen = nullptr;
    };
    struct Child : ClientWindow {
        Child() { seen = xfrm->XNavigator(); }
        XNavigator* seen = nullptr;
    };
    ASSERT_TRUE(main->XNavi->Logon());
    Dialog dialog(*main->XNavi);
    EXPECT_EQ(dialog.seen, dialog.XNavi);
    EXPECT_EQ(dialog.seen->Toolbar(), dialog.toolbar);
    auto* child = new Child;
    // A window that has not been shown yet already resolves to the main navigator.
    EXPECT_EQ(child->seen, main->XNavi);
    ASSERT_TRUE(main->XNavi->ShowForm(child));
    EXPECT_EQ(child->xfrm->XNavigator(), main->XNavi);
    ui->DialogHandlers.push_back([&](QDialog& shown) { return shown.result(); });
    main->XNavi->ShowForm(&dialog, QString(), true, QString(), QString(), 1, QStringLiteral("xDialog"));
    EXPECT_EQ(dialog.xfrmDane->XNavigator(), dialog.XNavi);
}

} // namespace
