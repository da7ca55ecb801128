#include "deposits/MemoLimit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>

MemoLimit::MemoLimit(QPlainTextEdit* memo, int maxLength)
    : QObject(memo), memo_(memo), maxLength_(maxLength) {}

void MemoLimit::Apply(QPlainTextEdit* memo, int maxLength) {
    auto* limit = new MemoLimit(memo, maxLength);
    memo->installEventFilter(limit);
    QObject::connect(memo, &QPlainTextEdit::textChanged, limit, &MemoLimit::CutExcess);
}

int MemoLimit::Room() const {
    const QTextCursor cursor = memo_->textCursor();
    return maxLength_ - int(memo_->toPlainText().size()) + (cursor.selectionEnd() - cursor.selectionStart());
}

bool MemoLimit::eventFilter(QObject* watched, QEvent* event) {
    if (watched != memo_ || event->type() != QEvent::KeyPress || memo_->isReadOnly()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Paste)) {
        // Only the beginning that fits, in one step of the history.
        const QString pasted = QGuiApplication::clipboard()->text();
        if (int(pasted.size()) <= Room()) return false;
        memo_->insertPlainText(pasted.left(std::max(0, Room())));
        return true;
    }
    const QString typed = key->text();
    const bool character = !typed.isEmpty() && (typed.at(0).isPrint() || typed == QLatin1String("\r")) &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    return character && int(typed.size()) > Room();
}

void MemoLimit::CutExcess() {
    const int excess = int(memo_->toPlainText().size()) - maxLength_;
    if (excess <= 0) return;
    QTextCursor typed = memo_->textCursor();
    const int refused = std::min(excess, typed.position());
    if (refused > 0) {
        typed.setPosition(typed.position());
        typed.setPosition(typed.position() - refused, QTextCursor::KeepAnchor);
        typed.removeSelectedText();
        memo_->setTextCursor(typed);
    }
    if (excess > refused) {
        QTextCursor end(memo_->document());
        end.setPosition(maxLength_);
        end.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        end.removeSelectedText();
    }
}
