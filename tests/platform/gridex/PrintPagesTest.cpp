/*
 * Checks how GridEX lays its rows out on printed pages, using RecordedPages as the paint target.
 * RecordedPages keeps each drawn text with its page, box, point size and whether it stands whole.
 * Design fills the grid with a WideRecordset of text columns of equal width and a header, and
 * Print draws it; its result is checked as the number of pages. The two helper checks then demand
 * that every text lies whole on the paper and that every cell value can be read in the pages'
 * combined reading. The tests cover shrinking to fit, bands of columns that repeat the row number
 * and first column, widening, wrapping, tall rows running over pages, headers and footers.
 */
#include "GridFixture.h"
#include "PrintedPages.h"
#include "platform/gridex/GridEXPageDrawer.h"
#include "platform/gridex/GridEXPrintLayout.h"
#include "support/RecordedPages.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace gridex;

namespace {

// A list of contracts as wide as the deposit list: a number and nineteen columns of values that
// take their whole columns.
std::shared_ptr<FakeRecordset> WideRecordset(int columns, int rows) {
    // Column 1 is "numer", with values such as "0003/2026" (the row zero-padded to four digits).
    // Column c from 2 on holds "W<c> wiersz <r>", so each value names its own cell and can be
    // found on the pages. All columns are typed as text.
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

class PrintPages : public ::testing::Test {
protected:
    GridEX Grid;

    // Columns are numbered from 1. Every column gets the same width and a caption "Kolumna c", the
    // font is Arial 8, and header string 1 is "Lista prac", which later tests look for on each
    // page.
    void Design(int columns, int rows, int width) {
        Grid.SetRecordset(WideRecordset(columns, rows));
        Grid.SetFont(QFont(QStringLiteral("Arial"), 8));
        for (int c = 1; c <= columns; ++c) {
            Grid.Columns().Item(c).SetWidth(width);
            Grid.Columns().Item(c).SetCaption(QStringLiteral("Kolumna %1").arg(c));
        }
        Grid.PrinterProperties().SetHeaderString(1, QStringLiteral("Lista prac"));
    }

    // Every text stands whole on its page.
    static void ExpectEveryTextWhole(const RecordedPages& pages) {
        // The paper rectangle starts at (0, 0) with the recorder's size, so a box must lie fully
        // inside it, not just overlap it.
        const QRectF paper(QPointF(0, 0), pages.Size());
        for (const RecordedPages::Text& t : pages.Texts()) {
            EXPECT_TRUE(t.Whole()) << t.String.toStdString() << " on page " << t.Page;
            EXPECT_TRUE(paper.contains(t.Box)) << t.String.toStdString() << " on page " << t.Page;
        }
    }

    // Every value of every record stands whole on some page.
    void ExpectEveryValueWhole(const RecordedPages& pages) {
        ExpectEveryTextWhole(pages);
        // A value drawn as lines reads as it is written.
        const QString reading = pages.Reading();
        for (int row = 1; row <= Grid.RowCount(); ++row)
            for (int c = 1; c <= Grid.Columns().Count(); ++c) {
                const QString text = Grid.GetRowData(row).Text(c);
                // Each value is simplified before the search, so its line breaks and repeated
                // spaces are compared as single spaces.
                EXPECT_TRUE(reading.contains(text.simplified())) << text.toStdString();
            }
    }
};

} // namespace

TEST_F(PrintPages, AListThatFitsWhenSmallerIsDrawnSmallerAsAWhole) {
    // 8 columns of 110 pixels make 880 against 680 available, so text shrinks by 680/880: 8 points
    // become about 6.2, checked within half a point.
    Design(8, 5, 110);   // 880 screen pixels on 180 mm (680 pixels)
    Grid.PrinterProperties().SetPageLayout(A4(QPageLayout::Portrait));
    RecordedPages pages(A4(QPageLayout::Portrait));
    EXPECT_EQ(Print(Grid, pages), 1);
    ExpectEveryValueWhole(pages);
    const RecordedPages::Text* cell = pages.Find(QStringLiteral("W8 wiersz 5"));
    ASSERT_NE(cell, nullptr);
    EXPECT_NEAR(cell->PointSize, 8 * 680.0 / 880, 0.5);
    EXPECT_LE(cell->Box.right(), pages.Size().width());
    // One page across: no row numbers.
    EXPECT_EQ(pages.Find(GridEXPrintLayout::NumberCaption()), nullptr);
}

TEST_F(PrintPages, TooWideForFivePointsGoesOnInBandsLedByTheFirstColumn) {
    for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        GridEX& grid = Grid;
        // The grid is rebuilt for each orientation. 2000 pixels cannot fit across even at
        // MinimumPointSize, so portrait needs three pages across and landscape two, with no text
        // below the minimum.
        Design(20, 3, 100);   // 2000 screen pixels: 5 points still leaves two pages across
        grid.PrinterProperties().SetPageLayout(A4(orientation));
        RecordedPages pages(A4(orientation));
        const int count = Print(grid, pages);
        EXPECT_EQ(count, orientation == QPageLayout::Portrait ? 3 : 2);
        ExpectEveryValueWhole(pages);
        for (const RecordedPages::Text& t : pages.Texts())
            EXPECT_GE(t.PointSize, GridEXPrintLayout::MinimumPointSize - 0.01) << t.String.toStdString();
        // Every page leads with each row's number, the same as on page 1, and then the row's
        // first column.
        for (int page = 1; page <= count; ++page) {
            EXPECT_NE(pages.Find(GridEXPrintLayout::NumberCaption(), page), nullptr) << page;
            for (int row = 1; row <= 3; ++row) {
                const RecordedPages::Text* first = pages.Find(QStringLiteral("%1/2026").arg(row, 4, 10, QLatin1Char('0')), page);
                ASSERT_NE(first, nullptr) << page;
                // Beside gives the texts on the first column's line. Sorted by left edge, the row
                // number comes first and the first column's value second, on every page.
                std::vector<RecordedPages::Text> beside = Beside(pages, *first);
                std::sort(beside.begin(), beside.end(), [](const auto& a, const auto& b) { return a.Box.left() < b.Box.left(); });
                EXPECT_EQ(beside.front().String, QString::number(row)) << page;
                EXPECT_TRUE(beside.front().Whole());
                EXPECT_EQ(beside.at(1).String, first->String) << page;
            }
        }
        // The other columns follow in their order, left to right, from page to page.
        int lastColumn = 1;
        // lastColumn carries over from page to page, so column c may appear only right after c-1.
        // A column that is repeated, skipped or out of order fails, and the last one seen must be
        // 20.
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
        // Clearing the recordset lets the next orientation's Design start from an empty grid.
        Grid.SetRecordset(nullptr);
    }
}

TEST_F(PrintPages, AColumnNarrowerThanItsValuesIsWidenedForPrinting) {
    // Three 30-pixel columns are too narrow for values like "W2 wiersz 1". The expected 8-point
    // text shows that the columns are widened rather than the font shrunk, and the caption still
    // prints.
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
    // Header string 2 holds three CRLF-separated lines plus a trailing CRLF. Each must print
    // whole, below the title and the line before it (with half a unit of slack), and above the
    // first column caption.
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
    // Grouping on "numer" puts a group caption row before the data. The caption taken from row 1
    // must print whole and wider than the first column's 60 screen pixels, which at 600 units per
    // 96 pixels make 375 units.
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

TEST_F(PrintPages, LongAndMultiLineRemarksPrintEveryLineWholeAndTheirRowsGrow) {
    const QString sentence = QStringLiteral("Opony zimowe na felgach stalowych, bieżnik równy, ciśnienie sprawdzić "
                                            "przed wydaniem, klient prosi o wyważenie kół i telefon dzień wcześniej. ");
    // The long remark is the sentence three times cut to 290 characters, long enough to wrap. The
    // three-line remark is joined with CRLF.
    const QString longRemark = sentence.repeated(3).left(290).trimmed();
    const QStringList threeLines{QStringLiteral("Prawa przednia opona z łatką"), QStringLiteral("Lewa tylna: wentyl do wymiany"),
                                 QStringLiteral("Klient odbierze w marcu")};
    const QStringList names{QStringLiteral("NIP"), QStringLiteral("typ"), QStringLiteral("uwagi"), QStringLiteral("numer")};
    const QList<QVector<QVariant>> values{
        {QStringLiteral("111-111-11-11"), QStringLiteral("Opona"), QStringLiteral("bez uwag"), QStringLiteral("0001/2026")},
        {QStringLiteral("222-222-22-22"), QStringLiteral("Felga"), longRemark, QStringLiteral("0002/2026")},
        {QStringLiteral("333-333-33-33"), QStringLiteral("Opona"), threeLines.join(QStringLiteral("\r\n")),
         QStringLiteral("0003/2026")},
        {QStringLiteral("444-444-44-44"), QStringLiteral("Kołpak"), QStringLiteral("bez uwag"), QStringLiteral("0004/2026")}};
    for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        SCOPED_TRACE(orientation == QPageLayout::Portrait ? "portrait" : "landscape");
        Grid.SetRecordset(std::make_shared<FakeRecordset>(names, values, QVector<int>(4, dao::dbText)));
        Grid.SetFont(QFont(QStringLiteral("Arial"), 8));
        for (int c = 1; c <= 4; ++c)
            Grid.Columns().Item(c).SetWidth(c == 3 ? 140 : 90);
        Grid.PrinterProperties().SetPageLayout(A4(orientation));
        RecordedPages pages(A4(orientation));
        EXPECT_EQ(Print(Grid, pages), 1);
        ExpectEveryValueWhole(pages);
        // Each line of the three stands whole, one under the other.
        double below = 0;
        for (const QString& line : threeLines) {
            const RecordedPages::Text* t = pages.Find(line);
            ASSERT_NE(t, nullptr) << line.toStdString();
            EXPECT_GE(t->Box.top(), below - 0.5) << line.toStdString();
            below = t->Box.bottom();
        }
        // The long remark takes lines within the page, and each row stands below the one before.
        double bottom = 0;
        // Only pieces longer than 20 characters count as lines of the long remark, so short values
        // that happen to occur inside it are not taken for them.
        for (const RecordedPages::Text& t : pages.Texts())
            if (longRemark.contains(t.String) && t.String.size() > 20) {
                EXPECT_LE(t.Box.right(), pages.Size().width());
                bottom = std::max(bottom, t.Box.bottom());
            }
        EXPECT_GT(bottom, 0);
        // Row 3 must start below the lowest line of row 2's remark, and row 4 below the last of
        // row 3's three lines.
        EXPECT_GE(pages.Find(QStringLiteral("333-333-33-33"))->Box.top(), bottom);
        EXPECT_GE(pages.Find(QStringLiteral("444-444-44-44"))->Box.top(), below);
        Grid.SetRecordset(nullptr);
    }
}

TEST_F(PrintPages, ARowTallerThanAPageGoesOnOverPagesWithNoLineLost) {
    // 200 lines in one cell make row 2 taller than an A4 page, so at least three pages result.
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines.append(QStringLiteral("Linia uwag %1").arg(i));
    const QStringList names{QStringLiteral("numer"), QStringLiteral("uwagi")};
    const QList<QVector<QVariant>> values{{QStringLiteral("0001/2026"), QStringLiteral("krótka")},
                                          {QStringLiteral("0002/2026"), lines.join(QStringLiteral("\r\n"))},
                                          {QStringLiteral("0003/2026"), QStringLiteral("po niej")}};
    Grid.SetRecordset(std::make_shared<FakeRecordset>(names, values, QVector<int>(2, dao::dbText)));
    Grid.SetFont(QFont(QStringLiteral("Arial"), 8));
    Grid.PrinterProperties().SetPageLayout(A4(QPageLayout::Portrait));
    RecordedPages pages(A4(QPageLayout::Portrait));
    const int count = Print(Grid, pages);
    EXPECT_GE(count, 3);
    ExpectEveryTextWhole(pages);
    // The lines follow each other down a page and on from the top of the next, above the footer.
    const RecordedPages::Text* previous = nullptr;
    for (const QString& line : lines) {
        const RecordedPages::Text* t = pages.Find(line);
        ASSERT_NE(t, nullptr) << line.toStdString();
        // A line on the same page starts at or under the previous one; a line on another page must
        // be on the very next page, so no page is skipped.
        if (previous && previous->Page == t->Page) {
            EXPECT_GE(t->Box.top(), previous->Box.bottom() - 0.5) << line.toStdString();
        } else if (previous) {
            EXPECT_EQ(t->Page, previous->Page + 1) << line.toStdString();
        }
        // Each line ends above that page's "Strona N" footer.
        EXPECT_LT(t->Box.bottom(), pages.Find(QStringLiteral("Strona %1").arg(t->Page))->Box.top()) << line.toStdString();
        previous = t;
    }
    // The row begins right after the one before it, on page 1.
    EXPECT_EQ(pages.Find(lines.front())->Page, 1);
}

TEST_F(PrintPages, TheFooterAndTheGapsBetweenColumnsKeepTheirSizeAtEveryFont) {
    QString sums = QStringLiteral("Podsumowanie : ");
    // The long footer repeats 30 totals, far wider than a line, so it has to wrap.
    for (int c = 1; c <= 30; ++c)
        sums += QStringLiteral("Kolumna %1 = 1 234,50 zł   ").arg(c);
    // Four points at 600 units per inch: 4 × 600 / 72 ≈ 33.3 units, the least gap allowed between
    // neighbouring values.
    const double fourPoints = 4 * 600 / 72.0;
    // The default print font, a saved view's and the largest an employee picks.
    for (const double points : {8.0, 8.25, 14.0}) {
        // Each of the three fonts is tried with a one-line footer and the long one. Footer 3 is
        // emptied and the footer font fixed at bold Arial 8, so only the grid font changes.
        for (const QString& footer : {QStringLiteral("Podsumowanie : cena = 1 234,50 zł"), sums}) {
            SCOPED_TRACE(points);
            Design(12, 3, 40);
            QFont font(QStringLiteral("Arial"));
            font.setPointSizeF(points);
            Grid.SetFont(font);
            Grid.PrinterProperties().SetPageLayout(A4(QPageLayout::Portrait));
            Grid.PrinterProperties().SetFooterString(2, footer);
            Grid.PrinterProperties().SetFooterString(3, QString());
            QFont bold(QStringLiteral("Arial"), 8);
            bold.setBold(true);
            Grid.PrinterProperties().SetFooterFont(bold);
            RecordedPages pages(A4(QPageLayout::Portrait));
            const int count = Print(Grid, pages);
            const QRectF paper(QPointF(0, 0), pages.Size());
            for (const RecordedPages::Text& t : pages.Texts()) {
                EXPECT_GE(t.PointSize, GridEXPrintLayout::MinimumPointSize - 0.01) << t.String.toStdString();
                EXPECT_TRUE(t.Whole()) << t.String.toStdString();
                EXPECT_TRUE(paper.contains(t.Box)) << t.String.toStdString();
            }
            EXPECT_TRUE(pages.Reading().contains(footer.simplified()));
            // The footer's lines keep clear of the page number.
            for (int page = 1; page <= count; ++page) {
                const RecordedPages::Text* number = pages.Find(QStringLiteral("Strona %1").arg(page), page);
                ASSERT_NE(number, nullptr);
                for (const RecordedPages::Text& t : pages.OnPage(page)) {
                    // Texts that are part of the footer must not overlap the page number's box on
                    // any page.
                    if (t.String != number->String && footer.contains(t.String)) {
                        EXPECT_FALSE(t.Box.intersects(number->Box)) << t.String.toStdString();
                    }
                }
            }
            // Neighbouring values of a row stand at least four points apart on paper.
            std::vector<RecordedPages::Text> row = Beside(pages, *pages.Find(QStringLiteral("0001/2026")));
            std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.Box.left() < b.Box.left(); });
            ASSERT_GE(row.size(), 3u);
            for (std::size_t i = 1; i < row.size(); ++i)
                EXPECT_GE(row[i].Box.left() - row[i - 1].Box.right(), fourPoints)
                    << row[i - 1].String.toStdString() << " | " << row[i].String.toStdString();
            Grid.SetRecordset(nullptr);
        }
    }
}

TEST_F(PrintPages, EveryPartOfARowTallerThanAPageCarriesItsNumberAndFirstColumn) {
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines.append(QStringLiteral("Linia uwag %1").arg(i));
    // One page across, and so wide that the columns go on in bands.
    for (const int columns : {3, 20}) {
        SCOPED_TRACE(columns);
        Design(columns, 3, 100);
        QList<QVector<QVariant>> values;
        for (int r = 1; r <= 3; ++r) {
            QVector<QVariant> row{QStringLiteral("%1/2026").arg(r, 4, 10, QLatin1Char('0'))};
            for (int c = 2; c <= columns; ++c)
                row.append(r == 2 && c == 2 ? lines.join(QStringLiteral("\r\n"))
                                            : QStringLiteral("W%1 wiersz %2").arg(c).arg(r));
            values.append(row);
        }
        QStringList names{QStringLiteral("numer")};
        for (int c = 2; c <= columns; ++c)
            names.append(QStringLiteral("pole%1").arg(c));
        // Every column is typed as text; row 2's second column holds the 200 CRLF-joined lines.
        Grid.SetRecordset(std::make_shared<FakeRecordset>(names, values, QVector<int>(columns, dao::dbText)));
        Grid.PrinterProperties().SetPageLayout(A4(QPageLayout::Portrait));
        RecordedPages pages(A4(QPageLayout::Portrait));
        const int count = Print(Grid, pages);
        ExpectEveryTextWhole(pages);
        const int first = pages.Find(lines.front())->Page;
        const int last = pages.Find(lines.back())->Page;
        // The row must span at least three pages.
        ASSERT_GE(last - first, 2);
        // Every page from where the row begins to where it ends (every band of each) leads with
        // the row's number and then its first column, at the height of the row's first line there.
        for (int page = first; page <= last; ++page) {
            SCOPED_TRACE(page);
            EXPECT_NE(pages.Find(GridEXPrintLayout::NumberCaption(), page), nullptr);
            const RecordedPages::Text* numer = pages.Find(QStringLiteral("0002/2026"), page);
            ASSERT_NE(numer, nullptr);
            std::vector<RecordedPages::Text> beside = Beside(pages, *numer);
            std::sort(beside.begin(), beside.end(),
                      [](const auto& a, const auto& b) { return a.Box.left() < b.Box.left(); });
            EXPECT_EQ(beside.front().String, QStringLiteral("2"));
            EXPECT_EQ(beside.at(1).String, numer->String);
            for (const RecordedPages::Text& t : pages.OnPage(page))
                if (t.String.startsWith(QStringLiteral("Linia uwag"))) {
                    // On each page the remark lines start no higher than the row's number there
                    // (with half a unit of slack), so the number and first column sit at the top
                    // of the row's part.
                    EXPECT_GE(t.Box.top(), numer->Box.top() - 0.5) << t.String.toStdString();
                }
        }
        // Row 3 prints on the last page of row 2; the total count may exceed that page, so it is
        // only checked to be at least last.
        EXPECT_EQ(pages.Find(QStringLiteral("0003/2026"))->Page, last);
        EXPECT_GE(count, last);
        Grid.SetRecordset(nullptr);
    }
}

TEST_F(PrintPages, AWrappedColumnIsWidenedToItsWordsAndBreaksOnlyAWordWiderThanThePageAllows) {
    // A 400-character word of x's cannot fit any column. The other words must fit whole once the
    // wrapped column widens to its longest word.
    const QString tooLong(400, QLatin1Char('x'));
    const QStringList names{QStringLiteral("numer"), QStringLiteral("uwagi"), QStringLiteral("telefon")};
    const QList<QVector<QVariant>> values{
        {QStringLiteral("0001/2026"), QStringLiteral("sprawdzenie ciśnienia w kołach"), QStringLiteral("601 234 567")},
        {QStringLiteral("0002/2026"), QStringLiteral("opony z uszkodzeniami bocznymi"), QStringLiteral("602 234 567")},
        {QStringLiteral("0003/2026"), QStringLiteral("### wolny ###"), QString()},
        {QStringLiteral("0004/2026"), tooLong, QString()}};
    for (const double points : {8.0, 14.0}) {
        for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
            SCOPED_TRACE(points);
            SCOPED_TRACE(orientation == QPageLayout::Portrait ? "portrait" : "landscape");
            Grid.SetRecordset(std::make_shared<FakeRecordset>(names, values, QVector<int>(3, dao::dbText)));
            // int(points) turns 8.0 and 14.0 into the whole point sizes that this QFont
            // constructor takes.
            Grid.SetFont(QFont(QStringLiteral("Arial"), int(points)));
            for (int c = 1; c <= 3; ++c)
                Grid.Columns().Item(c).SetWidth(60);
            Grid.Columns().Item(2).SetWordWrap(true);
            Grid.PrinterProperties().SetPageLayout(A4(orientation));
            RecordedPages pages(A4(orientation));
            EXPECT_EQ(Print(Grid, pages), 1);
            ExpectEveryTextWhole(pages);
            // Each word stands whole on a line of its value.
            for (const char* word : {"sprawdzenie", "ciśnienia", "uszkodzeniami", "bocznymi"}) {
                const QString w = QString::fromUtf8(word);
                const bool whole = std::any_of(pages.Texts().begin(), pages.Texts().end(),
                                               [&](const RecordedPages::Text& t) { return t.String.split(' ').contains(w); });
                EXPECT_TRUE(whole) << word;
            }
            // A marker no wider than the widest word takes one line.
            EXPECT_NE(pages.Find(QStringLiteral("### wolny ###")), nullptr);
            // The word wider than any column is broken, its parts in order, each on the page.
            QString parts;
            int lines = 0;
            // Texts made only of x's are the pieces of the broken word. Taken in recording order
            // they must rebuild the word exactly, and there must be more than one of them.
            for (const RecordedPages::Text& t : pages.Texts())
                if (!t.String.isEmpty() && t.String.count(QLatin1Char('x')) == t.String.size()) {
                    parts += t.String;
                    ++lines;
                }
            EXPECT_EQ(parts, tooLong);
            EXPECT_GT(lines, 1);
            Grid.SetRecordset(nullptr);
        }
    }
}
