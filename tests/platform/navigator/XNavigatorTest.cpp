/*
 * Drives a main window's navigator through its calls, signals, menus, toolbar and keys, and checks
 * what each step leaves in widgets, signals and recorded calls. Each test starts from the
 * NavigatorFixture state: `main` with its XNavi, its edit, record and window menus, a toolbar and
 * an MDI `area`, the recorded `logons`, the scripted `ui` and the client table `klienci`. Most
 * tests first open a client window with OpenClients. ShowForm, Command and CloseChildForm then
 * move the active window, its record and its mode. Results are read back through ActiveForm,
 * ActiveXForm, the recordset and the window's text boxes.
 */
#include "NavigatorFixture.h"

#include "platform/forms/Ui.h"
#include "platform/navigator/FormHold.h"

#include <QApplication>
#include <QTest>

using navigator::XNavigator;

namespace {

using XNavigatorTest = NavigatorFixture;

TEST_F(XNavigatorTest, LogsOnAndRaisesParentLoadThenShowsTheStartForm) {
    int parentLoads = 0;
    // Inside ParentLoad the database and workspace must already be set, so the signal can only
    // come after a successful logon.
    QObject::connect(main->XNavi, &XNavigator::ParentLoad, main.get(), [&] {
        ++parentLoads;
        EXPECT_NE(main->XNavi->Database(), nullptr);
        EXPECT_NE(main->XNavi->Workspace(), nullptr);
    });
    QStringList asked;
    // GetForm asks the host for a window by name, and the handler fills the form reference it is
    // passed. The test records each name asked so that it can check only the start form is
    // requested.
    QObject::connect(main->XNavi, &XNavigator::GetForm, main.get(), [&](const QString& name, QWidget*& form) {
        asked << name;
        form = new ClientWindow(QStringLiteral("frmMain"));
    });
    main->XNavi->SetStartForm(QStringLiteral("frmMain"));
    main->XNavi->SetAutoLogin(true);
    main->show();
    // QTRY_COMPARE waits with the event loop running, because the auto logon may happen after show
    // returns rather than inside it.
    QTRY_COMPARE(parentLoads, 1);
    ASSERT_EQ(logons.size(), 1);
    EXPECT_EQ(logons[0].DatabaseName, "/data/merwast.mdb");
    EXPECT_EQ(logons[0].UserName, "QZVAdmin");
    EXPECT_EQ(logons[0].Password, "tajne-haslo-42");
    EXPECT_EQ(asked, QStringList{"frmMain"});
    ASSERT_NE(main->XNavi->ActiveForm(), nullptr);
    EXPECT_EQ(main->XNavi->ActiveForm()->objectName(), "frmMain");
}

TEST_F(XNavigatorTest, FailedLogonRaisesGlobalErrorWithoutShowingThePassword) {
    // Setting failLogon makes the fixture's logon fail with this message text.
    failLogon = QStringLiteral("Nieprawidłowa nazwa konta lub hasło.");
    QList<int> numbers;
    int parentLoads = 0;
    QObject::connect(main->XNavi, &XNavigator::GlobalError, main.get(),
                     [&](QObject*, int number, const QVariant&) { numbers << number; });
    QObject::connect(main->XNavi, &XNavigator::ParentLoad, main.get(), [&] { ++parentLoads; });
    // A failed Logon returns false, raises GlobalError with 3029 and does not raise ParentLoad.
    EXPECT_FALSE(main->XNavi->Logon());
    EXPECT_EQ(numbers, QList<int>{3029});
    EXPECT_EQ(parentLoads, 0);
    ASSERT_EQ(ui->Messages.size(), 1);
    EXPECT_EQ(ui->Messages[0].Icon(), forms::vbCritical);
    // One critical message is shown, and its text must not repeat the password the fixture logs on
    // with.
    EXPECT_FALSE(ui->Messages[0].Text.contains("tajne-haslo-42"));
}

TEST_F(XNavigatorTest, FillsTheEditRecordAndWindowMenus) {
    OpenClients();
    QStringList edit;
    for (QAction* a : main->editMenu->actions())
        edit << a->data().toString();
    EXPECT_EQ(edit, QStringList({"new", "edit", "ok", "cancel", "del", "filter", "find"}));
    QStringList record;
    // Separators in the record menu carry no command key, so they are skipped before comparing.
    for (QAction* a : main->recordMenu->actions())
        if (!a->isSeparator())
            record << a->data().toString();
    EXPECT_EQ(record, QStringList({"short", "first", "prev", "next", "last"}));

    // SetMessageText replaces captions by message number. As the checks below show, text 14 lands
    // on a record menu item and text 78 on the first window menu item.
    main->XNavi->SetMessageText(14, QStringLiteral("&Lista...\tF6"));
    main->XNavi->SetMessageText(78, QStringLiteral("Poprzednie okno"));
    QStringList captions;
    for (QAction* a : main->recordMenu->actions())
        captions << a->text();
    EXPECT_TRUE(captions.contains("&Lista...\tF6"));
    const QList<QAction*> windows = main->windowMenu->actions();
    ASSERT_GE(windows.size(), 4);
    EXPECT_EQ(windows[0]->data().toInt(), 10022);
    EXPECT_TRUE(windows[0]->text().startsWith("Poprzednie okno"));
    // The last window menu item is the open client window's entry, holding 10024 and the window's
    // name in its formName property.
    EXPECT_EQ(windows.last()->data().toInt(), 10024);
    EXPECT_EQ(windows.last()->property("formName").toString(), "frmKlient");

    // A menu item runs its command through MenuClick.
    QAction* next = nullptr;
    for (QAction* a : main->recordMenu->actions())
        if (a->data().toString() == "next")
            next = a;
    // Triggering the menu action runs the "next" command, which moves the client form from its
    // first record to K/2.
    next->trigger();
    EXPECT_EQ(main->XNavi->ActiveXForm()->Recordset()->Fields("numer").Value().toString(), "K/2");
}

TEST_F(XNavigatorTest, WindowMenuItemsFollowTheMode) {
    OpenClients();
    main->XNavi->Command("edit");
    for (QAction* a : main->windowMenu->actions()) {
        // Window menu items holding 10022 and above are disabled while a record is being edited
        // and enabled again after cancel.
        if (a->data().toInt() >= 10022) {
            EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
        }
    }
    main->XNavi->Command("cancel");
    for (QAction* a : main->windowMenu->actions()) {
        if (a->data().toInt() >= 10022) {
            EXPECT_TRUE(a->isEnabled());
        }
    }
}

TEST_F(XNavigatorTest, ToolbarButtonsCarryTheKeysAndFollowTheActionTable) {
    OpenClients();
    for (const char* key : {"edit", "del", "ok", "new", "cancel"})
        EXPECT_NE(main->toolbar->findChild<QAction*>(QString::fromLatin1(key)), nullptr) << key;
    // SetActionPicture changes the entry in the action table. SetActionShown(false) both hides and
    // disables the matching toolbar button.
    main->XNavi->SetActionPicture("edit", 113);
    main->XNavi->SetActionShown("del", false);
    QAction* del = main->toolbar->findChild<QAction*>("del");
    EXPECT_FALSE(del->isVisible());
    EXPECT_FALSE(del->isEnabled());
    EXPECT_EQ(main->XNavi->Actions().Find("edit")->Picture, 113);
    // ActionKey matches keys without regard to letter case and gives 0 for an unknown key.
    // SetActionPicture, by contrast, throws VbError for an unknown key.
    EXPECT_EQ(main->XNavi->ActionKey("EDIT"), 113);
    EXPECT_EQ(main->XNavi->ActionKey("nosuch"), 0);
    EXPECT_THROW(main->XNavi->SetActionPicture("nosuch", 1), vb::VbError);

    // The host's own buttons (a refresh button added later) are not the navigator's.
    QAction* refresh = main->toolbar->addAction(QStringLiteral("Odświeżanie danych"));
    refresh->setObjectName("refresh");
    refresh->setEnabled(false);
    // Only the navigator's own buttons have their state refreshed by a command, so the host's
    // disabled button stays disabled.
    main->XNavi->Command("next");
    EXPECT_FALSE(refresh->isEnabled());

    main->toolbar->findChild<QAction*>("edit")->trigger();
    // The edit button's command puts the form in mode 3, the editing mode other tests check for.
    EXPECT_EQ(main->XNavi->Mode(), 3);
}

TEST_F(XNavigatorTest, ActivationEventsAndFormByName) {
    int activateForm = 0;
    int activateXForm = 0;
    QObject::connect(main->XNavi, &XNavigator::ActivateForm, main.get(), [&] { ++activateForm; });
    QObject::connect(main->XNavi, &XNavigator::ActivateXForm, main.get(), [&] { ++activateXForm; });
    ClientWindow* first = OpenClients();
    EXPECT_EQ(activateForm, 1);
    EXPECT_EQ(activateXForm, 1);
    EXPECT_EQ(main->XNavi->ActiveXForm(), first->xfrm);
    EXPECT_EQ(main->XNavi->XForm(), first->xfrm);
    // FormByName matches names without regard to letter case.
    EXPECT_EQ(main->XNavi->FormByName("FRMKLIENT"), first);

    // GetForms lets the host add windows outside the MDI area to the search, so the main window
    // itself can be found by its name.
    QObject::connect(main->XNavi, &XNavigator::GetForms, main.get(),
                     [&](QList<QWidget*>& forms) { forms << main.get(); });
    EXPECT_EQ(main->XNavi->FormByName("XMDIForm"), main.get());
    EXPECT_EQ(main->XNavi->FormByName("frmTerminy"), nullptr);

    auto* second = new ClientWindow(QStringLiteral("frmLista"));
    main->XNavi->ShowForm(second);
    EXPECT_EQ(main->XNavi->ActiveForm(), second);
    // History lists window names with the most recently shown first.
    EXPECT_EQ(main->XNavi->History(), QStringList({"frmLista", "frmKlient"}));
}

TEST_F(XNavigatorTest, ShowFormWithAFindTextPositionsTheWindow) {
    main->XNavi->Logon();
    auto* w = new ClientWindow;
    // The last argument is a find condition: the window opens positioned on the first record that
    // matches it, here K/3.
    main->XNavi->ShowForm(w, QString(), true, QStringLiteral("klient_id=3"));
    EXPECT_EQ(w->txtNumer->text(), "K/3");
    // No match: the window stays on its record and its recordset tells the caller so.
    auto* missing = new ClientWindow(QStringLiteral("frmMissing"));
    main->XNavi->ShowForm(missing, QString(), true, QStringLiteral("klient_id=999"));
    ASSERT_EQ(main->XNavi->XForm(), missing->xfrm);
    EXPECT_TRUE(main->XNavi->XForm()->Recordset()->NoMatch());
    EXPECT_EQ(missing->txtNumer->text(), "K/1");
    auto* filtered = new ClientWindow(QStringLiteral("frmFiltered"));
    // A second argument narrows the recordset itself: one row remains and it is shown.
    main->XNavi->ShowForm(filtered, QStringLiteral("klient_id = 2"), true);
    EXPECT_EQ(filtered->xfrm->Recordset()->RecordCount(), 1);
    EXPECT_EQ(filtered->txtNumer->text(), "K/2");
}

TEST_F(XNavigatorTest, ClosingAWindowRaisesItsEventsAndDropsAPendingRecord) {
    ClientWindow* w = OpenClients();
    QStringList events;
    QObject::connect(main->XNavi, &XNavigator::BeforeCloseForm, main.get(), [&](QWidget* form, bool&) {
        events << "BeforeCloseForm:" + form->objectName();
        // Modes 1 and 3 mean a record is pending, so the handler cancels it before the window
        // goes. Because of that, the changed name is not written and Writes stays 0.
        if (main->XNavi->ActiveXForm() && (main->XNavi->ActiveXForm()->Mode() == 1 || main->XNavi->ActiveXForm()->Mode() == 3))
            main->XNavi->Command("cancel");
    });
    QObject::connect(main->XNavi, &XNavigator::CloseForm, main.get(),
                     [&](QWidget* form) { events << "CloseForm:" + form->objectName(); });
    QObject::connect(main->XNavi, &XNavigator::AfterUnloadForm, main.get(),
                     [&](const QString& name) { events << "AfterUnloadForm:" + name; });
    main->XNavi->Command("edit");
    w->txtNazwa->setText("Nie zapisze się");
    main->XNavi->CloseChildForm();
    // The three close events come in this order for the closing window.
    EXPECT_EQ(events, QStringList({"BeforeCloseForm:frmKlient", "CloseForm:frmKlient", "AfterUnloadForm:frmKlient"}));
    EXPECT_EQ(klienci->Writes, 0);
    // With its only window closed, the navigator has no active form and no active record form.
    EXPECT_EQ(main->XNavi->ActiveForm(), nullptr);
    EXPECT_EQ(main->XNavi->ActiveXForm(), nullptr);
}

TEST_F(XNavigatorTest, BeforeCloseFormMayKeepTheWindow) {
    ClientWindow* w = OpenClients();
    // Setting Cancel in BeforeCloseForm keeps the window open and active.
    QObject::connect(main->XNavi, &XNavigator::BeforeCloseForm, main.get(), [](QWidget*, bool& Cancel) { Cancel = true; });
    main->XNavi->CloseChildForm(w);
    EXPECT_EQ(main->XNavi->ActiveForm(), w);
    EXPECT_EQ(main->area->subWindowList().size(), 1);
}

// The key table on the main window: each key drives its command on the active record form.
TEST_F(XNavigatorTest, MainKeyTableDrivesTheCommands) {
    ClientWindow* w = OpenClients();
    // Each step gives a key with its modifiers, the record number expected in txtNumer afterwards
    // and the form's mode after the key.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* numer; // record shown afterwards
        int mode;
        bool inWindow = false; // sent to the window itself, not to a text box, which keeps Ctrl+X
    } steps[] = {
        {Qt::Key_End, Qt::ControlModifier, "K/3", 0},  {Qt::Key_Home, Qt::ControlModifier, "K/1", 0},
        {Qt::Key_Right, Qt::ControlModifier, "K/2", 0}, {Qt::Key_Left, Qt::ControlModifier, "K/1", 0},
        {Qt::Key_F10, Qt::NoModifier, "K/1", 3},        {Qt::Key_Escape, Qt::NoModifier, "K/1", 0},
        {Qt::Key_F3, Qt::NoModifier, "", 2},            {Qt::Key_Escape, Qt::NoModifier, "K/1", 0},
        {Qt::Key_X, Qt::ControlModifier, "K/1", 5, true}, {Qt::Key_X, Qt::ControlModifier, "K/1", 0, true},
        {Qt::Key_X, Qt::ControlModifier, "K/1", 0},
    };
    // F3 gives mode 2 and clears the number box, and Escape returns to mode 0 on K/1. Ctrl+X
    // toggles mode 5 when sent to the window and changes nothing in a text box.
    for (const auto& step : steps) {
        QTest::keyClick(step.inWindow ? static_cast<QWidget*>(w) : w->txtNazwa, step.key, step.modifiers);
        EXPECT_EQ(w->txtNumer->text(), step.numer) << step.key;
        EXPECT_EQ(w->xfrm->Mode(), step.mode) << step.key;
    }
    // F10 starts editing and F12 saves, so the typed name reaches row 0 of the table and the form
    // returns to mode 0.
    QTest::keyClick(w->txtNazwa, Qt::Key_F10);
    w->txtNazwa->setText("Adamczyk");
    QTest::keyClick(w->txtNazwa, Qt::Key_F12);
    EXPECT_EQ(w->xfrm->Mode(), 0);
    EXPECT_EQ(klienci->Value(0, "nazwa").toString(), "Adamczyk");

    // Ctrl+Delete asks a question; answered Yes, one of the three rows is removed.
    ui->MsgBoxAnswers = {forms::vbYes};
    QTest::keyClick(w->txtNazwa, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(klienci->Rows.size(), 2);

    QTest::keyClick(w->txtNazwa, Qt::Key_F4);
    EXPECT_EQ(main->XNavi->ActiveForm(), nullptr) << "F4 closes the active window";
}

TEST_F(XNavigatorTest, KeysOfAnotherWindowAreNotTheNavigators) {
    ClientWindow* w = OpenClients();
    QWidget other;
    auto* edit = new QLineEdit(&other);
    // The F10 key goes to a widget outside the navigator's windows, so the client form stays in
    // mode 0.
    QTest::keyClick(edit, Qt::Key_F10);
    EXPECT_EQ(w->xfrm->Mode(), 0);
}

TEST_F(XNavigatorTest, CtrlF6SwitchesWindows) {
    OpenClients();
    auto* second = new ClientWindow(QStringLiteral("frmLista"));
    main->XNavi->ShowForm(second);
    main->show();
    QApplication::setActiveWindow(main.get());
    // With two child windows open, the window switching commands are enabled.
    ASSERT_TRUE(main->XNavi->CommandEnabled("nextwindow"));
    main->XNavi->Command("prevwindow");
    // QTRY_COMPARE waits because activating the other MDI child goes through the event loop.
    QTRY_COMPARE(main->XNavi->ActiveForm()->objectName(), QStringLiteral("frmKlient"));
}

} // namespace

namespace {

// A window a program-wide reference holds survives its closing and shows its records again.
TEST_F(XNavigatorTest, AHeldWindowIsKeptAndShownAgain) {
    QPointer<ClientWindow> held = OpenClients();
    // HoldForm keeps the window alive after it is closed, while the unheld window is deleted.
    navigator::HoldForm(held, true);
    QPointer<ClientWindow> other = new ClientWindow(QStringLiteral("frmInny"));
    main->XNavi->ShowForm(other);
    // This command acts on the unheld window, which is active now, so the held window stays on its
    // first record.
    main->XNavi->Command("next");
    QStringList unloaded;
    QObject::connect(main->XNavi, &XNavigator::AfterUnloadForm, main.get(),
                     [&](const QString& name) { unloaded << name; });
    main->XNavi->CloseChildForm(held);
    main->XNavi->CloseChildForm(other);
    // Delivering the deferred deletes here lets the QPointer checks see which closed window was
    // actually destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(unloaded, QStringList({"frmKlient", "frmInny"}));
    EXPECT_FALSE(other) << "no reference holds it";
    ASSERT_TRUE(held);
    EXPECT_TRUE(main->area->subWindowList().isEmpty());
    EXPECT_FALSE(held->xfrm->IsLoaded());

    // Showing the held window again reloads it and starts it on its first record, K/1. The next
    // command then moves it to K/2.
    ASSERT_TRUE(main->XNavi->ShowForm(held));
    EXPECT_EQ(main->XNavi->ActiveForm(), held.data());
    EXPECT_TRUE(held->xfrm->IsLoaded());
    EXPECT_EQ(held->txtNumer->text(), "K/1");
    main->XNavi->Command("next");
    EXPECT_EQ(held->txtNumer->text(), "K/2");
}

} // namespace

namespace {

// The window menu names the windows by their captions, also a window that has been closed.
TEST_F(XNavigatorTest, TheWindowMenuShowsCaptions) {
    ClientWindow* clients = OpenClients();
    auto* list = new ClientWindow(QStringLiteral("frmLista"));
    list->setWindowTitle(QStringLiteral("Lista umów"));
    main->XNavi->ShowForm(list);
    main->XNavi->CloseChildForm(clients);
    QStringList captions;
    // Items holding 10024 and above are the numbered window entries. The last shown window is &1,
    // and the closed client window keeps second place under its caption.
    for (QAction* item : main->windowMenu->actions())
        if (item->data().toInt() >= 10024)
            captions << item->text();
    EXPECT_EQ(captions, QStringList({"&1 Lista umów", "&2 Klient"}));
}

// New child windows cascade from the top left corner, one title bar apart.
TEST_F(XNavigatorTest, ChildWindowsCascadeFromTheTopLeft) {
    main->resize(1000, 800);
    main->show();
    ASSERT_TRUE(main->XNavi->Logon());
    QList<QPoint> places;
    for (const char* name : {"frmA", "frmB", "frmC"}) {
        auto* w = new ClientWindow(QString::fromLatin1(name));
        main->XNavi->ShowForm(w);
        // Each child's position is that of its MDI sub-window frame, which is the child's parent
        // widget.
        places << w->parentWidget()->pos();
    }
    ASSERT_EQ(places.size(), 3);
    EXPECT_EQ(places[0], QPoint(0, 0));
    // The step is read from the second window rather than fixed, because the title bar height
    // depends on the style. The third window must then sit at twice that step on both axes.
    const int step = places[1].x();
    EXPECT_GT(step, 0);
    EXPECT_EQ(places[1], QPoint(step, step));
    EXPECT_EQ(places[2], QPoint(2 * step, 2 * step));
}

} // namespace
