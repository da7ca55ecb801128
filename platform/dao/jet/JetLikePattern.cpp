/*
 * Compiles a Jet LIKE pattern into a flat list of elements. Each character is stored as its
 * JetText::Weight, so comparing weights matches letters regardless of case. Bracket classes keep
 * their ranges in ranges_, addressed by first and count. Compile must succeed before Matches is
 * used. Matches converts the value to weights and runs a single pass over the elements that
 * backtracks only to the last star.
 */
#include "platform/dao/jet/JetLikePattern.h"

#include "platform/dao/jet/JetText.h"

namespace dao::jet {

namespace {

// JetText::Next advances p by one character each call. The reserve uses the byte count, which is
// an upper bound on the number of code points.
std::vector<char32_t> Decode(std::string_view utf8) {
    std::vector<char32_t> out;
    out.reserve(utf8.size());
    auto p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto end = p + utf8.size();
    while (p < end)
        out.push_back(JetText::Next(p, end));
    return out;
}

} // namespace

bool JetLikePattern::Compile(std::string_view utf8Pattern) {
    elements_.clear();
    ranges_.clear();
    const std::vector<char32_t> p = Decode(utf8Pattern);
    for (size_t i = 0; i < p.size(); ++i) {
        const char32_t c = p[i];
        // Consecutive stars collapse into one, so "a**b" compiles the same as "a*b".
        if (c == U'*') {
            if (elements_.empty() || elements_.back().kind != Kind::Star)
                elements_.push_back({Kind::Star});
        } else if (c == U'?') {
            elements_.push_back({Kind::Any});
        } else if (c == U'#') {
            elements_.push_back({Kind::Digit});
        } else if (c == U'[') {
            // Inside brackets, the characters *, ?, # and [ are ordinary, so "[*]" matches a star.
            // "a-z" becomes a weight range. A '-' just before ']', as in "[a-]", is taken
            // literally. For example, "[!0-9]" gives one negated range.
            size_t j = i + 1;
            Element e{Kind::Class};
            if (j < p.size() && p[j] == U'!') {
                e.negate = true;
                ++j;
            }
            e.first = uint32_t(ranges_.size());
            bool closed = false;
            for (; j < p.size(); ++j) {
                if (p[j] == U']') {
                    closed = true;
                    break;
                }
                uint32_t lo = JetText::Weight(p[j]);
                uint32_t hi = lo;
                if (j + 2 < p.size() && p[j + 1] == U'-' && p[j + 2] != U']') {
                    hi = JetText::Weight(p[j + 2]);
                    j += 2;
                }
                ranges_.emplace_back(lo, hi);
            }
            // On failure the elements are cleared, so a pattern whose Compile returned false
            // matches only empty text.
            if (!closed) {
                elements_.clear();
                return false;
            }
            e.count = uint32_t(ranges_.size()) - e.first;
            // j points at the closing ']', and the loop's ++i steps past it.
            i = j;
            // "[!]" is kept as an element: a negated empty class matches any one character.
            if (e.count == 0 && !e.negate)
                continue; // "[]" matches the empty text: no element
            elements_.push_back(e);
        } else {
            elements_.push_back({Kind::Char, false, JetText::Weight(c)});
        }
    }
    return true;
}

bool JetLikePattern::ElementMatches(const Element& e, uint32_t w) const {
    switch (e.kind) {
    case Kind::Char:
        return e.weight == w;
    case Kind::Any:
        return true;
    case Kind::Digit:
        // Accepts only weights that are multiples of 4 from '0'*4 through '9'*4.
        return w % 4 == 0 && w >= uint32_t('0') * 4 && w <= uint32_t('9') * 4;
    case Kind::Class: {
        bool in = false;
        // The scan stops at the first range that contains w.
        for (uint32_t k = e.first; k < e.first + e.count && !in; ++k)
            in = w >= ranges_[k].first && w <= ranges_[k].second;
        return in != e.negate;
    }
    case Kind::Star:
        break;
    }
    return false;
}

bool JetLikePattern::Matches(std::string_view utf8Value) const {
    // The buffer is thread_local so that it is reused across calls without allocating, while
    // Matches stays const.
    thread_local std::vector<uint32_t> text;
    text.clear();
    auto p = reinterpret_cast<const unsigned char*>(utf8Value.data());
    const auto end = p + utf8Value.size();
    while (p < end)
        text.push_back(JetText::Weight(JetText::Next(p, end)));

    const size_t m = elements_.size();
    const size_t n = text.size();
    size_t i = 0, j = 0;
    size_t star = SIZE_MAX, mark = 0;
    // A star records where it stands and the text position at that point. On a mismatch, the star
    // takes one more character and matching restarts after it. For "*b" against "ab": 'b' fails on
    // 'a', so mark becomes 1 and 'b' then matches.
    while (j < n) {
        if (i < m && elements_[i].kind == Kind::Star) {
            star = i++;
            mark = j;
        } else if (i < m && ElementMatches(elements_[i], text[j])) {
            ++i;
            ++j;
        } else if (star != SIZE_MAX) {
            i = star + 1;
            j = ++mark;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty remainder, so "a*" matches "a".
    while (i < m && elements_[i].kind == Kind::Star)
        ++i;
    return i == m;
}

} // namespace dao::jet
