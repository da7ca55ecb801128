// What is left of a double click after the window's handler has run: when the handler opened a
// dialog or read the rows again, the rows under the mouse are no longer those double-clicked, and
// neither the rest of the double click nor its release acts on them.
#include "GridFixture.h"

#include "support/Mouse.h"

#include <QDialog>
#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

using namespace gridex;

namespace {

const QStringList Cities{QStringLiteral("Kraków"), QStringLiteral("Łódź"), QStringLiteral("Poznań")};

// Thirty deposits in three cities, grouped by city with footers: a header at rows 1, 13 and 25.
void DepositsByCity(GridEX& grid) {
    QList<QVector<QVariant>> rows;
    for (int i = 1; i <= 30; ++i)
        rows.append({i, Cities[i % 3]});
    grid.SetRecordset(std::make_shared<FakeRecordset>(QStringList{QStringLiteral("id"), QStringLiteral("miasto")}, rows,
                                                      QVector<int>{dao::dbLong, dao::dbText}));
    grid.SetGroupFooters(true);
    grid.Groups().Add(QStringLiteral("miasto"));
    grid.ApplyGrouping();
}

int HiddenRows(GridEX& grid) { return grid.Table().verticalHeader()->hiddenSectionCount(); }

void RunModalDialog(GridEX& grid) {
    QDialog dialog(&grid);
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.reject(); });
    dialog.exec();
}

enum class Handler { Nothing, Dialog, ReadFromTop };

} // namespace

TEST(GridDoubleClick, WhatTheHandlerLeftIsKeptWhenItOpenedADialogOrReadTheRowsAgain) {
    const struct {
        const char* name;
        int firstRow; // the row scrolled to the top
        int clicked;  // the row double-clicked
        Handler handler;
        bool collapsed; // the group of the first row is closed afterwards
    } cases[] = {
        // The grid's own habit: a double click on a group header opens or closes it.
        {"nothing on a header", 1, 1, Handler::Nothing, true},
        {"a dialog from a header", 1, 1, Handler::Dialog, false},
        // Read again from the top: the header is where the double-clicked row was.
        {"read again, the top row", 15, 15, Handler::ReadFromTop, false},
        // Read again from the top: another record is where the double-clicked row was.
        {"read again, the second row", 15, 16, Handler::ReadFromTop, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridEX grid;
        DepositsByCity(grid);
        grid.SetAllowEdit(false);
        ShowGrid(grid);
        grid.SetFirstRow(c.firstRow);
        ASSERT_EQ(grid.FirstRow(), c.firstRow);
        int left = -1, scrolled = -1;
        QObject::connect(&grid, &GridEX::DblClick, &grid, [&] {
            if (c.handler == Handler::Dialog)
                RunModalDialog(grid);
            if (c.handler == Handler::ReadFromTop) {
                grid.ReBind(false);
                grid.SetFirstRow(1);
            }
            left = grid.Row();
            scrolled = grid.Table().verticalScrollBar()->value();
        });
        QWidget* viewport = grid.Table().viewport();
        const QRect row = grid.Table().visualRect(grid.Model().index(grid.Model().ModelRow(c.clicked), 0));
        testsupport::mouse::DoubleClick(viewport, row.center());
        ASSERT_NE(left, -1) << "the double click reached the window";
        EXPECT_EQ(HiddenRows(grid) > 0, c.collapsed);
        if (c.handler != Handler::Nothing) {
            EXPECT_EQ(grid.Row(), left);
            EXPECT_EQ(grid.Table().verticalScrollBar()->value(), scrolled);
        }
        // The next click is the person's own again.
        const QRect other = grid.Table().visualRect(grid.Model().index(grid.Model().ModelRow(3), 0));
        testsupport::mouse::Down(viewport, other.center());
        testsupport::mouse::Up(viewport, other.center());
        if (!c.collapsed) {
            EXPECT_EQ(grid.Row(), 3);
        }
    }
}
