/*
 * Tests the three-page intake wizard through its fixture. The areas covered are defaults on load,
 * captions and navigation buttons as the pages change, the client and contract page checks with
 * their messages, icons and focus, storing by F12, cancelling by &Anuluj, Esc and F4, the client
 * pick list, field limits and colours, and the refusal to open on a later day. Each test loads the
 * wizard, drives it by clicks, keys or direct handler calls, and reads the results from widgets,
 * from the database through Scalar, and from the fake ui. The fake ui queues message-box answers
 * and dialog handlers and records messages and program ends. Answers and handlers must be queued
 * before the action that shows the message or dialog.
 */
#include "deposits/IntakeWizardFixture.h"
#include "support/PickListKeys.h"

#include "deposits/dlgKreator.h"
#include "dialogs/dlgSlownik.h"
#include "grid/CJanus.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXTableView.h"
#include "frame/ProgramClock.h"
#include "grid/CRow.h"
#include "platform/forms/DateBox.h"
#include "platform/forms/KeyCodes.h"
#include "platform/navigator/DBCombo.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using namespace forms;

namespace {

TEST_F(IntakeWizard, LoadsEveryDefault) {
    // The company settings are set before Load because the defaults checked below are expected to
    // follow them.
    MainModule::FirmaCenaStandardowa = 120.5;
    MainModule::FirmaDomyslnyPracownik = QStringLiteral("Admin");
    MainModule::FirmaDefEtykieta = 2;
    MainModule::FirmaDefWydrukDrukarka = 1;
    MainModule::FirmaDefKopiaUmowy = 0;
    MainModule::FirmaSzablonNumerowania = QStringLiteral("NNNN/RRRR");
    MainModule::FirmaSzablonNumerowaniaK = QString();
    dlgKreator& w = Load();
    EXPECT_EQ(Caption(w), QStringLiteral("Krok 1 - Klient"));
    EXPECT_EQ(w.CurrentStep(), 0);
    EXPECT_TRUE(w.fraStep[0]->isEnabled());
    EXPECT_FALSE(w.fraStep[1]->isEnabled());
    EXPECT_FALSE(w.fraStep[2]->isEnabled());
    EXPECT_TRUE(w.optKlient[0]->isChecked());
    EXPECT_FALSE(w.fraKlientNowy->isEnabled());
    EXPECT_TRUE(w.cmdKlient->isEnabled());
    EXPECT_EQ(w.dpData->date(), ProgramClock::Today());
    EXPECT_EQ(w.dtpPData->date(), ProgramClock::Today());
    // The standard price 120.5 is shown with a comma as the decimal separator.
    EXPECT_EQ(w.txtCena->text(), QStringLiteral("120,5"));
    EXPECT_EQ(w.dbPPracownik->Text(), QStringLiteral("Admin"));
    EXPECT_EQ(w.dbDefEtykieta->BoundText(), QStringLiteral("2"));
    EXPECT_TRUE(w.chkEtykieta->isChecked());
    EXPECT_TRUE(w.chkDrukarka->isChecked());
    EXPECT_FALSE(w.chkKopiaUmowy->isChecked());
    EXPECT_EQ(w.txtIlosc->text(), QStringLiteral("1"));
    // With the template NNNN/RRRR, the proposed number is 0009/ followed by today's four-digit
    // year.
    EXPECT_EQ(w.txtNumer->text(), QStringLiteral("0009/%1").arg(ProgramClock::Today().year()));
    // The client template is empty here, so no client number is proposed.
    EXPECT_TRUE(w.txtNR->text().isEmpty()); // no client template
    // Both remark lists hold one entry per TYPOWE_UWAGI row, and the first entry matches the first
    // name SLOW_TYPOWE_UWAGI returns.
    const int remarks = Scalar(QStringLiteral("SELECT count(*) FROM TYPOWE_UWAGI")).toInt();
    ASSERT_EQ(w.lstTypoweUwagi1->count(), remarks);
    EXPECT_EQ(w.lstTypoweUwagi2->count(), remarks);
    EXPECT_EQ(w.lstTypoweUwagi1->item(0)->text(), Scalar(QStringLiteral("SELECT nazwa FROM SLOW_TYPOWE_UWAGI")).toString());
    EXPECT_FALSE(w.JanusPozycje()->NoDataVisible);
    EXPECT_EQ(w.jgPozycje->Columns().Count(), 9);
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
}

TEST_F(IntakeWizard, PagesAndButtonsFollowTheChecks) {
    dlgKreator& w = Load();
    EXPECT_EQ(Nav(w), QStringLiteral("1010"));
    NewClient(w);
    w.cmdNav[3]->click();
    EXPECT_EQ(w.CurrentStep(), 1);
    EXPECT_EQ(Caption(w), QStringLiteral("Krok 2 - Lista przedmiotów"));
    EXPECT_EQ(Nav(w), QStringLiteral("1110"));
    EXPECT_TRUE(w.fraStep[1]->isEnabled());
    EXPECT_FALSE(w.fraStep[0]->isEnabled());

    // Leaving the item page with no items asks for confirmation; No keeps page 2 and Yes moves on
    // to page 3.
    const QString question = QStringLiteral("Umowa (merwast) powinna mieć przynajmniej jedną pozycję?\r\n\r\nCzy chcesz kontynuować?");
    ui->MsgBoxAnswers = {vbNo};
    w.cmdNav[3]->click();
    EXPECT_EQ(ui->Texts(), QStringList{question});
    EXPECT_EQ(w.CurrentStep(), 1);
    ui->MsgBoxAnswers = {vbYes};
    w.cmdNav[3]->click();
    EXPECT_EQ(w.CurrentStep(), 2);
    EXPECT_EQ(Caption(w), QStringLiteral("Krok 3 - Dane umowy"));
    // Reached without items, the contract page has a different button state from the "1101" it
    // shows once an item exists. F12 here stores nothing and shows no message.
    EXPECT_EQ(Nav(w), QStringLiteral("1100"));
    ui->Messages.clear();
    w.Form_KeyUp(vbKeyF12, 0);
    EXPECT_TRUE(ui->Messages.isEmpty());

    // Going back, adding one item and going forward again reaches the contract page with no
    // question asked.
    w.cmdNav[2]->click();
    AddItem(w);
    w.cmdNav[3]->click();
    EXPECT_EQ(w.CurrentStep(), 2);
    EXPECT_EQ(Nav(w), QStringLiteral("1101"));
    EXPECT_TRUE(ui->Messages.isEmpty());
    w.cmdNav[2]->click();
    EXPECT_EQ(w.CurrentStep(), 1);
    EXPECT_EQ(Nav(w), QStringLiteral("1110"));
    // Two Cofnij clicks step back through page 2 to page 1 and restore the starting button state.
    w.cmdNav[2]->click();
    EXPECT_EQ(Nav(w), QStringLiteral("1010"));
}

// Dalej fills an empty model combo, and fills the registration for a chosen client, even when the
// page check refuses to move on.
TEST_F(IntakeWizard, TheModelAndRegistrationGetTheirFirstRowsOnDalej) {
    dlgKreator& w = Load();
    EXPECT_TRUE(w.dbModel->BoundText().isEmpty());
    w.cmdNav[3]->click(); // no client chosen: stays, the model still gets its default
    EXPECT_EQ(ui->Texts(), QStringList{"Nie wybrano klienta !"});
    EXPECT_EQ(ui->Messages.last().Icon(), vbInformation);
    EXPECT_EQ(w.CurrentStep(), 0);
    EXPECT_EQ(w.dbModel->BoundText(), QStringLiteral("4")); // the first by name
    EXPECT_TRUE(w.dbRejestracja->BoundText().isEmpty());  // no client, no registration

    // A client with a contract for that model gets its registration.
    dlgKreator::DropInstance();
    dlgKreator& again = Load();
    // Client 4 is chosen through the pick list before Dalej, so the registration comes from that
    // client's contract for model 4.
    PickRow("klient_id", 4);
    again.cmdKlient->click();
    again.cmdNav[3]->click();
    EXPECT_EQ(again.CurrentStep(), 1);
    EXPECT_EQ(again.dbModel->BoundText(), QStringLiteral("4"));
    EXPECT_EQ(again.dbRejestracja->BoundText(), QStringLiteral("KR 9T003"));
}

TEST_F(IntakeWizard, TheClientPageCheck) {
    // The identifier O'Brien 7 is inserted with SQL's doubled quote, so the duplicate case proves
    // that an identifier holding a quote is matched against the stored one.
    Sql("INSERT INTO KLIENCI (numer, NIP, nazwa, data) VALUES ('X/1', 'O''Brien 7', 'Irlandczyk', Now())");
    struct Case {
        const char* Nip;
        const char* Nazwa;
        const char* Message;
        int Icon;
        const char* Focus;
    };
    // The cases run in order on one wizard: an identifier of blanks only, an existing identifier,
    // and a name of blanks only. Each expects one message with its icon, and the focus on the
    // offending box.
    const Case cases[] = {
        {"   ", "Ktoś", "Musisz wpisać Identyfikator klienta !", vbInformation, "txtNIP"},
        {"O'Brien 7", "Ktoś",
         "Klient takim identyfikatorze istnieje już w bazie danych. Wpisz unikalny identyfikator klienta lub nie "
         "wypełniaj tego pola",
         vbExclamation, "txtNIP"},
        {"123", "  ", "Musisz wpisać nazwę klienta !", vbInformation, "txtNazwa"},
    };
    dlgKreator& w = Load();
    // The new-client option makes the typed identifier and name the fields being checked.
    w.optKlient[1]->click();
    for (const Case& c : cases) {
        ui->Messages.clear();
        w.txtNIP->setText(QString::fromUtf8(c.Nip));
        w.txtNazwa->setText(QString::fromUtf8(c.Nazwa));
        EXPECT_FALSE(w.ValidateStep1()) << c.Message;
        ASSERT_EQ(ui->Texts(), QStringList{QString::fromUtf8(c.Message)});
        EXPECT_EQ(ui->Messages[0].Icon(), c.Icon);
        EXPECT_EQ(w.focusWidget() ? w.focusWidget()->objectName() : QString(), QString::fromLatin1(c.Focus)) << c.Message;
    }
    // After the loop, txtNIP still holds "123", which no client has, so a real name lets the page
    // pass silently.
    w.txtNazwa->setText(QStringLiteral("Ktoś"));
    ui->Messages.clear();
    EXPECT_TRUE(w.ValidateStep1());
    EXPECT_TRUE(ui->Messages.isEmpty());
}

TEST_F(IntakeWizard, TheContractPageCheck) {
    MainModule::FirmaSzablonNumerowania = QStringLiteral("NNNN/RRRR");
    dlgKreator& w = Load();
    const QString year = QString::number(ProgramClock::Today().year());
    // A contract numbered D'1, with its quote doubled in SQL, exists before the duplicate cases
    // below.
    Sql(QStringLiteral("INSERT INTO MERWASTY (klient_id, numer, wystawienie_data) VALUES (1, 'D''1', Now())"));
    // The model, the handing-over person and the employee are filled so that each case fails only
    // on its own field.
    w.dbModel->SetBoundText(QStringLiteral("1"));
    w.txtPKlient->setText(QStringLiteral("Jan"));
    w.dbPPracownik->SetText(QStringLiteral("Admin"));
    struct Case {
        const char* Field;
        const char* Value;
        const char* Message;
    };
    const Case cases[] = {
        {"txtNumer", "", "Proszę wpisać numer umowy (merwastu) !"},
        {"txtNumer", "   ", "Proszę wpisać numer umowy (merwastu) !"},
        {"txtCena", "", "Proszę wpisać cenę za przechowanie !"},
        {"txtPKlient", "", "Proszę wpisać dane osoby oddającej !"},
    };
    // Each case blanks one box, expects exactly its message, then restores the box so the next
    // case starts valid. The "   " case shows that blanks alone count as empty.
    for (const Case& c : cases) {
        auto* box = w.findChild<QLineEdit*>(QString::fromLatin1(c.Field));
        const QString before = box->text();
        box->setText(QString::fromUtf8(c.Value));
        ui->Messages.clear();
        EXPECT_FALSE(w.ValidateStep3()) << c.Message;
        EXPECT_EQ(ui->Texts(), QStringList{QString::fromUtf8(c.Message)});
        box->setText(before);
    }
    ui->Messages.clear();
    // Two faults checked in turn: first the employee is cleared, then it is restored while the
    // model is cleared. The messages collected over both calls show one per call, in that order.
    w.dbPPracownik->SetText(QString());
    EXPECT_FALSE(w.ValidateStep3());
    w.dbPPracownik->SetText(QStringLiteral("Admin"));
    w.dbModel->SetBoundText(QString());
    EXPECT_FALSE(w.ValidateStep3());
    EXPECT_EQ(ui->Texts(), QStringList({"Proszę wpisać dane pracownika przyjmującego !", "Proszę wybrać model samochodu!"}));
    w.dbModel->SetBoundText(QStringLiteral("1"));

    // A duplicate number with a template: replaced by the next one, the typed number quoted.
    w.txtNumer->setText(QStringLiteral("D'1"));
    ui->Messages.clear();
    EXPECT_FALSE(w.ValidateStep3());
    ASSERT_EQ(ui->Texts(), QStringList{QStringLiteral("Umowa (merwast) o numerze D'1 już istnieje. System wygenerował nowy "
                                                      "numer umowy (merwastu)!.\r\nSprawdź numer i powtórnie wybież [Zapisz]")});
    EXPECT_EQ(ui->Messages[0].Icon(), vbExclamation);
    EXPECT_EQ(w.txtNumer->text(), QStringLiteral("0009/") + year);
    ui->Messages.clear();
    EXPECT_TRUE(w.ValidateStep3());
    EXPECT_EQ(w.ModelID(), 1);

    // Without a template: the message and the focus on the number (on the contract page).
    MainModule::FirmaSzablonNumerowania.clear();
    w.SetStep(2, 0);
    w.txtNumer->setText(QStringLiteral("D'1"));
    w.txtCena->setFocus();
    EXPECT_FALSE(w.ValidateStep3());
    EXPECT_EQ(ui->Texts(), QStringList{"Umowa (merwast) o podanym numerze istnieje już w bazie danych. Wpisz unikalny "
                                       "numer umowy (merwastu)!"});
    EXPECT_EQ(w.focusWidget(), w.txtNumer);
    EXPECT_EQ(w.txtNumer->text(), QStringLiteral("D'1"));
}

// F12 on the last page is "&Zapisz": a contract the page's check refuses (no receiving employee)
// keeps the wizard on that page and stores nothing; completed, it is stored and the wizard closes.
TEST_F(IntakeWizard, F12StoresOnlyAContractThatPassesThePageCheck) {
    dlgKreator& w = Load();
    ToTheContractPage(w);
    ASSERT_EQ(w.CurrentStep(), 2);
    // With the employee's text cleared, the page check refuses the first F12.
    w.dbPPracownik->setEditText(QString());
    const auto count = [this](const char* table) {
        return Scalar(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(table)).toInt();
    };
    // Row counts taken before F12 show that the refused save adds nothing, and that the accepted
    // one adds one contract and one item.
    const int contracts = count("MERWASTY"), items = count("POZYCJE");
    ASSERT_TRUE(w.cmdNav[4]->isEnabled());
    ui->Messages.clear();
    w.Form_KeyUp(vbKeyF12, 0);
    EXPECT_EQ(ui->Texts(), QStringList{QStringLiteral("Proszę wpisać dane pracownika przyjmującego !")});
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.CurrentStep(), 2);
    // NumerMerwastu is still empty after the refusal; it is set only once a contract is stored.
    EXPECT_TRUE(w.NumerMerwastu.isEmpty());
    EXPECT_EQ(count("MERWASTY"), contracts);

    w.dbPPracownik->SetText(QStringLiteral("Admin"));
    ui->Messages.clear();
    w.Form_KeyUp(vbKeyF12, 0);
    EXPECT_EQ(ui->Texts(), QStringList{QStringLiteral("Operacja zapisu danych do bazy została zakończona pomyślnie")});
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.NumerMerwastu, QStringLiteral("F/12"));
    EXPECT_EQ(count("MERWASTY"), contracts + 1);
    EXPECT_EQ(count("POZYCJE"), items + 1);
}

// On the contract page, ready to be stored: F12 that chooses the car model in its pick list goes down
// there and comes up in the wizard, as a keyboard sends it; it stores nothing. F12 in the wizard does.
TEST_F(IntakeWizard, F12ThatChoosesInAPickListIsNotTheWizardsF12) {
    dlgKreator& w = Load();
    ToTheContractPage(w);
    ASSERT_EQ(w.CurrentStep(), 2);
    w.dbPPracownik->SetText(QStringLiteral("Admin"));
    const int contracts = Scalar(QStringLiteral("SELECT count(*) FROM MERWASTY")).toInt();
    ui->Messages.clear();
    testsupport::ActivateAgain(w);
    testsupport::ChooseByKeyInNextPickList(*ui, nullptr, Qt::Key_F12);
    QTest::mouseClick(w.cmdModel, Qt::LeftButton);
    ASSERT_TRUE(ui->DialogHandlers.empty());
    testsupport::ActivateAgain(w);
    // Only the release of the F12 that chose in the pick list reaches the wizard; it must store
    // nothing and show nothing.
    testsupport::KeyToFocus(QEvent::KeyRelease, Qt::Key_F12);
    EXPECT_TRUE(ui->Texts().isEmpty()) << ui->Texts().join(u'|').toStdString();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM MERWASTY")).toInt(), contracts);

    // A full press and release in the wizard stores the contract, with the model id chosen in the
    // pick list.
    testsupport::KeyToFocus(QEvent::KeyPress, Qt::Key_F12);
    testsupport::KeyToFocus(QEvent::KeyRelease, Qt::Key_F12);
    EXPECT_EQ(ui->Texts(), QStringList{QStringLiteral("Operacja zapisu danych do bazy została zakończona pomyślnie")});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM MERWASTY")).toInt(), contracts + 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT samochod_model_id FROM MERWASTY WHERE numer = 'F/12'")).toString(),
              w.dbModel->BoundText());
}

// A default employee the list lacks stays in the box, as typed, on every page.
TEST_F(IntakeWizard, ADefaultEmployeeTheListLacksIsKept) {
    // An employee name absent from the list is set before Load. It must still be in the box after
    // two Dalej clicks.
    MainModule::FirmaDomyslnyPracownik = QStringLiteral("Zenon Spoza");
    dlgKreator& w = Load();
    EXPECT_EQ(w.dbPPracownik->Text(), QStringLiteral("Zenon Spoza"));
    NewClient(w);
    w.cmdNav[3]->click();
    AddItem(w);
    w.cmdNav[3]->click();
    ASSERT_EQ(w.CurrentStep(), 2);
    EXPECT_EQ(w.dbPPracownik->Text(), QStringLiteral("Zenon Spoza"));
}

TEST_F(IntakeWizard, AnulujEscAndF4AskTheSameQuestion) {
    const QString question = QStringLiteral("Czy jesteś pewien, że chcesz zamknąć okno kreatora bez zapisu ?");
    dlgKreator& w = Load();
    w.txtNumer->setText(QStringLiteral("ABC"));
    // Three No answers are queued for the three ways of cancelling, namely the &Anuluj button, Esc
    // and F4. Each asks the same question, and none closes the wizard or clears the typed number.
    ui->MsgBoxAnswers = {vbNo, vbNo, vbNo};
    w.cmdNav[1]->click();
    QTest::keyClick(&w, Qt::Key_Escape);
    w.Form_KeyUp(vbKeyF4, 0);
    EXPECT_EQ(ui->Texts(), QStringList(3, question));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.txtNumer->text(), QStringLiteral("ABC"));
    ui->MsgBoxAnswers = {vbYes};
    w.cmdNav[1]->click();
    EXPECT_FALSE(w.isVisible());
    // Closing by Yes rejects the dialog and stores no contract number.
    EXPECT_EQ(w.result(), int(QDialog::Rejected));
    EXPECT_TRUE(w.NumerMerwastu.isEmpty());
}

TEST_F(IntakeWizard, TheClientPageOptionsAndKeys) {
    dlgKreator& w = Load();
    // F3 under the existing-client option changes nothing.
    w.txtNR->setText(QStringLiteral("K/77"));
    w.Form_KeyUp(vbKeyF3, 0);
    EXPECT_TRUE(w.txtNIP->text().isEmpty());

    // A cancelled pick switches to the new client with the focus in the identifier.
    ui->DialogHandlers.push_back([](QDialog&) { return int(QDialog::Rejected); });
    w.cmdKlient->click();
    EXPECT_TRUE(ui->DialogHandlers.empty());
    EXPECT_TRUE(w.optKlient[1]->isChecked());
    EXPECT_TRUE(w.fraKlientNowy->isEnabled());
    EXPECT_FALSE(w.cmdKlient->isEnabled());
    EXPECT_EQ(w.focusWidget(), w.txtNIP);
    EXPECT_EQ(w.KlientID(), 0);

    // F3 copies the number; F2 in the identifier opens the pick and keeps what was typed.
    QTest::keyClick(w.txtNIP, Qt::Key_F3);
    EXPECT_EQ(w.txtNIP->text(), QStringLiteral("K/77"));
    EXPECT_EQ(w.focusWidget(), w.txtNazwa);
    w.txtNazwa->setText(QStringLiteral("Typed"));
    bool picked = false;
    // The handler checks that F2 has switched back to the existing-client option before the list
    // shows. Cancelling the list must leave both typed fields as they were.
    ui->DialogHandlers.push_back([&](QDialog&) {
        picked = true;
        EXPECT_TRUE(w.optKlient[0]->isChecked());
        EXPECT_FALSE(w.fraKlientNowy->isEnabled());
        return int(QDialog::Rejected);
    });
    w.txtNIP->setFocus();
    QTest::keyClick(w.txtNIP, Qt::Key_F2);
    EXPECT_TRUE(picked);
    EXPECT_EQ(w.txtNIP->text(), QStringLiteral("K/77"));
    EXPECT_EQ(w.txtNazwa->text(), QStringLiteral("Typed"));
    // F2 with Shift, or on the new-client option, does nothing.
    w.txtNIP_KeyUp(vbKeyF2, vbShiftMask);
    w.optKlient_KeyUp(1, vbKeyF2, 0);
    EXPECT_TRUE(ui->DialogHandlers.empty());
}

TEST_F(IntakeWizard, AClientChosenInThePickListIsTheWizardsClient) {
    dlgKreator& w = Load();
    QString id, nip, nazwa;
    // The handler acts as the user. It checks how the client list is set up, presses F12 on its
    // table to choose the current row, and reads the chosen id, NIP and name before returning the
    // dialog's result.
    ui->DialogHandlers.push_back([&](QDialog& shown) {
        auto* picker = qobject_cast<dlgSlownik*>(&shown);
        EXPECT_NE(picker, nullptr);
        if (!picker)
            return 0;
        EXPECT_EQ(picker->DictName, QStringLiteral("Klienci"));
        EXPECT_EQ(picker->Query, QStringLiteral("SELECT * FROM KLIENCI ORDER BY NIP"));
        EXPECT_TRUE(picker->FilterOn);
        EXPECT_TRUE(picker->CRUDDisabled);
        shown.show();
        QTest::keyClick(&picker->jgSlowniki->Table(), Qt::Key_F12); // F12 chooses the current row
        id = picker->JanusSlowniki->BoundText;
        nip = picker->JanusSlowniki->Columns.Item(QStringLiteral("NIP")).toString();
        nazwa = picker->JanusSlowniki->Columns.Item(QStringLiteral("NAZWA")).toString();
        return shown.result();
    });
    w.cmdKlient->click();
    ASSERT_NE(id, QStringLiteral("-1"));
    // The wizard's client text is the NIP, " / " and the name, as in "5213001122 / Jan Kowalski",
    // and its client id is the chosen row's id.
    EXPECT_EQ(w.txtKlient->text(), nip + QStringLiteral(" / ") + nazwa);
    EXPECT_EQ(w.KlientID(), id.toInt());
    EXPECT_TRUE(w.optKlient[0]->isChecked());
}

TEST_F(IntakeWizard, TheClientFieldsKeepTheirLimitsAndColours) {
    dlgKreator& w = Load();
    // Maximum lengths of the new-client boxes. The required boxes carry the light-yellow 255, 255,
    // 225 background, and the read-only client box is grey 224, 224, 224.
    const std::pair<QLineEdit*, int> limits[] = {{w.txtNR, 20},       {w.txtNIP, 20},      {w.txtKod, 6},
                                                 {w.txtUlica, 255},   {w.txtMiasto, 255},  {w.txtTelefon1, 50},
                                                 {w.txtTelefon2, 50}, {w.txtFax, 50}};
    for (const auto& [box, limit] : limits)
        EXPECT_EQ(box->maxLength(), limit) << box->objectName().toStdString();
    for (QWidget* required : {static_cast<QWidget*>(w.txtNR), static_cast<QWidget*>(w.txtNIP),
                              static_cast<QWidget*>(w.txtNazwa)})
        EXPECT_TRUE(required->styleSheet().contains(QStringLiteral("255, 255, 225"))) << required->objectName().toStdString();
    EXPECT_TRUE(w.txtKlient->isReadOnly());
    EXPECT_TRUE(w.txtKlient->styleSheet().contains(QStringLiteral("224, 224, 224")));
    EXPECT_EQ(w.cmdKlient->toolTip(), QStringLiteral("Wybierz klienta"));
    EXPECT_EQ(w.cmdNumer->text(), QStringLiteral("<-  Przepisz numer (F3)"));
    const QString captions[] = {QStringLiteral("&Anuluj"), QStringLiteral("< &Cofnij"), QStringLiteral("&Dalej >"),
                                QStringLiteral("&Zapisz")};
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(w.cmdNav[i]->text(), captions[i - 1]);
    // The title bar has no close button.
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(IntakeWizard, AWizardOpenedOnALaterDayEndsTheProgram) {
    // A start date of yesterday makes ShowWizard refuse. It shows a critical message, records one
    // program end with 0, sets bExitNoPrompt, and loads neither the number nor the remark list.
    MainModule::dtStart = ProgramClock::Today().addDays(-1);
    dlgKreator& w = dlgKreator::Instance();
    w.ShowWizard(); // no dialog handler: the wizard must not be shown
    ASSERT_EQ(ui->Texts(), QStringList{"Zmieniono datę w trakcie uruchomienia programu. Uruchom program ponownie."});
    EXPECT_EQ(ui->Messages[0].Icon(), vbCritical);
    EXPECT_EQ(ui->EndedPrograms, QList<int>{0});
    EXPECT_TRUE(w.txtNumer->text().isEmpty());
    EXPECT_EQ(w.lstTypoweUwagi1->count(), 0);
    EXPECT_TRUE(MainModule::bExitNoPrompt);
}

} // namespace
