#pragma once

#include <QString>

class QLineEdit;

namespace forms {

// A text limit counts the units of a text, and a character beyond the basic plane (an emoji) is two
// of them: a limit that falls between the two keeps half a character, shown as "�" and stored as
// "?". Here a limit keeps whole characters: what does not fit is left out whole.
class WholeCharacters {
public:
    // At most `units` units from the beginning of text, ending on a whole character.
    static QString Left(const QString& text, int units);
    // Whether the place `at` in text lies between the two halves of one character.
    static bool SplitsPair(const QString& text, qsizetype at);
    // The text without the halves of characters it holds.
    static QString Mended(const QString& text);
    // The box's length limit keeps whole characters from now on, whatever brings the text in
    // (typing, any paste, a drop, the program); undo takes back what came in with the half left out.
    static void Keep(QLineEdit* line);

private:
    static void Mend(QLineEdit* line);
};

} // namespace forms
