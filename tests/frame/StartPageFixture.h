#pragma once

#include "StartupFixture.h"

#include "deposits/frmLista.h"
#include "frame/frmMain.h"
#include "frame/modActions.h"
#include "frame/modUprawnienia.h"
#include "platform/forms/Ui.h"
#include "platform/navigator/DBCombo.h"

#include <QAction>
#include <QGroupBox>
#include <QPointer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

// The program started on the fixture database, with the employees a test adds before the start;
// the start page is the real one the main window opened.
class StartPage : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        Sql("DELETE FROM PRACOWNICY");
    }

    // Starts the program; the start page lists the employees there are now.
    void Start() {
        ASSERT_TRUE(StartUp());
        navi = window->XNavi;
        area = window->MdiArea();
    }

    frmMain& Page() {
        frmMain& page = *modActions::frmMainRef();
        navi->ShowForm(&page, QString(), true);
        return page;
    }

    // Closes the start page as the navigator does; the next use loads a fresh one.
    void ClosePage() {
        navi->CloseChildForm(&*modActions::frmMainRef());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A freshly loaded start page, as the navigator loads one after the former page was unloaded:
    // the page's reference released as the unload reports it, the former page gone. (Built here
    // directly, whether or not the program lets the page be closed.)
    void FreshPage() {
        QPointer<frmMain> former = modActions::frmMainRef().Get();
        modActions::UnloadForm(QStringLiteral("frmMain"));
        if (former) {
            QPointer<QWidget> frame = former->parentWidget();
            delete former.data();
            if (qobject_cast<QMdiSubWindow*>(frame.data()))
                delete frame.data();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(Shown("fraLogowanie")) << "a fresh page shows the log-on frame";
    }

    // Chooses a window in the window menu ("Okno"); one the menu does not offer is chosen as its
    // item was when it was offered (the window's name in the history's first place).
    void ChooseInWindowMenu(const QString& name) {
        for (QAction* item : window->mnuWindow->actions())
            if (item->property("formName").toString() == name) {
                item->trigger();
                return;
            }
        QAction former;
        former.setData(10024);
        former.setProperty("formName", name);
        navi->MenuClick(&former);
    }

    template <typename T = QWidget> T* Child(const char* name) {
        T* widget = Page().findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }

    void LogOn(const QString& password) {
        Child<QLineEdit>("txtHaslo")->setText(password);
        Child<QPushButton>("cmdZaloguj")->click();
    }

    // Chooses the employee in the list and logs on.
    void LogOn(int employee, const QString& password) {
        Child<navigator::DBCombo>("dbPracownik")->SetBoundText(QString::number(employee));
        LogOn(password);
    }

    bool Shown(const char* frame) { return !Child<QGroupBox>(frame)->isHidden(); }

    QStringList OpenWindows() const {
        QStringList names;
        for (QMdiSubWindow* sub : area->subWindowList())
            if (sub->widget() && sub->widget()->objectName() != QLatin1String("frmMain"))
                names << sub->widget()->objectName();
        return names;
    }

    navigator::XNavigator* navi = nullptr;
    QMdiArea* area = nullptr;
};
