#include "GridFixture.h"
#include "platform/gridex/GridEXPageDrawer.h"
#include "platform/gridex/GridEXPrintLayout.h"
#include "support/RecordedPages.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>

using namespace gridex;

namespace {

// A list of contracts as wide as the deposit list: a number and nineteen columns of values that
// take their whole columns.
std::shared_ptr<FakeRecordset> WideRecordset(int columns, int rows) {
    QStringList names{QStringLiteral("numer")};
    QVector<int> types{dao::dbText};
    for (int c = 2; c <= columns; ++c) {
        names.append(QStringLiteral("pole%1").arg(c));
        types.append(dao::dbText);
    }
    QList<QVector<QVariant>> values;
    for (int r = 1; r <= rows; ++r) {
        QVector<QVariant> row{QStringLiteral("%1/2026").arg(r, 4, 10, QLatin1Char('0'))};
        for (int c = 2; c <= columns; ++c)
            row.append(QStringLiteral("W%1 wiersz %2").arg(c).arg(r));
        values.append(row);
    }
    return std::make_shared<FakeRecordset>(names, values, types);
}

QPageLayout A4(QPageLayout::Orientation orientation) {
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

// The grid printed onto recorded pages of its page layout.
int Print(const GridEX& grid, RecordedPages& pages) {
    QPainter painter(&pages);
    return GridEXPageDrawer(grid).Draw(painter, pages.Size(), [&] { pages.NewPage(); });
}

class PrintPages : public ::testing::Test {
protected:
    GridEX Grid;

    void Design(int columns, int rows, int width) {
        Grid.SetRecordset(WideRecordset(columns, rows));
        Grid.SetFont(QFont(QStringLiteral("Arial"), 8));
        for (int c = 1; c <= columns; ++c) {
            Grid.Columns().Item(c).SetWidth(width);
            Grid.Columns().Item(c).SetCaption(QStringLiteral("Kolumna %1").arg(c));
        }
        Grid.PrinterProperties().SetHeaderString(1, QStringLiteral("Lista prac"));
    }

    // Every value of every record stands whole on some page.
    void ExpectEveryValueWhole(const RecordedPages& pages) {
        const QRectF paper(QPointF(0, 0), pages.Size());
        for (const RecordedPages::Text& t : pages.Texts()) {
            EXPECT_TRUE(t.Whole()) << t.String.toStdString() << " on page " << t.Page;
            EXPECT_TRUE(paper.contains(t.Box)) << t.String.toStdString() << " on page " << t.Page;
        }
        for (int row = 1; row <= Grid.RowCount(); ++row)
            for (int c = 1; c <= Grid.Columns().Count(); ++c) {
                const QString text = Grid.GetRowData(row).Text(c);
                EXPECT_NE(pages.Find(text), nullptr) << text.toStdString();
            }
    }
};

} // namespace

TEST_F(PrintPages, AListThatFitsWhenSmallerIsDrawnSmallerAsAWhole) {
    Design(8, 5, 110);   // 880 screen pixels on 180 mm (680 pixels)
    Grid.PrinterProperties().SetPageLayout(A4(QPageLayout::Portrait));
    RecordedPages pages(A4(QPageLayout::Portrait));
    EXPECT_EQ(Print(Grid, pages), 1);
    ExpectEveryValueWhole(pages);
    const RecordedPages::Text* cell = pages.Find(QStringLiteral("W8 wiersz 5"));
    ASSERT_NE(cell, nullptr);
    EXPECT_NEAR(cell->PointSize, 8 * 680.0 / 880, 0.3);
    EXPECT_LE(cell->Box.right(), pages.Size().width());
}

TEST_F(PrintPages, TooWideForFivePointsGoesOnInBandsLedByTheFirstColumn) {
    for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        GridEX& grid = Grid;
        Design(20, 3, 100);   // 2000 screen pixels: 5 points still leaves two pages across
        grid.PrinterProperties().SetPageLayout(A4(orientation));
        RecordedPages pages(A4(orientation));
        const int count = Print(grid, pages);
        EXPECT_EQ(count, orientation == QPageLayout::Portrait ? 3 : 2);
        ExpectEveryValueWhole(pages);
        for (const RecordedPages::Text& t : pages.Texts())
            EXPECT_GE(t.PointSize, GridEXPrintLayout::MinimumPointSize - 0.01) << t.String.toStdString();
        // Each page leads with the number of its rows; the other columns follow in their order,
        // left to right, from page to page.
        int lastColumn = 1;
        for (int page = 1; page <= count; ++page) {
            const RecordedPages::Text* number = pages.Find(QStringLiteral("0001/2026"), page);
            ASSERT_NE(number, nullptr) << page;
            EXPECT_NE(pages.Find(QStringLiteral("Lista prac"), page), nullptr) << page;
            EXPECT_NE(pages.Find(QStringLiteral("Strona %1").arg(page), page), nullptr);
            double left = number->Box.left();
            for (int c = 2; c <= 20; ++c)
                if (const RecordedPages::Text* t = pages.Find(QStringLiteral("W%1 wiersz 1").arg(c), page)) {
                    EXPECT_EQ(c, lastColumn + 1);
                    EXPECT_GT(t->Box.left(), left);
                    lastColumn = c;
                    left = t->Box.left();
                }
        }
        EXPECT_EQ(lastColumn, 20);
        Grid.SetRecordset(nullptr);
    }
}

TEST_F(PrintPages, AColumnNarrowerThanItsValuesIsWidenedForPrinting) {
    Design(3, 4, 30);
    Grid.PrinterProperties().SetPageLayout(A4(QPageLayout::Portrait));
    RecordedPages pages(A4(QPageLayout::Portrait));
    EXPECT_EQ(Print(Grid, pages), 1);
    ExpectEveryValueWhole(pages);
    EXPECT_NE(pages.Find(QStringLiteral("Kolumna 2")), nullptr);
    EXPECT_NEAR(pages.Find(QStringLiteral("W2 wiersz 1"))->PointSize, 8, 0.01);
}

TEST_F(PrintPages, TheHeaderGrowsWithTheLinesOfTheFilterText) {
    Design(3, 4, 120);
    Grid.PrinterProperties().SetPageLayout(A4(QPageLayout::Portrait));
    Grid.PrinterProperties().SetHeaderString(
        2, QStringLiteral("Klient : Nowak\r\nNumer : 0001/2026\r\nRejestracja : WA 12345\r\n"));
    RecordedPages pages(A4(QPageLayout::Portrait));
    EXPECT_EQ(Print(Grid, pages), 1);
    const RecordedPages::Text* title = pages.Find(QStringLiteral("Lista prac"));
    const RecordedPages::Text* caption = pages.Find(QStringLiteral("Kolumna 1"));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(caption, nullptr);
    double below = title->Box.bottom();
    for (const char* line : {"Klient : Nowak", "Numer : 0001/2026", "Rejestracja : WA 12345"}) {
        const RecordedPages::Text* t = pages.Find(QString::fromUtf8(line));
        ASSERT_NE(t, nullptr) << line;
        EXPECT_TRUE(t->Whole()) << line;
        EXPECT_GE(t->Box.top(), below - 0.5) << line;
        EXPECT_LT(t->Box.bottom(), caption->Box.top()) << line;
        below = t->Box.bottom();
    }
    EXPECT_TRUE(title->Whole());
    // With VELMORA_GRID_PNG set, the page goes there as a PDF file to be looked at.
    const QString folder = qEnvironmentVariable("VELMORA_GRID_PNG");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        QPdfWriter pdf(QDir(folder).filePath(QStringLiteral("naglowek-filtru.pdf")));
        EXPECT_EQ(Grid.PrintPages(pdf), 1);
    }
}

TEST_F(PrintPages, AGroupCaptionRunsOverTheColumnsWhole) {
    Design(4, 6, 60);
    Grid.Columns().Item(2).SetCaption(QStringLiteral("Stanowisko"));
    Grid.Groups().Add(QStringLiteral("numer"));
    Grid.ApplyGrouping();
    Grid.PrinterProperties().SetPageLayout(A4(QPageLayout::Portrait));
    RecordedPages pages(A4(QPageLayout::Portrait));
    Print(Grid, pages);
    const QString caption = Grid.GetRowData(1).GroupCaption();
    const RecordedPages::Text* t = pages.Find(caption);
    ASSERT_NE(t, nullptr) << caption.toStdString();
    EXPECT_TRUE(t->Whole());
    EXPECT_GT(t->Box.width(), 60 * 600 / 96.0);   // wider than the first column
}
