#pragma once

#include <QString>

namespace forms {

// A box of one line stores no line break and no tab. A text brought into it with line breaks keeps
// its first line, as the original one-line boxes kept a pasted text, and a tab in that line becomes
// a blank, so the words it parted stay apart.
class OneLine {
public:
    // Whether the text holds a line break or a tab.
    static bool Breaks(const QString& text);
    // The text as a one-line box takes it.
    static QString Of(const QString& text);
};

} // namespace forms
