// Refresh of a list: the current row by its key, lock time-outs, the filter-type error, the
// no-data box, sums, detail lists and in-memory rows.

#include "ForwardingDatabase.h"
#include "JanusFixture.h"

#include "grid/NullMarker.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/SqliteFailure.h"
#include "platform/forms/Ui.h"
#include "platform/forms/XTabStrip.h"
#include "support/RowInView.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

namespace {

const QString Contracts = QStringLiteral("SELECT merwast_id, numer, cena FROM MERWASTY ORDER BY numer");

// The program's database whose opening of recordsets first fails as often as asked, with a lock
// time-out as the layer reports it or with another engine error.
class FailingDatabase : public ForwardingDatabase {
public:
    FailingDatabase(dao::DatabasePtr inner, int failures, int number)
        : ForwardingDatabase(std::move(inner)), failures_(failures), number_(number) {}
    int Attempts = 0;
    void Arm(int failures) { failures_ = failures; Attempts = 0; }

    dao::RecordsetPtr OpenRecordset(const QString& source, int type, int options, int lockEdit) override {
        ++Attempts;
        if (failures_ > 0) {
            --failures_;
            if (number_ == dao::errLockTimeout)
                dao::RaiseLockTimeout(QStringLiteral("DAO.Database"));
            throw dao::DaoError(number_, QStringLiteral("DAO.Database"), QStringLiteral("Data type mismatch"));
        }
        return ForwardingDatabase::OpenRecordset(source, type, options, lockEdit);
    }

private:
    int failures_;
    int number_;
};

} // namespace

// The fixture gives eight rows ordered by numer, and row 3 holds the record whose key is 3.
TEST_F(JanusTest, RefreshKeepsTheCurrentRowByItsKeyAfterAnotherConnectionInsertedBeforeIt) {
    List& list = OpenList(Contracts);
    ASSERT_EQ(list.Grid->RowCount(), 8);
    EXPECT_EQ(list.Janus->KeyColumn(), QStringLiteral("merwast_id"));
    list.Grid->SetRow(3);
    ASSERT_EQ(list.Janus->Value(QStringLiteral("merwast_id")).toInt(), 3);

    // '0000/2026' sorts before every other numer, so the remembered record moves down one place,
    // from row 3 to row 4, while its key stays 3.
    Execute(QStringLiteral("INSERT INTO MERWASTY (klient_id, numer, przyjecie_data) VALUES (1, '0000/2026', #2026-12-14#)"));
    list.Janus->Refresh();

    EXPECT_EQ(list.Grid->RowCount(), 9);
    EXPECT_EQ(list.Grid->Row(), 4);
    EXPECT_EQ(list.Janus->Value(QStringLiteral("merwast_id")).toInt(), 3);
    EXPECT_TRUE(ui->Messages.isEmpty());
}

// The record source has no ORDER BY, so the only order comes from the grid's descending sort key
// on numer together with ApplyGrouping.
TEST_F(JanusTest, AListSortedByItsGridIsReadInThatOrderOnceAndKeepsTheCurrentRowByItsKey) {
    List& list = NewList();
    list.Janus->Init(list.Grid);
    list.Janus->SetRecordSource(QStringLiteral("SELECT merwast_id, numer, cena FROM MERWASTY"));
    list.Janus->Refresh();
    list.Grid->SortKeys().Add(QStringLiteral("numer"), gridex::jgexSortDescending);
    list.Grid->ApplyGrouping();
    list.Grid->SetRow(3);
    const int third = list.Janus->Value(QStringLiteral("merwast_id")).toInt();
    const QString thirdNumber = list.Janus->Value(QStringLiteral("numer")).toString();

    // In descending order '9999/2026' sorts first, so it takes row 1 and pushes the remembered
    // record from row 3 to row 4.
    Execute(QStringLiteral("INSERT INTO MERWASTY (klient_id, numer, przyjecie_data) VALUES (1, '9999/2026', #2026-12-14#)"));
    list.Janus->Refresh();

    // The grid reads the recordset the refresh opened, sorted by the database.
    ASSERT_TRUE(list.Grid->Recordset());
    // The expected sort field is index 1 of the select list, numer, counting from zero, with the
    // flag the grid's descending sort key maps to.
    EXPECT_EQ(list.Grid->Recordset()->SortedBy(), (QList<dao::SortField>{{1, true}}));
    EXPECT_EQ(list.Grid->RowCount(), 9);
    EXPECT_EQ(list.Janus->Value(QStringLiteral("merwast_id")).toInt(), third);
    EXPECT_EQ(list.Janus->Value(QStringLiteral("numer")).toString(), thirdNumber);
    EXPECT_EQ(list.Grid->Row(), 4);
    list.Grid->SetRow(1);
    EXPECT_EQ(list.Janus->Value(QStringLiteral("numer")).toString(), "9999/2026");
    EXPECT_TRUE(ui->Messages.isEmpty());
}

TEST_F(JanusTest, RefreshAfterTheCurrentRowWasDeletedElsewhereLandsOnARowSilently) {
    List& list = OpenList(Contracts);
    list.Grid->SetRow(3);
    // The dependent POZYCJE rows are deleted before the record itself, in that order.
    Execute(QStringLiteral("DELETE FROM POZYCJE WHERE merwast_id = 3"));
    Execute(QStringLiteral("DELETE FROM MERWASTY WHERE merwast_id = 3"));
    int after = 0;
    QObject::connect(list.Janus.get(), &CJanus::AfterRefresh, [&] { ++after; });

    list.Janus->Refresh();

    EXPECT_EQ(list.Grid->RowCount(), 7);
    // Only some valid row is required here, because which record takes the place of the deleted
    // one is checked in the tests below.
    EXPECT_GE(list.Grid->Row(), 1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(ui->Messages.isEmpty());
}

// A list scrolled down, its current row in view; after a refresh the current row is a row in view:
// the same one, scrolled to as little as needed, or the one that took its place.
TEST_F(JanusTest, AfterARefreshTheCurrentRowIsInView) {
    // Padding to three digits makes text order match numeric order, so under ORDER BY numer the
    // row numbered n holds M0n, for example row 30 holds M030.
    for (int i = 1; i <= 60; ++i)
        Execute(QStringLiteral("INSERT INTO MERWASTY (klient_id, numer, przyjecie_data) VALUES (1, 'M%1', #2026-12-14#)")
                    .arg(i, 3, 10, QLatin1Char('0')));
    // In this SQL the * in LIKE is the wildcard, so the list holds only the sixty rows inserted
    // above.
    List& list = OpenList(QStringLiteral("SELECT merwast_id, numer FROM MERWASTY WHERE numer LIKE 'M*' ORDER BY numer"));
    // The window is shown and exposed so that the grid has real geometry and decides which rows
    // fit in the view.
    list.Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.Window.get()));
    gridex::GridEX& grid = *list.Grid;
    // Reads numer through the column's index in the row data, independent of which row is current.
    const auto numer = [&](int row) {
        return grid.GetRowData(row).Value(grid.Columns().Item(QStringLiteral("numer")).Index()).toString();
    };
    const struct {
        const char* name;
        // A null change means the row is hidden by SQLFilter instead of being changed in the
        // database.
        const char* change; // on the row worked on, "M030"
        const char* current;
        // The first row in view must stay at 25 only when the worked-on row keeps its place:
        // unchanged, or replaced by M031 at the same position.
        bool firstRowKept;
    } cases[] = {
        {"moved below the view", "UPDATE MERWASTY SET numer = 'M999' WHERE numer = 'M030'", "M999", false},
        {"moved above the view", "UPDATE MERWASTY SET numer = 'M000' WHERE numer = 'M030'", "M000", false},
        {"changed in place", "UPDATE MERWASTY SET cena = 5 WHERE numer = 'M030'", "M030", true},
        {"filtered out", nullptr, "M031", true},
        {"deleted", "DELETE FROM MERWASTY WHERE numer = 'M030'", "M031", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same state: no filter, freshly read, row 25 first in view and
        // row 30 current and wholly shown.
        list.Janus->SQLFilter.clear();
        list.Janus->Refresh();
        grid.SetFirstRow(25);
        grid.SetRow(30);
        ASSERT_EQ(numer(30), QStringLiteral("M030"));
        ASSERT_TRUE(testsupport::RowShownWhole(grid, 30));
        // 'M999' sorts after M060, below the view, and 'M000' sorts before M001, above it.
        // Filtering out or deleting M030 moves M031 up to row 30.
        if (c.change)
            Execute(QString::fromLatin1(c.change));
        else
            list.Janus->SQLFilter = QStringLiteral("numer <> 'M030'");
        list.Janus->Refresh();
        EXPECT_EQ(numer(grid.Row()), QString::fromLatin1(c.current));
        EXPECT_TRUE(testsupport::CurrentRowShownWhole(grid)) << "row " << grid.Row() << ", first in view " << grid.FirstRow();
        if (c.firstRowKept) {
            EXPECT_EQ(grid.FirstRow(), 25);
        }
        // Only the two moved cases need restoring. The filter is cleared at the top of the next
        // pass, and "deleted" stays last because nothing brings M030 back.
        Execute(QStringLiteral("UPDATE MERWASTY SET numer = 'M030' WHERE numer IN ('M999', 'M000')"));
    }
    // The last row gone: the one before it.
    list.Janus->SQLFilter.clear();
    // After the "deleted" case 59 rows remain and M060 is last at row 59. Deleting it leaves 58
    // rows, so row 58, holding M059, becomes current.
    list.Janus->Refresh();
    grid.SetRow(grid.RowCount());
    const int last = grid.RowCount();
    Execute(QStringLiteral("DELETE FROM MERWASTY WHERE numer = 'M060'"));
    list.Janus->Refresh();
    EXPECT_EQ(grid.Row(), last - 1);
    EXPECT_EQ(numer(grid.Row()), QStringLiteral("M059"));
    EXPECT_TRUE(testsupport::CurrentRowShownWhole(grid));
    EXPECT_TRUE(ui->Messages.isEmpty());
}

// A row that leaves the list gives its place to the record that followed it, found by its key,
// whatever came in above it and whatever group rows lie between; with none after it, the record
// before it. A group's header or sum line, which F2 and F8 cannot act on, is never left current.
TEST_F(JanusTest, ARowThatLeftGivesItsPlaceToTheRecordAfterIt) {
    const struct {
        const char* name;
        bool grouped;      // by price with sum lines: N01 to N05 at 10, N06 to N10 at 20
        const char* left;  // the row worked on, deleted elsewhere
        const char* added; // a record added elsewhere at the same time
        const char* current;
    } cases[] = {
        {"a record added above", false, "N05", "N00", "N06"},
        {"a group's last row", true, "N05", nullptr, "N06"},
        {"a group's last row, a record added above", true, "N05", "N00", "N06"},
        {"the last group's last row", true, "N10", nullptr, "N09"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rebuilds its own ten N rows and opens a new list, so cases never see one
        // another's deletions or additions.
        Execute(QStringLiteral("DELETE FROM MERWASTY WHERE numer LIKE 'N*'"));
        // N01 to N05 get price 10 and N06 to N10 get price 20, which makes two groups once grouped
        // by cena.
        for (int i = 1; i <= 10; ++i)
            Execute(QStringLiteral("INSERT INTO MERWASTY (klient_id, numer, cena, przyjecie_data) "
                                   "VALUES (1, 'N%1', %2, #2026-12-14#)")
                        .arg(i, 2, 10, QLatin1Char('0'))
                        .arg(i <= 5 ? 10 : 20));
        List& list = OpenList(QStringLiteral("SELECT merwast_id, numer, cena FROM MERWASTY WHERE numer LIKE 'N*' ORDER BY numer"));
        gridex::GridEX& grid = *list.Grid;
        // Grouping by cena with sum footers puts a header and a sum line around each price group,
        // and these are the non-record rows the test must not end on.
        if (c.grouped) {
            grid.Columns().Item(QStringLiteral("cena")).SetAggregateFunction(gridex::jgexSum);
            grid.SetGroupFooters(true);
            grid.Groups().Add(QStringLiteral("cena"));
            grid.ApplyGrouping();
        }
        const auto numer = [&](int row) {
            return grid.GetRowData(row).Value(grid.Columns().Item(QStringLiteral("numer")).Index()).toString();
        };
        // Find is expected to match the row and make it current, and the assertion stops the case
        // if it is not found.
        ASSERT_TRUE(grid.Find(grid.Columns().Item(QStringLiteral("numer")).Index(), gridex::jgexEqual,
                              QString::fromLatin1(c.left)));
        Execute(QStringLiteral("DELETE FROM MERWASTY WHERE numer = '%1'").arg(QString::fromLatin1(c.left)));
        // N00 sorts before N01 and gets price 10, so in the grouped cases it joins the first group
        // above the deleted row.
        if (c.added)
            Execute(QStringLiteral("INSERT INTO MERWASTY (klient_id, numer, cena, przyjecie_data) "
                                   "VALUES (1, '%1', 10, #2026-12-14#)")
                        .arg(QString::fromLatin1(c.added)));
        list.Janus->Refresh();
        // The current row must be a record, not a group header or sum line. N10 has nothing after
        // it in the last group, so N09 is expected.
        ASSERT_GE(grid.Row(), 1);
        EXPECT_FALSE(grid.IsGroupItem(grid.Row())) << "row " << grid.Row();
        EXPECT_EQ(numer(grid.Row()), QString::fromLatin1(c.current));
    }
    EXPECT_TRUE(ui->Messages.isEmpty());
}

TEST_F(JanusTest, LockTimeOutsAreRetriedTenTimesThenReportedOnce) {
    struct Case {
        int failures;
        int attempts;
        bool opened;
    };
    // Three failures take four attempts and ten take eleven, both ending open. With eleven
    // failures every one of the eleven attempts fails, so nothing opens and the error is shown.
    for (const Case c : {Case{3, 4, true}, Case{10, 11, true}, Case{11, 11, false}}) {
        SCOPED_TRACE(c.failures);
        ui->Messages.clear();
        // Built with no failures and armed only just before Refresh, so openings during setup
        // neither fail nor count toward Attempts.
        auto failing = std::make_shared<FailingDatabase>(Database, 0, dao::errLockTimeout);
        // The module-level workspace and database are set before the list is made, so the list
        // opens its recordsets through the failing database.
        modJanus::wsJanus = Workspace;
        modJanus::dbJanus = failing;
        List& list = NewList();
        list.Janus->Init(list.Grid);
        list.Janus->SetRecordSource(Contracts);
        int after = 0;
        QObject::connect(list.Janus.get(), &CJanus::AfterRefresh, [&] { ++after; });
        failing->Arm(c.failures);

        list.Janus->Refresh();

        EXPECT_EQ(failing->Attempts, c.attempts);
        EXPECT_EQ(after, c.opened ? 1 : 0);
        EXPECT_EQ(list.Grid->RowCount(), c.opened ? 8 : 0);
        if (c.opened) {
            EXPECT_TRUE(ui->Messages.isEmpty());
        } else {
            // Eleven failed attempts still give exactly one message: the common unexpected-error
            // prefix for jgTest.Refresh, followed by the error number, with the critical icon.
            ASSERT_EQ(ui->Messages.size(), 1);
            EXPECT_TRUE(ui->Messages[0].Text.startsWith(
                QStringLiteral("Wystąpił nieoczekiwany błąd w module : jgTest.Refresh\r\n\r\nOpis błędu : 1222, ")));
            EXPECT_EQ(ui->Messages[0].Icon(), forms::vbCritical);
        }
    }
}

TEST_F(JanusTest, AValueOfTheWrongTypeInTheCriteriaGivesTheFilterMessage) {
    // A single failure with engine error 3464, which is not a lock time-out, so Attempts shows
    // that it is not retried.
    auto failing = std::make_shared<FailingDatabase>(Database, 1, 3464);
    modJanus::wsJanus = Workspace;
    modJanus::dbJanus = failing;
    List& list = NewList();
    list.Janus->Init(list.Grid);
    list.Janus->SetRecordSource(Contracts);
    list.Janus->Refresh();

    ASSERT_EQ(ui->Messages.size(), 1);
    // The exact text and the critical-plus-OK style set this apart from the common error box in
    // the previous test.
    EXPECT_EQ(ui->Messages[0].Text, QStringLiteral("W jedno z pól filtra wprowadzono wartość nieodpowiedniego typu."));
    EXPECT_EQ(ui->Messages[0].Style, forms::vbCritical | forms::vbOKOnly);
    EXPECT_EQ(failing->Attempts, 1);
}

TEST_F(JanusTest, TheNoDataBoxShowsOverAnEmptyListOnly) {
    // WHERE 1=2 yields no rows, so the box is shown right after opening.
    List& list = OpenList(QStringLiteral("SELECT merwast_id, numer FROM MERWASTY WHERE 1=2"));
    // The box is looked up by object name on the list's window.
    QLabel* box = list.Window->findChild<QLabel*>(QStringLiteral("lbljgTestNoData"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isHidden());
    EXPECT_EQ(box->text(), QStringLiteral("Brak elementów do wyświetlenia"));
    EXPECT_EQ(box->font().family(), QStringLiteral("Times New Roman"));
    EXPECT_TRUE(box->font().italic());

    // Reading rows hides the box again.
    list.Janus->SetRecordSource(Contracts);
    list.Janus->Refresh();
    EXPECT_TRUE(box->isHidden());

    // An empty record source empties the list, still raises AfterRefresh and shows the box.
    list.Janus->SetRecordSource(QString());
    int after = 0;
    QObject::connect(list.Janus.get(), &CJanus::AfterRefresh, [&] { ++after; });
    list.Janus->Refresh();
    EXPECT_EQ(after, 1);
    EXPECT_EQ(list.Grid->RowCount(), 0);
    EXPECT_FALSE(box->isHidden());

    // With NoDataVisible off the box stays hidden even over an empty list.
    list.Janus->NoDataVisible = false;
    list.Janus->Refresh();
    EXPECT_TRUE(box->isHidden());
}

TEST_F(JanusTest, SumsFollowARefresh) {
    List& list = NewList();
    // The line edit is parented to the list window, which owns and deletes it.
    auto* txtCena = new QLineEdit(list.Window.get());
    list.Janus->Init(list.Grid);
    list.Janus->AddSum(QStringLiteral("cena"), txtCena);
    QList<double> raised;
    // Each raise appends the index and then the sum, so one raise over the eight rows gives {1,
    // 960}.
    QObject::connect(list.Janus.get(), &CJanus::BeforeCalculateSum,
                     [&](qint16& index, double& sum) { raised << index << sum; });
    list.Janus->SetRecordSource(Contracts);
    list.Janus->Refresh();
    // The total is shown with a comma as decimal separator and two places.
    EXPECT_EQ(txtCena->text(), QStringLiteral("960,00"));
    EXPECT_EQ(raised, (QList<double>{1, 960}));

    // 960 becoming 970.50 means record 1's price rises by 10.5, from 120 to 130.5, and the next
    // refresh picks that up.
    Execute(QStringLiteral("UPDATE MERWASTY SET cena = 130.5 WHERE merwast_id = 1"));
    list.Janus->Refresh();
    EXPECT_EQ(txtCena->text(), QStringLiteral("970,50"));
}

TEST_F(JanusTest, ADetailListFollowsItsMaster) {
    struct Case {
        const char* masterKey; // SQL value of the master's klient_id
        QString recordSource;
        int rows;
    };
    const QString base = QStringLiteral("SELECT merwast_id, numer, klient_id FROM MERWASTY");
    // Null, zero and negative master keys leave the detail with an empty record source and no
    // rows. 2.4 filters by klient_id = 2, and positive whole keys filter by themselves.
    const Case cases[] = {
        {"Null", QString(), 0},
        {"0", QString(), 0},
        {"-3", QString(), 0},
        {"2", base + QStringLiteral(" WHERE klient_id = 2"), 2},
        {"2.4", base + QStringLiteral(" WHERE klient_id = 2"), 2},
        {"5", base + QStringLiteral(" WHERE klient_id = 5"), 1},
    };
    QWidget master;
    navigator::XForm* form = MasterForm(master);
    navigator::Data* data = form->Data();
    List& list = NewList();
    // The master form and the link field klient_id make the master's current record drive this
    // list's record source.
    list.Janus->Init(list.Grid, form, QStringLiteral("klient_id"));
    list.Janus->SetRecordSource(base);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.masterKey);
        // Selecting a literal from STALE gives the master a single record whose klient_id is the
        // case's value.
        data->SetRecordSource(QStringLiteral("SELECT ") + QString::fromLatin1(c.masterKey) +
                              QStringLiteral(" AS klient_id FROM STALE"));
        data->Refresh(); // the master moves to its first record

        EXPECT_EQ(list.Janus->RecordSource().toString(), c.recordSource);
        // Filtering by the master never replaces the static record source, so each case builds on
        // the same base.
        EXPECT_EQ(list.Janus->StaticRecordSource(), base);
        EXPECT_EQ(list.Grid->RowCount(), c.rows);
        EXPECT_EQ(list.Grid->AllowAddNew(), false);
        if (c.rows == 0) {
            EXPECT_FALSE(list.Grid->AllowEdit());
        }
    }
    EXPECT_TRUE(ui->Messages.isEmpty());
}

TEST_F(JanusTest, InMemoryRowsHoldNullAsTheMarkerOrFalseAndKeepTheFieldTypes) {
    Execute(QStringLiteral("CREATE TABLE TEST_WIERSZE (id LONG, nazwa TEXT(20), aktywny BIT)"));
    Execute(QStringLiteral("INSERT INTO TEST_WIERSZE (id, nazwa, aktywny) VALUES (1, 'opona', True)"));
    Execute(QStringLiteral("INSERT INTO TEST_WIERSZE (id, nazwa, aktywny) VALUES (2, Null, Null)"));
    List& list = NewList();
    // The columns are added to the grid before Init, one per selected field, as text columns.
    for (const char* key : {"id", "nazwa", "aktywny"})
        list.Grid->Columns().Add(QString::fromLatin1(key), gridex::jgexText, gridex::jgexEditTextBox,
                                 QString::fromLatin1(key));
    // The fifth argument to Init turns on in-memory rows, which are copied into Rows instead of
    // being left in an open recordset.
    list.Janus->Init(list.Grid, nullptr, QString(), false, true);
    list.Janus->SetRecordSource(QStringLiteral("SELECT id, nazwa, aktywny FROM TEST_WIERSZE ORDER BY id"));
    list.Janus->Refresh();

    ASSERT_EQ(list.Janus->Rows.Count(), 2);
    // Rows are keyed by the first field's text, so record id 2 is found under "2", which is also
    // its BoundText.
    const CRowPtr& second = list.Janus->Rows.Item(QStringLiteral("2"));
    EXPECT_EQ(second->BoundText, QStringLiteral("2"));
    // A null text field is held as NullMarker and a null bit as false, while both keep their
    // database types.
    EXPECT_EQ(second->Fields[QStringLiteral("nazwa")]->Value, QVariant(NullMarker));
    EXPECT_EQ(second->Fields[QStringLiteral("aktywny")]->Value, QVariant(false));
    EXPECT_EQ(second->Fields[QStringLiteral("nazwa")]->DBType, dao::dbText);
    EXPECT_EQ(second->Fields[QStringLiteral("aktywny")]->DBType, dao::dbBoolean);
    EXPECT_EQ(list.Janus->Fields[QStringLiteral("nazwa")]->DBType, dao::dbText);
    EXPECT_EQ(list.Janus->Fields[QStringLiteral("aktywny")]->DBType, dao::dbBoolean);
    // Item with a number picks the row by position, here the first, which holds 'opona'.
    EXPECT_EQ(list.Janus->Rows.Item(1)->Fields[QStringLiteral("nazwa")]->Value, QVariant(QStringLiteral("opona")));
    // The grid shows the marker as an empty cell.
    ASSERT_EQ(list.Grid->RowCount(), 2);
    list.Grid->SetRow(2);
    EXPECT_TRUE(list.Grid->Value(QStringLiteral("nazwa")).isNull());
    // In in-memory mode no recordset stays open after the refresh.
    EXPECT_EQ(list.Janus->Recordset(), nullptr);
}

TEST(JanusRecordSource, TheFirstRecordSourceAlsoBecomesTheStaticOne) {
    // Runs without the fixture: setting record sources alone opens nothing.
    CJanus janus;
    janus.SetRecordSource(QStringLiteral("SELECT 1"));
    EXPECT_EQ(janus.StaticRecordSource(), QStringLiteral("SELECT 1"));
    janus.SetRecordSource(QStringLiteral("SELECT 2"));
    EXPECT_EQ(janus.StaticRecordSource(), QStringLiteral("SELECT 1"));
    // Clearing the record source lets the next non-empty one become the static source again.
    janus.SetRecordSource(QString());
    janus.SetRecordSource(QStringLiteral("SELECT 3"));
    EXPECT_EQ(janus.StaticRecordSource(), QStringLiteral("SELECT 3"));
    EXPECT_EQ(janus.RecordSource().toString(), QStringLiteral("SELECT 3"));
}

TEST_F(JanusTest, ACancelledOrSwitchedOffRefreshLeavesTheListAlone) {
    List& list = OpenList(Contracts);
    // The data changes after opening, so any new read would differ from the recordset kept in
    // before.
    Execute(QStringLiteral("UPDATE MERWASTY SET cena = 1"));
    bool cancel = true;
    // Setting the flag in BeforeRefresh cancels the refresh, and the recordset stays the one
    // opened before.
    QObject::connect(list.Janus.get(), &CJanus::BeforeRefresh, [&](bool& c) { c = cancel; });
    const dao::RecordsetPtr before = list.Janus->Recordset();
    list.Janus->Refresh();
    EXPECT_EQ(list.Janus->Recordset(), before);
    cancel = false;
    // With the event no longer cancelling, DoNotRefresh alone must still keep the refresh from
    // reading.
    list.Janus->DoNotRefresh = true;
    list.Janus->Refresh();
    EXPECT_EQ(list.Janus->Recordset(), before);
}

TEST_F(JanusTest, AListOnATabThatIsNotShownIsReadWhenItsTabIsChosen) {
    QTabBar bar;
    bar.addTab(QStringLiteral("Pierwsza"));
    bar.addTab(QStringLiteral("Druga"));
    forms::XTabStrip tabs(&bar);
    List& list = NewList();
    // The list sits on tab 2 of the strip, while the bar starts with its first tab current, so the
    // list is not shown.
    list.Janus->Init(list.Grid, nullptr, QString(), false, false, nullptr, &tabs, 2);
    list.Janus->SetRecordSource(Contracts);
    // Tab 1's tag is set by hand so the test can see whether each kind of Refresh call touches it.
    tabs.SetTag(1, true);

    list.Janus->Refresh(false);
    EXPECT_EQ(list.Janus->Recordset(), nullptr);
    EXPECT_TRUE(tabs.Tag(1)); // not marked stale without RefreshTabs

    // With the first argument true the tags of both tabs are cleared, but a list whose tab is not
    // current is still not read.
    list.Janus->Refresh(true);
    EXPECT_EQ(list.Janus->Recordset(), nullptr);
    EXPECT_FALSE(tabs.Tag(1));
    EXPECT_FALSE(tabs.Tag(2));

    // The third argument makes the list read despite its tab not being shown, and it leaves tab
    // 2's tag set.
    list.Janus->Refresh(true, false, true);
    EXPECT_NE(list.Janus->Recordset(), nullptr);
    EXPECT_TRUE(tabs.Tag(2));

    // Index 1 of the bar is its second tab, the list's own, so the next refresh reads all eight
    // rows.
    bar.setCurrentIndex(1);
    list.Janus->Refresh(true);
    EXPECT_EQ(list.Grid->RowCount(), 8);
}

TEST_F(JanusTest, ANullFirstFieldInMemoryFailsTheRefreshThroughTheCommonErrorBox) {
    Execute(QStringLiteral("CREATE TABLE TEST_WIERSZE (id LONG, nazwa TEXT(20))"));
    Execute(QStringLiteral("INSERT INTO TEST_WIERSZE (id, nazwa) VALUES (1, 'opona')"));
    // Under ORDER BY nazwa DESC 'opona' comes before 'felga', so id 1 is copied first and the null
    // id on the second record stops the read.
    Execute(QStringLiteral("INSERT INTO TEST_WIERSZE (id, nazwa) VALUES (Null, 'felga')"));
    List& list = NewList();
    list.Grid->Columns().Add(QStringLiteral("id"), gridex::jgexText, gridex::jgexEditTextBox, QStringLiteral("id"));
    list.Janus->Init(list.Grid, nullptr, QString(), false, true);
    int after = 0;
    QObject::connect(list.Janus.get(), &CJanus::AfterRefresh, [&] { ++after; });
    list.Janus->SetRecordSource(QStringLiteral("SELECT id, nazwa FROM TEST_WIERSZE ORDER BY nazwa DESC"));
    // An earlier database failure left in the engine's list does not speak for this one.
    dao::EngineErrors::Set({{3464, QStringLiteral("Data type mismatch"), QStringLiteral("DAO.Database")}});
    list.Janus->Refresh();

    ASSERT_EQ(ui->Messages.size(), 1);
    EXPECT_TRUE(ui->Messages[0].Text.startsWith(QStringLiteral("Wystąpił nieoczekiwany błąd w module : jgTest.Refresh")))
        << ui->Messages[0].Text.toStdString();
    // A failed refresh raises no AfterRefresh and leaves the grid empty, although the one row
    // copied before the failure stays in Rows.
    EXPECT_EQ(after, 0);
    EXPECT_EQ(list.Janus->Rows.Count(), 1); // the rows read so far stay
    EXPECT_EQ(list.Grid->RowCount(), 0);
}
