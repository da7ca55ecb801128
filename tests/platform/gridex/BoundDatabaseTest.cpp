// A bound grid over the database layer's own recordset on a database file.

#include "GridFixture.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/SqliteWorkspace.h"
#include "support/Keyboard.h"
#include "support/LimitPastes.h"
#include "support/RawSqlite.h"
#include "support/ScriptedUiSeam.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace gridex;

namespace {

// Enough rows that a grid reading all of them would be caught. Rows / 2 is a row far from both
// ends, which no view of the top or the bottom should read.
constexpr int Rows = 3000;

// Passes every call to the layer's recordset and notes the record each field was read at.
class PositionLog : public dao::Recordset {
public:
    // Wraps the recordset the grid is given. Every call except Fields and OpenSorted passes
    // straight through.
    explicit PositionLog(dao::RecordsetPtr inner) : inner_(std::move(inner)) {}
    // Positions are counted from 0, so the last of Rows records is noted as Rows - 1, while the
    // grid calls it row Rows.
    QSet<int> RowsRead;

    int Type() const override { return inner_->Type(); }
    bool Updatable() const override { return inner_->Updatable(); }
    QString Name() const override { return inner_->Name(); }
    bool BOF() const override { return inner_->BOF(); }
    bool EOF_() const override { return inner_->EOF_(); }
    void MoveFirst() override { inner_->MoveFirst(); }
    void MoveLast() override { inner_->MoveLast(); }
    void MoveNext() override { inner_->MoveNext(); }
    void MovePrevious() override { inner_->MovePrevious(); }
    void Move(int rows) override { inner_->Move(rows); }
    int AbsolutePosition() const override { return inner_->AbsolutePosition(); }
    void SetAbsolutePosition(int position) override { inner_->SetAbsolutePosition(position); }
    int RecordCount() const override { return inner_->RecordCount(); }
    int FieldCount() const override { return inner_->FieldCount(); }
    dao::Field& Fields(int index) override {
        Note();
        return inner_->Fields(index);
    }
    dao::Field& Fields(const QString& name) override {
        Note();
        return inner_->Fields(name);
    }
    void AddNew() override { inner_->AddNew(); }
    void Edit() override { inner_->Edit(); }
    void Update() override { inner_->Update(); }
    void CancelUpdate() override { inner_->CancelUpdate(); }
    void Delete() override { inner_->Delete(); }
    int EditMode() const override { return inner_->EditMode(); }
    void FindFirst(const QString& criteria) override { inner_->FindFirst(criteria); }
    void FindNext(const QString& criteria) override { inner_->FindNext(criteria); }
    void FindLast(const QString& criteria) override { inner_->FindLast(criteria); }
    void FindPrevious(const QString& criteria) override { inner_->FindPrevious(criteria); }
    bool NoMatch() const override { return inner_->NoMatch(); }
    QByteArray Bookmark() const override { return inner_->Bookmark(); }
    void SetBookmark(const QByteArray& bookmark) override { inner_->SetBookmark(bookmark); }
    QByteArray LastModified() const override { return inner_->LastModified(); }
    void Requery() override { inner_->Requery(); }
    void Close() override { inner_->Close(); }
    // The sorted recordset is wrapped too, so reads the grid makes on it land in Sorted->RowsRead
    // and not in this log. A test that finds Sorted still null knows the grid opened no second
    // recordset.
    dao::RecordsetPtr OpenSorted(const QList<dao::SortField>& order) override {
        Sorted = std::make_shared<PositionLog>(inner_->OpenSorted(order));
        return Sorted;
    }
    QList<dao::SortField> SortedBy() const override { return inner_->SortedBy(); }
    std::shared_ptr<PositionLog> Sorted;   // the last sorted recordset the grid opened

private:
    // Only reads made on a current record are noted; at BOF or EOF there is no position to note.
    void Note() {
        if (!inner_->BOF() && !inner_->EOF_())
            RowsRead.insert(inner_->AbsolutePosition());
    }
    dao::RecordsetPtr inner_;
};

// Each test gets a fresh database file in its own temporary folder. It holds Rows products with
// towar_id 1 to Rows, nazwa 'Opona i' and cena i * 2.5, so price order is the same as id order.
class GridDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("merwast.mdb"));
        workspace = std::make_shared<dao::SqliteWorkspace>(QStringLiteral("Grid"), QStringLiteral("QZVAdmin"));
        db = workspace->CreateDatabase(path);
        db->Execute(QStringLiteral("CREATE TABLE TOWARY (towar_id COUNTER CONSTRAINT PrimaryKey PRIMARY KEY,"
                                   " nazwa TEXT(40) NOT NULL, cena CURRENCY)"));
        // A few thousand rows in one SQLite statement on the layer's own connection (Jet has no row generator).
        const QByteArray fill = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                                               " INSERT INTO TOWARY (nazwa, cena) SELECT 'Opona ' || i, i * 2.5 FROM n")
                                    .arg(Rows)
                                    .toUtf8();
        // The fill runs in one statement on the layer's own SQLite handle, so the rows are stored
        // before any recordset opens.
        ASSERT_EQ(sqlite3_exec(db->Handle(), fill.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    }

    void TearDown() override {
        db->Close();
        workspace->Close();
    }

    // Reads the first field of the first row of a snapshot as text, or gives an empty string when
    // there is no row. Each call opens and closes its own recordset, so it sees what is stored at
    // that moment.
    QString Text(const QString& jetSql) {
        auto rs = db->OpenRecordset(jetSql, dao::dbOpenSnapshot);
        const QString text = rs->EOF_() ? QString() : rs->Fields(0).Value().toString();
        rs->Close();
        return text;
    }

    QTemporaryDir dir;
    std::shared_ptr<dao::SqliteWorkspace> workspace;
    dao::DatabasePtr db;
};

TEST_F(GridDatabase, BoundGridReadsTheShownRowsAndWritesAnEditedCell) {
    ASSERT_EQ(Text(QStringLiteral("SELECT count(*) FROM TOWARY")).toInt(), Rows);
    auto recordset = std::make_shared<PositionLog>(
        db->OpenRecordset(QStringLiteral("SELECT towar_id, nazwa, cena FROM TOWARY ORDER BY towar_id"), dao::dbOpenDynaset));
    GridEX grid;
    grid.SetRecordset(recordset);
    ShowGrid(grid);
    ASSERT_EQ(grid.Columns().Count(), 3);
    EXPECT_EQ(grid.RowCount(), Rows);
    EXPECT_EQ(grid.Value(2).toString(), "Opona 1");
    // Showing the grid reads only the rows in view: some, fewer than 60, and none from the middle.
    EXPECT_GT(recordset->RowsRead.size(), 0);
    EXPECT_LT(recordset->RowsRead.size(), 60);
    EXPECT_FALSE(recordset->RowsRead.contains(Rows / 2));

    // Scrolling to the bottom and painting reads the last rows. Reading all 3000 rows would go far
    // over 120, so the grid still reads only what it shows.
    grid.Table().verticalScrollBar()->setValue(grid.Table().verticalScrollBar()->maximum());
    QApplication::processEvents();
    grid.Table().viewport()->repaint();
    EXPECT_TRUE(recordset->RowsRead.contains(Rows - 1));
    EXPECT_FALSE(recordset->RowsRead.contains(Rows / 2));
    EXPECT_LT(recordset->RowsRead.size(), 120);
    EXPECT_EQ(CellText(grid, Rows, 2), "Opona 3000");

    // The rows are ordered by towar_id, so grid row 2999 is the record with towar_id 2999, which
    // the queries below look for.
    grid.SetRow(Rows - 1);
    QSignalSpy after(&grid, &GridEX::AfterUpdate);
    grid.SetValue(2, QStringLiteral("Opona zimowa"));
    EXPECT_TRUE(grid.DataChanged());
    ASSERT_TRUE(grid.Update());
    EXPECT_EQ(after.size(), 1);
    EXPECT_FALSE(grid.DataChanged());
    EXPECT_EQ(Text(QStringLiteral("SELECT nazwa FROM TOWARY WHERE towar_id = 2999")), "Opona zimowa");
    // The LIKE count shows that no other row took the new name.
    EXPECT_EQ(Text(QStringLiteral("SELECT count(*) FROM TOWARY WHERE nazwa LIKE 'Opona zimowa'")), "1");
    EXPECT_EQ(CellText(grid, Rows - 1, 2), "Opona zimowa");
}

// A row another connection changed, read in a block as the grid reads the rows it shows, is saved
// over what the block showed: the recordset holds the row as the block read it.
TEST_F(GridDatabase, ARowChangedElsewhereAndReadInABlockIsSaved) {
    ScopedScriptedUi ui;   // a refusal would be a message
    GridEX grid;
    grid.SetRecordset(
        db->OpenRecordset(QStringLiteral("SELECT towar_id, nazwa FROM TOWARY ORDER BY towar_id"), dao::dbOpenDynaset));
    // A second workspace on the same file makes its change after the grid opened its recordset and
    // before the block read below.
    auto other = std::make_shared<dao::SqliteWorkspace>(QStringLiteral("Inny"), QStringLiteral("QZVAdmin"));
    auto otherDb = other->OpenDatabase(dir.filePath(QStringLiteral("merwast.mdb")));
    otherDb->Execute(QStringLiteral("UPDATE TOWARY SET nazwa = 'Opona letnia' WHERE towar_id = 10"), dao::dbFailOnError);
    // Reads rows 1 to 10 in one block, row 10 among them, so the grid shows 'Opona letnia' and the
    // save goes over that value.
    grid.ReadAhead(1, 10);
    grid.SetRow(10);
    ASSERT_EQ(grid.Value(2).toString(), "Opona letnia");
    grid.SetValue(2, QStringLiteral("Opona zimowa"));
    EXPECT_TRUE(grid.Update());
    // Any message shown would be a refused save; when there are some, their texts are printed.
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
    EXPECT_EQ(Text(QStringLiteral("SELECT nazwa FROM TOWARY WHERE towar_id = 10")), "Opona zimowa");
    otherDb->Close();
    other->Close();
}

TEST_F(GridDatabase, DeletedRowLeavesTheTableAndTheRowsAfterItMoveUp) {
    GridEX grid;
    grid.SetRecordset(
        db->OpenRecordset(QStringLiteral("SELECT towar_id, nazwa FROM TOWARY ORDER BY towar_id"), dao::dbOpenDynaset));
    grid.SetAllowDelete(true);
    ShowGrid(grid);
    // Deleting row 2 (towar_id 2) removes the record from the table and keeps the grid on row 2.
    // That row now holds 'Opona 3', and every later row moves up by one.
    grid.SetRow(2);
    grid.Delete();
    EXPECT_EQ(Text(QStringLiteral("SELECT count(*) FROM TOWARY WHERE towar_id = 2")), "0");
    EXPECT_EQ(grid.RowCount(), Rows - 1);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Value(2).toString(), "Opona 3");
    EXPECT_EQ(CellText(grid, 1, 2), "Opona 1");
    EXPECT_EQ(CellText(grid, Rows - 1, 2), "Opona 3000");
    EXPECT_EQ(grid.Recordset()->RecordCount(), Rows - 1);
}

TEST_F(GridDatabase, SortedListReadsOnlyTheShownRowsOfARecordsetSortedByTheDatabase) {
    // The query has no ORDER BY. The grid's descending sort on cena makes it open a recordset
    // sorted by the database instead of sorting the rows itself.
    auto recordset = std::make_shared<PositionLog>(
        db->OpenRecordset(QStringLiteral("SELECT towar_id, nazwa, cena FROM TOWARY"), dao::dbOpenDynaset));
    GridEX grid;
    grid.SortKeys().Add(QStringLiteral("cena"), jgexSortDescending);
    grid.SetRecordset(recordset);
    grid.SetAllowAddNew(true);
    ShowGrid(grid);
    ASSERT_TRUE(recordset->Sorted);
    EXPECT_EQ(grid.RowCount(), Rows);
    EXPECT_EQ(CellText(grid, 1, 2), "Opona 3000");
    EXPECT_EQ(CellText(grid, Rows, 2), "Opona 1");
    EXPECT_LE(recordset->RowsRead.size(), 1); // its fields' names only
    // The reads land on the sorted recordset, and there too only the shown rows are read.
    EXPECT_LT(recordset->Sorted->RowsRead.size(), 120);
    EXPECT_FALSE(recordset->Sorted->RowsRead.contains(Rows / 2));

    // Another order keeps the current record current, on its new row.
    grid.SetRow(3);
    // Row 3 in descending price is 'Opona 2998'. In ascending price that record is row 2998, which
    // is Rows - 2, and the grid follows it there.
    grid.SortKeys().SetAll({GridEXSortItem{QStringLiteral("cena"), jgexSortAscending}});
    grid.ApplyGrouping();
    EXPECT_EQ(grid.Row(), Rows - 2);
    EXPECT_EQ(grid.Value(2).toString(), "Opona 2998");
    EXPECT_EQ(CellText(grid, 1, 2), "Opona 1");

    // A new record takes its place in the order.
    grid.SetRow(NewRowLine);
    grid.SetValue(2, QStringLiteral("Opona tania"));
    // A price of 1.0 is below the lowest stored price (2.5), so in ascending order the new record
    // comes first.
    grid.SetValue(3, 1.0);
    ASSERT_TRUE(grid.Update());
    EXPECT_EQ(grid.RowCount(), Rows + 1);
    EXPECT_EQ(CellText(grid, 1, 2), "Opona tania");
    EXPECT_EQ(CellText(grid, 2, 2), "Opona 1");

    // Without sort keys the rows are in the query's own order again, the new record with them.
    grid.SortKeys().Clear();
    grid.ApplyGrouping();
    EXPECT_EQ(grid.RowCount(), Rows + 1);
    EXPECT_EQ(CellText(grid, 1, 2), "Opona 1");
    EXPECT_EQ(CellText(grid, Rows + 1, 2), "Opona tania");
}

TEST_F(GridDatabase, ARecordsetOpenedInTheGridsOrderIsReadAsItIs) {
    GridEX grid;
    grid.SortKeys().Add(QStringLiteral("cena"), jgexSortDescending);
    // Columns bound to fields, together with a sort key, let the grid name the order it wants
    // before any recordset exists.
    for (const char* name : {"towar_id", "nazwa", "cena"})
        grid.Columns()
            .Add(QString::fromLatin1(name), jgexText, jgexEditTextBox, QString::fromLatin1(name))
            .SetDataField(QString::fromLatin1(name));
    grid.HoldFields();
    const QList<dao::SortName> order = grid.SourceOrder();
    ASSERT_EQ(order.size(), 1);
    EXPECT_EQ(order.at(0).Field, "cena");
    EXPECT_TRUE(order.at(0).Descending);
    // The parameter 0 lets every row through (towar_id > 0), and the recordset is opened already
    // sorted by cena, descending.
    auto recordset = std::make_shared<PositionLog>(db->OpenSortedRecordset(
        QStringLiteral("SELECT towar_id, nazwa, cena FROM TOWARY WHERE towar_id > ?"), QVariantList{0}, order,
        dao::dbOpenDynaset));
    // SortedBy names the field by index: cena is field 2 of the three, counted from 0, and true
    // marks descending.
    ASSERT_EQ(recordset->SortedBy(), (QList<dao::SortField>{{2, true}}));
    grid.SetRecordset(recordset);
    grid.SetAllowAddNew(true);
    grid.SetAllowDelete(true);
    ShowGrid(grid);
    EXPECT_FALSE(recordset->Sorted); // no second recordset
    EXPECT_EQ(grid.RowCount(), Rows);
    EXPECT_EQ(CellText(grid, 1, 2), "Opona 3000");
    EXPECT_EQ(CellText(grid, Rows, 2), "Opona 1");
    EXPECT_LT(recordset->RowsRead.size(), 120);
    EXPECT_FALSE(recordset->RowsRead.contains(Rows / 2));

    // Its positions and bookmarks are in the grid's order.
    grid.SetRow(5);
    // Row 5 in descending order comes after 3000, 2999, 2998 and 2997, so it is 'Opona 2996'.
    EXPECT_EQ(grid.Value(2).toString(), "Opona 2996");
    // Position 4, counted from 0, is the grid's row 5. A bookmark taken there and set again after
    // MoveFirst returns to the same record.
    recordset->SetAbsolutePosition(4);
    const QByteArray fifth = recordset->Bookmark();
    recordset->MoveFirst();
    recordset->SetBookmark(fifth);
    EXPECT_EQ(recordset->AbsolutePosition(), 4);
    EXPECT_EQ(recordset->Fields(QStringLiteral("nazwa")).Value().toString(), "Opona 2996");

    // A deleted record leaves its row; the rows after it move up.
    grid.SetRow(2);
    // Row 2 holds 'Opona 2999', which is deleted; afterwards row 2 shows 'Opona 2998'.
    grid.Delete();
    EXPECT_EQ(Text(QStringLiteral("SELECT count(*) FROM TOWARY WHERE nazwa = 'Opona 2999'")), "0");
    EXPECT_EQ(grid.RowCount(), Rows - 1);
    EXPECT_EQ(grid.Value(2).toString(), "Opona 2998");

    // Another order keeps the current record current, and so does going back to the opened order.
    grid.SortKeys().SetAll({GridEXSortItem{QStringLiteral("cena"), jgexSortAscending}});
    // Ascending is not the order the recordset was opened in, so the grid now opens a sorted one.
    // With 2999 gone, 'Opona 2998' is row 2998, which is Rows - 2.
    grid.ApplyGrouping();
    ASSERT_TRUE(recordset->Sorted);
    EXPECT_EQ(grid.Value(2).toString(), "Opona 2998");
    EXPECT_EQ(grid.Row(), Rows - 2);
    EXPECT_EQ(CellText(grid, 1, 2), "Opona 1");
    grid.SortKeys().SetAll({GridEXSortItem{QStringLiteral("cena"), jgexSortDescending}});
    // Descending again, the grid uses the recordset in its opened order, and the record is back on
    // row 2.
    grid.ApplyGrouping();
    EXPECT_EQ(grid.Value(2).toString(), "Opona 2998");
    EXPECT_EQ(grid.Row(), 2);

    // A new record takes its place in the order.
    grid.SetRow(NewRowLine);
    grid.SetValue(2, QStringLiteral("Opona droga"));
    // 9000 is above the top price of 7500 (3000 * 2.5), so in descending order the new record
    // comes first. The count is back to Rows because one record was deleted earlier.
    grid.SetValue(3, 9000.0);
    ASSERT_TRUE(grid.Update());
    EXPECT_EQ(grid.RowCount(), Rows);
    EXPECT_EQ(CellText(grid, 1, 2), "Opona droga");
    EXPECT_EQ(CellText(grid, 2, 2), "Opona 3000");

    // Without sort keys: the query's own order, the new record last.
    grid.SortKeys().Clear();
    grid.ApplyGrouping();
    EXPECT_EQ(grid.RowCount(), Rows);
    EXPECT_EQ(CellText(grid, 1, 2), "Opona 1");
    EXPECT_EQ(CellText(grid, Rows, 2), "Opona droga");
}

TEST_F(GridDatabase, AGridThatGroupsOrSortsOnAColumnWithoutAFieldGivesNoOrder) {
    GridEX grid;
    grid.Columns().Add(QStringLiteral("nazwa"), jgexText, jgexEditTextBox, QStringLiteral("nazwa"))
        .SetDataField(QStringLiteral("nazwa"));
    grid.Columns().Add(QStringLiteral("opis"), jgexText, jgexEditTextBox, QStringLiteral("opis"));
    EXPECT_TRUE(grid.SourceOrder().isEmpty()); // no sort keys
    grid.SortKeys().Add(QStringLiteral("opis"));
    // 'opis' has no data field, so the database cannot sort on it and no order is given.
    EXPECT_TRUE(grid.SourceOrder().isEmpty());
    grid.SortKeys().SetAll({GridEXSortItem{QStringLiteral("nazwa"), jgexSortAscending}});
    EXPECT_EQ(grid.SourceOrder().size(), 1);
    // Once a group is added no order is given, even though nazwa has a data field.
    grid.Groups().Add(QStringLiteral("nazwa"));
    EXPECT_TRUE(grid.SourceOrder().isEmpty());
}

// A cell's editor stops at its text field's size (40) as a box does, in whole characters: a paste
// past it leaves out what does not fit whole, and so is cut a text a value list lets in besides its
// entries. What is kept is stored.
TEST_F(GridDatabase, ACellStopsAtItsTextFieldsSizeInWholeCharacters) {
    ScopedScriptedUi ui; // a refusal would be a message
    GridEX grid;
    grid.SetRecordset(db->OpenRecordset(QStringLiteral("SELECT towar_id, nazwa FROM TOWARY WHERE towar_id = 1"),
                                        dao::dbOpenDynaset));
    ShowGrid(grid);
    grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    // The stored bytes are compared as the hex of the UTF-8 the kept text makes, so the file must
    // hold exactly those bytes.
    const QString stored = QStringLiteral("SELECT hex(nazwa) FROM TOWARY WHERE towar_id = 1");
    // Return closes the editor and puts its text into the cell, Update saves it, and the stored
    // value is read straight from the file. Flushing the deferred deletes removes the closed
    // editor, so the next findChild finds the new one.
    const auto store = [&](const QString& kept) {
        testsupport::keyboard::Press(Qt::Key_Return);
        EXPECT_EQ(grid.Value(2).toString().toStdString(), kept.toStdString());
        ASSERT_TRUE(grid.Update());
        EXPECT_EQ(RawText(dir.filePath(QStringLiteral("merwast.mdb")), stored),
                  QString::fromLatin1(kept.toUtf8().toHex().toUpper()));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the closed editor goes
    };
    // ModelRow maps grid row 1 to the model's row. Model column 1 is nazwa, which the grid calls
    // column 2.
    const QModelIndex cell = grid.Model().index(grid.Model().ModelRow(1), 1);
    for (const testsupport::LimitPaste& p : testsupport::LimitPastes()) {
        SCOPED_TRACE(p.name);
        // Letters fill the field to room units short of 40, so each paste meets the limit with the
        // same room as in the plain text box tests.
        const QString letters = QString(u'm').repeated(40 - p.room);
        grid.SetCol(2);
        grid.Table().edit(cell);
        auto* line = grid.Table().viewport()->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        line->setText(letters);
        QGuiApplication::clipboard()->setText(p.pasted);
        testsupport::keyboard::Chord({Qt::Key_Control}, Qt::Key_V, QStringLiteral("\x16"));
        store(letters + p.kept);
    }

    // A value list on nazwa whose only entry is 'Opona zimowa'. The NotInList handler below lets
    // other text in because it does not refuse it.
    GridEXColumn& nazwa = grid.Columns().Item(2);
    nazwa.SetHasValueList(true);
    nazwa.ValueList().Add(QStringLiteral("Opona zimowa"), QStringLiteral("Opona zimowa"));
    QObject::connect(&grid, &GridEX::NotInList, &grid, [](int, const QString&, bool& refuse) { refuse = false; },
                     Qt::DirectConnection);
    // 39 letters and an emoji of two UTF-16 units make 41, one over the field's 40. The emoji is
    // left out whole and the 39 letters are stored.
    const QString letters = QString(u'm').repeated(39);
    grid.SetCol(2);
    grid.Table().edit(cell);
    auto* combo = grid.Table().viewport()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    combo->setEditText(letters + QStringLiteral("\U0001F600"));
    store(letters);
}

} // namespace

// A walk over every row read ahead (as the exports read) gives what reading row by row gives: a row
// deleted by another connection meanwhile shows empty, the rest as they are now.
TEST_F(GridDatabase, RowsReadAheadAreTheRowsReadOneByOne) {
    GridEX grid;
    grid.SetRecordset(db->OpenRecordset(QStringLiteral("SELECT towar_id, nazwa FROM TOWARY ORDER BY towar_id"), dao::dbOpenDynaset));
    ASSERT_EQ(grid.RowCount(), Rows);
    // Row 7 is read before the other connection changes anything.
    EXPECT_EQ(grid.GetRowData(7).Value(2).toString(), "Opona 7");
    auto other = std::make_shared<dao::SqliteWorkspace>(QStringLiteral("Inny"), QStringLiteral("QZVAdmin"));
    auto otherDb = other->OpenDatabase(dir.filePath(QStringLiteral("merwast.mdb")));
    // Another connection deletes one record and renames another after the grid opened its
    // recordset.
    otherDb->Execute(QStringLiteral("DELETE FROM TOWARY WHERE towar_id = 1500"), dao::dbFailOnError);
    otherDb->Execute(QStringLiteral("UPDATE TOWARY SET nazwa = 'Opona letnia' WHERE towar_id = 2500"), dao::dbFailOnError);
    // Three blocks are read: rows 1 to 1000, 1001 to 2000 and 2001 to 3000. Each block is read
    // ahead before its rows are asked for one by one.
    for (int first = 1; first <= Rows; first += 1000) {
        grid.ReadAhead(first, 1000);
        for (int row = first; row < first + 1000; ++row) {
            // Grid rows match towar_id here, so row 1500 is the deleted record and reads empty,
            // and row 2500 shows its new name.
            const QString expected = row == 1500 ? QString() : row == 2500 ? QStringLiteral("Opona letnia") : QStringLiteral("Opona %1").arg(row);
            ASSERT_EQ(grid.GetRowData(row).Value(2).toString(), expected) << row;
        }
    }
    otherDb->Close();
    other->Close();
}
