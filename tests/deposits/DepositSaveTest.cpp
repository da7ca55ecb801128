#include "DepositSaveFixture.h"

#include "frame/frmMain.h"
#include "frame/modActions.h"
#include "platform/forms/KeyCodes.h"
#include "platform/reports/QZVReports.h"
#include "support/Keyboard.h"
#include "support/RawSqlite.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <map>

using namespace forms;

namespace {

const QString Saved = QStringLiteral("Operacja zapisu danych do bazy została zakończona pomyślnie");

TEST_F(DepositSave, ANewClientWithTwoItems) {
    dlgKreator& w = Load();
    NewClient(w);
    w.txtNR->setText(QStringLiteral("K/77"));
    w.txtUlica->setText(QStringLiteral("Długa 1"));
    w.txtKod->setText(QStringLiteral("00-001"));
    w.txtMiasto->setText(QStringLiteral("Łódź"));
    w.txtTelefon1->setText(QStringLiteral("600 100 200"));
    w.txtNotatka->setPlainText(QStringLiteral("stały klient"));
    ToItems(w);
    AddItem(w, {1, "opona zimowa", "2,5", "11", "7,5", " felgi porysowane", "2019/2020"});
    AddItem(w, {2, "opona letnia", "4", "", "0", "", ""});
    ToContract(w);
    FillContract(w, QStringLiteral("N/1"));
    w.dbRejestracja->setEditText(QStringLiteral("wx 123"));
    w.dbMiejsceP->setEditText(QStringLiteral("Z-09"));
    w.txtCena->setText(QStringLiteral("12,50"));
    w.txtPUwagi->setPlainText(QStringLiteral(" bez zastrzeżeń"));
    w.chkKopiaUmowy->setChecked(true);
    w.chkDrukarka->setChecked(false);
    w.chkEtykieta->setChecked(true);
    w.dbDefEtykieta->SetBoundText(QStringLiteral("6"));
    ui->Messages.clear();
    w.cmdNav[4]->click();

    EXPECT_EQ(ui->Texts(), QStringList{Saved});
    EXPECT_EQ(ui->Messages.value(0).Style, vbInformation);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.NumerMerwastu, QStringLiteral("N/1"));
    EXPECT_EQ(w.NumerEtykiet, 6);
    EXPECT_EQ(w.BezposrednioDrukarka, 0);
    EXPECT_EQ(w.DwieKopieUmowy, 1);

    EXPECT_EQ(Row("SELECT NIP, nazwa, numer, adres_ulica, adres_kod, adres_miasto, telefon1, telefon2, fax, uwagi, "
                  "pracownik_id FROM KLIENCI WHERE NIP = '999-NOWY'"),
              QStringList({"999-NOWY", "Nowy Klient", "K/77", "Długa 1", "00-001", "Łódź", "600 100 200", "", "",
                           "stały klient", "1"}));
    const int client = Int("SELECT klient_id FROM KLIENCI WHERE NIP = '999-NOWY'");
    EXPECT_EQ(w.KlientID(), client);
    const QString today = ProgramClock::Today().toString(Qt::ISODate);
    EXPECT_EQ(Row("SELECT klient_id, wystawienie_data, numer, samochod_rejestracja, samochod_model_id, cena, "
                  "przyjecie_data, przyjecie_klient, przyjecie_pracownik, przyjecie_uwagi, miejsce_przechowywania, "
                  "odbior_data FROM MERWASTY WHERE numer = 'N/1'"),
              QStringList({QString::number(client), today + QStringLiteral("T00:00:00.000"), "N/1", "WX 123",
                           QString::number(w.ModelID()), "12.5", today + QStringLiteral("T00:00:00.000"), "Jan Nowak",
                           "Admin", " bez zastrzeżeń", "Z-09", ""}));
    const int contract = Int("SELECT merwast_id FROM MERWASTY WHERE numer = 'N/1'");
    EXPECT_EQ(w.merwastID, contract);
    EXPECT_EQ(Rows(QStringLiteral("SELECT typ_przedmiotu_id, ilosc, numer, stan_bieznika, uwagi, rok_produkcji FROM "
                                  "POZYCJE WHERE merwast_id = %1 ORDER BY pozycja_id")
                       .arg(contract)),
              QStringList({"1|2.5|11|7.5| felgi porysowane|2019", "2|4||0||"}));
}

TEST_F(DepositSave, AnExistingClientGetsNoNewClientRow) {
    dlgKreator& w = Load();
    const int clients = Int("SELECT count(*) FROM KLIENCI");
    UpToSave(w, false, {{3, "opona", "1", "", "", "", ""}}, QStringLiteral("N/2"));
    const int chosen = w.KlientID();
    ASSERT_GT(chosen, 0);
    w.cmdNav[4]->click();
    EXPECT_EQ(ui->Texts().value(0), Saved);
    EXPECT_EQ(Int("SELECT count(*) FROM KLIENCI"), clients);
    EXPECT_EQ(Int("SELECT klient_id FROM MERWASTY WHERE numer = 'N/2'"), chosen);
    EXPECT_EQ(Int("SELECT count(*) FROM POZYCJE WHERE merwast_id = (SELECT merwast_id FROM MERWASTY WHERE "
                    "numer = 'N/2')"),
              1);
}

// The price goes to the database as typed: a text that is no number fails the contract step with
// the layer's conversion error, and a corrected price then stores everything once.
// Text typed into the contract page's combos is stored as typed, the box left by Enter or by Tab:
// a registration not listed stays, nor is one that begins a listed one completed to it; the list
// gains no entry. The keys go as a keyboard sends them.
TEST_F(DepositSave, TextTypedIntoTheCombosIsStoredAsTyped) {
    struct Case {
        Qt::Key end;
        bool listedBeginning; // typed: a listed entry but its last character, else a text not listed
    };
    int n = 0;
    for (const Case& c : {Case{Qt::Key_Return, false}, Case{Qt::Key_Return, true}, Case{Qt::Key_Tab, false},
                          Case{Qt::Key_Tab, true}}) {
        SCOPED_TRACE(std::string(c.end == Qt::Key_Tab ? "Tab" : "Enter") + (c.listedBeginning ? ", begun" : ", new"));
        dlgKreator& w = Load();
        const QString number = QStringLiteral("T/%1").arg(++n);
        PickRow("klient_id", 1); // a client whose cars' registrations the list offers
        w.cmdKlient->click();
        ToItems(w);
        AddItem(w, {3, "opona", "1", "", "", "", ""});
        ToContract(w);
        FillContract(w, number);
        w.dbModel->SetBoundText(
            Scalar(QStringLiteral("SELECT samochod_model_id FROM MERWASTY WHERE klient_id = 1")).toString());
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        std::map<navigator::DBCombo*, QString> typed;
        for (navigator::DBCombo* combo : {w.dbRejestracja, w.dbMiejsceP, w.dbPPracownik}) {
            ASSERT_GT(combo->count(), 0) << combo->objectName().toStdString();
            const QString listed = combo->itemText(0);
            typed[combo] = c.listedBeginning ? listed.chopped(1) : QStringLiteral("EN 1");
            const int entries = combo->count();
            combo->setFocus(Qt::TabFocusReason);
            combo->lineEdit()->selectAll();
            testsupport::keyboard::Type(typed[combo]);
            testsupport::keyboard::Press(c.end);
            EXPECT_EQ(combo->count(), entries) << combo->objectName().toStdString();
        }
        ui->Messages.clear();
        w.cmdNav[4]->click();
        EXPECT_EQ(ui->Texts(), QStringList{Saved});
        EXPECT_EQ(Rows(QStringLiteral("SELECT samochod_rejestracja, miejsce_przechowywania, przyjecie_pracownik FROM "
                                      "MERWASTY WHERE numer = '%1'")
                           .arg(number))
                      .join(u';')
                      .toStdString(),
                  QStringList({typed[w.dbRejestracja].toUpper(), typed[w.dbMiejsceP], typed[w.dbPPracownik]})
                      .join(u'|')
                      .toStdString());
        dlgKreator::DropInstance();
    }
}

// "Zapisz" refuses a price that is no number at its box, naming it, with the focus left there and
// nothing stored, rather than failing the save with a conversion error that names no field.
// Corrected, the price is stored as a number.
TEST_F(DepositSave, APriceThatIsNoNumberStoresNothingUntilCorrected) {
    dlgKreator& w = Load();
    const QList<int> before = Counts();
    UpToSave(w, true, {{1, "opona", "1", "1", "", "", ""}, {1, "opona", "1", "2", "", "", ""}}, QStringLiteral("N/3"));
    for (const char* price : {"abc", "12,3,4", "12 zł", "1e999", "   "}) {
        SCOPED_TRACE(price);
        w.txtCena->setText(QString::fromUtf8(price));
        w.cmdNav[4]->setFocus();
        ui->Messages.clear();
        w.cmdNav[4]->click();
        ASSERT_EQ(ui->Texts(), QStringList{QStringLiteral("Cena musi być liczbą")});
        EXPECT_EQ(ui->Messages[0].Style, vbOKOnly);
        EXPECT_EQ(w.focusWidget(), w.txtCena);
        EXPECT_EQ(w.txtCena->text(), QString::fromUtf8(price));
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.CurrentStep(), 2);
        EXPECT_TRUE(w.NumerMerwastu.isEmpty());
        EXPECT_EQ(Counts(), before);
    }

    // Past the page's check, the save itself still refuses it, in its step's words.
    w.txtCena->setText(QStringLiteral("abc"));
    ui->Messages.clear();
    EXPECT_FALSE(w.SaveWizard());
    ASSERT_EQ(ui->Messages.size(), 1u);
    EXPECT_EQ(ui->Messages[0].Text.toStdString(),
              "Wystapił błąd przy zapisywaniu umowy (merwastu)  : Błąd konwersji typu danych.\r\n");
    EXPECT_EQ(ui->Messages[0].Style, vbExclamation);
    EXPECT_EQ(Counts(), before);

    w.txtCena->setText(QStringLiteral("12,50"));
    ui->Messages.clear();
    w.cmdNav[4]->click();
    EXPECT_EQ(ui->Texts(), QStringList{Saved});
    EXPECT_EQ(Counts(), (QList<int>{before[0] + 1, before[1] + 1, before[2] + 2}));
    EXPECT_EQ(RawText(database, QStringLiteral("SELECT numer || ' ' || typeof(cena) || ' ' || cena FROM MERWASTY "
                                               "ORDER BY merwast_id DESC LIMIT 1")),
              QStringLiteral("N/3 real 12.5"));
}

// The second item names an item type that does not exist: the relation refuses it, and the client,
// the contract and the first item written before it are rolled back.
TEST_F(DepositSave, AFailureInTheItemsStepLeavesNoRow) {
    dlgKreator& w = Load();
    const QList<int> before = Counts();
    UpToSave(w, true, {{1, "opona", "1", "1", "", "", ""}, {9999, "nie ma takiego", "1", "2", "", "", ""}},
                      QStringLiteral("N/4"));
    ASSERT_TRUE(w.ValidateStep3());
    ui->Messages.clear();
    EXPECT_FALSE(w.SaveWizard());
    ASSERT_EQ(ui->Messages.size(), 1u);
    EXPECT_TRUE(ui->Messages[0].Text.startsWith(QStringLiteral("Wystąpił błąd podczas zapisywania pozycji : ")))
        << ui->Messages[0].Text.toStdString();
    EXPECT_EQ(Counts(), before);
    EXPECT_EQ(MainModule::MDIMain->XNavi->Workspace()->TransactionLevel(), 0);
}

// Another workstation stores the contract's number, or the new client's, between this one's checks
// and its save: the save stores nothing and refuses the number in the checks' words. With a template
// the next free contract number replaces the taken one; a taken client number is chosen again on the
// client page. The second "&Zapisz" then stores everything once.
TEST_F(DepositSave, ANumberStoredElsewhereBetweenTheCheckAndTheSaveIsRefusedInTheChecksWords) {
    const struct {
        const char* name;
        const char* contractTemplate;
        const char* number;     // typed; empty: the template's
        bool newClient;
        const char* elsewhere;  // %1 the contract number, %2 the client number as proposed
        const char* told;       // %1 the contract number as typed
        const char* after;      // the number box then; empty: unchanged
        int page;
        QLineEdit* dlgKreator::*focus;  // none: left where it was
    } cases[] = {
        {"contract, no template", "", "n/5", false, "INSERT INTO MERWASTY (klient_id, numer) VALUES (1, 'N/5')",
         "Umowa (merwast) o podanym numerze istnieje już w bazie danych. Wpisz unikalny numer umowy (merwastu)!",
         "", 2, &dlgKreator::txtNumer},
        {"contract, template", "T/NNN", "", false,
         "INSERT INTO MERWASTY (klient_id, numer, wystawienie_data) VALUES (1, '%1', Now())",
         "Umowa (merwast) o numerze %1 już istnieje. System wygenerował nowy numer umowy (merwastu)!.\r\n"
         "Sprawdź numer i powtórnie wybież [Zapisz]",
         "T/002", 2, nullptr},
        {"contract, template without a counter", "STAŁY", "", false,
         "INSERT INTO MERWASTY (klient_id, numer, wystawienie_data) VALUES (1, '%1', Now())",
         "Umowa (merwast) o numerze %1 już istnieje. Szablon numerowania daje zawsze ten sam numer. Wpisz unikalny "
         "numer umowy (merwastu)!",
         "", 2, &dlgKreator::txtNumer},
        {"new client's number", "", "N/11", true,
         "INSERT INTO KLIENCI (numer, NIP, nazwa) VALUES ('%2', 'INNY', 'Inny')",
         "Nie wprowadzono zmian gdyż doprowadziłoby to do powtórzenia wartości w polu 'Numer klienta'. Zmień dane w "
         "polu zawierającym powtarzające się dane",
         "", 0, &dlgKreator::txtNR},
    };
    MainModule::FirmaSzablonNumerowaniaK = QStringLiteral("NNNNN");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainModule::FirmaSzablonNumerowania = QString::fromUtf8(c.contractTemplate);
        dlgKreator::DropInstance();
        dlgKreator& w = Load();
        const QString number = *c.number ? QString::fromUtf8(c.number) : w.txtNumer->text();
        const QString client = w.txtNR->text();
        ASSERT_FALSE(number.isEmpty());
        ASSERT_FALSE(client.isEmpty());
        UpToSave(w, c.newClient, {{1, "opona", "1", "", "", "", ""}}, number);
        ASSERT_TRUE(w.ValidateStep3());
        Elsewhere(QString::fromUtf8(c.elsewhere)
                      .replace(QStringLiteral("%1"), number)
                      .replace(QStringLiteral("%2"), client));
        const QList<int> stored = Counts();
        ui->Messages.clear();
        EXPECT_FALSE(w.SaveWizard());
        EXPECT_EQ(ui->Texts(), QStringList{QString::fromUtf8(c.told).replace(QStringLiteral("%1"), number)});
        EXPECT_EQ(ui->Messages.value(0).Style, vbExclamation);
        EXPECT_EQ(Counts(), stored);
        EXPECT_EQ(MainModule::MDIMain->XNavi->Workspace()->TransactionLevel(), 0);
        EXPECT_EQ(w.txtNumer->text(), *c.after ? QString::fromUtf8(c.after) : number);
        EXPECT_EQ(w.CurrentStep(), c.page);
        if (c.focus) {
            EXPECT_EQ(w.focusWidget(), w.*c.focus);
        }

        // Corrected where the employee was left, and saved again by "&Zapisz".
        if (c.page == 0) {
            w.txtNR->setText(client + QStringLiteral("/2"));
            ToItems(w);
            ToContract(w);
        } else if (!*c.after) {
            w.txtNumer->setText(number + QStringLiteral("/2"));
        }
        ui->Messages.clear();
        w.cmdNav[4]->click();
        EXPECT_EQ(ui->Texts(), QStringList{Saved});
        EXPECT_EQ(Counts(), (QList<int>{stored[0] + (c.newClient ? 1 : 0), stored[1] + 1, stored[2] + 1}));
        EXPECT_EQ(Int("SELECT count(*) FROM MERWASTY WHERE merwast_id = (SELECT MAX(merwast_id) FROM MERWASTY) AND "
                      "klient_id = (SELECT MAX(klient_id) FROM KLIENCI)"),
                  c.newClient ? 1 : 0);
    }
}

int PdfPages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return static_cast<int>(QString::fromLatin1(file.readAll()).count(page));
}

// From the deposit list (F7): the wizard saves, then the contract twice and the labels on the
// label printer, in this order; a cancelled wizard prints nothing.
TEST_F(DepositSave, TheDepositListPrintsAfterASavedWizardOnly) {
    QList<ReportMethodCall> calls;
    modActions::frmMainRef()->QZVReports1().SetRecorder([&](const ReportMethodCall& call) { calls << call; });
    SaveByF7({{1, "opona", "1", "", "", "", ""}}, QStringLiteral("N/6"), {true, true, 6});
    ASSERT_TRUE(ui->DialogHandlers.empty());
    ASSERT_EQ(calls.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(calls[i].Label, i == 2);
        EXPECT_EQ(calls[i].ArgumentCount, i == 2 ? 9 : 8);
        EXPECT_EQ(calls[i].Report, 1);
        EXPECT_EQ(calls[i].Selection, QStringLiteral("N/6"));
        EXPECT_EQ(calls[i].Printout, i == 2 ? 6 : 1);
        EXPECT_EQ(calls[i].ToPrinter, 1);
        EXPECT_EQ(calls[i].PrinterName, i == 2 ? QStringLiteral("DrukarkaEtykiet") : QString());
    }

    calls.clear();
    ui->MsgBoxAnswers = {vbYes};
    ui->DialogHandlers.push_back([&](QDialog& shown) {
        auto& w = static_cast<dlgKreator&>(shown);
        w.show();
        w.cmdNav[1]->click();
        return shown.result();
    });
    KeyUp(vbKeyF7);
    ASSERT_TRUE(ui->DialogHandlers.empty());
    EXPECT_TRUE(calls.isEmpty());
}

// The layout files the build made put beside the program, but for the one named.
void CopyLayouts(const QString& program, const QString& except = QString()) {
    const QDir layouts(qEnvironmentVariable("VELMORA_TEST_BIN") + QStringLiteral("/raporty"));
    ASSERT_FALSE(layouts.isEmpty()) << "VELMORA_TEST_BIN names the build folder";
    QDir().mkpath(program + QStringLiteral("/raporty"));
    for (const QString& name : layouts.entryList({QStringLiteral("*.rpt")}, QDir::Files))
        if (name != except) {
            ASSERT_TRUE(QFile::copy(layouts.filePath(name), program + QStringLiteral("/raporty/") + name));
        }
}

// With a PDF folder, the saved deposit's contract is one page and its five labels four to a page.
TEST_F(DepositSave, ASavedDepositPrintsToPdf) {
    ASSERT_NO_FATAL_FAILURE(CopyLayouts(program));
    QTemporaryDir pdfs;
    modActions::frmMainRef()->QZVReports1().SetPdfFolder(pdfs.path());
    const Item tyre{1, "opona zimowa Dębica", "1", "", "6,5", "", "2022"};
    SaveByF7({tyre, tyre, tyre, tyre, tyre}, QStringLiteral("ZAŻÓŁĆ/7"), {false, false, 6});
    EXPECT_EQ(ui->Texts(), QStringList{Saved});
    const QFileInfoList files = QDir(pdfs.path()).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
    ASSERT_EQ(files.size(), 2);
    QList<int> pages;
    for (const QFileInfo& file : files)
        pages << PdfPages(file.filePath());
    std::sort(pages.begin(), pages.end());
    EXPECT_EQ(pages, QList<int>({1, 2}));
}

// The printout after the wizard fails, for the contract or only for its labels: the contract is
// stored, and the list, read again whatever the printout did, shows it as its current row, with the
// rows and sums that F5 would read.
TEST_F(DepositSave, AContractWhosePrintoutFailsIsListedAndCurrent) {
    const struct {
        const char* name;
        bool layouts;         // the layout files are beside the program
        const char* missing;  // but for this one
        const char* number;
    } cases[] = {
        {"no layout files", false, "r001001.rpt", "N/8"},
        {"the labels' layout file missing", true, "r001006.rpt", "N/9"},
    };
    QTemporaryDir pdfs;
    modActions::frmMainRef()->QZVReports1().SetPdfFolder(pdfs.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(program + QStringLiteral("/raporty")).removeRecursively();
        if (c.layouts) {
            ASSERT_NO_FATAL_FAILURE(CopyLayouts(program, QString::fromLatin1(c.missing)));
        }
        const QString number = QString::fromLatin1(c.number);
        ui->Messages.clear();
        SaveByF7({{1, "opona", "4", "", "", "", ""}}, number, {false, false, 6});
        ASSERT_TRUE(ui->DialogHandlers.empty());
        ASSERT_EQ(ui->Texts().size(), 2) << ui->Texts().join(u'|').toStdString();
        EXPECT_EQ(ui->Texts()[0], Saved);
        EXPECT_TRUE(ui->Texts()[1].startsWith(QStringLiteral("Nie znaleziono pliku układu wydruku")) &&
                    ui->Texts()[1].endsWith(QString::fromLatin1(c.missing)))
            << ui->Texts()[1].toStdString();
        const QVariant stored =
            Scalar(QStringLiteral("SELECT merwast_id FROM MERWASTY WHERE numer = '%1'").arg(number));
        ASSERT_FALSE(stored.isNull());
        EXPECT_EQ(list->Janus()->Value(QStringLiteral("merwast_id")).toInt(), stored.toInt());
        const auto rowsAndSums = [&] {
            return (QStringList{QString::number(grid->RowCount()), list->txtSuma[1]->text(), list->txtSuma[2]->text()})
                .join(u'|')
                .toStdString();
        };
        const std::string shown = rowsAndSums();
        KeyUp(vbKeyF5);
        EXPECT_EQ(shown, rowsAndSums());
    }
}

} // namespace
