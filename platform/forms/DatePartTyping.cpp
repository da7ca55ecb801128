#include "platform/forms/DatePartTyping.h"

#include "platform/forms/KeyCodes.h"
#include "platform/forms/Ui.h"

#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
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
    // Up to 31 whatever the month shown: the month may be typed after the day.
    case QDateTimeEdit::DaySection: return {1, 31, 2};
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

} // namespace

DatePartTyping::DatePartTyping(QDateTimeEdit* box)
    : QObject(box), box_(box), line_(box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)),
      date_(box) {
    connect(box, &QDateTimeEdit::dateTimeChanged, this, &DatePartTyping::ValueChanged);
}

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

void DatePartTyping::RestartPart() {
    typed_.clear();
    part_ = -1;
    complete_ = false;
    movedOn_ = false;
}

bool DatePartTyping::HalfTyped() const {
    if (part_ < 0 || complete_ || typed_.isEmpty())
        return false;
    const PartRule rule = RuleOf(box_, part_);
    const int value = typed_.toInt();
    return value < rule.low || value > rule.high;
}

void DatePartTyping::LeavePart() { EndTyping(); }

void DatePartTyping::Show() {
    const QDateTime shown = date_.Shown();
    const QScopedValueRollback showing(showing_, true);
    // Set even when unchanged: the box shows its value again, whatever was half typed.
    box_->setDateTime(shown.isValid() ? shown : box_->dateTime());
}

// Set from elsewhere (the calendar, the arrows' steps, the program): what was typed is done with.
void DatePartTyping::ValueChanged() {
    if (showing_)
        return;
    date_.End();
    RestartPart();
}

void DatePartTyping::Refuse(int index) {
    Beep();
    if (index == part_ && partBefore_)
        date_.Set(index, *partBefore_);
    else
        date_.Drop(index);
    Show();
    RestartPart();
    SelectPart(index);
}

int DatePartTyping::EndTyping() {
    int refused = HalfTyped() ? part_ : -1;
    if (date_.Begun() && !date_.Made().isValid()) {
        // A day held for a month or year that never came.
        refused = date_.TypedDay();
        if (refused >= 0)
            date_.Drop(refused);
        if (!date_.Made().isValid()) {
            date_.DropAll(); // nothing typed stays: the box shows what it showed before
            refused = qMax(refused, 0);
        }
        Show();
    }
    if (refused >= 0)
        Beep();
    date_.End();
    RestartPart();
    return refused;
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
    // A part taken whole from its first digit (a day 4, minutes 6): the digit right after it is its
    // second, which makes no value of it ("40", "61").
    if (part_ >= 0 && complete_ && typed_.size() < RuleOf(box_, part_).digits) {
        Refuse(part_);
        return true;
    }
    const int index = box_->currentSectionIndex();
    const PartRule rule = RuleOf(box_, index);
    if (rule.digits == 0)
        return false;
    if (index != part_ || complete_)
        typed_.clear();
    part_ = index;
    complete_ = false;
    movedOn_ = false;
    if (!date_.Begun())
        date_.Begin();
    if (typed_.isEmpty())
        partBefore_ = date_.Typed(index);
    const QString typed = typed_ + QChar(u'0' + digit);
    const int value = typed.toInt();
    const bool isValue = value >= rule.low && value <= rule.high;
    const bool grows = Grows(value, int(typed.size()), rule);
    if (!isValue && !grows) {
        Refuse(index);
        return true;
    }
    typed_ = typed;
    // Digits that are not yet a value (the first ones of a year) wait for the next unseen.
    if (isValue)
        date_.Set(index, value);
    Show();
    if (grows)
        SelectPart(index);
    else
        Complete(index);
    return true;
}

void DatePartTyping::Complete(int index) {
    if (!date_.CanStillBeMade(index)) {
        Refuse(index);
        return;
    }
    complete_ = true;
    if (index + 1 < box_->sectionCount()) {
        SelectPart(index + 1);
        movedOn_ = true;
    } else {
        SelectPart(index);
    }
}

bool DatePartTyping::TypeSeparator() {
    const bool movedOn = movedOn_;
    const int index = box_->currentSectionIndex();
    if (index == part_ && !complete_ && !typed_.isEmpty() && (HalfTyped() || !date_.CanStillBeMade(index))) {
        Refuse(index);
        return true;
    }
    RestartPart();
    const int next = index + 1;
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
        RestartPart();
        SelectPart(index);
        return true;
    }
    const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
    if (held == Qt::NoModifier && (key.key() == Qt::Key_Left || key.key() == Qt::Key_Right)) {
        const int index = box_->currentSectionIndex() + (key.key() == Qt::Key_Left ? -1 : 1);
        LeavePart();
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
    // Any other key ends the typing. Tab or Shift+Tab leaves no typing refused: the part stays
    // selected for the digits that replace it.
    const int refused = EndTyping();
    if (refused >= 0 && (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab)) {
        SelectPart(refused);
        return true;
    }
    return false;
}

// The menu's cut and delete act on the box's text straight away and would leave a part empty in
// front of the value held, or a time's part emptied taken as 00; afterwards the box shows its value
// again, as after the keys. A whole value the menu brought (a part pasted) is taken.
void DatePartTyping::ContextMenu(QEvent* event) {
    const QPointer<QDateTimeEdit> box = box_;
    const int index = box_->currentSectionIndex();
    const QDateTime before = box_->dateTime();
    const QString shownBefore = line_ ? line_->text() : QString();
    {
        const QScopedValueRollback showing(showing_, true);
        static_cast<QObject*>(box_)->event(event);
    }
    if (!box || !line_ || line_->text() == shownBefore)
        return;
    const QDateTime now = box_->dateTime();
    if (now != before && line_->text() == box_->locale().toString(now, box_->displayFormat())) {
        date_.End();
    } else {
        const QScopedValueRollback showing(showing_, true);
        box_->setDateTime(before);
    }
    RestartPart();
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
        date_.End();
        RestartPart();
        // Qt selects the last part when Shift+Tab comes in; here the keyboard always comes into the
        // first, so a whole value typed lands whole. The box takes the entry as one by Tab.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::BacktabFocusReason) {
            QFocusEvent byTab(QEvent::FocusIn, Qt::TabFocusReason);
            static_cast<QObject*>(box_)->event(&byTab);
            return true;
        }
        return false;
    case QEvent::FocusOut:
        // A popup (the context menu, the calendar) is no leaving: the typing may go on after it.
        if (watched == box_ && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            EndTyping();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched != line_ || mouse->button() != Qt::LeftButton)
            return false;
        LeavePart();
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
