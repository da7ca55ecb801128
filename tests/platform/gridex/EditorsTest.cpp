/*
 * Exercises the grid's cell editors and nearby column features against Visits, an unbound grid
 * whose read and update handlers copy values between its rows list and the grid. Each editor test
 * opens an editor with Table().edit on a model index found through ModelRow, drives it with
 * simulated mouse or key input, then calls Update so the UnboundUpdate handler writes the row back
 * into rows for checking. Other tests cover data types taken from fields or layout strings, format
 * conditions on value-list columns, a drop-down grid editor, per-row heights set in RowFormat, and
 * format styles carried in the layout string.
 */
#include "GridFixture.h"
#include "support/Keyboard.h"
#include "support/ScriptedUiSeam.h"

#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace gridex;

namespace {

// Visits of an in-memory grid: id, date of the visit, served (-1 / 0).
struct Visits {
    // Record numbers are 1-based, so record r lives in rows[r - 1]: record 1 has a date and -1,
    // and record 2 has an empty date and 0.
    QList<QVector<QVariant>> rows{{1, QDateTime(QDate(2026, 12, 14), QTime(0, 0)), -1},
                                  {2, QVariant(), 0}};
    GridEX grid;

    Visits() {
        // In unbound mode the cell values come only from the UnboundReadData handler, not from a
        // recordset.
        grid.SetDataMode(jgexUnbound);
        grid.Columns().Add(QStringLiteral("Id"), jgexText, jgexEditNone, QStringLiteral("id"));
        // The date data type is what the later tests rely on, both for the calendar editor and for
        // DataType reporting jgexDataDate.
        grid.Columns().Add(QStringLiteral("Data"), jgexText, jgexEditTextBox, QStringLiteral("data")).SetDataType(jgexDataDate);
        auto& served = grid.Columns().Add(QStringLiteral("Obsłużony"), jgexText, jgexEditTextBox, QStringLiteral("obsluzony"));
        // The value list maps the stored -1 and 0 to the texts shown, which is the text a format
        // condition on this column compares.
        served.SetHasValueList(true);
        served.ValueList().Add(-1, QStringLiteral("Tak"));
        served.ValueList().Add(0, QStringLiteral("Nie"));
        // A direct connection makes the handler fill values before the emit returns, so the grid
        // can read them straight away; grid column c takes item c - 1 of the record's row.
        QObject::connect(&grid, &GridEX::UnboundReadData, &grid, [this](int record, const QByteArray&, GridEXRowValues& values) {
            for (int c = 1; c <= 3; ++c)
                values.SetValue(c, rows[record - 1][c - 1]);
        }, Qt::DirectConnection);
        // Replaces the whole stored row with the edited values when the grid commits record
        // `record`.
        QObject::connect(&grid, &GridEX::UnboundUpdate, &grid, [this](int record, const QByteArray&, GridEXRowValues& values) {
            rows[record - 1] = values.All();
        }, Qt::DirectConnection);
        // The item count tells the unbound grid how many records it can ask for, here 2.
        grid.SetItemCount(int(rows.size()));
    }

    // Turns a 1-based grid row and column into a model index; ModelRow maps the grid row to its
    // model row.
    QModelIndex Cell(int row, int colIndex) { return grid.Model().index(grid.Model().ModelRow(row), colIndex - 1); }
};

// Returns null while no calendar popup has been created; otherwise finds the button by its object
// name inside the popup.
QPushButton* CalendarButton(GridEX& grid, const QString& name) {
    auto* popup = grid.findChild<QFrame*>(QStringLiteral("CalendarPopup"));
    return popup ? popup->findChild<QPushButton*>(name) : nullptr;
}

} // namespace

TEST(GridEditors, TheDateEditorPicksTodayAndEmptiesTheCell) {
    Visits v;
    ShowGrid(v.grid);
    v.grid.SetRow(2);
    v.grid.SetCol(2);
    v.grid.Table().edit(v.Cell(2, 2));
    // The calendar button is looked up among the viewport's children, so the date editor must
    // already be open.
    auto* open = v.grid.Table().viewport()->findChild<QWidget*>(QStringLiteral("CalendarButton"));
    ASSERT_NE(open, nullptr);
    QTest::mouseClick(open, Qt::LeftButton);
    QPushButton* today = CalendarButton(v.grid, QStringLiteral("CalendarToday"));
    QPushButton* none = CalendarButton(v.grid, QStringLiteral("CalendarNone"));
    ASSERT_NE(today, nullptr);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(today->isVisible());
    EXPECT_EQ(today->text(), QStringLiteral("Dziś"));
    EXPECT_EQ(none->text(), QStringLiteral("(brak)"));
    // Picking Today should close the editor, which EditMode() == 0 then checks, and put the
    // current date into record 2's date cell.
    QTest::mouseClick(today, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(v.grid.EditMode(), 0);
    EXPECT_EQ(v.grid.Value(2).toDate(), QDate::currentDate());
    // Update sends the edit through UnboundUpdate, so rows[1], which is record 2, now holds
    // today's date.
    ASSERT_TRUE(v.grid.Update());
    EXPECT_EQ(v.rows[1][1].toDate(), QDate::currentDate());

    // Until the deferred delete runs, the old editor still exists, and findChild could return it
    // instead of the new line edit.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);   // the closed editor goes
    v.grid.SetRow(1);
    v.grid.Table().edit(v.Cell(1, 2));
    auto* line = v.grid.Table().viewport()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    // Record 1's stored date is shown in the day.month.year form.
    EXPECT_EQ(line->text(), QStringLiteral("14.12.2026"));
    QTest::keyClick(line, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(CalendarButton(v.grid, QStringLiteral("CalendarNone"))->isVisible());
    QTest::mouseClick(CalendarButton(v.grid, QStringLiteral("CalendarNone")), Qt::LeftButton);
    QApplication::processEvents();
    // None empties the cell to a null value rather than putting in a date.
    EXPECT_TRUE(v.grid.Value(2).isNull());
    ASSERT_TRUE(v.grid.Update());
    EXPECT_TRUE(v.rows[0][1].isNull());

    // F4 opens it as Alt+Down does.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    v.grid.SetRow(1);
    v.grid.Table().edit(v.Cell(1, 2));
    line = v.grid.Table().viewport()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    QTest::keyClick(line, Qt::Key_F4);
    EXPECT_TRUE(CalendarButton(v.grid, QStringLiteral("CalendarNone"))->isVisible());
    // The popup is hidden by hand because no button was pressed to close it.
    v.grid.findChild<QFrame*>(QStringLiteral("CalendarPopup"))->hide();
}

// A digit that makes a day above 31 or a month above 12 is refused in a date cell where it is typed,
// with the beep of the date boxes; the cell shows what it keeps. Typed as a keyboard sends it.
TEST(GridEditors, TheDateEditorRefusesADigitThatMakesNoDayOrMonth) {
    // Each case gives the keys typed, the text the line edit keeps and the beeps expected; for
    // example with "40" the 4 is kept, the 0 would make day 40, so it is refused with one beep and
    // "4" stays.
    const struct {
        const char* typed;
        const char* shown;
        int beeps;
    } rows[] = {
        {"40", "4", 1},
        {"14.13.2026", "14.1.2026", 1},
        {"31.12.2026", "31.12.2026", 0},
        {"4.05.2026", "4.05.2026", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        // While ui lives, ui->Beeps counts the beeps raised, and the test compares that count.
        ScopedScriptedUi ui;
        Visits v;
        ShowGrid(v.grid);
        // The window must be active so the typed keys reach the focused line edit.
        v.grid.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&v.grid));
        v.grid.SetRow(2);
        v.grid.SetCol(2);
        v.grid.Table().edit(v.Cell(2, 2));
        auto* line = v.grid.Table().viewport()->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        line->setFocus();
        testsupport::keyboard::Type(QString::fromLatin1(row.typed));
        EXPECT_EQ(line->text().toStdString(), row.shown);
        EXPECT_EQ(ui->Beeps, row.beeps);
    }
}

// A bound column takes its type from the field type (dbLong gives a number); an unbound column
// keeps the type set with SetDataType, and a layout string copy keeps it too.
TEST(GridEditors, AColumnTellsItsDataTypeFromTheFieldOrTheWindow) {
    GridEX bound;
    // An empty row list is enough, because only the field types are looked at.
    bound.SetRecordset(std::make_shared<FakeRecordset>(
        QStringList{QStringLiteral("id"), QStringLiteral("nazwa"), QStringLiteral("data"), QStringLiteral("zwrot")},
        QList<QVector<QVariant>>{}, QVector<int>{dao::dbLong, dao::dbText, dao::dbDate, dao::dbBoolean}));
    EXPECT_EQ(bound.Columns().Item(1).DataType(), jgexDataNumber);
    EXPECT_EQ(bound.Columns().Item(2).DataType(), jgexDataText);
    EXPECT_EQ(bound.Columns().Item(3).DataType(), jgexDataDate);
    EXPECT_EQ(bound.Columns().Item(4).DataType(), jgexDataBoolean);
    Visits v;
    EXPECT_EQ(v.grid.Columns().Item(2).DataType(), jgexDataDate);
    GridEX copy;
    copy.LoadLayoutString(v.grid.LayoutString());
    EXPECT_EQ(copy.Columns().Item(2).DataType(), jgexDataDate);
}

TEST(GridEditors, AFormatConditionOnAValueListColumnComparesTheTextShown) {
    Visits v;
    // The condition is on column 3 and compares the shown text "Tak", not the stored -1; record 1
    // holds -1, so it matches.
    auto& condition = v.grid.FmtConditions().Add(3, jgexEqual, QStringLiteral("Tak"));
    condition.FormatStyle.BackColor = QColor(0xC0, 0xFF, 0xC0);
    v.grid.FmtConditions().Add(1, jgexEqual, 2).FormatStyle.BackColor = QColor(Qt::yellow);
    // Reads column 2, a cell with no condition of its own, so the colours seen there show that a
    // condition styles the whole row.
    const auto back = [&](int row, int col) {
        return v.grid.Model().data(v.Cell(row, col), Qt::BackgroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(back(1, 2), QColor(0xC0, 0xFF, 0xC0));   // "Tak" shown for -1
    EXPECT_EQ(back(2, 2), QColor(Qt::yellow));         // a plain column compares its value
}

// Clients serves as the drop-down: the id column is stored in the cell and the nazwa column is
// shown in its place.
TEST(GridEditors, ADropDownColumnShowsItsDropDownGridSizedByTheCaller) {
    GridEX clients;
    clients.SetRecordset(SmallRecordset());
    clients.SetBoundColumn(QStringLiteral("id"));
    clients.SetReplaceColumn(QStringLiteral("nazwa"));
    clients.SetDatabaseName(QStringLiteral("merwast.mdb"));
    // The size given to clients becomes the minimum width of the drop-down table, checked below as
    // 320.
    clients.resize(320, 130);
    GridEX grid;
    grid.SetDataMode(jgexUnbound);
    // The single record stores 1, which the drop-down shows as the name in the clients row with
    // that id.
    QList<QVariant> stored{1};
    grid.Columns().Add(QStringLiteral("Rodzaj"), jgexText, jgexEditDropDown, QStringLiteral("rodzaj")).SetDropDown(&clients);
    QObject::connect(&grid, &GridEX::UnboundReadData, &grid, [&](int record, const QByteArray&, GridEXRowValues& values) {
        values.SetValue(1, stored[record - 1]);
    }, Qt::DirectConnection);
    QObject::connect(&grid, &GridEX::UnboundUpdate, &grid, [&](int record, const QByteArray&, GridEXRowValues& values) {
        stored[record - 1] = values.Value(1);
    }, Qt::DirectConnection);
    grid.SetItemCount(1);
    ShowGrid(grid);
    EXPECT_EQ(CellText(grid, 1, 1), QStringLiteral("Opony zimowe"));
    EXPECT_EQ(clients.DatabaseName(), QStringLiteral("merwast.mdb"));
    grid.SetRow(1);
    grid.Table().edit(grid.Model().index(0, 0));
    auto* combo = grid.Table().viewport()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    auto* table = qobject_cast<QTableView*>(combo->view());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->model()->columnCount(), 3);
    EXPECT_EQ(table->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("nazwa"));
    EXPECT_EQ(table->minimumWidth(), 320);
    // Item 0 of the combo is the empty choice placed before the client rows.
    EXPECT_EQ(combo->itemText(0), QStringLiteral("(brak)"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Opony zimowe"));
    // Choosing "Felgi" by its text and pressing Return stores that row's id, 3, once Update
    // commits it.
    combo->setEditText(QStringLiteral("Felgi"));
    QTest::keyClick(combo, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(grid.Update());
    EXPECT_EQ(stored[0].toInt(), 3);
}

TEST(GridEditors, TheRowFormatNotificationSetsARowsHeightBeforeItIsShown) {
    GridEX grid;
    QList<int> offered;
    // Collects the position of each row offered to RowFormat and sets a height of 40 on the row
    // whose first value is 2.
    QObject::connect(&grid, &GridEX::RowFormat, &grid, [&](GridEXRowData& row) {
        offered.append(row.Position());
        if (row.Value(1).toInt() == 2)
            row.SetRowHeight(40);
    }, Qt::DirectConnection);
    grid.SetRecordset(SmallRecordset());
    ShowGrid(grid);
    // RowFormat ran once for each of the three rows, in order, when the rows were read.
    EXPECT_EQ(offered, (QList<int>{1, 2, 3}));
    EXPECT_EQ(grid.GetRowData(2).RowHeight(), 40);
    EXPECT_EQ(grid.GetRowData(1).RowHeight(), grid.RowHeight());
    grid.Table().viewport()->repaint();
    EXPECT_EQ(offered.size(), 3);   // once per reading of the rows
    // The standard height brings a single row's height back.
    grid.SetRowHeight(-1);
    EXPECT_EQ(grid.GetRowData(2).RowHeight(), grid.RowHeight());
    grid.SetRowHeight(30);
    EXPECT_EQ(grid.GetRowData(2).RowHeight(), 30);
}

TEST(GridEditors, FormatStylesTravelInTheLayoutString) {
    GridEX grid;
    // Both named styles come back the same from the copy, so the layout string carries their
    // colours.
    grid.FormatStyles().Item(QStringLiteral("Default")).BackColor = QColor(0xFF, 0xFF, 0xE0);
    grid.FormatStyles().Item(QStringLiteral("Input")).ForeColor = QColor(Qt::blue);
    GridEX copy;
    copy.LoadLayoutString(grid.LayoutString());
    EXPECT_EQ(copy.FormatStyles().Item(QStringLiteral("Default")).BackColor, QColor(0xFF, 0xFF, 0xE0));
    EXPECT_EQ(copy.FormatStyles().Item(QStringLiteral("Input")).ForeColor, QColor(Qt::blue));
}
