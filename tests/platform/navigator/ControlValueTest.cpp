#include "platform/dao/DaoTypes.h"
#include "platform/navigator/ControlValue.h"

#include <QDateTimeEdit>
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
