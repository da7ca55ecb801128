/*
 * Tests of dlgPrint's print preview over a grid of demo clients. Each test queues a handler that
 * acts on the open window, opens the preview, and then checks the grid's look, the PDF folder and
 * the recorded messages. The fixture writes a config file that names a temporary PDF folder. It
 * builds a three-column grid in a screen font and colour and gives it the first header "Klienci".
 * The tests cover several things: the swap to the print look and back, redrawing after font, fit,
 * page setup and title changes, cancelled progress, and focus and keys around the title box and
 * toolbar. Handlers and scripted answers must be queued before the click or ShowPreview that uses
 * them.
 */
#include "frame/MainModule.h"
#include "grid/JanusFixture.h"
#include "platform/forms/Twips.h"
#include "platform/gridex/GEXPreview.h"
#include "platform/forms/QtUiSeam.h"
#include "platform/forms/StandardTexts.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEXPageDrawer.h"
#include "support/Keyboard.h"
#include "support/ModalAnswer.h"
#include "support/Mouse.h"
#include "support/PdfText.h"
#include "support/PreviewSheets.h"
#include "support/RecordedPages.h"
#include "support/ScopedEnv.h"
#include "views/dlgExport.h"
#include "views/dlgPrint.h"

#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <utility>

using testsupport::PreviewButton;

namespace {

// A list of the demo clients, its grid designed in Times New Roman 12 and dark red, with a
// temporary folder for PDF printouts as the installation's setting.
class PrintPreview : public JanusTest {
protected:
    // Program holds the velmora.conf that SetUp writes. Pdf is the folder that the config names
    // for printouts, and Pdfs() lists it.
    QTemporaryDir Program;
    QTemporaryDir Pdf;
    // Members are initialised in declaration order. Program therefore exists before conf takes a
    // path inside it, so Program must stay declared above conf.
    ScopedEnv conf{"VELMORA_CONF", Program.filePath(QStringLiteral("velmora.conf"))};
    List* L = nullptr;
    // The fore colour the grid is designed with on screen. Tests compare the grid against it after
    // closing, to show the print look has been undone.
    const QColor ScreenColor{128, 0, 0};

    // Order matters here. The config file is written and closed before the installation settings
    // are forgotten, and only then is the list built.
    void SetUp() override {
        JanusTest::SetUp();
        QFile file(Program.filePath(QStringLiteral("velmora.conf")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // PdfFolder points at the temporary Pdf folder. Every "Drukuj" in these tests should
        // therefore leave its file where Pdfs() can count it.
        file.write("[Installation]\nWorkgroupPassword=test\nArchivePassword=a\nPdfFolder=" + Pdf.path().toUtf8() + "\n");
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        MainModule::ForgetInstallationSettings();
        L = &NewList(QStringLiteral("jgKlienci"));
        // The screen look, Times New Roman 12 in ScreenColor, differs from the default print look
        // (Arial 8, black). Each test can then tell which look the grid currently carries.
        L->Grid->SetFont(QFont(QStringLiteral("Times New Roman"), 12));
        L->Grid->SetForeColor(ScreenColor);
        // Three text columns, each bound to the field of the same name in the query below.
        for (const char* key : {"klient_id", "NIP", "nazwa"})
            L->Grid->Columns().Add(QLatin1String(key), gridex::jgexText, gridex::jgexEditTextBox, QLatin1String(key))
                .SetDataField(QLatin1String(key));
        L->Janus->Init(L->Grid);
        L->Janus->SetRecordSource(QStringLiteral("SELECT klient_id, NIP, nazwa FROM KLIENCI ORDER BY klient_id"));
        L->Janus->Refresh();
        // Header 1 is the title the preview's txtTitle starts with. A title edit in the window
        // changes it, and the next opening starts again from this value.
        L->Grid->PrinterProperties().SetHeaderString(1, QStringLiteral("Klienci"));
    }
    void TearDown() override {
        MainModule::ForgetInstallationSettings();
        JanusTest::TearDown();
    }

    gridex::GridEX& Grid() { return *L->Grid; }
    // Only the names, not the paths, of the *.pdf files in the folder. Tests take a snapshot
    // before printing and look for the one new name afterwards.
    QStringList Pdfs() const { return QDir(Pdf.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files); }

    // Shows the preview; the step acts on the open window and returns whether it closed it.
    void Preview(const std::function<void(dlgPrint&)>& step) {
        // The handler copies step and returns dialog.result(). That is 0 while the window stays
        // open, and Accepted once "Zamknij" or "Drukuj" closed it.
        ui->DialogHandlers.push_back([step](QDialog& dialog) {
            step(static_cast<dlgPrint&>(dialog));
            return dialog.result();
        });
        dlgPrint dialog;
        // The queued handler runs on the window this call opens. The empty check after it shows
        // the window really opened and used the handler.
        dialog.ShowPreview(L->Grid, L->Janus.get());
        EXPECT_TRUE(ui->DialogHandlers.empty());
    }
};

// Finds a button of the window by its object name. The result is null if there is none, so a
// misspelt name crashes at the click.
QPushButton* Button(dlgPrint& dialog, const char* name) { return dialog.findChild<QPushButton*>(QLatin1String(name)); }

} // namespace

TEST_F(PrintPreview, TheWindowAndItsControls) {
    Preview([](dlgPrint& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Drukowanie"));
        EXPECT_TRUE(dialog.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(Button(dialog, "cmdDefaultFont")->text(), QStringLiteral("Czcionka domyślna"));
        EXPECT_EQ(Button(dialog, "cmdFont")->text(), QStringLiteral("Czcionka"));
        EXPECT_EQ(Button(dialog, "cmdDopasuj")->text(), QStringLiteral("Dopasuj"));
        EXPECT_EQ(Button(dialog, "cmdExport")->text(), QStringLiteral("Eksport"));
        for (const char* text : {"&Ustawienia strony", "&Drukuj", "Zamknij"})
            EXPECT_NE(PreviewButton(dialog, QString::fromUtf8(text)), nullptr) << text;
        // Resizing keeps the buttons where they are and stretches the preview.
        const QPoint font = Button(dialog, "cmdFont")->pos();
        // The window is un-maximised and resized, so the check compares layouts at two sizes.
        dialog.setWindowState(Qt::WindowNoState);
        dialog.show();
        dialog.resize(1000, 800);
        QApplication::processEvents();
        EXPECT_EQ(Button(dialog, "cmdFont")->pos(), font);
        auto* preview = dialog.findChild<gridex::GEXPreview*>(QStringLiteral("jgPreview"));
        // The preview stretches to the right edge of the contents less a 110-twip margin, and to
        // the bottom edge. For example, with contents 1000 pixels wide and the preview at x 200,
        // its width is 800 minus the margin in pixels.
        EXPECT_EQ(preview->width(), dialog.contentsRect().width() - preview->x() - forms::TwipsToPixels(110));
        EXPECT_EQ(preview->height(), dialog.contentsRect().height() - preview->y());
        PreviewButton(dialog, QStringLiteral("Zamknij"))->click();
    });
}

// The grid still has its design layout from SetUp. So while the window is open it must carry the
// default print look: Arial 8, black, white rows. After closing it must carry the screen look
// again.
TEST_F(PrintPreview, TheDesignLayoutPrintsInTheDefaultPrintFontAndColour) {
    Preview([this](dlgPrint& dialog) {
        EXPECT_EQ(Grid().Font().family(), QStringLiteral("Arial"));
        EXPECT_EQ(Grid().Font().pointSizeF(), 8);
        EXPECT_FALSE(Grid().Font().bold());
        EXPECT_EQ(Grid().ForeColor(), QColor(0, 0, 0));
        // A grid with no "Default" format style counts as white. The check then passes on white
        // either way.
        EXPECT_EQ(Grid().FormatStyles().Find(QStringLiteral("Default")) ? Grid().FormatStyles().Find(QStringLiteral("Default"))->BackColor
                                                                          : QColor(255, 255, 255),
                  QColor(255, 255, 255));
        EXPECT_GE(dialog.findChild<gridex::GEXPreview*>()->PageCount(), 1);
        PreviewButton(dialog, QStringLiteral("Zamknij"))->click();
    });
    EXPECT_EQ(Grid().Font().family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(Grid().ForeColor(), ScreenColor);
}

// A saved view's PrintFont and PrintForeColor apply once the layout is no longer the design. The
// wider third column ensures that.
TEST_F(PrintPreview, ASavedViewPrintsInItsPrintFontAndColour) {
    QFont view(QStringLiteral("Courier New"), 10);
    view.setBold(true);
    L->Janus->PrintFont = view;
    // The expected QColor(0, 0, 255) shows how the value is read: red in the low byte and blue in
    // the high one.
    L->Janus->PrintForeColor = 0xFF0000;   // blue
    Grid().Columns().Item(2).SetWidth(Grid().Columns().Item(2).Width() + 40);   // not the design any more
    Preview([this](dlgPrint& dialog) {
        EXPECT_EQ(Grid().Font().family(), QStringLiteral("Courier New"));
        EXPECT_EQ(Grid().Font().pointSizeF(), 10);
        EXPECT_TRUE(Grid().Font().bold());
        EXPECT_EQ(Grid().ForeColor(), QColor(0, 0, 255));
        PreviewButton(dialog, QStringLiteral("Zamknij"))->click();
    });
    EXPECT_EQ(Grid().Font().family(), QStringLiteral("Times New Roman"));
}

TEST_F(PrintPreview, FontFitAndDefaultFontAreUndoneOnClosing) {
    // Width of the third column before any fit. The closing check proves the fit done in the
    // window has been undone.
    const int width = Grid().Columns().Item(2).Width();
    QFont chosen(QStringLiteral("DejaVu Sans"), 11);
    chosen.setItalic(true);
    // The click on "Czcionka" takes these answers in turn: first the font dialog's, then the
    // colour dialog's.
    ui->FontAnswers.push_back(chosen);
    ui->ColorAnswers.push_back(QColor(0, 128, 0));
    Preview([&](dlgPrint& dialog) {
        Button(dialog, "cmdFont")->click();
        EXPECT_EQ(Grid().Font().family(), QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(Grid().Font().pointSizeF(), 11);
        EXPECT_TRUE(Grid().Font().italic());
        EXPECT_EQ(Grid().ForeColor(), QColor(0, 128, 0));
        Button(dialog, "cmdDopasuj")->click();
        EXPECT_NE(Grid().Columns().Item(2).Width(), width);
        // "Czcionka domyślna" drops both the chosen font and the chosen colour back to Arial and
        // black. It does this even after a fit.
        Button(dialog, "cmdDefaultFont")->click();
        EXPECT_EQ(Grid().Font().family(), QStringLiteral("Arial"));
        EXPECT_FALSE(Grid().Font().italic());
        EXPECT_EQ(Grid().ForeColor(), QColor(0, 0, 0));
        PreviewButton(dialog, QStringLiteral("Zamknij"))->click();
    });
    EXPECT_EQ(Grid().Font().family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(Grid().Font().pointSizeF(), 12);
    EXPECT_EQ(Grid().ForeColor(), ScreenColor);
    EXPECT_EQ(Grid().Columns().Item(2).Width(), width);
    EXPECT_TRUE(ui->Messages.isEmpty());
}

// The font dialog starts on the face the printout is drawn in: for the default Arial, which this
// machine need not have, the installed face that stands in for it.
TEST_F(PrintPreview, TheFontDialogStartsOnThePrintoutsFont) {
    // An empty answer acts as a cancelled font dialog. FontsProposed still records the font the
    // dialog was opened with.
    ui->FontAnswers.push_back(std::nullopt);
    Preview([this](dlgPrint& dialog) {
        Button(dialog, "cmdFont")->click();
        ASSERT_EQ(ui->FontsProposed.size(), 1);
        const QFont& proposed = ui->FontsProposed.first();
        EXPECT_TRUE(QFontDatabase::hasFamily(proposed.family())) << proposed.family().toStdString();
        EXPECT_EQ(proposed.family(), QFontInfo(Grid().Font()).family());
        EXPECT_EQ(proposed.pointSizeF(), Grid().Font().pointSizeF());
        EXPECT_EQ(proposed.bold(), Grid().Font().bold());
        EXPECT_EQ(proposed.italic(), Grid().Font().italic());
        PreviewButton(dialog, QStringLiteral("Zamknij"))->click();
    });
}

// The faces, styles and sizes a grid's printout is drawn in, one "face style size" per look.
static QStringList PrintedLooks(gridex::GridEX& grid) {
    // Draws every page of the grid's printout into RecordedPages. The callback starts a new page
    // each time the drawer asks.
    RecordedPages pages(grid.PrinterProperties().PageLayout());
    {
        // The painter lives in its own scope, so painting ends before the recorded texts are read
        // below.
        QPainter painter(&pages);
        gridex::GridEXPageDrawer(grid).Draw(painter, pages.Size(), [&] { pages.NewPage(); });
    }
    QStringList looks;
    // Each drawn text becomes one entry such as "Arial bold 9.00": face, optional " bold" and "
    // italic", then the size with two decimals.
    for (const RecordedPages::Text& t : pages.Texts())
        looks << QStringLiteral("%1%2%3 %4")
                     .arg(t.Face, t.Bold ? QStringLiteral(" bold") : QString(), t.Italic ? QStringLiteral(" italic") : QString())
                     .arg(t.PointSize, 0, 'f', 2);
    // Duplicates are removed and the list is sorted. Two printouts then compare equal when they
    // use the same set of looks, whatever the number or order of texts.
    looks.removeDuplicates();
    looks.sort();
    return looks;
}

// "Czcionka" through the real font and colour dialogs, under the program's Polish texts: the font
// dialog opens on the face, style and size printed, and OK in both without a change prints as before.
TEST_F(PrintPreview, OkInTheRealFontDialogUnchangedPrintsAsBefore) {
    // The real dialogs show the program's Polish texts. The test stops if they cannot be
    // installed.
    ASSERT_TRUE(forms::UsePolishStandardTexts());
    for (const bool bold : {false, true}) {
        SCOPED_TRACE(bold ? "bold" : "regular");
        QFont view(QStringLiteral("Arial"), 9);
        view.setBold(bold);
        L->Janus->PrintFont = view;
        // Done on each pass of the loop, so the layout is never the design and the view's Arial 9
        // applies to the printout.
        Grid().Columns().Item(2).SetWidth(Grid().Columns().Item(2).Width() + 40); // not the design
        Preview([&](dlgPrint& dialog) {
            const QFont before = Grid().Font();
            const QStringList printed = PrintedLooks(Grid());
            QFont opened;
            // The first modal dialog, the font dialog, records the font it opened on and is
            // accepted. Only then does it queue an accept for the next modal, the colour dialog.
            testsupport::AnswerNextModal([&](QDialog& fonts) {
                if (auto* d = qobject_cast<QFontDialog*>(&fonts))
                    opened = d->currentFont();
                fonts.accept();
                testsupport::AnswerNextModal([](QDialog& colours) { colours.accept(); });
            });
            // The real Qt dialogs are used for this one click only. The scripted seam is put back
            // right after, so the rest of the test still runs on scripted answers.
            std::unique_ptr<forms::UiSeam> scripted = forms::SetUi(std::make_unique<forms::QtUiSeam>());
            Button(dialog, "cmdFont")->click();
            forms::SetUi(std::move(scripted));

            // The face and style the printout was drawn in before the click. The font dialog must
            // have opened on these, not on a name the system lacks.
            const QFontInfo drawn(before);
            EXPECT_EQ(opened.family().toStdString(), drawn.family().toStdString());
            EXPECT_EQ(opened.styleName().toStdString(), drawn.styleName().toStdString());
            EXPECT_EQ(opened.pointSize(), 9);
            EXPECT_EQ(Grid().Font().family().toStdString(), "Arial");
            EXPECT_EQ(Grid().Font().bold(), bold);
            EXPECT_FALSE(Grid().Font().italic());
            EXPECT_EQ(Grid().Font().pointSizeF(), 9);
            // Accepting both dialogs unchanged must leave the drawn faces, styles and sizes
            // exactly as they were.
            EXPECT_EQ(PrintedLooks(Grid()).join(u'|').toStdString(), printed.join(u'|').toStdString());
            PreviewButton(dialog, QStringLiteral("Zamknij"))->click();
        });
    }
}

TEST_F(PrintPreview, CancellingTheFontOrColourChangesNothingSilently) {
    // Traced: the first click takes the empty font answer and stops there. The second click takes
    // DejaVu Sans 11, but the colour answer is empty, so the font change is dropped too. The grid
    // stays Arial and no message is shown.
    ui->FontAnswers.push_back(std::nullopt);
    ui->FontAnswers.push_back(QFont(QStringLiteral("DejaVu Sans"), 11));
    ui->ColorAnswers.push_back(std::nullopt);
    Preview([this](dlgPrint& dialog) {
        Button(dialog, "cmdFont")->click();
        Button(dialog, "cmdFont")->click();
        EXPECT_EQ(Grid().Font().family(), QStringLiteral("Arial"));
        PreviewButton(dialog, QStringLiteral("Zamknij"))->click();
    });
    EXPECT_TRUE(ui->Messages.isEmpty());
}

TEST_F(PrintPreview, TheTitleComesFromTheCallerAndAnEditRendersAgain) {
    Preview([this](dlgPrint& dialog) {
        auto* title = dialog.findChild<QLineEdit*>(QStringLiteral("txtTitle"));
        EXPECT_EQ(title->text(), QStringLiteral("Klienci"));
        // The header changes only when editingFinished is emitted. Setting the text alone is not
        // what the check below relies on.
        title->setText(QStringLiteral("Klienci z Krakowa"));
        Q_EMIT title->editingFinished();
        EXPECT_EQ(Grid().PrinterProperties().HeaderString(1), QStringLiteral("Klienci z Krakowa"));
        PreviewButton(dialog, QStringLiteral("&Drukuj"))->click();
    });
    // The next opening starts again from the caller's title.
    EXPECT_EQ(Grid().PrinterProperties().HeaderString(1), QStringLiteral("Klienci"));
}

// With no sums line in footer 2, footer 3 exists and is empty. Once footer 2 holds a sums line,
// footer 3 is removed.
TEST_F(PrintPreview, FooterThreeOnlyWithoutTheSumsLine) {
    Preview([this](dlgPrint& dialog) {
        EXPECT_TRUE(Grid().PrinterProperties().FooterStrings().contains(3));
        EXPECT_EQ(Grid().PrinterProperties().FooterString(3), QString());
        PreviewButton(dialog, QStringLiteral("Zamknij"))->click();
    });
    Grid().PrinterProperties().SetFooterString(2, QStringLiteral("Podsumowanie : cena = 12,00"));
    Preview([this](dlgPrint& dialog) {
        EXPECT_EQ(Grid().PrinterProperties().FooterString(2), QStringLiteral("Podsumowanie : cena = 12,00"));
        EXPECT_FALSE(Grid().PrinterProperties().FooterStrings().contains(3));
        PreviewButton(dialog, QStringLiteral("Zamknij"))->click();
    });
}

TEST_F(PrintPreview, PageSetupRendersAgainAndKeepsTheWindowOpen) {
    Preview([this](dlgPrint& dialog) {
        // Accepts the page setup dialog that the next button opens. The preview window itself must
        // stay open with its result still 0.
        ui->DialogHandlers.push_back([](QDialog&) { return int(QDialog::Accepted); });
        PreviewButton(dialog, QStringLiteral("&Ustawienia strony"))->click();
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_GE(dialog.findChild<gridex::GEXPreview*>()->PageCount(), 1);
        // The next event without arguments closes.
        PreviewButton(dialog, QStringLiteral("Zamknij"))->click();
        // After page setup, "Zamknij" still closes the window, with the result Accepted.
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    });
    EXPECT_TRUE(Pdfs().isEmpty());
}

// "Drukuj" writes exactly one PDF into the configured folder and closes the window as Accepted.
TEST_F(PrintPreview, PrintWritesOnePdfAndCloses) {
    Preview([this](dlgPrint& dialog) {
        PreviewButton(dialog, QStringLiteral("&Drukuj"))->click();
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    });
    EXPECT_EQ(Pdfs().size(), 1);
}

TEST_F(PrintPreview, F1OpensTheHelp) {
    Preview([this](dlgPrint& dialog) {
        // F1 is sent straight to the window. It must open one document, whose path ends in the
        // manual's file name.
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &f1);
        ASSERT_EQ(ui->OpenedDocuments.size(), 1);
        EXPECT_TRUE(ui->OpenedDocuments[0].endsWith(QStringLiteral("/merwast.pdf")));
        PreviewButton(dialog, QStringLiteral("Zamknij"))->click();
    });
}

TEST_F(PrintPreview, ThePrintCommandFillsThePageTextsAndPreviews) {
    // A sum box tied to klient_id. After the refresh its text is the sum that the printout's
    // footer 2 must quote.
    auto* sumBox = new QLineEdit(L->Window.get());
    L->Janus->AddSum(QStringLiteral("klient_id"), sumBox);
    L->Janus->Refresh();
    ASSERT_FALSE(sumBox->text().isEmpty());
    // A direct connection runs the slot inside PrintGrid's emit. The header it writes through the
    // reference is therefore in place before the preview opens.
    QObject::connect(
        L->Janus.get(), &CJanus::PrintHeader, L->Janus.get(), [](QString& header) { header = QStringLiteral("Lista klientów"); },
        Qt::DirectConnection);
    ui->DialogHandlers.push_back([&](QDialog& d) {
        const gridex::GridEXPrinterSettings& printer = Grid().PrinterProperties();
        EXPECT_EQ(printer.HeaderString(1), QStringLiteral("Lista klientów"));
        // Footer 2 is the sums line, "Podsumowanie : " then field and value, printed in a bold
        // footer font. With it present, footer 3 is absent.
        EXPECT_EQ(printer.FooterString(2), QStringLiteral("Podsumowanie : klient_id = ") + sumBox->text());
        EXPECT_TRUE(printer.FooterFont().bold());
        EXPECT_FALSE(printer.FooterStrings().contains(3));
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("txtTitle"))->text(), QStringLiteral("Lista klientów"));
        PreviewButton(static_cast<dlgPrint&>(d), QStringLiteral("Zamknij"))->click();
        return d.result();
    });
    L->Janus->PrintGrid();
    EXPECT_TRUE(ui->DialogHandlers.empty());
    // The grid goes back to its screen font once PrintGrid's preview has closed.
    EXPECT_EQ(Grid().Font().family(), QStringLiteral("Times New Roman"));
}

TEST_F(PrintPreview, ExportOpensTheExportDialogOverThePreview) {
    Preview([this](dlgPrint& dialog) {
        bool opened = false;
        // Rejecting the export dialog is enough here. The point is that it opened over the preview
        // while the grid still carried Arial.
        ui->DialogHandlers.push_back([&](QDialog& d) {
            opened = qobject_cast<dlgExport*>(&d) != nullptr;
            // The grid carries the print look while the export runs.
            EXPECT_EQ(Grid().Font().family(), QStringLiteral("Arial"));
            return int(QDialog::Rejected);
        });
        Button(dialog, "cmdExport")->click();
        EXPECT_TRUE(opened);
        PreviewButton(dialog, QStringLiteral("Zamknij"))->click();
    });
}

namespace {

// The top of the first sheet in the preview's graphics view. 0 means the view starts at the page
// and not on blank space above it.
int FirstSheetTop(dlgPrint& dialog) {
    return testsupport::FirstSheetTop(
        *dialog.findChild<gridex::GEXPreview*>()->findChild<QGraphicsView*>());
}

} // namespace

TEST_F(PrintPreview, AGridDesignedWithoutAForeColourShowsItsDesignAndPrintsInTheDefaultLook) {
    // The default print colour is a shared static. It is changed for this test and put back at its
    // end.
    const qint32 before = MainModule::DefaultPrintForeColor;
    // Read the same way as PrintForeColor above: 0x800000 must give QColor(0, 0, 128).
    MainModule::DefaultPrintForeColor = 0x800000;   // navy
    List& plain = NewList(QStringLiteral("jgBezKoloru"));
    plain.Grid->SetFont(QFont(QStringLiteral("Times New Roman"), 12));
    for (const char* key : {"klient_id", "nazwa"})
        plain.Grid->Columns().Add(QLatin1String(key), gridex::jgexText, gridex::jgexEditTextBox, QLatin1String(key))
            .SetDataField(QLatin1String(key));
    plain.Janus->Init(plain.Grid);
    plain.Janus->SetRecordSource(QStringLiteral("SELECT klient_id, nazwa FROM KLIENCI ORDER BY klient_id"));
    plain.Janus->Refresh();
    // The screen keeps the design's look: no fore colour of its own.
    EXPECT_FALSE(plain.Grid->ForeColor().isValid());
    ui->DialogHandlers.push_back([&](QDialog& dialog) {
        EXPECT_EQ(plain.Grid->Font().family(), QStringLiteral("Arial"));
        EXPECT_EQ(plain.Grid->Font().pointSizeF(), 8);
        EXPECT_EQ(plain.Grid->ForeColor(), QColor(0, 0, 128));
        // Closes through the preview's own ClosePreview rather than a toolbar button.
        dialog.findChild<gridex::GEXPreview*>()->ClosePreview();
        return dialog.result();
    });
    dlgPrint dialog;
    dialog.ShowPreview(plain.Grid, plain.Janus.get());
    EXPECT_TRUE(ui->DialogHandlers.empty());
    EXPECT_EQ(plain.Grid->Font().family(), QStringLiteral("Times New Roman"));
    EXPECT_FALSE(plain.Grid->ForeColor().isValid());
    MainModule::DefaultPrintForeColor = before;
}

TEST_F(PrintPreview, ItOpensAtTheTopOfThePageNotOnBlankPaper) {
    Preview([](dlgPrint& dialog) {
        // The window is shown and events are processed, so the view's scroll position is the real
        // one at opening.
        dialog.show();
        QApplication::processEvents();
        EXPECT_TRUE(dialog.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(FirstSheetTop(dialog), 0);
        PreviewButton(dialog, QStringLiteral("Zamknij"))->click();
    });
}

// 245 characters typed as the title, the Polish letters two bytes each in a file name.
TEST_F(PrintPreview, ALongTitlePrintsUnderAShortenedFileNameAndTheStatusBarNamesIt) {
    // The 42-character phrase is appended six times, giving 252 characters, then cut to 245. Its
    // Polish letters take two bytes each in UTF-8 and the dash takes three. A name built from it
    // would exceed 255 bytes unless shortened.
    QString title;
    while (title.size() < 245)
        title += QStringLiteral("Przegląd opon zimowych — łódzkie, śląskie ");
    title.truncate(245);
    Preview([&](dlgPrint& dialog) {
        auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("txtTitle"));
        box->setText(title);
        Q_EMIT box->editingFinished();
        PreviewButton(dialog, QStringLiteral("&Drukuj"))->click();
    });
    ASSERT_EQ(Pdfs().size(), 1);
    const QString name = Pdfs().first();
    // The file name stays within the usual 255-byte limit once encoded. Spaces in its start become
    // underscores.
    EXPECT_LE(QFile::encodeName(name).size(), 255);
    EXPECT_TRUE(name.startsWith(QStringLiteral("Przegląd_opon_zimowych"))) << name.toStdString();
    // The status bar gives the full path of the PDF written, and no message box appears.
    EXPECT_EQ(ui->StatusMessages, QStringList{QStringLiteral("Wydruk zapisano w pliku ") + Pdf.filePath(name)});
    EXPECT_TRUE(ui->Messages.isEmpty());
}

// "Anuluj" while the rows are read and measured, the first moments of the printout, and while the
// first pages are drawn.
TEST_F(PrintPreview, AnulujWhileTheFirstPagesAreDrawnOpensNoWindowAndLeavesTheGridAsItWas) {
    // The layout string before anything runs. Each cancelled attempt must leave the grid exactly
    // at it.
    const QString layout = Grid().LayoutString();
    // Two cancellations are set up. The first cancels at progress step 0, while rows are read. The
    // second cancels when the progress text reads "Strony gotowe: 1", after the first page is
    // drawn.
    ui->CancelProgressAt.push_back(0);
    ui->CancelProgressOn.push_back(QStringLiteral("Strony gotowe: 1"));
    const QString steps[] = {QStringLiteral("Wiersze przygotowane: 0 z "), QStringLiteral("Strony gotowe: 1")};
    for (int window = 0; window < 2; ++window) {
        SCOPED_TRACE(window);
        dlgPrint dialog;
        // Each attempt records one progress entry, at index window. Its last step shows where the
        // cancel landed, and no modal window may open.
        dialog.ShowPreview(L->Grid, L->Janus.get());   // no modal window expected
        ASSERT_EQ(ui->Progresses.size(), window + 1);
        EXPECT_TRUE(ui->Progresses[window].Cancelled);
        EXPECT_TRUE(ui->Progresses[window].Steps.last().Text.startsWith(steps[window]))
            << ui->Progresses[window].Steps.last().Text.toStdString();
        EXPECT_EQ(Grid().Font().family(), QStringLiteral("Times New Roman"));
        EXPECT_EQ(Grid().ForeColor(), ScreenColor);
        EXPECT_EQ(Grid().LayoutString(), layout);
        EXPECT_TRUE(Pdfs().isEmpty());
        EXPECT_TRUE(ui->Messages.isEmpty());
    }
}

namespace {

// 300 more clients: a list of several pages.
void AddClients(dao::Database& database) {
    // Adds clients numbered 1001 to 1300, with NIP 5210000001 to 5210000300. Any failing insert
    // fails the test.
    for (int i = 1; i <= 300; ++i)
        database.Execute(QStringLiteral("INSERT INTO KLIENCI (numer, nazwa, NIP) VALUES ('%1', 'Klient %1', '%2')")
                             .arg(1000 + i)
                             .arg(5210000000LL + i),
                         dao::dbFailOnError);
}

// The window on the screen, active, with the focus in the title box at the end of its text.
QLineEdit* FocusTitle(dlgPrint& dialog) {
    // Un-maximised and resized, so the window is a real on-screen size, and then waited on until
    // it is active. Keyboard and mouse events then reach it.
    dialog.setWindowState(Qt::WindowNoState);
    dialog.resize(1000, 800);
    dialog.show();
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* title = dialog.findChild<QLineEdit*>(QStringLiteral("txtTitle"));
    // The focus goes to the title box and End moves the cursor after its text. Typed text is
    // appended: "Klienci" plus " z Krakowa" becomes "Klienci z Krakowa".
    title->setFocus(Qt::MouseFocusReason);
    testsupport::keyboard::Press(Qt::Key_End);
    return title;
}

// Counts the progress entries recorded from index from whose title is "Podgląd wydruku". Each such
// entry marks one redraw of the preview's pages.
int Redraws(const ScriptedUiSeam& ui, int from) {
    int redraws = 0;
    for (int i = from; i < ui.Progresses.size(); ++i)
        if (ui.Progresses[i].Title == QStringLiteral("Podgląd wydruku"))
            ++redraws;
    return redraws;
}

} // namespace

// One click on "Drukuj" while the title box holds the focus: the button takes no focus, so the box
// keeps it with its edit, and the release comes while the pages would be drawn. The pages are drawn again only for a new
// title, and the click prints, with the title as it stands in the box: also when the drawing shows
// its progress window, as on a long list, which takes the focus from the button while it shows.
TEST_F(PrintPreview, OneClickOnDrukujFromTheTitleBoxPrints) {
    // Runs 0 and 2 edit the title, and runs 2 and 3 use real progress windows. Together they cover
    // all four pairings.
    for (const int run : {0, 1, 2, 3}) {
        const bool edited = run % 2 == 0;
        const bool windowShown = run >= 2;
        SCOPED_TRACE(edited ? "title edited" : "title as it was");
        SCOPED_TRACE(windowShown ? "progress window shown" : "no progress window");
        ui->RealProgressWindows = windowShown;
        const QStringList before = Pdfs();
        int drawn = 0;
        Preview([&](dlgPrint& dialog) {
            ASSERT_TRUE(FocusTitle(dialog)->hasFocus());
            if (edited)
                testsupport::keyboard::Type(QStringLiteral(" z Krakowa"));
            const int from = int(ui->Progresses.size());
            QAbstractButton* print = PreviewButton(dialog, QStringLiteral("&Drukuj"));
            const QPoint at = print->rect().center();
            bool released = false;
            // exchange makes the release happen once only. It comes either from inside the
            // program's progress, if any shows, or right after the press.
            const auto release = [&] {
                if (!std::exchange(released, true))
                    testsupport::mouse::Up(print, at);
            };
            // The person's button comes up while the program works.
            ui->DuringProgress = release;
            testsupport::mouse::Down(print, at);
            release();
            ui->DuringProgress = nullptr;
            drawn = Redraws(*ui, from);
            EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
        });
        // An unchanged title must not redraw. An edited one redraws once before printing.
        EXPECT_EQ(drawn, edited ? 1 : 0);
        const QStringList after = Pdfs();
        ASSERT_EQ(after.size(), before.size() + 1);
        QString pdf;
        for (const QString& name : after)
            if (!before.contains(name))
                pdf = Pdf.filePath(name);
        const QString title = edited ? QStringLiteral("Klienci z Krakowa") : QStringLiteral("Klienci");
        // The new file's name starts with the title, its spaces replaced by underscores, then "_".
        // For example, "Klienci_z_Krakowa_".
        EXPECT_TRUE(QFileInfo(pdf).fileName().startsWith(QString(title).replace(u' ', u'_') + u'_')) << pdf.toStdString();
        EXPECT_EQ(PdfTitle(pdf), title);
        const QStringList pages = PdfPageTexts(pdf);
        ASSERT_FALSE(pages.isEmpty());
        EXPECT_TRUE(pages.first().startsWith(title + u'\n')) << pages.first().left(80).toStdString();
    }
}

// Alt+D after an edit of the title acts as the mouse does: the page, the proposed file name and the
// PDF's title all have the title as edited.
TEST_F(PrintPreview, AltDAfterATitleEditPrintsTheTitleAsEdited) {
    Preview([&](dlgPrint& dialog) {
        QLineEdit* title = FocusTitle(dialog);
        ASSERT_TRUE(title->hasFocus());
        testsupport::keyboard::Type(QStringLiteral(" z Krakowa"));
        // The chord also carries the text "d", as a real keyboard sends it. The window must treat
        // it as the "&Drukuj" accelerator, not as typing.
        testsupport::keyboard::Chord({Qt::Key_Alt}, Qt::Key_D, QStringLiteral("d"));
        // Printing may finish after the key events return, so the wait allows it up to two
        // seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.result() == int(QDialog::Accepted); }, 2000));
    });
    ASSERT_EQ(Pdfs().size(), 1);
    const QString pdf = Pdf.filePath(Pdfs().first());
    EXPECT_TRUE(Pdfs().first().startsWith(QStringLiteral("Klienci_z_Krakowa_"))) << pdf.toStdString();
    EXPECT_EQ(PdfTitle(pdf), QStringLiteral("Klienci z Krakowa"));
    const QStringList pages = PdfPageTexts(pdf);
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages.first().startsWith(QStringLiteral("Klienci z Krakowa\n"))) << pages.first().left(80).toStdString();
}

// Alt with a letter no button of the preview takes types nothing into the title, and it prints as
// shown; AltGr+A, as a Polish keyboard sends it (with and without the group switch), types "ą".
TEST_F(PrintPreview, AltWithAFreeLetterTypesNothingInTheTitle) {
    Preview([&](dlgPrint& dialog) {
        QLineEdit* title = FocusTitle(dialog);
        ASSERT_TRUE(title->hasFocus());
        title->setText(QStringLiteral("Lista prac"));
        for (Qt::Key letter : {Qt::Key_Z, Qt::Key_Q}) {
            SCOPED_TRACE(letter);
            // Alt and Alt+Shift with Z and Q are tried, letters that no button takes. None may add
            // a character or close the window.
            testsupport::keyboard::Chord({Qt::Key_Alt}, letter, QString(QChar(int(letter)).toLower()));
            testsupport::keyboard::Chord({Qt::Key_Alt, Qt::Key_Shift}, letter, QString(QChar(int(letter))));
            EXPECT_EQ(title->text(), QStringLiteral("Lista prac"));
            EXPECT_TRUE(dialog.isVisible());
        }
        // AltGr+Ą, then Ą with the group switch already applied, each type one "ą". The title ends
        // as "Lista pracąą".
        testsupport::keyboard::Chord({Qt::Key_AltGr}, Qt::Key(u'Ą'), QStringLiteral("ą"));
        testsupport::keyboard::Press(Qt::Key(u'Ą'), QStringLiteral("ą"));
        EXPECT_EQ(title->text(), QStringLiteral("Lista pracąą"));
        testsupport::keyboard::Chord({Qt::Key_Alt}, Qt::Key_D, QStringLiteral("d"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.result() == int(QDialog::Accepted); }, 2000));
    });
    ASSERT_EQ(Pdfs().size(), 1);
    EXPECT_EQ(PdfTitle(Pdf.filePath(Pdfs().first())), QStringLiteral("Lista pracąą"));
}

// The first press on the pages' scroll bar after an edit of the title scrolls as it would have; the
// pages are drawn again with the new title once its button comes up, and the view keeps its page,
// whether or not the drawing shows its progress window.
TEST_F(PrintPreview, TheFirstClickOnTheScrollBarAfterATitleEditScrollsAndKeepsThePage) {
    // 300 more clients give the list enough pages for the check of at least five below.
    AddClients(*Database);
    L->Janus->Refresh();
    for (const bool windowShown : {false, true}) {
        SCOPED_TRACE(windowShown ? "progress window shown" : "no progress window");
        ui->RealProgressWindows = windowShown;
        Preview([&](dlgPrint& dialog) {
            ASSERT_TRUE(FocusTitle(dialog)->hasFocus());
            auto* preview = dialog.findChild<gridex::GEXPreview*>();
            ASSERT_GE(preview->PageCount(), 5);
            auto* view = preview->findChild<QGraphicsView*>();
            QScrollBar* bar = view->verticalScrollBar();
            // Scrolls a page step at a time until the preview reports page 3 or later. The scroll
            // check then has room above and below.
            while (preview->CurrentPage() < 3)
                bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            const int page = preview->CurrentPage();
            testsupport::keyboard::Type(QStringLiteral(" z Krakowa"));
            const int from = int(ui->Progresses.size());
            // Below the slider, above the arrow: a page further down.
            const QPoint at(bar->width() / 2, bar->height() - 2 * bar->width());
            bool released = false;
            const auto release = [&] {
                if (!std::exchange(released, true))
                    testsupport::mouse::Up(bar, at);
            };
            // The person's button comes up while the program works, which takes a while and answers
            // meanwhile.
            ui->DuringProgress = [&] {
                release();
                QTest::qWait(120);
            };
            testsupport::mouse::Down(bar, at);
            release();
            QTest::qWait(50);
            ui->DuringProgress = nullptr;
            EXPECT_EQ(Redraws(*ui, from), 1);
            // One step down, as the click asked: less than a sheet.
            const int shownPage = preview->CurrentPage();
            // The press asked for one page step, so the view stays on the same page or moves to
            // the next one.
            EXPECT_GE(shownPage, page);
            EXPECT_LE(shownPage, page + 1);
            // The click is over: the bar does not go on scrolling as while its button is held.
            QTest::qWait(800);
            EXPECT_EQ(preview->CurrentPage(), shownPage);
            const std::vector<QStringList> shown = testsupport::ShownPageTexts(*view);
            ASSERT_FALSE(shown.empty());
            // The first text on the first sheet shown is the edited title, so the redraw took the
            // edit.
            EXPECT_EQ(shown.front().first(), QStringLiteral("Klienci z Krakowa"));
            PreviewButton(dialog, QStringLiteral("Zamknij"))->click();
        });
    }
}

// A click on a button of the window itself after an edit of the title does what it is for, once,
// after the pages have been drawn with the new title, also when that drawing shows its progress.
TEST_F(PrintPreview, OneClickOnDopasujFromAnEditedTitleDrawsTheTitleAndThenFits) {
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "progress window shown" : "no progress window");
        ui->RealProgressWindows = shown;
        Preview([&](dlgPrint& dialog) {
            ASSERT_TRUE(FocusTitle(dialog)->hasFocus());
            testsupport::keyboard::Type(QStringLiteral(" z Krakowa"));
            // Width of "nazwa" before the fit. The fit must change it after the title has been
            // drawn.
            const int width = Grid().Columns().Item(QStringLiteral("nazwa")).Width();
            const int from = int(ui->Progresses.size());
            QPushButton* fit = Button(dialog, "cmdDopasuj");
            testsupport::mouse::Down(fit, fit->rect().center());
            testsupport::mouse::Up(fit, fit->rect().center());
            QTest::qWait(50);
            // The title, then the fitted columns: each drawn once.
            EXPECT_EQ(Redraws(*ui, from), 2);
            EXPECT_NE(Grid().Columns().Item(QStringLiteral("nazwa")).Width(), width);
            auto* view = dialog.findChild<gridex::GEXPreview*>()->findChild<QGraphicsView*>();
            const std::vector<QStringList> pages = testsupport::ShownPageTexts(*view);
            ASSERT_FALSE(pages.empty());
            EXPECT_EQ(pages.front().first(), QStringLiteral("Klienci z Krakowa"));
            PreviewButton(dialog, QStringLiteral("Zamknij"))->click();
        });
    }
}

namespace {

// A change the window's controls make, drawn anew.
struct Change {
    // The name that labels the trace. Make performs the change on the open window, queuing any
    // answers it needs first.
    const char* Name;
    std::function<void(dlgPrint&, ScriptedUiSeam&)> Make;
};

} // namespace

// "Anuluj" while a change is drawn gives back the pages and the layout shown before it, and
// "Drukuj" then prints those pages.
TEST_F(PrintPreview, AnulujWhileAChangeIsDrawnKeepsThePagesShownAndDrukujPrintsThem) {
    AddClients(*Database);
    L->Janus->Refresh();
    const std::vector<Change> changes{
        {"Dopasuj", [](dlgPrint& d, ScriptedUiSeam&) { Button(d, "cmdDopasuj")->click(); }},
        {"Czcionka",
         [](dlgPrint& d, ScriptedUiSeam& ui) {
             ui.FontAnswers.push_back(QFont(QStringLiteral("Arial"), 14));
             // A font answer and a colour answer, so the click goes through both dialogs without
             // cancelling.
             ui.ColorAnswers.push_back(QColor(0, 0, 128));
             Button(d, "cmdFont")->click();
         }},
        {"Czcionka domyślna",
         [](dlgPrint& d, ScriptedUiSeam&) {
             // Courier New as the default print font means "Czcionka domyślna" really changes the
             // look. The loop puts the old default back before each change.
             MainModule::DefaultPrintFont = QFont(QStringLiteral("Courier New"), 12);
             Button(d, "cmdDefaultFont")->click();
         }},
        {"Ustawienia strony",
         [](dlgPrint& d, ScriptedUiSeam& ui) {
             ui.DialogHandlers.push_back([&d](QDialog& setup) {
                 // The program's own page setup dialog offers the radio button. Without it, as
                 // with a system dialog, the grid's page layout is set to landscape directly.
                 if (auto* across = setup.findChild<QRadioButton*>(QStringLiteral("optLandscape")))
                     across->setChecked(true);
                 else {
                     auto& grid = *d.findChild<gridex::GEXPreview*>()->Grid();
                     QPageLayout layout = grid.PrinterProperties().PageLayout();
                     layout.setOrientation(QPageLayout::Landscape);
                     grid.PrinterProperties().SetPageLayout(layout);
                 }
                 return int(QDialog::Accepted);
             });
             PreviewButton(d, QStringLiteral("&Ustawienia strony"))->click();
         }},
        {"tytuł",
         [](dlgPrint& d, ScriptedUiSeam&) {
             auto* title = d.findChild<QLineEdit*>(QStringLiteral("txtTitle"));
             title->setText(QStringLiteral("Klienci z Krakowa"));
             Q_EMIT title->editingFinished();
         }},
    };
    const QFont defaultFont = MainModule::DefaultPrintFont;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.Name);
        // Each change starts from the original default font, whatever the previous change left.
        MainModule::DefaultPrintFont = defaultFont;
        const QStringList before = Pdfs();
        std::vector<QStringList> shown;
        Preview([&](dlgPrint& dialog) {
            auto* preview = dialog.findChild<gridex::GEXPreview*>();
            auto* view = preview->findChild<QGraphicsView*>();
            // The texts the sheets show before the change. After the cancel they must be shown
            // unchanged and then printed.
            shown = testsupport::ShownPageTexts(*view);
            const QString layout = Grid().LayoutString();
            const QPageLayout page = Grid().PrinterProperties().PageLayout();
            // The change's redraw is cancelled at progress step 1. The last step text then reads
            // like "… z …", a count of a total.
            ui->CancelProgressAt.push_back(1);
            change.Make(dialog, *ui);
            EXPECT_TRUE(ui->Progresses.last().Cancelled);
            EXPECT_TRUE(ui->Progresses.last().Steps.last().Text.contains(QStringLiteral(" z "))) << ui->Progresses.last().Steps.last().Text.toStdString();
            EXPECT_EQ(dialog.result(), 0);   // the window stays open
            EXPECT_EQ(testsupport::ShownPageTexts(*view), shown);
            EXPECT_EQ(Grid().LayoutString().toStdString(), layout.toStdString());
            EXPECT_EQ(Grid().PrinterProperties().PageLayout().orientation(), page.orientation());
            // The title box goes back to "Klienci" as well, even when the cancelled change was a
            // title edit.
            EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("txtTitle"))->text(), QStringLiteral("Klienci"));
            PreviewButton(dialog, QStringLiteral("&Drukuj"))->click();
        });
        QString pdf;
        for (const QString& name : Pdfs())
            if (!before.contains(name))
                pdf = Pdf.filePath(name);
        const QStringList printed = PdfPageTexts(pdf);
        ASSERT_FALSE(printed.isEmpty()) << pdf.toStdString();
        // The PDF's pages must carry the texts the sheets showed after the cancel, not those of
        // the abandoned change.
        testsupport::ExpectShownAsPrinted(shown, printed);
    }
    // The shared default font is restored once more after the loop, since the last change may have
    // left Courier New.
    MainModule::DefaultPrintFont = defaultFont;
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'\n').toStdString();
}

// The preview's toolbar takes no focus, as no toolbar does: Tab and Shift+Tab from the title walk
// the window without reaching its buttons, and a press on "Drukuj" let go outside it leaves the
// focus in the title; Enter then prints nothing.
TEST_F(PrintPreview, ItsToolbarTakesNoFocus) {
    const QStringList texts = {QStringLiteral("&Ustawienia strony"), QStringLiteral("&Drukuj"), QStringLiteral("Zamknij")};
    Preview([&](dlgPrint& dialog) {
        QLineEdit* title = FocusTitle(dialog);
        ASSERT_TRUE(title->hasFocus());
        for (const bool forward : {true, false}) {
            SCOPED_TRACE(forward ? "Tab" : "Shift+Tab");
            title->setFocus(Qt::MouseFocusReason);
            // Twelve presses of Tab, then of Shift+Tab, from the title. None may land the focus on
            // a toolbar button named in texts.
            for (int i = 0; i < 12; ++i) {
                if (forward)
                    testsupport::keyboard::Press(Qt::Key_Tab);
                else
                    testsupport::keyboard::Chord({Qt::Key_Shift}, Qt::Key_Backtab);
                auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
                EXPECT_FALSE(button && texts.contains(button->text())) << button->text().toStdString();
            }
        }
        title->setFocus(Qt::MouseFocusReason);
        QAbstractButton* print = PreviewButton(dialog, QStringLiteral("&Drukuj"));
        testsupport::mouse::Down(print, print->rect().center());
        // The button is released 60 pixels below itself, outside the button, so the press makes no
        // click. The title box must keep the focus.
        testsupport::mouse::Up(print, QPoint(print->width() / 2, print->height() + 60));
        EXPECT_EQ(QApplication::focusWidget(), title);
        // With the focus in the title, Enter must neither print nor close the window.
        testsupport::keyboard::Press(Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(Pdfs().isEmpty());
        PreviewButton(dialog, QStringLiteral("Zamknij"))->click();
    });
    EXPECT_TRUE(Pdfs().isEmpty());
}
