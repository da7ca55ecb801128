// Opening a record dialog: modes, the read-only rule, the master id, the toolbar and the caption.

#include "DialogFixture.h"

#include "platform/forms/Ui.h"
#include "platform/navigator/XFormMode.h"

#include <QTest>

namespace {

using ShowDialogTest = DialogFixture;

// Mode 1 opens the dialog in new mode. The lambda queued by WhileShown runs while the dialog is
// shown: it types a description and stores it with F12, which also closes the dialog.
TEST_F(ShowDialogTest, NewModeF12WritesTheMasterIdStoresTheRowAndCloses) {
    DemoDialog dialog;
    WhileShown(dialog, [&] {
        EXPECT_EQ(dialog.xfrmDane->Mode(), navigator::xfNew);
        dialog.txtOpis->setText(QStringLiteral("Opony letnie"));
        QTest::keyClick(dialog.txtOpis, Qt::Key_F12);
    });
    int mode = 1;
    dialog.ShowDialog(mode, QStringLiteral("merwast_id"), 12, QStringLiteral("pozycja_id"), 0);
    EXPECT_FALSE(dialog.isVisible());
    // The table starts with two rows, so the stored record takes pozycja_id 3 and the count
    // becomes 3. The master id 12 is written into its merwast_id column.
    EXPECT_EQ(dialog.cDlg.mId, 3);
    EXPECT_EQ(dialog.cDlg.mMode, 1);
    EXPECT_EQ(RawInt(mdb, "SELECT merwast_id FROM POZYCJE WHERE pozycja_id = 3"), 12);
    EXPECT_EQ(Rows(), 3);
    EXPECT_TRUE(ui->Messages.isEmpty());
}

TEST_F(ShowDialogTest, NewModeWithoutMasterWritesNoMasterId) {
    DemoDialog dialog;
    WhileShown(dialog, [&] {
        dialog.txtOpis->setText(QStringLiteral("Opony letnie"));
        QTest::keyClick(dialog.txtOpis, Qt::Key_F12);
    });
    int mode = 1;
    // A master id of -1 means there is no master. The record is still stored as id 3, but its
    // merwast_id stays NULL.
    dialog.ShowDialog(mode, QStringLiteral("merwast_id"), -1, QStringLiteral("pozycja_id"), 0);
    EXPECT_EQ(dialog.cDlg.mId, 3);
    EXPECT_EQ(RawInt(mdb, "SELECT COUNT(*) FROM POZYCJE WHERE pozycja_id = 3 AND merwast_id IS NULL"), 1);
}

TEST_F(ShowDialogTest, ANewRecordThatCannotTakeItsMasterIsNotStored) {
    DemoDialog dialog;
    WhileShown(dialog, [&] {
        dialog.txtOpis->setText(QStringLiteral("Opony letnie"));
        QTest::keyPress(dialog.txtOpis, Qt::Key_F12); // the release goes to the modal error box
        EXPECT_EQ(dialog.xfrmDane->Mode(), navigator::xfNew) << "the employee may still cancel";
    });
    int mode = 1;
    // Here the named master column cannot be written. The failure is reported from
    // cXDialog.m_xfrm_BeforeUpdate as one error message, no row is added, and the form stays in
    // new mode.
    dialog.ShowDialog(mode, QStringLiteral("brak_kolumny"), 12, QStringLiteral("pozycja_id"), 0);
    EXPECT_EQ(Rows(), 2);
    ASSERT_EQ(ui->Messages.size(), 1);
    EXPECT_TRUE(ui->Messages[0].Text.startsWith(
        QStringLiteral("Wystąpił nieoczekiwany błąd w module : cXDialog.m_xfrm_BeforeUpdate")));
}

TEST_F(ShowDialogTest, OpenModeShowsOnlyTheRecordOfTheIdAndIdZeroShowsAll) {
    struct Case {
        int id;
        int records;
    };
    // Only a positive id filters. Id 2 yields one record and the fixed filter "pozycja_id = 2",
    // while 0 and -5 leave the filter empty and show both rows.
    for (const Case& c : {Case{2, 1}, Case{0, 2}, Case{-5, 2}}) {
        SCOPED_TRACE(c.id);
        DemoDialog dialog;
        int count = -1;
        WhileShown(dialog, [&] {
            dao::Recordset* rs = dialog.xfrmDane->Recordset();
            rs->MoveLast();
            count = rs->RecordCount();
        });
        int mode = 0;
        dialog.ShowDialog(mode, QString(), -1, QStringLiteral("pozycja_id"), c.id);
        EXPECT_EQ(count, c.records);
        EXPECT_EQ(dialog.xfrmDane->FixedFilter(), c.id > 0 ? QStringLiteral("pozycja_id = 2") : QString());
    }
}

TEST_F(ShowDialogTest, ReadOnlyRefusesNewModeAndTurnsOpenModeIntoView) {
    {
        DemoDialog dialog; // no dialog handler queued: showing it would fail the test
        int mode = 1;
        // With readOnly set, new mode is refused before anything is shown: mode keeps its value 1
        // and logons stays empty.
        dialog.ShowDialog(mode, QStringLiteral("merwast_id"), 12, QStringLiteral("pozycja_id"), 0, QString(), true);
        EXPECT_EQ(mode, 1);
        EXPECT_TRUE(logons.isEmpty());
    }
    DemoDialog dialog;
    QList<int> visible;
    WhileShown(dialog, [&] {
        visible = VisibleButtons(*dialog.Toolbar1);
        EXPECT_EQ(dialog.xfrmDane->Mode(), navigator::xfBrowse);
        EXPECT_FALSE(dialog.XNavi->Command(QStringLiteral("edit")));
    });
    int mode = 0;
    // Open mode with readOnly becomes view mode, written back as -1 through the mode reference and
    // into cDlg.mMode. DialogAutoEdit being set does not put the form into edit: it stays in
    // browse and refuses the edit command.
    dialog.cDlg.DialogAutoEdit = true;
    dialog.ShowDialog(mode, QString(), -1, QStringLiteral("pozycja_id"), 2, QString(), true);
    EXPECT_EQ(mode, -1);
    EXPECT_EQ(dialog.cDlg.mMode, -1);
    EXPECT_EQ(visible, QList<int>({1, 2, 3, 4, 5, 6, 7})) << "trimmed from button 8";
    // In view mode the record form loses adding, deleting and editing alike.
    EXPECT_FALSE(dialog.xfrmDane->AllowAddNew());
    EXPECT_FALSE(dialog.xfrmDane->AllowDelete());
    EXPECT_FALSE(dialog.xfrmDane->AllowEdit());
}

TEST_F(ShowDialogTest, ToolbarKeepsTheButtonsOfTheMode) {
    struct Case {
        int mode;
        bool autoEdit;
        QList<int> visible;
        int formMode;
    };
    // Visible buttons and form mode for each opening. New mode, and open mode with DialogAutoEdit,
    // keep only buttons 1 to 4. Open and view mode keep 1 to 4 plus 6 and 7. Button 5 appears only
    // in view mode with DialogAutoEdit.
    const QList<Case> cases = {
        {1, false, {1, 2, 3, 4}, navigator::xfNew},
        {0, true, {1, 2, 3, 4}, navigator::xfEdit},
        {0, false, {1, 2, 3, 4, 6, 7}, navigator::xfBrowse},
        {-1, false, {1, 2, 3, 4, 6, 7}, navigator::xfBrowse},
        {-1, true, {1, 2, 3, 4, 5, 6, 7}, navigator::xfBrowse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("mode %1, DialogAutoEdit %2").arg(c.mode).arg(c.autoEdit).toStdString());
        DemoDialog dialog;
        dialog.cDlg.DialogAutoEdit = c.autoEdit;
        QList<int> visible;
        int formMode = -1;
        bool canAdd = false;
        WhileShown(dialog, [&] {
            visible = VisibleButtons(*dialog.Toolbar1);
            formMode = dialog.xfrmDane->Mode();
            canAdd = dialog.xfrmDane->AllowAddNew();
        });
        int mode = c.mode;
        // New mode opens with id 0, so on no existing record; the other modes open record 2.
        dialog.ShowDialog(mode, QString(), -1, QStringLiteral("pozycja_id"), c.mode == 1 ? 0 : 2);
        EXPECT_EQ(visible, c.visible);
        EXPECT_EQ(formMode, c.formMode);
        // Adding stays allowed only in new mode.
        EXPECT_EQ(canAdd, c.mode == 1);
    }
}

TEST_F(ShowDialogTest, TheDeleteButtonMovesOnePlaceRightDisabledAndEditTakesTheMainWindowsImage) {
    DemoDialog dialog;
    const QList<QAction*> before = dialog.Toolbar1->actions();
    // Before the dialog is shown, the del action sits at index 4 of the toolbar.
    const int oldIndex = static_cast<int>(before.indexOf(dialog.Toolbar1->findChild<QAction*>(QStringLiteral("del"))));
    ASSERT_EQ(oldIndex, 4);
    QStringList keys;
    WhileShown(dialog, [&] {
        for (QAction* a : dialog.Toolbar1->actions())
            keys << a->objectName();
    });
    int mode = 0;
    dialog.ShowDialog(mode, QString(), -1, QStringLiteral("pozycja_id"), 2);
    // While shown, del has moved to index 5 behind filter, so indexes 0 to 6 read new, edit, ok,
    // cancel, filter, del, find.
    ASSERT_GE(keys.size(), 8);
    EXPECT_EQ(keys.mid(0, 7), QStringList({"new", "edit", "ok", "cancel", "filter", "del", "find"}));
    // The action now at index 5 is del; it is disabled and keeps the tooltip "Usuń".
    QAction* del = dialog.Toolbar1->actions().at(5);
    EXPECT_FALSE(del->isEnabled());
    EXPECT_EQ(del->toolTip(), QStringLiteral("Usuń"));
    QAction* edit = dialog.Toolbar1->actions().at(1);
    // Icons are compared by cacheKey, so the edit action must hold the same icon the main window
    // keeps under "edit".
    EXPECT_EQ(edit->icon().cacheKey(), main->ToolBarImages.value(QStringLiteral("edit")).cacheKey());
}

TEST_F(ShowDialogTest, CaptionArgumentReplacesTheOneSetBeforeAndEmptyLeavesTheFormsOwn) {
    struct Case {
        QString argument;
        QString shown;
    };
    for (const Case& c : {Case{QStringLiteral("Pozycja umowy U/7"), QStringLiteral("Pozycja umowy U/7")},
                          Case{QString(), QStringLiteral("Przechowywany przedmiot")}}) {
        DemoDialog dialog;
        // A caption set beforehand is overwritten by the argument, even an empty one, so
        // cDlg.Caption ends as the argument. An empty argument shows the form's own caption,
        // "Przechowywany przedmiot".
        dialog.cDlg.Caption = QStringLiteral("Ustawiony wcześniej");
        QString shown;
        WhileShown(dialog, [&] { shown = dialog.xfrmDane->CurrentCaption(); });
        int mode = 0;
        dialog.ShowDialog(mode, QString(), -1, QStringLiteral("pozycja_id"), 2, c.argument);
        EXPECT_EQ(dialog.cDlg.Caption, c.argument);
        EXPECT_EQ(shown, c.shown);
    }
}

} // namespace
