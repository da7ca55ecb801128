// The stored-items list: its controls, loading, the search, opening a contract, printing and keys.
#include "deposits/frmPrzedmioty.h"

#include "deposits/dlgItem.h"
#include "filters/CJanusFilterControl.h"
#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/KeyPresses.h"
#include "platform/forms/Twips.h"
#include "platform/gridex/GridEX.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace {

// One row per stored item, with its contract, client, car model and item type. POZYCJE.numer is
// renamed pozycja_numer and POZYCJE.Uwagi becomes uwagi. The trailing space lets Join follow
// directly.
const QString SelectList = QStringLiteral(
    "SELECT POZYCJE.pozycja_id, POZYCJE.merwast_id,  KLIENCI.NIP, SAMOCHODY_MODELE.nazwa, "
    "MERWASTY.samochod_rejestracja, TYPY_PRZEDMIOTOW.rozmiar, TYPY_PRZEDMIOTOW.producent, POZYCJE.ilosc, "
    "MERWASTY.numer, MERWASTY.przyjecie_data, MERWASTY.odbior_data, POZYCJE.stan_bieznika, "
    "POZYCJE.numer AS pozycja_numer, TYPY_PRZEDMIOTOW.typ, TYPY_PRZEDMIOTOW.model, POZYCJE.Uwagi as uwagi, "
    "MERWASTY.miejsce_przechowywania ");
// The RIGHT JOIN keeps contracts that have no car model, whose model name is then null. The INNER
// JOINs keep only items that have a type, contracts that have items, and contracts that have a
// client.
const QString Join = QStringLiteral(
    " FROM KLIENCI INNER JOIN ((SAMOCHODY_MODELE RIGHT JOIN MERWASTY ON SAMOCHODY_MODELE.samochod_model_id = "
    "MERWASTY.samochod_model_id) INNER JOIN (TYPY_PRZEDMIOTOW INNER JOIN POZYCJE ON "
    "TYPY_PRZEDMIOTOW.typ_przedmiotu_id = POZYCJE.typ_przedmiotu_id) ON MERWASTY.merwast_id = POZYCJE.merwast_id) "
    "ON KLIENCI.klient_id = MERWASTY.klient_id ");

// The filter-row columns whose names the join shares or renames, with their qualified columns.
const struct {
    // Column is the filter row's column name, and Source is the qualified column its filter
    // compares against.
    const char* Column;
    const char* Source;
} QualifiedColumns[] = {
    {"nazwa", "SAMOCHODY_MODELE.nazwa"}, {"numer", "MERWASTY.numer"}, {"typ", "TYPY_PRZEDMIOTOW.typ"},
    {"uwagi", "POZYCJE.uwagi"},          {"pozycja_numer", "POZYCJE.numer"},
};

int Px(int twips) { return forms::TwipsToPixels(twips); }

} // namespace

frmPrzedmioty::frmPrzedmioty(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmPrzedmioty"));
    setWindowTitle(QStringLiteral("Lista przedmiotów"));
    setMinimumSize(480, 320);
    resize(900, 560);
    // Unlike the deposit list, this window installs no application-wide filter: only the NIP box
    // is watched.
    BuildControls();
    BuildLayout();
    Form_Load();
}

frmPrzedmioty::~frmPrzedmioty() = default;

void frmPrzedmioty::BuildControls() {
    lblNip = new QLabel(QStringLiteral("NIP klienta"), this);
    lblNip->setObjectName(QStringLiteral("lblNip"));
    lblNip->setGeometry(Px(60), Px(120), Px(1000), Px(255));

    datNipy = new navigator::Data(this);
    datNipy->setObjectName(QStringLiteral("datNipy"));
    // The combo box's rows come from the KLIENCI table through this hidden data control; Form_Load
    // sets its database and reads it.
    datNipy->SetRecordSource(QStringLiteral("KLIENCI"));
    datNipy->hide();
    dbNip = new navigator::DBCombo(this);
    dbNip->setObjectName(QStringLiteral("dbNip"));
    dbNip->SetRowSource(datNipy);
    dbNip->SetListField(QStringLiteral("nip"));
    // Both the shown and the bound value are the nip column, so the box's text is the NIP itself.
    dbNip->SetBoundColumn(QStringLiteral("nip"));
    // A NIP may be typed as well as chosen.
    dbNip->setEditable(true);
    // Typed text that matches no row is not added to the list.
    dbNip->setInsertPolicy(QComboBox::NoInsert);
    dbNip->setGeometry(Px(1080), Px(80), Px(2400), Px(315));
    lblNip->setBuddy(dbNip);
    // The box's key-up: a keyboard's keys go to the combo box, which hands them to its line edit
    // unseen; a key sent to the line edit itself passes the combo box on its way up.
    dbNip->installEventFilter(this);
    forms::KeyPresses::Watch();

    cmdNipDel = new QPushButton(this);
    cmdNipDel->setObjectName(QStringLiteral("cmdNipDel"));
    cmdNipDel->setIcon(style()->standardIcon(QStyle::SP_LineEditClearButton));
    cmdNipDel->setGeometry(Px(3510), Px(80), Px(315), Px(315));
    connect(cmdNipDel, &QPushButton::clicked, this, &frmPrzedmioty::cmdNipDel_Click);

    optWydane[1] = new QRadioButton(QStringLiteral("Tylko niewydane"), this);
    optWydane[0] = new QRadioButton(QStringLiteral("Wszystkie"), this);
    for (int i = 0; i < 2; ++i)
        optWydane[i]->setObjectName(QStringLiteral("optWydane(%1)").arg(i));
    optWydane[1]->setGeometry(Px(3960), Px(110), Px(1700), Px(255));
    optWydane[0]->setGeometry(Px(5700), Px(110), Px(1300), Px(255));
    // The choice has no click handler and is read only when Szukaj runs. Wszystkie starts checked
    // here, unlike in the deposit list.
    optWydane[0]->setChecked(true);

    cmdSzukaj = new QPushButton(QStringLiteral("Szukaj"), this);
    cmdDrukuj = new QPushButton(QStringLiteral("Drukuj"), this);
    cmdExport = new QPushButton(QStringLiteral("Eksportuj"), this);
    cmdSzukaj->setObjectName(QStringLiteral("cmdSzukaj"));
    cmdDrukuj->setObjectName(QStringLiteral("cmdDrukuj"));
    cmdExport->setObjectName(QStringLiteral("cmdExport"));
    cmdSzukaj->setGeometry(Px(7080), Px(60), Px(1095), Px(360));
    cmdDrukuj->setGeometry(Px(8250), Px(60), Px(1095), Px(360));
    cmdExport->setGeometry(Px(9420), Px(60), Px(1095), Px(360));
    connect(cmdSzukaj, &QPushButton::clicked, this, &frmPrzedmioty::cmdSzukaj_Click);
    connect(cmdDrukuj, &QPushButton::clicked, this, &frmPrzedmioty::cmdDrukuj_Click);
    connect(cmdExport, &QPushButton::clicked, this, &frmPrzedmioty::cmdExport_Click);

    jgLista = new gridex::GridEX(this);
    jgLista->setObjectName(QStringLiteral("jgLista"));
    // Low enough for the filter row, which stands over the grid, to clear the controls above.
    jgLista->setGeometry(0, Px(840), Px(10600), Px(5000));
    connect(jgLista, &gridex::GridEX::DblClick, this, &frmPrzedmioty::jgLista_DblClick);

    for (int i = 0; i < 2; ++i) {
        txtSuma[i] = new QLineEdit(this);
        txtSuma[i]->setObjectName(QStringLiteral("txtSuma(%1)").arg(i));
        txtSuma[i]->setReadOnly(true);
        txtSuma[i]->setFocusPolicy(Qt::NoFocus);
    }
    txtSuma[0]->setStyleSheet(QStringLiteral("background: #e0e0e0;"));
    // The item-count sum box starts with the text ilość.
    txtSuma[1]->setText(QStringLiteral("ilość"));
    txtSuma[1]->setAlignment(Qt::AlignCenter);
    txtSuma[1]->setStyleSheet(QStringLiteral("background: #ffffc0;"));
    // Raised above box 0, which Form_Resize stretches across the grid's width.
    txtSuma[1]->raise();

    xfrmNull = new navigator::XForm(this);
    xfrmNull->setObjectName(QStringLiteral("xfrmNull"));
    xfrmNull->SetCaption(QStringLiteral("Lista przedmiotów"));
    xfrmNull->hide();
}

void frmPrzedmioty::Form_Load() {
    OnErrorReport("frmPrzedmioty.Form_Load", [&] {
        // The NIP table is read from the navigator's database when one is open; otherwise the data
        // control keeps its own.
        if (MainModule::MDIMain && MainModule::MDIMain->XNavi)
            datNipy->SetDatabaseName(MainModule::MDIMain->XNavi->DatabaseName());
        datNipy->Refresh();
        dbNip->ReFill();
        // Starts with no NIP chosen, so the first search is not narrowed by client.
        dbNip->setCurrentIndex(-1);

        Janus_ = std::make_unique<CJanus>();
        CJanus* janus = Janus_.get();
        // Direct connections let the handlers' reference arguments take effect before the grid
        // manager goes on.
        connect(janus, &CJanus::AfterLoadFilterControls, this, &frmPrzedmioty::Janus_AfterLoadFilterControls,
                Qt::DirectConnection);
        connect(janus, &CJanus::BeforeEdit, this, &frmPrzedmioty::Janus_BeforeEdit, Qt::DirectConnection);
        connect(janus, &CJanus::PrintHeader, this, &frmPrzedmioty::Janus_PrintHeader, Qt::DirectConnection);
        connect(janus, &CJanus::PrintFilter, this, &frmPrzedmioty::Janus_PrintFilter, Qt::DirectConnection);
        connect(janus, &CJanus::BeforeOpenForm, this, &frmPrzedmioty::Janus_BeforeOpenForm, Qt::DirectConnection);
        // This grid manager is given no toolbar; the window's own buttons run its commands.
        janus->Init(jgLista, xfrmNull, QStringLiteral("pozycja_id"), true, false, nullptr, nullptr, -1, false,
                    QString(), false, QString());
        janus->AddSum(QStringLiteral("ilosc"), txtSuma[1]);
        // No record source is set here; only the search sets one.
        janus->Command(QStringLiteral("filter"), false, false);
        janus->Refresh(true, false, false);
    });
}

// The NIP enters the statement as a bound value, so that typed text cannot change it.
void frmPrzedmioty::cmdSzukaj_Click() {
    OnErrorReport("frmPrzedmioty.cmdSzukaj_Click", [&] {
        const QString nip = dbNip->currentText();
        // The NIP text is taken as shown, whether it was chosen or typed.
        const bool niewydane = optWydane[1]->isChecked();
        QString sql = SelectList + Join;
        QVariantList params;
        // Three cases: a NIP with "not released" gives WHERE nip = ? AND isnull(odbior_data); "not
        // released" alone gives WHERE isnull(odbior_data); all with no NIP adds no WHERE and lists
        // every item.
        if (!nip.isEmpty()) {
            sql += QStringLiteral(" WHERE nip = ?");
            params << nip;
            if (niewydane)
                sql += QStringLiteral(" AND isnull(odbior_data)");
        } else if (niewydane) {
            sql += QStringLiteral(" WHERE isnull(odbior_data)");
        }
        // The parameter list travels with the statement, one entry for each ?.
        Janus_->SetRecordSource(sql, params);
        RefreshList();
    });
}

void frmPrzedmioty::RefreshList() { Janus_->Refresh(true, false, false); }

void frmPrzedmioty::cmdNipDel_Click() {
    // Clears both the bound value and the shown text without running the search, so the next
    // search is not narrowed by client.
    dbNip->SetBoundText(QString());
    dbNip->setEditText(QString());
}

void frmPrzedmioty::dbNip_KeyUp(int KeyCode, int /*Shift*/) {
    // Enter in the NIP box runs the search.
    if (KeyCode == forms::vbKeyReturn)
        cmdSzukaj_Click();
}

void frmPrzedmioty::cmdDrukuj_Click() {
    OnErrorReport("frmPrzedmioty.cmdDrukuj_Click", [&] { Janus_->Command(QStringLiteral("print"), false, false); });
}

void frmPrzedmioty::cmdExport_Click() {
    OnErrorReport("frmPrzedmioty.cmdExport_Click", [&] { Janus_->Command(QStringLiteral("export"), false, false); });
}

void frmPrzedmioty::jgLista_DblClick() {
    OnErrorReport("frmPrzedmioty.jgLista_DblClick", [&] { Janus_->Command(QStringLiteral("edit"), false, false); });
}

void frmPrzedmioty::Janus_AfterLoadFilterControls(FilterControls& colFilterControls) {
    for (const auto& qualified : QualifiedColumns)
        OnErrorResumeNext([&] {
            const QString column = QString::fromLatin1(qualified.Column);
            if (colFilterControls.Contains(column))
                colFilterControls.Item(column)->SourceDataField = QString::fromLatin1(qualified.Source);
        });
}

// The grid itself never edits: the row's whole contract opens in its dialog instead.
void frmPrzedmioty::Janus_BeforeEdit(bool& Cancel) {
    Cancel = true;
    OnErrorReport("frmPrzedmioty.Janus_BeforeEdit", [&] {
        // With no current row, nothing opens.
        if (jgLista->Row() <= 0)
            return;
        // The item's contract id, not pozycja_id, picks what the dialog opens.
        const QVariant id = Janus_->Value(QStringLiteral("merwast_id"));
        if (id.isNull())
            return;
        auto dialog = std::make_unique<dlgItem>();
        // Auto-edit is switched off before the dialog opens and again after it.
        dialog->cDlg.DialogAutoEdit = false;
        int mode = cXDialog::ModeOpen;
        dialog->ShowDialog(mode, QString(), -1, QStringLiteral("merwast_id"), id.toInt(), QString(), false);
        dialog->cDlg.DialogAutoEdit = false;
        // The list is read again after the dialog, so its changes show.
        RefreshList();
    });
}

void frmPrzedmioty::Janus_PrintHeader(QString& strHeader) { strHeader = QStringLiteral("Lista przedmiotów"); }

void frmPrzedmioty::Janus_PrintFilter(QString& strFilter) { strFilter = QStringLiteral("\r\n"); }

// Leaves Cancel as it came.
void frmPrzedmioty::Janus_BeforeOpenForm(bool& /*Cancel*/) {}

void frmPrzedmioty::Form_Resize() {
    const int innerWidth = width();
    const int innerHeight = height();
    // Same order as the deposit list: the width, then the total bar, then a height that leaves the
    // bar room below. There is no toolbar to stretch here.
    OnErrorResumeNext([&] { jgLista->resize(innerWidth - jgLista->x(), jgLista->height()); });
    OnErrorResumeNext([&] { txtSuma[0]->resize(jgLista->width(), txtSuma[0]->height()); });
    OnErrorResumeNext([&] {
        jgLista->resize(jgLista->width(), innerHeight - jgLista->y() - txtSuma[0]->height() - Px(20));
    });
    OnErrorResumeNext([&] {
        // Both boxes share a top of innerHeight minus the bar height minus Px(10), 10 twips below
        // the grid's bottom.
        const int top = innerHeight - txtSuma[0]->height() - Px(10);
        txtSuma[0]->move(txtSuma[0]->x(), top);
        txtSuma[1]->move(txtSuma[1]->x(), top);
    });
}

void frmPrzedmioty::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
    // Janus_ stays null if Form_Load failed to create it.
    if (Janus_)
        OnErrorResumeNext([&] { Janus_->PlaceSum(-1, 0); });
}

void frmPrzedmioty::Form_KeyDown(int KeyCode, int /*Shift*/) {
    if (KeyCode == forms::vbKeyF1)
        MainModule::ShowHelp();
}

void frmPrzedmioty::keyPressEvent(QKeyEvent* event) {
    const forms::VbKey key = forms::VbKeyFromEvent(*event);
    Form_KeyDown(key.KeyCode, key.Shift);
    QWidget::keyPressEvent(event);
}

bool frmPrzedmioty::eventFilter(QObject* watched, QEvent* event) {
    // Only key releases on the NIP box are taken. The event is never consumed, so the box still
    // receives it.
    if (event->type() == QEvent::KeyRelease && watched == dbNip) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeated releases are skipped, so a held Enter searches only once.
        if (!key->isAutoRepeat()) {
            const forms::VbKey vbKey = forms::KeyPresses::KeyUp(*key, dbNip);
            dbNip_KeyUp(vbKey.KeyCode, vbKey.Shift);
        }
    }
    return QWidget::eventFilter(watched, event);
}
