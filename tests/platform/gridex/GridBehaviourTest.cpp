/*
 * Checks grid behaviour as the hosting window sees it: key notifications with their codes and
 * swallowing them, Escape dropping row edits, row colours from conditions and styles, named and
 * custom formats, printing to PDF, and the card view. Most tests bind SmallRecordset or
 * LongRecordset, show the grid, drive it with QTest input and read the results back through the
 * model, properties or signals.
 */
#include "GridFixture.h"
#include "platform/gridex/GridEXFormat.h"

#include <QBuffer>
#include <QListView>
#include <QPdfWriter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace gridex;

TEST(GridKeys, KeysReachTheWindowWithVbCodesAndCanBeSwallowed) {
    GridEX grid;
    grid.SetRecordset(SmallRecordset());
    grid.SetAllowDelete(true);
    ShowGrid(grid);
    QList<QPair<int, int>> keys;
    // Code and shift are passed by reference, so setting the code to 0 swallows the key: Delete
    // then removes nothing, and the row count stays 3 even with deletes allowed.
    QObject::connect(&grid, &GridEX::KeyDown, &grid, [&](int& code, int& shift) {
        if (code != 16 && code != 17)   // Shift and Ctrl pressed on their own
            keys.append({code, shift});
        if (code == 46)
            code = 0;   // the window takes Delete over
    }, Qt::DirectConnection);
    QTest::keyClick(&grid.Table(), Qt::Key_F2, Qt::ControlModifier);
    QTest::keyClick(&grid.Table(), Qt::Key_F8, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&grid.Table(), Qt::Key_Delete);
    // Ctrl reaches the handler as shift 2 and Ctrl+Shift as 3.
    EXPECT_EQ(keys, (QList<QPair<int, int>>{{113, 2}, {119, 3}, {46, 0}}));
    EXPECT_EQ(grid.RowCount(), 3);
}

TEST(GridKeys, EscDropsTheRowsEditsWhenNoCellIsEdited) {
    GridEX grid;
    grid.SetRecordset(SmallRecordset());
    ShowGrid(grid);
    // SetValue edits the current row with no editor open; Escape on the table then drops that
    // edit, and the stored value comes back.
    grid.SetValue(2, QStringLiteral("Zmiana"));
    QTest::keyClick(&grid.Table(), Qt::Key_Escape);
    EXPECT_FALSE(grid.DataChanged());
    EXPECT_EQ(grid.Value(2).toString(), QStringLiteral("Opony zimowe"));
}

TEST(GridLook, FormatConditionsAndStylesColourTheRows) {
    GridEX grid;
    grid.SetRecordset(SmallRecordset());
    // Rows that match no condition take the Default style's white.
    grid.FormatStyles().Item(QStringLiteral("Default")).BackColor = QColor(Qt::white);
    grid.FmtConditions().Add(1, jgexEqual, 2).FormatStyle.BackColor = QColor(Qt::yellow);
    auto background = [&](int row) {
        return grid.Model().data(grid.Model().index(grid.Model().ModelRow(row), 1), Qt::BackgroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(background(1), QColor(Qt::white));
    EXPECT_EQ(background(2), QColor(Qt::yellow));
    grid.FmtConditions().Clear();
    // After Clear only the not-equal condition is left, so the colours swap: row 1 is green and
    // row 2 goes back to white.
    grid.FmtConditions().Add(1, jgexNotEqual, 2).FormatStyle.BackColor = QColor(Qt::green);
    EXPECT_EQ(background(1), QColor(Qt::green));
    EXPECT_EQ(background(2), QColor(Qt::white));
}

TEST(GridLook, NamedFormatsUseThePolishSettings) {
    // The Polish settings use a comma for decimals, a no-break space between thousands and zł
    // after the amount; -0.004 rounds to 0,00 with no sign, a comma string such as "-7,5" is read
    // as a number, other text passes through and null gives an empty string.
    const struct { QVariant Value; const char* Format; QString Text; } cases[] = {
        {1234.5, "Currency", QStringLiteral("1234,50\u00a0zł")},
        {12345.5, "Currency", QStringLiteral("12\u00a0345,50\u00a0zł")},
        {-0.5, "Currency", QStringLiteral("-0,50\u00a0zł")},
        {-12345.5, "Currency", QStringLiteral("-12\u00a0345,50\u00a0zł")},
        {QStringLiteral("-7,5"), "Currency", QStringLiteral("-7,50\u00a0zł")},
        {-0.004, "Currency", QStringLiteral("0,00\u00a0zł")},
        {-12345.5, "Standard", QStringLiteral("-12\u00a0345,50")},
        {-0.125, "Percent", QStringLiteral("-12,50%")},
        {12345.5, "Fixed", QStringLiteral("12345,50")},
        {12345.5, "Standard", QStringLiteral("12\u00a0345,50")},
        {2.0, "0.00", QStringLiteral("2,00")},
        {12345.5, "# ##0.00", QStringLiteral("12\u00a0345,50")},
        {120, "# ##0.00", QStringLiteral("120,00")},
        {20, "# ##0", QStringLiteral("20")},
        {QDateTime(QDate(2026, 12, 14), QTime(9, 5)), "Short Date", QStringLiteral("14.12.2026")},
        {QDateTime(QDate(2026, 12, 14), QTime(9, 5)), "Short Time", QStringLiteral("09:05")},
        {QDateTime(QDate(2026, 12, 14), QTime(9, 5)), "yyyy-mm-dd hh:nn", QStringLiteral("2026-12-14 09:05")},
        {QStringLiteral("tekst"), "Currency", QStringLiteral("tekst")},
        {QVariant(), "Currency", QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatValue(c.Value, QString::fromUtf8(c.Format)), c.Text) << c.Format;
}

TEST(GridPrint, PagesCarryHeadersRowsAndFooters) {
    auto recordset = LongRecordset(300);
    GridEX grid;
    grid.SetRecordset(recordset);
    grid.PrinterProperties().SetHeaderString(1, QStringLiteral("Lista klientów"));
    grid.PrinterProperties().SetFooterString(2, QStringLiteral("Podsumowanie : 300"));
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    // Printing reads every one of the 300 rows, which RowsRead proves, and needs more than one
    // page.
    const int pages = grid.PrintPages(writer);
    EXPECT_GT(pages, 1);
    EXPECT_EQ(recordset->RowsRead.size(), 300);
    EXPECT_GT(pdf.size(), 0);
}

TEST(GridView, CardViewShowsTheSameRows) {
    GridEX grid;
    grid.SetRecordset(SmallRecordset());
    ShowGrid(grid);
    // Switching to the card view and back keeps the current row.
    grid.SetView(jgexCard);
    EXPECT_EQ(grid.View(), jgexCard);
    grid.SetRow(2);
    EXPECT_EQ(grid.Value(2).toString(), QStringLiteral("Opony letnie"));
    grid.SetView(jgexTable);
    EXPECT_EQ(grid.Row(), 2);
}

// A list whose first column is its hidden key scrolls to the first row asked for all the same.
TEST(GridView, TheFirstRowIsSetWithTheFirstColumnHidden) {
    GridEX grid;
    grid.SetRecordset(LongRecordset(100));
    grid.Columns().Item(1).SetVisible(false);
    ShowGrid(grid);
    // ScrollTop counts from 0, so first row 40 is scroll position 39.
    grid.SetFirstRow(40);
    EXPECT_EQ(grid.FirstRow(), 40);
    EXPECT_EQ(grid.ScrollTop(), 39);
}

TEST(GridView, CardViewRaisesTheKeyMouseAndDoubleClickNotifications) {
    GridEX grid;
    grid.SetRecordset(SmallRecordset());
    ShowGrid(grid);
    grid.SetView(jgexCard);
    QList<int> keys;
    QObject::connect(&grid, &GridEX::KeyDown, &grid, [&](int& code, int&) { keys.append(code); }, Qt::DirectConnection);
    QSignalSpy downs(&grid, &GridEX::MouseDown);
    QSignalSpy ups(&grid, &GridEX::MouseUp);
    QSignalSpy doubles(&grid, &GridEX::DblClick);
    auto* cards = grid.findChild<QListView*>();
    ASSERT_NE(cards, nullptr);
    ASSERT_TRUE(cards->isVisible());
    QTest::keyClick(cards, Qt::Key_F2);
    EXPECT_EQ(keys, (QList<int>{113}));
    // Model row 1 is the second card, the one holding record 2.
    const QPoint onCard = cards->visualRect(cards->model()->index(1, 0)).center();
    QTest::mouseClick(cards->viewport(), Qt::RightButton, {}, onCard);
    ASSERT_EQ(ups.size(), 1);
    EXPECT_EQ(ups[0][0].toInt(), 2);   // the right button opens the window's context menu
    EXPECT_EQ(downs.size(), 1);
    QTest::mouseDClick(cards->viewport(), Qt::LeftButton, {}, onCard);
    EXPECT_EQ(doubles.size(), 1);
}
