/*
 * Text helpers for SQLite SQL that the layer builds or inspects: trimming a statement's end,
 * finding a keyword outside quotes and parentheses, reading the leading word, and quoting values
 * as literals, including a RAISE clause that carries a Jet error number.
 */
#include "platform/dao/SqlText.h"

namespace dao {

namespace {
// The '@' and '$' count as word characters, so a keyword glued to them is not matched.
bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'$'; }
} // namespace

QString SqlText::WithoutTerminator(const QString& sql) {
    qsizetype end = sql.size();
    while (end > 0 && (sql[end - 1].isSpace() || sql[end - 1] == u';'))
        --end;
    return sql.left(end);
}

int SqlText::TopLevelKeyword(const QString& sql, const QString& keyword, int from) {
    int depth = 0;
    for (int i = from; i < sql.size(); ++i) {
        const QChar c = sql[i];
        // Quoted or bracketed text is skipped whole; a doubled closing quote is an escaped quote,
        // a doubled ']' is not.
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            for (++i; i < sql.size(); ++i) {
                if (sql[i] == close) {
                    if (close != u']' && i + 1 < sql.size() && sql[i + 1] == close)
                        ++i;
                    else
                        break;
                }
            }
            continue;
        }
        if (c == u'(') {
            ++depth;
            continue;
        }
        if (c == u')') {
            --depth;
            continue;
        }
        // In "a (WHERE x) WHERE b" the first WHERE is at depth 1, so looking for "WHERE" returns
        // 12.
        if (depth == 0 && (i == 0 || !IsWordChar(sql[i - 1])) &&
            sql.mid(i, keyword.size()).compare(keyword, Qt::CaseInsensitive) == 0 &&
            (i + keyword.size() >= sql.size() || !IsWordChar(sql[i + keyword.size()])))
            return i;
    }
    return -1;
}

QString SqlText::FirstWord(const QString& sql) {
    const QString t = sql.trimmed();
    int end = 0;
    while (end < t.size() && IsWordChar(t[end]))
        ++end;
    // "(SELECT 1)" gives an empty word, because '(' is not a word character.
    return t.left(end).toUpper();
}

QString SqlText::Literal(const QString& text) {
    QString copy = text;
    return QLatin1Char('\'') + copy.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

QString SqlText::RaiseJetError(int number, const QString& description) {
    return QStringLiteral("RAISE(ABORT, ") + Literal(QString::number(number) + u'|' + description) + QLatin1Char(')');
}

} // namespace dao
