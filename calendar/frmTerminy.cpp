/*
 * Builds the calendar window: a date-range row with day and week buttons, a station box with the
 * command buttons, and below them the appointment grid with a bold read-only sum box. The
 * constructor wires each button to its handler, and loading runs through the hidden XForm's
 * FormLoad signal. InitJanus sets up the grid's fifteen columns, groups rows by station and then
 * date, and creates the grid manager once. resizeEvent places the grid and the sum box by hand
 * under the two rows. An application-wide key filter turns Delete in the station box into "all
 * stations", and turns unmodified F2, F3 and F6 releases on the window into clicks of the edit,
 * show and serve buttons, acting only once per release.
 */
#include "calendar/frmTerminy.h"

#include "calendar/RangeAppointments.h"

#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "grid/CJanus.h"
#include "platform/forms/DateBox.h"
#include "platform/forms/KeyPresses.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXTableView.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/XForm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The fifteen columns of the grid in display order: key, caption, shown.
struct Column {
    const char* Key;
    const char* Caption;
    bool Shown;
};
// Each Key is the name InitJanus and the commands look a column up by, for example godzina,
// obsluzony or termin_id. The hidden columns carry the ids and the station the commands read from
// the current row, without showing them.
const Column Columns[] = {
    {"stanowisko_id", "stanowisko_id", false},
    {"stanowisko_nazwa", "stanowisko", false},
    {"termin_id", "termin_id", false},
    {"data", "data", true},
    {"godzina", "godzina", true},
    {"dlugosc", "minut", true},
    {"uwagi", "uwagi", true},
    {"klient_id", "klient_id", false},
    {"merwast_o_id", "merwast_o_id", false},
    {"nazwa", "nazwa klienta", true},
    {"telefon1", "telefon", true},
    {"numer", "nr mrw.", true},
    {"samochod_rejestracja", "nr.rej.", true},
    {"miejsce_przechowywania", "miejsce przech.", true},
    {"obsluzony", "obsł.", true},
};

// Gives each button its object name, so buttons can be found by name like the other controls.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

// appointments_ is created here, so ShowTerminy can use it without a null check.
frmTerminy::frmTerminy(QWidget* parent) : QWidget(parent), appointments_(std::make_unique<RangeAppointments>()) {
    setObjectName(QStringLiteral("frmTerminy"));
    setWindowTitle(QStringLiteral("Terminarz"));
    setMinimumSize(480, 320);
    resize(900, 560);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Data:"), this));
    dtpTDataOd = new forms::DateBox(QStringLiteral("dd.MM.yyyy"), this);
    dtpTDataOd->setObjectName(QStringLiteral("dtpTDataOd"));
    top->addWidget(dtpTDataOd);
    top->addWidget(new QLabel(QStringLiteral("do"), this));
    dtpTDataDo = new forms::DateBox(QStringLiteral("dd.MM.yyyy"), this);
    dtpTDataDo->setObjectName(QStringLiteral("dtpTDataDo"));
    top->addWidget(dtpTDataDo);
    cmdDataDzis = Button(this, "cmdDataDzis", QStringLiteral("Dziś"));
    cmdNext = Button(this, "cmdNext", QStringLiteral("Następny"));
    cmdDataTydzien = Button(this, "cmdDataTydzien", QStringLiteral("Tydzień"));
    cmdDataTydzienPlus = Button(this, "cmdDataTydzienPlus", QStringLiteral("Tydzień+"));
    for (QPushButton* b : {cmdDataDzis, cmdNext, cmdDataTydzien, cmdDataTydzienPlus})
        top->addWidget(b);
    top->addStretch();

    auto* second = new QHBoxLayout;
    second->addWidget(new QLabel(QStringLiteral("Stanowisko:"), this));
    // The hidden station source only feeds the combo; Form_Load gives it its database and
    // refreshes it.
    datStanowiska = new navigator::Data(this);
    datStanowiska->setObjectName(QStringLiteral("datStanowiska"));
    datStanowiska->SetRecordSource(QStringLiteral("STANOWISKA"));
    datStanowiska->hide();
    dbcTStanowisko = new navigator::DBCombo(this);
    dbcTStanowisko->setObjectName(QStringLiteral("dbcTStanowisko"));
    // The combo lists station names and binds stanowisko_id; ShowTerminy parses the bound text,
    // and 0 or empty means every station.
    dbcTStanowisko->SetRowSource(datStanowiska);
    dbcTStanowisko->SetListField(QStringLiteral("stanowisko_nazwa"));
    dbcTStanowisko->SetBoundColumn(QStringLiteral("stanowisko_id"));
    // This lets eventFilter see the Delete key pressed in the station box.
    dbcTStanowisko->installEventFilter(this);
    second->addWidget(dbcTStanowisko);
    cmdSzukaj = Button(this, "cmdSzukaj", QStringLiteral("Pokaż terminy (F3)"));
    cmdWolny = Button(this, "cmdWolny", QStringLiteral("Pierwszy wolny"));
    cmdEdytuj = Button(this, "cmdEdytuj", QStringLiteral("Nowy/ Edytuj  (F2)"));
    cmdObsluz = Button(this, "cmdObsluz", QStringLiteral("Obsłuż termin  (F6)"));
    cmdDrukuj = Button(this, "cmdDrukuj", QStringLiteral("Drukuj"));
    cmdExport = Button(this, "cmdExport", QStringLiteral("Eksportuj"));
    for (QPushButton* b : {cmdSzukaj, cmdWolny, cmdEdytuj, cmdObsluz, cmdDrukuj, cmdExport})
        second->addWidget(b);
    second->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(second);
    // The stretch leaves the rest of the window empty; jgLista and txtSuma are in no layout, and
    // resizeEvent places them.
    layout->addStretch();
    jgLista = new gridex::GridEX(this);
    jgLista->setObjectName(QStringLiteral("jgLista"));
    txtSuma = new QLineEdit(this);
    txtSuma->setObjectName(QStringLiteral("txtSuma"));
    txtSuma->setReadOnly(true);
    QFont bold = txtSuma->font();
    bold.setBold(true);
    txtSuma->setFont(bold);
    // Hidden; it is kept only for its FormLoad signal, which drives Form_Load.
    xfrmNull = new navigator::XForm(this);
    xfrmNull->setObjectName(QStringLiteral("xfrmNull"));
    xfrmNull->SetCaption(QStringLiteral("Terminarz"));
    xfrmNull->hide();

    connect(xfrmNull, &navigator::XForm::FormLoad, this, &frmTerminy::Form_Load);
    connect(cmdDataDzis, &QPushButton::clicked, this, &frmTerminy::cmdDataDzis_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmTerminy::cmdNext_Click);
    connect(cmdDataTydzien, &QPushButton::clicked, this, &frmTerminy::cmdDataTydzien_Click);
    connect(cmdDataTydzienPlus, &QPushButton::clicked, this, &frmTerminy::cmdDataTydzienPlus_Click);
    connect(cmdSzukaj, &QPushButton::clicked, this, &frmTerminy::cmdSzukaj_Click);
    connect(cmdWolny, &QPushButton::clicked, this, &frmTerminy::cmdWolny_Click);
    connect(cmdEdytuj, &QPushButton::clicked, this, &frmTerminy::cmdEdytuj_Click);
    connect(cmdObsluz, &QPushButton::clicked, this, &frmTerminy::cmdObsluz_Click);
    connect(cmdDrukuj, &QPushButton::clicked, this, &frmTerminy::cmdDrukuj_Click);
    connect(cmdExport, &QPushButton::clicked, this, &frmTerminy::cmdExport_Click);
    connect(jgLista, &gridex::GridEX::DblClick, this, &frmTerminy::jgLista_DblClick);
    // An application-wide filter sees the key events of every widget, so eventFilter must pick out
    // the ones meant for this window.
    qApp->installEventFilter(this);
    forms::KeyPresses::Watch();
}

frmTerminy::~frmTerminy() = default;

void frmTerminy::InitJanus() {
    // Form_Load calls this at each opening of the kept window; without this guard the columns
    // would be added again.
    if (Janus)
        return;
    for (const Column& c : Columns) {
        gridex::GridEXColumn& column = jgLista->Columns().Add(QString::fromUtf8(c.Caption), gridex::jgexText,
                                                              gridex::jgexEditTextBox, QString::fromLatin1(c.Key));
        column.SetVisible(c.Shown);
    }
    // Hours show as hours and minutes only, whatever date part the value carries.
    jgLista->Columns().Item(QStringLiteral("godzina")).SetFormat(QStringLiteral("hh:mm"));
    for (const char* key : {"uwagi", "nazwa", "miejsce_przechowywania"})
        jgLista->Columns().Item(QString::fromLatin1(key)).SetWordWrap(true);
    gridex::GridEXColumn& served = jgLista->Columns().Item(QStringLiteral("obsluzony"));
    served.SetHasValueList(true);
    served.ValueList().Add(1, QStringLiteral("Tak"));
    // An unserved appointment and a free slot show nothing, not the stored 0.
    served.ValueList().Add(0, QString());
    // Editing in place is off. Deleting is allowed only so that Janus_BeforeDelete can refuse each
    // delete with its message.
    jgLista->SetAllowEdit(false);
    jgLista->SetAllowDelete(true);
    jgLista->SetRowHeaders(true);
    jgLista->SetAllowRowSizing(true);
    jgLista->SetAutomaticSort(true);
    // Bold column headers; the rest of the header's font follows the grid's.
    QFont boldHeaders;
    boldHeaders.setBold(true);
    jgLista->Table().horizontalHeader()->setFont(boldHeaders);
    jgLista->SetGroupByBoxInfoText(QStringLiteral("Przeciągnij tu wybraną kolumnę, aby po niej pogrupować ..."));
    // Grouping by station and then date gives each station and day its own header row;
    // jgLista_DblClick tells those rows apart by their empty uwagi.
    jgLista->Groups().Clear();
    jgLista->Groups().Add(QStringLiteral("stanowisko_nazwa"));
    jgLista->Groups().Add(QStringLiteral("data"));

    Janus = std::make_unique<CJanus>();
    Janus->Init(jgLista, nullptr, QString(), false, true);
    Janus->NoDataVisible = false;
    // A direct connection runs the handler inside the emit, so the Cancel and Response it writes
    // through its references are seen before the grid manager goes on.
    connect(Janus.get(), &CJanus::BeforeDelete, this, &frmTerminy::Janus_BeforeDelete, Qt::DirectConnection);
}

// In twips as the layout was drawn; failures are ignored.
void frmTerminy::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // With a height of 560 and a box height of 22, the grid spans y 72 to 536 (height 464) and the
    // box starts at y 537. The grid starts 72 down, below the two button rows.
    OnErrorResumeNext([&] {
        const int left = 8, top = 72, boxHeight = txtSuma->sizeHint().height();
        jgLista->setGeometry(left, top, std::max(0, width() - left), std::max(0, height() - top - boxHeight - 2));
        txtSuma->setGeometry(left, height() - boxHeight - 1, jgLista->width(), boxHeight);
    });
}

bool frmTerminy::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses and releases are handled; every other event passes on unchanged.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Delete sets the bound text to "0", which ShowTerminy reads as every station. Returning true
    // keeps the combo from acting on the key itself.
    if (watched == dbcTStanowisko && event->type() == QEvent::KeyPress && key->key() == Qt::Key_Delete) {
        dbcTStanowisko->SetBoundText(QStringLiteral("0")); // all stations, from the next rebuild
        return true;
    }
    if (event->type() == QEvent::KeyPress)
        keysUp_.remove(key->key()); // pressed again: its next release is a new one
    auto* widget = qobject_cast<QWidget*>(watched);
    // The window's own key handlers, once per key (a propagated event passes every widget up).
    if (!widget || widget != this || key->isAutoRepeat())
        return QWidget::eventFilter(watched, event);
    // F1 acts on the press; the F2, F3 and F6 commands act only on the release.
    if (event->type() == QEvent::KeyPress) {
        if (key->key() == Qt::Key_F1)
            MainModule::ShowHelp();
        return QWidget::eventFilter(watched, event);
    }
    // A window made by the handler (a dialog) puts its own filter on the application, and Qt then
    // passes the release to this filter again: the row is still current, so it would act twice.
    // Kept for each key, not as the last event seen: the keys typed in the dialog come between.
    const KeyUp done = keysUp_.value(key->key());
    // The same event object with the same timestamp is the same release delivered again, so it is
    // let through without acting.
    if (event == done.Event && key->timestamp() == done.Time)
        return QWidget::eventFilter(watched, event);
    // It is recorded before acting, so that the second pass made while the dialog opened by
    // click() is showing already finds it.
    keysUp_.insert(key->key(), {event, key->timestamp()});
    // Only a release with no Shift, Ctrl or Alt held triggers a command; Shift+F2, for example,
    // does nothing.
    if (const forms::VbKey up = forms::KeyPresses::KeyUp(*key, this); up.Shift == 0) {
        if (up.KeyCode == forms::vbKeyF2)
            cmdEdytuj->click();
        else if (up.KeyCode == forms::vbKeyF3)
            cmdSzukaj->click();
        else if (up.KeyCode == forms::vbKeyF6)
            cmdObsluz->click();
    }
    return QWidget::eventFilter(watched, event);
}
