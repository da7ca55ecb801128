// The stored-items list window: the search with its conditions, the filter row over the joined
// columns, the sum, opening a contract, printing.
#include "DemoProgram.h"

#include "deposits/dlgItem.h"
#include "deposits/frmPrzedmioty.h"
#include "filters/CJanusFilterControl.h"
#include "grid/CJanus.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXModel.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/XForm.h"
#include "support/Keyboard.h"
#include "support/Mouse.h"
#include "support/RecordedPages.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include "platform/gridex/GridEXTableView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace forms;
using namespace testsupport;

namespace {

// The count behind most expectations: positions joined to their contract and to the contract's
// client, with no WHERE clause of its own. Callers append one with a leading space, so a position
// whose contract or client row is absent is never counted.
const char* const Positions = "SELECT count(*) FROM POZYCJE INNER JOIN MERWASTY ON MERWASTY.merwast_id = "
                              "POZYCJE.merwast_id INNER JOIN KLIENCI ON KLIENCI.klient_id = MERWASTY.klient_id";

// Each test starts logged on, with the stored-items window opened through the "przedmioty" action,
// and keeps the window and its grid in the two fields below.
class StoredItems : public DemoProgram {
protected:
    void SetUp() override {
        DemoProgram::SetUp();
        StartLoggedOn();
        modActions::DoAction(QStringLiteral("przedmioty"));
        // The window is taken from the module's reference once the action has run. The assertion
        // ends SetUp before grid is read through a null window.
        list = modActions::frmPrzedmiotyRef().Get();
        ASSERT_TRUE(list);
        grid = list->jgLista;
    }

    // Appends `where` to the joined count. For example, PositionCount(" WHERE odbior_data IS
    // NULL") counts only positions whose contract has no collection date. The default empty text
    // counts every joined position.
    int PositionCount(const char* where = "") const {
        return Count(QString::fromLatin1(Positions) + QString::fromUtf8(where));
    }

    // Sets the NIP text and clicks the radio button (index 1 for "Tylko niewydane", 0 for
    // "Wszystkie") before Szukaj is clicked, so the search runs with both conditions in place.
    void Search(const QString& nip, bool niewydane) {
        list->dbNip->setEditText(nip);
        list->optWydane[niewydane ? 1 : 0]->click();
        list->cmdSzukaj->click();
    }

    // The criterion typed into the filter box of a column, applied as Enter applies it.
    void Filter(const char* column, const QString& text) {
        // Looks up the filter control by the column's key. The assertion returns only from this
        // helper, so the calling test goes on to its checks and fails there.
        const auto& control = list->Janus()->colFilterControls.Item(QString::fromLatin1(column));
        ASSERT_TRUE(control->txtFilter());
        control->txtFilter()->setText(text);
        // Refresh is called directly after the text is set, instead of a key event being sent, so
        // the criterion applies without needing focus or an active window.
        list->Janus()->Refresh(true, false, false);
    }

    // Visits rows 1 to RowCount, making each one current and reading the key through the grid
    // manager, so the values come back in the grid's order. The last row is left current, and an
    // empty grid gives an empty list.
    QStringList Column(const char* key) {
        QStringList values;
        for (int row = 1; row <= grid->RowCount(); ++row) {
            grid->SetRow(row);
            values << list->Janus()->Value(QString::fromLatin1(key)).toString();
        }
        return values;
    }

    // Both pointers are set in SetUp. Each test gets a fresh fixture, so no state carries between
    // tests.
    frmPrzedmioty* list = nullptr;
    gridex::GridEX* grid = nullptr;
};

TEST_F(StoredItems, OpensEmptyWithItsFilterRowAndDesign) {
    EXPECT_EQ(grid->RowCount(), 0);
    // An empty record source means the window opens with no query until a search runs.
    EXPECT_TRUE(list->Janus()->RecordSource().toString().isEmpty());
    EXPECT_TRUE(list->optWydane[0]->isChecked());
    EXPECT_EQ(list->optWydane[0]->text(), QStringLiteral("Wszystkie"));
    EXPECT_EQ(list->optWydane[1]->text(), QStringLiteral("Tylko niewydane"));
    EXPECT_EQ(list->Janus()->FilterMode(), 1);
    EXPECT_EQ(list->dbNip->count(), 6);
    EXPECT_TRUE(list->dbNip->currentText().isEmpty());
    // The column count is asserted, not just expected, because the lookups below by key would
    // otherwise fail less clearly.
    ASSERT_EQ(grid->Columns().Count(), 17);
    EXPECT_FALSE(grid->Columns().Item(QStringLiteral("pozycja_id")).Visible());
    EXPECT_FALSE(grid->Columns().Item(QStringLiteral("merwast_id")).Visible());
    EXPECT_EQ(grid->Columns().Item(QStringLiteral("numer")).Caption(), QStringLiteral("nr merwastu"));
    EXPECT_EQ(grid->Columns().Item(QStringLiteral("ilosc")).Caption(), QStringLiteral("ilość"));
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
}

TEST_F(StoredItems, AllWithoutNipListsEveryPositionWithTheSum) {
    Search(QString(), false);
    EXPECT_EQ(grid->RowCount(), PositionCount());
    // The expected text assumes every demo position has quantity 1. So 12 rows give "12,00", a
    // comma as the decimal sign with two decimals.
    EXPECT_EQ(list->txtSuma[1]->text(), QStringLiteral("%1,00").arg(PositionCount()));
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
}

// The quantity's sum box at the window's design: a total wider than the column's box is shown whole
// (the box widens about its middle), never with its first digits scrolled out of sight.
TEST_F(StoredItems, ASumWiderThanItsColumnIsShownWhole) {
    // Zeroing every quantity first makes the total exactly the one value set next, 120032, shown
    // as "120032,00".
    Sql("UPDATE POZYCJE SET ilosc = 0");
    Sql("UPDATE POZYCJE SET ilosc = 120032 WHERE pozycja_id = (SELECT MIN(pozycja_id) FROM POZYCJE)");
    Search(QString(), false);
    QLineEdit* box = list->txtSuma[1];
    ASSERT_EQ(box->text(), QStringLiteral("120032,00"));
    const gridex::GridEXColumn& column = grid->Columns().Item(QStringLiteral("ilosc"));
    const int columnLeft = grid->x() + grid->ColumnLeft(column.ColPosition());
    const int columnWidth = grid->ColumnWidth(column.ColPosition());
    // A precondition, not the check itself: if the column were wide enough for the text, the
    // widening below would not be exercised.
    ASSERT_LT(columnWidth, box->fontMetrics().horizontalAdvance(box->text())) << "the column fits the sum";
    // Still under its column, about its middle.
    EXPECT_LE(box->x(), columnLeft);
    EXPECT_GE(box->x() + box->width(), columnLeft + columnWidth);
    EXPECT_LE(std::abs((box->x() + box->width() / 2) - (columnLeft + columnWidth / 2)), 2);

    // As drawn: one text, the whole number, inside the box's clip.
    RecordedPages drawn(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()), 96);
    box->render(&drawn);
    QStringList texts;
    for (const RecordedPages::Text& t : drawn.Texts()) {
        texts << t.String;
        // Each drawn text must report Whole(). One clipped on the left would fail here even if the
        // line edit's text were correct.
        EXPECT_TRUE(t.Whole()) << t.String.toStdString();
    }
    EXPECT_EQ(texts, QStringList{QStringLiteral("120032,00")});

    // A small total keeps the box of the design.
    Sql("UPDATE POZYCJE SET ilosc = 1");
    Search(QString(), false);
    // The expectation converts the column's width to twips, adds 20 twips, and converts back to
    // pixels. The rounding of that round trip is then part of the expected width.
    const int columnTwips = forms::PixelsToTwips(grid->ColumnWidth(column.ColPosition()));
    EXPECT_EQ(box->width(), forms::TwipsToPixels(columnTwips + 20));
}

TEST_F(StoredItems, NotReleasedWithoutNipListsOnlyStoredSets) {
    Search(QString(), true);
    // Only positions whose contract has no collection date are expected, and the displayed
    // collection dates are checked to be empty as well.
    EXPECT_EQ(grid->RowCount(), PositionCount(" WHERE odbior_data IS NULL"));
    for (const QString& released : Column("odbior_data"))
        EXPECT_TRUE(released.isEmpty());
}

TEST_F(StoredItems, NipWithAnApostropheFindsExactlyThatClient) {
    // The doubled quote in the SQL literal stores a single apostrophe, so client 2's NIP becomes
    // 778'123.
    Sql("UPDATE KLIENCI SET NIP = '778''123' WHERE klient_id = 2");
    Search(QStringLiteral("778'123"), true);
    const int expected = PositionCount(" WHERE KLIENCI.klient_id = 2 AND odbior_data IS NULL");
    // Asserted so the comparisons below are not vacuous: client 2 must have at least one
    // uncollected position.
    ASSERT_GT(expected, 0);
    EXPECT_EQ(grid->RowCount(), expected);
    EXPECT_EQ(Column("NIP"), QStringList(expected, QStringLiteral("778'123")));
    EXPECT_EQ(list->txtSuma[1]->text(), QStringLiteral("%1,00").arg(expected));
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();

    Search(QStringLiteral("778'123"), false);
    EXPECT_EQ(grid->RowCount(), PositionCount(" WHERE KLIENCI.klient_id = 2"));
    // A NIP whose quotes would close a literal and add a condition if spliced into SQL must match
    // no client. This shows the typed text is matched as one whole value.
    Search(QStringLiteral("x' OR '1'='1"), false);
    EXPECT_EQ(grid->RowCount(), 0);
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
}

// Enter released in "NIP klienta", as a keyboard sends it (each event to the control that has the
// focus: the combo box, not its inner line edit), searches once: plain, with Shift or on the keypad,
// the box empty or with a NIP typed, for all items or those not yet collected.
TEST_F(StoredItems, EnterInTheNipBoxSearchesOnce) {
    // Three ways a keyboard delivers Enter: plain Return, Return with Shift, and the keypad's
    // Enter.
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } enters[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier},
        {"Shift+Enter", Qt::Key_Return, Qt::ShiftModifier},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
    };
    // Events go to whatever widget holds the focus, as a real keyboard's would. The assertion
    // inside the lambda returns from the lambda only.
    const auto send = [](QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        QKeyEvent event(type, key, modifiers);
        QApplication::sendEvent(focus, &event);
    };
    QWidget* main = list->window();
    main->activateWindow();
    // Waits for activation, because QApplication::focusWidget is null while the window is
    // inactive.
    ASSERT_TRUE(QTest::qWaitFor([main] { return QApplication::activeWindow() == main; }));
    int searches = 0;
    // Counts searches through the grid manager's BeforeRefresh signal. The count is reset just
    // before each Enter, so the setup search is not counted.
    QObject::connect(list->Janus(), &CJanus::BeforeRefresh, [&](bool&) { ++searches; });
    for (const auto& enter : enters)
        for (const char* nip : {"", "5213001122"})
            for (const bool niewydane : {false, true}) {
                SCOPED_TRACE(std::string(enter.name) + ", NIP \"" + nip + "\", " +
                             (niewydane ? "Tylko niewydane" : "Wszystkie"));
                // A search for another NIP with the opposite radio button leaves rows that differ
                // from the expected ones. An Enter that searched nothing would then fail the row
                // count.
                Search(QStringLiteral("7781234567"), !niewydane); // other rows than the search's
                QTest::mouseClick(list->optWydane[niewydane ? 1 : 0], Qt::LeftButton);
                list->dbNip->setEditText(QString());
                QTest::mouseClick(list->dbNip->lineEdit(), Qt::LeftButton);
                // Clicking the combo's inner line edit reports the combo box itself as the focus
                // widget, which is where the Enter events are then sent.
                ASSERT_EQ(QApplication::focusWidget(), list->dbNip);
                QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(nip));
                searches = 0;
                // Shift is pressed before Return and released after it, as a keyboard sends a
                // chord.
                if (enter.modifiers & Qt::ShiftModifier)
                    send(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
                send(QEvent::KeyPress, enter.key, enter.modifiers);
                send(QEvent::KeyRelease, enter.key, enter.modifiers);
                if (enter.modifiers & Qt::ShiftModifier)
                    send(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
                EXPECT_EQ(searches, 1);
                QStringList conditions;
                if (*nip)
                    conditions << QStringLiteral("KLIENCI.NIP = '5213001122'");
                if (niewydane)
                    conditions << QStringLiteral("MERWASTY.odbior_data IS NULL");
                // Builds the expected clause. With a NIP typed and "Tylko niewydane" chosen, it
                // becomes " WHERE KLIENCI.NIP = '5213001122' AND MERWASTY.odbior_data IS NULL".
                // With neither, it is empty and every position counts.
                const QString where = conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(u" AND ");
                EXPECT_EQ(grid->RowCount(), PositionCount(where.toUtf8().constData()));
                EXPECT_EQ(QApplication::focusWidget(), list->dbNip);
            }
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
}

// The button beside the box empties it and runs no search of its own.
TEST_F(StoredItems, TheClearButtonEmptiesTheNipBoxWithoutASearch) {
    Search(QStringLiteral("5213001122"), false);
    list->cmdNipDel->click();
    EXPECT_TRUE(list->dbNip->currentText().isEmpty());
    // The rows of the earlier search stay listed, those of client 1, which holds that NIP in the
    // demo data. This shows the button ran no new search.
    EXPECT_EQ(grid->RowCount(), PositionCount(" WHERE KLIENCI.klient_id = 1"));
}

TEST_F(StoredItems, FilterRowCriteriaUseTheQualifiedColumns) {
    const FilterControls& controls = list->Janus()->colFilterControls;
    const struct {
        const char* Column;
        const char* Source;
    } qualified[] = {{"nazwa", "SAMOCHODY_MODELE.nazwa"}, {"numer", "MERWASTY.numer"},
                     {"typ", "TYPY_PRZEDMIOTOW.typ"},     {"uwagi", "POZYCJE.uwagi"},
                     {"pozycja_numer", "POZYCJE.numer"}};
    // Each filter control must carry the table-qualified field. A bare name such as numer exists
    // in both MERWASTY and POZYCJE.
    for (const auto& q : qualified)
        EXPECT_EQ(controls.Item(QString::fromLatin1(q.Column))->SourceDataField, QString::fromLatin1(q.Source))
            << q.Column;
    EXPECT_TRUE(controls.Item(QStringLiteral("NIP"))->SourceDataField.isEmpty());

    Search(QString(), false);
    // The contract's number is read from the database, so the filter is compared with whatever the
    // demo data holds.
    const QString number = Scalar(QStringLiteral("SELECT numer FROM MERWASTY WHERE merwast_id = 3")).toString();
    Filter("numer", number);
    EXPECT_EQ(grid->RowCount(), PositionCount(" WHERE MERWASTY.merwast_id = 3"));
    // The numer criterion is cleared first, so the typ filter is not combined with it.
    Filter("numer", QString());
    Filter("typ", QStringLiteral("opona letnia"));
    // This count joins only the item types, without the contract and client joins of Positions.
    EXPECT_EQ(grid->RowCount(), Count(QStringLiteral("SELECT count(*) FROM POZYCJE INNER JOIN TYPY_PRZEDMIOTOW ON "
                                                     "TYPY_PRZEDMIOTOW.typ_przedmiotu_id = POZYCJE.typ_przedmiotu_id "
                                                     "WHERE typ = 'opona letnia'")));
    // The sum follows the filtered rows, again at quantity 1 each.
    EXPECT_EQ(list->txtSuma[1]->text(), QStringLiteral("%1,00").arg(grid->RowCount()));
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
}

// The grid scrolled right to a column at its end, a criterion typed into that column's filter box
// and Enter, as a keyboard sends it: the list is filtered, and the focus and the grid's horizontal
// position stay where they were, so the box stays in view and the next keys go on in it.
TEST_F(StoredItems, EnterInTheFilterBoxOfAColumnScrolledIntoViewKeepsTheFocusAndThePosition) {
    QWidget* main = list->window();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([main] { return QApplication::activeWindow() == main; }));
    Search(QString(), false);
    QScrollBar* across = grid->Table().horizontalScrollBar();
    // Scrolls fully right, so the storage-place column at the grid's end is the one in view.
    across->setValue(across->maximum());
    ASSERT_GT(across->value(), 0);
    const int scrolled = across->value();
    QLineEdit* box = list->Janus()->colFilterControls.Item(QStringLiteral("miejsce_przechowywania"))->txtFilter();
    ASSERT_TRUE(box->isVisible());
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), box);
    QTest::keyClicks(box, QStringLiteral("B"));
    // Both the press and the release of Return are sent to the focused box, as a keyboard delivers
    // them.
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent enter(type, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &enter);
    }
    // The criterion "B" typed in the box is expected to act as a prefix match, written here as
    // LIKE 'B*'.
    EXPECT_EQ(grid->RowCount(), PositionCount(" WHERE MERWASTY.miejsce_przechowywania LIKE 'B*'"));
    EXPECT_EQ(across->value(), scrolled);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
}

// The filter row is the list's top row for the keyboard: Up from the first row and Shift+Tab reach
// the filter box of the column clicked, Down comes back to the rows, and Tab leaves the list for the
// window's first control, the NIP box.
TEST_F(StoredItems, TheFilterRowIsReachedAndLeftByKeys) {
    QWidget* main = list->window();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    Search(QString(), false);
    QLineEdit* box = list->Janus()->colFilterControls.Item(QStringLiteral("numer"))->txtFilter();
    // Each case clicks a row in the "nr merwastu" column, sends keys, then checks where the focus
    // is and which row is current.
    const struct {
        const char* name;
        int row; // clicked in the column "nr merwastu"
        void (*keys)();
        QWidget* focus;
        int rowAfter;
    } cases[] = {
        {"Up from the first row", 1, [] { keyboard::Press(Qt::Key_Up); }, box, 1},
        {"Up from the second row", 2, [] { keyboard::Press(Qt::Key_Up); }, &grid->Table(), 1},
        {"Shift+Tab", 3, [] { keyboard::Chord({Qt::Key_Shift}, Qt::Key_Backtab); }, box, 3},
        {"Up, then Down", 1, [] { keyboard::Press(Qt::Key_Up); keyboard::Press(Qt::Key_Down); }, &grid->Table(), 1},
        {"Tab", 3, [] { keyboard::Press(Qt::Key_Tab); }, list->dbNip, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Column Index() counts from 1, while the model counts from 0. ModelRow maps the grid's
        // row to the model's row.
        const QModelIndex cell = grid->Model().index(grid->Model().ModelRow(c.row),
                                                     grid->Columns().Item(QStringLiteral("numer")).Index() - 1);
        // The press and release are sent separately at the cell's centre, so the clicked row
        // becomes current as a mouse would make it.
        mouse::Down(grid->Table().viewport(), grid->Table().visualRect(cell).center());
        mouse::Up(grid->Table().viewport(), grid->Table().visualRect(cell).center());
        ASSERT_EQ(grid->Row(), c.row);
        c.keys();
        QWidget* focus = QApplication::focusWidget();
        // The focus may rest on a child of the expected widget, such as the line edit inside the
        // NIP combo box.
        EXPECT_TRUE(focus == c.focus || (focus && c.focus->isAncestorOf(focus)))
            << (focus ? focus->objectName().toStdString() : "none");
        EXPECT_EQ(grid->Row(), c.rowAfter);
    }
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
}

TEST_F(StoredItems, DoubleClickOpensTheContractAndKeepsThePosition) {
    Search(QString(), false);
    int position = 0;
    // Finds the first row of contract 5 and remembers its position, to check the row after the
    // dialog closes.
    for (int row = 1; row <= grid->RowCount(); ++row) {
        grid->SetRow(row);
        if (list->Janus()->Value(QStringLiteral("merwast_id")).toInt() == 5) {
            position = list->Janus()->Value(QStringLiteral("pozycja_id")).toInt();
            break;
        }
    }
    ASSERT_GT(position, 0);
    QString opened;
    int id = 0;
    int mode = -2;
    // The handler records what was opened and rejects the dialog, so nothing is edited or stored.
    ui->DialogHandlers.push_back([&](QDialog& d) {
        auto& dialog = static_cast<dlgItem&>(d);
        opened = dialog.objectName();
        id = dialog.cDlg.mId;
        mode = dialog.cDlg.mMode;
        EXPECT_EQ(dialog.xfrmDane->FixedFilter(), QStringLiteral("merwast_id = 5"));
        EXPECT_FALSE(dialog.cDlg.DialogAutoEdit);
        return static_cast<int>(QDialog::Rejected);
    });
    // The signal is emitted directly, so this test needs no active window or mouse events.
    Q_EMIT grid->DblClick();
    EXPECT_EQ(opened, QStringLiteral("dlgItem"));
    EXPECT_EQ(id, 5);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(list->Janus()->Mode(), 0); // the grid itself never entered editing
    EXPECT_EQ(list->Janus()->Value(QStringLiteral("pozycja_id")).toInt(), position);
}

// Szukaj clicked, a double click on a row far down, the contract's dialog closed as a person closes
// it (F4, or a click on "Zamknij (F4)"): the keys are the list's again, and Down moves its row
// without touching the NIP box.
TEST_F(StoredItems, AfterTheContractsDialogClosesTheKeysAreTheListsAgain) {
    QWidget* main = list->window();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    // The same sequence runs twice, once closing the dialog with F4 and once with its close
    // button.
    for (const bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "Zamknij (F4)" : "F4");
        const QPoint middle = list->cmdSzukaj->rect().center();
        mouse::Down(list->cmdSzukaj, middle);
        mouse::Up(list->cmdSzukaj, middle);
        // More than 20 rows are required, so the grid can scroll and a row far down exists.
        ASSERT_GT(grid->RowCount(), 20);
        QScrollBar* down = grid->Table().verticalScrollBar();
        down->setValue(down->maximum());
        ASSERT_GT(down->value(), 0);
        // After scrolling to the bottom, FirstRow()+1 is the second visible row, a row far from
        // the top.
        const int row = grid->FirstRow() + 1;
        const QModelIndex cell = grid->Model().index(grid->Model().ModelRow(row),
                                                     grid->Columns().Item(QStringLiteral("numer")).Index() - 1);
        bool shown = false;
        ui->DialogHandlers.push_back([&](QDialog& d) {
            // A zero-delay timer runs the closing steps only after the dialog's own exec loop has
            // started, so the keys and clicks reach a truly modal dialog.
            QTimer::singleShot(0, &d, [&d, &shown, byClick] {
                if (!QTest::qWaitForWindowActive(&d))
                    ADD_FAILURE() << "the dialog never became active";
                shown = true;
                if (byClick) {
                    auto* close = d.findChild<QPushButton*>(QStringLiteral("cmdClose"));
                    mouse::Down(close, close->rect().center());
                    mouse::Up(close, close->rect().center());
                } else {
                    keyboard::Press(Qt::Key_F4);
                }
            });
            return d.exec();
        });
        mouse::DoubleClick(grid->Table().viewport(), grid->Table().visualRect(cell).center());
        ASSERT_TRUE(shown);
        // A short wait lets the focus changes queued after the dialog closes take effect before
        // the checks.
        QTest::qWait(50);

        EXPECT_EQ(QApplication::focusWidget(), &grid->Table());
        const int before = grid->Row();
        EXPECT_EQ(before, row) << "the row double-clicked";
        // Moves down unless the row is the last one, then up, so the current row must change
        // either way.
        keyboard::Press(before < grid->RowCount() ? Qt::Key_Down : Qt::Key_Up);
        EXPECT_NE(grid->Row(), before);
        EXPECT_EQ(list->dbNip->currentText(), QString());
        // Cleared between iterations, so the second pass does not also run the first pass's
        // handler.
        ui->DialogHandlers.clear();
    }
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
}

// The grid manager's keys need a toolbar, and this list has none: F2 opens nothing, the double
// click opens the contract.
TEST_F(StoredItems, F2InTheGridOpensNothing) {
    Search(QString(), false);
    ASSERT_GT(grid->RowCount(), 0);
    grid->SetRow(1);
    int shown = 0;
    // Counts any dialog shown. F2 must open none, and rejecting one that did appear keeps the test
    // from blocking.
    ui->DialogHandlers.push_back([&](QDialog&) {
        ++shown;
        return static_cast<int>(QDialog::Rejected);
    });
    QTest::keyClick(&grid->Table(), Qt::Key_F2);
    EXPECT_EQ(shown, 0);
    ui->DialogHandlers.clear();
}

TEST_F(StoredItems, DoubleClickWithoutRowsOpensNothing) {
    // A double click before any search, on an empty grid, must neither open anything nor raise a
    // message.
    Q_EMIT grid->DblClick();
    Search(QStringLiteral("0000000000"), false);
    ASSERT_EQ(grid->RowCount(), 0);
    Q_EMIT grid->DblClick();
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
}

TEST_F(StoredItems, PrintTextsAreTheListsTitleAndAnEmptyLine) {
    // Starting with "x" and "y" proves the handlers overwrite both texts. The filter text becomes
    // a lone CR LF, the empty line.
    QString header = QStringLiteral("x");
    QString filter = QStringLiteral("y");
    Q_EMIT list->Janus()->PrintHeader(header);
    Q_EMIT list->Janus()->PrintFilter(filter);
    EXPECT_EQ(header, QStringLiteral("Lista przedmiotów"));
    EXPECT_EQ(filter, QStringLiteral("\r\n"));
}

} // namespace
