// A text box's length limit keeps whole characters: a character a person sees as one (an emoji, a
// flag, an emoji with a skin tone, a family, a letter with a combining accent) that does not fit
// whole is left out whole, however the text comes in, and undo takes back what came in.
#include "support/Keyboard.h"
#include "support/LimitPastes.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace testsupport;

namespace {

const QString Smile = QStringLiteral("\U0001F600");

// Half of a character: a surrogate without its other half.
bool HasHalf(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool high = text.at(i).isHighSurrogate(), low = text.at(i).isLowSurrogate();
        if ((high && (i + 1 == text.size() || !text.at(i + 1).isLowSurrogate())) ||
            (low && (i == 0 || !text.at(i - 1).isHighSurrogate())))
            return true;
    }
    return false;
}

// A box holding "KR 1", the caret at its end, with room for `room` more units, and a box after it.
struct LimitedBox {
    QDialog dialog;
    QLineEdit* box = new QLineEdit(&dialog);
    QLineEdit* after = new QLineEdit(&dialog);

    explicit LimitedBox(int room) {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(box);
        layout->addWidget(after);
        box->setMaxLength(4 + room);
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        box->setFocus(Qt::TabFocusReason);
        keyboard::Type(QStringLiteral("KR 1"));
    }
};

// The ways text is pasted into a box, and what one undo gives back after each: Qt takes a drop back
// together with the typing before it.
struct PasteWay {
    const char* name;
    std::function<void(QLineEdit*)> paste;
    const char* undone;
};

std::vector<PasteWay> PasteWays() {
    return {
        {"Ctrl+V", [](QLineEdit*) { keyboard::Chord({Qt::Key_Control}, Qt::Key_V, QStringLiteral("\x16")); }, "KR 1"},
        {"Shift+Insert", [](QLineEdit*) { keyboard::Chord({Qt::Key_Shift}, Qt::Key_Insert); }, "KR 1"},
        {"the context menu", [](QLineEdit* box) {
             std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
             QAction* paste = nullptr;
             for (QAction* item : menu->actions())
                 if (item->text().startsWith(QLatin1String("&Paste")) || item->text().startsWith(QLatin1String("&Wklej")))
                     paste = item;
             ASSERT_TRUE(paste);
             paste->trigger();
         },
         "KR 1"},
        {"a drop", [](QLineEdit* box) {
             auto mime = std::make_unique<QMimeData>();
             mime->setText(QGuiApplication::clipboard()->text());
             const QPoint at(box->width() - 2, box->height() / 2);
             QDragEnterEvent enter(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(box, &enter);
             QDropEvent drop(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(box, &drop);
         },
         ""},
    };
}

// Pastes each text each way into a box holding "KR 1" with the room given: the box keeps what the
// row says, never half a character, and one undo takes back what came in.
void PasteEachWay(const std::vector<testsupport::LimitPaste>& pastes) {
    for (const PasteWay& way : PasteWays())
        for (const auto& p : pastes) {
            SCOPED_TRACE(std::string(way.name) + ": " + p.name);
            LimitedBox d(p.room);
            ASSERT_EQ(d.box->text(), QStringLiteral("KR 1"));
            QGuiApplication::clipboard()->setText(p.pasted);
            way.paste(d.box);
            EXPECT_EQ(d.box->text().toStdString(), (QStringLiteral("KR 1") + p.kept).toStdString());
            EXPECT_FALSE(HasHalf(d.box->displayText()));
            d.box->setFocus();
            keyboard::Chord({Qt::Key_Control}, Qt::Key_Z, QStringLiteral("\x1a"));
            EXPECT_EQ(d.box->text().toStdString(), way.undone);
        }
}

// Text pasted by the keys, the context menu or a drop, with a character of several units or code
// points where the limit falls: the box keeps what fits in whole characters; one undo takes back
// what came in.
TEST(WholeCharacters, APasteAtTheLimitLeavesOutAWholeCharacter) {
    std::vector<testsupport::LimitPaste> pastes = {
        {"an emoji after a digit", QStringLiteral("5") + Smile, 2, QStringLiteral("5")},
        {"an emoji first", Smile + QStringLiteral("5"), 2, Smile},
        {"two emoji", QStringLiteral("2") + Smile + Smile, 2, QStringLiteral("2")},
    };
    for (const testsupport::LimitPaste& p : testsupport::LimitPastes())
        pastes.push_back(p);
    PasteEachWay(pastes);
}

// A box of one line takes a pasted text's first line, a tab in it as a blank, however it comes in,
// at its limit too: it never holds a line break or a tab.
TEST(WholeCharacters, APastedTextKeepsItsFirstLine) {
    PasteEachWay({
        {"a line break", QStringLiteral("5\n6"), 10, QStringLiteral("5")},
        {"Windows' line ends", QStringLiteral("56\r\n7\r\n"), 10, QStringLiteral("56")},
        {"a tab", QStringLiteral("5\t6"), 10, QStringLiteral("5 6")},
        {"a line break past the limit", QStringLiteral("56789\n0"), 3, QStringLiteral("567")},
        {"a line break at the limit", QStringLiteral("56\n7"), 3, QStringLiteral("56")},
    });
}

// A text the program puts into the box loses what does not fit, in whole characters; the caret
// stands at its end.
TEST(WholeCharacters, ATextSetByTheProgramKeepsWholeCharacters) {
    QLineEdit box;
    box.setMaxLength(6);
    box.show();
    box.setText(QStringLiteral("KR 12") + Smile);
    EXPECT_EQ(box.text(), QStringLiteral("KR 12"));
    EXPECT_EQ(box.cursorPosition(), 5);
    box.setText(QStringLiteral("KR ") + Smile + QStringLiteral("1"));
    EXPECT_EQ(box.text(), QStringLiteral("KR ") + Smile + QStringLiteral("1"));
}

} // namespace
