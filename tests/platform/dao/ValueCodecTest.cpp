/*
 * Checks that FromStored decodes a date text to the same QDateTime, with the same time spec, as
 * QDateTime::fromString. The reference first tries a full date-time format and falls back to a
 * date-only one. The list mixes valid moments, impossible days and hours, padding and short forms.
 * Where both formats fail, expected stays invalid and the decoded value must be invalid too.
 */
#include "platform/dao/DaoTypes.h"
#include "platform/dao/ValueCodec.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace dao;

// Stored dates read back as the general parser reads them, also when read again from the kept values.
TEST(ValueCodecTest, StoredDatesReadAsTheParserReadsThem) {
    const char* const texts[] = {"2026-12-14 00:00:00", "2026-12-14 09:30:05", "1899-12-30 07:05:03",
                                 "2024-02-29 23:59:59", "2026-02-30 10:00:00", "2026-12-14 24:00:00",
                                 " 2026-12-14 09:30:05 ", "2026-12-14", "2026-12-14 9:30:05"};
    for (const char* text : texts) {
        const QString t = QString::fromLatin1(text);
        QDateTime expected = QDateTime::fromString(t.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!expected.isValid())
            expected = QDateTime::fromString(t.trimmed(), QStringLiteral("yyyy-MM-dd"));
        for (int twice = 0; twice < 2; ++twice) {
            const QVariant read = ValueCodec::FromStored(QVariant(t), dbDate);
            EXPECT_EQ(read.toDateTime(), expected) << text;
            EXPECT_EQ(read.toDateTime().timeSpec(), expected.timeSpec()) << text;
        }
    }
}
