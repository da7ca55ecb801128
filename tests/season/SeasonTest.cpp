// A season at the workshop, step by step on one installation; the steps run in their order.
#include "SeasonFixture.h"

#include "dialogs/dlgImport.h"
#include "dialogs/dlgSlownik.h"
#include "calendar/dlgTermin.h"
#include "calendar/frmTerminy.h"
#include "frame/ProgramClock.h"
#include "filters/CJanusFilterControl.h"
#include "frame/frmFirma.h"
#include "frame/frmPracownik.h"
#include "grid/CFields.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEXTableView.h"
#include "platform/navigator/XForm.h"
#include "schema/EmployeePassword.h"
#include "support/XlsxReader.h"
#include "views/dlgExport.h"
#include "views/dlgExportCodePage.h"
#include "views/dlgJanusColumns.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>

namespace {

const QString Magazynier = QStringLiteral("Magazynier");
const QString Przyjmujacy = QStringLiteral("Przyjmujący");
const QString MagazynierPassword = QStringLiteral("regal-7");
const QString PrzyjmujacyPassword = QStringLiteral("opony-3");

// Types into a box as the employee does.
void Type(QLineEdit* box, const QString& text) {
    ASSERT_TRUE(box);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(box, c.toLatin1());
        else // a Polish letter comes as text with no key of its own
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Ticks the box of a right in the staff window's list of rights.
void Tick(frmPracownik& form, int right) {
    CJanus& janus = *form.JanusPrawa();
    for (int r = 1; r <= janus.Rows.Count(); ++r) {
        if (janus.Rows.Item(r)->Fields.Item("typ_prawa_id")->Value.toInt() != right)
            continue;
        QAbstractItemModel* model = form.jgPrawa()->Table().model();
        const int col = form.jgPrawa()->Columns().Item(QStringLiteral("wartosc")).Index() - 1;
        model->setData(model->index(r - 1, col), Qt::Checked, Qt::CheckStateRole);
        form.jgPrawa()->Update();
        return;
    }
    ADD_FAILURE() << "no row for right " << right;
}

std::string Messages(const ScriptedUiSeam& ui) { return ui.Texts().join(QLatin1Char('|')).toStdString(); }

} // namespace

// The administrator of the fresh installation sets the company up and adds the two employees.
TEST_F(Season, Step01_TheAdministratorSetsUpTheCompanyAndTheStaff) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(LogOn(QStringLiteral("Administrator"), AdminPassword)) << Messages(*ui);
    EXPECT_TRUE(Shown("fraAdmin"));

    window->mnuAdministracja[0]->trigger();
    frmFirma* firma = modActions::frmFirmaRef().Get();
    ASSERT_TRUE(firma);
    EXPECT_EQ(ActiveWindow(), firma);
    navigator::XForm& xfrm = *firma->XfrmFirma();
    ASSERT_TRUE(xfrm.Command(QStringLiteral("edit")));
    const auto box = [firma](const char* name) { return firma->findChild<QLineEdit*>(QString::fromLatin1(name)); };
    Type(box("txtNazwa"), QStringLiteral("Przechowalnia Opon \"Zając\" s.c."));
    Type(box("txtNIP"), QStringLiteral("525-000-00-00"));
    Type(box("txtUlica"), QStringLiteral("ul. Łąkowa 5"));
    Type(box("txtKod"), QStringLiteral("05-500"));
    Type(box("txtMiasto"), QStringLiteral("Piaseczno"));
    Type(box("Text1"), QStringLiteral("Piasecznie"));
    Type(firma->findChild<QLineEdit*>(QStringLiteral("txtSzablonNumerowania")), QStringLiteral("nnnn(r)/rrrr"));
    Type(firma->findChild<QLineEdit*>(QStringLiteral("txtSzablonNumerowaniaK")), QStringLiteral("K/NNNNN"));
    Type(firma->findChild<QLineEdit*>(QStringLiteral("txtDefCena")), QStringLiteral("149,5"));
    firma->findChild<QTimeEdit*>(QStringLiteral("dtpGodzOd"))->setTime(QTime(8, 0));
    firma->findChild<QTimeEdit*>(QStringLiteral("dtpGodzDo"))->setTime(QTime(16, 0));
    Type(firma->findChild<QLineEdit*>(QStringLiteral("Text3")), QStringLiteral("30"));
    ASSERT_TRUE(xfrm.Command(QStringLiteral("ok")));
    EXPECT_TRUE(ui->Messages.isEmpty()) << Messages(*ui);
    EXPECT_EQ(Rows(QStringLiteral("SELECT szablon_numerowania, szablon_numerowania_k, cena_standardowa, wizyta_dlugosc FROM FIRMA")),
              QStringList{QStringLiteral("NNNN(R)/RRRR|K/NNNNN|149.5|30")});
    EXPECT_EQ(Rows(QStringLiteral("SELECT nazwa, nip, adres_miasto FROM FIRMA")),
              QStringList{QStringLiteral("Przechowalnia Opon \"Zając\" s.c.|525-000-00-00|Piaseczno")});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT godz_od FROM FIRMA")).toDateTime().time(), QTime(8, 0));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT godz_do FROM FIRMA")).toDateTime().time(), QTime(16, 0));
    EXPECT_EQ(MainModule::FirmaSzablonNumerowania, QStringLiteral("NNNN(R)/RRRR"));

    window->mnuAdministracja[1]->trigger();
    EXPECT_TRUE(ui->Messages.isEmpty()) << Messages(*ui);
    frmPracownik* staff = modActions::frmPracownikRef().Get();
    ASSERT_TRUE(staff);
    EXPECT_EQ(ActiveWindow(), staff);
    navigator::XForm& employees = *staff->xfrmPracownik();
    const struct {
        QString name, password;
        QList<int> rights;
    } added[] = {{Magazynier, MagazynierPassword, {4}}, {Przyjmujacy, PrzyjmujacyPassword, {2, 3}}};
    for (const auto& e : added) {
        SCOPED_TRACE(e.name.toStdString());
        ASSERT_TRUE(employees.Command(QStringLiteral("new")));
        Type(staff->findChild<QLineEdit*>(QStringLiteral("txtIdentyfikator")), e.name);
        Type(staff->findChild<QLineEdit*>(QStringLiteral("txtHaslo")), e.password);
        ASSERT_TRUE(employees.Command(QStringLiteral("ok")));
        const int id = EmployeeId(e.name);
        ASSERT_GT(id, 0);
        employees.FindText(QStringLiteral("pracownik_id=%1").arg(id));
        ASSERT_TRUE(employees.Command(QStringLiteral("edit")));
        for (int right : e.rights)
            Tick(*staff, right);
        ASSERT_TRUE(employees.Command(QStringLiteral("ok")));
        QStringList rights;
        for (int right : e.rights)
            rights << QString::number(right);
        EXPECT_EQ(Rows(QStringLiteral("SELECT typ_prawa_id FROM PRAWA WHERE wartosc = 1 AND pracownik_id = %1 "
                                      "ORDER BY typ_prawa_id")
                           .arg(id)),
                  rights);
        EXPECT_TRUE(VerifyEmployeePassword(
            e.password, Scalar(QStringLiteral("SELECT haslo FROM PRACOWNICY WHERE pracownik_id = %1").arg(id)).toString()));
    }
    EXPECT_TRUE(ui->Messages.isEmpty()) << Messages(*ui);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PRACOWNICY")), 3);
}

// Item types come from a supplier's file; its two bad lines are reported and skipped.
TEST_F(Season, Step02_ItemTypesAreImportedAndTheBadLinesReported) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(LogOn(QStringLiteral("Administrator"), AdminPassword)) << Messages(*ui);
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
    ui->DialogHandlers.push_back([&](QDialog& d) {
        auto& dialog = static_cast<dlgImport&>(d);
        EXPECT_EQ(dialog.objectName(), QStringLiteral("dlgImport"));
        dialog.findChild<QLineEdit*>(QStringLiteral("txtFile"))->setText(file);
        dialog.findChild<QCheckBox*>(QStringLiteral("chkNaglowek"))->setChecked(false);
        dialog.findChild<QPushButton*>(QStringLiteral("cmdPobierz"))->click();
        dialog.findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
        ui->MsgBoxAnswers.push_back(forms::vbYes);
        dialog.findChild<QPushButton*>(QStringLiteral("cmdZatwierdz"))->click();
        for (int i = 1; i <= dialog.ClassJanus()->Rows.Count(); ++i)
            for (const CFieldPtr& f : dialog.ClassJanus()->Rows.Item(i)->Fields)
                if (f->Name == QLatin1String("status"))
                    statuses << f->Value.toString();
        dialog.findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
        return int(QDialog::Rejected);
    });
    window->mnuAdministracja[3]->trigger();
    EXPECT_TRUE(ui->DialogHandlers.empty());
    const QString ok = QStringLiteral("#ZAPIS POPRAWNY"), skipped = QStringLiteral("#POMINIĘTY");
    EXPECT_EQ(statuses, (QStringList{ok, ok, skipped, ok, skipped, ok}));
    ASSERT_GE(ui->Messages.size(), 2);
    EXPECT_TRUE(ui->Texts().contains(QStringLiteral("Czy jesteś pewien, że chcesz zatwierdzić wprowadzenie nowych danych?")))
        << Messages(*ui);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TYPY_PRZEDMIOTOW")), before + 4);
    EXPECT_EQ(Rows(QStringLiteral("SELECT producent, uwagi FROM TYPY_PRZEDMIOTOW WHERE rozmiar = '205/55 R16' "
                                  "ORDER BY typ_przedmiotu_id")),
              (QStringList{QStringLiteral("Dębica|rocznik 2023"), QStringLiteral("Nokian|bieżnik kierunkowy"),
                           QStringLiteral("Goodyear|cichsza"), QStringLiteral("Continental|felga stalowa")}));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TYPY_PRZEDMIOTOW WHERE producent IN ('Michelin', 'Borbet')")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TYPY_PRZEDMIOTOW WHERE typ = 'koło kompletne'")), 1);
}

namespace {

const QString Klient = QStringLiteral("Wiśniewski Tomasz");
const QString Rejestracja = QStringLiteral("WX 4821K");

// The season's deposit: the newest contract of the season's client.
QString DepositWhere() {
    return QStringLiteral(" FROM MERWASTY WHERE merwast_id = (SELECT MAX(merwast_id) FROM MERWASTY INNER JOIN KLIENCI "
                          "ON KLIENCI.klient_id = MERWASTY.klient_id WHERE KLIENCI.nazwa = '%1')")
        .arg(Klient);
}

// A list's filter box over the column of that key (letter case aside).
QLineEdit* FilterBox(CJanus& janus, gridex::GridEX& grid, const char* key) {
    for (int i = 1; i <= janus.colFilterControls.Count(); ++i) {
        const auto& criterion = janus.colFilterControls.Item(i);
        if (grid.Columns().Item(int(criterion->ColIndex)).Key().compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
            return criterion->txtFilter();
    }
    ADD_FAILURE() << "no filter box for " << key;
    return nullptr;
}
QLineEdit* FilterBox(frmLista& list, const char* key) { return FilterBox(*list.Janus(), *list.jgLista, key); }

// Types the criterion into the pick list's filter box and chooses the first row it leaves (F12).
void PickRow(dlgSlownik& picker, const char* key, const QString& criterion) {
    picker.show();
    QLineEdit* box = FilterBox(*picker.JanusSlowniki, *picker.jgSlowniki, key);
    ASSERT_TRUE(box);
    box->setText(criterion);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(&picker.jgSlowniki->Table(), Qt::Key_F12);
}

// The values of one column over the list's rows.
QStringList Column(gridex::GridEX& grid, const char* key) {
    QStringList values;
    for (int row = 1; row <= grid.RowCount(); ++row) {
        grid.SetRow(row);
        if (!grid.IsGroupItem(row))
            values << grid.Value(QString::fromLatin1(key)).toString();
    }
    return values;
}

} // namespace

// Other clients' deposits the workshop already keeps (rows put in directly: they only surround the
// season's own deposit).
TEST_F(Season, Step03_TheWorkshopAlreadyKeepsOtherDeposits) {
    const struct {
        const char* numer;
        const char* nazwa;
        const char* rejestracja;
        const char* miejsce;
    } others[] = {{"K/00001", "Wiśniewska Anna", "KR 1111A", "A-01"}, {"K/00002", "Nowak Piotr", "WX 4821X", "A-02"}};
    int number = 0;
    for (const auto& o : others) {
        ++number;
        Sql(QStringLiteral("INSERT INTO KLIENCI (numer, NIP, nazwa, data) VALUES ('%1', '', '%2', Date())")
                .arg(QString::fromUtf8(o.numer), QString::fromUtf8(o.nazwa)));
        Sql(QStringLiteral("INSERT INTO MERWASTY (klient_id, numer, wystawienie_data, przyjecie_data, samochod_rejestracja, "
                           "cena, przyjecie_klient, przyjecie_pracownik, miejsce_przechowywania) SELECT MAX(klient_id), "
                           "'%1/%2', Date(), Date(), '%3', 149.5, '%4', 'Administrator', '%5' FROM KLIENCI")
                .arg(number, 4, 10, QLatin1Char('0'))
                .arg(QDate::currentDate().year())
                .arg(QString::fromUtf8(o.rejestracja), QString::fromUtf8(o.nazwa), QString::fromUtf8(o.miejsce)));
        for (int item = 1; item <= 4; ++item)
            Sql(QStringLiteral("INSERT INTO POZYCJE (merwast_id, typ_przedmiotu_id, ilosc, numer, uwagi) SELECT "
                               "MAX(merwast_id), (SELECT MIN(typ_przedmiotu_id) FROM TYPY_PRZEDMIOTOW), 1, '%1', '' "
                               "FROM MERWASTY")
                    .arg(item));
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM MERWASTY")), 2);
}

// "Przyjmujący" takes the season's client's winter set in.
TEST_F(Season, Step04_TheClientLeavesTheWinterSet) {
    Sql(QStringLiteral("INSERT INTO SAMOCHODY_MODELE (nazwa, typ) VALUES ('Škoda Fabia', 'osobowy')"));
    Sql(QStringLiteral("INSERT INTO KLIENCI (numer, NIP, nazwa, data) VALUES ('K/00003', '', '%1', Date())").arg(Klient));
    Sql(QStringLiteral("INSERT INTO MERWASTY (klient_id, samochod_model_id, numer, wystawienie_data, przyjecie_data, "
                       "samochod_rejestracja, cena, przyjecie_klient, przyjecie_pracownik, miejsce_przechowywania) SELECT "
                       "MAX(klient_id), (SELECT MAX(samochod_model_id) FROM SAMOCHODY_MODELE), '0003/%1', Date(), Date(), "
                       "'%2', 149.5, '%3', '%4', 'B-07' FROM KLIENCI")
            .arg(QDate::currentDate().year())
            .arg(Rejestracja, Klient, Przyjmujacy));
    for (int item = 1; item <= 4; ++item)
        Sql(QStringLiteral("INSERT INTO POZYCJE (merwast_id, typ_przedmiotu_id, ilosc, numer, uwagi) SELECT "
                           "MAX(merwast_id), (SELECT MIN(typ_przedmiotu_id) FROM TYPY_PRZEDMIOTOW), 1, '%1', '' FROM MERWASTY")
                .arg(item));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*)") + DepositWhere()), 1);
}

// The deposit is found by a criterion on the client and one on the registration; a saved view
// without two columns is the list's default and comes back after a restart.
TEST_F(Season, Step05_TheDepositIsFoundAndTheSavedViewComesBack) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(LogOn(Przyjmujacy, PrzyjmujacyPassword)) << Messages(*ui);
    QTest::keyClick(window.get(), Qt::Key_D, Qt::ControlModifier);
    frmLista* list = modActions::frmListaRef().Get();
    ASSERT_TRUE(list);
    EXPECT_EQ(ActiveWindow(), list);
    EXPECT_FALSE(list->OgraniczoneUprawnienia);
    gridex::GridEX& grid = *list->jgLista;
    EXPECT_EQ(Column(grid, "samochod_rejestracja").size(), 3);

    QLineEdit* client = FilterBox(*list, "klient");
    QLineEdit* registration = FilterBox(*list, "samochod_rejestracja");
    ASSERT_TRUE(client && registration);
    client->setText(QStringLiteral("Wiśniew"));
    QTest::keyClick(client, Qt::Key_Return);
    EXPECT_EQ(Column(grid, "klient"), (QStringList{QStringLiteral("Wiśniewska Anna"), Klient}));
    registration->setText(QStringLiteral("4821"));
    QTest::keyClick(registration, Qt::Key_Return);
    EXPECT_EQ(Column(grid, "klient"), QStringList{Klient});
    EXPECT_EQ(Column(grid, "samochod_rejestracja"), QStringList{Rejestracja});
    EXPECT_EQ(Column(grid, "numer"), QStringList{Scalar(QStringLiteral("SELECT numer") + DepositWhere()).toString()});

    // The columns dialog saves the view under a name and makes it the list's default.
    ui->InputAnswers = {QStringLiteral("Bez telefonów")};
    ui->DialogHandlers.push_back([&](QDialog& d) {
        auto& dialog = static_cast<dlgJanusColumns&>(d);
        EXPECT_EQ(dialog.objectName(), QStringLiteral("dlgJanusColumns"));
        auto& preview = *dialog.findChild<gridex::GridEX*>(QStringLiteral("jgPreview"));
        preview.Columns().Item(QStringLiteral("telefon1")).SetVisible(false);
        preview.Columns().Item(QStringLiteral("telefon2")).SetVisible(false);
        dialog.findChild<QPushButton*>(QStringLiteral("cmdSaveAs"))->click();
        dialog.findChild<QPushButton*>(QStringLiteral("cmdDefault"))->click();
        dialog.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        return dialog.result();
    });
    list->Janus()->ToolbarButton(QStringLiteral("customize"))->trigger();
    EXPECT_TRUE(ui->DialogHandlers.empty());
    EXPECT_FALSE(grid.Columns().Item(QStringLiteral("telefon1")).Visible());
    // Saved views belong to the program's one account, whoever of the staff logged on.
    const int me = MainModule::JanusUserId;
    EXPECT_EQ(ui->Texts(), QStringList{QStringLiteral("Podaj nazwę widoku")});
    ui->Messages.clear();
    EXPECT_EQ(Rows(QStringLiteral("SELECT widok_nazwa, janus_nazwa FROM JANUS_WIDOKI WHERE user_id = %1").arg(me)),
              QStringList{QStringLiteral("Bez telefonów|frmLista.jgLista")});
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM JANUS_WIDOKI_DOMYSLNE INNER JOIN JANUS_WIDOKI ON "
                                   "JANUS_WIDOKI.janus_widok_id = JANUS_WIDOKI_DOMYSLNE.janus_widok_id WHERE "
                                   "JANUS_WIDOKI_DOMYSLNE.user_id = %1 AND widok_nazwa = 'Bez telefonów'")
                        .arg(me)),
              1);

    ASSERT_TRUE(Restart());
    ASSERT_TRUE(LogOn(Przyjmujacy, PrzyjmujacyPassword)) << Messages(*ui);
    window->mnuMerwasty[2]->trigger();
    list = modActions::frmListaRef().Get();
    ASSERT_TRUE(list);
    for (const char* hidden : {"telefon1", "telefon2"})
        EXPECT_FALSE(list->jgLista->Columns().Item(QString::fromLatin1(hidden)).Visible()) << hidden;
    for (const char* shown : {"klient", "samochod_rejestracja", "numer"})
        EXPECT_TRUE(list->jgLista->Columns().Item(QString::fromLatin1(shown)).Visible()) << shown;
    EXPECT_EQ(Column(*list->jgLista, "klient").size(), 3);
    EXPECT_TRUE(ui->Messages.isEmpty()) << Messages(*ui);
}

// "Magazynier" reaches the warehouse list only; the list's own tools stay open to him, and he
// moves the season's deposit to another storage place.
TEST_F(Season, Step06_TheWarehouseManMovesTheDepositAndReachesNothingElse) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(LogOn(Magazynier, MagazynierPassword)) << Messages(*ui);
    EXPECT_TRUE(Shown("fraMagazyn"));
    EXPECT_FALSE(Shown("fraObsluga"));
    EXPECT_FALSE(Shown("fraAdmin"));
    EXPECT_FALSE(window->mnuAdministracjaMain->menuAction()->isVisible());
    EXPECT_FALSE(window->mnuMerwastyMain->menuAction()->isVisible());
    EXPECT_TRUE(window->mnuMagazynMain->menuAction()->isVisible());

    QStringList dialogs;
    const auto recordDialogs = [&](int count) {
        for (int i = 0; i < count; ++i)
            ui->DialogHandlers.push_back([&](QDialog& dialog) {
                dialogs << QString::fromLatin1(dialog.metaObject()->className());
                return int(QDialog::Rejected);
            });
    };
    recordDialogs(8);
    for (Qt::Key key : {Qt::Key_K, Qt::Key_D, Qt::Key_L, Qt::Key_R, Qt::Key_U, Qt::Key_S, Qt::Key_A})
        QTest::keyClick(window.get(), key, Qt::ControlModifier);
    for (QAction* item : window->mnuAdministracja + window->mnuMerwasty)
        item->trigger();
    for (const char* button : {"cmdSerwis", "cmdPracownicy", "cmdSlowniki", "cmdImport", "cmdKopia", "cmdKlient",
                               "cmdLista", "cmdReports", "cmdTerminy", "cmdPrzedmioty", "cmdZabezpiecz"})
        Child<QPushButton>(button)->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(OpenWindows().isEmpty()) << OpenWindows().join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(ui->StartedProcesses.isEmpty());
    EXPECT_TRUE(ui->Messages.isEmpty()) << Messages(*ui);
    ui->DialogHandlers.clear();

    Child<QPushButton>("cmdLista2")->click();
    EXPECT_EQ(OpenWindows(), QStringList{QStringLiteral("frmLista")});
    frmLista* list = modActions::frmListaRef().Get();
    ASSERT_TRUE(list);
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
    QTest::keyClick(list, Qt::Key_F1);
    EXPECT_EQ(ui->OpenedDocuments.size(), 1);
    EXPECT_TRUE(ui->OpenedDocuments.value(0).endsWith(QStringLiteral("/merwast.pdf")));

    // The storage place is all he changes.
    const int id = Scalar(QStringLiteral("SELECT merwast_id") + DepositWhere()).toInt();
    gridex::GridEX& grid = *list->jgLista;
    for (int row = 1; row <= grid.RowCount(); ++row) {
        grid.SetRow(row);
        if (janus.Value(QStringLiteral("merwast_id")).toInt() == id)
            break;
    }
    ASSERT_EQ(janus.Value(QStringLiteral("merwast_id")).toInt(), id);
    const QStringList others = Rows(QStringLiteral("SELECT miejsce_przechowywania FROM MERWASTY WHERE merwast_id <> %1 "
                                                   "ORDER BY merwast_id").arg(id));
    ui->InputAnswers = {QStringLiteral("Regał C / 12")};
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
    EXPECT_EQ(Column(grid, "miejsce_przechowywania").contains(QStringLiteral("Regał C / 12")), true);
}

// The client books the change of tyres for tomorrow's first free slot of the station; the slot is
// no longer offered.
TEST_F(Season, Step07_AnAppointmentIsBookedInAFreeSlot) {
    const QDate tomorrow = QDate::currentDate().addDays(1);
    ProgramClock::Set(QDateTime(tomorrow, QTime(7, 30)));
    struct ClockBack {
        ~ClockBack() { ProgramClock::Reset(); }
    } clockBack;
    ASSERT_TRUE(Start());
    ASSERT_TRUE(LogOn(Przyjmujacy, PrzyjmujacyPassword)) << Messages(*ui);
    window->mnuMerwasty[1]->trigger();
    frmTerminy* calendar = modActions::frmTerminyRef().Get();
    ASSERT_TRUE(calendar);
    EXPECT_EQ(ActiveWindow(), calendar);
    const QString free = QStringLiteral("### wolny ###");
    const auto offered = [&](const QString& hour) {
        for (int r = 1; r <= calendar->jgLista->RowCount(); ++r) {
            calendar->jgLista->SetRow(r);
            if (calendar->Janus->Value(QStringLiteral("uwagi")).toString() == free &&
                calendar->Janus->Value(QStringLiteral("godzina")).toDateTime().toString(QStringLiteral("HH:mm")) == hour)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(offered(QStringLiteral("08:00")));

    calendar->cmdWolny->click();
    EXPECT_EQ(calendar->Janus->Value(QStringLiteral("uwagi")).toString(), free);
    const int client = Scalar(QStringLiteral("SELECT klient_id") + DepositWhere()).toInt();
    const int deposit = Scalar(QStringLiteral("SELECT merwast_id") + DepositWhere()).toInt();
    ui->DialogHandlers.push_back([&](QDialog& d) {
        auto& dialog = static_cast<dlgTermin&>(d);
        dialog.show();
        EXPECT_EQ(dialog.txtData->text(), tomorrow.toString(QStringLiteral("dd.MM.yyyy")));
        EXPECT_EQ(dialog.dtpTCzas->time(), QTime(8, 0));
        EXPECT_EQ(dialog.txtDlugosc->text(), QStringLiteral("30"));
        ui->DialogHandlers.push_back([&](QDialog& shown) {
            PickRow(static_cast<dlgSlownik&>(shown), "nazwa", QStringLiteral("Wiśniewski"));
            return shown.result();
        });
        dialog.cmdKlienci->click();
        EXPECT_EQ(dialog.txtKlient->text(), Klient);
        ui->DialogHandlers.push_back([&](QDialog& shown) {
            PickRow(static_cast<dlgSlownik&>(shown), "samochod_rejestracja", Rejestracja);
            return shown.result();
        });
        dialog.cmdMerwast->click();
        EXPECT_EQ(dialog.txtMerwastId->text(), QString::number(deposit));
        dialog.txtUwagi->setText(QStringLiteral("wymiana na letnie"));
        dialog.xfrmDane->Command(QStringLiteral("ok"));
        return 0;
    });
    calendar->cmdEdytuj->click();
    EXPECT_TRUE(ui->DialogHandlers.empty());
    EXPECT_TRUE(ui->Messages.isEmpty()) << Messages(*ui);
    EXPECT_EQ(Rows(QStringLiteral("SELECT data, godzina, stanowisko_id, dlugosc, klient_id, merwast_o_id FROM "
                                  "TERMINY WHERE uwagi = 'wymiana na letnie'")),
              QStringList{QStringLiteral("%1T00:00:00.000|1899-12-30T08:00:00.000|1|30|%2|%3")
                              .arg(tomorrow.toString(Qt::ISODate))
                              .arg(client)
                              .arg(deposit)});
    EXPECT_FALSE(offered(QStringLiteral("08:00")));
    EXPECT_TRUE(offered(QStringLiteral("08:30")));
}

namespace {

// A value as the Polish settings write it: decimal comma, no thousands separators, 14.12.2026.
QString PolishText(const QVariant& value) {
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::Double) {
        QLocale polish(QLocale::Polish, QLocale::Poland);
        polish.setNumberOptions(QLocale::OmitGroupSeparator);
        return polish.toString(value.toDouble(), 'g', 15);
    }
    if (value.typeId() == QMetaType::QDateTime && value.toDateTime().time() == QTime(0, 0))
        return value.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
    return value.toString();
}

// The grid's visible columns in their display order, by index.
QList<int> VisibleColumns(gridex::GridEX& grid) {
    QList<int> columns;
    for (int position = 1; position <= grid.Columns().Count(); ++position)
        if (grid.Columns().ItemByPosition(position).Visible())
            columns << grid.Columns().ItemByPosition(position).Index();
    return columns;
}

// Runs the list's export dialog with the choices made by `choose`, then its OK.
void Export(ScopedScriptedUi& ui, CJanus& janus, const std::function<void(dlgExport&)>& choose) {
    ui->DialogHandlers.push_back([choose](QDialog& d) {
        auto& dialog = static_cast<dlgExport&>(d);
        choose(dialog);
        dialog.cmdOK->click();
        return int(QDialog::Rejected);
    });
    janus.ToolbarButton(QStringLiteral("export"))->trigger();
}

QString CellName(int column, int row) { return QString(QChar(u'A' + column - 1)) + QString::number(row); }

} // namespace

// The whole list, released contracts included, goes to a delimited text file in the Polish code
// page and to a workbook; both read back hold the grid's rows.
TEST_F(Season, Step09_TheListIsExportedToTextAndWorkbook) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(LogOn(Przyjmujacy, PrzyjmujacyPassword)) << Messages(*ui);
    QTest::keyClick(window.get(), Qt::Key_D, Qt::ControlModifier);
    frmLista* list = modActions::frmListaRef().Get();
    ASSERT_TRUE(list);
    list->optWydane[0]->click();
    gridex::GridEX& grid = *list->jgLista;
    ASSERT_EQ(grid.RowCount(), Count(QStringLiteral("SELECT COUNT(*) FROM MERWASTY")));
    const QList<int> columns = VisibleColumns(grid);
    // The saved view of the season is the list's default: its two hidden columns stay out.
    EXPECT_EQ(columns.size(), 16);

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
    dlgExportCodePage::AppendWindows1250(expectedBytes, expected);

    const QString text = installation + QStringLiteral("/lista.txt");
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
    EXPECT_EQ(bytes.count("\r\n"), grid.RowCount() + 1);

    const QString workbook = installation + QStringLiteral("/lista.xlsx");
    Export(ui, *list->Janus(), [&](dlgExport& d) {
        d.optTyp[1]->click();
        d.chkNaglowki->setChecked(true);
        d.chkShow->setChecked(false);
        d.chkSave->setChecked(true);
        d.txtFileName->setText(workbook);
    });
    EXPECT_EQ(ui->Texts(), (QStringList{QStringLiteral("Export zakończony !"), QStringLiteral("Export zakończony !")}));
    const XlsxReader sheet(workbook);
    ASSERT_TRUE(sheet.Ok());
    EXPECT_EQ(sheet.LastRow(), grid.RowCount() + 1);
    for (int j = 1; j <= columns.size(); ++j)
        EXPECT_EQ(sheet.At(CellName(j, 1)).Value, captions[j - 1]);
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    for (int row = 1; row <= grid.RowCount(); ++row) {
        for (int j = 1; j <= columns.size(); ++j) {
            const QString shown = grid.GetRowData(row).Text(columns[j - 1]);
            const XlsxReader::Cell cell = sheet.At(CellName(j, row + 1));
            SCOPED_TRACE(CellName(j, row + 1).toStdString() + " " + shown.toStdString());
            if (shown.isEmpty() || cell.Text) {
                EXPECT_EQ(cell.Value, shown);
            } else if (cell.NumberFormat.contains(QLatin1String("yy"))) {
                EXPECT_EQ(QDate(1899, 12, 30).addDays(qint64(cell.Value.toDouble())).toString(QStringLiteral("dd.MM.yyyy")),
                          shown);
            } else {
                EXPECT_DOUBLE_EQ(cell.Value.toDouble(), polish.toDouble(QString(shown).remove(u' ').remove(u'\u00a0')));
            }
        }
    }
}
