/*
 * Drives the text criterion dialog through its child widgets, found by object name, and checks how
 * a stored Value with wildcards maps to a choice in cbSelector plus plain text in txtValue, and
 * how OK maps them back. Each case builds a new dialog, sets Value (and in the first test a CJanus
 * carrying MatchingType), then loads it with Form_Load or show and reads the combo, Text() and
 * Value. A ScopedScriptedUi is held for the whole of every test. The keyboard tests show and
 * activate the dialog first, so that typed keys reach whichever widget holds the focus.
 */
#include "filters/dlgJanusSelect.h"
#include "grid/CJanus.h"
#include "support/Keyboard.h"
#include "support/ScriptedUiSeam.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One opening case: the Value given, the MatchingType put on the CJanus, the combo text expected,
// and the Text() expected.
struct Opened {
    const char* value;
    int matchingType;
    const char* choice; // "" for none
    const char* text;
};

// The find result is dereferenced without a check, so this needs a dialog that has already been
// loaded and has a child named cbSelector.
QString ChoiceText(dlgJanusSelect& dlg) {
    return dlg.findChild<QComboBox*>(QStringLiteral("cbSelector"))->currentText();
}

TEST(TextCriterionPicker, OpensOnTheCriterionGiven) {
    ScopedScriptedUi ui;
    // For example, "*abc*" opens on "zawiera" with text "abc". A star inside the text ("a*c",
    // "*a*c") fits no choice, so the combo is blank and the text is kept whole. With an empty
    // Value, the choice follows MatchingType: 1 gives "zawiera" and 0 gives "zaczyna się od". With
    // 0, "  abc " is trimmed to "abc".
    const std::vector<Opened> cases = {
        {"*abc*", 1, "zawiera", "abc"},         {"abc*", 1, "zaczyna się od", "abc"},
        {"*abc", 1, "kończy się na", "abc"},     {"=abc", 1, "równa się", "abc"},
        {"a*c", 1, "", "a*c"},                   {"*a*c", 1, "", "*a*c"},
        {"*", 1, "", ""},                        {"", 1, "zawiera", ""},
        {"", 0, "zaczyna się od", ""},           {"  abc ", 0, "zaczyna się od", "abc"},
    };
    for (const Opened& c : cases) {
        SCOPED_TRACE(c.value);
        CJanus janus;
        janus.MatchingType = static_cast<qint16>(c.matchingType);
        dlgJanusSelect dlg;
        dlg.CJanus = &janus;
        dlg.Value = QString::fromUtf8(c.value);
        dlg.Form_Load();
        EXPECT_EQ(ChoiceText(dlg).toStdString(), c.choice);
        EXPECT_EQ(dlg.Text().toStdString(), c.text);
        EXPECT_EQ(dlg.Value.toStdString(), c.value); // opening leaves Value alone
    }
}

TEST(TextCriterionPicker, OkWritesTheWildcardsOfTheChoice) {
    ScopedScriptedUi ui;
    // Each tuple holds a combo index, the text typed and the Value expected after OK. The index
    // order differs from the table above: 2 gives "=abc" and 3 gives "*abc". Index 0 with no text
    // still writes "**", and index -1 (no choice) writes an empty Value.
    const std::vector<std::tuple<int, const char*, const char*>> cases = {
        {0, "abc", "*abc*"}, {1, "abc", "abc*"}, {2, "abc", "=abc"}, {3, "abc", "*abc"}, {0, "", "**"}, {-1, "abc", ""}};
    for (const auto& [choice, typed, value] : cases) {
        SCOPED_TRACE(value);
        dlgJanusSelect dlg;
        // No Value or CJanus is set, so the combo must still be filled with at least four entries
        // for the index to take.
        dlg.Form_Load();
        dlg.findChild<QComboBox*>(QStringLiteral("cbSelector"))->setCurrentIndex(choice);
        dlg.findChild<QLineEdit*>(QStringLiteral("txtValue"))->setText(QString::fromUtf8(typed));
        dlg.OKButton_Click();
        EXPECT_EQ(dlg.Value.toStdString(), value);
    }
}

TEST(TextCriterionPicker, StarIsNotTypedAndCancelLeavesTheValue) {
    ScopedScriptedUi ui;
    dlgJanusSelect dlg;
    dlg.Value = QStringLiteral("*abc*");
    dlg.Form_Load();
    auto* box = dlg.findChild<QLineEdit*>(QStringLiteral("txtValue"));
    // The text box starts as "abc", taken from "*abc*". The star typed is expected to be dropped,
    // so "d*e" adds only "de".
    QTest::keyClicks(box, QStringLiteral("d*e"));
    EXPECT_EQ(box->text(), QStringLiteral("abcde"));
    dlg.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
    // Cancel leaves Value as it opened, even though the text was changed.
    EXPECT_EQ(dlg.Value, QStringLiteral("*abc*"));
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

// "OK" is the dialog's default button: Enter typed into the text or on the choice presses it. Enter on
// "Anuluj" with the focus presses "Anuluj". The keys go as a keyboard sends them.
TEST(TextCriterionPicker, EnterPressesOkOrTheFocusedButton) {
    ScopedScriptedUi ui;
    // Each row gives the widget focused when Enter goes in, the expected dialog result and the
    // expected Value.
    const struct {
        const char* focus;
        int result;
        const char* value;
    } rows[] = {{"txtValue", QDialog::Accepted, "*abcd*"},
                {"cbSelector", QDialog::Accepted, "*abcd*"},
                {"CancelButton", QDialog::Rejected, "*abc*"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.focus);
        dlgJanusSelect dlg;
        dlg.Value = QStringLiteral("*abc*");
        dlg.Form_Load();
        dlg.show();
        dlg.activateWindow();
        // The keyboard helpers send keys to the active window, so the test stops if the dialog
        // never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        dlg.findChild<QLineEdit*>(QStringLiteral("txtValue"))->setFocus();
        // End then "d" appends to "abc", so accepting on the "*abc*" choice gives "*abcd*".
        testsupport::keyboard::Press(Qt::Key_End);
        testsupport::keyboard::Type(QStringLiteral("d"));
        auto* focus = dlg.findChild<QWidget*>(QString::fromLatin1(row.focus));
        focus->setFocus();
        // Which button Enter presses depends on the focus, so the move is confirmed before the key
        // is sent.
        ASSERT_TRUE(focus->hasFocus());
        testsupport::keyboard::Press(Qt::Key_Return);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), row.result);
        EXPECT_EQ(dlg.Value.toStdString(), row.value);
    }
}

// The picker opens with the keys in its text box: what is typed at once is the value, in place of
// the one it opened on, and "OK" makes the criterion of the choice shown.
TEST(TextCriterionPicker, TextTypedAtOnceIsTheValue) {
    ScopedScriptedUi ui;
    const struct {
        const char* given;
        const char* value;
    } rows[] = {{"", "*10*"}, {"*abc*", "*10*"}, {"abc*", "10*"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.given);
        dlgJanusSelect dlg;
        dlg.Value = QString::fromUtf8(row.given);
        // There is no Form_Load call here: show alone is expected to load the dialog and put the
        // focus in txtValue.
        dlg.show();
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        EXPECT_EQ(QApplication::focusWidget(), dlg.findChild<QLineEdit*>(QStringLiteral("txtValue")));
        testsupport::keyboard::Type(QStringLiteral("10"));
        EXPECT_EQ(dlg.Text(), QStringLiteral("10"));
        testsupport::keyboard::Press(Qt::Key_Return);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.Value.toStdString(), row.value);
    }
}

} // namespace
