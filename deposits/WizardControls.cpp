/*
 * Places widgets on wizard pages at fixed geometry given in twips and converted to pixels.
 * Heading, Display and MarkRequired each set up a single widget. Form fills one container row by
 * row, keeping a running top coordinate that grows by each row's height plus the gap. Callers read
 * Top() to place further widgets below the last row.
 */
#include "deposits/WizardControls.h"

#include "frame/DesignControls.h"
#include "platform/forms/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace WizardControls {

namespace {

// The standard height of a single-line row and of a caption, in twips; each use converts it
// through Px.
const int RowHeight = 315; // twips

} // namespace

int Px(int twips) { return forms::TwipsToPixels(twips); }

QLabel* Heading(QWidget* page, const QString& text) {
    auto* label = new QLabel(text, page);
    QFont font = label->font();
    font.setPointSizeF(12);
    label->setFont(font);
    label->setGeometry(Px(120), Px(60), Px(9400), Px(360));
    return label;
}

QLineEdit* Display(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setStyleSheet(QStringLiteral("background: rgb(224, 224, 224);"));
    return box;
}

void MarkRequired(QWidget* control) { control->setStyleSheet(QString::fromLatin1(DesignControls::PaleYellow)); }

Form::Form(QWidget* container, int labelWidth, int top, int rowGap)
    : container_(container), labelWidth_(labelWidth), top_(top), gap_(Px(rowGap)) {}

void Form::Row(QWidget* control, const char* label, int width, int height) {
    // A height of 0 or less falls back to one standard row.
    const int h = height > 0 ? height : Px(RowHeight);
    // A null or empty label leaves the row without a caption, but the control still starts after
    // the label column, so all rows line up.
    if (label && *label) {
        auto* caption = new QLabel(QString::fromUtf8(label), container_);
        // The caption ends 180 twips short of the control's left edge, which leaves a gap between
        // them. setBuddy lets a mnemonic in the label move focus to the control.
        caption->setGeometry(Px(120), top_, labelWidth_ - Px(180), Px(RowHeight));
        caption->setBuddy(control);
    }
    const int left = Px(120) + labelWidth_;
    // Width 0 stretches the control to the container's current width, minus a 120-twip right
    // margin. The container should already have its final width when rows are added.
    const int w = width > 0 ? width : container_->width() - left - Px(120);
    control->setGeometry(left, top_, w, h);
    // Example: with the default 315-twip row and 75-twip gap, each row moves top_ down by Px(315)
    // + Px(75).
    top_ += h + gap_;
}

QLineEdit* Form::Text(const char* name, const char* label, int maxLength, bool required, int width) {
    auto* box = new QLineEdit(container_);
    box->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    if (required)
        MarkRequired(box);
    Row(box, label, width);
    return box;
}

QPlainTextEdit* Form::Memo(const char* name, const char* label, int height) {
    auto* box = new QPlainTextEdit(container_);
    box->setObjectName(QString::fromLatin1(name));
    // Tab moves to the next control instead of inserting a tab character, so keyboard movement
    // through the form keeps working.
    box->setTabChangesFocus(true);
    Row(box, label, 0, height);
    return box;
}

void Form::Caption(const char* text) {
    auto* caption = new QLabel(QString::fromUtf8(text), container_);
    caption->setGeometry(Px(120), top_, container_->width() - Px(240), Px(RowHeight));
    top_ += Px(RowHeight) + gap_;
}

} // namespace WizardControls
