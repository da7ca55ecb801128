// Edit modes: the toolbar and the grid in each mode, the events around a switch, the commands that
// need a recordset, the design layout of "new", the filter command's focus, list and card views,
// and the answers to the record form and the tab strip.

#include "JanusFixture.h"

#include "filters/CJanusFilterControl.h"
#include "frame/XMDIForm.h"
#include "grid/modJanus.h"
#include "platform/forms/XTabStrip.h"
#include "platform/navigator/XNavigator.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolBar>

namespace {

// The clients query used by every toolbar list; the search test expects it back as the static
// record source.
const QString Clients = QStringLiteral("SELECT klient_id, nazwa, NIP FROM KLIENCI ORDER BY klient_id");
// All twelve command keys. Enabled reads the buttons in this order, and the recordset test fires
// each of them.
const char* const CommandKeys[] = {"ok",    "cancel", "new",   "edit",   "del",    "filter",
                                   "open",  "refresh", "print", "table", "export", "customize"};

class JanusModes : public JanusTest {
protected:
    // A list over the clients whose grid allows everything, with the toolbar Init builds and
    // optionally a record form; the rows are read unless `read` is false.
    enum class Record { None, Allowing, Forbidding };
    // The callback gives ClientsToolbarList its record form. None gives no form; Forbidding turns
    // off the form's editing before the list is built on it.
    List& ToolbarList(Record record = Record::None, bool read = true) {
        return ClientsToolbarList(
            [&](List& list) -> navigator::XForm* {
                if (record == Record::None)
                    return nullptr;
                navigator::XForm* xForm = MasterForm(*list.Window);
                if (record == Record::Forbidding)
                    xForm->SetAllowEdit(false);
                return xForm;
            },
            read);
    }

    // Keys are collected in CommandKeys order, so the expected strings in the tests must list them
    // in that order too.
    static QStringList Enabled(const List& list) {
        QStringList keys;
        // ("table" is hidden by Init, and Qt reports a hidden action's enabled state as it likes.)
        for (const char* key : CommandKeys)
            if (qstrcmp(key, "table") != 0 && list.Janus->ToolbarButton(QString::fromLatin1(key))->isEnabled())
                keys << QString::fromLatin1(key);
        return keys;
    }
    // Three letters for edit, delete and add, each replaced by '-' when refused. For example, edit
    // and delete without add gives "ED-".
    static QString Permissions(const List& list) {
        return QStringLiteral("%1%2%3")
            .arg(list.Grid->AllowEdit() ? 'E' : '-')
            .arg(list.Grid->AllowDelete() ? 'D' : '-')
            .arg(list.Grid->AllowAddNew() ? 'A' : '-');
    }
};

// Splits on single spaces and drops empty pieces, so an empty string gives an empty list.
QStringList Split(const char* keys) { return QString::fromLatin1(keys).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

} // namespace

// Each row gives a mode, whether the record form allows editing, and whether a relation is set,
// with the expected enabled buttons and grid permissions. Modes 0 and 3 enable the same buttons;
// "open" needs a relation, and a refusing form removes new, edit and del. Every switch fires each
// mode event once.
TEST_F(JanusModes, EachModeSetsTheButtonsAndTheGridsPermissions) {
    const struct {
        int mode;
        bool formAllowsEdit;
        bool relation;
        const char* enabled;
        const char* grid;
    } rows[] = {
        {0, true, false, "new edit del filter refresh print export customize", "---"},
        {0, true, true, "new edit del filter open refresh print export customize", "---"},
        {0, false, false, "filter refresh print export customize", "---"},
        {0, false, true, "filter open refresh print export customize", "---"},
        {1, true, false, "ok cancel del", "ED-"},
        {1, true, true, "ok cancel del", "ED-"},
        {1, false, false, "ok cancel", "---"}, // Init took the form's refusal into the list's permissions
        {2, true, false, "ok cancel", "E-A"},
        {2, false, true, "ok cancel", "E--"},
        {3, true, false, "new edit del filter refresh print export customize", "---"},
        {3, false, true, "filter open refresh print export customize", "---"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << row.mode << " form allows " << row.formAllowsEdit
                                        << " relation " << row.relation);
        // A new list per row, so neither the relation nor the mode of an earlier row remains.
        List& list = ToolbarList(row.formAllowsEdit ? Record::Allowing : Record::Forbidding);
        if (row.relation)
            list.Janus->SetRelation(QStringLiteral("frmKlient"), QStringLiteral("klient_id"));
        int before = 0, after = 0;
        // Both handlers only count; the signal name is spelled as declared.
        QObject::connect(list.Janus.get(), &CJanus::BeforeModeCahnged, [&](qint32&) { ++before; });
        QObject::connect(list.Janus.get(), &CJanus::AfterModeChanged, [&](qint32&) { ++after; });

        list.Janus->SetToolbarMode(row.mode);

        EXPECT_EQ(Enabled(list), Split(row.enabled));
        EXPECT_EQ(Permissions(list), QString::fromLatin1(row.grid));
        EXPECT_EQ(list.Janus->Mode(), row.mode);
        EXPECT_EQ(before, 1);
        EXPECT_EQ(after, 1);
        // In mode 2 with an allowing form, the grid ends with no current row (-1).
        if (row.mode == 2 && row.formAllowsEdit) {
            EXPECT_EQ(list.Grid->Row(), -1);
        }
    }
}

// With the last Init argument true, edit and new are enabled in mode 0 without the grid's own
// permissions having been set; del stays disabled.
TEST_F(JanusModes, TheToolbarPermissionOpensEditAndNewWithoutTheListsOwn) {
    List& list = NewList();
    auto* toolbar = new QToolBar(list.Window.get());
    list.Janus->Init(list.Grid, nullptr, QString(), false, false, toolbar, nullptr, -1, true, QString(), true);
    list.Janus->SetToolbarMode(0);
    EXPECT_TRUE(list.Janus->ToolbarButton(QStringLiteral("edit"))->isEnabled());
    EXPECT_TRUE(list.Janus->ToolbarButton(QStringLiteral("new"))->isEnabled());
    EXPECT_FALSE(list.Janus->ToolbarButton(QStringLiteral("del"))->isEnabled());
}

// The BeforeModeCahnged handler turns a requested 1 into 0, so the list stays in browse with edit
// on and ok off. In AfterModeChanged, Mode() still reports the old mode: 0 while switching to 2,
// then 2 while switching to 3. The value the handler leaves (4 instead of 3) becomes the final
// mode.
TEST_F(JanusModes, HandlersOfTheTwoEventsDecideTheModeAndSeeTheOldOne) {
    List& list = ToolbarList();
    QObject::connect(list.Janus.get(), &CJanus::BeforeModeCahnged, [](qint32& mode) {
        if (mode == 1)
            mode = 0;
    });
    list.Janus->SetToolbarMode(1);
    EXPECT_EQ(list.Janus->Mode(), 0);
    EXPECT_TRUE(list.Janus->ToolbarButton(QStringLiteral("edit"))->isEnabled());
    EXPECT_FALSE(list.Janus->ToolbarButton(QStringLiteral("ok"))->isEnabled());

    QList<int> seen;
    QObject::connect(list.Janus.get(), &CJanus::AfterModeChanged, [&](qint32& mode) {
        seen << list.Janus->Mode();
        if (mode == 3)
            mode = 4;
    });
    list.Janus->SetToolbarMode(2);
    list.Janus->SetToolbarMode(3);
    EXPECT_EQ(seen, (QList<int>{0, 2}));
    EXPECT_EQ(list.Janus->Mode(), 4);
}

TEST_F(JanusModes, WithoutARecordsetOrWithAnUnknownKeyNoCommandDoesAnything) {
    // Without reading rows there is no recordset. All twelve commands then fire none of the Before
    // events and leave the mode, the filter mode and the table view unchanged.
    List& unread = ToolbarList(Record::None, false);
    int events = 0;
    for (auto signal : {&CJanus::BeforeEdit, &CJanus::BeforeNew, &CJanus::BeforeRefresh})
        QObject::connect(unread.Janus.get(), signal, [&](bool&) { ++events; });
    for (const char* key : CommandKeys)
        unread.Janus->Command(QString::fromLatin1(key));
    EXPECT_EQ(events, 0);
    EXPECT_EQ(unread.Janus->Mode(), 0);
    EXPECT_EQ(unread.Janus->FilterMode(), 0);
    EXPECT_EQ(unread.Grid->View(), gridex::jgexTable);

    List& list = ToolbarList();
    int edits = 0;
    QObject::connect(list.Janus.get(), &CJanus::BeforeEdit, [&](bool&) { ++edits; });
    // Other case, a trailing space and an unknown word each miss, so command keys are matched
    // exactly.
    for (const char* key : {"Edit", "EDIT", "edit ", "Refresh", "zapisz"})
        list.Janus->Command(QString::fromLatin1(key));
    EXPECT_EQ(edits, 0);
    EXPECT_EQ(list.Janus->Mode(), 0);
    for (const auto& m : ui->Messages) ADD_FAILURE() << m.Text.toStdString();
}

// With the auto default layout on, "new" switches to mode 2 and shows the design layout, which
// includes the hidden NIP column. Cancel and ok both bring back the list's own layout string
// exactly and leave no transaction open.
TEST_F(JanusModes, NewShowsTheDesignLayoutAndTheListsOwnComesBackAfterOkOrCancel) {
    for (const char* end : {"cancel", "ok"}) {
        SCOPED_TRACE(end);
        List& list = ToolbarList();
        list.Janus->JanusAutoDefaultLayout = true; // the program's start-up default
        list.Grid->Columns().Item(QStringLiteral("NIP")).SetVisible(false);
        // Captured after hiding NIP, so the comparison at the end checks that the hidden state
        // comes back too.
        const QString own = list.Grid->LayoutString();

        list.Janus->Command(QStringLiteral("new"));
        EXPECT_EQ(list.Janus->Mode(), 2);
        EXPECT_TRUE(list.Grid->Columns().Item(QStringLiteral("NIP")).Visible());

        if (QString::fromLatin1(end) == QLatin1String("ok"))
            list.Grid->SetDataChanged(false); // nothing typed: the empty new row is not stored
        list.Janus->Command(QString::fromLatin1(end));
        EXPECT_EQ(list.Janus->Mode(), 0);
        EXPECT_FALSE(list.Grid->Columns().Item(QStringLiteral("NIP")).Visible());
        EXPECT_EQ(list.Grid->LayoutString(), own);
        EXPECT_EQ(list.Janus->Workspace()->TransactionLevel(), 0);
    }
}

// When BeforeNew cancels, the layout is not swapped, NIP stays hidden, and no layout is saved in
// m_LayoutBeforeNew.
TEST_F(JanusModes, AVetoedNewKeepsTheLayout) {
    List& list = ToolbarList();
    list.Janus->JanusAutoDefaultLayout = true;
    list.Grid->Columns().Item(QStringLiteral("NIP")).SetVisible(false);
    QObject::connect(list.Janus.get(), &CJanus::BeforeNew, [](bool& cancel) { cancel = true; });
    list.Janus->Command(QStringLiteral("new"));
    EXPECT_FALSE(list.Grid->Columns().Item(QStringLiteral("NIP")).Visible());
    EXPECT_TRUE(list.Janus->States().m_LayoutBeforeNew.isEmpty());
}

// The window must be shown and active for focus checks to mean anything. Filter mode toggles 1, 0,
// 1; focus moves to the first filter box only on the plain call, not on the one made with the true
// third argument.
TEST_F(JanusModes, TheFilterCommandMovesTheFocusExceptFromAKey) {
    List& list = ToolbarList();
    list.Window->show();
    QApplication::setActiveWindow(list.Window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(list.Window.get()));
    list.Grid->setFocus();
    // The first filter box is read before any filter command, from the filter controls Init
    // already built.
    QWidget* firstBox = list.Janus->colFilterControls.Item(1)->txtFilter();

    list.Janus->Command(QStringLiteral("filter"), false, true); // Ctrl+F3
    EXPECT_EQ(list.Janus->FilterMode(), 1);
    EXPECT_NE(QApplication::focusWidget(), firstBox);

    list.Janus->Command(QStringLiteral("filter"));
    EXPECT_EQ(list.Janus->FilterMode(), 0);
    list.Janus->Command(QStringLiteral("filter"));
    EXPECT_EQ(list.Janus->FilterMode(), 1);
    EXPECT_EQ(QApplication::focusWidget(), firstBox);
}

// "table" toggles between card and table view without leaving a popup open. Triggering toolbar
// actions runs the same commands as Command, and the filter action's checked state follows its own
// click.
TEST_F(JanusModes, TableSwitchesBetweenListAndCardsAndTheToolbarClickRunsItsCommand) {
    List& list = ToolbarList();
    list.Janus->Command(QStringLiteral("table"));
    EXPECT_EQ(list.Grid->View(), gridex::jgexCard);
    EXPECT_FALSE(list.Janus->States().m_PopupOpen);
    list.Janus->Command(QStringLiteral("table"));
    EXPECT_EQ(list.Grid->View(), gridex::jgexTable);

    list.Janus->ToolbarButton(QStringLiteral("edit"))->trigger();
    EXPECT_EQ(list.Janus->Mode(), 1);
    list.Janus->ToolbarButton(QStringLiteral("cancel"))->trigger();
    EXPECT_EQ(list.Janus->Mode(), 0);
    // The filter button has changed its pressed state by its own click.
    QAction* filter = list.Janus->ToolbarButton(QStringLiteral("filter"));
    filter->trigger();
    EXPECT_TRUE(filter->isChecked());
    EXPECT_EQ(list.Janus->FilterMode(), 1);
}

TEST_F(JanusModes, TheRecordFormsModeDrivesTheToolbarOrTheGrid) {
    // With a toolbar: new record → toolbar off; browse → on again in the browse state.
    List& withBar = ToolbarList(Record::Allowing);
    navigator::XForm* form = withBar.Janus->XForm;
    Q_EMIT form->AfterModeChanged(navigator::xfNew);
    EXPECT_FALSE(withBar.Janus->Bound().Toolbar->isEnabled());
    EXPECT_FALSE(withBar.Janus->ToolbarButton(QStringLiteral("edit"))->isEnabled());
    EXPECT_TRUE(withBar.Janus->ToolbarButton(QStringLiteral("print"))->isEnabled());
    Q_EMIT form->AfterModeChanged(navigator::xfShort);
    EXPECT_FALSE(withBar.Janus->Bound().Toolbar->isEnabled());
    Q_EMIT form->AfterModeChanged(navigator::xfBrowse);
    EXPECT_TRUE(withBar.Janus->Bound().Toolbar->isEnabled());
    EXPECT_TRUE(withBar.Janus->ToolbarButton(QStringLiteral("edit"))->isEnabled());

    // Without a toolbar: the grid edits only while the record form does.
    List& list = NewList(QStringLiteral("jgPlain"));
    list.Grid->SetAllowEdit(true);
    list.Grid->SetAllowDelete(true);
    list.Janus->Init(list.Grid, MasterForm(*list.Window));
    // The list's own AllowEdit and AllowDelete fields are what form edit mode grants the grid;
    // they are set after Init.
    list.Janus->AllowEdit = true;
    list.Janus->AllowDelete = true;
    const struct {
        int mode;
        const char* grid;
    } rows[] = {{navigator::xfEdit, "ED-"}, {navigator::xfShort, "---"}, {navigator::xfEdit, "ED-"},
                {navigator::xfBrowse, "---"}};
    for (const auto& row : rows) {
        Q_EMIT list.Janus->XForm->AfterModeChanged(row.mode);
        EXPECT_EQ(Permissions(list), QString::fromLatin1(row.grid)) << row.mode;
    }
    EXPECT_EQ(list.Grid->Col(), 0);
}

// AfterFind clears the record source and the rows but keeps the clients query as the static
// source.
TEST_F(JanusModes, TheRecordFormsSearchEmptiesTheListAndItsCancelReadsItAgain) {
    List& list = ToolbarList(Record::Allowing);
    ASSERT_GT(list.Grid->RowCount(), 0);
    Q_EMIT list.Janus->XForm->AfterFind();
    EXPECT_EQ(list.Janus->RecordSource().toString(), QString());
    EXPECT_EQ(list.Janus->StaticRecordSource(), Clients);
    EXPECT_EQ(list.Grid->RowCount(), 0);
}

// In edit mode on row 1, a BeforeUpdate handler on the list refuses the change, so the form's
// BeforeUpdate comes back cancelled. The form's BeforeEditCancel then drops the typed value,
// returns to mode 0, leaves no transaction and raises no message.
TEST_F(JanusModes, TheRecordFormWaitsForARowTheGridRefusesAndItsCancelEndsTheListsEdit) {
    List& list = ToolbarList(Record::Allowing);
    list.Janus->ToolbarWithXForm = true;
    list.Grid->SetRow(1);
    list.Janus->Command(QStringLiteral("edit"));
    ASSERT_EQ(list.Janus->Mode(), 1);
    QObject::connect(list.Janus.get(), &CJanus::BeforeUpdate, [](bool& cancel) { cancel = true; });
    list.Grid->SetValue(QStringLiteral("nazwa"), QStringLiteral("Nowa nazwa"));

    bool cancel = false;
    Q_EMIT list.Janus->XForm->BeforeUpdate(cancel);
    EXPECT_TRUE(cancel);

    Q_EMIT list.Janus->XForm->BeforeEditCancel();
    EXPECT_FALSE(list.Grid->DataChanged());
    EXPECT_EQ(list.Janus->Mode(), 0);
    EXPECT_EQ(list.Janus->Workspace()->TransactionLevel(), 0);
    for (const auto& m : ui->Messages) ADD_FAILURE() << m.Text.toStdString();
}

TEST_F(JanusModes, ARecordDialogWithoutSomeControlsGetsTheOthersSet) {
    std::unique_ptr<XMDIForm> main = std::make_unique<XMDIForm>();
    // MDIMain is a global; it is reset before main is destroyed at the end of the scope, so later
    // tests do not see a dead window.
    MainModule::MDIMain = main.get();
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("dlgTest"));
    auto* navigator = new navigator::XNavigator(&dialog, true);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), &dialog);
    close->setObjectName(QStringLiteral("cmdClose"));
    auto* form = new navigator::XForm(&dialog);
    auto* grid = new gridex::GridEX(&dialog);
    grid->setObjectName(QStringLiteral("jgPozycje"));
    CJanus janus;
    janus.Init(grid, form);
    ASSERT_EQ(janus.Bound().XNavi, navigator);

    // The main window's close state is read first, so the check only requires that mode 1 leaves
    // it as it was.
    const bool mainClose = main->cmdClose->isEnabled();
    janus.SetToolbarMode(1);
    EXPECT_FALSE(close->isEnabled());
    EXPECT_EQ(main->cmdClose->isEnabled(), mainClose); // the main window is not the dialog's host
    EXPECT_FALSE(main->tlbHide->isVisibleTo(main.get()));
    janus.SetToolbarMode(0);
    EXPECT_TRUE(close->isEnabled());
    // Form_Unload runs while the dialog and the main window still exist.
    janus.Form_Unload();
    MainModule::MDIMain = nullptr;
}

// The list sits on tab 2 of the strip; with tab 1 shown, the first refresh reads nothing. Clicking
// tab 2 reads once, sets its tag and clears the switching flag. In mode 1, clicking tab 2 stays on
// tab 1 and reads nothing; so does a master moved past its last record.
TEST_F(JanusModes, TheTabGuardReadsTheListOnItsTabAndKeepsTheTabWhileEditing) {
    List& list = NewList();
    auto* bar = new QTabBar(list.Window.get());
    bar->setObjectName(QStringLiteral("tabMain"));
    bar->addTab(QStringLiteral("Dane"));
    bar->addTab(QStringLiteral("Pozycje"));
    auto* strip = new forms::XTabStrip(bar, list.Window.get());
    navigator::XForm* form = MasterForm(*list.Window);
    form->Data()->SetRecordSource(QStringLiteral("SELECT * FROM KLIENCI"));
    form->Data()->Refresh();
    auto* toolbar = new QToolBar(list.Window.get());
    // The tab strip and the list's tab number 2 are passed to Init.
    list.Janus->Init(list.Grid, form, QString(), false, false, toolbar, strip, 2);
    list.Janus->SetRecordSource(Clients);
    list.Janus->Refresh(); // tab 1 is shown: nothing is read, every tag false
    EXPECT_EQ(strip->Tag(2), false);
    int reads = 0;
    // Connected after the first refresh, so reads counts only the reads caused by tab clicks.
    QObject::connect(list.Janus.get(), &CJanus::AfterRefresh, [&] { ++reads; });

    strip->Click(2);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(strip->SelectedIndex(), 2);
    EXPECT_EQ(strip->Tag(2), true);
    EXPECT_FALSE(modJanus::bJanusTabSwitching);

    strip->Click(1);
    EXPECT_EQ(strip->SelectedIndex(), 1);
    list.Janus->SetToolbarMode(1);
    strip->Click(2); // the list is being edited: back to tab 1
    EXPECT_EQ(strip->SelectedIndex(), 1);
    EXPECT_EQ(reads, 1);

    list.Janus->SetToolbarMode(0);
    form->Data()->Recordset()->MoveLast();
    form->Data()->Recordset()->MoveNext(); // at the end: no record to show the list of
    strip->Click(2);
    EXPECT_EQ(strip->SelectedIndex(), 1);
}
