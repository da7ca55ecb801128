#pragma once

#include <QString>
#include <vector>

namespace testsupport {

// Texts pasted where a box has `room` units of text left, and what of each it keeps. Each ends in
// a character a person sees as one that is more than one code point (the emoji, two units, is one),
// and the limit falls between its code points: what does not fit whole is left out whole.
struct LimitPaste {
    const char* name;
    QString pasted;
    int room;
    QString kept;
};

inline const std::vector<LimitPaste>& LimitPastes() {
    static const std::vector<LimitPaste> pastes = {
        {"a flag", QStringLiteral("ą\U0001F1F5\U0001F1F1"), 3, QStringLiteral("ą")},
        {"a skin tone", QStringLiteral("ą\U0001F44D\U0001F3FD"), 3, QStringLiteral("ą")},
        {"a family joined by zero-width joiners",
         QStringLiteral("ą\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466"), 6, QStringLiteral("ą")},
        {"a combining accent", QStringLiteral("ąe\u0301"), 2, QStringLiteral("ą")},
        {"an emoji", QStringLiteral("ą\U0001F600b"), 2, QStringLiteral("ą")},
    };
    return pastes;
}

} // namespace testsupport
