// The grid's hotkeys, the shared context menu, the row opening and the pick-dialog choice.

#include "JanusFixture.h"

#include "filters/CJanusFilterControl.h"
#include "frame/XMDIForm.h"
#include "frame/basCommonNavigator.h"
#include "platform/forms/Ui.h"
#include "platform/navigator/XNavigator.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QToolBar>

namespace {

// Record source for the list built without a toolbar. The ORDER BY keeps the row order stable, so
// the key tests reach the same clients on every run.
const QString Clients = QStringLiteral("SELECT klient_id, nazwa, NIP FROM KLIENCI ORDER BY klient_id");

// The main window with its navigator set up as at start-up; the popup records the items' states
// and chooses `choice`.
class JanusKeysMenu : public JanusTest {
protected:
    // The main window and its navigator are built before any list. The tests reach them through
    // MainModule::MDIMain and main->XNavi, for example to change the editing right or to answer
    // GetForm.
    void SetUp() override {
        JanusTest::SetUp();
        main = std::make_unique<XMDIForm>();
        MainModule::MDIMain = main.get();
        basCommon::SetupNavigatorTexts(*main->XNavi);
        // The hook that was installed before is kept and put back in TearDown, so this recording
        // popup does not outlive the fixture.
        previousPopup = CJanus::PopupMenu();
        // Instead of showing the menu, the hook counts the call, takes a snapshot of the named
        // actions and triggers the action whose object name is `choice`. The menu's own handlers
        // then run as if the user had picked that item.
        CJanus::PopupMenu() = [this](QMenu& menu) {
            ++popups;
            // Cleared on each popup, so `shown` only ever describes the most recent menu.
            shown.clear();
            // Actions are keyed by object name, so unnamed actions are skipped and a later action
            // with the same name overwrites an earlier one.
            for (QAction* item : menu.findChildren<QAction*>())
                if (!item->objectName().isEmpty())
                    shown[item->objectName()] = {item->isVisible(), item->isEnabled(), item->text()};
            if (QAction* item = menu.findChild<QAction*>(choice))
                item->trigger();
        };
        // WYBOR holds a Null key, the key 0 and the key 5. Ordered by nazwa, the rows are 1 "bez
        // klucza", 2 "pięć" and 3 "zero", which the pick tests rely on. The zero row shows that 0
        // is a real choice, unlike the "-1" that means nothing was chosen.
        Execute(QStringLiteral("CREATE TABLE WYBOR (klucz Long, nazwa Text(20), opis Text(20))"));
        Execute(QStringLiteral("INSERT INTO WYBOR VALUES (Null, 'bez klucza', 'x')"));
        Execute(QStringLiteral("INSERT INTO WYBOR VALUES (0, 'zero', 'y')"));
        Execute(QStringLiteral("INSERT INTO WYBOR VALUES (5, 'pięć', 'z')"));
    }
    // The popup hook is restored first. The base teardown then runs while the main window still
    // exists, and only after that is the global cleared and the window destroyed.
    void TearDown() override {
        CJanus::PopupMenu() = previousPopup;
        JanusTest::TearDown();
        // Cleared before the reset, so the global never points at a destroyed window.
        MainModule::MDIMain = nullptr;
        main.reset();
    }

    // Each pair is (key, data field). The key also becomes the column caption, and every column is
    // a text column edited in a text box. An empty field gives a column that has no data field.
    static void AddColumns(gridex::GridEX& grid, std::initializer_list<std::pair<const char*, const char*>> columns) {
        for (const auto& [key, field] : columns)
            grid.Columns()
                .Add(QString::fromLatin1(key), gridex::jgexText, gridex::jgexEditTextBox, QString::fromLatin1(key))
                .SetDataField(QString::fromUtf8(field));
    }

    // A list over the clients with the toolbar Init builds.
    List& ToolbarList(const QString& name = QStringLiteral("jgTest"), navigator::XForm* form = nullptr) {
        // The callback runs during the fixture's construction of the list. It sets the pick-list
        // mode and hands back `form`, the record form the list is attached to; this is null unless
        // a test passes one.
        return ClientsToolbarList(
            [form](List& list) {
                list.Janus->SelectDialog = 1; // the program's start-up default: no pick list
                return form;
            },
            true, name);
    }

    // The pick list of a dialog (not an MDI child) over WYBOR, bound to `klucz`; shown.
    List& PickList(const QString& sql = QStringLiteral("SELECT klucz, nazwa, opis FROM WYBOR ORDER BY nazwa")) {
        // Five grid columns cover only three distinct fields. This is why the tests expect
        // Columns.Count() to be 3 after a choice.
        List& list = NewList();
        // Two columns on one field (the first wins) and one without a field (left out).
        AddColumns(*list.Grid, {{"klucz", "klucz"}, {"nazwa", "nazwa"}, {"nazwa2", "nazwa"}, {"opis", "opis"}, {"pusta", ""}});
        // Bound to the key field "klucz", with the filter row (the fourth argument, as the layout
        // tests use it).
        list.Janus->Init(list.Grid, nullptr, QStringLiteral("klucz"), true);
        // Set after Init so this value replaces whatever Init leaves. 0 makes the list a pick
        // list, unlike ToolbarList's start-up value of 1.
        list.Janus->SelectDialog = 0;
        list.Janus->SetRecordSource(sql);
        list.Janus->Refresh();
        // Shown, so the tests can see the dialog hide after a choice and stay visible after a
        // refusal or a veto.
        list.Window->show();
        return list;
    }

    // Converts the int code and modifier mask to the qint16 values the key handler takes, and
    // calls it directly instead of sending a key event.
    static void Key(List& list, int code, int shift = 0) {
        qint16 k = qint16(code), s = qint16(shift);
        list.Janus->m_Janus_KeyDown(k, s);
    }

    // Snapshot of one menu action, taken while the popup hook runs.
    struct ItemState {
        bool visible = false;
        bool enabled = false;
        QString text;
    };
    std::unique_ptr<XMDIForm> main;
    std::function<void(QMenu&)> previousPopup;
    // Object name of the menu action the popup hook triggers, for example "mnuDelete".
    QString choice;
    // Number of menus the hook was asked to show. Non-right clicks must leave it unchanged.
    int popups = 0;
    QMap<QString, ItemState> shown;
};

// How the table alters the row's toolbar button before the key: left alone, disabled, hidden, or
// taken off the bound toolbar.
enum Button { Present, Disabled, Hidden, Removed };

} // namespace

// Each row builds a fresh list, connects handlers that log their names and set their bool
// arguments to true, prepares the mode, button and cell editor, presses one key and compares the
// log.
TEST_F(JanusKeysMenu, KeysRunTheCommandOfAnActiveButtonInItsMode) {
    // Modifier bits for the shift field, combined with a bitwise OR: Ctrl | Shift is 3, as in the
    // "Ctrl+Shift+F5" row.
    const int Ctrl = 2, Shift = 1, Alt = 4;
    // `right` is the navigator's editing right, and `mode` the toolbar mode set before the key (0
    // leaves browse). `cellEditing` marks an open cell editor, `pending` marks unsaved grid data,
    // and `events` is the expected space-joined log.
    const struct {
        const char* name;
        bool right;
        int key;
        int shift;
        int mode;
        bool cellEditing;
        bool pending;
        const char* button;
        Button state;
        const char* events;
    } rows[] = {
        {"no editing right", false, 116, Ctrl, 0, false, false, "refresh", Present, ""},
        {"F2", true, 113, 0, 0, false, false, "edit", Present, "edit"},
        {"Shift+F2", true, 113, Shift, 0, false, false, "edit", Present, "edit"},
        {"Alt+F2", true, 113, Alt, 0, false, false, "edit", Present, "edit"},
        {"Ctrl+F2", true, 113, Ctrl, 0, false, false, "edit", Present, "edit"},
        {"F2 in a cell", true, 113, 0, 0, true, false, "edit", Present, ""},
        {"F2 edit off", true, 113, 0, 0, false, false, "edit", Disabled, ""},
        {"Ctrl+F7", true, 118, Ctrl, 0, false, false, "new", Present, "new"},
        {"F7", true, 118, 0, 0, false, false, "new", Present, ""},
        {"Ctrl+F8", true, 119, Ctrl, 0, false, false, "del", Present, "del"},
        {"Ctrl+F5", true, 116, Ctrl, 0, false, false, "refresh", Present, "refresh"},
        {"Ctrl+Shift+F5", true, 116, Ctrl | Shift, 0, false, false, "refresh", Present, "refresh"},
        {"Ctrl+F5 hidden", true, 116, Ctrl, 0, false, false, "refresh", Hidden, ""},
        {"Ctrl+F5 disabled", true, 116, Ctrl, 0, false, false, "refresh", Disabled, ""},
        {"Ctrl+F5 no button", true, 116, Ctrl, 0, false, false, "refresh", Removed, ""},
        {"Ctrl+F5 in a cell", true, 116, Ctrl, 0, true, false, "refresh", Present, ""},
        {"F5", true, 116, 0, 0, false, false, "refresh", Present, ""},
        {"Ctrl+F3", true, 114, Ctrl, 0, false, false, "filter", Present, "filter"},
        {"F12 editing", true, 123, 0, 1, false, false, "ok", Present, "refresh browse ok"},
        {"Shift+F12 editing, cell open", true, 123, Shift, 1, true, false, "ok", Present, "refresh browse ok"},
        {"F12 browsing", true, 123, 0, 0, false, false, "ok", Present, ""},
        {"Esc editing", true, 27, 0, 2, false, false, "cancel", Present, "refresh browse"},
        {"Esc pending", true, 27, 0, 1, false, true, "cancel", Present, ""},
        {"Esc in a cell", true, 27, 0, 1, true, false, "cancel", Present, ""},
    };
    // The first row shows that Ctrl+F5 does nothing at all without the editing right, even with
    // the refresh button present.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        List& list = ToolbarList();
        main->XNavi->SetAllowEdit(row.right);
        QStringList events;
        CJanus* janus = list.Janus.get();
        QObject::connect(janus, &CJanus::BeforeEdit, [&](bool& c) { events << "edit"; c = true; });
        QObject::connect(janus, &CJanus::BeforeNew, [&](bool& c) { events << "new"; c = true; });
        QObject::connect(janus, &CJanus::BeforeDelete, [&](bool& c, bool& r) { events << "del"; c = r = true; });
        QObject::connect(janus, &CJanus::BeforeRefresh, [&](bool& c) { events << "refresh"; c = true; });
        QObject::connect(janus, &CJanus::AfterFilterModeChanged, [&] { events << "filter"; });
        QObject::connect(janus, &CJanus::AfterUpdate, [&] { events << "ok"; });
        // A current row is selected so edit, delete and ok have a record to act on.
        list.Grid->SetRow(1);
        // The mode is set before the AfterModeChanged handler exists, so entering edit mode here
        // is not logged. Only the later return to mode 0 logs "browse", as in "Esc editing" →
        // "refresh browse".
        if (row.mode != 0)
            janus->SetToolbarMode(row.mode);
        QObject::connect(janus, &CJanus::AfterModeChanged, [&](qint32& m) {
            if (m == 0)
                events << "browse";
        });
        // The button is looked up by the row's key before it is altered. The rows expect no event
        // when it is hidden, disabled or removed, so a key only runs the command of an active
        // button.
        QAction* button = janus->ToolbarButton(QString::fromLatin1(row.button));
        if (row.state == Disabled)
            button->setEnabled(false);
        else if (row.state == Hidden)
            button->setVisible(false);
        else if (row.state == Removed)
            list.Janus->Bound().Toolbar->removeAction(button);
        // With unsaved grid data, the "Esc pending" row expects Esc to log nothing.
        if (row.pending)
            list.Grid->SetDataChanged(true);
        // Simulates an open cell editor. F2, Ctrl+F5 and Esc then log nothing, while Shift+F12 in
        // edit mode still logs "refresh browse ok".
        list.Grid->EditorOpened(row.cellEditing);

        Key(list, row.key, row.shift);

        // Example: "F12 editing" starts in mode 1 and expects "refresh browse ok": the refresh
        // handler first, then the return to browse, then AfterUpdate.
        EXPECT_EQ(events.join(QLatin1Char(' ')), QString::fromLatin1(row.events));
        // Closes the editor, restores the right and drops the list, so the next row starts from a
        // clean state.
        list.Grid->EditorOpened(false);
        main->XNavi->SetAllowEdit(true);
        lists_.clear();
    }
}

// The list is initialised without a toolbar. Ctrl+F5 (116 with Ctrl) and F2 (113) must neither
// refresh nor leave browse mode.
TEST_F(JanusKeysMenu, ListsWithoutAToolbarIgnoreTheListKeys) {
    List& list = NewList();
    list.Janus->Init(list.Grid);
    list.Janus->SetRecordSource(Clients);
    list.Janus->Refresh();
    int refreshes = 0;
    QObject::connect(list.Janus.get(), &CJanus::BeforeRefresh, [&](bool&) { ++refreshes; });
    Key(list, 116, 2);
    Key(list, 113);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(list.Janus->Mode(), 0);
}

TEST_F(JanusKeysMenu, F2KeepsTheColumnOrFindsTheFirstVisibleEditableOne) {
    List& list = ToolbarList();
    // klient_id is made read-only. From column 0, F2 is expected to land on column 2, the first
    // visible editable column.
    list.Grid->Columns().Item(QStringLiteral("klient_id")).SetEditType(gridex::jgexEditNone);
    list.Grid->SetRow(2);
    list.Grid->SetCol(3);
    // Column 3 is editable, so F2 keeps it.
    Key(list, 113);
    ASSERT_EQ(list.Janus->Mode(), 1);
    EXPECT_EQ(list.Grid->Col(), 3);
    // Cancelling returns to browse, so the second F2 starts from mode 0 again.
    list.Janus->Command(QStringLiteral("cancel"));

    list.Grid->SetCol(0);
    Key(list, 113);
    EXPECT_EQ(list.Grid->Col(), 2);
    list.Janus->Command(QStringLiteral("cancel"));
}

// Two lists read the same table. The menu opened on one must delete only that list's current row.
TEST_F(JanusKeysMenu, DeleteFromTheMenuOfOneListDeletesOnlyThere) {
    Execute(QStringLiteral("CREATE TABLE USUN (usun_id COUNTER CONSTRAINT pk PRIMARY KEY, nazwa Text(20))"));
    // The COUNTER key numbers the rows in insert order, so row 2 of the ordered lists is "b".
    for (const char* name : {"a", "b", "c"})
        Execute(QStringLiteral("INSERT INTO USUN (nazwa) VALUES ('%1')").arg(QString::fromLatin1(name)));
    const QString sql = QStringLiteral("SELECT usun_id, nazwa FROM USUN ORDER BY usun_id");
    List& a = OpenList(sql, QStringLiteral("jgA"));
    List& b = OpenList(sql, QStringLiteral("jgB"));
    int deletesA = 0, deletesB = 0, afterDeletes = 0;
    // Both lists may delete, so only the list that opened the menu decides which one acts.
    a.Janus->AllowDelete = b.Janus->AllowDelete = true;
    QObject::connect(a.Janus.get(), &CJanus::BeforeDelete, [&](bool&, bool& r) { ++deletesA; r = true; });
    QObject::connect(b.Janus.get(), &CJanus::BeforeDelete, [&](bool&, bool& r) { ++deletesB; r = true; });
    for (CJanus* j : {a.Janus.get(), b.Janus.get()})
        QObject::connect(j, &CJanus::AfterDelete, [&] { ++afterDeletes; });
    a.Grid->SetRow(2);
    b.Grid->SetRow(1);
    // The popup hook triggers the delete item of the menu that list a opens.
    choice = QStringLiteral("mnuDelete");

    // A right-button MouseUp on grid a is what opens the shared menu for a.
    Q_EMIT a.Grid->MouseUp(Qt::RightButton, 0, 5, 5);

    EXPECT_EQ(deletesA, 1);
    EXPECT_EQ(deletesB, 0);
    EXPECT_EQ(afterDeletes, 0);
    // One of the three rows is gone, and the count of "b" rows below shows it was a's current row.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM USUN")).toInt(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM USUN WHERE nazwa = 'b'")).toInt(), 0);
    EXPECT_FALSE(a.Grid->AllowDelete()); // the grid's permission is back
    // The popup-open state is cleared once the menu has returned.
    EXPECT_FALSE(a.Janus->States().m_PopupOpen);
}

TEST_F(JanusKeysMenu, TheMenuIsPreparedForTheListThatShowsIt) {
    List& list = ToolbarList();
    int beforePopups = 0;
    QObject::connect(list.Janus.get(), &CJanus::BeforePopup, [&](bool&) { ++beforePopups; });
    // Left and middle clicks still raise BeforePopup (two calls) but show no menu, so `popups`
    // stays 0.
    Q_EMIT list.Grid->MouseUp(Qt::LeftButton, 0, 5, 5);
    Q_EMIT list.Grid->MouseUp(Qt::MiddleButton, 0, 5, 5);
    EXPECT_EQ(beforePopups, 2);
    EXPECT_EQ(popups, 0);

    // No current row: "&Otwórz" and "&Usuń" shown but disabled; caller items and "&Nowy" captioned.
    list.Janus->SetRelation(QStringLiteral("frmKlient"), QStringLiteral("klient_id"));
    list.Janus->MenuItem2 = QStringLiteral("Drugi");
    list.Janus->NewCaption = QStringLiteral("Nowy klient");
    // With customizing switched off, the columns item is expected to be hidden.
    list.Janus->AllowCustomize = false;
    list.Grid->SetRow(0);
    Q_EMIT list.Grid->MouseUp(Qt::RightButton, 0, 5, 5);
    ASSERT_EQ(popups, 1);
    EXPECT_TRUE(shown["mnuOpen"].visible);
    EXPECT_FALSE(shown["mnuOpen"].enabled);
    EXPECT_TRUE(shown["mnuDelete"].visible);
    EXPECT_FALSE(shown["mnuDelete"].enabled);
    // Only the second caller item has a caption, and only that item is shown, with its text.
    EXPECT_FALSE(shown["mnuContext1"].visible);
    EXPECT_TRUE(shown["mnuContext2"].visible);
    EXPECT_EQ(shown["mnuContext2"].text, QStringLiteral("Drugi"));
    EXPECT_TRUE(shown["mnuContextSep1"].visible);
    EXPECT_TRUE(shown["mnuNew"].visible);
    EXPECT_EQ(shown["mnuNew"].text, QStringLiteral("Nowy klient"));
    EXPECT_TRUE(shown["mnuSep1"].visible);
    EXPECT_FALSE(shown["mnuColumns"].visible);
    EXPECT_FALSE(shown["mnuFilters"].visible);
    EXPECT_TRUE(shown["mnuPrint"].visible);

    // A row: both enabled; in edit mode the columns item is disabled.
    list.Grid->SetRow(1);
    // Edit mode is entered before the menu opens. The columns item is expected to be disabled
    // then, while open and delete follow the current row.
    list.Janus->SetToolbarMode(1);
    Q_EMIT list.Grid->MouseUp(Qt::RightButton, 0, 5, 5);
    EXPECT_TRUE(shown["mnuOpen"].enabled);
    EXPECT_TRUE(shown["mnuDelete"].enabled);
    EXPECT_FALSE(shown["mnuColumns"].enabled);
}

TEST_F(JanusKeysMenu, ARecordFormInEditHidesOpenAndOneForbiddingEditDisablesNewAndDelete) {
    auto* master = new QWidget(nullptr);
    std::unique_ptr<QWidget> owner(master);
    // The list is attached to this record form through ToolbarList, and DataField links the list
    // to the form's key.
    navigator::XForm* form = MasterForm(*master);
    form->Data()->SetRecordSource(QStringLiteral("SELECT * FROM KLIENCI ORDER BY klient_id"));
    form->Load(main->XNavi);
    List& list = ToolbarList(QStringLiteral("jgTest"), form);
    list.Janus->SetRelation(QStringLiteral("frmKlient"), QStringLiteral("klient_id"));
    list.Janus->DataField = QStringLiteral("klient_id");
    list.Janus->NewCaption = QStringLiteral("Nowy");
    list.Janus->AllowDelete = true;
    list.Grid->SetRow(1);

    Q_EMIT list.Grid->MouseUp(Qt::RightButton, 0, 5, 5);
    EXPECT_TRUE(shown["mnuOpen"].visible);
    // With the form in browse mode, both open and new are shown.
    EXPECT_TRUE(shown["mnuNew"].visible); // the master record's key is 1 or more

    // Edit mode on the form hides open. Removing the form's editing right afterwards keeps new
    // shown but disabled, and disables delete.
    ASSERT_TRUE(form->Command(QStringLiteral("edit")));
    form->SetAllowEdit(false);
    Q_EMIT list.Grid->MouseUp(Qt::RightButton, 0, 5, 5);
    EXPECT_FALSE(shown["mnuOpen"].visible);
    EXPECT_TRUE(shown["mnuNew"].visible);
    EXPECT_TRUE(shown["mnuSep1"].visible);
    EXPECT_FALSE(shown["mnuNew"].enabled);
    EXPECT_FALSE(shown["mnuDelete"].enabled);
    // Leaves the form's edit mode before teardown.
    form->Command(QStringLiteral("cancel"));
}

TEST_F(JanusKeysMenu, FittingTheWidthsLeavesHiddenColumnsAndLinesUpTheFilterRow) {
    List& list = ToolbarList();
    list.Window->show();
    // The filter row is opened first, so the test can check that its boxes move with the fitted
    // widths.
    list.Janus->Command(QStringLiteral("filter"));
    gridex::GridEXColumns& columns = list.Grid->Columns();
    // The hidden NIP column gets an odd width that fitting must leave untouched. nazwa is narrowed
    // to 20 so that fitting has to widen it.
    columns.Item(QStringLiteral("NIP")).SetVisible(false);
    columns.Item(QStringLiteral("NIP")).SetWidth(777);
    columns.Item(QStringLiteral("nazwa")).SetWidth(20);
    choice = QStringLiteral("mnuAutoSize");

    Q_EMIT list.Grid->MouseUp(Qt::RightButton, 0, 5, 5);

    EXPECT_EQ(columns.Item(QStringLiteral("NIP")).Width(), 777);
    EXPECT_GT(columns.Item(QStringLiteral("nazwa")).Width(), 20);
    // The auto-sizing state is cleared once fitting ends.
    EXPECT_FALSE(list.Janus->States().m_AutoSizing);
    // The filter box of "nazwa" lies under its column again.
    QWidget* box = list.Janus->colFilterControls.Item(QStringLiteral("nazwa"))->txtFilter();
    const int position = columns.Item(QStringLiteral("nazwa")).ColPosition();
    // The box's x equals the grid's x plus the left edge of the column at its display position.
    EXPECT_EQ(box->x(), list.Grid->x() + list.Grid->ColumnLeft(position));
}

TEST_F(JanusKeysMenu, EnterChoosesTheRowAndEscChoosesNothing) {
    List& list = PickList();
    // Row 3 holds key 0. A chosen 0 must come back as "0", not as the "-1" that means no choice.
    list.Grid->SetRow(3); // "zero"
    Key(list, 13);
    EXPECT_EQ(list.Janus->BoundText, QStringLiteral("0"));
    // Three entries, one per distinct field: "nazwa2" repeats nazwa's field and "pusta" has no
    // field.
    ASSERT_EQ(list.Janus->Columns.Count(), 3);
    EXPECT_EQ(list.Janus->Columns.Item(QStringLiteral("klucz")).toInt(), 0);
    EXPECT_EQ(list.Janus->Columns.Item(QStringLiteral("nazwa")).toString(), QStringLiteral("zero"));
    EXPECT_EQ(list.Janus->Columns.Item(QStringLiteral("opis")).toString(), QStringLiteral("y"));
    EXPECT_FALSE(list.Window->isVisible());

    // Choosing hid the dialog, so it is shown again before the next key.
    list.Window->show();
    list.Grid->SetRow(2); // "pięć"
    Key(list, 123); // F12, the navigator's "ok"
    EXPECT_EQ(list.Janus->BoundText, QStringLiteral("5"));
    list.Window->show();
    // Esc sets BoundText to "-1", empties Columns and hides the dialog.
    Key(list, 27);
    EXPECT_EQ(list.Janus->BoundText, QStringLiteral("-1"));
    EXPECT_EQ(list.Janus->Columns.Count(), 0);
    EXPECT_FALSE(list.Window->isVisible());
}

TEST_F(JanusKeysMenu, NoRowANullKeyCancelOKAndTheOwnersVeto) {
    // The new-row line or an empty list: nothing chosen, and the dialog closes.
    List& empty = PickList(QStringLiteral("SELECT klucz, nazwa, opis FROM WYBOR WHERE klucz > 100"));
    Key(empty, 13);
    EXPECT_EQ(empty.Janus->BoundText, QStringLiteral("-1"));
    EXPECT_EQ(empty.Janus->Columns.Count(), 0);
    EXPECT_FALSE(empty.Window->isVisible());

    List& list = PickList();
    list.Grid->SetRow(1); // "bez klucza": a Null key keeps the dialog open and unchanged
    Key(list, 13);
    EXPECT_EQ(list.Janus->BoundText, QStringLiteral("-1"));
    EXPECT_TRUE(list.Window->isVisible());

    list.Grid->SetRow(2);
    // With CancelOK set, neither Enter nor the ok command chooses, and the dialog stays open.
    list.Janus->CancelOK = true;
    Key(list, 13);
    list.Janus->Command(QStringLiteral("ok"));
    EXPECT_EQ(list.Janus->BoundText, QStringLiteral("-1"));
    EXPECT_TRUE(list.Window->isVisible());

    list.Janus->CancelOK = false;
    // The owner's veto keeps the dialog open. BoundText still becomes "5" (row 2), so the choice
    // is recorded even though the unload is refused.
    QObject::connect(list.Janus.get(), &CJanus::BeforeUnloadDialog, [](bool& cancel) { cancel = true; });
    list.Janus->Command(QStringLiteral("ok"));
    EXPECT_EQ(list.Janus->BoundText, QStringLiteral("5"));
    EXPECT_TRUE(list.Window->isVisible());

    // Without the editing right no key chooses.
    main->XNavi->SetAllowEdit(false);
    list.Grid->SetRow(3);
    Key(list, 13);
    EXPECT_EQ(list.Janus->BoundText, QStringLiteral("5"));
}

TEST_F(JanusKeysMenu, OpeningARowWhoseRecordTheWindowLacksShowsTheRightsBox) {
    auto* window = new QWidget;
    window->setObjectName(QStringLiteral("frmKlient"));
    navigator::XForm* form = MasterForm(*window);
    // The window's source only holds ids above 1000, so the client in row 1 is not among its
    // records.
    form->Data()->SetRecordSource(QStringLiteral("SELECT * FROM KLIENCI WHERE klient_id > 1000"));
    // The navigator finds the related window through this GetForm handler.
    QObject::connect(main->XNavi, &navigator::XNavigator::GetForm, [&](const QString& name, QWidget*& found) {
        if (name == QLatin1String("frmKlient"))
            found = window;
    });
    List& list = ToolbarList();
    list.Janus->SetRelation(QStringLiteral("frmKlient"), QStringLiteral("klient_id"));
    list.Grid->SetRow(1);
    int opening = 0;
    QObject::connect(list.Janus.get(), &CJanus::BeforeOpenForm, [&](bool&) { ++opening; });
    // Enabled here and checked again after the vetoed double click below.
    main->cmdClose->setEnabled(true);

    // A double click opens the current row in the related window. That window becomes active, and
    // because it lacks the record, a single information box is shown.
    Q_EMIT list.Grid->DblClick();

    EXPECT_EQ(opening, 1);
    EXPECT_EQ(main->XNavi->ActiveForm(), window);
    ASSERT_EQ(ui->Messages.size(), 1);
    EXPECT_EQ(ui->Messages[0].Text, QStringLiteral("Brak uprawnień do przeglądania wybranego elementu"));
    EXPECT_EQ(ui->Messages[0].Title, QStringLiteral("Uprawnienia"));
    EXPECT_EQ(ui->Messages[0].Style, forms::vbInformation);
    // No wait cursor may remain once the opening has ended.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Without a relation, or vetoed, nothing opens.
    List& plain = ToolbarList(QStringLiteral("jgPlain"));
    // A list without a relation does nothing on a double click.
    Q_EMIT plain.Grid->DblClick();
    // The new handler sets the cancel flag. The first handler still counts, but nothing opens, so
    // no second message appears.
    QObject::connect(list.Janus.get(), &CJanus::BeforeOpenForm, [](bool& cancel) { cancel = true; });
    main->cmdClose->setEnabled(true);
    Q_EMIT list.Grid->DblClick();
    EXPECT_TRUE(main->cmdClose->isEnabled());
    EXPECT_EQ(ui->Messages.size(), 1);
}
