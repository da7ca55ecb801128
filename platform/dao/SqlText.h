#pragma once

#include <QString>

namespace dao {

// Small scans over SQLite SQL text that skip quoted text, bracketed names and parentheses.
class SqlText {
public:
    // Position of the first keyword at parenthesis depth 0 and outside quotes, from 'from'; -1 when none.
    static int TopLevelKeyword(const QString& sql, const QString& keyword, int from = 0);
    // The first word, upper-cased.
    static QString FirstWord(const QString& sql);
    // The statement without the ";" and white space that may end it.
    static QString WithoutTerminator(const QString& sql);
    // A text as an SQLite string literal, its apostrophes doubled.
    static QString Literal(const QString& text);
    // RAISE(ABORT, …) carrying a Jet error as "number|description", which the layer turns into DaoError.
    static QString RaiseJetError(int number, const QString& description);
};

} // namespace dao
