// The intake-edit dialog and the stored-item dialog over the demo contracts: the number checks,
// deleting, adding positions, printing and the client pick.
#include "DemoProgram.h"
#include "support/PickListKeys.h"

#include "deposits/dlgItem.h"
#include "deposits/dlgKreator.h"
#include "deposits/dlgSubItem.h"
#include "dialogs/dlgSlownik.h"
#include "frame/ProgramClock.h"
#include "frame/ProgramValues.h"
#include "grid/CJanus.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXModel.h"
#include "platform/gridex/GridEXTableView.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XFormMode.h"
#include "platform/reports/QZVReports.h"
#include "frame/XMDIForm.h"
#include "support/CloseBox.h"
#include "support/DateBoxParts.h"
#include "support/GridCellTyping.h"
#include "support/Keyboard.h"
#include "support/LimitPastes.h"
#include "support/Mouse.h"
#include "support/RawSqlite.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <functional>

namespace {

const QString Duplicate = QStringLiteral(
    "Umowa (merwast) o podanym numerze istnieje już w bazie danych. Wpisz unikalny numer umowy (merwastu)!");
const QString NoNumber = QStringLiteral("Proszę wpisać numer umowy (merwastu)!");
const QString NothingToPrint = QStringLiteral("Brak numeru lub pozycji na merwaście");
const QString NoLabelPrintout =
    QStringLiteral("Nie wybrano wydruku etykiety. Wydruk etykiety wybiera się w oknie „Serwis - ustawienia” (menu "
                   "„Administracja”), w ramce „Opcje wydruku”, na liście „Poza umową drukuj także”.");

// Test fixture for the contract dialogs. Begin fills the printed list through the report recorder,
// Open runs a test body while the dialog is shown modally, and Number and Positions read back what
// was stored in the database.
class ContractDialog : public DemoProgram {
protected:
    // The recorder is cleared before the base teardown because its lambda captures this fixture
    // and writes into printed. Left in place, it would outlive the test.
    void TearDown() override {
        modActions::frmMainRef()->QZVReports1().SetRecorder({});
        DemoProgram::TearDown();
    }

    // Starts the program with the employee holding right 2 and the further rights given.
    void Begin(const QList<int>& rights = {3}) {
        // Each listed right is granted before the logged-on start. Passing an empty list leaves
        // out right 3, which the delete-right test relies on to have deletes refused.
        for (int right : rights)
            SetRight(1, right, 1);
        StartLoggedOn();
        // Every report call made while the program runs is appended to printed instead of being
        // printed. Tests count these calls and inspect their arguments.
        modActions::frmMainRef()->QZVReports1().SetRecorder([this](const ReportMethodCall& call) { printed << call; });
    }

    // Opens the dialog on a contract as the deposit list does and runs body while it is shown;
    // false when the dialog had closed by the end of body.
    bool Open(int merwastId, const std::function<void(dlgItem&)>& body) {
        // The dialog is owned here and destroyed when Open returns. The handler and body only
        // borrow it while ShowDialog is running.
        auto dialog = std::make_unique<dlgItem>();
        bool open = false;
        // The handler is queued before ShowDialog. The fake ui takes it off the queue when the
        // dialog is shown modally, runs body while the dialog is up, and hands back the dialog's
        // result as the modal result.
        ui->DialogHandlers.push_back([&](QDialog& shown) {
            // The dialog that appears must be this very instance, not some other dialog opened on
            // the way.
            EXPECT_EQ(&shown, dialog.get());
            // The dialog is shown explicitly so that visibility, focus and key delivery behave as
            // they would on screen while body runs.
            shown.show();
            body(*dialog);
            // Visibility is read after body has run. A body that closes the dialog (a confirmed
            // delete, F4, the close box) makes Open return false.
            open = shown.isVisible();
            return shown.result();
        });
        int mode = 0;
        dialog->ShowDialog(mode, QString(), -1, QStringLiteral("merwast_id"), merwastId, QString(), false);
        // An unused handler would mean the dialog never went modal. It would then be consumed by a
        // later dialog in the same test.
        EXPECT_TRUE(ui->DialogHandlers.empty());
        return open;
    }

    // As Open, with the dialog active: keys go where a keyboard's would.
    bool OpenActive(int merwastId, const std::function<void(dlgItem&)>& body) {
        return Open(merwastId, [&](dlgItem& dialog) {
            // Activation and the wait let the keyboard helpers deliver keys to the focus widget of
            // the active window, as real key presses would.
            dialog.activateWindow();
            // A failed assertion returns only from this lambda, so body is skipped rather than run
            // against an inactive window.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            body(dialog);
        });
    }

    // Contract 2 open and active, its first item being edited in the items grid, which has the keys;
    // returns the item's id.
    int EditFirstItem(const std::function<void(gridex::GridEX&, CJanus&)>& body) {
        int id = 0;
        OpenActive(2, [&](dlgItem& dialog) {
            gridex::GridEX& grid = *dialog.jgPozycje;
            CJanus& janus = *dialog.JanusPozycje();
            // Grid rows are numbered from 1 here. Row 1 is the contract's first item, and its id
            // is read before the edit starts.
            grid.SetRow(1);
            id = janus.Value(QStringLiteral("pozycja_id")).toInt();
            janus.Command(QStringLiteral("edit"));
            // Mode 1 is the items list's editing state and 0 its browsing state. The tests below
            // read them this way after "ok" and "cancel".
            ASSERT_EQ(janus.Mode(), 1);
            // The table gets the focus so that keys from the keyboard helpers go to the grid and
            // not to a box of the record form.
            grid.Table().setFocus();
            body(grid, janus);
            // After body, the contract's record form must still be browsing: editing an item must
            // never put the contract itself into edit.
            EXPECT_EQ(dialog.xfrmDane->Mode(), navigator::xfBrowse);
        });
        return id;
    }

    // A click on a cell of the items grid, press and release.
    static void ClickItemsCell(dlgItem& dialog, int row, const char* column) {
        gridex::GridEX& grid = *dialog.jgPozycje;
        gridex::GridEXTableView& table = grid.Table();
        // Grid columns are numbered from 1 and the model's from 0, hence the minus one; ModelRow
        // maps the grid row to its model row. A column with Index 3 therefore becomes model column
        // 2.
        const QModelIndex cell =
            grid.Model().index(grid.Model().ModelRow(row), grid.Columns().Item(QLatin1String(column)).Index() - 1);
        // The cell is scrolled into view first. For a cell off screen, visualRect would give no
        // usable point inside the viewport.
        table.scrollTo(cell);
        const QPoint at = table.visualRect(cell).center();
        // Press and release are sent separately to the viewport at the cell's centre, as a real
        // mouse click arrives.
        testsupport::mouse::Down(table.viewport(), at);
        testsupport::mouse::Up(table.viewport(), at);
    }

    // A click on the items grid's "edit" (the pencil).
    static void ClickItemsEdit(dlgItem& dialog) {
        // widgetForAction returns the toolbar button bound to the list's "edit" action. It is null
        // if the action has no button on that toolbar, hence the assertion.
        QWidget* edit = dialog.tlbJanus->widgetForAction(dialog.JanusPozycje()->ToolbarButton(QStringLiteral("edit")));
        ASSERT_TRUE(edit);
        testsupport::mouse::Down(edit, edit->rect().center());
        testsupport::mouse::Up(edit, edit->rect().center());
    }

    // Adds a position through "Dodaj pozycje (Ctrl + F7)" and runs body in the stored-item dialog.
    void AddPosition(dlgItem& dialog, const std::function<void(dlgSubItem&)>& body) {
        // The handler expects the stored-item dialog. Any other dialog is rejected with 0 and body
        // is not run on it, so the test fails cleanly.
        ui->DialogHandlers.push_back([&](QDialog& shown) {
            auto* item = qobject_cast<dlgSubItem*>(&shown);
            EXPECT_NE(item, nullptr);
            if (!item)
                return 0;
            shown.show();
            body(*item);
            return shown.result();
        });
        // Ctrl+F7 is sent to the number box: the shortcut belongs to the dialog and works
        // whichever box has the key.
        QTest::keyClick(dialog.txtNumer, Qt::Key_F7, Qt::ControlModifier);
        // An empty queue proves the stored-item dialog actually opened and consumed the handler.
        EXPECT_TRUE(ui->DialogHandlers.empty());
    }

    // Chooses the current row of the next pick list; its columns come back.
    void PickCurrentRow(const QString& title, vb::Collection<QVariant>& chosen) {
        // chosen is captured by reference and title by value. The handler runs later, when some
        // click or key opens the pick list, after this method has returned, so chosen must outlive
        // that moment.
        ui->DialogHandlers.push_back([&chosen, title](QDialog& shown) {
            auto* picker = qobject_cast<dlgSlownik*>(&shown);
            EXPECT_NE(picker, nullptr);
            if (!picker)
                return 0;
            // The pick list must carry the expected title and open with its filter on.
            EXPECT_EQ(picker->DictName, title);
            EXPECT_TRUE(picker->FilterOn);
            shown.show();
            // F12 on the list's table chooses the current row and closes the list with its result.
            QTest::keyClick(&picker->jgSlowniki->Table(), Qt::Key_F12);
            // The columns are copied after the choice, so chosen holds the picked row's values by
            // column name.
            chosen = picker->JanusSlowniki->Columns;
            return shown.result();
        });
    }

    // Read from the database, not from the dialog, so a test sees only what a save actually wrote.
    QString Number(int merwastId) const {
        return Scalar(QStringLiteral("SELECT numer FROM MERWASTY WHERE merwast_id = %1").arg(merwastId)).toString();
    }
    // Counts the positions stored for one contract. Demo contract 2 starts with 4.
    int Positions(int merwastId) const {
        return Count(QStringLiteral("SELECT count(*) FROM POZYCJE WHERE merwast_id = %1").arg(merwastId));
    }

    // Filled by the recorder set in Begin. Tests that print clear it before each case.
    QList<ReportMethodCall> printed;
};

} // namespace

TEST_F(ContractDialog, TheNumberIsCheckedWhenSaved) {
    Begin();
    // Contract 3's number is given an apostrophe, doubled here for SQL. Typing "O'Brien/1" must
    // then hit the duplicate check, while "O'Brien/2" must be stored.
    Sql("UPDATE MERWASTY SET numer = 'O''Brien/1' WHERE merwast_id = 3");
    // Retyping the contract's own number is not a duplicate and is stored unchanged.
    const QString own = Number(2);
    const struct {
        QString typed;
        QString message; // empty: stored as typed
    } cases[] = {
        {own, QString()},
        {Number(4), Duplicate},
        {QStringLiteral("O'Brien/1"), Duplicate},
        {QStringLiteral("O'Brien/2"), QString()},
        {QStringLiteral("   "), NoNumber},
        {QString(), NoNumber},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Messages are cleared for each case so that ui->Texts holds only that case's messages.
        ui->Messages.clear();
        // Kept so that a refused save can be shown to leave the stored number as it was.
        const QString before = Number(2);
        const bool open = Open(2, [&](dlgItem& dialog) {
            ASSERT_TRUE(dialog.xfrmDane->Command(QStringLiteral("edit")));
            dialog.txtNumer->setText(c.typed);
            // On success the form returns to browse. On refusal it stays in edit, and only for a
            // duplicate is the number box given the focus.
            dialog.xfrmDane->Command(QStringLiteral("ok"));
            if (c.message.isEmpty()) {
                EXPECT_EQ(dialog.xfrmDane->Mode(), navigator::xfBrowse);
            } else {
                EXPECT_EQ(dialog.xfrmDane->Mode(), navigator::xfEdit);
                if (c.message == Duplicate) {
                    EXPECT_EQ(dialog.focusWidget(), dialog.txtNumer);
                }
                // The refused edit is cancelled so that Esc is then tried with the form browsing.
                dialog.xfrmDane->Command(QStringLiteral("cancel"));
            }
            // Esc never closes this dialog.
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        EXPECT_TRUE(open);
        EXPECT_EQ(ui->Texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // For example, typed "O'Brien/2" is stored as typed, while Number(4) or blanks leave the
        // earlier number.
        EXPECT_EQ(Number(2), c.message.isEmpty() ? c.typed : before);
    }
}

// Another workstation stores the number after the dialog's check and before its save: the check
// runs again under the save's write lock, so the save is refused and no two contracts share it.
TEST_F(ContractDialog, ANumberStoredElsewhereMeanwhileIsRefused) {
    Begin();
    const bool open = Open(2, [&](dlgItem& dialog) {
        ASSERT_TRUE(dialog.xfrmDane->Command(QStringLiteral("edit")));
        dialog.txtNumer->setText(QStringLiteral("NOWY/1"));
        // BeforeUpdate fires inside the save after the dialog's own check. The handler writes
        // NOWY/1 into contract 4 as another workstation would, so the check under the write lock
        // must catch it.
        const QMetaObject::Connection meanwhile =
            QObject::connect(dialog.xfrmDane, &navigator::XForm::BeforeUpdate, dialog.xfrmDane,
                             [&](bool&) { Sql("UPDATE MERWASTY SET numer = 'NOWY/1' WHERE merwast_id = 4"); });
        dialog.xfrmDane->Command(QStringLiteral("ok"));
        // Disconnected so that the second save runs without the simulated writer.
        QObject::disconnect(meanwhile);
        // The refused save keeps the edit, the focus on the number box and the typed text, so the
        // employee can correct it.
        EXPECT_EQ(dialog.xfrmDane->Mode(), navigator::xfEdit);
        EXPECT_EQ(dialog.focusWidget(), dialog.txtNumer);
        EXPECT_EQ(dialog.txtNumer->text(), QStringLiteral("NOWY/1"));

        dialog.txtNumer->setText(QStringLiteral("NOWY/2"));
        dialog.xfrmDane->Command(QStringLiteral("ok"));
        EXPECT_EQ(dialog.xfrmDane->Mode(), navigator::xfBrowse);
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(ui->Texts(), QStringList{Duplicate});
    EXPECT_EQ(Number(2), QStringLiteral("NOWY/2"));
    // Only contract 4 holds NOWY/1: the refused save never wrote it into contract 2.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM MERWASTY WHERE numer = 'NOWY/1'")), 1);
}

TEST_F(ContractDialog, DeletingTheContractAsksFirst) {
    Begin();
    // No is tried first: it must leave everything in place, so that the Yes case still finds
    // contract 2 and its positions.
    for (const int answer : {forms::vbNo, forms::vbYes}) {
        SCOPED_TRACE(answer);
        ui->Messages.clear();
        // Queued answer for the confirmation message box that "del" raises.
        ui->MsgBoxAnswers.push_back(answer);
        const bool open = Open(2, [](dlgItem& dialog) { dialog.xfrmDane->Command(QStringLiteral("del")); });
        EXPECT_EQ(ui->Texts(),
                  QStringList{QStringLiteral("Czy jesteś pewien, że chcesz usunąć dane o wybranej umowie (merwaście) ?")});
        const bool kept = answer == forms::vbNo;
        // A confirmed delete closes the dialog, so Open reports it closed. A refused one leaves it
        // open.
        EXPECT_EQ(open, kept);
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM MERWASTY WHERE merwast_id = 2")), kept ? 1 : 0);
        // The contract's positions are deleted with it: 4 before, 0 after a Yes.
        EXPECT_EQ(Positions(2), kept ? 4 : 0);
    }
}

TEST_F(ContractDialog, WithoutTheDeleteRightNothingIsDeleted) {
    // Only right 2 is held, right 3 is not, and the deletes below are refused.
    Begin({});
    Open(2, [&](dlgItem& dialog) {
        // The record form's "del" returns false when refused.
        EXPECT_FALSE(dialog.xfrmDane->Command(QStringLiteral("del")));
        dialog.jgPozycje->SetRow(1);
        // The item delete through the grid is refused as well, and all 4 rows stay.
        dialog.JanusPozycje()->Command(QStringLiteral("del"));
        EXPECT_EQ(dialog.jgPozycje->RowCount(), 4);
    });
    // Exactly one message appears for the two refused deletes, and it carries the critical icon.
    EXPECT_EQ(ui->Texts(), QStringList{QStringLiteral("Nie masz prawa do usuwania !")});
    EXPECT_EQ(ui->Messages.value(0).Icon(), forms::vbCritical);
    EXPECT_EQ(Positions(2), 4);
}

TEST_F(ContractDialog, APositionIsStoredOnlyWhenItsChecksPass) {
    Begin();
    const int before = Count(QStringLiteral("SELECT count(*) FROM POZYCJE"));
    Open(2, [&](dlgItem& dialog) {
        AddPosition(dialog, [&](dlgSubItem& item) {
            // A new position opens in new mode with a quantity of 1 already filled in.
            EXPECT_EQ(item.xfrmDane->Mode(), navigator::xfNew);
            EXPECT_EQ(item.txtIlosc->text(), QStringLiteral("1"));
            // Three faults at once: no item chosen, a number with a letter, and a quantity of 0.
            // One click reports all three, in the order checked below.
            item.txtNumerPozycji->setText(QStringLiteral("12a"));
            item.txtIlosc->setText(QStringLiteral("0"));
            item.txtStan->setText(QStringLiteral("5,50 mm"));
            item.cmdPozycjeAdd->click();
            EXPECT_EQ(item.xfrmDane->Mode(), navigator::xfNew);
            EXPECT_TRUE(item.isVisible());
            // The depth box is rewritten as a plain number with a comma decimal, dropping the unit
            // and the trailing zero: "5,50 mm" becomes "5,5".
            EXPECT_EQ(item.txtStan->text(), QStringLiteral("5,5"));
            item.xfrmDane->Command(QStringLiteral("cancel"));
        });
        EXPECT_EQ(dialog.jgPozycje->RowCount(), 4);
    });
    EXPECT_EQ(ui->Texts(), (QStringList{QStringLiteral("Wybierz przedmiot pozycji"),
                                        QStringLiteral("Numer przedmiotu musi się składać wyłącznie z cyfr"),
                                        QStringLiteral("Musisz podać ilość!")}));
    // Every one of these messages offers only OK.
    for (const auto& m : ui->Messages)
        EXPECT_EQ(m.Style, forms::vbOKOnly);
    // No row was added to POZYCJE by the refused attempt.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM POZYCJE")), before);
}

TEST_F(ContractDialog, AValidPositionIsStoredWithTheContract) {
    Begin();
    const struct {
        const char* depth;
        double stored;
    } cases[] = {{"", 0}, {"7,25", 7.25}};
    // Each case adds one position to contract 2, so the expected grid count runs 5, then 6.
    int rows = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        vb::Collection<QVariant> chosen;
        Open(2, [&](dlgItem& dialog) {
            AddPosition(dialog, [&](dlgSubItem& item) {
                PickCurrentRow(QStringLiteral("Wybierz przedmiot"), chosen);
                item.cmdPrzedmioty->click();
                ASSERT_GT(chosen.Count(), 0);
                // The item box joins six parts with " - " and starts with the chosen type.
                EXPECT_EQ(item.txtPrzedmiot->text().count(QStringLiteral(" - ")), 5);
                EXPECT_TRUE(item.txtPrzedmiot->text().startsWith(chosen.Item(QStringLiteral("typ")).toString()));
                EXPECT_EQ(item.txtRok->text(), chosen.Item(QStringLiteral("rok_produkcji")).toString());
                item.txtIlosc->setText(QStringLiteral("2"));
                item.txtNumerPozycji->setText(QStringLiteral("15"));
                item.txtStan->setText(QString::fromLatin1(c.depth));
                // F12 in the quantity box stores the position and closes the stored-item dialog.
                QTest::keyClick(item.txtIlosc, Qt::Key_F12);
                EXPECT_FALSE(item.isVisible());
            });
            EXPECT_EQ(dialog.jgPozycje->RowCount(), ++rows);
        });
        EXPECT_TRUE(ui->Texts().isEmpty()) << ui->Texts().join(QLatin1Char('|')).toStdString();
        // The newest row, the one with the highest id, is the position just stored. An empty depth
        // stores 0 and "7,25" stores 7.25.
        const QString last = QStringLiteral(" FROM POZYCJE WHERE pozycja_id = (SELECT max(pozycja_id) FROM POZYCJE)");
        EXPECT_EQ(Scalar(QStringLiteral("SELECT merwast_id") + last).toInt(), 2);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT typ_przedmiotu_id") + last).toInt(),
                  chosen.Item(QStringLiteral("typ_przedmiotu_id")).toInt());
        EXPECT_EQ(Scalar(QStringLiteral("SELECT ilosc") + last).toDouble(), 2);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT numer") + last).toString(), QStringLiteral("15"));
        EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT stan_bieznika") + last).toDouble(), c.stored);
    }
}

TEST_F(ContractDialog, PrintingChecksTheModeThePositionsAndTheNumber) {
    Begin();
    // Contract 3 loses its positions so that printing it has nothing to print.
    Sql("DELETE FROM POZYCJE WHERE merwast_id = 3");
    // With this company setting every print is expected to go to the printer, seen as ToPrinter 1.
    MainModule::FirmaDefWydrukDrukarka = 1;
    const struct {
        const char* name;
        int merwastId;
        bool editing;
        bool clearNumber;
        Qt::Key key;
        short labels;     // the company's label printout
        int printout;     // -1: nothing printed
        QString message;
    } cases[] = {
        {"editing", 2, true, false, Qt::Key_F12, 6, -1, QString()},
        {"no positions", 3, false, false, Qt::Key_F9, 6, -1, NothingToPrint},
        {"no number", 2, false, true, Qt::Key_F12, 6, -1, NothingToPrint},
        {"contract", 2, false, false, Qt::Key_F9, 6, 1, QString()},
        {"labels", 2, false, false, Qt::Key_F12, 6, 6, QString()},
        {"contract, no label printout", 2, false, false, Qt::Key_F9, 0, 1, QString()},
        // The call stays as it is; printout 0 prints nothing, so the employee is told where to choose one.
        {"labels 0", 2, false, false, Qt::Key_F12, 0, 0, NoLabelPrintout},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui->Messages.clear();
        printed.clear();
        // A notice from an earlier printout is placed in the status bar. A refused print must
        // clear it so it does not read as this print's file.
        ui->StatusBar = QStringLiteral("Wydruk zapisano w pliku /tmp/wczesniejszy.pdf");
        // The company's label printout, which F12 uses as the printout number. 0 means no label
        // printout is chosen.
        MainModule::FirmaDefEtykieta = c.labels;
        Open(c.merwastId, [&](dlgItem& dialog) {
            // While editing, the print button is disabled. The label button and F12 stay live yet
            // print nothing and raise no message.
            if (c.editing) {
                dialog.xfrmDane->Command(QStringLiteral("edit"));
                EXPECT_FALSE(dialog.cmdWydruk->isEnabled());
                EXPECT_TRUE(dialog.cmdWydrukEt->isEnabled());
                dialog.cmdWydrukEt->click();
                QTest::keyClick(dialog.txtNumer, c.key);
                dialog.xfrmDane->Command(QStringLiteral("cancel"));
                return;
            }
            if (c.clearNumber)
                dialog.txtNumer->clear();
            QTest::keyClick(dialog.txtNumer, c.key);
        });
        EXPECT_EQ(ui->Texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        if (!ui->Messages.isEmpty()) {
            // Only the missing label printout carries the exclamation icon; "nothing to print"
            // carries none.
            EXPECT_EQ(ui->Messages[0].Icon(), c.message == NoLabelPrintout ? int(forms::vbExclamation) : 0);
            // Refused: the earlier file's notice would read as this printout's.
            EXPECT_EQ(ui->StatusBar, QString());
        }
        // A hard assertion, so that first() is never taken on an empty list.
        ASSERT_EQ(printed.size(), c.printout < 0 ? 0 : 1);
        if (c.printout < 0)
            continue;
        const ReportMethodCall& call = printed.first();
        // Every print seen here uses report 1 with eight arguments and selects contract 2 by its
        // stored number. F9 asks for printout 1, F12 for the label printout.
        EXPECT_FALSE(call.Label);
        EXPECT_EQ(call.ArgumentCount, 8);
        EXPECT_EQ(call.Report, 1);
        EXPECT_EQ(call.Selection, Number(2));
        EXPECT_EQ(call.Printout, c.printout);
        EXPECT_EQ(call.ToPrinter, 1);
    }
}

TEST_F(ContractDialog, ThePicksSetTheClientShownNameFirstUntilReopenedAndTheModel) {
    Begin();
    vb::Collection<QVariant> chosen;
    vb::Collection<QVariant> model;
    Open(2, [&](dlgItem& dialog) {
        // On opening, the client box shows the client's tax number before the name, and its pick
        // button is disabled while browsing.
        EXPECT_EQ(dialog.txtKlient->text(), QStringLiteral("7781234567 / Anna Nowak"));
        EXPECT_FALSE(dialog.cmdKlient->isEnabled());
        dialog.xfrmDane->Command(QStringLiteral("edit"));
        PickCurrentRow(QStringLiteral("Klienci"), chosen);
        dialog.cmdKlient->click();
        ASSERT_GT(chosen.Count(), 0);
        // Right after a pick the name comes first, then the tax number.
        EXPECT_EQ(dialog.txtKlient->text(), chosen.Item(QStringLiteral("nazwa")).toString() + QStringLiteral(" / ") +
                                                chosen.Item(QStringLiteral("NIP")).toString());
        PickCurrentRow(QStringLiteral("Modele samochodów"), model);
        // F2 in the model combo opens the car-model pick list.
        QTest::keyClick(dialog.dbModel, Qt::Key_F2);
        ASSERT_GT(model.Count(), 0);
        // The combo's bound value is the chosen model's id.
        EXPECT_EQ(dialog.dbModel->BoundText(), model.Item(QStringLiteral("samochod_model_id")).toString());
        dialog.xfrmDane->Command(QStringLiteral("ok"));
    });
    EXPECT_TRUE(ui->Texts().isEmpty()) << ui->Texts().join(QLatin1Char('|')).toStdString();
    // Count here reads the single value the query returns, the stored id, and compares it with the
    // picked row's.
    EXPECT_EQ(Count(QStringLiteral("SELECT klient_id FROM MERWASTY WHERE merwast_id = 2")),
              chosen.Item(QStringLiteral("klient_id")).toInt());
    EXPECT_EQ(Count(QStringLiteral("SELECT samochod_model_id FROM MERWASTY WHERE merwast_id = 2")),
              model.Item(QStringLiteral("samochod_model_id")).toInt());
    const bool open = Open(2, [&](dlgItem& dialog) {
        // Reopened from the database, the box shows the tax number first again.
        EXPECT_EQ(dialog.txtKlient->text(), chosen.Item(QStringLiteral("NIP")).toString() + QStringLiteral(" / ") +
                                                chosen.Item(QStringLiteral("nazwa")).toString());
        // F4 closes the dialog, so Open reports it closed.
        QTest::keyClick(dialog.txtNumer, Qt::Key_F4);
    });
    EXPECT_FALSE(open);
}

// F12 chooses in a pick list as it goes down; its release comes up in the dialog the list was opened
// from, as a keyboard sends it, and must not store the contract or the new position there.
TEST_F(ContractDialog, TheKeyThatChoosesInAPickListDoesNothingMoreInTheDialogUnderIt) {
    enum Pick { Client, Model, ItemType };
    const struct {
        const char* name;
        Pick pick;
        const char* typed; // into the list's filter box, then Enter; none: a click on the first row
    } rows[] = {
        {"contract, client by the button", Client, "899"},
        {"contract, model by F2", Model, nullptr},
        {"new position, item type by the button", ItemType, nullptr},
    };
    // The release where the focus is once the window system has given the dialog back its activation.
    const auto releaseIn = [](QDialog& dialog, navigator::XForm& form, int mode) {
        testsupport::ActivateAgain(dialog);
        testsupport::KeyToFocus(QEvent::KeyRelease, Qt::Key_F12);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(form.Mode(), mode);
        form.Command(QStringLiteral("cancel"));
    };
    Begin();
    const QString client = QStringLiteral("SELECT klient_id FROM MERWASTY WHERE merwast_id = 2");
    const int clientBefore = Count(client);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Open(2, [&](dlgItem& dialog) {
            testsupport::ActivateAgain(dialog);
            if (row.pick == ItemType) {
                AddPosition(dialog, [&](dlgSubItem& item) {
                    testsupport::ActivateAgain(item);
                    // Queues a pick-list handler that chooses with an F12 press, typing the filter
                    // first or clicking the first row. The matching release is left for releaseIn.
                    testsupport::ChooseByKeyInNextPickList(*ui, row.typed, Qt::Key_F12);
                    QTest::mouseClick(item.cmdPrzedmioty, Qt::LeftButton);
                    EXPECT_FALSE(item.txtPrzedmiot->text().isEmpty());
                    releaseIn(item, *item.xfrmDane, navigator::xfNew);
                });
                return;
            }
            dialog.xfrmDane->Command(QStringLiteral("edit"));
            testsupport::ChooseByKeyInNextPickList(*ui, row.typed, Qt::Key_F12);
            if (row.pick == Client) {
                QTest::mouseClick(dialog.cmdKlient, Qt::LeftButton);
                // The row the typed filter finds is a client whose name starts with "Piotr".
                EXPECT_TRUE(dialog.txtKlient->text().startsWith(QStringLiteral("Piotr")));
            } else {
                dialog.dbModel->setFocus();
                // F2 goes through the keyboard path, press then release, so the combo opens the
                // model list as it does for a real key.
                testsupport::KeyToFocus(QEvent::KeyPress, Qt::Key_F2);
                testsupport::KeyToFocus(QEvent::KeyRelease, Qt::Key_F2);
            }
            // The queued pick-list handler was used, so the list really opened.
            EXPECT_TRUE(ui->DialogHandlers.empty());
            releaseIn(dialog, *dialog.xfrmDane, navigator::xfEdit);
        });
        EXPECT_TRUE(ui->Texts().isEmpty()) << ui->Texts().join(QLatin1Char('|')).toStdString();
        // Neither the contract's client nor its positions changed: the stray release stored
        // nothing.
        EXPECT_EQ(Count(client), clientBefore);
        EXPECT_EQ(Positions(2), 4);
        // Cleared in case a row left a handler unused, so it cannot answer a dialog in the next
        // row.
        ui->DialogHandlers.clear();
    }
}

TEST_F(ContractDialog, APositionsNumberEditedInTheGridMustBeANumber) {
    Begin();
    for (const char* number : {"1a", "17"}) {
        SCOPED_TRACE(number);
        ui->Messages.clear();
        int id = 0;
        Open(2, [&](dlgItem& dialog) {
            CJanus& janus = *dialog.JanusPozycje();
            dialog.jgPozycje->SetRow(1);
            id = janus.Value(QStringLiteral("pozycja_id")).toInt();
            janus.Command(QStringLiteral("edit"));
            ASSERT_EQ(janus.Mode(), 1);
            // The close button is disabled while an item row is being edited.
            EXPECT_FALSE(dialog.cmdClose->isEnabled());
            dialog.jgPozycje->SetValue(QStringLiteral("numer"), QString::fromLatin1(number));
            janus.Command(QStringLiteral("ok"));
            // A refused "ok" leaves the row editing. It is cancelled so the dialog can close and
            // nothing is stored.
            if (janus.Mode() != 0)
                janus.Command(QStringLiteral("cancel"));
        });
        // "1a" is refused and the row keeps its stored number "1"; "17" is stored.
        const bool refused = QByteArray(number) == "1a";
        EXPECT_EQ(ui->Texts(), refused ? QStringList{QStringLiteral("Numer przedmiotu musi się składać wyłącznie z cyfr")}
                                       : QStringList());
        EXPECT_EQ(Scalar(QStringLiteral("SELECT numer FROM POZYCJE WHERE pozycja_id = %1").arg(id)).toString(),
                  refused ? QStringLiteral("1") : QStringLiteral("17"));
    }
}

// A number the program writes into a box that is read back has no group separators: "12 345" would
// be read back as 12 and stored so.
TEST_F(ContractDialog, NumbersWrittenIntoBoxesHaveNoGroupSeparators) {
    Begin();
    // Values of five digits before the decimal point, which would show a group separator if one
    // were written.
    Sql("UPDATE MERWASTY SET cena = 12345.5 WHERE merwast_id = 2");
    Sql("UPDATE POZYCJE SET stan_bieznika = 12345 WHERE merwast_id = 2");
    // The wizard's price box is filled from this company default.
    MainModule::FirmaCenaStandardowa = 12345.5;
    MainModule::dtStart = ProgramClock::Today();
    // The wizard is a shared instance, loaded and shown here and dropped at the end of the test.
    dlgKreator& wizard = dlgKreator::Instance();
    wizard.Form_Load();
    wizard.show();
    // Opens contract 2 in the intake-edit dialog and returns the text read from the given box
    // while the dialog is shown.
    const auto inDialog = [&](const std::function<QString(dlgItem&)>& box) {
        QString text;
        Open(2, [&](dlgItem& dialog) { text = box(dialog); });
        return text;
    };
    const struct {
        const char* Box;
        std::function<QString()> Text;
        const char* Expected;
    } cases[] = {
        {"the wizard's price", [&] { return wizard.txtCena->text(); }, "12345,5"},
        {"the wizard's item taken back",
         [&] {
             // A row carrying "12345" is added to the wizard's items and edited, which fills the
             // wizard's depth box from it.
             wizard.SetStep(1, 0);
             wizard.AddPozycje(1, QStringLiteral("opona"), QStringLiteral("1"), QString(), QStringLiteral("12345"),
                               QString(), QString());
             wizard.jgPozycje->SetRow(1);
             wizard.cmdPozycjeEdit->click();
             return wizard.txtStan->text();
         },
         "12345"},
        {"the intake-edit dialog's price", [&] { return inDialog([](dlgItem& dialog) { return dialog.txtCena->text(); }); },
         "12345,5"},
        {"the position grid's editor",
         [&] {
             return inDialog([](dlgItem& dialog) {
                 gridex::GridEX& grid = *dialog.jgPozycje;
                 grid.SetRow(1);
                 dialog.JanusPozycje()->Command(QStringLiteral("edit"));
                 const int column = grid.Columns().Item(QStringLiteral("stan_bieznika")).Index();
                 // Opens the grid's own editor on the depth cell of row 1. The column's Index is
                 // from 1, the model's from 0.
                 grid.Table().edit(grid.Model().index(grid.Model().ModelRow(1), column - 1));
                 // The line editor is looked up under the viewport. A missing editor yields a text
                 // that fails the comparison visibly.
                 auto* editor = grid.Table().viewport()->findChild<QLineEdit*>();
                 const QString text = editor ? editor->text() : QStringLiteral("(no editor)");
                 dialog.JanusPozycje()->Command(QStringLiteral("cancel"));
                 return text;
             });
         },
         "12345"},
        {"the stored-item dialog's tread depth",
         [&] {
             QString text;
             Open(2, [&](dlgItem& dialog) {
                 AddPosition(dialog, [&](dlgSubItem& item) {
                     vb::Collection<QVariant> chosen;
                     PickCurrentRow(QStringLiteral("Wybierz przedmiot"), chosen);
                     item.cmdPrzedmioty->click();
                     item.txtStan->setText(QStringLiteral("12345"));
                     // An item is chosen, so the click stores the position. The box is read after
                     // the store, and the depth stored is checked below.
                     item.cmdPozycjeAdd->click();
                     text = item.txtStan->text();
                 });
             });
             return text;
         },
         "12345"},
    };
    // The stored-item case runs last, so the newest position checked below is the one it stored.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Box);
        EXPECT_EQ(c.Text(), QString::fromLatin1(c.Expected));
    }
    EXPECT_TRUE(ui->Texts().isEmpty()) << ui->Texts().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT stan_bieznika FROM POZYCJE WHERE pozycja_id = (SELECT "
                                           "max(pozycja_id) FROM POZYCJE)"))
                         .toDouble(),
                     12345);
    dlgKreator::DropInstance();
}

// Enter typed into a box of the intake-edit dialog in edit mode, or of the stored-item dialog opened
// from it, presses no button: nothing is printed, no pick list opens, nothing is stored and both
// dialogs stay in their modes. The keys go as a keyboard sends them.
TEST_F(ContractDialog, EnterInABoxPressesNoButton) {
    Begin();
    const QString number = Number(2);
    const int positions = Positions(2);
    OpenActive(2, [&](dlgItem& dialog) {
        // XNavi's "edit" puts the record form into edit.
        dialog.XNavi->Command(QStringLiteral("edit"));
        ASSERT_EQ(dialog.xfrmDane->Mode(), navigator::xfEdit);
        const QList<QWidget*> boxes = {dialog.txtNumer,          dialog.txtCena,    dialog.dbModel,
                                       dialog.txtSamRejestracja, dialog.dpDataW,    dialog.dpDataP,
                                       dialog.txtMiejsceP,       dialog.txtPKlient, dialog.dbPPracownik};
        for (QWidget* box : boxes) {
            SCOPED_TRACE(box->objectName().toStdString());
            box->setFocus();
            ASSERT_TRUE(box->hasFocus());
            // Return goes to the focused box as a keyboard sends it. It must neither save, close
            // nor leave edit mode.
            testsupport::keyboard::Press(Qt::Key_Return);
            EXPECT_EQ(dialog.xfrmDane->Mode(), navigator::xfEdit);
            EXPECT_TRUE(dialog.isVisible());
        }
        // QDialog presses its default button on Enter, so none of these buttons may be the
        // default.
        for (QPushButton* button : {dialog.cmdWydruk, dialog.cmdWydrukEt, dialog.cmdClose, dialog.cmdPliki})
            EXPECT_FALSE(button->isDefault()) << button->text().toStdString();
        // The contract's edit is cancelled before a position is added from browse mode.
        dialog.XNavi->Command(QStringLiteral("cancel"));
        ASSERT_EQ(dialog.xfrmDane->Mode(), navigator::xfBrowse);

        AddPosition(dialog, [&](dlgSubItem& item) {
            item.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&item));
            for (QLineEdit* box : {item.txtIlosc, item.txtNumerPozycji, item.txtStan, item.txtRok}) {
                SCOPED_TRACE(box->objectName().toStdString());
                box->setFocus();
                ASSERT_TRUE(box->hasFocus());
                testsupport::keyboard::Press(Qt::Key_Return);
                EXPECT_TRUE(ui->DialogHandlers.empty()) << "no pick list";
                EXPECT_EQ(item.xfrmDane->Mode(), navigator::xfNew);
                EXPECT_TRUE(item.isVisible());
            }
            // The item pick button is not the default either, so Enter cannot open the pick list.
            EXPECT_FALSE(item.cmdPrzedmioty->isDefault());
            item.xfrmDane->Command(QStringLiteral("cancel"));
        });
        EXPECT_TRUE(dialog.isVisible());
    });
    EXPECT_TRUE(ui->Texts().isEmpty()) << ui->Texts().join(u'|').toStdString();
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(Number(2), number);
    EXPECT_EQ(Positions(2), positions);
}

// A cell of the items grid committed by Enter keeps its value when Enter is pressed again: the second
// Enter belongs to the list editing its rows, not to the dialog's record form. The keys go as a
// keyboard sends them.
TEST_F(ContractDialog, ASecondEnterInTheItemsGridKeepsTheCommittedCell) {
    Begin();
    const int id = EditFirstItem([&](gridex::GridEX& grid, CJanus& janus) {
        // Types 7 into row 1's number cell and commits it with Enter.
        ASSERT_NO_FATAL_FAILURE(testsupport::TypeIntoCell(grid, 1, QStringLiteral("numer"), QStringLiteral("7")));
        EXPECT_EQ(grid.Value(QStringLiteral("numer")).toString(), QStringLiteral("7"));
        // The second Enter keeps the list in edit and the cell's 7. "ok" then stores the row.
        testsupport::keyboard::Press(Qt::Key_Return);
        EXPECT_EQ(grid.Value(QStringLiteral("numer")).toString(), QStringLiteral("7"));
        EXPECT_EQ(janus.Mode(), 1);
        janus.Command(QStringLiteral("ok"));
        EXPECT_EQ(janus.Mode(), 0);
    });
    EXPECT_TRUE(ui->Texts().isEmpty()) << ui->Texts().join(u'|').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT numer FROM POZYCJE WHERE pozycja_id = %1").arg(id)).toString(),
              QStringLiteral("7"));
}

// A cell of the items grid stops at its column's size as a box does: of 51 digits typed into "numer"
// (50 long) the first 50 are kept, and the row is stored.
TEST_F(ContractDialog, AnItemsCellStopsAtItsColumnsSize) {
    Begin();
    // Fifty digits, the column's size. One more digit is typed and must be dropped.
    const QString digits = QStringLiteral("1234567890").repeated(5);
    const int id = EditFirstItem([&](gridex::GridEX& grid, CJanus& janus) {
        ASSERT_NO_FATAL_FAILURE(testsupport::TypeIntoCell(grid, 1, QStringLiteral("numer"), digits + u'7'));
        EXPECT_EQ(grid.Value(QStringLiteral("numer")).toString(), digits);
        janus.Command(QStringLiteral("ok"));
        EXPECT_EQ(janus.Mode(), 0);
    });
    EXPECT_TRUE(ui->Texts().isEmpty()) << ui->Texts().join(u'|').toStdString();
    // typeof shows the value is stored as text holding all fifty digits, not turned into a number.
    EXPECT_EQ(RawText(database, QStringLiteral("SELECT typeof(numer) || ' ' || numer FROM POZYCJE WHERE pozycja_id = %1")
                                    .arg(id)),
              QStringLiteral("text ") + digits);
}

// "Dodaj pozycje (Ctrl + F7)" clicked opens the stored-item dialog in new mode, as its key does.
TEST_F(ContractDialog, TheAddPositionsButtonWorksByClick) {
    Begin();
    Open(2, [&](dlgItem& dialog) {
        bool opened = false;
        ui->DialogHandlers.push_back([&](QDialog& shown) {
            auto* item = qobject_cast<dlgSubItem*>(&shown);
            opened = item && item->xfrmDane->Mode() == navigator::xfNew;
            // The stored-item dialog is rejected at once: only its opening in new mode is checked.
            return int(QDialog::Rejected);
        });
        // The toolbar's button for the add-positions action, which must exist and be enabled
        // before the click.
        QWidget* button = dialog.tlbJanus->widgetForAction(dialog.cmdPozycje);
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(opened);
        EXPECT_TRUE(ui->DialogHandlers.empty());
    });
}

// One key press, one action in the items grid, the keys sent as a keyboard sends them: F12 that
// confirms an edited row stores the row and prints no label; Esc in the grid while the contract is
// being edited cancels that edit as it does from a box, and the dialog stays; where the grid does
// not act on the key, the dialog's own meaning stays.
TEST_F(ContractDialog, EachKeyInTheItemsGridActsOnce) {
    Begin();
    // Printer and label settings chosen so that an F12 which prints a label in browse can be
    // counted.
    MainModule::FirmaDefWydrukDrukarka = 1;
    MainModule::FirmaDefEtykieta = 6;
    const QString number = Number(2);
    // The storage place is read once and written back before each row, because the "F12 stores the
    // contract" row changes it.
    const QString place =
        Scalar(QStringLiteral("SELECT miejsce_przechowywania FROM MERWASTY WHERE merwast_id = 2")).toString();
    enum class Before { Browse, EditingARow, EditingTheContract };
    const struct {
        const char* name;
        Before before;
        Qt::Key key;
        int gridMode;       // the list's mode after the key
        int formMode;       // the record form's
        int labels;         // label printouts made
        const char* numer;  // the first row's item number stored afterwards
        bool contractKept;  // the contract's typed place was not stored
    } rows[] = {
        {"F12 confirms the edited row", Before::EditingARow, Qt::Key_F12, 0, navigator::xfBrowse, 0, "7", true},
        {"Esc cancels the unchanged row", Before::EditingARow, Qt::Key_Escape, 0, navigator::xfBrowse, 0, nullptr, true},
        {"Esc cancels the contract's edit", Before::EditingTheContract, Qt::Key_Escape, 0, navigator::xfBrowse, 0,
         nullptr, true},
        {"F12 stores the contract", Before::EditingTheContract, Qt::Key_F12, 0, navigator::xfBrowse, 0, nullptr,
         false},
        {"F12 in browse prints the label", Before::Browse, Qt::Key_F12, 0, navigator::xfBrowse, 1, nullptr, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Sql("UPDATE MERWASTY SET miejsce_przechowywania = '" + place + "' WHERE merwast_id = 2");
        ui->Messages.clear();
        printed.clear();
        int id = 0;
        QString stored;
        const bool open = OpenActive(2, [&](dlgItem& dialog) {
            gridex::GridEX& grid = *dialog.jgPozycje;
            CJanus& janus = *dialog.JanusPozycje();
            grid.SetRow(1);
            id = janus.Value(QStringLiteral("pozycja_id")).toInt();
            stored = grid.Value(QStringLiteral("numer")).toString();
            if (row.before == Before::EditingTheContract) {
                dialog.txtMiejsceP->setFocus();
                // Enter in the place box starts the contract's edit, as asserted; an X is then
                // typed onto the place.
                testsupport::keyboard::Press(Qt::Key_Return);
                ASSERT_EQ(dialog.xfrmDane->Mode(), navigator::xfEdit);
                testsupport::keyboard::Type(QStringLiteral("X"));
            }
            // The grid gets the key focus, so the key under test goes to the list and not to the
            // box.
            grid.Table().setFocus();
            ASSERT_TRUE(grid.Table().hasFocus());
            if (row.before == Before::EditingARow) {
                // F2 starts the edit of the selected row.
                testsupport::keyboard::Press(Qt::Key_F2);
                ASSERT_EQ(janus.Mode(), 1);
                if (row.numer) {
                    ASSERT_NO_FATAL_FAILURE(testsupport::TypeIntoCell(grid, 1, QStringLiteral("numer"),
                                                                      QString::fromLatin1(row.numer)));
                }
            }
            // F12 confirms whatever is being edited, a row or the contract, and prints the label
            // only in browse. Esc cancels the edit.
            testsupport::keyboard::Press(row.key);
            EXPECT_EQ(janus.Mode(), row.gridMode);
            EXPECT_EQ(dialog.xfrmDane->Mode(), row.formMode);
            // The box shows the place plus X only when F12 stored the contract. A cancel brings
            // back the stored place.
            EXPECT_EQ(dialog.txtMiejsceP->text(), row.contractKept ? place : place + QStringLiteral("X"));
        });
        EXPECT_TRUE(open);
        EXPECT_TRUE(ui->Texts().isEmpty()) << ui->Texts().join(u'|').toStdString();
        EXPECT_EQ(printed.size(), row.labels);
        EXPECT_EQ(Number(2), number);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT numer FROM POZYCJE WHERE pozycja_id = %1").arg(id)).toString(),
                  row.numer ? QString::fromLatin1(row.numer) : stored);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT miejsce_przechowywania FROM MERWASTY WHERE merwast_id = 2")).toString(),
                  row.contractKept ? place : place + QStringLiteral("X"));
    }
}

// One Tab leaves each of the dialog's dates in edit mode, one Shift+Tab likewise, whether the date
// was entered by a click on its first or last part or by Tab either way.
TEST_F(ContractDialog, OneTabLeavesEachDate) {
    Begin();
    OpenActive(2, [&](dlgItem& dialog) {
        dialog.XNavi->Command(QStringLiteral("edit"));
        ASSERT_EQ(dialog.xfrmDane->Mode(), navigator::xfEdit);
        // Both dates are tried with every way in (a click on the first part, on the last part, or
        // Tab either way) and left forward or backward.
        for (QDateTimeEdit* box : {static_cast<QDateTimeEdit*>(dialog.dpDataW), static_cast<QDateTimeEdit*>(dialog.dpDataP)})
            for (const testsupport::DateBoxMove& move : testsupport::DateBoxMoves()) {
                SCOPED_TRACE(box->objectName().toStdString() + " entered by " + move.entry + ", left by " +
                             (move.forward ? "Tab" : "Shift+Tab"));
                // EnterDateBox must reach the box. LeaveDateBox reports whether a single key left
                // it.
                ASSERT_TRUE(testsupport::EnterDateBox(box, move));
                EXPECT_TRUE(testsupport::LeaveDateBox(box, move.forward));
            }
        dialog.XNavi->Command(QStringLiteral("cancel"));
    });
    EXPECT_TRUE(ui->Texts().isEmpty()) << ui->Texts().join(u'|').toStdString();
}

// Typing into "Data wystawienia" stores what the date shows: a click on a part and digits replace
// that part, a date typed whole with or without its separators is that date, an arrow then digits
// replace the part reached. Each saved by F12 and read back.
TEST_F(ContractDialog, TheIssueDateTakesTypingPartByPart) {
    Begin();
    OpenActive(2, [&](dlgItem& dialog) {
        QDateTimeEdit* box = dialog.dpDataW;
        for (const testsupport::PartTyping& typing : testsupport::DatePartTypings()) {
            SCOPED_TRACE(typing.name);
            // Each typing case starts a new edit, because TypeAndSave saves with F12 and the form
            // returns to browse.
            dialog.XNavi->Command(QStringLiteral("edit"));
            ASSERT_EQ(dialog.xfrmDane->Mode(), navigator::xfEdit);
            // A fixed starting date, so that every part replaced by typing has a known value
            // before.
            box->setDate(QDate(2026, 12, 16));
            testsupport::TypeAndSave(box, typing, [this] {
                // The stored issue date is compared on its first ten characters. The beep counter
                // is passed alongside.
                return Scalar(QStringLiteral("SELECT wystawienie_data FROM MERWASTY WHERE merwast_id = 2")).toString().left(10);
            }, [this] { return ui->Beeps; });
            EXPECT_EQ(dialog.xfrmDane->Mode(), navigator::xfBrowse);
        }
    });
    EXPECT_TRUE(ui->Texts().isEmpty()) << ui->Texts().join(u'|').toStdString();
}

// A click on a cell of the items grid, then the grid's "edit" clicked or F2: the edit starts in the
// clicked cell, so the digits typed go into it and F12 stores them; a click on the item, which cannot
// be edited ("przedmiot"), starts it in the row's first cell that can.
TEST_F(ContractDialog, TheItemsGridsEditStartsInTheClickedCell) {
    Begin();
    // "opis" is the item column, which cannot be edited. A click there makes the edit start in
    // "ilosc", the row's first cell that can; other clicked cells start it in themselves.
    const struct {
        const char* clicked;
        bool byKey;  // F2, or a click on the pencil
        const char* typedInto;
    } rows[] = {{"numer", false, "numer"}, {"uwagi", false, "uwagi"}, {"opis", false, "ilosc"},
                {"numer", true, "numer"}, {"opis", true, "ilosc"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.clicked) + (row.byKey ? ", F2" : ", the pencil"));
        int id = 0;
        OpenActive(2, [&](dlgItem& dialog) {
            gridex::GridEX& grid = *dialog.jgPozycje;
            CJanus& janus = *dialog.JanusPozycje();
            ClickItemsCell(dialog, 2, row.clicked);
            // The click on the cell also selects row 2, whose id is read for the check afterwards.
            ASSERT_EQ(grid.Row(), 2);
            id = janus.Value(QStringLiteral("pozycja_id")).toInt();
            if (row.byKey)
                testsupport::keyboard::Press(Qt::Key_F2);
            else
                ASSERT_NO_FATAL_FAILURE(ClickItemsEdit(dialog));
            ASSERT_EQ(janus.Mode(), 1);
            // Col and the column's Index are both grid numbers counted from 1.
            EXPECT_EQ(grid.Col(), grid.Columns().Item(QLatin1String(row.typedInto)).Index());
            testsupport::keyboard::Type(QStringLiteral("17"));
            // F12 confirms the row, and the list returns to mode 0.
            testsupport::keyboard::Press(Qt::Key_F12);
            EXPECT_EQ(janus.Mode(), 0);
        });
        EXPECT_TRUE(ui->Texts().isEmpty()) << ui->Texts().join(u'|').toStdString();
        // The column read back is the one typed into, so "17" must appear in numer, uwagi or ilosc
        // as the row says.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT %1 FROM POZYCJE WHERE pozycja_id = %2")
                             .arg(QLatin1String(row.typedInto))
                             .arg(id))
                      .toString(),
                  QStringLiteral("17"));
    }
}

// The close box while an item is being changed in the grid: the change is not stored, and nothing of
// the main window stays disabled.
TEST_F(ContractDialog, ClosedByItsCloseBoxWithAnItemInEditItLeavesTheItemAndNothingDisabled) {
    Begin();
    XMDIForm& main = *MainModule::MDIMain;
    int id = 0;
    QString before;
    const bool open = OpenActive(2, [&](dlgItem& dialog) {
        gridex::GridEX& grid = *dialog.jgPozycje;
        gridex::GridEXTableView& table = grid.Table();
        // The depth cell of row 1 is clicked so that F2 starts the edit there.
        const QModelIndex cell =
            grid.Model().index(grid.Model().ModelRow(1), grid.Columns().Item(QStringLiteral("stan_bieznika")).Index() - 1);
        const QPoint at = table.visualRect(cell).center();
        testsupport::mouse::Down(table.viewport(), at);
        testsupport::mouse::Up(table.viewport(), at);
        id = dialog.JanusPozycje()->Value(QStringLiteral("pozycja_id")).toInt();
        // The stored depth is read before the edit, to show afterwards that the typed 9 was not
        // stored.
        before = Scalar(QStringLiteral("SELECT stan_bieznika FROM POZYCJE WHERE pozycja_id = %1").arg(id)).toString();
        testsupport::keyboard::Press(Qt::Key_F2);
        ASSERT_EQ(dialog.JanusPozycje()->Mode(), 1);
        ASSERT_EQ(grid.Col(), grid.Columns().Item(QStringLiteral("stan_bieznika")).Index());
        testsupport::keyboard::Type(QStringLiteral("9"));
        // The row edit disables the main window's status bar, a precondition for checking it comes
        // back enabled.
        ASSERT_FALSE(main.StatusBar1->isEnabled()) << "the edit disables the status bar";
        // The dialog's close box is clicked in the middle of the row edit.
        testsupport::ClickCloseBox(static_cast<QWidget*>(&dialog));
    });
    EXPECT_FALSE(open);
    // After the close, the main window, its status bar and picBar are all enabled again.
    EXPECT_TRUE(main.isEnabled());
    EXPECT_TRUE(main.StatusBar1->isEnabled());
    EXPECT_TRUE(main.picBar->isEnabled());
    EXPECT_TRUE(ui->Texts().isEmpty()) << ui->Texts().join(u'|').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT stan_bieznika FROM POZYCJE WHERE pozycja_id = %1").arg(id)).toString(),
              before);
}

// During an edit of the items grid, a click on a cell that takes no input (the item) and F2: the
// digits typed then land in the row's first cell that takes input, and again after a second F2.
TEST_F(ContractDialog, F2DuringAnEditAfterAClickOnAReadOnlyCellTypesIntoTheFirstCellThatTakesInput) {
    Begin();
    int id = 0;
    OpenActive(2, [&](dlgItem& dialog) {
        gridex::GridEX& grid = *dialog.jgPozycje;
        CJanus& janus = *dialog.JanusPozycje();
        ClickItemsCell(dialog, 2, "numer");
        ASSERT_EQ(grid.Row(), 2);
        id = janus.Value(QStringLiteral("pozycja_id")).toInt();
        // The pencil starts the edit in the clicked number cell.
        ASSERT_NO_FATAL_FAILURE(ClickItemsEdit(dialog));
        ASSERT_EQ(janus.Mode(), 1);
        // During the edit a click on the item cell and F2 move the edit to "ilosc", the row's
        // first cell that takes input.
        ClickItemsCell(dialog, 2, "opis");
        testsupport::keyboard::Press(Qt::Key_F2);
        EXPECT_EQ(grid.Col(), grid.Columns().Item(QStringLiteral("ilosc")).Index());
        testsupport::keyboard::Type(QStringLiteral("6"));
        // Enter commits 6 into the quantity cell.
        testsupport::keyboard::Press(Qt::Key_Return);
        EXPECT_EQ(grid.Value(QStringLiteral("ilosc")).toString(), QStringLiteral("6"));
        // The same again. The 7 replaces the 6, and F12 stores the row with quantity 7.
        ClickItemsCell(dialog, 2, "opis");
        testsupport::keyboard::Press(Qt::Key_F2);
        testsupport::keyboard::Type(QStringLiteral("7"));
        testsupport::keyboard::Press(Qt::Key_F12);
        EXPECT_EQ(janus.Mode(), 0);
    });
    EXPECT_TRUE(ui->Texts().isEmpty()) << ui->Texts().join(u'|').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ilosc FROM POZYCJE WHERE pozycja_id = %1").arg(id)).toInt(), 7);
}

// A paste at the limit of a cell being edited in the items grid keeps whole characters.
TEST_F(ContractDialog, APasteAtACellsLimitLeavesOutWholeCharacters) {
    Begin();
    OpenActive(2, [&](dlgItem& dialog) {
        gridex::GridEX& grid = *dialog.jgPozycje;
        CJanus& janus = *dialog.JanusPozycje();
        grid.SetRow(1);
        janus.Command(QStringLiteral("edit"));
        ASSERT_EQ(janus.Mode(), 1);
        grid.Table().setFocus();
        // The remarks column's grid number, used to open its editor for each paste.
        const int uwagi = grid.Columns().Item(QStringLiteral("uwagi")).Index();
        for (const testsupport::LimitPaste& p : testsupport::LimitPastes()) {
            SCOPED_TRACE(p.name);
            // Opens the remarks editor on row 1. The column's Index is from 1, the model's from 0.
            grid.Table().edit(grid.Model().index(grid.Model().ModelRow(1), uwagi - 1));
            // The open editor has the focus and is a line edit whose maxLength is the cell's
            // limit.
            auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_TRUE(cell);
            // The cell is filled with "a" up to its limit minus p.room, so that only p.room
            // characters still fit.
            const QString start = QString(cell->maxLength() - p.room, u'a');
            cell->setText(start);
            QGuiApplication::clipboard()->setText(p.pasted);
            // Ctrl+V is sent as a keyboard sends it, with the character that chord produces.
            testsupport::keyboard::Chord({Qt::Key_Control}, Qt::Key_V, QStringLiteral("\x16"));
            // The length and last four characters must equal the start plus p.kept, so the paste
            // kept exactly p.kept.
            EXPECT_EQ(cell->text().right(4), (start + p.kept).right(4));
            EXPECT_EQ(cell->text().size(), (start + p.kept).size());
            // Esc leaves the editor so that the next paste case opens a fresh one.
            testsupport::keyboard::Press(Qt::Key_Escape);
        }
        // The row edit is cancelled, so none of the pastes is stored.
        janus.Command(QStringLiteral("cancel"));
    });
}
