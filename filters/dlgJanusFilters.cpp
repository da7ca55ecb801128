/*
 * A modal dialog that lists a list's saved filters in a combo box and, in an editable grid, one
 * row per visible column of the list's default layout with a filter value. ShowDlg stores the
 * owning grid manager and its grid key and runs Form_Load; it shows the dialog only when that step
 * did not fail. Form_Load wraps jgColumns_ in an inner grid manager, reads the filters, then the
 * columns, and then shows the owner's active saved filter or its live criteria. Each combo choice
 * refills the value column through cbFiltry_Change, and Form_Resize keeps a minimum width and
 * places the controls.
 */
#include "filters/dlgJanusFilters.h"

#include "filters/CJanusFilter.h"
#include "filters/CJanusFilterControl.h"
#include "filters/CJanusFilterItem.h"
#include "filters/CJanusFilters.h"
#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "grid/CJanus.h"
#include "grid/NullMarker.h"
#include "grid/modJanus.h"
#include "platform/dao/DaoTypes.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEX.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using forms::TwipsRect;

namespace {

// The layout is given in twips; these convert to and from screen pixels.
int Px(int twips) { return forms::TwipsToPixels(twips); }
int Tw(int pixels) { return forms::PixelsToTwips(pixels); }

QFont ArialFont(bool bold = false) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    font.setBold(bold);
    return font;
}

// The stylesheet is scoped to the frame's own object name, so the caption colour does not spread
// to the buttons inside it.
QGroupBox* Frame(QWidget* parent, const char* name, const char* caption, const QRect& twips, const char* colour) {
    auto* frame = new QGroupBox(QString::fromUtf8(caption), parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    font.setBold(true);
    frame->setFont(font);
    frame->setStyleSheet(QStringLiteral("QGroupBox#%1 { color: %2; }").arg(frame->objectName(), QString::fromLatin1(colour)));
    return frame;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption, const QRect& twips, const char* tip,
                    bool bold = false) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    button->setFont(ArialFont(bold));
    if (tip)
        button->setToolTip(QString::fromUtf8(tip));
    return button;
}

} // namespace

// Both a null value and the grid's null marker show as empty text.
QString dlgJanusFilters::CellText(const QVariant& value) {
    return value.isNull() || IsNullMarker(value) ? QString() : value.toString();
}

dlgJanusFilters::dlgJanusFilters(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgJanusFilters"));
    setWindowTitle(QStringLiteral("Zarządzanie filtrami i wybór aktywnego filtru"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    BuildLayout();
}

dlgJanusFilters::~dlgJanusFilters() = default;

void dlgJanusFilters::BuildLayout() {
    resize(TwipsRect(0, 0, 7275, 6225).size());
    setFont(ArialFont());
    auto* label = new QLabel(QStringLiteral("Dostępne filtry"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setFont(ArialFont(true));
    label->setGeometry(TwipsRect(100, 75, 1500, 225));
    cbFiltry_ = new QComboBox(this);
    cbFiltry_->setObjectName(QStringLiteral("cbFiltry"));
    cbFiltry_->setGeometry(TwipsRect(100, 315, 7000, 315));
    connect(cbFiltry_, &QComboBox::activated, this, [this] { cbFiltry_Click(); });

    jgColumns_ = new gridex::GridEX(this);
    jgColumns_->setObjectName(QStringLiteral("jgColumns"));
    jgColumns_->setGeometry(TwipsRect(105, 700, 4800, 5475));
    jgColumns_->SetGroupByBoxVisible(false);
    jgColumns_->Columns().Add(QStringLiteral("Nazwa kolumny"), gridex::jgexText, gridex::jgexEditNone,
                              QStringLiteral("column")).SetDataField(QStringLiteral("column"));
    jgColumns_->Columns().Add(QStringLiteral("Wartość filtra"), gridex::jgexText, gridex::jgexEditTextBox,
                              QStringLiteral("wartosc")).SetDataField(QStringLiteral("wartosc"));
    // The hidden key column holds each row's column key, which ties a row to the criteria of that
    // column.
    gridex::GridEXColumn& key = jgColumns_->Columns().Add(QString(), gridex::jgexText, gridex::jgexEditNone,
                                                          QStringLiteral("key"));
    key.SetDataField(QStringLiteral("key"));
    key.SetVisible(false);
    jgColumns_->SetAllowEdit(true);

    picButtons_ = new QWidget(this);
    picButtons_->setObjectName(QStringLiteral("picButtons"));
    picButtons_->setGeometry(TwipsRect(5010, 700, 2160, 5445));
    // The buttons centred in their frames and below the frames' captions, clear of the borders.
    QGroupBox* frame1 = Frame(picButtons_, "Frame1", "Domyślne", {0, 0, 2160, 810}, "#008000");
    auto* cmdDefault = Button(frame1, "cmdDefault", "Ustaw jako domyślny", {135, 330, 1890, 360},
                              "Wybranyfiltr będzie domyślnym użytkownika");
    connect(cmdDefault, &QPushButton::clicked, this, &dlgJanusFilters::cmdDefault_Click);
    QGroupBox* frame2 = Frame(picButtons_, "Frame2", "Zapisywanie", {0, 870, 2160, 1680}, "#0000C0");
    auto* cmdSave = Button(frame2, "cmdSave", "Zapisz", {135, 330, 1890, 360}, "Zapisuje bieżący filtr ");
    connect(cmdSave, &QPushButton::clicked, this, &dlgJanusFilters::cmdSave_Click);
    auto* cmdSaveAs = Button(frame2, "cmdSaveAs", "Zapisz jako", {135, 750, 1890, 360},
                             "Zapisuje bieżący filtr pod inną nazwą");
    connect(cmdSaveAs, &QPushButton::clicked, this, &dlgJanusFilters::cmdSaveAs_Click);
    cmdSaveAsCommon_ = Button(frame2, "cmdSaveAsCommon", "Zapisz jako wspólny", {135, 1185, 1890, 360},
                              "Zapisuje bieżący filtr pod inną nazwą jako wspólne dla wszystkich użytkowników");
    connect(cmdSaveAsCommon_, &QPushButton::clicked, this, &dlgJanusFilters::cmdSaveAsCommon_Click);
    QGroupBox* frame3 = Frame(picButtons_, "Frame3", "Usuwanie", {0, 2640, 2160, 810}, "#C00000");
    auto* cmdDelete = Button(frame3, "cmdDelete", "Usuń filtr", {135, 330, 1890, 360}, "Usuwa wybrany filtr");
    connect(cmdDelete, &QPushButton::clicked, this, &dlgJanusFilters::cmdDelete_Click);
    // Stays hidden: it only loads the owner's default layout so LoadColumns can list its columns.
    jgDefault_ = new gridex::GridEX(picButtons_);
    jgDefault_->setObjectName(QStringLiteral("jgDefault"));
    jgDefault_->setGeometry(TwipsRect(150, 3600, 1800, 810));
    jgDefault_->hide();

    OKButton_ = Button(this, "OKButton", "Zastosuj", {5130, 5355, 1890, 360}, "Ustawia filtr wg ustawień", true);
    connect(OKButton_, &QPushButton::clicked, this, &dlgJanusFilters::OKButton_Click);
    CancelButton_ = Button(this, "CancelButton", "Wyjście", {5130, 5790, 1890, 360}, nullptr, true);
    connect(CancelButton_, &QPushButton::clicked, this, &dlgJanusFilters::CancelButton_Click);
}

// An error while storing the owner or loading is reported under "dlgJanusFilters.Init", and the
// dialog is then not shown.
void dlgJanusFilters::ShowDlg(::CJanus* CJanus) {
    bool loaded = false;
    OnErrorReport("dlgJanusFilters.Init", [&] {
        owner_ = CJanus;
        key_ = CJanus->GridKey();
        Form_Load();
        loaded = true;
    });
    if (loaded)
        forms::Ui().ExecDialog(*this);
}

void dlgJanusFilters::Form_Load() {
    OnErrorReport("dlgJanusFilters.Form_Load", [&] {
        inPlace_ = false;
        janus_ = std::make_unique<::CJanus>();
        janus_->Init(jgColumns_, nullptr, QString(), false, true, nullptr, nullptr, -1, false, QString(), false,
                     QString());
        // Saving a common filter is offered only when a user id is set.
        cmdSaveAsCommon_->setVisible(MainModule::JanusUserId != 0);
        WczytajFiltry();
        LoadColumns();
        ::CJanusFilter* entry = owner_ ? owner_->CJanusFilter.get() : nullptr;
        // In FilterMode 0 with a positive saved-filter Id, the combo entry with that id is
        // selected and shown; if none has it, nothing is selected and the values stay empty.
        // Otherwise, with nothing selected, cbFiltry_Change shows the owner's live criteria.
        if (owner_ && owner_->FilterMode() == 0 && entry && entry->Id > 0) {
            for (int i = 0; i < cbFiltry_->count(); ++i)
                if (cbFiltry_->itemData(i).toInt() == entry->Id) {
                    SelectFiltr(i);
                    return;
                }
            return;
        }
        cbFiltry_Change();
    });
}

void dlgJanusFilters::SelectFiltr(int index) {
    cbFiltry_->setCurrentIndex(index);
    cbFiltry_Change();
}

// 0 when nothing is selected.
int dlgJanusFilters::SelectedId() const {
    return cbFiltry_->currentIndex() >= 0 ? cbFiltry_->itemData(cbFiltry_->currentIndex()).toInt() : 0;
}

// Both queries bind the user id and the grid key to the OwnOrCommon condition. The first finds the
// default filter's id; the second lists the visible filters, each item carrying its id as data and
// its text marked as system, common (only when a user id is set and the row has no user) or
// default. A null stored value raises error 94 and stops the reading with the items added so far.
void dlgJanusFilters::WczytajFiltry() {
    OnErrorReport("dlgJanusFilters.WczytajFiltry", [&] {
        const QVariantList params{MainModule::JanusUserId, key_};
        const QString own = QString::fromLatin1(OwnOrCommon);
        qint32 defaultId = 0;
        {
            const dao::RecordsetPtr rs = MainModule::dbMain->OpenRecordset(
                QStringLiteral("SELECT * FROM  V_JANUS_FILTRY_DOMYSLNE WHERE ") + own, params, dao::dbOpenSnapshot);
            if (!rs->EOF_())
                defaultId = rs->Fields(QStringLiteral("janus_filtr_id")).Value().toInt();
            rs->Close();
        }
        cbFiltry_->clear();
        names_.Clear();
        const dao::RecordsetPtr rs = MainModule::dbMain->OpenRecordset(
            QStringLiteral("SELECT * FROM  JANUS_FILTRY WHERE widoczny=1 AND ") + own, params, dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            const QString name = rs->Fields(QStringLiteral("filtr_nazwa")).Value().toString();
            const qint32 id = rs->Fields(QStringLiteral("janus_filtr_id")).Value().toInt();
            cbFiltry_->addItem(name, id);
            const int entry = cbFiltry_->count() - 1;
            // Adding to an empty combo box selects the new item, so the selection is cleared after
            // each addition.
            cbFiltry_->setCurrentIndex(-1);
            const QVariant value = rs->Fields(QStringLiteral("wartoscMEMO")).Value();
            if (value.isNull())
                throw vb::VbError(94, QStringLiteral("Velmora"));
            names_.Add(value.toString(), FilterKey(name));
            QString text = name;
            if (rs->Fields(QStringLiteral("systemowy")).Value().toInt() == 1)
                text += QStringLiteral(" (systemowy) ");
            if (MainModule::JanusUserId != 0 && rs->Fields(QStringLiteral("user_id")).Value().isNull())
                text += QStringLiteral(" (wspólny)");
            if (id == defaultId)
                text += QStringLiteral(" (domyślny)");
            cbFiltry_->setItemText(entry, text);
        }
        rs->Close();
        cbFiltry_->setCurrentIndex(-1);
    });
    // Repeated outside the error guard, so even a failed read leaves nothing selected.
    cbFiltry_->setCurrentIndex(-1);
}

// Columns are 1-based; only visible ones get a row, with an empty filter value.
void dlgJanusFilters::LoadColumns() {
    OnErrorReport("dlgJanusFilters.LoadColumns", [&] {
        jgDefault_->LoadLayoutString(owner_->GetDefaultLayout());
        for (int i = 1; i <= jgDefault_->Columns().Count(); ++i) {
            const gridex::GridEXColumn& column = jgDefault_->Columns().Item(i);
            if (column.Visible())
                AddColumn(column.Caption(), QString(), column.Key());
        }
    });
}

// The three field names match the grid columns' data fields. The row is keyed by the column key,
// and the grid's item count is raised by one so the new row shows.
void dlgJanusFilters::AddColumn(const QString& Caption, const QVariant& Value, const QString& Key) {
    OnErrorReport("dlgJanusFilters.AddColumn", [&] {
        auto row = std::make_shared<CRow>();
        for (const auto& [name, value] : {std::pair{"column", QVariant(Caption)}, std::pair{"wartosc", Value},
                                          std::pair{"key", QVariant(Key)}}) {
            auto field = std::make_shared<CField>();
            field->Value = value;
            row->Fields.Add(field, QString::fromLatin1(name));
        }
        janus_->Rows.Add(row, Key);
        jgColumns_->SetItemCount(jgColumns_->ItemCount() + 1);
    });
}

// With nothing selected, the owner's live criteria are the source. Otherwise the saved filter
// comes from the owner's entry under "<id>:", e.g. id 12 under "12:". All values are cleared
// first, then each criterion fills the row keyed by its DataField.
void dlgJanusFilters::cbFiltry_Change() {
    OnErrorReport("dlgJanusFilters.cbFiltry_Change", [&] {
        const FilterControls* source = &owner_->colFilterControls;
        if (cbFiltry_->currentIndex() >= 0)
            source = &owner_->CJanusFilter->colFilters.Item(QString::number(SelectedId()) + QLatin1Char(':'))
                          ->colFilterItems;
        for (const CRowPtr& row : janus_->Rows)
            row->Fields.Item("wartosc")->Value = QString();
        for (const auto& criterion : *source)
            janus_->Rows.Item(criterion->DataField)->Fields.Item("wartosc")->Value = criterion->Value().toString();
        jgColumns_->ReBind(true);
    });
}

void dlgJanusFilters::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

// resizing_ keeps the dialog's own resizes from re-entering. Example in twips: width 8000 and
// combo left 100 give combo width 7800; with a 2160 panel the grid becomes 5540 wide, and with the
// grid at 105 the 195 left over is split, placing the panel at 5742.
void dlgJanusFilters::Form_Resize() {
    if (resizing_)
        return;
    resizing_ = true;
    const int inner = Tw(width());
    const int innerHeight = Tw(height());
    if (inner >= 7300) {
        const int w = inner - 2 * Tw(cbFiltry_->x());
        OnErrorResumeNext([&] { cbFiltry_->resize(Px(w), cbFiltry_->height()); });
        OnErrorResumeNext([&] { jgColumns_->resize(Px(w - Tw(picButtons_->width()) - 100), jgColumns_->height()); });
        OnErrorResumeNext([&] {
            const int gridLeft = Tw(jgColumns_->x());
            const int gridWidth = Tw(jgColumns_->width());
            const int panel = Tw(picButtons_->width());
            picButtons_->move(Px(gridLeft + gridWidth + (inner - gridWidth - gridLeft - panel) / 2), picButtons_->y());
        });
    } else {
        // Narrower is not allowed: the resize lays the dialog out again.
        resizing_ = false;
        resize(Px(7300), height());
        return;
    }
    // The grid stretches to the bottom of the dialog.
    OnErrorResumeNext([&] { jgColumns_->resize(jgColumns_->width(), Px(innerHeight - Tw(jgColumns_->y()))); });
    OnErrorResumeNext([&] {
        // Cancel sits 100 twips above the grid's bottom and OK 100 twips above Cancel, both 150
        // twips in from the panel's left edge.
        const int top = Tw(jgColumns_->y()) + Tw(jgColumns_->height()) - Tw(CancelButton_->height()) - 100;
        const int left = Tw(picButtons_->x()) + 150;
        CancelButton_->move(Px(left), Px(top));
        OKButton_->move(Px(left), Px(top - Tw(OKButton_->height()) - 100));
    });
    resizing_ = false;
}

// Keys are converted to VB codes for Form_KeyDown, and the dialog's default key handling still
// runs afterwards.
void dlgJanusFilters::keyPressEvent(QKeyEvent* event) {
    Form_KeyDown(forms::VbKeyCode(event->key()), forms::VbShift(event->modifiers()));
    QDialog::keyPressEvent(event);
}

// Key code 112 opens help whatever the shift state.
void dlgJanusFilters::Form_KeyDown(int KeyCode, int /*Shift*/) {
    if (KeyCode == 112)
        MainModule::ShowHelp();
}
