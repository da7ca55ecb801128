#include "deposits/MemoLimit.h"

#include "platform/forms/WholeCharacters.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <algorithm>

MemoLimit::MemoLimit(int maxLength, QWidget* parent) : QPlainTextEdit(parent), maxLength_(maxLength) {
    connect(this, &QPlainTextEdit::textChanged, this, &MemoLimit::CutExcess);
}

int MemoLimit::Room() const {
    const QTextCursor cursor = textCursor();
    return maxLength_ - int(toPlainText().size()) + (cursor.selectionEnd() - cursor.selectionStart());
}

void MemoLimit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool character = !typed.isEmpty() && (typed.at(0).isPrint() || typed == QLatin1String("\r")) &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (!isReadOnly() && character && int(typed.size()) > Room()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// The box takes only plain text, as the column holds it.
bool MemoLimit::canInsertFromMimeData(const QMimeData* source) const { return source && source->hasText(); }

// Every way of pasting comes here, a drop at the dropped place (a moved selection already taken
// out), so the text is cut to the room before it enters. The room is counted as the text will be
// stored: Windows' line end, CR LF, and a lone CR become one line break in the box.
void MemoLimit::insertFromMimeData(const QMimeData* source) {
    if (!source || isReadOnly())
        return;
    QString text = source->text();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    const QString fits =
        text.left(forms::WholeCharacters::Fitting(toPlainText().left(textCursor().selectionStart()), text, Room()));
    if (!fits.isEmpty())
        insertPlainText(fits);
}

void MemoLimit::CutExcess() {
    const QString text = toPlainText();
    const int excess = int(text.size()) - maxLength_;
    if (excess <= 0)
        return;
    QTextCursor typed = textCursor();
    // Whole characters go: what is left ends on a whole one.
    const int refused =
        typed.position() - int(forms::WholeCharacters::Start(text, typed.position() - std::min(excess, typed.position())));
    if (refused > 0) {
        typed.setPosition(typed.position());
        typed.setPosition(typed.position() - refused, QTextCursor::KeepAnchor);
        typed.removeSelectedText();
        setTextCursor(typed);
    }
    if (excess > refused) {
        QTextCursor end(document());
        end.setPosition(forms::WholeCharacters::Left(toPlainText(), maxLength_).size());
        end.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        end.removeSelectedText();
    }
}
