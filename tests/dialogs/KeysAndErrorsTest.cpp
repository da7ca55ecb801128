// The dialog's keys, the errors of its navigator and record form, and the calling protocol.

#include "DialogFixture.h"

#include "dialogs/cXDialog.h"
#include "platform/dao/EngineError.h"
#include "platform/forms/Ui.h"
#include "platform/navigator/XFormMode.h"
#include "platform/vb/ErrObject.h"

#include <QTest>

#include <vector>

namespace {

using KeysTest = DialogFixture;
using ErrorsTest = DialogFixture;
using ProtocolTest = DialogFixture;

// The dialog is built with true, which ShowDialog turns into bNoUnload (see the NoUnload test
// below), so it is still visible after ShowDialog returns. In browse mode F12 does nothing. Return
// starts an edit. The first Escape is taken by the navigator as a cancel, so the typed text is
// dropped. A second Escape in browse mode does not close the dialog either.
TEST_F(KeysTest, F12InBrowseAndEscWhileEditingDoNothingInTheWrapper) {
    DemoDialog dialog(true);
    // The lambda runs while ShowDialog below has the dialog on screen, so every check inside it
    // runs during that call.
    WhileShown(dialog, [&] {
        QTest::keyClick(dialog.txtOpis, Qt::Key_F12);
        EXPECT_EQ(dialog.xfrmDane->Mode(), navigator::xfBrowse);
        QTest::keyClick(dialog.txtOpis, Qt::Key_Return); // the dialog navigator's edit key
        ASSERT_EQ(dialog.xfrmDane->Mode(), navigator::xfEdit);
        dialog.txtOpis->setText(QStringLiteral("Felgi stalowe"));
        QTest::keyClick(dialog.txtOpis, Qt::Key_Escape); // the navigator cancels the edit
        EXPECT_EQ(dialog.xfrmDane->Mode(), navigator::xfBrowse);
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClick(dialog.txtOpis, Qt::Key_Escape); // kept open
        EXPECT_TRUE(dialog.isVisible());
    });
    int mode = 0;
    // Mode 0 with key column pozycja_id and id 2 opens the existing record 2. No parent key is
    // passed (empty name, -1).
    dialog.ShowDialog(mode, QString(), -1, QStringLiteral("pozycja_id"), 2);
    EXPECT_TRUE(dialog.isVisible());
    // The cancelled edit stored nothing: exactly one row still holds the original text 'Felgi',
    // compared byte for byte.
    EXPECT_EQ(RawInt(mdb, "SELECT COUNT(*) FROM POZYCJE WHERE opis COLLATE BINARY = 'Felgi'"), 1);
    EXPECT_TRUE(ui->Messages.isEmpty());
}

// In new mode an empty Opis blocks the confirm. The test expects exactly one message, so the key's
// press and release together may validate only once.
TEST_F(KeysTest, F12WithAnEmptyRequiredFieldShowsOneMessageAndStoresNothing) {
    DemoDialog dialog;
    WhileShown(dialog, [&] {
        // The navigator confirms on the press; the release must not confirm a second time.
        QTest::keyClick(dialog.txtOpis, Qt::Key_F12);
        EXPECT_EQ(dialog.xfrmDane->Mode(), navigator::xfNew);
        EXPECT_TRUE(dialog.isVisible());
    });
    int mode = 1;
    // Mode 1 starts a new record whose merwast_id is filled with 12. Id 0 means no record is
    // chosen yet.
    dialog.ShowDialog(mode, QStringLiteral("merwast_id"), 12, QStringLiteral("pozycja_id"), 0);
    EXPECT_EQ(ui->Texts(), QStringList{QStringLiteral("Pole Opis nie może być puste")});
    // The fixture's table starts with two rows, and still has two.
    EXPECT_EQ(Rows(), 2);
}

// SetCode(11, 0) takes the key away from the navigator's ok command. The press then leaves the
// form in xfNew, and the dialog itself confirms on the release.
TEST_F(KeysTest, F12ReleaseConfirmsWhenTheNavigatorLeavesTheKey) {
    DemoDialog dialog;
    dialog.XNavi->Keys().SetCode(11, 0); // the navigator's "ok" without a key
    WhileShown(dialog, [&] {
        dialog.txtOpis->setText(QStringLiteral("Opony letnie"));
        QTest::keyPress(dialog.txtOpis, Qt::Key_F12);
        EXPECT_EQ(dialog.xfrmDane->Mode(), navigator::xfNew);
        QTest::keyRelease(dialog.txtOpis, Qt::Key_F12);
    });
    int mode = 1;
    dialog.ShowDialog(mode, QStringLiteral("merwast_id"), 12, QStringLiteral("pozycja_id"), 0);
    EXPECT_FALSE(dialog.isVisible());
    // The stored record gets id 3, the next after the fixture's two rows, and the parent key 12
    // given to ShowDialog is written with it.
    EXPECT_EQ(dialog.cDlg.mId, 3);
    EXPECT_EQ(RawInt(mdb, "SELECT merwast_id FROM POZYCJE WHERE pozycja_id = 3"), 12);
}

// failLogon makes the navigator's logon fail with 3049 and failText. The message is the fixed
// prefix, the engine text, two CRLF pairs and the closing sentence. It uses the critical icon and
// the application title. The program is ended once with the value 1, and the dialog closes.
TEST_F(ErrorsTest, CriticalNavigatorErrorShowsTheMessageClosesTheDialogAndEndsTheProgram) {
    DemoDialog dialog;
    failLogon = 3049;
    failText = QStringLiteral("Nie można otworzyć bazy danych 'merwast.mdb'.");
    int mode = 0;
    dialog.ShowDialog(mode, QString(), -1, QStringLiteral("pozycja_id"), 2);
    ASSERT_FALSE(ui->Messages.isEmpty());
    const ScriptedUiSeam::Message& last = ui->Messages.last();
    EXPECT_EQ(last.Text, QStringLiteral("Uwaga - wystąpił następujący, krytyczny błąd systemu : "
                                        "Nie można otworzyć bazy danych 'merwast.mdb'.\r\n\r\n"
                                        "Program kończy działanie !"));
    EXPECT_EQ(last.Icon(), forms::vbCritical);
    EXPECT_EQ(last.Title, QStringLiteral("Velmora"));
    EXPECT_EQ(ui->EndedPrograms, QList<int>{1});
    EXPECT_FALSE(dialog.isVisible());
}

// 3028, 3040, 3049 and 3343 end the program; 3022 and 3029 produce no message at all and leave the
// dialog open. ui outlives each pass, so its lists are cleared first.
TEST_F(ErrorsTest, EveryCriticalNumberEndsTheProgramAndOthersChangeNothing) {
    struct Case {
        int number;
        bool ends;
    };
    for (const Case& c : {Case{3028, true}, Case{3040, true}, Case{3049, true}, Case{3343, true},
                          Case{3022, false}, Case{3029, false}}) {
        SCOPED_TRACE(c.number);
        ui->Messages.clear();
        ui->EndedPrograms.clear();
        DemoDialog dialog;
        WhileShown(dialog, [&] {
            // The engine error collection must hold the number for it to count as critical. The
            // next test shows what happens when it is empty.
            dao::EngineErrors::Set({{c.number, QStringLiteral("Opis silnika"), QStringLiteral("DAO.Recordset")}});
            Q_EMIT dialog.XNavi->Error(c.number);
            EXPECT_EQ(dialog.isVisible(), !c.ends);
        });
        int mode = 0;
        dialog.ShowDialog(mode, QString(), -1, QStringLiteral("pozycja_id"), 2);
        // As a std::vector: Qt's own == hands memcmp a null pointer for an emptied list.
        EXPECT_EQ(std::vector<int>(ui->EndedPrograms.begin(), ui->EndedPrograms.end()),
                  c.ends ? std::vector<int>{1} : std::vector<int>());
        // The expected text is built by the dialog's own formatter from the engine description,
        // giving the same layout as the logon failure above.
        EXPECT_EQ(ui->Texts(), c.ends ? QStringList{cXDialog::CriticalErrorText(QStringLiteral("Opis silnika"))}
                                      : QStringList());
    }
}

// With no engine error recorded, even 3049 is not treated as critical. It is reported as an
// unexpected error naming dlgDemo.XNavi_Error, and the program goes on.
TEST_F(ErrorsTest, NavigatorErrorWithoutEngineErrorIsReportedUnderTheDialogsName) {
    DemoDialog dialog;
    WhileShown(dialog, [&] {
        dao::EngineErrors::Clear();
        Q_EMIT dialog.XNavi->Error(3049);
    });
    int mode = 0;
    dialog.ShowDialog(mode, QString(), -1, QStringLiteral("pozycja_id"), 2);
    ASSERT_EQ(ui->Messages.size(), 1);
    EXPECT_TRUE(ui->Messages[0].Text.startsWith(QStringLiteral("Wystąpił nieoczekiwany błąd w module : dlgDemo.XNavi_Error")));
    EXPECT_TRUE(ui->EndedPrograms.isEmpty());
}

// 3020 is silent and sets response to 0. 6 shows its own message and also sets 0. 3200 shows
// nothing and leaves response at 1. In no case does the main window's XFormCaption change.
TEST_F(ErrorsTest, RecordFormErrorsGoToTheMainWindowExcept3020) {
    struct Case {
        int engineNumber;
        QStringList texts;
        int response;
    };
    for (const Case& c : {Case{3020, {}, 0}, Case{6, {QStringLiteral("Wprowadzona liczba jest za duża")}, 0},
                          Case{3200, {}, 1}}) {
        SCOPED_TRACE(c.engineNumber);
        ui->Messages.clear();
        DemoDialog dialog;
        int response = 1;
        WhileShown(dialog, [&] {
            dao::EngineErrors::Set({{c.engineNumber, QStringLiteral("Opis silnika"), QStringLiteral("DAO.Recordset")}});
            // Both vb::Err and the engine error list carry the same number, so the handler sees
            // one error whichever source it reads.
            vb::Err().Set(c.engineNumber, QStringLiteral("DAO.Recordset"), QStringLiteral("Opis silnika"));
            Q_EMIT dialog.xfrmDane->Error(c.engineNumber, response);
        });
        int mode = 0;
        dialog.ShowDialog(mode, QString(), -1, QStringLiteral("pozycja_id"), 2);
        EXPECT_EQ(ui->Texts(), c.texts);
        EXPECT_EQ(response, c.response);
        EXPECT_TRUE(main->XFormCaption.isEmpty());
    }
}

// The dialog copies the main navigator's database, system database, user and password. It logs on
// exactly once, in a workspace named after the dialog, and inserts one row (2 to 3). The password
// never shows up in any message text.
TEST_F(ProtocolTest, TheDialogLogsOnWithTheMainNavigatorsSettingsInAWorkspaceOfItsOwn) {
    engineLogon = true;
    UseNewDatabase();
    DemoDialog dialog;
    EXPECT_EQ(dialog.XNavi->DatabaseName(), mdb);
    EXPECT_EQ(dialog.XNavi->SystemDB(), mdw);
    EXPECT_EQ(dialog.XNavi->UserName(), QStringLiteral("QZVAdmin"));
    EXPECT_EQ(dialog.XNavi->Password(), Secret);
    EXPECT_EQ(dialog.cDlg.mxFrm(), dialog.xfrmDane);
    bool loggedOn = false;
    WhileShown(dialog, [&] {
        loggedOn = dialog.XNavi->IsLoggedOn();
        dialog.txtOpis->setText(QStringLiteral("Opony letnie"));
        QTest::keyClick(dialog.txtOpis, Qt::Key_F12);
    });
    int mode = 1;
    dialog.ShowDialog(mode, QStringLiteral("merwast_id"), 12, QStringLiteral("pozycja_id"), 0);
    EXPECT_TRUE(loggedOn);
    ASSERT_EQ(logons.size(), 1);
    EXPECT_EQ(logons[0].WorkspaceName, QStringLiteral("XDialogWorkspaceDemo"));
    EXPECT_EQ(Rows(), 3);
    for (const ScriptedUiSeam::Message& m : ui->Messages)
        EXPECT_FALSE(m.Text.contains(Secret));
}

TEST_F(ProtocolTest, ShowDialogSetsTheDialogsOwnNoUnload) {
    for (bool keep : {false, true}) {
        DemoDialog dialog(keep);
        // Starting from the opposite value proves that ShowDialog overwrites bNoUnload with the
        // constructor's argument.
        dialog.cDlg.bNoUnload = !keep;
        WhileShown(dialog, [] {});
        int mode = 0;
        dialog.ShowDialog(mode, QString(), -1, QStringLiteral("pozycja_id"), 2);
        EXPECT_EQ(dialog.cDlg.bNoUnload, keep);
    }
}

// AllowDelete adds a dlg_del action as the toolbar's last item. DialogAutoEdit opens the record
// for editing, so the action starts disabled. It is enabled only after cancel returns to browse.
TEST_F(ProtocolTest, ADialogGivenAllowDeleteGetsAWorkingDeleteButton) {
    DemoDialog dialog(true);
    dialog.cDlg.AllowDelete = true;
    dialog.cDlg.DialogAutoEdit = true;
    WhileShown(dialog, [&] {
        QAction* del = dialog.Toolbar1->findChild<QAction*>(QStringLiteral("dlg_del"));
        ASSERT_NE(del, nullptr);
        EXPECT_EQ(dialog.Toolbar1->actions().last(), del);
        EXPECT_EQ(del->toolTip(), QStringLiteral("Usuń"));
        EXPECT_TRUE(del->isVisible());
        EXPECT_FALSE(del->isEnabled()) << "no deleting while the record is edited";
        ASSERT_TRUE(dialog.XNavi->Command(QStringLiteral("cancel")));
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_TRUE(del->isEnabled());
        // The queued vbYes answers the delete confirmation. Deleting then closes the dialog even
        // though it was built to stay open, and the rows go from 2 to 1.
        ui->MsgBoxAnswers.push_back(forms::vbYes);
        del->trigger();
    });
    int mode = 0;
    dialog.ShowDialog(mode, QString(), -1, QStringLiteral("pozycja_id"), 2);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(RawInt(mdb, "SELECT COUNT(*) FROM POZYCJE WHERE pozycja_id = 2"), 0);
}

} // namespace
