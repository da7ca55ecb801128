// The release dialog: its window, frames, record form and field definitions.
#include "deposits/dlgItem2.h"

#include "deposits/PositionColumns.h"
#include "frame/DesignControls.h"

#include "grid/CJanus.h"
#include "platform/forms/DateBox.h"
#include "platform/forms/Twips.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXConstants.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/XForm.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// A maxLength of 0 keeps Qt's default limit. There is no required styling here; txtOKlient gets
// its colour by hand.
QLineEdit* Box(QWidget* parent, const char* name, int maxLength) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0) box->setMaxLength(maxLength);
    return box;
}

QPlainTextEdit* Memo(QWidget* parent, const char* name) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// All three date pickers of this dialog are made here, so they share the yyyy-MM-dd format and the
// "null" property.
QDateEdit* DatePicker(QWidget* parent, const char* name) {
    auto* picker = new forms::DateBox(QStringLiteral("yyyy-MM-dd"), parent);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setProperty("null", true);
    return picker;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// The data control is hidden because it only supplies records and has no place in the layout.
navigator::Data* DataControl(QWidget* parent, const char* name, const QString& source) {
    auto* data = new navigator::Data(parent);
    data->setObjectName(QString::fromLatin1(name));
    data->SetRecordSource(source);
    data->hide();
    return data;
}

void Label(QGridLayout* grid, int row, int column, const QString& text, QWidget* parent) {
    grid->addWidget(new QLabel(text, parent), row, column);
}

} // namespace

// The toolbar, data controls and frames are built and the fields bound before any signal is
// connected; Form_Load runs last.
dlgItem2::dlgItem2(QWidget* parent)
    : RecordDialog(QStringLiteral("dlgItem2"), QStringLiteral("XDialogWorkspaceItem2"), true, parent) {
    setWindowTitle(QStringLiteral("Wydawanie "));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    cmdWydruk = Button(this, "cmdWydruk", QStringLiteral("Wydruk umowy (F9)"));
    cmdClose = Button(this, "cmdClose", QStringLiteral("Zamknij (F4)"));
    cmdClose2 = Button(this, "cmdClose2", QStringLiteral("Zamknij i przyjmij (przekładka) (F6)"));
    // Starts disabled, so neither its click nor its isEnabled check can run the re-intake close
    // until it is enabled.
    cmdClose2->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(Toolbar1);
    bar->addWidget(ToolbarButtons({cmdWydruk, cmdClose, cmdClose2}));
    bar->addStretch();
    layout->addLayout(bar);

    // datPracownicy must exist before BuildReleaseFrame, which makes it the row source of
    // dbOPracownik.
    datItem = DataControl(this, "datItem", QStringLiteral("V_MERWASTY"));
    datPracownicy = DataControl(this, "datPracownicy", QStringLiteral("SLOW_PRACOWNICY"));
    xfrmDane = new navigator::XForm(this);
    xfrmDane->setObjectName(QStringLiteral("xfrmDane"));
    layout->addWidget(xfrmDane);
    auto* frames = new QVBoxLayout(xfrmDane);
    // Zero margins let the two frames fill the record form edge to edge.
    frames->setContentsMargins(0, 0, 0, 0);
    // Both frames exist before BindFields, because its field list names their controls.
    BuildDataFrame();
    BuildReleaseFrame();
    frames->addWidget(fraDane);
    frames->addWidget(fraOddanie);
    BindFields();

    connect(xfrmDane, &navigator::XForm::FormLoad, this, &dlgItem2::xfrmDane_FormLoad);
    connect(xfrmDane, &navigator::XForm::AfterEdit, this, &dlgItem2::xfrmDane_AfterEdit);
    connect(xfrmDane, &navigator::XForm::AfterModeChanged, this, &dlgItem2::xfrmDane_AfterModeChanged);
    connect(xfrmDane, &navigator::XForm::LockControl, this, &dlgItem2::xfrmDane_LockControl);
    connect(xfrmDane, &navigator::XForm::AfterUpdate, this, &dlgItem2::xfrmDane_AfterUpdate);
    connect(xfrmDane, &navigator::XForm::BeforeDel, this, &dlgItem2::xfrmDane_BeforeDel);
    connect(datItem, &navigator::Data::Reposition, this, &dlgItem2::datItem_Reposition);
    connect(cmdUwagiAdd, &QPushButton::clicked, this, &dlgItem2::cmdUwagiAdd_Click);
    // A change of the chosen remark, by mouse or arrow keys, adds it as the button does; entering the
    // list makes an entry current without choosing it, which adds nothing.
    connect(lstTypoweUwagi1, &QListWidget::itemSelectionChanged, this, &dlgItem2::cmdUwagiAdd_Click);
    connect(cmdWydruk, &QPushButton::clicked, this, &dlgItem2::cmdWydruk_Click);
    connect(cmdClose, &QPushButton::clicked, this, &dlgItem2::cmdClose_Click);
    connect(cmdClose2, &QPushButton::clicked, this, &dlgItem2::cmdClose2_Click);

    SetKeyPreview();
    Form_Load();
}

dlgItem2::~dlgItem2() = default;

void dlgItem2::BuildDataFrame() {
    fraDane = new QGroupBox(QStringLiteral("Dane przedmiotu"), xfrmDane);
    fraDane->setObjectName(QStringLiteral("fraDane"));
    // The whole intake frame starts disabled, so its controls show the stored data but take no
    // input. That includes the intake remarks, person and employee, even though BindFields leaves
    // them writable.
    fraDane->setEnabled(false);
    auto* grid = new QGridLayout(fraDane);
    Label(grid, 0, 0, QStringLiteral("Numer"), fraDane);
    txtNumer = Box(fraDane, "txtNumer", 20);
    grid->addWidget(txtNumer, 0, 1);
    Label(grid, 0, 2, QStringLiteral("Data wystawienia"), fraDane);
    dpData = DatePicker(fraDane, "dpData");
    grid->addWidget(dpData, 0, 3);
    Label(grid, 0, 4, QStringLiteral("Cena"), fraDane);
    txtCena = Box(fraDane, "txtCena", 20);
    txtCena->setAlignment(Qt::AlignRight);
    // The price with its two decimals, as the contract list shows it; without group separators,
    // so that the record form reads the box back as the same number.
    connect(txtCena, &QLineEdit::textChanged, txtCena, [box = txtCena](const QString& text) {
        QLocale pl(QLocale::Polish, QLocale::Poland);
        pl.setNumberOptions(QLocale::OmitGroupSeparator);
        bool number = false;
        // The text is parsed with Polish rules, where the comma is the decimal mark: "1234,5"
        // reads as 1234.5 and is shown as "1234,50".
        const double price = pl.toDouble(text, &number);
        const QString shown = number ? pl.toString(price, 'f', 2) : text;
        // The text is replaced only when it differs. The textChanged raised by setText then finds
        // "1234,50" unchanged, so the recursion stops after one step. Text that is not a number,
        // such as "12a", stays as typed.
        if (shown != text)
            box->setText(shown);
    });
    grid->addWidget(txtCena, 0, 5);
    Label(grid, 1, 0, QStringLiteral("Klient"), fraDane);
    txtKlient = Box(fraDane, "txtKlient", 0);
    // The client is shown only; it is read-only and not in the field list.
    txtKlient->setReadOnly(true);
    grid->addWidget(txtKlient, 1, 1, 1, 5);
    Label(grid, 2, 0, QStringLiteral("Model"), fraDane);
    // txtModel is not in the field list, so what it shows is not written back through the record
    // form.
    txtModel = Box(fraDane, "txtModel", 0);
    grid->addWidget(txtModel, 2, 1, 1, 3);
    Label(grid, 2, 4, QStringLiteral("Rejestracja"), fraDane);
    txtSamRejestracja = Box(fraDane, "txtSamRejestracja", 20);
    grid->addWidget(txtSamRejestracja, 2, 5);

    jgPozycje = new gridex::GridEX(fraDane);
    jgPozycje->setObjectName(QStringLiteral("jgPozycje"));
    AddDesignColumns(*jgPozycje, PositionColumns());
    // Only this grid gives the tread depth a display format, with one decimal place.
    jgPozycje->Columns().Item(QStringLiteral("stan_bieznika")).SetFormat(QStringLiteral("# ##0.0"));
    jgPozycje->SortKeys().Add(QStringLiteral("opis"), gridex::jgexSortAscending);
    jgPozycje->SortKeys().Add(QStringLiteral("numer"), gridex::jgexSortAscending);
    jgPozycje->SetAutomaticSort(true);
    // Positions cannot be added, changed or deleted in this grid; dlgItem's grid allows all three.
    jgPozycje->SetAllowEdit(false);
    jgPozycje->SetAllowAddNew(false);
    jgPozycje->SetAllowDelete(false);
    jgPozycje->SetGroupByBoxVisible(false);
    jgPozycje->SetRowHeaders(true);
    grid->addWidget(jgPozycje, 3, 0, 1, 6);

    auto* intake = new QGroupBox(QStringLiteral("Przyjęcie"), fraDane);
    intake->setObjectName(QStringLiteral("fraPrzyjecie"));
    auto* inner = new QGridLayout(intake);
    Label(inner, 0, 0, QStringLiteral("Data"), intake);
    dtpPData = DatePicker(intake, "dtpPData");
    inner->addWidget(dtpPData, 0, 1);
    Label(inner, 1, 0, QStringLiteral("Uwagi"), intake);
    txtPUwagi = Memo(intake, "txtPUwagi");
    inner->addWidget(txtPUwagi, 1, 1, 1, 3);
    Label(inner, 2, 0, QStringLiteral("Oddający przyjmujący"), intake);
    txtPKlient = Box(intake, "txtPKlient", 100);
    inner->addWidget(txtPKlient, 2, 1);
    Label(inner, 2, 2, QStringLiteral("Pracownik przyjmujący"), intake);
    // Text1 holds the intake employee as plain text bound to przyjecie_pracownik, where dlgItem
    // uses a combo box.
    Text1 = Box(intake, "Text1", 100);
    inner->addWidget(Text1, 2, 3);
    grid->addWidget(intake, 4, 0, 1, 6);
}

// The release frame is not disabled like fraDane. It takes the release date, the remarks with the
// list of stock remarks, the receiving person and the releasing employee.
void dlgItem2::BuildReleaseFrame() {
    fraOddanie = new QGroupBox(QStringLiteral("Oddanie"), xfrmDane);
    fraOddanie->setObjectName(QStringLiteral("fraOddanie"));
    auto* grid = new QGridLayout(fraOddanie);
    Label(grid, 0, 0, QStringLiteral("Data"), fraOddanie);
    // picDataO holds the release-date picker and the "brak danych" label stacked one above the
    // other.
    picDataO = new QWidget(fraOddanie);
    picDataO->setObjectName(QStringLiteral("picDataO"));
    auto* picture = new QVBoxLayout(picDataO);
    picture->setContentsMargins(0, 0, 0, 0);
    dpDataO = DatePicker(picDataO, "dpDataO");
    lblDataO = new QLabel(QStringLiteral("brak danych"), picDataO);
    lblDataO->setObjectName(QStringLiteral("lblDataO"));
    picture->addWidget(dpDataO);
    picture->addWidget(lblDataO);
    // One of the two stands in the box at a time (ShowReleaseDate), in the same place.
    picDataO->setMinimumHeight(dpDataO->sizeHint().height());
    grid->addWidget(picDataO, 0, 1);
    Label(grid, 1, 0, QStringLiteral("Uwagi"), fraOddanie);
    txtOUwagi = Memo(fraOddanie, "txtOUwagi");
    grid->addWidget(txtOUwagi, 1, 1);
    // The "<" button and a selection change in lstTypoweUwagi1 run the same handler.
    cmdUwagiAdd = Button(fraOddanie, "cmdUwagiAdd", QStringLiteral("<"));
    grid->addWidget(cmdUwagiAdd, 1, 2);
    auto* remarks = new QVBoxLayout;
    remarks->addWidget(new QLabel(QStringLiteral("Typowe uwagi"), fraOddanie));
    lstTypoweUwagi1 = new QListWidget(fraOddanie);
    lstTypoweUwagi1->setObjectName(QStringLiteral("lstTypoweUwagi1"));
    lstTypoweUwagi1->setMinimumWidth(forms::TwipsToPixels(3500)); // the remarks show whole
    remarks->addWidget(lstTypoweUwagi1);
    grid->addLayout(remarks, 0, 3, 2, 1);
    Label(grid, 2, 0, QStringLiteral("Odbierający"), fraOddanie);
    txtOKlient = Box(fraOddanie, "txtOKlient", 100);
    // A light-yellow background marks the receiving person, the only field that BindFields marks
    // as required.
    txtOKlient->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 225);"));
    grid->addWidget(txtOKlient, 2, 1);
    Label(grid, 3, 0, QStringLiteral("Pracownik wydający"), fraOddanie);
    dbOPracownik = new navigator::DBCombo(fraOddanie);
    dbOPracownik->setObjectName(QStringLiteral("dbOPracownik"));
    dbOPracownik->SetRowSource(datPracownicy);
    dbOPracownik->SetListField(QStringLiteral("dane"));
    // The name itself is stored, not an id.
    dbOPracownik->SetBoundColumn(QStringLiteral("dane"));
    dbOPracownik->SetDataField(QStringLiteral("odbior_pracownik"));
    grid->addWidget(dbOPracownik, 3, 1);
}

// The field list names controls by their object names, so it is set only after both frames are
// built.
void dlgItem2::BindFields() {
    xfrmDane->SetData(datItem);
    xfrmDane->SetCaption(QStringLiteral("Wydawanie przechowywanych przedmiotów"));
    xfrmDane->SetCaptionFields({QStringLiteral("numer"), QStringLiteral("NIP"), QStringLiteral("klient")});
    xfrmDane->SetDataField(QStringLiteral("merwast_id"));
    // Adds a read-only flag to the field XFieldOf builds. The arguments are control, field,
    // caption, required, read-only and type code.
    const auto field = [](const char* control, const char* name, const char* caption, bool required, bool readOnly,
                          int type) {
        navigator::XField f = DesignControls::XFieldOf(control, name, QString::fromUtf8(caption), type, required);
        f.ReadOnly = readOnly;
        return f;
    };
    // Only odbior_klient is required. Number, price, registration, issue date and intake date are
    // read-only; the intake remarks, person and employee, and all release fields are writable.
    xfrmDane->SetXFields({
        field("txtNumer", "numer", "Numer", false, true, 10),
        field("txtCena", "cena", "Cena", false, true, 7),
        field("txtSamRejestracja", "samochod_rejestracja", "Rejestracja", false, true, 10),
        field("txtPUwagi", "przyjecie_uwagi", "przyjecie_uwagi", false, false, 12),
        field("txtPKlient", "przyjecie_klient", "przyjecie_klient", false, false, 10),
        field("Text1", "przyjecie_pracownik", "przyjecie_pracownik", false, false, 10),
        field("txtOUwagi", "odbior_uwagi", "Uwagi do odbioru", false, false, 12),
        field("txtOKlient", "odbior_klient", "Klient odbierający", true, false, 10),
        field("dbOPracownik", "odbior_pracownik", "Pracownik oddajacy", false, false, 10),
        // The three date pickers bound to the data control beside the record form's list.
        field("dpData", "wystawienie_data", "Data wystawienia", false, true, 8),
        field("dtpPData", "przyjecie_data", "Data przyjęcia", false, true, 8),
        field("dpDataO", "odbior_data", "Data odbioru", false, false, 8),
    });
}
