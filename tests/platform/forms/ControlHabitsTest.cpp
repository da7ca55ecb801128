// Qt's habits that would change what is stored or pressed without the person asking stay off: a
// button on a toolbar never takes the focus, the wheel turns only the box with the focus (over
// another it scrolls the page), and an editable combo keeps the text typed into it. Keys and the
// wheel go through the window system.
#include "support/Keyboard.h"
#include "support/Mouse.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <functional>

using namespace testsupport;

namespace {

void ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// A dialog whose toolbar, made first, holds a push button put on it, one made on it and a tool
// button; below it two boxes.
struct ToolbarDialog {
    QDialog dialog;
    QToolBar* bar = new QToolBar(&dialog);
    QPushButton* put = new QPushButton(QStringLiteral("Zamknij (F4)"));
    QPushButton* made = new QPushButton(QStringLiteral("Wydruk umowy (F9)"), bar);
    QToolButton* tool = new QToolButton(bar);
    QLineEdit* first = new QLineEdit(&dialog);
    QLineEdit* second = new QLineEdit(&dialog);
    int presses = 0;

    ToolbarDialog() {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(bar);
        bar->addWidget(put);
        bar->addWidget(made);
        bar->addWidget(tool);
        layout->addWidget(first);
        layout->addWidget(second);
        for (QAbstractButton* button : {static_cast<QAbstractButton*>(put), static_cast<QAbstractButton*>(made),
                                        static_cast<QAbstractButton*>(tool)})
            QObject::connect(button, &QAbstractButton::clicked, [this] { ++presses; });
    }
};

TEST(ControlHabits, AButtonOnAToolbarNeverTakesTheFocus) {
    ToolbarDialog d;
    ASSERT_NO_FATAL_FAILURE(ShowActive(d.dialog));
    EXPECT_EQ(QApplication::focusWidget(), d.first) << "the dialog opens in its first box";
    for (Qt::KeyboardModifiers held : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        for (int i = 0; i < 4; ++i) {
            if (held)
                keyboard::Chord({Qt::Key_Shift}, Qt::Key_Backtab);
            else
                keyboard::Press(Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            EXPECT_TRUE(focus == d.first || focus == d.second) << (focus ? focus->objectName().toStdString() : "none");
        }
    }
    // A click presses the button and leaves the focus in the box; Enter then presses nothing.
    d.second->setFocus();
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(d.put), static_cast<QAbstractButton*>(d.made),
                                    static_cast<QAbstractButton*>(d.tool)}) {
        const QPoint middle = button->rect().center();
        mouse::Down(button, middle);
        mouse::Up(button, middle);
        EXPECT_EQ(QApplication::focusWidget(), d.second);
    }
    EXPECT_EQ(d.presses, 3);
    keyboard::Press(Qt::Key_Return);
    EXPECT_EQ(d.presses, 3);
    EXPECT_TRUE(d.dialog.isVisible());
}

// A page taller than its window, scrolled by the wheel, with one box of each kind that the wheel
// could turn, and a box that has the focus.
struct ScrolledPage {
    QScrollArea area;
    QWidget* page = new QWidget;
    QLineEdit* focused = new QLineEdit(page);
    QComboBox* combo = new QComboBox(page);
    QComboBox* editable = new QComboBox(page);
    QSpinBox* spin = new QSpinBox(page);
    QDateEdit* date = new QDateEdit(QDate(2026, 12, 16), page);
    QTimeEdit* time = new QTimeEdit(QTime(10, 30), page);

    ScrolledPage() {
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(focused);
        for (QComboBox* c : {combo, editable})
            c->addItems({QStringLiteral("Ford Transit (dostawczy)"), QStringLiteral("Toyota Corolla (osobowy)"),
                         QStringLiteral("Fiat Ducato (dostawczy)")});
        editable->setEditable(true);
        spin->setValue(5);
        for (QWidget* box : Boxes()) {
            layout->addSpacing(150);
            layout->addWidget(box);
        }
        layout->addSpacing(400); // room to scroll past the last box
        area.setWidget(page);
        area.setWidgetResizable(true);
        area.resize(300, 250);
    }

    std::vector<QWidget*> Boxes() const { return {combo, editable, spin, date, time}; }

    static QString Value(QWidget* box) {
        if (auto* c = qobject_cast<QComboBox*>(box))
            return c->currentText();
        return static_cast<QAbstractSpinBox*>(box)->text();
    }
};

TEST(ControlHabits, TheWheelTurnsOnlyTheBoxWithTheFocus) {
    ScrolledPage p;
    ASSERT_NO_FATAL_FAILURE(ShowActive(p.area));
    for (QWidget* box : p.Boxes()) {
        SCOPED_TRACE(box->metaObject()->className());
        p.focused->setFocus();
        p.area.ensureWidgetVisible(box);
        QTRY_VERIFY(box->isVisible());
        const QString before = ScrolledPage::Value(box);
        const int scrolled = p.area.verticalScrollBar()->value();
        mouse::Wheel(box, box->rect().center(), -1);
        EXPECT_EQ(ScrolledPage::Value(box).toStdString(), before.toStdString());
        EXPECT_EQ(QApplication::focusWidget(), p.focused);
        EXPECT_GT(p.area.verticalScrollBar()->value(), scrolled) << "the page scrolls instead";

        box->setFocus();
        p.area.ensureWidgetVisible(box);
        mouse::Wheel(box, box->rect().center(), -1);
        EXPECT_NE(ScrolledPage::Value(box).toStdString(), before.toStdString()) << "the box with the focus turns";
    }
}

// Text typed into an editable combo stays as typed whether it ends with Enter or with Tab: the list
// gains no entry and the text is not completed to an entry it begins.
TEST(ControlHabits, AnEditableComboKeepsTheTextTyped) {
    struct Case {
        const char* typed;
        Qt::Key end;
    };
    for (const Case& c : {Case{"EN 1", Qt::Key_Return}, Case{"WA 1", Qt::Key_Return}, Case{"EN 1", Qt::Key_Tab},
                          Case{"WA 1", Qt::Key_Tab}}) {
        SCOPED_TRACE(std::string(c.typed) + (c.end == Qt::Key_Tab ? " Tab" : " Enter"));
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* combo = new QComboBox(&dialog);
        combo->setEditable(true);
        combo->addItems({QStringLiteral("KR 12345"), QStringLiteral("WA 1234")});
        layout->addWidget(combo);
        layout->addWidget(new QLineEdit(&dialog));
        ASSERT_NO_FATAL_FAILURE(ShowActive(dialog));
        combo->setFocus(Qt::TabFocusReason);
        combo->lineEdit()->selectAll();
        keyboard::Type(QString::fromLatin1(c.typed));
        keyboard::Press(c.end);
        EXPECT_EQ(combo->currentText().toStdString(), c.typed);
        EXPECT_EQ(combo->count(), 2);
        EXPECT_TRUE(dialog.isVisible());
    }
}

} // namespace
