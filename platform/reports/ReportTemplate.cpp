/*
 * Turns data-row values into the text a printout shows and fills layout templates with them. Fill
 * cuts the template with one expression into fixed text, value and joiner parts, and gets each
 * value through Format. A second pass over the parts then decides which joiners are printed.
 */
#include "platform/reports/ReportTemplate.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace reports::ReportTemplate {
namespace {

// Accepts a QDateTime, a QDate (taken as midnight) or a string in the stored form yyyy-MM-dd with
// an optional HH:mm:ss. A date-only string gets 00:00:00 added so that one format reads both
// forms. Any other value gives none and goes on to the later branches of Format.
std::optional<QDateTime> AsDateTime(const QVariant& value) {
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    if (value.typeId() == QMetaType::QString) {
        static const QRegularExpression stored(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}:\\d{2})?$"));
        const QString text = value.toString();
        if (stored.match(text).hasMatch()) {
            const QDateTime dt = QDateTime::fromString(text.size() == 10 ? text + QStringLiteral(" 00:00:00") : text,
                                                       QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (dt.isValid())
                return dt;
        }
    }
    return std::nullopt;
}

} // namespace

QString Format(const QVariant& value, const QString& format) {
    // An empty result here counts as a missing value for {a|b} and for joiners in Fill.
    if (value.isNull() || !value.isValid())
        return QString();
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    if (const auto dt = AsDateTime(value)) {
        // A value at exactly midnight prints as a date alone, even without the date format.
        if (format == QLatin1String("date") || dt->time() == QTime(0, 0))
            return dt->toString(QStringLiteral("dd.MM.yyyy"));
        return dt->toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    }
    const int type = value.typeId();
    // Only these types count as numbers; a string holding digits falls through and prints as it
    // stands.
    const bool numeric = type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::Int ||
                         type == QMetaType::LongLong || type == QMetaType::UInt || type == QMetaType::ULongLong;
    if (numeric) {
        const double number = value.toDouble();
        // Gives two decimals with the Polish decimal comma, so 3 gives 3,00.
        if (format == QLatin1String("0.00"))
            return polish.toString(number, 'f', 2);
        // A whole number prints without decimals, so 1500.0 gives 1500.
        if (number == static_cast<double>(static_cast<qint64>(number)))
            return QString::number(static_cast<qint64>(number));
        // Other numbers are rounded to two decimals and their trailing zeros removed, so 2.5 goes
        // through 2,50 to 2,5.
        return polish.toString(number, 'f', 2).remove(QRegularExpression(QStringLiteral("0+$")));
    }
    if (type == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("Tak") : QStringLiteral("Nie");
    return value.toString();
}

QString Fill(const QString& templateText, const ReportRow& row) {
    // Group 1 is a joiner's text after +. Group 2 is one or more column names split by |, and
    // group 3 is the optional format after the colon. A brace holding other characters, such as {a
    // b}, is no token and stays as fixed text.
    static const QRegularExpression token(QStringLiteral("\\{(?:\\+([^}]*)|([A-Za-z0-9_|]+)(?::([^}]*))?)\\}"));
    struct Part {
        QString Text;
        bool Value = false;  // a column's value
        bool Joiner = false; // {+text}
    };
    QList<Part> parts;
    int last = 0;
    auto it = token.globalMatch(templateText);
    while (it.hasNext()) {
        const auto m = it.next();
        // The fixed text before each token is added even when it is empty. An empty piece does not
        // count as fixed text in literal, so tokens that touch stay in one run.
        parts.append({templateText.mid(last, m.capturedStart() - last)});
        if (m.capturedStart(1) >= 0) {
            parts.append({m.captured(1), false, true});
        } else {
            // {a|b}: the first of the columns that has a value.
            QString value;
            for (const QString& column : m.captured(2).split(u'|')) {
                // Names are lowered to match the row's keys; a column the row lacks gives an
                // invalid value and so empty text.
                value = Format(row.value(column.toLower()), m.captured(3));
                if (!value.isEmpty())
                    break;
            }
            // The value part is kept even when empty, so that nextValueThere can see the missing
            // value and hold back the joiner before it.
            parts.append({value, true});
        }
        last = m.capturedEnd();
    }
    parts.append({templateText.mid(last)});
    // A joiner stands only where a value that is there comes before it and the next value is
    // there too: "{a}{+, }{b}{+, }{c}" without b gives "a, c", never "a, , c". Fixed text ends a
    // run of joined values, so "NIP: {a}  tel.: {b}{+, }{c}" without b gives "tel.: c".
    const auto literal = [&parts](qsizetype i) {
        return !parts[i].Value && !parts[i].Joiner && !parts[i].Text.isEmpty();
    };
    // Looks ahead to the first value part before the next non-empty fixed text, skipping joiners,
    // and is true only when that value has text.
    const auto nextValueThere = [&parts, &literal](qsizetype i) {
        for (++i; i < parts.size() && !literal(i); ++i)
            if (parts[i].Value)
                return !parts[i].Text.isEmpty();
        return false;
    };
    QString result;
    bool valueBefore = false;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // Every part except a joiner is always printed; a joiner also needs a printed value
        // earlier in its run.
        if (!parts[i].Joiner || (valueBefore && nextValueThere(i)))
            result += parts[i].Text;
        // Non-empty fixed text resets the flag. Otherwise it stays set through joiners and missing
        // values once a value was printed, so {a}{+, }{b} without a gives just b.
        valueBefore = !literal(i) && (valueBefore || (parts[i].Value && !parts[i].Text.isEmpty()));
    }
    return result;
}

} // namespace reports::ReportTemplate
