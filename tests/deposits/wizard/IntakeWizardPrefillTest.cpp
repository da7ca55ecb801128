/*
 * Tests a wizard opened to pre-fill a new contract from an earlier one. The helper selects the
 * earlier contract, queues the answer to the question about copying its items, and sends F3. It
 * then inspects the wizard inside a dialog handler while it is shown, and cancels it. The checks
 * cover the client, car, intake fields and today's dates coming over, items copied only on a Yes
 * answer, missing source values arriving empty, and an id of no contract leaving a plainly loaded
 * wizard with no message. The fixture's fake ui supplies the message-box answers and dialog
 * handlers, and records the message texts the tests read.
 */
#include "deposits/IntakeWizardFixture.h"

#include "platform/forms/DateBox.h"
#include "platform/forms/KeyCodes.h"
#include "platform/navigator/DBCombo.h"

#include <QPlainTextEdit>
#include <QToolButton>

using namespace forms;

namespace {

// The wizard opened from the deposit list's "new from the selected contract".
class WizardPrefill : public IntakeWizard {
protected:
    // F3 on the selected contract with that answer; the shown wizard is inspected and cancelled.
    void NewFromOld(int merwastId, int answer, const std::function<void(dlgKreator&)>& inspect) {
        Select(merwastId);
        ui->MsgBoxAnswers = {answer};
        // The handler runs while the wizard is shown during KeyUp, so capturing inspect by
        // reference stays valid within this call. Returning Rejected closes the wizard as a
        // cancel.
        ui->DialogHandlers.push_back([&](QDialog& d) {
            inspect(dynamic_cast<dlgKreator&>(d));
            return int(QDialog::Rejected);
        });
        KeyUp(vbKeyF3);
        // An empty queue after KeyUp shows that F3 did show a dialog and that the handler consumed
        // it.
        EXPECT_TRUE(ui->DialogHandlers.empty());
        // value(0) gives an empty string when nothing was recorded, so a missing question fails
        // the comparison instead of indexing past the end.
        EXPECT_EQ(ui->Texts().value(0), QStringLiteral("Czy chcesz przepisać przedmioty ze starej umowy?"));
    }

    // Flattens each item row of the wizard's grid data to its field values joined by '|', in field
    // order, so whole rows compare as strings. An empty grid gives an empty list.
    static QStringList ItemTexts(const dlgKreator& w) {
        QStringList rows;
        for (const CRowPtr& row : w.JanusPozycje()->Rows) {
            QStringList values;
            for (const CFieldPtr& field : row->Fields)
                values << field->Value.toString();
            rows << values.join(u'|');
        }
        return rows;
    }
};

TEST_F(WizardPrefill, TheEarlierContractsClientCarAndIntakeWithOrWithoutItsItems) {
    // Item 4 is removed and item 2 gets a remark, so the expected copy has three rows and exactly
    // one non-empty remark.
    Sql("DELETE FROM POZYCJE WHERE merwast_id = 1 AND numer = '4'");
    Sql("UPDATE POZYCJE SET uwagi = 'rysa' WHERE merwast_id = 1 AND numer = '2'");
    // Only the three %-slots differ between copied rows; for example item.arg("2", "6.5", "rysa")
    // yields "1|opona zimowa Dębica 205/55 R16 Frigo HP2|1|2|6.5|rysa|2022".
    const QString item = QStringLiteral("1|opona zimowa Dębica 205/55 R16 Frigo HP2|1|%1|%2|%3|2022");
    // Both answers share the client, car and intake expectations; only the item list depends on
    // the answer.
    for (const int answer : {vbYes, vbNo}) {
        NewFromOld(1, answer, [&](dlgKreator& w) {
            EXPECT_EQ(w.CurrentStep(), 0);
            EXPECT_TRUE(w.optKlient[0]->isChecked());
            EXPECT_EQ(w.KlientID(), 1);
            EXPECT_EQ(w.txtKlient->text(), QStringLiteral("5213001122 / Jan Kowalski"));
            EXPECT_EQ(w.ModelID(), 2);
            EXPECT_EQ(w.dbModel->BoundText(), QStringLiteral("2"));
            EXPECT_EQ(w.dbRejestracja->Text(), QStringLiteral("WA 12345"));
            EXPECT_EQ(w.dbRejestracja->BoundText(), QStringLiteral("WA 12345"));
            EXPECT_EQ(w.dbMiejsceP->Text(), QStringLiteral("A-01"));
            EXPECT_EQ(w.txtPUwagi->toPlainText(), QStringLiteral("bez zastrzeżeń"));
            EXPECT_EQ(w.txtPKlient->text(), QStringLiteral("Jan Kowalski"));
            EXPECT_EQ(w.dpData->date(), ProgramClock::Today());
            EXPECT_EQ(w.dtpPData->date(), ProgramClock::Today());
            // On No the grid stays empty and the remaining checks, which concern copied items, are
            // skipped.
            if (answer == vbNo) {
                EXPECT_TRUE(ItemTexts(w).isEmpty());
                return;
            }
            EXPECT_EQ(ItemTexts(w), QStringList({item.arg("1", "5.5", ""), item.arg("2", "6.5", "rysa"),
                                                 item.arg("3", "7.5", "")}));
            // The copy fills only the grid, leaving the item entry boxes empty.
            EXPECT_TRUE(w.txtNumerPozycji->text().isEmpty());
            EXPECT_TRUE(w.txtStan->text().isEmpty());
            // The client pick sets client and contract fields again, the items are not copied twice.
            w.txtPKlient->clear();
            w.cmdKlient->click();
            EXPECT_EQ(w.txtPKlient->text(), QStringLiteral("Jan Kowalski"));
            // Both the data rows and the grid's rows stay at three, so the second fill did not
            // append another copy.
            EXPECT_EQ(w.JanusPozycje()->Rows.Count(), 3);
            EXPECT_EQ(w.jgPozycje->RowCount(), 3);
        });
        // Clearing lets the next pass find its own copy question at index 0.
        ui->Messages.clear();
    }
}

// Missing values of the earlier contract come over empty and the pre-fill goes to its end.
TEST_F(WizardPrefill, AnEarlierContractWithMissingValuesPreFillsCompletely) {
    Sql("UPDATE MERWASTY SET samochod_model_id = Null, przyjecie_klient = Null, przyjecie_uwagi = Null, "
        "miejsce_przechowywania = Null WHERE merwast_id = 2");
    // Only the item with the lowest pozycja_id loses its quantity, so item 1 has none while item 2
    // keeps 1.0. This gives the save check exactly one row to refuse.
    Sql("UPDATE POZYCJE SET stan_bieznika = Null, numer = Null WHERE merwast_id = 2");
    Sql("UPDATE POZYCJE SET ilosc = Null WHERE merwast_id = 2 AND pozycja_id = (SELECT min(pozycja_id) FROM POZYCJE "
        "WHERE merwast_id = 2)");
    NewFromOld(2, vbYes, [&](dlgKreator& w) {
        EXPECT_EQ(w.KlientID(), 2);
        EXPECT_EQ(w.ModelID(), 0);
        EXPECT_TRUE(w.dbModel->BoundText().isEmpty());
        EXPECT_TRUE(w.txtPKlient->text().isEmpty());
        EXPECT_TRUE(w.txtPUwagi->toPlainText().isEmpty());
        EXPECT_TRUE(w.dbMiejsceP->Text().isEmpty());
        EXPECT_EQ(w.dbRejestracja->Text(), QStringLiteral("PO 4E221"));
        ASSERT_EQ(w.JanusPozycje()->Rows.Count(), 4);
        const CFields& first = w.JanusPozycje()->Rows.Item(1)->Fields;
        EXPECT_EQ(first["ilosc"]->Value, QVariant(QString()));
        // A missing tread state arrives as 0.0, while a missing quantity or number arrives as an
        // empty string.
        EXPECT_EQ(first["stan_bieznika"]->Value, QVariant(0.0));
        EXPECT_EQ(first["numer"]->Value, QVariant(QString()));
        EXPECT_EQ(w.JanusPozycje()->Rows.Item(2)->Fields["ilosc"]->Value, QVariant(1.0));

        // "&Zapisz" refuses the item without a quantity until it is corrected.
        const qsizetype before = ui->Messages.size();
        // The contract page is filled with every value its check needs, so the missing quantity is
        // the only thing left to refuse.
        w.SetStep(2, 0);
        w.txtPKlient->setText(QStringLiteral("Anna Nowak"));
        w.dbModel->SetBoundText(QStringLiteral("1"));
        w.txtNumer->setText(QStringLiteral("NOWA/1"));
        w.dbPPracownik->SetText(QStringLiteral("Admin"));
        EXPECT_FALSE(w.ValidateStep3());
        EXPECT_EQ(ui->Texts().mid(before), QStringList{"Musisz podać ilość!"});
        // Back on the item page, the loop leaves the first row with an empty quantity current, so
        // the edit opens that row.
        w.cmdNav[2]->click();
        for (int row = 1; row <= w.jgPozycje->RowCount(); ++row) {
            w.jgPozycje->SetRow(row);
            if (w.JanusPozycje()->Value(QStringLiteral("ilosc")).toString().isEmpty())
                break;
        }
        w.cmdPozycjeEdit->click();
        EXPECT_TRUE(w.txtIlosc->text().isEmpty());
        w.txtIlosc->setText(QStringLiteral("2"));
        w.cmdPozycjeAdd->click();
        // The edited row comes back as the fourth and last, with the quantity stored as the number
        // 2.0.
        EXPECT_EQ(w.JanusPozycje()->Rows.Item(4)->Fields["ilosc"]->Value, QVariant(2.0));
        w.cmdNav[3]->click();
        // Since before, the messages still hold only the one refusal, so this passing check showed
        // nothing.
        EXPECT_TRUE(w.ValidateStep3());
        EXPECT_EQ(ui->Texts().mid(before), QStringList{"Musisz podać ilość!"});
    });
}

TEST_F(WizardPrefill, AnIdOfNoContractLeavesTheLoadedWizard) {
    // Skips the list and F3: the old-contract id and the all-data flag are set on the instance
    // before Form_Load. The pre-fill therefore runs against an id with no contract.
    dlgKreator& w = dlgKreator::Instance();
    w.sIDStarejUmowy = QStringLiteral("999");
    w.bWszystkieDane = true;
    w.Form_Load();
    EXPECT_EQ(w.KlientID(), 0);
    EXPECT_TRUE(w.txtKlient->text().isEmpty());
    EXPECT_EQ(w.JanusPozycje()->Rows.Count(), 0);
    EXPECT_TRUE(w.dbModel->BoundText().isEmpty());
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
}

} // namespace
