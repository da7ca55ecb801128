#pragma once

#include <QString>

class QLineEdit;

namespace forms {

class IncomingText;

// A text limit counts the units of a text (UTF-16, as the database's text columns count them), and
// a character as a person sees it may be several: an emoji is two, a flag four, an emoji with a
// skin tone, a family joined by zero-width joiners or a letter with a combining accent more. A
// limit that falls inside one keeps a part of it: half a flag, a thumb without its tone, one man
// of a family, "e" without its accent. Here a limit keeps whole characters: what does not fit whole
// is left out whole.
class WholeCharacters {
public:
    // How many units from the beginning of `incoming`, at most `room`, end on a whole character
    // when it follows `before`.
    static qsizetype Fitting(const QString& before, const QString& incoming, qsizetype room);
    // At most `units` units from the beginning of text, ending on a whole character.
    static QString Left(const QString& text, int units);
    // Where the whole character holding the place `at` of text begins.
    static qsizetype Start(const QString& text, qsizetype at);
    // The text without the halves of characters it holds.
    static QString Mended(const QString& text);
    // The box's length limit keeps whole characters from now on, whatever brings the text in
    // (typing, any paste, a drop, an input method), and what comes in keeps its first line
    // (OneLine); undo takes back what came in with the part left out. A text the program sets
    // loses no half of a character.
    static void Keep(QLineEdit* line);

private:
    static void Mend(QLineEdit* line, IncomingText& incoming);
};

} // namespace forms
