#include "dialogs/CDateField.h"

#include "frame/ProgramClock.h"
#include "frame/basCommonSql.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Ui.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XFormMode.h"
#include "platform/navigator/XNavigator.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace {

QString ShortDate(const QDate& date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }

// The box's date, when its text is one (a time alone is no day).
std::optional<QDate> DateOf(const QString& text) {
    const auto value = basCommon::DateFromText(text.trimmed());
    if (!value)
        return std::nullopt;
    return value->date();
}

} // namespace

CDateField::CDateField(QObject* parent) : QObject(parent) {}

void CDateField::Init(forms::DatePicker* dtControl, QLineEdit* txtControl, navigator::XForm* XFormControl,
                      const QString& strCaption) {
    dtDate_ = dtControl;
    txtDate_ = txtControl;
    connect(dtControl, &forms::DatePicker::Change, this, &CDateField::dtDate_Change);
    connect(dtControl, &forms::DatePicker::DropDown, this, &CDateField::dtDate_DropDown);
    connect(dtControl, &forms::DatePicker::CloseUp, this, &CDateField::dtDate_CloseUp);
    txtControl->installEventFilter(this);
    if (XFormControl) {
        xform_ = XFormControl;
        if (const navigator::XField* field = XFormControl->FieldOfControl(txtControl->objectName()))
            caption_ = field->Caption;
        connect(XFormControl, &navigator::XForm::BeforeUpdate, this, &CDateField::XForm_BeforeUpdate);
        connect(XFormControl, &navigator::XForm::LockControl, this, &CDateField::XForm_LockControl);
    }
    if (!strCaption.isEmpty())
        caption_ = strCaption;
}

void CDateField::dtDate_Change() { changed_ = true; }

void CDateField::dtDate_DropDown() {
    // The calendar opens at the box's date, else at today.
    const auto date = DateOf(txtDate_->text());
    const bool wasChanged = changed_;
    dtDate_->SetValue(date ? *date : ProgramClock::Today());
    changed_ = wasChanged;
}

void CDateField::dtDate_CloseUp() {
    if (txtDate_->text().isEmpty() || changed_) {
        txtDate_->setText(ShortDate(dtDate_->Value()));
        txtDate_->setFocus();
    }
    changed_ = false;
}

void CDateField::txtDate_Validate(bool& Cancel) {
    const QString text = txtDate_->text().trimmed();
    if (text.isEmpty())
        return;
    if (const auto date = DateOf(text)) {
        const bool wasChanged = changed_;
        dtDate_->SetValue(*date);
        changed_ = wasChanged;
        txtDate_->setText(ShortDate(*date));
        return;
    }
    // Leaving the box again while the question is open asks nothing more.
    if (asking_) {
        Cancel = true;
        return;
    }
    asking_ = true;
    const int answer = forms::MsgBox(QStringLiteral("Wartość w polu '") + caption_ +
                                         QStringLiteral("' jest nieprawidłowa !. Czy chcesz anulować wprowadzoną datę ? "),
                                     forms::vbYesNo | forms::vbQuestion, forms::AppTitle());
    asking_ = false;
    if (answer == forms::vbYes)
        txtDate_->clear();
    Cancel = true;
}

void CDateField::XForm_BeforeUpdate(bool&) {
    if (!xform_ || !txtDate_ || !txtDate_->text().trimmed().isEmpty())
        return;
    try {
        const navigator::XField* field = xform_->FieldOfControl(txtDate_->objectName());
        dao::Recordset* rs = xform_->Recordset();
        if (field && rs && xform_->Mode() == navigator::xfEdit && !rs->Fields(field->FieldName).Value().isNull())
            rs->Fields(field->FieldName).SetValue(QVariant());
    } catch (...) {
        // The record form stores the emptied box as Null itself; nothing is lost here.
    }
}

void CDateField::XForm_LockControl(QWidget* ctl, bool lock) {
    if (ctl && txtDate_ && ctl->objectName() == txtDate_->objectName() && dtDate_)
        dtDate_->setEnabled(!lock);
}

// The box is left only when the focus goes to another control of its window: switching to
// another window, opening the box's context menu or a message box taking the focus is no leaving.
bool CDateField::LeavesForAnotherControl(const QFocusEvent& event) const {
    if (event.reason() == Qt::ActiveWindowFocusReason || event.reason() == Qt::PopupFocusReason ||
        event.reason() == Qt::MenuBarFocusReason)
        return false;
    const QWidget* next = QApplication::focusWidget(); // already the new one while the box hears of it
    return next && next != txtDate_ && next->window() == txtDate_->window();
}

bool CDateField::eventFilter(QObject* watched, QEvent* event) {
    // The keys of every date box open the picker's calendar, which takes no focus of its own; F4 in
    // a box of a record form stays the window's "Zamknij (F4)".
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (watched == txtDate_ && event->type() == QEvent::KeyPress && forms::DatePicker::OpensCalendar(*key) &&
        !(xform_ && key->key() == Qt::Key_F4)) {
        if (dtDate_ && dtDate_->isEnabled() && !txtDate_->isReadOnly())
            dtDate_->OpenCalendar();
        return true;
    }
    if (watched == txtDate_ && event->type() == QEvent::FocusOut &&
        LeavesForAnotherControl(*static_cast<QFocusEvent*>(event))) {
        bool cancel = false;
        txtDate_Validate(cancel);
        if (cancel)
            QTimer::singleShot(0, txtDate_, [box = txtDate_] {
                if (box)
                    box->setFocus();
            });
    }
    return QObject::eventFilter(watched, event);
}
