// The intake wizard's window: the button bar, the page stack and the client page.
#include "deposits/dlgKreator.h"

#include "deposits/WizardControls.h"
#include "platform/forms/Twips.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>

using WizardControls::Px;

void dlgKreator::BuildFrame() {
    pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    // All geometry is given in the units Px converts, and the bar below starts just under the
    // pages, at 7830.
    pages->setGeometry(0, 0, Px(9660), Px(7800));
    // Each page keeps its step title in its "Tag" property.
    const char* const tags[] = {"Krok 1 - Klient", "Krok 2 - Lista przedmiotów", "Krok 3 - Dane umowy"};
    for (int i = 0; i < 3; ++i) {
        fraStep[i] = new QWidget(pages);
        // The pages are named "fraStep(0)" to "fraStep(2)", and the buttons below "cmdNav(1)" to
        // "cmdNav(4)".
        fraStep[i]->setObjectName(QStringLiteral("fraStep(%1)").arg(i));
        fraStep[i]->setProperty("Tag", QString::fromUtf8(tags[i]));
        // The stack index equals the step index: 0 is the client, 1 the items, 2 the contract.
        pages->addWidget(fraStep[i]);
    }

    picNav = new QFrame(this);
    picNav->setObjectName(QStringLiteral("picNav"));
    // The bar takes the dialog's width as it is at build time; this geometry does not follow later
    // resizing.
    picNav->setGeometry(0, Px(7830), width(), Px(570));
    // The etched rule along the bar's top edge: a grey line over a white one.
    auto* rule = new QFrame(picNav);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(Px(108), 0, width() - Px(108), 2);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    // Entry 0 is empty, so the indices 1 to 4 match cmdNav and cmdNav_Click's Index; cmdNav[0]
    // stays null.
    const char* const captions[] = {nullptr, "&Anuluj", "< &Cofnij", "&Dalej >", "&Zapisz"};
    // Cancel, back and next sit together on the left; "&Zapisz" stands apart at the right end.
    const int lefts[] = {0, 1785, 2970, 4110, 8235};
    for (int i = 1; i <= 4; ++i) {
        cmdNav[i] = new QPushButton(QString::fromUtf8(captions[i]), picNav);
        cmdNav[i]->setObjectName(QStringLiteral("cmdNav(%1)").arg(i));
        cmdNav[i]->setFont(tahoma);
        cmdNav[i]->setGeometry(Px(lefts[i]), Px(120), Px(1092), Px(312));
        // Each button's index is captured by value, so every click reports its own button.
        connect(cmdNav[i], &QPushButton::clicked, this, [this, i] { cmdNav_Click(i); });
    }
}

void dlgKreator::BuildClientPage() {
    QWidget* page = fraStep[0];
    WizardControls::Heading(page, QStringLiteral(" Wybierz klienta lub podaj dane nowego klienta"));

    // The two options are told apart by colour: navy for an existing client, dark red for a new
    // one.
    optKlient[0] = new QRadioButton(QStringLiteral(" Wybierz istniejące klienta (F2 - słownik)"), page);
    optKlient[1] = new QRadioButton(QStringLiteral(" Nowy klient"), page);
    optKlient[0]->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));
    optKlient[1]->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    for (int i = 0; i < 2; ++i)
        optKlient[i]->setObjectName(QStringLiteral("optKlient(%1)").arg(i));
    // Each option sits directly above its own frame: option 0 above fraKlientWybierz, option 1 (at
    // 1560) above fraKlientNowy.
    optKlient[0]->setGeometry(Px(120), Px(480), Px(5000), Px(285));

    fraKlientWybierz = new QGroupBox(page);
    fraKlientWybierz->setObjectName(QStringLiteral("fraKlientWybierz"));
    fraKlientWybierz->setGeometry(Px(120), Px(780), Px(9400), Px(700));
    txtKlient = WizardControls::Display(fraKlientWybierz, "txtKlient");
    txtKlient->setGeometry(Px(120), Px(240), Px(8400), Px(315));
    cmdKlient = new QToolButton(fraKlientWybierz);
    cmdKlient->setObjectName(QStringLiteral("cmdKlient"));
    cmdKlient->setToolTip(QStringLiteral("Wybierz klienta"));
    cmdKlient->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdKlient->setGeometry(Px(8600), Px(225), Px(400), Px(345));

    optKlient[1]->setGeometry(Px(120), Px(1560), Px(5000), Px(285));
    fraKlientNowy = new QGroupBox(page);
    fraKlientNowy->setObjectName(QStringLiteral("fraKlientNowy"));
    fraKlientNowy->setGeometry(Px(120), Px(1860), Px(9400), Px(4850));
    // Eleven rows in the frame: a closer pitch than the other pages' keeps the note box inside it;
    // the label column fits "Identyfikator (NIP/PESEL/NR)" with room to spare.
    WizardControls::Form form(fraKlientNowy, Px(3000), Px(240), 30);
    // txtNR must exist before cmdNumer, because the button takes its position from the field.
    txtNR = form.Text("txtNR", "Numer Klienta", 20, true, Px(3000));
    cmdNumer = new QPushButton(QStringLiteral("<-  Przepisz numer (F3)"), fraKlientNowy);
    cmdNumer->setObjectName(QStringLiteral("cmdNumer"));
    // The button sits on txtNR's row, 120 to the right of it, with the same height.
    cmdNumer->setGeometry(txtNR->x() + txtNR->width() + Px(120), txtNR->y(), Px(2400), txtNR->height());
    txtNIP = form.Text("txtNIP", "Identyfikator (NIP/PESEL/NR)", 20, true, Px(3000));
    txtNazwa = form.Text("txtNazwa", "Nazwa", 0, true);
    form.Caption(" Adres siedziby (dane do faktury)");
    txtUlica = form.Text("txtUlica", "Ulica", 255);
    txtKod = form.Text("txtKod", "Kod", 6, false, Px(1000));
    txtMiasto = form.Text("txtMiasto", "Miejscowość", 255);
    txtTelefon1 = form.Text("txtTelefon1", "Telefon", 50, false, Px(3000));
    txtTelefon2 = form.Text("txtTelefon2", "Telefon", 50, false, Px(3000));
    txtFax = form.Text("txtFax", "Fax", 50, false, Px(3000));
    txtNotatka = form.Memo("txtNotatka", "Notatka", Px(900));
}
