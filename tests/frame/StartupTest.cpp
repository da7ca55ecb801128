/*
 * Tests the program's start-up on the fixture's installation. Each test first arranges the
 * settings file, merwast.ini, the database or the archive folder. It then runs Load (the first
 * half) or StartUp (the load plus the navigator's log-on) and checks the scripted UI's recorded
 * messages, the main window, MainModule's values and the files left behind. Tests that start more
 * than once tear down between starts as TearDown and SetUp do: window reset, ForgetProgramRun,
 * navigator reconnected. Archive-folder faults are met in a child process; one test there starts
 * the program and tells the parent what it saw, line by line.
 */
#include "ClientsWindow.h"
#include "StartupFixture.h"

#include "frame/basCommonOdbc.h"
#include "frame/dlgAbout.h"
#include "frame/frmMain.h"
#include "frame/modActions.h"
#include "platform/forms/ShownDocuments.h"
#include "platform/forms/Ui.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"
#include "platform/vb/ErrObject.h"
#include "support/FolderFaults.h"
#include "support/ScopedOwnerRights.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringEncoder>
#include <QToolBar>
#include <QVBoxLayout>
#include <unistd.h>

namespace {

// The exact question the main window asks on close; the exit test compares every recorded message
// with it.
const QString ExitQuestion = QStringLiteral("Czy jesteś pewny, że chcesz wyjść z programu Velmora ?");

// Turns a toolbar's actions into their object names, a separator as "-", so a toolbar's order can
// be compared as strings; actions del, separator, refresh give {"del", "-", "refresh"}.
QStringList Keys(const QList<QAction*>& buttons) {
    QStringList keys;
    for (QAction* button : buttons)
        keys << (button->isSeparator() ? QStringLiteral("-") : button->objectName());
    return keys;
}

} // namespace


using StartupTest = StartupFixture;

// A full start on the fixture's database, which the fixture builds at 146, so the version panel
// reads "Wersja 1.46" and no upgrade message is shown.
TEST_F(StartupTest, GoodDatabaseCompletesStartUp) {
    ASSERT_TRUE(StartUp());
    // On failure every recorded text is joined with " | ", so an unexpected message shows in the
    // test log.
    EXPECT_TRUE((*ui).Messages.isEmpty()) << (*ui).Texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Velmora"));
    ASSERT_NE(window->StatusPanel(QStringLiteral("Wersja")), nullptr);
    EXPECT_EQ(window->StatusPanel(QStringLiteral("Wersja"))->text(), QStringLiteral("Wersja 1.46"));
    EXPECT_EQ(window->StatusPanel(1)->text(), QString());
    EXPECT_EQ(window->StatusPanel(QStringLiteral("Archiwizacja")), nullptr) << "the copy at start was made";
    EXPECT_FALSE(MainModule::bExitNoPrompt);
    EXPECT_TRUE(MainModule::dbMain);
    EXPECT_TRUE(MainModule::wsMain);
    EXPECT_EQ(MainModule::MDIMain, window.get());
    EXPECT_EQ(MainModule::strDBPath, database);
    EXPECT_EQ(MainModule::strDBUser, QStringLiteral("QZVAdmin"));
    EXPECT_EQ(MainModule::JanusUserId, 1);
    EXPECT_EQ(MainModule::strDefaultViewsName, QStringLiteral(" V_JANUS_WIDOKI_DOMYSLNE "));
    EXPECT_EQ(window->XNavi->SystemDB(), data + QStringLiteral("/merwast.mdw"));
    EXPECT_EQ(MainModule::dtStart, QDate::currentDate());

    // The start page and no splash window.
    QMdiSubWindow* start = window->MdiArea()->activeSubWindow();
    // Asserted rather than expected: with no active sub-window, start->widget() below would
    // dereference null.
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->widget()->objectName(), QStringLiteral("frmMain"));
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->objectName() == QLatin1String("frmSplash") && top->isVisible());

    // The menus wait for the log-on.
    for (QAction* item : window->mnuMerwasty + window->mnuAdministracja + window->mnuMagazyn)
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();

    // Toolbar: "del" at position 7; separator, refresh, separator, printer at the end; all disabled.
    const QList<QAction*> buttons = window->Toolbar1->actions();
    // Guards the indexing of buttons[6] and the slice of the last four keys below.
    ASSERT_GE(buttons.size(), 8);
    EXPECT_EQ(buttons[6]->objectName(), QStringLiteral("del"));
    EXPECT_EQ(buttons[6]->toolTip(), QStringLiteral("Usuń"));
    const QStringList keys = Keys(buttons);
    // mid(size - 4) takes the last four keys; with 12 buttons that is mid(8), indexes 8 to 11.
    EXPECT_EQ(keys.mid(keys.size() - 4), (QStringList{"-", "refresh", "-", "printer"}));
    for (const char* key : {"del", "refresh", "printer"})
        EXPECT_FALSE(window->ToolbarButton(QString::fromLatin1(key))->isEnabled()) << key;
    EXPECT_EQ(window->ToolbarButton(QStringLiteral("refresh"))->toolTip(), QStringLiteral("Odświeżanie danych"));
    EXPECT_EQ(window->ToolbarButton(QStringLiteral("printer"))->toolTip(), QStringLiteral("Drukuj..."));

    // tlbHide: a disabled copy of every button from "ok" to the last, separators included.
    const QStringList copies = Keys(window->tlbHide->actions());
    // The hidden toolbar must match the main toolbar's keys from the first "ok" to the end, in the
    // same order.
    EXPECT_EQ(copies, keys.mid(keys.indexOf(QStringLiteral("ok"))));
    for (QAction* copy : window->tlbHide->actions())
        EXPECT_FALSE(copy->isEnabled());
    EXPECT_FALSE(window->tlbHide->isVisible());

    // Company settings.
    EXPECT_DOUBLE_EQ(MainModule::FirmaCenaStandardowa, 120.5);
    EXPECT_EQ(MainModule::FirmaDomyslnyPracownik, QStringLiteral("Jan Kowalski"));
    EXPECT_EQ(MainModule::FirmaSzablonNumerowania, QStringLiteral("U/####/RR"));
    EXPECT_EQ(MainModule::FirmaSzablonNumerowaniaK, QStringLiteral("K/####"));
    EXPECT_EQ(MainModule::FirmaDefEtykieta, 2);
    EXPECT_EQ(MainModule::FirmaDefWydrukDrukarka, 1);
    EXPECT_EQ(MainModule::FirmaDefKopiaUmowy, 1);
    EXPECT_EQ(MainModule::FirmaGodzOd.time(), QTime(8, 0));
    EXPECT_EQ(MainModule::FirmaGodzDo.time(), QTime(17, 0));
    EXPECT_EQ(MainModule::FirmaWizytaDlugosc, 30);

    // The archiving server made its copy under the database folder.
    EXPECT_FALSE(QDir(data + QStringLiteral("/skarbol")).entryList(QDir::Files).isEmpty());
}

// The upgrade at start-up asks for a second start and nothing else: no window opens on the way out.
// Workbooks an earlier run wrote only to be shown go at the next start.
TEST_F(StartupTest, StartUpEmptiesTheFolderOfShownDocuments) {
    // A workbook planted in the shown-documents folder before the start; the start must delete it.
    const QString left = forms::ShownDocumentsFolder() + QStringLiteral("/tarv_abc123.xlsx");
    QFile file(left);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(StartUp());
    EXPECT_FALSE(QFile::exists(left));
    // Hidden files are listed too, so nothing at all may remain in the folder.
    EXPECT_TRUE(QDir(forms::ShownDocumentsFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// The fixture's database is replaced by one built at version 100. The start upgrades it, shows one
// message asking for a restart, and ends with no window open.
TEST_F(StartupTest, AnOldDatabaseIsUpgradedAndOnlyTheRestartIsAskedFor) {
    ASSERT_TRUE(QFile::remove(database));
    dao::DatabasePtr db = fixtureWorkspace->CreateDatabase(database);
    SuppliedDatabase::Build(db, fixtureWorkspace, 100);
    // The same steps as the fixture's Build, at version 100 instead of 146.
    modAktualizacje::UpgradeDatabase.reset();
    modAktualizacje::UpgradeWorkspace.reset();
    db->Close();
    // StartUp's result is not asserted: the program ends itself after its message, so the checks
    // rest on Ended and on the recorded texts.
    StartUp();
    // The text uses "\r\n" breaks and a comma as the decimal sign, "1,46".
    EXPECT_EQ((*ui).Texts(), QStringList{QStringLiteral("Program wykonał aktualizację bazy do wersji: 1,46\r\n\r\n"
                                                        "Uruchom program ponownie")});
    EXPECT_TRUE(window->Ended());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->MdiArea()->subWindowList().isEmpty());
}

// Without merwast.ini the load fails before anything is shown: one critical message titled
// "Velmora", and every top-level widget stays hidden.
TEST_F(StartupTest, MissingDataSourceEndsTheProgram) {
    QFile::remove(program + QStringLiteral("/merwast.ini"));
    EXPECT_FALSE(Load());
    EXPECT_TRUE(window->Ended());
    ASSERT_EQ((*ui).Messages.size(), 1);
    EXPECT_EQ((*ui).Messages[0].Text, QStringLiteral("Błąd połączenia z bazą danych : brak wpisu w źródłach danych ODBC"));
    EXPECT_EQ((*ui).Messages[0].Icon(), forms::vbCritical);
    EXPECT_EQ((*ui).Messages[0].Title, QStringLiteral("Velmora"));
    EXPECT_FALSE(window->isVisible());
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->isVisible()) << top->objectName().toStdString();
}

// Nothing can work once the program's own connection failed: one message, then the program ends
// (the archive step and the navigator's log-on never run).
enum FailedConnectionKind { WrongPassword, HeldExclusively, ReadOnlyFolder };
// Parameterised over the three kinds; the instantiation below runs the test once for each kind.
class FailedConnection : public StartupFixture, public ::testing::WithParamInterface<FailedConnectionKind> {};

TEST_P(FailedConnection, EndsTheProgramAfterOneMessage) {
    // Expected for HeldExclusively and ReadOnlyFolder alike.
    const QString exclusive = QStringLiteral(
        "Nie można uruchomić programu, gdyż baza danych jest otwarta w trybie wyłączności przez innego użytkownika "
        "( np. może być archiwizowana lub też udostepnianie folderu bazy danych jest ustawione na tryb 'tylko "
        "odczyt'). Spróbuj uruchomić program za jakiś czas, lub ustaw odpowiednie właściwości udostępniania");
    // Only the prefix is fixed for a wrong password; the engine's own description follows it.
    const QString other = QStringLiteral("Błąd podłączenia się do bazy danych (inicjalizacja) : ");
    const FailedConnectionKind kind = GetParam();
    // The super-user may write anywhere: a read-only folder cannot be shown to it.
    if (kind == ReadOnlyFolder && ::geteuid() == 0)
        GTEST_SKIP() << "running as the super-user";
    {
        // Declared before the branches so the exclusive connection stays open through Load and is
        // closed only at the end of the block.
        dao::WorkspacePtr holder;
        dao::DatabasePtr held;
        // The settings file is rewritten with a password that does not match the workgroup file.
        if (kind == WrongPassword) {
            Write(program + QStringLiteral("/velmora.conf"),
                  "[Installation]\nWorkgroupPassword=zle-haslo\nArchivePassword=x\n");
        } else if (kind == HeldExclusively) {
            // The engine is pointed at the fixture's workgroup file before a second workspace
            // opens the database with its second argument true, holding it for the whole load.
            dao::DBEngine::SetSystemDB(data + QStringLiteral("/merwast.mdw"));
            holder = dao::DBEngine::CreateWorkspace(QStringLiteral("inny"), QStringLiteral("QZVAdmin"),
                                                    QStringLiteral("test-haslo"));
            held = holder->OpenDatabase(database, true);
        } else {
            // Read and execute are kept, so the database file can still be reached, but nothing
            // can be created in the folder.
            QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }

        // Load alone: the failure comes in the first half of start-up, so the navigator never logs
        // on.
        EXPECT_FALSE(Load());
        ASSERT_EQ((*ui).Messages.size(), 1) << (*ui).Texts().join(QStringLiteral(" | ")).toStdString();
        const QString text = (*ui).Messages[0].Text;
        if (kind == WrongPassword) {
            EXPECT_TRUE(text.startsWith(other)) << text.toStdString();
            EXPECT_GT(text.size(), other.size());
            // The wrong password itself must not appear in the message.
            EXPECT_FALSE(text.contains(QStringLiteral("zle-haslo")));
        } else {
            EXPECT_EQ(text, exclusive);
        }
        EXPECT_EQ((*ui).Messages[0].Icon(), forms::vbExclamation);
        // Exactly one recorded end of the program, with the value 1.
        EXPECT_EQ((*ui).EndedPrograms, QList<int>{1});
        EXPECT_TRUE(window->Ended());
        for (QWidget* top : QApplication::topLevelWidgets())
            EXPECT_FALSE(top->isVisible()) << top->objectName().toStdString();
        // No archive folder exists: the archive step never ran.
        EXPECT_FALSE(QDir(data + QStringLiteral("/skarbol")).exists());

        // The owner's write bit comes back before the temporary directory is removed after the
        // test; entries cannot be deleted from a folder without write permission.
        QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // held is set only for HeldExclusively; its database is closed before its workspace.
        if (held) {
            held->Close();
            holder->Close();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(StartupTest, FailedConnection,
                         ::testing::Values(WrongPassword, HeldExclusively, ReadOnlyFolder));

// A database file the workstation may read but not write (its folder writable): named, with what to
// change, then the program ends; the file and its folder stay as they were.
TEST_F(StartupTest, AReadOnlyDatabaseFileIsNamedAndTheProgramEnds) {
    // Reads the database file whole, or gives an empty array when it cannot be opened; used before
    // and after the load to show the file is unchanged.
    const auto bytes = [this] {
        QFile file(database);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    // A non-empty first reading keeps the comparison at the end from passing on two empty arrays.
    ASSERT_FALSE(before.isEmpty());
    // The file becomes read-only for owner and group, while its folder stays writable.
    QFile::setPermissions(database, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    // The folder's entries, hidden ones and folders included, are recorded so the end can show the
    // load created nothing beside the file.
    const QStringList files = QDir(data).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    {
        ScopedOwnerRights owner;
        // Where the file can still be opened for writing, the case cannot be shown and the test is
        // skipped.
        if (QFile probe(database); probe.open(QIODevice::ReadWrite))
            GTEST_SKIP() << "the file can be written here";
        // The load runs inside the block, while owner is alive.
        EXPECT_FALSE(Load());
    }
    ASSERT_EQ((*ui).Messages.size(), 1) << (*ui).Texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ((*ui).Messages[0].Text,
              QStringLiteral("Nie można uruchomić programu, gdyż plik bazy danych %1 jest tylko do odczytu. Nadaj kontu, "
                             "na którym działa program, prawo zapisu do tego pliku (np. chmod 660 %1, gdy konto należy "
                             "do grupy pliku) i uruchom program ponownie.")
                  .arg(database));
    EXPECT_EQ((*ui).Messages[0].Icon(), forms::vbExclamation);
    EXPECT_EQ((*ui).EndedPrograms, QList<int>{1});
    EXPECT_TRUE(window->Ended());
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->isVisible()) << top->objectName().toStdString();
    // The file's bytes must be exactly those read before the load.
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(QDir(data).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), files);
    // The owner's write bit, removed above, is given back.
    QFile::setPermissions(database, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// A factory that returns an empty pointer leaves no archiving application. The load still
// succeeds, with one warning, and no archive folder is made.
TEST_F(StartupTest, MissingArchivingServerWarnsOnce) {
    QZVArch::Application::SetFactory([] { return std::unique_ptr<QZVArch::Application>(); });
    EXPECT_TRUE(Load());
    ASSERT_EQ((*ui).Messages.size(), 1);
    EXPECT_EQ((*ui).Messages[0].Text, QStringLiteral("Nie można otworzyć programu autoarchiwizacji !"));
    EXPECT_EQ((*ui).Messages[0].Icon(), forms::vbExclamation);
    EXPECT_FALSE(QDir(data + QStringLiteral("/skarbol")).exists());
}

// The program started, by a test below in a child process that meets the archive folder with a
// fault, on the installation of the test that runs it: tells the status bar's panel "Archiwizacja"
// ("-" when there is none), whether the start page came and every message shown, a line each.
TEST_F(StartupTest, ChildStartsAndTellsTheArchiving) {
    // In a normal run MeetFolderFault is false and the test skips; only the child process that
    // ForEachFolderFault starts goes on.
    if (!testsupport::MeetFolderFault())
        GTEST_SKIP() << "runs only as a child of StartupTest.ACopyNotMadeAtStartIsSaidOnTheStatusBar";
    // The child takes the parent's installation. Each emplace destroys the ScopedEnv its own SetUp
    // made before setting the new value, so start-up reads the parent's program folder.
    const QString installation = qEnvironmentVariable("VELMORA_FAULT_PROGRAM");
    programEnv.emplace("VELMORA_PROGRAM_DIR", installation);
    confEnv.emplace("VELMORA_CONF", installation + QStringLiteral("/velmora.conf"));
    registryEnv.emplace("VELMORA_REGISTRY", installation + QStringLiteral("/registry.ini"));
    const bool started = StartUp();
    const QLabel* panel = window->StatusPanel(QStringLiteral("Archiwizacja"));
    // Get is checked first, so the call through the reference is never reached when no start page
    // exists.
    const bool startPage = started && modActions::frmMainRef().Get() && modActions::frmMainRef()->isVisible();
    // Three lines: the panel text or "-", the start-page flag, and the messages joined by '|'.
    // With no messages the third line is empty, so the parent's expected text ends in "\n".
    testsupport::TellParent(QStringList{panel ? panel->text() : QStringLiteral("-"),
                                        startPage ? QStringLiteral("strona startowa") : QStringLiteral("bez strony"),
                                        (*ui).Texts().join(u'|')}
                                .join(u'\n'));
}

// A copy at start the archive folder does not take is said on the start page's status bar, in
// words a person understands; the start goes on, asking nothing.
TEST_F(StartupTest, ACopyNotMadeAtStartIsSaidOnTheStatusBar) {
    // The archive folder is made to fail once for each fault the helper knows. The child runs with
    // VELMORA_FAULT_PROGRAM pointing at this test's program folder, and the callback gets the
    // fault's reason and the child's report.
    const QString folder = data + QStringLiteral("/skarbol");
    testsupport::ForEachFolderFault(folder, QStringLiteral("StartupTest.ChildStartsAndTellsTheArchiving"),
                                    {{QStringLiteral("VELMORA_FAULT_PROGRAM"), program}},
                                    [&](const QString& reason, const QString& told) {
        // The empty third line means the child recorded no message: the start asked nothing.
        EXPECT_EQ(told.toStdString(), QStringLiteral("Nie można zapisać kopii bazy danych: %1 (folder „%2”).\n"
                                                     "strona startowa\n")
                                          .arg(reason, folder)
                                          .toStdString());
    });
}

// The archive folder's name held by a file, or by a link that leads nowhere: the panel says which,
// in words; the start goes on and what holds the name is left as it was.
TEST_F(StartupTest, AnArchiveFolderNameHeldByAFileOrABrokenLinkIsSaidInWords) {
    // The archive folder's own name, where the program would create it.
    const QString folder = data + QStringLiteral("/skarbol");
    const struct {
        const char* name;
        std::function<void()> make;
        const char* reason;
    } cases[] = {
        {"a file", [&] { Write(folder, "x"); }, "pod nazwą folderu jest plik"},
        {"a broken link", [&] { ASSERT_TRUE(QFile::link(data + QStringLiteral("/brak"), folder)); },
         "pod nazwą folderu jest łącze do miejsca, którego nie ma"},
    };
    // Each case starts the program fully, checks it, then tears down and removes the name, so the
    // next case starts on a clear folder.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        ASSERT_TRUE(StartUp());
        const QLabel* panel = window->StatusPanel(QStringLiteral("Archiwizacja"));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->text().toStdString(),
                  QStringLiteral("Nie można zapisać kopii bazy danych: %1 (folder „%2”).")
                      .arg(QString::fromUtf8(c.reason), folder)
                      .toStdString());
        EXPECT_TRUE(modActions::frmMainRef().Get() && modActions::frmMainRef()->isVisible());
        EXPECT_TRUE((*ui).Messages.isEmpty()) << (*ui).Texts().join(u'|').toStdString();
        // The name is still no folder and still the file or link: the start did not replace what
        // held it.
        EXPECT_FALSE(QFileInfo(folder).isDir());
        EXPECT_TRUE(QFileInfo(folder).isSymLink() || QFileInfo(folder).isFile());
        (*ui).Messages.clear();
        window.reset();
        ForgetProgramRun();
        XMDIForm::ConnectNavigatorToEngine();
        // Removes the link itself, not its target.
        QFile::remove(folder);
    }
}

// Only the optional fields are set to NULL. The hours and the visit length keep the values the
// fixture gave them, so the visit length still reads 30.
TEST_F(StartupTest, NullOptionalCompanySettingsGiveZeroAndEmpty) {
    Sql("UPDATE FIRMA SET cena_standardowa = NULL, domyslny_pracownik = NULL, szablon_numerowania = NULL,"
        " szablon_numerowania_k = NULL, def_etykieta = NULL, def_wydruk_drukarka = NULL, def_kopia_umowy = NULL");
    ASSERT_TRUE(StartUp());
    EXPECT_TRUE((*ui).Messages.isEmpty()) << (*ui).Texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(MainModule::FirmaCenaStandardowa, 0.0);
    EXPECT_TRUE(MainModule::FirmaDomyslnyPracownik.isEmpty());
    EXPECT_TRUE(MainModule::FirmaSzablonNumerowania.isEmpty());
    EXPECT_TRUE(MainModule::FirmaSzablonNumerowaniaK.isEmpty());
    EXPECT_EQ(MainModule::FirmaDefEtykieta, 0);
    EXPECT_EQ(MainModule::FirmaDefWydrukDrukarka, 0);
    EXPECT_EQ(MainModule::FirmaDefKopiaUmowy, 0);
    EXPECT_EQ(MainModule::FirmaWizytaDlugosc, 30);
}

// A NULL opening hour gives one critical message naming XNavi_ParentLoad. The price and the
// contract-copy setting keep their read values. Both hours and the visit length read zero, though
// the database holds values for the closing hour and the length. The program keeps running.
TEST_F(StartupTest, NullOpeningHourIsReportedOnceAndEarlierValuesStay) {
    Sql("UPDATE FIRMA SET godz_od = NULL");
    ASSERT_TRUE(StartUp());
    ASSERT_EQ((*ui).Messages.size(), 1);
    EXPECT_TRUE((*ui).Messages[0].Text.startsWith(
        QStringLiteral("Wystąpił nieoczekiwany błąd w module : XMDIForm.XNavi_ParentLoad")));
    EXPECT_EQ((*ui).Messages[0].Icon(), forms::vbCritical);
    EXPECT_DOUBLE_EQ(MainModule::FirmaCenaStandardowa, 120.5);
    EXPECT_EQ(MainModule::FirmaDefKopiaUmowy, 1);
    EXPECT_EQ(MainModule::FirmaGodzOd, MainModule::ZeroDate());
    EXPECT_EQ(MainModule::FirmaGodzDo, MainModule::ZeroDate());
    EXPECT_EQ(MainModule::FirmaWizytaDlugosc, 0);
    EXPECT_FALSE(window->Ended());
    EXPECT_FALSE(MainModule::bExitNoPrompt);
}

// The whole message is compared: module, error description and the advice to the user, with "\r\n"
// breaks.
TEST_F(StartupTest, NullHoursAndVisitLengthAreReportedInPolishAndTheProgramRunsOn) {
    Sql("UPDATE FIRMA SET godz_od = NULL, godz_do = NULL, wizyta_dlugosc = NULL");
    ASSERT_TRUE(StartUp());
    ASSERT_EQ((*ui).Messages.size(), 1);
    EXPECT_EQ((*ui).Messages[0].Text,
              QStringLiteral("Wystąpił nieoczekiwany błąd w module : XMDIForm.XNavi_ParentLoad\r\n\r\n"
                             "Opis błędu : 94, Nieprawidłowe użycie wartości Null\r\n"
                             "Zgłoś błąd administratorowi systemu, a jeśli będzie się powtarzał prosimy o zgłoszenie "
                             "jego wystąpienia u producenta."));
    EXPECT_FALSE(window->Ended());
    EXPECT_FALSE(MainModule::bExitNoPrompt);
}

// The program ends on a database newer than itself with every connection closed.
TEST_F(StartupTest, ANewerDatabaseEndsTheProgramLeavingNoJournalFiles) {
    // A version newer than the program's makes it end. No -wal, -shm or -journal file may then
    // remain beside the database, which shows every connection was closed.
    Sql("UPDATE STALE SET WersjaBazy = '9,99'");
    StartUp();
    EXPECT_EQ((*ui).Texts(), QStringList{QStringLiteral("Baza jest nowsza niż program. Program kończy działanie.")});
    EXPECT_TRUE(window->Ended());
    for (const char* side : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(QFile::exists(database + QLatin1String(side))) << side;
}

// A database path that names a folder is reported as a folder, also when the workgroup file made
// from that path is missing too.
TEST_F(StartupTest, ADatabasePathNamingAFolderSaysSo) {
    // The database path is replaced by a folder of the same name.
    ASSERT_TRUE(QFile::remove(database));
    ASSERT_TRUE(QDir().mkpath(database));
    // First with the workgroup file, then after removing it; the message must be the same in both
    // passes.
    for (const bool workgroupFile : {true, false}) {
        SCOPED_TRACE(workgroupFile ? "with the workgroup file" : "without the workgroup file");
        if (!workgroupFile) {
            ASSERT_TRUE(QFile::remove(data + QStringLiteral("/merwast.mdw")));
        }
        (*ui).Messages.clear();
        EXPECT_FALSE(Load());
        EXPECT_EQ((*ui).Texts().join(u'|').toStdString(),
                  QStringLiteral("Błąd podłączenia się do bazy danych (inicjalizacja) : '%1' jest folderem, a nie "
                                 "plikiem bazy danych.")
                      .arg(database)
                      .toStdString());
        // Torn down between passes as TearDown and SetUp would, so the second load starts anew.
        window.reset();
        ForgetProgramRun();
        XMDIForm::ConnectNavigatorToEngine();
    }
}

// merwast.ini is read as UTF-8 or, where it is not valid UTF-8, as a Windows editor saves it
// (Windows-1250): the database it names is opened, Polish letters in its path included. Only a
// file that truly has no [DATABASE] section, or is no text at all, is passed over, with one
// warning naming it, and the data source already in the registry serves.
TEST_F(StartupTest, MerwastIniInEitherEncodingIsUsedAndOnlyAnUnreadableOneIsPassedOver) {
    const QString ini = program + QStringLiteral("/merwast.ini");
    // Registered while the fixture's merwast.ini is still in place, so the fallback cases have a
    // data source to use.
    basCommon::RegisterOdbcDsn(QStringLiteral("merwast.ini")); // QZV_MERWAST: the fixture's database
    // A branch folder with Polish letters, holding copies of the database and its workgroup file,
    // so the path the INI names can really be opened.
    const QString branch = data + QStringLiteral("/Łódź");
    const QString named = branch + QStringLiteral("/merwast.mdb");
    ASSERT_TRUE(QDir().mkpath(branch));
    ASSERT_TRUE(QFile::copy(database, named));
    ASSERT_TRUE(QFile::copy(data + QStringLiteral("/merwast.mdw"), branch + QStringLiteral("/merwast.mdw")));
    const QString settings =
        QStringLiteral("; oddział Łódź\r\n[DATABASE]\r\nODBC=QZV_ODDZIAL\r\nDATABASENAME=%1\r\n").arg(named);
    // The Windows-1250 bytes are produced by Qt's encoder; its validity is asserted because the
    // encoding may be missing from a Qt build.
    QStringEncoder windows1250("windows-1250");
    ASSERT_TRUE(windows1250.isValid());
    const QByteArray ansi = windows1250(settings);
    // Bytes that are neither valid text nor settings; sizeof bytes - 1 drops only the terminating
    // zero the literal adds, and keeps the embedded zero.
    static const char bytes[] = "\x8f\xff\x00\x13PK\x03\x04\xc3(\xa0\xa1ODBC=\xfe";
    struct Case {
        const char* name;
        QByteArray content;
        bool used;
    };
    // A used file makes the start open the branch database under QZV_ODDZIAL with no message.
    // Otherwise the registered QZV_MERWAST and the fixture's database serve, with one warning
    // naming the file.
    const Case cases[] = {
        {"UTF-8", settings.toUtf8(), true},
        {"UTF-8 with its mark", QByteArray("\xEF\xBB\xBF") + settings.toUtf8(), true},
        {"Windows-1250", ansi, true},
        {"no [DATABASE] section", "[USTAWIENIA]\nODBC=INNE\n", false},
        {"binary garbage", QByteArray(bytes, sizeof bytes - 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening for writing truncates, so each case's INI holds only its own content.
        Write(ini, c.content);
        (*ui).Messages.clear();
        ASSERT_TRUE(StartUp()) << (*ui).Texts().join(u'|').toStdString();
        EXPECT_EQ(MainModule::strDSN, c.used ? QStringLiteral("QZV_ODDZIAL") : QStringLiteral("QZV_MERWAST"));
        EXPECT_EQ(MainModule::strDBPath, c.used ? named : database);
        if (c.used) {
            EXPECT_TRUE((*ui).Messages.isEmpty()) << (*ui).Texts().join(u'|').toStdString();
        } else {
            ASSERT_EQ((*ui).Messages.size(), 1);
            EXPECT_EQ((*ui).Messages[0].Text,
                      QStringLiteral("Plik ustawień %1 jest nieczytelny lub nie zawiera sekcji [DATABASE]; program "
                                     "go pominął. Popraw ten plik albo go usuń.")
                          .arg(ini));
            EXPECT_EQ((*ui).Messages[0].Icon(), forms::vbExclamation);
        }
        window.reset();
        ForgetProgramRun();
        XMDIForm::ConnectNavigatorToEngine();
    }
}

// Answers are queued. After No the window stays; after Yes it closes. Both questions are recorded
// with Yes/No buttons and the question icon.
TEST_F(StartupTest, ExitQuestionNoKeepsTheWindowYesCloses) {
    ASSERT_TRUE(StartUp());
    (*ui).MsgBoxAnswers = {forms::vbNo};
    window->close();
    EXPECT_TRUE(window->isVisible());
    (*ui).MsgBoxAnswers = {forms::vbYes};
    window->close();
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ((*ui).Messages.size(), 2);
    for (const auto& message : (*ui).Messages) {
        EXPECT_EQ(message.Text, ExitQuestion);
        EXPECT_EQ(message.Buttons(), forms::vbYesNo);
        EXPECT_EQ(message.Icon(), forms::vbQuestion);
    }
}

// Only the load ran, so closing asks no exit question.
TEST_F(StartupTest, ClosingBeforeStartUpCompletesAsksNothing) {
    ASSERT_TRUE(Load());
    window->close();
    EXPECT_TRUE((*ui).Messages.isEmpty());
    EXPECT_FALSE(window->isVisible());
}

// The message names the captions, the third value of each field. One field named gives the
// singular wording ('Numer'), two give the plural ('A,B'). In the first case nazwa is not named.
TEST_F(StartupTest, DuplicateValueNamesTheUniqueFields) {
    ASSERT_TRUE(StartUp());
    struct Case {
        QList<navigator::XField> fields;
        QString message;
    };
    const QList<Case> cases = {
        {{{QStringLiteral("txtNumer"), QStringLiteral("numer"), QStringLiteral("Numer"), 0, false, 10},
          {QStringLiteral("txtNazwa"), QStringLiteral("nazwa"), QStringLiteral("Nazwa"), 0, false, 10}},
         QStringLiteral("Nie wprowadzono zmian gdyż doprowadziłoby to do powtórzenia wartości w polu 'Numer'. "
                        "Zmień dane w polu zawierającym powtarzające się dane")},
        {{{QStringLiteral("txtNumer"), QStringLiteral("numer"), QStringLiteral("A"), 0, false, 10},
          {QStringLiteral("txtKlientId"), QStringLiteral("klient_id"), QStringLiteral("B"), 0, false, 10}},
         QStringLiteral("Nie wprowadzono zmian gdyż doprowadziłoby to do powtórzenia wartości w polach 'A,B'. "
                        "Zmień dane w polach zawierających powtarzające się dane")},
    };
    for (const Case& c : cases) {
        // A fresh window for each case, shown and made the active form before the error is raised.
        auto* clients = new ClientsWindow(c.fields);
        ASSERT_TRUE(window->XNavi->ShowForm(clients));
        ASSERT_EQ(window->XNavi->ActiveXForm(), clients->xfrm);
        (*ui).Messages.clear();
        // Err is filled as a failing recordset would fill it, before the main window's error
        // handler is called.
        vb::Err().Set(3022, QStringLiteral("DAO.Recordset"), QStringLiteral("duplicate"));
        int response = 1;
        // Passed in as 1; it comes back 0 when the main window shows its own message instead.
        window->XForm_Error(3022, response);
        EXPECT_EQ(response, 0);
        ASSERT_EQ((*ui).Messages.size(), 1);
        EXPECT_EQ((*ui).Messages[0].Text, c.message);
        EXPECT_EQ((*ui).Messages[0].Icon(), forms::vbExclamation);
        // Closed so the next case's window becomes the active form.
        window->XNavi->CloseChildForm(clients);
    }
}

// With only a field that is not named, the response stays 1 and the main window shows nothing.
TEST_F(StartupTest, DuplicateValueWithoutUniqueFieldLeavesTheFormsOwnMessage) {
    ASSERT_TRUE(StartUp());
    auto* clients = new ClientsWindow(
        {{QStringLiteral("txtNazwa"), QStringLiteral("nazwa"), QStringLiteral("Nazwa"), 0, false, 10}});
    ASSERT_TRUE(window->XNavi->ShowForm(clients));
    vb::Err().Set(3022, QStringLiteral("DAO.Recordset"), QStringLiteral("duplicate"));
    int response = 1;
    window->XForm_Error(3022, response);
    EXPECT_EQ(response, 1);
    EXPECT_TRUE((*ui).Messages.isEmpty());
}

// The remarks address is read from the installation's settings file; the note built from it ends
// with that address and a newline.
TEST_F(StartupTest, AboutBoxNamesTheRemarksAddressOfTheInstallation) {
    Write(program + QStringLiteral("/velmora.conf"),
          "[Installation]\nWorkgroupPassword=test-haslo\nArchivePassword=x\nRemarksEmail=uwagi@example.pl\n");
    EXPECT_TRUE(dlgAbout::RemarksEmail() == QStringLiteral("uwagi@example.pl"));
    EXPECT_TRUE(dlgAbout::RemarksNote(dlgAbout::RemarksEmail()).endsWith(QStringLiteral("uwagi@example.pl\n")));
}
