/*
 * Builds once the tables behind Jet's text order and compares UTF-8 text with them. Tables holds a
 * lower-case fold and a sort weight for every UTF-16 code unit, and T() builds them on first use.
 * Weight and Fold read the tables, falling back to the code point itself above the 16-bit range.
 * Compare walks two UTF-8 byte runs side by side, decoding non-ASCII bytes through Next, and
 * orders them by weight.
 */
#include "platform/dao/jet/JetText.h"

#include <QChar>
#include <memory>

namespace dao::jet {

namespace {

struct Tables {
    // Both tables cover all 65536 UTF-16 code units, so Weight and Fold index them directly
    // without a range check below 0x10000.
    std::unique_ptr<uint32_t[]> weight{new uint32_t[0x10000]};
    std::unique_ptr<char16_t[]> fold{new char16_t[0x10000]};

    Tables() {
        for (uint32_t c = 0; c < 0x10000; ++c) {
            const char16_t lower = QChar(char16_t(c)).toLower().unicode();
            fold[c] = lower;
            // Weights step by 4 per lower-case letter, which leaves three free ranks after each
            // letter; for example 'A' and 'a' both weigh 97*4 = 388, and 'b' weighs 392.
            weight[c] = uint32_t(lower) * 4;
        }
        // Polish letters sort right after their base letter, both cases alike.
        const struct { char16_t lower, upper; char base; uint32_t rank; } polish[] = {
            {u'ą', u'Ą', 'a', 1}, {u'ć', u'Ć', 'c', 1}, {u'ę', u'Ę', 'e', 1},
            {u'ł', u'Ł', 'l', 1}, {u'ń', u'Ń', 'n', 1}, {u'ó', u'Ó', 'o', 1},
            {u'ś', u'Ś', 's', 1}, {u'ź', u'Ź', 'z', 1}, {u'ż', u'Ż', 'z', 2},
        };
        for (const auto& p : polish) {
            // Both cases of a Polish letter share one weight between its base letter and the next:
            // 'ą' weighs 'a'*4+1 = 389, between 'a' (388) and 'b' (392), and 'ż' (rank 2) comes
            // after 'ź' (rank 1).
            weight[p.lower] = weight[p.upper] = uint32_t(p.base) * 4 + p.rank;
            fold[p.upper] = p.lower;
        }
    }
};

// A function-local static, so the tables are built on the first call only, and that first build is
// thread-safe under C++11.
const Tables& T() {
    static const Tables tables;
    return tables;
}

} // namespace

uint32_t JetText::Weight(char32_t c) { return c < 0x10000 ? T().weight[c] : uint32_t(c) * 4; }

char32_t JetText::Fold(char32_t c) { return c < 0x10000 ? char32_t(T().fold[c]) : c; }

// Reads the lead byte's count of continuation bytes, for example 0xC4 0x85: extra 1, c = 0xC4 &
// 0x1F = 4, then (4<<6) | 5 = 0x105.
char32_t JetText::Next(const unsigned char*& p, const unsigned char* end) {
    const unsigned char b = *p++;
    if (b < 0x80)
        return b;
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t c = b & (0x3F >> extra);
    // A stray continuation byte, a truncated sequence or a bad continuation moves p past the lead
    // byte only and gives that byte's own value.
    if (extra == 0 || end - p < extra)
        return b;
    for (int i = 0; i < extra; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return b;
        c = (c << 6) | (p[i] & 0x3F);
    }
    p += extra;
    return c;
}

// The ASCII fast path skips equal bytes without a table lookup; differing ASCII bytes are compared
// by weight, so "ABC" and "abc" come out equal.
int JetText::Compare(const char* a, size_t lenA, const char* b, size_t lenB) {
    const Tables& t = T();
    auto pa = reinterpret_cast<const unsigned char*>(a);
    auto pb = reinterpret_cast<const unsigned char*>(b);
    const auto ea = pa + lenA;
    const auto eb = pb + lenB;
    while (pa < ea && pb < eb) {
        uint32_t wa, wb;
        if (*pa < 0x80 && *pb < 0x80) {
            if (*pa == *pb) {
                ++pa;
                ++pb;
                continue;
            }
            wa = t.weight[*pa++];
            wb = t.weight[*pb++];
        } else {
            wa = Weight(Next(pa, ea));
            wb = Weight(Next(pb, eb));
        }
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    // When one text runs out first with all weights equal so far, the longer text sorts later:
    // "ab" against "a" gives 1.
    if (pa < ea)
        return 1;
    if (pb < eb)
        return -1;
    return 0;
}

} // namespace dao::jet
