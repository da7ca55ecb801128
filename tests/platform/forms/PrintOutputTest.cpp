#include "platform/dao/DaoTypes.h"
#include "platform/dao/SqliteWorkspace.h"
#include "platform/forms/PrintOutput.h"
#include "platform/forms/QtUiSeam.h"
#include "platform/forms/Ui.h"
#include "support/FileLocks.h"
#include "support/ScriptedUiSeam.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QProgressDialog>
#include <QStyle>
#include <QPushButton>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStatusBar>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// A printout of the given number of pages, each with its number.
std::function<void(QPrinter&)> Pages(int count) {
    return [count](QPrinter& printer) {
        QPainter painter(&printer);
        for (int page = 1; page <= count; ++page) {
            if (page > 1)
                printer.newPage();
            painter.drawText(100, 100, QString::number(page));
        }
    };
}

class PrintOutput : public ::testing::Test {
protected:
    ScopedScriptedUi ui;
    QTemporaryDir Folder;

    forms::OutputRequest ToFolder(const QString& name = QStringLiteral("Lista prac")) const {
        forms::OutputRequest request;
        request.DocumentName = name;
        request.StraightToPrinter = true;
        request.PdfFolder = Folder.path();
        return request;
    }
    // Every file in the folder, hidden ones too.
    QStringList Files() const { return QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden); }
};

// 245 characters, the Polish letters two bytes each: 280 bytes, more than a file name may have.
QString LongPolishTitle() {
    QString title;
    while (title.size() < 245)
        title += QStringLiteral("Zażółć gęślą jaźń ");
    return title.left(245);
}

} // namespace

TEST_F(PrintOutput, ALongPolishTitleWritesThePdfUnderAShortenedUniqueName) {
    const QString title = LongPolishTitle();
    ASSERT_GT(title.toUtf8().size(), 255);
    const QString first = forms::Output(ToFolder(title), Pages(2));
    const QString second = forms::Output(ToFolder(title), Pages(2));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
    for (const QString& file : {first, second}) {
        const QString name = QFileInfo(file).fileName();
        EXPECT_LE(QFile::encodeName(name).size(), 255) << name.toStdString();
        EXPECT_TRUE(name.startsWith(QStringLiteral("Zażółć_gęślą_jaźń_Zażółć"))) << name.toStdString();
        EXPECT_TRUE(name.endsWith(QStringLiteral(".pdf")));
        EXPECT_GT(QFileInfo(file).size(), 0);
    }
    EXPECT_EQ(Files().size(), 2);
    EXPECT_TRUE(ui->Messages.isEmpty());
}

TEST_F(PrintOutput, TheStatusBarNamesTheFileWritten) {
    const QString file = forms::Output(ToFolder(), Pages(1));
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(ui->StatusMessages, QStringList{QStringLiteral("Wydruk zapisano w pliku ") + file});
}

// After a file written, a printout not made leaves no notice naming that file: it would read as
// this printout's.
TEST_F(PrintOutput, APrintoutNotMadeTakesTheLastFilesNoticeAway) {
    QFile blocker(Folder.filePath(QStringLiteral("plik")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const struct {
        const char* Name;
        std::function<void(forms::OutputRequest&)> Spoil;
    } cases[] = {
        {"Anuluj", [&](forms::OutputRequest&) { ui->CancelProgressAt.push_back(1); }},
        {"a folder that cannot be made",
         [&](forms::OutputRequest& request) { request.PdfFolder = Folder.filePath(QStringLiteral("plik/pdf")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString file = forms::Output(ToFolder(), Pages(1));
        ASSERT_EQ(ui->StatusBar, QStringLiteral("Wydruk zapisano w pliku ") + file);
        forms::OutputRequest request = ToFolder();
        c.Spoil(request);
        EXPECT_EQ(forms::Output(request, Pages(2)), QString());
        EXPECT_EQ(ui->StatusBar, QString());
    }
}

TEST_F(PrintOutput, ProgressCountsThePagesAndAnulujLeavesNoFile) {
    forms::OutputRequest request = ToFolder();
    request.Pages = 10;
    ui->CancelProgressAt.push_back(3);
    EXPECT_EQ(forms::Output(request, Pages(10)), QString());
    ASSERT_EQ(ui->Progresses.size(), 1);
    const auto& progress = ui->Progresses[0];
    EXPECT_EQ(progress.Title, QStringLiteral("Drukowanie"));
    ASSERT_EQ(progress.Steps.size(), 3);
    EXPECT_EQ(progress.Steps[0].Text, QStringLiteral("Strony gotowe: 1 z 10"));
    EXPECT_EQ(progress.Steps[2].Done, 3);
    EXPECT_TRUE(progress.Cancelled);
    EXPECT_TRUE(Files().isEmpty()) << Files().join(u' ').toStdString();
    EXPECT_TRUE(ui->StatusMessages.isEmpty());
    EXPECT_TRUE(ui->Messages.isEmpty());

    // Run to its end, every page is told.
    EXPECT_FALSE(forms::Output(request, Pages(10)).isEmpty());
    ASSERT_EQ(ui->Progresses.size(), 2);
    EXPECT_EQ(ui->Progresses[1].Steps.size(), 10);
    EXPECT_EQ(ui->Progresses[1].Steps.last().Text, QStringLiteral("Strony gotowe: 10 z 10"));
    EXPECT_EQ(Files().size(), 1);
}

TEST_F(PrintOutput, AFileThatCannotBeWrittenIsToldInPolish) {
    // A plain file stands where a folder should: no user can write there, the superuser neither.
    QFile blocker(Folder.filePath(QStringLiteral("plik")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString folder = Folder.filePath(QStringLiteral("plik/pdf"));
    forms::OutputRequest request = ToFolder();
    request.PdfFolder = folder;
    EXPECT_EQ(forms::Output(request, Pages(1)), QString());
    ASSERT_EQ(ui->Messages.size(), 1);
    EXPECT_EQ(ui->Messages[0].Text,
              QStringLiteral("Nie można zapisać wydruku w folderze „%1”: pod nazwą folderu jest plik.").arg(folder));
    EXPECT_EQ(ui->Messages[0].Icon(), forms::vbExclamation);
    EXPECT_TRUE(ui->StatusMessages.isEmpty());
}

TEST_F(PrintOutput, AChosenFileThatCannotBeWrittenIsToldInPolish) {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed";
    forms::OutputRequest request = ToFolder();
    request.PdfFolder.clear();
    const QString file = Folder.filePath(QStringLiteral("brak/lista.pdf"));
    ui->FileAnswers.push_back(file);
    EXPECT_EQ(forms::Output(request, Pages(1)), QString());
    ASSERT_EQ(ui->Messages.size(), 1);
    EXPECT_EQ(ui->Messages[0].Text,
              QStringLiteral("Nie można zapisać wydruku w pliku „%1”: folder nie istnieje.").arg(file));
}

TEST_F(PrintOutput, AnulujKeepsAChosenFileAsItWas) {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed";
    forms::OutputRequest request = ToFolder(LongPolishTitle());
    request.PdfFolder.clear();
    const QString file = Folder.filePath(QStringLiteral("lista.pdf"));
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("dawny wydruk");
    old.close();
    ui->FileAnswers.push_back(file);
    ui->CancelProgressAt.push_back(1);
    EXPECT_EQ(forms::Output(request, Pages(3)), QString());
    // The name proposed fits a file system too.
    ASSERT_EQ(ui->FileRequests.size(), 1);
    EXPECT_LE(QFile::encodeName(ui->FileRequests[0].FileName).size(), 255);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("dawny wydruk"));
    EXPECT_EQ(Files(), QStringList{QStringLiteral("lista.pdf")});

    // Written whole, it takes the old file's place and the status bar names it.
    ui->FileAnswers.push_back(file);
    EXPECT_EQ(forms::Output(request, Pages(3)), file);
    EXPECT_TRUE(QFile(file).open(QIODevice::ReadOnly));
    EXPECT_EQ(ui->StatusMessages, QStringList{QStringLiteral("Wydruk zapisano w pliku ") + file});
}

// A printout is never saved under a file of the database the program has open: it would take the
// database's place while the program still writes to it; nor under the name of its journal, not
// made in this mode: another workstation would take the printout for a journal to roll back.
TEST_F(PrintOutput, AChosenFileOfTheOpenDatabaseIsNeverWritten) {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed";
    const QString database = Folder.filePath(QStringLiteral("merwast.mdb"));
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(database.toUtf8().constData(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE T (a INTEGER)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
    dao::SqliteWorkspace workspace(QStringLiteral("Test"), QStringLiteral("QZVAdmin"));
    dao::DatabasePtr db = workspace.OpenDatabase(database);
    db->Execute(QStringLiteral("INSERT INTO T VALUES (1)"), dao::dbFailOnError);
    forms::OutputRequest request = ToFolder();
    request.PdfFolder.clear();
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const QString file = database + QLatin1String(suffix);
        ASSERT_EQ(QFile::exists(file), qstrcmp(suffix, "-journal") != 0) << suffix;
        ui->Messages.clear();
        ui->FileAnswers.push_back(file);
        EXPECT_EQ(forms::Output(request, Pages(1)), QString());
        ASSERT_EQ(ui->Messages.size(), 1);
        EXPECT_EQ(ui->Messages[0].Text,
                  QStringLiteral("Nie można zapisać wydruku w pliku „%1”: to plik bazy danych, z którą pracuje program.")
                      .arg(file));
        for (const QString& held : {database, database + QStringLiteral("-shm")})
            EXPECT_TRUE(FileLocks::Held(QCoreApplication::applicationPid(), held)) << suffix;
    }
    EXPECT_FALSE(QFile::exists(database + QStringLiteral("-journal")));
    EXPECT_EQ(db->OpenRecordset(QStringLiteral("SELECT count(*) FROM T"), dao::dbOpenSnapshot)->Fields(0).Value().toInt(), 1);
    EXPECT_TRUE(ui->StatusMessages.isEmpty());
}

// The program's own seam puts the notice into the main window's status bar.
TEST(StatusMessage, GoesToTheMainWindowsStatusBar) {
    QMainWindow main;
    main.statusBar()->showMessage(QString());
    main.show();
    forms::QtUiSeam().StatusMessage(QStringLiteral("Wydruk zapisano w pliku /tmp/a.pdf"));
    EXPECT_EQ(main.statusBar()->currentMessage(), QStringLiteral("Wydruk zapisano w pliku /tmp/a.pdf"));
    forms::QtUiSeam().ClearStatusMessage();
    EXPECT_EQ(main.statusBar()->currentMessage(), QString());
}

// The program's own progress window: "Anuluj" pressed stops the work at its next step.
TEST(ProgressWindow, AnulujStopsTheWork) {
    auto progress = forms::QtUiSeam().ShowProgress(QStringLiteral("Drukowanie"));
    EXPECT_TRUE(progress->Step(QStringLiteral("Strony gotowe: 1 z 3"), 1, 3));
    QProgressDialog* dialog = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<QProgressDialog*>(top))
            dialog = found;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Drukowanie"));
    EXPECT_EQ(dialog->labelText(), QStringLiteral("Strony gotowe: 1 z 3"));
    auto* anuluj = dialog->findChild<QPushButton*>();
    ASSERT_NE(anuluj, nullptr);
    EXPECT_EQ(anuluj->text(), QStringLiteral("Anuluj"));
    anuluj->click();
    EXPECT_FALSE(progress->Step(QStringLiteral("Strony gotowe: 2 z 3"), 2, 3));
    progress.reset();
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<QProgressDialog*>(top), nullptr);
}

// The progress window is wide enough for its whole title, whatever its first step tells, in a title
// bar as a window manager draws it: the window's icon and its minimise, maximise and close buttons,
// each about a title bar high, beside the title in a bold face up to a quarter larger than the
// program's own.
TEST(ProgressWindow, ItsTitleShowsWhole) {
    for (const QString& title : {QStringLiteral("Podgląd wydruku"), QStringLiteral("Drukowanie")})
        for (const QString& text : {QString(), QStringLiteral("Wiersze przygotowane: 0 z 120008")}) {
            SCOPED_TRACE(title.toStdString() + " / " + text.toStdString());
            auto progress = forms::QtUiSeam().ShowProgress(title);
            progress->Step(text, 0, 120008);
            QProgressDialog* dialog = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<QProgressDialog*>(top))
                    dialog = found;
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(dialog->isVisible());
            QFont font = QApplication::font("QMdiSubWindowTitleBar");
            font.setBold(true);
            const int buttons = 4 * dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, dialog);
            const int titleWidth = QFontMetrics(font).horizontalAdvance(title) * 5 / 4;
            EXPECT_GE(dialog->width(), buttons + titleWidth) << "buttons " << buttons << ", title " << titleWidth;
        }
}

// The program's own progress window stays away while a short piece of work is told, and shows at
// the first step of work counted in a great many steps (the rows of a long list), before its first
// long step can keep it from showing.
TEST(ProgressWindow, ShowsAtOnceForTheRowsOfALongListOnlyLaterForAShortOne) {
    for (const int rows : {300, 120008}) {
        SCOPED_TRACE(rows);
        auto progress = forms::QtUiSeam().ShowProgress(QStringLiteral("Podgląd wydruku"));
        EXPECT_TRUE(progress->Step(QStringLiteral("Wiersze przygotowane: 0 z %1").arg(rows), 0, rows));
        QProgressDialog* dialog = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<QProgressDialog*>(top))
                dialog = found;
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->isVisible(), rows > 10000);
    }
}
