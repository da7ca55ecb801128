// Qt's habits that would change what is stored or pressed without the person asking stay off: a
// button on a toolbar never takes the focus, the wheel turns only the box with the focus (over
// another it scrolls the page), an editable combo keeps the text typed into it, one Tab leaves a
// date or time box, and a click outside the menu bar gives the keys back to the box. Keys, the
// mouse and the wheel go through the window system.
#include "support/DateBoxParts.h"
#include "support/Keyboard.h"
#include "support/Mouse.h"

#include <QApplication>
#include <QClipboard>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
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

// A combo's list opened by Alt+Down highlights its current entry: from nothing chosen Down goes to
// the first entry, and Enter chooses the entry highlighted.
TEST(ControlHabits, AComboListHighlightsItsCurrentEntry) {
    const struct {
        const char* name;
        int chosen; // -1: nothing
        std::vector<Qt::Key> keys;
        int highlighted;
    } rows[] = {
        {"nothing chosen, Down", -1, {Qt::Key_Down}, 0},
        {"nothing chosen, Down, Down", -1, {Qt::Key_Down, Qt::Key_Down}, 1},
        {"the first chosen, Down", 0, {Qt::Key_Down}, 1},
        {"the third chosen, Up", 2, {Qt::Key_Up}, 1},
    };
    for (const bool editable : {false, true})
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (editable ? ", editable" : ""));
            QDialog dialog;
            auto* layout = new QVBoxLayout(&dialog);
            auto* combo = new QComboBox(&dialog);
            combo->setEditable(editable);
            combo->addItems({QStringLiteral("Anna Serwisantka"), QStringLiteral("Piotr Magazynier"),
                             QStringLiteral("Jan Kierownik")});
            combo->setCurrentIndex(row.chosen);
            layout->addWidget(combo);
            layout->addWidget(new QLineEdit(&dialog));
            ASSERT_NO_FATAL_FAILURE(ShowActive(dialog));
            combo->setFocus(Qt::TabFocusReason);
            keyboard::Chord({Qt::Key_Alt}, Qt::Key_Down);
            ASSERT_TRUE(QTest::qWaitFor([&] { return combo->view()->isVisible(); }, 1000));
            for (const Qt::Key key : row.keys)
                keyboard::Press(key);
            QItemSelectionModel* selection = combo->view()->selectionModel();
            EXPECT_EQ(selection->currentIndex().row(), row.highlighted);
            EXPECT_TRUE(selection->isSelected(selection->currentIndex())) << "the current entry is highlighted";
            EXPECT_EQ(selection->selectedIndexes().size(), 1);
            keyboard::Press(Qt::Key_Return);
            EXPECT_FALSE(combo->view()->isVisible());
            EXPECT_EQ(combo->currentIndex(), row.highlighted);
        }
}

// The day-range picker's three options, siblings in a dialog or in a button group too.
struct OptionDialog {
    QDialog dialog;
    QVBoxLayout* layout = new QVBoxLayout(&dialog);
    QButtonGroup group;
    std::vector<QRadioButton*> options;
    explicit OptionDialog(bool grouped) {
        for (const char* caption : {"Wszystkie dni", "Szybki wybór", "Jeden dzień"}) {
            auto* option = new QRadioButton(QString::fromUtf8(caption), &dialog);
            if (grouped)
                group.addButton(option);
            layout->addWidget(option);
            options.push_back(option);
        }
    }
};

// An arrow key in a group of option buttons chooses the option it moves to, whether or not the option
// left was chosen, in a group of siblings and in a button group alike; a button outside the group is
// left alone.
TEST(ControlHabits, AnArrowInAnOptionGroupChoosesTheOptionItMovesTo) {
    const struct {
        const char* name;
        int chosen;
        int focused;
        Qt::Key key;
        int reached;
    } rows[] = {
        {"Down from an option not chosen", 2, 0, Qt::Key_Down, 1},
        {"Up from an option not chosen", 0, 2, Qt::Key_Up, 1},
        {"Down to the option chosen", 1, 0, Qt::Key_Down, 1},
        {"Down from the option chosen", 0, 0, Qt::Key_Down, 1},
    };
    for (const bool grouped : {false, true})
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (grouped ? ", a button group" : ", siblings"));
            OptionDialog group(grouped);
            QDialog& dialog = group.dialog;
            QVBoxLayout* layout = group.layout;
            const std::vector<QRadioButton*>& options = group.options;
            int clicks = 0;
            for (QRadioButton* option : options)
                QObject::connect(option, &QRadioButton::clicked, [&] { ++clicks; });
            auto* other = new QCheckBox(QStringLiteral("Drukuj"), &dialog);
            layout->addWidget(other);
            options[row.chosen]->setChecked(true);
            ASSERT_NO_FATAL_FAILURE(ShowActive(dialog));
            options[row.focused]->setFocus(Qt::TabFocusReason);
            keyboard::Press(row.key);
            EXPECT_EQ(QApplication::focusWidget(), options[row.reached]);
            EXPECT_TRUE(options[row.reached]->isChecked());
            EXPECT_EQ(clicks, row.chosen == row.reached ? 0 : 1) << "chosen as by a click";
            EXPECT_FALSE(other->isChecked());
        }
}

// Tab comes into a group of option buttons at the option chosen, whichever had the focus last or is
// first, and the next Tab leaves the group; Shift+Tab likewise backwards. A window opening with the
// focus in the group opens on the option chosen. A group with no option that can take the focus
// chosen keeps Qt's way: the first option is reached. Siblings and a button group alike.
TEST(ControlHabits, TabComesIntoAnOptionGroupAtTheOptionChosen) {
    const struct {
        const char* name;
        int chosen;    // -1 none
        int lastFocus; // the option the focus was on before the choice was made, -1 none
        bool chosenDisabled;
        int reached;
    } rows[] = {
        {"the second chosen, none focused before", 1, -1, false, 1},
        {"the third chosen, the first focused before", 2, 0, false, 2},
        {"the first chosen, the third focused before", 0, 2, false, 0},
        {"none chosen", -1, -1, false, 0},
        {"the chosen one disabled", 2, -1, true, 0},
    };
    for (const bool grouped : {false, true})
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (grouped ? ", a button group" : ", siblings"));
            OptionDialog group(grouped);
            QDialog& dialog = group.dialog;
            QVBoxLayout* layout = group.layout;
            const std::vector<QRadioButton*>& options = group.options;
            auto* after = new QLineEdit(&dialog);
            auto* before = new QLineEdit(&dialog);
            layout->addWidget(after);
            layout->addWidget(before);
            QWidget::setTabOrder(before, options[0]);
            ASSERT_NO_FATAL_FAILURE(ShowActive(dialog));
            if (row.lastFocus >= 0)
                options[row.lastFocus]->setFocus(Qt::TabFocusReason);
            if (row.chosen >= 0)
                options[row.chosen]->setChecked(true);
            options[2]->setEnabled(!row.chosenDisabled);
            QRadioButton* reached = options[row.reached];

            before->setFocus();
            keyboard::Press(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), reached) << "Tab into the group";
            keyboard::Press(Qt::Key_Tab);
            if (row.chosen >= 0 && !row.chosenDisabled)
                EXPECT_EQ(QApplication::focusWidget(), after) << "Tab out of the group";
            after->setFocus();
            keyboard::Chord({Qt::Key_Shift}, Qt::Key_Backtab);
            if (row.chosen >= 0 && !row.chosenDisabled) {
                EXPECT_EQ(QApplication::focusWidget(), reached) << "Shift+Tab into the group";
                keyboard::Chord({Qt::Key_Shift}, Qt::Key_Backtab);
                EXPECT_EQ(QApplication::focusWidget(), before) << "Shift+Tab out of the group";
            }
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(options[i]->isChecked(), i == row.chosen) << "the choice is left as it was";
        }
}

// A window that opens with the focus in a group of option buttons opens on the option chosen, which
// was chosen after the window was made.
TEST(ControlHabits, AWindowOpensInAnOptionGroupAtTheOptionChosen) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QRadioButton(QStringLiteral("Tekst rozdzielany separatorem"), &dialog);
    auto* workbook = new QRadioButton(QStringLiteral("Excel"), &dialog);
    layout->addWidget(text);
    layout->addWidget(workbook);
    layout->addWidget(new QLineEdit(&dialog));
    text->setChecked(true);
    workbook->setChecked(true);
    ASSERT_NO_FATAL_FAILURE(ShowActive(dialog));
    EXPECT_EQ(QApplication::focusWidget(), workbook);
}

// The date and time boxes of the program's windows: a date as the dialogs show it, with its
// calendar, a time as the appointment shows it, and a date with its time in the regional form.
QDateTimeEdit* DialogDate(QWidget* parent) {
    auto* box = new QDateEdit(QDate(2026, 12, 16), parent);
    box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    box->setCalendarPopup(true);
    return box;
}
QDateTimeEdit* TypedTime(QWidget* parent) {
    auto* box = new QTimeEdit(QTime(10, 30), parent);
    box->setDisplayFormat(QStringLiteral("HH:mm"));
    return box;
}
QDateTimeEdit* RegionalDateAndTime(QWidget* parent) {
    return new QDateTimeEdit(QDateTime(QDate(2026, 12, 16), QTime(10, 30)), parent);
}

// A box before the date or time box and one after it.
struct DateBoxDialog {
    QDialog dialog;
    QLineEdit* before = new QLineEdit(&dialog);
    QDateTimeEdit* box;
    QLineEdit* after = new QLineEdit(&dialog);

    explicit DateBoxDialog(QDateTimeEdit* (*make)(QWidget*)) : box(make(&dialog)) {
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(box), static_cast<QWidget*>(after)})
            layout->addWidget(w);
        QWidget::setTabOrder(before, box);
        QWidget::setTabOrder(box, after);
    }
};

enum class Entry { ClickOnFirstPart, ClickOnLastPart, Tab, ShiftTab };

const char* NameOf(Entry entry) {
    switch (entry) {
    case Entry::ClickOnFirstPart: return "a click on its first part";
    case Entry::ClickOnLastPart: return "a click on its last part";
    case Entry::Tab: return "Tab";
    case Entry::ShiftTab: return "Shift+Tab";
    }
    return "";
}

void Enter(DateBoxDialog& d, Entry entry) {
    switch (entry) {
    case Entry::ClickOnFirstPart:
    case Entry::ClickOnLastPart:
        d.before->setFocus();
        ClickPart(d.box, entry == Entry::ClickOnLastPart);
        break;
    case Entry::Tab:
        d.before->setFocus();
        keyboard::Press(Qt::Key_Tab);
        break;
    case Entry::ShiftTab:
        d.after->setFocus();
        keyboard::Chord({Qt::Key_Shift}, Qt::Key_Backtab);
        break;
    }
}

// Entered by a click on its first or last part or by Tab either way, one Tab leaves the box for the
// next, one Shift+Tab for the one before, and what is typed then goes there; the box keeps its value.
TEST(ControlHabits, OneTabLeavesADateOrTimeBox) {
    const struct {
        const char* name;
        QDateTimeEdit* (*make)(QWidget*);
    } kinds[] = {{"a date", DialogDate}, {"a time", TypedTime}, {"a date with its time", RegionalDateAndTime}};
    for (const auto& kind : kinds)
        for (Entry entry : {Entry::ClickOnFirstPart, Entry::ClickOnLastPart, Entry::Tab, Entry::ShiftTab})
            for (bool forward : {true, false}) {
                SCOPED_TRACE(std::string(kind.name) + " entered by " + NameOf(entry) + ", left by " +
                             (forward ? "Tab" : "Shift+Tab"));
                DateBoxDialog d(kind.make);
                ASSERT_NO_FATAL_FAILURE(ShowActive(d.dialog));
                Enter(d, entry);
                ASSERT_EQ(QApplication::focusWidget(), d.box);
                const QString shown = d.box->text();
                if (forward)
                    keyboard::Press(Qt::Key_Tab);
                else
                    keyboard::Chord({Qt::Key_Shift}, Qt::Key_Backtab);
                QLineEdit* next = forward ? d.after : d.before;
                EXPECT_EQ(QApplication::focusWidget(), next);
                keyboard::Type(QStringLiteral("12"));
                EXPECT_EQ(next->text().toStdString(), "12");
                EXPECT_EQ(d.box->text().toStdString(), shown.toStdString());
            }
}

// Within the box the parts are still walked by the typed separator and by the arrows, and the box
// keeps the focus.
TEST(ControlHabits, TheSeparatorAndTheArrowsWalkTheParts) {
    DateBoxDialog d(DialogDate);
    ASSERT_NO_FATAL_FAILURE(ShowActive(d.dialog));
    Enter(d, Entry::Tab);
    ASSERT_EQ(QApplication::focusWidget(), d.box);
    // The year full, the month is next; "1" could begin 10, the separator ends it.
    keyboard::Type(QStringLiteral("2025"));
    EXPECT_EQ(d.box->currentSection(), QDateTimeEdit::MonthSection);
    keyboard::Type(QStringLiteral("1-4"));
    EXPECT_EQ(d.box->date(), QDate(2025, 1, 4));
    EXPECT_EQ(d.box->currentSection(), QDateTimeEdit::DaySection);

    Enter(d, Entry::Tab);
    ASSERT_EQ(d.box->currentSection(), QDateTimeEdit::YearSection);
    for (int i = 0; i < 5 && d.box->currentSection() == QDateTimeEdit::YearSection; ++i)
        keyboard::Press(Qt::Key_Right);
    EXPECT_EQ(d.box->currentSection(), QDateTimeEdit::MonthSection);
    keyboard::Press(Qt::Key_Up);
    EXPECT_EQ(d.box->date(), QDate(2025, 2, 4));
    for (int i = 0; i < 5 && d.box->currentSection() == QDateTimeEdit::MonthSection; ++i)
        keyboard::Press(Qt::Key_Left);
    EXPECT_EQ(d.box->currentSection(), QDateTimeEdit::YearSection);
    EXPECT_EQ(QApplication::focusWidget(), d.box);
}

// The context menu's cut and delete on a part act as the keys do: the part keeps its value (a cut
// still copies it), so the box never shows an empty part in front of the value it holds, nor takes
// a time's emptied minutes for 00.
TEST(ControlHabits, TheContextMenuEmptiesNoPartOfADateOrTimeBox) {
    const struct {
        const char* name;
        QDateTimeEdit* (*make)(QWidget*);
        const char* shown;
        const char* part; // the last part, where the menu opens
    } kinds[] = {{"a date", DialogDate, "2026-12-16", "16"}, {"a time", TypedTime, "10:30", "30"}};
    for (const auto& kind : kinds)
        for (const char* action : {"Cu&t", "Delete"}) {
            SCOPED_TRACE(std::string(kind.name) + ", " + action);
            DateBoxDialog d(kind.make);
            ASSERT_NO_FATAL_FAILURE(ShowActive(d.dialog));
            Enter(d, Entry::ClickOnLastPart);
            ASSERT_EQ(d.box->currentSectionIndex(), d.box->sectionCount() - 1);
            const QDateTime value = d.box->dateTime();
            QGuiApplication::clipboard()->clear();
            ASSERT_TRUE(ChooseFromContextMenu(d.box, action)) << "the menu offered no enabled " << action;
            EXPECT_EQ(d.box->text().toStdString(), kind.shown);
            EXPECT_EQ(d.box->dateTime(), value);
            if (QLatin1String(action) == QLatin1String("Cu&t")) {
                EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), kind.part);
            }
        }
}

// Alt with a letter types nothing into a box of any kind, whatever the box; the letter of a button
// or of a label's box still acts; AltGr types its letter.
TEST(ControlHabits, AltWithAFreeLetterTypesNothing) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* line = new QLineEdit(&dialog);
    auto* editable = new QComboBox(&dialog);
    editable->setEditable(true);
    auto* plain = new QPlainTextEdit(&dialog);
    auto* spin = new QSpinBox(&dialog);
    auto* label = new QLabel(QStringLiteral("&Nazwa"), &dialog);
    label->setBuddy(line);
    auto* button = new QPushButton(QStringLiteral("&Zamknij"), &dialog);
    int pressed = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++pressed; });
    for (QWidget* w : std::initializer_list<QWidget*>{label, line, editable, plain, spin, button})
        layout->addWidget(w);
    ASSERT_NO_FATAL_FAILURE(ShowActive(dialog));
    const auto text = [&](QWidget* box) {
        if (auto* p = qobject_cast<QPlainTextEdit*>(box))
            return p->toPlainText();
        if (auto* c = qobject_cast<QComboBox*>(box))
            return c->currentText();
        if (auto* s = qobject_cast<QSpinBox*>(box))
            return s->text();
        return static_cast<QLineEdit*>(box)->text();
    };
    for (QWidget* box : std::initializer_list<QWidget*>{line, editable, plain, spin}) {
        SCOPED_TRACE(box->metaObject()->className());
        box->setFocus(Qt::TabFocusReason);
        keyboard::Type(QStringLiteral("12"));
        const QString before = text(box);
        for (const auto& [key, typed] : {std::pair{Qt::Key_Q, "q"}, std::pair{Qt::Key_W, "w"}, std::pair{Qt::Key_5, "5"}})
            keyboard::Chord({Qt::Key_Alt}, key, QString::fromLatin1(typed));
        keyboard::Chord({Qt::Key_Alt, Qt::Key_Shift}, Qt::Key_Q, QStringLiteral("Q"));
        EXPECT_EQ(text(box).toStdString(), before.toStdString());
        EXPECT_EQ(QApplication::focusWidget(), box);
        if (box != spin) {
            keyboard::Chord({Qt::Key_AltGr}, Qt::Key(u'Ą'), QStringLiteral("ą"));
            EXPECT_EQ(text(box), before + QStringLiteral("ą"));
        }
        keyboard::Chord({Qt::Key_Alt}, Qt::Key_N, QStringLiteral("n"));
        EXPECT_EQ(QApplication::focusWidget(), line) << "the label's letter takes the focus to its box";
    }
    keyboard::Chord({Qt::Key_Alt}, Qt::Key_Z, QStringLiteral("z"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return pressed == 1; }, 2000)) << "the button's letter presses it";
    EXPECT_EQ(line->text().toStdString(), "12ą");
}

// A window with a menu bar, a toolbar of a button that takes no focus, a label and the box being
// typed in.
struct MenuWindow {
    QMainWindow window;
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("Okno"));
    QToolBar* bar = window.addToolBar(QStringLiteral("Narzędzia"));
    QAction* nowy = bar->addAction(QStringLiteral("Nowy"));
    QWidget* page = new QWidget;
    QLabel* label = new QLabel(QStringLiteral("Nazwa"), page);
    QLineEdit* box = new QLineEdit(page);
    int added = 0;

    MenuWindow() {
        menu->addAction(QStringLiteral("Kaskada"));
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(label);
        layout->addWidget(box);
        window.setCentralWidget(page);
        QObject::connect(nowy, &QAction::triggered, [this] { ++added; });
        window.resize(400, 300);
    }
};

// A menu opened by a click and closed by Esc leaves the keys with the menu bar; a click elsewhere in
// the window (a toolbar button that takes no focus, a label) gives them back to the box, so that
// text typed then, a blank included, goes into it and opens no menu.
TEST(ControlHabits, AClickOutsideTheMenuBarGivesTheKeysBackToTheBox) {
    for (const bool onToolbar : {true, false}) {
        SCOPED_TRACE(onToolbar ? "a click on the toolbar's button" : "a click on a label");
        MenuWindow w;
        ASSERT_NO_FATAL_FAILURE(ShowActive(w.window));
        w.box->setFocus(Qt::MouseFocusReason);
        QMenuBar* menuBar = w.window.menuBar();
        const QPoint title = menuBar->actionGeometry(w.menu->menuAction()).center();
        mouse::Down(menuBar, title);
        QTRY_VERIFY(w.menu->isVisible());
        mouse::Up(menuBar, title);
        keyboard::Press(Qt::Key_Escape);
        QTRY_VERIFY(!w.menu->isVisible());
        QWidget* target = onToolbar ? w.bar->widgetForAction(w.nowy) : static_cast<QWidget*>(w.label);
        mouse::Down(target, target->rect().center());
        mouse::Up(target, target->rect().center());
        EXPECT_EQ(w.added, onToolbar ? 1 : 0);
        EXPECT_EQ(QApplication::focusWidget(), w.box);
        keyboard::Type(QStringLiteral("Anna Serwisantka"));
        EXPECT_EQ(w.box->text().toStdString(), "Anna Serwisantka");
        EXPECT_FALSE(w.menu->isVisible());
    }
}

} // namespace
