/*
 * Drives the client window's record form xfrmKlient_ and its short list XJanusShort_. The
 * constructor connects the record-form events, which give a new client its next number, stamp the
 * employee on a new record, and enable or disable the two buttons. An application-wide event
 * filter passes each key release to Form_KeyUp once, where F3 copies the number into txtNIP_. A
 * focusChanged handler reacts only when focus enters the short list from outside it.
 */
#include "deposits/frmKlient.h"

#include "deposits/NextNumber.h"
#include "dialogs/XJanus.h"
#include "frame/ErrorGuard.h"
#include "frame/ProgramClock.h"
#include "frame/ProgramValues.h"
#include "frame/modUprawnienia.h"
#include "platform/dao/DaoTypes.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"
#include "platform/navigator/ControlValue.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XFormMode.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

frmKlient::frmKlient(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmKlient"));
    setWindowTitle(QStringLiteral("Klient"));
    BuildControls();
    connect(xfrmKlient_, &navigator::XForm::FormLoad, this, &frmKlient::Form_Load);
    connect(xfrmKlient_, &navigator::XForm::AfterNew, this, &frmKlient::XfrmKlient_AfterNew);
    // Direct, so the handler runs before the record form goes on with the update.
    connect(xfrmKlient_, &navigator::XForm::BeforeUpdate, this, &frmKlient::XfrmKlient_BeforeUpdate,
            Qt::DirectConnection);
    connect(xfrmKlient_, &navigator::XForm::LockControl, this, &frmKlient::xfrmKlient_LockControl);
    connect(xfrmKlient_, &navigator::XForm::EditEnded, this, &frmKlient::xfrmKlient_EditEnded);
    connect(cmdNumer_, &QPushButton::clicked, this, &frmKlient::cmdNumer_Click);
    connect(cmdGIODO_, &QPushButton::clicked, this, &frmKlient::cmdGIODO_Click);
    // Installed on the whole application so releases in any widget reach eventFilter.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Focus moving between widgets inside the short list does not count as an entry.
        const auto inside = [this](QWidget* w) { return w && (w == XJanusShort_ || XJanusShort_->isAncestorOf(w)); };
        if (inside(now) && !inside(old))
            XJanusShort_GotFocus();
    });
}

void frmKlient::Form_Load() {
    OnErrorReport("frmKlient.Form_Load", [&] {
        // Inside an MDI area, the sub-window is the one moved to the top left.
        QWidget* window = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
        window->move(0, 0);
        // The number button is shown only when the client numbering template is set.
        if (!MainModule::FirmaSzablonNumerowaniaK.isEmpty())
            cmdNumer_->show();
        xfrmKlient_->SetAllowDelete(modUprawnienia::HasRight(3));
    });
}

void frmKlient::XfrmKlient_AfterNew() {
    OnErrorReport("frmKlient.XfrmKlient_AfterNew", [&] {
        QDate today = ProgramClock::Today();
        // The number is built by NextNumber from table KLIENCI, column numer, date column data,
        // the client template and today's date.
        txtNumer_->setText(MainModule::NextNumber(QStringLiteral("KLIENCI"), QStringLiteral("numer"),
                                                  QStringLiteral("data"), MainModule::FirmaSzablonNumerowaniaK, today, 0));
        cmdNumer_->setEnabled(true);
    });
}

void frmKlient::XfrmKlient_BeforeUpdate(bool& /*Cancel*/) {
    OnErrorReport("frmKlient.XfrmKlient_BeforeUpdate", [&] {
        // Only a new record gets pracownik_id; editing keeps the employee already stored.
        if (xfrmKlient_->Mode() == navigator::xfNew)
            xfrmKlient_->Recordset()->Fields(QStringLiteral("pracownik_id")).SetValue(modUprawnienia::CurrentPracownikId);
    });
}

void frmKlient::xfrmKlient_LockControl(QWidget* control, bool locked) {
    // Search entry unlocks the controls too; the number is copied only into a record being written.
    const int mode = xfrmKlient_->Mode();
    if (control == cmdNumer_)
        cmdNumer_->setEnabled(!locked && (mode == navigator::xfNew || mode == navigator::xfEdit));
    else if (control == cmdGIODO_)
        cmdGIODO_->setEnabled(locked);
}

void frmKlient::xfrmKlient_EditEnded(int, int) {
    if (cmdNumer_->isEnabled())
        cmdNumer_->setEnabled(false);
}

void frmKlient::cmdNumer_Click() {
    // The client number is copied into txtNIP_, and focus moves to txtNazwa_.
    txtNIP_->setText(txtNumer_->text());
    txtNazwa_->setFocus();
}

void frmKlient::cmdGIODO_Click() {
    OnErrorReport("frmKlient.cmdGIODO_Click", [&] {
        // An empty client list has no record to tell about.
        if (!xfrmKlient_->HasCurrentRecord())
            return;
        // A client deleted at another workstation is said to be so, and the window moves on.
        if (!xfrmKlient_->CurrentRecordStored())
            return;
        dao::Recordset& rs = *xfrmKlient_->Recordset();
        const QVariant employee = rs.Fields(QStringLiteral("pracownik")).Value();
        const QString text =
            QStringLiteral("Dane zostały dodane: ") +
            navigator::ControlValue::Display(rs.Fields(QStringLiteral("data")).Value(), dao::dbDate) +
            QStringLiteral("\r\nprzez pracownika: ") +
            (employee.isNull() ? QStringLiteral("Dane wprowadzone w wersji bez logowania pracowników") : employee.toString());
        forms::MsgBox(text, forms::vbOKOnly);
    });
}

// Keeps x and sets y to 120 twips each time focus enters the short list.
void frmKlient::XJanusShort_GotFocus() { XJanusShort_->move(XJanusShort_->x(), forms::TwipsToPixels(120)); }

void frmKlient::Form_KeyDown(int KeyCode, int) {
    if (KeyCode == forms::vbKeyF1)
        MainModule::ShowHelp();
}

void frmKlient::Form_KeyUp(int KeyCode, int) {
    // F3 acts only when the button is both shown and enabled, as a click would.
    if (KeyCode == forms::vbKeyF3 && !cmdNumer_->isHidden() && cmdNumer_->isEnabled())
        cmdNumer_Click();
}

void frmKlient::keyPressEvent(QKeyEvent* event) {
    // The key is mapped to its Vb code and Shift state, then handled by the default as well.
    Form_KeyDown(forms::VbKeyCode(event->key()), forms::VbShift(event->modifiers()));
    QWidget::keyPressEvent(event);
}

bool frmKlient::eventFilter(QObject* watched, QEvent* event) {
    // The release of a key in any control of the window (text boxes keep their releases), taken
    // where it is delivered first, so that its way up to the window counts once.
    if (event->type() == QEvent::KeyRelease && watched->isWidgetType()) {
        auto* key = static_cast<QKeyEvent*>(event);
        QWidget* focus = QApplication::focusWidget();
        const bool focusInside = focus && (focus == this || isAncestorOf(focus));
        // Exactly one delivery is counted: the focus widget's when it is inside the window, else
        // the window's own, and auto-repeats are ignored. For example, releasing F3 in txtNumer_
        // counts there, and its propagation to the window does not match and is skipped.
        if (!key->isAutoRepeat() && watched == (focusInside ? focus : static_cast<QWidget*>(this)))
            Form_KeyUp(forms::VbKeyCode(key->key()), forms::VbShift(key->modifiers()));
    }
    // The event is never consumed here, so controls still get their releases.
    return QWidget::eventFilter(watched, event);
}
