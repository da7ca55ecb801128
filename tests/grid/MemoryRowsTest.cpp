// In-memory rows of a grid manager: serving, checking and storing edits, backup and sort.
#include "JanusFixture.h"

#include "grid/CopyRow.h"
#include "grid/NullMarker.h"
#include "grid/modJanus.h"

#include "platform/forms/Ui.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// An in-memory list with the columns (key, caption, DAO type) and rows of values.
struct MemoryColumn {
    // Field name shared by the grid column and the manager's field; Open, Stored and Column all
    // look fields up by it.
    const char* Key;
    // Column caption, which is the name the refusal messages quote, as in the amount messages of
    // CellChecksByTypeGroup.
    const char* Caption;
    // DAO type written to the field's DBType after Init; it picks the check that an edit of the
    // cell must pass.
    qint32 Type;
};

// Each test builds its list through Open and reads results back from the manager's Rows rather
// than from the grid's display.
class MemoryRows : public JanusTest {
protected:
    // Points into the fixture's list storage; after lists_ is cleared it is stale until the next
    // Open sets it again.
    List* L = nullptr;

    // Columns go into the grid before Init, and DBType is set only after Init, because Fields
    // exists only once Init has read the columns. Rows are then inserted one by one, and
    // UnboundRefresh is told how many there are.
    void Open(const QList<MemoryColumn>& columns, const QList<QVariantList>& rows) {
        L = &NewList();
        for (const MemoryColumn& c : columns)
            L->Grid->Columns().Add(QString::fromUtf8(c.Caption), gridex::jgexText, gridex::jgexEditTextBox,
                                   QString::fromLatin1(c.Key));
        L->Grid->SetAllowEdit(true);
        L->Janus->Init(L->Grid, nullptr, QString(), false, true);
        for (const MemoryColumn& c : columns)
            L->Janus->Fields[QString::fromLatin1(c.Key)]->DBType = c.Type;
        for (const QVariantList& values : rows) {
            CRow row;
            for (int i = 0; i < values.size(); ++i)
                L->Janus->UnboundAddField(row, values[i], QString::fromLatin1(columns[i].Key));
            L->Janus->UnboundInsertRow(row);
        }
        L->Janus->UnboundRefresh(static_cast<qint32>(rows.size()));
    }

    // Rows.Item counts from 1: Stored(1, …) is the first row, as RowInterface's Item(3) after
    // three inserts shows.
    QVariant Stored(int row, const char* key) const { return L->Janus->Rows.Item(row)->Fields[key]->Value; }

    // Text of one field in the current order of Rows, so sort and restore results compare as plain
    // string lists.
    QStringList Column(const char* key) const {
        QStringList values;
        for (const CRowPtr& row : L->Janus->Rows)
            values << row->Fields[key]->Value.toString();
        return values;
    }
};

} // namespace

TEST(TruncateTo2Decimals, CutsOnTheDecimalTextNeverRounds) {
    const struct {
        double In, Out;
    } cases[] = {{12.349, 12.34}, {-0.999, -0.99}, {5, 5}, {1.15, 1.15}, {8.2, 8.2}, {0.001, 0}, {1e20, 1e20}};
    for (const auto& c : cases)
        EXPECT_EQ(modJanus::TruncateTo2Decimals(c.In), c.Out) << c.In;
}

TEST_F(MemoryRows, CellChecksByTypeGroup) {
    const QString number = QStringLiteral("Wartość w polu Kwota musi być wartością numeryczną !");
    const struct {
        qint32 Type;
        QVariant Entered;
        bool Accepted;
        QVariant Cell;    // the cell afterwards when accepted
        QString Message;  // when refused
    } cases[] = {
        {8, QStringLiteral("31.02.2026"), false, {}, QStringLiteral("Wartość w polu Kwota musi być datą !")},
        {8, QStringLiteral("14.12.2026"), true, QStringLiteral("14.12.2026"), {}},
        {7, QStringLiteral("   "), true, QStringLiteral("   "), {}},
        {7, QStringLiteral("abc"), false, {}, number},
        {5, QStringLiteral("12,349"), true, 12.34, {}},
        {5, QStringLiteral("-0,999"), true, -0.99, {}},
        {5, QStringLiteral("5"), true, 5.0, {}},
        {5, QStringLiteral("abc"), false, {}, number},
        {3, QStringLiteral("abc"), true, QStringLiteral("abc"), {}},
        {16, QStringLiteral("x1"), true, QStringLiteral("x1"), {}},
    };
    for (const auto& c : cases) {
        // Every case starts from a new list and an empty message log; Open points L at the new
        // list.
        lists_.clear();
        ui->Messages.clear();
        // Column 1 is an id; the checked column 2 carries the case's type and starts as "7".
        Open({{"id", "Id", 10}, {"kwota", "Kwota", c.Type}}, {{QStringLiteral("1"), QStringLiteral("7")}});
        L->Grid->SetRow(1);
        // CellEdited(row, column, value) reports whether the cell took the value. Accepted numbers
        // are stored truncated, so "12,349" becomes 12.34, with the comma read as the decimal
        // sign.
        EXPECT_EQ(L->Grid->CellEdited(1, 2, c.Entered), c.Accepted) << c.Type << " " << c.Entered.toString().toStdString();
        if (c.Accepted) {
            EXPECT_TRUE(ui->Messages.isEmpty());
            EXPECT_EQ(L->Grid->Value(2), c.Cell) << c.Entered.toString().toStdString();
        } else {
            ASSERT_EQ(ui->Messages.size(), 1);
            EXPECT_EQ(ui->Messages[0].Text, c.Message);
            EXPECT_EQ(ui->Messages[0].Icon(), forms::vbInformation);
            EXPECT_EQ(ui->Messages[0].Buttons(), forms::vbOKOnly);
            // A refused edit leaves the cell holding its old "7".
            EXPECT_EQ(L->Grid->Value(2).toString(), QStringLiteral("7"));
        }
    }
}

// Blanks pass the cell check of this type, as in the "   " case above, but the row check on Update
// refuses them. The stored 4 then stays.
TEST_F(MemoryRows, BlanksPassTheCellButTheRowIsRefused) {
    Open({{"id", "Id", 10}, {"ilosc", "Ilość", 7}}, {{QStringLiteral("1"), 4}});
    L->Grid->SetRow(1);
    ASSERT_TRUE(L->Grid->CellEdited(1, 2, QStringLiteral("  ")));
    EXPECT_TRUE(ui->Messages.isEmpty());
    L->Grid->Update();
    ASSERT_EQ(ui->Texts(), QStringList({QStringLiteral("Wartość w polu Ilość musi być wartością numeryczną !")}));
    EXPECT_EQ(Stored(1, "ilosc"), QVariant(4));
}

TEST_F(MemoryRows, NullIsStoredAsTheMarkerAndShownEmpty) {
    Open({{"id", "Id", 10}, {"uwagi", "Uwagi", 10}}, {{QStringLiteral("1"), QStringLiteral("pilne")}});
    L->Grid->SetRow(1);
    L->Grid->SetValue(2, QVariant());
    ASSERT_TRUE(L->Grid->Update());
    // An emptied cell is stored as NullMarker, not as an empty variant, yet a refetch shows it as
    // null; the id column is untouched.
    EXPECT_EQ(Stored(1, "uwagi"), QVariant(NullMarker));
    L->Grid->Refetch();
    EXPECT_TRUE(L->Grid->Value(2).isNull());
    EXPECT_EQ(L->Grid->Value(1), QVariant(QStringLiteral("1")));
}

// A whole row comes in through UnboundUpdate. A bad date in one field refuses all of it: no field
// changes and the sum stays 10 + 5 = 15. The good row is stored whole and the sum becomes 99 + 5 =
// 104, shown with a comma and two decimals.
TEST_F(MemoryRows, ARowWithABadDateChangesNoColumnAndKeepsTheSums) {
    Open({{"opis", "Opis", 10}, {"data", "Data odbioru", 8}, {"kwota", "Kwota", 5}},
         {{QStringLiteral("a"), QStringLiteral("01.12.2026"), 10}, {QStringLiteral("b"), QStringLiteral("02.12.2026"), 5}});
    QLineEdit box(L->Window.get());
    L->Janus->AddSum(QStringLiteral("kwota"), &box);
    L->Janus->CalculateSum();
    ASSERT_EQ(box.text(), QStringLiteral("15,00"));
    // The row as the grid hands it over, a bad date in its second column.
    gridex::GridEXRowValues values(QVector<QVariant>{QStringLiteral("zmienione"), QStringLiteral("31.02.2026"), 99});
    // Row 1 with an empty byte array, then the values in column order.
    Q_EMIT L->Grid->UnboundUpdate(1, QByteArray(), values);
    ASSERT_EQ(ui->Texts(), QStringList({QStringLiteral("Wartość w polu Data odbioru musi być datą !")}));
    EXPECT_EQ(Stored(1, "opis"), QVariant(QStringLiteral("a")));
    EXPECT_EQ(Stored(1, "data"), QVariant(QStringLiteral("01.12.2026")));
    EXPECT_EQ(Stored(1, "kwota"), QVariant(10));
    EXPECT_EQ(box.text(), QStringLiteral("15,00"));

    gridex::GridEXRowValues good(QVector<QVariant>{QStringLiteral("zmienione"), QStringLiteral("03.12.2026"), 99});
    Q_EMIT L->Grid->UnboundUpdate(1, QByteArray(), good);
    EXPECT_EQ(Stored(1, "opis"), QVariant(QStringLiteral("zmienione")));
    EXPECT_EQ(box.text(), QStringLiteral("104,00"));
}

// A backup taken once survives a restore: both rounds undo the edit to 40 and drop the added row,
// and the grid follows with 2 items and 2 rows.
TEST_F(MemoryRows, CancelRestoresTheRowsTwiceAndConfirmKeepsTheEdits) {
    Open({{"id", "Id", 10}, {"ilosc", "Ilość", 4}}, {{QStringLiteral("1"), 4}, {QStringLiteral("2"), 2}});
    L->Janus->BackupRows();
    for (int round = 0; round < 2; ++round) {
        L->Janus->Rows.Item(1)->Fields["ilosc"]->Value = 40;
        L->Janus->Rows.Add(std::make_shared<CRow>());
        L->Janus->RestoreRows();
        EXPECT_EQ(Column("ilosc"), QStringList({"4", "2"})) << round;
        EXPECT_EQ(L->Grid->ItemCount(), 2);
        EXPECT_EQ(L->Grid->RowCount(), 2);
    }
    // Confirming leaves the edits; the next edit mode takes a new copy.
    L->Janus->Rows.Item(2)->Fields["ilosc"]->Value = 20;
    // A new backup replaces the old one, so the later restore returns to 20, not to the original
    // 2.
    L->Janus->BackupRows();
    L->Janus->Rows.Item(2)->Fields["ilosc"]->Value = 0;
    L->Janus->RestoreRows();
    EXPECT_EQ(Column("ilosc"), QStringList({"4", "20"}));
}

TEST_F(MemoryRows, AFailedBackupLeavesTheEditedRows) {
    Open({{"id", "Id", 10}}, {{QStringLiteral("1")}});
    L->Janus->Rows.Add(nullptr); // a row that cannot be copied
    // The null row makes the copy fail. RestoreRows then leaves the rows as edited: the removed
    // row stays gone and "9" stays.
    L->Janus->BackupRows();
    L->Janus->Rows.Remove(2);
    L->Janus->Rows.Item(1)->Fields["id"]->Value = QStringLiteral("9");
    L->Janus->RestoreRows();
    EXPECT_EQ(Column("id"), QStringList({"9"}));
}

TEST_F(MemoryRows, SortIsStableUpperCaseTextOrder) {
    Open({{"nazwa", "Nazwa", 10}, {"ilosc", "Ilość", 4}, {"nr", "Nr", 10}},
         {{QStringLiteral("b"), 10, QStringLiteral("1")},
          {QStringLiteral("A"), 9, QStringLiteral("2")},
          {QStringLiteral("a"), 9, QStringLiteral("3")},
          {QStringLiteral("B"), 2, QStringLiteral("4")},
          {QStringLiteral("ą"), 1, QStringLiteral("5")}});
    const QString firstKey = QStringLiteral("1");
    // Text is compared in upper case, so "A" and "a" tie and keep their order (2, 3), as do "b"
    // and "B" (1, 4). "Ą" sorts after "B" by code, so row 5 ends up last.
    L->Janus->Sort(true, {QStringLiteral("nazwa")});
    // Character codes, not the locale: "Ą" after "B"; equal rows keep their order.
    EXPECT_EQ(Column("nr"), QStringList({"2", "3", "1", "4", "5"}));
    // Field names match whatever their case. Descending order keeps the tied rows in their earlier
    // order: 1 before 4, 2 before 3.
    L->Janus->Sort(false, {QStringLiteral("NAZWA")});
    EXPECT_EQ(Column("nr"), QStringList({"5", "1", "4", "2", "3"}));
    // Numbers as their text: 10 before 9; a number selects a field by position.
    L->Janus->Sort(true, {2, QStringLiteral("nr")});
    EXPECT_EQ(Column("ilosc"), QStringList({"1", "10", "2", "9", "9"}));
    EXPECT_EQ(Column("nr"), QStringList({"5", "1", "4", "2", "3"}));
}

TEST_F(MemoryRows, SortOfNoneOrOneRowDoesNothingAndManyRowsSort) {
    Open({{"nr", "Nr", 10}}, {});
    // No rows and no keys: nothing happens and nothing is reported.
    L->Janus->Sort(true, {});
    L->Janus->UnboundInsertRow(*[] {
        CRow row;
        row.Fields.Add(std::make_shared<CField>(), QStringLiteral("nr"))->Value = QStringLiteral("x");
        return std::make_shared<CRow>(std::move(row));
    }());
    // A single row is left as it is, even with a key that names no field.
    L->Janus->Sort(true, {QStringLiteral("brak")});
    EXPECT_EQ(Column("nr"), QStringList({"x"}));

    L->Janus->UnboundRowsRemove();
    const int n = 40000;
    for (int i = 0; i < n; ++i) {
        auto row = std::make_shared<CRow>();
        // 7919 and 40000 share no factor, so i * 7919 % n gives every value from 0 to 39999 once,
        // in scrambled order.
        row->Fields.Add(std::make_shared<CField>(), QStringLiteral("nr"))->Value = (i * 7919) % n;
        L->Janus->Rows.Add(row);
    }
    L->Janus->Sort(true, {QStringLiteral("nr")});
    const QStringList sorted = Column("nr");
    ASSERT_EQ(sorted.size(), n);
    // QString ordering compares code units, so a text sort by the manager gives exactly this
    // order, where "10" comes before "9".
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
    L->Janus->UnboundRowsRemove();
    EXPECT_EQ(L->Janus->Rows.Count(), 0);
    EXPECT_TRUE(ui->Messages.isEmpty());
}

TEST_F(MemoryRows, RowInterface) {
    Open({{"nr", "Nr", 10}}, {{QStringLiteral("1")}});
    CRow row;
    L->Janus->UnboundAddField(row, QStringLiteral("2"), QStringLiteral("nr"));
    // The same row inserted twice gives two more items, three in all. A field added without a type
    // keeps DBType 0.
    L->Janus->UnboundInsertRow(row, true);
    L->Janus->UnboundInsertRow(row, true);
    EXPECT_EQ(L->Grid->ItemCount(), 3);
    EXPECT_EQ(L->Janus->Rows.Item(3)->Fields["nr"]->DBType, 0);
    // A name the row already holds is reported under the window's name; the row stays.
    L->Janus->UnboundAddField(row, QStringLiteral("3"), QStringLiteral("NR"));
    ASSERT_EQ(ui->Messages.size(), 1);
    EXPECT_TRUE(ui->Messages[0].Text.contains(QStringLiteral("frmTest.UnboundAddField")));
    EXPECT_EQ(row.Fields.Count(), 1);

    L->Janus->UnboundRowsRemove();
    L->Janus->UnboundRefresh(0);
    EXPECT_EQ(L->Grid->RowCount(), 0);
    L->Window->show();
    // With the window shown, refreshing with no rows brings up the no-data box; the earlier
    // refresh ran while the window was hidden.
    L->Janus->UnboundRefresh(0);
    ASSERT_NE(L->Janus->NoDataBox(), nullptr);
    EXPECT_TRUE(L->Janus->NoDataBox()->isVisible());
}

TEST_F(MemoryRows, RowsAddedAndDeletedInTheGridFollowTheSums) {
    Open({{"nr", "Nr", 10}, {"ilosc", "Ilość", 4}}, {{QStringLiteral("1"), 4}});
    QLineEdit box(L->Window.get());
    L->Janus->AddSum(QStringLiteral("ilosc"), &box);
    gridex::GridEXRowValues values(QVector<QVariant>{QStringLiteral("2"), QStringLiteral("6")});
    // A row added in the grid joins Rows and the sum becomes 4 + 6 = 10. Deleting row 1 leaves
    // only "2" and a sum of 6.
    Q_EMIT L->Grid->UnboundAddNew(QByteArray(), values);
    ASSERT_EQ(L->Janus->Rows.Count(), 2);
    EXPECT_EQ(box.text(), QStringLiteral("10,00"));
    Q_EMIT L->Grid->UnboundDelete(1, QByteArray());
    EXPECT_EQ(Column("nr"), QStringList({"2"}));
    EXPECT_EQ(box.text(), QStringLiteral("6,00"));
}
