#include "platform/forms/DatePartTyping.h"

#include "platform/forms/KeyCodes.h"

#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QVector>
#include <climits>

namespace forms {

namespace {

struct Span {
    int start;
    int end;
};

// Where each part stands in the box's text, in order; empty when the text does not show them so.
QVector<Span> Spans(const QDateTimeEdit* box, const QString& text) {
    QVector<Span> spans;
    int from = 0;
    for (int i = 0; i < box->sectionCount(); ++i) {
        const QString part = box->sectionText(box->sectionAt(i));
        const int at = part.isEmpty() ? from : int(text.indexOf(part, from));
        if (at < 0)
            return {};
        spans.push_back({at, at + int(part.size())});
        from = at + int(part.size());
    }
    return spans;
}

// The values a part takes by typing and how many digits it has; no digits for a part left to the
// box (a month's name, a two-digit year, a 12-hour clock).
struct PartRule {
    int low = 0;
    int high = -1;
    int digits = 0;
};

PartRule RuleOf(const QDateTimeEdit* box, int index) {
    const QDateTimeEdit::Section section = box->sectionAt(index);
    for (const QChar c : box->sectionText(section))
        if (!c.isDigit())
            return {};
    const QString format = box->displayFormat();
    switch (section) {
    case QDateTimeEdit::YearSection:
        if (!format.contains(QLatin1String("yyyy")))
            return {};
        return {box->minimumDate().year(), box->maximumDate().year(), 4};
    case QDateTimeEdit::MonthSection: return {1, 12, 2};
    case QDateTimeEdit::DaySection: return {1, box->date().daysInMonth(), 2};
    case QDateTimeEdit::HourSection:
        if (format.contains(QLatin1String("ap"), Qt::CaseInsensitive))
            return {};
        return {0, 23, 2};
    case QDateTimeEdit::MinuteSection:
    case QDateTimeEdit::SecondSection: return {0, 59, 2};
    case QDateTimeEdit::MSecSection: return {0, 999, 3};
    default: return {};
    }
}

// Whether more digits after `value` (typed as `typed` digits) could still make a value of the part.
bool Grows(int value, int typed, const PartRule& rule) {
    int scale = 1;
    for (int more = 1; typed + more <= rule.digits; ++more) {
        scale *= 10;
        const int low = value * scale, high = (value + 1) * scale - 1;
        if (high >= rule.low && low <= rule.high)
            return true;
    }
    return false;
}

// The box's value with the part set to `value`; invalid when that is no value of the box. A day
// past the end of a month typed into the year or the month becomes the month's last.
QDateTime WithPart(const QDateTimeEdit* box, int index, int value) {
    QDateTime changed = box->dateTime();
    QDate date = changed.date();
    QTime time = changed.time();
    const auto fitted = [](int year, int month, int day) {
        const QDate first(year, month, 1);
        return first.isValid() ? QDate(year, month, qMin(day, first.daysInMonth())) : QDate();
    };
    switch (box->sectionAt(index)) {
    case QDateTimeEdit::YearSection: date = fitted(value, date.month(), date.day()); break;
    case QDateTimeEdit::MonthSection: date = fitted(date.year(), value, date.day()); break;
    case QDateTimeEdit::DaySection: date = QDate(date.year(), date.month(), value); break;
    case QDateTimeEdit::HourSection: time = QTime(value, time.minute(), time.second(), time.msec()); break;
    case QDateTimeEdit::MinuteSection: time = QTime(time.hour(), value, time.second(), time.msec()); break;
    case QDateTimeEdit::SecondSection: time = QTime(time.hour(), time.minute(), value, time.msec()); break;
    case QDateTimeEdit::MSecSection: time = QTime(time.hour(), time.minute(), time.second(), value); break;
    default: return {};
    }
    if (!date.isValid() || !time.isValid())
        return {};
    changed.setDate(date);
    changed.setTime(time);
    if (changed < box->minimumDateTime() || changed > box->maximumDateTime())
        return {};
    return changed;
}

} // namespace

DatePartTyping::DatePartTyping(QDateTimeEdit* box)
    : QObject(box), box_(box), line_(box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)) {}

void DatePartTyping::Apply(QDateTimeEdit* box) {
    if (box->findChild<DatePartTyping*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto* typing = new DatePartTyping(box);
    box->installEventFilter(typing);
    if (typing->line_)
        typing->line_->installEventFilter(typing);
}

bool DatePartTyping::TakesKeys() const {
    return box_->isEnabled() && !box_->isReadOnly();
}

void DatePartTyping::Restart() {
    typed_.clear();
    part_ = -1;
    complete_ = false;
    movedOn_ = false;
}

void DatePartTyping::SelectPart(int index) {
    box_->setCurrentSectionIndex(index);
    box_->setSelectedSection(box_->sectionAt(index));
}

void DatePartTyping::Click(const QPoint& at) {
    if (!box_->hasFocus() && (box_->focusPolicy() & Qt::ClickFocus))
        box_->setFocus(Qt::MouseFocusReason);
    const QVector<Span> spans = Spans(box_, line_->text());
    if (spans.isEmpty())
        return;
    // The caret's place under the click; a part's either end counts as in it.
    const int position = line_->cursorPositionAt(at);
    int nearest = 0;
    int distance = INT_MAX;
    for (int i = 0; i < spans.size(); ++i) {
        const int d = position < spans[i].start ? spans[i].start - position : qMax(0, position - spans[i].end);
        if (d < distance) {
            distance = d;
            nearest = i;
        }
    }
    SelectPart(nearest);
}

bool DatePartTyping::TypeDigit(int digit) {
    const int index = box_->currentSectionIndex();
    const PartRule rule = RuleOf(box_, index);
    if (rule.digits == 0)
        return false;
    if (index != part_ || complete_)
        typed_.clear();
    part_ = index;
    complete_ = false;
    movedOn_ = false;
    const QString typed = typed_ + QChar(u'0' + digit);
    const int value = typed.toInt();
    const QDateTime changed = WithPart(box_, index, value);
    const bool grows = Grows(value, int(typed.size()), rule);
    if (changed.isValid() || grows) {
        typed_ = typed;
        // Set even when unchanged: the box shows its value again, whatever was half typed.
        box_->setDateTime(changed.isValid() ? changed : box_->dateTime());
    }
    if (grows || !changed.isValid()) {
        SelectPart(index);
        return true;
    }
    complete_ = true;
    if (index + 1 < box_->sectionCount()) {
        SelectPart(index + 1);
        movedOn_ = true;
    } else {
        SelectPart(index);
    }
    return true;
}

bool DatePartTyping::TypeSeparator() {
    const bool movedOn = movedOn_;
    Restart();
    const int next = box_->currentSectionIndex() + 1;
    if (!movedOn && next < box_->sectionCount())
        SelectPart(next);
    return true;
}

bool DatePartTyping::Key(const QKeyEvent& key) {
    // Shift on its way to a separator keeps what was typed.
    if (IsModifierKey(key.key()))
        return false;
    // Nothing empties a part: it keeps its value, and the typing in it starts afresh. A cut copies.
    const bool cut = key.matches(QKeySequence::Cut);
    if (cut && line_)
        line_->copy();
    if (cut || key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete) {
        const int index = box_->currentSectionIndex();
        Restart();
        SelectPart(index);
        return true;
    }
    const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
    if (held == Qt::NoModifier && (key.key() == Qt::Key_Left || key.key() == Qt::Key_Right)) {
        const int index = box_->currentSectionIndex() + (key.key() == Qt::Key_Left ? -1 : 1);
        Restart();
        SelectPart(qBound(0, index, box_->sectionCount() - 1));
        return true;
    }
    const QString text = key.text();
    if (text.size() == 1 && !(held & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        const QChar c = text.at(0);
        if (c >= u'0' && c <= u'9') {
            if (TypeDigit(c.unicode() - u'0'))
                return true;
        } else if (!c.isLetterOrNumber() && line_) {
            // A character shown between two parts.
            const QString shown = line_->text();
            const QVector<Span> spans = Spans(box_, shown);
            for (int i = 1; i < spans.size(); ++i)
                if (shown.mid(spans[i - 1].end, spans[i].start - spans[i - 1].end).contains(c))
                    return TypeSeparator();
        }
    }
    Restart();
    return false;
}

// The menu's cut and delete act on the box's text straight away and would leave a part empty in
// front of the value held; afterwards the box shows its value again, as after the keys.
void DatePartTyping::ContextMenu(QEvent* event) {
    const QPointer<QDateTimeEdit> box = box_;
    const int index = box_->currentSectionIndex();
    const QString before = line_ ? line_->text() : QString();
    static_cast<QObject*>(box_)->event(event);
    if (!box || !line_ || line_->text() == before)
        return;
    box_->interpretText();
    Restart();
    if (box_->hasFocus())
        SelectPart(qBound(0, index, box_->sectionCount() - 1));
}

bool DatePartTyping::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        return watched == box_ && TakesKeys() && Key(*static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        if (watched != box_)
            return false;
        Restart();
        // Qt selects the last part when Shift+Tab comes in; here the keyboard always comes into the
        // first, so a whole value typed lands whole. The box takes the entry as one by Tab.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::BacktabFocusReason) {
            QFocusEvent byTab(QEvent::FocusIn, Qt::TabFocusReason);
            static_cast<QObject*>(box_)->event(&byTab);
            return true;
        }
        return false;
    case QEvent::FocusOut:
        if (watched == box_)
            Restart();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched != line_ || mouse->button() != Qt::LeftButton)
            return false;
        Restart();
        Click(mouse->position().toPoint());
        return true;
    }
    case QEvent::ContextMenu:
        if (watched != box_)
            return false;
        ContextMenu(event);
        return true;
    case QEvent::MouseMove:
        // No selection is dragged across the parts.
        return watched == line_ && (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton);
    default:
        return false;
    }
}

} // namespace forms
