/*
 * Exercises a grid bound to small recordsets from the fixture: columns taken from the fields,
 * cells read on demand, finding rows, deleting, and committing a pending cell edit through
 * BeforeUpdate and the recordset's store to AfterUpdate or Error. Handlers are connected with
 * Qt::DirectConnection, so a flag they write through a reference is set before the emitting call
 * in the grid returns. The grid counts rows and columns from 1, while the recordset's Rows() and
 * the view's model indexes count from 0.
 */
#include "GridFixture.h"
#include "support/GridCheckBox.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace gridex;

TEST(GridBound, ColumnsComeFromTheFieldsAndCellsFromTheRows) {
    GridEX grid;
    grid.SetRecordset(SmallRecordset());
    ShowGrid(grid);
    ASSERT_EQ(grid.Columns().Count(), 3);
    // Looked up as NAZWA, the column bound to the field nazwa is still found.
    EXPECT_EQ(grid.Columns().Item(QStringLiteral("NAZWA")).DataField(), QStringLiteral("nazwa"));
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Value(2).toString(), QStringLiteral("Opony zimowe"));
    grid.SetRow(3);
    EXPECT_EQ(grid.Value(QStringLiteral("nazwa")).toString(), QStringLiteral("Felgi"));
    // The third record has no price, so its value is null and its cell shows empty text.
    EXPECT_TRUE(grid.Value(3).isNull());
    grid.Columns().Item(3).SetFormat(QStringLiteral("Currency"));
    // Currency formatting puts a comma before the cents and a no-break space before the currency
    // sign.
    EXPECT_EQ(CellText(grid, 1, 3), QStringLiteral("120,50\u00a0zł"));
    EXPECT_EQ(CellText(grid, 3, 3), QString());
}

TEST(GridBound, HeldFieldsKeepTheDesignedColumns) {
    GridEX grid;
    auto& name = grid.Columns().Add(QStringLiteral("Nazwa"), jgexText, jgexEditTextBox, QStringLiteral("nazwa"));
    name.SetDataField(QStringLiteral("nazwa"));
    // HoldFields keeps the one designed column when the recordset comes, instead of adding a
    // column per field, so column 1 is nazwa.
    grid.HoldFields();
    grid.SetRecordset(SmallRecordset());
    ASSERT_EQ(grid.Columns().Count(), 1);
    EXPECT_EQ(grid.Value(1).toString(), QStringLiteral("Opony zimowe"));
}

TEST(GridBound, ALongListOpensReadingOnlyTheRowsShown) {
    auto recordset = LongRecordset(100000);
    GridEX grid;
    grid.SetRecordset(recordset);
    ShowGrid(grid);
    EXPECT_EQ(grid.RowCount(), 100000);
    EXPECT_GT(recordset->RowsRead.size(), 0);
    EXPECT_LT(recordset->RowsRead.size(), 60);

    grid.Table().verticalScrollBar()->setValue(grid.Table().verticalScrollBar()->maximum());
    QApplication::processEvents();
    grid.Table().viewport()->repaint();
    // RowsRead holds positions counted from 0, so 99999 is the last record, which the grid calls
    // row 100000.
    EXPECT_TRUE(recordset->RowsRead.contains(99999));
    EXPECT_LT(recordset->RowsRead.size(), 120);
    EXPECT_EQ(grid.GetRowData(100000).Value(2).toString(), QStringLiteral("Klient 100000"));
}

TEST(GridBound, FindMakesTheFoundRowCurrent) {
    GridEX grid;
    grid.SetRecordset(SmallRecordset());
    QSignalSpy moves(&grid, &GridEX::RowColChange);
    // Finds the value 3 in column 1 and moves there. RowColChange fires once, and its first
    // argument is 1, the row that was current before.
    EXPECT_TRUE(grid.Find(1, 0, 3));
    EXPECT_EQ(grid.Row(), 3);
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves[0][0].toInt(), 1);
    EXPECT_TRUE(grid.Find(2, 0, QStringLiteral("Opony letnie")));
    EXPECT_EQ(grid.Row(), 2);
    // A value found nowhere leaves the current row as it was.
    EXPECT_FALSE(grid.Find(2, 0, QStringLiteral("Bieżnik")));
    EXPECT_EQ(grid.Row(), 2);
}

TEST(GridBound, ACommittedEditIsStoredInTheRecordset) {
    auto recordset = SmallRecordset();
    GridEX grid;
    grid.SetRecordset(recordset);
    QSignalSpy after(&grid, &GridEX::AfterUpdate);
    grid.SetRow(2);
    grid.SetValue(2, QStringLiteral("Opony całoroczne"));
    EXPECT_TRUE(grid.DataChanged());
    EXPECT_TRUE(grid.Update());
    EXPECT_FALSE(grid.DataChanged());
    // Rows()[1] is grid row 2. Only the edited field changed, and the price stays 99.0.
    EXPECT_EQ(recordset->Rows()[1][1].toString(), QStringLiteral("Opony całoroczne"));
    EXPECT_EQ(recordset->Rows()[1][2].toDouble(), 99.0);
    EXPECT_EQ(after.size(), 1);
}

TEST(GridBound, ARefusedCommitKeepsTheEditPending) {
    auto recordset = SmallRecordset();
    GridEX grid;
    grid.SetRecordset(recordset);
    ShowGrid(grid);
    bool refuse = true;
    // The handler reads refuse each time it runs, so the test can turn the refusal off later.
    QObject::connect(&grid, &GridEX::BeforeUpdate, &grid, [&](bool& cancel) { cancel = refuse; }, Qt::DirectConnection);
    grid.SetValue(2, QStringLiteral("Zmienione"));
    EXPECT_FALSE(grid.Update());
    EXPECT_TRUE(grid.DataChanged());
    EXPECT_EQ(grid.Value(2).toString(), QStringLiteral("Zmienione"));
    EXPECT_EQ(recordset->Rows()[0][1].toString(), QStringLiteral("Opony zimowe"));

    // Leaving the row tries the commit again; refused, the grid stays on the row.
    grid.SetRow(2);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_TRUE(grid.DataChanged());

    refuse = false;
    // With the refusal off, the same move commits the edit and then leaves the row.
    grid.SetRow(2);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_FALSE(grid.DataChanged());
    EXPECT_EQ(recordset->Rows()[0][1].toString(), QStringLiteral("Zmienione"));
}

TEST(GridBound, AFailedStoreRaisesTheDataErrorAndKeepsTheEdit) {
    auto recordset = SmallRecordset();
    // Every store the recordset is asked for fails, and the grid reports this as errDuplicate
    // through Error.
    recordset->FailUpdates = true;
    GridEX grid;
    grid.SetRecordset(recordset);
    int number = 0;
    QObject::connect(&grid, &GridEX::Error, &grid, [&](int error, int& response) {
        number = error;
        response = 0;
    }, Qt::DirectConnection);
    grid.SetValue(2, QStringLiteral("Opony letnie"));
    EXPECT_FALSE(grid.Update());
    EXPECT_EQ(number, dao::errDuplicate);
    EXPECT_TRUE(grid.DataChanged());
    // Clearing DataChanged drops the edit, so the cell shows the stored name again.
    grid.SetDataChanged(false);
    EXPECT_FALSE(grid.DataChanged());
    EXPECT_EQ(grid.Value(2).toString(), QStringLiteral("Opony zimowe"));
}

TEST(GridBound, TheNewRowLineAddsARecord) {
    auto recordset = SmallRecordset();
    GridEX grid;
    grid.SetRecordset(recordset);
    grid.SetAllowAddNew(true);
    // On NewRowLine the cells start null, with no record behind them yet.
    grid.SetRow(NewRowLine);
    EXPECT_EQ(grid.Row(), NewRowLine);
    EXPECT_TRUE(grid.Value(2).isNull());
    grid.SetValue(1, 4);
    grid.SetValue(2, QStringLiteral("Łańcuchy"));
    EXPECT_TRUE(grid.Update());
    // The new record is stored as the fourth, and the grid shows it as row 4.
    ASSERT_EQ(recordset->Rows().size(), 4);
    EXPECT_EQ(recordset->Rows()[3][1].toString(), QStringLiteral("Łańcuchy"));
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(CellText(grid, 4, 2), QStringLiteral("Łańcuchy"));
}

// Typing goes to the current cell, so it is always one shown: a column hidden under it hands it to
// the next one shown, and the new-row line starts in its first shown cell that takes input.
TEST(GridBound, TheCurrentCellIsAlwaysOneShown) {
    GridEX grid;
    grid.SetRecordset(SmallRecordset());
    ShowGrid(grid);
    ASSERT_EQ(grid.Row(), 1);
    ASSERT_EQ(grid.Col(), 1);
    // Hiding column 1 under the current cell moves the cell to column 2, which the view, counting
    // from 0, calls column 1.
    grid.Columns().Item(1).SetVisible(false);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Table().currentIndex().column(), 1);
    // Asking for the hidden column lands on the next shown one.
    grid.SetCol(1);
    EXPECT_EQ(grid.Col(), 2);
    // Column 2 no longer takes input, so the new-row line starts in column 3, the first shown cell
    // that does. The same holds when column 2 was current before the move.
    grid.Columns().Item(2).SetEditType(jgexEditNone);
    grid.SetAllowAddNew(true);
    grid.SetRow(NewRowLine);
    ASSERT_EQ(grid.Row(), NewRowLine);
    EXPECT_EQ(grid.Col(), 3);
    grid.SetRow(2);
    grid.SetCol(2);
    grid.SetRow(NewRowLine);
    EXPECT_EQ(grid.Col(), 3);
    // No column, then the cell the view still holds: the number follows the cell again.
    grid.SetRow(2);
    grid.SetCol(3);
    grid.SetCol(0);
    ASSERT_EQ(grid.Col(), 0);
    grid.SetCol(3);
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(grid.Row(), 2);
}

TEST(GridBound, DeleteAsksTheWindowThenRemovesTheRow) {
    auto recordset = SmallRecordset();
    GridEX grid;
    grid.SetRecordset(recordset);
    grid.SetAllowDelete(true);
    bool veto = true;
    QObject::connect(&grid, &GridEX::BeforeDelete, &grid, [&](bool& cancel) { cancel = veto; }, Qt::DirectConnection);
    QSignalSpy after(&grid, &GridEX::AfterDelete);
    grid.SetRow(2);
    // The first Delete is vetoed and leaves all three records.
    grid.Delete();
    EXPECT_EQ(recordset->Rows().size(), 3);
    veto = false;
    grid.Delete();
    ASSERT_EQ(recordset->Rows().size(), 2);
    // After the delete, row 2 holds the record that was third, Felgi. AfterDelete fired only for
    // the delete that went through.
    EXPECT_EQ(recordset->Rows()[1][1].toString(), QStringLiteral("Felgi"));
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(after.size(), 1);
}

// A click on the box of another row makes that cell current first, as a click on any cell does;
// a row that refuses to be left keeps the current cell, and the box clicked stays as it was.
TEST(GridBound, AClickedBoxOfAnotherRowIsTickedOnItsOwnRow) {
    // Three records with a boolean field zima, all false, shown as check boxes in the grid's
    // column 2.
    auto recordset = std::make_shared<FakeRecordset>(
        QStringList{QStringLiteral("id"), QStringLiteral("zima")},
        QList<QVector<QVariant>>{{1, false}, {2, false}, {3, false}}, QVector<int>{dao::dbLong, dao::dbBoolean});
    GridEX grid;
    grid.SetRecordset(recordset);
    ShowGrid(grid);
    bool refuse = false;
    QObject::connect(&grid, &GridEX::BeforeUpdate, &grid, [&](bool& cancel) { cancel = refuse; }, Qt::DirectConnection);
    QList<int> changedOn;
    QObject::connect(&grid, &GridEX::Change, &grid, [&] { changedOn << grid.Row(); }, Qt::DirectConnection);
    ASSERT_EQ(grid.Row(), 1);

    // Clicking row 2's box first moves the grid to row 2, column 2, and the tick counts as a
    // change made on row 2.
    QTest::mouseClick(grid.Table().viewport(), Qt::LeftButton, Qt::NoModifier, CheckBoxRect(grid, 2, 2).center());
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(changedOn, QList<int>{2});
    EXPECT_TRUE(grid.Value(2).toBool());

    refuse = true;
    // Row 2 now has a pending tick, and the handler refuses to commit it, so the grid cannot leave
    // the row. Row 3's box, model row 2 counted from 0, stays unchecked, and no Change fires.
    QTest::mouseClick(grid.Table().viewport(), Qt::LeftButton, Qt::NoModifier, CheckBoxRect(grid, 3, 2).center());
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(changedOn, QList<int>{2});
    EXPECT_EQ(grid.Model().index(2, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

    refuse = false;
    // With the refusal off, Update stores row 2's tick, and record 3 stays false.
    EXPECT_TRUE(grid.Update());
    EXPECT_TRUE(recordset->Rows()[1][1].toBool());
    EXPECT_FALSE(recordset->Rows()[2][1].toBool());
}
