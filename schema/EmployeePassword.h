#pragma once

#include <QString>

// Employee passwords as PRACOWNICY.haslo stores them: "$v1$" and the base64 text of a random
// salt followed by an Argon2id hash, 48 characters, so it fits the 50-character column and is
// told apart from a password stored earlier as plain text.
QString HashEmployeePassword(const QString& password);
// True when `stored` is a hash made by HashEmployeePassword of `password`.
bool VerifyEmployeePassword(const QString& password, const QString& stored);
// True when `stored` has the form of such a hash (anything else is a plain-text password).
bool IsEmployeePasswordHash(const QString& stored);
