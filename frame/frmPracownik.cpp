/*
 * Runs the staff window by reacting to the record form's signals. The constructor builds the
 * controls and then wires them, and each handler follows the form's edit cycle. The rights grid's
 * manager is created on the form's load. When an edit starts, the rights are opened for ticking
 * and the ticked set is recorded. Every end of a write or deletion closes transaction_: it is kept
 * after a deletion and dropped after an error or a cancelled edit. The password box is cleared
 * whenever the record or the mode changes.
 */
#include "frame/frmPracownik.h"

#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/basCommonSql.h"
#include "frame/modUprawnienia.h"
#include "grid/CJanus.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Twips.h"
#include "platform/gridex/GridEX.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XFormMode.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>

// BuildControls must come first, because ConnectHandlers connects to xfrmPracownik_, adoPracownik_
// and txtHaslo_, which are null until it runs.
frmPracownik::frmPracownik(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmPracownik"));
    setWindowTitle(QStringLiteral("Pracownik"));
    setWindowFlags(Qt::FramelessWindowHint);
    BuildControls();
    ConnectHandlers();
}

// Closing the window while a confirmation is unfinished keeps nothing of it (the transaction's own end).
frmPracownik::~frmPracownik() {
    // JanusPrawa_ stays null if the record form never loaded, so there is nothing to unload then.
    if (JanusPrawa_)
        OnErrorResumeNext([&] { JanusPrawa_->Form_Unload(); });
}

void frmPracownik::ConnectHandlers() {
    navigator::XForm* form = xfrmPracownik_;
    // Form_Load runs first, placing the window and setting the delete permission, and only then is
    // the rights grid's manager set up.
    connect(form, &navigator::XForm::FormLoad, this, [this] {
        Form_Load();
        xfrmPracownik_FormLoad();
    });
    connect(form, &navigator::XForm::EditStarted, this, &frmPracownik::xfrmPracownik_EditStarted);
    // The Before handlers report through a bool& Cancel, so they are connected directly: the
    // record form reads the value only after the handler has run inside the emission.
    connect(form, &navigator::XForm::BeforeEditOk, this, &frmPracownik::xfrmPracownik_BeforeEditOk,
            Qt::DirectConnection);
    connect(form, &navigator::XForm::BeforeUpdate, this, &frmPracownik::xfrmPracownik_BeforeUpdate,
            Qt::DirectConnection);
    connect(form, &navigator::XForm::AfterUpdate, this, &frmPracownik::xfrmPracownik_AfterUpdate);
    // It is direct for the same reason: Cancel and Ask must be set before the record form goes on
    // with the deletion.
    connect(form, &navigator::XForm::BeforeDel, this, &frmPracownik::xfrmPracownik_BeforeDel, Qt::DirectConnection);
    connect(form, &navigator::XForm::BeforeDelWrite, this, &frmPracownik::xfrmPracownik_BeforeDelWrite,
            Qt::DirectConnection);
    connect(form, &navigator::XForm::AfterDel, this, [this] {
        OnErrorReport("frmPracownik.xfrmPracownik_AfterDel", [&] { transaction_.End(true); });
    });
    connect(form, &navigator::XForm::LockControl, this, &frmPracownik::xfrmPracownik_LockControl);
    connect(form, &navigator::XForm::AfterModeChanged, this, &frmPracownik::xfrmPracownik_AfterModeChanged);
    // A record that could not be written or deleted, or an edit given up, leaves nothing behind.
    connect(form, &navigator::XForm::Error, this, [this](int, int&) { transaction_.End(false); },
            Qt::DirectConnection);
    connect(form, &navigator::XForm::AfterEditCancel, this, [this] { transaction_.End(false); });
    // Moving to another record clears the password box and its flag, so a password typed for one
    // employee is never taken for the next.
    connect(adoPracownik_, &navigator::Data::Reposition, this, &frmPracownik::ForgetTypedPassword);
    // Typing only: a value put in by the program is not a new password.
    connect(txtHaslo_, &QLineEdit::textEdited, this, [this] { passwordTyped_ = true; });
}

void frmPracownik::Form_Load() {
    OnErrorReport("frmPracownik.Form_Load", [&] {
        // Inside an MDI subwindow, it is the subwindow that moves to the area's top-left corner;
        // otherwise the widget itself moves.
        QWidget* window = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
        window->move(0, 0);
        // Deleting employees is offered only to holders of the deletion right.
        xfrmPracownik_->SetAllowDelete(modUprawnienia::HasRight(modUprawnienia::RightUsuwanie));
    });
}

void frmPracownik::xfrmPracownik_FormLoad() {
    OnErrorReport("frmPracownik.xfrmPracownik_FormLoad", [&] {
        // Assigning a new manager destroys any earlier one held by the unique_ptr.
        JanusPrawa_ = std::make_unique<CJanus>();
        JanusPrawa_->Init(jgPrawa_, xfrmPracownik_, QStringLiteral("pracownik_id"), false, true, nullptr, nullptr, -1,
                          false, QString(), false, QString());
        JanusPrawa_->SetRecordSource(QStringLiteral("SELECT * FROM V_PRAWA_ISTNIEJACE"));
        JanusPrawa_->Resize();
        jgPrawa_->show();
        // The record form stands on its first employee already: the list shows that one's rights.
        JanusPrawa_->MasterRefresh();
    });
}

// Only F1 is handled here, and it opens the help; the shift state is ignored.
void frmPracownik::Form_KeyDown(int KeyCode, int) {
    if (KeyCode == forms::vbKeyF1)
        MainModule::ShowHelp();
}

// The base handler still runs, so keys that are not handled keep their default behaviour.
void frmPracownik::keyPressEvent(QKeyEvent* event) {
    Form_KeyDown(forms::VbKeyCode(event->key()), forms::VbShift(event->modifiers()));
    QWidget::keyPressEvent(event);
}

void frmPracownik::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The record form fills the window.
    xfrmPracownik_->resize(size());
    OnErrorResumeNext([&] {
        QRect place = lblTytul_->geometry();
        // The title keeps a 200-twip margin to the right edge: at the design width of 10905 twips
        // with its left at 750, it gets 10905 - 200 - 750 = 9955 twips, which is its built width.
        place.setWidth(width() - forms::TwipsToPixels(200) - place.left());
        lblTytul_->setGeometry(place);
    });
}

void frmPracownik::xfrmPracownik_EditStarted() {
    // Once the edit begins, the check boxes can be ticked, and the rights shown at that moment are
    // kept for comparison later.
    SetRightsSelectable(true);
    rightsShown_ = TickedRights();
    administrator_ = false;
    // The grid's rows are indexed from 1. The loop stops at the first ticked row whose kind is the
    // administration right, and an empty grid leaves administrator_ false.
    for (int i = 1; i <= JanusPrawa_->Rows.Count(); ++i) {
        const CFields& fields = JanusPrawa_->Rows.Item(i)->Fields;
        if (fields.Item("typ_prawa_id")->Value.toInt() == modUprawnienia::RightAdministracja &&
            Ticked(fields.Item("wartosc")->Value)) {
            administrator_ = true;
            break;
        }
    }
}

// Only the password box is handled here; a lock on any other control is ignored.
void frmPracownik::xfrmPracownik_LockControl(QWidget* control, bool locked) {
    if (control == txtHaslo_)
        txtHaslo_->setReadOnly(locked);
}

void frmPracownik::xfrmPracownik_AfterModeChanged(int mode) {
    // Check boxes change only while an existing employee is edited.
    if (mode != navigator::xfEdit)
        SetRightsSelectable(false);
    // Every mode change, including a change into edit mode, also discards a typed password.
    ForgetTypedPassword();
}

void frmPracownik::SetRightsSelectable(bool selectable) {
    // jgexEditNone makes the value column read-only, and jgexEditTextBox opens it for editing.
    jgPrawa_->Columns().Item(QStringLiteral("wartosc")).SetEditType(selectable ? gridex::jgexEditTextBox
                                                                               : gridex::jgexEditNone);
}

void frmPracownik::ForgetTypedPassword() {
    txtHaslo_->clear();
    passwordTyped_ = false;
}

int frmPracownik::CurrentId() const {
    dao::Recordset* rs = xfrmPracownik_->Recordset();
    if (!rs || !xfrmPracownik_->HasCurrentRecord())
        return 0;
    // It gives 0 both without a recordset and without a current record, so callers cannot tell
    // these cases from each other.
    return int(basCommon::ParseNumber(rs->Fields(QStringLiteral("pracownik_id")).Value().toString(), true));
}
