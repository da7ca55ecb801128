// The intake wizard's items page and contract page: their fields, lists and the item grid.
#include "deposits/dlgKreator.h"

#include "deposits/WizardControls.h"
#include "platform/forms/DateBox.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXConstants.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/Data.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

using WizardControls::Px;

namespace {

// Creates a push button whose object name is read as Latin-1 and whose caption and tip are read as
// UTF-8; a null tip leaves the button without a tooltip.
QPushButton* Button(QWidget* parent, const char* name, const char* caption, const char* tip = nullptr) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    if (tip)
        button->setToolTip(QString::fromUtf8(tip));
    return button;
}

// Creates a caption-less tool button that shows the parent style's file-dialog contents icon; the
// parent must be non-null because its style is read here.
QToolButton* PickButton(QWidget* parent, const char* name, const char* tip) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QString::fromUtf8(tip));
    button->setIcon(parent->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    return button;
}

QListWidget* RemarksList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    return list;
}

// Creates a data control that is only a row source for lists, so it stays hidden; it is read-only
// unless the caller passes false, and its record source may be a table name or an SQL statement.
navigator::Data* DataControl(QWidget* parent, const char* name, const QString& source, bool readOnly = true) {
    auto* data = new navigator::Data(parent);
    data->setObjectName(QString::fromLatin1(name));
    data->SetRecordSource(source);
    data->SetReadOnly(readOnly);
    data->hide();
    return data;
}

// Creates a list bound to a data control: the list shows listField and yields boundColumn as its
// bound value. The tag repeats the source's object name, so source must be non-null. typed decides
// whether the employee may type a value that is not in the list.
navigator::DBCombo* Combo(QWidget* parent, const char* name, navigator::Data* source, const char* listField,
                          const char* boundColumn, bool typed) {
    auto* combo = new navigator::DBCombo(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->SetRowSource(source);
    combo->SetTag(source->objectName());
    combo->SetListField(QString::fromLatin1(listField));
    combo->SetBoundColumn(QString::fromLatin1(boundColumn));
    combo->setEditable(typed);
    return combo;
}

} // namespace

// Builds the items page on fraStep[1]; every position and size is given in the units that Px
// converts, as on the contract page.
void dlgKreator::BuildItemsPage() {
    QWidget* page = fraStep[1];
    WizardControls::Heading(page, QStringLiteral("Lista przedmiotów do przechowania"));
    auto* item = new QGroupBox(QStringLiteral("Przedmiot (F2 - słownik)"), page);
    item->setGeometry(Px(120), Px(480), Px(9400), Px(700));
    txtPrzedmiot = WizardControls::Display(item, "txtPrzedmiot");
    txtPrzedmiot->setGeometry(Px(120), Px(260), Px(8400), Px(315));
    cmdPrzedmioty = PickButton(item, "cmdPrzedmioty", "Wybierz przedmiot");
    cmdPrzedmioty->setGeometry(Px(8600), Px(245), Px(400), Px(345));

    auto* fields = new QWidget(page);
    fields->setGeometry(0, Px(1260), Px(5400), Px(2400));
    // The form lays its rows out inside the fields container, which is 5400 wide and starts at
    // 1260; the remarks list therefore begins at 6000, beside it.
    WizardControls::Form form(fields, Px(1500), 0);
    txtIlosc = form.Text("txtIlosc", "Ilość", 20, true, Px(1500));
    txtNumerPozycji = form.Text("txtNumerPozycji", "Numer", 50, false, Px(3000));
    txtStan = form.Text("txtStan", "Stan bieżnika", 20, false, Px(1500));
    txtRok = form.Text("txtRok", "Rok produkcji", 20, false, Px(1500));
    txtUwagiPOzycji = form.Memo("txtUwagiPOzycji", "Uwagi", Px(700));

    // The remarks list as wide as the contract page's, so that its texts show whole.
    auto* remarks = new QLabel(QStringLiteral("Typowe uwagi"), page);
    remarks->setGeometry(Px(6000), Px(1260), Px(3400), Px(285));
    lstTypoweUwagi1 = RemarksList(page, "lstTypoweUwagi1");
    lstTypoweUwagi1->setGeometry(Px(6000), Px(1560), Px(3500), Px(1500));
    // The "<" button sits at 5500, in the 600-wide gap between the fields, which end at 5400, and
    // the remarks list, which starts at 6000.
    cmdUwagiAdd = Button(page, "cmdUwagiAdd", "<");
    cmdUwagiAdd->setGeometry(Px(5500), Px(2800), Px(400), Px(315));

    cmdPozycjeAdd = Button(page, "cmdPozycjeAdd", "Dodaj", "Dodaje pozycje");
    cmdPozycjeDel = Button(page, "cmdPozycjeDel", "Usuń", "Usuwa wybraną pozycję");
    cmdPozycjeEdit = Button(page, "cmdPozycjeEdit", "Edytuj", "Edytuje wybraną pozycję");
    // Each button is 1092 wide and each step is 1200, so the lefts are 120, 1320 and 2520, with a
    // gap of 108 between buttons.
    int left = Px(120);
    for (QPushButton* button : {cmdPozycjeAdd, cmdPozycjeDel, cmdPozycjeEdit}) {
        button->setGeometry(left, Px(3750), Px(1092), Px(312));
        left += Px(1200);
    }

    jgPozycje = new gridex::GridEX(page);
    jgPozycje->setObjectName(QStringLiteral("jgPozycje"));
    jgPozycje->setGeometry(Px(120), Px(4140), Px(9400), Px(3000));
    // Key names the grid column's data field, which the later lookups by key use; Caption is its
    // header; Shown decides whether the column is visible.
    struct Column {
        const char* Key;
        const char* Caption;
        bool Shown;
    };
    // The three id columns are hidden, yet their keys stay in the grid so that each row keeps its
    // ids.
    const Column columns[] = {{"pozycja_id", "pozycja_id", false},
                              {"merwast_id", "merwast_id", false},
                              {"typ_przedmiotu_id", "typ_przedmiotu_id", false},
                              {"przedmiot", "przedmiot", true},
                              {"ilosc", "ilosc", true},
                              {"numer", "numer", true},
                              {"stan_bieznika", "bieżnik", true},
                              {"uwagi", "uwagi", true},
                              {"rok_produkcji", "rok prod.", true}};
    // Every column is text and cannot be edited in the grid; items change only through the page's
    // buttons.
    for (const Column& c : columns) {
        gridex::GridEXColumn& column = jgPozycje->Columns().Add(QString::fromUtf8(c.Caption), gridex::jgexText,
                                                                gridex::jgexEditNone, QString::fromLatin1(c.Key));
        column.SetVisible(c.Shown);
    }
    // The column is looked up by its key, stan_bieznika, not by its caption "bieżnik".
    jgPozycje->Columns().Item(QStringLiteral("stan_bieznika")).SetFormat(QStringLiteral("# ##0.00"));
    // Sort keys apply in the order they are added: rows sort by przedmiot first and by numer among
    // rows with the same przedmiot.
    jgPozycje->SortKeys().Add(QStringLiteral("przedmiot"), gridex::jgexSortAscending);
    jgPozycje->SortKeys().Add(QStringLiteral("numer"), gridex::jgexSortAscending);
    jgPozycje->SetRowHeaders(true);
    jgPozycje->SetAllowRowSizing(true);
    // Rows may be deleted in the grid but not edited in place.
    jgPozycje->SetAllowDelete(true);
    jgPozycje->SetAllowEdit(false);
    jgPozycje->SetGroupByBoxVisible(false);
}

// Builds the contract page on fraStep[2]: first the hidden row sources, then the field column on
// the left, the remarks list on the right and the print options below it.
void dlgKreator::BuildContractPage() {
    QWidget* page = fraStep[2];
    WizardControls::Heading(page, QStringLiteral("Podaj dane umowy przechowania"));
    datModele = DataControl(page, "datModele", QStringLiteral("V_SAMOCHODY_MODELE"));
    datRejestracje = DataControl(page, "datRejestracje", QStringLiteral("MERWASTY"));
    datPracownicy = DataControl(page, "datPracownicy", QStringLiteral("SLOW_PRACOWNICY"));
    datDefEtykiety =
        DataControl(page, "datDefEtykiety", QStringLiteral("SELECT * FROM RAP_WYDRUKI_RAPORTOW WHERE raport_id =1"));
    // The query gives each distinct non-empty storage place with the constant id '1'; the list
    // shows the place and binds to the place itself.
    datMiejscePrzechowywania = DataControl(page, "datMiejscePrzechowywania",
                                           QStringLiteral("SELECT DISTINCT '1' AS id, miejsce_przechowywania From "
                                                          "MERWASTY WHERE len(miejsce_przechowywania)> 0;"));

    // The fields reach up to the remarks list, so that a chosen model's name shows whole.
    auto* left = new QWidget(page);
    // The container is 5960 wide, which stops it 40 short of the remarks column at 6000.
    left->setGeometry(0, Px(480), Px(5960), Px(7200));
    WizardControls::Form form(left, Px(2700), 0);
    txtNumer = form.Text("txtNumer", "Numer umowy (merwastu)", 50, true);
    dpData = new forms::DateBox(QStringLiteral("yyyy-MM-dd"), left);
    dpData->setObjectName(QStringLiteral("dpData"));
    // The date box is at least 1600 wide, or wider when its size hint asks for more.
    form.Row(dpData, "Data wystawienia", qMax(Px(1600), dpData->sizeHint().width()));
    txtCena = form.Text("txtCena", "Cena", 20, true, Px(1600));
    txtCena->setAlignment(Qt::AlignRight);
    form.Caption("Samochód");
    // The model list is not editable and shows opis, and its bound value is samochod_model_id; the
    // required mark goes on it before its row is placed.
    dbModel = Combo(left, "dbModel", datModele, "opis", "samochod_model_id", false);
    WizardControls::MarkRequired(dbModel);
    form.Row(dbModel, "Model:");
    // The pick button before the list, in the room the short caption leaves.
    cmdModel = PickButton(left, "cmdModel", "Wybierz model");
    // This needs form.Row to have placed dbModel already, since the button copies its y and
    // height. The button is 400 wide and starts 460 left of the list, leaving 60 between them.
    cmdModel->setGeometry(dbModel->x() - Px(460), dbModel->y(), Px(400), dbModel->height());
    dbRejestracja = Combo(left, "dbRejestracja", datRejestracje, "samochod_rejestracja", "samochod_rejestracja", true);
    form.Row(dbRejestracja, "Rejestracja:");
    form.Caption("Przyjęcie");
    dtpPData = new forms::DateBox(QStringLiteral("yyyy-MM-dd"), left);
    dtpPData->setObjectName(QStringLiteral("dtpPData"));
    form.Row(dtpPData, "Data", qMax(Px(1600), dtpPData->sizeHint().width()));
    dbMiejsceP = Combo(left, "dbMiejsceP", datMiejscePrzechowywania, "miejsce_przechowywania",
                       "miejsce_przechowywania", true);
    form.Row(dbMiejsceP, "Miejsce przechowywania/półka");
    txtPUwagi = form.Memo("txtPUwagi", "Uwagi", Px(700));
    txtPKlient = form.Text("txtPKlient", "Oddający przyjmujący", 100, true);
    dbPPracownik = Combo(left, "dbPPracownik", datPracownicy, "dane", "dane", true);
    WizardControls::MarkRequired(dbPPracownik);
    form.Row(dbPPracownik, "Pracownik przyjmujący");

    auto* remarks = new QLabel(QStringLiteral("Typowe uwagi"), page);
    remarks->setGeometry(Px(6000), Px(480), Px(3400), Px(285));
    lstTypoweUwagi2 = RemarksList(page, "lstTypoweUwagi2");
    // The list ends at 2760 (780 + 1980), and the "<" button starts 60 below, at 2820.
    lstTypoweUwagi2->setGeometry(Px(6000), Px(780), Px(3500), Px(1980));
    // Under the list: the fields take the width beside it.
    cmdUwagiPrzyjeciaAdd = Button(page, "cmdUwagiPrzyjeciaAdd", "<");
    cmdUwagiPrzyjeciaAdd->setGeometry(Px(6000), Px(2820), Px(400), Px(315));

    auto* print = new QGroupBox(QStringLiteral("Opcje wydruku"), page);
    print->setGeometry(Px(6000), Px(3400), Px(3500), Px(2000));
    chkDrukarka = new QCheckBox(QStringLiteral("Bezpośrednio na drukarkę"), print);
    chkKopiaUmowy = new QCheckBox(QStringLiteral("Dwa egzemplarze umowy"), print);
    chkEtykieta = new QCheckBox(QStringLiteral("Poza umową drukuj"), print);
    // The three boxes start at 300, 660 and 1020. After the loop top is 1380, so the label combo
    // ends at 1695, inside the group's height of 2000.
    int top = Px(300);
    for (auto [box, name] : {std::pair{chkDrukarka, "chkDrukarka"}, std::pair{chkKopiaUmowy, "chkKopiaUmowy"},
                             std::pair{chkEtykieta, "chkEtykieta"}}) {
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(Px(120), top, Px(3200), Px(285));
        top += Px(360);
    }
    // The label definition list is not editable; it shows nazwa and its bound value is wydruk_nr.
    dbDefEtykieta = Combo(print, "dbDefEtykieta", datDefEtykiety, "nazwa", "wydruk_nr", false);
    dbDefEtykieta->setGeometry(Px(120), top, Px(3200), Px(315));
}
