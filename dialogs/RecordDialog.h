#pragma once

#include "dialogs/cXDialog.h"
#include "platform/forms/PreviewedKeys.h"

#include <QDialog>
#include <QString>
#include <initializer_list>

class QKeyEvent;
class QPushButton;
class QToolBar;

namespace navigator {
class XForm;
class XNavigator;
} // namespace navigator

// What every record dialog does the same way: its own navigator with its toolbar, the wrapper cDlg,
// the load step that connects the navigator and binds the record form, the navigator's error
// handler and ShowDialog.
class RecordDialog : public QDialog {
    Q_OBJECT
public:
    cXDialog cDlg;
    // The dialog's own navigator and its toolbar.
    navigator::XNavigator* XNavi;
    QToolBar* Toolbar1;

    // Sets cDlg.bNoUnload as the dialog keeps it and opens the dialog through cDlg.
    void ShowDialog(int& Mode, const QString& masterIdName, int masterID, const QString& IdName = QString(),
                    int Id = 0, const QString& Caption = QString(), bool ReadOnly = false);

    // The navigator's failure: the engine's first error goes to cDlg.Error.
    void XNavi_Error(int number);

protected:
    // name: the window's name; workspaceName: the navigator's own workspace; noUnload: what ShowDialog
    // gives cDlg.bNoUnload.
    RecordDialog(const QString& name, const QString& workspaceName, bool noUnload, QWidget* parent = nullptr);

    // The load step: the main navigator's database path, workgroup file, user and password, in this
    // order, then the record form to cDlg.
    void LoadRecordForm(navigator::XForm& form);

    // A bar beside the navigator's toolbar, holding the buttons the dialog puts on its toolbar: a bar
    // of their own, since the wrapper trims the navigator's by the places of its buttons. Being on a
    // toolbar, they never take the focus.
    QToolBar* ToolbarButtons(std::initializer_list<QPushButton*> buttons);

    // Key preview: from now on every key press and release in a control of the dialog reaches
    // Form_KeyDown or Form_KeyUp first, once, before the control sees it. A key whose press the
    // control took (a grid confirming its row on F12) or the navigator served there does nothing
    // more on its release: one press, one action.
    void SetKeyPreview();
    virtual void Form_KeyDown(QWidget* control, const QKeyEvent& key);
    virtual void Form_KeyUp(QWidget* control, const QKeyEvent& key);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool noUnload_;
    forms::PreviewedKeys keys_;
};
