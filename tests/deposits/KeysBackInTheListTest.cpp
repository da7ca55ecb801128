// After the deposit list's longest dialog path, and after its own action given while it is the active
// window, the keys act in the list's grid at once.
#include "ReleaseFixture.h"

#include "platform/gridex/GridEXTableView.h"
#include "support/FileDialogs.h"
#include "support/Keyboard.h"

#include <QApplication>
#include <QFileDialog>
#include <QTest>
#include <QTimer>

using namespace testsupport;

namespace {

class KeysBackInTheList : public Release {
protected:
    void SetUp() override {
        Release::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenActive({2, 3}, events));
        Select(B);
        grid->Table().setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &grid->Table(); }));
    }

    // The keyboard is in the grid: Down moves the current row one on (Up from the last row).
    void ExpectTheArrowsMoveTheRow() {
        QTest::qWait(50);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, &grid->Table()) << (focus ? focus->objectName().toStdString() : "none");
        const int row = grid->Row();
        ASSERT_GE(grid->RowCount(), 2);
        const bool last = row == grid->RowCount();
        keyboard::Press(last ? Qt::Key_Up : Qt::Key_Down);
        EXPECT_EQ(grid->Row(), last ? row - 1 : row + 1);
    }

    QStringList events;
};

TEST_F(KeysBackInTheList, AfterAReleaseWithReIntakeWhosePdfSaveWasLeftByEsc) {
    Contract(10, 3, "2023-04-01"); // the earlier contract of the other season's set
    Select(B);
    // The installation names no PDF folder and the machine has no printer: the first printout asks
    // where to save it, and Esc leaves that.
    bool asked = false;
    modActions::frmMainRef()->QZVReports1().SetRecorder([&](const ReportMethodCall& call) {
        printed << call;
        if (std::exchange(asked, true))
            return;
        QTimer::singleShot(0, [] {
            QFileDialog* dialog = WaitForFileDialog();
            if (!dialog) {
                ADD_FAILURE() << "no file dialog";
                return;
            }
            if (!QTest::qWaitForWindowActive(dialog))
                ADD_FAILURE() << "the file dialog never became active";
            keyboard::Press(Qt::Key_Escape);
        });
        forms::FileDialogRequest save;
        save.Title = QStringLiteral("Zapisz wydruk jako plik PDF");
        save.Filter = QStringLiteral("Pliki PDF (*.pdf)|*.pdf");
        RunSeamFileDialog(true, save);
    });
    WorkModally(ReleaseAndTakeIn);
    WorkModally([](QDialog& d) {
        // The person looks the copied items and the contract over, box by box, before saving.
        auto& wizard = dynamic_cast<dlgKreator&>(d);
        QTest::mouseClick(wizard.cmdNav[3], Qt::LeftButton);
        for (QWidget* box : {wizard.txtIlosc, wizard.txtNumerPozycji, wizard.txtStan, wizard.txtRok})
            QTest::mouseClick(box, Qt::LeftButton);
        QTest::mouseClick(wizard.cmdNav[3], Qt::LeftButton);
        for (QWidget* box : {wizard.txtNumer, wizard.txtCena, wizard.txtPKlient})
            QTest::mouseClick(box, Qt::LeftButton);
        QTest::mouseClick(wizard.cmdNav[4], Qt::LeftButton);
    });
    keyboard::Press(Qt::Key_F6);
    ASSERT_TRUE(ui->DialogHandlers.empty());
    ASSERT_EQ(Released(B), QStringLiteral("Jan Nowak"));
    ASSERT_TRUE(asked) << ui->Texts().join(u'|').toStdString();
    ExpectTheArrowsMoveTheRow();
}

TEST_F(KeysBackInTheList, AfterItsOwnActionWhileItIsTheActiveWindow) {
    grid->SetRow(1);
    keyboard::Chord({Qt::Key_Control}, Qt::Key_D);
    EXPECT_EQ(modActions::frmListaRef().Get(), list);
    ExpectTheArrowsMoveTheRow();
}

} // namespace
