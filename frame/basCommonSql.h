#pragma once

#include <QString>
#include <QDateTime>
#include <QVariant>
#include <optional>

namespace basCommon {

// Jet SQL literals. A value that is no date yet is converted first (a number counts days since
// 30.12.1899, a text is read as a Polish date such as "14.12.2026 10:30"); a caller's own variable
// receives the converted date. A value that cannot be converted throws VbError 13.
QString SqlDate(QVariant& value); // #2026-12-14#
QString SqlDate(const QVariant& value);
QString SqlDateQuoted(QVariant& value, bool quoted); // with the flag "2026-12-14"
QString SqlDateQuoted(const QVariant& value, bool quoted);
QString SqlTime(QVariant& value); // #10:30:05#
QString SqlTime(const QVariant& value);
QString SqlDateTime(QVariant& value); // #2026-12-14 10:30#
QString SqlDateTime(const QVariant& value);
QString SqlDateTimeValue(QVariant& value);
QString SqlDateTimeValue(const QVariant& value);
QString SqlHourMinute(QVariant& value, bool plain); // #10:30#, plain 1030
QString SqlHourMinute(const QVariant& value, bool plain);

// A text as the Polish regional settings read a date or a time ("14.12.2026", "2026-12-14",
// "14.12.2026 10:30", "8:00"); a time alone falls on 30.12.1899. Nothing when it is no date.
std::optional<QDateTime> DateFromText(const QString& text);

// The text with every apostrophe doubled, for a literal between apostrophes.
QString SqlEscapeQuotes(const QString& text);

// A number typed with a decimal comma: the first comma becomes a point and the text is read
// leniently from its start (no number gives 0); with round, to two decimals.
double ParseNumber(const QString& text, bool round = false);
// The value rounded to that many decimals, halves away from zero.
double RoundTo(double value, qint16 digits);

// The LIKE pattern of a filter criterion (mode 0 begins with, 1 contains, other as typed); unless
// noEscape, "[", "?" and "#" match themselves. The text variable receives the pattern too.
QString MakeLikePattern(QString& text, bool noEscape, qint16 mode);
QString MakeLikePattern(const QString& text, bool noEscape, qint16 mode);

// The statement with the condition added to its WHERE (before any ORDER BY).
QString AddWhere(const QString& statement, const QString& condition);
// The same for every part of a UNION ALL statement.
QString AddWhereToUnion(const QString& statement, const QString& condition);

} // namespace basCommon
