// The deposit list worked with the mouse: after a drag across rows, or a click on the empty space
// below the last row, F8 and „Tak” delete the contract highlighted, and no other.
#include "DepositListFixture.h"

#include "platform/gridex/GridEXModel.h"
#include "platform/gridex/GridEXTableView.h"
#include "support/Keyboard.h"
#include "support/Mouse.h"

#include <QApplication>
#include <QItemSelectionModel>

using namespace forms;
using namespace testsupport;

TEST_F(DepositList, F8AfterADragOrAClickBelowTheLastRowDeletesTheHighlightedContract) {
    AddContracts(4);
    QStringList events;
    ASSERT_NO_FATAL_FAILURE(OpenActive({2, 3}, events));
    const struct {
        const char* name;
        QList<int> path; // the rows pressed on, moved over and let go on
        bool belowLast;  // then a click on the empty space below the last row
    } cases[] = {
        {"one move three rows down", {1, 4}, false},
        {"through rows", {2, 3, 4}, false},
        {"upwards", {4, 3, 1}, false},
        {"a click below the last row", {2}, true},
    };
    QWidget* viewport = grid->Table().viewport();
    const auto middle = [&](int row) {
        return grid->Table()
            .visualRect(grid->Model().index(grid->Model().ModelRow(row), grid->Table().currentIndex().column()))
            .center();
    };
    const auto id = [&](int row) {
        return grid->GetRowData(row).Value(grid->Columns().Item(QStringLiteral("merwast_id")).Index()).toInt();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int rows = grid->RowCount();
        ASSERT_GE(rows, 4);
        mouse::Down(viewport, middle(c.path.first()));
        for (int i = 1; i < c.path.size(); ++i)
            mouse::Move(viewport, middle(c.path[i]));
        mouse::Up(viewport, middle(c.path.last()));
        if (c.belowLast) {
            const QPoint empty(middle(rows).x(), middle(rows).y() + grid->RowHeight() * 2);
            ASSERT_LT(empty.y(), viewport->height()) << "room below the last row";
            mouse::Down(viewport, empty);
            mouse::Up(viewport, empty);
        }
        QTest::qWait(QApplication::doubleClickInterval() + 150); // the view's delayed scroll after a press

        const QModelIndexList highlighted = grid->Table().selectionModel()->selectedRows();
        ASSERT_EQ(highlighted.size(), 1) << "one row highlighted";
        const int row = grid->Model().GridRow(highlighted.first().row());
        EXPECT_EQ(row, c.path.last()) << "the row let go on";
        const int seen = id(row);
        const int total = Count("1=1");
        ui->Messages.clear();
        ui->MsgBoxAnswers = {vbYes};
        keyboard::Press(Qt::Key_F8);
        ASSERT_EQ(ui->Texts(), QStringList{"Czy jesteś pewien, że chcesz usunąć dane o wybranej umowie (merwaście)?"});
        EXPECT_EQ(Count(QStringLiteral("merwast_id = %1").arg(seen).toUtf8()), 0) << "the highlighted contract deleted";
        EXPECT_EQ(Count("1=1"), total - 1) << "and no other";
    }
}
