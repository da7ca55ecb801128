/*
 * Builds the next document number from a numbering template that holds date tokens (RRRR, RR, MM,
 * DD) and a run of N's. The run's length and an optional reset mark decide which stored numbers
 * count: those whose date column falls in the same year, month or day, or, without a mark, every
 * number that matches the template as a LIKE pattern. HighestCounter reads the digits at the run's
 * position in each counted number. The result is the highest plus one plus offset, zero-padded
 * into the template, with the date filled in.
 */
#include "deposits/NextNumber.h"

#include "frame/ProgramClock.h"
#include "frame/ProgramValues.h"
#include "frame/basCommonSql.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/Recordset.h"

#include <cmath>

namespace MainModule {
namespace {

// LIKE wildcards in the template's literal text (Jet's, and the layer's "%" and "_") stand for themselves.
QString EscapeLikeLiteral(const QString& text) {
    QString escaped;
    for (const QChar c : text) {
        // Each wildcard character is wrapped in brackets; for example "A_1" becomes "A[_]1".
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[' || c == u'%' || c == u'_')
            escaped += u'[' + QString(c) + u']';
        else
            escaped += c;
    }
    return escaped;
}

// The search pattern of a template without reset mark: date tokens and the run as wildcards.
QString SearchPattern(const QString& templateText, const QString& runText) {
    static const QList<std::pair<QString, QString>> tokens = {
        {QStringLiteral("RRRR"), QStringLiteral("????")}, {QStringLiteral("RR"), QStringLiteral("??")},
        {QStringLiteral("MM"), QStringLiteral("??")},     {QStringLiteral("DD"), QStringLiteral("??")}};
    // Split the template at its tokens so that only the literal pieces are escaped.
    QString pattern;
    int i = 0;
    while (i < templateText.size()) {
        bool matched = false;
        // The run of N's becomes a single "*", so a counter of any width matches.
        if (!runText.isEmpty() && templateText.mid(i, runText.size()) == runText) {
            pattern += u'*';
            i += runText.size();
            continue;
        }
        for (const auto& [token, wildcard] : tokens) {
            if (templateText.mid(i, token.size()) == token) {
                pattern += wildcard;
                i += token.size();
                matched = true;
                break;
            }
        }
        if (!matched)
            pattern += EscapeLikeLiteral(templateText.mid(i++, 1));
    }
    return pattern;
}

// The statement of the numbers that take part; a search pattern goes in as its bound parameter.
QString PeriodStatement(const QString& table, const QString& dateColumn, const QString& mark, const QDate& date,
                        const QString& templateText, const QString& runText, QVariantList& params) {
    const QString select = QStringLiteral("select numer from ") + table + QStringLiteral(" WHERE ");
    const QString year = QString::number(date.year());
    // Marked templates filter by the date column alone, so every number in the period counts,
    // whatever its shape.
    if (mark == QLatin1String("(R)"))
        return select + QStringLiteral("year(") + dateColumn + QStringLiteral(") = ") + year;
    if (mark == QLatin1String("(M)"))
        return select + QStringLiteral("year(") + dateColumn + QStringLiteral(") = ") + year + QStringLiteral(" AND month(") +
               dateColumn + QStringLiteral(") = ") + QString::number(date.month());
    // The day is a half-open range up to the next day, so times within the day still match.
    if (mark == QLatin1String("(D)"))
        return select + dateColumn + QStringLiteral(" >= ") + basCommon::SqlDate(QVariant(date)) + QStringLiteral(" AND ") +
               dateColumn + QStringLiteral(" < ") + basCommon::SqlDate(QVariant(date.addDays(1)));
    // Only the unmarked case binds a parameter; the marked cases leave params as passed.
    params = {SearchPattern(templateText, runText)};
    return select + QStringLiteral("numer LIKE ?");
}

qint64 HighestCounter(const QString& statement, const QVariantList& params, const QString& numberColumn, int position,
                      int length) {
    qint64 highest = 0;
    dao::RecordsetPtr rs = dbMain->OpenRecordset(statement, params, dao::dbOpenSnapshot);
    // The field follows the current record: looked up once, read at every row.
    const dao::Field& field = rs->Fields(numberColumn);
    while (!rs->EOF_()) {
        const QVariant value = field.Value();
        const QString number = value.isNull() ? QString() : value.toString();
        // Round half to even, as the conversion to a whole number does.
        const auto counter = static_cast<qint64>(std::nearbyint(basCommon::ParseNumber(number.mid(position - 1, length))));
        highest = std::max(highest, counter);
        rs->MoveNext();
    }
    rs->Close();
    return highest;
}

} // namespace

QString NextNumber(const QString& table, const QString& numberColumn, const QString& dateColumn,
                   const QString& templateText, QDate& date, int offset) {
    // The date is written back, so the caller sees the date that was used.
    if (!date.isValid())
        date = ProgramClock::Today();
    if (templateText.isEmpty())
        return QString();

    QString runText;
    int length = 0;
    qint64 highest = 0;
    // Without at least "NN" there is no counter, and the template only has its date filled in.
    if (templateText.contains(QLatin1String("NN"))) {
        // The longest run of up to five N's sets the counter width; "NNNN" gives 4 even though
        // "NN" also matches.
        for (int l = 5; l >= 2; --l) {
            if (templateText.contains(QString(l, u'N'))) {
                length = l;
                break;
            }
        }
        QString mark;
        // Marks are tried in this order, so the first of (R), (M), (D) found after "NN" wins.
        for (const char* m : {"(R)", "(M)", "(D)"}) {
            if (templateText.contains(QStringLiteral("NN") + QLatin1String(m))) {
                mark = QLatin1String(m);
                break;
            }
        }
        runText = QString(length, u'N') + mark;
        if (!templateText.contains(runText)) {
            // A mark behind a shorter run than the longest: the longest run counts, unmarked.
            mark.clear();
            runText = QString(length, u'N');
        }
        // The position is 1-based to match the mid call in HighestCounter.
        const int position = templateText.indexOf(runText) + 1;
        QVariantList params;
        const QString statement = PeriodStatement(table, dateColumn, mark, date, templateText, runText, params);
        highest = HighestCounter(statement, params, numberColumn, position, length);
    }

    QString number = templateText;
    // RRRR is replaced before RR, so a four-letter token is not consumed as two two-letter ones.
    number.replace(QLatin1String("RRRR"), QString::number(date.year()));
    number.replace(QLatin1String("RR"), QString::number(date.year() - 2000).rightJustified(2, u'0'));
    number.replace(QLatin1String("MM"), QString::number(date.month()).rightJustified(2, u'0'));
    number.replace(QLatin1String("DD"), QString::number(date.day()).rightJustified(2, u'0'));
    if (!runText.isEmpty())
        number.replace(runText, QString::number(highest + 1 + offset).rightJustified(length, u'0'));
    return number;
}

} // namespace MainModule
