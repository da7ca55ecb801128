// The dictionary dialog as a pick list: the choice, the keys, the rights and the empty lists.

#include "DictionaryFixture.h"

#include "filters/CJanusFilterControl.h"
#include "platform/forms/ScreenFit.h"
#include "support/GridCellTyping.h"
#include "support/Mouse.h"
#include "support/Keyboard.h"

#include <QApplication>
#include <QLineEdit>
#include <map>
#include <QTimer>

namespace {

using PickList = DictionaryTest;

const QString Clients = QStringLiteral("SELECT * FROM KLIENCI ORDER BY NIP");

// The client listed first by NIP, and its values.
struct FirstClient {
    QString Id, Nazwa, Nip;
};

class ClientPick : public PickList {
protected:
    FirstClient First() const {
        auto rs = Database->OpenRecordset(Clients, dao::dbOpenSnapshot);
        return {rs->Fields(QStringLiteral("klient_id")).Value().toString(),
                rs->Fields(QStringLiteral("nazwa")).Value().toString(),
                rs->Fields(QStringLiteral("NIP")).Value().toString()};
    }

    void ExpectFirstClientChosen(dlgSlownik& dialog) {
        const FirstClient first = First();
        EXPECT_EQ(dialog.JanusSlowniki->BoundText, first.Id);
        EXPECT_EQ(dialog.RetId, first.Id.toInt());
        const auto& columns = dialog.JanusSlowniki->Columns;
        ASSERT_TRUE(columns.Contains(QStringLiteral("NAZWA")));
        EXPECT_EQ(columns.Item(QStringLiteral("NAZWA")).toString(), first.Nazwa);
        EXPECT_EQ(columns.Item(QStringLiteral("nip")).toString(), first.Nip);
        EXPECT_EQ(columns.Item(QStringLiteral("klient_id")).toString(), first.Id);
        EXPECT_EQ(columns.Item(QStringLiteral("KLIENT_ID")).toString(), first.Id);
    }
};

// Each way of choosing, driven on the first row of the client list.
const std::pair<const char*, std::function<void(dlgSlownik&)>> ChoiceWays[] = {
    {"Enter", [](dlgSlownik& d) { QTest::keyClick(&d.jgSlowniki->Table(), Qt::Key_Return); }},
    {"F12", [](dlgSlownik& d) { QTest::keyClick(&d.jgSlowniki->Table(), Qt::Key_F12); }},
    {"Wybierz", [](dlgSlownik& d) { d.cmdSelect->click(); }},
    {"double click", [](dlgSlownik& d) { Q_EMIT d.jgSlowniki->DblClick(); }},
};

TEST_F(ClientPick, EveryWayOfChoosingReturnsTheKeyAndTheColumns) {
    LogOn({2});
    for (const auto& [way, choose] : ChoiceWays) {
        SCOPED_TRACE(way);
        dlgSlownik dialog;
        AsPickList(dialog, QStringLiteral("Klienci"), Clients, true);
        Show(dialog, [&] {
            EXPECT_EQ(dialog.lblTytul->text(), QStringLiteral("Klienci"));
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Słowniki"));
            EXPECT_EQ(dialog.jgSlowniki->Row(), 1);
            choose(dialog);
            EXPECT_FALSE(dialog.isVisible());
        });
        ExpectFirstClientChosen(dialog);
    }
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(QLatin1Char('|')).toStdString();
}

// A drag across the list, in one move or through rows, downwards or upwards, then a click on
// "Wybierz": the client chosen is the one highlighted where the mouse was let go.
TEST_F(ClientPick, WybierzAfterADragChoosesTheHighlightedClient) {
    LogOn({2});
    const struct {
        const char* name;
        QList<int> path; // the rows pressed on, moved over and let go on
    } cases[] = {
        {"one move two rows down", {1, 3}},
        {"through rows", {1, 2, 3, 4}},
        {"upwards", {4, 3, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dlgSlownik dialog;
        AsPickList(dialog, QStringLiteral("Klienci"), Clients, true);
        QString highlighted, chosenOnScreen;
        Show(dialog, [&] {
            gridex::GridEX& grid = *dialog.jgSlowniki;
            ASSERT_GE(grid.RowCount(), 4);
            const int id = grid.Columns().Item(QStringLiteral("klient_id")).Index();
            const auto middle = [&](int row) {
                return grid.Table().visualRect(grid.Model().index(grid.Model().ModelRow(row), grid.Table().currentIndex().column())).center();
            };
            QWidget* viewport = grid.Table().viewport();
            testsupport::mouse::Down(viewport, middle(c.path.first()));
            for (int i = 1; i < c.path.size(); ++i)
                testsupport::mouse::Move(viewport, middle(c.path[i]));
            testsupport::mouse::Up(viewport, middle(c.path.last()));
            const QModelIndexList rows = grid.Table().selectionModel()->selectedRows();
            ASSERT_EQ(rows.size(), 1);
            highlighted = grid.GetRowData(grid.Model().GridRow(rows.first().row())).Value(id).toString();
            chosenOnScreen = grid.GetRowData(c.path.last()).Value(id).toString();
            const QPoint button = dialog.cmdSelect->rect().center();
            testsupport::mouse::Down(dialog.cmdSelect, button);
            testsupport::mouse::Up(dialog.cmdSelect, button);
            EXPECT_FALSE(dialog.isVisible());
        });
        EXPECT_EQ(highlighted, chosenOnScreen) << "the row let go on is highlighted";
        EXPECT_EQ(dialog.JanusSlowniki->BoundText, highlighted);
    }
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ClientPick, WithoutTheEditRightEnterInTheGridDoesNothingButTheOtherWaysChoose) {
    LogOn({});
    {
        dlgSlownik dialog;
        AsPickList(dialog, QStringLiteral("Klienci"), Clients, true);
        Show(dialog, [&] {
            QTest::keyClick(GridView(dialog), Qt::Key_Return);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.JanusSlowniki->BoundText, QStringLiteral("-1"));
            // F12 released at the form chooses.
            QTest::keyClick(GridView(dialog), Qt::Key_F12);
            EXPECT_FALSE(dialog.isVisible());
        });
        ExpectFirstClientChosen(dialog);
    }
    for (const auto& [way, choose] : ChoiceWays) {
        if (std::string(way) == "Enter")
            continue;
        SCOPED_TRACE(way);
        dlgSlownik dialog;
        AsPickList(dialog, QStringLiteral("Klienci"), Clients, true);
        Show(dialog, [&] { choose(dialog); });
        ExpectFirstClientChosen(dialog);
    }
    dlgSlownik dialog;
    AsPickList(dialog, QStringLiteral("Klienci"), Clients, true);
    Show(dialog, [&] {
        QTest::keyClick(dialog.cmdSelect, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(dialog.JanusSlowniki->BoundText, QStringLiteral("-1"));
}

TEST_F(ClientPick, EscAndAnulujChooseNothing) {
    LogOn({2});
    const std::pair<const char*, std::function<void(dlgSlownik&)>> ways[] = {
        {"Esc in the grid", [](dlgSlownik& d) { QTest::keyClick(&d.jgSlowniki->Table(), Qt::Key_Escape); }},
        {"Esc in a filter box",
         [](dlgSlownik& d) {
             QTest::keyClick(d.findChild<QLineEdit*>(QStringLiteral("txtjgSlownikiFilter0")), Qt::Key_Escape);
         }},
        {"Anuluj", [](dlgSlownik& d) { d.cmdCancel->click(); }},
    };
    for (const auto& [way, cancel] : ways) {
        SCOPED_TRACE(way);
        dlgSlownik dialog;
        AsPickList(dialog, QStringLiteral("Klienci"), Clients, true);
        Show(dialog, [&] {
            cancel(dialog);
            EXPECT_FALSE(dialog.isVisible());
        });
        EXPECT_EQ(dialog.JanusSlowniki->BoundText, QStringLiteral("-1"));
        EXPECT_EQ(dialog.RetId, -1);
        EXPECT_EQ(dialog.JanusSlowniki->Columns.Count(), 0);
    }
}

TEST_F(PickList, AQueryWithoutRowsReturnsNothingChosen) {
    LogOn({2});
    for (auto key : {Qt::Key_F12, Qt::Key_Return}) {
        dlgSlownik dialog;
        AsPickList(dialog, QStringLiteral("Klienci"), QStringLiteral("SELECT * FROM KLIENCI WHERE klient_id < 0"), true);
        Show(dialog, [&] {
            QTest::keyClick(GridView(dialog), key);
            EXPECT_FALSE(dialog.isVisible());
        });
        EXPECT_EQ(dialog.JanusSlowniki->BoundText, QStringLiteral("-1"));
    }
}

TEST_F(PickList, ARowWithoutKeyKeepsTheDialogOpen) {
    LogOn({2});
    Execute(QStringLiteral("CREATE TABLE ZWIERZETA (nr LONG, nazwa TEXT(20))"));
    Execute(QStringLiteral("INSERT INTO ZWIERZETA (nr, nazwa) VALUES (Null, 'bez numeru')"));
    Execute(QStringLiteral("INSERT INTO ZWIERZETA (nr, nazwa) VALUES (7, 'siódemka')"));
    dlgSlownik dialog;
    AsPickList(dialog, QStringLiteral("Zwierzęta"), QStringLiteral("SELECT nr, nazwa FROM ZWIERZETA ORDER BY nr"), true);
    Show(dialog, [&] {
        ASSERT_EQ(dialog.jgSlowniki->Row(), 1);
        dialog.cmdSelect->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.JanusSlowniki->BoundText, QStringLiteral("-1"));
        dialog.jgSlowniki->SetRow(2);
        dialog.cmdSelect->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(dialog.JanusSlowniki->BoundText, QStringLiteral("7"));
    // Key and one text: the text column is 6000 twips wide.
    EXPECT_FALSE(dialog.jgSlowniki->Columns().Item(1).Visible());
    EXPECT_EQ(Tw(dialog.jgSlowniki->Columns().Item(2).Width()), 6000);
}

TEST_F(PickList, CarModelsOfferNewAndEditOnlyWithTheEditRight) {
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right);
        LogOn(right ? QList<int>{2} : QList<int>{});
        dlgSlownik dialog;
        AsPickList(dialog, QStringLiteral("Modele samochodów"),
                 QStringLiteral("SELECT * FROM SAMOCHODY_MODELE ORDER BY nazwa"), false);
        Show(dialog, [&] {
            EXPECT_EQ(Button(dialog, "new")->isEnabled(), right);
            EXPECT_EQ(Button(dialog, "edit")->isEnabled(), right);
            EXPECT_FALSE(Button(dialog, "del")->isEnabled());
            EXPECT_FALSE(Button(dialog, "customize")->isVisible());
            EXPECT_FALSE(Button(dialog, "table")->isVisible());
            dialog.cmdCancel->click();
        });
    }
}

// In a pick list whose rows may be edited, one key press is one action: F12 that confirms an edited
// row, and Esc that cancels a row's edit, leave the list open with nothing chosen; F12 in browse
// then chooses. The keys go through the window system.
TEST_F(PickList, AKeyThatEndsARowsEditDoesNotAlsoChooseOrClose) {
    LogOn({2});
    const QString query = QStringLiteral("SELECT * FROM SAMOCHODY_MODELE ORDER BY nazwa");
    for (const Qt::Key key : {Qt::Key_F12, Qt::Key_Escape}) {
        SCOPED_TRACE(key == Qt::Key_F12 ? "F12 on a changed row" : "Esc on an unchanged row");
        dlgSlownik dialog;
        AsPickList(dialog, QStringLiteral("Modele samochodów"), query, false);
        QString id;
        Show(dialog, [&] {
            dialog.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            gridex::GridEX& grid = *dialog.jgSlowniki;
            grid.SetRow(1);
            id = dialog.JanusSlowniki->Value(QStringLiteral("samochod_model_id")).toString();
            grid.Table().setFocus();
            testsupport::keyboard::Press(Qt::Key_F2);
            ASSERT_EQ(dialog.JanusSlowniki->Mode(), 1);
            if (key == Qt::Key_F12) {
                ASSERT_NO_FATAL_FAILURE(
                    testsupport::TypeIntoCell(grid, 1, QStringLiteral("nazwa"), QStringLiteral("Nowa nazwa")));
            }
            testsupport::keyboard::Press(key);
            EXPECT_EQ(dialog.JanusSlowniki->Mode(), 0);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.JanusSlowniki->BoundText, QStringLiteral("-1"));
            const QString current = dialog.JanusSlowniki->Value(QStringLiteral("samochod_model_id")).toString();
            testsupport::keyboard::Press(Qt::Key_F12);
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(dialog.JanusSlowniki->BoundText, current);
        });
        EXPECT_EQ(Scalar(QStringLiteral("SELECT nazwa FROM SAMOCHODY_MODELE WHERE samochod_model_id = ") + id)
                          .toString() == QStringLiteral("Nowa nazwa"),
                  key == Qt::Key_F12);
        EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
    }
}

// The window never gets smaller than 12000 x 9000 twips, or than the screen where that is smaller:
// on a screen of 800 x 600 it fits, "Wybierz" and "Anuluj" in view.
TEST_F(PickList, TheWindowNeverGetsSmallerThanItsMinimum) {
    LogOn({2});
    for (const QRect screen : {QRect(0, 0, 1280, 1024), QRect(0, 0, 800, 600)}) {
        SCOPED_TRACE(screen.width());
        forms::ScreenFit::SetArea(screen);
        dlgSlownik dialog;
        AsPickList(dialog, QStringLiteral("Klienci"), Clients, true);
        Show(dialog, [&] {
            dialog.resize(300, 200);
            QCoreApplication::processEvents();
            const QSize room = forms::ScreenFit::Room(&dialog);
            EXPECT_EQ(dialog.size(), QSize(forms::TwipsToPixels(12000), forms::TwipsToPixels(9000)).boundedTo(room));
            EXPECT_EQ(dialog.pos(), screen.topLeft());
            // "Wybierz" stands left of "Anuluj", both under the grid and in the window.
            EXPECT_LT(dialog.cmdSelect->x(), dialog.cmdCancel->x());
            EXPECT_GT(dialog.cmdCancel->y(), dialog.jgSlowniki->geometry().bottom());
            EXPECT_TRUE(dialog.rect().contains(dialog.cmdCancel->geometry()));
            dialog.cmdCancel->click();
        });
    }
    forms::ScreenFit::SetArea(std::nullopt);
}

// A pick list opens with the keyboard in its grid: Down moves to the next row and Enter chooses it,
// the keys going through the window system to the window the window system activated.
TEST_F(PickList, OpensWithTheKeyboardInItsGrid) {
    LogOn({2});
    const std::pair<const char*, const char*> lists[] = {
        {"Klienci", "SELECT * FROM KLIENCI ORDER BY NIP"},
        {"Modele samochodów", "SELECT * FROM SAMOCHODY_MODELE ORDER BY nazwa"},
    };
    for (const auto& [name, query] : lists) {
        SCOPED_TRACE(name);
        dlgSlownik dialog;
        AsPickList(dialog, QString::fromUtf8(name), QString::fromLatin1(query), false);
        QString second;
        ui->DialogHandlers.push_back([&](QDialog& shown) {
            // Shown before its loop runs: the steps below wait for no event its loading processes.
            shown.show();
            QTimer::singleShot(0, &shown, [&] {
                shown.activateWindow(); // as the window system does with a window shown
                if (!QTest::qWaitForWindowActive(&shown))
                    ADD_FAILURE() << "the pick list never became active";
                EXPECT_EQ(QApplication::focusWidget(), GridView(dialog));
                testsupport::keyboard::Press(Qt::Key_Down);
                EXPECT_EQ(dialog.jgSlowniki->Row(), 2);
                second = dialog.JanusSlowniki->Value(dialog.jgSlowniki->Columns().Item(1).DataField()).toString();
                testsupport::keyboard::Press(Qt::Key_Return);
                if (shown.isVisible()) {
                    ADD_FAILURE() << "Enter chose nothing";
                    shown.reject();
                }
            });
            return shown.exec();
        });
        forms::Ui().ExecDialog(dialog);
        EXPECT_FALSE(second.isEmpty());
        EXPECT_EQ(dialog.JanusSlowniki->BoundText, second);
    }
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(QLatin1Char('|')).toStdString();
}

// The pick list shown and active, its keys going through the window system; `body` runs in its own
// event loop, and whatever it leaves open is closed after.
void RunActive(ScriptedUiSeam& ui, dlgSlownik& dialog, const std::function<void()>& body) {
    ui.DialogHandlers.push_back([&dialog, body](QDialog& shown) {
        shown.show();
        QTimer::singleShot(0, &shown, [&shown, &dialog, body] {
            shown.activateWindow();
            if (!QTest::qWaitForWindowActive(&shown))
                ADD_FAILURE() << "the pick list never became active";
            body();
            if (dialog.isVisible())
                shown.reject();
        });
        return shown.exec();
    });
    forms::Ui().ExecDialog(dialog);
}

// A click on the row's cell in a column, as the person clicks it.
void ClickCell(gridex::GridEX& grid, int row, const char* column) {
    QTableView& table = grid.Table();
    const QModelIndex cell = grid.Model().index(grid.Model().ModelRow(row),
                                                grid.Columns().Item(QString::fromLatin1(column)).Index() - 1);
    testsupport::mouse::Down(table.viewport(), table.visualRect(cell).center());
    testsupport::mouse::Up(table.viewport(), table.visualRect(cell).center());
}

QLineEdit* FilterBox(dlgSlownik& dialog, const char* column) {
    return dialog.JanusSlowniki->colFilterControls.Item(QString::fromLatin1(column))->txtFilter();
}

// The filter row is the list's top row for the keyboard: Up from the first row and Shift+Tab reach
// the filter box of the column clicked, Down comes back to the rows, Tab goes on from the list to
// "Wybierz".
TEST_F(ClientPick, TheFilterRowIsReachedAndLeftByKeys) {
    namespace keyboard = testsupport::keyboard;
    LogOn({2});
    const struct {
        const char* name;
        int row; // clicked in the column "nazwa"
        void (*keys)();
        const char* focus; // "box": the filter box of "nazwa", "grid", "Wybierz"
        int rowAfter;
    } cases[] = {
        {"Up from the first row", 1, [] { keyboard::Press(Qt::Key_Up); }, "box", 1},
        {"Up from the second row", 2, [] { keyboard::Press(Qt::Key_Up); }, "grid", 1},
        {"Shift+Tab", 3, [] { keyboard::Chord({Qt::Key_Shift}, Qt::Key_Backtab); }, "box", 3},
        {"Up, then Down", 1, [] { keyboard::Press(Qt::Key_Up); keyboard::Press(Qt::Key_Down); }, "grid", 1},
        {"Tab", 3, [] { keyboard::Press(Qt::Key_Tab); }, "Wybierz", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dlgSlownik dialog;
        AsPickList(dialog, QStringLiteral("Klienci"), Clients, true);
        RunActive(*ui, dialog, [&] {
            gridex::GridEX& grid = *dialog.jgSlowniki;
            ClickCell(grid, c.row, "nazwa");
            ASSERT_EQ(grid.Row(), c.row);
            c.keys();
            const std::map<std::string, QWidget*> targets = {
                {"box", FilterBox(dialog, "nazwa")}, {"grid", &grid.Table()}, {"Wybierz", dialog.cmdSelect}};
            QWidget* focus = QApplication::focusWidget();
            EXPECT_EQ(focus, targets.at(c.focus)) << (focus ? focus->objectName().toStdString() : "none");
            EXPECT_EQ(grid.Row(), c.rowAfter);
            EXPECT_TRUE(dialog.isVisible());
        });
        EXPECT_EQ(dialog.JanusSlowniki->BoundText, QStringLiteral("-1"));
    }
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(QLatin1Char('|')).toStdString();
}

// What is typed in the list goes into the filter box of the column clicked, in place of what the box
// held; Enter there searches, the rows found keep that column, and Enter in them chooses.
TEST_F(ClientPick, TypingInTheListSearchesTheColumnClicked) {
    namespace keyboard = testsupport::keyboard;
    LogOn({2});
    const QString jan = Scalar(QStringLiteral("SELECT klient_id FROM KLIENCI WHERE nazwa = 'Jan Kowalski'")).toString();
    ASSERT_FALSE(jan.isEmpty());
    dlgSlownik dialog;
    AsPickList(dialog, QStringLiteral("Klienci"), Clients, true);
    RunActive(*ui, dialog, [&] {
        gridex::GridEX& grid = *dialog.jgSlowniki;
        QLineEdit* box = FilterBox(dialog, "nazwa");
        box->setText(QStringLiteral("Kowal"));
        ClickCell(grid, 2, "nazwa");
        for (const char* typed : {"Anna", "Jan"}) {
            SCOPED_TRACE(typed);
            keyboard::Type(QString::fromLatin1(typed));
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(box->text(), QString::fromLatin1(typed));
            keyboard::Press(Qt::Key_Return);
            ASSERT_EQ(grid.RowCount(), 1);
            EXPECT_EQ(QApplication::focusWidget(), &grid.Table());
        }
        keyboard::Press(Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(dialog.JanusSlowniki->BoundText, jan);
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(QLatin1Char('|')).toStdString();
}

} // namespace
