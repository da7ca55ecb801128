// Binding a grid: the toolbar Init builds, the permissions it takes, and the filter row it shows.

#include "JanusFixture.h"

#include "filters/CJanusFilterControl.h"
#include "frame/ProgramConnections.h"
#include "frame/XMDIForm.h"
#include "platform/forms/ImageList.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/XForm.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QToolBar>

namespace {

// Tests that binding a grid with Init sets up the list around it: toolbar actions and tooltips,
// edit permissions, the filter row, captions, fonts and the buttons of a pick dialog.
// JanusInitTest adds a main MDI form to the base fixture and registers it in MainModule::MDIMain
// before any test runs Init, so the tests can read its context menu. Each test builds a window
// with NewList, sets grid flags, toolbar and record form as the case needs, runs Init, then reads
// the manager's and the grid's state. The last test uses the base fixture alone and checks the
// shared connection across a close and reopen of the program's connections.
class JanusInitTest : public JanusTest {
protected:
    void SetUp() override {
        JanusTest::SetUp();
        main = std::make_unique<XMDIForm>();
        MainModule::MDIMain = main.get();
    }
    // The base TearDown runs first and clears lists_, so every window and grid manager is gone
    // before the main form is destroyed.
    void TearDown() override {
        JanusTest::TearDown();
        main.reset();
    }
    // Found by object name under the main form's context menu; a null result would crash the tests
    // that dereference it.
    QAction* MenuRefresh() const { return main->mnuContext->findChild<QAction*>(QStringLiteral("mnuRefresh")); }

    std::unique_ptr<XMDIForm> main;
};

// The third kind fills the toolbar's image list with twelve keys before Init; the second leaves it
// empty.
enum class Bar { None, EmptyImages, SevenImages };
// No record form, a form allowing edit, or a form forbidding it.
enum class Record { None, AllowsEdit, ForbidsEdit };

// The expected object names of the toolbar actions in order, 17 entries, with an empty string
// wherever a separator stands.
const char* const Keys[] = {"ok",  "cancel", "", "new",   "edit",  "del",    "filter", "", "open",
                            "",    "refresh", "", "print", "table", "export", "",       "customize"};

} // namespace

// Runs all 3 × 3 × 2 = 18 combinations in one test; each builds a new list, and the lists pile up
// in lists_ until TearDown.
TEST_F(JanusInitTest, InitBuildsTheToolbarPermissionsAndFilterRowForEachKindOfList) {
    for (const Bar bar : {Bar::None, Bar::EmptyImages, Bar::SevenImages})
        for (const Record record : {Record::None, Record::AllowsEdit, Record::ForbidsEdit})
            for (const bool allowFilter : {false, true}) {
                SCOPED_TRACE(testing::Message() << "bar " << int(bar) << " record " << int(record) << " filter "
                                                << allowFilter);
                // Hidden before each Init so that the later visibility check sees only what this
                // Init left.
                MenuRefresh()->setVisible(false);
                List& list = NewList();
                list.Grid->Columns().Add(QStringLiteral("nazwa"), gridex::jgexText, gridex::jgexEditTextBox,
                                         QStringLiteral("nazwa"));
                list.Grid->SetAllowEdit(true);
                list.Grid->SetAllowDelete(true);
                list.Grid->SetAllowAddNew(true);
                QToolBar* toolbar = nullptr;
                if (bar != Bar::None) {
                    toolbar = new QToolBar(list.Window.get());
                    auto* images = new forms::ImageList(toolbar);
                    if (bar == Bar::SevenImages) {
                        const char* seven[] = {"ok",        "cancel",      "printer", "customize", "table",
                                               "list_new",  "list_edit",   "list_delete", "open", "export",
                                               "refresh",   "filter"};
                        for (const char* key : seven)
                            images->Add(QString::fromLatin1(key), QIcon());
                    }
                }
                navigator::XForm* form = nullptr;
                if (record != Record::None) {
                    form = new navigator::XForm(list.Window.get());
                    form->SetData(new navigator::Data(list.Window.get()));
                    form->SetAllowEdit(record == Record::AllowsEdit);
                }
                list.Janus->Init(list.Grid, form, QString(), allowFilter, false, toolbar);

                // Only a form forbidding edit turns all three permissions off; with no form the
                // grid's own true flags stand.
                const bool allowed = record != Record::ForbidsEdit;
                EXPECT_EQ(list.Janus->AllowEdit, allowed);
                EXPECT_EQ(list.Janus->AllowAddNew, allowed);
                EXPECT_EQ(list.Janus->AllowDelete, allowed);
                // With a form and no toolbar, the grid's own flags end false although they were
                // set true above.
                if (form && !toolbar) {
                    EXPECT_FALSE(list.Grid->AllowEdit() || list.Grid->AllowDelete() || list.Grid->AllowAddNew());
                }
                // The row is shown at once only when filtering is allowed and there is no toolbar;
                // with a toolbar it waits for the filter button. For example, allowFilter true
                // with Bar::None gives mode 1.
                EXPECT_EQ(list.Janus->FilterMode(), allowFilter && !toolbar ? 1 : 0);
                // One criterion for the single column whenever filtering is allowed, whether the
                // row is shown or not.
                EXPECT_EQ(list.Janus->colFilterControls.Count(), allowFilter ? 1 : 0);
                if (allowFilter) {
                    EXPECT_EQ(list.Janus->colFilterControls.Item(1)->txtFilter()->isVisibleTo(list.Window.get()),
                              !toolbar);
                }
                EXPECT_EQ(list.Janus->ToolTips().Item(QStringLiteral("edit"))->Value,
                          QStringLiteral("Edycja listy (Ctrl + F2)"));
                // The refresh menu item ends visible only for a toolbar whose image list is empty.
                EXPECT_EQ(MenuRefresh()->isVisible(), bar == Bar::EmptyImages);
                if (!toolbar)
                    continue;
                QStringList keys;
                for (QAction* entry : toolbar->actions())
                    keys << (entry->isSeparator() ? QString() : entry->objectName());
                QStringList expected;
                for (const char* key : Keys)
                    expected << QString::fromLatin1(key);
                EXPECT_EQ(keys, expected);
                // Both image list cases end with 12 entries after Init, the empty one included.
                EXPECT_EQ(forms::ImageList::Of(toolbar)->Count(), 12);
                EXPECT_FALSE(list.Janus->ToolbarButton(QStringLiteral("table"))->isVisible());
                QAction* filter = list.Janus->ToolbarButton(QStringLiteral("filter"));
                EXPECT_TRUE(filter->isCheckable());
                EXPECT_EQ(filter->isVisible(), allowFilter);
                EXPECT_EQ(list.Janus->ToolbarButton(QStringLiteral("ok"))->toolTip(),
                          QStringLiteral("Zatwierdź zmiany (F12)"));
                EXPECT_EQ(list.Janus->ToolbarButton(QStringLiteral("open"))->toolTip(), QStringLiteral("Otwórz ..."));
            }
}

TEST_F(JanusInitTest, InitSetsTheTextsTheFontsAndTheCaptions) {
    // A font with no family, which Init replaces with Arial 8.
    MainModule::DefaultPrintFont = QFont(QString());
    List& first = NewList(QStringLiteral("jgLista"));
    auto* toolbar = new QToolBar(first.Window.get());
    // Init with data field "klient_id" and edit caption "Popraw wpis"; the tooltip gets the
    // shortcut appended.
    first.Janus->Init(first.Grid, nullptr, QStringLiteral("klient_id"), false, false, toolbar, nullptr, -1, false,
                      QString(), false, QStringLiteral("Popraw wpis"));
    EXPECT_EQ(first.Janus->ToolbarButton(QStringLiteral("edit"))->toolTip(), QStringLiteral("Popraw wpis (Ctrl + F2)"));
    // A caption for "new" is the button's tooltip only; no window sets the menu's "new" item.
    List& withNew = NewList(QStringLiteral("jgNowy"));
    withNew.Janus->Init(withNew.Grid, nullptr, QString(), false, false, new QToolBar(withNew.Window.get()), nullptr,
                        -1, true, QStringLiteral("Dodaj klienta"));
    EXPECT_TRUE(withNew.Janus->ToolbarButton(QStringLiteral("new"))->toolTip().startsWith(QStringLiteral("Dodaj klienta")));
    // The caption reaches the tooltip but leaves NewCaption empty.
    EXPECT_TRUE(withNew.Janus->NewCaption.isEmpty());
    EXPECT_EQ(first.Janus->DataField, QStringLiteral("klient_id"));
    EXPECT_EQ(first.Janus->NoDataBox()->objectName(), QStringLiteral("lbljgListaNoData"));
    EXPECT_EQ(first.Janus->NoDataCaption, QStringLiteral("Brak elementów do wyświetlenia"));
    // Stops the test before the family comparison if Init left the font without a family.
    ASSERT_FALSE(MainModule::DefaultPrintFont.family().isEmpty());
    EXPECT_EQ(MainModule::DefaultPrintFont.family(), QStringLiteral("Arial"));
    EXPECT_EQ(MainModule::DefaultPrintFont.pointSize(), 8);
    EXPECT_EQ(first.Grid->CalendarNoneButtonText(), QStringLiteral("(brak)"));
    EXPECT_EQ(first.Grid->CalendarTodayButtonText(), QStringLiteral("Dziś"));

    // A later list keeps a font chosen in between, and its own caption for the no-data box.
    MainModule::DefaultPrintFont = QFont(QStringLiteral("Courier"), 10);
    List& second = NewList();
    // Set before Init, which keeps this caption rather than the default one.
    second.Janus->NoDataCaption = QStringLiteral("Brak umów");
    second.Grid->Columns()
        .Add(QStringLiteral("data"), gridex::jgexText, gridex::jgexEditTextBox, QStringLiteral("data"))
        .SetNullText(QStringLiteral("(none)"));
    second.Grid->Columns()
        .Add(QStringLiteral("uwagi"), gridex::jgexText, gridex::jgexEditTextBox, QStringLiteral("uwagi"))
        .SetNullText(QStringLiteral("-"));
    second.Janus->Init(second.Grid);
    EXPECT_EQ(MainModule::DefaultPrintFont.family(), QStringLiteral("Courier"));
    EXPECT_EQ(second.Janus->NoDataCaption, QStringLiteral("Brak umów"));
    // The grid's columns after the layout Init loads: a layout may replace the column objects.
    EXPECT_EQ(second.Grid->Columns().Item(QStringLiteral("data")).NullText(), QStringLiteral("(brak)"));
    // A null text other than "(none)" is kept, while the "data" column's "(none)" became "(brak)".
    EXPECT_EQ(second.Grid->Columns().Item(QStringLiteral("uwagi")).NullText(), QStringLiteral("-"));
}

TEST_F(JanusInitTest, APickDialogBindsTheButtonsItHas) {
    List& list = NewList();
    list.Grid->Columns().Add(QStringLiteral("nazwa"));
    auto* defaultButton = new QPushButton(list.Window.get());
    defaultButton->setObjectName(QStringLiteral("cmdDefault"));
    // SelectDialog set before Init; the window holds only a cmdDefault button, so cmdOK stays
    // null.
    list.Janus->SelectDialog = 0;
    list.Janus->Init(list.Grid, nullptr, QString(), true);
    EXPECT_EQ(list.Janus->Bound().cmdDefault, defaultButton);
    EXPECT_EQ(list.Janus->Bound().cmdOK, nullptr);
    // The initializing state is cleared once Init returns.
    EXPECT_FALSE(list.Janus->States().m_Initializing);
}

TEST_F(JanusInitTest, TheFilterCommandTurnsTheRowOnAndRefreshesOnlyWithACondition) {
    List& list = NewList();
    list.Grid->Columns().Add(QStringLiteral("nazwa"), gridex::jgexText, gridex::jgexEditTextBox, QStringLiteral("nazwa"))
        .SetDataField(QStringLiteral("nazwa"));
    auto* toolbar = new QToolBar(list.Window.get());
    list.Janus->Init(list.Grid, nullptr, QString(), true, false, toolbar);
    list.Janus->SetRecordSource(QStringLiteral("SELECT klient_id, nazwa FROM KLIENCI"));
    list.Janus->Refresh();
    int refreshed = 0;
    QObject::connect(list.Janus.get(), &CJanus::AfterRefresh, [&] { ++refreshed; });
    // The filter action is checkable, and each trigger toggles the row.
    list.Janus->ToolbarButton(QStringLiteral("filter"))->trigger();
    EXPECT_EQ(list.Janus->FilterMode(), 1);
    EXPECT_EQ(refreshed, 0); // an empty row changes nothing
    list.Janus->ToolbarButton(QStringLiteral("filter"))->trigger();
    EXPECT_EQ(list.Janus->FilterMode(), 0);
    // Hiding the row did refresh the list once.
    EXPECT_EQ(refreshed, 1);
}

TEST_F(JanusTest, TheCommonConnectionIsClosedAndReopenedWithTheProgramsConnections) {
    List& first = OpenList(QStringLiteral("SELECT klient_id, nazwa FROM KLIENCI"));
    OpenList(QStringLiteral("SELECT klient_id FROM KLIENCI"), QStringLiteral("jgDrugi"));
    // Two lists make only one "JanusWorkspace" entry among the program's connections.
    EXPECT_EQ(ProgramConnections::Names().count(QStringLiteral("JanusWorkspace")), 1);
    // Kept to show that reopening gives the list a different database object.
    const dao::DatabasePtr before = first.Janus->Database();
    ProgramConnections::CloseAll();
    ProgramConnections::ReopenAll();
    EXPECT_NE(first.Janus->Database(), before);
    // After the reopen the list uses the module's shared dbJanus.
    EXPECT_EQ(first.Janus->Database(), modJanus::dbJanus);
    first.Janus->Refresh();
    EXPECT_TRUE(ui->Messages.isEmpty());
    // The rows read through the reopened connection match the count from the fixture's own
    // connection.
    EXPECT_EQ(first.Grid->RowCount(), Scalar(QStringLiteral("SELECT COUNT(*) FROM KLIENCI")).toInt());
}
