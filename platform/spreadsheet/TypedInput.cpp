/*
 * Reads what a person typed into a cell as empty, a number or text. It tries, in order, a plain
 * number, a percentage, an amount in zł, and then a time, a date or a date with a time, and the
 * first that reads wins. A number is converted by std::from_chars after its decimal comma becomes
 * a point. Dates become day counts from 30.12.1899, and each reading carries the format a sheet
 * would show it in.
 */
#include "platform/spreadsheet/TypedInput.h"

#include <QDate>
#include <charconv>
#include <string>

namespace spreadsheet {

namespace {

// A plain space, a no-break space and a narrow no-break space all count as blanks.
bool IsBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QChar(0x202F);
}

// Only ASCII digits count; other Unicode digits make the text unreadable as a number.
bool IsDigit(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}

QStringView Trimmed(QStringView s) {
    while (!s.isEmpty() && IsBlank(s.front()))
        s = s.mid(1);
    while (!s.isEmpty() && IsBlank(s.back()))
        s.chop(1);
    return s;
}

// A sign, digits (blanks between groups of three allowed), a decimal comma and an exponent.
bool ReadNumber(QStringView s, double& value, int& decimals) {
    qsizetype i = 0;
    std::string text;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        text += char(s[i++].unicode());
    int digits = 0, group = 0;
    bool grouped = false;
    for (; i < s.size(); ++i) {
        if (IsDigit(s[i])) {
            text += char(s[i].unicode());
            ++digits;
            ++group;
        } else if (IsBlank(s[i]) && digits > 0 && (grouped ? group == 3 : group <= 3)) {
            grouped = true;
            group = 0;
        } else {
            break;
        }
    }
    // Rejects a last group shorter than three digits.
    if (grouped && group != 3)
        return false;
    decimals = 0;
    // Only a comma is a decimal separator here; 1.5 does not read as a number.
    if (i < s.size() && s[i] == QLatin1Char(',')) {
        text += '.';
        for (++i; i < s.size() && IsDigit(s[i]); ++i, ++decimals)
            text += char(s[i].unicode());
    }
    // A lone sign or comma is refused, while ,5 passes because its digits follow the comma.
    if (digits == 0 && decimals == 0)
        return false;
    if (i < s.size() && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        text += 'e';
        ++i;
        if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
            text += char(s[i++].unicode());
        const qsizetype first = i;
        for (; i < s.size() && IsDigit(s[i]); ++i)
            text += char(s[i].unicode());
        // An exponent letter needs at least one digit after its optional sign.
        if (i == first)
            return false;
    }
    // Any character left over, such as a letter or a second comma, rejects the whole text.
    if (i != s.size())
        return false;
    // Independent of the C library's locale, which Qt sets from the machine's.
    const char* first = text.c_str();
    // std::from_chars takes no leading plus, so it is stepped over.
    if (*first == '+')
        ++first;
    return std::from_chars(first, text.c_str() + text.size(), value).ec == std::errc();
}

// Reads up to maxDigits digits from position i; false when there are none.
bool ReadInt(QStringView s, qsizetype& i, int maxDigits, int& value, int& count) {
    value = 0;
    count = 0;
    while (i < s.size() && IsDigit(s[i]) && count < maxDigits) {
        value = value * 10 + (s[i++].unicode() - '0');
        ++count;
    }
    return count > 0;
}

bool Expect(QStringView s, qsizetype& i, char c) {
    if (i < s.size() && s[i] == QLatin1Char(c)) {
        ++i;
        return true;
    }
    return false;
}

// H:mm or H:mm:ss as a fraction of a day.
bool ReadTime(QStringView s, double& fraction, bool& withSeconds) {
    qsizetype i = 0;
    int h = 0, m = 0, sec = 0, n = 0;
    // Hours take one or two digits and minutes exactly two, so 9:05 reads and 9:5 does not.
    if (!ReadInt(s, i, 2, h, n) || !Expect(s, i, ':') || !ReadInt(s, i, 2, m, n) || n != 2)
        return false;
    withSeconds = Expect(s, i, ':');
    if (withSeconds && (!ReadInt(s, i, 2, sec, n) || n != 2))
        return false;
    if (i != s.size() || h > 23 || m > 59 || sec > 59)
        return false;
    // For example, 14:30 gives 52200 / 86400, about 0.604.
    fraction = (h * 3600 + m * 60 + sec) / 86400.0;
    return true;
}

// A two-digit year below 30 is read as 20xx and any other as 19xx: 29 gives 2029 and 30 gives
// 1930.
int FullYear(int year, int digits) {
    if (digits == 4)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

// d.m.yyyy, d.m.yy or yyyy-m-d; position i is left after the date.
bool ReadDate(QStringView s, qsizetype& i, QDate& date) {
    int a = 0, b = 0, c = 0, na = 0, nb = 0, nc = 0;
    if (!ReadInt(s, i, 4, a, na))
        return false;
    // A four-digit first number followed by - means year, month, day order. Otherwise the first
    // number is the day, with at most two digits, and the year must have two or four.
    if (na == 4 && Expect(s, i, '-')) {
        if (!ReadInt(s, i, 2, b, nb) || !Expect(s, i, '-') || !ReadInt(s, i, 2, c, nc))
            return false;
        date = QDate(a, b, c);
    } else {
        if (na > 2 || !Expect(s, i, '.') || !ReadInt(s, i, 2, b, nb) || !Expect(s, i, '.') ||
            !ReadInt(s, i, 4, c, nc) || (nc != 2 && nc != 4))
            return false;
        // Impossible parts such as day 31 of month 2 give an invalid QDate, which the check below
        // refuses.
        date = QDate(FullYear(c, nc), b, a);
    }
    // Before March 1900 the sheet's day count is not the plain one; such dates stay text.
    return date.isValid() && date >= QDate(1900, 3, 1);
}

bool ReadDateTime(QStringView s, double& serial, QString& format) {
    double time = 0;
    bool seconds = false;
    if (ReadTime(s, time, seconds)) {
        serial = time;
        format = seconds ? QStringLiteral("hh:mm:ss") : QStringLiteral("hh:mm");
        return true;
    }
    qsizetype i = 0;
    QDate date;
    if (!ReadDate(s, i, date))
        return false;
    // The first accepted date, 1.3.1900, gives 61.
    serial = double(QDate(1899, 12, 30).daysTo(date));
    if (i == s.size()) {
        format = QStringLiteral("dd.mm.yyyy");
        return true;
    }
    // A time after the date must be preceded by at least one blank; any further blanks are
    // trimmed.
    if (!IsBlank(s[i]) || !ReadTime(Trimmed(s.mid(i)), time, seconds))
        return false;
    serial += time;
    format = seconds ? QStringLiteral("dd.mm.yyyy hh:mm:ss") : QStringLiteral("dd.mm.yyyy hh:mm");
    return true;
}

TypedInput AsNumber(double value, const QString& format) {
    TypedInput input;
    input.kind = TypedInput::Number;
    input.Value = value;
    input.ImpliedFormat = format;
    return input;
}

} // namespace

TypedInput ReadTypedInput(const QString& text) {
    const QStringView s = Trimmed(text);
    TypedInput input;
    // Text made only of blanks is Empty.
    if (s.isEmpty())
        return input;
    double value = 0;
    int decimals = 0;
    if (ReadNumber(s, value, decimals))
        return AsNumber(value, QString());
    // Blanks may stand before the %. A typed decimal part gives two shown decimals, so 12,5% gives
    // 0.125 with 0.00%, while 12% gives 0.12 with 0%.
    if (s.endsWith(QLatin1Char('%')) && ReadNumber(Trimmed(s.chopped(1)), value, decimals))
        return AsNumber(value / 100, decimals > 0 ? QStringLiteral("0.00%") : QStringLiteral("0%"));
    // The zł suffix is matched in any case, and the amount always gets the currency format with
    // two decimals.
    if (s.endsWith(QStringLiteral("zł"), Qt::CaseInsensitive) && ReadNumber(Trimmed(s.chopped(2)), value, decimals))
        return AsNumber(value, QStringLiteral("#,##0.00\\ \"zł\""));
    QString format;
    if (ReadDateTime(s, value, format))
        return AsNumber(value, format);
    input.kind = TypedInput::Text;
    return input;
}

} // namespace spreadsheet
