#include "platform/navigator/XForm.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/DaoTypes.h"
#include "platform/forms/Ui.h"
#include "platform/navigator/ControlValue.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/XNavigator.h"

#include <QDateTime>

// Writing a new or edited record.
namespace navigator {

namespace {
bool SameValue(const QVariant& a, const QVariant& b) {
    const bool an = !a.isValid() || a.isNull();
    const bool bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an == bn;
    if (a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime)
        return a.toDateTime() == b.toDateTime();
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString() == b.toString();
    return a == b;
}

bool ChangedByOthers(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const vb::VbError& e) {
        return e.Number() == dao::errChangedByOthers;
    } catch (...) {
    }
    return false;
}

} // namespace

void XForm::ConfirmRecord() {
    const int mode = mode_;
    dao::Recordset* rs = Recordset();
    bool cancelled = false;
    const bool ok = Guarded([&] {
        if (mode == xfEdit) {
            bool cancel = false;
            Q_EMIT BeforeEditOk(cancel);
            if (cancel) {
                cancelled = true;
                return;
            }
        }
        const QList<QPair<const XField*, QVariant>> typed = ControlValues();
        if (mode == xfNew)
            rs->AddNew();
        else if (rs->EditMode() == dao::dbEditNone)
            rs->Edit();
        try {
            WriteFields(typed, mode == xfNew);
            // The handlers see the record as typed and may complete or refuse it; the required fields
            // are checked on what they leave.
            bool cancel = false;
            Q_EMIT BeforeUpdate(cancel);
            if (!cancel)
                WriteChangedControls(typed);
            if (!cancel && RequiredFieldsFilled())
                Q_EMIT BeforeWrite(cancel);
            else
                cancel = true;
            if (cancel) {
                rs->CancelUpdate();
                cancelled = true;
                return;
            }
            rs->Update();
        } catch (...) {
            // A record another user changed since editing began stays pending as it began, so that
            // confirming again cannot write over that change; cancelling shows the record as stored.
            if (!ChangedByOthers(std::current_exception())) {
                try {
                    if (rs->EditMode() != dao::dbEditNone)
                        rs->CancelUpdate();
                } catch (...) {
                }
            }
            throw;
        }
        if (mode == xfNew) {
            const QByteArray added = rs->LastModified();
            if (!added.isEmpty())
                rs->SetBookmark(added);
        }
    });
    if (!ok || cancelled)
        return; // the mode stays: the employee may correct the record or cancel
    SetMode(xfBrowse);
    if (mode == xfNew)
        Guarded([&] { KeepAddedRecord(); });
    rs = Recordset();
    // The record as stored: what the source joins to it (the employee who added it) and what others
    // stored in the fields this save left alone show too. Not read, it shows as written.
    try {
        if (HasCurrentRecord())
            rs->RereadCurrent();
    } catch (const vb::VbError&) {
    }
    if (mode == xfEdit)
        ShowStoredRecord();
    else
        ShowRecord();
    if (data_)
        data_->NotifyReposition();
    Q_EMIT AfterUpdate();
    if (mode == xfNew)
        Q_EMIT AfterNewOk();
    else
        Q_EMIT AfterEditOk();
}

QList<QPair<const XField*, QVariant>> XForm::ControlValues() const {
    QList<QPair<const XField*, QVariant>> values;
    for (const XField& f : xfields_)
        if (QWidget* control = Control(f.Control))
            values.append({&f, ControlValue::Read(control, f.TypeOfField)});
    return values;
}

void XForm::WriteFields(const QList<QPair<const XField*, QVariant>>& values, bool adding) {
    dao::Recordset* rs = Recordset();
    for (const auto& [field, value] : values) {
        if (field->ReadOnly)
            continue;
        dao::Field& target = rs->Fields(field->FieldName);
        if (adding ? !value.isNull() : !SameValue(target.Value(), value))
            target.SetValue(value);
    }
}

void XForm::WriteChangedControls(const QList<QPair<const XField*, QVariant>>& typed) {
    // A control a handler rewrote is written again; a field it set itself is left as it is.
    QList<QPair<const XField*, QVariant>> changed;
    const QList<QPair<const XField*, QVariant>> now = ControlValues();
    for (qsizetype i = 0; i < now.size() && i < typed.size(); ++i)
        if (!SameValue(now[i].second, typed[i].second))
            changed.append(now[i]);
    dao::Recordset* rs = Recordset();
    for (const auto& [field, value] : changed)
        if (!field->ReadOnly)
            rs->Fields(field->FieldName).SetValue(value);
}

bool XForm::RequiredFieldsFilled() {
    for (const XField& f : xfields_) {
        QWidget* control = Control(f.Control);
        if (!control || !f.IsRequired())
            continue;
        const QVariant value = Recordset()->Fields(f.FieldName).Value();
        if (!value.isNull() && value.isValid() && !value.toString().trimmed().isEmpty())
            continue;
        const MessageTexts& texts = navigator_ ? navigator_->Texts() : MessageTexts();
        forms::MsgBox(texts.Format(MessageTexts::RequiredField, f.Caption), forms::vbExclamation);
        control->setFocus();
        return false;
    }
    return true;
}

} // namespace navigator
