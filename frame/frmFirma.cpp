/*
 * Runs the settings page for the single FIRMA row. The constructor builds the controls and then
 * connects the record form's load, lock, mode-change and after-update signals to the handlers
 * here. While the form is out of edit mode, the hour pickers and the clear button stay disabled.
 * Each save reloads the program-wide company settings from the main database, and the template
 * boxes keep their text in upper case.
 */
#include "frame/frmFirma.h"

#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "platform/forms/KeyCodes.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XFormMode.h"
#include "platform/navigator/XNavigator.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimeEdit>

frmFirma::frmFirma(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmFirma"));
    setWindowTitle(QStringLiteral("Serwis - ustawienia"));
    setWindowFlags(Qt::FramelessWindowHint);
    BuildControls();
    // This must follow BuildControls, which is what creates XfrmFirma_. Connecting before that
    // would use a null sender, and no handler would ever run.
    connect(XfrmFirma_, &navigator::XForm::FormLoad, this, &frmFirma::Form_Load);
    connect(XfrmFirma_, &navigator::XForm::LockControl, this, &frmFirma::XfrmFirma_LockControl);
    connect(XfrmFirma_, &navigator::XForm::AfterModeChanged, this, &frmFirma::XfrmFirma_AfterModeChanged);
    connect(XfrmFirma_, &navigator::XForm::AfterUpdate, this, &frmFirma::XfrmFirma_AfterUpdate);
}

void frmFirma::Form_Load() {
    OnErrorReport("frmFirma.Form_Load", [&] {
        // Inside an MDI subwindow it is the subwindow that has to move to the corner. Moving the
        // page itself would only shift it within its own frame.
        QWidget* window = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
        window->move(0, 0);
        // Deletion is switched off again on every load, in addition to the switch-off set while
        // the controls are built.
        XfrmFirma_->SetAllowDelete(false);
    });
}

void frmFirma::Form_KeyDown(int KeyCode, int) {
    if (KeyCode == forms::vbKeyF1)
        MainModule::ShowHelp();
}

void frmFirma::keyPressEvent(QKeyEvent* event) {
    // Only F1 is acted on here. The event is then passed to the base class, so the usual key
    // handling still runs.
    Form_KeyDown(forms::VbKeyCode(event->key()), forms::VbShift(event->modifiers()));
    QWidget::keyPressEvent(event);
}

void frmFirma::txtSzablon_Change(QLineEdit* box) {
    // setText re-emits textChanged, so this handler runs a second time. The equality test ends
    // that second run, which keeps it from recursing.
    const QString upper = box->text().toUpper();
    if (upper == box->text())
        return;
    const int cursor = box->cursorPosition();
    box->setText(upper);
    // setText moves the cursor to the end, so the position is put back. For example, typing "b"
    // into "A|C" gives "AbC" with the cursor at 2, which becomes "ABC" with the cursor still at 2.
    box->setCursorPosition(cursor);
}

void frmFirma::cmdDel_Click() {
    // A value no printout has: the box shows nothing and the row stores 0 (no label printout).
    dbDefEtykieta_->SetBoundText(QStringLiteral("0"));
}

void frmFirma::XfrmFirma_LockControl(QWidget* control, bool locked) {
    // Only the clear button reacts to the form's lock. Every other control is left to the record
    // form.
    if (control == cmdDel_)
        cmdDel_->setEnabled(!locked);
}

void frmFirma::XfrmFirma_AfterModeChanged(int mode) {
    // The pickers and the button start out disabled and are enabled only in edit mode, so every
    // other mode turns them off again.
    const bool editing = mode == navigator::xfEdit;
    dtpGodzOd_->setEnabled(editing);
    dtpGodzDo_->setEnabled(editing);
    cmdDel_->setEnabled(editing);
}

void frmFirma::XfrmFirma_AfterUpdate() {
    // Errors from the reload are reported under this handler's name instead of escaping the slot.
    OnErrorReport("frmFirma.XfrmFirma_AfterUpdate", [&] { MainModule::LoadCompanySettings(*MainModule::dbMain); });
}
