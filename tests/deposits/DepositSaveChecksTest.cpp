// What the intake wizard refuses or forgets so that it stores nothing nobody meant: the client of a
// rolled-back attempt, a production year without a number, the taken number of a template without
// a counter.
#include "DepositSaveFixture.h"

#include "frame/ProgramClock.h"
#include "platform/forms/KeyCodes.h"

using namespace forms;

namespace {

QStringList Items(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

const QString Saved = QStringLiteral("Operacja zapisu danych do bazy została zakończona pomyślnie");

// The failed save's new client row is rolled back and its id goes to the next client inserted (here
// another workstation's); the wizard must not take that client for one picked.
TEST_F(DepositSave, TheClientOfARolledBackSaveIsNotChosenLater) {
    dlgKreator& w = Load();
    const QList<int> before = Counts();
    const int rolledBackId = Int("SELECT max(klient_id) FROM KLIENCI") + 1;
    UpToSave(w, true, {{1, "opona", "1", "1", "", "", ""}}, QStringLiteral("N/7"));
    w.txtCena->setText(QStringLiteral("abc"));
    ui->Messages.clear();
    w.cmdNav[4]->click();
    ASSERT_EQ(ui->Messages.size(), 1u);
    EXPECT_EQ(Counts(), before);
    EXPECT_EQ(w.KlientID(), 0);
    EXPECT_EQ(w.merwastID, 0);

    Sql("INSERT INTO KLIENCI (numer, NIP, nazwa, data) VALUES ('X/9', 'INNY-9', 'Inny klient', Now())");
    const int other = Int("SELECT klient_id FROM KLIENCI WHERE NIP = 'INNY-9'");
    ASSERT_EQ(other, rolledBackId);
    w.txtCena->setText(QStringLiteral("100"));
    w.cmdNav[2]->click();
    w.cmdNav[2]->click();
    w.optKlient[0]->click();
    ui->Messages.clear();
    w.cmdNav[3]->click();
    EXPECT_EQ(ui->Texts(), QStringList{QStringLiteral("Nie wybrano klienta !")});
    EXPECT_EQ(w.CurrentStep(), 0);

    // The client really picked is the contract's.
    const int picked = Int("SELECT min(klient_id) FROM KLIENCI");
    PickRow("klient_id", picked);
    w.cmdKlient->click();
    ToItems(w);
    ToContract(w);
    ui->Messages.clear();
    w.cmdNav[4]->click();
    EXPECT_EQ(ui->Texts(), QStringList{Saved});
    EXPECT_EQ(Int("SELECT klient_id FROM MERWASTY WHERE numer = 'N/7'"), picked);
    EXPECT_EQ(Counts(), (QList<int>{before[0] + 1, before[1] + 1, before[2] + 1}));
}

// A car model deleted at another workstation after it was chosen: the save is refused and stores
// nothing, and the wizard's lists are read again, so the model is offered no more while what else
// was chosen or typed stays; another model then saves.
TEST_F(DepositSave, AModelDeletedElsewhereIsOfferedNoMoreAfterTheRefusedSave) {
    Sql("INSERT INTO SAMOCHODY_MODELE (nazwa, typ) VALUES ('Fiat Ducato', 'dostawczy')");
    const int gone = Int("SELECT samochod_model_id FROM SAMOCHODY_MODELE WHERE nazwa = 'Fiat Ducato'");
    dlgKreator& w = Load();
    UpToSave(w, true, {{1, "opona", "1", "", "", "", ""}}, QStringLiteral("N/8"));
    w.dbModel->SetBoundText(QString::number(gone));
    ASSERT_EQ(w.dbModel->currentText(), QStringLiteral("Fiat Ducato (dostawczy)"));
    w.dbRejestracja->setEditText(QStringLiteral("WX 123"));
    w.dbMiejsceP->setEditText(QStringLiteral("Z-09"));
    const QStringList employees = Items(*w.dbPPracownik);
    Elsewhere(QStringLiteral("DELETE FROM SAMOCHODY_MODELE WHERE samochod_model_id = %1").arg(gone));
    const QList<int> stored = Counts();
    ui->Messages.clear();
    w.cmdNav[4]->click();
    EXPECT_EQ(ui->Texts().join(u'|').toStdString(),
              "Wystapił błąd przy zapisywaniu umowy (merwastu)  : Nie można dodać ani zmienić rekordu, ponieważ "
              "wymagany jest rekord pokrewny w innej tabeli.\r\n");
    EXPECT_EQ(Counts(), stored);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.CurrentStep(), 2);

    EXPECT_EQ(Items(*w.dbModel).join(u'|').toStdString(),
              Rows(QStringLiteral("SELECT nazwa & ' (' & typ & ')' FROM SAMOCHODY_MODELE ORDER BY nazwa")).join(u'|').toStdString());
    EXPECT_EQ(w.dbModel->BoundText(), QString());
    EXPECT_EQ(w.dbModel->currentText(), QString());
    EXPECT_EQ(w.dbRejestracja->currentText(), QStringLiteral("WX 123"));
    EXPECT_EQ(w.dbMiejsceP->currentText(), QStringLiteral("Z-09"));
    EXPECT_EQ(w.dbPPracownik->Text(), QStringLiteral("Admin"));
    EXPECT_EQ(Items(*w.dbPPracownik), employees);

    w.dbModel->setCurrentIndex(0);
    ui->Messages.clear();
    w.cmdNav[4]->click();
    EXPECT_EQ(ui->Texts(), QStringList{Saved});
    EXPECT_EQ(Row("SELECT samochod_rejestracja, miejsce_przechowywania FROM MERWASTY WHERE numer = 'N/8'"),
              QStringList({"WX 123", "Z-09"}));
}

// A year the number parser reads no number from would be stored as 0; text after the number is
// dropped, and no year stays empty.
TEST_F(DepositSave, AProductionYearMustBeginWithANumber) {
    dlgKreator& w = Load();
    PickFirstClient(w);
    ToItems(w);
    PickRow("typ_przedmiotu_id", 1);
    w.cmdPrzedmioty->click();
    const QString refused = QStringLiteral("Rok produkcji musi zaczynać się od liczby!");
    const struct {
        const char* Year;
        bool Refused;
    } cases[] = {{"abcd", true}, {"r. 2019", true}, {"  ", true}, {"2019/2020", false}, {"", false}, {" 2021", false}};
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Year);
        ui->Messages.clear();
        w.txtRok->setText(QString::fromUtf8(c.Year));
        w.txtNumerPozycji->setText(QString::number(++number));
        w.cmdPozycjeAdd->click();
        EXPECT_EQ(ui->Texts(), c.Refused ? QStringList{refused} : QStringList());
        if (c.Refused) {
            EXPECT_EQ(ui->Messages[0].Style, vbOKOnly);
            EXPECT_EQ(w.txtNumerPozycji->text(), QString::number(number)); // the item stays as typed
        }
    }
    ToContract(w);
    FillContract(w, QStringLiteral("N/8"));
    ui->Messages.clear();
    w.cmdNav[4]->click();
    EXPECT_EQ(ui->Texts(), QStringList{Saved});
    EXPECT_EQ(Rows(QStringLiteral("SELECT numer, rok_produkcji FROM POZYCJE WHERE merwast_id = (SELECT merwast_id FROM "
                                  "MERWASTY WHERE numer = 'N/8') ORDER BY pozycja_id")),
              QStringList({"4|2019", "5|", "6|2021"}));
}

// A template without a counter gives the same number every time: when that number is taken, a fresh
// one cannot help, and the employee types one.
TEST_F(DepositSave, ATakenNumberOfATemplateWithoutACounterIsTypedByTheEmployee) {
    MainModule::FirmaSzablonNumerowania = QStringLiteral("UMOWA/RRRR");
    dlgKreator& w = Load();
    const QString fixed = QStringLiteral("UMOWA/%1").arg(ProgramClock::Today().year());
    ASSERT_EQ(w.txtNumer->text(), fixed);
    Sql(QStringLiteral("INSERT INTO MERWASTY (klient_id, numer, wystawienie_data) VALUES (1, '%1', Now())").arg(fixed));
    UpToSave(w, false, {{1, "opona", "1", "", "", "", ""}}, fixed.toLower());
    ui->Messages.clear();
    w.cmdNav[4]->click();
    EXPECT_EQ(ui->Texts(), QStringList{QStringLiteral("Umowa (merwast) o numerze ") + fixed.toLower() +
                                       QStringLiteral(" już istnieje. Szablon numerowania daje zawsze ten sam numer. "
                                                      "Wpisz unikalny numer umowy (merwastu)!")});
    EXPECT_EQ(ui->Messages.value(0).Icon(), vbExclamation);
    EXPECT_EQ(w.txtNumer->text(), fixed.toLower());
    EXPECT_EQ(w.focusWidget(), w.txtNumer);
    EXPECT_EQ(w.CurrentStep(), 2);

    w.txtNumer->setText(fixed + QStringLiteral("/2"));
    ui->Messages.clear();
    w.cmdNav[4]->click();
    EXPECT_EQ(ui->Texts(), QStringList{Saved});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM MERWASTY WHERE numer = '%1' OR numer = '%1/2'").arg(fixed))
                  .toInt(),
              2);
}

} // namespace
