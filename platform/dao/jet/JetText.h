#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace dao::jet {

// Jet's text order: case-insensitive, Polish letters right after their base letter
// (a ą b c ć … l ł … z ź ż). Tables are built once, so comparing costs no allocation.
class JetText {
public:
    // Sort weight of a code point; equal weights mean equal letters.
    static uint32_t Weight(char32_t c);
    // The code point in lower case (for LIKE and InStr).
    static char32_t Fold(char32_t c);
    // Compares two UTF-8 texts in this order: <0, 0, >0.
    static int Compare(const char* a, size_t lenA, const char* b, size_t lenB);
    // Decodes one code point of UTF-8 at p (p < end), advancing p; bad bytes stand for themselves.
    static char32_t Next(const unsigned char*& p, const unsigned char* end);
};

} // namespace dao::jet
