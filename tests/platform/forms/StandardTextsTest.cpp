#include "platform/forms/StandardTexts.h"

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QPushButton>
#include <gtest/gtest.h>

// Qt's standard dialogs and buttons speak Polish once the program has loaded Qt's translation.
TEST(StandardTexts, StandardButtonsArePolish) {
    ASSERT_TRUE(forms::UsePolishStandardTexts()) << "Qt's Polish translation (qtbase_pl) is not installed";
    EXPECT_TRUE(forms::UsePolishStandardTexts()) << "a second call keeps the one loaded";

    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Anuluj"));
    EXPECT_EQ(box.button(QDialogButtonBox::Close)->text(), QStringLiteral("Zamknij"));

    // The prompt for a storage place is Qt's input dialog.
    QInputDialog prompt;
    prompt.show();
    QStringList texts;
    for (const QPushButton* button : prompt.findChildren<QPushButton*>())
        texts << button->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Anuluj"))) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("Cancel")));
}
