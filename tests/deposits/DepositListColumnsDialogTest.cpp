/*
 * Checks that the deposit list keeps a typed column filter across the columns and views dialog,
 * and that the stored-items list keeps a filter on a joined column after it. Both tests drive the
 * program by keyboard, mouse and `Command`. `ui->DialogHandlers` takes each modal dialog in turn,
 * so a handler must be pushed before the key or command that opens it. Expected row counts and
 * sums come from the database with the same criterion, so the checks do not depend on which demo
 * rows the filter picks.
 */
#include "DepositListFixture.h"

#include "deposits/frmPrzedmioty.h"
#include "filters/CJanusFilterControl.h"
#include "platform/gridex/GridEXTableView.h"
#include "support/Keyboard.h"
#include "support/Mouse.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

using namespace testsupport;

namespace {

// The list filtered by a registration typed in its box and applied by Enter; a row clicked, Ctrl+F6
// opens the columns and views dialog, which is closed each way. The box still shows what the list is
// filtered by, and F5 afterwards filters by it again.
TEST_F(DepositList, TheColumnsDialogClosedEitherWayLeavesTheTypedCriterionInItsBox) {
    // Each way of closing is a named step run on the dialog the handler receives; the name labels
    // the failures of its round.
    struct Close {
        const char* name;
        std::function<void(QDialog&)> step;
    };
    const Close closes[] = {
        {"Esc",
         [](QDialog& d) {
             // For Esc the dialog is shown and activated first, so the key press reaches it; the
             // two buttons are clicked directly.
             d.show();
             d.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
             keyboard::Press(Qt::Key_Escape);
         }},
        {"Wyjście", [](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click(); }},
        {"Zastosuj", [](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("OKButton"))->click(); }},
    };
    QStringList events;
    OpenActive({2, 3}, events);
    const int all = grid->RowCount();
    // The list's unreleased contracts narrowed to registrations beginning with "PO", written in
    // the database's own syntax, give the count and sum the filtered list must show.
    const QString filtered = QStringLiteral("isnull(odbior_data) AND samochod_rejestracja LIKE 'PO*'");
    const int rows = Scalar(QStringLiteral("SELECT count(*) FROM V_MERWASTY_LISTA WHERE ") + filtered).toInt();
    // The sum is formatted as the totals box shows it: two decimals and a comma, so 300 becomes
    // "300,00".
    const QString sum =
        QString::number(Scalar(QStringLiteral("SELECT sum(cena) FROM V_MERWASTY_LISTA WHERE ") + filtered).toDouble(),
                        'f', 2)
            .replace(u'.', u',');
    // Exactly two rows, and fewer than unfiltered, so a list that lost its filter cannot pass the
    // checks.
    ASSERT_EQ(rows, 2);
    ASSERT_GT(all, rows);

    for (const Close& close : closes) {
        SCOPED_TRACE(close.name);
        // The box is looked up afresh each round and again after the dialog, since the filter
        // controls can be rebuilt while it is open.
        QLineEdit* box = list->Janus()->colFilterControls.Item(QStringLiteral("samochod_rejestracja"))->txtFilter();
        box->clear();
        box->setFocus();
        keyboard::Type(QStringLiteral("PO*"));
        keyboard::Press(Qt::Key_Return);
        ASSERT_EQ(grid->RowCount(), rows);
        ASSERT_EQ(list->txtSuma[1]->text(), sum);

        QTableView& table = grid->Table();
        // The column's index is shifted by one to the view's column; the press and release land on
        // the centre of the first row in that column.
        const int shown = grid->Columns().Item(QStringLiteral("numer")).Index() - 1;
        const QPoint cell = table.visualRect(table.model()->index(0, shown)).center();
        mouse::Down(table.viewport(), cell);
        mouse::Up(table.viewport(), cell);
        ASSERT_EQ(QApplication::focusWidget(), &table);

        bool opened = false;
        // The handler records whether the dialog that came up is the columns dialog, closes it by
        // this round's step and returns its result.
        ui->DialogHandlers.push_back([&](QDialog& d) {
            opened = d.objectName() == QStringLiteral("dlgJanusColumns");
            close.step(d);
            return d.result();
        });
        keyboard::Chord({Qt::Key_Control}, Qt::Key_F6);
        // False when Ctrl+F6 opened no dialog or a different one.
        ASSERT_TRUE(opened);

        box = list->Janus()->colFilterControls.Item(QStringLiteral("samochod_rejestracja"))->txtFilter();
        EXPECT_EQ(box->text(), QStringLiteral("PO*"));
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(grid->RowCount(), rows);
        EXPECT_EQ(list->txtSuma[1]->text(), sum);
        // The focus goes back to the table so that F5 goes to the list.
        table.setFocus();
        keyboard::Press(Qt::Key_F5);
        EXPECT_EQ(grid->RowCount(), rows);
        EXPECT_EQ(list->txtSuma[1]->text(), sum);
        // Any message box during a round fails it, and its texts are printed.
        EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
    }
}

// The stored-items list filtered by a contract number, a column its statement names by table: the
// criteria rebuilt after "Zastosuj" keep the number and its table, and a refresh filters by it.
TEST_F(DemoProgram, TheStoredItemsKeepATypedCriterionOfAJoinedColumnAfterTheColumnsDialog) {
    StartLoggedOn();
    modActions::DoAction(QStringLiteral("przedmioty"));
    frmPrzedmioty* items = modActions::frmPrzedmiotyRef().Get();
    ASSERT_TRUE(items);
    items->optWydane[0]->click();
    items->cmdSzukaj->click();
    const QString number = Scalar(QStringLiteral("SELECT numer FROM MERWASTY WHERE merwast_id = 3")).toString();
    const int positions = Count(QStringLiteral("SELECT count(*) FROM POZYCJE WHERE merwast_id = 3"));
    ASSERT_GT(positions, 0);
    CJanus& janus = *items->Janus();
    janus.colFilterControls.Item(QStringLiteral("numer"))->txtFilter()->setText(number);
    janus.Refresh(true, false, false);
    ASSERT_EQ(items->jgLista->RowCount(), positions);

    ui->DialogHandlers.push_back([](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        return d.result();
    });
    janus.Command(QStringLiteral("customize"));
    EXPECT_TRUE(ui->DialogHandlers.empty());
    EXPECT_EQ(janus.colFilterControls.Item(QStringLiteral("numer"))->txtFilter()->text(), number);
    EXPECT_EQ(janus.colFilterControls.Item(QStringLiteral("numer"))->SourceDataField, QStringLiteral("MERWASTY.numer"));
    janus.Refresh(true, false, false);
    EXPECT_EQ(items->jgLista->RowCount(), positions);
    EXPECT_EQ(items->txtSuma[1]->text(), QStringLiteral("%1,00").arg(positions));
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
}

} // namespace
