// The window of the columns-and-views dialog: its design, opening, resizing and keys.
#include "views/dlgJanusColumns.h"

#include "frame/ErrorGuard.h"
#include "frame/MainModule.h"
#include "frame/ProgramValues.h"
#include "grid/CJanus.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXTableView.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace {

// Least window size in twips. Init opens the window at no less than this, and Form_Resize grows it
// back when it is made smaller. Both exceed the 7215 × 8100 twips set in BuildWindow, so Init
// always enlarges the window from its design size.
constexpr int MinWidth = 7300;
constexpr int MinHeight = 8500;
// Pixels a header section needs beside its caption: its margins and frame.
constexpr int HeaderPadding = 16;

// The font every Button gets. OK and Cancel are made bold afterwards, on top of it.
QFont ButtonFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    return font;
}

// Left and top are twips inside the parent, and every button has the same 1890 × 360 twips. A
// button left without a tip gets an empty tool tip, so none is shown.
QPushButton* Button(QWidget* parent, const char* name, const QString& text, int left, int top,
                    const QString& tip = QString()) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFont(ButtonFont());
    button->setGeometry(forms::TwipsRect(left, top, 1890, 360));
    button->setToolTip(tip);
    return button;
}

// Each frame starts at the left edge of its parent and is 2160 twips wide, the width of
// picButtons. Only its top and height vary. Its title colour is set through the palette's
// WindowText role.
QGroupBox* Frame(QWidget* parent, const char* name, const QString& title, const QColor& color, int top, int height) {
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(QLatin1String(name));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    frame->setFont(font);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, color);
    frame->setPalette(palette);
    frame->setGeometry(forms::TwipsRect(0, top, 2160, height));
    return frame;
}

// The key names both the column and its data field. Form_Resize later finds the list's columns by
// these keys ("caption", "visible", "WordWrap").
gridex::GridEXColumn& AddListColumn(gridex::GridEX& grid, const char* key, const QString& caption, int type,
                                    int edit, bool visible) {
    gridex::GridEXColumn& column = grid.Columns().Add(caption, type, edit, QLatin1String(key));
    column.SetDataField(QLatin1String(key));
    column.SetVisible(visible);
    return column;
}

} // namespace

// Only builds and connects the widgets. Nothing reads a grid until Init.
dlgJanusColumns::dlgJanusColumns(QWidget* parent) : QDialog(parent) {
    BuildWindow();
    BuildButtons();
}

dlgJanusColumns::~dlgJanusColumns() = default;

void dlgJanusColumns::BuildWindow() {
    setObjectName(QStringLiteral("dlgJanusColumns"));
    setWindowTitle(QStringLiteral("Zarządzanie widokami i wybór widoku"));
    setSizeGripEnabled(true);
    // The design size is below MinWidth and MinHeight; Init enlarges it before the window is
    // shown.
    resize(forms::TwipsToPixels(7215), forms::TwipsToPixels(8100));

    Label1 = new QLabel(QStringLiteral("Dostępne widoki"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont label(QStringLiteral("Arial"));
    label.setPointSizeF(8.25);
    label.setBold(true);
    Label1->setFont(label);
    Label1->move(forms::TwipsToPixels(100), forms::TwipsToPixels(75));
    Label1->adjustSize();

    cbWidoki = new QComboBox(this);
    cbWidoki->setObjectName(QStringLiteral("cbWidoki"));
    cbWidoki->setEditable(false);
    cbWidoki->setGeometry(forms::TwipsRect(100, 315, 7000, 315));

    jgPreview = new gridex::GridEX(this);
    jgPreview->setObjectName(QStringLiteral("jgPreview"));
    jgPreview->setGeometry(forms::TwipsRect(105, 735, 7000, 1785));
    // The preview is read-only, and its group-by box always shows with the dialog's own hint.
    // LoadPreview and PreviewLayout keep the loaded layout's own group-by settings apart from
    // this.
    jgPreview->SetAllowEdit(false);
    jgPreview->SetGroupByBoxInfoText(QStringLiteral("Przeciągnij tu wybraną kolumnę, aby po niej pogrupować ..."));
    jgPreview->SetGroupByBoxVisible(true);
    QFont header(QStringLiteral("Arial CE"));
    header.setPointSizeF(8.25);
    header.setBold(true);
    jgPreview->Table().horizontalHeader()->setFont(header);
    jgPreview->Table().horizontalHeader()->setFixedHeight(forms::TwipsToPixels(300));

    jgColumns = new gridex::GridEX(this);
    jgColumns->setObjectName(QStringLiteral("jgColumns"));
    jgColumns->setGeometry(forms::TwipsRect(105, 2580, 4800, 5475));
    jgColumns->Table().horizontalHeader()->setFixedHeight(forms::TwipsToPixels(285));
    jgColumns->FormatStyles().Add(QStringLiteral("Input")).BackColor = QColor(255, 255, 225);
    // The list has five columns. "column" is hidden and cannot be edited, "caption" is visible and
    // editable, "index" is hidden, and "visible" and "WordWrap" are check boxes. The first two
    // share one caption.
    AddListColumn(*jgColumns, "column", QStringLiteral("Nazwa kolumny"), gridex::jgexText, gridex::jgexEditNone, false);
    AddListColumn(*jgColumns, "caption", QStringLiteral("Nazwa kolumny"), gridex::jgexText, gridex::jgexEditTextBox,
                  true);
    AddListColumn(*jgColumns, "index", QString(), gridex::jgexText, gridex::jgexEditTextBox, false);
    for (const auto& [key, caption] : {std::pair{"visible", "Widoczna"}, std::pair{"WordWrap", "Zawijaj tekst"}}) {
        gridex::GridEXColumn& box = AddListColumn(*jgColumns, key, QString::fromUtf8(caption), gridex::jgexCheckBox,
                                                  gridex::jgexEditTextBox, true);
        box.SetTextAlignment(gridex::jgexAlignCenter);
        box.SetHeaderAlignment(gridex::jgexAlignCenter);
        // Wide enough for its caption: "Zawijaj tekst" is not to be cut.
        const QHeaderView& header = *jgColumns->Table().horizontalHeader();
        // The width is the larger of 900 twips and the caption's width in the header font plus
        // padding. For example, if 900 twips come to 60 pixels and "Zawijaj tekst" measures 70,
        // the width is 86.
        box.SetWidth(std::max(forms::TwipsToPixels(900),
                              header.fontMetrics().horizontalAdvance(box.Caption()) + HeaderPadding));
    }

    // Reads the design layout only.
    jgDefault = new gridex::GridEX(this);
    jgDefault->setObjectName(QStringLiteral("jgDefault"));
    // It is never shown.
    jgDefault->hide();

    // currentIndexChanged also fires when the index is changed from code, as when the list is
    // refilled. The lambda drops the index argument.
    connect(cbWidoki, &QComboBox::currentIndexChanged, this, [this] { cbWidoki_Click(); });
    connect(jgColumns, &gridex::GridEX::Change, this, &dlgJanusColumns::jgColumns_Change);
}

void dlgJanusColumns::BuildButtons() {
    picButtons = new QWidget(this);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    // Form_Resize moves this panel sideways only; its top stays at 2565 twips.
    picButtons->setGeometry(forms::TwipsRect(5010, 2565, 2160, 5445));
    // The buttons below their frames' captions, clear of the borders.

    Frame1 = Frame(picButtons, "Frame1", QStringLiteral("Domyślne"), QColor(0, 128, 0), 0, 795);
    // Frames stack down the panel with 45 twips between them: 0–795, 840–2460, 2505–3285 and
    // 3330–4530. Inside each frame the buttons start 330 twips down and sit 420 twips apart.
    cmdDefault = Button(Frame1, "cmdDefault", QStringLiteral("Ustaw jako domyślny"), 135, 330,
                        QStringLiteral("Wybrany widok będzie domyślnym użytkownika"));
    Frame2 = Frame(picButtons, "Frame2", QStringLiteral("Zapisywanie"), QColor(0, 0, 192), 840, 1620);
    cmdSave = Button(Frame2, "cmdSave", QStringLiteral("Zapisz"), 135, 330,
                     QStringLiteral("Zapisuje bieżące ustawienie widoku"));
    cmdSaveAs = Button(Frame2, "cmdSaveAs", QStringLiteral("Zapisz jako"), 135, 750,
                       QStringLiteral("Zapisuje bieżące ustawienie widoku pod inną nazwą"));
    cmdSaveAsCommon = Button(Frame2, "cmdSaveAsCommon", QStringLiteral("Zapisz jako wspólny"), 135, 1170,
                             QStringLiteral("Zapisuje bieżące ustawienie listy pod inną nazwą jako wspólne dla "
                                            "wszystkich użytkowników"));
    Frame3 = Frame(picButtons, "Frame3", QStringLiteral("Usuwanie"), QColor(192, 0, 0), 2505, 780);
    cmdDelete = Button(Frame3, "cmdDelete", QStringLiteral("Usuń widok"), 135, 330, QStringLiteral("Usuwa wybrany widok"));
    Frame4 = Frame(picButtons, "Frame4", QStringLiteral("Drukowanie"), QColor(0, 0, 0), 3330, 1200);
    cmdPageSetup = Button(Frame4, "cmdPageSetup", QStringLiteral("Ustawienia strony"), 135, 330,
                          QStringLiteral("Ustala ustawienia strony wydruku"));
    cmdFont = Button(Frame4, "cmdFont", QStringLiteral("Czcionka wydruku"), 135, 735,
                     QStringLiteral("Ustala czcionke na wydruku"));
    // OK and Cancel sit in the panel itself, below the last frame. Cancel ends at 5400 twips,
    // inside the panel's 5445.
    OKButton = Button(picButtons, "OKButton", QStringLiteral("Zastosuj"), 135, 4620,
                      QStringLiteral("Używa bieżących ustawień do sformatowania listy"));
    CancelButton = Button(picButtons, "CancelButton", QStringLiteral(" Wyjście "), 135, 5040);
    for (QPushButton* bold : {OKButton, CancelButton}) {
        QFont font = bold->font();
        font.setBold(true);
        bold->setFont(font);
    }

    connect(cmdDefault, &QPushButton::clicked, this, &dlgJanusColumns::cmdDefault_Click);
    connect(cmdSave, &QPushButton::clicked, this, &dlgJanusColumns::cmdSave_Click);
    connect(cmdSaveAs, &QPushButton::clicked, this, &dlgJanusColumns::cmdSaveAs_Click);
    connect(cmdSaveAsCommon, &QPushButton::clicked, this, &dlgJanusColumns::cmdSaveAsCommon_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &dlgJanusColumns::cmdDelete_Click);
    connect(cmdPageSetup, &QPushButton::clicked, this, &dlgJanusColumns::cmdPageSetup_Click);
    connect(cmdFont, &QPushButton::clicked, this, &dlgJanusColumns::cmdFont_Click);
    connect(OKButton, &QPushButton::clicked, this, &dlgJanusColumns::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &dlgJanusColumns::CancelButton_Click);
}

// If either pointer is null, it returns without showing anything. The grid's layout is read before
// Form_Load, and Form_Load's errors are reported on their own, so the preview is still loaded.
// LoadPreview runs after the view list is filled, so the preview ends holding the layout read at
// the start.
void dlgJanusColumns::Init(gridex::GridEX* Grid, ::CJanus* ClassJanus) {
    OnErrorReport("dlgJanusColumns.Init", [&] {
        m_Grid = Grid;
        m_Janus = ClassJanus;
        if (!m_Grid || !m_Janus)
            return;
        const QString layout = m_Grid->LayoutString();
        OnErrorReport("dlgJanusColumns.Form_Load", [&] { Form_Load(); });
        LoadPreview(layout);
        // Opened at its least size and laid out as a resize lays it out, the caption column
        // included: a hidden window gets its resize only when shown, after the first layout.
        resize(std::max(width(), forms::TwipsToPixels(MinWidth)), std::max(height(), forms::TwipsToPixels(MinHeight)));
        Form_Resize();
        if (const QScreen* screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
        // Per its declaration, returns only when the dialog has closed.
        forms::Ui().ExecDialog(*this);
    });
}

// The dialog's own hint text is kept aside before loading, because the layout may overwrite it.
// The layout's group-by visibility and text are recorded for PreviewLayout, and then the dialog's
// hint is restored and the box forced visible.
void dlgJanusColumns::LoadPreview(const QString& layout) {
    const QString text = jgPreview->GroupByBoxInfoText();
    jgPreview->LoadLayoutString(layout);
    m_LoadedGroupByBox = jgPreview->GroupByBoxVisible();
    m_LoadedGroupByBoxText = jgPreview->GroupByBoxInfoText();
    jgPreview->SetGroupByBoxInfoText(text);
    jgPreview->SetGroupByBoxVisible(true);
}

// For as long as LayoutString runs, the loaded group-by settings are put back, so the returned
// string carries them. The dialog's settings are then restored. Before LoadPreview has run, those
// settings are the defaults: false and an empty text.
QString dlgJanusColumns::PreviewLayout() {
    const QString text = jgPreview->GroupByBoxInfoText();
    jgPreview->SetGroupByBoxVisible(m_LoadedGroupByBox);
    jgPreview->SetGroupByBoxInfoText(m_LoadedGroupByBoxText);
    const QString layout = jgPreview->LayoutString();
    jgPreview->SetGroupByBoxInfoText(text);
    jgPreview->SetGroupByBoxVisible(true);
    return layout;
}

// This needs m_Janus and m_Grid set, which Init checks first. The grid manager's Form is used when
// set, otherwise the grid's top-level window. For example, a window "frmA" and a grid "jg1" give
// the key "frmA.jg1".
void dlgJanusColumns::Form_Load() {
    m_Saving = false;
    // The grid key: the grid's window and its own name, as its grid manager names them.
    QWidget* window = m_Janus->Form ? m_Janus->Form.data() : m_Grid->window();
    m_Store = JanusViewStore(MainModule::dbMain, window->objectName() + QLatin1Char('.') + m_Grid->objectName(),
                             MainModule::JanusUserId);
    // The column list gets a fresh grid manager of its own each time Form_Load runs.
    m_Columns = std::make_unique<::CJanus>();
    m_Columns->Init(jgColumns, nullptr, QString(), false, true);
    m_Columns->NoDataVisible = false;
    cmdSaveAsCommon->setVisible(true);
    WczytajWidoki(false, false);
}

void dlgJanusColumns::CancelButton_Click() {
    // reject closes the dialog, so the modal call in Init returns.
    OnErrorReport("dlgJanusColumns.CancelButton_Click", [&] { reject(); });
}

void dlgJanusColumns::resizeEvent(QResizeEvent* event) {
    // The base handler runs first; Form_Resize then lays out at the new size.
    QDialog::resizeEvent(event);
    Form_Resize();
}

// Errors during layout are ignored. Below the least width it only resizes, which raises another
// resize event that then lays out. Otherwise the width is divided up. Suppose the inner width is
// 500 px, the combo's x is 7, the panel is 144 wide and 100 twips come to 7 px. Then usable is
// 486, jgColumns gets 486 − 144 − 7 = 335 and ends at 342, and the panel is centred in the rest at
// 342 + (500 − 342 − 144) / 2 = 349. The caption column takes what is left of jgColumns beside the
// two check columns, less 500 twips.
void dlgJanusColumns::Form_Resize() {
    OnErrorResumeNext([&] {
        const int inner = contentsRect().width();
        const int usable = inner - 2 * cbWidoki->x();
        if (width() < forms::TwipsToPixels(MinWidth)) {
            resize(forms::TwipsToPixels(MinWidth), height());
        } else {
            cbWidoki->resize(usable, cbWidoki->height());
            jgPreview->resize(usable, jgPreview->height());
            jgColumns->resize(usable - picButtons->width() - forms::TwipsToPixels(100), jgColumns->height());
            const int right = jgColumns->x() + jgColumns->width();
            picButtons->move(right + (inner - right - picButtons->width()) / 2, picButtons->y());
            gridex::GridEXColumns& columns = jgColumns->Columns();
            columns.Item(QStringLiteral("caption"))
                .SetWidth(jgColumns->width() - columns.Item(QStringLiteral("visible")).Width() -
                          columns.Item(QStringLiteral("WordWrap")).Width() - forms::TwipsToPixels(500));
        }
        // Height is checked separately, so one pass can correct both sizes.
        if (height() < forms::TwipsToPixels(MinHeight))
            resize(width(), forms::TwipsToPixels(MinHeight));
    });
}

void dlgJanusColumns::keyPressEvent(QKeyEvent* event) {
    // F1 without modifiers opens help and is consumed. Every other key goes to QDialog, which
    // handles Esc as reject.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        MainModule::ShowHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}
