#include "platform/dao/DBEngine.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/SqliteWorkspace.h"
#include "platform/forms/DialogFolder.h"
#include "platform/forms/PrintOutput.h"
#include "platform/forms/QtUiSeam.h"
#include "platform/forms/StandardTexts.h"
#include "support/ChildTest.h"
#include "support/FileDialogs.h"
#include "support/FileLocks.h"
#include "support/Keyboard.h"
#include "support/Mouse.h"
#include "support/ScriptedUiSeam.h"

#include <QDir>
#include <QDrag>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

void Write(const QString& file, const QByteArray& bytes) {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
}

// Whether anything, a dangling link too, has that name.
bool Named(const QString& path) { return QFileInfo(path).exists() || QFileInfo(path).isSymLink(); }

// Shows the seam's open dialog on the folder and lets `act` do what a person does in it once it
// has listed the folder; the dialog is closed after.
void InFileDialog(const QString& folder, const std::function<void(QFileDialog&)>& act) {
    forms::FileDialogRequest request;
    request.InitDir = folder;
    testsupport::InSeamFileDialog(false, request, act);
}

// The entry's row in the view on screen, scrolled to; invalid when it is not listed.
QModelIndex Listed(QFileDialog& dialog, const QString& path) {
    auto* model = dialog.findChild<QFileSystemModel*>();
    const QModelIndex index = model->index(path);
    if (QAbstractItemView* view = testsupport::ShownView(dialog); view && index.isValid())
        view->scrollTo(index);
    return index;
}

void Click(QAbstractItemView& view, const QModelIndex& index, Qt::MouseButton button = Qt::LeftButton) {
    const QPoint at = view.visualRect(index).center();
    testsupport::mouse::Down(view.viewport(), at, button);
    testsupport::mouse::Up(view.viewport(), at, button);
}

// Right-clicks the entry and hands its menu, once up, to `use`; the menu is closed after.
void WithMenu(QAbstractItemView& view, const QModelIndex& index, const std::function<void(QMenu&)>& use) {
    QTimer::singleShot(0, [&] {
        QMenu* menu = testsupport::WaitForPopupMenu();
        ASSERT_TRUE(menu);
        use(*menu);
        if (QApplication::activePopupWidget() == menu)
            menu->close();
    });
    Click(view, index, Qt::RightButton);
    QTest::qWait(50);
}

QAction* MenuItem(QMenu& menu, const char* name) {
    for (QAction* action : menu.actions())
        if (action->objectName() == QLatin1String(name))
            return action;
    return nullptr;
}

// What the entry's menu offers of "Usuń" and "Zmień nazwę" ("qt_delete_action: włączone|…"); then the
// Delete key pressed on it, as a person does, Qt's question answered "Tak".
QString OffersThenDelete(QFileDialog& dialog, QAbstractItemView& view, const QModelIndex& index) {
    QStringList offered;
    WithMenu(view, index, [&](QMenu& menu) {
        for (const char* name : {"qt_delete_action", "qt_rename_action"})
            if (QAction* action = MenuItem(menu, name))
                offered << QString::fromLatin1(name) +
                               (action->isEnabled() ? QStringLiteral(": włączone") : QStringLiteral(": wyłączone"));
    });
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    view.setFocus();
    testsupport::AnswerQtsQuestions yes(QMessageBox::Yes);
    testsupport::keyboard::Press(Qt::Key_Delete);
    QTest::qWait(50);
    return offered.join(u'|');
}

// Types the name into the name editor the view opened, as a person does, and confirms it.
void TypeName(QAbstractItemView& view, const QString& name) {
    QCoreApplication::processEvents();
    auto* editor = view.viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor && editor->isVisible()) << "no name editor";
    view.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.window()));
    testsupport::keyboard::Chord({Qt::Key_Control}, Qt::Key_A);
    testsupport::keyboard::Type(name);
    testsupport::keyboard::Press(Qt::Key_Return);
    QTest::qWait(50);
}

// The workgroup account's password, the same in the test and in the workstations it starts.
const QString WorkgroupPassword = QStringLiteral("haslo-testu");

// The program's database in a folder of its own, held open by this process as the program holds
// it, with the installation's workgroup file; beside them a text file, and elsewhere a link to the
// folder.
class HeldNames : public ::testing::Test {
protected:
    ScopedScriptedUi ui;
    QTemporaryDir root;
    QString data;
    QString database;
    QString workgroup;
    QString linked;
    QString engineWorkgroup; // the engine's workgroup file before the test
    std::unique_ptr<dao::SqliteWorkspace> workspace;
    dao::DatabasePtr db;

    void SetUp() override {
        ASSERT_TRUE(forms::UsePolishStandardTexts());
        data = root.filePath(QStringLiteral("dane"));
        ASSERT_TRUE(QDir().mkpath(data));
        database = data + QStringLiteral("/merwast.mdb");
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(database.toUtf8().constData(), &raw), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE T (a INTEGER)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
        workspace = std::make_unique<dao::SqliteWorkspace>(QStringLiteral("Program"), QStringLiteral("QZVAdmin"));
        db = workspace->OpenDatabase(database);
        db->Execute(QStringLiteral("INSERT INTO T VALUES (1)"), dao::dbFailOnError);
        // Not empty: under a journal's name it would be a journal to roll back.
        Write(data + QStringLiteral("/notatki.txt"), "Notatki\n");
        linked = root.filePath(QStringLiteral("skrót"));
        ASSERT_TRUE(QFile::link(data, linked));
        workgroup = data + QStringLiteral("/merwast.mdw");
        dao::DBEngine::CreateWorkgroupFile(workgroup, QStringLiteral("QZVAdmin"), WorkgroupPassword);
        engineWorkgroup = dao::DBEngine::SystemDB();
        dao::DBEngine::SetSystemDB(workgroup);
    }
    void TearDown() override {
        db->Close();
        workspace->Close();
        dao::DBEngine::SetSystemDB(engineWorkgroup);
    }

    // Another workstation starts: it logs on against the workgroup file, opens the database and
    // reads it; the program keeps its lock on the database meanwhile.
    void AnotherWorkstationStarts() {
        testsupport::RunChildTest(QStringLiteral("HeldNamesChild.StartsAndReadsTheDatabase"),
                                  {{QStringLiteral("VELMORA_HELD_DB"), database},
                                   {QStringLiteral("VELMORA_HELD_MDW"), dao::DBEngine::SystemDB()}});
        EXPECT_TRUE(FileLocks::Held(QCoreApplication::applicationPid(), database));
    }

    // Whether anything has the name of the database's journal, which this mode does not make, or of
    // a companion of the workgroup file, which reading it never makes.
    bool JournalNamed() const {
        for (const QString& name : {database + QStringLiteral("-journal"), workgroup + QStringLiteral("-journal"),
                                    workgroup + QStringLiteral("-wal"), workgroup + QStringLiteral("-shm")})
            if (Named(name))
                return true;
        return false;
    }
};

const QString Reason = QStringLiteral("w tym folderze to nazwa pliku bazy danych, z którą pracuje program.");

} // namespace

// Another workstation's start, run by the tests below in a process of its own: it logs on against
// the workgroup file as the program's start does, then opens the database and reads it, waiting no
// longer than a workstation would for a lock.
TEST(HeldNamesChild, StartsAndReadsTheDatabase) {
    const QString file = qEnvironmentVariable("VELMORA_HELD_DB");
    if (file.isEmpty())
        GTEST_SKIP() << "runs only as a child of HeldNames";
    dao::DBEngine::SetSystemDB(qEnvironmentVariable("VELMORA_HELD_MDW"));
    try {
        dao::DBEngine::CreateWorkspace(QStringLiteral("Stanowisko"), QStringLiteral("QZVAdmin"), WorkgroupPassword)->Close();
    } catch (const dao::DaoError& error) {
        ADD_FAILURE() << "logging on: " << error.Number() << " " << error.Description().toStdString();
    }
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(raw, 500);
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(raw, "SELECT count(*) FROM T", -1, &statement, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(statement);
    EXPECT_EQ(rc, SQLITE_ROW) << sqlite3_errmsg(raw);
    sqlite3_finalize(statement);
    sqlite3_close(raw);
}

// No rename in a file dialog, by F2, by the menu's "Zmień nazwę" or of the folder "Nowy katalog"
// makes, gives an entry the name of one of the database's files or of the workgroup file's in its
// folder, the folder reached through a link too: the dialog says why, the entry keeps its name, and
// another workstation still starts. Other names are given as before.
TEST_F(HeldNames, NoRenameGivesAnEntryTheNameOfADatabaseFile) {
    enum class How { F2, Menu, NewFolder };
    const struct {
        QString shown; // the folder the dialog shows
        How how;
        QString name;
        bool refused;
    } cases[] = {
        {data, How::F2, QStringLiteral("merwast.mdb-journal"), true},
        {data, How::Menu, QStringLiteral("merwast.mdb-journal"), true},
        {data, How::NewFolder, QStringLiteral("merwast.mdb-journal"), true},
        {linked, How::F2, QStringLiteral("merwast.mdb-journal"), true},
        {linked, How::NewFolder, QStringLiteral("merwast.mdb-journal"), true},
        {data, How::F2, QStringLiteral("merwast.mdb-wal"), true},
        {data, How::Menu, QStringLiteral("merwast.mdb-shm"), true},
        {data, How::F2, QStringLiteral("merwast.mdb"), true},
        {data, How::F2, QStringLiteral("merwast.mdw-journal"), true},
        {data, How::NewFolder, QStringLiteral("merwast.mdw-journal"), true},
        {linked, How::F2, QStringLiteral("merwast.mdw-journal"), true},
        {data, How::Menu, QStringLiteral("merwast.mdw-wal"), true},
        {data, How::NewFolder, QStringLiteral("merwast.mdw-shm"), true},
        {data, How::F2, QStringLiteral("merwast.mdw"), true},
        {data, How::F2, QStringLiteral("merwast.mdw-journal.txt"), false},
        {data, How::F2, QStringLiteral("merwast.mdb-journal.txt"), false},
        {data, How::NewFolder, QStringLiteral("archiwum"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString() + " " + std::to_string(int(c.how)) + " " + c.name.toStdString());
        (*ui).Messages.clear();
        QString entry; // the entry renamed, as the dialog names it
        InFileDialog(c.shown, [&](QFileDialog& dialog) {
            QAbstractItemView* view = testsupport::ShownView(dialog);
            ASSERT_TRUE(view);
            const QString folder = dialog.findChild<QFileSystemModel*>()->rootPath();
            if (c.how == How::NewFolder) {
                auto* button = dialog.findChild<QWidget*>(QStringLiteral("newFolderButton"));
                ASSERT_TRUE(button && button->isEnabled());
                testsupport::mouse::Down(button, button->rect().center());
                testsupport::mouse::Up(button, button->rect().center());
                entry = folder + QStringLiteral("/Nowy katalog");
            } else {
                entry = folder + QStringLiteral("/notatki.txt");
                const QModelIndex index = Listed(dialog, entry);
                ASSERT_TRUE(index.isValid());
                if (c.how == How::F2) {
                    Click(*view, index);
                    view->setFocus();
                    testsupport::keyboard::Press(Qt::Key_F2);
                } else {
                    WithMenu(*view, index, [](QMenu& menu) {
                        QAction* rename = MenuItem(menu, "qt_rename_action");
                        ASSERT_TRUE(rename && rename->isEnabled());
                        const QPoint on = menu.actionGeometry(rename).center();
                        testsupport::mouse::Down(&menu, on);
                        testsupport::mouse::Up(&menu, on);
                    });
                }
            }
            TypeName(*view, c.name);
        });
        const QString renamed = QFileInfo(entry).absolutePath() + QLatin1Char('/') + c.name;
        if (c.refused) {
            const QString kind = c.how == How::NewFolder ? QStringLiteral("folderu") : QStringLiteral("pliku");
            EXPECT_EQ((*ui).Texts().join(u'|').toStdString(),
                      QStringLiteral("Nie można zmienić nazwy %1 „%2” na „%3”: %4").arg(kind, entry, c.name, Reason).toStdString());
            EXPECT_TRUE(Named(entry)) << entry.toStdString();
            EXPECT_FALSE(JournalNamed());
            AnotherWorkstationStarts();
        } else {
            EXPECT_EQ((*ui).Texts().join(u'|').toStdString(), "");
            EXPECT_FALSE(Named(entry)) << entry.toStdString();
            EXPECT_TRUE(Named(renamed)) << renamed.toStdString();
        }
        // As it was for the next case.
        QDir(data).rmdir(QStringLiteral("Nowy katalog"));
        QDir(data).rmdir(c.name);
        if (!QFile::exists(data + QStringLiteral("/notatki.txt")))
            QFile::rename(data + QLatin1Char('/') + c.name, data + QStringLiteral("/notatki.txt"));
        ASSERT_FALSE(JournalNamed());
    }
    AnotherWorkstationStarts();
}

// A folder under a journal's name (a file dialog of an older version made one) keeps every other
// workstation from opening the database; the file dialog offers to delete and rename it, and its
// Delete key does delete it, as for any folder: it holds nothing of the database's.
TEST_F(HeldNames, AFolderUnderAJournalsNameIsOfferedAndDeletedAsAnyFolder) {
    const QString journal = database + QStringLiteral("-journal");
    ASSERT_TRUE(QDir(data).mkdir(QStringLiteral("merwast.mdb-journal")));
    QString offered;
    InFileDialog(data, [&](QFileDialog& dialog) {
        QAbstractItemView* view = testsupport::ShownView(dialog);
        ASSERT_TRUE(view);
        const QModelIndex index = Listed(dialog, journal);
        ASSERT_TRUE(index.isValid());
        offered = OffersThenDelete(dialog, *view, index);
    });
    EXPECT_EQ(offered.toStdString(), "qt_delete_action: włączone|qt_rename_action: włączone");
    EXPECT_EQ((*ui).Texts().join(u'|').toStdString(), "");
    EXPECT_FALSE(Named(journal));
    AnotherWorkstationStarts();
}

// The menu and the keys answer alike for one entry, also when what the entry is has changed while
// it stayed chosen: the database file, chosen while the program had it closed, is offered neither
// for deleting nor for renaming once the program has opened it, as the Delete key refuses it.
TEST_F(HeldNames, TheMenuAnswersAsTheKeysForAnEntryChosenBeforeTheProgramOpenedIt) {
    db->Close();
    workspace->Close();
    QString offered;
    InFileDialog(data, [&](QFileDialog& dialog) {
        QAbstractItemView* view = testsupport::ShownView(dialog);
        ASSERT_TRUE(view);
        const QModelIndex index = Listed(dialog, database);
        ASSERT_TRUE(index.isValid());
        Click(*view, index);
        workspace = std::make_unique<dao::SqliteWorkspace>(QStringLiteral("Program"), QStringLiteral("QZVAdmin"));
        db = workspace->OpenDatabase(database);
        offered = OffersThenDelete(dialog, *view, index);
    });
    EXPECT_EQ(offered.toStdString(), "qt_delete_action: wyłączone|qt_rename_action: wyłączone");
    EXPECT_EQ((*ui).Texts().join(u'|').toStdString(),
              QStringLiteral("Nie można usunąć pliku „%1”: to plik bazy danych, z którą pracuje program.").arg(database).toStdString());
    EXPECT_TRUE(Named(database));
    AnotherWorkstationStarts();
}

// A person's drop in a file dialog, run by the test below in a process of its own on a platform
// whose drags run (the offscreen one ends each at once): the program, holding the database, shows
// the entry's folder, drags the entry onto the row of another folder and lets go there, Ctrl held
// on the way when asked. The texts of the messages it showed go to the report file.
TEST(HeldNamesChild, DropsAnEntryOnAFolder) {
    const QString report = qEnvironmentVariable("VELMORA_DROP_REPORT");
    if (report.isEmpty())
        GTEST_SKIP() << "runs only as a child of HeldNames";
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("minimal"));
    const QString entry = qEnvironmentVariable("VELMORA_DROP_ENTRY");
    const QString onto = qEnvironmentVariable("VELMORA_DROP_ONTO");
    const bool ctrl = !qEnvironmentVariable("VELMORA_DROP_CTRL").isEmpty();
    dao::DBEngine::SetSystemDB(qEnvironmentVariable("VELMORA_HELD_MDW"));
    dao::SqliteWorkspace workspace(QStringLiteral("Program"), QStringLiteral("QZVAdmin"));
    dao::DatabasePtr db = workspace.OpenDatabase(qEnvironmentVariable("VELMORA_HELD_DB"));
    ScopedScriptedUi ui;
    bool dropped = false;
    InFileDialog(QFileInfo(entry).absolutePath(), [&](QFileDialog& dialog) {
        QAbstractItemView* view = testsupport::ShownView(dialog);
        ASSERT_TRUE(view);
        const QModelIndex from = Listed(dialog, entry);
        const QModelIndex to = Listed(dialog, onto);
        ASSERT_TRUE(from.isValid() && to.isValid());
        const QPoint start = view->visualRect(from).center();
        const QPoint end = view->visualRect(to).center();
        // Once the drag runs (its loop holds the move that started it), over the folder and let go.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!view->findChild<QDrag*>())
                return;
            watch.stop();
            const Qt::KeyboardModifiers held = ctrl ? Qt::ControlModifier : Qt::NoModifier;
            if (ctrl)
                testsupport::keyboard::Down(Qt::Key_Control);
            testsupport::mouse::Move(view->viewport(), end + QPoint(0, 1), held);
            testsupport::mouse::Move(view->viewport(), end, held);
            testsupport::mouse::Up(view->viewport(), end, Qt::LeftButton, held);
            if (ctrl)
                testsupport::keyboard::Up(Qt::Key_Control, held);
            dropped = true;
        });
        watch.start(10);
        testsupport::mouse::Down(view->viewport(), start);
        testsupport::mouse::Move(view->viewport(), start + QPoint(5, 0));
        testsupport::mouse::Move(view->viewport(), start + QPoint(40, 0));
        QTest::qWait(100);
    });
    EXPECT_TRUE(dropped);
    QFile out(report);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write((*ui).Texts().join(u'\n').toUtf8());
    db->Close();
    workspace.Close();
}

// No drop in a file dialog moves an entry into the database's folder, or a link to it, under the
// name of one of the database's files or the workgroup file's: the dialog says why once the drag is
// over, the entry stays where it was, and another workstation still starts. Other entries move as
// before. Qt's file dialog moves its entries with Ctrl held too (it makes no copies by a drag), and
// the message says so.
TEST_F(HeldNames, NoDropGivesAnEntryTheNameOfADatabaseFile) {
    Write(root.filePath(QStringLiteral("merwast.mdb-journal")), "Dziennik\n");
    Write(root.filePath(QStringLiteral("merwast.mdw-journal")), "Dziennik\n");
    Write(root.filePath(QStringLiteral("merwast.mdw-wal")), "Dziennik\n");
    Write(root.filePath(QStringLiteral("inne.txt")), "Inne\n");
    QTemporaryDir reports;
    const struct {
        QString entry;
        QString onto;
        bool ctrl;
        bool refused;
    } cases[] = {
        {root.filePath(QStringLiteral("merwast.mdb-journal")), data, false, true},
        {root.filePath(QStringLiteral("merwast.mdb-journal")), linked, false, true},
        {root.filePath(QStringLiteral("merwast.mdb-journal")), data, true, true},
        {root.filePath(QStringLiteral("merwast.mdw-journal")), data, false, true},
        {root.filePath(QStringLiteral("merwast.mdw-wal")), linked, true, true},
        {root.filePath(QStringLiteral("inne.txt")), data, false, false},
        {root.filePath(QStringLiteral("inne.txt")), data, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.toStdString() + (c.ctrl ? " Ctrl > " : " > ") + c.onto.toStdString());
        const QString report = reports.filePath(QStringLiteral("raport.txt"));
        QFile::remove(report);
        testsupport::RunChildTest(QStringLiteral("HeldNamesChild.DropsAnEntryOnAFolder"),
                                  {{QStringLiteral("VELMORA_HELD_DB"), database},
                                   {QStringLiteral("VELMORA_DROP_ENTRY"), c.entry},
                                   {QStringLiteral("VELMORA_DROP_ONTO"), c.onto},
                                   {QStringLiteral("VELMORA_DROP_CTRL"), c.ctrl ? QStringLiteral("1") : QString()},
                                   {QStringLiteral("VELMORA_HELD_MDW"), workgroup},
                                   {QStringLiteral("VELMORA_DROP_REPORT"), report}},
                                  {QStringLiteral("-platform"), QStringLiteral("minimal")});
        QFile in(report);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QString shown = QString::fromUtf8(in.readAll());
        const QString moved = data + QLatin1Char('/') + QFileInfo(c.entry).fileName();
        if (c.refused) {
            EXPECT_EQ(shown.toStdString(),
                      QStringLiteral("Nie można przenieść pliku „%1” do folderu „%2”: %3").arg(c.entry, c.onto, Reason).toStdString());
            EXPECT_TRUE(Named(c.entry));
            EXPECT_FALSE(Named(moved));
            AnotherWorkstationStarts();
        } else {
            EXPECT_EQ(shown.toStdString(), "");
            EXPECT_FALSE(Named(c.entry));
            EXPECT_TRUE(Named(moved));
        }
        if (!Named(c.entry))
            QFile::rename(moved, c.entry);
    }
}

// The workgroup file, which every start opens, is neither deleted nor renamed from a file dialog,
// nor is a folder holding it: the menu offers neither, and the Delete and F2 keys tell why. Another
// workstation still starts.
TEST_F(HeldNames, TheWorkgroupFileAndTheFolderHoldingItAreNeitherDeletedNorRenamed) {
    // A workgroup file in a folder of its own, as a data source may name one.
    const QString accounts = root.filePath(QStringLiteral("konta"));
    ASSERT_TRUE(QDir().mkpath(accounts));
    ASSERT_TRUE(QFile::copy(workgroup, accounts + QStringLiteral("/merwast.mdw")));
    const struct {
        QString workgroup;
        QString entry;
        QString refusal; // the Delete key's message, "%1" for the action
    } cases[] = {
        {workgroup, workgroup,
         QStringLiteral("Nie można %1 pliku „%2”: to plik bazy danych, z którą pracuje program.").arg(QStringLiteral("%1"), workgroup)},
        {accounts + QStringLiteral("/merwast.mdw"), accounts,
         QStringLiteral("Nie można %1 folderu „%2”: są w nim pliki bazy danych, z którą pracuje program.").arg(QStringLiteral("%1"), accounts)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        dao::DBEngine::SetSystemDB(c.workgroup);
        (*ui).Messages.clear();
        QString offered;
        InFileDialog(QFileInfo(c.entry).absolutePath(), [&](QFileDialog& dialog) {
            QAbstractItemView* view = testsupport::ShownView(dialog);
            ASSERT_TRUE(view);
            const QModelIndex index = Listed(dialog, c.entry);
            ASSERT_TRUE(index.isValid());
            Click(*view, index);
            offered = OffersThenDelete(dialog, *view, index);
            testsupport::keyboard::Press(Qt::Key_F2);
            QTest::qWait(50);
            EXPECT_FALSE(view->viewport()->findChild<QLineEdit*>() && view->viewport()->findChild<QLineEdit*>()->isVisible());
        });
        EXPECT_EQ(offered.toStdString(), "qt_delete_action: wyłączone|qt_rename_action: wyłączone");
        EXPECT_EQ((*ui).Texts().join(u'|').toStdString(),
                  (c.refusal.arg(QStringLiteral("usunąć")) + u'|' + c.refusal.arg(QStringLiteral("zmienić nazwy"))).toStdString());
        EXPECT_TRUE(QFileInfo(c.workgroup).isFile());
        AnotherWorkstationStarts();
    }
}

// No printout is saved from the save dialog under the workgroup file or a name of its companions:
// the program says why, the workgroup file stays as it was and no entry takes such a name; another
// workstation still starts.
TEST_F(HeldNames, NoPrintoutIsSavedUnderTheWorkgroupFilesNames) {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed";
    (*ui).RealFileDialogs = true;
    // The last file chosen was in the database's folder, where the save dialog opens.
    forms::RememberDialogFolder(data + QStringLiteral("/notatki.txt"));
    QFile file(workgroup);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray accounts = file.readAll();
    file.close();
    forms::OutputRequest request;
    request.DocumentName = QStringLiteral("Lista klientów");
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        const QString name = QStringLiteral("merwast.mdw") + QLatin1String(suffix);
        SCOPED_TRACE(name.toStdString());
        (*ui).Messages.clear();
        QTimer::singleShot(0, [&] {
            QFileDialog* dialog = testsupport::WaitForFileDialog();
            ASSERT_TRUE(dialog);
            EXPECT_TRUE(testsupport::WaitForListing(*dialog));
            dialog->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(edit);
            edit->setFocus();
            testsupport::keyboard::Chord({Qt::Key_Control}, Qt::Key_A);
            testsupport::keyboard::Type(name);
            // The names the box offers to complete it with are put away first.
            if (QApplication::activePopupWidget())
                testsupport::keyboard::Press(Qt::Key_Escape);
            // "Zastąpić?" of a file that is there.
            testsupport::AnswerQtsQuestions yes(QMessageBox::Yes);
            testsupport::keyboard::Press(Qt::Key_Return);
            QTest::qWait(100);
            if (dialog->isVisible())
                dialog->reject();
        });
        EXPECT_EQ(forms::Output(request,
                                [](QPrinter& printer) {
                                    QPainter painter(&printer);
                                    painter.drawText(100, 100, QStringLiteral("1"));
                                }),
                  QString());
        const QString path = data + QLatin1Char('/') + name;
        EXPECT_EQ((*ui).Texts().join(u'|').toStdString(),
                  QStringLiteral("Nie można zapisać wydruku w pliku „%1”: to plik bazy danych, z którą pracuje program.")
                      .arg(path)
                      .toStdString());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), accounts);
        file.close();
        EXPECT_FALSE(JournalNamed());
        AnotherWorkstationStarts();
        for (const QString& left : {path, data + QStringLiteral("/merwast.mdw-journal")})
            if (left != workgroup)
                QFile::remove(left);
    }
    forms::ForgetDialogFolder();
}
