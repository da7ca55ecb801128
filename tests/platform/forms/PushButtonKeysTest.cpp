// Enter and push buttons: a dialog has no default button unless it names one, Enter in a box presses
// only that one, and Enter on a focused push button presses that button, in a dialog as in a main
// window. The keys go through the window system as a keyboard sends them.
#include "platform/forms/QtUiSeam.h"
#include "platform/forms/Ui.h"
#include "support/Keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// A window with one box of each kind and three push buttons, the first of which Qt would have made
// the default; each button counts its presses.
struct Window {
    explicit Window(QWidget* window) : window(window) {
        auto* layout = new QVBoxLayout(window);
        auto* combo = new QComboBox(window);
        combo->addItems({QStringLiteral("Tak"), QStringLiteral("Nie")});
        auto* editable = new QComboBox(window);
        editable->setEditable(true);
        boxes = {new QLineEdit(window), combo, editable, new QDateEdit(window), new QTimeEdit(window),
                 new QSpinBox(window)};
        for (QWidget* box : boxes)
            layout->addWidget(box);
        for (const char* caption : {"<- Przepisz numer (F3)", "OK", "Anuluj"}) {
            auto* button = new QPushButton(QString::fromUtf8(caption), window);
            layout->addWidget(button);
            const int index = int(buttons.size());
            buttons.push_back(button);
            presses.push_back(0);
            QObject::connect(button, &QPushButton::clicked, [this, index] { ++presses[index]; });
        }
    }

    void Show() {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Enter pressed and let go with the focus on `control`; the presses of the buttons it caused.
    std::vector<int> EnterOn(QWidget* control) {
        control->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(control->hasFocus());
        std::fill(presses.begin(), presses.end(), 0);
        keyboard::Press(Qt::Key_Return);
        keyboard::Press(Qt::Key_Enter); // the keypad's
        return presses;
    }

    QWidget* window;
    std::vector<QWidget*> boxes;
    std::vector<QPushButton*> buttons;
    std::vector<int> presses;
};

const char* NameOf(const QWidget* box) { return box->metaObject()->className(); }

TEST(PushButtonKeys, EnterInABoxOfADialogWithoutADefaultPressesNothingAndTheDialogStays) {
    QDialog dialog;
    Window w(&dialog);
    w.Show();
    for (QWidget* box : w.boxes) {
        SCOPED_TRACE(NameOf(box));
        EXPECT_EQ(w.EnterOn(box), (std::vector<int>{0, 0, 0}));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    for (QPushButton* button : w.buttons)
        EXPECT_FALSE(button->isDefault()) << button->text().toStdString();
}

TEST(PushButtonKeys, EnterInABoxPressesTheDefaultTheDialogNames) {
    QDialog dialog;
    Window w(&dialog);
    w.buttons[1]->setDefault(true);
    w.Show();
    for (QWidget* box : w.boxes) {
        SCOPED_TRACE(NameOf(box));
        EXPECT_EQ(w.EnterOn(box), (std::vector<int>{0, 2, 0}));
    }
}

// As on Windows: Enter on a button with the focus presses that button, not the dialog's default,
// and in a window that is no dialog (the start page) as well.
TEST(PushButtonKeys, EnterOnAFocusedButtonPressesThatButtonOnly) {
    QDialog dialog;
    Window inDialog(&dialog);
    inDialog.buttons[1]->setDefault(true);
    QWidget mainWindow;
    Window inMain(&mainWindow);
    for (Window* w : {&inDialog, &inMain}) {
        SCOPED_TRACE(NameOf(w->window));
        w->Show();
        for (int i = 0; i < 3; ++i) {
            std::vector<int> expected{0, 0, 0};
            expected[i] = 2;
            EXPECT_EQ(w->EnterOn(w->buttons[i]), expected) << i;
        }
        w->window->hide();
    }
}

// A message box answers Enter with its default answer, the second where it is named.
TEST(PushButtonKeys, AMessageBoxAnswersEnterWithItsDefault) {
    forms::QtUiSeam seam;
    const struct {
        int style;
        int answer;
    } rows[] = {{forms::vbYesNo | forms::vbQuestion, forms::vbYes},
                {forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2, forms::vbNo},
                {forms::vbOKCancel | forms::vbDefaultButton2, forms::vbCancel}};
    for (const auto& row : rows) {
        QTimer::singleShot(0, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            ASSERT_TRUE(QTest::qWaitForWindowActive(box));
            keyboard::Press(Qt::Key_Return);
        });
        EXPECT_EQ(seam.MsgBox(QStringLiteral("Czy jesteś pewien?"), row.style, QStringLiteral("Velmora")), row.answer)
            << row.style;
    }
}

// An input box takes Enter typed into its box as "OK": its button box names its default.
TEST(PushButtonKeys, AnInputBoxTakesEnterAsOk) {
    forms::QtUiSeam seam;
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box)
            return;
        ASSERT_TRUE(QTest::qWaitForWindowActive(box));
        keyboard::Type(QStringLiteral("skan"));
        keyboard::Press(Qt::Key_Return);
    });
    EXPECT_EQ(seam.InputBox(QStringLiteral("Podaj opis dodawanego pliku."), QString(), QString()),
              std::optional<QString>(QStringLiteral("skan")));
}

} // namespace
