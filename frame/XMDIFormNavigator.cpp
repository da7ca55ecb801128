/*
 * Handles the navigator's events for the MDI frame. It hands out child windows by name and tracks
 * the active child and its record form. It keeps the Close button, the picture bar, the window
 * menu and the refresh and printer buttons in line with that form's mode. It ends the program on
 * listed global errors, and it drives refresh and help. Each handler runs inside OnErrorReport or
 * OnErrorResumeNext, and separate guards split steps that should not stop one another.
 */
#include "frame/XMDIForm.h"

#include "calendar/frmTerminy.h"
#include "deposits/frmKlient.h"
#include "deposits/frmLista.h"
#include "deposits/frmPrzedmioty.h"
#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/frmFirma.h"
#include "frame/frmMain.h"
#include "frame/frmPracownik.h"
#include "frame/modActions.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Ui.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>

// The list always starts with the frame itself, followed by the widget of each sub-window.
// Sub-windows with no widget are left out.
void XMDIForm::XNavi_GetForms(QList<QWidget*>& forms) {
    OnErrorReport("XMDIForm.XNavi_GetForms", [&] {
        forms.clear();
        forms << this;
        for (QMdiSubWindow* child : mdiArea_->subWindowList())
            if (child->widget())
                forms << child->widget();
    });
}

// Names are compared case-insensitively. For an unknown or refused name, or after the program has
// ended, form is left as the caller passed it.
void XMDIForm::XNavi_GetForm(const QString& name, QWidget*& form) {
    OnErrorReport("XMDIForm.XNavi_GetForm", [&] {
        // A program ending at its start (an upgraded database) shows no window, the start page
        // included: it would only report the connection the ending never opened.
        if (ended_)
            return;
        // No window the logged-on employee may not open is made (the rights gate).
        if (!modActions::MayOpenWindow(name))
            return;
        // The calendar is not handed out by name; the dispatcher opens it through its reference.
        auto is = [&](const char* known) { return name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0; };
        if (is("frmFirma"))
            form = &*modActions::frmFirmaRef();
        else if (is("frmKlient"))
            form = &*modActions::frmKlientRef();
        else if (is("frmMain"))
            form = &*modActions::frmMainRef();
        else if (is("frmLista"))
            form = &*modActions::frmListaRef();
        else if (is("frmPrzedmioty"))
            form = &*modActions::frmPrzedmiotyRef();
        else if (is("frmPracownik"))
            form = &*modActions::frmPracownikRef();
    });
}

// Only the current active child carries this frame's event filter. The filter moves from the old
// widget to the new one, and a repeated call for the same widget does nothing.
void XMDIForm::TrackActiveForm(QWidget* form) {
    if (ActiveForm == form)
        return;
    if (ActiveForm)
        ActiveForm->removeEventFilter(this);
    ActiveForm = form;
    if (ActiveForm)
        ActiveForm->installEventFilter(this);
}

// Close is enabled only while the active record form is browsing. Refresh also needs the tracked
// XForm to have a data field. Printer is greyed whenever a child is active.
void XMDIForm::XNavi_ActivateForm() {
    OnErrorReport("XMDIForm.XNavi_ActivateForm", [&] {
        QMdiSubWindow* active = mdiArea_->activeSubWindow();
        TrackActiveForm(active ? active->widget() : nullptr);
        QAction* refresh = ToolbarButton(QStringLiteral("refresh"));
        if (navigator::XForm* form = XNavi->ActiveXForm()) {
            cmdClose->setEnabled(form->Mode() == navigator::xfBrowse);
            if (refresh)
                refresh->setEnabled(XForm && !XForm->DataField().isEmpty());
        } else {
            cmdClose->setEnabled(false);
            if (refresh)
                refresh->setEnabled(false);
        }
        if (ActiveForm)
            if (QAction* printer = ToolbarButton(QStringLiteral("printer")))
                printer->setEnabled(false);
        XNavi->Arrange();
    });
}

void XMDIForm::XNavi_ActivateXForm() {
    OnErrorReport("XMDIForm.XNavi_ActivateXForm", [&] {
        // Signals from the previous record form are cut first, so an inactive form's mode changes
        // no longer toggle Close and re-activation does not stack connections.
        if (XForm)
            disconnect(XForm, nullptr, this, nullptr);
        XForm = XNavi->ActiveXForm();
        if (XForm) {
            connect(XForm, &navigator::XForm::ModeChanging, this, [this] { cmdClose->setEnabled(false); });
            connect(XForm, &navigator::XForm::ModeChanged, this, [this] { cmdClose->setEnabled(true); });
            connect(XForm, &navigator::XForm::Error, this, &XMDIForm::XForm_Error);
        }
        cmdClose->setEnabled(XForm != nullptr);
    });
    // Whatever made it the active one, the bars, menus and buttons show its record form's mode: a
    // window come back with a record being edited keeps "Zamknij" grey.
    if (XForm)
        XNavi_AfterModeChanged(XForm->Mode());
}

// The early return inside the first lambda cannot leave this method, so carryOn carries it out:
// with no active record form, only refresh is greyed and nothing else changes. For example, mode
// xfEdit greys the picture bar and Close, greys window items whose data is 10022 or more, hides
// the menu and greys refresh.
void XMDIForm::XNavi_AfterModeChanged(int mode) {
    QAction* refresh = ToolbarButton(QStringLiteral("refresh"));
    bool carryOn = false;
    OnErrorReport("XMDIForm.XNavi_AfterModeChanged", [&] {
        if (!XNavi->ActiveXForm()) {
            if (refresh)
                refresh->setEnabled(false);
            return;
        }
        picBar->setEnabled(mode == navigator::xfBrowse || mode == navigator::xfShort);
        cmdClose->setEnabled(picBar->isEnabled());
        carryOn = true;
    });
    if (!carryOn)
        return;
    OnErrorResumeNext([&] {
        for (QAction* item : mnuWindow->actions())
            if (item->data().toInt() >= 10022)
                item->setEnabled(mode == navigator::xfBrowse);
    });
    OnErrorResumeNext([&] { MenuVisible(mode == navigator::xfBrowse); });
    OnErrorResumeNext([&] {
        if (refresh)
            refresh->setEnabled(XForm && !XForm->DataField().isEmpty() && mode == navigator::xfBrowse);
    });
}

// An unsaved new or edited record is cancelled before its window closes. Cancel is never set, so
// the close goes ahead.
void XMDIForm::XNavi_BeforeCloseForm(QWidget* /*form*/, bool& /*Cancel*/) {
    OnErrorReport("XMDIForm.XNavi_BeforeCloseForm", [&] {
        if (navigator::XForm* form = XNavi->ActiveXForm())
            if (form->Mode() == navigator::xfNew || form->Mode() == navigator::xfEdit)
                XNavi->Command(QStringLiteral("cancel"));
    });
}

void XMDIForm::XNavi_AfterUnloadForm(const QString& name) { modActions::UnloadForm(name); }

void XMDIForm::XNavi_GlobalError(QObject* /*source*/, int number, const QVariant& /*extra*/) {
    OnErrorReport("XMDIForm.XNavi_GlobalError", [&] {
        // Only these four numbers end the program, without the exit prompt. Any other number is
        // ignored here.
        if (number == 3028 || number == 3040 || number == 3049 || number == 3343) {
            forms::MsgBox(QStringLiteral("Program kończy działanie !"), forms::vbCritical);
            MainModule::bExitNoPrompt = true;
            EndProgram();
        }
    });
}

void XMDIForm::ActiveForm_KeyUp(int KeyCode, int Shift) {
    OnErrorReport("XMDIForm.ActiveForm_KeyUp", [&] {
        // Only F5 with no modifier refreshes, and only when a record form is tracked.
        if (KeyCode == forms::vbKeyF5 && Shift == 0 && XForm)
            XForm->Refresh();
    });
}

// Only the refresh button acts. For example, a data field holding a non-number or null makes toInt
// fail, so key falls back to 0.
void XMDIForm::Toolbar1_ButtonClick(QAction* button) {
    navigator::XForm* form = nullptr;
    OnErrorReport("XMDIForm.Toolbar1_ButtonClick", [&] {
        if (button->objectName().compare(QLatin1String("refresh"), Qt::CaseInsensitive) == 0)
            form = XNavi->ActiveXForm();
    });
    if (!form)
        return;
    int key = 0;
    OnErrorResumeNext([&] { ReFillDBCombo(form); });
    OnErrorResumeNext([&] {
        bool ok = false;
        key = form->Recordset()->Fields(form->DataField()).Value().toInt(&ok);
        if (!ok)
            key = 0;
    });
    // Read again, the form stands on the record worked on (none found: the first) and shows it.
    OnErrorResumeNext([&] { form->RefreshAt(key); });
}

// Each field's control that is a DBCombo with a Tag naming a Data control in the same window gets
// its source re-read and its list refilled. The text bound before is put back, so the chosen entry
// survives. Control names containing '(' are skipped.
void XMDIForm::ReFillDBCombo(navigator::XForm* form) {
    OnErrorReport("XMDIForm.ReFillDBCombo", [&] {
        QWidget* window = form->FormWindow();
        for (const navigator::XField& field : form->XFields()) {
            if (field.Control.contains(QLatin1Char('(')))
                continue;
            auto* combo = window->findChild<navigator::DBCombo*>(field.Control);
            if (!combo || combo->Tag().isEmpty())
                continue;
            auto* data = window->findChild<navigator::Data*>(combo->Tag());
            if (!data)
                continue;
            const QString bound = combo->BoundText();
            data->Refresh();
            combo->ReFill();
            combo->SetBoundText(bound);
        }
    });
}

void XMDIForm::cmdClose_Click() {
    // Closes the active child window through the navigator.
    OnErrorResumeNext([&] { XNavi->CloseChildForm(); });
}

// Focus goes to the active record form's window, or to frmMain when there is none. An F1 press is
// then posted to it, so that window's own key handling runs once the event loop reaches it.
void XMDIForm::cmdHelp_Click() {
    QWidget* target = nullptr;
    OnErrorResumeNext([&] {
        if (navigator::XForm* form = XNavi->ActiveXForm())
            target = form->FormWindow();
        else
            target = XNavi->FormByName(QStringLiteral("frmMain"));
        if (target)
            target->setFocus();
    });
    OnErrorResumeNext([&] {
        if (target)
            QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier));
    });
}
