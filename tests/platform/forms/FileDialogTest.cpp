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
#include <QHeaderView>
#include <QLineEdit>
#include <QMap>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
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
    testsupport::RunSeamFileDialog(save, request);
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

// Keeps the text of every entry a view draws, by row and column: what a person reads in it; and
// whether it is drawn whole, its width in its font within the room its cell leaves it.
class ShownTexts : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_ItemViewItem)
            if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option)) {
                const QPair<QString, int> at{item->index.siblingAtColumn(0).data().toString(), item->index.column()};
                Texts[at] = item->text;
                // The style keeps the focus frame's margin and a pixel on either side of the text.
                const int margins = 2 * (pixelMetric(PM_FocusFrameHMargin, option, widget) + 1);
                const int room = subElementRect(SE_ItemViewItemText, option, widget).width() - margins;
                Whole[at] = QFontMetrics(item->font).horizontalAdvance(item->text) <= room;
            }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    // Draws the view's entries as they are on screen.
    void Draw(QAbstractItemView& view) {
        view.setStyle(this);
        view.viewport()->grab();
        view.setStyle(nullptr);
    }
    mutable QMap<QPair<QString, int>, QString> Texts;
    mutable QMap<QPair<QString, int>, bool> Whole;
};

// Shows the seam's open dialog on the folder given to this child, switches it to its details as a
// person does, and hands them, with the folder listed, to `look`; the dialog is closed after.
void InDetails(const std::function<void(QFileDialog&, QTreeView&)>& look) {
    forms::FileDialogRequest request;
    request.InitDir = qEnvironmentVariable("VELMORA_DIALOG_FOLDER");
    ShowDialog(false, request, [&](QFileDialog& dialog) {
        EXPECT_TRUE(testsupport::WaitForListing(dialog));
        auto* details = dialog.findChild<QWidget*>(QStringLiteral("detailModeButton"));
        ASSERT_TRUE(details);
        testsupport::mouse::Down(details, details->rect().center());
        testsupport::mouse::Up(details, details->rect().center());
        auto* view = qobject_cast<QTreeView*>(testsupport::ShownView(dialog));
        ASSERT_TRUE(view && view->objectName() == QLatin1String("treeView"));
        look(dialog, *view);
        dialog.reject();
    });
}

// A file of that many bytes in the folder.
void Write(const QTemporaryDir& folder, const char* name, qint64 size) {
    QFile file(folder.filePath(QString::fromUtf8(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(size));
}

// Everything in the folder last modified at that moment.
void Date(const QTemporaryDir& folder, const QDateTime& modified) {
    const qint64 seconds = modified.toSecsSinceEpoch();
    const struct utimbuf times {seconds, seconds};
    for (const QString& name : QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        ASSERT_EQ(::utime(QFile::encodeName(folder.filePath(name)).constData(), &times), 0);
}

// Files of a few bytes, each named by its size as a person reads it.
const std::pair<const char*, const char*> Sizes[] = {
    {"pusty.txt", "0 bajtów"}, {"jeden.txt", "1 bajt"},    {"dwa.txt", "2 bajty"},     {"piec.txt", "5 bajtów"},
    {"dwanascie.txt", "12 bajtów"}, {"dwadziescia-dwa.txt", "22 bajty"}, {"siedemset.txt", "799 bajtów"},
};

} // namespace

// Run by the test below in a process of its own under the C locale: the file dialog's details show
// a file's size and date in Polish, as every date of the program is.
TEST(FileDialogChild, ShowsSizesAndDatesInPolish) {
    if (qEnvironmentVariableIsEmpty("VELMORA_DIALOG_FOLDER"))
        GTEST_SKIP() << "runs only as a child of FileDialog";
    ASSERT_TRUE(forms::UsePolishStandardTexts());
    ASSERT_EQ(QLocale::system().language(), QLocale::C);
    ShownTexts shown;
    InDetails([&](QFileDialog&, QTreeView& view) { shown.Draw(view); });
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
    Write(folder, "lista.txt", 1208);
    for (const auto& [name, size] : Sizes)
        Write(folder, name, QString::fromUtf8(size).section(u' ', 0, 0).toInt());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("archiwum")));
    Date(folder, QDateTime(QDate(2026, 12, 16), QTime(11, 21)));
    testsupport::RunChildTest(QStringLiteral("FileDialogChild.ShowsSizesAndDatesInPolish"),
                              {{QStringLiteral("VELMORA_DIALOG_FOLDER"), folder.path()},
                               {QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")},
                               {QStringLiteral("LANG"), QStringLiteral("C.UTF-8")}});
}

namespace {

// The width of the details' columns shown, the name's and the others'.
int ShownColumnsWidth(const QTreeView& view) {
    int width = 0;
    for (int i = 0; i < view.header()->count(); ++i)
        if (!view.header()->isSectionHidden(i))
            width += view.header()->sectionSize(i);
    return width;
}

} // namespace

// Run by the test below on a screen of its own: the file dialog's details show every size and
// date whole, with its year, and the name column takes what is left of the view's width, also once
// the dialog is as large as the screen.
TEST(FileDialogChild, ShowsSizesAndDatesWhole) {
    if (qEnvironmentVariableIsEmpty("VELMORA_DIALOG_FOLDER"))
        GTEST_SKIP() << "runs only as a child of FileDialog";
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    ASSERT_EQ(QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()), qEnvironmentVariable("VELMORA_SCREEN"));
    InDetails([&](QFileDialog& dialog, QTreeView& view) {
        for (const bool large : {false, true}) {
            SCOPED_TRACE(large ? "as large as the screen" : "as it opens");
            if (large) {
                dialog.setGeometry(dialog.screen()->availableGeometry());
                QCoreApplication::processEvents();
            }
            ShownTexts shown;
            shown.Draw(view);
            const struct {
                const char* name;
                const char* size;
            } files[] = {{"piec.txt", "5 bajtów"}, {"tysiac.txt", "1000 bajtów"}, {"duzy.bin", "3,50 MiB"}};
            for (const auto& file : files) {
                SCOPED_TRACE(file.name);
                const QString name = QString::fromUtf8(file.name);
                EXPECT_EQ(shown.Texts.value({name, 1}), QString::fromUtf8(file.size));
                EXPECT_EQ(shown.Texts.value({name, 3}), QStringLiteral("28.12.2026 22:58"));
                EXPECT_TRUE(shown.Whole.value({name, 1})) << "the size is cut";
                EXPECT_TRUE(shown.Whole.value({name, 3})) << "the date is cut";
            }
            EXPECT_EQ(ShownColumnsWidth(view), view.viewport()->width());
        }
    });
}

// On screens of 800 × 600 and 1280 × 1024 a file dialog's details show files of a few bytes and of
// a few MiB with their sizes and dates whole.
TEST(FileDialog, ShowsSizesAndDatesWholeAtEveryScreenSize) {
    QTemporaryDir folder;
    Write(folder, "piec.txt", 5);
    Write(folder, "tysiac.txt", 1000);
    Write(folder, "duzy.bin", 3670016);
    // A day of two digits: the longest date.
    Date(folder, QDateTime(QDate(2026, 12, 28), QTime(22, 58)));
    for (const QSize screen : {QSize(800, 600), QSize(1280, 1024)}) {
        const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
        SCOPED_TRACE(size.toStdString());
        // The offscreen platform's screen. Each child starts with settings of its own (the tests'
        // main), as a person's first file dialog does: Qt's dialog keeps its columns' widths there.
        QTemporaryDir screenFolder;
        QFile config(screenFolder.filePath(QStringLiteral("ekran.json")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral(R"({"screens": [{"name": "ekran", "x": 0, "y": 0, "width": %1, "height": %2,
                                          "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                         .arg(screen.width())
                         .arg(screen.height())
                         .toUtf8());
        config.close();
        testsupport::RunChildTest(QStringLiteral("FileDialogChild.ShowsSizesAndDatesWhole"),
                                  {{QStringLiteral("VELMORA_DIALOG_FOLDER"), folder.path()},
                                   {QStringLiteral("VELMORA_SCREEN"), size}},
                                  {QStringLiteral("-platform"), QStringLiteral("offscreen:configfile=") + config.fileName()});
    }
}
