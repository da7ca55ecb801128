/*
 * Implements Jet's text functions as SQLite scalar functions and registers them under jet_* names.
 * Each function reads its sqlite3_value arguments through JetValue. A Null text argument gives
 * Null, except in CStr, Chr, ChrW, Asc and AscW, and in InStr's start, which raise Jet's
 * invalid-use-of-Null error. Numeric arguments are made whole by Whole, and an unreadable or
 * out-of-range count gives an invalid-call error. Positions and lengths count UTF-16 code units of
 * QString. Chr, Asc and the numeric form of String map single bytes through a Windows-1250 table
 * built once by iconv.
 */
#include "platform/dao/jet/JetRegister.h"
#include "platform/dao/jet/JetValue.h"

#include <QByteArray>
#include <array>
#include <cmath>
#include <iconv.h>
#include <string>

namespace dao::jet {

namespace {

using V = JetValue;

// Chr and Asc speak Windows-1250, the code page of the Polish system.
const std::array<char16_t, 256>& Cp1250() {
    // Built once on first use. Bytes below 128 map to themselves. Every other byte is converted
    // alone by iconv, and it stays U+FFFD when iconv cannot be opened, rejects the byte, or gives
    // anything other than one UTF-16 unit.
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        iconv_t cd = iconv_open("UTF-16LE", "CP1250");
        for (int i = 0; i < 256; ++i) {
            t[size_t(i)] = char16_t(i < 128 ? i : 0xFFFD);
            if (i < 128 || cd == iconv_t(-1))
                continue;
            char in = char(i);
            char out[4] = {};
            char* pin = &in;
            char* pout = out;
            size_t inLeft = 1, outLeft = sizeof out;
            // outLeft == 2 means exactly two of the four output bytes were written, a single
            // little-endian UTF-16 unit.
            if (iconv(cd, &pin, &inLeft, &pout, &outLeft) != size_t(-1) && outLeft == 2)
                t[size_t(i)] = char16_t(uchar(out[0]) | (uchar(out[1]) << 8));
            // Resets the converter's shift state so that each byte converts independently of the
            // one before it.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
        if (cd != iconv_t(-1))
            iconv_close(cd);
        return t;
    }();
    return table;
}

// Gives nullopt when JetValue::Number cannot read the value as a number; otherwise the number made
// whole by V::RoundHalfEven.
std::optional<qint64> Whole(sqlite3_value* v) {
    auto d = V::Number(v);
    if (!d)
        return std::nullopt;
    return qint64(V::RoundHalfEven(*d));
}

// Jet's & joins the text of every non-Null argument. Null arguments are skipped, and the result is
// Null only when all are Null, which includes a call with no arguments. SQLITE_TRANSIENT makes
// SQLite copy the local buffer.
void Cat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    std::string out;
    bool allNull = true;
    for (int i = 0; i < argc; ++i) {
        if (V::IsNull(argv[i]))
            continue;
        allNull = false;
        V::AppendUtf8(out, argv[i]);
    }
    if (allNull)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_text(ctx, out.data(), int(out.size()), SQLITE_TRANSIENT);
}

// A count beyond the text's length returns the whole text, because QString::left and right clamp:
// Left("abc", 5) gives "abc".
void LeftRight(sqlite3_context* ctx, sqlite3_value** argv, bool left) {
    if (V::IsNull(argv[0]))
        return sqlite3_result_null(ctx);
    auto n = Whole(argv[1]);
    if (!n || *n < 0)
        return V::InvalidCall(ctx);
    const QString s = V::Text(argv[0]);
    V::ResultText(ctx, left ? s.left(qsizetype(*n)) : s.right(qsizetype(*n)));
}

void Left(sqlite3_context* ctx, int, sqlite3_value** argv) { LeftRight(ctx, argv, true); }
void Right(sqlite3_context* ctx, int, sqlite3_value** argv) { LeftRight(ctx, argv, false); }

// The start is 1-based. With no length, -1 asks QString::mid for the rest of the text. Example:
// Mid("abcdef", 2, 3) gives mid(1, 3), which is "bcd". A start below 1 or a negative length is an
// invalid call.
void Mid(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (V::IsNull(argv[0]))
        return sqlite3_result_null(ctx);
    auto start = Whole(argv[1]);
    std::optional<qint64> len = argc > 2 ? Whole(argv[2]) : std::optional<qint64>(-1);
    if (!start || *start < 1 || !len || (argc > 2 && *len < 0))
        return V::InvalidCall(ctx);
    V::ResultText(ctx, V::Text(argv[0]).mid(qsizetype(*start - 1), qsizetype(*len)));
}

// Only U+0020 is trimmed, so tabs and other whitespace stay.
QString TrimSpaces(const QString& s, bool left, bool right) {
    qsizetype b = 0, e = s.size();
    while (left && b < e && s[b] == QLatin1Char(' '))
        ++b;
    while (right && e > b && s[e - 1] == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

void TrimAny(sqlite3_context* ctx, sqlite3_value** argv, bool l, bool r) {
    if (V::IsNull(argv[0]))
        return sqlite3_result_null(ctx);
    V::ResultText(ctx, TrimSpaces(V::Text(argv[0]), l, r));
}

void Trim(sqlite3_context* ctx, int, sqlite3_value** argv) { TrimAny(ctx, argv, true, true); }
void LTrim(sqlite3_context* ctx, int, sqlite3_value** argv) { TrimAny(ctx, argv, true, false); }
void RTrim(sqlite3_context* ctx, int, sqlite3_value** argv) { TrimAny(ctx, argv, false, true); }

// The length in UTF-16 units, so a character outside the 16-bit range counts as 2.
void Len(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (V::IsNull(argv[0]))
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, V::Text(argv[0]).size());
}

void UCase(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (V::IsNull(argv[0]))
        return sqlite3_result_null(ctx);
    V::ResultText(ctx, V::Text(argv[0]).toUpper());
}

void LCase(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (V::IsNull(argv[0]))
        return sqlite3_result_null(ctx);
    V::ResultText(ctx, V::Text(argv[0]).toLower());
}

// Unlike the other text functions, a Null argument raises an error instead of giving Null.
void CStr(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (V::IsNull(argv[0]))
        return V::InvalidNull(ctx);
    V::ResultText(ctx, V::Text(argv[0]));
}

// InStr([start,] text, sought[, compare]): compares without regard to case unless compare is 0.
void InStr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // With three or four arguments, the first is the 1-based start and the text and the sought
    // text shift one place right (first = 1).
    qint64 start = 1;
    int first = 0;
    if (argc >= 3) {
        if (V::IsNull(argv[0]))
            return V::InvalidNull(ctx);
        auto s = Whole(argv[0]);
        if (!s || *s < 1)
            return V::InvalidCall(ctx);
        start = *s;
        first = 1;
    }
    Qt::CaseSensitivity cs = Qt::CaseInsensitive;
    // Case-insensitive unless a fourth argument reads as 0. A compare value that cannot be read
    // falls back to 1, which keeps the search case-insensitive.
    if (argc == 4 && !V::IsNull(argv[3]) && Whole(argv[3]).value_or(1) == 0)
        cs = Qt::CaseSensitive;
    if (V::IsNull(argv[first]) || V::IsNull(argv[first + 1]))
        return sqlite3_result_null(ctx);
    const QString text = V::Text(argv[first]);
    const QString sought = V::Text(argv[first + 1]);
    // A start past the text's end gives 0 even for empty sought text; for example, empty text with
    // start 1 gives 0.
    if (start > text.size())
        return sqlite3_result_int(ctx, 0);
    if (sought.isEmpty())
        return sqlite3_result_int64(ctx, start);
    // QString::indexOf gives -1 when nothing is found, so the +1 turns that into Jet's 0. Example:
    // InStr(2, "abcabc", "B") finds index 1 and gives 2.
    sqlite3_result_int64(ctx, text.indexOf(sought, qsizetype(start - 1), cs) + 1);
}

// Replace(text, find, with[, start[, count[, compare]]]): binary compare unless compare is 1;
// with a start the result begins there, as Jet's does.
void Replace(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (V::IsNull(argv[0]))
        return sqlite3_result_null(ctx);
    QString text = V::Text(argv[0]);
    const QString find = V::Text(argv[1]);
    const QString with = V::Text(argv[2]);
    // A start or count that cannot be read falls back to 0 or -2, so both fail the check below as
    // invalid calls. A count of -1 means replace every match.
    qint64 start = argc > 3 ? Whole(argv[3]).value_or(0) : 1;
    qint64 count = argc > 4 ? Whole(argv[4]).value_or(-2) : -1;
    if (start < 1 || count < -1)
        return V::InvalidCall(ctx);
    const Qt::CaseSensitivity cs =
        argc > 5 && Whole(argv[5]).value_or(0) == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // The result starts at the start position: Replace("abcabc", "a", "x", 3) works on "cabc" and
    // gives "cxbc".
    text = text.mid(qsizetype(start - 1));
    if (find.isEmpty() || count == 0)
        return V::ResultText(ctx, text);
    QString out;
    qsizetype at = 0;
    // The search resumes after each replaced match, so inserted text is never searched again and
    // matches do not overlap: "aaa" with "aa"→"x" gives "xa".
    for (qint64 done = 0; count < 0 || done < count; ++done) {
        const qsizetype hit = text.indexOf(find, at, cs);
        if (hit < 0)
            break;
        out += QStringView(text).mid(at, hit - at);
        out += with;
        at = hit + find.size();
    }
    out += QStringView(text).mid(at);
    V::ResultText(ctx, out);
}

void Space(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (V::IsNull(argv[0]))
        return sqlite3_result_null(ctx);
    auto n = Whole(argv[0]);
    if (!n || *n < 0)
        return V::InvalidCall(ctx);
    V::ResultText(ctx, QString(qsizetype(*n), QLatin1Char(' ')));
}

void String(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (V::IsNull(argv[0]) || V::IsNull(argv[1]))
        return sqlite3_result_null(ctx);
    auto n = Whole(argv[0]);
    if (!n || *n < 0)
        return V::InvalidCall(ctx);
    QChar c;
    // A text second argument gives its first UTF-16 unit. A number is reduced to its low byte and
    // mapped through Windows-1250; for example, 321 & 0xFF = 65, which is below 128 and so gives
    // 'A'.
    if (sqlite3_value_type(argv[1]) == SQLITE_TEXT) {
        const QString s = V::Text(argv[1]);
        if (s.isEmpty())
            return V::InvalidCall(ctx);
        c = s[0];
    } else {
        c = QChar(Cp1250()[size_t(Whole(argv[1]).value_or(0) & 0xFF)]);
    }
    V::ResultText(ctx, QString(qsizetype(*n), c));
}

void Chr(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (V::IsNull(argv[0]))
        return V::InvalidNull(ctx);
    auto n = Whole(argv[0]);
    // Only 0–255 is valid, mapped through the Windows-1250 table; ChrW instead takes any 16-bit
    // code unit as it is.
    if (!n || *n < 0 || *n > 255)
        return V::InvalidCall(ctx);
    V::ResultText(ctx, QString(QChar(Cp1250()[size_t(*n)])));
}

void ChrW(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (V::IsNull(argv[0]))
        return V::InvalidNull(ctx);
    auto n = Whole(argv[0]);
    if (!n || *n < 0 || *n > 0xFFFF)
        return V::InvalidCall(ctx);
    V::ResultText(ctx, QString(QChar(char16_t(*n))));
}

// Reads the first UTF-16 unit of the text; empty text is an invalid call.
void AscAny(sqlite3_context* ctx, sqlite3_value** argv, bool wide) {
    if (V::IsNull(argv[0]))
        return V::InvalidNull(ctx);
    const QString s = V::Text(argv[0]);
    if (s.isEmpty())
        return V::InvalidCall(ctx);
    const char16_t c = s[0].unicode();
    if (wide)
        return sqlite3_result_int(ctx, c);
    // Asc searches the Windows-1250 table for the unit and returns the lowest matching byte; a
    // unit with no byte gives '?' (63).
    const auto& t = Cp1250();
    for (int i = 0; i < 256; ++i)
        if (t[size_t(i)] == c)
            return sqlite3_result_int(ctx, i);
    sqlite3_result_int(ctx, '?');
}

void Asc(sqlite3_context* ctx, int, sqlite3_value** argv) { AscAny(ctx, argv, false); }
void AscW(sqlite3_context* ctx, int, sqlite3_value** argv) { AscAny(ctx, argv, true); }

} // namespace

// Entries registered with -1 take a varying number of arguments (Cat, Mid, InStr, Replace), and
// their bodies read how many from argc.
void RegisterTextFunctions(sqlite3* db) {
    RegisterScalar(db, "jet_cat", -1, Cat);
    RegisterScalar(db, "jet_left", 2, Left);
    RegisterScalar(db, "jet_right", 2, Right);
    RegisterScalar(db, "jet_mid", -1, Mid);
    RegisterScalar(db, "jet_trim", 1, Trim);
    RegisterScalar(db, "jet_ltrim", 1, LTrim);
    RegisterScalar(db, "jet_rtrim", 1, RTrim);
    RegisterScalar(db, "jet_len", 1, Len);
    RegisterScalar(db, "jet_ucase", 1, UCase);
    RegisterScalar(db, "jet_lcase", 1, LCase);
    RegisterScalar(db, "jet_cstr", 1, CStr);
    RegisterScalar(db, "jet_instr", -1, InStr);
    RegisterScalar(db, "jet_replace", -1, Replace);
    RegisterScalar(db, "jet_space", 1, Space);
    RegisterScalar(db, "jet_string", 2, String);
    RegisterScalar(db, "jet_chr", 1, Chr);
    RegisterScalar(db, "jet_chrw", 1, ChrW);
    RegisterScalar(db, "jet_asc", 1, Asc);
    RegisterScalar(db, "jet_ascw", 1, AscW);
}

} // namespace dao::jet
