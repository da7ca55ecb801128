/*
 * Builds the client record window in code: a record form filling the window holds labelled text
 * boxes for number, identifier and name, then an address frame, a note frame and a data-source
 * frame, each placed by a twips rectangle. Once every control exists, the record form is given the
 * data control made over V_KLIENCI and a field list that names each control by the object name it
 * was given here, so renaming a control means renaming it in that list too. The short list's
 * columns come from ShortListFields, and the short list widget is made last and starts hidden.
 */
#include "deposits/frmKlient.h"

#include "deposits/MemoLimit.h"
#include "dialogs/XJanus.h"
#include "frame/DesignControls.h"
#include "platform/dao/DaoTypes.h"
#include "platform/forms/Twips.h"
#include "platform/gridex/GridEX.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/XField.h"
#include "platform/navigator/XForm.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

using DesignControls::DataControl;
using DesignControls::Frame;
using DesignControls::Memo;
using DesignControls::PaleYellow;
using DesignControls::XFieldOf;
using forms::TwipsRect;

namespace {

// Makes an unnamed label at a fixed place; every caller in this file discards the returned
// pointer.
QLabel* Label(QWidget* parent, const QString& caption, QRect place) {
    auto* label = new QLabel(caption, parent);
    label->setGeometry(place);
    return label;
}

// Makes a named line edit at a fixed place with a typing limit, and gives a required box the
// PaleYellow style sheet. Boxes whose pointer is not kept can be reached only by the object name
// set here, which the XFieldOf list repeats.
QLineEdit* Box(QWidget* parent, const char* name, QRect place, int maxLength, bool required = false) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(place);
    box->setMaxLength(maxLength);
    if (required)
        box->setStyleSheet(QString::fromLatin1(PaleYellow));
    return box;
}

} // namespace

// Each entry gives the record field, its caption and a width; the nine widths add up to 13375.
QList<navigator::ShortField> frmKlient::ShortListFields() {
    return {{QStringLiteral("numer"), QStringLiteral("Numer"), 1665},
            {QStringLiteral("NIP"), QStringLiteral("Nip/pesel"), 1710},
            {QStringLiteral("nazwa"), QStringLiteral("Nazwa"), 3000},
            {QStringLiteral("adres_ulica"), QStringLiteral("Ulica"), 2000},
            {QStringLiteral("adres_miasto"), QStringLiteral("Miasto"), 1000},
            {QStringLiteral("telefon1"), QStringLiteral("Telefon"), 1000},
            {QStringLiteral("telefon2"), QStringLiteral("Telefon2"), 1000},
            {QStringLiteral("fax"), QStringLiteral("Fax"), 1000},
            {QStringLiteral("uwagi"), QStringLiteral("Uwagi"), 1000}};
}

// Creates every control once. Only the three top boxes and the source box are kept in members; the
// rest are known by object name alone.
void frmKlient::BuildControls() {
    // The controls stand where the design puts them and do not follow the window's size: a smaller
    // window shows them scrolling.
    setMinimumSize(TwipsRect(0, 0, 10320, 7200).size());
    // The window starts at its minimum size, and the record form and short list below copy rect()
    // at that size, so they must be placed after this resize.
    resize(minimumSize());

    // The data control the record form reads from, handed over by SetData once all controls exist.
    datKlienci_ = DataControl(this, "datKlienci", QStringLiteral("V_KLIENCI"));

    xfrmKlient_ = new navigator::XForm(this);
    xfrmKlient_->setObjectName(QStringLiteral("xfrmKlient"));
    xfrmKlient_->setGeometry(rect());
    QWidget* form = xfrmKlient_;

    auto* lblType = new QLabel(QStringLiteral("Klient"), form);
    lblType->setObjectName(QStringLiteral("lblType"));
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSizeF(13.5);
    titleFont.setBold(true);
    lblType->setFont(titleFont);
    // The title takes the palette's highlight colour rather than a fixed one.
    lblType->setForegroundRole(QPalette::Highlight);
    lblType->setGeometry(TwipsRect(240, 60, 3000, 330));

    Label(form, QStringLiteral("Numer klienta"), TwipsRect(240, 510, 2640, 255));
    // Number, identifier and name are the required boxes. Their limits are 20, 20 and 32767, and
    // the name's large limit goes with its memo field.
    txtNumer_ = Box(form, "txtNumer", TwipsRect(2880, 480, 2400, 315), 20, true);
    Label(form, QStringLiteral("Identyfikator (NIP/PESEL/NR)"), TwipsRect(240, 870, 2640, 255));
    txtNIP_ = Box(form, "txtNIP", TwipsRect(2880, 840, 2400, 315), 20, true);
    cmdNumer_ = new QPushButton(QStringLiteral("<-  Przepisz numer (F3)"), form);
    cmdNumer_->setObjectName(QStringLiteral("cmdNumer"));
    cmdNumer_->setGeometry(TwipsRect(5400, 840, 2400, 315));
    // The copy-number button starts disabled and hidden, and nothing in this file shows it.
    cmdNumer_->setEnabled(false);
    cmdNumer_->hide();
    Label(form, QStringLiteral("Nazwa"), TwipsRect(240, 1230, 2640, 255));
    txtNazwa_ = Box(form, "txtNazwa", TwipsRect(2880, 1200, 7200, 315), 32767, true);

    QGroupBox* adres = Frame(form, "fraAdres", QStringLiteral(" Adres siedziby (dane do faktury)"),
                             TwipsRect(240, 1680, 9840, 1560));
    Label(adres, QStringLiteral("Ulica"), TwipsRect(120, 330, 1080, 255));
    Box(adres, "txtUlica", TwipsRect(1200, 300, 8400, 315), 255);
    Label(adres, QStringLiteral("Kod"), TwipsRect(120, 690, 1080, 255));
    // The postal code box takes at most 6 characters.
    Box(adres, "txtKod", TwipsRect(1200, 660, 900, 315), 6);
    Label(adres, QStringLiteral("Miejscowość"), TwipsRect(2280, 690, 1200, 255));
    Box(adres, "txtMiasto", TwipsRect(3480, 660, 6120, 315), 255);
    auto* telefon = new QLabel(adres);
    telefon->setObjectName(QStringLiteral("picTelefon"));
    // The telephone picture is a standard style icon drawn at 16 by 16 pixels, standing in the
    // caption's place for the two phone boxes.
    telefon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    telefon->setGeometry(TwipsRect(120, 1050, 300, 300));
    Box(adres, "txtTelefon1", TwipsRect(1200, 1020, 2400, 315), 50);
    Box(adres, "txtTelefon2", TwipsRect(3720, 1020, 2400, 315), 50);
    Label(adres, QStringLiteral("Fax"), TwipsRect(6360, 1050, 600, 255));
    Box(adres, "txtFax", TwipsRect(7080, 1020, 2520, 315), 50);

    QGroupBox* notatka = Frame(form, "fraNotatka", QStringLiteral("Notatka"), TwipsRect(240, 3360, 9840, 1620));
    Memo(notatka, "txtNotatka", TwipsRect(120, 270, 9600, 1230));

    QGroupBox* giodo = Frame(form, "fraGIODO", QStringLiteral("GIODO"), TwipsRect(240, 5100, 9840, 1920));
    Label(giodo, QStringLiteral("Źródło danych inne niż właściciel"), TwipsRect(120, 300, 6000, 255));
    // The source box is a MemoLimit made with 50 and bound to the text column zrodlo.
    Text1_ = new MemoLimit(50, giodo);
    Text1_->setObjectName(QStringLiteral("Text1"));
    Text1_->setGeometry(TwipsRect(120, 570, 9600, 780));
    cmdGIODO_ = new QPushButton(QStringLiteral("Pokaż informację GIODO o wprowadzeniu danych klienta"), giodo);
    cmdGIODO_->setObjectName(QStringLiteral("cmdGIODO"));
    cmdGIODO_->setGeometry(TwipsRect(120, 1440, 5400, 375));
    // The GIODO information button starts disabled.
    cmdGIODO_->setEnabled(false);

    // Binding comes after every control exists, because the field list below names them by object
    // name.
    xfrmKlient_->SetData(datKlienci_);
    xfrmKlient_->SetCaption(QStringLiteral("Klienci"));
    xfrmKlient_->SetDataField(QStringLiteral("klient_id"));
    // This name matches the object name given to the short list widget at the end of this method.
    xfrmKlient_->SetShort(QStringLiteral("XJanusShort"));
    xfrmKlient_->SetXFields({
        XFieldOf("txtNumer", "numer", QStringLiteral("Numer klienta"), dao::dbText),
        XFieldOf("txtNIP", "nip", QStringLiteral("Identyfikator (NIP/PESEL)"), dao::dbText),
        XFieldOf("txtNazwa", "nazwa", QStringLiteral("Nazwa"), dao::dbMemo),
        XFieldOf("txtUlica", "adres_ulica", QStringLiteral("Ulica"), dao::dbText),
        XFieldOf("txtKod", "adres_kod", QStringLiteral("Kod"), dao::dbText),
        XFieldOf("txtMiasto", "adres_miasto", QStringLiteral("Miejscowość"), dao::dbText),
        XFieldOf("txtTelefon1", "telefon1", QStringLiteral("telefon1"), dao::dbText),
        XFieldOf("txtTelefon2", "telefon2", QStringLiteral("telefon2"), dao::dbText),
        XFieldOf("txtFax", "fax", QStringLiteral("Fax"), dao::dbText),
        XFieldOf("txtNotatka", "uwagi", QStringLiteral("uwagi"), dao::dbMemo),
        // Bound beside the fields proper: the record form is what binds here.
        XFieldOf("Text1", "zrodlo", QStringLiteral("Źródło danych inne niż właściciel"), dao::dbText),
    });
    xfrmKlient_->SetShortFields(ShortListFields());

    // The short list lies outside the record form, which steps aside for it.
    XJanusShort_ = new XJanus(this);
    XJanusShort_->setObjectName(QStringLiteral("XJanusShort"));
    // Fills the window like the record form, holds the short list's grid, and starts hidden.
    XJanusShort_->setGeometry(rect());
    jgShort_ = new gridex::GridEX(XJanusShort_);
    jgShort_->setObjectName(QStringLiteral("jgShort"));
    XJanusShort_->hide();
}
