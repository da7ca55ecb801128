/*
 * Checks the print preview window end to end. A GridEX filled with a 200-row list is shown in a
 * GEXPreview, and its toolbar buttons, page setup, printing to PDF, progress windows and scrolling
 * are driven through a scripted UI seam. The seam answers dialogs and records progress steps, file
 * requests and messages. Each test calls PrintPreview first to draw the pages, then acts on the
 * preview and checks what the host heard, what files landed in the temporary folder and what the
 * grid was left holding. The last two tests drive GEXPreviewPages directly as a paint device that
 * keeps pages and plays them back onto another painter.
 */
#include "GridFixture.h"
#include "platform/gridex/GEXPreview.h"
#include "platform/gridex/GEXPreviewPages.h"
#include "support/PreviewSheets.h"
#include "support/RecordedPages.h"
#include "support/ScriptedUiSeam.h"

#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QDir>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using gridex::GEXPreview;
using gridex::GridEX;

namespace {

// Counts page objects by matching "/Type /Page" not followed by "s", so the "/Type /Pages" tree
// node is left out. A file that cannot be opened gives -1, which cannot match a real page count.
// Latin-1 decoding maps each byte to one character, so binary streams do not stop the match.
int PdfPages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(file.readAll());
    return int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

// Gives file names only, not paths, of the PDFs directly in the folder; callers join them with the
// folder themselves.
QStringList Pdfs(const QString& folder) { return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files); }

// What the host hears, in order.
struct Host {
    // Names of the signals received, appended in arrival order so a test can compare the whole
    // sequence at once.
    QStringList Heard;
    // The answer written back to PageSetupChanged through its bool reference.
    bool CancelPageSetup = false;
    explicit Host(GEXPreview& preview) {
        // The direct connection runs the lambda inside the emit, so the write to cancel is done
        // before the emit returns.
        QObject::connect(&preview, &GEXPreview::PageSetupChanged, &preview, [this](bool& cancel) {
            Heard << QStringLiteral("PageSetupChanged");
            cancel = CancelPageSetup;
        }, Qt::DirectConnection);
        QObject::connect(&preview, &GEXPreview::Closing, &preview, [this] { Heard << QStringLiteral("Closing"); });
    }
};

// Members are built in declaration order: the scripted UI is in place before the grid and preview
// exist, and Events comes after Preview because Host connects to the preview in its constructor.
class PreviewTest : public ::testing::Test {
protected:
    ScopedScriptedUi ui;
    // Removed with the fixture, so PDFs written by one test are not seen by the next.
    QTemporaryDir Pdf;
    GridEX Grid;
    GEXPreview Preview;
    Host Events{Preview};

    // Header string 1 becomes the PDF's name: the save dialog is offered "Klienci.pdf" and a
    // written file's name contains "Klienci_". Setting PdfFolder lets printing write there without
    // asking for a file.
    void SetUp() override {
        Grid.SetRecordset(LongRecordset(200));
        Grid.PrinterProperties().SetHeaderString(1, QStringLiteral("Klienci"));
        Preview.PdfFolder = Pdf.path();
        Preview.resize(600, 500);
    }
};

} // namespace

// The "&" in each text is the mnemonic marker, matched as part of the button's text. The font set
// afterwards must reach the buttons, shown by the close button taking 8.25 points.
TEST_F(PreviewTest, TheToolbarHasItsThreeButtons) {
    for (const char* text : {"&Ustawienia strony", "&Drukuj", "Zamknij"})
        EXPECT_NE(testsupport::PreviewButton(Preview, QString::fromUtf8(text)), nullptr) << text;
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    Preview.SetToolbarFont(font);
    EXPECT_EQ(testsupport::PreviewButton(Preview, QStringLiteral("Zamknij"))->font().pointSizeF(), 8.25);
}

// With PdfFolder set, printing writes exactly one file with as many page objects as the preview
// shows. It records that file's path as LastPdf and closes the preview, so Closing is the only
// event heard.
TEST_F(PreviewTest, PrintingWritesOnePdfOfThePagesShownAndCloses) {
    Grid.PrintPreview(Preview);
    const int pages = Preview.PageCount();
    EXPECT_GE(pages, 3);   // 200 rows do not fit on two pages in the grid's font
    testsupport::PreviewButton(Preview, QStringLiteral("&Drukuj"))->click();
    ASSERT_EQ(Pdfs(Pdf.path()).size(), 1);
    EXPECT_EQ(Preview.LastPdf(), QDir(Pdf.path()).filePath(Pdfs(Pdf.path()).first()));
    EXPECT_EQ(PdfPages(Preview.LastPdf()), pages);
    EXPECT_EQ(Events.Heard, QStringList{QStringLiteral("Closing")});
}

// The case holds only without any printer, so the test skips when one is installed. With the
// folder cleared, the path comes from the queued file answer, and the offered name is header
// string 1 plus ".pdf".
TEST_F(PreviewTest, WithoutPdfFolderOrPrinterTheFileIsChosenInASaveDialog) {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed";
    Preview.PdfFolder.clear();
    const QString file = Pdf.filePath(QStringLiteral("lista.pdf"));
    ui->FileAnswers.push_back(file);
    Grid.PrintPreview(Preview);
    testsupport::PreviewButton(Preview, QStringLiteral("&Drukuj"))->click();
    ASSERT_EQ(ui->FileRequests.size(), 1);
    EXPECT_EQ(ui->FileRequests[0].FileName, QStringLiteral("Klienci.pdf"));
    EXPECT_EQ(PdfPages(file), Preview.PageCount());
}

TEST_F(PreviewTest, AnAcceptedPageSetupRaisesBothEventsAndRendersThePagesAnew) {
    Grid.PrintPreview(Preview);
    const int portrait = Preview.PageCount();
    // The handler works with either dialog. In the preview's own dialog it ticks the optLandscape
    // radio button; otherwise it switches the layout on the grid directly, as the system dialog
    // would leave it. The returned Accepted is taken as the dialog's result.
    ui->DialogHandlers.push_back([this](QDialog& dialog) {
        if (auto* landscape = dialog.findChild<QRadioButton*>(QStringLiteral("optLandscape"))) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ustawienia strony"));
            landscape->setChecked(true);
        } else {   // the system's dialog, with a printer installed
            QPageLayout layout = Grid.PrinterProperties().PageLayout();
            layout.setOrientation(QPageLayout::Landscape);
            Grid.PrinterProperties().SetPageLayout(layout);
        }
        return int(QDialog::Accepted);
    });
    testsupport::PreviewButton(Preview, QStringLiteral("&Ustawienia strony"))->click();
    // An accepted setup is heard as PageSetupChanged followed by Closing. The orientation sticks,
    // the redrawn landscape pages outnumber the portrait ones, and no PDF is written.
    EXPECT_EQ(Events.Heard, (QStringList{QStringLiteral("PageSetupChanged"), QStringLiteral("Closing")}));
    EXPECT_EQ(Grid.PrinterProperties().PageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_GT(Preview.PageCount(), portrait);   // landscape pages hold fewer rows
    EXPECT_TRUE(Pdfs(Pdf.path()).isEmpty());
}

TEST_F(PreviewTest, ACancelledPageSetupRaisesNothing) {
    Grid.PrintPreview(Preview);
    // A rejected dialog leaves Events.Heard empty: neither PageSetupChanged nor Closing is raised.
    ui->DialogHandlers.push_back([](QDialog&) { return int(QDialog::Rejected); });
    testsupport::PreviewButton(Preview, QStringLiteral("&Ustawienia strony"))->click();
    EXPECT_TRUE(Events.Heard.isEmpty());
}

// The close button raises only Closing and writes nothing into the PDF folder.
TEST_F(PreviewTest, CloseRaisesTheEventWithoutArgumentsOnly) {
    Grid.PrintPreview(Preview);
    testsupport::PreviewButton(Preview, QStringLiteral("Zamknij"))->click();
    EXPECT_EQ(Events.Heard, QStringList{QStringLiteral("Closing")});
    EXPECT_TRUE(Pdfs(Pdf.path()).isEmpty());
}

// 60 rows hold a long sentence in an 80-pixel second column. The page count without wrapping is
// the baseline; once wrapping is on, Refresh redraws the open preview, and the taller rows must
// need more pages.
TEST_F(PreviewTest, WrappedColumnsTakeMorePages) {
    QList<QVector<QVariant>> rows;
    for (int i = 1; i <= 60; ++i)
        rows.append({i, QStringLiteral("Opony zimowe z felgami stalowymi, komplet czterech sztuk, po sezonie %1").arg(i)});
    Grid.SetRecordset(std::make_shared<FakeRecordset>(QStringList{QStringLiteral("id"), QStringLiteral("opis")}, rows,
                                                      QVector<int>{dao::dbLong, dao::dbText}));
    Grid.Columns().Item(2).SetWidth(80);
    Grid.PrintPreview(Preview);
    const int plain = Preview.PageCount();
    Grid.Columns().Item(2).SetWordWrap(true);
    Preview.Refresh();
    EXPECT_GT(Preview.PageCount(), plain);
}

// StartPage is zero-based and CurrentPage one-based: start page 0 shows page 1, and setting 2 on
// the open preview moves it to page 3.
TEST_F(PreviewTest, TheStartPageIsShownFirst) {
    Preview.SetStartPage(0);
    Grid.PrintPreview(Preview);
    EXPECT_EQ(Preview.StartPage(), 0);
    EXPECT_EQ(Preview.CurrentPage(), 1);
    Preview.SetStartPage(2);
    EXPECT_EQ(Preview.CurrentPage(), 3);
}

// The steps of a progress window whose texts begin so, in order.
QList<ScriptedUiSeam::Progress::Step> StepsOf(const ScriptedUiSeam::Progress& progress, const QString& start) {
    // Keeps the window's order, so the first and last entries of the result are the earliest and
    // latest matching steps.
    QList<ScriptedUiSeam::Progress::Step> steps;
    for (const ScriptedUiSeam::Progress::Step& step : progress.Steps)
        if (step.Text.startsWith(start))
            steps.append(step);
    return steps;
}

// Prefixes of the two kinds of progress text, rows read and measured and then pages finished, each
// followed by the count done, "z" and the total.
const QString RowsStep = QStringLiteral("Wiersze przygotowane: ");
const QString PagesStep = QStringLiteral("Strony gotowe: ");

// The rows are read and measured before the first page, and told all the way: the window answers
// and "Anuluj" can stop it from the first moment.
void ExpectRowsToldBeforeThePages(const ScriptedUiSeam::Progress& progress, int rows) {
    const auto told = StepsOf(progress, RowsStep);
    ASSERT_GE(told.size(), 2);
    // The window's very first step is the row step at zero, such as "0 z 200" for the fixture's
    // list, and the last row step reaches the total.
    EXPECT_EQ(progress.Steps.first().Text, RowsStep + QStringLiteral("0 z %1").arg(rows));
    EXPECT_EQ(told.last().Text, RowsStep + QStringLiteral("%1 z %1").arg(rows));
    for (int i = 1; i < told.size(); ++i) {
        EXPECT_GT(told[i].Done, told[i - 1].Done);
        // Consecutive counts rise by at most 500, so a list of 3000 rows needs at least 7 row
        // steps: 0, 500, 1000, 1500, 2000, 2500 and 3000.
        EXPECT_LE(told[i].Done - told[i - 1].Done, 500) << "rows measured without a step";
        EXPECT_EQ(told[i].Total, rows);
    }
    // Every row step comes before the first page.
    for (int i = 0; i < told.size(); ++i)
        EXPECT_EQ(progress.Steps[i].Text, told[i].Text);
}

// "Anuluj" while a change is drawn undoes the change: the former pages stay, and the grid goes back
// to what they were drawn from, so that printing prints what is shown.
TEST_F(PreviewTest, DrawingThePagesTellsThemAndAnulujKeepsTheFormerPagesAndUndoesTheChange) {
    Grid.PrintPreview(Preview);
    const int pages = Preview.PageCount();
    // Building the preview opens exactly one progress window, and its page steps count from 1 up
    // to the page count.
    ASSERT_EQ(ui->Progresses.size(), 1);
    EXPECT_EQ(ui->Progresses[0].Title, QStringLiteral("Podgląd wydruku"));
    ExpectRowsToldBeforeThePages(ui->Progresses[0], 200);
    const auto told = StepsOf(ui->Progresses[0], PagesStep);
    ASSERT_EQ(told.size(), pages);
    EXPECT_EQ(told.first().Text, PagesStep + QStringLiteral("1 z %1").arg(pages));
    EXPECT_EQ(told.last().Text, PagesStep + QStringLiteral("%1 z %1").arg(pages));
    EXPECT_FALSE(Preview.Cancelled());

    // The grid's font, second-column width and page layout before any change, kept to check that
    // each is restored.
    const QFont font = Grid.Font();
    const int width = Grid.Columns().Item(2).Width();
    const QPageLayout page = Grid.PrinterProperties().PageLayout();
    // Captures by reference, so each call starts from the same saved originals. It changes the
    // font, a column width, the orientation and header string 1 all at once.
    const auto change = [&] {
        QFont larger = font;
        larger.setPointSizeF(16);
        Grid.SetFont(larger);
        Grid.Columns().Item(2).SetWidth(width + 200);
        QPageLayout across = page;
        across.setOrientation(QPageLayout::Landscape);
        Grid.PrinterProperties().SetPageLayout(across);
        Grid.PrinterProperties().SetHeaderString(1, QStringLiteral("Klienci z Gdańska"));
    };
    // "Anuluj" while the rows are measured, and while the pages are drawn.
    ui->CancelProgressAt.push_back(0);
    // Paired with the entry queued just above, the first refresh is expected to stop while rows
    // are measured and the second on the step for page 2. The page-step counts of 0 and 2 below
    // check this.
    ui->CancelProgressOn.push_back(PagesStep + QStringLiteral("2 z "));
    for (const int window : {1, 2}) {
        SCOPED_TRACE(window);
        change();
        // Refresh reports false when cancelled; the preview must still hold the earlier pages and
        // the grid its earlier font.
        EXPECT_FALSE(Preview.Refresh());
        EXPECT_TRUE(Preview.Cancelled());
        EXPECT_EQ(StepsOf(ui->Progresses[window], PagesStep).size(), window == 1 ? 0 : 2);
        EXPECT_EQ(Preview.PageCount(), pages);
        EXPECT_EQ(Grid.Font(), font);
    }
    EXPECT_EQ(Preview.PageCount(), pages);
    // The graphics scene holds one item per page, so the count shows that the cancelled drawings
    // added no sheets.
    EXPECT_EQ(Preview.findChild<QGraphicsView*>()->scene()->items().size(), pages);
    EXPECT_EQ(Grid.Font(), font);
    EXPECT_EQ(Grid.Columns().Item(2).Width(), width);
    EXPECT_EQ(Grid.PrinterProperties().PageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(Grid.PrinterProperties().HeaderString(1), QStringLiteral("Klienci"));

    // Printed now, the printout has the pages shown.
    testsupport::PreviewButton(Preview, QStringLiteral("&Drukuj"))->click();
    // The PDF matches the shown pages, and its name carries the restored header "Klienci", not the
    // changed one.
    EXPECT_EQ(PdfPages(Preview.LastPdf()), pages);
    EXPECT_TRUE(Preview.LastPdf().contains(QStringLiteral("Klienci_"))) << Preview.LastPdf().toStdString();
}

TEST_F(PreviewTest, PrintingTellsThePagesOfThePreviewAndAnulujWritesNoFile) {
    Grid.PrintPreview(Preview);
    const int pages = Preview.PageCount();
    // "Anuluj" while the rows are measured again for the printer, and after two pages.
    ui->CancelProgressAt.push_back(0);
    // Together with the CancelProgressAt entry, the first print click stops at its first row step
    // and the second on the page-2 step. Progress window 0 belongs to the preview, so these are
    // windows 1 and 2.
    ui->CancelProgressOn.push_back(PagesStep + QStringLiteral("2"));
    for (const int window : {1, 2}) {
        SCOPED_TRACE(window);
        testsupport::PreviewButton(Preview, QStringLiteral("&Drukuj"))->click();
        // Hidden entries are listed too, so not even a hidden partial file may remain after
        // cancelling.
        EXPECT_TRUE(QDir(Pdf.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        EXPECT_TRUE(Preview.LastPdf().isEmpty());
        ASSERT_EQ(ui->Progresses.size(), window + 1);
        EXPECT_EQ(ui->Progresses[window].Title, QStringLiteral("Drukowanie"));
        EXPECT_EQ(ui->Progresses[window].Steps.last().Text,
                  window == 1 ? RowsStep + QStringLiteral("0 z 200") : PagesStep + QStringLiteral("2 z %1").arg(pages));
    }
    // A cancelled print leaves no status text and no message.
    EXPECT_TRUE(ui->StatusMessages.isEmpty());
    EXPECT_TRUE(ui->Messages.isEmpty());

    // The third click runs without cancelling in window 3 and reports the written file's path as a
    // status message.
    testsupport::PreviewButton(Preview, QStringLiteral("&Drukuj"))->click();
    ExpectRowsToldBeforeThePages(ui->Progresses[3], 200);
    EXPECT_EQ(ui->Progresses[3].Steps.last().Text, PagesStep + QStringLiteral("%1 z %1").arg(pages));
    EXPECT_EQ(PdfPages(Preview.LastPdf()), pages);
    EXPECT_EQ(ui->StatusMessages, QStringList{QStringLiteral("Wydruk zapisano w pliku ") + Preview.LastPdf()});
}

// A long list is told row by row as it is read and measured, long before its first page.
TEST_F(PreviewTest, ALongListIsToldAsItsRowsAreMeasured) {
    // 3000 wrapped rows: at steps of at most 500 rows there must be at least 7 row steps, and one
    // page step per page.
    Grid.SetRecordset(LongRecordset(3000));
    Grid.Columns().Item(2).SetWordWrap(true);
    Grid.PrintPreview(Preview);
    ASSERT_EQ(ui->Progresses.size(), 1);
    ExpectRowsToldBeforeThePages(ui->Progresses[0], 3000);
    EXPECT_GE(StepsOf(ui->Progresses[0], RowsStep).size(), 7);
    EXPECT_EQ(StepsOf(ui->Progresses[0], PagesStep).size(), Preview.PageCount());
}

namespace {

int FirstSheetTop(GEXPreview& preview) {
    // Reads the first sheet's top through the graphics view found in the preview. It is 0 at the
    // very top and negative after scrolling down.
    return testsupport::FirstSheetTop(*preview.findChild<QGraphicsView*>());
}

} // namespace

TEST_F(PreviewTest, AShortListOpensAtTheTopOfItsFirstPage) {
    Grid.SetRecordset(LongRecordset(5));
    // 5 rows fit one page. The window is shown so its view has a real size, and processEvents lets
    // pending layout and resize work run before measuring.
    Preview.resize(900, 400);
    Preview.show();
    Grid.PrintPreview(Preview);
    Preview.SetStartPage(0);
    QApplication::processEvents();
    EXPECT_EQ(FirstSheetTop(Preview), 0);
    // Shown larger, as the maximized window does, it still starts at the top.
    Preview.resize(1250, 950);
    QApplication::processEvents();
    EXPECT_EQ(FirstSheetTop(Preview), 0);
    // Once the employee scrolls, a change of size leaves the page where it is.
    auto* view = Preview.findChild<QGraphicsView*>();
    // PageDown scrolls the view, after which the sheet's top is negative. A later resize must keep
    // it negative rather than bring it back to 0.
    QTest::keyClick(view, Qt::Key_PageDown);
    const int scrolled = FirstSheetTop(Preview);
    EXPECT_LT(scrolled, 0);
    Preview.resize(1260, 950);
    QApplication::processEvents();
    EXPECT_LT(FirstSheetTop(Preview), 0);
}

// A kept page holds only what changed from a new painter's state: shown, it starts from that state,
// whatever the painter showing it had before.
TEST(PreviewPages, APageShowsInTheColoursAndFontItWasDrawnIn) {
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                             QPageLayout::Millimeter);
    gridex::GEXPreviewPages pages(layout, 300);
    {
        QPainter painter(&pages);
        painter.setPen(Qt::black);   // a new painter's own pen
        painter.fillRect(QRectF(0, 0, 200, 200), Qt::black);
        painter.drawLine(QPointF(0, 400), QPointF(400, 400));
        // NewPage starts page 2 while the painter keeps its black pen, so page 2's line is drawn
        // without a pen being set on that page.
        pages.NewPage();
        painter.drawLine(QPointF(0, 400), QPointF(400, 400));
    }
    ASSERT_EQ(pages.Count(), 2);
    for (int page = 0; page < 2; ++page) {
        QImage image(pages.SheetSize().toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter shown(&image);
        shown.setPen(QPen(Qt::red, 5));
        // The replaying painter has a red pen 5 wide. The pixel at (200, 400) from the page origin
        // lies on the recorded line and outside the filled square, so it is black only if the page
        // replays the pen it was drawn with.
        pages.Play(page, shown);
        shown.end();
        const QPoint origin = pages.PageOrigin().toPoint();
        EXPECT_EQ(QColor(image.pixel(origin + QPoint(200, 400))), QColor(Qt::black)) << "page " << page;
    }
}

// A page is shown at its own size on a screen of any resolution, not larger by the screen's.
TEST(PreviewPages, APageKeepsItsSizeOnEveryScreen) {
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                             QPageLayout::Millimeter);
    gridex::GEXPreviewPages pages(layout, 1200);
    {
        QPainter painter(&pages);
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(10);
        painter.setFont(font);
        painter.drawText(QPointF(3000, 5000), QStringLiteral("Strona 1"));
    }
    std::vector<QRectF> boxes;
    // Replays the same page onto recorders at 96, 120 and 192 dpi. Each must hold the single text
    // with a box within one unit of the others, and its left edge must sit at the page origin plus
    // the 3000 it was drawn at.
    for (const int dpi : {96, 120, 192}) {
        RecordedPages screen(layout, dpi);
        {
            QPainter painter(&screen);
            pages.Play(0, painter);
        }
        ASSERT_EQ(screen.Texts().size(), 1u) << dpi;
        boxes.push_back(screen.Texts().front().Box);
    }
    for (const QRectF& box : boxes) {
        EXPECT_NEAR(box.left(), boxes.front().left(), 1);
        EXPECT_NEAR(box.top(), boxes.front().top(), 1);
        EXPECT_NEAR(box.width(), boxes.front().width(), 1);
    }
    // Where it was drawn on the page, below the page's margin.
    EXPECT_NEAR(boxes.front().left(), pages.PageOrigin().x() + 3000, 1);
}
