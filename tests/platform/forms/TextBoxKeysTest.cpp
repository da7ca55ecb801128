// The keys every text box handles alike: Ctrl+Y redoes, and Tab leaves a box of several lines.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

class TextBoxKeys : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        first = new QLineEdit(&window);
        line = new QLineEdit(&window);
        plain = new QPlainTextEdit(&window);
        rich = new QTextEdit(&window);
        combo = new QComboBox(&window);
        combo->setEditable(true);
        spin = new QSpinBox(&window);
        spin->setRange(0, 100000);
        last = new QLineEdit(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{first, line, plain, rich, combo, spin, last})
            layout->addWidget(w);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    QLineEdit* first = nullptr;
    QLineEdit* line = nullptr;
    QPlainTextEdit* plain = nullptr;
    QTextEdit* rich = nullptr;
    QComboBox* combo = nullptr;
    QSpinBox* spin = nullptr;
    QLineEdit* last = nullptr;
};

// Counts the Ctrl+Y presses that reach a box's own key bindings.
struct CtrlYSeen : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Y)
            ++Count;
        return false;
    }
    int Count = 0;
};

// Typed, undone with Ctrl+Z, redone with Ctrl+Y: the box shows the typed text again. The program
// redoes itself: the key never reaches the box's own bindings, which on some desktops (X11) know
// only Ctrl+Shift+Z.
TEST_F(TextBoxKeys, CtrlYRedoesWhatCtrlZUndid) {
    CtrlYSeen seen;
    const struct {
        const char* name;
        QWidget* box;
        std::function<QString()> text;
        const char* typed;
        const char* undone;
    } rows[] = {
        {"line", line, [&] { return line->text(); }, "abc", ""},
        {"plain", plain, [&] { return plain->toPlainText(); }, "abc", ""},
        {"rich", rich, [&] { return rich->toPlainText(); }, "abc", ""},
        {"combo", combo, [&] { return combo->currentText(); }, "abc", ""},
        {"spin", spin, [&] { return spin->text(); }, "12", "0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.box->installEventFilter(&seen);
        row.box->setFocus();
        QTest::keyClick(row.box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(row.box, QString::fromLatin1(row.typed));
        ASSERT_EQ(row.text(), QString::fromLatin1(row.typed));
        QTest::keyClick(row.box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(row.text(), QString::fromLatin1(row.undone));
        QTest::keyClick(row.box, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(row.text(), QString::fromLatin1(row.typed));
        row.box->removeEventFilter(&seen);
    }
    EXPECT_EQ(seen.Count, 0);
}

TEST_F(TextBoxKeys, CtrlYChangesNothingInALockedBox) {
    line->setText(QStringLiteral("abc"));
    line->setReadOnly(true);
    line->setFocus();
    QTest::keyClick(line, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(line->text(), QStringLiteral("abc"));
}

// Tab, Shift+Tab and the same with Ctrl move the focus out of a box of several lines, editable or
// not, and never type a tab character into it.
TEST_F(TextBoxKeys, TabLeavesABoxOfSeveralLines) {
    const struct {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        bool forward;
    } keys[] = {
        {"Tab", Qt::NoModifier, true},
        {"Shift+Tab", Qt::ShiftModifier, false},
        {"Ctrl+Tab", Qt::ControlModifier, true},
        {"Ctrl+Shift+Tab", Qt::ControlModifier | Qt::ShiftModifier, false},
    };
    for (bool locked : {false, true}) {
        plain->setReadOnly(locked);
        rich->setReadOnly(locked);
        for (const auto& key : keys) {
            SCOPED_TRACE(std::string(key.name) + (locked ? " locked" : ""));
            plain->setFocus();
            QTest::keyClicks(plain, QStringLiteral("x"));
            QTest::keyClick(plain, Qt::Key_Tab, key.modifiers);
            EXPECT_EQ(QApplication::focusWidget(), key.forward ? static_cast<QWidget*>(rich) : line);
            rich->setFocus();
            QTest::keyClick(rich, Qt::Key_Tab, key.modifiers);
            EXPECT_EQ(QApplication::focusWidget(), key.forward ? static_cast<QWidget*>(combo) : plain);
            EXPECT_FALSE(plain->toPlainText().contains(u'\t'));
            EXPECT_FALSE(rich->toPlainText().contains(u'\t'));
        }
    }
}

} // namespace
