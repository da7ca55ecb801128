/*
 * Dialog for a date criterion of one column, with four options: 3 all days, 0 a quick choice, 1
 * one day, 2 a range. On first show, Form_Load wraps each date box in a CDateField and parses the
 * incoming Value to pick an option and fill its boxes. OK writes Value back as "ALL", a
 * quick-choice caption, one date, or "od A do B" with either half optional. The date fields are
 * created in Form_Load, so RefusesDate only checks after the first show.
 */
#include "filters/dlgJanusSelectDate.h"

#include "dialogs/CDateField.h"
#include "frame/ProgramClock.h"
#include "frame/ProgramValues.h"
#include "frame/basCommonSql.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using forms::TwipsRect;

namespace {

// These captions are both shown and written as Value, and Form_Load matches them back without
// regard to case.
const QStringList QuickChoices = {QStringLiteral("Dziś"),    QStringLiteral("Tydzień"),
                                  QStringLiteral("+/- 7 dni"), QStringLiteral("Miesiąc"),
                                  QStringLiteral("Miesiąc poprzedni"), QStringLiteral("Rok")};

// Blank text is never a date; otherwise the trimmed text must parse.
bool IsDate(const QString& text) { return !text.trimmed().isEmpty() && basCommon::DateFromText(text.trimmed()).has_value(); }

} // namespace

dlgJanusSelectDate::dlgJanusSelectDate(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgJanusSelectDate"));
    setWindowTitle(QStringLiteral("Wybierz zakres dni"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(TwipsRect(0, 0, 4560, 3300).size());

    // The options are laid out in this order on screen, 480 twips apart, but each is stored and
    // reported by its number.
    const QList<std::pair<int, QString>> options = {{3, QStringLiteral("Wszystkie dni")},
                                                    {0, QStringLiteral("Szybki wybór")},
                                                    {1, QStringLiteral("Jeden dzień")},
                                                    {2, QStringLiteral("Zakres")}};
    // The array is filled by number, so optSelectDays_[i] is option i whatever its place on
    // screen.
    optSelectDays_ = {nullptr, nullptr, nullptr, nullptr};
    int top = 120;
    for (const auto& [index, caption] : options) {
        auto* option = new QRadioButton(caption, this);
        option->setObjectName(QStringLiteral("optSelectDays_%1").arg(index));
        option->setGeometry(TwipsRect(120, top, 1800, 285));
        // The init-capture copies the number into the lambda.
        connect(option, &QRadioButton::clicked, this, [this, index = index] { optSelectDays_Click(index); });
        optSelectDays_[index] = option;
        top += 480;
    }
    cbSelectDays_ = new QComboBox(this);
    cbSelectDays_->setObjectName(QStringLiteral("cbSelectDays"));
    cbSelectDays_->addItems(QuickChoices);
    cbSelectDays_->setGeometry(TwipsRect(2040, 570, 2280, 315));

    // Each date box starts disabled and carries its picker as a child: a square as tall as the
    // box, at its right edge.
    auto dateInput = [this](const char* box, const char* picker, QRect place) {
        auto* text = new QLineEdit(this);
        text->setObjectName(QString::fromLatin1(box));
        text->setGeometry(place);
        text->setEnabled(false);
        auto* dtp = new forms::DatePicker(text);
        dtp->setObjectName(QString::fromLatin1(picker));
        dtp->setGeometry(place.width() - place.height(), 0, place.height(), place.height());
        return std::pair{text, dtp};
    };
    std::tie(txtDateOne_, dtpDateOne_) = dateInput("txtDateOne", "dtpDateOne", TwipsRect(2040, 1050, 2280, 315));
    lblOd_ = new QLabel(QStringLiteral("Od"), this);
    lblOd_->setGeometry(TwipsRect(1560, 1560, 420, 255));
    std::tie(txtDataOd_, dtpDataOd_) = dateInput("txtDataOd", "dtpDataOd", TwipsRect(2040, 1530, 2280, 315));
    lblDo_ = new QLabel(QStringLiteral("Do"), this);
    lblDo_->setGeometry(TwipsRect(1560, 1920, 420, 255));
    std::tie(txtDataDo_, dtpDataDo_) = dateInput("txtDataDo", "dtpDataDo", TwipsRect(2040, 1890, 2280, 315));
    // The range labels stay disabled until the range option is chosen.
    lblOd_->setEnabled(false);
    lblDo_->setEnabled(false);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    ok->setGeometry(TwipsRect(1560, 2580, 1215, 375));
    connect(ok, &QPushButton::clicked, this, &dlgJanusSelectDate::OKButton_Click);
    auto* cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setGeometry(TwipsRect(3105, 2580, 1215, 375));
    connect(cancel, &QPushButton::clicked, this, &dlgJanusSelectDate::CancelButton_Click);
}

void dlgJanusSelectDate::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
}

int dlgJanusSelectDate::ChosenOption() const {
    for (int i = 0; i < optSelectDays_.size(); ++i)
        if (optSelectDays_[i]->isChecked())
            return i;
    return -1;
}

void dlgJanusSelectDate::Choose(int index) {
    optSelectDays_[index]->setChecked(true);
    optSelectDays_Click(index);
}

void dlgJanusSelectDate::Form_Load() {
    cbSelectDays_->setCurrentIndex(0);
    txtDateOne_->setText(ProgramClock::Today().toString(QStringLiteral("dd.MM.yyyy")));
    // Each box named as the person sees it: by the column's caption, or by its own label.
    const QString column = strCaption.trimmed();
    const auto named = [&column](const QString& label, const QString& withColumn) {
        return column.isEmpty() ? label : column + withColumn;
    };
    const struct {
        forms::DatePicker* picker;
        QLineEdit* box;
        QString caption;
    } inputs[] = {
        {dtpDateOne_, txtDateOne_, named(QStringLiteral("Jeden dzień"), QString())},
        {dtpDataOd_, txtDataOd_, named(QStringLiteral("Od"), QStringLiteral(" od"))},
        {dtpDataDo_, txtDataDo_, named(QStringLiteral("Do"), QStringLiteral(" do"))},
    };
    // The fields are added in the order one day, from, to, which are the numbers RefusesDate uses.
    for (const auto& input : inputs) {
        auto* field = new CDateField(this);
        field->Init(input.picker, input.box, nullptr, input.caption);
        dateFields_.append(field);
    }
    // The quick choice is the starting option, and it stays if Value matches no form.
    Choose(0);
    const QString value = Value.trimmed();
    if (value.isEmpty())
        return;
    // e.g. "dziś" selects "Dziś" under the quick choice already set.
    for (int i = 0; i < QuickChoices.size(); ++i) {
        if (QuickChoices[i].toLower() == value.toLower()) {
            cbSelectDays_->setCurrentIndex(i);
            return;
        }
    }
    if (IsDate(value)) {
        Choose(1);
        txtDateOne_->setText(value);
        return;
    }
    // Value is searched untrimmed. For "od A do B", the text after "od " up to the next blank is
    // the start, and everything after "do " is the end. Either half that parses alone selects the
    // range.
    const QString from = QStringLiteral("od ");
    if (const int p = Value.indexOf(from); p >= 0) {
        const QString rest = Value.mid(p + from.size());
        const int blank = rest.indexOf(u' ');
        const QString start = blank >= 0 ? rest.left(blank) : rest;
        if (IsDate(start)) {
            Choose(2);
            txtDataOd_->setText(start);
        }
    }
    const QString to = QStringLiteral("do ");
    if (const int r = Value.indexOf(to); r >= 0) {
        const QString end = Value.mid(r + to.size());
        if (IsDate(end)) {
            Choose(2);
            txtDataDo_->setText(end);
        }
    }
}

// Each option enables only its own inputs and disables the rest.
void dlgJanusSelectDate::optSelectDays_Click(int Index) {
    cbSelectDays_->setEnabled(Index == 0);
    txtDateOne_->setEnabled(Index == 1);
    dtpDateOne_->setEnabled(Index == 1);
    for (QWidget* w : {static_cast<QWidget*>(txtDataOd_), static_cast<QWidget*>(dtpDataOd_),
                       static_cast<QWidget*>(txtDataDo_), static_cast<QWidget*>(dtpDataDo_),
                       static_cast<QWidget*>(lblOd_), static_cast<QWidget*>(lblDo_)})
        w->setEnabled(Index == 2);
}

void dlgJanusSelectDate::OKButton_Click() {
    // With no option checked, Value stays empty and the dialog is still accepted.
    Value.clear();
    switch (ChosenOption()) {
    case 3:
        Value = QStringLiteral("ALL");
        break;
    case 0:
        Value = cbSelectDays_->currentText();
        break;
    case 1:
        if (txtDateOne_->text().trimmed().isEmpty()) {
            Warn(QStringLiteral("Pole daty musi być wypełnione"), txtDateOne_);
            return;
        }
        if (RefusesDate(0))
            return;
        Value = txtDateOne_->text();
        break;
    case 2: {
        const bool from = !txtDataOd_->text().trimmed().isEmpty();
        const bool to = !txtDataDo_->text().trimmed().isEmpty();
        if (!from && !to) {
            Warn(QStringLiteral("Przynajmniej jedno pole daty ('od' lub 'do') musi być wypełnione"), txtDataOd_);
            return;
        }
        // The range needs at least one filled box, and each filled box must hold a date.
        if (RefusesDate(1) || RefusesDate(2))
            return;
        // Gives "od A do B", "od A" or "do B".
        if (from)
            Value = QStringLiteral("od ") + txtDataOd_->text();
        if (to)
            Value += (Value.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("do ") + txtDataDo_->text();
        break;
    }
    default:
        break;
    }
    accept();
}

// "OK" pressed by Enter in a box leaves no box, so the box's own check has not run: it runs here.
bool dlgJanusSelectDate::RefusesDate(int field) {
    // Empty or valid text passes, and before Form_Load there are no fields to check. Otherwise the
    // field's own validation runs, focus goes back to the box, and OK stops.
    QLineEdit* box = field == 0 ? txtDateOne_ : field == 1 ? txtDataOd_ : txtDataDo_;
    if (box->text().trimmed().isEmpty() || IsDate(box->text()) || field >= dateFields_.size())
        return false;
    bool cancel = false;
    dateFields_[field]->txtDate_Validate(cancel);
    box->setFocus();
    return true;
}

// The message is shown before the box gets focus back.
void dlgJanusSelectDate::Warn(const QString& text, QLineEdit* box) {
    forms::MsgBox(text, forms::vbExclamation, QStringLiteral("Wybór dnia"));
    box->setFocus();
}

void dlgJanusSelectDate::CancelButton_Click() { reject(); }

void dlgJanusSelectDate::Form_KeyDown(int KeyCode, int) {
    if (KeyCode == forms::vbKeyF1)
        MainModule::ShowHelp();
}

void dlgJanusSelectDate::keyPressEvent(QKeyEvent* event) {
    // Without key preview only keys the dialog itself receives reach its handler.
    Form_KeyDown(forms::VbKeyCode(event->key()), forms::VbShift(event->modifiers()));
    // Passing the event on keeps Escape and Enter working in the dialog.
    QDialog::keyPressEvent(event);
}
