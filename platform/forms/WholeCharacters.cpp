#include "platform/forms/WholeCharacters.h"

#include <QLineEdit>

namespace forms {

namespace {

bool IsHalf(const QString& text, qsizetype i) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate())
        return i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !text.at(i - 1).isHighSurrogate();
    return false;
}

} // namespace

QString WholeCharacters::Left(const QString& text, int units) {
    if (units <= 0)
        return QString();
    if (units >= text.size())
        return text;
    return text.left(SplitsPair(text, units) ? units - 1 : units);
}

bool WholeCharacters::SplitsPair(const QString& text, qsizetype at) {
    return at > 0 && at < text.size() && text.at(at - 1).isHighSurrogate() && text.at(at).isLowSurrogate();
}

QString WholeCharacters::Mended(const QString& text) {
    QString whole;
    whole.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!IsHalf(text, i))
            whole.append(text.at(i));
    return whole;
}

void WholeCharacters::Keep(QLineEdit* line) {
    if (line->property("keepsWholeCharacters").toBool())
        return;
    line->setProperty("keepsWholeCharacters", true);
    QObject::connect(line, &QLineEdit::textChanged, line, [line] { Mend(line); });
}

// The box cut what came in at its limit. What came in is taken back and brought in again without
// the half, so that one undo still takes back all of it.
void WholeCharacters::Mend(QLineEdit* line) {
    const QString text = line->text();
    if (text.size() < line->maxLength())
        return;
    const QString whole = Mended(text);
    if (whole.size() == text.size())
        return;
    const int caret = line->cursorPosition();
    if (line->isUndoAvailable()) {
        line->undo();
        const QString before = line->text();
        const qsizetype replaced = line->selectedText().size();
        const qsizetype from = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        const qsizetype came = text.size() - (before.size() - replaced);
        if (came >= 0 && from + came <= text.size() && text.left(from) == before.left(from) &&
            text.mid(from + came) == before.mid(from + replaced)) {
            line->insert(Mended(text.mid(from, came)));
            return;
        }
    }
    int halvesBefore = 0;
    for (int i = 0; i < caret && i < text.size(); ++i)
        halvesBefore += IsHalf(text, i) ? 1 : 0;
    line->setText(whole);
    line->setCursorPosition(caret - halvesBefore);
}

} // namespace forms
