#include "ClientsWindow.h"
#include "StartPageFixture.h"

#include "frame/MainModule.h"
#include "platform/forms/ScreenFit.h"
#include "platform/forms/Twips.h"
#include "platform/registry/ProgramFolder.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QToolButton>

namespace {

const QString EditModeRefusal = QStringLiteral(
    "Nie możesz zakończyć pracy, ponieważ jesteś w trybie edycji danych. Naciśnij OK lub Anuluj aby zakończyć "
    "edycję danych");

// The started program with a record window over KLIENCI open, by an employee who may edit (right 2).
class MainWindowTest : public StartPage {
protected:
    // An empty employee list would end the start page's load with a report.
    void SetUp() override {
        StartPage::SetUp();
        AddEmployee(QStringLiteral("Jan Nowak"), QString(), {2});
    }

    void OpenClients() {
        Start();
        LogOn(QString());
        clients = new ClientsWindow({{QStringLiteral("txtNumer"), QStringLiteral("numer"), QStringLiteral("Numer"), 0, false, 10},
                                     {QStringLiteral("txtNazwa"), QStringLiteral("nazwa"), QStringLiteral("Nazwa"), 0, false, 10}});
        ASSERT_TRUE(navi->ShowForm(clients));
        ASSERT_EQ(navi->ActiveXForm(), clients->xfrm);
    }

    QString CurrentNumber() const {
        return clients->xfrm->Recordset()->Fields(QStringLiteral("numer")).Value().toString();
    }

    // A key pressed and let go in the window; a combination's Ctrl is let go first.
    void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyPress(target, key, modifiers);
        if (modifiers != Qt::NoModifier)
            QTest::keyRelease(target, Qt::Key_Control);
        QTest::keyRelease(target, key);
    }

    bool MainMenusEnabled() const {
        bool all = true;
        for (QAction* item : window->mnuMerwasty + window->mnuAdministracja + window->mnuMagazyn)
            all = all && item->isEnabled();
        return all;
    }

    ClientsWindow* clients = nullptr;
};

// The screen the windows fit is one of 800 x 600 while it lives.
struct ScreenOf800x600 {
    ScreenOf800x600() { forms::ScreenFit::SetArea(QRect(0, 0, 800, 600)); }
    ~ScreenOf800x600() { forms::ScreenFit::SetArea(std::nullopt); }
};

} // namespace

TEST(MaximiseRule, SmallScreensStartMaximised) {
    struct Case {
        double width, height;
        bool maximised;
    };
    for (const Case& c : {Case{800, 600, true}, Case{640, 480, true}, Case{1024, 768, false}, Case{800, 768, false},
                          Case{1024, 600, false}})
        EXPECT_EQ(XMDIForm::StartsMaximised(c.width, c.height), c.maximised) << c.width << "x" << c.height;
}

// The main window opens no larger than the screen, within it; on a large screen in its design size.
TEST(MainWindowSize, TheMainWindowOpensWithinTheScreen) {
    const QSize design(forms::TwipsToPixels(12435), forms::TwipsToPixels(9000));
    for (const QRect screen : {QRect(0, 0, 800, 600), QRect(0, 0, 1280, 1024)}) {
        SCOPED_TRACE(screen.width());
        forms::ScreenFit::SetArea(screen);
        XMDIForm window;
        const QSize room = forms::ScreenFit::Room(&window);
        EXPECT_EQ(window.size(), design.boundedTo(room));
        EXPECT_TRUE(screen.contains(window.pos()));
        EXPECT_LE(window.x() + window.width(), screen.right() + 1);
        EXPECT_LE(window.y() + window.height() + screen.height() - room.height(), screen.bottom() + 1);
    }
    forms::ScreenFit::SetArea(std::nullopt);
}

TEST_F(MainWindowTest, StartUpAppliesTheMaximiseRuleToTheScreen) {
    Start();
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(window->windowState().testFlag(Qt::WindowMaximized),
              XMDIForm::StartsMaximised(screen.width(), screen.height()));
}

// On a screen of 800 x 600 the main window starts maximised. Restored, as the window manager
// restores it at a double click on its title bar, it takes the size the program gave it for such a
// screen and keeps its whole frame on the screen, so that its title bar and its buttons can be
// reached.
TEST_F(MainWindowTest, RestoredOnASmallScreenItKeepsItsFrameOnTheScreen) {
    const QRect screen(0, 0, 800, 600);
    const QSize design(forms::TwipsToPixels(12435), forms::TwipsToPixels(9000));
    const ScreenOf800x600 small;
    ASSERT_TRUE(Load());
    // Maximised as the start-up maximises it on such a screen.
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
    WaitForLogOn(*window, 5000);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const auto describe = [this] {
        const QRect frame = window->frameGeometry();
        return std::to_string(frame.x()) + "," + std::to_string(frame.y()) + " " + std::to_string(frame.width()) +
               "x" + std::to_string(frame.height());
    };
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        window->showNormal();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !window->isMaximized(); }));
        QTest::qWait(20);
        EXPECT_EQ(window->size(), design.boundedTo(forms::ScreenFit::Room(window.get())));
        EXPECT_TRUE(screen.contains(window->frameGeometry())) << describe();
        EXPECT_GT(window->geometry().top(), screen.top()) << "the title bar above the inside";
        window->showMaximized();
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->isMaximized(); }));
        QTest::qWait(20);
    }
}

TEST_F(MainWindowTest, ClosingIsRefusedWhileARecordIsEditedWhateverTheCause) {
    OpenClients();
    for (const char* mode : {"edit", "new"}) {
        ASSERT_TRUE(clients->xfrm->Command(QString::fromLatin1(mode))) << mode;
        (*ui).Messages.clear();
        window->close();                               // the close box
        Child<QPushButton>("cmdExit")->click();        // the start page's exit button
        EXPECT_TRUE(window->isVisible()) << mode;
        EXPECT_EQ((*ui).Texts(), (QStringList{EditModeRefusal, EditModeRefusal})) << mode;
        EXPECT_EQ((*ui).Messages[0].Icon(), forms::vbExclamation);
        ASSERT_TRUE(clients->xfrm->Command(QStringLiteral("cancel")));
        MainModule::bExitNoPrompt = false;
    }
    // In browse mode the exit question follows.
    (*ui).Messages.clear();
    (*ui).MsgBoxAnswers = {forms::vbNo};
    window->close();
    EXPECT_EQ((*ui).Texts(), QStringList{QStringLiteral("Czy jesteś pewny, że chcesz wyjść z programu Velmora ?")});
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, F5ReReadsTheActiveRecordWindow) {
    OpenClients();
    ASSERT_EQ(CurrentNumber(), QStringLiteral("K/1"));
    ASSERT_TRUE(clients->xfrm->Command(QStringLiteral("next")));
    ASSERT_EQ(CurrentNumber(), QStringLiteral("K/2"));
    ASSERT_EQ(window->ActiveForm, clients);
    // Ctrl+F5 does nothing, also let go Ctrl first; plain F5 reads the records again and shows the
    // first. (The navigator's own F5 is off here, so that only the main window's acts.)
    navi->Keys().SetCode(3, 0);
    Key(clients, Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(CurrentNumber(), QStringLiteral("K/2"));
    Sql("UPDATE KLIENCI SET nazwa = 'Adamski i syn' WHERE numer = 'K/1'");
    Key(clients, Qt::Key_F5);
    EXPECT_EQ(CurrentNumber(), QStringLiteral("K/1"));
    EXPECT_EQ(clients->xfrm->Recordset()->Fields(QStringLiteral("nazwa")).Value().toString(),
              QStringLiteral("Adamski i syn"));
    EXPECT_TRUE((*ui).Messages.isEmpty()) << (*ui).Texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(MainWindowTest, TheHelpButtonWithoutARecordFormOpensTheHelpDocument) {
    Start();
    ASSERT_EQ(navi->ActiveXForm(), nullptr);
    window->findChild<QToolButton*>(QStringLiteral("cmdHelp"))->click();
    QCoreApplication::processEvents();
    EXPECT_EQ((*ui).OpenedDocuments, QStringList{registry::ProgramDir() + QStringLiteral("/merwast.pdf")});
    EXPECT_TRUE((*ui).Messages.isEmpty());
}

TEST_F(MainWindowTest, F1OnTheStartPageOpensTheHelpDocument) {
    Start();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::ShiftModifier);
    QCoreApplication::sendEvent(&Page(), &press);
    EXPECT_EQ((*ui).OpenedDocuments, QStringList{registry::ProgramDir() + QStringLiteral("/merwast.pdf")});
}

TEST_F(MainWindowTest, FourDatabaseErrorsEndTheProgramAndOthersDoNothing) {
    Start();
    window->XNavi_GlobalError(navi, 3022, QVariant());
    EXPECT_TRUE((*ui).Messages.isEmpty());
    EXPECT_FALSE(window->Ended());
    for (int number : {3028, 3040, 3049, 3343}) {
        (*ui).Messages.clear();
        window.reset();
        MainModule::ResetProgramValues();
        ASSERT_TRUE(StartUp());
        window->XNavi_GlobalError(window->XNavi, number, QVariant());
        EXPECT_EQ((*ui).Texts(), QStringList{QStringLiteral("Program kończy działanie !")}) << number;
        EXPECT_EQ((*ui).Messages[0].Icon(), forms::vbCritical);
        EXPECT_TRUE(window->Ended()) << number;
        EXPECT_FALSE(window->isVisible()) << number;
        EXPECT_TRUE(MainModule::bExitNoPrompt);
    }
}

TEST_F(MainWindowTest, ModeChangesSetBarsMenusAndButtons) {
    OpenClients();
    QAction* refresh = window->ToolbarButton(QStringLiteral("refresh"));
    ASSERT_TRUE(refresh);
    clients->xfrm->Command(QStringLiteral("edit"));
    EXPECT_FALSE(window->picBar->isEnabled());
    EXPECT_FALSE(window->cmdClose->isEnabled());
    EXPECT_FALSE(refresh->isEnabled());
    for (QAction* item : window->mnuMerwasty + window->mnuAdministracja + window->mnuMagazyn)
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    clients->xfrm->Command(QStringLiteral("cancel"));
    EXPECT_TRUE(window->picBar->isEnabled());
    EXPECT_TRUE(window->cmdClose->isEnabled());
    EXPECT_TRUE(refresh->isEnabled());
    EXPECT_TRUE(MainMenusEnabled());

    // The short list counts as browsing for the bar and the close button, not for the menus.
    window->XNavi_AfterModeChanged(navigator::xfShort);
    EXPECT_TRUE(window->picBar->isEnabled());
    EXPECT_TRUE(window->cmdClose->isEnabled());
    EXPECT_FALSE(refresh->isEnabled());
    EXPECT_FALSE(MainMenusEnabled());

    // Without a record form only the refresh button changes.
    navi->CloseChildForm(clients);
    window->XNavi_AfterModeChanged(navigator::xfBrowse);
    EXPECT_FALSE(refresh->isEnabled());
    EXPECT_FALSE(MainMenusEnabled());
    EXPECT_TRUE((*ui).Messages.isEmpty()) << (*ui).Texts().join(QLatin1Char('|')).toStdString();
}
