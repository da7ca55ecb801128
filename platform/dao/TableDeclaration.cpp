/*
 * Rewrites one column's declared type in a CREATE TABLE text by working on tokens rather than
 * characters, so quoted names, comments and string literals are never taken for commas or
 * brackets. Each token records its start and end offsets in the original text. WithColumnType uses
 * these offsets to splice the new type in while copying everything else character for character.
 * It walks the definitions after the first opening bracket, passing over table constraints, and
 * returns an empty string when it runs out of tokens or the brackets close early.
 */
#include "platform/dao/TableDeclaration.h"

#include <QList>
#include <QSet>

namespace dao {

namespace {

struct Token {
    // start and end are half-open offsets into the text the token came from.
    enum class Kind { Word, Quoted, Open, Close, Comma, Other } kind;
    qsizetype start;
    qsizetype end;
    QString name; // a word or a quoted name, unquoted
};

// Characters above 127 count as word characters, so a non-ASCII name stays one word.
bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() > 127; }

// The text's tokens; blanks and comments are left out, strings and numbers are Other.
QList<Token> Tokenize(const QString& sql) {
    QList<Token> tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        const qsizetype start = i;
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // A line comment runs up to the newline, which the next pass skips as a blank.
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype close = sql.indexOf(QStringLiteral("*/"), i + 2);
            // An unclosed block comment swallows the rest of the text.
            i = close < 0 ? n : close + 2;
        } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar quote = c == u'[' ? QChar(u']') : c;
            QString name;
            ++i;
            while (i < n) {
                if (sql[i] == quote) {
                    // Inside '', "" or ``, a doubled quote stands for one quote character, so
                    // "a""b" gives the name a"b. A [ ] name has no escape and ends at the first ].
                    if (quote != u']' && i + 1 < n && sql[i + 1] == quote) {
                        name += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                name += sql[i++];
            }
            // Single-quoted strings are Other, so a string literal is never taken for a column
            // name.
            tokens << Token{c == u'\'' ? Token::Kind::Other : Token::Kind::Quoted, start, i, name};
        } else if (c == u'(' || c == u')' || c == u',') {
            ++i;
            tokens << Token{c == u'(' ? Token::Kind::Open : c == u')' ? Token::Kind::Close : Token::Kind::Comma, start, i,
                            QString()};
        } else if (IsWordChar(c)) {
            while (i < n && IsWordChar(sql[i]))
                ++i;
            const QString word = sql.mid(start, i - start);
            // A run starting with a digit, like the 10 in VARCHAR(10), is a number and becomes
            // Other.
            tokens << Token{c.isDigit() ? Token::Kind::Other : Token::Kind::Word, start, i, word};
        } else {
            ++i;
            tokens << Token{Token::Kind::Other, start, i, QString()};
        }
    }
    return tokens;
}

bool IsKeyword(const Token& t, const QSet<QString>& words) {
    return t.kind == Token::Kind::Word && words.contains(t.name.toUpper());
}

} // namespace

QString TableDeclaration::WithColumnType(const QString& sql, const QString& column, const QString& type) {
    static const QSet<QString> tableConstraints{QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"),
                                                QStringLiteral("UNIQUE"), QStringLiteral("CHECK"),
                                                QStringLiteral("FOREIGN")};
    static const QSet<QString> columnConstraints{
        QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"),    QStringLiteral("NOT"),
        QStringLiteral("NULL"),       QStringLiteral("UNIQUE"),     QStringLiteral("CHECK"),
        QStringLiteral("DEFAULT"),    QStringLiteral("COLLATE"),    QStringLiteral("REFERENCES"),
        QStringLiteral("GENERATED"),  QStringLiteral("AS")};
    const QList<Token> tokens = Tokenize(sql);
    qsizetype i = 0;
    // Everything before the first bracket (CREATE TABLE and the table's name) is skipped. With no
    // bracket at all, i passes the end and the result is empty.
    while (i < tokens.size() && tokens[i].kind != Token::Kind::Open)
        ++i;
    ++i; // the first token of the first column's definition
    while (i < tokens.size()) {
        const Token& first = tokens[i];
        // A definition starting with a table-constraint keyword, such as PRIMARY KEY (a, b), is
        // never taken for a column. A quoted name is always taken for one, even when it spells a
        // keyword.
        const bool named = (first.kind == Token::Kind::Word && !IsKeyword(first, tableConstraints)) ||
                           first.kind == Token::Kind::Quoted;
        if (named && first.name.compare(column, Qt::CaseInsensitive) == 0) {
            qsizetype j = i + 1;
            // The type is the run of plain words after the name, up to the first constraint
            // keyword or bracket. For x UNSIGNED BIG INT NOT NULL, that run is UNSIGNED BIG INT.
            while (j < tokens.size() && tokens[j].kind == Token::Kind::Word && !IsKeyword(tokens[j], columnConstraints))
                ++j;
            if (j == i + 1) // no type was declared
                return sql.left(first.end) + u' ' + type + sql.mid(first.end);
            qsizetype end = tokens[j - 1].end;
            // A size in brackets, like (10) or (10, 2), belongs to the type and is replaced along
            // with it, up to its closing bracket.
            if (j < tokens.size() && tokens[j].kind == Token::Kind::Open) {
                while (j < tokens.size() && tokens[j].kind != Token::Kind::Close)
                    ++j;
                if (j == tokens.size())
                    return QString();
                end = tokens[j].end;
            }
            // For a VARCHAR(10) NOT NULL and type TEXT, the text from VARCHAR through the bracket
            // becomes TEXT, giving a TEXT NOT NULL.
            return sql.left(tokens[i + 1].start) + type + sql.mid(end);
        }
        // On to the next definition: past the comma at this depth, or out at the closing bracket.
        int depth = 0;
        // Brackets inside a definition, as in CHECK (a IN (1, 2)), raise the depth so their commas
        // do not end it. A closing bracket at depth 0 closes the column list.
        for (; i < tokens.size(); ++i) {
            if (tokens[i].kind == Token::Kind::Open)
                ++depth;
            else if (tokens[i].kind == Token::Kind::Close && depth-- == 0)
                return QString();
            else if (tokens[i].kind == Token::Kind::Comma && depth == 0)
                break;
        }
        ++i;
    }
    return QString();
}

} // namespace dao
