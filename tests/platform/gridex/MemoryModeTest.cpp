/*
 * Drives a GridEX in unbound mode. There the grid asks for each record through UnboundReadData and
 * hands changes, additions and deletions back through UnboundUpdate, UnboundAddNew and
 * UnboundDelete. MemoryGrid wires those notifications to a plain list, so each case can compare
 * what the grid shows with what was stored. The cases cover reading, value lists that map stored
 * values to texts, and cell edits that wait for Update. They also cover refused edits, adds and
 * deletes, and grouping and sorting over these rows.
 */
#include "GridFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace gridex;

namespace {

// A grid of in-memory rows served from a list, as a window serves them.
struct MemoryGrid {
    // Each row is id, surname and a type value of 1 or 2, shown through the value list.
    QList<QVector<QVariant>> rows{{1, QStringLiteral("Kowalski"), 1}, {2, QStringLiteral("Nowak"), 2},
                                  {3, QStringLiteral("Wiśniewski"), 1}};
    // Counts UnboundReadData calls.
    int reads = 0;
    // Declared after rows and reads, so it is destroyed before them and its handlers cannot
    // outlive the list they use.
    GridEX grid;

    MemoryGrid() {
        grid.SetDataMode(jgexUnbound);
        grid.Columns().Add(QStringLiteral("Id"), jgexText, jgexEditNone, QStringLiteral("id"));
        grid.Columns().Add(QStringLiteral("Nazwisko"), jgexText, jgexEditTextBox, QStringLiteral("nazwisko"));
        auto& kind = grid.Columns().Add(QStringLiteral("Typ"), jgexText, jgexEditTextBox, QStringLiteral("typ"));
        // With a value list the column stores 1 or 2 but shows Zimowe or Letnie.
        kind.SetHasValueList(true);
        kind.ValueList().Add(1, QStringLiteral("Zimowe"));
        kind.ValueList().Add(2, QStringLiteral("Letnie"));
        // row is one-based, hence row − 1; DirectConnection makes the handler fill values before
        // the grid goes on.
        QObject::connect(&grid, &GridEX::UnboundReadData, &grid, [this](int row, const QByteArray&, GridEXRowValues& values) {
            ++reads;
            for (int c = 1; c <= 3; ++c)
                values.SetValue(c, rows[row - 1][c - 1]);
        }, Qt::DirectConnection);
        QObject::connect(&grid, &GridEX::UnboundUpdate, &grid, [this](int row, const QByteArray&, GridEXRowValues& values) {
            // All gives every column, so the entry is replaced whole, unedited columns included.
            rows[row - 1] = values.All();
        }, Qt::DirectConnection);
        QObject::connect(&grid, &GridEX::UnboundAddNew, &grid, [this](const QByteArray&, GridEXRowValues& values) {
            rows.append(values.All());
        }, Qt::DirectConnection);
        QObject::connect(&grid, &GridEX::UnboundDelete, &grid, [this](int row, const QByteArray&) {
            // removeAt shifts later entries down one place, so record numbers after the deleted
            // one drop by one.
            rows.removeAt(row - 1);
        }, Qt::DirectConnection);
        // The count comes last, after every handler is connected, so any read it triggers reaches
        // the list.
        grid.SetItemCount(int(rows.size()));
    }

    // colIndex is one-based and the model's column zero-based; ModelRow maps the grid row.
    QModelIndex Cell(int row, int colIndex) { return grid.Model().index(grid.Model().ModelRow(row), colIndex - 1); }
};

} // namespace

TEST(GridMemory, RowsAreServedThroughTheRowReadNotification) {
    MemoryGrid m;
    EXPECT_EQ(m.grid.DataMode(), jgexUnbound);
    EXPECT_EQ(m.grid.RowCount(), 3);
    m.grid.SetRow(2);
    EXPECT_EQ(m.grid.Value(2).toString(), QStringLiteral("Nowak"));
    EXPECT_EQ(m.grid.GetRowData(3).Value(2).toString(), QStringLiteral("Wiśniewski"));
    m.rows.append({4, QStringLiteral("Zieliński"), 2});
    // The grid shows the appended row only once the item count says there are four.
    m.grid.SetItemCount(4);
    EXPECT_EQ(m.grid.RowCount(), 4);
    EXPECT_EQ(m.grid.GetRowData(4).Text(2), QStringLiteral("Zieliński"));
}

TEST(GridMemory, ValueListsShowTextsForValues) {
    MemoryGrid m;
    EXPECT_EQ(CellText(m.grid, 1, 3), QStringLiteral("Zimowe"));
    EXPECT_EQ(CellText(m.grid, 2, 3), QStringLiteral("Letnie"));
    EXPECT_EQ(m.grid.GetRowData(3).Text(3), QStringLiteral("Zimowe"));
    EXPECT_EQ(m.grid.GetRowData(3).Value(3).toInt(), 1);
    m.grid.Columns().Item(3).ValueList().Clear();
    // With the list cleared, the raw stored value shows.
    EXPECT_EQ(CellText(m.grid, 2, 3), QStringLiteral("2"));
}

TEST(GridMemory, TypedCellsAreStoredThroughTheRowUpdate) {
    MemoryGrid m;
    ShowGrid(m.grid);
    QSignalSpy colEdits(&m.grid, &GridEX::AfterColEdit);
    QSignalSpy changes(&m.grid, &GridEX::Change);
    m.grid.SetRow(2);
    m.grid.SetCol(2);
    // Opening row 2, column 2's editor puts the grid in EditMode 1.
    m.grid.Table().edit(m.Cell(2, 2));
    EXPECT_EQ(m.grid.EditMode(), 1);
    auto* editor = m.grid.Table().viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Nowakowski"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(m.grid.EditMode(), 0);
    EXPECT_GT(changes.size(), 0);
    EXPECT_EQ(colEdits.size(), 1);
    EXPECT_TRUE(m.grid.DataChanged());
    // The edit waits in the grid: the list keeps the old name until Update calls UnboundUpdate.
    EXPECT_EQ(m.rows[1][1].toString(), QStringLiteral("Nowak"));
    EXPECT_TRUE(m.grid.Update());
    EXPECT_EQ(m.rows[1][1].toString(), QStringLiteral("Nowakowski"));
    // The type kept its 2 because the update carries the whole row.
    EXPECT_EQ(m.rows[1][2].toInt(), 2);
}

TEST(GridMemory, ACellEditTheWindowCancelsIsDropped) {
    MemoryGrid m;
    // BeforeColUpdate gets the grid row, the one-based column and the old value; setting cancel
    // drops the edit.
    QObject::connect(&m.grid, &GridEX::BeforeColUpdate, &m.grid, [](int row, int col, const QVariant& old, bool& cancel) {
        EXPECT_EQ(row, 1);
        EXPECT_EQ(col, 2);
        EXPECT_EQ(old.toString(), QStringLiteral("Kowalski"));
        cancel = true;
    }, Qt::DirectConnection);
    // Model column 1 is grid column 2.
    EXPECT_FALSE(m.grid.Model().setData(m.Cell(1, 2), QStringLiteral("X"), Qt::EditRole));
    EXPECT_FALSE(m.grid.DataChanged());
    EXPECT_EQ(m.grid.Value(2).toString(), QStringLiteral("Kowalski"));
}

TEST(GridMemory, AValueListEditorStoresTheValueOfTheChosenText) {
    MemoryGrid m;
    ShowGrid(m.grid);
    QSignalSpy dropped(&m.grid, &GridEX::DropList);
    m.grid.SetCol(3);
    m.grid.Table().edit(m.Cell(1, 3));
    auto* combo = m.grid.Table().viewport()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Zimowe"));
    combo->showPopup();
    // Opening the list raises DropList once.
    EXPECT_EQ(dropped.size(), 1);
    combo->hidePopup();
    // Lower-case "letnie" still resolves to Letnie, so value 2 is stored.
    combo->setEditText(QStringLiteral("letnie"));
    QTest::keyClick(combo, Qt::Key_Return);
        QApplication::processEvents();
    EXPECT_EQ(m.grid.Value(3).toInt(), 2);
    EXPECT_EQ(CellText(m.grid, 1, 3), QStringLiteral("Letnie"));
}

TEST(GridMemory, TextNotInTheValueListIsRefusedUnlessTheWindowAllowsIt) {
    MemoryGrid m;
    ShowGrid(m.grid);
    bool allow = false;
    QString typed;
    // refuse is left as the grid passed it unless the window clears it; refused, the cell keeps
    // its old value 1.
    QObject::connect(&m.grid, &GridEX::NotInList, &m.grid, [&](int col, const QString& text, bool& refuse) {
        EXPECT_EQ(col, 3);
        typed = text;
        if (allow)
            refuse = false;
    }, Qt::DirectConnection);
    for (bool allowed : {false, true}) {
        allow = allowed;
        m.grid.SetCol(3);
        m.grid.Table().edit(m.Cell(1, 3));
        auto* combo = m.grid.Table().viewport()->findChild<QComboBox*>();
        ASSERT_NE(combo, nullptr);
        combo->setEditText(QStringLiteral("Całoroczne"));
        QTest::keyClick(combo, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(typed, QStringLiteral("Całoroczne"));
        // Allowed, the typed text itself becomes the cell's value.
        EXPECT_EQ(m.grid.Value(3).toString(), allowed ? QStringLiteral("Całoroczne") : QStringLiteral("1"));
        // Deletes the closed editor now, so the next round's findChild can only find the new
        // combo.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(GridMemory, AddAndDeleteGoThroughTheirNotifications) {
    MemoryGrid m;
    m.grid.SetAllowAddNew(true);
    m.grid.SetAllowDelete(true);
    // NewRowLine makes the add-new row current; SetValue fills it, and Update hands it to
    // UnboundAddNew.
    m.grid.SetRow(NewRowLine);
    m.grid.SetValue(2, QStringLiteral("Dąbrowski"));
    EXPECT_TRUE(m.grid.Update());
    ASSERT_EQ(m.rows.size(), 4);
    EXPECT_EQ(m.rows[3][1].toString(), QStringLiteral("Dąbrowski"));
    EXPECT_EQ(m.grid.ItemCount(), 4);
    m.grid.SetRow(1);
    // Deleting record 1 removes rows[0], so Nowak moves up to row 1 and is what the current row
    // shows.
    m.grid.Delete();
    ASSERT_EQ(m.rows.size(), 3);
    EXPECT_EQ(m.rows[0][1].toString(), QStringLiteral("Nowak"));
    EXPECT_EQ(m.grid.RowCount(), 3);
    EXPECT_EQ(m.grid.Value(2).toString(), QStringLiteral("Nowak"));
}

TEST(GridMemory, GroupsShowHeadersAndFootersAroundTheirRows) {
    MemoryGrid m;
    m.grid.SetGroupFooters(true);
    m.grid.Groups().Add(QStringLiteral("typ"));
    m.grid.ApplyGrouping();
    // Zimowe: header, Kowalski, Wiśniewski, footer; Letnie: header, Nowak, footer.
    ASSERT_EQ(m.grid.RowCount(), 7);
    QList<int> kinds;
    for (int r = 1; r <= 7; ++r)
        kinds.append(m.grid.GetRowData(r).RowType());
    // Row types in order: 1 header, 0 record, 2 footer.
    EXPECT_EQ(kinds, (QList<int>{1, 0, 0, 2, 1, 0, 2}));
    EXPECT_TRUE(m.grid.IsGroupItem(1));
    EXPECT_EQ(m.grid.GetRowData(1).GroupCaption(), QStringLiteral("Typ: Zimowe"));
    EXPECT_EQ(m.grid.GetRowData(3).Text(2), QStringLiteral("Wiśniewski"));
    EXPECT_EQ(m.grid.GetRowData(5).GroupCaption(), QStringLiteral("Typ: Letnie"));
    EXPECT_TRUE(m.grid.Find(2, 0, QStringLiteral("Nowak")));
    // Letnie's header is row 5, so Nowak is found on row 6.
    EXPECT_EQ(m.grid.Row(), 6);
}

TEST(GridMemory, SortKeysOrderTheRows) {
    MemoryGrid m;
    m.grid.SortKeys().Add(QStringLiteral("nazwisko"), jgexSortDescending);
    m.grid.ApplyGrouping();
    QStringList names;
    for (int r = 1; r <= m.grid.RowCount(); ++r)
        names.append(m.grid.GetRowData(r).Text(2));
    EXPECT_EQ(names, (QStringList{QStringLiteral("Wiśniewski"), QStringLiteral("Nowak"), QStringLiteral("Kowalski")}));
}
