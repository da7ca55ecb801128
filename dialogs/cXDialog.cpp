#include "dialogs/cXDialog.h"

#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/StoredRecord.h"
#include "frame/XMDIForm.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/KeyPresses.h"
#include "platform/forms/Ui.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/FilterCondition.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XFormMode.h"
#include "platform/navigator/XNavigator.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QToolBar>

cXDialog::cXDialog() = default;

cXDialog::~cXDialog() {
    if (qApp)
        qApp->removeEventFilter(this);
}

void cXDialog::ShowDialog(QDialog* frm, int& Mode, const QString& masterIdName, int masterID, const QString& IdName,
                          int Id, const QString& Caption, bool ReadOnly) {
    readOnly_ = ReadOnly;
    if (ReadOnly) {
        if (Mode == ModeNew)
            return;
        Mode = ModeView;
    }
    // An existing record deleted elsewhere opens no empty dialog: the caller reads its list again.
    if (Mode != ModeNew && Id > 0 && !RecordStored(IdName, Id)) {
        StoredRecord::TellDeleted();
        return;
    }
    QString command;
    if (Mode == ModeNew)
        command = QStringLiteral("new");
    else if (Mode == ModeOpen && DialogAutoEdit)
        command = QStringLiteral("edit");
    mMode = Mode;
    idName_ = IdName;
    mId = Id;
    masterIdName_ = masterIdName;
    mMasterId = masterID;
    this->Caption = Caption;

    if (mFrm != frm) {
        if (mFrm) {
            mFrm->removeEventFilter(this);
            disconnect(mFrm, nullptr, this, nullptr);
        }
        mFrm = frm;
        if (mFrm) {
            mFrm->installEventFilter(this);
            qApp->installEventFilter(this);
            forms::KeyPresses::Watch();
            connect(mFrm, &QDialog::finished, this, &cXDialog::mFrm_Unload);
        }
    }

    const QString filter = Id > 0 ? IdName + QStringLiteral(" = ") + QString::number(Id) : QString();
    XMDIForm* main = MainModule::MDIMain;
    if (!main || !main->XNavi)
        throw vb::VbError(91, QStringLiteral("cXDialog"));
    main->XNavi->ShowForm(frm, filter, true, QString(), command, 1, QStringLiteral("xDialog"));
}

bool cXDialog::RecordStored(const QString& IdName, int Id) const {
    navigator::Data* data = m_xfrm ? m_xfrm->Data() : nullptr;
    const QString source = data ? data->RecordSource().trimmed() : QString();
    if (source.isEmpty() || IdName.isEmpty() || !MainModule::dbMain)
        return true;
    const bool statement = source.startsWith(QLatin1Char('(')) || source.contains(QLatin1Char(' '));
    bool stored = true;
    OnErrorResumeNext([&] {
        stored = StoredRecord::IsStored(*MainModule::dbMain,
                                        statement ? QLatin1Char('(') + source + QLatin1Char(')')
                                                  : navigator::FilterCondition::Identifier(source),
                                        IdName, Id);
    });
    return stored;
}

navigator::XForm* cXDialog::mxFrm() const { return m_xfrm; }

void cXDialog::SetMxFrm(navigator::XForm* form) {
    if (m_xfrm)
        disconnect(m_xfrm, nullptr, this, nullptr);
    m_xfrm = form;
    mxNavi = form ? form->XNavigator() : nullptr;
    toolbar_ = mxNavi ? mxNavi->Toolbar() : nullptr;
    if (!form)
        return;
    using navigator::XForm;
    connect(form, &XForm::FormLoad, this, &cXDialog::m_xfrm_FormLoad);
    connect(form, &XForm::ToolbarReady, this, &cXDialog::m_xfrm_ToolbarReady);
    connect(form, &XForm::GetCaption, this, &cXDialog::m_xfrm_GetCaption);
    connect(form, &XForm::BeforeEdit, this, &cXDialog::m_xfrm_BeforeEdit);
    connect(form, &XForm::BeforeUpdate, this, &cXDialog::m_xfrm_BeforeUpdate);
    connect(form, &XForm::AfterNewOk, this, &cXDialog::m_xfrm_AfterNewOk);
    connect(form, &XForm::AfterNewCancel, this, &cXDialog::m_xfrm_AfterNewCancel);
    // A cancelled edit closes the dialog as a stored one does.
    connect(form, &XForm::AfterEditOk, this, &cXDialog::m_xfrm_AfterEditOk);
    connect(form, &XForm::AfterEditCancel, this, &cXDialog::m_xfrm_AfterEditOk);
    connect(form, &XForm::AfterDel, this, &cXDialog::m_xfrm_AfterDel);
    // A record another user deleted while it was edited is gone as one deleted here is.
    connect(form, &XForm::RecordDeletedElsewhere, this, &cXDialog::m_xfrm_AfterDel);
    connect(form, &XForm::Error, this, &cXDialog::m_xfrm_Error);
    connect(form, &XForm::AfterModeChanged, this, &cXDialog::UpdateDeleteButton);
}

QString cXDialog::CriticalErrorText(const QString& description) {
    return QStringLiteral("Uwaga - wystąpił następujący, krytyczny błąd systemu : ") + description +
           QStringLiteral("\r\n\r\nProgram kończy działanie !");
}

void cXDialog::Error(int ErrNumber, const QString& Description) {
    if (ErrNumber != 3028 && ErrNumber != 3040 && ErrNumber != 3049 && ErrNumber != 3343)
        return;
    OnErrorResumeNext([&] { forms::MsgBox(CriticalErrorText(Description), forms::vbCritical); });
    OnErrorResumeNext([&] { UnloadDialog(); });
    // The end steps roll back open transactions and close the connections; nothing of the caller runs after.
    OnErrorResumeNext([&] { forms::EndProgram(1); });
}

void cXDialog::mFrm_KeyUp(int KeyCode, int /*Shift*/) {
    if (!m_xfrm)
        return;
    const int mode = m_xfrm->Mode();
    if (KeyCode == forms::vbKeyEscape && mode == navigator::xfBrowse) {
        if (!bNoUnload)
            UnloadDialog();
    } else if (KeyCode == forms::vbKeyF12 && (mode == navigator::xfNew || mode == navigator::xfEdit)) {
        if (mxNavi)
            mxNavi->Command(QStringLiteral("ok"));
    }
}

bool cXDialog::eventFilter(QObject* watched, QEvent* event) {
    if (!mFrm || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Esc belongs to the wrapper: the dialog's own Esc would close it whatever the mode.
    if (watched == mFrm && event->type() == QEvent::KeyPress && key->key() == Qt::Key_Escape)
        return true;
    // Key preview: the release of a key typed in any control of the dialog, before the control sees it.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != mFrm || key->isAutoRepeat())
        return QObject::eventFilter(watched, event);
    // A key runs one action: a key whose press the navigator served (F12 "ok", Esc "cancel") does
    // nothing more on its release. This filter sees a press before the navigator does.
    if (event->type() == QEvent::KeyPress && mxNavi)
        mxNavi->ForgetServedKey();
    // A propagated event passes here once for every widget up to the dialog: it counts once.
    if (event->type() == QEvent::KeyRelease && !(event == lastKeyUp_ && key->timestamp() == lastKeyUpTime_)) {
        lastKeyUp_ = event;
        lastKeyUpTime_ = key->timestamp();
        if (mxNavi && mxNavi->ServedKey() == key->key()) {
            mxNavi->ForgetServedKey();
            return QObject::eventFilter(watched, event);
        }
        // A key that went down in another window (a pick list its press closed) does nothing here.
        const forms::VbKey vb = forms::KeyPresses::KeyUp(*key, mFrm);
        OnErrorReport("cXDialog.mFrm_KeyUp", [&] { mFrm_KeyUp(vb.KeyCode, vb.Shift); });
    }
    return QObject::eventFilter(watched, event);
}

void cXDialog::UnloadDialog() {
    if (mFrm)
        mFrm->done(QDialog::Rejected);
}

void cXDialog::mFrm_Unload() {
    if (m_xfrm)
        disconnect(m_xfrm, nullptr, this, nullptr);
    m_xfrm = nullptr;
    mxNavi = nullptr;
    toolbar_ = nullptr;
}
