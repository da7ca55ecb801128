/*
 * Records on each event the text it brings into a line box, marks Cut when the box rejects input,
 * and hands both over through Take, which clears them. Whole rebuilds the full text from what the
 * box kept.
 */
#include "platform/forms/IncomingText.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>
#include <utility>

namespace forms {

namespace {

QString Clipboard(QClipboard::Mode mode) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text(mode) : QString();
}

} // namespace

QString IncomingText::Arrival::Whole(const QString& kept) const {
    // The box may take back what was typed before with what came in: `kept` ends in a beginning of it.
    if (Seen) {
        // The longest beginning of Seen that `kept` ends in is taken: Seen "abc" and kept "xyab"
        // fail at k=3, match at k=2, and give "xy" + "abc" = "xyabc".
        for (qsizetype k = std::min(kept.size(), Seen->size()); k > 0; --k)
            if (kept.endsWith(QStringView(*Seen).left(k)))
                return kept.left(kept.size() - k) + *Seen;
        // When no beginning of Seen ends `kept`, `kept` is returned as it is.
        return kept;
    }
    // The clipboard is tried before the selection; an empty `kept` matches either one's text.
    for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection})
        if (const QString text = Clipboard(mode); text.startsWith(kept))
            return text;
    return kept;
}

IncomingText::IncomingText(QLineEdit* line) : QObject(line) {
    // The line box is the parent, so this object is deleted with it.
    line->installEventFilter(this);
    // Emitted before the text changes.
    connect(line, &QLineEdit::inputRejected, this, [this] { arrival_.Cut = !Mending; });
}

// Resetting here means a Take with no event since gives no Seen and Cut false.
IncomingText::Arrival IncomingText::Take() { return std::exchange(arrival_, Arrival{}); }

bool IncomingText::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A key that types nothing still sets Seen, to an empty string.
        arrival_.Seen = key->matches(QKeySequence::Paste) ? Clipboard(QClipboard::Clipboard) : key->text();
        break;
    }
    case QEvent::InputMethod:
        arrival_.Seen = static_cast<QInputMethodEvent*>(event)->commitString();
        break;
    case QEvent::Drop: {
        const QMimeData* mime = static_cast<QDropEvent*>(event)->mimeData();
        arrival_.Seen = mime ? mime->text() : QString();
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton)
            arrival_.Seen = Clipboard(QClipboard::Selection);
        break;
    // The menu's "Paste" runs while the menu is up.
    case QEvent::ContextMenu:
        arrival_.Seen = Clipboard(QClipboard::Clipboard);
        break;
    default:
        break;
    }
    // Nothing is consumed: the box still gets every event.
    return false;
}

} // namespace forms
