/*
 * Builds the program's MDI main window and routes its events. The constructor sizes the window
 * from twips to fit the screen, then creates the MDI area, menus, toolbars, status bar and
 * navigator in that order, because the navigator is handed the MDI area, toolbar and menus made
 * before it. Main-menu items call the modActions dispatchers with a one-based index once
 * MainShortcuts finds the item usable. Closing goes through closeEvent, which asks
 * MDIForm_QueryUnload unless an unload has already run and then closes every child and top-level
 * window; EndProgram closes without the question and also closes every engine workspace.
 * XForm_Error turns engine error numbers into messages for the user.
 */
#include "frame/XMDIForm.h"

#include "frame/modActions.h"

#include "frame/ErrorGuard.h"
#include "frame/MainShortcuts.h"
#include "frame/ProgramValues.h"
#include "frame/dlgAbout.h"
#include "frame/frmSplash.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/DaoError.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/KeyPresses.h"
#include "platform/forms/ScreenFit.h"
#include "platform/forms/Twips.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"
#include "platform/forms/Ui.h"
#include "platform/vb/ErrObject.h"
#include "resources/AppIcons.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

// The design size of 12435 x 9000 twips is converted to pixels and cut down to the room the screen
// offers, so the window never starts larger than the screen; it is then centred.
XMDIForm::XMDIForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("XMDIForm"));
    setWindowTitle(QStringLiteral("Velmora"));
    setWindowIcon(resources::ProgramIcon());
    const QSize design(forms::TwipsToPixels(12435), forms::TwipsToPixels(9000));
    resize(design.boundedTo(forms::ScreenFit::Room(this)));
    forms::ScreenFit::Centre(this);

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("MDIClient"));
    // On a small screen the start page is larger than the client area: scroll bars reach the rest.
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);

    // Each toolbar picture is loaded once into ToolBarImages under its key.
    for (const QString& key : resources::ToolbarIconKeys())
        ToolBarImages.insert(key, resources::ToolbarIcon(key));

    // The order matters: CreateNavigator passes mdiArea_, Toolbar1 and the edit, record and window
    // menus to the navigator, so they must exist before it; CreateStatusBar adds the first,
    // stretching panel.
    CreateMenus();
    CreateToolbar();
    CreateStatusBar();
    CreateNavigator();
    RegisterDataControls();
    // Copied into a member so that tests can replace the list before the command line is read.
    Arguments = QCoreApplication::arguments();

    picBar = new QWidget(this);
    picBar->setObjectName(QStringLiteral("picBar"));
    picBar->setFixedWidth(forms::TwipsToPixels(1245));
    picBar->hide();
}

XMDIForm::~XMDIForm() = default;

// Names the action "name(index)", e.g. mnuMerwasty(3) for index 3; a negative index keeps the bare
// name. An empty key sequence sets no shortcut.
QAction* XMDIForm::AddMenuItem(QMenu* menu, const QString& name, int index, const QString& caption,
                               const QKeySequence& shortcut) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(index >= 0 ? QStringLiteral("%1(%2)").arg(name).arg(index) : name);
    if (!shortcut.isEmpty())
        item->setShortcut(shortcut);
    return item;
}

void XMDIForm::CreateMenus() {
    QMenuBar* bar = menuBar();

    mnuMerwastyMain = bar->addMenu(QStringLiteral("Merwasty"));
    mnuMerwastyMain->setObjectName(QStringLiteral("mnuMerwastyMain"));
    const struct {
        const char* caption;
        QKeySequence key;
    } merwasty[] = {{"Klienci", QKeySequence(Qt::CTRL | Qt::Key_K)},
                    {"Terminy wizyt", {}},
                    {"Merwasty", QKeySequence(Qt::CTRL | Qt::Key_D)},
                    {"Lista przedmiotów", QKeySequence(Qt::CTRL | Qt::Key_L)},
                    {"Raporty", QKeySequence(Qt::CTRL | Qt::Key_R)}};
    // Numbering starts at 1 in both the object name and the handler's index: the third entry (i =
    // 2) becomes mnuMerwasty(3) and calls mnuMerwasty_Click(3). The loop bound 5 is the table's
    // length.
    for (int i = 0; i < 5; ++i) {
        QAction* item = AddMenuItem(mnuMerwastyMain, QStringLiteral("mnuMerwasty"), i + 1,
                                    QString::fromUtf8(merwasty[i].caption), merwasty[i].key);
        // The usability check runs on every trigger, with the item captured, so it judges the
        // menu's and the item's state at the moment the shortcut or click fires.
        connect(item, &QAction::triggered, this, [this, i, item] {
            if (MenuItemUsable(mnuMerwastyMain, item))
                mnuMerwasty_Click(i + 1);
        });
        mnuMerwasty << item;
    }

    mnuAdministracjaMain = bar->addMenu(QStringLiteral("Administracja"));
    mnuAdministracjaMain->setObjectName(QStringLiteral("mnuAdministracjaMain"));
    const struct {
        const char* caption;
        QKeySequence key;
    } administracja[] = {{"Serwis - ustawienia", QKeySequence(Qt::CTRL | Qt::Key_U)},
                         {"Pracownicy", {}},
                         {"Słowniki", QKeySequence(Qt::CTRL | Qt::Key_S)},
                         {"Import", {}},
                         {"Archiwizacja", QKeySequence(Qt::CTRL | Qt::Key_A)}};
    // Same numbering as the first menu: Archiwizacja, the fifth entry, calls
    // mnuAdministracja_Click(5).
    for (int i = 0; i < 5; ++i) {
        QAction* item = AddMenuItem(mnuAdministracjaMain, QStringLiteral("mnuAdministracja"), i + 1,
                                    QString::fromUtf8(administracja[i].caption), administracja[i].key);
        connect(item, &QAction::triggered, this, [this, i, item] {
            if (MenuItemUsable(mnuAdministracjaMain, item))
                mnuAdministracja_Click(i + 1);
        });
        mnuAdministracja << item;
    }

    mnuMagazynMain = bar->addMenu(QStringLiteral("Magazyn"));
    mnuMagazynMain->setObjectName(QStringLiteral("mnuMagazynMain"));
    // The store menu has a single item, still named with index 1 so that the dispatcher receives
    // 1.
    QAction* polozenie = AddMenuItem(mnuMagazynMain, QStringLiteral("mnuMagazyn"), 1,
                                     QStringLiteral("Merwasty - położenie"));
    connect(polozenie, &QAction::triggered, this, [this, polozenie] {
        if (MenuItemUsable(mnuMagazynMain, polozenie))
            mnuMagazyn_Click(1);
    });
    mnuMagazyn << polozenie;

    // Filled and served by the navigator.
    mnuEditPopup = bar->addMenu(QStringLiteral("&Edycja"));
    mnuEditPopup->setObjectName(QStringLiteral("mnuEditPopup"));
    mnuRecPopup = bar->addMenu(QStringLiteral("&Rekord"));
    mnuRecPopup->setObjectName(QStringLiteral("mnuRecPopup"));
    mnuFormNaviPopup = bar->addMenu(QStringLiteral("&Przejdź do ..."));
    mnuFormNaviPopup->setObjectName(QStringLiteral("mnuFormNaviPopup"));
    // Present in the bar but hidden at start-up, unlike the other menus given to the navigator.
    mnuFormNaviPopup->menuAction()->setVisible(false);
    mnuWindow = bar->addMenu(QStringLiteral("Okno"));
    mnuWindow->setObjectName(QStringLiteral("mnuWindow"));

    // Added to the bar as a plain action, not a menu, so clicking the bar entry opens the dialog
    // at once.
    mnuAbout = bar->addAction(QStringLiteral("O programie"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    connect(mnuAbout, &QAction::triggered, this, &XMDIForm::mnuAbout_Click);

    // The grid context menu: the grid manager shows, enables and handles its items.
    mnuContext = new QMenu(QStringLiteral("Context Menu"), this);
    mnuContext->setObjectName(QStringLiteral("mnuContext"));
    const struct {
        const char* name;
        const char* caption;
        bool visible;
    } context[] = {{"mnuContext1", "mnuContext1", false},
                   {"mnuContext2", "mnuContext2", false},
                   {"mnuContextSep1", "-", false},
                   {"mnuOpen", "&Otwórz", true},
                   {"mnuEditGrid", "&Edytuj", false},
                   {"mnuNew", "&Nowy", false},
                   {"mnuDelete", "&Usuń", true},
                   {"mnuRefresh", "Odśwież listę", false},
                   {"mnuSep1", "-", true},
                   {"mnuColumns", "D&ostosuj widok...", true},
                   {"mnuAutoSize", "Dopasuj szerokości &kolumn", true},
                   {"mnuFilters", "Dostosuj filtr...", true},
                   {"mnuPrint", "&Drukuj", true},
                   {"mnuExport", "&Eksportuj do pliku...", true}};
    // A caption of "-" becomes a separator that still gets its entry's name and visibility, so it
    // can be found and shown by name like any item; entries marked false start hidden.
    for (const auto& entry : context) {
        const QString caption = QString::fromUtf8(entry.caption);
        QAction* item = caption == QLatin1String("-") ? mnuContext->addSeparator() : mnuContext->addAction(caption);
        item->setObjectName(QString::fromLatin1(entry.name));
        item->setVisible(entry.visible);
    }
    QMenu* gridView = mnuContext->addMenu(QStringLiteral("&Widok"));
    gridView->setObjectName(QStringLiteral("mnuGridView"));
    // Both the submenu and its menu action carry the name mnuGridView, so a lookup by either
    // object finds it.
    gridView->menuAction()->setObjectName(QStringLiteral("mnuGridView"));
    gridView->addAction(QStringLiteral("Lista"))->setObjectName(QStringLiteral("mnuGridList"));
    gridView->addAction(QStringLiteral("Karty"))->setObjectName(QStringLiteral("mnuGridCards"));

    // MainShortcuts is owned by the window through its parent and is given only the three main
    // menus.
    new MainShortcuts(this, {mnuMerwastyMain, mnuAdministracjaMain, mnuMagazynMain});
    forms::KeyPresses::Watch();
}

void XMDIForm::CreateToolbar() {
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    // Only a button named "refresh", in any letter case, is handled here; every other toolbar
    // button triggers nothing in this window.
    connect(Toolbar1, &QToolBar::actionTriggered, this, [this](QAction* button) {
        if (button->objectName().compare(QLatin1String("refresh"), Qt::CaseInsensitive) == 0)
            Toolbar1_ButtonClick(button);
    });

    // The close and help buttons sit on the toolbar, after the buttons that come and go.
    auto* side = addToolBar(QStringLiteral("tlbClose"));
    side->setObjectName(QStringLiteral("tlbClose"));
    side->setMovable(false);
    side->setFloatable(false);
    cmdClose = new QPushButton(QStringLiteral("Zamknij"), side);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setFixedSize(forms::TwipsToPixels(825), forms::TwipsToPixels(330));
    cmdClose->setEnabled(false);
    side->addWidget(cmdClose);
    connect(cmdClose, &QPushButton::clicked, this, &XMDIForm::cmdClose_Click);
    cmdHelp = new QToolButton(side);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setIcon(resources::HelpIcon());
    cmdHelp->setToolTip(QStringLiteral("Pomoc programu"));
    cmdHelp->setFixedSize(forms::TwipsToPixels(345), forms::TwipsToPixels(330));
    side->addWidget(cmdHelp);
    connect(cmdHelp, &QToolButton::clicked, this, &XMDIForm::cmdHelp_Click);

    // picHide1 and picHide2 are hidden holders parented to the side toolbar but not added to it;
    // cmdFiltruj lives inside picHide1, so it is not seen while its holder stays hidden.
    picHide1 = new QWidget(side);
    picHide1->setObjectName(QStringLiteral("picHide1"));
    picHide1->hide();
    cmdFiltruj = new QToolButton(picHide1);
    cmdFiltruj->setObjectName(QStringLiteral("cmdFiltruj"));
    cmdFiltruj->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdFiltruj->setToolTip(QStringLiteral("Aby zafiltrować dane w liście wprowadź w pola edycyjne kryterium "
                                          "filtrowania i naciśnij ten klawisz lub przycisk [ENTER]"));
    picHide2 = new QWidget(side);
    picHide2->setObjectName(QStringLiteral("picHide2"));
    picHide2->hide();

    // Laid over the navigator's buttons while a grid edits, so that its disabled copies cover them.
    tlbHide = new QToolBar(QStringLiteral("tlbHide"), Toolbar1);
    tlbHide->setObjectName(QStringLiteral("tlbHide"));
    tlbHide->setMovable(false);
    tlbHide->hide();
    // The window filters tlbHide's events, so each time it is shown eventFilter moves it over the
    // buttons from "ok" on.
    tlbHide->installEventFilter(this);
}

void XMDIForm::CreateNavigator() {
    // Registered with modActions at once, so that actions dispatched from the menus reach this
    // navigator.
    XNavi = new navigator::XNavigator(this);
    modActions::SetMainNavigator(XNavi);
    XNavi->setObjectName(QStringLiteral("XNavi"));
    XNavi->SetConnect(QStringLiteral("Access 2000;"));
    XNavi->SetAutoLogin(true);
    XNavi->SetStartForm(QStringLiteral("frmMain"));
    XNavi->SetMaxHistoryForms(5);
    XNavi->SetMdiArea(mdiArea_);
    XNavi->SetToolbar(Toolbar1);
    XNavi->SetMenus(mnuEditPopup, mnuRecPopup, mnuWindow);
    connect(XNavi, &navigator::XNavigator::ParentLoad, this, &XMDIForm::XNavi_ParentLoad);
    connect(XNavi, &navigator::XNavigator::GetForms, this, &XMDIForm::XNavi_GetForms);
    connect(XNavi, &navigator::XNavigator::GetForm, this, &XMDIForm::XNavi_GetForm);
    connect(XNavi, &navigator::XNavigator::ActivateForm, this, &XMDIForm::XNavi_ActivateForm);
    connect(XNavi, &navigator::XNavigator::ActivateXForm, this, &XMDIForm::XNavi_ActivateXForm);
    connect(XNavi, &navigator::XNavigator::AfterModeChanged, this, &XMDIForm::XNavi_AfterModeChanged);
    connect(XNavi, &navigator::XNavigator::BeforeCloseForm, this, &XMDIForm::XNavi_BeforeCloseForm);
    connect(XNavi, &navigator::XNavigator::AfterUnloadForm, this, &XMDIForm::XNavi_AfterUnloadForm);
    connect(XNavi, &navigator::XNavigator::GlobalError, this, &XMDIForm::XNavi_GlobalError);
}

void XMDIForm::CreateStatusBar() {
    StatusBar1 = statusBar();
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // The first panel has an empty key and text; as the first one it is added with stretch, so it
    // takes the bar's free width.
    AddStatusPanel(QString(), QString());
}

// Compares object names ignoring case and returns the first match.
QAction* XMDIForm::ToolbarButton(const QString& key) const {
    for (QAction* button : Toolbar1->actions())
        if (button->objectName().compare(key, Qt::CaseInsensitive) == 0)
            return button;
    return nullptr;
}

// One-based: index 1 is statusPanels_[0]; 0, a negative index or one past the count gives nullptr
// instead of failing.
QLabel* XMDIForm::StatusPanel(int index) const {
    return index >= 1 && index <= statusPanels_.size() ? statusPanels_[index - 1] : nullptr;
}

// An empty key never matches, so the first panel, whose name is empty, can be reached only by
// index.
QLabel* XMDIForm::StatusPanel(const QString& key) const {
    for (QLabel* panel : statusPanels_)
        if (!key.isEmpty() && panel->objectName().compare(key, Qt::CaseInsensitive) == 0)
            return panel;
    return nullptr;
}

// The first panel goes on the left with stretch 1, where QStatusBar's temporary messages cover it;
// later panels are permanent widgets on the right. Each is at least 1440 twips (one inch) wide.
QLabel* XMDIForm::AddStatusPanel(const QString& key, const QString& text) {
    auto* panel = new QLabel(text, StatusBar1);
    panel->setObjectName(key);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setMinimumWidth(forms::TwipsToPixels(1440));
    if (statusPanels_.isEmpty())
        StatusBar1->addWidget(panel, 1);
    else
        StatusBar1->addPermanentWidget(panel);
    statusPanels_ << panel;
    return panel;
}

void XMDIForm::MenuVisible(bool enabled) {
    for (const QList<QAction*>* items : {&mnuMerwasty, &mnuAdministracja, &mnuMagazyn})
        for (QAction* item : *items)
            if (item->text() != QLatin1String("-"))
                item->setEnabled(enabled);
}

bool XMDIForm::RecordBeingEdited() const {
    // Any mode other than browse or the short mode counts as adding or editing.
    auto editing = [](const navigator::XForm* form) {
        return form && form->Mode() != navigator::xfBrowse && form->Mode() != navigator::xfShort;
    };
    // The active form is asked first; the loop then searches the whole widget tree under every
    // subwindow, so a record form nested inside other widgets is found too.
    if (editing(XNavi->ActiveXForm()))
        return true;
    // A record left in edit mode in a window that is no longer the active one (the start page's
    // exit button activates the start page) would be lost just the same.
    for (QMdiSubWindow* child : mdiArea_->subWindowList())
        if (child->widget())
            for (const navigator::XForm* form : child->widget()->findChildren<navigator::XForm*>())
                if (editing(form))
                    return true;
    return false;
}

// Editing blocks the exit before bExitNoPrompt is looked at, so even the close made by EndProgram
// is refused while a record is being edited; otherwise the question is skipped only when
// bExitNoPrompt is set. Failures are reported under this handler's name.
void XMDIForm::MDIForm_QueryUnload(short& Cancel, int /*UnloadMode*/) {
    OnErrorReport("XMDIForm.MDIForm_QueryUnload", [&] {
        if (RecordBeingEdited()) {
            forms::MsgBox(QStringLiteral("Nie możesz zakończyć pracy, ponieważ jesteś w trybie edycji danych. "
                                         "Naciśnij OK lub Anuluj aby zakończyć edycję danych"),
                          forms::vbExclamation);
            Cancel = 1;
            return;
        }
        if (MainModule::bExitNoPrompt)
            return;
        if (forms::MsgBox(QStringLiteral("Czy jesteś pewny, że chcesz wyjść z programu Velmora ?"),
                          forms::vbQuestion | forms::vbYesNo) == forms::vbNo)
            Cancel = 1;
    });
}

// unloading_ is set first so that a later close reaching closeEvent skips the exit question. Each
// child and top-level window is closed under its own guard, so one failing close does not stop the
// rest.
void XMDIForm::MDIForm_Unload(short& /*Cancel*/) {
    unloading_ = true;
    OnErrorResumeNext([&] {
        for (QMdiSubWindow* child : mdiArea_->subWindowList())
            OnErrorResumeNext([&] { child->close(); });
    });
    OnErrorResumeNext([&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != this && window->isVisible())
                OnErrorResumeNext([&] { window->close(); });
    });
    // The splash is deleted later through the event loop; the QPointer is null when it is already
    // gone, and then nothing is done.
    if (splash_)
        splash_->deleteLater();
}

void XMDIForm::MDIForm_Resize() {
    // A failure while the navigator arranges its windows is ignored, so a resize never shows an
    // error.
    OnErrorResumeNext([&] { XNavi->Arrange(); });
}

// Key releases of the active child form are turned into a key code and shift state for
// ActiveForm_KeyUp; a QPointer that has become null no longer matches. When tlbHide is shown next
// to an ok button at x = 200 on a 600-pixel toolbar, it spans x 200 to 600 at full height. Every
// event still goes on to the base filter, so nothing is consumed here.
bool XMDIForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ActiveForm && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const forms::VbKey up = forms::KeyPresses::KeyUp(*key, ActiveForm);
        ActiveForm_KeyUp(up.KeyCode, up.Shift);
    } else if (watched == tlbHide && event->type() == QEvent::Show) {
        // Laid over the real buttons from "ok" on.
        if (QAction* ok = ToolbarButton(QStringLiteral("ok")))
            if (QWidget* button = Toolbar1->widgetForAction(ok))
                tlbHide->setGeometry(button->x(), 0, Toolbar1->width() - button->x(), Toolbar1->height());
    }
    return QMainWindow::eventFilter(watched, event);
}

// cancel stays 0 when the question is skipped; a cancel from the question ignores the event, so
// the window stays open and nothing is unloaded.
void XMDIForm::closeEvent(QCloseEvent* event) {
    short cancel = 0;
    if (!unloading_)
        MDIForm_QueryUnload(cancel, 0);
    if (cancel != 0) {
        event->ignore();
        return;
    }
    MDIForm_Unload(cancel);
    event->accept();
}

void XMDIForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    MDIForm_Resize();
}

// ended_ is set before close, so Ended() is already true inside the close handlers; exit(0) then
// leaves the event loop whether or not the close was accepted.
void XMDIForm::EndProgram() {
    ended_ = true;
    MainModule::bExitNoPrompt = true;
    close();
    // Every connection closes on every end, so no journal or shared-memory file stays beside the database.
    dao::DBEngine::CloseAllWorkspaces();
    QCoreApplication::exit(0);
}

// Both limits must hold: 800 x 600 starts maximised, 1024 x 600 does not.
bool XMDIForm::StartsMaximised(double screenWidthPixels, double screenHeightPixels) {
    return screenHeightPixels <= 600 && screenWidthPixels <= 800;
}

// Count 1 gives the singular "polu" with the ending "m", and any other count gives "polach" with
// "ch"; the captions are inserted as given, between quotes.
QString XMDIForm::DuplicateValueMessage(int count, const QString& captions) {
    const QString field = count == 1 ? QStringLiteral("polu") : QStringLiteral("polach");
    return QStringLiteral("Nie wprowadzono zmian gdyż doprowadziłoby to do powtórzenia wartości w ") + field +
           QStringLiteral(" '") + captions + QStringLiteral("'. Zmień dane w ") + field +
           QStringLiteral(" zawierający") + (count == 1 ? QStringLiteral("m") : QStringLiteral("ch")) +
           QStringLiteral(" powtarzające się dane");
}

// A positive DataErr takes its description from the VB error object; zero or a negative value
// takes the number and description of the first engine error instead. Response is set to 0 only
// where a message was shown here; in the default case, and for a duplicate when no captions are
// found, it keeps the caller's value.
void XMDIForm::XForm_Error(int DataErr, int& Response) {
    OnErrorReport("XMDIForm.XForm_Error", [&] {
        int number = DataErr;
        QString description;
        if (number > 0) {
            description = vb::Err().Description;
        } else {
            const QList<dao::EngineError>& errors = dao::DBEngine::Errors();
            // Without an engine error there is nothing to translate: reported, and the record form
            // shows its own message.
            if (errors.isEmpty())
                throw dao::DaoError(dao::errItemNotFound, QStringLiteral("DAO.Errors"),
                                    QStringLiteral("Nie znaleziono elementu w tej kolekcji."));
            number = errors.first().Number;
            description = errors.first().Description;
        }
        switch (number) {
        // 6 is the VB overflow error; the message tells the user the number entered is too large.
        case 6:
            forms::MsgBox(QStringLiteral("Wprowadzona liczba jest za duża"), forms::vbCritical);
            Response = 0;
            break;
        // 3022 is the engine's duplicate-key error; it is translated only when the active record
        // form names unique fields, otherwise the record form's own message stands.
        case 3022: {
            int count = 0;
            QString captions;
            if (navigator::XForm* form = XNavi->ActiveXForm())
                count = MainModule::UniqueFieldCaptions(*form, captions);
            if (!captions.isEmpty()) {
                forms::MsgBox(DuplicateValueMessage(count, captions), forms::vbExclamation);
                Response = 0;
            }
            break;
        }
        // Number 0 shows the engine's description as found, with only an OK button.
        case 0:
            forms::MsgBox(description, forms::vbOKOnly);
            Response = 0;
            break;
        default:
            break;
        }
    });
}

// An action started from a menu reports its failure under the menu's handler.
void XMDIForm::mnuMerwasty_Click(int index) {
    OnErrorReport("XMDIForm.mnuMerwasty_Click", [&] { modActions::MerwastyMenu(index); });
}

void XMDIForm::mnuAdministracja_Click(int index) {
    OnErrorReport("XMDIForm.mnuAdministracja_Click", [&] { modActions::AdministracjaMenu(index); });
}

void XMDIForm::mnuMagazyn_Click(int index) {
    OnErrorReport("XMDIForm.mnuMagazyn_Click", [&] { modActions::MagazynMenu(index); });
}

bool XMDIForm::MenuItemUsable(QMenu* menu, QAction* item) { return MainShortcuts::ItemUsable(menu, item); }

// The dialog lives on the stack for its modal run and is destroyed when the lambda returns.
void XMDIForm::mnuAbout_Click() {
    OnErrorReport("XMDIForm.mnuAbout_Click", [&] {
        dlgAbout about(this);
        forms::Ui().ExecDialog(about);
    });
}

