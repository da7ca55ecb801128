// Column sums of a grid manager: totals, their event and the boxes' places under the columns.
#include "JanusFixture.h"

#include "grid/NullMarker.h"
#include "platform/forms/Twips.h"
#include "platform/gridex/GridEXTableView.h"
#include "support/RecordedPages.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>

namespace {

// Helpers that open a grid manager with sum boxes and keep the boxes in the order their keys were
// given, so Boxes[i] belongs to the i-th summed key.
class ColumnSums : public JanusTest {
protected:
    // The list most recently opened by either helper.
    List* L = nullptr;
    QList<QLineEdit*> Boxes;

    // An in-memory list of the columns (100 px each) with a sum box under each listed one.
    void OpenMemory(const QStringList& keys, const QStringList& summed) {
        L = &NewList();
        for (const QString& key : keys)
            L->Grid->Columns().Add(key, gridex::jgexText, gridex::jgexEditTextBox, key).SetWidth(100);
        // Columns are added before Init so the manager sees them, and sum boxes are added after
        // it.
        L->Janus->Init(L->Grid, nullptr, QString(), false, true);
        for (const QString& key : summed) {
            auto* box = new QLineEdit(L->Window.get());
            // Every box starts at y 360 and 50 px wide. PlaceSum later moves and widens them, and
            // the kept 360 shows whether the top was left alone.
            box->setGeometry(0, 360, 50, 20);
            L->Janus->AddSum(key, box);
            Boxes << box;
        }
    }

    // A bound list with a sum box under each listed column; its record source is set by the test.
    List& OpenBound(const QStringList& summed) {
        L = &NewList();
        L->Janus->Init(L->Grid);
        for (const QString& key : summed) {
            auto* box = new QLineEdit(L->Window.get());
            L->Janus->AddSum(key, box);
            Boxes << box;
        }
        return *L;
    }

    // Values and keys pair by index, so keys must be at least as long as values.
    void AddRow(const QVariantList& values, const QStringList& keys) {
        CRow row;
        for (int i = 0; i < values.size(); ++i)
            L->Janus->UnboundAddField(row, values[i], keys[i]);
        L->Janus->UnboundInsertRow(row);
    }
};

} // namespace

TEST_F(ColumnSums, InMemoryTotalsEmptyMarkerTextAndTheEventInOrder) {
    const QStringList keys{"nr", "ilosc", "cena"};
    OpenMemory(keys, {"ilosc", "cena"});
    QList<double> raised;
    // The handler gets the column index and the sum by reference and may change the sum before it
    // is shown.
    QObject::connect(L->Janus.get(), &CJanus::BeforeCalculateSum, [&](qint16& index, double& sum) {
        raised << index << sum;
        if (index == 2)
            sum += 1; // a handler's value is shown for in-memory rows
    });
    L->Janus->CalculateSum();
    // With no rows both totals are zero. The cena total shows 1,00 because the handler added 1 for
    // index 2. Totals use two decimals and a comma.
    EXPECT_EQ(Boxes[0]->text(), QStringLiteral("0,00"));
    EXPECT_EQ(Boxes[1]->text(), QStringLiteral("1,00"));
    // Indexes 1 and 2 are the ilosc and cena columns. The event fires once per summed column, in
    // column order, with its sum.
    EXPECT_EQ(raised, (QList<double>{1, 0, 2, 0}));

    raised.clear();
    AddRow({QStringLiteral("1"), 4, QStringLiteral("12,5")}, keys);
    // The null marker and the text abc add nothing, and text is read with a decimal comma. ilosc
    // is 4 + 2,25 = 6,25. cena is 12,5 + 100,125 = 112,625, shown as 113,63 after the handler's
    // +1.
    AddRow({QStringLiteral("2"), NullMarker, QStringLiteral("abc")}, keys);
    AddRow({QStringLiteral("3"), QStringLiteral("2,25"), 100.125}, keys);
    L->Janus->CalculateSum();
    EXPECT_EQ(Boxes[0]->text(), QStringLiteral("6,25"));
    EXPECT_EQ(Boxes[1]->text(), QStringLiteral("113,63"));
    EXPECT_EQ(raised, (QList<double>{1, 6.25, 2, 112.625}));
}

TEST_F(ColumnSums, AListWithoutSumsComputesAndPlacesNothing) {
    OpenMemory({"nr"}, {});
    int raised = 0;
    // Without sum boxes the event never fires.
    QObject::connect(L->Janus.get(), &CJanus::BeforeCalculateSum, [&](qint16&, double&) { ++raised; });
    L->Janus->CalculateSum();
    EXPECT_EQ(raised, 0);
}

TEST_F(ColumnSums, BoxesFollowScrollingAndDragging) {
    const QStringList keys{"a", "b", "c", "d", "e", "f", "g", "h"};
    OpenMemory(keys, {"a", "b", "d"});
    L->Window->show();
    L->Janus->UnboundRefresh(0);
    L->Janus->PlaceSum();
    // The expected box width is the column's 100 px plus 20 twips, rounded through the twips
    // conversion both ways.
    const int plus20 = forms::TwipsToPixels(forms::PixelsToTwips(100) + 20);
    auto left = [&](const char* key) { return L->Grid->ColumnLeft(L->Grid->Columns().Item(key).ColPosition()); };
    // A nonzero left edge for column a makes the offset check below more than a check of zero.
    ASSERT_NE(left("a"), 0);
    // Boxes are placed in window coordinates: the grid's x plus the column's left edge inside the
    // grid.
    EXPECT_EQ(Boxes[0]->x(), L->Grid->x() + left("a"));
    EXPECT_EQ(Boxes[0]->width(), plus20);
    EXPECT_EQ(Boxes[2]->x(), L->Grid->x() + left("d"));
    EXPECT_EQ(Boxes[2]->y(), 360); // the window keeps the top without AutoVResize
    EXPECT_TRUE(Boxes[0]->isVisible());

    // Dragging b 300 twips wider: its box gets the new width + 20 at once, d's box moves, a's stays.
    const int aLeft = Boxes[0]->x();
    const int dLeft = Boxes[2]->x();
    // Column b's new width in pixels: its 100 px plus 300 twips.
    const int wider = 100 + forms::TwipsToPixels(300);
    // Resizing the header section directly, as a drag would, moves and resizes the boxes without
    // another PlaceSum call.
    L->Grid->Table().horizontalHeader()->resizeSection(1, wider);
    EXPECT_EQ(Boxes[1]->width(), forms::TwipsToPixels(forms::PixelsToTwips(wider) + 20));
    EXPECT_EQ(Boxes[2]->x(), dLeft + forms::TwipsToPixels(300));
    EXPECT_EQ(Boxes[0]->x(), aLeft);
    EXPECT_EQ(Boxes[2]->width(), plus20);

    // Scrolled sideways: a's box hides; scrolled back it shows again at its column's left edge.
    QScrollBar* bar = L->Grid->Table().horizontalScrollBar();
    // At the far right, column a scrolls out and its left edge reads 0, so its box must be hidden.
    bar->setValue(bar->maximum());
    EXPECT_EQ(left("a"), 0);
    EXPECT_FALSE(Boxes[0]->isVisible());
    bar->setValue(0);
    EXPECT_TRUE(Boxes[0]->isVisible());
    EXPECT_EQ(Boxes[0]->x(), L->Grid->x() + left("a"));

    // A hidden column hides its box; AutoVResize puts the boxes under the grid.
    L->Grid->Columns().Item("d").SetVisible(false);
    // With AutoVResize the boxes go right under the grid instead of keeping their designed top.
    L->Janus->AutoVResize = true;
    L->Janus->PlaceSum();
    EXPECT_FALSE(Boxes[2]->isVisible());
    EXPECT_EQ(Boxes[0]->y(), L->Grid->y() + L->Grid->height());
}

// Totals wider than their narrow columns: each box widens to show its whole text, and a widened box
// never covers its neighbour's text; a total that fits keeps the design's width.
TEST_F(ColumnSums, WideTotalsAreShownWholeSideBySide) {
    const QStringList keys{"a", "b", "c"};
    OpenMemory(keys, {"a", "b", "c"});
    for (const QString& key : keys)
        L->Grid->Columns().Item(key).SetWidth(40);
    L->Window->resize(600, 400);
    L->Window->show();
    // These totals are wider than the 40 px columns can show.
    AddRow({1234567.25, 7654321.5, 1}, keys);
    L->Janus->UnboundRefresh(0);
    L->Janus->CalculateSum();
    ASSERT_EQ(Boxes[0]->text(), QStringLiteral("1234567,25"));
    ASSERT_EQ(Boxes[1]->text(), QStringLiteral("7654321,50"));
    ASSERT_EQ(Boxes[2]->text(), QStringLiteral("1,00"));
    // c's total 1,00 fits, so its box keeps the column width plus 20 twips.
    EXPECT_EQ(Boxes[2]->width(), forms::TwipsToPixels(forms::PixelsToTwips(40) + 20));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Each box is drawn onto a recorded A4 page at 96 dpi. The recorded text must be the whole
        // total, not a clipped part.
        RecordedPages drawn(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()), 96);
        Boxes[i]->render(&drawn);
        ASSERT_EQ(drawn.Texts().size(), 1u);
        EXPECT_EQ(drawn.Texts()[0].String, Boxes[i]->text());
        EXPECT_TRUE(drawn.Texts()[0].Whole());
        if (i > 0) {
            // Neighbouring boxes may overlap by at most 2 px.
            EXPECT_GE(Boxes[i]->x(), Boxes[i - 1]->x() + Boxes[i - 1]->width() - 2);
        }
    }
}

TEST_F(ColumnSums, ABoundListsTotalsEqualTheWalkOfItsRows) {
    List& list = OpenBound({QStringLiteral("cena"), QStringLiteral("ilosc_suma")});
    QLineEdit* txtCena = Boxes[0];
    QLineEdit* txtIlosc = Boxes[1];
    list.Janus->SetRecordSource(QStringLiteral("SELECT * FROM V_MERWASTY_LISTA WHERE isnull(odbior_data)"));
    // For a bound list the totals are filled by Refresh from its record source, with no separate
    // CalculateSum call.
    list.Janus->Refresh();
    ASSERT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(QStringLiteral("\n")).toStdString();

    // The expected totals are summed from the grid's own rows, positions 1 through RowCount.
    double cena = 0, ilosc = 0;
    const int c = list.Grid->Columns().Item("cena").Index();
    const int i = list.Grid->Columns().Item("ilosc_suma").Index();
    for (int p = 1; p <= list.Grid->RowCount(); ++p) {
        cena += list.Grid->GetRowData(p).Value(c).toDouble();
        ilosc += list.Grid->GetRowData(p).Value(i).toDouble();
    }
    EXPECT_GT(cena, 0);
    // The expected total is formatted with two decimals and a comma, the form the boxes use.
    EXPECT_EQ(txtCena->text(), QString::number(cena, 'f', 2).replace('.', ','));
    EXPECT_EQ(txtIlosc->text(), QString::number(ilosc, 'f', 2).replace('.', ','));
}

TEST_F(ColumnSums, AStoredRowOfABoundListUpdatesTheTotal) {
    List& list = NewList();
    list.Grid->SetAllowEdit(true);
    auto* txtCena = new QLineEdit(list.Window.get());
    list.Janus->Init(list.Grid);
    list.Janus->AddSum(QStringLiteral("cena"), txtCena);
    list.Janus->SetRecordSource(QStringLiteral("SELECT merwast_id, numer, cena FROM MERWASTY ORDER BY numer"));
    list.Janus->Refresh();
    const double before = Scalar(QStringLiteral("SELECT Sum(cena) FROM MERWASTY")).toDouble();
    ASSERT_EQ(txtCena->text(), QString::number(before, 'f', 2).replace('.', ','));
    // Raising the first row's cena by 1000 and storing it must raise the shown total by exactly
    // 1000.
    list.Grid->SetRow(1);
    const double old = list.Grid->Value(QStringLiteral("cena")).toDouble();
    list.Grid->SetValue(QStringLiteral("cena"), old + 1000);
    ASSERT_TRUE(list.Grid->Update());
    EXPECT_EQ(txtCena->text(), QString::number(before + 1000, 'f', 2).replace('.', ','));
    EXPECT_TRUE(ui->Messages.isEmpty());
}

TEST_F(ColumnSums, ASumStatementGivesOneTotalPerFieldOverAllItsRecords) {
    List& list = OpenBound({QStringLiteral("cena"), QStringLiteral("merwast_id")});
    QLineEdit* txtCena = Boxes[0];
    QLineEdit* txtId = Boxes[1];
    // Totals are taken from SumRecordSource instead of the record source. The list shows only
    // merwast_id 1, yet the boxes show sums over all MERWASTY rows.
    list.Janus->SumRecordSource = QStringLiteral("SELECT cena, merwast_id FROM MERWASTY");
    list.Janus->SetRecordSource(QStringLiteral("SELECT merwast_id, numer, cena FROM MERWASTY WHERE merwast_id = 1"));
    list.Janus->Refresh();
    auto text = [&](const char* sql) { return QString::number(Scalar(QString::fromLatin1(sql)).toDouble(), 'f', 2).replace('.', ','); };
    EXPECT_EQ(txtCena->text(), text("SELECT Sum(cena) FROM MERWASTY"));
    EXPECT_EQ(txtId->text(), text("SELECT Sum(merwast_id) FROM MERWASTY"));
    EXPECT_TRUE(ui->Messages.isEmpty());
}

// SQLite's Sum would read the text "12,5" as 12: a text column's total is the walk of its rows, read
// by the common number parser, also beside a numeric column.
TEST_F(ColumnSums, ATextColumnOfABoundListIsSummedAsItsRowsRead) {
    // Every contract gets the text 12,5, so 8 rows give 8 × 12,5 = 100,00, where SQLite's Sum
    // would give 8 × 12 = 96.
    Execute(QStringLiteral("UPDATE MERWASTY SET samochod_rejestracja = '12,5'"));
    const int contracts = Scalar(QStringLiteral("SELECT count(*) FROM MERWASTY")).toInt();
    ASSERT_EQ(contracts, 8);
    List& list = OpenBound({QStringLiteral("samochod_rejestracja"), QStringLiteral("cena")});
    QLineEdit* txtRejestracja = Boxes[0];
    QLineEdit* txtCena = Boxes[1];
    list.Janus->SetRecordSource(QStringLiteral("SELECT merwast_id, samochod_rejestracja, cena FROM MERWASTY"));
    list.Janus->Refresh();
    EXPECT_EQ(txtRejestracja->text(), QStringLiteral("100,00"));
    const double cena = Scalar(QStringLiteral("SELECT Sum(cena) FROM MERWASTY")).toDouble();
    EXPECT_EQ(txtCena->text(), QString::number(cena, 'f', 2).replace('.', ','));
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(QStringLiteral("\n")).toStdString();
}
