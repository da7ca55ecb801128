#include "frame/XMDIForm.h"

#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/frmSplash.h"
#include "frame/modActions.h"
#include "platform/vb/VbError.h"
#include "schema/modAktualizacje.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>

void XMDIForm::XNavi_ParentLoad() {
    // From the start of the run, before the start page shows: every child window the navigator
    // shows, offers or hands out by name, and every command of a record form that changes data,
    // passes the dispatcher's rights gate (none is held before a log-on).
    XNavi->SetFormGate([](const QString& name, QWidget* form) {
        return form ? modActions::AdmitWindow(form) : modActions::MayOpenWindow(name);
    });
    XNavi->SetCommandGate(&modActions::MayRunCommand);
    // A failing step, the schema check included, ends the handler: nothing after it is done.
    OnErrorReport("XMDIForm.XNavi_ParentLoad", [&] {
        if (!SchemaFits()) {
            EndProgram();
            return;
        }
        if (QLabel* first = StatusPanel(1))
            first->setText(QString());
        CompleteToolbar();
        CopyToHiddenToolbar();
        if (splash_)
            splash_->close();
        MainModule::dbMain = XNavi->DatabasePtr();
        MainModule::wsMain = XNavi->WorkspacePtr();
        AddStatusPanel(QStringLiteral("Wersja"), MainModule::VersionText(MainModule::App));
        MainModule::bExitNoPrompt = false;
        MainModule::LoadCompanySettings(*MainModule::dbMain);
    });
}

void XMDIForm::CompleteToolbar() {
    auto addButton = [&](const QString& key, const QIcon& picture, const QString& toolTip) {
        auto* button = new QAction(picture, QString(), Toolbar1);
        button->setObjectName(key);
        button->setToolTip(toolTip);
        button->setEnabled(false);
        Toolbar1->addAction(button);
        return button;
    };

    Toolbar1->addSeparator();
    addButton(QStringLiteral("refresh"), ToolBarImages.value(QStringLiteral("refresh")),
              QStringLiteral("Odświeżanie danych"));

    // The navigator's delete button gives way to one the grid lists drive, at position 7.
    QAction* oldDelete = ToolbarButton(QStringLiteral("del"));
    if (!oldDelete)
        throw vb::VbError(35601, QStringLiteral("Toolbar1"));
    const QIcon picture = oldDelete->icon();
    Toolbar1->removeAction(oldDelete);
    delete oldDelete;
    auto* newDelete = new QAction(picture, QString(), Toolbar1);
    newDelete->setObjectName(QStringLiteral("del"));
    newDelete->setToolTip(QStringLiteral("Usuń"));
    newDelete->setEnabled(false);
    const QList<QAction*> buttons = Toolbar1->actions();
    if (buttons.size() >= 7)
        Toolbar1->insertAction(buttons[6], newDelete);
    else
        Toolbar1->addAction(newDelete);

    QAction* edit = ToolbarButton(QStringLiteral("edit"));
    if (!edit)
        throw vb::VbError(35601, QStringLiteral("Toolbar1"));
    edit->setIcon(ToolBarImages.value(QStringLiteral("edit")));

    Toolbar1->addSeparator();
    addButton(QStringLiteral("printer"), ToolBarImages.value(QStringLiteral("printer")), QStringLiteral("Drukuj..."));
}

void XMDIForm::CopyToHiddenToolbar() {
    const QList<QAction*> buttons = Toolbar1->actions();
    QAction* ok = ToolbarButton(QStringLiteral("ok"));
    if (!ok)
        throw vb::VbError(35601, QStringLiteral("Toolbar1"));
    for (qsizetype i = buttons.indexOf(ok); i < buttons.size(); ++i) {
        QAction* original = buttons[i];
        QAction* copy = original->isSeparator() ? tlbHide->addSeparator()
                                                : tlbHide->addAction(original->icon(), original->text());
        copy->setObjectName(original->objectName());
        copy->setToolTip(original->toolTip());
        copy->setVisible(original->isVisible());
        copy->setEnabled(false);
    }
}

bool XMDIForm::SchemaFits() {
    return modAktualizacje::CheckDBVersion(XNavi->DatabasePtr(), XNavi->WorkspacePtr());
}
