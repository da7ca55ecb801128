// The deposit list: its controls, loading, the list switch, resizing and keys.
#include "deposits/frmLista.h"

#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "frame/modActions.h"
#include "frame/modUprawnienia.h"
#include "grid/CJanus.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/KeyPresses.h"
#include "platform/forms/Twips.h"
#include "platform/gridex/GridEX.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"
#include "resources/AppIcons.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

namespace {

// A statement over the same view that matches no row. Form_Load sets it before the switch chooses
// the real source.
const QString SourceNone = QStringLiteral("SELECT * FROM V_MERWASTY_LISTA WHERE 1=2");
// Contracts with no release date, the source for optWydane index 1.
const QString SourceNotReleased = QStringLiteral("SELECT * FROM V_MERWASTY_LISTA WHERE isnull(odbior_data)");
// Every contract, the source for any other index.
const QString SourceAll = QStringLiteral("SELECT * FROM V_MERWASTY_LISTA");

// The background of a box that must be filled or shows a total: light yellow.
const QColor LightYellow(255, 255, 225);

// Converts design positions in twips to pixels; every geometry in this window goes through it.
int Px(int twips) { return forms::TwipsToPixels(twips); }

} // namespace

frmLista::frmLista(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmLista"));
    setWindowTitle(QStringLiteral("Lista umów"));
    setMinimumSize(480, 320);
    resize(900, 560);
    // BuildLayout adds the grid's columns and so needs the grid that BuildControls makes, and
    // Form_Load needs both.
    BuildControls();
    BuildLayout();
    // Sees key presses for every widget in the application; eventFilter then keeps only those
    // inside this window.
    qApp->installEventFilter(this);
    forms::KeyPresses::Watch();
    Form_Load();
}

// Defined here, where CJanus is a complete type, because the unique_ptr member can only delete a
// complete type.
frmLista::~frmLista() = default;

void frmLista::BuildControls() {
    // Made first, so that it is first in the tab order: the window opens with the focus on its rows.
    jgLista = new gridex::GridEX(this);
    jgLista->setObjectName(QStringLiteral("jgLista"));
    jgLista->setGeometry(0, Px(1080), Px(9000), Px(5000));
    // A double click runs the grid manager's edit command.
    connect(jgLista, &gridex::GridEX::DblClick, this, &frmLista::jgLista_DblClick);

    Label1 = new QLabel(QStringLiteral("Lista umów (F7-nowa,F3-nowa ze starej, F6-odbiór, F2-poprawki, F8-usunięcie)"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold(QStringLiteral("Arial"));
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setStyleSheet(QStringLiteral("color: #000080;"));
    Label1->setGeometry(Px(60), Px(45), Px(9000), Px(255));

    const char* const options[] = {"Wszystkie", "Tylko niewydane"};
    for (int i = 0; i < 2; ++i) {
        optWydane[i] = new QRadioButton(QString::fromUtf8(options[i]), this);
        optWydane[i]->setObjectName(QStringLiteral("optWydane(%1)").arg(i));
        // Each button passes its own index to optWydane_Click.
        connect(optWydane[i], &QRadioButton::clicked, this, [this, i] { optWydane_Click(i); });
    }
    optWydane[1]->setGeometry(Px(60), Px(330), Px(1800), Px(255));
    optWydane[0]->setGeometry(Px(1950), Px(330), Px(1500), Px(255));
    // Index 1 (not released) stands to the left of index 0 and starts checked, which matches the
    // switch Form_Load makes with index 1.
    optWydane[1]->setChecked(true);

    tlbJanus = new QToolBar(this);
    tlbJanus->setObjectName(QStringLiteral("tlbJanus"));
    tlbJanus->setGeometry(0, Px(630), Px(9000), Px(420));
    auto* ilsJanus = new forms::ImageList(tlbJanus);
    ilsJanus->setObjectName(QStringLiteral("ilsJanus"));
    // These two image keys are the ones xfrmNull_FormLoad looks up for the buttons it adds.
    ilsJanus->Add(QStringLiteral("newk"), resources::ToolbarIcon(QStringLiteral("newk")));
    ilsJanus->Add(QStringLiteral("odb"), resources::ToolbarIcon(QStringLiteral("odb")));
    connect(tlbJanus, &QToolBar::actionTriggered, this, &frmLista::tlbJanus_ButtonClick);

    for (int i = 0; i < 3; ++i) {
        txtSuma[i] = new QLineEdit(this);
        txtSuma[i]->setObjectName(QStringLiteral("txtSuma(%1)").arg(i));
        // The sum boxes show totals only, so they are read-only and outside the tab order.
        txtSuma[i]->setReadOnly(true);
        txtSuma[i]->setFocusPolicy(Qt::NoFocus);
    }
    txtSuma[0]->setStyleSheet(QStringLiteral("background: #c0c0c0;"));
    for (int i = 1; i < 3; ++i) {
        txtSuma[i]->setAlignment(Qt::AlignCenter);
        txtSuma[i]->setStyleSheet(QStringLiteral("background: %1;").arg(LightYellow.name()));
        // Boxes 1 and 2 are raised above box 0. Form_Load ties them to the cena and ilosc_suma
        // totals, and Form_Resize moves only their vertical position.
        txtSuma[i]->raise();
    }

    xfrmNull = new navigator::XForm(this);
    xfrmNull->setObjectName(QStringLiteral("xfrmNull"));
    xfrmNull->SetCaption(QStringLiteral("Lista umów"));
    // The hidden record form serves as the grid manager's form, and its load signal adds the extra
    // toolbar buttons.
    xfrmNull->hide();
    connect(xfrmNull, &navigator::XForm::FormLoad, this, &frmLista::xfrmNull_FormLoad);

    cmdOdbior = new QPushButton(QStringLiteral("Odbiór (F6)"), this);
    cmdOdbior->setObjectName(QStringLiteral("cmdOdbior"));
    cmdOdbior->setToolTip(QStringLiteral("Odbiór merwastu / przyjęcie nowego wg poprzedniego"));
    // Never shown: the release runs from F6 and from the toolbar's odbior button, which call the
    // same slot.
    cmdOdbior->hide();
    connect(cmdOdbior, &QPushButton::clicked, this, &frmLista::cmdOdbior_Click);
}

void frmLista::Form_Load() {
    OnErrorReport("frmLista.Form_Load", [&] {
        Janus_ = std::make_unique<CJanus>();
        CJanus* janus = Janus_.get();
        // Direct connections run each handler inside the emit, so a Cancel or Response it sets by
        // reference is seen by the grid manager before it goes on.
        connect(janus, &CJanus::BeforeNew, this, &frmLista::Janus_BeforeNew, Qt::DirectConnection);
        connect(janus, &CJanus::BeforeEdit, this, &frmLista::Janus_BeforeEdit, Qt::DirectConnection);
        connect(janus, &CJanus::BeforeDelete, this, &frmLista::Janus_BeforeDelete, Qt::DirectConnection);
        connect(janus, &CJanus::PrintHeader, this, &frmLista::Janus_PrintHeader, Qt::DirectConnection);
        connect(janus, &CJanus::PrintFilter, this, &frmLista::Janus_PrintFilter, Qt::DirectConnection);
        janus->Init(jgLista, xfrmNull, QStringLiteral("merwast_id"), true, false, tlbJanus, nullptr, -1, true,
                    QString(), true, QString());

        // The delete right is applied to the grid manager, the grid and the toolbar's del button
        // alike; the button step is skipped when the toolbar has no del button.
        const bool mayDelete = modUprawnienia::HasRight(modUprawnienia::RightUsuwanie);
        janus->AllowDelete = mayDelete;
        jgLista->SetAllowDelete(mayDelete);
        if (QAction* del = janus->ToolbarButton(QStringLiteral("del")))
            del->setEnabled(mayDelete);

        // Sum boxes 1 and 2 take the totals of these two columns.
        janus->AddSum(QStringLiteral("cena"), txtSuma[1]);
        janus->AddSum(QStringLiteral("ilosc_suma"), txtSuma[2]);
        janus->Refresh(true);
        // The empty source is read once before the switch below sets the real one.
        janus->SetRecordSource(SourceNone);
        RefreshList();
        // The switch sets the record source; the list is read once, by the last step below.
        janus->DoNotRefresh = true;
        optWydane_Click(1);
        janus->DoNotRefresh = false;
        // The filter command runs before the single final read.
        janus->Command(QStringLiteral("filter"), false, false);
        RefreshList();
    });
}

void frmLista::xfrmNull_FormLoad() {
    OnErrorReport("frmLista.xfrmNull_FormLoad", [&] {
        forms::ImageList* images = forms::ImageList::Of(tlbJanus);
        // Inserts a new button before the one at the given 1-based position, or at the end when
        // the toolbar has fewer buttons. The icon comes from the images BuildControls added.
        const auto insert = [&](int position, const QString& key, const QString& image, const QString& tip) {
            const QList<QAction*> buttons = tlbJanus->actions();
            auto* button = new QAction(images->Item(image), QString(), tlbJanus);
            button->setObjectName(key);
            button->setToolTip(tip);
            tlbJanus->insertAction(position <= buttons.size() ? buttons.at(position - 1) : nullptr, button);
        };
        // With at least five buttons to begin with, new2 lands at zero-based index 4 and odbior,
        // inserted next, at index 5.
        insert(5, QStringLiteral("new2"), QStringLiteral("newk"),
               QStringLiteral("Nowy element na bazie zaznaczonego w liście (F3)"));
        insert(6, QStringLiteral("odbior"), QStringLiteral("odb"), QStringLiteral("Odbiór i ewentualna przekładka (F6)"));
        // In warehouse mode, zero-based indices 0 to 5 and 7 are disabled, which covers both added
        // buttons. Index 6 and any index from 8 on stay enabled.
        if (WarehouseMode()) {
            const QList<QAction*> buttons = tlbJanus->actions();
            for (int i = 0; i < buttons.size(); ++i)
                if (i < 6 || i == 7)
                    buttons.at(i)->setEnabled(false);
        }
    });
}

void frmLista::tlbJanus_ButtonClick(QAction* Button) {
    // Only the two added buttons are handled here, and any other key is ignored by this slot.
    const QString key = Button->objectName();
    if (key == QLatin1String("new2"))
        NewFromOld();
    else if (key == QLatin1String("odbior"))
        cmdOdbior_Click();
}

void frmLista::optWydane_Click(int Index) {
    OnErrorReport("frmLista.optWydane_Click", [&] {
        // Index 1 reads unreleased contracts, and any other index reads all of them.
        Janus_->SetRecordSource(Index == 1 ? SourceNotReleased : SourceAll);
        RefreshList();
    });
}

void frmLista::RefreshList() { Janus_->Refresh(true, false, false); }

void frmLista::Form_Resize() {
    const int innerWidth = width();
    const int innerHeight = height();
    // Order matters: the grid's width is set first, the total bar copies it, and the grid's height
    // then leaves room for the bar. Each step is guarded alone, so one that fails does not stop
    // the rest.
    OnErrorResumeNext([&] { jgLista->resize(innerWidth - jgLista->x(), jgLista->height()); });
    OnErrorResumeNext([&] { txtSuma[0]->resize(jgLista->width(), txtSuma[0]->height()); });
    OnErrorResumeNext([&] {
        // The grid's bottom lands at innerHeight minus the bar height minus Px(20). The boxes' top
        // below is innerHeight minus the bar height minus Px(10), which leaves 10 twips above the
        // boxes and 10 twips below them.
        jgLista->resize(jgLista->width(), innerHeight - jgLista->y() - txtSuma[0]->height() - Px(20));
    });
    OnErrorResumeNext([&] {
        const int top = innerHeight - txtSuma[0]->height() - Px(10);
        for (QLineEdit* box : txtSuma)
            box->move(box->x(), top);
    });
    OnErrorResumeNext([&] { tlbJanus->resize(jgLista->width(), tlbJanus->height()); });
}

void frmLista::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
    // Janus_ stays null if Form_Load failed to create it.
    if (Janus_)
        OnErrorResumeNext([&] { Janus_->PlaceSum(-1, 0); });
}

void frmLista::Form_KeyDown(int KeyCode, int /*Shift*/) {
    if (KeyCode == forms::vbKeyF1)
        MainModule::ShowHelp();
}

void frmLista::Form_KeyUp(int KeyCode, int Shift) {
    OnErrorResumeNext([&] {
        // Plain keys only: F2 edits in either mode, while F3 to F8 work in normal mode only.
        if (Shift == 0) {
            if (KeyCode == forms::vbKeyF2) {
                Janus_->Command(QStringLiteral("edit"), false, false);
            } else if (!WarehouseMode()) {
                switch (KeyCode) {
                case forms::vbKeyF3: NewFromOld(); break;
                // Returning leaves the lambda, so nothing else runs once the window is being
                // closed.
                case forms::vbKeyF4: CloseWindow(); return;
                case forms::vbKeyF5: Janus_->Command(QStringLiteral("refresh"), false, false); break;
                case forms::vbKeyF6: cmdOdbior_Click(); break;
                case forms::vbKeyF7: NewContract(); break;
                case forms::vbKeyF8: Janus_->Command(QStringLiteral("del"), false, false); break;
                default: break;
                }
            }
        }
        // Ctrl+F4 closes the window in either mode, whatever other modifiers are held.
        if (KeyCode == forms::vbKeyF4 && (Shift & forms::vbCtrlMask))
            CloseWindow();
    });
}

void frmLista::CloseWindow() {
    // Does nothing when there is no main window or navigator.
    if (MainModule::MDIMain && MainModule::MDIMain->XNavi)
        MainModule::MDIMain->XNavi->CloseChildForm(this);
}

void frmLista::keyPressEvent(QKeyEvent* event) {
    const forms::VbKey key = forms::VbKeyFromEvent(*event);
    Form_KeyDown(key.KeyCode, key.Shift);
    // The base handler still receives every key press.
    QWidget::keyPressEvent(event);
}

void frmLista::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeated releases are skipped, so a held key runs its command only once.
    if (!event->isAutoRepeat()) {
        const forms::VbKey key = forms::KeyPresses::KeyUp(*event, this);
        Form_KeyUp(key.KeyCode, key.Shift);
    }
    QWidget::keyReleaseEvent(event);
}

bool frmLista::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        // Limits the check to presses aimed at this window or a widget inside it.
        const bool own = widget == this || isAncestorOf(widget);
        if (key->key() == Qt::Key_F4 && forms::VbShift(key->modifiers()) == 0 && own && WarehouseMode()) {
            // Returning true filters out a plain F4 press in warehouse mode before any widget sees
            // it. Only the press is filtered here.
            key->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
