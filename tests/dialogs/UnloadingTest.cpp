// When the record dialog closes: the unloading table of the wrapper, as one table of cases.

#include "DialogFixture.h"

#include "platform/forms/Ui.h"
#include "platform/navigator/XFormMode.h"

#include <QTest>

namespace {

// The six things done inside the shown dialog. Each is checked against every mode, with and
// without bNoUnload.
enum class Happening { NewStored, AddCancelled, EditStored, EditCancelled, Deleted, EscInBrowse };

// Gives each happening a readable name for SCOPED_TRACE.
const char* Name(Happening h) {
    switch (h) {
    case Happening::NewStored: return "new record stored";
    case Happening::AddCancelled: return "adding cancelled";
    case Happening::EditStored: return "edit stored";
    case Happening::EditCancelled: return "edit cancelled";
    case Happening::Deleted: return "record deleted";
    case Happening::EscInBrowse: return "Esc in browse";
    }
    // Reached only for a value outside the enum.
    return "";
}

// One row of the unloading table: the opening mode, the bNoUnload flag given to DemoDialog, what
// is done, and whether the dialog ends hidden.
struct Case {
    int mode;
    bool noUnload;
    Happening happening;
    bool closes;
};

// The opening id: an existing record for view and open mode, none for new mode.
int IdFor(int mode) { return mode == 1 ? 0 : 2; }

class UnloadingTest : public DialogFixture {
protected:
    // Brings the record form to browse mode without any of its events.
    static void ToBrowse(DemoDialog& d) {
        if (d.xfrmDane->Mode() != navigator::xfBrowse) {
            // Pending changes are dropped, and a record is made current when there is none, so
            // ShowRecord has one to show.
            d.xfrmDane->DropPending();
            if (!d.xfrmDane->HasCurrentRecord())
                d.datPozycje->MoveFirst();
            d.xfrmDane->ShowRecord();
        }
    }

    static void StartNew(DemoDialog& d) {
        // A dialog already in new mode is adding, so nothing has to be started.
        if (d.xfrmDane->Mode() == navigator::xfNew)
            return;
        ToBrowse(d);
        d.xfrmDane->SetAllowAddNew(true); // view and open mode take adding away
        ASSERT_TRUE(d.XNavi->Command(QStringLiteral("new")));
    }

    void Happen(DemoDialog& d, Happening h) {
        switch (h) {
        case Happening::NewStored:
            StartNew(d);
            d.txtOpis->setText(QStringLiteral("Opony letnie"));
            EXPECT_TRUE(d.XNavi->Command(QStringLiteral("ok")));
            break;
        case Happening::AddCancelled:
            StartNew(d);
            EXPECT_TRUE(d.XNavi->Command(QStringLiteral("cancel")));
            break;
        case Happening::EditStored:
            ToBrowse(d);
            ASSERT_TRUE(d.XNavi->Command(QStringLiteral("edit")));
            d.txtOpis->setText(QStringLiteral("Felgi stalowe"));
            EXPECT_TRUE(d.XNavi->Command(QStringLiteral("ok")));
            break;
        case Happening::EditCancelled:
            ToBrowse(d);
            ASSERT_TRUE(d.XNavi->Command(QStringLiteral("edit")));
            EXPECT_TRUE(d.XNavi->Command(QStringLiteral("cancel")));
            break;
        case Happening::Deleted:
            ToBrowse(d);
            // The deletion asks for confirmation, and the queued yes answers it.
            ui->MsgBoxAnswers.push_back(forms::vbYes);
            EXPECT_TRUE(d.XNavi->Command(QStringLiteral("del")));
            break;
        case Happening::EscInBrowse:
            ToBrowse(d);
            // Esc goes to the description box while the form is in browse.
            QTest::keyClick(d.txtOpis, Qt::Key_Escape);
            break;
        }
    }
};

TEST_F(UnloadingTest, EachHappeningClosesTheDialogOrKeepsItOpenAsTheModeSays) {
    const bool stays = false;
    const bool closes = true;
    QList<Case> cases;
    const Happening all[] = {Happening::NewStored, Happening::AddCancelled, Happening::EditStored,
                             Happening::EditCancelled, Happening::Deleted, Happening::EscInBrowse};
    for (Happening h : all) {
        // view mode: only Esc closes, and only without bNoUnload
        cases.append({-1, false, h, h == Happening::EscInBrowse ? closes : stays});
        // With bNoUnload, view mode never closes.
        cases.append({-1, true, h, stays});
        // Open mode and new mode share one rule: without bNoUnload every happening closes the
        // dialog, and with it only a deletion does.
        for (int mode : {0, 1}) {
            cases.append({mode, false, h, closes});
            cases.append({mode, true, h, h == Happening::Deleted ? closes : stays});
        }
    }
    // Six happenings, each with six mode and flag pairs, give 36 cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("mode %1, bNoUnload %2, %3")
                         .arg(c.mode)
                         .arg(c.noUnload)
                         .arg(QString::fromLatin1(Name(c.happening)))
                         .toStdString());
        // Each case gets a fresh database, so rows stored or deleted in one case do not change the
        // counts of the next.
        UseNewDatabase();
        DemoDialog dialog(c.noUnload);
        bool shown = false;
        WhileShown(dialog, [&] {
            shown = true;
            Happen(dialog, c.happening);
        });
        int mode = c.mode;
        const int id = IdFor(c.mode);
        dialog.ShowDialog(mode, QString(), -1, QStringLiteral("pozycja_id"), id);
        ASSERT_TRUE(shown);
        EXPECT_EQ(!dialog.isVisible(), c.closes);

        // The id read back follows the happening. A stored new record has id 3, and a cancelled
        // add without bNoUnload gives -1. Otherwise the opening id stays, so new mode with
        // bNoUnload and a cancelled add keeps 0.
        int expectedId = id;
        if (c.happening == Happening::NewStored)
            expectedId = 3;
        else if (c.happening == Happening::AddCancelled && !c.noUnload)
            expectedId = -1;
        EXPECT_EQ(dialog.cDlg.mId, expectedId);

        // The table starts at two rows: a stored new record makes 3, and a deletion leaves 1.
        const int rows = c.happening == Happening::NewStored ? 3 : c.happening == Happening::Deleted ? 1 : 2;
        EXPECT_EQ(Rows(), rows);
        EXPECT_TRUE(ui->EndedPrograms.isEmpty());
        // Cases where the dialog stays open leave it visible, so it is hidden before it goes out
        // of scope.
        dialog.hide();
    }
}

} // namespace
