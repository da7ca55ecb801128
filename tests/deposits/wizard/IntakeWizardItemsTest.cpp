/*
 * Tests of the intake wizard's items page and the page-three lists, driven through the widgets of
 * a dlgKreator that Load() gives each test. A test moves to a page with SetStep, sets up the next
 * pick-list answer with PickRow, fills the fields, clicks buttons and then checks the item rows,
 * the grid jgPozycje, the focus and the messages that ui records. The items are read through
 * JanusPozycje() in the order they were added, while the grid shows them in its own sort order.
 * Message-box answers come from ui->MsgBoxAnswers and dialog answers from ui->DialogHandlers.
 */
#include "deposits/IntakeWizardFixture.h"

#include "platform/forms/KeyCodes.h"
#include "platform/gridex/GridEX.h"
#include "platform/navigator/DBCombo.h"
#include "support/Mouse.h"

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

using namespace forms;

namespace {

// The items page and the contract page's lists.
class WizardItems : public IntakeWizard {
protected:
    // The values of an item row, in the order of its fields, with their names.
    static QStringList Row(const dlgKreator& w, int index) {
        // The index is 1-based, so Row(w, Items(w)) is the last row added; each value goes through
        // QVariant::toString, so a stored 7.5 reads "7.5", not the typed "7,5".
        QStringList values;
        for (const CFieldPtr& field : w.JanusPozycje()->Rows.Item(index)->Fields)
            values << field->Name + u'=' + field->Value.toString();
        return values;
    }

    // Counts the rows of the item list itself, not the rows the grid shows.
    static int Items(const dlgKreator& w) { return int(w.JanusPozycje()->Rows.Count()); }

    // The pick-list text of the first item type: four separators, the year after the car model.
    static const QString& FirstTypeText() {
        // The text that picking type 1 writes into the item field; a single static copy is shared
        // by every comparison.
        static const QString text = QStringLiteral("opona zimowa - 205/55 R16 - Dębica - Frigo HP2 - Volkswagen Golf2022");
        return text;
    }

};

// F2 in the item text opens the same pick list as the button. The empty handler queue afterwards
// shows that the pick used the answer PickRow set up, and the chosen type sends the focus on to
// the quantity.
TEST_F(WizardItems, TheItemTypePickFillsTheItemAndItsYear) {
    dlgKreator& w = Load();
    w.SetStep(1, 0);
    PickRow("typ_przedmiotu_id", 1);
    QTest::keyClick(w.txtPrzedmiot, Qt::Key_F2);
    EXPECT_TRUE(ui->DialogHandlers.empty());
    EXPECT_EQ(pickTitle, QStringLiteral("Wybierz przedmiot"));
    EXPECT_EQ(pickQuery, QStringLiteral("SELECT * FROM TYPY_PRZEDMIOTOW"));
    EXPECT_TRUE(pickEditable);
    EXPECT_EQ(w.txtPrzedmiot->text(), FirstTypeText());
    EXPECT_EQ(w.TypPrzedmiotuID(), 1);
    EXPECT_EQ(w.txtRok->text(), QStringLiteral("2022"));
    EXPECT_EQ(w.focusWidget(), w.txtIlosc);

    // A type without a year: the text ends in the car model, the year field is emptied.
    Sql("INSERT INTO TYPY_PRZEDMIOTOW (typ, rozmiar, producent, model, samochod_model) VALUES ('felga', '', 'Borbet', "
        "'', 'Kia Sportage')");
    // The largest id is taken as the row just inserted.
    const int id = Scalar(QStringLiteral("SELECT max(typ_przedmiotu_id) FROM TYPY_PRZEDMIOTOW")).toInt();
    PickRow("typ_przedmiotu_id", id);
    w.cmdPrzedmioty->click();
    // The empty size and model leave two spaces between their separators, and with no year after
    // the car model the year field is cleared.
    EXPECT_EQ(w.txtPrzedmiot->text(), QStringLiteral("felga -  - Borbet -  - Kia Sportage"));
    EXPECT_TRUE(w.txtRok->text().isEmpty());

    // A cancelled pick changes nothing.
    ui->DialogHandlers.push_back([](QDialog&) { return int(QDialog::Rejected); });
    // A rejected dialog returns no row, so the type chosen before stays.
    w.cmdPrzedmioty->click();
    EXPECT_EQ(w.TypPrzedmiotuID(), id);
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
}

// Checks the refusal message, the tread-depth field, the item count and the stored row for each
// combination of quantity and number.
TEST_F(WizardItems, DodajChecksQuantityNumberAndTypeInThisOrder) {
    const QString quantity = QStringLiteral("Musisz podać ilość!");
    const QString number = QStringLiteral("Numer musi się składać wyłącznie z cyfr");
    const QString type = QStringLiteral("Musisz wybrac przedmiotu pozycji!");
    // StoredIlosc is null in the refused cases, which never read it because they continue before
    // the row check.
    struct Case {
        const char* Ilosc;
        const char* Numer;
        bool Typed;
        QString Message; // empty: added
        const char* Stan; // the tread-depth field afterwards
        const char* StoredIlosc;
    };
    // The case without a type first: the type chosen for the next case stays.
    const Case cases[] = {
        {"1", "7", false, type, "0", nullptr},         {"0", "1", true, quantity, "", nullptr},
        {"abc", "1", true, quantity, "", nullptr},     {"", "1", true, quantity, "", nullptr},
        {"2,5", "1", true, QString(), "", "2.5"},      {"-1", "", true, QString(), "", "-1"},
        {"1", "12a", true, number, "0", nullptr},      {"1", "1,5", true, QString(), "", "1"},
        {"1", "-3", true, QString(), "", "1"},
    };
    // The cases run in table order on one wizard, so each case starts with what the one before
    // left behind.
    dlgKreator& w = Load();
    w.SetStep(1, 0);
    for (const Case& c : cases) {
        const QString label = QStringLiteral("%1 / %2").arg(QString::fromUtf8(c.Ilosc), QString::fromUtf8(c.Numer));
        // Only the first typed case picks; the first case is untyped, so TypPrzedmiotuID is still
        // 0 there.
        if (c.Typed && w.TypPrzedmiotuID() == 0) {
            PickRow("typ_przedmiotu_id", 1);
            w.cmdPrzedmioty->click();
        }
        const int before = Items(w);
        // Emptied before every click so that the Stan column reflects only this click. It reads
        // "0" after the type and number refusals and stays empty after quantity refusals, so the
        // tread default is written after the quantity check and before the number check.
        w.txtStan->clear();
        w.txtIlosc->setText(QString::fromUtf8(c.Ilosc));
        w.txtNumerPozycji->setText(QString::fromUtf8(c.Numer));
        w.txtUwagiPOzycji->setPlainText(QStringLiteral("uwaga"));
        ui->Messages.clear();
        w.cmdPozycjeAdd->click();
        EXPECT_EQ(w.txtStan->text(), QString::fromUtf8(c.Stan)) << label.toStdString();
        if (!c.Message.isEmpty()) {
            ASSERT_EQ(ui->Texts(), QStringList{c.Message}) << label.toStdString();
            EXPECT_EQ(ui->Messages[0].Style, vbOKOnly);
            EXPECT_EQ(Items(w), before) << label.toStdString();
            // A refused item keeps its number, so it can be corrected in place.
            EXPECT_EQ(w.txtNumerPozycji->text(), QString::fromUtf8(c.Numer));
            continue;
        }
        EXPECT_TRUE(ui->Messages.isEmpty()) << label.toStdString();
        ASSERT_EQ(Items(w), before + 1) << label.toStdString();
        // The new row is appended last. An empty tread gives 0, the year comes from the type pick,
        // "2,5" is stored as 2.5, and a number such as "1,5" or "-3" is stored as typed.
        EXPECT_EQ(Row(w, before + 1), QStringList({"typ_przedmiotu_id=1", "przedmiot=" + FirstTypeText(),
                                          QStringLiteral("ilosc=") + QString::fromLatin1(c.StoredIlosc),
                                          QStringLiteral("numer=") + QString::fromUtf8(c.Numer), "stan_bieznika=0",
                                          "uwagi=uwaga", "rok_produkcji=2022"}))
            << label.toStdString();
        // Number, tread depth and remarks emptied; type, text, quantity and year kept.
        EXPECT_TRUE(w.txtNumerPozycji->text().isEmpty());
        // These asserts run only for accepted cases; refused cases left the loop at the continue
        // above.
        EXPECT_TRUE(w.txtUwagiPOzycji->toPlainText().isEmpty());
        EXPECT_EQ(w.txtIlosc->text(), QString::fromUtf8(c.Ilosc));
        EXPECT_EQ(w.focusWidget(), w.txtNumerPozycji);
    }
}

// "Dodaj" pressed with the mouse and the item refused: the focus is in the box refused, where the
// correction is typed, not on the button.
TEST_F(WizardItems, ARefusedItemLeavesTheFocusInTheBoxRefused) {
    // A pointer to member per case names the line edit that must hold the focus after the refusal.
    const struct {
        const char* name;
        bool typed;
        const char* quantity;
        const char* number;
        const char* year;
        QLineEdit* dlgKreator::*refused;
    } cases[] = {
        {"no item type", false, "1", "", "", &dlgKreator::txtPrzedmiot},
        {"quantity 0", true, "0", "", "", &dlgKreator::txtIlosc},
        {"number with a letter", true, "1", "12a", "", &dlgKreator::txtNumerPozycji},
        {"year without a number", true, "1", "", "abc", &dlgKreator::txtRok},
    };
    dlgKreator& w = Load();
    w.SetStep(1, 0);
    // QApplication::focusWidget reports focus only for an active window, so the test waits until
    // the window is active.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.typed && w.TypPrzedmiotuID() == 0) {
            PickRow("typ_przedmiotu_id", 1);
            w.cmdPrzedmioty->click();
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            // The closed pick list's last events, before the next click, as before a person's.
            QCoreApplication::processEvents();
        }
        w.txtIlosc->setText(QString::fromLatin1(c.quantity));
        w.txtNumerPozycji->setText(QString::fromLatin1(c.number));
        // Each case sets the quantity, the number and the year so that only the field named in the
        // case is refused.
        w.txtRok->setText(QString::fromLatin1(c.year));
        ui->Messages.clear();
        // A real press and release goes through the test mouse helpers instead of click(), so the
        // button takes the focus as it would under a person's press, and the refusal must move it
        // back.
        const QPoint centre = w.cmdPozycjeAdd->rect().center();
        testsupport::mouse::Down(w.cmdPozycjeAdd, centre);
        testsupport::mouse::Up(w.cmdPozycjeAdd, centre);
        EXPECT_EQ(ui->Texts().size(), 1) << ui->Texts().join(u'|').toStdString();
        // Every case is refused, so the list stays empty.
        EXPECT_EQ(Items(w), 0);
        EXPECT_EQ(QApplication::focusWidget(), w.*c.refused);
    }
}

TEST_F(WizardItems, TheStoredValuesOfAnItemRow) {
    dlgKreator& w = Load();
    // AddPozycje is called directly, without the page's checks.
    w.AddPozycje(3, QStringLiteral("opona"), QStringLiteral("4"), QString(), QString(), QString(), QStringLiteral("2019/2020"));
    w.AddPozycje(3, QStringLiteral("opona"), QString(), QStringLiteral("5"), QStringLiteral("6,25"), QString(), QString());
    const CFields& first = w.JanusPozycje()->Rows.Item(1)->Fields;
    EXPECT_EQ(first["ilosc"]->Value.typeId(), QMetaType::Double);
    EXPECT_EQ(first["stan_bieznika"]->Value, QVariant(0.0));
    // The year "2019/2020" is stored as the double 2019.
    EXPECT_EQ(first["rok_produkcji"]->Value, QVariant(2019.0));
    const CFields& second = w.JanusPozycje()->Rows.Item(2)->Fields;
    // An empty quantity is stored as an empty string and an empty year likewise, while an empty
    // tread depth becomes 0.0.
    EXPECT_EQ(second["ilosc"]->Value, QVariant(QString()));
    EXPECT_EQ(second["stan_bieznika"]->Value, QVariant(6.25));
    EXPECT_EQ(second["rok_produkcji"]->Value, QVariant(QString()));
    EXPECT_EQ(w.jgPozycje->RowCount(), 2);
}

TEST_F(WizardItems, TheItemGridShowsSixOfItsNineColumns) {
    dlgKreator& w = Load();
    const gridex::GridEX& grid = *w.jgPozycje;
    QStringList shown;
    // The columns are 1-based; the test appends "(ukryta)" itself to a hidden column's key and
    // caption.
    for (int c = 1; c <= grid.Columns().Count(); ++c) {
        const gridex::GridEXColumn& column = grid.Columns().Item(c);
        shown << column.Key() + u':' + column.Caption() + (column.Visible() ? QString() : QStringLiteral(" (ukryta)"));
    }
    EXPECT_EQ(shown, QStringList({"pozycja_id:pozycja_id (ukryta)", "merwast_id:merwast_id (ukryta)",
                                  "typ_przedmiotu_id:typ_przedmiotu_id (ukryta)", "przedmiot:przedmiot", "ilosc:ilosc",
                                  "numer:numer", "stan_bieznika:bieżnik", "uwagi:uwagi", "rok_produkcji:rok prod."}));
    EXPECT_EQ(grid.Columns().Item(QStringLiteral("stan_bieznika")).Format(), QStringLiteral("# ##0.00"));
    // The grid sorts by item text and then by number, so its row order can differ from the order
    // of the item list.
    ASSERT_EQ(grid.SortKeys().Count(), 2);
    EXPECT_EQ(grid.SortKeys().Item(1).ColumnKey, QStringLiteral("przedmiot"));
    EXPECT_EQ(grid.SortKeys().Item(2).ColumnKey, QStringLiteral("numer"));
    EXPECT_TRUE(grid.AllowDelete());
    EXPECT_FALSE(grid.AllowEdit());
    EXPECT_TRUE(grid.RowHeaders());
    EXPECT_FALSE(grid.GroupByBoxVisible());
}

// Adds items 3, 1 and 2 in that order, with the type and quantity set once; after each add, only
// the number and tread depth are typed again.
TEST_F(WizardItems, TwoAddsKeepTheTypeAndEdytujMovesTheItemToTheEnd) {
    dlgKreator& w = Load();
    w.SetStep(1, 0);
    PickRow("typ_przedmiotu_id", 1);
    w.cmdPrzedmioty->click();
    w.txtIlosc->setText(QStringLiteral("4"));
    for (const char* number : {"3", "1", "2"}) {
        w.txtNumerPozycji->setText(QString::fromLatin1(number));
        w.txtStan->setText(QStringLiteral("7,5"));
        w.cmdPozycjeAdd->click();
    }
    ASSERT_EQ(Items(w), 3);
    // The list keeps the order of adding, so its third row is number 2, and the tread "7,5" was
    // stored as 7.5.
    EXPECT_EQ(Row(w, 3), QStringList({"typ_przedmiotu_id=1", "przedmiot=" + FirstTypeText(), "ilosc=4", "numer=2",
                                      "stan_bieznika=7.5", "uwagi=", "rok_produkcji=2022"}));

    // The row of item 1 (wherever the grid's sort shows it) back in the fields, out of the list
    // without a question; "Dodaj" appends it.
    for (int row = 1; row <= w.jgPozycje->RowCount(); ++row) {
        // SetRow moves the current row, and JanusPozycje()->Value reads that row, so the loop
        // stops on number 1 whatever its place in the grid.
        w.jgPozycje->SetRow(row);
        if (w.JanusPozycje()->Value(QStringLiteral("numer")) == QStringLiteral("1"))
            break;
    }
    // "Edytuj" removes the row and puts its values back into the fields; the tread depth comes
    // back in comma form as "7,5".
    w.cmdPozycjeEdit->click();
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
    EXPECT_EQ(Items(w), 2);
    EXPECT_EQ(w.txtNumerPozycji->text(), QStringLiteral("1"));
    EXPECT_EQ(w.txtStan->text(), QStringLiteral("7,5"));
    EXPECT_EQ(w.txtIlosc->text(), QStringLiteral("4"));
    EXPECT_EQ(w.txtRok->text(), QStringLiteral("2022"));
    EXPECT_EQ(w.txtPrzedmiot->text(), FirstTypeText());
    w.txtStan->setText(QStringLiteral("6"));
    // The edited item is appended at the end, so the order becomes 3, 2, 1.
    w.cmdPozycjeAdd->click();
    ASSERT_EQ(Items(w), 3);
    // Index 3 is the number, because the fields run type, text, quantity, number.
    EXPECT_EQ(Row(w, 1)[3], QStringLiteral("numer=3"));
    EXPECT_EQ(Row(w, 2)[3], QStringLiteral("numer=2"));
    EXPECT_EQ(Row(w, 3)[3], QStringLiteral("numer=1"));
    // The tread depth typed as "6" is stored and read back as "6".
    EXPECT_EQ(Row(w, 3)[4], QStringLiteral("stan_bieznika=6"));

    // "Usuń" asks first and deletes only on Yes.
    const QString question = QStringLiteral("Czy jesteś pewien że chcesz usunąć bieżący element z listy ?");
    w.jgPozycje->SetRow(1);
    // One queued answer is used by the next message box.
    ui->MsgBoxAnswers = {vbNo};
    w.cmdPozycjeDel->click();
    EXPECT_EQ(ui->Texts(), QStringList{question});
    EXPECT_EQ(Items(w), 3);
    ui->MsgBoxAnswers = {vbYes};
    w.cmdPozycjeDel->click();
    // Messages are not cleared between the two clicks, so both questions are listed.
    EXPECT_EQ(ui->Texts(), QStringList(2, question));
    EXPECT_EQ(Items(w), 2);
    EXPECT_EQ(w.jgPozycje->RowCount(), 2);
}

TEST_F(WizardItems, TypicalRemarksAppendEachEntrySelected) {
    dlgKreator& w = Load();
    // The page-two list is compared against these same two texts, so both lists are expected to
    // hold the same entries in the same order.
    const QString first = w.lstTypoweUwagi1->item(0)->text();
    const QString second = w.lstTypoweUwagi1->item(1)->text();
    struct Page {
        QListWidget* List;
        QPlainTextEdit* Remarks;
        QPushButton* Add;
        int Step;
    };
    for (const Page& p : {Page{w.lstTypoweUwagi1, w.txtUwagiPOzycji, w.cmdUwagiAdd, 1},
                          Page{w.lstTypoweUwagi2, w.txtPUwagi, w.cmdUwagiPrzyjeciaAdd, 2}}) {
        w.SetStep(p.Step, 0);
        // With nothing selected, adding leaves the remarks empty.
        p.Add->click(); // nothing selected yet
        p.List->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(p.Remarks->toPlainText().isEmpty());
        // Each Down selects the next entry, and every new selection appends it with a leading
        // space: the first Down gives entry 0, the second gives entry 1.
        QTest::keyClick(p.List, Qt::Key_Down);
        QTest::keyClick(p.List, Qt::Key_Down);
        EXPECT_EQ(p.Remarks->toPlainText(), u' ' + first + u' ' + second);
        // The button appends the selected entry once more, even if it is already in the text.
        p.Add->click();
        EXPECT_EQ(p.Remarks->toPlainText(), u' ' + first + u' ' + second + u' ' + second);
    }
}

TEST_F(WizardItems, RegistrationsOfTheClientWithTheModel) {
    dlgKreator& w = Load();
    // A new client: an empty list.
    w.dbModel->SetBoundText(QStringLiteral("2"));
    // Without a client the registration list stays empty whatever model is set.
    EXPECT_EQ(w.dbRejestracja->count(), 0);

    // A known client (the first by identifier, with two contracts for model 2 under one registration).
    PickRow();
    w.cmdKlient->click();
    ASSERT_EQ(w.KlientID(), 1);
    w.dbModel->SetBoundText(QStringLiteral("1"));
    w.dbModel->SetBoundText(QStringLiteral("2"));
    EXPECT_EQ(w.dbRejestracja->count(), 1);
    EXPECT_EQ(w.dbRejestracja->BoundText(), QStringLiteral("WA 12345"));

    // A model added in the pick list is chosen and selectable; it has no registration yet.
    Sql("INSERT INTO SAMOCHODY_MODELE (nazwa, typ) VALUES ('Audi A4', 'osobowy')");
    const int audi = Scalar(QStringLiteral("SELECT max(samochod_model_id) FROM SAMOCHODY_MODELE")).toInt();
    w.SetStep(2, 0);
    PickRow("samochod_model_id", audi);
    // F2 in the model list opens the model pick.
    QTest::keyClick(w.dbModel, Qt::Key_F2);
    EXPECT_TRUE(ui->DialogHandlers.empty());
    EXPECT_EQ(pickTitle, QStringLiteral("Modele samochodów"));
    EXPECT_EQ(pickQuery, QStringLiteral("SELECT * FROM SAMOCHODY_MODELE ORDER BY nazwa"));
    EXPECT_TRUE(pickEditable);
    EXPECT_EQ(w.ModelID(), audi);
    EXPECT_GE(w.dbModel->currentIndex(), 0);
    // A model shows as its name followed by its type in brackets.
    EXPECT_EQ(w.dbModel->Text(), QStringLiteral("Audi A4 (osobowy)"));
    EXPECT_EQ(w.dbRejestracja->count(), 0);
    // After the pick the focus goes on to the registration.
    EXPECT_EQ(w.focusWidget(), w.dbRejestracja);

    // The pick of model 2 selects the client's registration again.
    PickRow("samochod_model_id", 2);
    w.cmdModel->click();
    EXPECT_EQ(w.dbRejestracja->BoundText(), QStringLiteral("WA 12345"));
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
}

TEST_F(WizardItems, ThePageThreeListsAndWhatTheyAccept) {
    dlgKreator& w = Load();
    // The model and the label list allow only their own entries, while registration, storage place
    // and employee also accept typed text.
    EXPECT_FALSE(w.dbModel->isEditable());
    EXPECT_FALSE(w.dbDefEtykieta->isEditable());
    for (navigator::DBCombo* typed : {w.dbRejestracja, w.dbMiejsceP, w.dbPPracownik})
        EXPECT_TRUE(typed->isEditable()) << typed->objectName().toStdString();
    EXPECT_EQ(w.dbModel->count(), Scalar(QStringLiteral("SELECT count(*) FROM SAMOCHODY_MODELE")).toInt());
    // The storage places are the distinct non-empty ones the contracts already use.
    EXPECT_EQ(w.dbMiejsceP->count(), Scalar(QStringLiteral("SELECT count(*) FROM (SELECT DISTINCT miejsce_przechowywania "
                                                          "FROM MERWASTY WHERE len(miejsce_przechowywania) > 0)")).toInt());
    EXPECT_EQ(w.dbPPracownik->count(), Scalar(QStringLiteral("SELECT count(*) FROM PRACOWNICY")).toInt());
    EXPECT_EQ(w.dbDefEtykieta->count(), Scalar(QStringLiteral("SELECT count(*) FROM RAP_WYDRUKI_RAPORTOW WHERE raport_id = 1")).toInt());
    // A place no contract has used yet is typed.
    w.dbMiejsceP->SetText(QStringLiteral("Z-99"));
    EXPECT_EQ(w.dbMiejsceP->Text(), QStringLiteral("Z-99"));
}

} // namespace
