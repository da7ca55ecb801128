// Group captions on printed pages: whole in as many lines as they take, never alone at a page's
// foot, and repeated at the top of a page their group goes on to.
#include "GridFixture.h"
#include "PrintedPages.h"
#include "platform/gridex/GridEXPrintLayout.h"

#include <QDir>
#include <QPdfWriter>
#include <algorithm>
#include <gtest/gtest.h>

using namespace gridex;

namespace {

// The texts of the given strings on a page, from the top down.
std::vector<RecordedPages::Text> Downwards(const RecordedPages& pages, int page, const QStringList& strings) {
    std::vector<RecordedPages::Text> found;
    for (const RecordedPages::Text& t : pages.OnPage(page))
        if (strings.contains(t.String))
            found.push_back(t);
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.Box.top() < b.Box.top(); });
    return found;
}

// Everything on the paper and whole.
void ExpectEveryTextWhole(const RecordedPages& pages) {
    const QRectF paper(QPointF(0, 0), pages.Size());
    for (const RecordedPages::Text& t : pages.Texts()) {
        EXPECT_TRUE(t.Whole()) << t.String.toStdString() << " on page " << t.Page;
        EXPECT_TRUE(paper.contains(t.Box)) << t.String.toStdString() << " on page " << t.Page;
    }
}

QString Numer(int row) { return QStringLiteral("%1/2026").arg(row, 4, 10, QLatin1Char('0')); }

} // namespace

TEST(PrintedGroups, ACaptionOfManyLinesPrintsEveryLineWholeWithItsRowsBelow) {
    const QString name = QStringLiteral("Przedsiębiorstwo Handlowo-Usługowe „Ogumienie” spółka jawna, oddział w Łodzi, "
                                        "ul. Piotrkowska 120 lok. 5, obsługa floty samochodów dostawczych i osobowych, ")
                             .repeated(3)
                             .left(322)
                             .trimmed();
    const QStringList lines{QStringLiteral("Nowak Jan"), QStringLiteral("ul. Długa 5"), QStringLiteral("00-001 Warszawa")};
    struct Case {
        const char* Name;
        QString Client;
    };
    const Case cases[] = {{"long", name},
                          {"CR LF", lines.join(QStringLiteral("\r\n"))},
                          {"LF", lines.join(QLatin1Char('\n'))},
                          {"CR", lines.join(QLatin1Char('\r'))}};
    for (const Case& c : cases) {
        for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
            SCOPED_TRACE(c.Name);
            SCOPED_TRACE(orientation == QPageLayout::Portrait ? "portrait" : "landscape");
            GridEX grid;
            const QList<QVector<QVariant>> values{{c.Client, Numer(1), QStringLiteral("opony zimowe")},
                                                  {c.Client, Numer(2), QStringLiteral("felgi")},
                                                  {QStringLiteral("Zenon Zawada"), Numer(3), QStringLiteral("kołpaki")}};
            grid.SetRecordset(std::make_shared<FakeRecordset>(
                QStringList{QStringLiteral("klient"), QStringLiteral("numer"), QStringLiteral("typ")}, values,
                QVector<int>(3, dao::dbText)));
            grid.SetFont(QFont(QStringLiteral("Arial"), 8));
            for (int column = 1; column <= 3; ++column)
                grid.Columns().Item(column).SetWidth(120);
            grid.Groups().Add(QStringLiteral("klient"));
            grid.ApplyGrouping();
            grid.PrinterProperties().SetPageLayout(A4(orientation));
            RecordedPages pages(A4(orientation));
            EXPECT_EQ(Print(grid, pages), 1);
            ExpectEveryTextWhole(pages);

            // The caption's lines in bold, one under another, reading as the caption.
            const QString caption = QStringLiteral("klient: ") + c.Client;
            std::vector<RecordedPages::Text> captionLines;
            for (const RecordedPages::Text& t : pages.Texts())
                if (t.Bold && t.String != QStringLiteral("klient") && caption.contains(t.String))
                    captionLines.push_back(t);
            ASSERT_GE(captionLines.size(), 2u);
            QStringList read;
            for (std::size_t i = 0; i < captionLines.size(); ++i) {
                read.append(captionLines[i].String);
                EXPECT_LE(captionLines[i].Box.right(), pages.Size().width());
                if (i > 0) {
                    EXPECT_GE(captionLines[i].Box.top(), captionLines[i - 1].Box.bottom() - 0.5)
                        << read.join('|').toStdString();
                }
            }
            // A line may end after a hyphen.
            EXPECT_EQ(read.join(QLatin1Char(' ')).replace(QStringLiteral("- "), QStringLiteral("-")), caption.simplified());
            if (c.Client != name) {
                EXPECT_EQ(read, (QStringList{QStringLiteral("klient: Nowak Jan"), lines[1], lines[2]}));
            }
            // The group's rows and the next group stand below the caption's last line.
            for (const QString& below : {Numer(1), Numer(2), QStringLiteral("klient: Zenon Zawada"), Numer(3)}) {
                const RecordedPages::Text* t = pages.Find(below);
                ASSERT_NE(t, nullptr) << below.toStdString();
                EXPECT_GE(t->Box.top(), captionLines.back().Box.bottom() - 0.5) << below.toStdString();
            }
        }
    }
}

// Two days of one station: the first of `first` rows, the second of forty led by a row of four
// lines, grouped by station and day as the calendar is.
class GroupsOverPages : public ::testing::Test {
protected:
    GridEX Grid;

    void Design(int first) {
        QList<QVector<QVariant>> values;
        for (int row = 1; row <= first + 40; ++row) {
            const bool second = row > first;
            const QString day = second ? QStringLiteral("17.12.2026") : QStringLiteral("16.12.2026");
            const QString remark = row == first + 1 ? QStringLiteral("wymiana\r\nwyważenie\r\nprzegląd\r\nmycie")
                                                    : QStringLiteral("wymiana");
            values.append({QStringLiteral("Stanowisko 1"), day, Numer(row), remark});
        }
        Grid.SetRecordset(std::make_shared<FakeRecordset>(
            QStringList{QStringLiteral("stanowisko"), QStringLiteral("data"), QStringLiteral("numer"),
                        QStringLiteral("uwagi")},
            values, QVector<int>(4, dao::dbText)));
        Grid.SetFont(QFont(QStringLiteral("Arial"), 8));
        Grid.Groups().Add(QStringLiteral("stanowisko"));
        Grid.Groups().Add(QStringLiteral("data"));
        Grid.ApplyGrouping();
        Grid.PrinterProperties().SetHeaderString(1, QStringLiteral("Terminarz"));
        Grid.PrinterProperties().SetPageLayout(A4(QPageLayout::Portrait));
    }
};

TEST_F(GroupsOverPages, EveryRowStandsUnderItsGroupsCaptionsAndNoCaptionEndsAPage) {
    const QString station = QStringLiteral("stanowisko: Stanowisko 1");
    const QString day1 = QStringLiteral("data: 16.12.2026");
    const QString day2 = QStringLiteral("data: 17.12.2026");
    const QStringList captions{station, day1, day2, GridEXPrintLayout::Continued(station),
                               GridEXPrintLayout::Continued(day1), GridEXPrintLayout::Continued(day2)};
    // The counts of rows of the first day take the second day's caption past the foot of page 1.
    bool moved = false;
    bool repeated = false;
    for (int first = 40; first <= 75; ++first) {
        SCOPED_TRACE(first);
        Design(first);
        RecordedPages pages(A4(QPageLayout::Portrait));
        const int count = Print(Grid, pages);
        ExpectEveryTextWhole(pages);
        QStringList numbers;
        for (int row = 1; row <= first + 40; ++row)
            numbers.append(Numer(row));
        for (int page = 1; page <= count; ++page) {
            SCOPED_TRACE(page);
            const std::vector<RecordedPages::Text> down = Downwards(pages, page, captions + numbers);
            ASSERT_FALSE(down.empty());
            // A page ends with a row, never with a caption.
            EXPECT_TRUE(numbers.contains(down.back().String)) << down.back().String.toStdString();
            // Each row has the captions of its station and its day above it on its page.
            QString stationAbove, dayAbove;
            for (const RecordedPages::Text& t : down) {
                if (t.String.startsWith(QStringLiteral("stanowisko")))
                    stationAbove = t.String;
                else if (t.String.startsWith(QStringLiteral("data")))
                    dayAbove = t.String;
                else {
                    const int row = numbers.indexOf(t.String) + 1;
                    EXPECT_EQ(stationAbove, page == 1 ? station : GridEXPrintLayout::Continued(station)) << row;
                    const QString day = row <= first ? day1 : day2;
                    EXPECT_TRUE(dayAbove == day || dayAbove == GridEXPrintLayout::Continued(day))
                        << row << ": " << dayAbove.toStdString();
                }
            }
            // The repeated captions lead a page, outermost first.
            if (page > 1) {
                EXPECT_EQ(down.at(0).String, GridEXPrintLayout::Continued(station));
                const QString second = down.at(1).String;
                if (second == GridEXPrintLayout::Continued(day1) || second == GridEXPrintLayout::Continued(day2))
                    repeated = true;
                // The second day begins this page though its caption had room at the foot of the
                // page before.
                const std::vector<RecordedPages::Text> before = Downwards(pages, page - 1, captions + numbers);
                const RecordedPages::Text* number = pages.Find(QStringLiteral("Strona %1").arg(page - 1), page - 1);
                if (second == day2 && number && !before.empty() &&
                    number->Box.top() - before.back().Box.bottom() > 3 * down.at(1).Box.height())
                    moved = true;
            }
        }
        // Each caption stands once as it is; a day's row stands once.
        for (const QString& caption : {station, day1, day2}) {
            int times = 0;
            for (const RecordedPages::Text& t : pages.Texts())
                times += t.String == caption;
            EXPECT_EQ(times, 1) << caption.toStdString();
        }
        for (const QString& number : numbers)
            EXPECT_NE(pages.Find(number), nullptr) << number.toStdString();
        // With VELMORA_GRID_PNG set, the pages go there as a PDF file to be looked at.
        const QString folder = qEnvironmentVariable("VELMORA_GRID_PNG");
        if (!folder.isEmpty() && first == 58) {
            QDir().mkpath(folder);
            QPdfWriter pdf(QDir(folder).filePath(QStringLiteral("grupy-na-stronach.pdf")));
            Grid.PrintPages(pdf);
        }
        Grid.SetRecordset(nullptr);
        Grid.Groups().Clear();
        Grid.ApplyGrouping();
    }
    // Some count left the second day's caption at the foot of page 1: it went over with its
    // first row; others left a day going on over the page.
    EXPECT_TRUE(moved);
    EXPECT_TRUE(repeated);
}

// A stored item's remark of 180 lines, the list grouped by the remark: the caption is taller than a
// page and so is every row under it. The caption goes on over pages in parts, each later one led by
// its first line marked " (cd.)"; every line of it and of every row prints once, and nothing runs
// into the footer.
TEST(PrintedGroups, ACaptionTallerThanAPageGoesOnOverPagesAndItsRowsPrintWhole) {
    QStringList remarkLines;
    for (int line = 1; line <= 180; ++line)
        remarkLines.append(QStringLiteral("Linia %1 uwag").arg(line, 3, 10, QLatin1Char('0')));
    const QString remark = remarkLines.join(QStringLiteral("\r\n"));
    const QString caption = QStringLiteral("uwagi: ") + remark;
    struct Case {
        const char* Name;
        QPageLayout::Orientation Orientation;
        double Points;
        int Rows;   // under the tall caption
    };
    const Case cases[] = {{"8 pt portrait", QPageLayout::Portrait, 8, 3},
                          {"8 pt landscape", QPageLayout::Landscape, 8, 2},
                          {"12 pt portrait", QPageLayout::Portrait, 12, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QList<QVector<QVariant>> values;
        for (int row = 1; row <= c.Rows; ++row)
            values.append({QStringLiteral("521300%1").arg(row), Numer(row), remark});
        values.append({QStringLiteral("5213009999"), Numer(99), QStringLiteral("felgi porysowane")});
        GridEX grid;
        grid.SetRecordset(std::make_shared<FakeRecordset>(
            QStringList{QStringLiteral("NIP"), QStringLiteral("numer"), QStringLiteral("uwagi")}, values,
            QVector<int>(3, dao::dbText)));
        grid.SetFont(QFont(QStringLiteral("Arial"), int(c.Points)));
        grid.Columns().Item(3).SetWordWrap(true);
        grid.Columns().Item(3).SetWidth(250);
        grid.Groups().Add(QStringLiteral("uwagi"));
        grid.ApplyGrouping();
        grid.PrinterProperties().SetHeaderString(1, QStringLiteral("Lista przedmiotów"));
        grid.PrinterProperties().SetFooterString(2, QStringLiteral("Podsumowanie : ilość = 4"));
        grid.PrinterProperties().RepeatHeaders = true;
        grid.PrinterProperties().SetPageLayout(A4(c.Orientation));
        RecordedPages pages(A4(c.Orientation));
        const int count = Print(grid, pages);
        ExpectEveryTextWhole(pages);

        // Nothing stands in the footer, which begins at the first footer line of every page.
        for (int page = 1; page <= count; ++page) {
            const RecordedPages::Text* footer = pages.Find(QStringLiteral("Podsumowanie : ilość = 4"), page);
            ASSERT_NE(footer, nullptr) << page;
            ASSERT_NE(pages.Find(QStringLiteral("Strona %1").arg(page), page), nullptr) << page;
            for (const RecordedPages::Text& t : pages.OnPage(page))
                if (!t.String.startsWith(QStringLiteral("Strona ")) && t.String != footer->String) {
                    EXPECT_LE(t.Box.bottom(), footer->Box.top() + 0.5)
                        << t.String.toStdString() << " on page " << page;
                }
        }

        // The caption's lines, in bold, each once, in their order over the pages; each page it goes
        // on to is led by its first line marked as going on.
        const QString mark = GridEXPrintLayout::Continued(QStringLiteral("…"));
        const QString lead = QStringLiteral("uwagi: ") + remarkLines.first() + mark;
        std::vector<RecordedPages::Text> captionLines;
        for (const RecordedPages::Text& t : pages.Texts())
            if (t.Bold && (t.String == QStringLiteral("uwagi: ") + remarkLines.first() || remarkLines.contains(t.String)))
                captionLines.push_back(t);
        ASSERT_EQ(captionLines.size(), 180u);
        EXPECT_EQ(captionLines.front().String, QStringLiteral("uwagi: ") + remarkLines.first());
        for (std::size_t i = 1; i < captionLines.size(); ++i) {
            const RecordedPages::Text& line = captionLines[i];
            const RecordedPages::Text& before = captionLines[i - 1];
            EXPECT_EQ(line.String, remarkLines[int(i)]);
            if (line.Page == before.Page) {
                EXPECT_GE(line.Box.top(), before.Box.bottom() - 0.5) << line.String.toStdString();
            } else {
                EXPECT_EQ(line.Page, before.Page + 1) << line.String.toStdString();
                const RecordedPages::Text* marked = pages.Find(lead, line.Page);
                ASSERT_NE(marked, nullptr) << "page " << line.Page;
                EXPECT_TRUE(marked->Bold);
                EXPECT_LE(marked->Box.bottom(), line.Box.top() + 0.5);
            }
        }
        EXPECT_GT(captionLines.back().Page, 1);

        // Every row under it whole: its number, its NIP and every line of its remark, below the caption.
        for (int row = 1; row <= c.Rows; ++row) {
            SCOPED_TRACE(row);
            const RecordedPages::Text* number = pages.Find(Numer(row));
            ASSERT_NE(number, nullptr);
            EXPECT_TRUE(pages.Find(QStringLiteral("521300%1").arg(row)));
            const auto below = [&](const RecordedPages::Text& t) {
                return t.Page > captionLines.back().Page ||
                       (t.Page == captionLines.back().Page && t.Box.top() >= captionLines.back().Box.bottom() - 0.5);
            };
            EXPECT_TRUE(below(*number));
        }
        for (const QString& line : remarkLines) {
            int times = 0;
            for (const RecordedPages::Text& t : pages.Texts())
                times += !t.Bold && t.String == line;
            EXPECT_EQ(times, c.Rows) << line.toStdString();
        }
        // The next group follows whole.
        for (const QString& text : {QStringLiteral("uwagi: felgi porysowane"), Numer(99), QStringLiteral("5213009999")})
            EXPECT_NE(pages.Find(text), nullptr) << text.toStdString();
        // Every page holds rows' lines or the caption's: none is left with only repeated captions.
        for (int page = 1; page <= count; ++page) {
            bool content = false;
            for (const RecordedPages::Text& t : pages.OnPage(page))
                content = content || remarkLines.contains(t.String) || t.String.startsWith(QStringLiteral("uwagi: felgi"));
            EXPECT_TRUE(content) << "page " << page;
        }
    }
}
