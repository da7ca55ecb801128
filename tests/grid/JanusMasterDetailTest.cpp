// Detail lists of a record form, the key column, the no-data box's place and value lists.

#include "JanusFixture.h"

#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEXModel.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QToolBar>

namespace {

// Items of owners 12 (two) and 7 (one), a table without a primary index and a code list.
class MasterDetailTest : public JanusTest {
protected:
    void SetUp() override {
        JanusTest::SetUp();
        Execute(QStringLiteral("CREATE TABLE TEST_POZYCJE (poz_id LONG PRIMARY KEY, wlasciciel LONG, opis TEXT(20), "
                               "kod LONG)"));
        Execute(QStringLiteral("INSERT INTO TEST_POZYCJE VALUES (1, 12, 'opona', 1)"));
        Execute(QStringLiteral("INSERT INTO TEST_POZYCJE VALUES (2, 12, 'felga', 2)"));
        Execute(QStringLiteral("INSERT INTO TEST_POZYCJE VALUES (3, 7, 'kołpak', 1)"));
        Execute(QStringLiteral("CREATE TABLE TEST_BEZ_KLUCZA (nazwa TEXT(20))"));
        Execute(QStringLiteral("INSERT INTO TEST_BEZ_KLUCZA VALUES ('a')"));
        Execute(QStringLiteral("CREATE TABLE TEST_KODY (kod LONG, nazwa TEXT(20))"));
        Execute(QStringLiteral("INSERT INTO TEST_KODY VALUES (1, 'Zimowe')"));
        Execute(QStringLiteral("INSERT INTO TEST_KODY VALUES (2, 'Letnie')"));
    }

    // Adds a text column whose key, caption and data field are all the given name, so later
    // lookups by that name find it, and returns the grid's column for further setting.
    static gridex::GridEXColumn& AddColumn(List& list, const QString& key) {
        gridex::GridEXColumn& c = list.Grid->Columns().Add(key, gridex::jgexText, gridex::jgexEditTextBox, key);
        c.SetDataField(key);
        return c;
    }
};

} // namespace

// For every base SQL shape and every master key, the detail's record source is the base, then the
// expected connector, then the key text. For example, the plain base with key 12 gives "SELECT *
// FROM TEST_POZYCJE WHERE wlasciciel = 12" and two rows. Keys Null, 0 and -3 give an empty record
// source, no rows, and turn off adding and editing.
TEST_F(MasterDetailTest, TheDetailConditionIsBuiltFromTheBaseForEachShapeOfSqlAndMasterKey) {
    const QString plain = QStringLiteral("SELECT * FROM TEST_POZYCJE");
    // A lower-case where must still be recognised, so the expected condition continues with AND
    // instead of opening a second WHERE.
    const QString lower = QStringLiteral("SELECT * FROM TEST_POZYCJE where opis <> 'x'");
    // WHERE only inside the joined subquery: the condition joins the ON clause.
    const QString subquery = QStringLiteral("SELECT p.* FROM TEST_POZYCJE AS p INNER JOIN (SELECT poz_id FROM "
                                            "TEST_POZYCJE WHERE poz_id > 0) AS q ON p.poz_id = q.poz_id");
    // Each case holds the base SQL, the SourceTable given to the list, and the text expected
    // between the base and the key.
    struct Case {
        QString base;
        QString sourceTable;
        QString condition;
    };
    // In the fourth case a non-empty SourceTable qualifies the linking field with the table name.
    const Case shapes[] = {
        {plain, QString(), QStringLiteral(" WHERE wlasciciel = ")},
        {lower, QString(), QStringLiteral(" AND wlasciciel = ")},
        {subquery, QString(), QStringLiteral(" AND wlasciciel = ")},
        {plain, QStringLiteral("TEST_POZYCJE"), QStringLiteral(" WHERE TEST_POZYCJE.wlasciciel = ")},
    };
    struct Key {
        const char* sql;
        int rows;
    };
    // Null, 0 and -3 match no owner, so they expect no rows; 12 and 7 expect the two and one items
    // inserted in SetUp.
    const Key keys[] = {{"Null", 0}, {"0", 0}, {"-3", 0}, {"12", 2}, {"7", 1}};

    // Each shape gets its own master widget, form and list, so no record source carries over from
    // the shape before.
    for (const Case& shape : shapes) {
        SCOPED_TRACE((shape.base + QStringLiteral(" / ") + shape.sourceTable).toStdString());
        QWidget master;
        navigator::XForm* form = MasterForm(master);
        List& list = NewList();
        // The third argument names the linking field; it is the name every expected condition uses
        // and the alias the master's query gives the key.
        list.Janus->Init(list.Grid, form, QStringLiteral("wlasciciel"));
        list.Janus->SourceTable = shape.sourceTable;
        list.Janus->SetRecordSource(shape.base);
        for (const Key& key : keys) {
            SCOPED_TRACE(key.sql);
            // Both permissions are switched on before each refresh, so the checks below see what
            // this refresh set and not what the previous key left.
            list.Grid->SetAllowAddNew(true);
            list.Grid->SetAllowEdit(true);
            // The master record is a one-row select of the key literal from STALE. Refreshing it
            // is the only step that drives the detail here.
            form->Data()->SetRecordSource(QStringLiteral("SELECT ") + QString::fromLatin1(key.sql) +
                                          QStringLiteral(" AS wlasciciel FROM STALE"));
            form->Data()->Refresh();

            // Trace for the lower-case shape with key 7: "SELECT * FROM TEST_POZYCJE where opis <>
            // 'x' AND wlasciciel = 7", one row.
            const QString expected =
                key.rows == 0 ? QString() : shape.base + shape.condition + QString::fromLatin1(key.sql);
            EXPECT_EQ(list.Janus->RecordSource().toString(), expected);
            // The static source stays the bare base after every key, so conditions are rebuilt
            // from it and never pile up.
            EXPECT_EQ(list.Janus->StaticRecordSource(), shape.base);
            EXPECT_EQ(list.Grid->RowCount(), key.rows);
            EXPECT_EQ(list.Grid->AllowAddNew(), key.rows > 0);
            EXPECT_EQ(list.Grid->AllowEdit(), key.rows > 0);
        }
    }
    // On failure, the collected message texts are printed joined by newlines.
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(QStringLiteral("\n")).toStdString();
}

// After Init with the extra arguments false and true, key 12 yields two items and keeps both
// permissions. Key Null yields none and turns off adding and editing. The query selects only
// poz_id and opis.
TEST_F(MasterDetailTest, AnInMemoryDetailWithoutKeyLosesAddingAndEditingOnly) {
    QWidget master;
    navigator::XForm* form = MasterForm(master);
    List& list = NewList();
    AddColumn(list, QStringLiteral("poz_id"));
    AddColumn(list, QStringLiteral("opis"));
    list.Janus->Init(list.Grid, form, QStringLiteral("wlasciciel"), false, true);
    list.Janus->SetRecordSource(QStringLiteral("SELECT poz_id, opis FROM TEST_POZYCJE"));
    // Each tuple holds the master key, the expected item count and whether adding and editing stay
    // allowed.
    for (const auto& [key, rows, allowed] : {std::tuple{"12", 2, true}, std::tuple{"Null", 0, false}}) {
        SCOPED_TRACE(key);
        list.Grid->SetAllowAddNew(true);
        list.Grid->SetAllowEdit(true);
        form->Data()->SetRecordSource(QStringLiteral("SELECT ") + QString::fromLatin1(key) +
                                      QStringLiteral(" AS wlasciciel FROM STALE"));
        form->Data()->Refresh();
        EXPECT_EQ(list.Grid->ItemCount(), rows);
        EXPECT_EQ(list.Grid->AllowAddNew(), allowed);
        EXPECT_EQ(list.Grid->AllowEdit(), allowed);
    }
}

// The list has columns opis and wlasciciel but no poz_id. Each refresh adds the key column poz_id,
// hidden, with the same caption and data field. The end of each pass removes it, so the second
// refresh must bring it back.
TEST_F(MasterDetailTest, AListWithoutItsKeyColumnGetsItHiddenAtTheFirstRefreshAndAfterLosingIt) {
    List& list = NewList();
    AddColumn(list, QStringLiteral("opis"));
    AddColumn(list, QStringLiteral("wlasciciel"));
    list.Janus->Init(list.Grid);
    list.Janus->SetRecordSource(QStringLiteral("SELECT * FROM TEST_POZYCJE ORDER BY poz_id"));
    for (int refresh = 1; refresh <= 2; ++refresh) {
        SCOPED_TRACE(refresh);
        list.Janus->Refresh();
        EXPECT_EQ(list.Janus->KeyColumn(), QStringLiteral("poz_id"));
        gridex::GridEXColumn* key = list.Grid->Columns().Find(QStringLiteral("poz_id"));
        ASSERT_NE(key, nullptr);
        EXPECT_FALSE(key->Visible());
        EXPECT_EQ(key->Caption(), QStringLiteral("poz_id"));
        EXPECT_EQ(key->DataField(), QStringLiteral("poz_id"));
        // Three columns: the two added above plus the key column.
        EXPECT_EQ(list.Grid->Columns().Count(), 3);
        // Upper-case "POZ_ID" finds the same column, so FindColumn does not depend on the case of
        // the name.
        EXPECT_EQ(list.Janus->FindColumn(QStringLiteral("POZ_ID")), key);
        list.Grid->Columns().Remove(key->Index()); // as a layout without it would
    }
    EXPECT_TRUE(ui->Messages.isEmpty());
}

// In the join, b.nazwa comes from the table without a primary index, so it is passed over.
// p.poz_id is chosen although it is the third field. A computed field over a keyless table leaves
// the key column empty.
TEST_F(MasterDetailTest, TheKeyComesFromTheFirstFieldWhoseTableHasAPrimaryIndex) {
    struct Case {
        const char* sql;
        const char* key;
    };
    const Case cases[] = {
        {"SELECT b.nazwa, p.opis, p.poz_id FROM TEST_BEZ_KLUCZA AS b, TEST_POZYCJE AS p", "poz_id"},
        {"SELECT nazwa & '' AS wyliczone, nazwa FROM TEST_BEZ_KLUCZA", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        // The SQL text holds no non-ASCII characters, so fromUtf8 and fromLatin1 read it alike.
        List& list = OpenList(QString::fromUtf8(c.sql));
        EXPECT_EQ(list.Janus->KeyColumn(), QString::fromLatin1(c.key));
    }
    EXPECT_TRUE(ui->Messages.isEmpty());
}

// An empty result shows the no-data label inside the grid, 50 twips from each side, disabled and
// centred. After switching to mode 1 and refreshing, the label is hidden but keeps its text.
TEST_F(MasterDetailTest, TheNoDataBoxLiesInsideTheGridAndOnlyInBrowseMode) {
    List& list = NewList();
    auto* toolbar = new QToolBar(list.Window.get());
    list.Janus->Init(list.Grid, nullptr, QString(), false, false, toolbar);
    // Ids in SetUp are 1 to 3, so poz_id < 0 matches no row and the box must appear.
    list.Janus->SetRecordSource(QStringLiteral("SELECT * FROM TEST_POZYCJE WHERE poz_id < 0"));
    list.Janus->Refresh();
    QLabel* box = list.Janus->NoDataBox();
    EXPECT_TRUE(box->isVisibleTo(list.Window.get()));
    EXPECT_EQ(box->text(), QStringLiteral("Brak elementów do wyświetlenia"));
    // 50 twips inside both edges, to the pixel.
    EXPECT_NEAR(forms::PixelsToTwips(box->x() - list.Grid->x()), 50, 15);
    EXPECT_NEAR(forms::PixelsToTwips(list.Grid->x() + list.Grid->width() - box->x() - box->width()), 50, 15);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(box->alignment(), Qt::AlignCenter);

    // The box's visibility is settled again by the refresh after the mode switch, not by the
    // switch alone.
    list.Janus->SetToolbarMode(1);
    list.Janus->Refresh();
    EXPECT_FALSE(box->isVisibleTo(list.Window.get()));
    EXPECT_EQ(box->text(), QStringLiteral("Brak elementów do wyświetlenia"));
}

// Each SetFilterMode changes the filter button's tooltip between the "on" and "off" texts and
// FilterMode follows. The stored tooltip always keeps the "off" text. AfterFilterModeChanged fires
// on every call.
TEST_F(MasterDetailTest, TheFilterModeSwitchesOnlyTheButtonsTooltipAndTellsEveryTime) {
    List& list = NewList();
    auto* toolbar = new QToolBar(list.Window.get());
    list.Janus->Init(list.Grid, nullptr, QString(), true, false, toolbar);
    int changed = 0;
    QObject::connect(list.Janus.get(), &CJanus::AfterFilterModeChanged, [&] { ++changed; });
    QAction* button = list.Janus->ToolbarButton(QStringLiteral("filter"));
    const QString on = QStringLiteral("Usuń filtrowanie ... (Ctrl + F3)");
    const QString off = QStringLiteral("Filtruj listę ... (Ctrl + F3)");
    // The last step repeats mode 1, so the count of 4 shows the event fires even when the mode
    // does not change.
    const std::pair<int, QString> steps[] = {{1, on}, {0, off}, {1, on}, {1, on}};
    for (const auto& [mode, tip] : steps) {
        list.Janus->SetFilterMode(mode);
        EXPECT_EQ(list.Janus->FilterMode(), mode);
        EXPECT_EQ(button->toolTip(), tip);
        EXPECT_EQ(list.Janus->ToolTips().Item(QStringLiteral("filter"))->Value, off); // the store keeps its text
    }
    EXPECT_EQ(changed, 4);
    // A key the store does not hold fails to the caller.
    EXPECT_THROW(list.Janus->SetToolTip(QStringLiteral("brak"), QStringLiteral("x")), vb::VbError);
}

// Two value lists are registered for kod; the second, over TEST_KODY, is the one filled: two
// entries, and code 2 reads "Letnie". After reading the rows, the first row (poz_id 1, kod 1)
// displays "Zimowe".
TEST_F(MasterDetailTest, ValueListsShowTextsAndTheLaterRegistrationWins) {
    List& list = NewList();
    AddColumn(list, QStringLiteral("poz_id"));
    gridex::GridEXColumn& kod = AddColumn(list, QStringLiteral("kod"));
    gridex::GridEXColumn& wlasciciel = AddColumn(list, QStringLiteral("wlasciciel"));
    list.Janus->Init(list.Grid);
    list.Janus->AddValueList(QStringLiteral("kod"), QStringLiteral("kod"), QStringLiteral("opis"),
                             QStringLiteral("SELECT kod, opis FROM TEST_POZYCJE"));
    list.Janus->AddValueList(QStringLiteral("kod"), QStringLiteral("kod"), QStringLiteral("nazwa"),
                             QStringLiteral("SELECT kod, nazwa FROM TEST_KODY ORDER BY kod"));
    list.Janus->FillValueLists();
    EXPECT_EQ(kod.ValueList().Count(), 2);
    EXPECT_EQ(kod.ValueList().TextFor(2), QStringLiteral("Letnie"));
    list.Janus->SetRecordSource(QStringLiteral("SELECT * FROM TEST_POZYCJE ORDER BY poz_id"));
    list.Janus->Refresh();
    // The model column read is kod.Index() - 1; row 0 is poz_id 1 because of the ORDER BY.
    EXPECT_EQ(list.Grid->Model().data(list.Grid->Model().index(0, kod.Index() - 1), Qt::DisplayRole).toString(),
              QStringLiteral("Zimowe"));
    EXPECT_TRUE(ui->Messages.isEmpty());

    // A Null text stops the filling with the common box; the column filled before keeps its list.
    Execute(QStringLiteral("INSERT INTO TEST_KODY VALUES (3, Null)"));
    // Dropping the earlier registrations leaves only the two below, in this order, to be filled.
    list.Janus->colValueLists.Clear();
    list.Janus->AddValueList(QStringLiteral("wlasciciel"), QStringLiteral("poz_id"), QStringLiteral("opis"),
                             QStringLiteral("SELECT poz_id, opis FROM TEST_POZYCJE ORDER BY poz_id"));
    list.Janus->AddValueList(QStringLiteral("kod"), QStringLiteral("kod"), QStringLiteral("nazwa"),
                             QStringLiteral("SELECT kod, nazwa FROM TEST_KODY ORDER BY kod"));
    list.Janus->FillValueLists();
    // The Null name in TEST_KODY produces exactly one message. Its text names the grid object
    // jgTest and the FillValueLists_Error module and starts with code 94.
    ASSERT_EQ(ui->Messages.size(), 1);
    EXPECT_TRUE(ui->Messages[0].Text.startsWith(
        QStringLiteral("Wystąpił nieoczekiwany błąd w module : jgTest.FillValueLists_Error\r\n\r\nOpis błędu : 94, ")));
    // wlasciciel was registered first, so it is filled with all three items (poz_id 1 to 3) before
    // the kod list meets the Null.
    EXPECT_EQ(wlasciciel.ValueList().Count(), 3);
    EXPECT_EQ(kod.ValueList().Count(), 2); // cleared, then the items before the Null one
}

// With a plain QWidget as the grid's parent, only JanusContainer is set. With the grid directly on
// the window, only JanusFormContainer is set. With a QGroupBox, neither is set. Both resize flags
// are on in every case.
TEST_F(MasterDetailTest, AutoResizeHooksAPlainContainerOrTheWindowButNoFrame) {
    struct Case {
        const char* container;
        bool picture;
        bool window;
    };
    for (const Case c : {Case{"plain", true, false}, Case{"window", false, true}, Case{"frame", false, false}}) {
        SCOPED_TRACE(c.container);
        QWidget window;
        QWidget* parent = &window;
        // For "window" the grid stays directly on the top-level widget.
        if (QLatin1String(c.container) == QLatin1String("plain"))
            parent = new QWidget(&window);
        else if (QLatin1String(c.container) == QLatin1String("frame"))
            parent = new QGroupBox(&window);
        auto* grid = new gridex::GridEX(parent);
        grid->setObjectName(QStringLiteral("jgTest"));
        // A fresh CJanus per case; the grid belongs to the case's window and goes with it.
        CJanus janus;
        janus.Init(grid);
        janus.SetAutoResize(true);
        EXPECT_EQ(janus.Bound().JanusContainer != nullptr, c.picture);
        EXPECT_EQ(janus.Bound().JanusFormContainer != nullptr, c.window);
        EXPECT_TRUE(janus.AutoHResize);
        EXPECT_TRUE(janus.AutoVResize);
    }
}
