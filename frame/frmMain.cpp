/*
 * Builds the start page. The constructor fixes the page's size limits and builds the controls. It
 * then notes the design, registers the page's connections and runs Form_Load. Each action button
 * carries an action key, and RunAction passes that key to modActions::DoAction under an error
 * report named after the button's handler. On the first show only, the page frames its MDI
 * subwindow into the corner and puts the focus where a person would start.
 */
#include "frame/frmMain.h"

#include "resources/AppIcons.h"

#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/modActions.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Twips.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/Data.h"
#include "platform/reports/QZVReports.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>

using forms::TwipsRect;

namespace {

// The action frames are created hidden, except where the caller passes visible. Only the log-on
// and exit frames start shown.
QGroupBox* Frame(QWidget* parent, const char* name, const QString& caption, QRect place, bool visible) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(QString::fromLatin1(name));
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(11.25);
    font.setBold(true);
    frame->setFont(font);
    frame->setGeometry(place);
    frame->setVisible(visible);
    return frame;
}

QLabel* Label(QWidget* parent, const QString& text, QRect place) {
    auto* label = new QLabel(text, parent);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    label->setFont(font);
    label->setGeometry(place);
    return label;
}

} // namespace

frmMain::frmMain(navigator::XNavigator& navi, QWidget* parent)
    : QWidget(parent), navi_(navi), reports_(new QZVReports(this)) {
    setObjectName(QStringLiteral("frmMain"));
    // No caption bar is drawn; the Okno menu lists the page by this title.
    setWindowTitle(QStringLiteral("Velmora"));
    setWindowFlags(Qt::FramelessWindowHint);
    // Below the frames (6945 twips) the page is empty: where the main window's area is lower than
    // the design, the page takes that height rather than scroll, down to its frames and a margin.
    resize(TwipsRect(0, 0, 12405, 8865).size());
    setMaximumSize(size());
    // The least height is 7035 twips, which is the frames' bottom at 6945 (5280 + 1665) plus a
    // 90-twip margin.
    setMinimumSize(TwipsRect(0, 0, 12405, 7035).size());
    BuildControls();
    NoteDesign();
    RegisterConnections();
    Form_Load();
}

frmMain::~frmMain() = default;

QPushButton* frmMain::AddActionButton(QGroupBox* frame, int row, const char* name, const QString& label,
                                      const QString& toolTip) {
    // Rows are 640 twips apart, starting at 420. The sixth row in fraAdmin_ (row 5) starts at 3620
    // and ends at 4170, inside the frame's height of 4425.
    const int top = 420 + row * 640;
    auto* button = new QPushButton(frame);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(TwipsRect(240, top, 550, 550));
    button->setToolTip(toolTip);
    button->setIcon(resources::StartPageIcon(button->objectName()));
    button->setIconSize(button->size() * 2 / 3);
    // A run of blanks in a label stands for its line break.
    static const QRegularExpression lineBreak(QStringLiteral(" {2,}"));
    // A run of two or more blanks in a label becomes a line break. For cmdLista2 this puts
    // "(Zmiana położenia)" on a second line.
    QLabel* caption = Label(frame, QString(label).replace(lineBreak, QStringLiteral("\n")), TwipsRect(900, top, 4800, 550));
    // name + 3 skips the three-character "cmd" prefix, so "cmdKlient" gets the label "lblKlient".
    // Every button name passed here is expected to start with three characters that can be
    // dropped.
    caption->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(name + 3));
    caption->setWordWrap(true);
    caption->setBuddy(button);
    return button;
}

void frmMain::BuildControls() {
    auto* lblTitle = new QLabel(QStringLiteral("Velmora"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSizeF(15.75);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblTitle->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setGeometry(TwipsRect(105, 90, 12180, 435));

    fraObsluga_ = Frame(this, "fraObsluga", QStringLiteral("Obsługa merwastów"), TwipsRect(210, 600, 5895, 4425), false);
    fraAdmin_ = Frame(this, "fraAdmin", QStringLiteral("Administracja"), TwipsRect(6360, 600, 5910, 4425), false);
    fraLogowanie_ = Frame(this, "fraLogowanie", QStringLiteral("Logowanie"), TwipsRect(240, 5280, 5895, 1665), true);
    // The Magazyn frame takes the same place as the log-on frame, so only one of the two is meant
    // to be visible at a time.
    fraMagazyn_ = Frame(this, "fraMagazyn", QStringLiteral("Magazyn"), TwipsRect(240, 5280, 5895, 1665), false);
    QGroupBox* frame1 = Frame(this, "Frame1", QStringLiteral("Wyjście"), TwipsRect(6360, 5280, 5910, 1665), true);

    struct Action {
        QGroupBox* frame;
        const char* name;
        QString label;
        QString toolTip;
        QString action;
    };
    const QList<Action> actions = {
        {fraObsluga_, "cmdKlient", QStringLiteral("Klienci"), QStringLiteral("Ctrl + K"), QStringLiteral("klienci")},
        {fraObsluga_, "cmdTerminy", QStringLiteral("Terminarz"), QString(), QStringLiteral("terminy")},
        {fraObsluga_, "cmdLista", QStringLiteral("Lista merwastów (Przyjmowanie i wydawanie)"), QStringLiteral("Ctrl + D"),
         QStringLiteral("lista")},
        {fraObsluga_, "cmdPrzedmioty", QStringLiteral("Lista przedmiotów"), QStringLiteral("Ctrl + L"),
         QStringLiteral("przedmioty")},
        {fraObsluga_, "cmdReports", QStringLiteral("Raporty"), QStringLiteral("Ctrl + R"), QStringLiteral("raporty")},
        {fraAdmin_, "cmdSerwis", QStringLiteral("Serwis - ustawienia"), QStringLiteral("Ctrl + U"), QStringLiteral("firma")},
        {fraAdmin_, "cmdPracownicy", QStringLiteral("Pracownicy"), QString(), QStringLiteral("pracownicy")},
        {fraAdmin_, "cmdSlowniki", QStringLiteral("Słowniki"), QStringLiteral("Ctrl + S"), QStringLiteral("slowniki")},
        {fraAdmin_, "cmdImport", QStringLiteral("Import bazy przedmiotów"), QString(), QStringLiteral("import")},
        {fraAdmin_, "cmdKopia", QStringLiteral("Archiwizacja"), QStringLiteral("Ctrl + A"), QStringLiteral("skarbol")},
        {fraMagazyn_, "cmdLista2", QStringLiteral("Lista merwastów          (Zmiana położenia)"), QString(),
         QStringLiteral("magazyn")},
    };
    // The hash gives each frame its own row counter, which starts at 0 on first use. Buttons
    // therefore stack in list order within each frame.
    QHash<QGroupBox*, int> rows;
    for (const Action& a : actions) {
        QPushButton* button = AddActionButton(a.frame, rows[a.frame]++, a.name, a.label, a.toolTip);
        // The handler name, such as "cmdKlient_Click", becomes the error-report name
        // "frmMain.cmdKlient_Click".
        const QByteArray handler = QByteArray(a.name) + "_Click";
        const QString action = a.action;
        // The lambda holds its own copies because the actions list is local to this method.
        connect(button, &QPushButton::clicked, this, [this, handler, action] { RunAction(handler.constData(), action); });
    }
    QPushButton* cmdZabezpiecz =
        AddActionButton(fraAdmin_, rows[fraAdmin_]++, "cmdZabezpiecz", QStringLiteral("Zabezpiecz bazę"), QString());
    connect(cmdZabezpiecz, &QPushButton::clicked, this, &frmMain::cmdZabezpiecz_Click);

    QPushButton* cmdExit = AddActionButton(frame1, 0, "cmdExit", QStringLiteral("Wyjście"), QStringLiteral("Alt + F4"));
    connect(cmdExit, &QPushButton::clicked, this, &frmMain::cmdExit_Click);

    auto* lblPracownik = Label(fraLogowanie_, QStringLiteral("Pracownik"), TwipsRect(240, 300, 3000, 240));
    datPracownicy_ = new navigator::Data(this);
    datPracownicy_->setObjectName(QStringLiteral("datPracownicy"));
    datPracownicy_->SetConnect(QStringLiteral("Access 2000;"));
    datPracownicy_->SetRecordSource(QStringLiteral("PRACOWNICY"));
    dbPracownik_ = new navigator::DBCombo(fraLogowanie_);
    dbPracownik_->setObjectName(QStringLiteral("dbPracownik"));
    dbPracownik_->SetRowSource(datPracownicy_);
    dbPracownik_->SetListField(QStringLiteral("dane"));
    // The list shows "dane" and binds pracownik_id. FocusStart reads an empty BoundText as no
    // employee chosen.
    dbPracownik_->SetBoundColumn(QStringLiteral("pracownik_id"));
    dbPracownik_->setGeometry(TwipsRect(240, 540, 3600, 315));
    lblPracownik->setBuddy(dbPracownik_);
    auto* lblHaslo = Label(fraLogowanie_, QStringLiteral("Hasło"), TwipsRect(240, 930, 3000, 240));
    txtHaslo_ = new QLineEdit(fraLogowanie_);
    txtHaslo_->setObjectName(QStringLiteral("txtHaslo"));
    txtHaslo_->setEchoMode(QLineEdit::Password);
    txtHaslo_->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // masked with "*"
    txtHaslo_->setMaxLength(255);
    txtHaslo_->setGeometry(TwipsRect(240, 1170, 3600, 315));
    lblHaslo->setBuddy(txtHaslo_);
    auto* cmdZaloguj = new QPushButton(fraLogowanie_);
    cmdZaloguj->setObjectName(QStringLiteral("cmdZaloguj"));
    cmdZaloguj->setGeometry(TwipsRect(4080, 600, 550, 550));
    cmdZaloguj->setIcon(resources::StartPageIcon(cmdZaloguj->objectName()));
    cmdZaloguj->setIconSize(cmdZaloguj->size() * 2 / 3);
    Label(fraLogowanie_, QStringLiteral("Zaloguj "), TwipsRect(4700, 760, 1100, 240))->setBuddy(cmdZaloguj);
    connect(cmdZaloguj, &QPushButton::clicked, this, &frmMain::cmdZaloguj_Click);
}

void frmMain::RunAction(const char* handler, const QString& action) {
    const QByteArray name = QByteArray("frmMain.") + handler;
    // Any error DoAction raises is reported under the handler's name rather than escaping the
    // click slot.
    OnErrorReport(name.constData(), [&] { modActions::DoAction(action); });
}

void frmMain::Form_KeyDown(int KeyCode, int /*Shift*/) {
    if (KeyCode == forms::vbKeyF1)
        MainModule::ShowHelp();
}

void frmMain::keyPressEvent(QKeyEvent* event) {
    // Keys the page's controls leave unused reach the page, as with a form's key preview.
    Form_KeyDown(forms::VbKeyCode(event->key()), forms::VbShift(event->modifiers()));
    QWidget::keyPressEvent(event);
}

void frmMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The page sits in the top left corner of the main window's client area, without border,
    // control box or title bar.
    if (!placed_) {
        // The flag limits the placing and the initial focus to the first show. Later shows keep
        // whatever place and focus the page already has.
        placed_ = true;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            sub->setWindowFlags(Qt::FramelessWindowHint);
            sub->move(0, 0);
        }
        FocusStart();
    }
}

// Before the log-on the password, or the list while nobody is chosen; after it the first action
// button shown. Never the exit button, which ends the program without a question.
void frmMain::FocusStart() {
    QWidget* start = nullptr;
    // Visibility is tested relative to the page, so it depends on the frames' own state and not on
    // whether the page is already on screen.
    if (fraLogowanie_->isVisibleTo(this))
        start = dbPracownik_->BoundText().isEmpty() ? static_cast<QWidget*>(dbPracownik_) : txtHaslo_;
    for (QGroupBox* frame : {fraObsluga_, fraAdmin_, fraMagazyn_})
        if (!start && frame->isVisibleTo(this))
            start = frame->findChildren<QPushButton*>().value(0, nullptr);
    // With no button shown the page itself takes the keys, which do nothing there.
    (start ? start : this)->setFocus(Qt::OtherFocusReason);
}
