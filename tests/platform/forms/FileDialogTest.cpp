#include "platform/forms/DialogFolder.h"
#include "platform/forms/NameOnlyIconProvider.h"
#include "platform/forms/QtUiSeam.h"
#include "platform/forms/StandardTexts.h"
#include "support/ChildTest.h"
#include "support/FileDialogs.h"
#include "support/Mouse.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMap>
#include <QProxyStyle>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <utime.h>

namespace {

// What a file dialog shows when it opens.
struct Shown {
    QString folder;   // the folder its list shows
    QString title;
    QStringList types;
    QString name;     // the file name box
};

// Runs the seam's open or save dialog for the request; `choose` picks what the person picks (nothing:
// "Anuluj").
Shown ShowDialog(bool save, const forms::FileDialogRequest& request,
                 const std::function<void(QFileDialog&)>& choose = nullptr) {
    Shown shown;
    QTimer::singleShot(0, [&] {
        QFileDialog* dialog = testsupport::WaitForFileDialog();
        ASSERT_TRUE(dialog);
        shown.folder = dialog->findChild<QFileSystemModel*>()->rootPath();
        shown.title = dialog->windowTitle();
        const auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        for (int i = 0; i < types->count(); ++i)
            shown.types << types->itemText(i);
        shown.name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        if (choose)
            choose(*dialog);
        else
            dialog->reject();
    });
    forms::QtUiSeam seam;
    if (save)
        seam.SaveFileName(request);
    else
        seam.OpenFileName(request);
    return shown;
}

class ScopedWorkingFolder {
public:
    explicit ScopedWorkingFolder(const QString& folder) : previous_(QDir::currentPath()) { QDir::setCurrent(folder); }
    ~ScopedWorkingFolder() { QDir::setCurrent(previous_); }

private:
    QString previous_;
};

} // namespace

// A file dialog opens in the folder it is given, else where the program's last file dialog left
// off, else in the working folder, never on the computer's drives; without a title of its own it
// has Qt's Polish one for opening or saving; without a filter it lists every file and says so.
TEST(FileDialog, OpensWhereAPersonExpectsWithItsTitleAndTypes) {
    ASSERT_TRUE(forms::UsePolishStandardTexts());
    forms::ForgetDialogFolder();
    QTemporaryDir working;
    QTemporaryDir other;
    QFile(other.filePath(QStringLiteral("dane.txt"))).open(QIODevice::WriteOnly);
    const ScopedWorkingFolder cwd(working.path());
    const QString all = QStringLiteral("Wszystkie pliki (*)");
    const QString texts = QStringLiteral("Pliki tekstowe (*.txt)|*.txt|Wszystkie pliki (*.*)|*.*");
    const QString import = QStringLiteral("Format bazy danych przedmiotów (*.csv) | *.csv");

    const auto request = [](QString title, QString filter, QString folder, QString name) {
        forms::FileDialogRequest r;
        r.Title = std::move(title);
        r.Filter = std::move(filter);
        r.InitDir = std::move(folder);
        r.FileName = std::move(name);
        return r;
    };
    const struct {
        const char* what;
        bool save;
        forms::FileDialogRequest request;
        Shown expected;
    } cases[] = {
        {"linked files", false, request({}, {}, {}, {}), {working.path(), QStringLiteral("Otwórz"), {all}, {}}},
        {"export", true, request({}, texts, {}, {}),
         {working.path(), QStringLiteral("Zachowaj jako"), {QStringLiteral("Pliki tekstowe (*.txt)"), QStringLiteral("Wszystkie pliki (*.*)")}, {}}},
        {"import", false,
         request(QStringLiteral("Wskaż plik z bazą przedmiotów"), import, {}, other.filePath(QStringLiteral("import.csv"))),
         {other.path(), QStringLiteral("Wskaż plik z bazą przedmiotów"), {QStringLiteral("Format bazy danych przedmiotów (*.csv)")},
          QStringLiteral("import.csv")}},
        {"pdf", true, request(QStringLiteral("Zapisz wydruk jako plik PDF"), QStringLiteral("Pliki PDF (*.pdf)|*.pdf"), {}, QStringLiteral("Lista.pdf")),
         {working.path(), QStringLiteral("Zapisz wydruk jako plik PDF"), {QStringLiteral("Pliki PDF (*.pdf)")}, QStringLiteral("Lista.pdf")}},
        {"folder given", true, request({}, {}, other.path(), {}), {other.path(), QStringLiteral("Zachowaj jako"), {all}, {}}},
        {"missing folder", false, request({}, {}, other.filePath(QStringLiteral("brak")), {}),
         {working.path(), QStringLiteral("Otwórz"), {all}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Shown shown = ShowDialog(c.save, c.request);
        EXPECT_EQ(shown.folder, c.expected.folder);
        EXPECT_EQ(shown.title, c.expected.title);
        EXPECT_EQ(shown.types, c.expected.types);
        EXPECT_EQ(shown.name, c.expected.name);
    }

    // A file chosen in another folder: the next dialog without a folder opens there.
    ShowDialog(false, request({}, {}, other.path(), {}), [&](QFileDialog& dialog) {
        dialog.selectFile(other.filePath(QStringLiteral("dane.txt")));
        static_cast<QDialog&>(dialog).accept();
    });
    EXPECT_EQ(ShowDialog(true, request({}, texts, {}, {})).folder, other.path());
    EXPECT_EQ(ShowDialog(false, request({}, {}, {}, {})).folder, other.path());
    forms::ForgetDialogFolder();
    EXPECT_EQ(ShowDialog(false, request({}, {}, {}, {})).folder, working.path());

    // The drives of the computer view have their Polish type.
    EXPECT_EQ(forms::NameOnlyIconProvider::Instance()->type(QFileInfo(QStringLiteral("/"))), QStringLiteral("Napęd"));
}

namespace {

// Keeps the text of every entry a view draws, by row and column: what a person reads in it.
class ShownTexts : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_ItemViewItem)
            if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option))
                Texts[{item->index.siblingAtColumn(0).data().toString(), item->index.column()}] = item->text;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    mutable QMap<QPair<QString, int>, QString> Texts;
};

// Files of a few bytes, each named by its size as a person reads it.
const std::pair<const char*, const char*> Sizes[] = {
    {"pusty.txt", "0 bajtów"}, {"jeden.txt", "1 bajt"},    {"dwa.txt", "2 bajty"},     {"piec.txt", "5 bajtów"},
    {"dwanascie.txt", "12 bajtów"}, {"dwadziescia-dwa.txt", "22 bajty"}, {"siedemset.txt", "799 bajtów"},
};

} // namespace

// Run by the test below in a process of its own under the C locale: the file dialog's details show
// a file's size and date in Polish, as every date of the program is.
TEST(FileDialogChild, ShowsSizesAndDatesInPolish) {
    const QString folder = qEnvironmentVariable("VELMORA_DIALOG_FOLDER");
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as a child of FileDialog";
    ASSERT_TRUE(forms::UsePolishStandardTexts());
    ASSERT_EQ(QLocale::system().language(), QLocale::C);
    ShownTexts shown;
    ShowDialog(false, [&] {
        forms::FileDialogRequest request;
        request.InitDir = folder;
        return request;
    }(), [&](QFileDialog& dialog) {
        EXPECT_TRUE(testsupport::WaitForListing(dialog));
        // The person switches to the details.
        auto* details = dialog.findChild<QWidget*>(QStringLiteral("detailModeButton"));
        ASSERT_TRUE(details);
        testsupport::mouse::Down(details, details->rect().center());
        testsupport::mouse::Up(details, details->rect().center());
        QAbstractItemView* view = testsupport::ShownView(dialog);
        ASSERT_TRUE(view && view->objectName() == QLatin1String("treeView"));
        view->setStyle(&shown);
        view->viewport()->grab();
        view->setStyle(nullptr);
        dialog.reject();
    });
    const auto at = [&](const char* name, int column) {
        return shown.Texts.value({QString::fromUtf8(name), column}).toStdString();
    };
    EXPECT_EQ(at("lista.txt", 1), "1,18 KiB");
    EXPECT_EQ(at("lista.txt", 3), "16.12.2026 11:21");
    for (const auto& [name, size] : Sizes) {
        SCOPED_TRACE(name);
        EXPECT_EQ(at(name, 1), size);
        EXPECT_EQ(at(name, 3), "16.12.2026 11:21");
    }
    EXPECT_EQ(at("archiwum", 1), "");
    EXPECT_EQ(at("archiwum", 3), "16.12.2026 11:21");
}

// Under the C locale of a machine, a file dialog's sizes and dates are Polish all the same.
TEST(FileDialog, ShowsSizesAndDatesInPolishWhateverTheMachinesLocale) {
    QTemporaryDir folder;
    const qint64 modified = QDateTime(QDate(2026, 12, 16), QTime(11, 21)).toSecsSinceEpoch();
    const struct utimbuf times {modified, modified};
    const auto write = [&](const char* name, int size) {
        QFile file(folder.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'a'));
        file.close();
        ASSERT_EQ(::utime(QFile::encodeName(file.fileName()).constData(), &times), 0);
    };
    write("lista.txt", 1208);
    for (const auto& [name, size] : Sizes)
        write(name, QString::fromUtf8(size).section(u' ', 0, 0).toInt());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("archiwum")));
    ASSERT_EQ(::utime(QFile::encodeName(folder.filePath(QStringLiteral("archiwum"))).constData(), &times), 0);
    testsupport::RunChildTest(QStringLiteral("FileDialogChild.ShowsSizesAndDatesInPolish"),
                              {{QStringLiteral("VELMORA_DIALOG_FOLDER"), folder.path()},
                               {QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")},
                               {QStringLiteral("LANG"), QStringLiteral("C.UTF-8")}});
}
