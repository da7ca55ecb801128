/*
 * Prints the demo data through QZVReports into PDF files in a temporary folder. It checks the
 * files by page count and by the page text extracted from them, and it also tests the layout
 * parser and the template filler that the printouts rest on. SetUp inserts the demo data, connects
 * the reports object and sets the PDF folder. Layouts are read from the folder named by
 * VELMORA_TEST_BIN, which is made the program folder for the test. Dialogs, input boxes and
 * messages go through the scripted UI. Queued dialog handlers answer the report chooser, queued
 * input answers fill parameter boxes, and Messages and StatusBar record what the user would see.
 */
#include "platform/reports/QZVReports.h"
#include "platform/reports/ReportData.h"
#include "platform/reports/ReportLayout.h"
#include "platform/reports/ReportParameters.h"
#include "platform/reports/ReportTemplate.h"
#include "platform/vb/VbError.h"
#include "schema/DemoData.h"
#include "schema/SchemaFixture.h"
#include "support/PdfText.h"
#include "support/ScopedEnv.h"
#include "support/Keyboard.h"
#include "support/ScriptedUiSeam.h"

#include <QDateTime>
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

namespace keyboard = testsupport::keyboard;

int PdfPages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = file.readAll();
    // The regular expression counts "/Type /Page" objects but not "/Type /Pages", because the
    // character after "Page" must not be 's', so the page tree node is not counted. The function
    // gives -1 when the file cannot be read.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return static_cast<int>(QString::fromLatin1(pdf).count(page));
}

// Printouts of the demo data into PDF files, with the layouts of the program folder.
class PrintingTest : public ::testing::Test {
protected:
    SchemaFixture f{146};
    QTemporaryDir pdfs;
    ScopedEnv programDir{"VELMORA_PROGRAM_DIR", qEnvironmentVariable("VELMORA_TEST_BIN")};
    ScopedScriptedUi ui;
    QZVReports reports;

    void SetUp() override {
        DemoData::Insert(QDate(2026, 3, 2));
        reports.Connect(*f.Database, QStringLiteral("QZVAdmin"), QStringLiteral("test"),
                        f.Dir.filePath(QStringLiteral("merwast.mdw")));
        reports.SetPdfFolder(pdfs.path());
    }
    // Number of the first demo contract, the one most printouts here use.
    QString FirstNumber() { return f.Scalar(QStringLiteral("SELECT numer FROM MERWASTY WHERE merwast_id = 1")).toString(); }

    // The report chooser answered: the printout of that title chosen, or the chooser closed.
    void ChooseReport(const QString& title) {
        // The handler walks the chooser's list with itemBelow, selects the item whose first column
        // equals the title, then clicks cmdWybierz and returns the dialog's result. If no title
        // matches, the current item stays as it was.
        ui->DialogHandlers.push_back([title](QDialog& dialog) {
            auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("lstRaporty"));
            for (QTreeWidgetItem* item = list->topLevelItem(0); item; item = list->itemBelow(item))
                if (item->text(0) == title)
                    list->setCurrentItem(item);
            dialog.findChild<QPushButton*>(QStringLiteral("cmdWybierz"))->click();
            return dialog.result();
        });
    }
    // Gives only file names, which is enough to compare the folder's contents before and after a
    // printout.
    QStringList Pdfs() const { return QDir(pdfs.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files); }
};

const QString StockReport = QStringLiteral("Zestawienia o przedmiotach");

// A text as the page shows it, with no regard to where its lines break.
QString Unbroken(QString text) {
    // Removes whitespace, no-break spaces and hyphens, so that a word wrapped with a hyphen or a
    // line break still compares equal.
    static const QRegularExpression breaks(QStringLiteral("[\\s\\x{00a0}-]"));
    return text.remove(breaks);
}

TEST_F(PrintingTest, ContractIsOnePageWithItsItems) {
    // Printout 1 is the contract, and its PDF must be written inside the temporary folder.
    reports.Report(false, 0, 0, 1, FirstNumber(), 1, QString(), 0);
    ASSERT_FALSE(reports.LastPdf().isEmpty());
    EXPECT_TRUE(reports.LastPdf().startsWith(pdfs.path()));
    EXPECT_EQ(PdfPages(reports.LastPdf()), 1);
}

// Without the company's place the contract's line of place and date is the date alone.
TEST_F(PrintingTest, TheContractJoinsPlaceAndDateOnlyWhenBothAreThere) {
    // The contract layout is loaded directly so that its text blocks can be filled from the rows
    // the report reads, without printing.
    const auto layout = reports::ReportLayout::Load(
        QDir(qEnvironmentVariable("VELMORA_TEST_BIN")).filePath(reports::LayoutPath(*f.Database, 1, 1)));
    const std::vector<std::pair<const char*, const char*>> places = {{"'Kraków'", "Kraków, "}, {"Null", ""}};
    for (const auto& [place, before] : places) {
        SCOPED_TRACE(place);
        // adres_miasto is set to Null in both rounds, so umowa_miejsce alone decides whether a
        // place stands before the date.
        f.Database->Execute(
            QStringLiteral("UPDATE FIRMA SET umowa_miejsce = %1, adres_miasto = Null").arg(QString::fromUtf8(place)),
            dao::dbFailOnError);
        const QList<reports::ReportRow> rows = reports::ReadRows(*f.Database, layout, FirstNumber());
        ASSERT_FALSE(rows.isEmpty());
        // The date is formatted as the template's "date" format formats it, so the expected line
        // matches the filled block.
        const QString date = reports::ReportTemplate::Format(rows.first().value("wystawienie_data"), "date");
        ASSERT_FALSE(date.isEmpty());
        QStringList lines;
        for (const auto& block : layout.Blocks)
            if (block.Kind == reports::ReportLayout::Block::Type::Text)
                lines << reports::ReportTemplate::Fill(block.Template, rows.first());
        EXPECT_TRUE(lines.contains(QString::fromUtf8(before) + date))
            << lines.join(u'|').toStdString();
        for (const QString& line : lines)
            EXPECT_FALSE(line.startsWith(QStringLiteral(", "))) << line.toStdString();
    }
}

// The client's phones: two are joined by ", ", one stands alone, none leaves the label only.
TEST_F(PrintingTest, TheContractJoinsThePhonesOnlyWhenBothAreThere) {
    const auto layout = reports::ReportLayout::Load(
        QDir(qEnvironmentVariable("VELMORA_TEST_BIN")).filePath(reports::LayoutPath(*f.Database, 1, 1)));
    struct Case {
        const char* First;
        const char* Second;
        const char* Phones;
    };
    const Case cases[] = {
        {"'+48 601 234 567'", "'58 555-12-34'", "tel.: +48 601 234 567, 58 555-12-34"},
        {"'+48 601 234 567'", "Null", "tel.: +48 601 234 567"},
        {"Null", "'58 555-12-34'", "tel.: 58 555-12-34"},
        {"Null", "Null", "tel.: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.First) + " " + c.Second);
        // Both phone columns are set on the client of contract 1. The only line containing "tel.:"
        // is expected to be the NIP part, five spaces and then the joined phones.
        const QString sql = QStringLiteral("UPDATE KLIENCI SET NIP = '5840001122', telefon1 = %1, "
                                           "telefon2 = %2 WHERE klient_id IN "
                                           "(SELECT klient_id FROM MERWASTY WHERE merwast_id = 1)");
        const QString update = sql.arg(QString::fromUtf8(c.First), QString::fromUtf8(c.Second));
        f.Database->Execute(update, dao::dbFailOnError);
        const QList<reports::ReportRow> rows = reports::ReadRows(*f.Database, layout, FirstNumber());
        ASSERT_FALSE(rows.isEmpty());
        QStringList phones;
        for (const auto& block : layout.Blocks)
            if (block.Kind == reports::ReportLayout::Block::Type::Text) {
                const QString line = reports::ReportTemplate::Fill(block.Template, rows.first());
                if (line.contains(QStringLiteral("tel.:")))
                    phones << line;
            }
        EXPECT_EQ(phones, QStringList{QStringLiteral("NIP: 5840001122     ") + QString::fromUtf8(c.Phones)});
    }
}

TEST_F(PrintingTest, LabelsFourToAPage) {
    // Copies item '1' of contract 1 as a new item '5', giving the five items the page counts below
    // rely on.
    f.Database->Execute(QStringLiteral("INSERT INTO POZYCJE (merwast_id, typ_przedmiotu_id, ilosc, numer) "
                                       "SELECT merwast_id, typ_przedmiotu_id, 1, '5' FROM POZYCJE WHERE merwast_id = 1 "
                                       "AND numer = '1'"),
                        dao::dbFailOnError);
    reports.Label(false, 0, 0, 1, FirstNumber(), 6, QString(), 0, QStringLiteral("DrukarkaEtykiet"));
    EXPECT_EQ(PdfPages(reports.LastPdf()), 2); // five items
    reports.Report(false, 0, 0, 1, FirstNumber(), 8, QString(), 1);
    EXPECT_EQ(PdfPages(reports.LastPdf()), 5); // one 65 x 100 mm label each
}

TEST_F(PrintingTest, NothingForPrintoutZeroOrAnUnknownNumber) {
    reports.Report(false, 0, 0, 1, FirstNumber(), 0, QString(), 0);
    EXPECT_TRUE(reports.LastPdf().isEmpty());
    // The quote in this number checks that an unknown number, quote included, simply prints
    // nothing.
    reports.Report(false, 0, 0, 1, QStringLiteral("nie ma'takiej"), 1, QString(), 0);
    EXPECT_TRUE(reports.LastPdf().isEmpty());
}

TEST_F(PrintingTest, StockByTypeAsksItsParameters) {
    ui->InputAnswers = {QStringLiteral("O'Brien*"), QStringLiteral(""), QStringLiteral("1.1.2020"),
                        QStringLiteral("31.12.2020")};
    const auto asked = reports::AskParameters(*f.Database, 2);
    ASSERT_TRUE(asked);
    // The quote in the client answer is doubled, '*' is escaped as [*], and the whole pattern is
    // wrapped in '*' for LIKE. The empty second answer adds no condition. The "to" date 31.12.2020
    // becomes "< 2021-01-01", so the whole last day is included.
    EXPECT_EQ(asked->Condition.toStdString(), "klient_nip LIKE '*O''Brien[*]*' AND przyjecie_data >= #2020-01-01# AND "
                                              "przyjecie_data < #2021-01-01#");
    EXPECT_EQ(asked->Description.toStdString(), "klient: O'Brien*; data przyjęcia: od 01.01.2020 do 31.12.2020");
    // Cancelling the first box makes AskParameters give an empty result.
    ui->InputAnswers = {std::nullopt};
    EXPECT_FALSE(reports::AskParameters(*f.Database, 2));

    reports.Report(false, 0, 0, 2, QString(), 7, QString(), 0);
    EXPECT_EQ(PdfPages(reports.LastPdf()), 1);
}

// After a file written, a printout refused, cancelled or with nothing to print leaves the status bar
// without the earlier file's notice, which would read as this printout's.
TEST_F(PrintingTest, APrintoutNotMadeTakesTheLastFilesNoticeAway) {
    struct Case {
        const char* Name;
        std::function<void()> Print;
    };
    // Report(true) opens the report chooser first, which ChooseReport answers.
    const auto stock = [this] { reports.Report(true); };
    const Case cases[] = {
        {"a date refused",
         [&] {
             ChooseReport(StockReport);
             // The date is refused with a message, and the box asked again is then cancelled.
             ui->InputAnswers = {QString(), QString(), QStringLiteral("32.13.2026"), std::nullopt};
             stock();
             ASSERT_FALSE(ui->Messages.isEmpty());
             EXPECT_EQ(ui->Messages.last().Text, QStringLiteral("Niepoprawna data: 32.13.2026"));
         }},
        {"a parameter cancelled",
         [&] {
             ChooseReport(StockReport);
             ui->InputAnswers = {std::nullopt};
             stock();
         }},
        {"the chooser closed",
         [&] {
             ui->DialogHandlers.push_back([](QDialog&) { return int(QDialog::Rejected); });
             stock();
         }},
        {"Anuluj while printing",
         [&] {
             // The scripted UI cancels the progress at its first step.
             ui->CancelProgressAt.push_back(1);
             reports.Report(false, 0, 0, 1, FirstNumber(), 1, QString(), 0);
         }},
        {"no contract of the number", [&] { reports.Report(false, 0, 0, 1, QStringLiteral("9999/2099"), 1, QString(), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case first writes a contract so that the status bar holds a file notice. The
        // failing path must then clear that notice, write no new PDF and use up every queued
        // dialog handler.
        reports.Report(false, 0, 0, 1, FirstNumber(), 1, QString(), 0);
        ASSERT_FALSE(reports.LastPdf().isEmpty());
        ASSERT_EQ(ui->StatusBar, QStringLiteral("Wydruk zapisano w pliku ") + reports.LastPdf());
        const QStringList written = Pdfs();
        ui->Messages.clear();
        c.Print();
        EXPECT_EQ(ui->StatusBar, QString());
        EXPECT_EQ(Pdfs(), written);
        EXPECT_TRUE(ui->DialogHandlers.empty());
    }
}

// The stock report chosen in "Raporty": the client asked for heads the page whether or not any
// item answers it, so that an empty table is not read as an empty stock.
TEST_F(PrintingTest, TheStockReportPrintsItsParametersWithOrWithoutRows) {
    const QString nip = f.Scalar(QStringLiteral("SELECT NIP FROM KLIENCI WHERE NIP <> '' ORDER BY klient_id")).toString();
    ASSERT_FALSE(nip.isEmpty());
    const struct {
        QString Client;
        bool Rows;
    } cases[] = {{QStringLiteral("zzz"), false}, {nip.left(4), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Client.toStdString());
        ChooseReport(StockReport);
        ui->InputAnswers = {c.Client, QString(), QString(), QString()};
        reports.Report(true);
        ASSERT_FALSE(reports.LastPdf().isEmpty());
        const QStringList pages = PdfPageTexts(reports.LastPdf());
        ASSERT_EQ(pages.size(), 1);
        const QStringList lines = pages[0].split(u'\n', Qt::SkipEmptyParts);
        ASSERT_GE(lines.size(), 3) << pages[0].toStdString();
        // The first two lines are the report's title and the client asked for; more than three
        // lines appear only when items are printed.
        EXPECT_EQ(lines[0], QStringLiteral("Saldo ilości przedmiotów danego typu"));
        EXPECT_EQ(lines[1], QStringLiteral("klient: ") + c.Client);
        EXPECT_EQ(lines.size() > 3, c.Rows) << pages[0].toStdString();
    }
}

// A date the stock report's box cannot read is refused in that box: the message names the date, the
// box stays open with the date typed and the keys in it, the chooser stays open behind it, and the
// answers given before are kept: corrected, the report prints them all. Keys go through the window
// system to the real boxes.
TEST_F(PrintingTest, ARefusedDateKeepsTheChooserAndTheAnswers) {
    // Real input dialogs are shown, and keys reach them through the window system.
    ui->RealInputBoxes = true;
    // The box asking `prompt`, once it is the one open: `step` answers it.
    std::function<void(const QString&, std::function<void(QInputDialog&)>, int)> answer;
    // Each call polls every 10 ms, up to `tries` times, until the active modal widget is an input
    // box with this prompt and a focused text field, then runs `step`. The four calls poll at
    // once, and each waits for its own box. They capture `answer` by reference, so it must live
    // until Report returns.
    answer = [&answer](const QString& prompt, std::function<void(QInputDialog&)> step, int tries) {
        QTimer::singleShot(10, [&answer, prompt, step, tries] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            // Keys go to it only once it is active with the keys in its text.
            if (box && box->isActiveWindow() && box->labelText() == prompt && box->findChild<QLineEdit*>()->hasFocus())
                step(*box);
            else if (tries > 0)
                answer(prompt, step, tries - 1);
            else
                ADD_FAILURE() << "no box " << prompt.toStdString() << ", but "
                              << (box ? box->labelText().toStdString() : std::string("none"));
        });
    };
    QDialog* chooser = nullptr;
    bool refusedSeen = false;
    answer(QStringLiteral("klient:"), [](QInputDialog&) {
        keyboard::Type(QStringLiteral("abc"));
        keyboard::Press(Qt::Key_Return);
    }, 2000);
    answer(QStringLiteral("samochód:"), [](QInputDialog&) { keyboard::Press(Qt::Key_Return); }, 2000);
    // Typing 31.02.2026 is refused. Inside the same step the test checks the message, that the box
    // is still open with the typed text and focus, and that the chooser is still visible. It then
    // selects all with Ctrl+A and types a valid date.
    answer(QStringLiteral("data przyjęcia: od (dd.mm.rrrr)"), [&](QInputDialog& box) {
        keyboard::Type(QStringLiteral("31.02.2026"));
        keyboard::Press(Qt::Key_Return);
        refusedSeen = true;
        ASSERT_FALSE(ui->Messages.isEmpty());
        EXPECT_EQ(ui->Messages.last().Text, QStringLiteral("Niepoprawna data: 31.02.2026"));
        EXPECT_TRUE(box.isVisible());
        EXPECT_EQ(box.textValue(), QStringLiteral("31.02.2026"));
        EXPECT_EQ(QApplication::focusWidget(), box.findChild<QLineEdit*>());
        EXPECT_TRUE(chooser && chooser->isVisible());
        keyboard::Chord({Qt::Key_Control}, Qt::Key_A);
        keyboard::Type(QStringLiteral("1.02.2026"));
        keyboard::Press(Qt::Key_Return);
    }, 2000);
    answer(QStringLiteral("data przyjęcia: do (dd.mm.rrrr)"), [](QInputDialog&) { keyboard::Press(Qt::Key_Return); }, 2000);
    // The chooser handler remembers the dialog for the check above and runs exec, so the chooser
    // is a real modal window. Once it is active, a queued call selects the stock report and
    // presses Return.
    ui->DialogHandlers.push_back([&](QDialog& dialog) {
        chooser = &dialog;
        QTimer::singleShot(0, &dialog, [&dialog] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("lstRaporty"));
            for (QTreeWidgetItem* item = list->topLevelItem(0); item; item = list->itemBelow(item))
                if (item->text(0) == StockReport)
                    list->setCurrentItem(item);
            list->setFocus();
            keyboard::Press(Qt::Key_Return);
        });
        return dialog.exec();
    });
    reports.Report(true);
    EXPECT_TRUE(refusedSeen);
    // Input prompts are recorded in Messages as well, so counting a prompt's text shows how often
    // that box was asked.
    const auto asked = [this](const QString& prompt) {
        return std::count_if(ui->Messages.begin(), ui->Messages.end(), [&](const auto& m) { return m.Text == prompt; });
    };
    EXPECT_EQ(asked(QStringLiteral("klient:")), 1) << "an answer given is not asked again";
    EXPECT_EQ(asked(QStringLiteral("data przyjęcia: od (dd.mm.rrrr)")), 1);
    ASSERT_FALSE(reports.LastPdf().isEmpty());
    const QString page = Unbroken(PdfPageTexts(reports.LastPdf()).value(0));
    EXPECT_TRUE(page.contains(Unbroken(QStringLiteral("klient: abc")))) << page.toStdString();
    EXPECT_TRUE(page.contains(Unbroken(QStringLiteral("data przyjęcia: od 01.02.2026")))) << page.toStdString();
}

// Names and numbers as long as their fields allow are printed whole: a caption or paragraph wraps,
// a word longer than its line breaks within it, a label's text is set smaller to fit; none is cut.
TEST_F(PrintingTest, FieldsAsLongAsTheyMayBeArePrintedWhole) {
    QString spaced = QStringLiteral("Grzegorz Brzęczyszczykiewicz-Żółkiewski ");
    // The spaced name is doubled until it reaches 100 characters and then cut to exactly 100.
    // `word` is one unbroken word of 100 characters and `number` has 50 digits.
    while (spaced.size() < 100)
        spaced += spaced;
    spaced = spaced.left(100);
    const QString word = QString(QStringLiteral("Żółkiewski")).repeated(10);
    const QString number = QString(QStringLiteral("1234567890")).repeated(5);
    struct Case {
        const char* Name;
        QString Update;
        int Printout;
        QString Shown;
    };
    const QString contract = QStringLiteral("UPDATE MERWASTY SET %1 = '%2' WHERE merwast_id = 1");
    const QString client = QStringLiteral("UPDATE KLIENCI SET nazwa = '%1' WHERE klient_id IN "
                                          "(SELECT klient_id FROM MERWASTY WHERE merwast_id = 1)");
    const QString item = QStringLiteral("UPDATE POZYCJE SET numer = '%1' WHERE merwast_id = 1");
    const Case cases[] = {
        {"the receiving client's signature", contract.arg(QStringLiteral("przyjecie_klient"), spaced), 1,
         QStringLiteral("Oddający: ") + spaced},
        {"the employee's signature", contract.arg(QStringLiteral("przyjecie_pracownik"), spaced), 1,
         QStringLiteral("Przyjmujący: ") + spaced},
        {"a signature of one long word", contract.arg(QStringLiteral("przyjecie_klient"), word), 1,
         QStringLiteral("Oddający: ") + word},
        {"the client's paragraph", client.arg(word + word), 1, word + word},
        {"an item's number in the table", item.arg(number), 1, number},
        {"one long word on a small label", client.arg(word), 2, word},
        {"an item's number on a label 6,5 x 10", item.arg(number), 8, number},
    };
    // Updates are not undone between cases, so each case sets the field it checks before printing;
    // printouts 2 and 8 are labels.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        f.Database->Execute(c.Update, dao::dbFailOnError);
        reports.Report(false, 0, 0, 1, FirstNumber(), c.Printout, QString(), 0);
        ASSERT_FALSE(reports.LastPdf().isEmpty());
        const QStringList pages = PdfPageTexts(reports.LastPdf());
        ASSERT_FALSE(pages.isEmpty());
        EXPECT_TRUE(Unbroken(pages[0]).contains(Unbroken(c.Shown))) << pages[0].toStdString();
    }
}

TEST_F(PrintingTest, WithoutConnectionTheCallFails) {
    QZVReports unconnected;
    // A reports object never connected throws VbError instead of printing.
    EXPECT_THROW(unconnected.Report(false, 0, 0, 1, QStringLiteral("1"), 1, QString(), 0), vb::VbError);
}

TEST(ReportLayoutTest, UnreadableLayoutsNameTheirFault) {
    // Each broken layout must be refused with a VbError whose description contains the given
    // fragment.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"Kind=Document\nQuery=RAP_001", "brak wiersza Format=1"},
        {"Format=2\nQuery=X", "nieznana wersja formatu"},
        {"Format=1\nKind=Poster\nQuery=X", "niepoprawna wartość Poster"},
        {"Format=1\nQuery=X\nPage=A9", "niepoprawna wartość A9"},
        {"Format=1\nQuery=X\nText=C|B14", "oczekiwano Text="},
        {"Format=1\nQuery=X\nColor=red", "nieznany klucz Color"},
        {"Format=1\nKind=Labels", "brak wiersza Query="},
    };
    for (const auto& [text, fault] : cases) {
        SCOPED_TRACE(text);
        try {
            reports::ReportLayout::Parse(QString::fromUtf8(text), QStringLiteral("r.rpt"));
            ADD_FAILURE() << "read";
        } catch (const vb::VbError& e) {
            EXPECT_TRUE(e.Description().contains(QString::fromUtf8(fault))) << e.Description().toStdString();
        }
    }
    // A valid labels layout: the '#' line is skipped, Page=65x100 sets the page size in
    // millimetres, Across and Down give 6 labels, and B20 in the text line makes the block bold at
    // 20 points.
    const auto layout = reports::ReportLayout::Parse(
        QStringLiteral("# etykieta\nFormat=1\nKind=Labels\nQuery=RAP_001\nPage=65x100\nAcross=2\nDown=3\nText=C|B20|{merwast_numer}"),
        QStringLiteral("r.rpt"));
    EXPECT_EQ(layout.PageMm, QSizeF(65, 100));
    EXPECT_EQ(layout.Across * layout.Down, 6);
    ASSERT_EQ(layout.Blocks.size(), 1);
    EXPECT_TRUE(layout.Blocks[0].Bold);
    EXPECT_EQ(layout.Blocks[0].PointSize, 20);
}

TEST(ReportTemplateTest, ValuesAsAPrintoutShowsThem) {
    const reports::ReportRow row{{QStringLiteral("numer"), QStringLiteral("0001/2026")},
                                 {QStringLiteral("cena"), 12345.5},
                                 {QStringLiteral("ilosc"), 4.0},
                                 {QStringLiteral("data"), QStringLiteral("2026-03-02 00:00:00")},
                                 {QStringLiteral("czas"), QDateTime(QDate(2026, 3, 2), QTime(10, 30))},
                                 {QStringLiteral("pusty"), QVariant()}};
    // Field names match without regard to letter case, and a missing or Null field gives empty
    // text. {a|b} takes the first field that is not empty. Numbers are grouped by spaces with a
    // decimal comma. A text date at midnight shows the date only, while a date-time shows the time
    // as well.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"Umowa nr {numer}", "Umowa nr 0001/2026"},
        {"{cena:0.00} zł", "12 345,50 zł"},
        {"{ilosc} szt.", "4 szt."},
        {"{data}", "02.03.2026"},
        {"{czas} / {czas:date}", "02.03.2026 10:30 / 02.03.2026"},
        {"[{pusty}{brak}]", "[]"},
        {"{NUMER}", "0001/2026"},
        {"{pusty|numer}", "0001/2026"},
        {"{numer}{+, }{data}", "0001/2026, 02.03.2026"},
        {"{pusty}{+, }{data}", "02.03.2026"},
        {"{numer}{+, }{brak} szt.", "0001/2026 szt."},
        {"{pusty|numer}{+ - }{ilosc} szt.", "0001/2026 - 4 szt."},
        {"{numer}{+, }{pusty}{+ }{ilosc}", "0001/2026 4"},
        {"{pusty}{+, }{numer}{+ }{ilosc}", "0001/2026 4"},
        {"{numer}{+, }{ilosc}{+ }{brak}", "0001/2026, 4"},
        {"{pusty}{+, }{brak}{+ }{ilosc}", "4"},
        // Fixed text ends a run: a value before it does not call for the joiner after it.
        {"{numer} tel.: {pusty}{+, }{ilosc}", "0001/2026 tel.: 4"},
        {"{numer} tel.: {ilosc}{+, }{pusty}", "0001/2026 tel.: 4"},
        {"{numer} tel.: {ilosc}{+, }{cena:0.00}", "0001/2026 tel.: 4, 12 345,50"},
        {"{numer}{+, } / {ilosc}", "0001/2026 / 4"},
    };
    // Formatted numbers carry no-break spaces, which are turned into plain spaces before the
    // comparison.
    for (const auto& [tmpl, expected] : cases)
        EXPECT_EQ(reports::ReportTemplate::Fill(QString::fromUtf8(tmpl), row).replace(QChar(0xA0), u' ').toStdString(),
                  expected)
            << tmpl;
}

} // namespace
