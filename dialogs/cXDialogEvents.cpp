/*
 * Reacts to the events of the dialog's record form that SetMxFrm connects. On load it moves the
 * navigator's delete button and disables adding, and when the toolbar is ready it hides buttons by
 * mode. Before an edit it may add a working delete button, and before a new record is stored it
 * writes the master key. After a stored, cancelled or deleted record it closes the dialog, and it
 * sends the form's errors to the main window. Every toolbar button is looked up by object name in
 * toolbar_, so the reactions rely on the names the navigator gives its actions.
 */
#include "dialogs/cXDialog.h"

#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "frame/basCommonNavigator.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/DaoError.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"

#include <QAction>
#include <QDialog>
#include <QToolBar>

// The platform raises these events outside any guard of the caller, so each reaction reports its own
// failure instead of letting it reach the event loop.

QAction* cXDialog::Button(const QString& key) const {
    // Without a toolbar there is nothing to find; otherwise the first action whose object name
    // matches is returned, or null.
    if (!toolbar_)
        return nullptr;
    for (QAction* button : toolbar_->actions())
        if (button->objectName() == key)
            return button;
    return nullptr;
}

void cXDialog::m_xfrm_FormLoad() {
    OnErrorReport("cXDialog.m_xfrm_FormLoad", [&] {
        // Runs before the navigator texts are set, so the replacement "del" button is already in
        // place when they are applied.
        PrepareToolbar();
        if (mxNavi)
            basCommon::SetupNavigatorTexts(*mxNavi);
        // After the navigator texts: they give the buttons the navigator's own pictures.
        XMDIForm* main = MainModule::MDIMain;
        if (QAction* edit = Button(QStringLiteral("edit")); edit && main)
            edit->setIcon(main->ToolBarImages.value(QStringLiteral("edit")));
        // Only a dialog opened in new mode may add records.
        if (mMode != ModeNew)
            m_xfrm->SetAllowAddNew(false);
    });
}

// The navigator's "del" button gives way to a disabled one a place further right.
void cXDialog::PrepareToolbar() {
    // Example: with actions [a, del, b, c], index is 1. After the removal the list is [a, b, c],
    // value(2) is c, and the new button goes before c, giving [a, b, del, c]; past the end value
    // gives null and insertAction appends.
    QAction* old = Button(QStringLiteral("del"));
    if (!toolbar_ || !old)
        return;
    const QIcon image = old->icon();
    const int index = static_cast<int>(toolbar_->actions().indexOf(old));
    toolbar_->removeAction(old);
    // The replacement has no connections, so while it stays disabled the navigator's delete cannot
    // run from this position.
    delete old;
    auto* del = new QAction(image, QStringLiteral("Usuń"), toolbar_);
    del->setObjectName(QStringLiteral("del"));
    del->setToolTip(QStringLiteral("Usuń"));
    del->setEnabled(false);
    const QList<QAction*> buttons = toolbar_->actions();
    toolbar_->insertAction(buttons.value(index + 1, nullptr), del);
}

void cXDialog::m_xfrm_ToolbarReady() {
    OnErrorReport("cXDialog.m_xfrm_ToolbarReady", [&] { TrimToolbar(); });
}

void cXDialog::TrimToolbar() {
    if (toolbar_) {
        const QList<QAction*> buttons = toolbar_->actions();
        // Example: in view mode with 10 buttons, first is 8 and positions 8 to 10 (indices 7 to 9)
        // are hidden; a new record, or an open one with DialogAutoEdit, keeps the first four.
        const int first = mMode == ModeView || (mMode != ModeNew && !DialogAutoEdit) ? 8 : 5;
        for (int i = first; i <= buttons.size(); ++i)
            buttons[i - 1]->setVisible(false);
        // Without DialogAutoEdit the fifth button (index 4) is hidden as well, in every mode.
        if (!DialogAutoEdit && buttons.size() >= 5)
            buttons[4]->setVisible(false);
    }
    // Read-only also withdraws the form's rights, so a hidden button's command cannot be reached
    // another way.
    if (readOnly_ && m_xfrm) {
        m_xfrm->SetAllowAddNew(false);
        m_xfrm->SetAllowDelete(false);
        m_xfrm->SetAllowEdit(false);
    }
}

void cXDialog::m_xfrm_GetCaption(QString& caption) {
    // An empty Caption leaves the caption the record form composed.
    if (!Caption.isEmpty())
        caption = Caption;
}

void cXDialog::m_xfrm_BeforeEdit() {
    // Only an existing record opened for auto edit gets the extra button; a failure to add it is
    // ignored.
    if (mMode == ModeOpen && DialogAutoEdit && AllowDelete)
        OnErrorResumeNext([&] { AddDeleteButton(); });
}

// The navigator's delete of the shown record, usable whenever the navigator's own would be.
void cXDialog::AddDeleteButton() {
    // The name check keeps repeated edits from adding a second button.
    if (!toolbar_ || Button(QStringLiteral("dlg_del")))
        return;
    auto* del = new QAction(navigator::ActionTable::PictureIcon(119), QStringLiteral("Usuń"), toolbar_);
    del->setObjectName(QStringLiteral("dlg_del"));
    del->setToolTip(QStringLiteral("Usuń"));
    toolbar_->addAction(del);
    connect(del, &QAction::triggered, this, [this] {
        OnErrorReport("cXDialog.dlg_del_Click", [&] {
            if (mxNavi)
                mxNavi->Command(QStringLiteral("del"));
        });
    });
    // Its enabled state follows the navigator's own "del" command, here and after each mode
    // change.
    UpdateDeleteButton();
}

void cXDialog::UpdateDeleteButton() {
    if (QAction* del = Button(QStringLiteral("dlg_del")))
        del->setEnabled(mxNavi && mxNavi->CommandEnabled(QStringLiteral("del")));
}

void cXDialog::m_xfrm_BeforeUpdate(bool& Cancel) {
    // Only new records with a positive master id are touched.
    if (mMode != ModeNew || mMasterId <= 0)
        return;
    // A record that would lose its master is not stored.
    if (!OnErrorReport("cXDialog.m_xfrm_BeforeUpdate",
                       [&] { m_xfrm->Recordset()->Fields(masterIdName_).SetValue(mMasterId); }))
        Cancel = true;
}

void cXDialog::m_xfrm_AfterNewOk() {
    OnErrorReport("cXDialog.m_xfrm_AfterNewOk", [&] {
        dao::Recordset* rs = m_xfrm->Recordset();
        // LastModified points at the record just added, so the bookmark moves there before its id
        // is read into mId.
        rs->SetBookmark(rs->LastModified());
        mId = rs->Fields(idName_).Value().toInt();
        if (!bNoUnload && mMode != ModeView)
            UnloadDialog();
    });
}

void cXDialog::m_xfrm_AfterNewCancel() {
    if (bNoUnload)
        return;
    if (mMode != ModeView)
        UnloadDialog();
    // Set after the close request, so the caller sees -1 once the modal dialog returns.
    mId = -1;
}

void cXDialog::m_xfrm_AfterEditOk() {
    if (!bNoUnload && mMode != ModeView)
        UnloadDialog();
}

void cXDialog::m_xfrm_AfterDel() {
    // A deletion closes the dialog even with bNoUnload; only view mode keeps it open.
    if (mMode != ModeView)
        UnloadDialog();
}

void cXDialog::m_xfrm_Error(int ErrNumber, int& Response) {
    OnErrorReport("cXDialog.m_xfrm_Error", [&] {
        const QList<dao::EngineError>& errors = dao::DBEngine::Errors();
        // An update-without-edit as the first engine error is answered with Response 0 and no
        // message.
        if (!errors.isEmpty() && errors.first().Number == dao::errUpdateWithoutEdit) {
            Response = 0;
            return;
        }
        XMDIForm* main = MainModule::MDIMain;
        if (!main)
            return;
        // The caption is lent to the main window only for the length of its handler.
        main->XFormCaption = m_xfrm ? m_xfrm->Caption() : QString();
        main->XForm_Error(ErrNumber, Response);
        main->XFormCaption.clear();
    });
}
