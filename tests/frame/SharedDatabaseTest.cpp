#include "StartPageFixture.h"

#include "platform/dao/SqliteConnection.h"
#include "platform/dao/SqliteWorkspace.h"
#include "platform/forms/QtUiSeam.h"
#include "support/ChildTest.h"
#include "support/FileLocks.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileSystemModel>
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
        QFileDialog* dialog = nullptr;
        QElapsedTimer clock;
        clock.start();
        while (!(dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(dialog);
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

void ShowFileDialog(FileDialogKind kind, const forms::FileDialogRequest& request) {
    forms::QtUiSeam seam;
    if (kind == FileDialogKind::Open)
        seam.OpenFileName(request);
    else if (kind == FileDialogKind::Save)
        seam.SaveFileName(request);
    else
        QFileDialog::getSaveFileName(nullptr, request.Title, request.InitDir, QStringLiteral("*.pdf"));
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
