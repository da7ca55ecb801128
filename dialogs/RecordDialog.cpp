/*
 * Builds the shared shell of a record dialog. The constructor creates the navigator and its
 * toolbar. LoadRecordForm then copies the main window's navigator connection and hands the record
 * form to cDlg, and ShowDialog opens the dialog through cDlg. Navigator errors are reported under
 * OnErrorReport, and key preview goes through an application-wide event filter whose events keys_
 * sorts into press and release calls.
 */
#include "dialogs/RecordDialog.h"

#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/DaoError.h"
#include "platform/forms/KeyPresses.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolBar>

RecordDialog::RecordDialog(const QString& name, const QString& workspaceName, bool noUnload, QWidget* parent)
    : QDialog(parent), noUnload_(noUnload) {
    setObjectName(name);
    XNavi = new navigator::XNavigator(this, true);
    XNavi->setObjectName(QStringLiteral("XNavi"));
    XNavi->SetWorkspaceName(workspaceName);
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    // Never narrower than its buttons: a squeezed toolbar would hide them behind its overflow.
    Toolbar1->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    XNavi->SetToolbar(Toolbar1);
    connect(XNavi, &navigator::XNavigator::Error, this, &RecordDialog::XNavi_Error);
}

QToolBar* RecordDialog::ToolbarButtons(std::initializer_list<QPushButton*> buttons) {
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tlbButtons"));
    bar->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    for (QPushButton* button : buttons)
        bar->addWidget(button);
    return bar;
}

void RecordDialog::LoadRecordForm(navigator::XForm& form) {
    XMDIForm* main = MainModule::MDIMain;
    // With no main window or main navigator there is no connection to copy: error 91 is raised
    // under the dialog's name, and cDlg never gets the form.
    if (!main || !main->XNavi)
        throw vb::VbError(91, objectName());
    XNavi->CopyConnectionFrom(*main->XNavi);
    cDlg.SetMxFrm(&form);
}

void RecordDialog::ShowDialog(int& Mode, const QString& masterIdName, int masterID, const QString& IdName, int Id,
                              const QString& Caption, bool ReadOnly) {
    // bNoUnload is set again on every call, just before cDlg shows the dialog.
    cDlg.bNoUnload = noUnload_;
    cDlg.ShowDialog(this, Mode, masterIdName, masterID, IdName, Id, Caption, ReadOnly);
}

void RecordDialog::XNavi_Error(int /*number*/) {
    const QByteArray name = objectName().toUtf8() + ".XNavi_Error";
    // The name is kept in a QByteArray that lives to the end of the method, so constData stays
    // valid while OnErrorReport uses it.
    OnErrorReport(name.constData(), [&] {
        const QList<dao::EngineError>& errors = dao::DBEngine::Errors();
        // An empty engine error list is raised as the DAO item-not-found error inside
        // OnErrorReport, instead of reaching cDlg.Error.
        if (errors.isEmpty())
            throw dao::DaoError(dao::errItemNotFound, QStringLiteral("DAO.Errors"),
                                QStringLiteral("Nie znaleziono elementu w tej kolekcji."));
        const dao::EngineError first = errors.first();
        cDlg.Error(first.Number, first.Description);
    });
}

void RecordDialog::SetKeyPreview() {
    // The filter is on the whole application, so it sees keys before the focused control does;
    // eventFilter keeps only keys of this dialog's window.
    qApp->installEventFilter(this);
    forms::KeyPresses::Watch();
}

void RecordDialog::Form_KeyDown(QWidget* /*control*/, const QKeyEvent& /*key*/) {}

void RecordDialog::Form_KeyUp(QWidget* /*control*/, const QKeyEvent& /*key*/) {}

bool RecordDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QDialog::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    // Keys of other windows and auto-repeated keys pass untouched, so holding a key down does not
    // call Form_KeyDown again.
    if (!widget || widget->window() != this || key->isAutoRepeat())
        return QDialog::eventFilter(watched, event);
    switch (keys_.See(this, widget, *key)) {
    case forms::PreviewedKeys::Seen::Press:
        Form_KeyDown(widget, *key);
        break;
    case forms::PreviewedKeys::Seen::Release:
        Form_KeyUp(widget, *key);
        break;
    default:
        break;
    }
    // Nothing is consumed here: the control still gets the key after Form_KeyDown or Form_KeyUp.
    return QDialog::eventFilter(watched, event);
}
