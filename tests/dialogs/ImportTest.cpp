/*
 * Tests of the import dialog that reads item types from a semicolon-separated text file. Each test
 * writes bytes to a new numbered file, puts its path in the path box and clicks the read button.
 * It then checks the rows of the dialog's list through Row and Status, the messages recorded by
 * the fake ui, and the number of item types in the database. Saving leaves the write pending: the
 * confirm button keeps it, while the cancel button, another save, closing or destroying the dialog
 * withdraws it. Message boxes and file dialogs are answered from the queues MsgBoxAnswers and
 * FileAnswers.
 */
#include "dialogs/dlgImport.h"
#include "grid/CJanus.h"
#include "grid/JanusFixture.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXTableView.h"
#include "support/FileLocks.h"
#include "support/Keyboard.h"
#include "support/RawSqlite.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <sqlite3.h>

namespace {

// The information message every successful read shows; the tests compare it word for word.
const QString ReadNotice = QStringLiteral(
    "Ta funkcja jedynie wczytuje dane z pliku tekstowego to listy poniżej. Nie spowoduje to żadnych zmian w bazie "
    "danych. Aby zapisać na stałe dane do bazy danych użyj kolejnego przycisku.");
// Tail appended to every write summary, so an expected summary is its head followed by this text.
const QString AfterWrite = QStringLiteral(
    "\r\n\r\n Aby zatwierdzić zapis naciśnij przycisk [Zatwierdź] \r\n\r\n Jeżeli jednak niektóre wiersze nie zostały "
    "poprawnie zapisane możesz wycofać zapis naciskając [Anuluj], poprawić plik i uruchomić tę funkcję ponownie.");
// Shown each time a pending write is withdrawn, whether by the cancel button, a second save,
// closing or destroying the dialog.
const QString Withdrawn = QStringLiteral("Poprzedni zapis został anulowany");

// The import dialog over the demo database, which is the program-wide database here.
class Import : public JanusTest {
protected:
    // The program-wide handles are set before the dialog is created, and the dialog is made last,
    // after the database has been trimmed.
    void SetUp() override {
        JanusTest::SetUp();
        MainModule::dbMain = Database;
        MainModule::wsMain = Workspace;
        // Only types no position refers to are removed. The subquery drops NULL ids because, in
        // SQL, NOT IN against a list holding a NULL matches no row, which would delete nothing.
        Execute(QStringLiteral("DELETE FROM TYPY_PRZEDMIOTOW WHERE typ_przedmiotu_id NOT IN (SELECT typ_przedmiotu_id FROM "
                               "POZYCJE WHERE typ_przedmiotu_id IS NOT NULL)"));
        // Baseline for every type count below: a save of n correct rows is expected to give
        // typesBefore + n.
        typesBefore = Types();
        dialog = std::make_unique<dlgImport>();
    }
    void TearDown() override {
        // The dialog goes first: destroying it can withdraw a pending write and show a message,
        // which needs the database and ui of the base fixture still alive.
        dialog.reset();
        JanusTest::TearDown();
    }

    // Finds a named child of the dialog, a button unless another type is given; a missing name
    // fails the test with that name and returns null.
    template <typename T = QPushButton> T* Child(const char* name) {
        T* child = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(child) << name;
        return child;
    }

    QString File(const QByteArray& bytes) {
        // The counter is incremented before use, so the files are plik1.csv, plik2.csv and so on,
        // and a later read never reuses an earlier file.
        const QString path = Dir.filePath(QStringLiteral("plik%1.csv").arg(++files));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The bytes are written raw, with no encoding, so each test controls the exact byte layout
        // the dialog decodes.
        file.write(bytes);
        return path;
    }

    // Replaces the path, sets the heading box and reads. Each call reads only the new file;
    // whether earlier rows stay is up to the dialog.
    void Read(const QByteArray& bytes, bool heading = false) {
        Child<QLineEdit>("txtFile")->setText(File(bytes));
        Child<QCheckBox>("chkNaglowek")->setChecked(heading);
        Child("cmdPobierz")->click();
    }

    // A row's fields by column key; "-" for a field the row does not hold.
    QStringList Row(int i) {
        // Rows are numbered from 1, as the tests call Row(1) for the first line read.
        QStringList values;
        const CFields& fields = dialog->ClassJanus()->Rows.Item(i)->Fields;
        // "status" is the last key, so Status reads the last entry of the returned list.
        for (const char* key : {"typ", "rozmiar", "producent", "model", "samochod_model", "uwagi", "status"}) {
            QString value = QStringLiteral("-");
            // Linear search by name; a line with too few fields lacks some names, and those keys
            // keep the "-" placeholder.
            for (const CFieldPtr& f : fields)
                if (f->Name == QLatin1String(key))
                    value = f->Value.toString();
            values << value;
        }
        return values;
    }
    QString Status(int i) { return Row(i).last(); }
    // Counts the rows of the dialog's own list, not rows in the database.
    int Rows() const { return dialog->ClassJanus()->Rows.Count(); }
    // Counts every type in the table, so it is compared with typesBefore plus the rows a save
    // should have written.
    int Types() const { return Scalar(QStringLiteral("SELECT COUNT(*) FROM TYPY_PRZEDMIOTOW")).toInt(); }
    // Visibility is tested with isHidden, so the result does not depend on the dialog being shown.
    bool Shown(const char* button) { return !Child(button)->isHidden(); }

    // Created in SetUp and destroyed in TearDown or earlier by reset, which is how tests simulate
    // unloading the dialog.
    std::unique_ptr<dlgImport> dialog;
    int typesBefore = 0;
    // Counter behind the file names made by File.
    int files = 0;
};

TEST_F(Import, TheDialogAsLoaded) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Import"));
    // The default path is import.csv in the fixture's directory, and the path box only accepts
    // text from the file request.
    EXPECT_EQ(Child<QLineEdit>("txtFile")->text(), Dir.filePath(QStringLiteral("import.csv")));
    EXPECT_TRUE(Child<QLineEdit>("txtFile")->isReadOnly());
    EXPECT_EQ(Child("cmdFile")->toolTip(), QStringLiteral("Wybiera wiersz z listy (F12)"));
    EXPECT_EQ(Child("cmdExit")->toolTip(), QStringLiteral("Anulacja (esc)"));
    EXPECT_FALSE(Shown("cmdZatwierdz"));
    EXPECT_FALSE(Shown("cmdAnuluj"));
    EXPECT_TRUE(Shown("cmdUsun"));

    // The queued answer is consumed by the single file request the click makes; its path then
    // fills the box.
    ui->FileAnswers.push_back(QStringLiteral("/dane/typy.csv"));
    Child("cmdFile")->click();
    ASSERT_EQ(ui->FileRequests.size(), 1);
    EXPECT_EQ(ui->FileRequests[0].Title, QStringLiteral("Wskaż plik z bazą przedmiotów"));
    EXPECT_EQ(ui->FileRequests[0].Filter, QStringLiteral("Format bazy danych przedmiotów (*.csv) | *.csv"));
    EXPECT_EQ(ui->FileRequests[0].DefaultExt, QStringLiteral(".csv"));
    EXPECT_EQ(Child<QLineEdit>("txtFile")->text(), QStringLiteral("/dane/typy.csv"));

    // Nothing exists at that path, so reading reports a critical message and nothing else.
    Child("cmdPobierz")->click();
    EXPECT_EQ(ui->Texts(), QStringList{QStringLiteral("Nie znalazłem pliku o podanej ścieżce!")});
    EXPECT_EQ(ui->Messages[0].Icon(), forms::vbCritical);
}

TEST_F(Import, LinesBecomeRowsWithTheirStatusesAndTheCorrectOnesAreWritten) {
    // Nine lines cover a full line, a missing final semicolon, an empty remark, an empty type, an
    // empty producer, five fields, an empty line, eight fields and an apostrophe.
    Read("a;b;c;d;e;f;\r\n"
         "a;b;c;d;e;f\r\n"
         "a;b;c;d;e;;\r\n"
         ";b;c;d;e;f;\r\n"
         "a;b;;d;e;f;\r\n"
         "a;b;c;d;e\r\n"
         "\r\n"
         "a;b;c;d;e;f;g;h\r\n"
         "it's;b;c;d;e;f;\r\n");
    // Reading alone shows only the notice, with an information icon; nothing is written yet.
    EXPECT_EQ(ui->Texts(), QStringList{ReadNotice});
    EXPECT_EQ(ui->Messages[0].Icon(), forms::vbInformation);
    ASSERT_EQ(Rows(), 9);
    const QString ok = QStringLiteral("#POPRAWNE"), warn = QStringLiteral("#Ostrzeżenie"), bad = QStringLiteral("#niepoprawne");
    // An empty remark or producer gives a warning, while an empty type is still correct. Too few
    // fields, including the empty line, is incorrect. Fields past the sixth are ignored, so eight
    // fields are correct.
    const QList<QStringList> expected = {
        {"a", "b", "c", "d", "e", "f", ok},       {"a", "b", "c", "d", "e", "f", ok},
        {"a", "b", "c", "d", "e", "", warn},      {"", "b", "c", "d", "e", "f", ok},
        {"a", "b", "", "d", "e", "f", warn},      {"a", "b", "c", "d", "-", "-", bad},
        {"-", "-", "-", "-", "-", "-", bad},      {"a", "b", "c", "d", "e", "f", ok},
        {"it's", "b", "c", "d", "e", "f", ok},
    };
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(Row(i), expected[i - 1]) << "line " << i;

    // Only correct rows are written: the 1st, 2nd, 4th, 8th and 9th lines get the stored status,
    // and the rest are skipped.
    Child("cmdSave")->click();
    EXPECT_EQ(ui->Texts().last(), QStringLiteral("Dane zostały zapisane do bazy. ") + AfterWrite);
    EXPECT_EQ(ui->Messages.last().Icon(), forms::vbExclamation);
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(Status(i), expected[i - 1].last() == ok ? QStringLiteral("#ZAPIS POPRAWNY") : QStringLiteral("#POMINIĘTY"))
            << "line " << i;
    // The five correct rows give typesBefore + 5.
    EXPECT_EQ(Types(), typesBefore + 5);
    // While the write is pending, the confirm and cancel buttons show and the delete-unused button
    // hides.
    EXPECT_TRUE(Shown("cmdZatwierdz"));
    EXPECT_TRUE(Shown("cmdAnuluj"));
    EXPECT_FALSE(Shown("cmdUsun"));

    // Two Yes answers are queued, one for each confirm click; the second click finds nothing
    // pending.
    ui->MsgBoxAnswers = {forms::vbYes, forms::vbYes};
    Child("cmdZatwierdz")->click();
    EXPECT_EQ(ui->Messages.last().Text, QStringLiteral("Czy jesteś pewien, że chcesz zatwierdzić wprowadzenie nowych danych?"));
    EXPECT_EQ(ui->Messages.last().Style, forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2);
    EXPECT_FALSE(dialog->WritePending());
    Child("cmdZatwierdz")->click(); // a second Yes changes nothing
    const int messages = ui->Messages.size();
    // Destroying the dialog after a confirmation shows no withdrawal message and leaves no open
    // transaction.
    dialog.reset();
    EXPECT_EQ(ui->Messages.size(), messages); // nothing to withdraw
    EXPECT_EQ(Workspace->TransactionLevel(), 0);
    EXPECT_EQ(Types(), typesBefore + 5);
    // The apostrophe is doubled on the way into SQL, so the type is stored exactly as it was read.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TYPY_PRZEDMIOTOW WHERE typ = 'it''s'")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TYPY_PRZEDMIOTOW WHERE typ = '' AND uwagi = 'f'")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TYPY_PRZEDMIOTOW WHERE typ = 'a' AND uwagi = 'f'")).toInt(), 3);
}

// A spreadsheet ends a line without the last ";" and saves UTF-8 on Linux: the rest of the line is
// the remark (only an empty rest is "#BRAK", written empty), and the Polish letters survive.
TEST_F(Import, TheLastFieldWithoutItsSemicolonAndUtf8Files) {
    // Each case is read, saved and confirmed on its own, and Stored is compared with the remark of
    // the type with the highest id.
    const struct {
        QByteArray Bytes;
        QStringList Row;
        const char* Stored; // the remark stored for the type
    } cases[] = {
        {"a;b;c;d;e;uwaga z arkusza\r\n", {"a", "b", "c", "d", "e", "uwaga z arkusza", "#POPRAWNE"}, "uwaga z arkusza"},
        {"a;b;c;d;e;\r\n", {"a", "b", "c", "d", "e", "#BRAK", "#POPRAWNE"}, ""},
        {"\xEF\xBB\xBFzimowa;135/70R13;D\xC4\x99" "bica;Navigator;osobowy;\xC5\x81\xC3\xB3" "d\xC5\xBA\n",
         {"zimowa", "135/70R13", "Dębica", "Navigator", "osobowy", "Łódź", "#POPRAWNE"}, "Łódź"},
        {"letnia;175/65R14;\xC5\x9A" "wi\xC4\x85tek;Kormoran;dostawczy;\xC5\xBC\xC3\xB3\xC5\x82ty;\n",
         {"letnia", "175/65R14", "Świątek", "Kormoran", "dostawczy", "żółty", "#POPRAWNE"}, "żółty"},
        {"zimowa;155R13;D\xEA" "bica;Frigo;osobowy;\xA3\xF3" "d\x9F\n",
         {"zimowa", "155R13", "Dębica", "Frigo", "osobowy", "Łódź", "#POPRAWNE"}, "Łódź"},
    };
    // Two of the expected rows name this producer, so a correct decoding of both adds exactly 2.
    const auto debica = [&] {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM TYPY_PRZEDMIOTOW WHERE producent = 'Dębica'")).toInt();
    };
    const int debicaBefore = debica();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Row.join(u'|').toStdString());
        Read(c.Bytes);
        ASSERT_EQ(Rows(), 1);
        EXPECT_EQ(Row(1), c.Row);
        Child("cmdSave")->click();
        EXPECT_EQ(Status(1), QStringLiteral("#ZAPIS POPRAWNY"));
        // One Yes per case, since each case confirms before the next read.
        ui->MsgBoxAnswers = {forms::vbYes};
        Child("cmdZatwierdz")->click();
        EXPECT_EQ(Scalar(QStringLiteral("SELECT uwagi FROM TYPY_PRZEDMIOTOW WHERE typ_przedmiotu_id = (SELECT "
                                        "max(typ_przedmiotu_id) FROM TYPY_PRZEDMIOTOW)"))
                      .toString(),
                  QString::fromUtf8(c.Stored));
    }
    EXPECT_EQ(debica(), debicaBefore + 2);
}

// A write that stored no row does not say that the data were written.
TEST_F(Import, AWriteThatStoredNoRowSaysSo) {
    // Neither case stores a row. The first has a warning row and an incorrect one, and neither is
    // written. In the second, a 300-character type fails in the database, so the head adds its
    // error count.
    const struct {
        QByteArray Bytes;
        const char* Head;
    } cases[] = {
        {"a;b;;d;e;f;\r\na;b;c;d\r\n", "Żaden wiersz nie został zapisany do bazy."},
        {QByteArray(300, 'x') + ";b;c;d;e;f;\r\n", "Żaden wiersz nie został zapisany do bazy. Liczba wierszy z błędem: 1."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Head);
        Read(c.Bytes);
        Child("cmdSave")->click();
        EXPECT_EQ(ui->Texts().last(), QString::fromUtf8(c.Head) + AfterWrite);
        EXPECT_EQ(ui->Messages.last().Icon(), forms::vbExclamation);
        // Nothing written in either case, so the count stays at the baseline.
        EXPECT_EQ(Types(), typesBefore);
    }
}

TEST_F(Import, PolishLettersInWindows1250AndLinesEndedByLineFeedOnly) {
    // Lines end with a line feed only, and the expected rows show what the bytes must read as; an
    // empty remark again gives a warning.
    Read("zimowa;135/70R13;D\xEA" "bica;Navigator;osobowy;\xA3\xF3" "d\xBF;\n"
         "letnia;175/65R14;\x8C" "wi\xB9tek;Kormoran;dostawczy;;\n",
         false);
    ASSERT_EQ(Rows(), 2);
    EXPECT_EQ(Row(1), (QStringList{"zimowa", "135/70R13", "Dębica", "Navigator", "osobowy", "Łódż", "#POPRAWNE"}));
    EXPECT_EQ(Row(2), (QStringList{"letnia", "175/65R14", "Świątek", "Kormoran", "dostawczy", "", "#Ostrzeżenie"}));

    // A heading line is dropped; lines may end at CR alone.
    Read("typ;rozmiar;producent;model;samochod;uwagi;\rx;y;z;v;w;u;\r", true);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Row(1).first(), QStringLiteral("x"));

    // The heading box on an empty file: reading past its end is reported.
    ui->Messages.clear();
    // With the heading box checked on an empty file, reading the heading runs past the end; the
    // error is the second of two messages.
    Read(QByteArray(), true);
    ASSERT_EQ(ui->Messages.size(), 2);
    EXPECT_TRUE(ui->Messages[1].Text.startsWith(
        QStringLiteral("Wystąpił nieoczekiwany błąd w module : dlgImport\r\nInput past end of file")))
        << ui->Messages[1].Text.toStdString();
    EXPECT_EQ(ui->Messages[1].Icon(), forms::vbCritical);
}

TEST_F(Import, APendingWriteIsWithdrawnByCancelAWriteAgainOrClosing) {
    // Two correct rows are saved, then withdrawn by the cancel button, so the count goes from +2
    // back to the baseline.
    Read("a;b;c;d;e;f;\r\ng;h;i;j;k;l;\r\n");
    Child("cmdSave")->click();
    EXPECT_EQ(Types(), typesBefore + 2);
    Child("cmdAnuluj")->click();
    EXPECT_EQ(ui->Texts().last(), Withdrawn);
    EXPECT_EQ(ui->Messages.last().Icon(), forms::vbExclamation);
    EXPECT_EQ(Types(), typesBefore);
    EXPECT_FALSE(Shown("cmdZatwierdz"));
    EXPECT_TRUE(Shown("cmdUsun"));

    // The statuses stay: a second write skips every row.
    Child("cmdSave")->click();
    EXPECT_EQ(Status(1), QStringLiteral("#POMINIĘTY"));
    Read("a;b;c;d;e;f;\r\n");
    // One row is saved, and the save below first withdraws that write, then skips the row now
    // marked as stored; the two messages are the withdrawal and the summary.
    Child("cmdSave")->click();
    ui->Messages.clear();
    Child("cmdSave")->click();
    ASSERT_EQ(ui->Messages.size(), 2);
    EXPECT_EQ(ui->Messages[0].Text, Withdrawn);
    EXPECT_EQ(Status(1), QStringLiteral("#POMINIĘTY"));
    EXPECT_EQ(Types(), typesBefore);

    // Closing with a write pending withdraws it.
    Read("a;b;c;d;e;f;\r\n");
    Child("cmdSave")->click();
    EXPECT_EQ(Types(), typesBefore + 1);
    // Closing with a write pending withdraws it.
    dialog->close();
    EXPECT_EQ(ui->Texts().last(), Withdrawn);
    EXPECT_EQ(Types(), typesBefore);

    // So does unloading the dialog after "Wyjście" (what the dispatcher does).
    Read("a;b;c;d;e;f;\r\n");
    Child("cmdSave")->click();
    // The exit click alone leaves the write pending (+1); only destroying the dialog withdraws it,
    // with one message and no transaction left open.
    Child("cmdExit")->click();
    EXPECT_EQ(Types(), typesBefore + 1);
    ui->Messages.clear();
    dialog.reset();
    EXPECT_EQ(ui->Texts(), QStringList{Withdrawn});
    EXPECT_EQ(Types(), typesBefore);
    EXPECT_EQ(Workspace->TransactionLevel(), 0);
}

// The list read, Tab into it: every key of Tab leaves it, forward to "Zapisz do bazy danych", backward
// to "Pobierz", on the row and cell it was on.
TEST_F(Import, EveryTabKeyLeavesTheList) {
    // Backtab is the key Qt reports for Shift+Tab. The Ctrl variants are included because a grid
    // could use them to move between its own cells.
    const struct {
        const char* name;
        std::vector<Qt::Key> held;
        Qt::Key key;
        const char* reached;
    } keys[] = {
        {"Tab", {}, Qt::Key_Tab, "cmdSave"},
        {"Shift+Tab", {Qt::Key_Shift}, Qt::Key_Backtab, "cmdPobierz"},
        {"Ctrl+Tab", {Qt::Key_Control}, Qt::Key_Tab, "cmdSave"},
        {"Ctrl+Shift+Tab", {Qt::Key_Control, Qt::Key_Shift}, Qt::Key_Backtab, "cmdPobierz"},
    };
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    Read("a;b;c;d;e;f;\r\ng;h;i;j;k;l;\r\n");
    auto* list = Child<gridex::GridEX>("jgImport");
    ASSERT_EQ(list->RowCount(), 2);
    for (const auto& key : keys) {
        SCOPED_TRACE(key.name);
        // Each chord starts from the list, reached by Tab from the read button, and the row and
        // cell are recorded so the chord is seen not to move them.
        Child("cmdPobierz")->setFocus(Qt::TabFocusReason);
        testsupport::keyboard::Press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), &list->Table());
        const int row = list->Row(), col = list->Col();
        testsupport::keyboard::Chord(key.held, key.key);
        QWidget* focus = QApplication::focusWidget();
        // "none" stands in the comparison when no widget has focus.
        EXPECT_EQ(focus ? focus->objectName().toStdString() : "none", key.reached);
        EXPECT_EQ(list->Row(), row);
        EXPECT_EQ(list->Col(), col);
    }
}

TEST_F(Import, ARowTooLongForItsColumnFailsAloneAndTheMessageCountsIt) {
    // The middle line's 300-character type is too long for its column, so it fails in the database
    // while the lines around it are stored.
    Read("a;b;c;d;e;f;\r\n" + QByteArray(300, 'x') + ";b;c;d;e;f;\r\ng;h;i;j;k;l;\r\n");
    Child("cmdSave")->click();
    EXPECT_EQ(Status(1), QStringLiteral("#ZAPIS POPRAWNY"));
    // The failed row's status carries the database error text after #BŁĄD:, and the summary counts
    // 2 stored and 1 failed.
    EXPECT_EQ(Status(2), QStringLiteral("#BŁĄD:Pole jest za małe, aby przyjąć ilość danych, którą próbujesz dodać. "
                                        "Spróbuj wstawić lub wkleić mniejszą ilość danych."));
    EXPECT_EQ(Status(3), QStringLiteral("#ZAPIS POPRAWNY"));
    EXPECT_EQ(ui->Texts().last(),
              QStringLiteral("Nie wszystkie dane zostały zapisane do bazy. Liczba zapisanych wierszy: 2. Liczba "
                             "wierszy z błędem: 1.") +
                  AfterWrite);
    EXPECT_EQ(Types(), typesBefore + 2);
}

TEST_F(Import, DeletingUnusedTypesKeepsEveryTypeAStoredItemUses) {
    // Four new unused types: +4 over the baseline.
    for (const char* t : {"A", "B", "C", "D"})
        Execute(QStringLiteral("INSERT INTO TYPY_PRZEDMIOTOW (typ) VALUES ('%1')").arg(QString::fromLatin1(t)));
    const QString idOf = QStringLiteral("(SELECT typ_przedmiotu_id FROM TYPY_PRZEDMIOTOW WHERE typ = '%1')");
    const int positions = Scalar(QStringLiteral("SELECT COUNT(*) FROM POZYCJE")).toInt();
    // At least three positions are needed: the first is set to B, the second to NULL, and at least
    // one more stays on A.
    ASSERT_GE(positions, 3);
    const int first = Scalar(QStringLiteral("SELECT MIN(pozycja_id) FROM POZYCJE")).toInt();
    // Every position is moved to A, so the types that were in use at SetUp stop being used and are
    // deleted too, which leaves exactly A and B.
    Execute(QStringLiteral("UPDATE POZYCJE SET typ_przedmiotu_id = %1").arg(idOf.arg(QStringLiteral("A"))));
    Execute(QStringLiteral("UPDATE POZYCJE SET typ_przedmiotu_id = %1 WHERE pozycja_id = %2").arg(idOf.arg(QStringLiteral("B"))).arg(first));
    // An item without a type protects no type.
    const int second = Scalar(QStringLiteral("SELECT MIN(pozycja_id) FROM POZYCJE WHERE pozycja_id > %1").arg(first)).toInt();
    Execute(QStringLiteral("UPDATE POZYCJE SET typ_przedmiotu_id = Null WHERE pozycja_id = %1").arg(second));

    // Answering No deletes nothing, so all four new types remain.
    ui->MsgBoxAnswers = {forms::vbNo};
    Child("cmdUsun")->click();
    EXPECT_EQ(ui->Messages[0].Text,
              QStringLiteral("Czy jesteś pewien, że chcesz usunąć wszystkie stare, nieużywane wpisy w słowniku?"));
    EXPECT_EQ(ui->Messages[0].Style, forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2);
    EXPECT_EQ(Types(), typesBefore + 4);

    ui->MsgBoxAnswers = {forms::vbYes};
    Child("cmdUsun")->click();
    EXPECT_EQ(ui->Texts().last(), QStringLiteral("Nieużywane dane zostały usunięte."));
    EXPECT_EQ(ui->Messages.last().Icon(), forms::vbExclamation);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TYPY_PRZEDMIOTOW")).toInt(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TYPY_PRZEDMIOTOW WHERE typ IN ('A', 'B')")).toInt(), 2);
    // Deleting unused types leaves the positions alone, and the position with no type keeps its
    // NULL.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM POZYCJE")).toInt(), positions);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM POZYCJE WHERE typ_przedmiotu_id Is Null")).toInt(), 1);
}

TEST(ImportFields, SqlTextNextFieldAndCheckEmpty) {
    // SQLText quotes a value and doubles apostrophes. An empty value gives '' unless a second
    // argument is given; that argument then replaces it, and is ignored for a non-empty value.
    EXPECT_EQ(dlgImport::SQLText(QStringLiteral("abc")), QStringLiteral("'abc'"));
    EXPECT_EQ(dlgImport::SQLText(QStringLiteral("it's")), QStringLiteral("'it''s'"));
    EXPECT_EQ(dlgImport::SQLText(QString()), QStringLiteral("''"));
    EXPECT_EQ(dlgImport::SQLText(QString(), QStringLiteral("NULL")), QStringLiteral("NULL"));
    EXPECT_EQ(dlgImport::SQLText(QStringLiteral("x"), QStringLiteral("NULL")), QStringLiteral("'x'"));

    int pos = 0;
    QString field;
    // NextField reads from pos up to the next ';', moves pos past it (3 for "ab;c") and returns
    // true.
    EXPECT_TRUE(dlgImport::NextField(QStringLiteral("ab;c"), pos, field));
    EXPECT_EQ(field, QStringLiteral("ab"));
    EXPECT_EQ(pos, 3);
    // At the last field, with no ';' after it, NextField returns the rest of the line and false,
    // and resets pos to 0.
    EXPECT_FALSE(dlgImport::NextField(QStringLiteral("ab;c"), pos, field));
    EXPECT_EQ(field, QStringLiteral("c"));
    EXPECT_EQ(pos, 0);

    QString status = QStringLiteral("#POPRAWNE");
    // CheckEmpty only lowers the status to a warning on an empty value; a non-empty value leaves
    // it as it is.
    dlgImport::CheckEmpty(QStringLiteral("x"), status);
    EXPECT_EQ(status, QStringLiteral("#POPRAWNE"));
    dlgImport::CheckEmpty(QString(), status);
    EXPECT_EQ(status, QStringLiteral("#Ostrzeżenie"));
}

} // namespace

// A confirmation that fails is told through the common error report and never taken for a stored
// write: one the database still holds stays pending for "Zatwierdź" again (here a deferred check
// of the test's own refuses the commit until its row goes); one the engine rolled back leaves
// nothing pending and offers its rows for writing again.
TEST_F(Import, AFailedConfirmationIsToldAndKeepsTheRows) {
    sqlite3* db = Database->Handle();
    // Typing a row with type a inserts a reference to id -1 that no type has. The deferred check
    // refuses the commit while that row remains in test_checks.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE test_checks (ref INTEGER REFERENCES TYPY_PRZEDMIOTOW (typ_przedmiotu_id) "
                           "DEFERRABLE INITIALLY DEFERRED);"
                           "CREATE TRIGGER test_refuse AFTER INSERT ON TYPY_PRZEDMIOTOW WHEN NEW.typ = 'a' "
                           "BEGIN INSERT INTO test_checks VALUES (-1); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Counts through the database file's path and not through the dialog, so it shows what the
    // confirmation actually stored.
    const auto stored = [&] { return RawInt(Path, "SELECT COUNT(*) FROM TYPY_PRZEDMIOTOW WHERE typ || '' IN ('a', 'g')"); };
    for (const bool engineRollsBack : {false, true}) {
        SCOPED_TRACE(engineRollsBack ? "engine rolls back" : "the database holds the write");
        int refusals = 1;
        if (engineRollsBack) {
            sqlite3_exec(db, "DROP TRIGGER test_refuse", nullptr, nullptr, nullptr);
            // A commit hook returning nonzero turns the commit into a rollback. With refusals at
            // 1, the first commit is refused and later ones pass, and the trigger is dropped so
            // only the hook refuses.
            sqlite3_commit_hook(db, [](void* left) { return (*static_cast<int*>(left))-- > 0 ? 1 : 0; }, &refusals);
        }
        Read("a;b;c;d;e;f;\r\ng;h;i;j;k;l;\r\n");
        Child("cmdSave")->click();
        ui->Messages.clear();
        ui->MsgBoxAnswers = {forms::vbYes};
        Child("cmdZatwierdz")->click();
        // The two messages are the confirmation question and the error report.
        ASSERT_EQ(ui->Messages.size(), 2);
        EXPECT_TRUE(ui->Messages[1].Text.startsWith(
            QStringLiteral("Wystąpił nieoczekiwany błąd w module : dlgImport.cmdZatwierdz_Click")))
            << ui->Messages[1].Text.toStdString();
        EXPECT_EQ(ui->Messages[1].Icon(), forms::vbCritical);
        EXPECT_EQ(stored(), 0);
        EXPECT_EQ(dialog->WritePending(), !engineRollsBack);
        EXPECT_EQ(Shown("cmdZatwierdz"), !engineRollsBack);
        EXPECT_EQ(Shown("cmdUsun"), engineRollsBack);
        // A write still held keeps its stored status and stays pending; after a rollback the rows
        // return to correct so they can be saved again.
        const QString status = engineRollsBack ? QStringLiteral("#POPRAWNE") : QStringLiteral("#ZAPIS POPRAWNY");
        EXPECT_EQ(Status(1), status);
        EXPECT_EQ(Status(2), status);

        // The second attempt either saves again after the rollback or empties test_checks so the
        // deferred check passes; both end with the two rows stored.
        if (engineRollsBack)
            Child("cmdSave")->click();
        else
            sqlite3_exec(db, "DELETE FROM test_checks", nullptr, nullptr, nullptr);
        ui->MsgBoxAnswers = {forms::vbYes};
        Child("cmdZatwierdz")->click();
        EXPECT_EQ(stored(), 2);
        EXPECT_FALSE(dialog->WritePending());
        EXPECT_EQ(Workspace->TransactionLevel(), 0);
        // Removing both rows lets the second pass start again from a count of 0.
        Execute(QStringLiteral("DELETE FROM TYPY_PRZEDMIOTOW WHERE typ IN ('a', 'g')"));
    }
}

// The database's own files are never read as an import file: reading them would drop the locks
// the program holds on them.
TEST_F(Import, AFileOfTheOpenDatabaseIsNotRead) {
    // The database file and its -wal and -shm companions must all exist for the test to mean
    // anything.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const QString file = Path + QLatin1String(suffix);
        ASSERT_TRUE(QFile::exists(file)) << suffix;
        ui->Messages.clear();
        Child<QLineEdit>("txtFile")->setText(file);
        Child("cmdPobierz")->click();
        ASSERT_EQ(ui->Messages.size(), 1) << suffix;
        EXPECT_EQ(ui->Messages[0].Text,
                  QStringLiteral("Nie można wczytać pliku „%1”: to plik bazy danych, z którą pracuje program.").arg(file));
        EXPECT_EQ(ui->Messages[0].Icon(), forms::vbCritical);
        EXPECT_EQ(Rows(), 0);
        // After each refusal, this process still holds its locks on the database file and on -shm.
        for (const QString& held : {Path, Path + QStringLiteral("-shm")})
            EXPECT_TRUE(FileLocks::Held(QCoreApplication::applicationPid(), held)) << suffix;
    }
}
