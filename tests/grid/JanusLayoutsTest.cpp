// Default layouts of grids from the saved-view store, and the print, export and column-dialog hooks.

#include "ForwardingDatabase.h"
#include "JanusFixture.h"
#include "MainWindowFixture.h"

#include "filters/CJanusFilterControl.h"
#include "frame/XMDIForm.h"
#include "platform/dao/DaoError.h"
#include "platform/forms/Twips.h"
#include "platform/gridex/GridEXPrinterSettings.h"
#include "views/dlgExport.h"
#include "views/dlgPrint.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>

namespace {

// dbMain that counts the statements opened on it.
class CountingDatabase : public ForwardingDatabase {
public:
    using ForwardingDatabase::ForwardingDatabase;
    // Number of OpenRecordset calls through either overload, used to count reads of the
    // default-view store.
    int Opened = 0;
    // Parameters of the last parameterised call. The tests use it to see that the grid key is
    // bound, not pasted into the text.
    QVariantList Params;
    // Counts the call and passes it on unchanged.
    dao::RecordsetPtr OpenRecordset(const QString& source, int type, int options, int lockEdit) override {
        ++Opened;
        return ForwardingDatabase::OpenRecordset(source, type, options, lockEdit);
    }
    dao::RecordsetPtr OpenRecordset(const QString& source, const QVariantList& params, int type, int options,
                                    int lockEdit) override {
        ++Opened;
        Params = params;
        return ForwardingDatabase::OpenRecordset(source, params, type, options, lockEdit);
    }
};

// Windows "frmTest" with the grid "jgTest" designed with the columns merwast_id (hidden),
// numer, klient_id and cena, in the design font DejaVu Sans 9 and dark blue.
class LayoutsTest : public JanusTest {
protected:
    std::shared_ptr<CountingDatabase> Main;

    // dbMain is replaced by a counting wrapper around the test database. The user id 1 matches
    // StoreDefault's default owner.
    void SetUp() override {
        JanusTest::SetUp();
        Main = std::make_shared<CountingDatabase>(Database);
        MainModule::dbMain = Main;
        MainModule::strDefaultViewsName = QStringLiteral(" V_JANUS_WIDOKI_DOMYSLNE ");
        MainModule::JanusUserId = 1;
    }

    static QFont DesignFont() {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(9);
        return font;
    }

    // Each column is keyed by its lower-case name, with an upper-case caption, the same data field
    // and width 90. The window name and "jgTest" form the cache key, for example "frmTest.jgTest".
    List& DesignList(const QString& window = QStringLiteral("frmTest")) {
        List& list = NewList();
        list.Window->setObjectName(window);
        const char* keys[] = {"merwast_id", "numer", "klient_id", "cena"};
        for (const char* k : keys) {
            const QString key = QString::fromLatin1(k);
            gridex::GridEXColumn& c = list.Grid->Columns().Add(key.toUpper(), gridex::jgexText, gridex::jgexEditTextBox, key);
            c.SetDataField(key);
            c.SetWidth(90);
        }
        list.Grid->Columns().Item(QStringLiteral("merwast_id")).SetVisible(false);
        list.Grid->SetFont(DesignFont());
        list.Grid->SetForeColor(QColor(0, 0, 128));
        return list;
    }

    // The design layout changed by `change`, as the view dialog would store it.
    QString ViewOf(const std::function<void(gridex::GridEX&)>& change) {
        List& list = DesignList(QStringLiteral("frmWzor"));
        change(*list.Grid);
        return list.Grid->LayoutString();
    }

    // Writes one view row holding `layout` and links it in the defaults table to the key and
    // `user`. A Null user makes the default apply to everybody.
    void StoreDefault(const QString& key, const QVariant& layout, const QVariant& user = 1) {
        auto views = Database->OpenRecordset(QStringLiteral("JANUS_WIDOKI"), dao::dbOpenDynaset);
        views->AddNew();
        views->Fields(QStringLiteral("janus_nazwa")).SetValue(key);
        views->Fields(QStringLiteral("widok_nazwa")).SetValue(QStringLiteral("mój"));
        views->Fields(QStringLiteral("wartoscMEMO")).SetValue(layout);
        views->Update();
        // Each call adds exactly one row, so the highest id is the one just written.
        const int id = Scalar(QStringLiteral("SELECT Max(janus_widok_id) FROM JANUS_WIDOKI")).toInt();
        Database->Execute(QStringLiteral("INSERT INTO JANUS_WIDOKI_DOMYSLNE (janus_widok_id, user_id, janus_nazwa) "
                                         "VALUES (?, ?, ?)"),
                          QVariantList{id, user, key}, dao::dbFailOnError);
    }
};

} // namespace

// No default is stored, so the design layout is what GetDefaultLayout returns, what the cache
// holds and what the grid shows. The print settings come from the design.
TEST_F(LayoutsTest, WithoutADefaultViewTheDesignLayoutIsCachedAndPrintsInTheDesignFont) {
    List& list = DesignList();
    list.Janus->Init(list.Grid);
    const QString design = list.Janus->GetDefaultLayout();
    EXPECT_FALSE(design.isEmpty());
    EXPECT_EQ(MainModule::colDefaultLayouts.Item(QStringLiteral("frmTest.jgTest")), design);
    EXPECT_EQ(list.Grid->LayoutString(), design);
    ASSERT_TRUE(list.Janus->PrintFont.has_value());
    EXPECT_EQ(list.Janus->PrintFont->family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(list.Janus->PrintFont->pointSizeF(), 9);
    EXPECT_EQ(list.Janus->DefaultFont.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(list.Janus->PrintForeColor, list.Janus->DefaultForeColor);
    // The color is held as an integer with red in the low byte. For QColor(0, 0, 128), blue 128
    // sits in bits 16–23, giving 128 << 16 = 8388608.
    EXPECT_EQ(list.Janus->DefaultForeColor, 128 << 16);
    // Exactly one read of the store for the first load of this key.
    EXPECT_EQ(Main->Opened, 1);
    EXPECT_TRUE(ui->Messages.isEmpty());
}

// The stored view drops klient_id and widens cena. Loading must bring klient_id back, hidden, with
// its design caption and field.
TEST_F(LayoutsTest, AViewLackingAKeyedColumnGetsItBackHiddenAndTheFilterRowRebuiltOnce) {
    const QString view = ViewOf([](gridex::GridEX& g) {
        g.Columns().Remove(g.Columns().Item(QStringLiteral("klient_id")).Index());
        g.Columns().Item(QStringLiteral("cena")).SetWidth(150);
    });
    StoreDefault(QStringLiteral("frmTest.jgTest"), view);
    int rebuilt = 0;
    List& list = DesignList();
    QObject::connect(list.Janus.get(), &CJanus::AfterLoadFilterControls, [&](FilterControls&) { ++rebuilt; });
    list.Janus->Init(list.Grid, nullptr, QString(), true);

    EXPECT_EQ(list.Grid->Columns().Item(QStringLiteral("cena")).Width(), 150);
    gridex::GridEXColumn* back = list.Grid->Columns().Find(QStringLiteral("klient_id"));
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->Visible());
    EXPECT_EQ(back->Caption(), QStringLiteral("KLIENT_ID"));
    EXPECT_EQ(back->DataField(), QStringLiteral("klient_id"));
    // Two filter-row builds: the one Init makes and the rebuild after the column returns.
    EXPECT_EQ(rebuilt, 2); // Init's own filter row, then the one rebuild
    // Only the visible columns get filter boxes, so the hidden merwast_id and klient_id have none.
    EXPECT_EQ(list.Janus->colFilterControls.Count(), 2); // numer and cena
    EXPECT_TRUE(ui->Messages.isEmpty());
}

TEST_F(LayoutsTest, AViewWithAnotherFontPrintsInItButTheScreenKeepsTheDesignFont) {
    const QString view = ViewOf([](gridex::GridEX& g) {
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPointSizeF(14);
        font.setBold(true);
        font.setUnderline(true);
        g.SetFont(font);
        g.SetForeColor(QColor(255, 0, 0));
    });
    // The view stored for everybody applies to user 1 as well.
    StoreDefault(QStringLiteral("frmTest.jgTest"), view, QVariant()); // a default for everybody
    List& list = DesignList();
    list.Janus->Init(list.Grid);
    EXPECT_EQ(list.Grid->Font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_FALSE(list.Grid->Font().bold());
    EXPECT_EQ(list.Grid->ForeColor(), QColor(0, 0, 128));
    EXPECT_EQ(list.Janus->PrintFont->family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(list.Janus->PrintFont->pointSizeF(), 14);
    EXPECT_TRUE(list.Janus->PrintFont->bold());
    EXPECT_TRUE(list.Janus->PrintFont->underline());
    // Red 255 in the low byte gives 255.
    EXPECT_EQ(list.Janus->PrintForeColor, 255);
}

// The first Init reads the store once and caches the layout under "frmTest.jgTest".
TEST_F(LayoutsTest, ASecondWindowOfTheSameGridTakesTheCachedLayoutWithoutReading) {
    const QString view = ViewOf([](gridex::GridEX& g) { g.Columns().Item(QStringLiteral("numer")).SetWidth(200); });
    StoreDefault(QStringLiteral("frmTest.jgTest"), view);
    List& first = DesignList();
    first.Janus->Init(first.Grid);
    EXPECT_EQ(Main->Opened, 1);
    // With the stored default deleted, the second window can only get width 200 from the cache,
    // and Opened staying 1 shows no second read.
    Execute(QStringLiteral("DELETE FROM JANUS_WIDOKI_DOMYSLNE"));
    List& second = DesignList();
    second.Janus->Init(second.Grid);
    EXPECT_EQ(Main->Opened, 1);
    EXPECT_EQ(second.Grid->Columns().Item(QStringLiteral("numer")).Width(), 200);
    EXPECT_NE(second.Janus->GetDefaultLayout(), view); // the design layout is each window's own
}

TEST_F(LayoutsTest, AnUnreadableOrNullStoredLayoutGivesTheDesignLayoutWithoutAMessage) {
    // Once a corrupt layout string and once a Null layout. The defaults table and the cache are
    // cleared on each pass, so one pass cannot feed the next.
    for (const QVariant& stored : {QVariant(QStringLiteral("<GridEX2 uszkodzony>")), QVariant()}) {
        SCOPED_TRACE(stored.toString().toStdString());
        Execute(QStringLiteral("DELETE FROM JANUS_WIDOKI_DOMYSLNE"));
        MainModule::colDefaultLayouts.Clear();
        StoreDefault(QStringLiteral("frmTest.jgTest"), stored);
        List& list = DesignList();
        list.Janus->Init(list.Grid);
        EXPECT_EQ(list.Grid->LayoutString(), list.Janus->GetDefaultLayout());
        EXPECT_EQ(MainModule::colDefaultLayouts.Item(QStringLiteral("frmTest.jgTest")), list.Janus->GetDefaultLayout());
        EXPECT_EQ(list.Janus->PrintFont->family(), QStringLiteral("DejaVu Sans"));
    }
    EXPECT_TRUE(ui->Messages.isEmpty());
}

TEST_F(LayoutsTest, TwoGridsOfOneNameOnTwoWindowsGetTheirOwnDefaults) {
    StoreDefault(QStringLiteral("frmA.jgTest"),
                 ViewOf([](gridex::GridEX& g) { g.Columns().Item(QStringLiteral("numer")).SetWidth(210); }));
    // Each window name gives its own key, so two grids both named jgTest get different widths.
    StoreDefault(QStringLiteral("frmB.jgTest"),
                 ViewOf([](gridex::GridEX& g) { g.Columns().Item(QStringLiteral("numer")).SetWidth(60); }));
    // A view stored for another owner is not this one's.
    StoreDefault(QStringLiteral("frmC.jgTest"),
                 ViewOf([](gridex::GridEX& g) { g.Columns().Item(QStringLiteral("numer")).SetWidth(33); }), 2);
    // frmC's default belongs to user 2, so user 1 gets the design width 90.
    const std::pair<const char*, int> windows[] = {{"frmA", 210}, {"frmB", 60}, {"frmC", 90}};
    for (const auto& [window, width] : windows) {
        SCOPED_TRACE(window);
        List& list = DesignList(QString::fromLatin1(window));
        list.Janus->Init(list.Grid);
        EXPECT_EQ(list.Grid->Columns().Item(QStringLiteral("numer")).Width(), width);
    }
    // The grid key is a bound value: an apostrophe in it changes nothing of the statement.
    StoreDefault(QStringLiteral("frm'X.jgTest"),
                 ViewOf([](gridex::GridEX& g) { g.Columns().Item(QStringLiteral("numer")).SetWidth(44); }));
    List& odd = DesignList(QStringLiteral("frm'X"));
    odd.Janus->Init(odd.Grid);
    EXPECT_EQ(odd.Grid->Columns().Item(QStringLiteral("numer")).Width(), 44);
    // The only bound parameter is the key, apostrophe included.
    EXPECT_EQ(Main->Params, QVariantList{QStringLiteral("frm'X.jgTest")});
    EXPECT_TRUE(ui->Messages.isEmpty());
}

// DefaultLayout brings back the design (numer visible again) but keeps the edit, add and delete
// permissions set on the grid just before.
TEST_F(LayoutsTest, DefaultLayoutShowsTheDesignAndKeepsThePermissions) {
    StoreDefault(QStringLiteral("frmTest.jgTest"),
                 ViewOf([](gridex::GridEX& g) { g.Columns().Item(QStringLiteral("numer")).SetVisible(false); }));
    List& list = DesignList();
    list.Janus->Init(list.Grid);
    EXPECT_FALSE(list.Grid->Columns().Item(QStringLiteral("numer")).Visible());
    list.Grid->SetAllowEdit(false);
    list.Grid->SetAllowAddNew(true);
    list.Grid->SetAllowDelete(true);
    list.Janus->DefaultLayout();
    EXPECT_TRUE(list.Grid->Columns().Item(QStringLiteral("numer")).Visible());
    EXPECT_FALSE(list.Grid->AllowEdit());
    EXPECT_TRUE(list.Grid->AllowAddNew());
    EXPECT_TRUE(list.Grid->AllowDelete());
}

namespace {

// A list of TEST_DRUK with sums of cena and ilość under the grid.
class PrintTest : public LayoutsTest {
protected:
    QLineEdit* txtCena = nullptr;
    QLineEdit* txtIlosc = nullptr;

    // Two rows give the sums cena 5 + 7 = 12 and ilosc 1 + 2 = 3, shown with a decimal comma as
    // "12,00" and "3,00".
    void SetUp() override {
        LayoutsTest::SetUp();
        Execute(QStringLiteral("CREATE TABLE TEST_DRUK (id LONG PRIMARY KEY, cena DOUBLE, ilosc DOUBLE)"));
        Execute(QStringLiteral("INSERT INTO TEST_DRUK VALUES (1, 5, 1)"));
        Execute(QStringLiteral("INSERT INTO TEST_DRUK VALUES (2, 7, 2)"));
    }

    // When `window` is given, the grid is moved into it, so the sum boxes below are created beside
    // the grid on the same parent.
    List& SumsList(navigator::XForm* form = nullptr, QWidget* window = nullptr) {
        List& list = NewList();
        if (window)
            list.Grid->setParent(window);
        // The ilosc column's caption carries the Polish letter, and that caption is what the
        // printed footer uses.
        const std::pair<const char*, const char*> columns[] = {{"id", "id"}, {"cena", "cena"}, {"ilosc", "ilość"}};
        for (const auto& [key, caption] : columns) {
            gridex::GridEXColumn& c =
                list.Grid->Columns().Add(QString::fromUtf8(caption), gridex::jgexText, gridex::jgexEditTextBox,
                                         QString::fromLatin1(key));
            c.SetDataField(QString::fromLatin1(key));
        }
        QWidget* parent = list.Grid->parentWidget();
        txtCena = new QLineEdit(parent);
        txtIlosc = new QLineEdit(parent);
        list.Janus->Init(list.Grid, form);
        list.Janus->AddSum(QStringLiteral("cena"), txtCena);
        list.Janus->AddSum(QStringLiteral("ilosc"), txtIlosc);
        list.Janus->SetRecordSource(QStringLiteral("SELECT * FROM TEST_DRUK ORDER BY id"));
        list.Janus->Refresh();
        return list;
    }

    // Prints and returns the page texts as the preview found them.
    gridex::GridEXPrinterSettings Print(List& list) {
        gridex::GridEXPrinterSettings seen;
        ui->DialogHandlers.push_back([&](QDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("dlgPrint"));
            seen = list.Grid->PrinterProperties();
            return int(QDialog::Rejected);
        });
        list.Janus->PrintGrid();
        EXPECT_TRUE(ui->DialogHandlers.empty());
        return seen;
    }
};

} // namespace

TEST_F(PrintTest, VisibleSumsMakeTheBoldFooterAndTheHeadersStayWithoutAFilter) {
    List& list = SumsList();
    EXPECT_EQ(txtCena->text(), QStringLiteral("12,00"));
    list.Grid->PrinterProperties().SetHeaderString(1, QStringLiteral("Lista"));
    list.Grid->PrinterProperties().SetHeaderString(2, QStringLiteral("z poprzedniego wydruku"));
    gridex::GridEXPrinterSettings seen = Print(list);
    // Each visible summed column adds "caption = sum" to footer 2, and the footer font is bold.
    EXPECT_EQ(seen.FooterString(2), QStringLiteral("Podsumowanie : cena = 12,00   ilość = 3,00"));
    EXPECT_TRUE(seen.FooterFont().bold());
    EXPECT_EQ(seen.HeaderString(1), QStringLiteral("Lista"));
    EXPECT_EQ(seen.HeaderString(2), QStringLiteral("z poprzedniego wydruku"));

    // A sum on a hidden column adds nothing; the title handler's text is printed.
    list.Grid->Columns().Item(QStringLiteral("cena")).SetVisible(false);
    QObject::connect(list.Janus.get(), &CJanus::PrintHeader, [](QString& title) { title = QStringLiteral("Lista prac"); });
    seen = Print(list);
    EXPECT_EQ(seen.FooterString(2), QStringLiteral("Podsumowanie : ilość = 3,00"));
    EXPECT_EQ(list.Grid->PrinterProperties().HeaderString(1), QStringLiteral("Lista prac"));

    // With no visible sums, footer 2 is empty and the non-bold footer font set here stays
    // non-bold.
    list.Grid->Columns().Item(QStringLiteral("ilosc")).SetVisible(false);
    list.Grid->PrinterProperties().SetFooterFont(QFont(QStringLiteral("DejaVu Sans")));
    seen = Print(list);
    EXPECT_EQ(seen.FooterString(2), QString());
    EXPECT_FALSE(seen.FooterFont().bold());
}

TEST_F(PrintTest, EachFilterItemOfTheRecordFormGivesALineOfHeaderTwo) {
    QWidget window;
    window.setObjectName(QStringLiteral("frmTest"));
    navigator::XForm* form = MasterForm(window);
    for (const auto& [control, field, caption] :
         {std::tuple{"txtNumer", "numer", "Numer umowy"}, std::tuple{"txtCena", "cena", "Cena"}}) {
        auto* box = new QLineEdit(&window);
        box->setObjectName(QString::fromLatin1(control));
        form->AddXField({QString::fromLatin1(control), QString::fromLatin1(field), QString::fromUtf8(caption)});
    }
    form->Data()->SetRecordSource(QStringLiteral("SELECT * FROM MERWASTY"));
    form->Data()->Refresh();
    ASSERT_TRUE(form->Command(QStringLiteral("filter")));
    window.findChild<QLineEdit*>(QStringLiteral("txtNumer"))->setText(QStringLiteral("0001"));
    window.findChild<QLineEdit*>(QStringLiteral("txtCena"))->setText(QStringLiteral("120"));
    ASSERT_TRUE(form->Command(QStringLiteral("ok")));
    ASSERT_EQ(form->FilterItems().size(), 2);

    List& list = SumsList(form, &window);
    const gridex::GridEXPrinterSettings seen = Print(list);
    // One line per filter item, as "caption : value" ending in CRLF, in the order the fields were
    // added.
    EXPECT_EQ(seen.HeaderString(2), QStringLiteral("Numer umowy : 0001\r\nCena : 120\r\n"));

    // The window's handler replaces the text.
    QObject::connect(list.Janus.get(), &CJanus::PrintFilter, [](QString& text) { text = QStringLiteral("\r\n"); });
    EXPECT_EQ(Print(list).HeaderString(2), QStringLiteral("\r\n"));

    EXPECT_EQ(list.Janus->GetXFieldsControl(QStringLiteral("cena")), QStringLiteral("txtCena"));
    // The lookup matches the field name exactly, so "CENA" finds no control.
    EXPECT_EQ(list.Janus->GetXFieldsControl(QStringLiteral("CENA")), QString());
}

namespace {

// Lists with the main window's shared context menu.
class HooksTest : public WithMainWindow<LayoutsTest> {
protected:
    // Expects the export dialog for the grid of `window`.
    void ExpectExportFor(QWidget* window) {
        // Checks both the dialog's name and its parent, which tells which list's export ran.
        ui->DialogHandlers.push_back([window](QDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("dlgExport"));
            EXPECT_EQ(dialog.parentWidget(), window);
            return int(QDialog::Rejected);
        });
    }

};

} // namespace

// Only the second list's menu is opened, so only its window may own the export dialog.
TEST_F(HooksTest, TheMenuItemExportsOnlyTheListWhoseMenuIsOpenAndThePreviewExportsAlways) {
    List& first = DesignList(QStringLiteral("frmA"));
    first.Janus->Init(first.Grid);
    List& second = DesignList(QStringLiteral("frmB"));
    second.Janus->Init(second.Grid);

    choice = QStringLiteral("mnuExport");
    ExpectExportFor(second.Window.get());
    Q_EMIT second.Grid->MouseUp(Qt::RightButton, 0, 5, 5);
    EXPECT_TRUE(ui->DialogHandlers.empty());

    // Export(true) without an open menu shows no dialog. The handler for the first list is pushed
    // only afterwards.
    first.Janus->Export(true); // no menu open: nothing
    ExpectExportFor(first.Window.get());
    first.Janus->Export(false); // the preview's "Eksport"
    EXPECT_TRUE(ui->DialogHandlers.empty());
}

TEST_F(HooksTest, AfterTheColumnDialogFilterAndSumBoxesLineUpWithTheColumns) {
    // Run once with the filter row and once without. lists_ is cleared at the end of each pass.
    for (bool filterRow : {true, false}) {
        SCOPED_TRACE(filterRow);
        List& list = DesignList();
        auto* txtCena = new QLineEdit(list.Window.get());
        list.Janus->Init(list.Grid, nullptr, QString(), filterRow);
        list.Janus->AddSum(QStringLiteral("cena"), txtCena);
        list.Janus->SetRecordSource(QStringLiteral("SELECT * FROM MERWASTY"));
        list.Janus->Refresh();
        list.Window->show();
        int customized = 0;
        QObject::connect(list.Janus.get(), &CJanus::AfterCustomizeColumns, [&] { ++customized; });

        // Stands in for the user in the column dialog: widens numer, hides klient_id and accepts.
        ui->DialogHandlers.push_back([&](QDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("dlgJanusColumns"));
            list.Grid->Columns().Item(QStringLiteral("numer")).SetWidth(180);
            list.Grid->Columns().Item(QStringLiteral("klient_id")).SetVisible(false);
            return int(QDialog::Accepted);
        });
        choice = QStringLiteral("mnuColumns");
        // Outside an open menu the handler shows no dialog, so the pushed handler is still
        // waiting.
        list.Janus->mnuColumns_Click(); // without the menu open: nothing
        EXPECT_EQ(ui->DialogHandlers.size(), 1u);
        Q_EMIT list.Grid->MouseUp(Qt::RightButton, 0, 5, 5);
        EXPECT_TRUE(ui->DialogHandlers.empty());
        EXPECT_EQ(customized, 1);

        const int cenaPosition = list.Grid->Columns().Item(QStringLiteral("cena")).ColPosition();
        // After the dialog, the sum box's x equals the grid's x plus the left edge of cena's
        // column.
        EXPECT_EQ(txtCena->x(), list.Grid->x() + list.Grid->ColumnLeft(cenaPosition));
        if (filterRow) {
            // numer and cena keep boxes, while the hidden merwast_id and the newly hidden
            // klient_id have none.
            ASSERT_EQ(list.Janus->colFilterControls.Count(), 2); // numer and cena
            QWidget* box = list.Janus->colFilterControls.Item(QStringLiteral("cena"))->txtFilter();
            EXPECT_EQ(box->x(), list.Grid->x() + list.Grid->ColumnLeft(cenaPosition));
            EXPECT_TRUE(box->isVisible());
        } else {
            EXPECT_EQ(list.Janus->colFilterControls.Count(), 0);
        }
        lists_.clear();
    }
}

TEST_F(LayoutsTest, AFailingStoreIsReportedUnderTheGridKeyAndStopsTheLoad) {
    class Failing : public ForwardingDatabase {
    public:
        using ForwardingDatabase::ForwardingDatabase;
        // Every parameterised read fails with the error 3078, the path the default-view lookup
        // takes.
        dao::RecordsetPtr OpenRecordset(const QString&, const QVariantList&, int, int, int) override {
            throw dao::DaoError(3078, QStringLiteral("DAO.Database"), QStringLiteral("Brak tabeli"));
        }
    };
    // Replaces the counting database set up by the fixture for this test only.
    MainModule::dbMain = std::make_shared<Failing>(Database);
    List& list = DesignList();
    list.Janus->AddValueList(QStringLiteral("klient_id"), QStringLiteral("klient_id"), QStringLiteral("nazwa"),
                             QStringLiteral("SELECT klient_id, nazwa FROM KLIENCI"));
    list.Janus->Init(list.Grid);
    // One message, titled with the grid key. The load stops there: no print font, an empty value
    // list for klient_id, and no cache entry.
    ASSERT_EQ(ui->Messages.size(), 1);
    EXPECT_TRUE(ui->Messages[0].Text.startsWith(
        QStringLiteral("Wystąpił nieoczekiwany błąd w module : frmTest.jgTest\r\n\r\nOpis błędu : 3078, ")));
    EXPECT_FALSE(list.Janus->PrintFont.has_value());
    EXPECT_EQ(list.Grid->Columns().Item(QStringLiteral("klient_id")).ValueList().Count(), 0);
    EXPECT_FALSE(MainModule::colDefaultLayouts.Contains(QStringLiteral("frmTest.jgTest")));
    // With nothing cached, the default layout equals the layout the grid shows.
    EXPECT_EQ(list.Janus->GetDefaultLayout(), list.Grid->LayoutString());
}

TEST_F(HooksTest, CtrlF11TheToolbarsExportButtonAndCustomizeReachTheirDialogs) {
    List& list = DesignList(QStringLiteral("frmA"));
    auto* toolbar = new QToolBar(list.Window.get());
    // Without a filter row and with a toolbar of the list's own, so the toolbar's export button
    // exists.
    list.Janus->Init(list.Grid, nullptr, QString(), false, false, toolbar);
    list.Janus->SetRecordSource(QStringLiteral("SELECT * FROM MERWASTY"));
    list.Janus->Refresh();
    list.Window->show();

    ExpectExportFor(list.Window.get());
    // 122 with the Ctrl bit 2, as the key handler receives them.
    qint16 key = 122, shift = 2; // Ctrl+F11
    list.Janus->m_Janus_KeyDown(key, shift);
    EXPECT_TRUE(ui->DialogHandlers.empty());

    ExpectExportFor(list.Window.get());
    list.Janus->ToolbarButton(QStringLiteral("export"))->trigger();
    EXPECT_TRUE(ui->DialogHandlers.empty());

    int customized = 0;
    QObject::connect(list.Janus.get(), &CJanus::AfterCustomizeColumns, [&] { ++customized; });
    ui->DialogHandlers.push_back([](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("dlgJanusColumns"));
        return int(QDialog::Accepted);
    });
    // The "customize" command reaches the same column dialog as the menu item, and accepting
    // raises AfterCustomizeColumns once.
    list.Janus->Command(QStringLiteral("customize"));
    EXPECT_TRUE(ui->DialogHandlers.empty());
    EXPECT_EQ(customized, 1);
    EXPECT_TRUE(ui->Messages.isEmpty());
}
