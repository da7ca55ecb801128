// The control with the keys shows it has them from the moment its window opens, with no Tab pressed
// first: a push button other than as it is drawn default, a combo and an option button with their
// marks, an empty list and a box of lines with a frame unlike the one they have without the keys.
#include "support/Keyboard.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <functional>

using namespace testsupport;

namespace {

QImage Shot(QWidget* widget) {
    QCoreApplication::processEvents();
    return widget->grab().toImage();
}

// The outermost ring of pixels, where a frame is drawn: the rest blanked.
QImage Edge(QImage image) {
    for (int y = 1; y < image.height() - 1; ++y)
        for (int x = 1; x < image.width() - 1; ++x)
            image.setPixel(x, y, 0);
    return image;
}

TEST(FocusMarks, TheControlWithTheKeysShowsThemFromTheStart) {
    const struct {
        const char* name;
        std::function<QWidget*(QWidget*)> make;
        bool frame; // the mark is the frame
    } rows[] = {
        {"a default push button",
         [](QWidget* parent) {
             auto* button = new QPushButton(QStringLiteral("Wybierz"), parent);
             button->setDefault(true);
             return button;
         },
         false},
        {"a push button", [](QWidget* parent) { return new QPushButton(QStringLiteral("Zamknij"), parent); }, false},
        {"a combo",
         [](QWidget* parent) {
             auto* combo = new QComboBox(parent);
             combo->addItems({QStringLiteral("zawiera"), QStringLiteral("równa się")});
             return combo;
         },
         false},
        {"an option button",
         [](QWidget* parent) {
             auto* option = new QRadioButton(QStringLiteral("Szybki wybór"), parent);
             option->setChecked(true);
             return option;
         },
         false},
        {"an empty table", [](QWidget* parent) { return new QTableView(parent); }, true},
        {"an empty list", [](QWidget* parent) { return new QListWidget(parent); }, true},
        {"a box of lines", [](QWidget* parent) { return new QPlainTextEdit(parent); }, true},
        {"a box of lines, read only",
         [](QWidget* parent) {
             auto* box = new QPlainTextEdit(QStringLiteral("Plik tekstowy, kolumny rozdzielone średnikiem"), parent);
             box->setReadOnly(true);
             return box;
         },
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* other = new QLineEdit(&dialog);
        QWidget* control = row.make(&dialog);
        layout->addWidget(other);
        layout->addWidget(control);
        other->setFocus();
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        ASSERT_EQ(QApplication::focusWidget(), other);
        const QImage without = Shot(control);
        control->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), control);
        QStyleOption option;
        option.initFrom(control);
        EXPECT_TRUE(option.state & QStyle::State_HasFocus);
        EXPECT_TRUE(option.state & QStyle::State_KeyboardFocusChange) << "the focus shows with no Tab pressed";
        const QImage with = Shot(control);
        EXPECT_NE(with, without) << "drawn alike with and without the keys";
        if (row.frame)
            EXPECT_NE(Edge(with), Edge(without)) << "the frame is drawn alike with and without the keys";
    }
}

} // namespace
