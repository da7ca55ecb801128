/*
 * Builds every widget of the settings page, placing each in twips through TwipsRect. Data controls
 * supply the FIRMA row and the lookup lists for employees, yes/no values and label printouts.
 * Labelled line edits, lookup combos, memos and hour pickers are created inside titled frames on
 * the record form XfrmFirma. The last step hands that form its data control, key column and XField
 * list. The list names each control by the object name given here, so a renamed control must be
 * renamed in both places.
 */
#include "frame/frmFirma.h"

#include "frame/DesignControls.h"

#include "platform/dao/DaoTypes.h"
#include "platform/forms/Twips.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/XField.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimeEdit>

using DesignControls::DataControl;
using DesignControls::Frame;
using DesignControls::Memo;
using DesignControls::PaleYellow;
using DesignControls::XFieldOf;
using forms::TwipsRect;

namespace {

// A label and its box on one line: the label from labelLeft, the box from boxLeft.
QLineEdit* Field(QWidget* parent, const char* name, const QString& caption, int labelLeft, int boxLeft, int top,
                 int width, int maxLength, bool required = false) {
    // The label is lowered by 30 twips so its text lines up with the box. Its width ends 60 twips
    // before the box: for txtNazwa, 825 − 120 − 60 gives 645.
    auto* label = new QLabel(caption, parent);
    label->setGeometry(TwipsRect(labelLeft, top + 30, boxLeft - labelLeft - 60, 255));
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(TwipsRect(boxLeft, top, width, 315));
    box->setMaxLength(maxLength);
    // A required box is tinted with PaleYellow. The check that a value is present is made by the
    // XField's required flag, not by this tint.
    if (required)
        box->setStyleSheet(QString::fromLatin1(PaleYellow));
    label->setBuddy(box);
    return box;
}

navigator::DBCombo* Combo(QWidget* parent, const char* name, navigator::Data* rows, const char* listField,
                          const char* boundColumn, const char* dataField, QRect place) {
    // The list shows listField from the rows and writes boundColumn into dataField. For
    // dbcDrukarka that means "nazwa" is shown and "wartosc" is stored in def_wydruk_drukarka.
    auto* combo = new navigator::DBCombo(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->SetRowSource(rows);
    combo->SetTag(rows->objectName());
    combo->SetListField(QString::fromLatin1(listField));
    combo->SetBoundColumn(QString::fromLatin1(boundColumn));
    combo->SetDataField(QString::fromLatin1(dataField));
    combo->setGeometry(place);
    return combo;
}

QTimeEdit* HourPicker(QWidget* parent, const char* name, QRect place) {
    auto* picker = new QTimeEdit(parent);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setDisplayFormat(QStringLiteral("HH:mm"));
    // A time of day is stored on day 0 of the date numbers.
    picker->setDate(QDate(1899, 12, 30));
    picker->setGeometry(place);
    // The picker starts disabled. XfrmFirma_AfterModeChanged enables it only in edit mode.
    picker->setEnabled(false);
    return picker;
}

} // namespace

void frmFirma::BuildControls() {
    // The page has a fixed size. The record form at 232 reads rect() to fill the page, so this
    // line has to come first.
    setFixedSize(TwipsRect(0, 0, 12405, 7875).size());

    datFirma_ = DataControl(this, "datFirma", QStringLiteral("FIRMA"));
    auto* datPracownicy = DataControl(this, "datPracownicy", QStringLiteral("SLOW_PRACOWNICY"));
    auto* datTakNie = DataControl(this, "datTakNie", QStringLiteral("TYP_TAKNIE"));
    // The label list is limited to the printouts of report 1. Its "wydruk_nr" column is the value
    // dbDefEtykieta stores.
    auto* datDefEtykiety =
        DataControl(this, "datDefEtykiety", QStringLiteral("SELECT * FROM RAP_WYDRUKI_RAPORTOW WHERE raport_id =1"));

    XfrmFirma_ = new navigator::XForm(this);
    XfrmFirma_->setObjectName(QStringLiteral("XfrmFirma"));
    XfrmFirma_->setGeometry(rect());
    XfrmFirma_->SetCaption(QStringLiteral("Firma"));

    auto* lblType = new QLabel(QStringLiteral("Serwis"), XfrmFirma_);
    lblType->setObjectName(QStringLiteral("lblType"));
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSizeF(13.5);
    titleFont.setBold(true);
    lblType->setFont(titleFont);
    lblType->setForegroundRole(QPalette::Highlight);
    lblType->setGeometry(TwipsRect(240, 60, 3000, 330));

    // All fields are created on the record form, directly or inside one of its frames.
    QWidget* form = XfrmFirma_;
    // A limit of 32767 is QLineEdit's default, so the name and NIP boxes keep no limit beyond it.
    // Both are tinted as required.
    Field(form, "txtNazwa", QStringLiteral("Nazwa"), 120, 825, 450, 7095, 32767, true);
    Field(form, "txtNIP", QStringLiteral("NIP"), 8160, 8880, 450, 2220, 20, true);

    QGroupBox* adres = Frame(form, "fraAdres", QStringLiteral(" Adres siedziby (dane do faktury)"), TwipsRect(240, 840, 7785, 1905));
    Field(adres, "txtUlica", QStringLiteral("Ulica"), 120, 1200, 300, 6400, 255);
    // The postal code box takes at most 6 characters.
    Field(adres, "txtKod", QStringLiteral("Kod"), 120, 1200, 660, 900, 6);
    Field(adres, "txtMiasto", QStringLiteral("Miejscowość"), 2220, 3480, 660, 4120, 255);
    auto* telefon = new QLabel(adres);
    telefon->setObjectName(QStringLiteral("picTelefon"));
    telefon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    telefon->setGeometry(TwipsRect(120, 1050, 300, 300));
    Field(adres, "txtTelefon1", QStringLiteral("Tel."), 480, 1200, 1020, 2700, 50);
    Field(adres, "txtFax", QStringLiteral("Fax"), 4080, 4800, 1020, 2800, 50);
    Field(adres, "txtWWW", QStringLiteral("WWW"), 120, 1200, 1380, 2700, 100);
    Field(adres, "txtEmail", QStringLiteral("E-mail"), 4080, 4800, 1380, 2800, 100);

    QGroupBox* szablony = Frame(form, "fraSzablony", QStringLiteral("Szablonu numerowania"), TwipsRect(8160, 840, 3855, 1905));
    auto* lblUmow = new QLabel(QStringLiteral("Umów"), szablony);
    lblUmow->setGeometry(TwipsRect(120, 300, 3000, 255));
    // No more characters than the columns hold, so a save never fails on a template's length.
    auto* txtSzablon = Field(szablony, "txtSzablonNumerowania", QString(), 120, 120, 570, 3600, 50);
    auto* lblKlientow = new QLabel(QStringLiteral("Klientów"), szablony);
    lblKlientow->setGeometry(TwipsRect(120, 1020, 3000, 255));
    auto* txtSzablonK = Field(szablony, "txtSzablonNumerowaniaK", QString(), 120, 120, 1290, 3600, 20);
    // Both template boxes share one upper-casing handler. The lambda captures the box so the
    // handler knows which text to change.
    for (QLineEdit* box : {txtSzablon, txtSzablonK})
        connect(box, &QLineEdit::textChanged, this, [this, box] { txtSzablon_Change(box); });

    QGroupBox* umowa = Frame(form, "fraUmowa", QStringLiteral("Dane umowy"), TwipsRect(240, 2880, 7785, 1575));
    auto* lblPracownik = new QLabel(QStringLiteral("Domyślny pracownik"), umowa);
    lblPracownik->setGeometry(TwipsRect(120, 270, 3000, 255));
    // This list both shows and stores "dane", so domyslny_pracownik holds the employee's display
    // text. That text column matches its dbText entry in the XField list.
    Combo(umowa, "dbPPracownik", datPracownicy, "dane", "dane", "domyslny_pracownik", TwipsRect(3240, 240, 4380, 300));
    Field(umowa, "txtDefCena", QStringLiteral("Standardowa cena"), 120, 3240, 570, 1500, 32767, true);
    // Text1 and Text2 are given the PaleYellow tint directly instead of through Field's required
    // argument. Their XField entries have no required flag.
    Field(umowa, "Text1", QStringLiteral("Miejsce podpisania umowy (w..)"), 120, 3240, 900, 4380, 32767)
        ->setStyleSheet(QString::fromLatin1(PaleYellow));
    Field(umowa, "Text2", QStringLiteral("Opis transakcji"), 120, 3240, 1230, 4380, 32767)
        ->setStyleSheet(QString::fromLatin1(PaleYellow));

    QGroupBox* opcje = Frame(form, "fraOpcje", QStringLiteral("Opcje wydruku"), TwipsRect(8160, 2880, 3960, 1575));
    auto* lblDrukarka = new QLabel(QStringLiteral("Bezpośrednio na drukarkę"), opcje);
    lblDrukarka->setGeometry(TwipsRect(120, 300, 2640, 255));
    Combo(opcje, "dbcDrukarka", datTakNie, "nazwa", "wartosc", "def_wydruk_drukarka", TwipsRect(2820, 270, 1020, 315));
    auto* lblKopia = new QLabel(QStringLiteral("Dwa egzemplarze umowy"), opcje);
    lblKopia->setGeometry(TwipsRect(120, 630, 2640, 255));
    Combo(opcje, "dbcKopiaUmowy", datTakNie, "nazwa", "wartosc", "def_kopia_umowy", TwipsRect(2820, 600, 1020, 315));
    auto* lblEtykieta = new QLabel(QStringLiteral("Poza umową drukuj także"), opcje);
    // The label over its list: three lines that fit the frame's height.
    lblEtykieta->setGeometry(TwipsRect(120, 945, 3600, 255));
    // This combo is kept as a member so cmdDel_Click can reset its bound value.
    dbDefEtykieta_ = Combo(opcje, "dbDefEtykieta", datDefEtykiety, "nazwa", "wydruk_nr", "def_etykieta",
                           TwipsRect(120, 1185, 3300, 315));
    cmdDel_ = new QPushButton(opcje);
    cmdDel_->setObjectName(QStringLiteral("cmdDel"));
    cmdDel_->setToolTip(QStringLiteral("Usuń"));
    cmdDel_->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    cmdDel_->setGeometry(TwipsRect(3480, 1185, 330, 315));
    // The clear button follows the pickers: disabled until the form enters edit mode.
    cmdDel_->setEnabled(false);
    connect(cmdDel_, &QPushButton::clicked, this, &frmFirma::cmdDel_Click);

    QGroupBox* naglowek = Frame(form, "fraNaglowek", QStringLiteral("Nagłówek umowy"), TwipsRect(240, 4560, 7785, 1245));
    // The contract header and footer memos are bound as dbMemo columns, so their length is not
    // limited here.
    Memo(naglowek, "txtMerwastNaglowek", TwipsRect(120, 270, 7545, 855));

    QGroupBox* godziny =
        Frame(form, "fraGodziny", QStringLiteral("Godziny pracy w terminarzu"), TwipsRect(8160, 4560, 3855, 1245));
    auto* lblOd = new QLabel(QStringLiteral("Od:"), godziny);
    lblOd->setGeometry(TwipsRect(120, 330, 450, 255));
    dtpGodzOd_ = HourPicker(godziny, "dtpGodzOd", TwipsRect(600, 300, 1100, 315));
    auto* lblDo = new QLabel(QStringLiteral("Do:"), godziny);
    lblDo->setGeometry(TwipsRect(1920, 330, 450, 255));
    dtpGodzDo_ = HourPicker(godziny, "dtpGodzDo", TwipsRect(2400, 300, 1100, 315));
    // The default visit length sits under the hours, and its XField entry is required with an
    // integer type.
    Field(godziny, "Text3", QStringLiteral("Domyślna dł. wizyty"), 120, 2280, 720, 1260, 50);

    QGroupBox* stopka = Frame(form, "fraStopka", QStringLiteral("Stopka umowy"), TwipsRect(240, 5880, 7785, 1245));
    Memo(stopka, "txtMerwastStopka", TwipsRect(120, 270, 7545, 855));

    // The form edits datFirma_ rows keyed by firma_id. Adding and deleting are forbidden, so only
    // the existing row can be changed.
    XfrmFirma_->SetData(datFirma_);
    XfrmFirma_->SetDataField(QStringLiteral("firma_id"));
    XfrmFirma_->SetAllowAddNew(false);
    XfrmFirma_->SetAllowDelete(false);
    // Each short field is given as a pair of names with a number: 4305 for nazwa and 2370 for NIP.
    XfrmFirma_->SetShortFields({{QStringLiteral("nazwa"), QStringLiteral("nazwa"), 4305},
                                {QStringLiteral("NIP"), QStringLiteral("NIP"), 2370}});
    // Each entry gives a control name, a column, the caption used for that field, a DAO type and
    // an optional required flag. Four entries are required: txtNazwa, txtNIP, txtDefCena and
    // Text3.
    XfrmFirma_->SetXFields({
        XFieldOf("txtUlica", "adres_ulica", QStringLiteral("Ulica"), dao::dbText),
        XFieldOf("txtKod", "adres_kod", QStringLiteral("Kod"), dao::dbText),
        XFieldOf("txtMiasto", "adres_miasto", QStringLiteral("Miejscowość"), dao::dbText),
        XFieldOf("txtTelefon1", "telefon", QStringLiteral("telefon"), dao::dbText),
        XFieldOf("txtFax", "fax", QStringLiteral("Fax"), dao::dbText),
        XFieldOf("txtWWW", "www", QStringLiteral("WWW"), dao::dbText),
        XFieldOf("txtEmail", "email", QStringLiteral("E-mail"), dao::dbText),
        XFieldOf("txtMerwastNaglowek", "umowa_naglowek", QStringLiteral("umowa_naglowek"), dao::dbMemo),
        XFieldOf("txtMerwastStopka", "umowa_stopka", QStringLiteral("umowa_stopka"), dao::dbMemo),
        XFieldOf("dbDefEtykieta", "def_etykieta", QStringLiteral("def_etykieta"), dao::dbLong),
        XFieldOf("txtNazwa", "nazwa", QStringLiteral("Nazwa"), dao::dbMemo, true),
        XFieldOf("txtNIP", "nip", QStringLiteral("NIP"), dao::dbText, true),
        XFieldOf("dbcDrukarka", "def_wydruk_drukarka", QStringLiteral("Bezpośrednio na drukarkę"), dao::dbInteger),
        XFieldOf("dbcKopiaUmowy", "def_kopia_umowy", QStringLiteral("Dwa egzemplarze umowy"), dao::dbInteger),
        XFieldOf("txtSzablonNumerowaniaK", "szablon_numerowania_k", QStringLiteral("szablon_numerowania_k"), dao::dbText),
        XFieldOf("txtSzablonNumerowania", "szablon_numerowania", QStringLiteral("szablon_numerowania"), dao::dbText),
        XFieldOf("dbPPracownik", "domyslny_pracownik", QStringLiteral("Domyślny pracownik"), dao::dbText),
        XFieldOf("Text2", "opis_platnosci", QStringLiteral("Opis transakcji"), dao::dbText),
        XFieldOf("Text1", "umowa_miejsce", QStringLiteral("Miejsce podpisania umowy (w..)"), dao::dbText),
        XFieldOf("txtDefCena", "cena_standardowa", QStringLiteral("Standardowa cena"), dao::dbDouble, true),
        // Required, and named by its label in the refusal: an empty length would be stored as Null, which
        // the settings cannot take.
        XFieldOf("Text3", "wizyta_dlugosc", QStringLiteral("Domyślna dł. wizyty"), dao::dbInteger, true),
        // Bound to the table's columns beside the list proper: the record form is what binds here.
        XFieldOf("dtpGodzOd", "godz_od", QStringLiteral("Od:"), dao::dbDate),
        XFieldOf("dtpGodzDo", "godz_do", QStringLiteral("Do:"), dao::dbDate),
    });
}
