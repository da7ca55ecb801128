/*
 * Builds a date cell editor from a frameless line box, a drop-down button and a popup frame
 * holding a Polish-locale calendar with an empty button and a today button. Keys typed into the
 * line pass through eventFilter, which opens the calendar or refuses an impossible day or month
 * digit. Every calendar choice goes through Choose, which writes dd.MM.yyyy text into the line and
 * then signals Edited and Picked, in that order.
 */
#include "platform/gridex/GridEXDateEdit.h"

#include "platform/forms/DatePicker.h"
#include "platform/forms/Ui.h"

#include <QCalendarWidget>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace gridex {

namespace {
const QString DateFormat = QStringLiteral("dd.MM.yyyy");
} // namespace

GridEXDateEdit::GridEXDateEdit(QWidget* parent, const QString& noneText, const QString& todayText) : QWidget(parent) {
    line_ = new QLineEdit(this);
    line_->setFrame(false);
    button_ = new QToolButton(this);
    button_->setObjectName(QStringLiteral("CalendarButton"));
    button_->setArrowType(Qt::DownArrow);
    button_->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(line_);
    layout->addWidget(button_);
    // Focus given to the editor goes to the line, so the grid's typing reaches it.
    setFocusProxy(line_);

    // As a Qt::Popup the frame closes when the employee clicks outside it.
    popup_ = new QFrame(this, Qt::Popup);
    popup_->setObjectName(QStringLiteral("CalendarPopup"));
    popup_->setFrameShape(QFrame::StyledPanel);
    calendar_ = new QCalendarWidget(popup_);
    calendar_->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    calendar_->setFirstDayOfWeek(Qt::Monday);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setGridVisible(true);
    // The button texts are the caller's, so the grid decides the labels.
    auto* none = new QPushButton(noneText, popup_);
    none->setObjectName(QStringLiteral("CalendarNone"));
    auto* today = new QPushButton(todayText, popup_);
    today->setObjectName(QStringLiteral("CalendarToday"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(none);
    buttons->addStretch();
    buttons->addWidget(today);
    auto* column = new QVBoxLayout(popup_);
    column->setContentsMargins(4, 4, 4, 4);
    column->addWidget(calendar_);
    column->addLayout(buttons);

    // The filter sees each key of the line before the line acts on it.
    line_->installEventFilter(this);
    connect(line_, &QLineEdit::textEdited, this, &GridEXDateEdit::Edited);
    connect(button_, &QToolButton::clicked, this, &GridEXDateEdit::ShowCalendar);
    // A single click and an activation (Enter or double click) both choose the date.
    connect(calendar_, &QCalendarWidget::clicked, this, [this](QDate date) { Choose(date.toString(DateFormat)); });
    connect(calendar_, &QCalendarWidget::activated, this, [this](QDate date) { Choose(date.toString(DateFormat)); });
    // The empty choice writes empty text, which the delegate reads back as no value.
    connect(none, &QPushButton::clicked, this, [this] { Choose(QString()); });
    connect(today, &QPushButton::clicked, this, [this] { Choose(QDate::currentDate().toString(DateFormat)); });
}

namespace {

// Whether a digit typed over the line's selection, or at its cursor, makes a day above 31 or a month
// above 12 of the dd.MM.yyyy text: such a digit is refused where it is typed, as a date box's is.
bool MakesNoDayOrMonth(const QLineEdit& line, const QString& digit) {
    QString text = line.text();
    // The digit is put where it would land: over the selection when there is one, otherwise at the
    // cursor. Example: "3" with the cursor after it and "4" typed gives "34", above 31, so the key
    // is refused; "12.1" with "3" typed gives month 13.
    const int at = line.hasSelectedText() ? line.selectionStart() : line.cursorPosition();
    text.replace(at, line.hasSelectedText() ? line.selectedText().size() : 0, digit);
    const QStringList parts = text.split(u'.');
    const auto above = [&](int part, int limit) {
        // Only a part of exactly two characters is judged, so a part still being typed ("3") or
        // one too long is never refused here.
        if (parts.size() <= part || parts[part].trimmed().size() != 2)
            return false;
        bool number = false;
        const int value = parts[part].trimmed().toInt(&number);
        return number && value > limit;
    };
    return above(0, 31) || above(1, 12);
}

} // namespace

// Alt+Down and F4 open the calendar from the keyboard.
bool GridEXDateEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == line_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (forms::DatePicker::OpensCalendar(*key)) {
            ShowCalendar();
            return true;
        }
        // Only a single typed digit is checked; letters, other keys and pasted text go to the line
        // as they are.
        if (key->text().size() == 1 && key->text()[0].isDigit() && MakesNoDayOrMonth(*line_, key->text())) {
            // Returning true swallows the key, so the line's text stays as it was.
            forms::Beep();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString GridEXDateEdit::Text() const { return line_->text(); }
void GridEXDateEdit::SetText(const QString& text) { line_->setText(text); }

void GridEXDateEdit::ShowCalendar() {
    // Only the first 10 characters are parsed, so "14.12.2026 10:00" still opens on 14 December
    // 2026; an empty or unreadable text opens on today.
    const QDate shown = QDate::fromString(line_->text().trimmed().left(10), DateFormat);
    calendar_->setSelectedDate(shown.isValid() ? shown : QDate::currentDate());
    popup_->adjustSize();
    // Under the cell, kept on the screen.
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        // When the popup would pass the screen's bottom, it opens above the editor, with its lower
        // edge at the editor's top.
        if (at.y() + popup_->height() > area.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - popup_->height());
        // The qMax keeps the upper bound at or right of the left edge, so a popup wider than the
        // screen is placed at the left edge rather than off it.
        at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() - popup_->width())));
    }
    popup_->move(at);
    popup_->show();
    calendar_->setFocus();
}

void GridEXDateEdit::Choose(const QString& text) {
    popup_->hide();
    line_->setText(text);
    // Edited comes first so the grid marks the row as changed before Picked makes the delegate
    // commit and close the editor.
    Q_EMIT Edited();
    Q_EMIT Picked();
}

} // namespace gridex
