#include "platform/forms/QtUiSeam.h"
#include "platform/forms/Ui.h"
#include "support/ModalAnswer.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QStyle>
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
