#include "platform/forms/WholeCharacters.h"

#include "platform/forms/IncomingText.h"
#include "platform/forms/OneLine.h"

#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTextBoundaryFinder>
#include <algorithm>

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

qsizetype WholeCharacters::Start(const QString& text, qsizetype at) {
    if (at <= 0)
        return 0;
    if (at >= text.size())
        return text.size();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(at);
    if (finder.isAtBoundary())
        return at;
    return std::max<qsizetype>(0, finder.toPreviousBoundary());
}

qsizetype WholeCharacters::Fitting(const QString& before, const QString& incoming, qsizetype room) {
    if (room <= 0)
        return 0;
    if (room >= incoming.size())
        return incoming.size();
    return std::max<qsizetype>(0, Start(before + incoming, before.size() + room) - before.size());
}

QString WholeCharacters::Left(const QString& text, int units) { return text.left(Fitting(QString(), text, units)); }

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
    auto* incoming = new IncomingText(line);
    QObject::connect(line, &QLineEdit::textChanged, line, [line, incoming] { Mend(line, *incoming); });
}

// The box cut what came in at its limit, or took line breaks or tabs in. What came in is taken back
// and brought in again, its first line as much of it as fits in whole characters, so that one undo
// still takes back all of it.
void WholeCharacters::Mend(QLineEdit* line, IncomingText& incoming) {
    if (incoming.Mending)
        return;
    const IncomingText::Arrival arrival = incoming.Take();
    const QString text = line->text();
    // Line breaks brought in now, by what an event brought or by a paste without one; a text the
    // program set keeps its own (below: it leaves nothing to undo).
    const bool breaks = OneLine::Breaks(text) && (!arrival.Seen || OneLine::Breaks(*arrival.Seen));
    if (text.size() < line->maxLength() && !breaks)
        return;
    const QString whole = Mended(text);
    if (!arrival.Cut && whole.size() == text.size() && !breaks)
        return;
    const QScopedValueRollback mending(incoming.Mending, true);
    const int caret = line->cursorPosition();
    if (line->isUndoAvailable()) {
        line->undo();
        const QString before = line->text();
        const qsizetype replaced = line->selectedText().size();
        const qsizetype from = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        const qsizetype came = text.size() - (before.size() - replaced);
        if (came >= 0 && from + came <= text.size() && text.left(from) == before.left(from) &&
            text.mid(from + came) == before.mid(from + replaced)) {
            const QString all = OneLine::Of(Mended(arrival.Whole(text.mid(from, came))));
            line->insert(all.left(Fitting(text.left(from), all, came)));
            return;
        }
        line->redo();
    }
    if (whole.size() == text.size())
        return;
    int halvesBefore = 0;
    for (int i = 0; i < caret && i < text.size(); ++i)
        halvesBefore += IsHalf(text, i) ? 1 : 0;
    line->setText(whole);
    line->setCursorPosition(caret - halvesBefore);
}

} // namespace forms
