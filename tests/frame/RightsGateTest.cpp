// The rights gate: every way a window opens checks the logged-on employee's rights as the action
// dispatcher does, and a log-on on a fresh start page replaces the former employee's wholly.
#include "StartPageFixture.h"

#include "deposits/frmKlient.h"
#include "frame/frmFirma.h"
#include "frame/frmPracownik.h"
#include "grid/CJanus.h"
#include "platform/navigator/XNavigator.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>

namespace {

// The windows the dispatcher opens that the window menu can offer again, by action and name.
struct DispatcherWindow {
    const char* action;
    const char* name;
};
constexpr DispatcherWindow Windows[] = {{"klienci", "frmKlient"},
                                        {"lista", "frmLista"},
                                        {"przedmioty", "frmPrzedmioty"},
                                        {"firma", "frmFirma"},
                                        {"pracownicy", "frmPracownik"}};

class RightsGate : public StartPage {
protected:
    void SetUp() override {
        StartPage::SetUp();
        admin = AddEmployee(QStringLiteral("Admin"), QString(), {1, 2, 3, 4});
    }

    // Logs the employee on on a fresh page; the windows the log-on closed are gone.
    void LogOnFresh(int employee) {
        FreshPage();
        LogOn(employee, QString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The windows the window menu offers, by name.
    QStringList Offered() const {
        QStringList names;
        for (QAction* item : window->mnuWindow->actions())
            if (const QString name = item->property("formName").toString(); !name.isEmpty())
                names << name;
        return names;
    }

    void CloseWindow(const QString& name) {
        for (QMdiSubWindow* sub : area->subWindowList())
            if (sub->widget() && sub->widget()->objectName() == name)
                navi->CloseChildForm(sub->widget());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    int admin = 0;
};

// After each window was opened and closed by the administrator, the next employee's window menu
// offers and opens only what their rights allow, as the dispatcher would open it: the warehouse
// employee's list in warehouse mode. A window refused is not handed out by name either.
TEST_F(RightsGate, TheWindowMenuOffersAndOpensNothingBeyondTheRights) {
    struct Case {
        const char* employee;
        QList<int> rights;
        QStringList allowed;
        bool warehouse;
    };
    const QList<Case> cases = {
        {"Magazyn1", {4}, {QStringLiteral("frmLista")}, true},
        {"Obsługa",
         {2, 3},
         {QStringLiteral("frmKlient"), QStringLiteral("frmLista"), QStringLiteral("frmPrzedmioty")},
         false},
        {"Kierownik", {1}, {QStringLiteral("frmFirma"), QStringLiteral("frmPracownik")}, false},
    };
    QList<int> ids;
    for (const Case& c : cases)
        ids << AddEmployee(QString::fromUtf8(c.employee), QString(), c.rights);
    Start();
    LogOn(admin, QString());
    for (int i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        for (const DispatcherWindow& w : Windows) {
            const QString name = QString::fromLatin1(w.name);
            const bool allowed = c.allowed.contains(name);
            SCOPED_TRACE(std::string(c.employee) + " / " + w.name);
            LogOnFresh(admin);
            modActions::DoAction(QString::fromLatin1(w.action));
            ASSERT_TRUE(OpenWindows().contains(name));
            CloseWindow(name);
            ASSERT_FALSE(OpenWindows().contains(name));

            LogOnFresh(ids[i]);
            EXPECT_EQ(Offered().contains(name), allowed);
            ChooseInWindowMenu(name);
            EXPECT_EQ(OpenWindows(), allowed ? QStringList{name} : QStringList());
            if (allowed && name == QLatin1String("frmLista")) {
                ASSERT_TRUE(modActions::frmListaRef().Get());
                EXPECT_EQ(modActions::frmListaRef()->OgraniczoneUprawnienia, c.warehouse);
                QAction* release = modActions::frmListaRef()->Janus()->ToolbarButton(QStringLiteral("odbior"));
                EXPECT_EQ(release->isEnabled(), !c.warehouse);
            }
            // Handed out by name, by the navigator and by the main window, only within the rights.
            EXPECT_EQ(navi->FormByName(name) != nullptr, allowed);
            QWidget* byName = nullptr;
            window->XNavi_GetForm(name, byName);
            EXPECT_EQ(byName != nullptr, allowed);
            EXPECT_EQ(OpenWindows(), allowed ? QStringList{name} : QStringList());
            CloseWindow(name);
        }
    }
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
}

// A window object of a window the employee may not open, however it was got, is not shown.
TEST_F(RightsGate, AWindowTheEmployeeMayNotOpenIsNotShownWhateverHandsItOver) {
    const int warehouse = AddEmployee(QStringLiteral("Magazyn1"), QString(), {4});
    Start();
    LogOn(warehouse, QString());
    for (QWidget* form : std::initializer_list<QWidget*>{new frmPracownik, new frmFirma, new frmKlient}) {
        SCOPED_TRACE(form->objectName().toStdString());
        EXPECT_FALSE(navi->ShowForm(form, QString(), true));
        EXPECT_FALSE(form->isVisible());
        delete form;
    }
    EXPECT_TRUE(OpenWindows().isEmpty());
    // The deposit list handed over as it is opens as the dispatcher opens it for this employee.
    auto* list = new frmLista;
    ASSERT_FALSE(list->OgraniczoneUprawnienia);
    ASSERT_TRUE(navi->ShowForm(list, QString(), true));
    EXPECT_TRUE(list->OgraniczoneUprawnienia);
    EXPECT_EQ(OpenWindows(), QStringList{QStringLiteral("frmLista")});
    navi->CloseChildForm(list);
}

// The staff window's related window "Obslugiwani Klienci" (the client window, right 2) is not
// offered to an administrator without right 2, and shows nothing when asked for.
TEST_F(RightsGate, ARelatedWindowFollowsTheRightsOfItsWindow) {
    const int boss = AddEmployee(QStringLiteral("Kierownik"), QString(), {1});
    Sql(QStringLiteral("INSERT INTO KLIENCI (numer, nazwa, NIP, pracownik_id) VALUES ('K-9', 'Cichy', '9', %1)")
            .arg(boss));
    Start();
    LogOn(boss, QString());
    modActions::DoAction(QStringLiteral("pracownicy"));
    frmPracownik* staff = modActions::frmPracownikRef().Get();
    ASSERT_TRUE(staff);
    navigator::XForm* xfrm = staff->xfrmPracownik();
    xfrm->FindText(QStringLiteral("pracownik_id=%1").arg(boss));
    QAction* item = window->mnuRecPopup->findChild<QAction*>(QStringLiteral("related_frmKlient"));
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->isEnabled());
    item->trigger();
    EXPECT_FALSE(navi->ShowRelated(xfrm, 0));
    QStringList offered;
    const auto previous = navigator::XNavigator::PopupMenu();
    navigator::XNavigator::PopupMenu() = [&](QMenu& menu, const QPoint&) {
        for (QAction* a : menu.actions())
            if (a->isEnabled()) {
                offered << a->text();
                a->trigger();
            }
    };
    navi->PopupRelated(xfrm, QPoint());
    navigator::XNavigator::PopupMenu() = previous;
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_EQ(OpenWindows(), QStringList{QStringLiteral("frmPracownik")});
    EXPECT_FALSE(modActions::frmKlientRef().Get());
}

// Ctrl+F6 and Ctrl+Shift+F6 pass over a window the employee may not have, and the window menu
// does not offer it, however it came to be open.
TEST_F(RightsGate, NextAndPreviousWindowPassOverAWindowBeyondTheRights) {
    const int clerk = AddEmployee(QStringLiteral("Obsługa"), QString(), {2});
    Start();
    LogOn(clerk, QString());
    modActions::DoAction(QStringLiteral("klienci"));
    // Put in the area past every gate, as no path of the program can.
    auto* settings = new frmFirma;
    area->addSubWindow(settings)->show();
    navi->ShowForm(&*modActions::frmKlientRef());
    ASSERT_EQ(OpenWindows().size(), 2);
    EXPECT_FALSE(Offered().contains(QStringLiteral("frmFirma")));
    QStringList active;
    for (const char* command :
         {"nextwindow", "nextwindow", "nextwindow", "prevwindow", "prevwindow", "prevwindow"}) {
        navi->Command(QString::fromLatin1(command));
        active << (navi->ActiveForm() ? navi->ActiveForm()->objectName() : QString());
    }
    EXPECT_FALSE(active.contains(QStringLiteral("frmFirma"))) << active.join(u',').toStdString();
    EXPECT_FALSE(Offered().contains(QStringLiteral("frmFirma")));
    delete settings->parentWidget();
}

// A log-on on a fresh start page replaces the former employee's rights, windows, menus, groups
// and status bar name wholly: nothing of the former employee stays usable.
TEST_F(RightsGate, ASecondLogOnOnAFreshPageLeavesNothingOfTheFormerEmployee) {
    const int warehouse = AddEmployee(QStringLiteral("Magazyn1"), QString(), {4});
    Start();
    LogOn(admin, QString());
    for (const char* action : {"pracownicy", "klienci", "lista"})
        modActions::DoAction(QString::fromLatin1(action));
    ASSERT_EQ(OpenWindows().size(), 3);

    LogOnFresh(warehouse);
    EXPECT_TRUE(OpenWindows().isEmpty()) << OpenWindows().join(u',').toStdString();
    // Of the former employee's windows the window menu offers only the one this employee may open.
    EXPECT_EQ(Offered(), (QStringList{QStringLiteral("frmMain"), QStringLiteral("frmLista")}));
    EXPECT_EQ(window->StatusPanel(1)->text(), QStringLiteral("Magazyn1"));
    EXPECT_FALSE(window->mnuAdministracjaMain->menuAction()->isVisible());
    EXPECT_FALSE(window->mnuMerwastyMain->menuAction()->isVisible());
    EXPECT_TRUE(window->mnuMagazynMain->menuAction()->isVisible());
    EXPECT_FALSE(navi->AllowEdit());
    EXPECT_TRUE(Shown("fraMagazyn"));
    EXPECT_FALSE(Shown("fraAdmin"));
    EXPECT_FALSE(Shown("fraObsluga"));
    // The former employee's menu items and their shortcuts open nothing.
    for (QAction* item : window->mnuMerwasty + window->mnuAdministracja)
        item->trigger();
    for (const QKeyCombination key : {Qt::CTRL | Qt::Key_U, Qt::CTRL | Qt::Key_K, Qt::CTRL | Qt::Key_D})
        QTest::keyClick(window.get(), key.key(), key.keyboardModifiers());
    EXPECT_TRUE(OpenWindows().isEmpty()) << OpenWindows().join(u',').toStdString();
    for (const char* command : {"edit", "new", "del"})
        EXPECT_FALSE(navi->Command(QString::fromLatin1(command))) << command;
    // The new employee's own action opens their window, as the dispatcher opens it for them.
    window->mnuMagazyn[0]->trigger();
    EXPECT_EQ(OpenWindows(), QStringList{QStringLiteral("frmLista")});
    EXPECT_TRUE(modActions::frmListaRef()->OgraniczoneUprawnienia);
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
}

} // namespace
