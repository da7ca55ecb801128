/*
 * Builds a report's filter from the employee's answers. It first reads every parameter row of the
 * report from RAP_PARAMETRY_RAPORTOW and closes the recordset, then shows one box per text
 * parameter and two boxes, from and to, per date parameter. Each answer becomes a Jet condition,
 * and the conditions are joined with AND. A readable description is built beside it, joined with
 * "; ". Any cancelled box returns none at once, dropping the answers already given.
 */
#include "platform/reports/ReportParameters.h"

#include "platform/dao/Database.h"
#include "platform/forms/Ui.h"

#include <QDate>
#include <QStringList>

namespace reports {
namespace {

struct Parameter {
    QString Caption;
    bool IsDate = false;
    QString Column;
};

// Each Jet LIKE wildcard (*, ?, #, [) is wrapped in brackets so it matches itself, and a single
// quote is doubled for the literal. The whole text is then put between '* and *' so the column
// matches any value that contains it; for example 50%* gives '*50%[*]*'.
QString LikeContains(const QString& text) {
    QString escaped;
    for (const QChar c : text) {
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            escaped += u'[' + QString(c) + u']';
        else if (c == u'\'')
            escaped += QStringLiteral("''");
        else
            escaped += c;
    }
    return QStringLiteral("'*") + escaped + QStringLiteral("*'");
}

// Tries d.M.yyyy first, then yyyy-M-d, on the trimmed text, and gives an invalid date when neither
// fits.
QDate ReadDate(const QString& text) {
    for (const char* format : {"d.M.yyyy", "yyyy-M-d"}) {
        const QDate date = QDate::fromString(text.trimmed(), QLatin1String(format));
        if (date.isValid())
            return date;
    }
    return {};
}

// One answer; none when the box was cancelled. A box with a check keeps an answer it refuses, open
// for correction.
std::optional<QString> Ask(const QString& prompt, const forms::InputCheck& check = {}) {
    const auto answer = forms::Ui().InputBox(prompt, QStringLiteral("Parametry raportu"), QString(), check);
    if (!answer)
        return std::nullopt;
    return answer->trimmed();
}

// The check given to the date boxes accepts an empty answer, since that only leaves the bound out,
// and warns about and refuses any text neither date format reads.
bool TakesDate(const QString& text) {
    if (text.trimmed().isEmpty() || ReadDate(text).isValid())
        return true;
    forms::MsgBox(QStringLiteral("Niepoprawna data: ") + text.trimmed(), forms::vbExclamation);
    return false;
}

} // namespace

std::optional<AskedParameters> AskParameters(dao::Database& database, int report) {
    QList<Parameter> parameters;
    dao::RecordsetPtr rs = database.OpenRecordset(
        QStringLiteral("SELECT * FROM RAP_PARAMETRY_RAPORTOW WHERE raport_id = %1").arg(report), dao::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        // Columns by position, as the rows are written: 4 caption, 5 kind (2 a date), 20 "{column}".
        QString column = rs->Fields(20).Value().toString();
        // Only the braces are stripped, so a stored {column} becomes the bare column name used in
        // the condition.
        column.remove(u'{').remove(u'}');
        parameters.append({rs->Fields(4).Value().toString(), rs->Fields(5).Value().toInt() == 2, column});
    }
    rs->Close();

    AskedParameters asked;
    QStringList conditions, described;
    for (const Parameter& p : parameters) {
        if (!p.IsDate) {
            const auto text = Ask(p.Caption);
            if (!text)
                return std::nullopt;
            // An empty answer adds neither a condition nor a description entry.
            if (!text->isEmpty()) {
                conditions << p.Column + QStringLiteral(" LIKE ") + LikeContains(*text);
                described << p.Caption + u' ' + *text;
            }
            continue;
        }
        QStringList range;
        // The from bound is asked before the to bound, with >= for from and < for to.
        for (const auto& [word, op] : {std::pair{QStringLiteral("od"), QStringLiteral(" >= ")},
                                       std::pair{QStringLiteral("do"), QStringLiteral(" < ")}}) {
            const auto text = Ask(p.Caption + u' ' + word + QStringLiteral(" (dd.mm.rrrr)"), TakesDate);
            if (!text)
                return std::nullopt;
            if (text->isEmpty())
                continue;
            const QDate date = ReadDate(*text);
            // "do" takes in the whole last day, whatever the time of day stored.
            const QDate bound = op == QLatin1String(" < ") ? date.addDays(1) : date;
            // The bound is written as a Jet date literal between # signs, so a to answer of day D
            // becomes column < #D+1#.
            conditions << p.Column + op + u'#' + bound.toString(QStringLiteral("yyyy-MM-dd")) + u'#';
            // The description shows the date as typed, not the shifted bound.
            range << word + u' ' + date.toString(QStringLiteral("dd.MM.yyyy"));
        }
        // A date parameter with both bounds left empty adds nothing to the description.
        if (!range.isEmpty())
            described << p.Caption + u' ' + range.join(u' ');
    }
    // When no parameter was answered, both texts stay empty.
    asked.Condition = conditions.join(QStringLiteral(" AND "));
    asked.Description = described.join(QStringLiteral("; "));
    return asked;
}

} // namespace reports
