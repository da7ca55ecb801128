#include "platform/forms/QtUiSeam.h"
#include "platform/forms/StandardTexts.h"
#include "platform/forms/Ui.h"
#include "support/FileDialogs.h"
#include "support/Keyboard.h"
#include "support/ModalAnswer.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// What a window manager's title bar needs to show the title whole: the window's icon and its
// minimise, maximise and close buttons, each about a title bar high, beside the title in a bold
// face up to a quarter larger than the program's own.
int TitleBarNeeds(const QWidget& window, const QString& title) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    return 4 * window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window) +
           QFontMetrics(font).horizontalAdvance(title) * 5 / 4;
}

const QString Titles[] = {QStringLiteral("Zapisywanie widoku listy"), QStringLiteral("Velmora")};

} // namespace

// The prompt of the program's own seam is wide enough for its whole title, however short its text:
// the columns dialog's prompt for a view's name shows "Zapisywanie widoku listy", not a cut title.
TEST(Prompt, ItsTitleShowsWhole) {
    for (const QString& title : Titles) {
        SCOPED_TRACE(title.toStdString());
        int width = 0;
        int needs = 0;
        testsupport::AnswerNextModal([&](QDialog& prompt) {
            width = prompt.width();
            needs = TitleBarNeeds(prompt, title);
            EXPECT_EQ(prompt.windowTitle(), title);
        });
        forms::QtUiSeam().InputBox(QStringLiteral("Podaj nazwę widoku"), title, QStringLiteral("W"));
        ASSERT_GT(needs, 0) << "no prompt opened";
        EXPECT_GE(width, needs);
    }
}

// So is a message box, whatever its buttons and however short its text.
TEST(MessageBox, ItsTitleShowsWhole) {
    for (const QString& title : Titles)
        for (const int style : {int(forms::vbOKOnly), forms::vbYesNo | forms::vbQuestion}) {
            SCOPED_TRACE(title.toStdString() + " / " + std::to_string(style));
            int width = 0;
            int needs = 0;
            testsupport::AnswerNextModal([&](QDialog& box) {
                width = box.width();
                needs = TitleBarNeeds(box, title);
                EXPECT_EQ(box.windowTitle(), title);
            });
            forms::QtUiSeam().MsgBox(QStringLiteral("Gotowe."), style, title);
            ASSERT_GT(needs, 0) << "no box opened";
            EXPECT_GE(width, needs);
        }
}

namespace {

// The box Qt's file dialog shows itself when the person types the name into the seam's dialog and
// presses Enter: its title and text, its width and the width its title bar needs.
struct Asked {
    QString title;
    QString text;
    int width = 0;
    int needs = 0;
};

Asked AskedOnEnter(bool save, const forms::FileDialogRequest& request, const QString& typed) {
    Asked asked;
    testsupport::InSeamFileDialog(save, request, [&](QFileDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setFocus();
        if (!typed.isEmpty()) {
            testsupport::keyboard::Chord({Qt::Key_Control}, Qt::Key_A);
            testsupport::keyboard::Type(typed);
        }
        // The box is up while Enter is still down.
        QTimer::singleShot(0, [&] {
            auto* box = testsupport::WaitForShown(
                [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }, 3000);
            ASSERT_TRUE(box) << "no box";
            asked = {box->windowTitle(), box->text(), box->width(), TitleBarNeeds(*box, box->windowTitle())};
            box->reject();
        });
        testsupport::keyboard::Press(Qt::Key_Return);
    });
    return asked;
}

} // namespace

// The boxes a file dialog shows itself show their titles whole too: the import's "Wskaż" with a
// name that is not there, the printout's PDF saved over a file that is.
TEST(FileDialogBox, ItsTitleShowsWhole) {
    ASSERT_TRUE(forms::UsePolishStandardTexts());
    QTemporaryDir folder;
    QFile(folder.filePath(QStringLiteral("Lista.pdf"))).open(QIODevice::WriteOnly);
    forms::FileDialogRequest import;
    import.Title = QStringLiteral("Wskaż plik z bazą przedmiotów");
    import.Filter = QStringLiteral("Format bazy danych przedmiotów (*.csv) | *.csv");
    import.InitDir = folder.path();
    import.DefaultExt = QStringLiteral(".csv");
    forms::FileDialogRequest pdf;
    pdf.Title = QStringLiteral("Zapisz wydruk jako plik PDF");
    pdf.Filter = QStringLiteral("Pliki PDF (*.pdf)|*.pdf");
    pdf.InitDir = folder.path();
    pdf.FileName = QStringLiteral("Lista.pdf");
    pdf.DefaultExt = QStringLiteral(".pdf");
    const struct {
        const char* what;
        bool save;
        forms::FileDialogRequest request;
        QString typed;
        QString text;
    } cases[] = {
        {"missing file", false, import, QStringLiteral("nieistnieje.csv"),
         QStringLiteral("nieistnieje.csv\nBrak pliku.\nSprawdź podaną nazwę pliku.")},
        {"overwrite", true, pdf, QString(), QStringLiteral("Lista.pdf już istnieje.\nCzy chcesz go zastąpić?")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Asked asked = AskedOnEnter(c.save, c.request, c.typed);
        EXPECT_EQ(asked.title, c.request.Title);
        EXPECT_EQ(asked.text, c.text);
        ASSERT_GT(asked.needs, 0) << "no box opened";
        EXPECT_GE(asked.width, asked.needs);
    }
}
