// The control itself: its filter button, the host window it follows, the load and the layout.
#include "dialogs/XJanus.h"

#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "grid/CJanus.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEX.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

// The window that holds the control: the top-level window, or the widget an MDI sub-window frames.
QWidget* HostWindow(QWidget* widget) {
    // The search starts at the parent, so the control is never its own host; with no parent there
    // is no host.
    QWidget* w = widget->parentWidget();
    if (!w)
        return nullptr;
    // Climbs until a window, or the widget directly inside an MDI sub-window. Example: list in a
    // page, the page in form F, F in sub-window S: page, then F, whose parent is S, so F is the
    // host.
    while (w->parentWidget() && !w->isWindow() && !qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        w = w->parentWidget();
    return w;
}

} // namespace

XJanus::XJanus(QWidget* parent) : QWidget(parent) {
    cmdFiltruj_ = new QToolButton(this);
    cmdFiltruj_->setObjectName(QStringLiteral("cmdFiltruj"));
    cmdFiltruj_->setGeometry(forms::TwipsRect(0, 30, 285, 285));
    cmdFiltruj_->setAutoRaise(false);
    const XMDIForm* main = MainModule::MDIMain;
    // Takes the main window's filter icon when that button exists, else a standard style icon.
    cmdFiltruj_->setIcon(main && main->cmdFiltruj ? main->cmdFiltruj->icon()
                                                  : style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdFiltruj_->setToolTip(QStringLiteral("Aby zafiltrować dane w liście wprowadź w pola edycyjne kryterium "
                                           "filtrowania i naciśnij ten klawisz lub przycisk [ENTER]"));
    connect(cmdFiltruj_, &QToolButton::clicked, this, [this] { ApplyFilter(); });
    // Hooked in the constructor already, so a list built inside its window follows it at once;
    // event() hooks again when the parent changes.
    HookHost();
}

XJanus::~XJanus() = default;

gridex::GridEX* XJanus::Janus() const { return janus_; }

navigator::XForm* XJanus::ShortXForm() const { return xform_; }

QList<QWidget*> XJanus::Controls() const { return {cmdFiltruj_}; }

::CJanus* XJanus::CJanus() {
    // Created on first use, so the filter button and Form_Load share one manager.
    if (!janus_manager_)
        janus_manager_ = std::make_unique<::CJanus>();
    return janus_manager_.get();
}

void XJanus::ApplyFilter() { CJanus()->Refresh(true, false, false); }

void XJanus::HookHost() {
    QWidget* host = HostWindow(this);
    // The old host's filter is removed before the new one is set, so events of a former window
    // stop reaching the list.
    if (host == form_)
        return;
    if (form_)
        form_->removeEventFilter(this);
    form_ = host;
    if (form_)
        form_->installEventFilter(this);
}

bool XJanus::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange) {
        // A window fitted to a small screen moves its controls into the holder of a scroll area it
        // is building (a widget in no window yet): the list keeps its host (see FillHost).
        const QWidget* holder = parentWidget();
        // A new host is looked for when there is none yet, when there is no parent, or when the
        // new parent sits inside another widget. A parentless holder leaves the host as it is.
        if (!form_ || !holder || holder->parentWidget())
            HookHost();
    }
    return QWidget::event(event);
}

bool XJanus::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form_) {
        switch (event->type()) {
        case QEvent::Show:
            Form_Load();
            break;
        case QEvent::Resize:
            Form_Resize();
            break;
        case QEvent::WindowActivate:
            Form_Activate();
            break;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // This is decided before Form_KeyDown runs. F12 in short mode then stops here, and the
            // host window does not get it.
            const bool choosing = key->key() == Qt::Key_F12 && xform_ && xform_->Mode() == navigator::xfShort;
            Form_KeyDown(forms::VbKeyCode(key->key()), forms::VbShift(key->modifiers()));
            if (choosing)
                return true;
            break;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void XJanus::Form_Load() {
    if (loaded_ || !form_)
        return;
    // Set before the body runs, so a load that fails is not tried again on the next Show.
    loaded_ = true;
    OnErrorReport("XJanus.Form_Load", [&] {
        if (!FindGrid()) {
            forms::MsgBox(QStringLiteral("GridEX for control : '") + objectName() + QStringLiteral("' not found !"));
            return;
        }
        // Only mode 0 needs the record form whose Short names this list, its columns, its switch
        // signals and the navigator's toolbar; other modes skip all of it.
        if (janusMode_ == 0) {
            if (!FindShortXForm()) {
                forms::MsgBox(QStringLiteral("XForm for XShortMode not found !"));
                return;
            }
            if (!bShortColumnsBuilt)
                BuildShortColumns();
            connect(xform_, &navigator::XForm::BeforeShortSwitch, this, &XJanus::XForm_BeforeShortSwitch);
            connect(xform_, &navigator::XForm::AfterShortSwitch, this, &XJanus::XForm_AfterShortSwitch);
            if (navigator::XNavigator* navigator = xform_->XNavigator())
                toolbar_ = navigator->Toolbar();
            if (toolbar_)
                connect(toolbar_, &QToolBar::actionTriggered, this, &XJanus::Toolbar_ButtonClick);
            bShortColumnsBuilt = true;
        }
        connect(janus_, &gridex::GridEX::DblClick, this, &XJanus::Janus_DblClick);
        // The record form goes to the manager only in mode 0; in every mode the manager is then
        // made read-only.
        CJanus()->Init(janus_, janusMode_ == 0 ? xform_.data() : nullptr, QString(), true, false, nullptr, nullptr, -1,
                       false, QString(), false, QString());
        CJanus()->ReadOnly = true;
        PlaceGrid();
    });
}

bool XJanus::FindGrid() {
    const QList<gridex::GridEX*> grids = findChildren<gridex::GridEX*>(QString(), Qt::FindDirectChildrenOnly);
    // With several direct child grids the last one is used; deeper grids are not searched.
    janus_ = grids.isEmpty() ? nullptr : grids.last();
    return janus_ != nullptr;
}

bool XJanus::FindShortXForm() {
    xform_ = nullptr;
    // Record forms are searched at any depth under the host; the first one whose Short equals this
    // list's object name is taken.
    for (navigator::XForm* form : form_->findChildren<navigator::XForm*>())
        if (form->Short() == objectName()) {
            xform_ = form;
            break;
        }
    return xform_ != nullptr;
}

void XJanus::BuildShortColumns() {
    gridex::GridEXColumns& columns = janus_->Columns();
    // The columns are rebuilt from scratch: a hidden "id" column bound to the form's key field,
    // then one text column per short field, its width converted from twips.
    columns.Clear();
    const QString key = xform_->DataField();
    gridex::GridEXColumn& id = columns.Add(QStringLiteral("id"), gridex::jgexText, gridex::jgexEditTextBox, key);
    id.SetDataField(key);
    id.SetVisible(false);
    // The leading column gets no emphasis of its own.
    for (const navigator::ShortField& field : xform_->ShortFields()) {
        gridex::GridEXColumn& column =
            columns.Add(field.Caption, gridex::jgexText, gridex::jgexEditTextBox, field.FieldName);
        column.SetDataField(field.FieldName);
        column.SetWidth(forms::TwipsToPixels(field.Width));
    }
}

void XJanus::Form_Resize() {
    if (!form_)
        return;
    setGeometry(0, 0, form_->width(), form_->height());
}

void XJanus::Form_Activate() {
    // Only in short mode is the list seated over the host again when the window becomes active.
    if (xform_ && xform_->Mode() == navigator::xfShort)
        FillHost();
}

void XJanus::Form_KeyDown(int KeyCode, int) {
    if (KeyCode == forms::vbKeyF12 && xform_ && xform_->Mode() == navigator::xfShort)
        ChooseRow();
}

void XJanus::FillHost() {
    if (!form_)
        return;
    // Among the controls a scroll area holds, the list would scroll with them, its bottom out of
    // sight: it covers its host's inside from the host itself, over them.
    if (parentWidget() != form_) {
        // setParent hides a widget, so the earlier hidden state is put back afterwards.
        const bool hidden = isHidden();
        setParent(form_);
        setHidden(hidden);
    }
    setGeometry(0, 0, form_->width(), form_->height());
}

void XJanus::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // Moved down in its host (the client window moves it when it takes the focus), the list still
    // ends at the host's bottom, so that its last row and its scroll bar show whole.
    if (form_ && parentWidget() == form_)
        resize(width(), std::max(0, form_->height() - y()));
}

void XJanus::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (janusMode_ == 0 && janus_)
        PlaceGrid();
}

void XJanus::PlaceGrid() {
    OnErrorResumeNext([&] {
        // At 96 DPI the button's 30 twips give y 2 and its 285 twips a height of 19, and the
        // 15-twip gap is 1 pixel, so the grid starts at 22. A list 300 high then gives a grid 278
        // high.
        const int top = cmdFiltruj_->y() + cmdFiltruj_->height() + forms::TwipsToPixels(15);
        janus_->setGeometry(0, top, width(), std::max(0, height() - top));
        // Filter controls are placed only once the manager holds a grid, that is after Init in
        // Form_Load; OnErrorResumeNext ignores any error in this step.
        if (janus_manager_ && janus_manager_->Grid())
            janus_manager_->PlaceFilterControls(-1, 0);
    });
}
