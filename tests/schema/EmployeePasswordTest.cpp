/*
 * Checks the employee password helpers. HashEmployeePassword gives a salted, "$v1$"-prefixed hash
 * no longer than 50 characters. VerifyEmployeePassword accepts only the exact original text.
 * IsEmployeePasswordHash rejects plain text and malformed values.
 */
#include "schema/EmployeePassword.h"

#include <gtest/gtest.h>

TEST(EmployeePassword, HashFitsTheColumnAndVerifies) {
    const QString hash = HashEmployeePassword(QStringLiteral("Zażółć gęślą jaźń"));
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$v1$")));
    // The limit of 50 matches the PRACOWNICY.haslo column, declared as text of size 50.
    EXPECT_LE(hash.size(), 50);
    EXPECT_TRUE(IsEmployeePasswordHash(hash));
    EXPECT_TRUE(VerifyEmployeePassword(QStringLiteral("Zażółć gęślą jaźń"), hash));
    // A change of letter case alone fails verification.
    EXPECT_FALSE(VerifyEmployeePassword(QStringLiteral("zażółć gęślą jaźń"), hash));
    EXPECT_FALSE(VerifyEmployeePassword(QString(), hash));
}

TEST(EmployeePassword, SaltMakesEveryHashDifferent) {
    const QString a = HashEmployeePassword(QStringLiteral("tajne"));
    const QString b = HashEmployeePassword(QStringLiteral("tajne"));
    EXPECT_NE(a, b);
    EXPECT_TRUE(VerifyEmployeePassword(QStringLiteral("tajne"), b));
}

TEST(EmployeePassword, PlainTextIsNotAHash) {
    // Each value must fail verification even against itself, so a plain-text value never passes by
    // equality.
    for (const QString& stored : {QString(), QStringLiteral("tajne"), QStringLiteral("$v1$"),
                                  QStringLiteral("$v1$nie-base64!"), QStringLiteral("$v1$QUJD")}) {
        EXPECT_FALSE(IsEmployeePasswordHash(stored)) << stored.toStdString();
        EXPECT_FALSE(VerifyEmployeePassword(stored, stored)) << stored.toStdString();
    }
}
