/*
 * Checks that a GridEX layout string carries columns, grouping, sorting, fonts, colours and
 * printer texts into another grid. It also checks that a text the grid cannot take is refused
 * whole, and how ColumnLeft and ColumnWidth report columns by display position. Each case builds
 * its columns through Design, so source and target share keys and data fields before layouts move
 * between them. A refused load raises error 380, read back through ErrorOf.
 */
#include "support/ErrorOf.h"
#include "GridFixture.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace gridex;

namespace {

void Design(GridEX& grid) {
    // Each column's key and data field equal the recordset's field name, so SmallRecordset binds
    // to them.
    grid.Columns().Add(QStringLiteral("Id"), jgexText, jgexEditNone, QStringLiteral("id")).SetDataField(QStringLiteral("id"));
    grid.Columns().Add(QStringLiteral("Nazwa"), jgexText, jgexEditTextBox, QStringLiteral("nazwa")).SetDataField(QStringLiteral("nazwa"));
    grid.Columns().Add(QStringLiteral("Cena"), jgexText, jgexEditTextBox, QStringLiteral("cena")).SetDataField(QStringLiteral("cena"));
}

} // namespace

TEST(GridLayout, TheLayoutStringCarriesTheWholeLayoutAcross) {
    GridEX source;
    Design(source);
    source.Columns().Item(1).SetVisible(false);
    source.Columns().Item(2).SetWidth(180);
    source.Columns().Item(2).SetWordWrap(true);
    // Moves cena to the first display position; ItemByPosition(1) reads it back on the target.
    source.Columns().Item(3).SetColPosition(1);
    source.Columns().Item(3).SetFormat(QStringLiteral("Currency"));
    source.Columns().Item(3).SetTextAlignment(jgexAlignRight);
    source.Groups().Add(QStringLiteral("nazwa"));
    source.SortKeys().Add(QStringLiteral("cena"), jgexSortDescending);
    source.ApplyGrouping();
    source.SetFont(QFont(QStringLiteral("Arial"), 11, QFont::Bold));
    source.SetForeColor(QColor(0x80, 0, 0));
    // The printer texts hold ';', '"', ':', '=' and a line break, the characters of the layout's
    // own key=value lines, so the round trip shows they do not break it.
    source.PrinterProperties().SetHeaderString(1, QStringLiteral("Lista depozytów; \"zima\"\n2026"));
    source.PrinterProperties().SetFooterString(2, QStringLiteral("Podsumowanie : Cena = 100,00"));
    QFont footer(QStringLiteral("Arial"), 8);
    footer.setBold(true);
    source.PrinterProperties().SetFooterFont(footer);
    const QString layout = source.LayoutString();

    GridEX target;
    Design(target);
    // An extra column the layout lacks; loading drops it, so the target ends with exactly the
    // layout's three.
    target.Columns().Add(QStringLiteral("Uwagi"), jgexText, jgexEditTextBox, QStringLiteral("uwagi"));
    ASSERT_TRUE(target.LoadLayoutString(layout));
    // Serialising the loaded grid again must reproduce the text exactly.
    EXPECT_EQ(target.LayoutString(), layout);
    ASSERT_EQ(target.Columns().Count(), 3);
    EXPECT_EQ(target.Columns().Find(QStringLiteral("uwagi")), nullptr);
    EXPECT_FALSE(target.Columns().Item(QStringLiteral("id")).Visible());
    EXPECT_EQ(target.Columns().Item(QStringLiteral("nazwa")).Width(), 180);
    EXPECT_TRUE(target.Columns().Item(QStringLiteral("nazwa")).WordWrap());
    EXPECT_EQ(target.Columns().ItemByPosition(1).Key(), QStringLiteral("cena"));
    EXPECT_EQ(target.Columns().Item(QStringLiteral("cena")).Format(), QStringLiteral("Currency"));
    ASSERT_EQ(target.Groups().Count(), 1);
    EXPECT_EQ(target.Groups().Item(1).ColumnKey, QStringLiteral("nazwa"));
    EXPECT_EQ(target.SortKeys().Item(1).SortOrder, jgexSortDescending);
    EXPECT_EQ(target.Font().family(), QStringLiteral("Arial"));
    EXPECT_TRUE(target.Font().bold());
    EXPECT_EQ(target.ForeColor(), QColor(0x80, 0, 0));
    EXPECT_EQ(target.PrinterProperties().HeaderString(1), QStringLiteral("Lista depozytów; \"zima\"\n2026"));
    EXPECT_EQ(target.PrinterProperties().FooterString(2), QStringLiteral("Podsumowanie : Cena = 100,00"));
    EXPECT_TRUE(target.PrinterProperties().FooterFont().bold());
}

TEST(GridLayout, AnUnreadableStringRaisesAndChangesNothing) {
    GridEX grid;
    Design(grid);
    grid.SetRecordset(SmallRecordset());
    grid.Columns().Item(2).SetWidth(150);
    // Row 3 and the width 150 are state that a refused load must leave as it was.
    grid.SetRow(3);
    const QString before = grid.LayoutString();
    const QString good = before;
    QSignalSpy columnsChanged(&grid, &GridEX::ColumnsChanged);
    QSignalSpy rowChanges(&grid, &GridEX::RowColChange);
    // The multiline pattern takes the first line starting with "Column ", so appending it repeats
    // a column.
    const QString column = QRegularExpression(QStringLiteral("^Column .*$"), QRegularExpression::MultilineOption)
                               .match(good)
                               .captured(0);
    // The negative row height case below rewrites this exact text, so it has to be present.
    ASSERT_TRUE(good.contains(QStringLiteral("rowheight=-1;")));
    // Texts that read but hold what no grid can take: a column twice, an absurd width, grouping
    // by a column the layout lacks, a negative row height.
    for (const QString& bad : {QString(), QStringLiteral("zupełnie coś innego"),
                               QString(good).replace(QStringLiteral("width=150"), QStringLiteral("width=abc")),
                               QString(good).replace(QStringLiteral("VelmoraGridLayout 1"), QStringLiteral("VelmoraGridLayout 9")),
                               good + QLatin1Char('\n') + column,
                               QString(good).replace(QStringLiteral("width=150"), QStringLiteral("width=2147483647")),
                               good + QStringLiteral("\nGroup key=brak;order=1"),
                               good + QStringLiteral("\nSort key=brak;order=1"),
                               QString(good).replace(QStringLiteral("rowheight=-1;"), QStringLiteral("rowheight=-3;"))}) {
        // ErrorOf runs the call and returns the error number raised; each text must give 380 and
        // leave the layout string as before.
        EXPECT_EQ(ErrorOf([&] { grid.LoadLayoutString(bad); }), 380) << bad.toStdString();
        EXPECT_EQ(grid.LayoutString(), before);
    }
    // None of the refused loads moved the row or raised either signal.
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(columnsChanged.count(), 0);
    EXPECT_EQ(rowChanges.count(), 0);
}

TEST(GridLayout, ColumnLeftAndWidthFollowTheDisplayOrder) {
    GridEX grid;
    Design(grid);
    grid.SetRecordset(SmallRecordset());
    ShowGrid(grid);
    grid.Columns().Item(1).SetWidth(50);
    grid.Columns().Item(2).SetWidth(120);
    grid.Columns().Item(3).SetWidth(80);
    // ColumnLeft takes a display position; the first column starts at an offset greater than 0.
    const int first = grid.ColumnLeft(1);
    EXPECT_GT(first, 0);
    EXPECT_EQ(grid.ColumnLeft(2), first + 50);
    // 170 is 50 + 120, the widths at positions 1 and 2.
    EXPECT_EQ(grid.ColumnLeft(3), first + 170);
    EXPECT_EQ(grid.ColumnWidth(2), 120);
    grid.Columns().Item(1).SetVisible(false);
    // A hidden column reports 0, and the next visible one takes its left edge.
    EXPECT_EQ(grid.ColumnLeft(1), 0);
    EXPECT_EQ(grid.ColumnLeft(2), first);
    grid.Columns().Item(3).SetColPosition(1);
    EXPECT_EQ(grid.Columns().Item(3).ColPosition(), 1);
    EXPECT_EQ(grid.ColumnLeft(1), first);          // "cena" now leads
    EXPECT_EQ(grid.Columns().ItemByPosition(3).Key(), QStringLiteral("nazwa"));
    grid.Columns().Item(2).SetWidth(2000);
    grid.Columns().Item(1).SetVisible(true);
    grid.Columns().Item(1).SetColPosition(3);     // behind the wide column: out of view
    // Position 3 starts past the 2000 px column, outside the view, so its left reads 0.
    EXPECT_EQ(grid.ColumnLeft(3), 0);
}

// A column that runs past the right edge reports the width in view; a sliver of one counts as out of view.
TEST(GridLayout, ColumnAtTheRightEdgeReportsTheWidthInView) {
    GridEX grid;
    Design(grid);
    grid.SetRecordset(SmallRecordset());
    ShowGrid(grid);
    const int first = grid.ColumnLeft(1);
    // room is the space right of the first column's left edge, less 4 px.
    const int room = grid.width() - first - 4;
    // Column 2 then starts about 100 px before the right edge, so not all of its 300 px can show.
    grid.Columns().Item(1).SetWidth(room - 100);
    grid.Columns().Item(2).SetWidth(300);
    const int left = grid.ColumnLeft(2);
    ASSERT_GT(left, 0);
    EXPECT_LT(grid.ColumnWidth(2), 300);
    EXPECT_LE(left + grid.ColumnWidth(2), grid.width());
    // Only a sliver of about 10 px would show, so ColumnLeft gives 0 and ColumnWidth the full 300.
    grid.Columns().Item(1).SetWidth(room - 10);
    EXPECT_EQ(grid.ColumnLeft(2), 0);
    EXPECT_EQ(grid.ColumnWidth(2), 300);
}
