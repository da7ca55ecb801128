// The deposit list scrolled far down: after a contract leaves the list (deleted by F8, released by
// F6) the row that took its place is the current one, in view, and the next key acts on it.
#include "ReleaseFixture.h"

#include "platform/gridex/GridEXModel.h"
#include "platform/gridex/GridEXTableView.h"
#include "support/Keyboard.h"
#include "support/Mouse.h"
#include "support/RowInView.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

using namespace forms;
using namespace testsupport;

namespace {

class DepositListCurrentRow : public Release {
protected:
    void SetUp() override {
        Release::SetUp();
        AddContracts(300);
    }

    // The list in the active window, the focus in its grid after a click on its first row, then
    // PageDown held a while.
    void OpenFarDown() {
        ASSERT_NO_FATAL_FAILURE(OpenActive({2, 3}, events));
        ClickRow(grid->FirstRow());
        for (int i = 0; i < 12; ++i)
            keyboard::Down(Qt::Key_PageDown);
        keyboard::Up(Qt::Key_PageDown);
        ASSERT_GT(grid->FirstRow(), 50) << "the list scrolled far down";
    }

    QModelIndex Cell(int row) const {
        return grid->Model().index(grid->Model().ModelRow(row), grid->Table().currentIndex().column());
    }

    // A click on a row in view, as a person picks the row seen; the row clicked.
    int ClickRow(int row) {
        const QPoint at = grid->Table().visualRect(Cell(row)).center();
        mouse::Down(grid->Table().viewport(), at);
        mouse::Up(grid->Table().viewport(), at);
        QTest::qWait(QApplication::doubleClickInterval() + 150); // the view's delayed scroll after a press
        EXPECT_EQ(grid->Row(), row);
        return row;
    }

    int Id(int row) const {
        return grid->GetRowData(row).Value(grid->Columns().Item(QStringLiteral("merwast_id")).Index()).toInt();
    }

    void DeleteByF8() {
        ui->Messages.clear();
        ui->MsgBoxAnswers = {vbYes};
        keyboard::Press(Qt::Key_F8);
        ASSERT_EQ(ui->Texts(), QStringList{"Czy jesteś pewien, że chcesz usunąć dane o wybranej umowie (merwaście)?"});
    }

    bool Stored(int merwastId) const { return Count(QStringLiteral("merwast_id = %1").arg(merwastId).toUtf8()) == 1; }

    QStringList events;
};

} // namespace

TEST_F(DepositListCurrentRow, TwoDeletesFarDownDeleteTheTwoRowsSeenEachTimeTheNextInView) {
    ASSERT_NO_FATAL_FAILURE(OpenFarDown());
    const int first = Id(1);
    const int firstShown = grid->FirstRow();
    int row = ClickRow(firstShown + 3);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const int seen = Id(row);
        const int next = Id(row + 1);
        ASSERT_NO_FATAL_FAILURE(DeleteByF8());
        EXPECT_FALSE(Stored(seen));
        EXPECT_EQ(Id(grid->Row()), next) << "the row after it current";
        EXPECT_TRUE(CurrentRowShownWhole(*grid));
        EXPECT_EQ(grid->FirstRow(), firstShown) << "the list where it was";
        EXPECT_TRUE(Stored(first));
        row = grid->Row();
    }
}

TEST_F(DepositListCurrentRow, TheLastRowDeletedLeavesThePreviousOneCurrentInView) {
    ASSERT_NO_FATAL_FAILURE(OpenActive({2, 3}, events));
    ClickRow(grid->FirstRow());
    keyboard::Chord({Qt::Key_Control}, Qt::Key_End);
    const int last = grid->RowCount();
    ASSERT_EQ(grid->Row(), last);
    const int lastId = Id(last);
    const int before = Id(last - 1);
    ASSERT_NO_FATAL_FAILURE(DeleteByF8());
    EXPECT_FALSE(Stored(lastId));
    EXPECT_EQ(grid->RowCount(), last - 1);
    EXPECT_EQ(Id(grid->Row()), before);
    EXPECT_TRUE(CurrentRowShownWhole(*grid));
}

TEST_F(DepositListCurrentRow, AReleaseFarDownLeavesTheNextContractCurrentInView) {
    ASSERT_NO_FATAL_FAILURE(OpenFarDown());
    const int firstShown = grid->FirstRow();
    const int row = ClickRow(firstShown + 2);
    const int released = Id(row);
    const int next = Id(row + 1);
    OnReleaseDialog([&](dlgItem2& dialog) {
        Type(dialog.txtOUwagi, QStringLiteral("2 opony OK"));
        Type(dialog.txtOKlient, QStringLiteral("Jan Nowak"));
        Key(dialog.txtOKlient, Qt::Key_F12);
        Key(dialog.txtOUwagi, Qt::Key_F4);
    });
    keyboard::Press(Qt::Key_F6);
    ASSERT_TRUE(ui->DialogHandlers.empty());
    EXPECT_EQ(Released(released), QStringLiteral("Jan Nowak"));
    EXPECT_EQ(Id(grid->Row()), next);
    EXPECT_TRUE(CurrentRowShownWhole(*grid));
    EXPECT_EQ(grid->FirstRow(), firstShown);
}

// A release with re-intake far down: the new contract sorts in above and shifts the rows, and the
// contract that followed the released one is current, not the one now at its place.
TEST_F(DepositListCurrentRow, AReleaseWithReIntakeFarDownLeavesTheNextContractCurrent) {
    ASSERT_NO_FATAL_FAILURE(OpenFarDown());
    RecordPrintouts();
    const int row = ClickRow(grid->FirstRow() + 2);
    const int released = Id(row);
    const int next = Id(row + 1);
    // The other season's set of the same car, released earlier: the wizard takes its items over.
    Sql(QStringLiteral("INSERT INTO MERWASTY (merwast_id, klient_id, samochod_model_id, numer, wystawienie_data, "
                       "przyjecie_data, samochod_rejestracja, cena, przyjecie_klient, przyjecie_pracownik, "
                       "odbior_data, odbior_klient, odbior_pracownik) SELECT 9000, klient_id, samochod_model_id, "
                       "'R/9000', #2022-10-01#, #2022-10-01#, samochod_rejestracja, 150, 'Jan Nowak', 'Admin', "
                       "#2023-04-01#, 'Jan Nowak', 'Anna' FROM MERWASTY WHERE merwast_id = %1")
            .arg(released));
    Sql("INSERT INTO POZYCJE (merwast_id, typ_przedmiotu_id, ilosc, numer, stan_bieznika, uwagi, rok_produkcji) "
        "VALUES (9000, 1, 4, '1', 6.5, '', '2022')");
    QString number;
    OnReleaseWithReIntake(number, [](dlgKreator& wizard) {
        wizard.chkDrukarka->setChecked(false);
        wizard.txtNumer->setText(QStringLiteral("A/0001")); // listed before every demo contract
    });
    keyboard::Press(Qt::Key_F6);
    ASSERT_TRUE(ui->DialogHandlers.empty());
    ASSERT_EQ(Released(released), QStringLiteral("Jan Nowak"));
    ASSERT_FALSE(number.isEmpty()) << ui->Texts().join(u'|').toStdString();
    const int added = Scalar(QStringLiteral("SELECT merwast_id FROM MERWASTY WHERE numer = '%1'").arg(number)).toInt();
    int addedRow = 0;
    for (int r = 1; r <= grid->RowCount() && !addedRow; ++r)
        if (Id(r) == added)
            addedRow = r;
    ASSERT_NE(addedRow, 0);
    ASSERT_LT(addedRow, grid->Row() + 1) << "the new contract sorts in above";
    EXPECT_EQ(Id(grid->Row()), next);
    EXPECT_TRUE(CurrentRowShownWhole(*grid));
}
