// The pick list and the dictionaries keep the row worked on: after its edit is confirmed or cancelled
// the same row is current and Enter chooses it; a new row typed through lands in the cells shown.
// Keys and clicks go through the window system.

#include "DictionaryFixture.h"

#include "support/CloseBox.h"
#include "support/GridCellTyping.h"
#include "support/Keyboard.h"
#include "support/Mouse.h"

#include <QApplication>
#include <QStatusBar>

namespace {

namespace keyboard = testsupport::keyboard;

const QString ItemTypes = QStringLiteral("SELECT * FROM TYPY_PRZEDMIOTOW");

// The two faces of the dialog over the item types.
struct Face {
    const char* Name;
    bool PickList;
};
const Face Faces[] = {{"pick list", true}, {"dictionaries", false}};

class RowWorkedOn : public DictionaryTest {
protected:
    static void Open(dlgSlownik& dialog, const Face& face) {
        if (face.PickList)
            AsPickList(dialog, QStringLiteral("Wybierz przedmiot"), ItemTypes, false);
    }

    // Shown and active; the dictionaries window with the item types chosen in its combo.
    static void Ready(dlgSlownik& dialog, const Face& face) {
        if (!face.PickList) {
            ASSERT_NO_FATAL_FAILURE(Choose(dialog, QStringLiteral("Typy przedmiotów")));
        }
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    // A click on a cell of the row, as the person clicks it.
    static void Click(gridex::GridEX& grid, int row, const QString& column) {
        QTableView& table = grid.Table();
        const QModelIndex cell =
            grid.Model().index(grid.Model().ModelRow(row), grid.Columns().Item(column).Index() - 1);
        table.scrollTo(cell);
        const QPoint at = table.visualRect(cell).center();
        testsupport::mouse::Down(table.viewport(), at);
        testsupport::mouse::Up(table.viewport(), at);
    }

    static QString Current(dlgSlownik& dialog) {
        return dialog.JanusSlowniki->Value(QStringLiteral("typ_przedmiotu_id")).toString();
    }

    // F12 stores the row edited, which stays current.
    static void StoreRow(dlgSlownik& dialog, const QString& id) {
        keyboard::Press(Qt::Key_F12);
        EXPECT_EQ(dialog.JanusSlowniki->Mode(), 0);
        EXPECT_EQ(Current(dialog), id);
    }

    // Ready, a click on the row and F2: the list edits that row, whose key is id.
    static void EditRow(dlgSlownik& dialog, const Face& face, int row, QString& id) {
        ASSERT_NO_FATAL_FAILURE(Ready(dialog, face));
        gridex::GridEX& grid = *dialog.jgSlowniki;
        ASSERT_GT(grid.RowCount(), row);
        Click(grid, row, QStringLiteral("uwagi"));
        ASSERT_EQ(grid.Row(), row);
        id = Current(dialog);
        keyboard::Press(Qt::Key_F2);
        ASSERT_EQ(dialog.JanusSlowniki->Mode(), 1);
        ASSERT_EQ(grid.Row(), row);
    }

    QString Remark(const QString& id) const {
        return Scalar(QStringLiteral("SELECT uwagi FROM TYPY_PRZEDMIOTOW WHERE typ_przedmiotu_id = ") + id).toString();
    }
};

// How a row's edit ends: by a key in the grid or by the list's toolbar, after a change or none.
struct Ending {
    const char* Name;
    bool Confirms;
    std::function<void(dlgSlownik&)> End;
};

TEST_F(RowWorkedOn, ARowsEditConfirmedOrCancelledKeepsItsRowAndEnterChoosesIt) {
    LogOn({2});
    const Ending endings[] = {
        {"F12", true, [](dlgSlownik&) { keyboard::Press(Qt::Key_F12); }},
        {"toolbar's ok", true, [](dlgSlownik& d) { Button(d, "ok")->trigger(); }},
        {"Esc", false, [](dlgSlownik&) { keyboard::Press(Qt::Key_Escape); }},
        {"toolbar's cancel", false, [](dlgSlownik& d) { Button(d, "cancel")->trigger(); }},
    };
    for (const Face& face : Faces)
        for (const Ending& ending : endings) {
            SCOPED_TRACE(std::string(face.Name) + ", " + ending.Name);
            const QString remark = QStringLiteral("sprawdzone ") + QString::fromLatin1(ending.Name);
            dlgSlownik dialog;
            Open(dialog, face);
            QString id, before;
            Show(dialog, [&] {
                ASSERT_NO_FATAL_FAILURE(EditRow(dialog, face, 3, id));
                gridex::GridEX& grid = *dialog.jgSlowniki;
                before = Remark(id);
                if (ending.Confirms) {
                    ASSERT_NO_FATAL_FAILURE(testsupport::TypeIntoCell(grid, 3, QStringLiteral("uwagi"), remark));
                }
                ending.End(dialog);
                EXPECT_EQ(dialog.JanusSlowniki->Mode(), 0);
                EXPECT_TRUE(dialog.isVisible());
                EXPECT_EQ(grid.Row(), 3);
                EXPECT_EQ(Current(dialog), id);
                EXPECT_EQ(QApplication::focusWidget(), &grid.Table());
                keyboard::Press(Qt::Key_Return);
                EXPECT_FALSE(dialog.isVisible());
            });
            EXPECT_EQ(dialog.JanusSlowniki->BoundText, id);
            EXPECT_EQ(Remark(id), ending.Confirms ? remark : before);
            if (face.PickList) {
                EXPECT_EQ(dialog.JanusSlowniki->Columns.Item(QStringLiteral("uwagi")).toString(), Remark(id));
            }
            EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
        }
}

TEST_F(RowWorkedOn, ANewRowTypedThroughItsCellsIsStoredAsShown) {
    LogOn({2});
    const QStringList typed{QStringLiteral("opona letnia"), QStringLiteral("185/60 R14"), QStringLiteral("Sava"),
                            QStringLiteral("Perfecta"),     QStringLiteral("Skoda Fabia"), QStringLiteral("nowa"),
                            QStringLiteral("2024")};
    const QStringList fields{QStringLiteral("typ"),   QStringLiteral("rozmiar"),        QStringLiteral("producent"),
                             QStringLiteral("model"), QStringLiteral("samochod_model"), QStringLiteral("uwagi"),
                             QStringLiteral("rok_produkcji")};
    for (const Face& face : Faces) {
        SCOPED_TRACE(face.Name);
        Execute(QStringLiteral("DELETE FROM TYPY_PRZEDMIOTOW WHERE typ = 'opona letnia' AND producent = 'Sava'"));
        dlgSlownik dialog;
        Open(dialog, face);
        Show(dialog, [&] {
            ASSERT_NO_FATAL_FAILURE(Ready(dialog, face));
            gridex::GridEX& grid = *dialog.jgSlowniki;
            // The cells shown, in their order, are the item's fields.
            QStringList shown;
            for (auto* column : grid.Columns().InPositionOrder())
                if (column->Visible())
                    shown << column->DataField();
            ASSERT_EQ(shown, fields);
            Click(grid, 2, QStringLiteral("model"));
            Button(dialog, "new")->trigger();
            ASSERT_EQ(dialog.JanusSlowniki->Mode(), 2);
            ASSERT_EQ(grid.Row(), gridex::NewRowLine);
            EXPECT_EQ(grid.Col(), grid.Columns().Item(QStringLiteral("typ")).Index());
            for (int i = 0; i < typed.size(); ++i) {
                if (i > 0)
                    keyboard::Press(Qt::Key_Tab);
                keyboard::Type(typed.at(i));
            }
            keyboard::Press(Qt::Key_F12);
            EXPECT_EQ(dialog.JanusSlowniki->Mode(), 0);
            EXPECT_TRUE(dialog.isVisible());
            dialog.cmdCancel->click();
        });
        EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
        ui->Messages.clear();
        auto rs = Database->OpenRecordset(
            QStringLiteral("SELECT * FROM TYPY_PRZEDMIOTOW WHERE typ_przedmiotu_id = (SELECT MAX(typ_przedmiotu_id) "
                           "FROM TYPY_PRZEDMIOTOW)"),
            dao::dbOpenSnapshot);
        ASSERT_FALSE(rs->EOF_());
        for (int i = 0; i < fields.size(); ++i)
            EXPECT_EQ(rs->Fields(fields.at(i)).Value().toString(), typed.at(i)) << fields.at(i).toStdString();
    }
}

// F2 on a row whose cells were not clicked: what is typed goes into the row's first cell shown, never
// into the hidden key.
TEST_F(RowWorkedOn, TypingInAnEditedRowGoesIntoItsFirstCellShown) {
    LogOn({2});
    for (const Face& face : Faces) {
        SCOPED_TRACE(face.Name);
        const QString typed = QStringLiteral("opona testowa");
        const int count = Scalar(QStringLiteral("SELECT COUNT(*) FROM TYPY_PRZEDMIOTOW")).toInt();
        dlgSlownik dialog;
        Open(dialog, face);
        QString id;
        Show(dialog, [&] {
            ASSERT_NO_FATAL_FAILURE(Ready(dialog, face));
            gridex::GridEX& grid = *dialog.jgSlowniki;
            dialog.JanusSlowniki->Command(QStringLiteral("refresh"));
            id = Current(dialog);
            ASSERT_FALSE(id.isEmpty());
            grid.Table().setFocus();
            keyboard::Press(Qt::Key_F2);
            ASSERT_EQ(dialog.JanusSlowniki->Mode(), 1);
            EXPECT_EQ(grid.Col(), grid.Columns().Item(QStringLiteral("typ")).Index());
            keyboard::Type(typed);
            StoreRow(dialog, id);
            dialog.cmdCancel->click();
        });
        EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
        ui->Messages.clear();
        EXPECT_EQ(Scalar(QStringLiteral("SELECT typ FROM TYPY_PRZEDMIOTOW WHERE typ_przedmiotu_id = ") + id).toString(),
                  typed);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TYPY_PRZEDMIOTOW")).toInt(), count);
        Execute(QStringLiteral("UPDATE TYPY_PRZEDMIOTOW SET typ = 'opona zimowa' WHERE typ_przedmiotu_id = ") + id);
    }
}

// A click on another row while a row is edited leaves the edit on its row, and the highlight with
// it: the row shown highlighted is the one F12 stores, whether the cell was typed in and left or
// is still open.
TEST_F(RowWorkedOn, TheHighlightStaysOnTheEditedRowAfterAClickOnAnother) {
    LogOn({2});
    for (const bool cellOpen : {false, true})
        for (const Face& face : Faces) {
            SCOPED_TRACE(std::string(face.Name) + (cellOpen ? ", the cell still open" : ", the cell left"));
            const QString remark = QStringLiteral("po kliknięciu");
            dlgSlownik dialog;
            Open(dialog, face);
            QString id;
            Show(dialog, [&] {
                ASSERT_NO_FATAL_FAILURE(EditRow(dialog, face, 2, id));
                gridex::GridEX& grid = *dialog.jgSlowniki;
                ASSERT_GE(grid.RowCount(), 5);
                if (cellOpen) {
                    keyboard::Type(remark);
                } else {
                    ASSERT_NO_FATAL_FAILURE(testsupport::TypeIntoCell(grid, 2, QStringLiteral("uwagi"), remark));
                }
                Click(grid, 5, QStringLiteral("typ"));
                QTest::qWait(QApplication::doubleClickInterval() + 150); // the view's delayed scroll after a press
                EXPECT_EQ(grid.Row(), 2) << "the edit stays on its row";
                const QModelIndexList highlighted = grid.Table().selectionModel()->selectedRows();
                ASSERT_EQ(highlighted.size(), 1);
                EXPECT_EQ(highlighted.first().row(), grid.Model().ModelRow(2)) << "highlighted: the edited row";
                StoreRow(dialog, id);
                dialog.cmdCancel->click();
            });
            EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
            ui->Messages.clear();
            EXPECT_TRUE(Remark(id).endsWith(remark)) << Remark(id).toStdString();
            Execute(QStringLiteral("UPDATE TYPY_PRZEDMIOTOW SET uwagi = '' WHERE typ_przedmiotu_id = ") + id);
        }
}

// The close box while a row is edited: the row keeps what it had, and nothing of the main window
// stays disabled.
TEST_F(RowWorkedOn, ClosedByItsCloseBoxWhileARowIsEditedTheRowKeepsItsValuesAndNothingStaysDisabled) {
    LogOn({2});
    for (const Face& face : Faces) {
        SCOPED_TRACE(face.Name);
        QString id, before;
        {
            dlgSlownik dialog;
            Open(dialog, face);
            Show(dialog, [&] {
                ASSERT_NO_FATAL_FAILURE(EditRow(dialog, face, 3, id));
                before = Remark(id);
                keyboard::Type(QStringLiteral("zmienione"));
                ASSERT_FALSE(Main->StatusBar1->isEnabled()) << "the edit disables the status bar";
                testsupport::ClickCloseBox(static_cast<QWidget*>(&dialog));
                EXPECT_FALSE(dialog.isVisible());
            });
        }
        EXPECT_TRUE(Main->isEnabled());
        EXPECT_TRUE(Main->StatusBar1->isEnabled());
        EXPECT_TRUE(Main->picBar->isEnabled());
        EXPECT_EQ(Remark(id), before);
        EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
    }
}

} // namespace
