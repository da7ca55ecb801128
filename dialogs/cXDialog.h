#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QDialog;
class QToolBar;

namespace navigator {
class XForm;
class XNavigator;
} // namespace navigator

// The logic every record dialog shares: opens the dialog through the main navigator in new, open or
// view mode on one record, writes the master key into a new record, trims the dialog's toolbar and
// rights to the mode, closes the dialog when the mode says so, gives Esc and F12 their meaning, and
// routes the record form's errors. The dialog owns it (its member cDlg).
class cXDialog : public QObject {
    Q_OBJECT
public:
    // Dialog modes.
    enum : int { ModeView = -1, ModeOpen = 0, ModeNew = 1 };

    cXDialog();
    ~cXDialog() override;

    // The master key value written into a new record (when above 0).
    int mMasterId = 0;
    // The id shown; after a stored addition the new record's id; -1 after a cancelled addition.
    int mId = 0;
    // When not empty, replaces the caption the record form composes.
    QString Caption;
    // Opening in edit mode with DialogAutoEdit adds a working delete button "dlg_del".
    bool AllowDelete = false;
    // Set by the caller: an existing record opens straight in edit mode; the toolbar keeps fewer buttons.
    bool DialogAutoEdit = false;
    // The mode the dialog was finally opened in.
    int mMode = 0;
    // Keeps the dialog open after a stored or cancelled record and makes Esc do nothing.
    bool bNoUnload = false;

    // Shows frm modally through the main navigator and returns when it has closed. ReadOnly refuses
    // Mode 1 (nothing shown) and turns any other Mode into -1, also for the caller.
    void ShowDialog(QDialog* frm, int& Mode, const QString& masterIdName, int masterID,
                    const QString& IdName = QString(), int Id = 0, const QString& Caption = QString(),
                    bool ReadOnly = false);

    // The dialog's record form; setting it also takes its navigator and that navigator's toolbar.
    navigator::XForm* mxFrm() const;
    void SetMxFrm(navigator::XForm* form);

    // A failure the dialog's navigator reported: the critical database errors end the program.
    void Error(int ErrNumber, const QString& Description);

    // The dialog window's key release (key preview).
    void mFrm_KeyUp(int KeyCode, int Shift);

    // The text of the critical-error message.
    static QString CriticalErrorText(const QString& description);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Reactions to the record form's events.
    void m_xfrm_FormLoad();
    void m_xfrm_ToolbarReady();
    void m_xfrm_GetCaption(QString& caption);
    void m_xfrm_BeforeEdit();
    void m_xfrm_BeforeUpdate(bool& Cancel);
    void m_xfrm_AfterNewOk();
    void m_xfrm_AfterNewCancel();
    void m_xfrm_AfterEditOk();
    void m_xfrm_AfterDel();
    void m_xfrm_Error(int ErrNumber, int& Response);
    void mFrm_Unload();

    // The record of the id is still in the source of the dialog's record form: another workstation
    // may have deleted it since the caller read it. Taken as there when that cannot be asked.
    bool RecordStored(const QString& IdName, int Id) const;
    void PrepareToolbar();
    void TrimToolbar();
    void AddDeleteButton();
    void UpdateDeleteButton();
    void UnloadDialog();
    QAction* Button(const QString& key) const;

    QString masterIdName_;
    QString idName_;
    bool readOnly_ = false;
    QPointer<QDialog> mFrm;
    QPointer<navigator::XForm> m_xfrm;
    QPointer<navigator::XNavigator> mxNavi;
    QPointer<QToolBar> toolbar_;
    const QEvent* lastKeyUp_ = nullptr;
    quint64 lastKeyUpTime_ = 0;
};
