#pragma once

#include "StartupFixture.h"

#include "deposits/frmLista.h"
#include "frame/frmMain.h"
#include "frame/modActions.h"
#include "frame/modUprawnienia.h"
#include "platform/forms/Ui.h"
#include "platform/navigator/DBCombo.h"

#include <QGroupBox>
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
