#include "platform/dao/DaoTypes.h"
#include "platform/navigator/ControlValue.h"
#include "platform/navigator/DBCombo.h"
#include "support/LimitPastes.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <gtest/gtest.h>

using navigator::ControlValue;

TEST(ControlValueTest, DateFieldIsEmptyUntilADateIsPicked) {
    QDateTimeEdit field;
    ControlValue::Write(&field, QVariant(), dao::dbDate);
    EXPECT_FALSE(ControlValue::Read(&field, dao::dbDate).isValid());

    field.setDateTime(QDateTime(QDate(2026, 12, 24), QTime(0, 0)));
    EXPECT_EQ(ControlValue::Read(&field, dao::dbDate).toDateTime().date(), QDate(2026, 12, 24));

    ControlValue::Write(&field, QVariant(), dao::dbDate);
    EXPECT_FALSE(ControlValue::Read(&field, dao::dbDate).isValid());
    ControlValue::Write(&field, QDateTime(QDate(2026, 1, 5), QTime(0, 0)), dao::dbDate);
    EXPECT_EQ(ControlValue::Read(&field, dao::dbDate).toDateTime().date(), QDate(2026, 1, 5));
}

// An editable box that shows and keeps the same column: a text its list lacks is kept as typed,
// is the box's value, and survives the list being read again.
TEST(ControlValueTest, AnEditableComboKeepsATextItsListLacks) {
    navigator::DBCombo combo;
    combo.setEditable(true);
    combo.SetListField(QStringLiteral("dane"));
    combo.SetBoundColumn(QStringLiteral("dane"));
    combo.addItem(QStringLiteral("Admin"), QStringLiteral("Admin"));
    combo.setCurrentIndex(0);

    combo.SetText(QStringLiteral("Zenon Spoza"));
    EXPECT_EQ(combo.Text(), QStringLiteral("Zenon Spoza"));
    EXPECT_EQ(ControlValue::Read(&combo, dao::dbText).toString(), QStringLiteral("Zenon Spoza"));

    combo.SetText(QStringLiteral("admin")); // a list row, in any letter case
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(ControlValue::Read(&combo, dao::dbText).toString(), QStringLiteral("Admin"));

    combo.SetText(QStringLiteral("Zenon Spoza"));
    combo.ReFill(); // no row source: an empty list, the text kept
    EXPECT_EQ(combo.Text(), QStringLiteral("Zenon Spoza"));
    EXPECT_EQ(ControlValue::Read(&combo, dao::dbText).toString(), QStringLiteral("Zenon Spoza"));
}

// A stored text longer than its box's limit is shown without what does not fit, in whole characters.
TEST(ControlValueTest, ATextLongerThanItsBoxLosesWholeCharacters) {
    for (const testsupport::LimitPaste& p : testsupport::LimitPastes()) {
        SCOPED_TRACE(p.name);
        QLineEdit box;
        box.setMaxLength(4 + p.room);
        ControlValue::Write(&box, QStringLiteral("KR 1") + p.pasted, dao::dbText);
        EXPECT_EQ(box.text().toStdString(), (QStringLiteral("KR 1") + p.kept).toStdString());
    }
}
