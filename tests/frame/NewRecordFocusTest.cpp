// A record window going to a new record, by the toolbar's "Nowy", by the keys of its menu (Alt+E,
// N) or by a click on its menu item, has the focus in its first box, wherever the focus was: in the
// rights list just saved, in another box. What is typed then is stored where it was typed. Keys and
// the mouse go through the window system.
#include "StartPageFixture.h"

#include "frame/XMDIForm.h"
#include "frame/frmPracownik.h"
#include "grid/modJanus.h"
#include "platform/gridex/GridEX.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XFormMode.h"
#include "platform/navigator/XNavigator.h"
#include "schema/EmployeePassword.h"
#include "support/FileDialogs.h"
#include "support/GridCheckBox.h"
#include "support/Keyboard.h"
#include "support/Mouse.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <functional>

using namespace testsupport;

namespace {

enum class NewBy { Toolbar, MenuKeys, MenuClick };

std::string Name(const QWidget* w) { return w ? w->objectName().toStdString() : "none"; }

class NewRecordFocus : public StartPage {
protected:
    void SetUp() override {
        StartPage::SetUp();
        modJanus::Reset(); // the lists' common connection belongs to this test's database
        admin = AddEmployee(QStringLiteral("Admin"), QString(), {1, 2, 3, 4});
        Start();
        LogOn(admin, QString());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override {
        StartPage::TearDown();
        modJanus::Reset();
    }

    // The window opened afresh by its action, active.
    QWidget* OpenAfresh(const char* action) {
        if (QMdiSubWindow* sub = area->activeSubWindow(); sub && sub->widget() && !IsStartPage(sub->widget())) {
            navi->CloseChildForm(sub->widget());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        modActions::DoAction(QString::fromLatin1(action));
        QMdiSubWindow* sub = area->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }

    static bool IsStartPage(const QWidget* form) { return form->objectName() == QLatin1String("frmMain"); }

    static void Click(QWidget* widget, const QPoint& at) {
        mouse::Down(widget, at);
        mouse::Up(widget, at);
    }

    static void Click(QWidget* widget) { Click(widget, widget->rect().center()); }

    // "new" as the person chooses it.
    void New(NewBy by) {
        switch (by) {
        case NewBy::Toolbar:
            for (QAction* button : window->Toolbar1->actions())
                if (button->objectName() == QLatin1String("new"))
                    Click(window->Toolbar1->widgetForAction(button));
            break;
        case NewBy::MenuKeys:
            keyboard::Chord({Qt::Key_Alt}, Qt::Key_E, QStringLiteral("e"));
            ASSERT_TRUE(QTest::qWaitFor([this] { return window->mnuEditPopup->isVisible(); }));
            keyboard::Press(Qt::Key_N, QStringLiteral("n"));
            break;
        case NewBy::MenuClick: {
            QMenuBar* bar = window->menuBar();
            Click(bar, bar->actionGeometry(window->mnuEditPopup->menuAction()).center());
            QMenu* menu = WaitForPopupMenu();
            ASSERT_EQ(menu, window->mnuEditPopup);
            for (QAction* item : menu->actions())
                if (item->data().toString() == QLatin1String("new"))
                    Click(menu, menu->actionGeometry(item).center());
            break;
        }
        }
        ASSERT_TRUE(QTest::qWaitFor([this] { return navi->Mode() == navigator::xfNew; }, 1000));
    }

    int admin = 0;
};

struct Way {
    const char* name;
    NewBy by;
};
const Way Ways[] = {{"toolbar", NewBy::Toolbar}, {"menu keys", NewBy::MenuKeys}, {"menu click", NewBy::MenuClick}};

} // namespace

// The staff window: after the rights were saved from the rights list, or with the focus in the
// password box, "new", a name, Tab, a password, F12: the employee is stored with both as typed.
TEST_F(NewRecordFocus, ANewEmployeeIsTypedFromTheIdentifierBox) {
    int n = 0;
    const std::pair<const char*, std::function<void(frmPracownik&)>> before[] = {
        {"the rights list saved",
         [](frmPracownik& form) {
             keyboard::Press(Qt::Key_F10);
             ASSERT_EQ(form.xfrmPracownik()->Mode(), navigator::xfEdit);
             gridex::GridEX& rights = *form.jgPrawa();
             const int column = rights.Columns().Item(QStringLiteral("wartosc")).Index();
             Click(rights.Table().viewport(), CheckBoxRect(rights, 2, column).center());
             ASSERT_EQ(QApplication::focusWidget(), &rights.Table());
             keyboard::Press(Qt::Key_F12);
             ASSERT_EQ(form.xfrmPracownik()->Mode(), navigator::xfBrowse);
         }},
        {"the password box", [](frmPracownik& form) { Click(form.findChild<QLineEdit*>(QStringLiteral("txtHaslo"))); }},
    };
    for (const auto& [focused, focus] : before)
        for (const Way& way : Ways) {
            SCOPED_TRACE(std::string(focused) + ", " + way.name);
            auto* form = qobject_cast<frmPracownik*>(OpenAfresh("pracownicy"));
            ASSERT_TRUE(form);
            focus(*form);
            ASSERT_NE(Name(QApplication::focusWidget()), "txtIdentyfikator");
            New(way.by);
            EXPECT_EQ(Name(QApplication::focusWidget()), "txtIdentyfikator");

            const QString name = QStringLiteral("Anna Serwisantka %1").arg(++n);
            keyboard::Type(name);
            keyboard::Press(Qt::Key_Tab);
            keyboard::Type(QStringLiteral("ser2"));
            keyboard::Press(Qt::Key_F12);
            EXPECT_EQ(form->xfrmPracownik()->Mode(), navigator::xfBrowse);
            EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
            ui->Messages.clear();
            const QString stored =
                Scalar(QStringLiteral("SELECT haslo FROM PRACOWNICY WHERE dane = '%1'").arg(name)).toString();
            EXPECT_TRUE(VerifyEmployeePassword(QStringLiteral("ser2"), stored)) << stored.isEmpty();
        }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM PRACOWNICY")).toInt(), 1 + n);
}

// The clients window: with the focus in a box lower down or in the note, "new" puts it in the
// client's number.
TEST_F(NewRecordFocus, ANewClientIsTypedFromTheNumberBox) {
    for (const char* focused : {"txtMiasto", "txtNotatka"})
        for (const Way& way : Ways) {
            SCOPED_TRACE(std::string(focused) + ", " + way.name);
            QWidget* form = OpenAfresh("klienci");
            ASSERT_TRUE(form);
            Click(form->findChild<QWidget*>(QString::fromLatin1(focused)));
            ASSERT_EQ(Name(QApplication::focusWidget()), focused);
            New(way.by);
            EXPECT_EQ(Name(QApplication::focusWidget()), "txtNumer");
            navi->Command(QStringLiteral("cancel"));
        }
}
