// The highlighted row is the current row whatever the mouse did: a drag in one move or in several,
// upwards, a click on the empty space below the last row, a group header or sum line made current.
#include "GridFixture.h"
#include "support/Mouse.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace gridex;
using namespace testsupport;

namespace {

// The grid rows highlighted, in order.
QList<int> Highlighted(GridEX& grid) {
    QList<int> rows;
    for (const QModelIndex& index : grid.Table().selectionModel()->selectedRows())
        rows.append(grid.Model().GridRow(index.row()));
    std::sort(rows.begin(), rows.end());
    return rows;
}

QPoint Middle(GridEX& grid, int row) {
    return grid.Table().visualRect(grid.Model().index(grid.Model().ModelRow(row), 1)).center();
}

// Whether the row is drawn in the highlight's colour (the middle of its first cell's left edge).
bool DrawnHighlighted(GridEX& grid, int row) {
    const QImage image = grid.Table().viewport()->grab().toImage();
    const QRect cell = grid.Table().visualRect(grid.Model().index(grid.Model().ModelRow(row), 0));
    const QColor highlight = grid.Table().palette().color(
        grid.Table().isActiveWindow() ? QPalette::Active : QPalette::Inactive, QPalette::Highlight);
    return image.pixelColor(cell.left() + 2, cell.center().y()) == highlight;
}

} // namespace

TEST(GridHighlight, AfterADragOrAClickOnEmptySpaceTheHighlightedRowIsTheCurrentOne) {
    const struct {
        const char* name;
        QList<int> path; // the rows the mouse is pressed on, moved over, and let go on
        bool belowLast;  // then a click on the empty space below the last row
        int current;
    } cases[] = {
        {"one move three rows down", {2, 5}, false, 5},
        {"through three rows", {3, 4, 5}, false, 5},
        {"upwards", {6, 5, 4, 2}, false, 2},
        {"a click below the last row", {4}, true, 4},
        {"a drag, then a click below the last row", {2, 3}, true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridEX grid;
        grid.SetRecordset(LongRecordset(8));
        grid.resize(400, 300);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        QWidget* viewport = grid.Table().viewport();
        ASSERT_GT(viewport->height(), grid.Table().visualRect(grid.Model().index(7, 1)).bottom() + 20);

        mouse::Down(viewport, Middle(grid, c.path.first()));
        for (int i = 1; i < c.path.size(); ++i) {
            mouse::Move(viewport, Middle(grid, c.path[i]));
            EXPECT_EQ(Highlighted(grid), QList<int>{grid.Row()}) << "while moving over row " << c.path[i];
        }
        mouse::Up(viewport, Middle(grid, c.path.last()));
        if (c.belowLast) {
            const QPoint empty(Middle(grid, 8).x(), viewport->height() - 5);
            mouse::Down(viewport, empty);
            mouse::Up(viewport, empty);
        }
        QTest::qWait(QApplication::doubleClickInterval() + 150); // the view's delayed scroll after a press
        EXPECT_EQ(grid.Row(), c.current);
        EXPECT_EQ(Highlighted(grid), QList<int>{c.current});
        EXPECT_TRUE(DrawnHighlighted(grid, c.current));
    }
}

// Six deposits in two cities, grouped by city with sum lines.
TEST(GridHighlight, AGroupHeaderOrSumLineMadeCurrentIsDrawnHighlighted) {
    QList<QVector<QVariant>> rows;
    for (int i = 1; i <= 6; ++i)
        rows.append({i, i % 2 ? QStringLiteral("Kraków") : QStringLiteral("Poznań"), double(i)});
    GridEX grid;
    grid.SetRecordset(std::make_shared<FakeRecordset>(
        QStringList{QStringLiteral("id"), QStringLiteral("miasto"), QStringLiteral("cena")}, rows,
        QVector<int>{dao::dbLong, dao::dbText, dao::dbCurrency}));
    grid.Columns().Item(3).SetAggregateFunction(jgexSum);
    grid.SetGroupFooters(true);
    grid.Groups().Add(QStringLiteral("miasto"));
    grid.ApplyGrouping();
    grid.resize(400, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    ASSERT_EQ(grid.GetRowData(1).RowType(), jgexRowTypeGroupHeader);
    ASSERT_EQ(grid.GetRowData(5).RowType(), jgexRowTypeGroupFooter);
    for (const int row : {1, 5}) {
        SCOPED_TRACE(row);
        QWidget* viewport = grid.Table().viewport();
        mouse::Down(viewport, Middle(grid, row));
        mouse::Up(viewport, Middle(grid, row));
        QTest::qWait(QApplication::doubleClickInterval() + 150);
        ASSERT_EQ(grid.Row(), row);
        EXPECT_EQ(Highlighted(grid), QList<int>{row});
        EXPECT_TRUE(DrawnHighlighted(grid, row));
        EXPECT_FALSE(DrawnHighlighted(grid, 2));
    }
}

// A grid beside a box that has the keyboard marks its current row in the inactive grey, not in the
// highlight's colour, which some styles give a list without the keyboard all the same; given the
// keyboard, in the highlight's colour.
TEST(GridHighlight, OnlyAGridWithTheKeyboardMarksItsRowInTheHighlightsColour) {
    QWidget window;
    auto* grid = new GridEX(&window);
    grid->setGeometry(0, 0, 400, 200);
    auto* box = new QLineEdit(&window);
    box->setGeometry(0, 210, 200, 24);
    grid->SetRecordset(LongRecordset(4));
    window.resize(400, 240);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QPalette palette = grid->Table().palette();
    const auto drawn = [&] {
        QApplication::processEvents();
        const QImage image = grid->Table().viewport()->grab().toImage();
        const QRect cell = grid->Table().visualRect(grid->Model().index(grid->Model().ModelRow(grid->Row()), 1));
        return image.pixel(cell.left() + 2, cell.center().y());
    };
    box->setFocus();
    const QRgb grey = drawn();
    EXPECT_NE(grey, palette.color(QPalette::Active, QPalette::Highlight).rgb());
    EXPECT_EQ(grey, palette.color(QPalette::Inactive, QPalette::Highlight).rgb());
    grid->setFocus();
    EXPECT_EQ(drawn(), palette.color(QPalette::Active, QPalette::Highlight).rgb());
}
