/*
 * Splits Jet SQL text into tokens in one left-to-right pass, deciding each token's kind from its
 * first character. Whitespace separates tokens and is dropped. Quoted strings, [bracketed] names
 * and #dates# keep only their inner text. Numbers, words and @@IDENTITY keep their text as
 * written. Anything else becomes a one- or two-character Symbol. The list always ends with an End
 * token placed at the text's length, which the translator's lookahead relies on.
 */
#include "platform/dao/jet/JetTokenizer.h"

#include "platform/dao/jet/JetSqlError.h"

namespace dao::jet {

namespace {

bool IsWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// The message quotes the statement from the opening quote, bracket or # to its end.
[[noreturn]] void Unclosed(const QString& sql, int from) {
    ThrowJetSqlError(errSyntaxInExpression,
                     QStringLiteral("Błąd składniowy w wyrażeniu kwerendy '%1'.").arg(sql.mid(from)));
}

} // namespace

QList<JetToken> JetTokenizer::Tokenize(const QString& sql) {
    QList<JetToken> tokens;
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        JetToken t;
        t.position = i;
        // Single and double quotes both open a String; the opening quote written twice inside
        // stands for one, so 'O''Neil' gives O'Neil.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            t.kind = JetToken::Kind::String;
            int j = i + 1;
            for (;; ++j) {
                if (j >= n)
                    Unclosed(sql, i);
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        t.text += c;
                        ++j;
                        continue;
                    }
                    break;
                }
                t.text += sql[j];
            }
            i = j + 1;
        } else if (c == QLatin1Char('[')) {
            // No escape inside brackets: the first ']' closes the name, and "[a]]b]" gives the
            // name "a" followed by more tokens.
            const int close = int(sql.indexOf(QLatin1Char(']'), i + 1));
            if (close < 0)
                Unclosed(sql, i);
            t.kind = JetToken::Kind::Bracketed;
            t.text = sql.mid(i + 1, close - i - 1);
            i = close + 1;
        } else if (c == QLatin1Char('#')) {
            // The text between the #s is kept unparsed; the translator's date parsing reads it.
            const int close = int(sql.indexOf(QLatin1Char('#'), i + 1));
            if (close < 0)
                Unclosed(sql, i);
            t.kind = JetToken::Kind::Date;
            t.text = sql.mid(i + 1, close - i - 1);
            i = close + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql[i + 1].isDigit())) {
            int j = i;
            while (j < n && sql[j].isDigit())
                ++j;
            if (j < n && sql[j] == QLatin1Char('.'))
                for (++j; j < n && sql[j].isDigit(); ++j) {}
            if (j < n && (sql[j] == QLatin1Char('e') || sql[j] == QLatin1Char('E'))) {
                int k = j + 1;
                if (k < n && (sql[k] == QLatin1Char('+') || sql[k] == QLatin1Char('-')))
                    ++k;
                if (k < n && sql[k].isDigit()) {
                    for (j = k; j < n && sql[j].isDigit(); ++j) {}
                }
            }
            t.kind = JetToken::Kind::Number;
            t.text = sql.mid(i, j - i);
            i = j;
        } else if (IsWordStart(c)) {
            int j = i + 1;
            while (j < n && IsWordChar(sql[j]))
                ++j;
            t.kind = JetToken::Kind::Word;
            t.text = sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('@') && sql.mid(i, 10).compare(QLatin1String("@@IDENTITY"), Qt::CaseInsensitive) == 0
                   && (i + 10 >= n || !IsWordChar(sql[i + 10]))) {
            t.kind = JetToken::Kind::Identity;
            t.text = sql.mid(i, 10);
            i += 10;
        } else {
            t.kind = JetToken::Kind::Symbol;
            const QString two = sql.mid(i, 2);
            // Only <>, <= and >= are two-character symbols; every other symbol is one character,
            // including "!", "$", "?" and "\".
            if (two == QLatin1String("<>") || two == QLatin1String("<=") || two == QLatin1String(">=")) {
                t.text = two;
                i += 2;
            } else {
                t.text = QString(c);
                ++i;
            }
        }
        tokens.append(t);
    }
    // The End token sits at the text's length, so error messages built from its position quote
    // nothing after the statement.
    JetToken end;
    end.position = n;
    tokens.append(end);
    return tokens;
}

} // namespace dao::jet
