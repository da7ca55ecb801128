// The dictionary dialog's window: its controls, layout, keys and the choose and cancel buttons.
#include "dialogs/dlgSlownik.h"

#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "grid/CJanus.h"
#include "platform/navigator/XForm.h"
#include "platform/dao/Database.h"
#include "platform/dao/Index.h"
#include "platform/dao/TableDef.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/KeyPresses.h"
#include "platform/forms/ScreenFit.h"
#include "platform/forms/Twips.h"
#include "platform/gridex/GridEX.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/XNavigator.h"
#include "frame/XMDIForm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>

namespace {

// Twips to pixels and back, so the layout arithmetic below can stay in twips.
int Px(int twips) { return forms::TwipsToPixels(twips); }
int Tw(int pixels) { return forms::PixelsToTwips(pixels); }

// Every dialog button gets this bold 8.25 pt font and a 1200 x 360 twip size; their positions are
// left to Form_Resize.
QPushButton* DialogButton(QWidget* parent, const char* name, const QString& caption, const QString& tip) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tip);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    button->setFont(font);
    button->resize(Px(1200), Px(360));
    return button;
}

} // namespace

// Builds the controls, installs the application-wide key filter and runs Form_Initialize;
// Form_Load waits for the first show.
dlgSlownik::dlgSlownik(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgSlownik"));
    setWindowTitle(QStringLiteral("Słowniki"));
    setModal(true);
    // The window never gets smaller than 12000 x 9000 twips (see Form_Resize), or than the screen
    // where that is smaller.
    setMinimumSize(QSize(Px(12000), Px(9000)).boundedTo(forms::ScreenFit::Room(this)));
    resize(minimumSize());

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(forms::TwipsRect(105, 60, 555, 495));
    Picture1->setPixmap(QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(Px(495)));
    lblTytul = new QLabel(QStringLiteral("Słowniki"), this);
    lblTytul->setObjectName(QStringLiteral("lblTytul"));
    QFont title(QStringLiteral("Arial"));
    title.setPointSizeF(14.25);
    title.setBold(true);
    lblTytul->setFont(title);
    lblTytul->setForegroundRole(QPalette::Highlight);
    lblTytul->move(Px(780), Px(165));
    lblTytul->adjustSize();

    datSlowniki = new navigator::Data(this);
    datSlowniki->setObjectName(QStringLiteral("datSlowniki"));
    datSlowniki->SetConnect(QStringLiteral("Access 2000;"));
    datSlowniki->SetReadOnly(false);
    dbLista = new navigator::DBCombo(this);
    dbLista->setObjectName(QStringLiteral("dbLista"));
    // The combo lists the data control's records by their name field, and its bound value is
    // slownik_id.
    dbLista->SetRowSource(datSlowniki);
    dbLista->SetListField(QStringLiteral("name"));
    dbLista->SetBoundColumn(QStringLiteral("slownik_id"));
    dbLista->setGeometry(forms::TwipsRect(30, 555, 11730, 315));
    // Every index change, whether by the user or from code, runs dbLista_Change.
    connect(dbLista, &QComboBox::currentIndexChanged, this, [this] { dbLista_Change(); });

    tlbSlowniki = new QToolBar(this);
    tlbSlowniki->setObjectName(QStringLiteral("tlbSlowniki"));
    tlbSlowniki->setGeometry(forms::TwipsRect(30, 930, 11730, 390));

    jgSlowniki = new gridex::GridEX(this);
    jgSlowniki->setObjectName(QStringLiteral("jgSlowniki"));
    jgSlowniki->setGeometry(forms::TwipsRect(45, 1380, 11730, 6450));
    jgSlowniki->SetAllowRowSizing(true);
    jgSlowniki->SetAutomaticSort(true);
    jgSlowniki->SetAllowAddNew(true);
    jgSlowniki->SetAllowDelete(true);
    jgSlowniki->SetGroupByBoxVisible(false);
    jgSlowniki->SetFont(QFont(QStringLiteral("Arial")));
    jgSlowniki->SetRowHeight(19);
    connect(jgSlowniki, &gridex::GridEX::DblClick, this, [this] { jgSlowniki_DblClick(); });
    // Direct connections: these handlers run inside the grid's own signal emission, so
    // jgSlowniki_RowChanged can put the row back before the grid goes on.
    connect(jgSlowniki, &gridex::GridEX::RowColChange, this, &dlgSlownik::jgSlowniki_RowChanged,
            Qt::DirectConnection);
    connect(jgSlowniki, &gridex::GridEX::ColResize, this, &dlgSlownik::jgSlowniki_ColResize, Qt::DirectConnection);
    connect(jgSlowniki, &gridex::GridEX::DropList, this, &dlgSlownik::jgSlowniki_DropList, Qt::DirectConnection);
    connect(jgSlowniki, &gridex::GridEX::NotInList, this, &dlgSlownik::jgSlowniki_NotInList, Qt::DirectConnection);

    jgColumn.append(LoadDropDown(0));

    cmdCancel = DialogButton(this, "cmdCancel", QStringLiteral("Anuluj"), QStringLiteral("Anulacja (esc)"));
    cmdSelect = DialogButton(this, "cmdSelect", QStringLiteral("Wybierz"), QStringLiteral("Wybiera wiersz z listy (F12)"));
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    // Tab goes from the list to "Wybierz", then "Anuluj", as they stand.
    setTabOrder(cmdSelect, cmdCancel);

    // Key preview: the dialog sees the keys of its controls first.
    qApp->installEventFilter(this);
    forms::KeyPresses::Watch();
    Form_Initialize();
}

// The filter is removed first, so no key reaches a dialog that is being destroyed.
dlgSlownik::~dlgSlownik() {
    qApp->removeEventFilter(this);
    // The grid manager closes its own connection; it goes before the controls it is bound to.
    JanusSlowniki.reset();
}

// RetId -1 means nothing was chosen; cmdCancel_Click sets it back to -1.
void dlgSlownik::Form_Initialize() {
    AllowFilter = true;
    RetId = -1;
}

// Form_Load and the first Form_Activate run once, on the first show; later shows only reach the
// base class.
void dlgSlownik::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (loaded_)
        return;
    loaded_ = true;
    Form_Load();
    Form_Activate();
}

// Later activations run Form_Activate again; before the first show loaded_ is false, and showEvent
// makes that first call.
bool dlgSlownik::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && loaded_)
        Form_Activate();
    return QDialog::event(event);
}

void dlgSlownik::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

// The body runs at most once, and only with the filter on and a grid manager present.
// bFirstActivation is cleared before anything else, so a failing body is not retried.
void dlgSlownik::Form_Activate() {
    if (!FilterOn || !bFirstActivation || !JanusSlowniki)
        return;
    OnErrorReport("dlgSlownik.Form_Activate", [&] {
        bFirstActivation = false;
        JanusSlowniki->Command(QStringLiteral("filter"));
        if (Autosize)
            JanusSlowniki->Refresh(true, false, false);
        SetupColumns();
        // The filter row shown is as after a refresh with it: the list opens with the keys in its grid.
        GridTakesTheKeys();
    });
}

// Sizes in twips; every step ignores its errors.
void dlgSlownik::Form_Resize() {
    const int W = Tw(width());
    const int H = Tw(height());
    // Below the minimum in either direction, the window is grown back and the method returns; the
    // resize event that follows runs the layout again with the corrected size.
    if (width() < minimumWidth()) {
        resize(minimumWidth(), height());
        return;
    }
    if (height() < minimumHeight()) {
        resize(width(), minimumHeight());
        return;
    }
    const int SW = W;
    const int SH = H;
    OnErrorResumeNext([&] { cmdCancel->resize(cmdSelect->size()); });
    OnErrorResumeNext([&] {
        // The grid keeps equal side margins: its width is the window width less twice its left
        // offset, e.g. 12000 wide with the grid at 45 gives 11910. The toolbar and combo then take
        // the grid's width.
        jgSlowniki->resize(Px(SW - 2 * Tw(jgSlowniki->x())), jgSlowniki->height());
        tlbSlowniki->resize(jgSlowniki->width(), tlbSlowniki->height());
        dbLista->resize(jgSlowniki->width(), dbLista->height());
    });
    OnErrorResumeNext([&] {
        // The buttons are right-aligned with 150-twip gaps. For W 12000 and buttons 1200 wide,
        // Anuluj goes to 12000-150-1200-150 = 10500 and Wybierz to 10500-1200-150 = 9150. A hidden
        // Wybierz keeps its old place.
        cmdCancel->move(Px(SW - 150 - Tw(cmdCancel->width()) - 150), cmdCancel->y());
        if (!cmdSelect->isHidden())
            cmdSelect->move(Px(SW - 150 - Tw(cmdCancel->width()) - 150 - Tw(cmdSelect->width()) - 150), cmdSelect->y());
    });
    OnErrorResumeNext([&] {
        const int top = Tw(jgSlowniki->y());
        // The grid stretches down, leaving a button's height plus 50 twips at the bottom, and the
        // buttons sit 30 twips under it. With H 9000, grid top 1380 and buttons 360 high, the grid
        // gets 9000-360-50-1380 = 7210 and the buttons go to 1380+7210+30 = 8620, give or take
        // pixel rounding.
        jgSlowniki->resize(jgSlowniki->width(), Px(SH - Tw(cmdSelect->height()) - 50 - top));
        const int buttonsTop = top + Tw(jgSlowniki->height()) + 30;
        cmdCancel->move(cmdCancel->x(), Px(buttonsTop));
        cmdSelect->move(cmdSelect->x(), Px(buttonsTop));
    });
}

// F1 opens help on key down, whatever the grid manager's mode.
void dlgSlownik::Form_KeyDown(qint16 KeyCode, qint16 /*Shift*/) {
    if (KeyCode == forms::vbKeyF1)
        MainModule::ShowHelp();
}

// Keys act on release. With a Query set, F12 or Esc without modifiers chooses or rejects, but only
// while Mode() is 0. With no Query, Esc rejects only while the combo's text is empty.
void dlgSlownik::Form_KeyUp(qint16 KeyCode, qint16 Shift) {
    if (!JanusSlowniki)
        return;
    const bool browse = JanusSlowniki->Mode() == 0;
    if (!Query.isEmpty()) {
        if (KeyCode == forms::vbKeyF12 && Shift == 0 && browse)
            cmdSelect_Click();
        else if (KeyCode == forms::vbKeyEscape && Shift == 0 && browse)
            done(QDialog::Rejected);
    } else if (KeyCode == forms::vbKeyEscape && dbLista->currentText().isEmpty()) {
        done(QDialog::Rejected);
    }
}

// Sees key presses and releases from the whole application but acts only on those of widgets in
// this dialog while it is visible. Presses run Form_KeyDown with errors ignored, releases run
// Form_KeyUp with errors reported, and every event except the dialog's own Esc press goes on to
// its target.
bool dlgSlownik::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QDialog::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this || !isVisible())
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // A key the grid took (a row confirmed by F12 or cancelled by Esc) neither chooses nor closes.
    const forms::PreviewedKeys::Seen seen = keys_.See(this, widget, *key);
    // The dialog's own Esc would close it whatever the mode.
    if (watched == this && type == QEvent::KeyPress && key->key() == Qt::Key_Escape)
        return true;
    // Events keys_ reports as Again or ReleaseOfTaken pass on without running Form_KeyDown or
    // Form_KeyUp.
    if (seen == forms::PreviewedKeys::Seen::Again || seen == forms::PreviewedKeys::Seen::ReleaseOfTaken)
        return QDialog::eventFilter(watched, event);
    // Auto-repeat releases are skipped, so holding a key doesn't keep firing Form_KeyUp;
    // auto-repeat presses still reach Form_KeyDown.
    if (key->isAutoRepeat() && type == QEvent::KeyRelease)
        return QDialog::eventFilter(watched, event);
    const forms::VbKey vb =
        type == QEvent::KeyPress ? forms::VbKeyFromEvent(*key) : forms::KeyPresses::KeyUp(*key, this);
    if (type == QEvent::KeyPress)
        OnErrorResumeNext([&] { Form_KeyDown(qint16(vb.KeyCode), qint16(vb.Shift)); });
    else
        OnErrorReport("dlgSlownik.Form_KeyUp", [&] { Form_KeyUp(qint16(vb.KeyCode), qint16(vb.Shift)); });
    return QDialog::eventFilter(watched, event);
}

// Choosing goes through the grid manager's ok command; without a manager nothing happens.
void dlgSlownik::cmdSelect_Click() {
    OnErrorReport("dlgSlownik.cmdSelect_Click", [&] {
        if (JanusSlowniki)
            JanusSlowniki->Command(QStringLiteral("ok"), false, false);
    });
}

// Both return values are cleared before rejecting, so the caller sees nothing chosen.
void dlgSlownik::cmdCancel_Click() {
    RetColName.clear();
    RetId = -1;
    done(QDialog::Rejected);
}

// A double-click chooses only when a Query is set and the current row is above 0.
void dlgSlownik::jgSlowniki_DblClick() {
    OnErrorReport("dlgSlownik.jgSlowniki_DblClick", [&] {
        if (!Query.isEmpty() && jgSlowniki->Row() > 0 && JanusSlowniki)
            JanusSlowniki->Command(QStringLiteral("ok"), false, false);
    });
}

// Editing keeps its row: a move to another row while a row is edited or added is put back. The
// re-read that ends an edit binds the rows anew and returns to the row by its key: no move away.
void dlgSlownik::jgSlowniki_RowChanged(int LastRow, int /*LastCol*/) {
    // Nothing is put back when the old row is 0, when there is no manager, or while the manager
    // refreshes.
    if (LastRow == 0 || !JanusSlowniki || JanusSlowniki->States().m_Refreshing)
        return;
    const qint32 mode = JanusSlowniki->Mode();
    // Only modes 1 and 2 hold the row, and a notification with the row unchanged does nothing.
    if (jgSlowniki->Row() == LastRow || (mode != 1 && mode != 2))
        return;
    // bRowRevert marks the notification that SetRow below raises; it is consumed without moving
    // back again, so the revert doesn't bounce between rows.
    if (bRowRevert) {
        bRowRevert = false;
        return;
    }
    bRowRevert = true;
    OnErrorResumeNext([&] { jgSlowniki->SetRow(LastRow); });
    // A move back that raised no notification must not leave the guard set.
    if (jgSlowniki->Row() != LastRow)
        bRowRevert = false;
}

// True only for an index inside the list whose grid still exists; a destroyed grid leaves a null
// QPointer. For example, index 2 of a two-item list gives false.
bool dlgSlownik::IsControlInArray(const QList<QPointer<gridex::GridEX>>& array, qint32 Index) const {
    return Index >= 0 && Index < array.size() && !array.at(Index).isNull();
}

// Looks up the field's source table in the navigator's database and checks whether a primary index
// has this field as its first field, compared without case. A field that is second in a composite
// key gives false. Without the main form, its navigator or a database, error 91 goes to
// OnErrorReport and false is returned.
bool dlgSlownik::IsPrimaryKey(const dao::Field& field) {
    bool primary = false;
    OnErrorReport("dlgSlownik.IsPrimaryKey", [&] {
        XMDIForm* main = MainModule::MDIMain;
        dao::Database* db = main && main->XNavi ? main->XNavi->Database() : nullptr;
        if (!db)
            throw vb::VbError(91, QStringLiteral("dlgSlownik"));
        dao::TableDef& table = db->TableDefs().Item(field.SourceTable());
        dao::Indexes& indexes = table.Indexes();
        // The loop stops at the first matching index.
        for (int i = 0; i < indexes.Count() && !primary; ++i) {
            dao::Index& index = indexes.Item(i);
            primary = index.Primary() && index.Fields().Count() > 0 &&
                      index.Fields().Item(0).Name().compare(field.Name(), Qt::CaseInsensitive) == 0;
        }
    });
    return primary;
}
