// A season at the workshop, step by step on one installation; the steps run in their order.
#include "SeasonSteps.h"

#include "calendar/dlgTermin.h"
#include "calendar/frmTerminy.h"
#include "deposits/dlgItem.h"
#include "deposits/dlgItem2.h"
#include "deposits/dlgKreator.h"
#include "platform/navigator/DBCombo.h"
#include "dialogs/dlgImport.h"
#include "dialogs/dlgSlownik.h"
#include "grid/CFields.h"
#include "platform/forms/Ui.h"
#include "support/XlsxReader.h"
#include "views/dlgExport.h"
#include "views/dlgExportCodePage.h"
#include "views/dlgJanusColumns.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

using namespace season;

// The administrator of the fresh installation sets the company up and adds the two employees.
TEST_F(Workshop, Step01_TheAdministratorSetsUpTheCompanyAndTheStaff) {
    // Start and LogOn are wrapped in ASSERT so that a failed start or logon ends the step at once;
    // the messages the program showed are printed with the failure.
    ASSERT_TRUE(Start());
    ASSERT_TRUE(LogOn(QStringLiteral("Administrator"), AdminPassword)) << Messages(*ui);
    // The administrator's logon must bring up the fraAdmin panel. Step 6 checks the reverse for
    // the warehouse man.
    EXPECT_TRUE(Shown("fraAdmin"));
    // Step 11 calls the same helper on the upgraded database, so any change to it affects both
    // steps.
    SetUpCompanyAndStaff();
}

// Item types come from a supplier's file; its two bad lines are reported and skipped.
TEST_F(Workshop, Step02_ItemTypesAreImportedAndTheBadLinesReported) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(LogOn(QStringLiteral("Administrator"), AdminPassword)) << Messages(*ui);
    // The supplier's file is written into the installation folder, and the import dialog is
    // pointed at that path.
    const QString file = installation + QStringLiteral("/typy.csv");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("opona zimowa;205/55 R16;D\xEA" "bica;Frigo HP2;Volkswagen Golf;rocznik 2023;\r\n"
                  "opona zimowa;205/55 R16;Nokian;WR D4;Volkswagen Golf;bie\xBFnik kierunkowy;\r\n"
                  "opona letnia;205/55 R16;Michelin;Primacy 4\r\n"
                  "opona letnia;205/55 R16;Goodyear;EfficientGrip;Volkswagen Golf;cichsza;\r\n"
                  "felga;16;Borbet;CA;Volkswagen Golf;;x;y\r\n"
                  "ko\xB3o kompletne;205/55 R16;Continental;WinterContact;Volkswagen Golf;felga stalowa;\r\n");
    }
    const int before = Count(QStringLiteral("SELECT COUNT(*) FROM TYPY_PRZEDMIOTOW"));
    QStringList statuses;
    // The handler is queued before the menu is triggered. It answers the import dialog in place of
    // a user and returns the value the dialog's exec would give.
    ui->DialogHandlers.push_back([&](QDialog& d) {
        auto& dialog = static_cast<dlgImport&>(d);
        EXPECT_EQ(dialog.objectName(), QStringLiteral("dlgImport"));
        dialog.findChild<QLineEdit*>(QStringLiteral("txtFile"))->setText(file);
        // With the header option off, the first line of the file is read as data, not as column
        // names.
        dialog.findChild<QCheckBox*>(QStringLiteral("chkNaglowek"))->setChecked(false);
        dialog.findChild<QPushButton*>(QStringLiteral("cmdPobierz"))->click();
        dialog.findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
        ui->MsgBoxAnswers.push_back(forms::vbYes);
        dialog.findChild<QPushButton*>(QStringLiteral("cmdZatwierdz"))->click();
        // The import grid's rows are numbered from 1 to Count. The status field of each row is
        // collected in file order, so it can be compared with the lines of the file.
        for (int i = 1; i <= dialog.ClassJanus()->Rows.Count(); ++i)
            for (const CFieldPtr& f : dialog.ClassJanus()->Rows.Item(i)->Fields)
                if (f->Name == QLatin1String("status"))
                    statuses << f->Value.toString();
        dialog.findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
        // Rejected is returned because the handler has already closed the dialog with cmdExit.
        return int(QDialog::Rejected);
    });
    // The fourth action of the administration menu opens the import dialog.
    window->mnuAdministracja[3]->trigger();
    // An empty handler queue proves that the dialog really opened and consumed the handler queued
    // above.
    EXPECT_TRUE(ui->DialogHandlers.empty());
    const QString ok = QStringLiteral("#ZAPIS POPRAWNY"), skipped = QStringLiteral("#POMINIĘTY");
    // The statuses follow the file's lines in order: the short third line and the long fifth line
    // are skipped, and the other four are written.
    EXPECT_EQ(statuses, (QStringList{ok, ok, skipped, ok, skipped, ok}));
    ASSERT_GE(ui->Messages.size(), 2);
    EXPECT_TRUE(ui->Texts().contains(QStringLiteral("Czy jesteś pewien, że chcesz zatwierdzić wprowadzenie nowych danych?")))
        << Messages(*ui);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TYPY_PRZEDMIOTOW")), before + 4);
    // Ordering by the type id gives insertion order. The producers and remarks must match the four
    // good lines, with their Polish letters intact.
    EXPECT_EQ(Rows(QStringLiteral("SELECT producent, uwagi FROM TYPY_PRZEDMIOTOW WHERE rozmiar = '205/55 R16' "
                                  "ORDER BY typ_przedmiotu_id")),
              (QStringList{QStringLiteral("Dębica|rocznik 2023"), QStringLiteral("Nokian|bieżnik kierunkowy"),
                           QStringLiteral("Goodyear|cichsza"), QStringLiteral("Continental|felga stalowa")}));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TYPY_PRZEDMIOTOW WHERE producent IN ('Michelin', 'Borbet')")), 0);
    // The 'koło kompletne' line comes through once, so the last line of the file is imported as
    // well.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TYPY_PRZEDMIOTOW WHERE typ = 'koło kompletne'")), 1);
}



// Other clients' deposits the workshop already keeps (rows put in directly: they only surround the
// season's own deposit).
TEST_F(Workshop, Step03_TheWorkshopAlreadyKeepsOtherDeposits) {
    // These clients and deposits only surround the season's own deposit. They are written with SQL
    // so that no dialog runs.
    const struct {
        const char* numer;
        const char* nazwa;
        const char* rejestracja;
        const char* miejsce;
    } others[] = {{"K/00001", "Wiśniewska Anna", "KR 1111A", "A-01"}, {"K/00002", "Nowak Piotr", "WX 4821X", "A-02"}};
    // The counter numbers both the contracts and the client rows: 1 gives client K/00001 and
    // contract 0001/<current year>.
    int number = 0;
    for (const auto& o : others) {
        ++number;
        // Date() is the database's own date function, so the row gets the database's current date.
        Sql(QStringLiteral("INSERT INTO KLIENCI (numer, NIP, nazwa, data) VALUES ('%1', '', '%2', Date())")
                .arg(QString::fromUtf8(o.numer), QString::fromUtf8(o.nazwa)));
        // MAX(klient_id) picks the client inserted just above. The arg with width 4 and fill '0'
        // pads the counter, so 1 becomes "0001".
        Sql(QStringLiteral("INSERT INTO MERWASTY (klient_id, numer, wystawienie_data, przyjecie_data, samochod_rejestracja, "
                           "cena, przyjecie_klient, przyjecie_pracownik, miejsce_przechowywania) SELECT MAX(klient_id), "
                           "'%1/%2', Date(), Date(), '%3', 149.5, '%4', 'Administrator', '%5' FROM KLIENCI")
                .arg(number, 4, 10, QLatin1Char('0'))
                .arg(QDate::currentDate().year())
                .arg(QString::fromUtf8(o.rejestracja), QString::fromUtf8(o.nazwa), QString::fromUtf8(o.miejsce)));
        // Each deposit gets four items numbered 1 to 4, all of the type with the smallest id.
        for (int item = 1; item <= 4; ++item)
            Sql(QStringLiteral("INSERT INTO POZYCJE (merwast_id, typ_przedmiotu_id, ilosc, numer, uwagi) SELECT "
                               "MAX(merwast_id), (SELECT MIN(typ_przedmiotu_id) FROM TYPY_PRZEDMIOTOW), 1, '%1', '' "
                               "FROM MERWASTY")
                    .arg(item));
    }
    // Exactly two deposits means the table held none before this step.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM MERWASTY")), 2);
}

// "Przyjmujący" takes the season's client's winter set in with the intake wizard: a new client, four
// items with a typical remark, a car model added in the pick list; the contract gets its number by
// the template, and the contract and the labels become PDF files.
TEST_F(Workshop, Step04_TheClientLeavesTheWinterSet) {
    // Przyjmujący logs on for the intake, not the administrator.
    ASSERT_TRUE(Start());
    ASSERT_TRUE(LogOn(Przyjmujacy, PrzyjmujacyPassword)) << Messages(*ui);
    // Steps 1 to 3 leave clients K/00001 and K/00002 and contracts 0001 and 0002 of this year. The
    // new client is therefore expected as K/00003 and the contract as 0003/<year>.
    TakeWinterSetIn(QStringLiteral("Nokian"), QStringLiteral("K/00003"),
                    QStringLiteral("0003/%1").arg(QDate::currentDate().year()));
}

// The deposit is found by a criterion on the client and one on the registration; a saved view
// without two columns is the list's default and comes back after a restart.
TEST_F(Workshop, Step05_TheDepositIsFoundAndTheSavedViewComesBack) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(LogOn(Przyjmujacy, PrzyjmujacyPassword)) << Messages(*ui);
    // The two partial texts are one criterion on the client and one on the registration. The 3
    // equals the deposit count at this point: two from step 3 plus the season's own.
    FindDeposit(QStringLiteral("Wiśniew"), QStringLiteral("4821"), Klient, Rejestracja, 3);
    // An ASSERT that fails inside a helper only returns from the helper, so the step has to check
    // for the fatal failure itself before it goes on.
    if (HasFatalFailure())
        return;
    // The list form opened by FindDeposit is taken from modActions rather than created here.
    frmLista* list = modActions::frmListaRef().Get();
    gridex::GridEX& grid = *list->jgLista;

    // A double click shows the contract in the intake-edit dialog; its labels are printed again.
    const QString number = Scalar(QStringLiteral("SELECT numer") + DepositWhere()).toString();
    // The PDF files are counted before the reprint, so exactly one new file can be checked
    // afterwards.
    const int files = QDir(PdfFolder()).entryList(QDir::Files).size();
    ui->DialogHandlers.push_back([&](QDialog& d) {
        auto& dialog = static_cast<dlgItem&>(d);
        dialog.show();
        EXPECT_EQ(dialog.txtNumer->text(), number);
        EXPECT_EQ(dialog.txtSamRejestracja->text(), Rejestracja);
        // B-07 is the storage place given in step 4's intake.
        EXPECT_EQ(dialog.txtMiejsceP->text(), QStringLiteral("B-07"));
        EXPECT_EQ(dialog.jgPozycje->RowCount(), 4);
        // Reprinting the labels writes one more PDF; the contract itself is not printed here.
        dialog.cmdWydrukEt->click();
        dialog.cmdClose->click();
        return int(QDialog::Rejected);
    });
    // The double click acts on the current row, the deposit FindDeposit left selected, and opens
    // the intake-edit dialog.
    list->jgLista_DblClick();
    EXPECT_TRUE(ui->DialogHandlers.empty());
    // Two label files are expected: the one from step 4's intake and the one just reprinted.
    const QStringList labels = QDir(PdfFolder()).entryList({QStringLiteral("etykieta*")}, QDir::Files);
    EXPECT_EQ(QDir(PdfFolder()).entryList(QDir::Files).size(), files + 1);
    EXPECT_EQ(labels.size(), 2);
    EXPECT_TRUE(ui->Messages.isEmpty()) << Messages(*ui);

    // The columns dialog saves the view under a name and makes it the list's default.
    ui->InputAnswers = {QStringLiteral("Bez telefonów")};
    ui->DialogHandlers.push_back([&](QDialog& d) {
        auto& dialog = static_cast<dlgJanusColumns&>(d);
        EXPECT_EQ(dialog.objectName(), QStringLiteral("dlgJanusColumns"));
        auto& preview = *dialog.findChild<gridex::GridEX*>(QStringLiteral("jgPreview"));
        // The columns are hidden in the dialog's preview grid. The list's own grid only changes
        // once OK is clicked.
        preview.Columns().Item(QStringLiteral("telefon1")).SetVisible(false);
        preview.Columns().Item(QStringLiteral("telefon2")).SetVisible(false);
        dialog.findChild<QPushButton*>(QStringLiteral("cmdSaveAs"))->click();
        dialog.findChild<QPushButton*>(QStringLiteral("cmdDefault"))->click();
        dialog.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        // The dialog's own result is returned, so the acceptance made by OKButton reaches the
        // caller.
        return dialog.result();
    });
    // The customize button of the list's toolbar opens the columns dialog.
    list->Janus()->ToolbarButton(QStringLiteral("customize"))->trigger();
    EXPECT_TRUE(ui->DialogHandlers.empty());
    EXPECT_FALSE(grid.Columns().Item(QStringLiteral("telefon1")).Visible());
    // Saved views belong to the program's one account, whoever of the staff logged on.
    const int me = MainModule::JanusUserId;
    EXPECT_EQ(ui->Texts(), QStringList{QStringLiteral("Podaj nazwę widoku")});
    ui->Messages.clear();
    // The view is stored under the form and grid name, so it is found again for this one list.
    EXPECT_EQ(Rows(QStringLiteral("SELECT widok_nazwa, janus_nazwa FROM JANUS_WIDOKI WHERE user_id = %1").arg(me)),
              QStringList{QStringLiteral("Bez telefonów|frmLista.jgLista")});
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM JANUS_WIDOKI_DOMYSLNE INNER JOIN JANUS_WIDOKI ON "
                                   "JANUS_WIDOKI.janus_widok_id = JANUS_WIDOKI_DOMYSLNE.janus_widok_id WHERE "
                                   "JANUS_WIDOKI_DOMYSLNE.user_id = %1 AND widok_nazwa = 'Bez telefonów'")
                        .arg(me)),
              1);

    // After the restart the list must take its default view from the database, not from the memory
    // of the first run.
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(LogOn(Przyjmujacy, PrzyjmujacyPassword)) << Messages(*ui);
    // The third action of the deposits menu opens the list again.
    window->mnuMerwasty[2]->trigger();
    list = modActions::frmListaRef().Get();
    ASSERT_TRUE(list);
    for (const char* hidden : {"telefon1", "telefon2"})
        EXPECT_FALSE(list->jgLista->Columns().Item(QString::fromLatin1(hidden)).Visible()) << hidden;
    for (const char* shown : {"klient", "samochod_rejestracja", "numer"})
        EXPECT_TRUE(list->jgLista->Columns().Item(QString::fromLatin1(shown)).Visible()) << shown;
    // Three rows: two deposits from step 3 and the season's own.
    EXPECT_EQ(Column(*list->jgLista, "klient").size(), 3);
    EXPECT_TRUE(ui->Messages.isEmpty()) << Messages(*ui);
}

// "Magazynier" reaches the warehouse list only; the list's own tools stay open to him, and he
// moves the season's deposit to another storage place.
TEST_F(Workshop, Step06_TheWarehouseManMovesTheDepositAndReachesNothingElse) {
    // The warehouse man logs on with his own rights. From here on, every check confirms what he
    // cannot reach.
    ASSERT_TRUE(Start());
    ASSERT_TRUE(LogOn(Magazynier, MagazynierPassword)) << Messages(*ui);
    EXPECT_TRUE(Shown("fraMagazyn"));
    EXPECT_FALSE(Shown("fraObsluga"));
    EXPECT_FALSE(Shown("fraAdmin"));
    // The administration and deposit menus are hidden as a whole, not just greyed out.
    EXPECT_FALSE(window->mnuAdministracjaMain->menuAction()->isVisible());
    EXPECT_FALSE(window->mnuMerwastyMain->menuAction()->isVisible());
    EXPECT_TRUE(window->mnuMagazynMain->menuAction()->isVisible());

    // The class name of every dialog that opens is recorded here; none are expected.
    QStringList dialogs;
    // Each handler queued by the lambda records one dialog and rejects it, so a dialog that opens
    // does not stall the test.
    const auto recordDialogs = [&](int count) {
        for (int i = 0; i < count; ++i)
            ui->DialogHandlers.push_back([&](QDialog& dialog) {
                dialogs << QString::fromLatin1(dialog.metaObject()->className());
                return int(QDialog::Rejected);
            });
    };
    recordDialogs(8);
    // Each of the seven Ctrl shortcuts must do nothing for this user.
    for (Qt::Key key : {Qt::Key_K, Qt::Key_D, Qt::Key_L, Qt::Key_R, Qt::Key_U, Qt::Key_S, Qt::Key_A})
        QTest::keyClick(window.get(), key, Qt::ControlModifier);
    // Every action of both hidden menus is triggered directly, so the rights are checked in the
    // actions themselves and not only in the menus' visibility.
    for (QAction* item : window->mnuAdministracja + window->mnuMerwasty)
        item->trigger();
    // These are the buttons of the other panels; each click must open nothing.
    for (const char* button : {"cmdSerwis", "cmdPracownicy", "cmdSlowniki", "cmdImport", "cmdKopia", "cmdKlient",
                               "cmdLista", "cmdReports", "cmdTerminy", "cmdPrzedmioty", "cmdZabezpiecz"})
        Child<QPushButton>(button)->click();
    // The event queue is run so that any window or dialog a click would open in a later event
    // shows up before the checks.
    QCoreApplication::processEvents();
    EXPECT_TRUE(OpenWindows().isEmpty()) << OpenWindows().join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(ui->StartedProcesses.isEmpty());
    EXPECT_TRUE(ui->Messages.isEmpty()) << Messages(*ui);
    // Unused spares are dropped so they do not answer the dialogs opened later in this step.
    ui->DialogHandlers.clear();

    // The warehouse panel's list button is the one way in that he has.
    Child<QPushButton>("cmdLista2")->click();
    EXPECT_EQ(OpenWindows(), QStringList{QStringLiteral("frmLista")});
    frmLista* list = modActions::frmListaRef().Get();
    ASSERT_TRUE(list);
    // The list runs with limited rights, and the four toolbar tools below are disabled under it.
    EXPECT_TRUE(list->OgraniczoneUprawnienia);
    CJanus& janus = *list->Janus();
    for (const char* key : {"new", "new2", "odbior", "del"})
        EXPECT_FALSE(janus.ToolbarButton(QString::fromLatin1(key))->isEnabled()) << key;
    // Preview, export and columns stay, and so does the help.
    recordDialogs(3);
    for (const char* key : {"print", "export", "customize"}) {
        QAction* tool = janus.ToolbarButton(QString::fromLatin1(key));
        ASSERT_TRUE(tool) << key;
        EXPECT_TRUE(tool->isEnabled()) << key;
        tool->trigger();
    }
    EXPECT_EQ(dialogs, (QStringList{QStringLiteral("dlgPrint"), QStringLiteral("dlgExport"), QStringLiteral("dlgJanusColumns")}));
    // F1 on the list opens its help document; one opened document is expected.
    QTest::keyClick(list, Qt::Key_F1);
    EXPECT_EQ(ui->OpenedDocuments.size(), 1);
    EXPECT_TRUE(ui->OpenedDocuments.value(0).endsWith(QStringLiteral("/merwast.pdf")));

    // The storage place is all he changes.
    const int id = Scalar(QStringLiteral("SELECT merwast_id") + DepositWhere()).toInt();
    // SetRow makes a row current, and Janus Value reads that current row. The loop stops on the
    // season's deposit.
    gridex::GridEX& grid = *list->jgLista;
    for (int row = 1; row <= grid.RowCount(); ++row) {
        grid.SetRow(row);
        if (janus.Value(QStringLiteral("merwast_id")).toInt() == id)
            break;
    }
    // If no row matched, the loop ends on the last row; this check catches that case.
    ASSERT_EQ(janus.Value(QStringLiteral("merwast_id")).toInt(), id);
    // The other deposits' places are taken before the edit, to prove that only one row changes.
    const QStringList others = Rows(QStringLiteral("SELECT miejsce_przechowywania FROM MERWASTY WHERE merwast_id <> %1 "
                                                   "ORDER BY merwast_id").arg(id));
    // The edit tool asks for the new place with an input prompt; this answer is used.
    ui->InputAnswers = {QStringLiteral("Regał C / 12")};
    // Messages are cleared so that Texts holds only the prompt and the confirmation of this edit.
    ui->Messages.clear();
    janus.ToolbarButton(QStringLiteral("edit"))->trigger();
    EXPECT_EQ(ui->Texts(), (QStringList{QStringLiteral("Podaj nowe miejsce przechowywania dla merwastu: ") +
                                            Scalar(QStringLiteral("SELECT numer") + DepositWhere()).toString(),
                                        QStringLiteral("Dane poprawnie zaktualizowane!")}));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT miejsce_przechowywania") + DepositWhere()).toString(),
              QStringLiteral("Regał C / 12"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT miejsce_przechowywania FROM MERWASTY WHERE merwast_id <> %1 ORDER BY merwast_id")
                       .arg(id)),
              others);
    // The new place must also show in the grid, so the list is reloaded after the update.
    EXPECT_EQ(Column(grid, "miejsce_przechowywania").contains(QStringLiteral("Regał C / 12")), true);
}

// The client books the change of tyres for tomorrow's first free slot of the station; the slot is
// no longer offered.
TEST_F(Workshop, Step07_AnAppointmentIsBookedInAFreeSlot) {
    const QDate tomorrow = QDate::currentDate().addDays(1);
    // The program's clock is set to 7:30 on the next day, before the 08:00 slot this step books.
    SetClock(QDateTime(tomorrow, QTime(7, 30)));
    ASSERT_TRUE(Start());
    ASSERT_TRUE(LogOn(Przyjmujacy, PrzyjmujacyPassword)) << Messages(*ui);
    window->mnuMerwasty[1]->trigger();
    frmTerminy* calendar = modActions::frmTerminyRef().Get();
    ASSERT_TRUE(calendar);
    EXPECT_EQ(ActiveWindow(), calendar);
    // Free slots show this marker in their remark column.
    const QString free = QStringLiteral("### wolny ###");
    // The lambda tells whether the calendar still offers a free slot at the given hour.
    const auto offered = [&](const QString& hour) { return ChooseAppointment(*calendar, free, hour); };
    EXPECT_TRUE(offered(QStringLiteral("08:00")));

    // cmdWolny moves to a free slot; the check below confirms that the current row is one.
    calendar->cmdWolny->click();
    EXPECT_EQ(calendar->Janus->Value(QStringLiteral("uwagi")).toString(), free);
    // The client and deposit ids are read first, to be compared with the dialog's fields and the
    // saved row.
    const int client = Scalar(QStringLiteral("SELECT klient_id") + DepositWhere()).toInt();
    const int deposit = Scalar(QStringLiteral("SELECT merwast_id") + DepositWhere()).toInt();
    // The appointment dialog must open with the chosen slot: tomorrow's date as dd.MM.yyyy, 08:00,
    // and a length of 30 minutes.
    ui->DialogHandlers.push_back([&](QDialog& d) {
        auto& dialog = static_cast<dlgTermin&>(d);
        dialog.show();
        EXPECT_EQ(dialog.txtData->text(), tomorrow.toString(QStringLiteral("dd.MM.yyyy")));
        EXPECT_EQ(dialog.dtpTCzas->time(), QTime(8, 0));
        EXPECT_EQ(dialog.txtDlugosc->text(), QStringLiteral("30"));
        // The nested handler is queued before cmdKlienci, so the dictionary that the button opens
        // picks the client row.
        ui->DialogHandlers.push_back([&](QDialog& shown) {
            PickRow(static_cast<dlgSlownik&>(shown), "nazwa", QStringLiteral("Wiśniewski"));
            return shown.result();
        });
        dialog.cmdKlienci->click();
        EXPECT_EQ(dialog.txtKlient->text(), Klient);
        // The same is done for the deposit dictionary, where the row is picked by registration.
        ui->DialogHandlers.push_back([&](QDialog& shown) {
            PickRow(static_cast<dlgSlownik&>(shown), "samochod_rejestracja", Rejestracja);
            return shown.result();
        });
        dialog.cmdMerwast->click();
        EXPECT_EQ(dialog.txtMerwastId->text(), QString::number(deposit));
        dialog.txtUwagi->setText(QStringLiteral("wymiana na letnie"));
        // The dialog's data frame saves through its ok command; the 0 returned is what exec gives
        // back to the calendar.
        dialog.xfrmDane->Command(QStringLiteral("ok"));
        return 0;
    });
    calendar->cmdEdytuj->click();
    EXPECT_TRUE(ui->DialogHandlers.empty());
    EXPECT_TRUE(ui->Messages.isEmpty()) << Messages(*ui);
    // The time is stored as a date-time on the base day 1899-12-30. The 08:00 slot therefore reads
    // 1899-12-30T08:00, on station 1 with length 30.
    EXPECT_EQ(Rows(QStringLiteral("SELECT data, godzina, stanowisko_id, dlugosc, klient_id, merwast_o_id FROM "
                                  "TERMINY WHERE uwagi = 'wymiana na letnie'")),
              QStringList{QStringLiteral("%1T00:00:00.000|1899-12-30T08:00:00.000|1|30|%2|%3")
                              .arg(tomorrow.toString(Qt::ISODate))
                              .arg(client)
                              .arg(deposit)});
    // The booked 08:00 slot is gone. The next free one starts 30 minutes later, at 08:30.
    EXPECT_FALSE(offered(QStringLiteral("08:00")));
    EXPECT_TRUE(offered(QStringLiteral("08:30")));
}



// At the visit the appointment is served: the winter set is released and the summer set taken in
// with the re-intake wizard; the released contract is listed under "Wszystkie" only.
TEST_F(Workshop, Step08_AtTheVisitTheWinterSetGoesOutAndTheSummerSetIn) {
    const QDate visit = QDate::currentDate().addDays(1);
    // At 8:05 on the booked day, the 08:00 appointment is the one being served.
    SetClock(QDateTime(visit, QTime(8, 5)));
    // These values are read from the winter contract before the release, because the wizard must
    // carry them over.
    const int winter = Scalar(QStringLiteral("SELECT merwast_id") + DepositWhere()).toInt();
    const QString winterNumber = Scalar(QStringLiteral("SELECT numer") + DepositWhere()).toString();
    const int client = Scalar(QStringLiteral("SELECT klient_id") + DepositWhere()).toInt();
    const int model = Scalar(QStringLiteral("SELECT samochod_model_id") + DepositWhere()).toInt();
    // The PDFs are counted first; serving the appointment must add exactly two.
    const int pdfs = QDir(PdfFolder()).entryList(QDir::Files).size();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(LogOn(Przyjmujacy, PrzyjmujacyPassword)) << Messages(*ui);
    window->mnuMerwasty[1]->trigger();
    frmTerminy* calendar = modActions::frmTerminyRef().Get();
    ASSERT_TRUE(calendar);
    ASSERT_TRUE(ChooseAppointment(*calendar, QStringLiteral("wymiana na letnie"), QStringLiteral("08:00")));

    // The first dialog is the release of the winter set. Filling in the recipient, remark and
    // employee precedes the F12 and F6 keys pressed in the remark field.
    ui->DialogHandlers.push_back([&](QDialog& d) {
        auto& dialog = static_cast<dlgItem2&>(d);
        dialog.show();
        EXPECT_EQ(dialog.txtNumer->text(), winterNumber);
        EXPECT_EQ(dialog.txtSamRejestracja->text(), Rejestracja);
        // Type and keyClicks both enter text by key events, so the fields react as if a user
        // typed.
        Type(dialog.txtOKlient, QStringLiteral("Tomasz Wiśniewski"));
        QTest::keyClicks(dialog.txtOUwagi, QStringLiteral("bez uwag"));
        dialog.dbOPracownik->SetText(Przyjmujacy);
        QTest::keyClick(dialog.txtOUwagi, Qt::Key_F12);
        QTest::keyClick(dialog.txtOUwagi, Qt::Key_F6);
        return dialog.result();
    });
    QString summerNumber;
    // The re-intake wizard opens after the release. It is answered by the second handler.
    ui->DialogHandlers.push_back([&](QDialog& d) {
        auto& w = static_cast<dlgKreator&>(d);
        w.show();
        // Filled from the contract just released, without its items: the client and the car.
        EXPECT_EQ(w.sIDStarejUmowy, QString::number(winter));
        EXPECT_FALSE(w.bWszystkieDane.toBool());
        EXPECT_EQ(w.KlientID(), client);
        EXPECT_EQ(w.ModelID(), model);
        EXPECT_EQ(w.dbRejestracja->currentText(), Rejestracja);
        EXPECT_EQ(w.JanusPozycje()->Rows.Count(), 0);
        // The fourth navigation button moves the wizard forward.
        w.cmdNav[3]->click();
        // The handler goes to the front, so the dictionary opened by cmdPrzedmioty takes it ahead
        // of anything else queued.
        ui->DialogHandlers.push_front([](QDialog& shown) {
            PickRow(static_cast<dlgSlownik&>(shown), "producent", QStringLiteral("Goodyear"));
            return shown.result();
        });
        w.cmdPrzedmioty->click();
        w.txtIlosc->setText(QStringLiteral("1"));
        // Four items numbered 1 to 4 are added, each with quantity 1 and tread depth 6.
        for (int item = 1; item <= 4; ++item) {
            w.txtNumerPozycji->setText(QString::number(item));
            w.txtStan->setText(QStringLiteral("6"));
            w.cmdPozycjeAdd->click();
        }
        w.cmdNav[3]->click();
        // After the second forward move, the wizard stands on the storage-place step.
        EXPECT_EQ(w.CurrentStep(), 2);
        w.dbMiejsceP->SetText(QStringLiteral("Regał C / 12"));
        // The fifth navigation button finishes the wizard and saves the contract, which fills
        // NumerMerwastu.
        w.cmdNav[4]->click();
        summerNumber = w.NumerMerwastu;
        ui->MsgBoxAnswers.push_back(forms::vbYes); // then the appointment is served
        return w.result();
    });
    calendar->cmdObsluz->click();
    EXPECT_TRUE(ui->DialogHandlers.empty());
    // The first message states that no previous entry was found, so only the client and car data
    // are copied, which fits bWszystkieDane being false.
    EXPECT_EQ(ui->Texts(),
              (QStringList{QStringLiteral("Nie znaleziono poprzedniego wpisu, \r\nprzepisuję tylko dane klienta/samochodu."),
                           QStringLiteral("Operacja zapisu danych do bazy została zakończona pomyślnie"),
                           QStringLiteral("Czy uznać termin za obsłużony?")}));

    EXPECT_EQ(Rows(QStringLiteral("SELECT odbior_data, odbior_klient, odbior_pracownik, odbior_uwagi FROM MERWASTY WHERE "
                                  "merwast_id = %1")
                       .arg(winter)),
              QStringList{QStringLiteral("%1T00:00:00.000|Tomasz Wiśniewski|%2|bez uwag")
                              .arg(visit.toString(Qt::ISODate), Przyjmujacy)});
    // This year already holds contracts 0001 to 0003, so the summer contract is 0004 if the visit
    // falls in the same year. If tomorrow is in a new year, the numbering starts again at 0001.
    const QString expectedNumber =
        QStringLiteral("%1/%2").arg(visit.year() == QDate::currentDate().year() ? QStringLiteral("0004") : QStringLiteral("0001"))
            .arg(visit.year());
    EXPECT_EQ(summerNumber, expectedNumber);
    const QString summer = QStringLiteral(" FROM MERWASTY WHERE numer = '%1'").arg(expectedNumber);
    // The empty field after the storage place is odbior_data: the summer set is not released yet.
    EXPECT_EQ(Rows(QStringLiteral("SELECT klient_id, samochod_model_id, samochod_rejestracja, miejsce_przechowywania, "
                                  "odbior_data") + summer),
              QStringList{QStringLiteral("%1|%2|%3|Regał C / 12|").arg(client).arg(model).arg(Rejestracja)});
    EXPECT_EQ(Rows(QStringLiteral("SELECT producent, stan_bieznika FROM POZYCJE INNER JOIN TYPY_PRZEDMIOTOW ON "
                                  "TYPY_PRZEDMIOTOW.typ_przedmiotu_id = POZYCJE.typ_przedmiotu_id WHERE merwast_id = "
                                  "(SELECT merwast_id%1)").arg(summer)),
              QStringList(4, QStringLiteral("Goodyear|6")));
    // The Yes queued inside the wizard handler answers the question whether the appointment is
    // served.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT obsluzony FROM TERMINY WHERE uwagi = 'wymiana na letnie'")).toInt(), 1);
    // The summer contract and its labels.
    const QString number = QString(expectedNumber).replace(u'/', u'_');
    // One contract and one label file are expected for the summer contract.
    EXPECT_EQ(QDir(PdfFolder()).entryList(QDir::Files).size(), pdfs + 2);
    // Slashes in the number become underscores in the file names: "0004/YYYY" gives
    // "*0004_YYYY*.pdf".
    EXPECT_EQ(QDir(PdfFolder()).entryList({QStringLiteral("*") + number + QStringLiteral("*.pdf")}, QDir::Files).size(), 2);

    // The released contract under "Wszystkie" only.
    Shortcut(Qt::Key_D);
    // Ctrl+D opened the deposit list; it is fetched from modActions.
    frmLista* list = modActions::frmListaRef().Get();
    ASSERT_TRUE(list);
    // The second option, showing contracts not yet released, is checked at start, so the released
    // winter contract is left out.
    EXPECT_TRUE(list->optWydane[1]->isChecked());
    QStringList numbers = Column(*list->jgLista, "numer");
    EXPECT_FALSE(numbers.contains(winterNumber));
    EXPECT_TRUE(numbers.contains(expectedNumber));
    // The first option, "Wszystkie", lists released contracts as well.
    list->optWydane[0]->click();
    numbers = Column(*list->jgLista, "numer");
    EXPECT_TRUE(numbers.contains(winterNumber));
    EXPECT_TRUE(numbers.contains(expectedNumber));
}

// The whole list, released contracts included, goes to a delimited text file in the Polish code
// page and to a workbook; both read back hold the grid's rows.
TEST_F(Workshop, Step09_TheListIsExportedToTextAndWorkbook) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(LogOn(Przyjmujacy, PrzyjmujacyPassword)) << Messages(*ui);
    // Ctrl+D opens the deposit list.
    Shortcut(Qt::Key_D);
    frmLista* list = modActions::frmListaRef().Get();
    ASSERT_TRUE(list);
    // "Wszystkie" is chosen so the grid holds every deposit; the next line checks this against the
    // table.
    list->optWydane[0]->click();
    gridex::GridEX& grid = *list->jgLista;
    ASSERT_EQ(grid.RowCount(), Count(QStringLiteral("SELECT COUNT(*) FROM MERWASTY")));
    // Only visible columns are exported, so they alone form the expected text.
    const QList<int> columns = VisibleColumns(grid);
    // The saved view of the season is the list's default: its two hidden columns stay out.
    EXPECT_EQ(columns.size(), 16);

    // The expected file is built from the grid itself: the captions joined by ';' with CRLF, then
    // one line per row with the values passed through PolishText.
    QString expected;
    QStringList captions;
    for (int c : columns)
        captions << grid.Columns().Item(c).Caption();
    expected += captions.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    for (int row = 1; row <= grid.RowCount(); ++row) {
        QStringList values;
        for (int c : columns)
            values << PolishText(grid.GetRowData(row).Value(c));
        expected += values.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    QByteArray expectedBytes;
    // The expected text is encoded with the same Windows-1250 routine used by the export's
    // code-page dialog, so the two are compared byte for byte.
    dlgExportCodePage::AppendWindows1250(expectedBytes, expected);

    const QString text = installation + QStringLiteral("/lista.txt");
    // The lambda fills the export dialog: the first type is delimited text, with ';' as the
    // separator and a header row.
    Export(ui, *list->Janus(), [&](dlgExport& d) {
        d.optTyp[0]->click();
        d.txtSep->setText(QStringLiteral(";"));
        d.chkNaglowki->setChecked(true);
        d.txtFileName->setText(text);
    });
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes, expectedBytes);
    EXPECT_TRUE(bytes.contains("Wi\x9Cniewski Tomasz")); // "ś" in Windows-1250
    // CRLF count: one header line plus one line per row.
    EXPECT_EQ(bytes.count("\r\n"), grid.RowCount() + 1);

    const QString workbook = installation + QStringLiteral("/lista.xlsx");
    // The second type writes a workbook. chkShow off keeps it from being opened, and chkSave on
    // writes it to the given name.
    Export(ui, *list->Janus(), [&](dlgExport& d) {
        d.optTyp[1]->click();
        d.chkNaglowki->setChecked(true);
        d.chkShow->setChecked(false);
        d.chkSave->setChecked(true);
        d.txtFileName->setText(workbook);
    });
    // Each export reports its end once, so two identical messages are expected.
    EXPECT_EQ(ui->Texts(), (QStringList{QStringLiteral("Export zakończony !"), QStringLiteral("Export zakończony !")}));
    const XlsxReader sheet(workbook);
    ASSERT_TRUE(sheet.Ok());
    // The header takes row 1, so the last sheet row is the grid's row count plus one.
    EXPECT_EQ(sheet.LastRow(), grid.RowCount() + 1);
    for (int j = 1; j <= columns.size(); ++j)
        EXPECT_EQ(sheet.At(CellName(j, 1)).Value, captions[j - 1]);
    // The grid shows numbers the Polish way, with a decimal comma, so they are parsed back with a
    // Polish locale.
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    for (int row = 1; row <= grid.RowCount(); ++row) {
        for (int j = 1; j <= columns.size(); ++j) {
            const QString shown = grid.GetRowData(row).Text(columns[j - 1]);
            const XlsxReader::Cell cell = sheet.At(CellName(j, row + 1));
            SCOPED_TRACE(CellName(j, row + 1).toStdString() + " " + shown.toStdString());
            // Empty and text cells must equal the grid's shown text exactly.
            if (shown.isEmpty() || cell.Text) {
                EXPECT_EQ(cell.Value, shown);
            } else if (cell.NumberFormat.contains(QLatin1String("yy"))) {
                EXPECT_EQ(QDate(1899, 12, 30).addDays(qint64(cell.Value.toDouble())).toString(QStringLiteral("dd.MM.yyyy")),
                          shown);
            } else {
                // Plain and non-breaking spaces are the thousands separators, so "1 149,50"
                // becomes 1149.5 before the comparison.
                EXPECT_DOUBLE_EQ(cell.Value.toDouble(), polish.toDouble(QString(shown).remove(u' ').remove(u'\u00a0')));
            }
        }
    }
}



// The administrator secures the database; after the restart every row of the season is there and
// the program works on it as before.
TEST_F(Workshop, Step10_TheSecuredDatabaseKeepsEveryRowAfterARestart) {
    // The lambda lets SeasonRows run its queries through this fixture's Rows.
    const auto rows = [this](const QString& sql) { return Rows(sql); };
    const QStringList before = SeasonRows(rows);
    // More than 30 rows guards against an empty snapshot, which would make the check after the
    // restart pass trivially.
    ASSERT_GT(before.size(), 30);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(LogOn(QStringLiteral("Administrator"), AdminPassword)) << Messages(*ui);
    // The Yes answers the question asking whether to continue with securing.
    ui->MsgBoxAnswers.push_back(forms::vbYes);
    Child<QPushButton>("cmdZabezpiecz")->click();
    ASSERT_EQ(ui->Texts(),
              (QStringList{QStringLiteral("Ta funkcja przeniesie wszystkie dane z obecnej bazy danych, do bazy zabezpieczonej "
                                          "co uniemożliwi bezpośredni dostęp do danych z innych aplikacji.\r\n"
                                          "Czy chcesz kontynuować?"),
                           QStringLiteral("Proszę ponownie uruchomić program Merwast.")}));
    // After securing, the main window is hidden and the user is asked to start the program again.
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ZABEZPIECZONA")), 0);
    // Exactly one merwast_bezzab*.mdb file is expected in the skarbol folder after securing.
    EXPECT_EQ(QDir(installation + QStringLiteral("/skarbol")).entryList({QStringLiteral("merwast_bezzab*.mdb")}).size(), 1);

    ui->Messages.clear();
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(LogOn(Przyjmujacy, PrzyjmujacyPassword)) << Messages(*ui);
    // Every row the season wrote must come back unchanged from the secured database.
    EXPECT_EQ(SeasonRows(rows), before);
    Shortcut(Qt::Key_D);
    frmLista* list = modActions::frmListaRef().Get();
    ASSERT_TRUE(list);
    list->optWydane[0]->click();
    EXPECT_EQ(list->jgLista->RowCount(), Count(QStringLiteral("SELECT COUNT(*) FROM MERWASTY")));
    // The saved view with the phone columns hidden survives the move to the secured database.
    EXPECT_FALSE(list->jgLista->Columns().Item(QStringLiteral("telefon1")).Visible());
    ui->MsgBoxAnswers.push_back(forms::vbYes);
    Child<QPushButton>("cmdZabezpiecz")->click(); // not the administrator: nothing happens
    // The unused Yes is cleared so that it cannot answer a question after the restart.
    ui->MsgBoxAnswers.clear();
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(LogOn(QStringLiteral("Administrator"), AdminPassword)) << Messages(*ui);
    // For the administrator, a second securing stops with the one message below.
    Child<QPushButton>("cmdZabezpiecz")->click();
    EXPECT_EQ(ui->Texts(), QStringList{QStringLiteral("Baza jest już zabezpieczona!")});
}


// A workshop still on the oldest supported database, with its rows, starts the program: the
// database is upgraded at start-up and the season's first steps work on it.
TEST_F(Workshop, Step11_TheOldestDatabaseIsUpgradedAtStartUp) {
    // The version argument makes an installation with the oldest database. An empty path means
    // that creating it failed.
    const QString old = MakeInstallation(QStringLiteral("stary-warsztat"), {QStringLiteral("--version"), QStringLiteral("1.0")});
    ASSERT_FALSE(old.isEmpty());
    UseInstallation(old);
    // The version is stored as text with a decimal comma.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT WersjaBazy FROM STALE")).toString(), QStringLiteral("1,0"));
    Sql(QStringLiteral("INSERT INTO KLIENCI (NIP, nazwa, adres_miasto) VALUES ('', 'Kowalczyk Jan', 'Góra Kalwaria')"));
    Sql(QStringLiteral("INSERT INTO KLIENCI (NIP, nazwa, adres_miasto) VALUES ('', 'Kowalczykowa Ewa', 'Grójec')"));
    Sql(QStringLiteral("INSERT INTO SAMOCHODY_MODELE (nazwa, typ) VALUES ('Opel Astra', 'osobowy')"));
    Sql(QStringLiteral("INSERT INTO TYPY_PRZEDMIOTOW (typ, rozmiar, producent, model) VALUES ('opona zimowa', '195/65 R15', "
                       "'Dębica', 'Frigo 2')"));
    const struct {
        const char* nazwa;
        const char* numer;
        const char* rejestracja;
    } deposits[] = {{"Kowalczyk Jan", "0001/2013", "WGR 1234A"}, {"Kowalczykowa Ewa", "0002/2013", "WGR 5678B"},
                    {"Kowalczyk Jan", "0003/2013", "WE 9999X"}};
    // Each deposit takes its client id by name, so Kowalczyk Jan gets two deposits and
    // Kowalczykowa Ewa one.
    for (const auto& d : deposits) {
        Sql(QStringLiteral("INSERT INTO MERWASTY (klient_id, samochod_model_id, numer, wystawienie_data, przyjecie_data, "
                           "samochod_rejestracja, cena, przyjecie_klient, przyjecie_pracownik) SELECT klient_id, 1, '%1', "
                           "#2013-10-20#, #2013-10-20#, '%2', 80, nazwa, 'Administrator' FROM KLIENCI WHERE nazwa = '%3'")
                .arg(QString::fromUtf8(d.numer), QString::fromUtf8(d.rejestracja), QString::fromUtf8(d.nazwa)));
        for (int item = 1; item <= 4; ++item)
            Sql(QStringLiteral("INSERT INTO POZYCJE (merwast_id, typ_przedmiotu_id, ilosc, numer) SELECT MAX(merwast_id), 1, 1, "
                               "'%1' FROM MERWASTY")
                    .arg(item));
    }
    // These columns are read before the upgrade, to be compared with what the upgraded database
    // holds.
    const QStringList rows = Rows(QStringLiteral("SELECT merwast_id, klient_id, numer, samochod_rejestracja, cena FROM MERWASTY "
                                                 "ORDER BY merwast_id"));

    // The first start upgrades and asks for a second one.
    EXPECT_FALSE(Start());
    // The upgrade is reported with the new version, and the program asks to be started again.
    EXPECT_EQ(ui->Texts(), QStringList{QStringLiteral("Program wykonał aktualizację bazy do wersji: 1,46\r\n\r\n"
                                                      "Uruchom program ponownie")});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT WersjaBazy FROM STALE")).toString(), QStringLiteral("1,46"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT merwast_id, klient_id, numer, samochod_rejestracja, cena FROM MERWASTY "
                                  "ORDER BY merwast_id")),
              rows);
    // The upgrade keeps all twelve items, 3 × 4.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM POZYCJE")), 12);

    ui->Messages.clear();
    ASSERT_TRUE(Restart());
    // The upgrade keeps the administrator and gives him every right; his password starts empty.
    ASSERT_TRUE(LogOn(QStringLiteral("Administrator"), QString())) << Messages(*ui);
    // The company and staff are set up as in step 1, now on the upgraded database.
    SetUpCompanyAndStaff();
    // Like the other helpers, a failed ASSERT inside SetUpCompanyAndStaff only leaves the helper,
    // so the step checks for it here.
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(Restart());
    // The old contracts carry the 2013 numbers, so the first contract of the current year is
    // expected as 0001.
    ASSERT_TRUE(LogOn(Przyjmujacy, PrzyjmujacyPassword)) << Messages(*ui);
    // The client numbers the upgrade gave the old clients do not follow the new template.
    TakeWinterSetIn(QStringLiteral("Dębica"), QStringLiteral("K/00001"),
                    QStringLiteral("0001/%1").arg(QDate::currentDate().year()));
    // The check after TakeWinterSetIn stops the step if the intake failed inside the helper.
    if (HasFatalFailure())
        return;
    ui->Messages.clear();
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(LogOn(Przyjmujacy, PrzyjmujacyPassword)) << Messages(*ui);
    // The lower-case client text and the registration part must find Kowalczyk Jan's car. The 4
    // equals the deposit count: three old ones plus the new one.
    FindDeposit(QStringLiteral("kowalczyk"), QStringLiteral("1234"), QStringLiteral("Kowalczyk Jan"),
                QStringLiteral("WGR 1234A"), 4);
    EXPECT_TRUE(ui->Messages.isEmpty()) << Messages(*ui);
}
