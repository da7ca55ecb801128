#include "filters/dlgJanusSelectDate.h"
#include "frame/ProgramClock.h"
#include "platform/forms/DatePicker.h"
#include "support/ScriptedUiSeam.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

struct Opened {
    const char* value;
    int option;
    const char* quick;
    const char* one;
    const char* from;
    const char* to;
};

class DateCriterionPicker : public ::testing::Test {
protected:
    void SetUp() override { ProgramClock::Set(QDateTime(QDate(2026, 12, 14), QTime(9, 0))); }
    void TearDown() override { ProgramClock::Reset(); }
    template <typename T = QLineEdit> static T* Child(QWidget& w, const char* name) {
        return w.findChild<T*>(QString::fromLatin1(name));
    }
    ScopedScriptedUi ui;
};

TEST_F(DateCriterionPicker, OpensOnTheCriterionGiven) {
    const std::vector<Opened> cases = {
        {"", 0, "Dziś", "14.12.2026", "", ""},
        {"miesiąc poprzedni", 0, "Miesiąc poprzedni", "14.12.2026", "", ""},
        {"  ROK ", 0, "Rok", "14.12.2026", "", ""},
        {"3.12.2026", 1, "Dziś", "3.12.2026", "", ""},
        {"od 01.12.2026 do 31.12.2026", 2, "Dziś", "14.12.2026", "01.12.2026", "31.12.2026"},
        {"do 31.12.2026", 2, "Dziś", "14.12.2026", "", "31.12.2026"},
        {"coś innego", 0, "Dziś", "14.12.2026", "", ""},
    };
    for (const Opened& c : cases) {
        SCOPED_TRACE(c.value);
        dlgJanusSelectDate dlg;
        dlg.Value = QString::fromUtf8(c.value);
        dlg.Form_Load();
        EXPECT_EQ(dlg.ChosenOption(), c.option);
        EXPECT_EQ(Child<QComboBox>(dlg, "cbSelectDays")->currentText().toStdString(), c.quick);
        EXPECT_EQ(Child(dlg, "txtDateOne")->text().toStdString(), c.one);
        EXPECT_EQ(Child(dlg, "txtDataOd")->text().toStdString(), c.from);
        EXPECT_EQ(Child(dlg, "txtDataDo")->text().toStdString(), c.to);
        // Only the chosen option's inputs take input.
        EXPECT_EQ(Child<QComboBox>(dlg, "cbSelectDays")->isEnabled(), c.option == 0);
        EXPECT_EQ(Child(dlg, "txtDateOne")->isEnabled(), c.option == 1);
        EXPECT_EQ(Child(dlg, "txtDataOd")->isEnabled(), c.option == 2);
    }
}

struct Confirmed {
    int option;
    const char* one;
    const char* from;
    const char* to;
    const char* value;   // after OK; nullptr: the warning, the picker stays open
    const char* warning;
};

TEST_F(DateCriterionPicker, OkWritesTheCriterionOrWarns) {
    const std::vector<Confirmed> cases = {
        {3, "", "", "", "ALL", nullptr},
        {0, "", "", "", "Dziś", nullptr},
        {1, "5.12.2026", "", "", "5.12.2026", nullptr},
        {1, "  ", "", "", nullptr, "Pole daty musi być wypełnione"},
        {2, "", "01.12.2026", "31.12.2026", "od 01.12.2026 do 31.12.2026", nullptr},
        {2, "", "", "31.12.2026", "do 31.12.2026", nullptr},
        {2, "", "01.12.2026", "", "od 01.12.2026", nullptr},
        {2, "", " ", "", nullptr, "Przynajmniej jedno pole daty ('od' lub 'do') musi być wypełnione"},
    };
    for (const Confirmed& c : cases) {
        SCOPED_TRACE(c.option);
        dlgJanusSelectDate dlg;
        dlg.Value = QStringLiteral("dziś");
        dlg.Form_Load();
        dlg.Option(c.option)->click();
        Child(dlg, "txtDateOne")->setText(QString::fromUtf8(c.one));
        Child(dlg, "txtDataOd")->setText(QString::fromUtf8(c.from));
        Child(dlg, "txtDataDo")->setText(QString::fromUtf8(c.to));
        ui->Messages.clear();
        dlg.OKButton_Click();
        if (c.value) {
            EXPECT_EQ(dlg.Value.toStdString(), c.value);
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
            EXPECT_TRUE(ui->Messages.isEmpty());
        } else {
            ASSERT_EQ(ui->Messages.size(), 1);
            EXPECT_EQ(ui->Messages[0].Text.toStdString(), c.warning);
            EXPECT_EQ(ui->Messages[0].Title, QStringLiteral("Wybór dnia"));
            EXPECT_TRUE(dlg.Value.isEmpty());
        }
    }
}

TEST_F(DateCriterionPicker, CancelLeavesTheValue) {
    dlgJanusSelectDate dlg;
    dlg.Value = QStringLiteral("Tydzień");
    dlg.Form_Load();
    dlg.Option(3)->click();
    Child<QPushButton>(dlg, "CancelButton")->click();
    EXPECT_EQ(dlg.Value, QStringLiteral("Tydzień"));
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

} // namespace
