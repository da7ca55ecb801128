#include "StartPageFixture.h"

#include "platform/dao/SqliteConnection.h"
#include "platform/dao/SqliteWorkspace.h"
#include "platform/forms/QtUiSeam.h"
#include "support/ChildTest.h"
#include "support/FileDialogs.h"
#include "support/FileLocks.h"
#include "support/Keyboard.h"
#include "support/Mouse.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

// Another workstation's visit, run by the test below in a child process: opens the database,
// adds a client and ends.
TEST(SharedDatabaseChild, AddsAClientAndEnds) {
    const QString file = qEnvironmentVariable("VELMORA_SHARED_DB");
    if (file.isEmpty())
        GTEST_SKIP() << "runs only as a child of SharedDatabase";
    dao::SqliteConnection::SetLockTimeout(2000);
    dao::SqliteWorkspace w(QStringLiteral("Gość"), QStringLiteral("QZVAdmin"));
    dao::DatabasePtr d = w.OpenDatabase(file);
    const QString number = qEnvironmentVariable("VELMORA_SHARED_NUMBER", QStringLiteral("K/9"));
    d->Execute(QStringLiteral("INSERT INTO KLIENCI (numer, nazwa) VALUES (?, 'Gość')"), {number}, dao::dbFailOnError);
    d->Close();
    w.Close();
}

class SharedDatabase : public StartPage {
protected:
    // Another workstation opens the database, adds a client numbered `number` and ends.
    void Visit(const QString& number) {
        testsupport::RunChildTest(QStringLiteral("SharedDatabaseChild.AddsAClientAndEnds"),
                                  {{QStringLiteral("VELMORA_SHARED_DB"), database},
                                   {QStringLiteral("VELMORA_SHARED_NUMBER"), number}});
    }

    // A sqlite3 shell reads, as a workstation starting does (a count); its output, errors included.
    QString ShellReads(const QString& sql = QStringLiteral("SELECT count(*) FROM KLIENCI;")) {
        const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        if (shell.isEmpty())
            return QStringLiteral("brak sqlite3");
        QProcess sqlite;
        sqlite.setProcessChannelMode(QProcess::MergedChannels);
        sqlite.start(shell, {database, sql});
        if (!sqlite.waitForFinished(30000))
            return QStringLiteral("sqlite3 nie skończył");
        return QString::fromUtf8(sqlite.readAll()).trimmed();
    }

    // The locks of this process on the database and its shared-memory file, and none of its files
    // removed under it; empty when all is as it should be.
    QString LostFiles() {
        const qint64 self = QCoreApplication::applicationPid();
        QStringList lost;
        for (const QString& file : {database, database + QStringLiteral("-shm")})
            if (QFile::exists(file) && !FileLocks::Held(self, file))
                lost << QStringLiteral("bez blokady: ") + file;
        lost << FileLocks::DeletedOpenFiles(self, data);
        return lost.join(u'|');
    }

    // The clients numbered `number` as the program sees them; all clients without a number.
    int Clients(const QString& number = QString()) {
        return navi->Database()
            ->OpenRecordset(QStringLiteral("SELECT count(*) FROM KLIENCI WHERE ? IS NULL OR numer = ?"),
                            {number.isNull() ? QVariant() : number, number}, dao::dbOpenSnapshot)
            ->Fields(0)
            .Value()
            .toInt();
    }
};

// The running program holds its lock on the database file after every connection it opens
// (start-up, log-on, each window and dialog), and a process that opens the file, writes and ends
// beside it removes none of the files it uses; the program sees that write at once.
TEST_F(SharedDatabase, TheRunningProgramKeepsItsLockWhileOthersOpenAndCloseTheFile) {
    AddEmployee(QStringLiteral("Admin"), QString(), {1, 2, 3, 4});
    const qint64 self = QCoreApplication::applicationPid();
    Start();
    EXPECT_TRUE(FileLocks::Held(self, database));
    LogOn(QString());
    EXPECT_TRUE(FileLocks::Held(self, database));
    for (const char* action : {"klienci", "terminy", "lista", "przedmioty", "firma", "pracownicy"}) {
        modActions::DoAction(QString::fromLatin1(action));
        EXPECT_TRUE(FileLocks::Held(self, database)) << action;
    }
    for (const char* action : {"slowniki", "import", "raporty"}) {
        (*ui).DialogHandlers.push_back([&](QDialog&) {
            EXPECT_TRUE(FileLocks::Held(self, database)) << action;
            return int(QDialog::Rejected);
        });
        modActions::DoAction(QString::fromLatin1(action));
        EXPECT_TRUE(FileLocks::Held(self, database)) << action;
    }

    Visit(QStringLiteral("K/9"));
    ShellReads();
    EXPECT_EQ(LostFiles().toStdString(), "");
    EXPECT_EQ(Clients(QStringLiteral("K/9")), 1);
}

namespace {

// The seam's two dialogs, and Qt's own file dialog as its print dialogs open it.
enum class FileDialogKind { Open, Save, QtOwn };

// Once the next real file dialog has listed `folder` and every entry's icon and type have been
// asked for, as its view does, `act` runs; it closes the dialog.
void DriveFileDialog(const QString& folder, const std::function<void(QFileDialog&)>& act) {
    QTimer::singleShot(0, [folder, act] {
        QFileDialog* dialog = testsupport::WaitForFileDialog();
        ASSERT_TRUE(dialog);
        QElapsedTimer clock;
        clock.start();
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_TRUE(model);
        bool loaded = false;
        QObject::connect(model, &QFileSystemModel::directoryLoaded, dialog,
                         [&](const QString& path) { loaded = loaded || QFileInfo(path) == QFileInfo(folder); });
        while (!loaded && clock.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const QModelIndex listed = model->index(folder);
        for (int row = 0; row < model->rowCount(listed); ++row)
            for (int column = 0; column < model->columnCount(listed); ++column)
                for (int role : {int(Qt::DecorationRole), int(Qt::DisplayRole)})
                    model->data(model->index(row, column, listed), role);
        QCoreApplication::processEvents();
        act(*dialog);
    });
}

void ShowFileDialog(FileDialogKind kind, const forms::FileDialogRequest& request,
                    const QString& qtFilter = QStringLiteral("*.pdf")) {
    forms::QtUiSeam seam;
    if (kind == FileDialogKind::Open)
        seam.OpenFileName(request);
    else if (kind == FileDialogKind::Save)
        seam.SaveFileName(request);
    else
        QFileDialog::getSaveFileName(nullptr, request.Title, request.InitDir, qtFilter);
}

// Types a new name where an editor of the entry's name opened, as a person renaming it does.
void RenameWhereAsked(QAbstractItemView& view) {
    QCoreApplication::processEvents();
    if (auto* editor = view.viewport()->findChild<QLineEdit*>(); editor && editor->isVisible()) {
        view.window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(view.window()));
        testsupport::keyboard::Type(QStringLiteral("x"));
        testsupport::keyboard::Press(Qt::Key_Return);
    }
    QCoreApplication::processEvents();
}

// Tries what a person tries on the entry in the dialog: right-click, "Usuń" and "Zmień nazwę" in
// its menu, then the Delete and F2 keys; Qt's own questions answered "Tak". Returns each menu item
// as it was offered, by its name ("qt_delete_action: wyłączone"), "Nowy katalog" too where shown.
QStringList TryToRemove(QFileDialog& dialog, const QString& path) {
    testsupport::AnswerQtsQuestions yes(QMessageBox::Yes);
    QStringList offered;
    auto* model = dialog.findChild<QFileSystemModel*>();
    QAbstractItemView* view = testsupport::ShownView(dialog);
    const QModelIndex index = model->index(path);
    EXPECT_TRUE(view && index.isValid()) << path.toStdString();
    if (!view || !index.isValid())
        return offered;
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    for (const QString& item : {QStringLiteral("qt_delete_action"), QStringLiteral("qt_rename_action")}) {
        view->scrollTo(index);
        const QPoint at = view->visualRect(index).center();
        QTimer::singleShot(0, [&] {
            QMenu* menu = testsupport::WaitForPopupMenu();
            if (!menu)
                return;
            for (QAction* action : menu->actions())
                if (action->objectName() == QLatin1String("qt_new_folder_action"))
                    offered << action->objectName() + (action->isEnabled() ? QStringLiteral(": włączone") : QStringLiteral(": wyłączone"));
            for (QAction* action : menu->actions())
                if (action->objectName() == item) {
                    offered << item + (action->isEnabled() ? QStringLiteral(": włączone") : QStringLiteral(": wyłączone"));
                    const QPoint on = menu->actionGeometry(action).center();
                    testsupport::mouse::Down(menu, on);
                    testsupport::mouse::Up(menu, on);
                }
            if (QApplication::activePopupWidget() == menu)
                menu->close();
        });
        testsupport::mouse::Down(view->viewport(), at, Qt::RightButton);
        testsupport::mouse::Up(view->viewport(), at, Qt::RightButton);
        QTest::qWait(50);
        RenameWhereAsked(*view);
    }
    // A closed popup leaves no window active here; a person's next key goes to the dialog.
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    view->setFocus();
    testsupport::keyboard::Press(Qt::Key_Delete);
    QTest::qWait(50);
    testsupport::keyboard::Press(Qt::Key_F2);
    RenameWhereAsked(*view);
    return offered;
}


} // namespace

// No file dialog of the program, on the database folder with any filter, drops a lock the program
// holds on the database or its shared memory: another workstation coming and going meanwhile
// breaks nothing, and the program sees its write at once.
TEST_F(SharedDatabase, AFileDialogOnTheDatabaseFolderKeepsTheProgramsLocks) {
    AddEmployee(QStringLiteral("Admin"), QString(), {1, 2, 3, 4});
    Start();
    LogOn(QString());
    modActions::DoAction(QStringLiteral("lista"));
    Write(data + QStringLiteral("/import.csv"), "a;b;c;d;e;f;\r\n");
    ASSERT_EQ(LostFiles().toStdString(), "");

    int visit = 10;
    for (FileDialogKind kind : {FileDialogKind::Open, FileDialogKind::Save, FileDialogKind::QtOwn})
        for (const char* filter :
             {"Format bazy danych przedmiotów (*.csv) | *.csv", "Wszystkie pliki (*.*)|*.*"}) {
            SCOPED_TRACE(std::to_string(int(kind)) + " " + filter);
            forms::FileDialogRequest request;
            request.Title = QStringLiteral("Plik");
            request.Filter = QString::fromUtf8(filter);
            request.InitDir = data;
            const QString number = QStringLiteral("K/%1").arg(++visit);
            DriveFileDialog(data, [&](QFileDialog& dialog) {
                EXPECT_EQ(LostFiles().toStdString(), "");
                Visit(number);
                EXPECT_EQ(ShellReads(), QString::number(Clients()));
                EXPECT_EQ(LostFiles().toStdString(), "");
                dialog.reject();
            });
            ShowFileDialog(kind, request);
            EXPECT_EQ(LostFiles().toStdString(), "");
            EXPECT_EQ(Clients(number), 1);
        }
}

// The import with its file chosen in the real dialog on the database folder; another workstation
// starting between the write and its confirmation reads the database: the confirmed rows are
// stored whole and the program keeps its files.
TEST_F(SharedDatabase, AnImportChosenInTheDatabaseFolderIsStoredWithAVisitorBeforeItsConfirmation) {
    AddEmployee(QStringLiteral("Admin"), QString(), {1, 2, 3, 4});
    Start();
    LogOn(QString());
    const QString file = data + QStringLiteral("/import.csv");
    // Windows-1250, as a spreadsheet on Windows saves it.
    Write(file, "opona zimowa;205/55R16;D\xea" "bica;Frigo;osobowy;nowe;\r\nopona letnia;195/65R15;Kormoran;Road;osobowy;;\r\n"
                "opona letnia;175/70R14;Kormoran;Road;osobowy;x;\r\n");
    const auto types = [&] {
        return Scalar(QStringLiteral("SELECT count(*) FROM TYPY_PRZEDMIOTOW WHERE model IN ('Frigo', 'Road')")).toInt();
    };
    ASSERT_EQ(types(), 0);
    (*ui).RealFileDialogs = true;
    QString shell;
    (*ui).DialogHandlers.push_back([&](QDialog& dialog) {
        DriveFileDialog(data, [&](QFileDialog& files) {
            EXPECT_EQ(LostFiles().toStdString(), "");
            files.selectFile(file);
            static_cast<QDialog&>(files).accept(); // as the dialog's own button does
        });
        dialog.findChild<QPushButton*>(QStringLiteral("cmdFile"))->click();
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("txtFile"))->text(), file);
        dialog.findChild<QPushButton*>(QStringLiteral("cmdPobierz"))->click();
        dialog.findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
        shell = ShellReads();
        EXPECT_EQ(LostFiles().toStdString(), "");
        (*ui).MsgBoxAnswers.push_back(forms::vbYes);
        dialog.findChild<QPushButton*>(QStringLiteral("cmdZatwierdz"))->click();
        dialog.findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
        return int(QDialog::Rejected);
    });
    modActions::DoAction(QStringLiteral("import"));
    EXPECT_EQ(shell.toStdString(), "2");
    EXPECT_EQ(LostFiles().toStdString(), "");
    EXPECT_EQ((*ui).Texts().filter(QStringLiteral("Błąd")).join(u'|').toStdString(), "");
    EXPECT_EQ(types(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT producent FROM TYPY_PRZEDMIOTOW WHERE model = 'Frigo'")).toString(),
              QStringLiteral("Dębica"));
    // Another workstation sees them too (the text compared as it is, without the program's collation).
    EXPECT_EQ(ShellReads(QStringLiteral("SELECT count(*) FROM TYPY_PRZEDMIOTOW WHERE model || '' IN ('Frigo', 'Road');"))
                  .toStdString(),
              "2");
}

// No file dialog of the program, Qt's own included, deletes or renames the database's files or
// the folder holding them, whatever a person tries in it: the files stay, the program keeps its
// locks, and a row another workstation commits meanwhile is kept after the program's own write.
TEST_F(SharedDatabase, NoFileDialogDeletesOrRenamesTheDatabasesFiles) {
    AddEmployee(QStringLiteral("Admin"), QString(), {1, 2, 3, 4});
    Start();
    LogOn(QString());
    modActions::DoAction(QStringLiteral("lista"));
    ASSERT_EQ(LostFiles().toStdString(), "");
    const QString reason = QStringLiteral("to plik bazy danych, z którą pracuje program.");
    const QString folderReason = QStringLiteral("są w nim pliki bazy danych, z którą pracuje program.");
    const struct {
        QString folder;
        QString entry;
        QString what;
        QString why;
    } targets[] = {
        {data, database + QStringLiteral("-shm"), QStringLiteral("pliku"), reason},
        {data, database + QStringLiteral("-wal"), QStringLiteral("pliku"), reason},
        {data, database, QStringLiteral("pliku"), reason},
        {QFileInfo(data).absolutePath(), data, QStringLiteral("folderu"), folderReason},
    };
    for (FileDialogKind kind : {FileDialogKind::Open, FileDialogKind::Save, FileDialogKind::QtOwn})
        for (const auto& target : targets) {
            SCOPED_TRACE(std::to_string(int(kind)) + " " + target.entry.toStdString());
            ASSERT_TRUE(QFileInfo::exists(target.entry));
            (*ui).Messages.clear();
            forms::FileDialogRequest request;
            request.Filter = QStringLiteral("Wszystkie pliki (*.*)|*.*");
            request.InitDir = target.folder;
            QStringList offered;
            DriveFileDialog(target.folder, [&](QFileDialog& dialog) {
                offered = TryToRemove(dialog, target.entry);
                if (dialog.isVisible())
                    dialog.reject();
            });
            ShowFileDialog(kind, request, QStringLiteral("*"));
            // A new folder touches none of the database's files: offered where the folder takes one.
            EXPECT_FALSE(offered.removeAll(QStringLiteral("qt_new_folder_action: wyłączone")));
            offered.removeAll(QStringLiteral("qt_new_folder_action: włączone"));
            EXPECT_EQ(offered, (QStringList{QStringLiteral("qt_delete_action: wyłączone"),
                                            QStringLiteral("qt_rename_action: wyłączone")}));
            const QString shown = QDir::toNativeSeparators(target.entry);
            EXPECT_EQ((*ui).Texts(), (QStringList{
                                         QStringLiteral("Nie można usunąć %1 „%2”: %3").arg(target.what, shown, target.why),
                                         QStringLiteral("Nie można zmienić nazwy %1 „%2”: %3").arg(target.what, shown, target.why)}));
            for (const QString& file : {database, database + QStringLiteral("-wal"), database + QStringLiteral("-shm")})
                EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
            EXPECT_EQ(LostFiles().toStdString(), "");
        }

    Visit(QStringLiteral("K/20"));
    navi->Database()->Execute(QStringLiteral("INSERT INTO KLIENCI (numer, nazwa) VALUES ('K/21', 'Program')"),
                              dao::dbFailOnError);
    EXPECT_EQ(ShellReads(QStringLiteral("SELECT count(*) FROM KLIENCI WHERE numer || '' IN ('K/20', 'K/21');")).toStdString(), "2");
    EXPECT_EQ(ShellReads(), QString::number(Clients()));
    EXPECT_EQ(Clients(QStringLiteral("K/20")), 1);
    EXPECT_EQ(LostFiles().toStdString(), "");
}
