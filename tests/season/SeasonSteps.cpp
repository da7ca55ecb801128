/*
 * Holds the helpers and steps that drive the workshop program as an employee would. They type key
 * by key into boxes, tick rights, filter lists, pick rows in dictionaries and answer dialogs
 * through handlers queued on the scripted UI seam, then check the database and the PDF folder. A
 * handler is always pushed before the action that opens its dialog; nested handlers are pushed
 * inside the outer handler, just before the button that opens the inner dialog.
 * SetUpCompanyAndStaff creates the two employees and the company defaults (price, label, numbering
 * templates) that TakeWinterSetIn and FindDeposit rely on.
 */
#include "SeasonSteps.h"

#include "calendar/frmTerminy.h"
#include "deposits/dlgKreator.h"
#include "dialogs/dlgSlownik.h"
#include "filters/CJanusFilterControl.h"
#include "frame/frmFirma.h"
#include "frame/frmPracownik.h"
#include "grid/CJanus.h"
#include "platform/gridex/GridEXTableView.h"
#include "platform/navigator/XForm.h"
#include "schema/EmployeePassword.h"
#include "views/dlgExport.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

namespace season {

const QString Magazynier = QStringLiteral("Magazynier");
const QString Przyjmujacy = QStringLiteral("Przyjmujący");
const QString MagazynierPassword = QStringLiteral("regal-7");
const QString PrzyjmujacyPassword = QStringLiteral("opony-3");

// Types into a box as the employee does.
void Type(QLineEdit* box, const QString& text) {
    // ASSERT_TRUE in a void helper returns only from Type; the calling step goes on after the
    // failure is recorded.
    ASSERT_TRUE(box);
    // Selecting all and pressing Delete clears the old text through key events, just as the typing
    // that follows does.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    for (const QChar c : text) {
        // Characters below 0x80 are clicked as keys. Others, such as the 'Ł' in "ul. Łąkowa 5",
        // are sent as a key event with Key_unknown that carries the character as its text.
        if (c.unicode() < 0x80)
            QTest::keyClick(box, c.toLatin1());
        else // a Polish letter comes as text with no key of its own
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Ticks the box of a right in the staff window's list of rights.
void Tick(frmPracownik& form, int right) {
    CJanus& janus = *form.JanusPrawa();
    // The Janus rows and the grid columns count from 1 while the model counts from 0, hence r - 1
    // and Index() - 1: column index 3 becomes model column 2.
    for (int r = 1; r <= janus.Rows.Count(); ++r) {
        if (janus.Rows.Item(r)->Fields.Item("typ_prawa_id")->Value.toInt() != right)
            continue;
        QAbstractItemModel* model = form.jgPrawa()->Table().model();
        const int col = form.jgPrawa()->Columns().Item(QStringLiteral("wartosc")).Index() - 1;
        model->setData(model->index(r - 1, col), Qt::Checked, Qt::CheckStateRole);
        form.jgPrawa()->Update();
        // Only the first row holding the right is ticked; if no row holds it, the test fails.
        return;
    }
    ADD_FAILURE() << "no row for right " << right;
}

// Joins all the texts the seam showed with "|", giving one string for failure output.
std::string Messages(const ScriptedUiSeam& ui) { return ui.Texts().join(QLatin1Char('|')).toStdString(); }



const QString Klient = QStringLiteral("Wiśniewski Tomasz");
const QString Rejestracja = QStringLiteral("WX 4821K");

// The season's deposit: the newest contract of the season's client.
QString DepositWhere() {
    // MAX picks the newest contract when the client has several. The text starts with " FROM", so
    // callers put a SELECT list in front of it, and may replace " FROM MERWASTY " to add joins.
    return QStringLiteral(" FROM MERWASTY WHERE merwast_id = (SELECT MAX(merwast_id) FROM MERWASTY INNER JOIN KLIENCI "
                          "ON KLIENCI.klient_id = MERWASTY.klient_id WHERE KLIENCI.nazwa = '%1')")
        .arg(Klient);
}

// A list's filter box over the column of that key (letter case aside).
QLineEdit* FilterBox(CJanus& janus, gridex::GridEX& grid, const char* key) {
    // The filter controls count from 1 and each keeps its grid column index; keys are compared
    // ignoring case, so "klient" matches a column keyed "Klient".
    for (int i = 1; i <= janus.colFilterControls.Count(); ++i) {
        const auto& criterion = janus.colFilterControls.Item(i);
        if (grid.Columns().Item(int(criterion->ColIndex)).Key().compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
            return criterion->txtFilter();
    }
    // Returns null after recording the failure, so callers can assert on the result.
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
    // Return applies the criterion; F12 on the table then chooses the current row, which is the
    // first row left by the filter.
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(&picker.jgSlowniki->Table(), Qt::Key_F12);
}

bool ChooseAppointment(frmTerminy& calendar, const QString& remark, const QString& hour) {
    // Each row is made current in turn because Janus->Value reads the current row. A match stays
    // current when true is returned; if none matches, the last row stays current.
    for (int r = 1; r <= calendar.jgLista->RowCount(); ++r) {
        calendar.jgLista->SetRow(r);
        if (calendar.Janus->Value(QStringLiteral("uwagi")).toString() == remark &&
            calendar.Janus->Value(QStringLiteral("godzina")).toDateTime().toString(QStringLiteral("HH:mm")) == hour)
            return true;
    }
    return false;
}

// The values of one column over the list's rows.
QStringList Column(gridex::GridEX& grid, const char* key) {
    QStringList values;
    // SetRow comes before Value because Value reads the current row; group rows are skipped, so
    // only record rows are counted.
    for (int row = 1; row <= grid.RowCount(); ++row) {
        grid.SetRow(row);
        if (!grid.IsGroupItem(row))
            values << grid.Value(QString::fromLatin1(key)).toString();
    }
    return values;
}



// A value as the Polish settings write it: decimal comma, no thousands separators, 14.12.2026.
QString PolishText(const QVariant& value) {
    // A null value gives an empty string before any type check.
    if (value.isNull())
        return QString();
    // Doubles are written with the Polish locale, up to 15 significant digits and no group
    // separator: 149.5 gives "149,5" and 1234.5 gives "1234,5".
    if (value.typeId() == QMetaType::Double) {
        QLocale polish(QLocale::Polish, QLocale::Poland);
        polish.setNumberOptions(QLocale::OmitGroupSeparator);
        return polish.toString(value.toDouble(), 'g', 15);
    }
    // Only a date-time at midnight becomes a bare date; one with another time falls through to
    // toString.
    if (value.typeId() == QMetaType::QDateTime && value.toDateTime().time() == QTime(0, 0))
        return value.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
    return value.toString();
}

// The grid's visible columns in their display order, by index.
QList<int> VisibleColumns(gridex::GridEX& grid) {
    // Positions follow the display order and count from 1; the indexes collected are the columns'
    // own.
    QList<int> columns;
    for (int position = 1; position <= grid.Columns().Count(); ++position)
        if (grid.Columns().ItemByPosition(position).Visible())
            columns << grid.Columns().ItemByPosition(position).Index();
    return columns;
}

// Runs the list's export dialog with the choices made by `choose`, then its OK.
void Export(ScopedScriptedUi& ui, CJanus& janus, const std::function<void(dlgExport&)>& choose) {
    // The handler is in place before the toolbar action opens the dialog. It makes the choices,
    // clicks OK itself, and then returns Rejected to the seam.
    ui->DialogHandlers.push_back([choose](QDialog& d) {
        auto& dialog = static_cast<dlgExport&>(d);
        choose(dialog);
        dialog.cmdOK->click();
        return int(QDialog::Rejected);
    });
    janus.ToolbarButton(QStringLiteral("export"))->trigger();
}

// Column 1 gives "A", so (3, 7) gives "C7"; only columns 1 to 26 give a single letter.
QString CellName(int column, int row) { return QString(QChar(u'A' + column - 1)) + QString::number(row); }



// Every row of the tables the season wrote, as text.
QStringList SeasonRows(const std::function<QStringList(const QString&)>& rows) {
    // Each table is read ordered by its first column and each row is prefixed with the table name,
    // so two runs can be compared line by line.
    QStringList all;
    for (const char* table : {"FIRMA", "PRACOWNICY", "PRAWA", "KLIENCI", "SAMOCHODY_MODELE", "MERWASTY", "POZYCJE",
                              "TYPY_PRZEDMIOTOW", "TERMINY", "JANUS_WIDOKI", "JANUS_WIDOKI_DOMYSLNE"}) {
        const QString name = QString::fromLatin1(table);
        for (const QString& row : rows(QStringLiteral("SELECT * FROM ") + name + QStringLiteral(" ORDER BY 1")))
            all << name + QLatin1Char(' ') + row;
    }
    return all;
}


} // namespace season

using namespace season;

void Workshop::SetUpCompanyAndStaff() {

    // The first Administration menu entry opens the company form, which must become the active
    // sub-window.
    window->mnuAdministracja[0]->trigger();
    frmFirma* firma = modActions::frmFirmaRef().Get();
    ASSERT_TRUE(firma);
    EXPECT_EQ(ActiveWindow(), firma);
    navigator::XForm& xfrm = *firma->XfrmFirma();
    // The form has to be in edit mode before typing; a false Command ends the step.
    ASSERT_TRUE(xfrm.Command(QStringLiteral("edit")));
    const auto box = [firma](const char* name) { return firma->findChild<QLineEdit*>(QString::fromLatin1(name)); };
    Type(box("txtNazwa"), QStringLiteral("Przechowalnia Opon \"Zając\" s.c."));
    Type(box("txtNIP"), QStringLiteral("525-000-00-00"));
    Type(box("txtUlica"), QStringLiteral("ul. Łąkowa 5"));
    Type(box("txtKod"), QStringLiteral("05-500"));
    Type(box("txtMiasto"), QStringLiteral("Piaseczno"));
    Type(box("Text1"), QStringLiteral("Piasecznie"));
    // The template is typed in lower case, but the checks below expect "NNNN(R)/RRRR" in the
    // database and in MainModule, so the saved template is upper case.
    Type(firma->findChild<QLineEdit*>(QStringLiteral("txtSzablonNumerowania")), QStringLiteral("nnnn(r)/rrrr"));
    Type(firma->findChild<QLineEdit*>(QStringLiteral("txtSzablonNumerowaniaK")), QStringLiteral("K/NNNNN"));
    // Typed with a decimal comma; the database returns it as 149.5, which Rows writes with a
    // point.
    Type(firma->findChild<QLineEdit*>(QStringLiteral("txtDefCena")), QStringLiteral("149,5"));
    firma->findChild<QTimeEdit*>(QStringLiteral("dtpGodzOd"))->setTime(QTime(8, 0));
    firma->findChild<QTimeEdit*>(QStringLiteral("dtpGodzDo"))->setTime(QTime(16, 0));
    Type(firma->findChild<QLineEdit*>(QStringLiteral("Text3")), QStringLiteral("30"));
    // Labels by default: the small one.
    firma->findChild<navigator::DBCombo*>(QStringLiteral("dbDefEtykieta"))->SetBoundText(QStringLiteral("2"));
    // Saving must show no message; any texts that were shown are listed in the failure.
    ASSERT_TRUE(xfrm.Command(QStringLiteral("ok")));
    EXPECT_TRUE(ui->Messages.isEmpty()) << Messages(*ui);
    EXPECT_EQ(Rows(QStringLiteral("SELECT szablon_numerowania, szablon_numerowania_k, cena_standardowa, wizyta_dlugosc FROM FIRMA")),
              QStringList{QStringLiteral("NNNN(R)/RRRR|K/NNNNN|149.5|30")});
    EXPECT_EQ(Rows(QStringLiteral("SELECT nazwa, nip, adres_miasto FROM FIRMA")),
              QStringList{QStringLiteral("Przechowalnia Opon \"Zając\" s.c.|525-000-00-00|Piaseczno")});
    // The hours are stored as date-times, so only their time part is compared.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT godz_od FROM FIRMA")).toDateTime().time(), QTime(8, 0));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT godz_do FROM FIRMA")).toDateTime().time(), QTime(16, 0));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT def_etykieta FROM FIRMA")).toInt(), 2);
    EXPECT_EQ(MainModule::FirmaSzablonNumerowania, QStringLiteral("NNNN(R)/RRRR"));

    // The second Administration entry opens the staff form.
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
        // Each employee is first saved with name and password, then found again by id and edited
        // in a second save to tick the rights.
        ASSERT_TRUE(employees.Command(QStringLiteral("new")));
        Type(staff->findChild<QLineEdit*>(QStringLiteral("txtIdentyfikator")), e.name);
        Type(staff->findChild<QLineEdit*>(QStringLiteral("txtHaslo")), e.password);
        ASSERT_TRUE(employees.Command(QStringLiteral("ok")));
        const int id = EmployeeId(e.name);
        ASSERT_GT(id, 0);
        // FindText moves the form to the new record by its id, so the edit that follows acts on
        // that employee.
        employees.FindText(QStringLiteral("pracownik_id=%1").arg(id));
        ASSERT_TRUE(employees.Command(QStringLiteral("edit")));
        for (int right : e.rights)
            Tick(*staff, right);
        ASSERT_TRUE(employees.Command(QStringLiteral("ok")));
        QStringList rights;
        for (int right : e.rights)
            rights << QString::number(right);
        // Only rights with wartosc = 1 count, and they are sorted, so {2, 3} is compared as the
        // rows "2" and "3".
        EXPECT_EQ(Rows(QStringLiteral("SELECT typ_prawa_id FROM PRAWA WHERE wartosc = 1 AND pracownik_id = %1 "
                                      "ORDER BY typ_prawa_id")
                           .arg(id)),
                  rights);
        // The stored haslo is checked with VerifyEmployeePassword rather than compared with the
        // typed text.
        EXPECT_TRUE(VerifyEmployeePassword(
            e.password, Scalar(QStringLiteral("SELECT haslo FROM PRACOWNICY WHERE pracownik_id = %1").arg(id)).toString()));
    }
    EXPECT_TRUE(ui->Messages.isEmpty()) << Messages(*ui);
    // Three employees: the one that existed before this step, plus the two added here.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PRACOWNICY")), 3);
}

void Workshop::FindDeposit(const QString& clientCriterion, const QString& registrationCriterion, const QString& client,
                           const QString& registration, int listed) {
    // Ctrl+D opens the deposit list, which must come up active and without limited rights.
    Shortcut(Qt::Key_D);
    frmLista* list = modActions::frmListaRef().Get();
    ASSERT_TRUE(list);
    EXPECT_EQ(ActiveWindow(), list);
    EXPECT_FALSE(list->OgraniczoneUprawnienia);
    gridex::GridEX& grid = *list->jgLista;
    // Before any filtering, the number of record rows must equal `listed`.
    EXPECT_EQ(Column(grid, "samochod_rejestracja").size(), listed);

    QLineEdit* clientBox = FilterBox(*list, "klient");
    QLineEdit* registrationBox = FilterBox(*list, "samochod_rejestracja");
    ASSERT_TRUE(clientBox && registrationBox);
    // Every client name the filter leaves must contain the criterion, ignoring case, and the
    // expected client must be among them.
    clientBox->setText(clientCriterion);
    QTest::keyClick(clientBox, Qt::Key_Return);
    const QStringList byClient = Column(grid, "klient");
    EXPECT_TRUE(byClient.contains(client));
    for (const QString& name : byClient)
        EXPECT_TRUE(name.contains(clientCriterion, Qt::CaseInsensitive)) << name.toStdString();
    // The registration filter, added on top of the client filter, must leave exactly one row.
    registrationBox->setText(registrationCriterion);
    QTest::keyClick(registrationBox, Qt::Key_Return);
    EXPECT_EQ(Column(grid, "klient"), QStringList{client});
    EXPECT_EQ(Column(grid, "samochod_rejestracja"), QStringList{registration});
    // The number shown must equal the number stored for that registration.
    EXPECT_EQ(Column(grid, "numer"),
              QStringList{Scalar(QStringLiteral("SELECT numer FROM MERWASTY WHERE samochod_rejestracja = '%1'").arg(registration))
                              .toString()});
}

void Workshop::TakeWinterSetIn(const QString& producer, const QString& clientNumber, const QString& contractNumber) {
    Shortcut(Qt::Key_D);
    frmLista* list = modActions::frmListaRef().Get();
    ASSERT_TRUE(list);
    QString remark;
    bool shown = false;
    // Captures by reference, so `remark` and `shown` are set by the time the checks after the
    // toolbar action run. The handler fills the three pages, finishes the wizard and returns
    // Accepted.
    ui->DialogHandlers.push_back([&](QDialog& d) {
        shown = true;
        auto& w = static_cast<dlgKreator&>(d);
        w.show();
        // The client page: a new client with the next client number.
        w.optKlient[1]->click();
        // Once the new-client option is chosen, the wizard proposes the next client number, which
        // must equal clientNumber.
        EXPECT_EQ(w.txtNR->text(), clientNumber);
        w.txtNIP->setText(QStringLiteral("PL-7781"));
        w.txtNazwa->setText(Klient);
        w.txtUlica->setText(QStringLiteral("ul. Świerkowa 3"));
        w.txtMiasto->setText(QStringLiteral("Piaseczno"));
        w.txtTelefon1->setText(QStringLiteral("601 200 300"));
        // cmdNav[3] moves to the next page; after the first move CurrentStep is 1, and after the
        // second it is 2.
        w.cmdNav[3]->click();
        EXPECT_EQ(w.CurrentStep(), 1);
        // Four winter tyres of one type, the first with a typical remark.
        ui->DialogHandlers.push_back([&producer](QDialog& shown) {
            PickRow(static_cast<dlgSlownik&>(shown), "producent", producer);
            return shown.result();
        });
        w.cmdPrzedmioty->click();
        EXPECT_TRUE(w.txtPrzedmiot->text().contains(producer));
        // The quantity is set once; each pass of the loop sets the item number and the tread
        // "7,5", which the database keeps as 7.5.
        w.txtIlosc->setText(QStringLiteral("1"));
        for (int item = 1; item <= 4; ++item) {
            w.txtNumerPozycji->setText(QString::number(item));
            w.txtStan->setText(QStringLiteral("7,5"));
            if (item == 1) {
                // Focus and then Down make a typical remark current; its text is kept so it can be
                // found later in the contract's remarks and in the first item's uwagi.
                w.lstTypoweUwagi1->setFocus(Qt::TabFocusReason);
                QTest::keyClick(w.lstTypoweUwagi1, Qt::Key_Down);
                remark = w.lstTypoweUwagi1->currentItem() ? w.lstTypoweUwagi1->currentItem()->text() : QString();
            }
            w.cmdPozycjeAdd->click();
        }
        EXPECT_EQ(w.JanusPozycje()->Rows.Count(), 4);
        w.cmdNav[3]->click();
        EXPECT_EQ(w.CurrentStep(), 2);
        // The contract page: the number by the template, the car model added in its pick list.
        EXPECT_EQ(w.txtNumer->text(), contractNumber);
        // Adds a row on the grid's new-row line, fills nazwa and typ, saves it, then filters by
        // "Fabia" and picks that row; the model combo then shows "name (type)".
        ui->DialogHandlers.push_back([](QDialog& shown) {
            auto& picker = static_cast<dlgSlownik&>(shown);
            EXPECT_EQ(picker.DictName, QStringLiteral("Modele samochodów"));
            shown.show();
            picker.JanusSlowniki->Command(QStringLiteral("new"));
            gridex::GridEX& grid = *picker.jgSlowniki;
            grid.SetRow(gridex::NewRowLine);
            EXPECT_TRUE(grid.CellEdited(grid.Row(), grid.Columns().Item(QStringLiteral("nazwa")).Index(),
                                        QStringLiteral("Škoda Fabia")));
            EXPECT_TRUE(grid.CellEdited(grid.Row(), grid.Columns().Item(QStringLiteral("typ")).Index(),
                                        QStringLiteral("osobowy")));
            picker.JanusSlowniki->Command(QStringLiteral("ok"));
            PickRow(picker, "nazwa", QStringLiteral("Fabia"));
            return shown.result();
        });
        w.cmdModel->click();
        EXPECT_EQ(w.dbModel->Text(), QStringLiteral("Škoda Fabia (osobowy)"));
        w.dbRejestracja->SetText(Rejestracja);
        w.dbMiejsceP->SetText(QStringLiteral("B-07"));
        w.txtPKlient->setText(QStringLiteral("Tomasz Wiśniewski"));
        w.dbPPracownik->SetText(Przyjmujacy);
        w.lstTypoweUwagi2->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.lstTypoweUwagi2, Qt::Key_Down);
        // The label box must already be ticked, with label 2 as its default, as set on the company
        // form.
        EXPECT_TRUE(w.chkEtykieta->isChecked());
        EXPECT_EQ(w.dbDefEtykieta->BoundText(), QStringLiteral("2"));
        // cmdNav[4] finishes the wizard and saves.
        w.cmdNav[4]->click();
        return int(QDialog::Accepted);
    });
    list->Janus()->ToolbarButton(QStringLiteral("new"))->trigger();
    ASSERT_TRUE(shown);
    // The only message must be the save confirmation.
    EXPECT_EQ(ui->Texts(), QStringList{QStringLiteral("Operacja zapisu danych do bazy została zakończona pomyślnie")});
    // The client row must carry the proposed number, the typed data and the receiving employee's
    // id.
    EXPECT_EQ(Rows(QStringLiteral("SELECT numer, NIP, adres_ulica, adres_miasto, telefon1, pracownik_id FROM KLIENCI "
                                  "WHERE nazwa = '%1'").arg(Klient)),
              QStringList{clientNumber + QStringLiteral("|PL-7781|ul. Świerkowa 3|Piaseczno|601 200 300|%1").arg(EmployeeId(Przyjmujacy))});
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM SAMOCHODY_MODELE WHERE nazwa = 'Škoda Fabia' AND typ = 'osobowy'")), 1);
    // The join on SAMOCHODY_MODELE is made by replacing DepositWhere's FROM. The price must be the
    // company default 149.5, the receiving employee is stored by name, and the empty field between
    // them and the model is odbior_data, which must be null.
    EXPECT_EQ(Rows(QStringLiteral("SELECT numer, samochod_rejestracja, cena, miejsce_przechowywania, przyjecie_klient, "
                                  "przyjecie_pracownik, odbior_data, SAMOCHODY_MODELE.nazwa") +
                   DepositWhere().replace(QStringLiteral(" FROM MERWASTY "),
                                          QStringLiteral(" FROM MERWASTY INNER JOIN SAMOCHODY_MODELE ON "
                                                         "SAMOCHODY_MODELE.samochod_model_id = MERWASTY.samochod_model_id "))),
              QStringList{QStringLiteral("%1|%2|149.5|B-07|Tomasz Wiśniewski|%3||Škoda Fabia")
                              .arg(contractNumber, Rejestracja, Przyjmujacy)});
    ASSERT_FALSE(remark.isEmpty());
    // Uses contains rather than equality, since the contract's remark text can hold more than the
    // first typical remark.
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT przyjecie_uwagi") + DepositWhere()).toString().contains(remark));
    EXPECT_EQ(Rows(QStringLiteral("SELECT POZYCJE.numer, ilosc, stan_bieznika, producent FROM POZYCJE INNER JOIN "
                                  "TYPY_PRZEDMIOTOW ON TYPY_PRZEDMIOTOW.typ_przedmiotu_id = POZYCJE.typ_przedmiotu_id "
                                  "WHERE merwast_id = (SELECT merwast_id%1) ORDER BY POZYCJE.numer").arg(DepositWhere())),
              (QStringList{QStringLiteral("1|1|7.5|") + producer, QStringLiteral("2|1|7.5|") + producer,
                           QStringLiteral("3|1|7.5|") + producer, QStringLiteral("4|1|7.5|") + producer}));
    // The first item's uwagi, trimmed, must equal the remark exactly.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT uwagi FROM POZYCJE WHERE numer = '1' AND merwast_id = (SELECT merwast_id%1)")
                         .arg(DepositWhere()))
                  .toString()
                  .trimmed(),
              remark);

    // The contract and the small labels, as PDF files named by the contract's number.
    const QString number = QString(contractNumber).replace(u'/', u'_');
    // The names are sorted, and each "/" of the contract number becomes "_" in them, so a number
    // "1/2" appears as "1_2".
    const QStringList files = QDir(PdfFolder()).entryList(QDir::Files, QDir::Name);
    // Exactly two files: the label comes first and the contract second, because "etykieta" sorts
    // before "wydruk".
    ASSERT_EQ(files.size(), 2) << files.join(u' ').toStdString();
    EXPECT_TRUE(files[0].startsWith(QStringLiteral("etykieta_-_mała_") + number)) << files[0].toStdString();
    EXPECT_TRUE(files[1].startsWith(QStringLiteral("wydruk_dokumentu_przechowania__umowy__") + number))
        << files[1].toStdString();
    for (const QString& name : files) {
        QFile pdf(PdfFolder() + u'/' + name);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        // Each file must start with the "%PDF-" signature and be larger than 1000 bytes.
        EXPECT_TRUE(pdf.read(5) == "%PDF-") << name.toStdString();
        EXPECT_GT(pdf.size(), 1000) << name.toStdString();
    }
}
