// Work that starts on a record another workstation deleted since this one read it: a dictionary's
// edit and delete, a pick list's choice, the stored-items list's opening of a contract, a record
// dialog opened on its key, a delete that finds nothing left. Each says „Rekord jest usunięty.”,
// starts and stores nothing, and the list read again stands on the row that followed.
#include "RecordGoneFixture.h"

#include "calendar/dlgTermin.h"
#include "deposits/dlgItem.h"
#include "deposits/dlgItem2.h"
#include "deposits/dlgKreator.h"
#include "deposits/frmPrzedmioty.h"
#include "dialogs/dlgSlownik.h"
#include "filters/CJanusFilterControl.h"
#include "frame/ProgramClock.h"
#include "grid/CJanus.h"
#include "platform/gridex/GridEXModel.h"
#include "platform/gridex/GridEXTableView.h"
#include "platform/navigator/DBCombo.h"
#include "support/FileQueries.h"
#include "support/Keyboard.h"
#include "support/ModalAnswer.h"
#include "support/PickListKeys.h"
#include "support/Mouse.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <memory>

using namespace testsupport;

namespace {

const QString Gone = QStringLiteral("Rekord jest usunięty.");

class WorkOnAGoneRecord : public RecordGone {
protected:
    void TearDown() override {
        ui->WhileAsked = nullptr;
        dlgKreator::DropInstance();
        RecordGone::TearDown();
    }

    // The program started by an employee holding rights 1 to 3, its main window active.
    void StartWithAllRights() {
        for (int right : {1, 2, 3})
            SetRight(1, right, 1);
        Start();
        LogOn(1, QString());
        Activate(window.get());
    }

    std::string Texts() { return ui->Texts().join(u'|').toStdString(); }

    // A double click on a row of a list, on its "NIP" cell, as a mouse sends it; what was said before
    // is forgotten. The names of the dialogs it opened (each closed at once).
    std::string DoubleClickRow(gridex::GridEX& grid, int row) {
        QStringList opened;
        ui->Messages.clear();
        ui->DialogHandlers.push_back([&opened](QDialog& d) {
            opened << d.objectName();
            return int(QDialog::Rejected);
        });
        const int column = grid.Columns().Item(QStringLiteral("NIP")).Index() - 1;
        mouse::DoubleClick(grid.Table().viewport(),
                           grid.Table().visualRect(grid.Model().index(grid.Model().ModelRow(row), column)).center());
        ui->DialogHandlers.clear();
        return opened.join(u' ').toStdString();
    }

    // Runs `step` in the next modal dialog, once it is active, with the keys going through the window
    // system; whatever the step leaves open is closed after it.
    void InNextModal(const std::function<void(QDialog&)>& step) {
        ui->DialogHandlers.push_back([step](QDialog& shown) {
            AnswerNextModal([step](QDialog& d) {
                if (!QTest::qWaitFor([&d] { return QApplication::activeWindow() == &d; }))
                    ADD_FAILURE() << "the dialog never became active";
                step(d);
            });
            return shown.exec();
        });
    }

    // The grid's current row's value in a column.
    static QString Current(CJanus& janus, const char* column) {
        return janus.Value(QString::fromLatin1(column)).toString();
    }

    // Makes the row whose column holds `value` current; false when none does.
    static bool GoTo(CJanus& janus, const char* column, const QString& value) {
        gridex::GridEX& grid = *janus.Grid();
        for (int row = 1; row <= grid.RowCount(); ++row) {
            grid.SetRow(row);
            if (Current(janus, column) == value)
                return true;
        }
        return false;
    }

    QStringList Remarks() const {
        return FileQueries::Rows(*fixtureWorkspace, database,
                                 QStringLiteral("SELECT typ_uwagi_id, nazwa FROM TYPOWE_UWAGI ORDER BY typ_uwagi_id"));
    }
};

// How a pick list is told to choose its current row.
const struct ChoiceWay {
    const char* name;
    void (*choose)(dlgSlownik&);
} ChoiceWays[] = {
    {"Enter", [](dlgSlownik&) { keyboard::Press(Qt::Key_Return); }},
    {"F12", [](dlgSlownik&) { keyboard::Press(Qt::Key_F12); }},
    {"F12 in a filter box",
     [](dlgSlownik& d) {
         QWidget* box = d.JanusSlowniki->colFilterControls.Item(QStringLiteral("nazwa"))->txtFilter();
         mouse::Down(box, QPoint(2, 2));
         mouse::Up(box, QPoint(2, 2));
         keyboard::Press(Qt::Key_F12);
     }},
    {"Wybierz",
     [](dlgSlownik& d) {
         mouse::Down(d.cmdSelect, d.cmdSelect->rect().center());
         mouse::Up(d.cmdSelect, d.cmdSelect->rect().center());
     }},
    {"double click",
     [](dlgSlownik& d) {
         gridex::GridEX& grid = *d.jgSlowniki;
         const int column = grid.Columns().Item(QStringLiteral("nazwa")).Index() - 1;
         const QRect cell = grid.Table().visualRect(grid.Model().index(grid.Model().ModelRow(grid.Row()), column));
         mouse::DoubleClick(grid.Table().viewport(), cell.center());
     }},
};

} // namespace

// "Słowniki", "Uwagi przedmiotu": the row highlighted is deleted at the other workstation before the
// edit or the delete, or while the delete's question waits. Nothing is edited or deleted, nothing
// stored, and the list stands on the remark that followed.
TEST_F(WorkOnAGoneRecord, ADictionaryRowDeletedElsewhereIsNeitherEditedNorDeleted) {
    const struct {
        const char* name;
        void (*command)(dlgSlownik&);
        bool whileAsked; // deleted while the question waits, answered Tak
        const char* told;
    } commands[] = {
        {"the edit button", [](dlgSlownik& d) { Click(*d.tlbSlowniki, "edit"); }, false, ""},
        {"F2", [](dlgSlownik&) { keyboard::Press(Qt::Key_F2); }, false, ""},
        {"the delete button", [](dlgSlownik& d) { Click(*d.tlbSlowniki, "del"); }, false, ""},
        {"the delete button, deleted while asked", [](dlgSlownik& d) { Click(*d.tlbSlowniki, "del"); }, true,
         "Czy jesteś pewien że chcesz usunąć bieżący element z listy ?|"},
    };
    for (int i = 0; i < int(std::size(commands)); ++i)
        for (const char* kind : {"usuwana", "następna"})
            Sql(QStringLiteral("INSERT INTO TYPOWE_UWAGI (nazwa) VALUES ('uwaga %1 %2')").arg(i).arg(QString::fromUtf8(kind)));
    StartWithAllRights();
    for (int i = 0; i < int(std::size(commands)); ++i) {
        const auto& c = commands[i];
        SCOPED_TRACE(c.name);
        const QString gone = QStringLiteral("uwaga %1 usuwana").arg(i);
        const QString follower = QStringLiteral("uwaga %1 następna").arg(i);
        const QString deleteIt = QStringLiteral("DELETE FROM TYPOWE_UWAGI WHERE nazwa = '%1'").arg(gone);
        InNextModal([&](QDialog& shown) {
            auto& d = static_cast<dlgSlownik&>(shown);
            d.dbLista->setCurrentIndex(d.dbLista->findText(QStringLiteral("Uwagi przedmiotu")));
            CJanus& janus = *d.JanusSlowniki;
            ASSERT_TRUE(GoTo(janus, "nazwa", gone));
            d.jgSlowniki->Table().setFocus();
            ui->Messages.clear();
            QStringList remarks;
            if (c.whileAsked) {
                ui->MsgBoxAnswers = {forms::vbYes};
                ui->WhileAsked = [&](const ScriptedUiSeam::Message&) {
                    ui->WhileAsked = nullptr;
                    Elsewhere(deleteIt);
                    remarks = Remarks();
                };
            } else {
                Elsewhere(deleteIt);
                remarks = Remarks();
            }
            c.command(d);
            EXPECT_EQ(Texts(), c.told + Gone.toStdString());
            EXPECT_EQ(janus.Mode(), 0) << "no edit began";
            EXPECT_EQ(Current(janus, "nazwa").toStdString(), follower.toStdString());
            EXPECT_FALSE(GoTo(janus, "nazwa", gone));
            EXPECT_EQ(Remarks(), remarks);
            EXPECT_FALSE(remarks.join(u' ').contains(gone));
        });
        modActions::DoAction(QStringLiteral("slowniki"));
        EXPECT_TRUE(ui->DialogHandlers.empty());
    }
}

// The wizard's and the appointment's client pick lists, filtered to a client the other workstation
// then deletes: no way of choosing takes it, the list stays open on the client that followed, and
// closed, it leaves no client chosen.
TEST_F(WorkOnAGoneRecord, APickListChoosesNoClientDeletedElsewhere) {
    const struct {
        const char* name;
        // Opens the client pick list through its caller; true when the caller was left with no client.
        bool (*pick)(ScriptedUiSeam&, const std::function<void()>& open);
    } callers[] = {
        {"the wizard's client",
         [](ScriptedUiSeam&, const std::function<void()>& open) {
             MainModule::dtStart = ProgramClock::Today();
             dlgKreator& w = dlgKreator::Instance();
             w.Form_Load();
             w.show();
             ActivateAgain(w);
             open();
             QTest::mouseClick(w.cmdKlient, Qt::LeftButton);
             const bool none = w.txtKlient->text().isEmpty() && w.optKlient[1]->isChecked();
             dlgKreator::DropInstance();
             return none;
         }},
        {"the appointment's client",
         [](ScriptedUiSeam& seam, const std::function<void()>& open) {
             dlgTermin dialog;
             dialog.pre_stanowisko_id = 1;
             dialog.pre_data = ProgramClock::Today().startOfDay();
             dialog.pre_godzina = MainModule::ZeroDate().addSecs(9 * 3600);
             bool none = false;
             seam.DialogHandlers.push_back([&](QDialog& shown) {
                 shown.show();
                 ActivateAgain(shown);
                 open();
                 QTest::mouseClick(dialog.cmdKlienci, Qt::LeftButton);
                 none = dialog.txtKlient->text().isEmpty() && dialog.txtKlientID->text().isEmpty();
                 return int(QDialog::Rejected);
             });
             int mode = cXDialog::ModeNew;
             dialog.ShowDialog(mode, QString(), -1, QStringLiteral("termin_id"), 0, QString(), false);
             return none;
         }},
    };
    int n = 0;
    for (int c = 0; c < int(std::size(callers)); ++c)
        for (int w = 0; w < int(std::size(ChoiceWays)); ++w, ++n)
            for (int k = 1; k <= 2; ++k)
                Sql(QStringLiteral("INSERT INTO KLIENCI (numer, NIP, nazwa) VALUES ('Z/%1/%2', 'ZZZ-%1-%2', 'Zzz Usuwany %1%3')")
                        .arg(n)
                        .arg(k)
                        .arg(k == 1 ? QString() : QStringLiteral(" drugi")));
    StartWithAllRights();
    n = 0;
    for (const auto& caller : callers)
        for (const ChoiceWay& way : ChoiceWays) {
            SCOPED_TRACE(std::string(caller.name) + ", " + way.name);
            const QString gone = QStringLiteral("Zzz Usuwany %1").arg(n);
            const QString follower = gone + QStringLiteral(" drugi");
            ++n;
            const bool none = caller.pick(*ui, [&] {
                InNextModal([&](QDialog& shown) {
                    auto& d = static_cast<dlgSlownik&>(shown);
                    CJanus& janus = *d.JanusSlowniki;
                    QWidget* box = janus.colFilterControls.Item(QStringLiteral("nazwa"))->txtFilter();
                    mouse::Down(box, QPoint(2, 2));
                    mouse::Up(box, QPoint(2, 2));
                    keyboard::Type(gone);
                    keyboard::Press(Qt::Key_Return);
                    ASSERT_EQ(d.jgSlowniki->RowCount(), 2);
                    ASSERT_EQ(Current(janus, "nazwa"), gone);
                    Elsewhere(QStringLiteral("DELETE FROM KLIENCI WHERE nazwa = '%1'").arg(gone));
                    ui->Messages.clear();
                    way.choose(d);
                    EXPECT_EQ(Texts(), Gone.toStdString());
                    ASSERT_TRUE(d.isVisible()) << "the list stays open";
                    EXPECT_EQ(janus.BoundText.toStdString(), "-1");
                    EXPECT_EQ(Current(janus, "nazwa").toStdString(), follower.toStdString());
                    EXPECT_EQ(d.jgSlowniki->RowCount(), 1);
                    keyboard::Press(Qt::Key_Escape);
                    EXPECT_FALSE(d.isVisible());
                });
            });
            EXPECT_TRUE(ui->DialogHandlers.empty());
            EXPECT_TRUE(none) << "a client was chosen";
            EXPECT_EQ(Texts(), Gone.toStdString());
        }
}

// "Lista przedmiotów", "Szukaj", an item of a contract the other workstation then deletes: the
// double click on it opens no empty contract dialog, and the list stands on the item that followed.
TEST_F(WorkOnAGoneRecord, TheStoredItemsListOpensNoContractDeletedElsewhere) {
    OpenWindow("przedmioty");
    frmPrzedmioty* items = modActions::frmPrzedmiotyRef().Get();
    ASSERT_TRUE(items);
    Activate(items);
    items->cmdSzukaj->click();
    CJanus& janus = *items->Janus();
    gridex::GridEX& grid = *items->jgLista;
    // The last item of a contract, followed by an item of another one.
    int row = 1;
    for (; row < grid.RowCount(); ++row) {
        grid.SetRow(row + 1);
        const QString next = Current(janus, "merwast_id");
        grid.SetRow(row);
        if (Current(janus, "merwast_id") != next)
            break;
    }
    ASSERT_LT(row, grid.RowCount());
    grid.SetRow(row + 1);
    const QString follower = Current(janus, "pozycja_id");
    grid.SetRow(row);
    const QString item = Current(janus, "pozycja_id");
    const QString contract = Current(janus, "merwast_id");
    Elsewhere(QStringLiteral("DELETE * FROM MERWASTY WHERE merwast_id = %1").arg(contract));
    EXPECT_EQ(DoubleClickRow(grid, row), "");
    EXPECT_EQ(Texts(), Gone.toStdString());
    EXPECT_EQ(Current(janus, "pozycja_id"), follower);
    EXPECT_FALSE(GoTo(janus, "pozycja_id", item));
}

// "Lista przedmiotów", "Szukaj", an item the other workstation then deletes, alone or with its whole
// contract: the double click on it says so, opens nothing and stands on the record that followed it in
// the list's order and is still stored: the list as read, sorted by the contract's number, grouped by
// it.
TEST_F(WorkOnAGoneRecord, TheStoredItemsListStandsOnTheItemThatFollowedOneDeletedElsewhere) {
    enum Order { AsRead, Sorted, Grouped };
    const char* const item = "DELETE * FROM POZYCJE WHERE pozycja_id = {item}";
    const char* const contract = "DELETE * FROM MERWASTY WHERE merwast_id = {contract}";
    const struct {
        const char* name;
        Order order;
        int contract;
        int item; // the item's number in its contract
        const char* deletes;
    } cases[] = {
        {"a contract's second item", AsRead, 4, 2, item},
        {"a contract's last item", AsRead, 4, 4, item},
        {"the contract of its second item", AsRead, 3, 2, contract},
        {"sorted by the contract's number", Sorted, 5, 4, item},
        {"sorted, the contract of its first item", Sorted, 6, 1, contract},
        {"grouped by the contract's number", Grouped, 2, 4, item},
        {"grouped, the contract of its second item", Grouped, 7, 2, contract},
    };
    OpenWindow("przedmioty");
    frmPrzedmioty* items = modActions::frmPrzedmiotyRef().Get();
    ASSERT_TRUE(items);
    Activate(items);
    CJanus& janus = *items->Janus();
    gridex::GridEX& grid = *items->jgLista;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.order == Sorted) {
            grid.SortKeys().Clear();
            grid.SortKeys().Add(QStringLiteral("numer"));
            grid.ApplyGrouping();
        } else if (c.order == Grouped) {
            grid.GroupByColumn(QStringLiteral("numer"), 1);
        }
        items->cmdSzukaj->click();
        const QString gone = Scalar(QStringLiteral("SELECT pozycja_id FROM POZYCJE WHERE merwast_id = %1 AND numer = '%2'")
                                        .arg(c.contract)
                                        .arg(c.item))
                                 .toString();
        ASSERT_TRUE(GoTo(janus, "pozycja_id", gone));
        const int row = grid.Row();
        QStringList after; // the items listed after it, in the list's order
        for (int next = row + 1; next <= grid.RowCount(); ++next)
            if (!grid.IsGroupItem(next)) {
                grid.SetRow(next);
                after << Current(janus, "pozycja_id");
            }
        grid.SetRow(row);
        Elsewhere(QString::fromLatin1(c.deletes)
                      .replace(QStringLiteral("{item}"), gone)
                      .replace(QStringLiteral("{contract}"), QString::number(c.contract)));
        QString follower;
        for (const QString& id : after)
            if (follower.isEmpty() && Scalar(QStringLiteral("SELECT count(*) FROM POZYCJE WHERE pozycja_id = %1").arg(id)).toInt())
                follower = id;
        ASSERT_FALSE(follower.isEmpty());
        EXPECT_EQ(DoubleClickRow(grid, row), "");
        EXPECT_EQ(Texts(), Gone.toStdString());
        EXPECT_EQ(Current(janus, "pozycja_id").toStdString(), follower.toStdString());
        EXPECT_FALSE(GoTo(janus, "pozycja_id", gone));
    }
}

// A record dialog opened on the key of a record the other workstation deleted: the message, and no
// dialog with empty fields.
TEST_F(WorkOnAGoneRecord, ARecordDialogOpenedOnARecordDeletedElsewhereSaysSoAndShowsNothing) {
    const struct {
        const char* name;
        std::unique_ptr<RecordDialog> (*make)();
        const char* idName;
        const char* table;
    } dialogs[] = {
        {"intake edit", [] { return std::unique_ptr<RecordDialog>(std::make_unique<dlgItem>()); }, "merwast_id",
         "MERWASTY"},
        {"release", [] { return std::unique_ptr<RecordDialog>(std::make_unique<dlgItem2>()); }, "merwast_id",
         "MERWASTY"},
        {"appointment", [] { return std::unique_ptr<RecordDialog>(std::make_unique<dlgTermin>()); }, "termin_id",
         "TERMINY"},
    };
    AddAppointments(1);
    StartWithAllRights();
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        const QString key = QString::fromLatin1(d.idName);
        const QString table = QString::fromLatin1(d.table);
        const int id = Scalar(QStringLiteral("SELECT MIN(%1) FROM %2").arg(key, table)).toInt();
        Elsewhere(QStringLiteral("DELETE * FROM %1 WHERE %2 = %3").arg(table, key).arg(id));
        std::unique_ptr<RecordDialog> dialog = d.make();
        QStringList opened;
        ui->Messages.clear();
        ui->DialogHandlers.push_back([&opened](QDialog& shown) {
            opened << shown.objectName();
            return int(QDialog::Rejected);
        });
        int mode = cXDialog::ModeOpen;
        dialog->ShowDialog(mode, QString(), -1, key, id, QString(), false);
        ui->DialogHandlers.clear();
        EXPECT_EQ(Texts(), Gone.toStdString());
        EXPECT_EQ(opened.join(u' ').toStdString(), "");
    }
}

// Both workstations delete one contract: this one's question waits while the other deletes it. „Tak”
// then finds nothing to delete and says so; the list stands on the contract that followed.
TEST_F(WorkOnAGoneRecord, ASecondDeleteOfOneContractSaysItIsGone) {
    ASSERT_NO_FATAL_FAILURE(Open({2, 3}));
    Activate(list);
    grid->SetRow(2);
    const int follower = list->Janus()->Value(QStringLiteral("merwast_id")).toInt();
    grid->SetRow(1);
    const int contract = list->Janus()->Value(QStringLiteral("merwast_id")).toInt();
    grid->Table().setFocus();
    ui->Messages.clear();
    ui->MsgBoxAnswers = {forms::vbYes};
    ui->WhileAsked = [&](const ScriptedUiSeam::Message&) {
        ui->WhileAsked = nullptr;
        Elsewhere(QStringLiteral("DELETE * FROM MERWASTY WHERE merwast_id = %1").arg(contract));
    };
    keyboard::Press(Qt::Key_F8);
    EXPECT_EQ(Texts(), "Czy jesteś pewien, że chcesz usunąć dane o wybranej umowie (merwaście)?|" + Gone.toStdString());
    EXPECT_EQ(list->Janus()->Value(QStringLiteral("merwast_id")).toInt(), follower);
    EXPECT_FALSE(Listed(contract));
}
