// The linked-files dialog: listing, adding, deleting and opening the files of one contract.
#include "DemoProgram.h"

#include "deposits/dlgPliki.h"
#include "grid/CJanus.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEX.h"
#include "platform/navigator/XForm.h"
#include "support/StandInOpener.h"
#include "support/Keyboard.h"
#include "support/ModalAnswer.h"
#include "platform/gridex/GridEXTableView.h"

#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QPushButton>
#include <QTest>

using namespace forms;

namespace {

// Tests compare ui->Texts() against this description prompt to count how many times a description
// box was asked for.
const QString Prompt = QStringLiteral("Podaj opis dodawanego pliku.");

// Each test gets a logged-on demo program, a temporary folder for real files, and at most one
// dialog at a time.
class LinkedFiles : public DemoProgram {
protected:
    void SetUp() override {
        DemoProgram::SetUp();
        // The program is started and logged on before any dialog is built; the temporary folder
        // must exist because MakeFile writes into it.
        StartLoggedOn();
        ASSERT_TRUE(files.isValid());
    }

    // The dialog loaded for a contract, as its caller shows it.
    void Load(int merwastId, const QString& number = QStringLiteral("0001/2026")) {
        // Each call replaces the earlier dialog. merwastID and merwastNr are set before Form_Load
        // because loading reads them: the caption shows the number, and an id of 0 is refused.
        dialog = std::make_unique<dlgPliki>();
        dialog->merwastID = merwastId;
        dialog->merwastNr = number;
        dialog->Form_Load();
    }

    // A real file in a folder whose name holds an apostrophe.
    QString MakeFile(const QString& name) {
        // The apostrophe in the folder name, like those in file names such as "it's.jpg", checks
        // that paths reach the table and the opener unchanged.
        const QString folder = files.path() + QStringLiteral("/O'Brien's files");
        // mkpath also succeeds when the folder already exists, so several files in one test share
        // it.
        QDir().mkpath(folder);
        const QString path = folder + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte makes a real, non-empty file; the QFile closes it when it goes out of scope.
        file.write("x");
        return path;
    }

    // Adds a link through "Dodaj" with the file and the description answered.
    void Add(const QString& path, const std::optional<QString>& opis) {
        // The answers are queued in the order they are asked: first the file dialog takes the
        // path, then the description box takes opis, where std::nullopt answers as a cancelled
        // box.
        ui->FileAnswers.push_back(path);
        ui->InputAnswers.push_back(opis);
        dialog->cmdAdd->click();
    }

    // Reads the column from the grid's Janus rows in grid order, so it shows what the dialog
    // lists, not what the table holds.
    QStringList Listed(const char* key) const {
        QStringList values;
        for (const CRowPtr& row : dialog->Janus()->Rows)
            values << row->Fields.Item(QString::fromLatin1(key))->Value.toString();
        return values;
    }

    // Counts the table's rows directly, so it sees what was stored even where the grid is not
    // checked.
    int Links(int merwastId) const {
        return Count(QStringLiteral("SELECT count(*) FROM PLIKI WHERE merwast_id = %1").arg(merwastId));
    }

    QTemporaryDir files;
    std::unique_ptr<dlgPliki> dialog;
};

TEST_F(LinkedFiles, ListsTheContractsLinksInItsGrid) {
    Sql("INSERT INTO PLIKI (merwast_id, opis, sciezka) VALUES (2, 'zdjęcie', '/tmp/a.jpg')");
    Sql("INSERT INTO PLIKI (merwast_id, opis, sciezka) VALUES (2, 'faktura', '/tmp/b.pdf')");
    // This link belongs to contract 3, so loading contract 2 must leave it out.
    Sql("INSERT INTO PLIKI (merwast_id, opis, sciezka) VALUES (3, 'inny', '/tmp/c.pdf')");
    Load(2, QStringLiteral("0002/2026"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Pliki merwastu"));
    EXPECT_EQ(dialog->xfrmNull->Caption(), QStringLiteral("0002/2026"));
    gridex::GridEX* grid = dialog->jgPliki;
    // plik_id is loaded as a third column but hidden.
    ASSERT_EQ(grid->Columns().Count(), 3);
    EXPECT_FALSE(grid->Columns().Item(QStringLiteral("plik_id")).Visible());
    EXPECT_EQ(grid->Columns().Item(QStringLiteral("sciezka")).Caption(), QStringLiteral("ścieżka"));
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(Listed("opis"), QStringList({"zdjęcie", "faktura"}));
    EXPECT_EQ(Listed("sciezka"), QStringList({"/tmp/a.jpg", "/tmp/b.pdf"}));
    // With a contract set, all four buttons are enabled; without one only Close is.
    for (QPushButton* button : {dialog->cmdAdd, dialog->cmdDelete, dialog->cmdOpen, dialog->cmdExit})
        EXPECT_TRUE(button->isEnabled());
    // Loading a contract with links neither asks nor tells anything.
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
}

TEST_F(LinkedFiles, PathAndDescriptionWithApostrophesAreStoredAsTyped) {
    Load(1);
    const QString path = MakeFile(QStringLiteral("it's.jpg"));
    Add(path, QStringLiteral("zdjęcie 'przód'"));
    EXPECT_EQ(ui->FileRequests.size(), 1);
    EXPECT_TRUE(ui->FileRequests[0].InitDir.isEmpty());
    // The file request comes with no start folder and no preset file name.
    EXPECT_TRUE(ui->FileRequests[0].FileName.isEmpty());
    EXPECT_EQ(Listed("opis"), QStringList{"zdjęcie 'przód'"});
    EXPECT_EQ(Listed("sciezka"), QStringList{path});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT sciezka FROM PLIKI WHERE merwast_id = 1")).toString(), path);
    // Only the description prompt was shown, so nothing was refused.
    EXPECT_EQ(ui->Texts(), QStringList{Prompt});
}

TEST_F(LinkedFiles, CancelledDescriptionStoresTheLinkWithAnEmptyOne) {
    Load(1);
    // A cancelled description box still stores the link, with an empty description.
    Add(MakeFile(QStringLiteral("a.pdf")), std::nullopt);
    EXPECT_EQ(Links(1), 1);
    EXPECT_EQ(Listed("opis"), QStringList{QString()});
}

TEST_F(LinkedFiles, CancelledFileDialogAddsNothing) {
    Load(1);
    ui->FileAnswers.push_back(std::nullopt);
    dialog->cmdAdd->click();
    EXPECT_EQ(Links(1), 0);
    EXPECT_TRUE(ui->InputAnswers.empty());
    // No message at all: once the file dialog is cancelled, the description box is never shown.
    EXPECT_TRUE(ui->Messages.isEmpty());
}

// A description longer than its column is refused in its box, which stays open for correction; a
// path longer than its column is refused before any description is asked.
TEST_F(LinkedFiles, OverLongValuesAreRefusedNeverCut) {
    Load(1);
    const QString path = MakeFile(QStringLiteral("a.pdf"));
    // Two descriptions are queued for the same box: first 51 characters, which are refused, then
    // the 50 that Add queues, which fit the column.
    ui->InputAnswers.push_back(QString(51, u'o'));
    Add(path, QString(50, u'o'));
    EXPECT_EQ(ui->Texts(), QStringList({Prompt, "Opis pliku może mieć najwyżej 50 znaków."}));
    EXPECT_EQ(Links(1), 1);
    EXPECT_EQ(Listed("opis"), QStringList{QString(50, u'o')});

    // "/" plus 255 characters is 256, one over the limit the message names.
    ui->FileAnswers.push_back(QStringLiteral("/") + QString(255, u'p'));
    dialog->cmdAdd->click();
    EXPECT_EQ(ui->Texts().last(), QStringLiteral("Ścieżka pliku może mieć najwyżej 255 znaków."));
    EXPECT_EQ(ui->Texts().count(Prompt), 1); // no description asked for a path that cannot be stored
    // The count stays at the single link stored above.
    EXPECT_EQ(Links(1), 1);
}

// "Dodaj", a file chosen, a description of 60 characters typed and Enter: the refusal is told while
// the box stays open with the typed text and nothing is stored; corrected there, the link is stored
// with the file chosen at first.
TEST_F(LinkedFiles, ATooLongDescriptionIsKeptForCorrection) {
    Load(1);
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    const QString path = MakeFile(QStringLiteral("faktura.pdf"));
    // "opis " is 5 characters and 55 more make 60, which is 10 over the limit.
    const QString typed = QStringLiteral("opis ") + QString(55, u'x');
    // A real input box is shown instead of a queued answer, so the handler below has to drive it
    // with the keyboard.
    ui->RealInputBoxes = true;
    ui->FileAnswers.push_back(path);
    bool kept = false;
    // The handler runs while the box is modal, so the checks inside see its state before it
    // closes.
    testsupport::AnswerNextModal([&](QDialog& box) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        testsupport::keyboard::Type(typed);
        testsupport::keyboard::Press(Qt::Key_Return);
        EXPECT_EQ(ui->Texts().last(), QStringLiteral("Opis pliku może mieć najwyżej 50 znaków."));
        auto* input = qobject_cast<QInputDialog*>(&box);
        ASSERT_TRUE(input);
        kept = box.isVisible() && input->textValue() == typed;
        EXPECT_EQ(Links(1), 0);
        // Ten Backspaces bring the 60 characters down to 50, the same text as typed.left(50)
        // checked below.
        for (int i = 0; i < 10; ++i)
            testsupport::keyboard::Press(Qt::Key_Backspace);
        testsupport::keyboard::Press(Qt::Key_Return);
    });
    // The click returns only after the second Return has accepted the corrected box.
    dialog->cmdAdd->click();
    EXPECT_TRUE(kept);
    EXPECT_EQ(ui->Texts(), QStringList({Prompt, "Opis pliku może mieć najwyżej 50 znaków."}));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT opis FROM PLIKI WHERE merwast_id = 1")).toString(), typed.left(50));
    // The path chosen before the refusal is the one stored.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT sciezka FROM PLIKI WHERE merwast_id = 1")).toString(), path);
}

TEST_F(LinkedFiles, DeleteAsksAndRemovesOnlyTheLink) {
    const QString path = MakeFile(QStringLiteral("faktura.pdf"));
    Load(1);
    Add(path, QStringLiteral("faktura"));
    dialog->jgPliki->SetRow(1);
    ui->Messages.clear();
    // With the first answer No, the question is asked with Yes/No buttons and a question icon, and
    // the link stays.
    ui->MsgBoxAnswers = {vbNo};
    dialog->cmdDelete->click();
    ASSERT_EQ(ui->Texts(), QStringList{"Czy jesteś pewien, że chcesz usunąć powiązanie z plikiem: faktura"});
    EXPECT_EQ(ui->Messages[0].Buttons(), vbYesNo);
    EXPECT_EQ(ui->Messages[0].Icon(), vbQuestion);
    EXPECT_EQ(Links(1), 1);

    dialog->jgPliki->SetRow(1);
    // With Yes, both the table row and the grid row are gone.
    ui->MsgBoxAnswers = {vbYes};
    dialog->cmdDelete->click();
    EXPECT_EQ(Links(1), 0);
    EXPECT_EQ(dialog->jgPliki->RowCount(), 0);
    // Only the link is removed; the file on disk is left in place.
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(LinkedFiles, DeleteWithoutARowAsksNothing) {
    Load(1);
    // With no row in the grid, delete asks nothing.
    dialog->cmdDelete->click();
    EXPECT_TRUE(ui->Messages.isEmpty());
}

TEST_F(LinkedFiles, OpenHandsAnExistingFileToTheDesktop) {
    const QString path = MakeFile(QStringLiteral("it's.jpg"));
    Load(1);
    Add(path, QStringLiteral("zdjęcie"));
    dialog->jgPliki->SetRow(1);
    dialog->cmdOpen->click();
    // OpenedDocuments records the path handed to the desktop, apostrophe included.
    EXPECT_EQ(ui->OpenedDocuments, QStringList{path});
    // Opening tells nothing beyond the prompt from the earlier Add.
    EXPECT_EQ(ui->Texts(), QStringList{Prompt});
}

// A file no program opens is told naming it: when the opener cannot start, when it tells so a
// moment later, and when it tells so after a while, the dialog perhaps closed by then.
TEST_F(LinkedFiles, AFileNoProgramOpensIsToldNamingIt) {
    const QString path = MakeFile(QStringLiteral("plan.xyz"));
    const QString told = QStringLiteral("Nie można otworzyć pliku %1: nie znaleziono programu, który może go otworzyć.").arg(path);
    Load(1);
    Add(path, QStringLiteral("plan"));
    dialog->jgPliki->SetRow(1);
    ui->Messages.clear();

    // The opener fails to start, so the message comes before the click returns.
    ui->OpenDocumentResult = false;
    dialog->cmdOpen->click();
    EXPECT_EQ(ui->Texts(), QStringList{told});

    // From here the open goes through the StandInOpener, which reports that it cannot open the
    // file either at once or only after LetGo.
    ui->DesktopOpener = true;
    for (const bool atOnce : {true, false}) {
        SCOPED_TRACE(atOnce ? "told at once" : "told later");
        StandInOpener opener(3, atOnce);
        ui->Messages.clear();
        dialog->cmdOpen->click();
        if (!atOnce) {
            EXPECT_TRUE(ui->Messages.isEmpty());
            // In the later case nothing has been told when the click returns, and the dialog is
            // destroyed before the opener reports, so the message must still arrive without its
            // dialog.
            dialog.reset();
            opener.LetGo();
        }
        // The message comes asynchronously, so the test waits for it, up to ten seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ui->Messages.isEmpty(); }, 10000));
        EXPECT_EQ(ui->Texts(), QStringList{told});
        EXPECT_EQ(ui->Messages[0].Icon(), vbExclamation);
    }
}

TEST_F(LinkedFiles, OpenRefusesWhatIsNoExistingFile) {
    const QString missing = files.path() + QStringLiteral("/gone.pdf");
    Sql(QStringLiteral("INSERT INTO PLIKI (merwast_id, opis, sciezka) VALUES (1, 'a', '%1')").arg(missing));
    Sql(QStringLiteral("INSERT INTO PLIKI (merwast_id, opis, sciezka) VALUES (1, 'b', '%1')").arg(files.path()));
    Sql("INSERT INTO PLIKI (merwast_id, opis, sciezka) VALUES (1, 'c', 'relative.pdf')");
    // The four rows are a missing file, a folder, a relative path and an empty path. The first
    // three are each refused with a critical message; the empty path opens nothing and tells
    // nothing, so the message count stays at 3.
    Sql("INSERT INTO PLIKI (merwast_id, opis, sciezka) VALUES (1, 'd', '')");
    Load(1);
    for (int row = 1; row <= 3; ++row) {
        dialog->jgPliki->SetRow(row);
        dialog->cmdOpen->click();
    }
    EXPECT_EQ(ui->Texts(), QStringList(3, QStringLiteral("Nie znalazłem pliku o podanej ścieżce!")));
    EXPECT_EQ(ui->Messages[0].Icon(), vbCritical);
    dialog->jgPliki->SetRow(4);
    dialog->cmdOpen->click();
    EXPECT_EQ(ui->Messages.size(), 3);
    EXPECT_TRUE(ui->OpenedDocuments.isEmpty());
}

TEST_F(LinkedFiles, WithoutAContractOnlyCloseWorks) {
    // Id 0 means no contract: a critical message is shown at load, the grid stays empty and only
    // Close stays enabled.
    Load(0, QString());
    ASSERT_EQ(ui->Texts(), QStringList{"Nie określono merwastu!"});
    EXPECT_EQ(ui->Messages[0].Icon(), vbCritical);
    EXPECT_EQ(dialog->jgPliki->RowCount(), 0);
    EXPECT_FALSE(dialog->cmdAdd->isEnabled());
    EXPECT_FALSE(dialog->cmdDelete->isEnabled());
    EXPECT_FALSE(dialog->cmdOpen->isEnabled());
    EXPECT_TRUE(dialog->cmdExit->isEnabled());
}

TEST_F(LinkedFiles, ShownModallyItListsAndClosesByItsButton) {
    Sql("INSERT INTO PLIKI (merwast_id, opis, sciezka) VALUES (4, 'zdjęcie', '/tmp/a.jpg')");
    dlgPliki shown;
    shown.merwastID = 4;
    shown.merwastNr = QStringLiteral("0004/2026");
    int rows = -1;
    // The handler stands in for the modal loop: it reads the row count, then closes the dialog
    // with its own Close button.
    ui->DialogHandlers.push_back([&](QDialog& d) {
        auto& files = static_cast<dlgPliki&>(d);
        rows = files.jgPliki->RowCount();
        files.cmdExit->click();
        return static_cast<int>(QDialog::Rejected);
    });
    shown.ShowModal();
    EXPECT_EQ(rows, 1);
    // The handler was used up, so the dialog was shown exactly once.
    EXPECT_TRUE(ui->DialogHandlers.empty());
}

// Enter in the list opens nothing: "Otwórz" is no default button. Enter on "Otwórz" itself, with
// the focus on it, opens the file as a click does.
TEST_F(LinkedFiles, EnterOpensAFileOnlyOnTheOpenButton) {
    const QString path = MakeFile(QStringLiteral("umowa.pdf"));
    Load(1);
    Add(path, QStringLiteral("skan"));
    dialog->jgPliki->SetRow(1);
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    dialog->jgPliki->Table().setFocus();
    ASSERT_TRUE(dialog->jgPliki->Table().hasFocus());
    // Enter in the grid opens nothing and leaves the dialog open, because "Otwórz" is not a
    // default button.
    testsupport::keyboard::Press(Qt::Key_Return);
    EXPECT_TRUE(ui->OpenedDocuments.isEmpty());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->cmdOpen->isDefault());
    dialog->cmdOpen->setFocus();
    // With the focus on the button, Enter acts as a click and hands the file to the desktop, and
    // the dialog stays open.
    testsupport::keyboard::Press(Qt::Key_Return);
    EXPECT_EQ(ui->OpenedDocuments, QStringList{path});
    EXPECT_TRUE(dialog->isVisible());
}

} // namespace
