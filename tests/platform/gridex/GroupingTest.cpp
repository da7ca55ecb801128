/*
 * Checks grouping, sorting and the row bookkeeping around them on a GridEX bound to thirty
 * deposits, mostly grouped by city with count and sum footers. Grid rows include group headers and
 * footers, so the helpers map a grid row to the table's model row through ModelRow before asking
 * the view whether it is hidden. Each case builds, shows and drives its own grid through mouse,
 * keyboard or API calls. It then reads back row data, hidden state, signal counts or painted
 * pixels.
 */
#include "GridFixture.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <gtest/gtest.h>

using namespace gridex;

namespace {

const QStringList Cities{QStringLiteral("Kraków"), QStringLiteral("Łódź"), QStringLiteral("Poznań")};

// Thirty deposits in three cities; the price of deposit i is i złoty.
std::shared_ptr<FakeRecordset> Deposits() {
    QList<QVector<QVariant>> rows;
    for (int i = 1; i <= 30; ++i)
        rows.append({i, Cities[i % 3], double(i)});
    return std::make_shared<FakeRecordset>(QStringList{QStringLiteral("id"), QStringLiteral("miasto"), QStringLiteral("cena")},
                                           rows, QVector<int>{dao::dbLong, dao::dbText, dao::dbCurrency});
}

// Grouped by city with footers: the count of deposits under the id, the sum of prices under the price.
void GroupByCity(GridEX& grid) {
    grid.SetRecordset(Deposits());
    // Item takes one-based column indices: 1 is id, 3 is cena.
    grid.Columns().Item(1).SetAggregateFunction(jgexCount);
    grid.Columns().Item(3).SetAggregateFunction(jgexSum);
    grid.Columns().Item(3).SetFormat(QStringLiteral("0.00"));
    grid.SetGroupFooters(true);
    grid.Groups().Add(QStringLiteral("miasto"));
    // ApplyGrouping comes after every grouping and aggregate setting, so the rebuilt rows reflect
    // all of them.
    grid.ApplyGrouping();
}

// The view hides model rows, so the grid row is mapped first; with groups the two numberings
// differ.
bool RowHidden(GridEX& grid, int row) { return grid.Table().isRowHidden(grid.Model().ModelRow(row)); }

} // namespace

TEST(GridGrouping, GroupsStartOpenAndEveryRecordIsReachableByPositionAndFind) {
    GridEX grid;
    GroupByCity(grid);
    ShowGrid(grid);
    // 30 records, a header and a footer per city.
    ASSERT_EQ(grid.RowCount(), 36);
    QList<int> ids;
    for (int r = 1; r <= grid.RowCount(); ++r) {
        const GridEXRowData data = grid.GetRowData(r);
        if (data.RowType() == jgexRowTypeRecord)
            ids.append(data.Value(1).toInt());
        // Hidden state is checked for every row kind, so headers and footers are covered as well
        // as records.
        EXPECT_FALSE(RowHidden(grid, r)) << r;
    }
    std::sort(ids.begin(), ids.end());
    ASSERT_EQ(ids.size(), 30);
    EXPECT_EQ(ids.front(), 1);
    EXPECT_EQ(ids.back(), 30);
    EXPECT_EQ(grid.GetRowData(1).GroupCaption(), QStringLiteral("miasto: Kraków"));
    // 17 % 3 is 2, so Find lands on a Poznań record and makes it the current row, which Value then
    // reads.
    EXPECT_TRUE(grid.Find(1, jgexEqual, 17));
    EXPECT_EQ(grid.Value(1).toInt(), 17);
    EXPECT_EQ(grid.Value(2).toString(), QStringLiteral("Poznań"));
}

TEST(GridGrouping, FootersCarryTheColumnsTotalsInTheirFormat) {
    GridEX grid;
    GroupByCity(grid);
    ShowGrid(grid);
    // Kraków holds 3, 6, … 30: ten deposits worth 165 zł; its footer is row 12.
    const GridEXRowData footer = grid.GetRowData(12);
    ASSERT_EQ(footer.RowType(), jgexRowTypeGroupFooter);
    EXPECT_EQ(footer.GroupCaption(), QStringLiteral("miasto: Kraków"));
    EXPECT_EQ(footer.Value(1).toInt(), 10);
    EXPECT_EQ(footer.Text(1), QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(footer.Value(3).toDouble(), 165.0);
    EXPECT_EQ(footer.Text(3), QStringLiteral("165,00"));
    // miasto has no aggregate, so its footer cell is null.
    EXPECT_TRUE(footer.Value(2).isNull());
    // The footer shows them under their columns.
    EXPECT_EQ(CellText(grid, 12, 3), QStringLiteral("165,00"));
    EXPECT_EQ(CellText(grid, 12, 1), QStringLiteral("10"));
    // Łódź: 1, 4, … 28 = 145.
    EXPECT_EQ(grid.GetRowData(24).Text(3), QStringLiteral("145,00"));
}

TEST(GridGrouping, ACollapsedGroupHidesItsRowsButFindOpensIt) {
    GridEX grid;
    GroupByCity(grid);
    ShowGrid(grid);
    // Row 5 is a Kraków record (ids 3, 6, 9, 12 sit on rows 2–5), so closing its group has to move
    // the current row.
    grid.SetRow(5);
    // The employee closes Kraków with a double click on its header: the current row goes to it.
    const QRect header = grid.Table().visualRect(grid.Model().index(grid.Model().ModelRow(1), 0));
    QTest::mouseDClick(grid.Table().viewport(), Qt::LeftButton, {}, header.center());
    EXPECT_TRUE(RowHidden(grid, 2));
    EXPECT_TRUE(RowHidden(grid, 12));
    EXPECT_FALSE(RowHidden(grid, 13));
    EXPECT_EQ(grid.Row(), 1);
    // Positions and the row walk still see every record.
    EXPECT_EQ(grid.RowCount(), 36);
    // Row 5 still maps to id 12 although hidden: collapsing changes no positions.
    EXPECT_EQ(grid.GetRowData(5).Value(1).toInt(), 12);
    // The keyboard opens and closes it too.
    QTest::keyClick(&grid.Table(), Qt::Key_Right);
    EXPECT_FALSE(RowHidden(grid, 2));
    QTest::keyClick(&grid.Table(), Qt::Key_Minus);
    EXPECT_TRUE(RowHidden(grid, 2));
    grid.CollapseAll();
    // Row 14 is the first Łódź record, hidden once every group is closed.
    EXPECT_TRUE(RowHidden(grid, 14));
    EXPECT_TRUE(grid.Find(1, jgexEqual, 4));
    EXPECT_EQ(grid.Value(1).toInt(), 4);
    // id 4 is in Łódź; Find opens only that group, so the found row is visible.
    EXPECT_FALSE(RowHidden(grid, grid.Row()));
    EXPECT_TRUE(RowHidden(grid, 2));   // other groups stay closed
    grid.ExpandAll();
    EXPECT_FALSE(RowHidden(grid, 2));
}

TEST(GridGrouping, TheCurrentRowStaysOnItsRecordAcrossALayoutLoadAColumnAddAndARebind) {
    GridEX grid;
    GroupByCity(grid);
    ShowGrid(grid);
    ASSERT_TRUE(grid.Find(1, jgexEqual, 17));
    // Record 17 is the sixth Poznań deposit, grid row 31.
    const int row = grid.Row();
    // The spies start after Find, so its own row change is not counted.
    QSignalSpy rowChanges(&grid, &GridEX::RowColChange);
    QSignalSpy columnsChanged(&grid, &GridEX::ColumnsChanged);
    const QString layout = grid.LayoutString();
    // Reloading the grid's own layout rebuilds the columns: one ColumnsChanged, but the current
    // record must not move.
    grid.LoadLayoutString(layout);
    EXPECT_EQ(grid.Row(), row);
    EXPECT_EQ(columnsChanged.count(), 1);
    // The added column becomes index 4, which Remove(4) then takes away; each raises
    // ColumnsChanged once.
    grid.Columns().Add(QStringLiteral("Klucz"), jgexText, jgexEditNone, QStringLiteral("klucz"));
    EXPECT_EQ(grid.Value(1).toInt(), 17);
    EXPECT_EQ(columnsChanged.count(), 2);
    grid.Columns().Remove(4);
    EXPECT_EQ(columnsChanged.count(), 3);
    // ReBind rereads the recordset; the current record must survive it without a row change.
    grid.ReBind();
    EXPECT_EQ(grid.Value(1).toInt(), 17);
    EXPECT_EQ(rowChanges.count(), 0);
    // Regrouped, the record moves: same record, no row change.
    grid.Groups().Clear();
    grid.ApplyGrouping();
    // Without groups the rows are in id order, so record 17 moves from grid row 31 to row 17.
    // RowColChange still stays silent because the record is the same.
    EXPECT_EQ(grid.Row(), 17);
    EXPECT_EQ(grid.Value(1).toInt(), 17);
    EXPECT_EQ(rowChanges.count(), 0);
}

TEST(GridGrouping, ColumnsAddedToAnEmptyGridRaiseNoRowChange) {
    GridEX grid;
    QSignalSpy rowChanges(&grid, &GridEX::RowColChange);
    QSignalSpy columnsChanged(&grid, &GridEX::ColumnsChanged);
    grid.Columns().Add(QStringLiteral("Id"), jgexText, jgexEditNone, QStringLiteral("id"));
    grid.Columns().Add(QStringLiteral("Nazwa"), jgexText, jgexEditTextBox, QStringLiteral("nazwa"));
    // With no recordset or item count there is no row to land on, so the row stays 0 and only the
    // two Adds raised ColumnsChanged.
    grid.ReBind();
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_EQ(rowChanges.count(), 0);
    EXPECT_EQ(columnsChanged.count(), 2);
}

TEST(GridGrouping, TheCellUpdateOfASortedGroupedMemoryGridNamesTheRecord) {
    GridEX grid;
    QList<QVector<QVariant>> rows{{1, QStringLiteral("Nowak"), QStringLiteral("B")},
                                  {2, QStringLiteral("Adamski"), QStringLiteral("A")},
                                  {3, QStringLiteral("Kowalski"), QStringLiteral("B")}};
    grid.SetDataMode(jgexUnbound);
    grid.Columns().Add(QStringLiteral("Id"), jgexText, jgexEditNone, QStringLiteral("id"));
    grid.Columns().Add(QStringLiteral("Nazwisko"), jgexText, jgexEditTextBox, QStringLiteral("nazwisko"));
    grid.Columns().Add(QStringLiteral("Grupa"), jgexText, jgexEditTextBox, QStringLiteral("grupa"));
    // DirectConnection makes the handler fill values before the grid reads them; record is
    // one-based into rows.
    QObject::connect(&grid, &GridEX::UnboundReadData, &grid, [&](int record, const QByteArray&, GridEXRowValues& values) {
        for (int c = 1; c <= 3; ++c)
            values.SetValue(c, rows[record - 1][c - 1]);
    }, Qt::DirectConnection);
    QList<int> updated;
    QObject::connect(&grid, &GridEX::UnboundUpdate, &grid, [&](int record, const QByteArray&, GridEXRowValues& values) {
        updated.append(record);
        // rows is captured by reference, so the stored update is what the assertions below read.
        rows[record - 1] = values.All();
    }, Qt::DirectConnection);
    QList<int> asked;
    QObject::connect(&grid, &GridEX::BeforeColUpdate, &grid, [&](int record, int, const QVariant&, bool&) {
        asked.append(record);
    }, Qt::DirectConnection);
    grid.SetItemCount(3);
    grid.Groups().Add(QStringLiteral("grupa"));
    grid.SortKeys().Add(QStringLiteral("nazwisko"));
    // The group orders by grupa and the sort key orders surnames inside each group.
    grid.ApplyGrouping();
    // A: header, Adamski; B: header, Kowalski, Nowak.
    ASSERT_EQ(grid.GetRowData(4).Text(2), QStringLiteral("Kowalski"));
    // Model column 1 is the second grid column, nazwisko; grid row 4 is record 3 after grouping
    // and sorting.
    ASSERT_TRUE(grid.Model().setData(grid.Model().index(grid.Model().ModelRow(4), 1), QStringLiteral("Kowalska"), Qt::EditRole));
    EXPECT_TRUE(grid.Update());
    // Both notifications receive record 3, not grid row 4, so a handler indexing its own list
    // updates the right entry.
    EXPECT_EQ(asked, (QList<int>{3}));
    EXPECT_EQ(updated, (QList<int>{3}));
    EXPECT_EQ(rows[2][1].toString(), QStringLiteral("Kowalska"));
}

TEST(GridGrouping, AHeaderClickSortsAndTheLayoutStringKeepsIt) {
    GridEX grid;
    grid.SetRecordset(Deposits());
    grid.SetAutomaticSort(true);
    ShowGrid(grid);
    QHeaderView* header = grid.Table().horizontalHeader();
    // Logical section 2 is the third column, cena; 10 px in keeps the click off the section's left
    // edge.
    const QPoint price(header->sectionViewportPosition(2) + 10, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, price);
    ASSERT_EQ(grid.SortKeys().Count(), 1);
    EXPECT_EQ(grid.SortKeys().Item(1).SortOrder, jgexSortAscending);
    // Ascending by price puts the 1 zł deposit, id 1, first.
    EXPECT_EQ(grid.GetRowData(1).Value(1).toInt(), 1);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, price);
    EXPECT_EQ(grid.SortKeys().Item(1).SortOrder, jgexSortDescending);
    EXPECT_EQ(grid.GetRowData(1).Value(1).toInt(), 30);

    GridEX copy;
    copy.SetRecordset(Deposits());
    // The sort key and AutomaticSort travel in the layout string, so the copy sorts descending
    // without a click.
    copy.LoadLayoutString(grid.LayoutString());
    EXPECT_TRUE(copy.AutomaticSort());
    EXPECT_EQ(copy.GetRowData(1).Value(1).toInt(), 30);

    // Without the design's leave a click sorts nothing.
    GridEX fixed;
    fixed.SetRecordset(Deposits());
    ShowGrid(fixed);
    // The point measured on grid's header is reused; fixed has the same columns and is shown at
    // the same size.
    QTest::mouseClick(fixed.Table().horizontalHeader()->viewport(), Qt::LeftButton, {}, price);
    EXPECT_EQ(fixed.SortKeys().Count(), 0);
}

TEST(GridGrouping, AHeaderDraggedToTheGroupByBoxGroupsAndDraggedBackUngroups) {
    GridEX grid;
    grid.SetRecordset(Deposits());
    grid.SetGroupByBoxVisible(true);
    grid.SetGroupByBoxInfoText(QStringLiteral("Przeciągnij tu wybraną kolumnę, aby po niej pogrupować ..."));
    grid.SetAutomaticSort(true);
    ShowGrid(grid);
    auto* box = grid.findChild<QWidget*>(QStringLiteral("GroupByBox"));
    ASSERT_NE(box, nullptr);
    QHeaderView* header = grid.Table().horizontalHeader();
    QWidget* headerView = header->viewport();
    // Logical section 1 is miasto.
    const QPoint city(header->sectionViewportPosition(1) + 10, header->height() / 2);
    // The box's centre, in the grid's coordinates, is mapped into the header viewport, where the
    // drag's events are sent.
    const QPoint overBox = headerView->mapFrom(&grid, box->geometry().center());
    QSignalSpy moved(&grid, &GridEX::ColMoved);
    QTest::mousePress(headerView, Qt::LeftButton, {}, city);
    // Moves with the button held, as a hand drags (QTest's moves carry no button).
    for (const QPoint& at : {city + QPoint(5, -8), city + QPoint(140, -20), overBox}) {
        // Built by hand so the buttons argument can carry LeftButton; the last step ends over the
        // box.
        QMouseEvent move(QEvent::MouseMove, at, headerView->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(headerView, &move);
    }
    QTest::mouseRelease(headerView, Qt::LeftButton, {}, overBox);
    QApplication::processEvents();
    ASSERT_EQ(grid.Groups().Count(), 1);
    EXPECT_EQ(grid.Groups().Item(1).ColumnKey, QStringLiteral("miasto"));
    EXPECT_EQ(grid.Columns().Item(2).ColPosition(), 2);   // the column keeps its place
    // 30 records plus a header per city; no footers were asked for.
    EXPECT_EQ(grid.RowCount(), 33);
    // Dropping on the box groups without moving the column, so ColMoved is not raised.
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(grid.SortKeys().Count(), 0);   // a drop is no click on the header

    GridEX copy;
    copy.SetRecordset(Deposits());
    copy.LoadLayoutString(grid.LayoutString());
    EXPECT_EQ(copy.Groups().Count(), 1);
    EXPECT_EQ(copy.RowCount(), 33);

    // The group's button dragged out of the box gives the column back.
    const QPoint button(20, box->height() / 2);
    QTest::mousePress(box, Qt::LeftButton, {}, button);
    // Released 60 px below the box, outside it.
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(20, box->height() + 60));
    EXPECT_EQ(grid.Groups().Count(), 0);
    EXPECT_EQ(grid.RowCount(), 30);
}

// A column's grid line runs down the records and stops at a group's caption: the group row is one
// band over all its columns.
TEST(GridGrouping, ColumnLinesDoNotCrossAGroupCaption) {
    GridEX grid;
    GroupByCity(grid);
    // With id only 20 px wide, the header's caption overflows into the next columns, so the
    // checked line lies under its band.
    grid.Columns().Item(1).SetWidth(20);   // the caption runs on over the next columns
    ShowGrid(grid);
    const QImage image = grid.Table().viewport()->grab().toImage();
    const QHeaderView* header = grid.Table().horizontalHeader();
    const int line = header->sectionViewportPosition(1) - 1;   // the first column's right edge
    QStyleOptionViewItem option;
    // The colour the style uses for table grid lines, compared pixel by pixel below.
    const QColor color = QColor::fromRgba(static_cast<QRgb>(
        grid.Table().style()->styleHint(QStyle::SH_Table_GridLineColor, &option, &grid.Table())));
    // The share of a row's pixels on the line drawn in the grid's line colour.
    const auto lineShare = [&](int row) {
        const QRect cell = grid.Table().visualRect(grid.Model().index(grid.Model().ModelRow(row), 0));
        int on = 0;
        // y runs from cell.top() to cell.bottom() − 1, height − 1 pixels, which is why the share
        // divides by height − 1 (at least 1).
        for (int y = cell.top(); y < cell.bottom(); ++y)
            on += image.pixelColor(line, y) == color ? 1 : 0;
        return double(on) / qMax(1, cell.height() - 1);
    };
    ASSERT_EQ(grid.GetRowData(1).RowType(), jgexRowTypeGroupHeader);
    ASSERT_EQ(grid.GetRowData(2).RowType(), jgexRowTypeRecord);
    // A record row shows the line at every sampled pixel; the header must show it on fewer than
    // half.
    EXPECT_EQ(lineShare(2), 1.0);
    EXPECT_LT(lineShare(1), 0.5);
}
