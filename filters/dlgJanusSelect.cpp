/*
 * Dialog for a text criterion of one column. On first show, Form_Load parses the incoming Value
 * into one of four choices and a bare text, or leaves an unrecognised form as it is. OK turns the
 * choice and text back into a wildcard form in Value, and an empty Value means no choice. The text
 * box drops a typed "*", so wildcards come only from the choice. Value and CJanus are read on the
 * first show, so they must be set before it.
 */
#include "filters/dlgJanusSelect.h"

#include "frame/ProgramValues.h"
#include "grid/CJanus.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Twips.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using forms::TwipsRect;

namespace {
// The values match the order of the combo's items.
enum Choice { Contains = 0, StartsWith = 1, Equals = 2, EndsWith = 3 };
} // namespace

dlgJanusSelect::dlgJanusSelect(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgJanusSelect"));
    setWindowTitle(QStringLiteral("Wybierz zakres"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    // Sizes and places are given in twips and converted by TwipsRect.
    setFixedSize(TwipsRect(0, 0, 4560, 1800).size());

    cbSelector_ = new QComboBox(this);
    cbSelector_->setObjectName(QStringLiteral("cbSelector"));
    cbSelector_->addItems({QStringLiteral("zawiera"), QStringLiteral("zaczyna się od"), QStringLiteral("równa się"),
                           QStringLiteral("kończy się na")});
    // No choice is shown until Form_Load sets one.
    cbSelector_->setCurrentIndex(-1);
    cbSelector_->setGeometry(TwipsRect(120, 180, 1800, 315));
    txtValue_ = new QLineEdit(this);
    txtValue_->setObjectName(QStringLiteral("txtValue"));
    txtValue_->setGeometry(TwipsRect(2040, 180, 2280, 315));
    txtValue_->installEventFilter(this);
    // The "Do" label is created disabled and hidden.
    auto* lblDo = new QLabel(QStringLiteral("Do"), this);
    lblDo->setObjectName(QStringLiteral("Label1"));
    lblDo->setEnabled(false);
    lblDo->setGeometry(TwipsRect(2040, 600, 420, 255));
    lblDo->hide();

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    ok->setGeometry(TwipsRect(1560, 1140, 1215, 375));
    connect(ok, &QPushButton::clicked, this, &dlgJanusSelect::OKButton_Click);
    auto* cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setGeometry(TwipsRect(3105, 1140, 1215, 375));
    connect(cancel, &QPushButton::clicked, this, &dlgJanusSelect::CancelButton_Click);
}

void dlgJanusSelect::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
        // What is typed at once is the value; the choice has its default already.
        txtValue_->setFocus();
        txtValue_->selectAll();
    }
}

int dlgJanusSelect::Choice() const { return cbSelector_->currentIndex(); }

QString dlgJanusSelect::Text() const { return txtValue_->text(); }

void dlgJanusSelect::Form_Load() {
    // A list whose MatchingType is 0 defaults to "starts with"; anything else, including having no
    // list, defaults to "contains".
    const int defaultChoice = CJanus && CJanus->MatchingType == 0 ? StartsWith : Contains;
    QString v = Value;
    if (v.isEmpty()) {
        cbSelector_->setCurrentIndex(defaultChoice);
        return;
    }
    v = v.trimmed();
    int choice = -1;
    QString marker = QStringLiteral("*");
    // Parsed forms: "*abc" gives ends-with "abc", "*abc*" gives contains "abc", "abc*" gives
    // starts-with, and "=abc" gives equals. "a*c" and "*a*c" match no form and keep choice -1. A
    // lone "*" shows no choice and leaves the text box as it was.
    if (v.startsWith(u'*')) {
        if (v == QLatin1String("*")) {
            cbSelector_->setCurrentIndex(-1);
            return;
        }
        const int next = v.indexOf(u'*', 1);
        if (next < 0)
            choice = EndsWith;
        else if (next == v.size() - 1)
            choice = Contains;
    } else if (const int first = v.indexOf(u'*'); first >= 0) {
        if (first == v.size() - 1)
            choice = StartsWith;
    } else if (v.startsWith(u'=')) {
        choice = Equals;
        marker = QStringLiteral("=");
    } else {
        cbSelector_->setCurrentIndex(defaultChoice);
        txtValue_->setText(v);
        return;
    }
    cbSelector_->setCurrentIndex(choice);
    // An unrecognised form is shown as it stands, without a choice.
    txtValue_->setText(choice < 0 ? v : v.remove(marker));
}

void dlgJanusSelect::OKButton_Click() {
    const QString x = txtValue_->text();
    switch (Choice()) {
    case Contains:
        Value = u'*' + x + u'*';
        break;
    case StartsWith:
        Value = x + u'*';
        break;
    case Equals:
        Value = u'=' + x;
        break;
    case EndsWith:
        Value = u'*' + x;
        break;
    // With no choice, Value becomes empty, which the caller reads as no change; the dialog is
    // still accepted.
    default:
        Value.clear();
        break;
    }
    accept();
}

void dlgJanusSelect::CancelButton_Click() { reject(); }

void dlgJanusSelect::Form_KeyDown(int KeyCode, int) {
    if (KeyCode == forms::vbKeyF1)
        MainModule::ShowHelp();
}

void dlgJanusSelect::keyPressEvent(QKeyEvent* event) {
    Form_KeyDown(forms::VbKeyCode(event->key()), forms::VbShift(event->modifiers()));
    // The event is passed on so the dialog still handles Escape and Enter.
    QDialog::keyPressEvent(event);
}

bool dlgJanusSelect::eventFilter(QObject* watched, QEvent* event) {
    // Wildcards come only from the choice: the box drops a typed "*".
    if (watched == txtValue_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->text() == QLatin1String("*"))
        return true;
    return QDialog::eventFilter(watched, event);
}
