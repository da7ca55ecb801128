#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace dao::jet {

// A compiled Jet LIKE pattern: "*" any run, "?" one character, "#" one digit, "[…]" one of,
// "[!…]" none of, "a-z" ranges in brackets; "[[]", "[?]", "[#]", "[*]" stand for the character.
// Letters match without regard to case, Polish letters included.
class JetLikePattern {
public:
    // Returns false (and leaves the pattern unusable) when a "[" is never closed.
    bool Compile(std::string_view utf8Pattern);
    bool Matches(std::string_view utf8Value) const;

private:
    enum class Kind : uint8_t { Char, Any, Digit, Star, Class };
    struct Element {
        Kind kind;
        bool negate = false;
        uint32_t weight = 0;          // Char
        uint32_t first = 0, count = 0; // Class: ranges_[first .. first+count)
    };
    bool ElementMatches(const Element& e, uint32_t w) const;

    std::vector<Element> elements_;
    std::vector<std::pair<uint32_t, uint32_t>> ranges_;
};

} // namespace dao::jet
