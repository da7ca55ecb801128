/*
 * Builds the staff window in twips. A hidden data control is bound to the PRACOWNICY table, and
 * the record form covers the whole window. On that form sit the icon, the title, the identifier
 * and password boxes and the rights grid. The record form is then told its data, its key field,
 * its captions, its related clients window and its single edited field, which is "dane", bound to
 * the identifier box.
 */
#include "frame/frmPracownik.h"

#include "grid/CJanus.h"
#include "platform/dao/DaoTypes.h"
#include "platform/forms/Twips.h"
#include "platform/gridex/GridEX.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/XField.h"
#include "platform/navigator/XForm.h"
#include "resources/AppIcons.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using forms::TwipsRect;

namespace {

// A caption just above the control it names.
QLabel* CaptionOver(QWidget* parent, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    // The caption sits 255 twips above the control and is 240 twips high, which leaves a 15-twip
    // gap: for a control at top 960, the caption spans 705 to 945.
    label->setGeometry(TwipsRect(left, top - 255, 3000, 240));
    return label;
}

QLineEdit* Box(QWidget* parent, const char* name, QRect place) {
    auto* box = new QLineEdit(parent);
    // The object name matters, because XField.Control refers to the box by this string, for
    // example "txtIdentyfikator".
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(place);
    return box;
}

} // namespace

void frmPracownik::BuildControls() {
    // Below the rights list (3900 twips) the window is empty: where the main window's area is lower
    // than the design, the window takes that height rather than scroll, down to the list and a margin.
    resize(TwipsRect(0, 0, 10905, 9465).size());
    // The design size is also the largest size.
    setMaximumSize(size());
    // The minimum height of 4020 twips is the grid's bottom edge (2160 + 1740 = 3900) plus a
    // 120-twip margin.
    setMinimumSize(TwipsRect(0, 0, 10905, 4020).size());

    adoPracownik_ = new navigator::Data(this);
    adoPracownik_->setObjectName(QStringLiteral("adoPracownik"));
    adoPracownik_->SetConnect(QStringLiteral("Access 2000;"));
    adoPracownik_->SetRecordSource(QStringLiteral("PRACOWNICY"));
    // The data control only feeds the record form and is never shown.
    adoPracownik_->hide();

    xfrmPracownik_ = new navigator::XForm(this);
    xfrmPracownik_->setObjectName(QStringLiteral("xfrmPracownik"));
    // The record form starts at the design size, and resizeEvent keeps it filling the window.
    xfrmPracownik_->setGeometry(rect());
    QWidget* form = xfrmPracownik_;

    auto* picture = new QLabel(form);
    picture->setObjectName(QStringLiteral("Picture1"));
    const QRect iconPlace = TwipsRect(120, 105, 552, 528);
    // The icon is scaled to fit its 552 x 528 twip box.
    picture->setPixmap(resources::StartPageIcon(QStringLiteral("cmdPracownicy")).pixmap(iconPlace.size()));
    picture->setGeometry(iconPlace);

    lblTytul_ = new QLabel(QStringLiteral("Pracownik"), form);
    lblTytul_->setObjectName(QStringLiteral("lblTytul"));
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSizeF(13.5);
    titleFont.setBold(true);
    lblTytul_->setFont(titleFont);
    lblTytul_->setForegroundRole(QPalette::Highlight);
    // This width, 10905 - 200 - 750, is the same margin rule that resizeEvent applies later.
    lblTytul_->setGeometry(TwipsRect(750, 180, 10905 - 200 - 750, 330));

    // The identifier box is created and stored in txtIdentyfikator_ within the same expression
    // that links it to its caption as buddy.
    CaptionOver(form, QStringLiteral("Identyfikator"), 120, 960)->setBuddy(
        txtIdentyfikator_ = Box(form, "txtIdentyfikator", TwipsRect(120, 960, 5295, 288)));
    txtIdentyfikator_->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 225);"));

    QLabel* hasloCaption = CaptionOver(form, QStringLiteral("Hasło"), 120, 1560);
    hasloCaption->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    txtHaslo_ = Box(form, "txtHaslo", TwipsRect(120, 1560, 2475, 285));
    txtHaslo_->setEchoMode(QLineEdit::Password);
    // At most 10 characters can be entered.
    txtHaslo_->setMaxLength(10);
    hasloCaption->setBuddy(txtHaslo_);

    CaptionOver(form, QStringLiteral("Uprawnienia"), 120, 2160);
    BuildRightsGrid();

    xfrmPracownik_->SetCaption(QStringLiteral("Pracownik "));
    xfrmPracownik_->SetData(adoPracownik_);
    xfrmPracownik_->SetDataField(QStringLiteral("pracownik_id"));
    xfrmPracownik_->SetCaptionFields({QStringLiteral("dane")});
    xfrmPracownik_->SetShortFields({{QStringLiteral("dane"), QStringLiteral("Pracownik"), 4860}});
    // The clients this employee entered.
    xfrmPracownik_->SetRelatedForms({{QStringLiteral("frmKlient"), QStringLiteral("Obslugiwani Klienci"),
                                      QStringLiteral("pracownik_id"), QStringLiteral("pracownik_id")}});
    xfrmPracownik_->SetFilterType(1);
    navigator::XField dane;
    dane.Control = QStringLiteral("txtIdentyfikator");
    dane.FieldName = QStringLiteral("dane");
    dane.Caption = QStringLiteral("dane");
    dane.TypeOfField = dao::dbText;
    // The only edited field is the text field "dane", bound through the identifier box. The form's
    // caption and short list use the same field.
    xfrmPracownik_->SetXFields({dane});
}

void frmPracownik::BuildRightsGrid() {
    jgPrawa_ = new gridex::GridEX(xfrmPracownik_);
    jgPrawa_->setObjectName(QStringLiteral("jgPrawa"));
    // Wider than designed, so that the longest name of a right shows whole.
    jgPrawa_->setGeometry(TwipsRect(120, 2160, 6900, 1740));
    jgPrawa_->SetGroupByBoxVisible(false);
    // Editable by design; the grid manager opens it to edits only while the record form edits.
    jgPrawa_->SetAllowEdit(true);
    QFont headerFont(QStringLiteral("Arial"));
    headerFont.setBold(true);
    // GridEX holds its views inside, so each one gets the header font, the fixed column order and
    // selection by whole row.
    for (QTableView* table : jgPrawa_->findChildren<QTableView*>()) {
        table->horizontalHeader()->setFont(headerFont);
        table->horizontalHeader()->setSectionsMovable(false);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        // The selection shows only while the list has the focus.
        QPalette palette = table->palette();
        palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Inactive, QPalette::Base));
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText, palette.color(QPalette::Inactive, QPalette::Text));
        table->setPalette(palette);
    }

    struct Column {
        const char* key;
        QString caption;
        bool shown;
    };
    // The three id columns stay hidden but still carry their data: xfrmPracownik_EditStarted reads
    // typ_prawa_id from each row.
    const Column columns[] = {
        {"pracownik_id", QStringLiteral("pracownik_id"), false},
        {"prawo_id", QStringLiteral("prawo_id"), false},
        {"typ_prawa_id", QStringLiteral("typ_prawa_id"), false},
        {"nazwa", QStringLiteral(" nazwa uprawnienia"), true},
        {"wartosc", QStringLiteral("wartość"), true},
    };
    for (const Column& c : columns) {
        // Only the value column becomes a centred boolean check box. Every column starts
        // read-only, and SetRightsSelectable later opens the value column during an edit.
        const bool check = qstrcmp(c.key, "wartosc") == 0;
        gridex::GridEXColumn& column = jgPrawa_->Columns().Add(
            c.caption, check ? gridex::jgexCheckBox : gridex::jgexText, gridex::jgexEditNone, QString::fromLatin1(c.key));
        column.SetDataField(QString::fromLatin1(c.key));
        column.SetVisible(c.shown);
        if (check) {
            column.SetDataType(gridex::jgexDataBoolean);
            column.SetTextAlignment(gridex::jgexAlignCenter);
            column.SetHeaderAlignment(gridex::jgexAlignCenter);
        }
    }
    jgPrawa_->Columns().Item(QStringLiteral("nazwa")).SetWidth(forms::TwipsToPixels(5600));
    jgPrawa_->Columns().Item(QStringLiteral("wartosc")).SetWidth(forms::TwipsToPixels(1000));
    // The grid stays hidden until xfrmPracownik_FormLoad has set up its manager and shows it.
    jgPrawa_->hide();
}
