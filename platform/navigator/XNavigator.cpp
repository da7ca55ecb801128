#include "platform/navigator/XNavigator.h"

#include "platform/dao/DaoError.h"
#include "platform/forms/Ui.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/FormHold.h"
#include "platform/navigator/KeyRouter.h"
#include "platform/navigator/WindowSwitchGuard.h"
#include "platform/navigator/WorkspaceFactory.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XFormMode.h"
#include "platform/vb/ErrObject.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolBar>
#include <optional>

namespace navigator {

namespace {
constexpr int PreviousWindowIndex = 10022;
constexpr int NextWindowIndex = 10023;
constexpr int FirstHistoryIndex = 10024;

bool KeyIs(const QString& key, const char* name) { return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; }

QPointer<XNavigator>& MainNavigator() {
    static QPointer<XNavigator> main;
    return main;
}
} // namespace

XNavigator* XNavigator::Main() { return MainNavigator(); }

XNavigator* XNavigator::OfDialog(const QWidget* dialog) {
    if (!dialog)
        return nullptr;
    for (XNavigator* n : dialog->findChildren<XNavigator*>())
        if (n->dialog_ && n->host_ == dialog)
            return n;
    return nullptr;
}

XNavigator::XNavigator(QWidget* host, bool dialogNavigator)
    : QObject(host), host_(host), dialog_(dialogNavigator), autoLogin_(!dialogNavigator),
      keys_(dialogNavigator ? KeyTable::ForDialog() : KeyTable()) {
    if (host_)
        host_->installEventFilter(this);
    KeyRouter::Register(this);
    if (!dialog_)
        MainNavigator() = this;
}

XNavigator::~XNavigator() { KeyRouter::Unregister(this); }

void XNavigator::CopyConnectionFrom(const XNavigator& main) {
    SetDatabaseName(main.DatabaseName());
    SetSystemDB(main.SystemDB());
    SetUserName(main.UserName());
    SetPassword(main.Password());
}

void XNavigator::ReportFailure() {
    const int number = vb::Err().Number;
    forms::MsgBox(vb::Err().Description, forms::vbCritical);
    if (dialog_)
        Q_EMIT Error(number);
    else
        Q_EMIT GlobalError(this, number, QVariant());
}

bool XNavigator::Logon() {
    try {
        ConnectionSettings settings = settings_;
        if (settings.WorkspaceName.isEmpty())
            settings.WorkspaceName = dialog_ ? QStringLiteral("XDialogWorkspace") : QStringLiteral("XNavigatorWorkspace");
        dao::WorkspacePtr workspace = WorkspaceFactory::Open(settings);
        dao::DatabasePtr database = workspace->OpenDatabase(settings.DatabaseName);
        workspace_ = std::move(workspace);
        database_ = std::move(database);
        if (!dialog_)
            Data::SetDefaultAccount(settings);
    } catch (...) {
        vb::Err().SetFrom(std::current_exception());
        ReportFailure();
        return false;
    }
    Q_EMIT ParentLoad();
    if (!startForm_.isEmpty()) {
        if (QWidget* start = FormByName(startForm_))
            ShowForm(start);
    }
    return true;
}

void XNavigator::SetMessageText(int number, const QString& text) {
    texts_.SetText(number, text);
    FillMenus();
    FillWindowMenu();
    if (QAction* shortButton = buttons_.value(QStringLiteral("short"))) {
        shortButton->setText(texts_.Text(MessageTexts::ShortCaption));
        shortButton->setToolTip(texts_.Text(MessageTexts::ShortTooltip));
    }
}

void XNavigator::SetActionPicture(const QString& key, int picture) {
    actions_.SetPicture(key, picture);
    if (QAction* button = buttons_.value(key.toLower()))
        button->setIcon(ActionTable::PictureIcon(picture));
}

void XNavigator::SetActionShown(const QString& key, bool shown) {
    actions_.SetShown(key, shown);
    if (QAction* button = buttons_.value(key.toLower()))
        button->setVisible(shown);
    UpdateCommands();
}

int XNavigator::ActionKey(const QString& key) const {
    const NavigatorAction* action = actions_.Find(key);
    return action ? action->Picture : 0;
}

QVariant XNavigator::Option(const QString& name, const QVariant& value) {
    if (name.compare(QLatin1String("LockEdits"), Qt::CaseInsensitive) == 0) {
        if (value.isValid())
            lockEdits_ = value.toBool();
        return lockEdits_;
    }
    return QVariant();
}

void XNavigator::SetMdiArea(QMdiArea* area) {
    mdiArea_ = area;
    if (mdiArea_) {
        connect(mdiArea_, &QMdiArea::subWindowActivated, this, &XNavigator::OnSubWindowActivated);
        new WindowSwitchGuard(this, mdiArea_);
        mdiArea_->viewport()->installEventFilter(this);
    }
}

void XNavigator::SetToolbar(QToolBar* toolbar) {
    toolbar_ = toolbar;
    FillToolbar();
}

void XNavigator::FillToolbar() {
    if (!toolbar_)
        return;
    for (const NavigatorAction& a : actions_.Items()) {
        QAction* button = new QAction(ActionTable::PictureIcon(a.Picture), a.ToolTip, toolbar_);
        button->setObjectName(a.Key);
        button->setToolTip(a.ToolTip);
        if (a.Key == QLatin1String("short")) {
            button->setText(texts_.Text(MessageTexts::ShortCaption));
            button->setToolTip(texts_.Text(MessageTexts::ShortTooltip));
        }
        button->setVisible(a.Shown);
        toolbar_->addAction(button);
        buttons_.insert(a.Key, button);
        const QString key = a.Key;
        connect(button, &QAction::triggered, this, [this, key] {
            const NavigatorAction* action = actions_.Find(key);
            if (action && action->Shown)
                Command(key);
        });
    }
    UpdateCommands();
}

void XNavigator::SetMenus(QMenu* edit, QMenu* record, QMenu* windows) {
    editMenu_ = edit;
    recordMenu_ = record;
    windowMenu_ = windows;
    FillMenus();
    FillWindowMenu();
}

void XNavigator::FillMenus() {
    for (const QPointer<QAction>& item : std::as_const(menuItems_))
        delete item.data();
    menuItems_.clear();
    for (const NavigatorAction& a : actions_.Items()) {
        QMenu* menu = a.Menu == 1 ? editMenu_.data() : a.Menu == 2 ? recordMenu_.data() : nullptr;
        if (!menu)
            continue;
        const QString caption = a.Key == QLatin1String("short") ? texts_.Text(MessageTexts::ShortMenu) : a.Caption;
        if (a.Key == QLatin1String("short"))
            menu->addSeparator();
        QAction* item = menu->addAction(caption);
        item->setData(a.Key);
        menuItems_.insert(a.Key, item);
        connect(item, &QAction::triggered, this, [this, item] { MenuClick(item); });
    }
    FillRelatedItems();
    UpdateCommands();
}

void XNavigator::SetMaxHistoryForms(int max) {
    history_.SetMax(max);
    FillWindowMenu();
}

void XNavigator::FillWindowMenu() {
    if (!windowMenu_)
        return;
    windowMenu_->clear();
    const auto add = [this](const QString& caption, int index, const QString& formName) {
        QAction* item = windowMenu_->addAction(caption);
        item->setData(index);
        item->setProperty("formName", formName);
        connect(item, &QAction::triggered, this, [this, item] { MenuClick(item); });
        item->setEnabled(Mode() == 0);
    };
    add(texts_.Text(MessageTexts::PreviousWindow) + QStringLiteral("\tCtrl+Shift+F6"), PreviousWindowIndex, QString());
    add(texts_.Text(MessageTexts::NextWindow) + QStringLiteral("\tCtrl+F6"), NextWindowIndex, QString());
    // A window the host's gate refuses now (another employee's) is not offered.
    QStringList offered;
    for (const QString& name : history_.Names())
        if (FormOffered(name))
            offered << name;
    if (!offered.isEmpty())
        windowMenu_->addSeparator();
    int index = FirstHistoryIndex;
    for (const QString& name : std::as_const(offered)) {
        // The window's caption: as it is now while the window is open, else as it was last seen.
        QString caption = history_.Caption(name);
        if (mdiArea_)
            for (QMdiSubWindow* sub : mdiArea_->subWindowList())
                if (sub->widget() && sub->widget()->objectName().compare(name, Qt::CaseInsensitive) == 0 &&
                    !sub->widget()->windowTitle().isEmpty())
                    caption = sub->widget()->windowTitle();
        add(QStringLiteral("&%1 %2").arg(index - FirstHistoryIndex + 1).arg(caption), index, name);
        ++index;
    }
}

void XNavigator::MenuClick(QAction* item) {
    if (!item)
        return;
    const QVariant data = item->data();
    if (data.typeId() == QMetaType::QString) {
        Command(data.toString());
        return;
    }
    const int index = data.toInt();
    if (index == PreviousWindowIndex)
        Command(QStringLiteral("prevwindow"));
    else if (index == NextWindowIndex)
        Command(QStringLiteral("nextwindow"));
    else if (index >= FirstHistoryIndex && Mode() == 0) {
        const QString name = item->property("formName").toString();
        if (QWidget* form = FormByName(name)) {
            ShowForm(form);
        } else if (FormOffered(name)) {
            // A window neither held nor handed out by name cannot be had again: no longer offered.
            history_.Remove(name);
            FillWindowMenu();
        }
    }
}

void XNavigator::SetAllowEdit(bool allow) {
    allowEdit_ = allow;
    UpdateCommands();
}

void XNavigator::SetFormGate(FormGate gate) {
    formGate_ = std::move(gate);
    GateChanged();
}

bool XNavigator::FormOffered(const QString& name) const { return !formGate_ || formGate_(name, nullptr); }

bool XNavigator::AdmitForm(QWidget* form) { return !formGate_ || formGate_(form->objectName(), form); }

bool XNavigator::CommandAllowed(QWidget* window, const QString& command) const {
    const XNavigator* host = dialog_ ? Main() : this;
    return !host || !host->commandGate_ || host->commandGate_(window, command);
}

void XNavigator::GateChanged() {
    FillWindowMenu();
    UpdateCommands();
}

navigator::XForm* XNavigator::ActiveXForm() const {
    if (dialog_)
        return dialogXForm_;
    return activeXForm_;
}

int XNavigator::Mode() const {
    navigator::XForm* form = ActiveXForm();
    return form ? form->Mode() : 0;
}

bool XNavigator::IsStartForm(const QWidget* form) const {
    return form && !startForm_.isEmpty() && form->objectName().compare(startForm_, Qt::CaseInsensitive) == 0;
}

bool XNavigator::CommandEnabled(const QString& key) const {
    if (KeyIs(key, "close"))
        return !dialog_ && activeForm_ && !IsStartForm(activeForm_) && Mode() == 0;
    if (KeyIs(key, "prevwindow") || KeyIs(key, "nextwindow"))
        return WindowSwitchAllowed() && mdiArea_ && mdiArea_->subWindowList().size() > 1;
    navigator::XForm* form = ActiveXForm();
    return form && form->CommandEnabled(key);
}

bool XNavigator::WindowSwitchAllowed() const { return !dialog_ && Mode() == 0; }

bool XNavigator::Command(const QString& key) {
    if (!CommandEnabled(key))
        return false;
    const QScopedValueRollback<bool> own(activating_, true);
    if (KeyIs(key, "close"))
        CloseChildForm();
    else if (KeyIs(key, "prevwindow"))
        ActivateNeighbour(false);
    else if (KeyIs(key, "nextwindow"))
        ActivateNeighbour(true);
    else if (navigator::XForm* form = ActiveXForm())
        form->Command(key);
    UpdateCommands();
    return true;
}

void XNavigator::UpdateCommands() {
    for (const NavigatorAction& a : actions_.Items()) {
        if (QAction* button = buttons_.value(a.Key))
            button->setEnabled(a.Shown && CommandEnabled(a.Key));
        if (QAction* item = menuItems_.value(a.Key))
            item->setEnabled(CommandEnabled(a.Key));
    }
    UpdateRelatedItems();
}

void XNavigator::FormModeChanged(navigator::XForm* form, int mode) {
    if (form == ActiveXForm()) {
        if (windowMenu_)
            for (QAction* item : windowMenu_->actions())
                if (item->data().toInt() >= PreviousWindowIndex)
                    item->setEnabled(mode == 0);
        Q_EMIT AfterModeChanged(mode);
    }
    UpdateCommands();
}

navigator::XForm* XNavigator::XFormOf(QWidget* form) const {
    if (!form)
        return nullptr;
    if (auto* own = qobject_cast<navigator::XForm*>(form))
        return own;
    return form->findChild<navigator::XForm*>();
}

QMdiSubWindow* XNavigator::SubWindowOf(QWidget* form) const {
    if (!mdiArea_ || !form)
        return nullptr;
    for (QMdiSubWindow* sub : mdiArea_->subWindowList())
        if (sub->widget() == form)
            return sub;
    return nullptr;
}

void XNavigator::PrepareForm(QWidget* form, navigator::XNavigator* owner, const QString& filter, bool filterGiven) {
    for (navigator::XForm* xf : form->findChildren<navigator::XForm*>()) {
        if (!xf->IsLoaded()) {
            xf->SetFixedFilter(filter);
            xf->Load(owner);
        } else if (filterGiven) {
            xf->SetFixedFilter(filter);
            xf->Command(QStringLiteral("refresh"));
        }
    }
}

bool XNavigator::ShowForm(QWidget* form, const QString& filter, bool, const QString& findText, const QString& command,
                          int style, const QString& kind) {
    if (!form)
        return false;
    const bool dialog = style == 1 && kind.compare(QLatin1String("xDialog"), Qt::CaseInsensitive) == 0;
    // Whatever asked for it, a child window the host's gate refuses is not shown.
    if (!dialog && !AdmitForm(form))
        return false;
    Q_EMIT BeforeShowForm(form);
    if (dialog)
        return ShowDialog(form, filter, findText, command);
    if (!mdiArea_)
        return false;
    const QScopedValueRollback<bool> own(activating_, true);
    QMdiSubWindow* sub = SubWindowOf(form);
    std::optional<QSize> fitted; // the design of a window fitted to the area as it opened, and its place
    QPoint placed;
    if (!sub) {
        const QSize designed = form->size();
        const bool sized = form->testAttribute(Qt::WA_Resized);
        // A window designed without border shows without the frame's title bar too.
        sub = mdiArea_->addSubWindow(form, form->windowFlags() & Qt::FramelessWindowHint);
        // A frame larger than its window (maximised, or a window of a fixed size) shows no other
        // window through the rest of its area.
        sub->setAutoFillBackground(true);
        Cascade(sub);
        if (sized) {
            FitToForm(sub, designed);
            fitted = designed;
            placed = sub->pos();
        }
        sub->installEventFilter(this);
        // Restored, it fits the area as it is then, which may have changed while it was maximised.
        connect(sub, &QMdiSubWindow::windowStateChanged, this, [this, sub](Qt::WindowStates before, Qt::WindowStates now) {
            if ((before & Qt::WindowMaximized) && !(now & (Qt::WindowMaximized | Qt::WindowMinimized)))
                RefitChild(sub);
        });
        // Ctrl+F4 is served as a key after the window and its control (KeyRouter.h), never as the
        // frame's shortcut, which would close whichever child has the focus.
        if (QMenu* system = sub->systemMenu())
            for (QAction* item : system->actions())
                item->setShortcuts({});
    }
    form->show();
    sub->show();
    // A null filter is a missing one: an open window keeps the records it shows (its history entry,
    // a list's "open"); an empty one shows all of them again where a related window's command had
    // limited them (the window opened by its own action).
    bool filterGiven = !filter.isEmpty();
    if (!filter.isNull())
        for (navigator::XForm* xf : form->findChildren<navigator::XForm*>())
            filterGiven = filterGiven || !xf->FixedFilter().isEmpty();
    PrepareForm(form, this, filter, filterGiven);
    // A window that placed itself on loading fits the room from its own place.
    if (fitted && sub->pos() != placed)
        FitToForm(sub, *fitted);
    if (fitted)
        NoteShownSize(sub);
    mdiArea_->setActiveSubWindow(sub);
    SetActive(form);
    if (navigator::XForm* xf = XFormOf(form)) {
        UpdateCommands();
        Q_EMIT xf->ToolbarReady();
        if (!findText.isEmpty())
            xf->FindText(findText);
    }
    if (!command.isEmpty())
        Command(command);
    return true;
}

bool XNavigator::ShowDialog(QWidget* form, const QString& filter, const QString& findText, const QString& command) {
    auto* dialog = qobject_cast<QDialog*>(form);
    if (!dialog)
        return false;
    XNavigator* own = OfDialog(dialog);
    if (!own)
        own = this;
    if (!own->IsLoggedOn() && !own->Logon())
        return false;
    navigator::XForm* xf = XFormOf(dialog);
    if (own != this)
        own->dialogXForm_ = xf;
    PrepareForm(dialog, own, filter, true);
    currentXForm_ = xf;
    if (xf) {
        own->UpdateCommands();
        Q_EMIT xf->ToolbarReady();
        if (!findText.isEmpty())
            xf->FindText(findText);
    }
    if (!command.isEmpty())
        own->Command(command);
    // The key table comes before filters the dialog's own code put on it since (its Esc, say):
    // those see what the navigator leaves.
    if (own->host_ == dialog)
        dialog->installEventFilter(own);
    forms::Ui().ExecDialog(*dialog);
    if (xf)
        xf->DropPending();
    return true;
}

QWidget* XNavigator::FormByName(const QString& name) {
    if (!FormOffered(name))
        return nullptr;
    QList<QWidget*> forms;
    Q_EMIT GetForms(forms);
    if (mdiArea_)
        for (QMdiSubWindow* sub : mdiArea_->subWindowList())
            if (sub->widget())
                forms.append(sub->widget());
    for (QWidget* form : forms)
        if (form && form->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return form;
    // A window closed while its object is held waits hidden under the host, as it was.
    if (host_)
        for (QWidget* waiting : host_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (IsHeld(waiting) && waiting->objectName().compare(name, Qt::CaseInsensitive) == 0)
                return waiting;
    QWidget* form = nullptr;
    Q_EMIT GetForm(name, form);
    return form;
}

void XNavigator::CloseChildForm(QWidget* form) {
    if (!form) {
        form = activeForm_;
        // The person's close of the active window never closes the start form: only ending the
        // program does.
        if (IsStartForm(form))
            return;
    }
    if (!form)
        return;
    bool cancel = false;
    Q_EMIT BeforeCloseForm(form, cancel);
    if (cancel)
        return;
    const QScopedValueRollback<bool> own(activating_, true);
    for (navigator::XForm* xf : form->findChildren<navigator::XForm*>())
        xf->Unload();
    Q_EMIT CloseForm(form);
    const QString name = form->objectName();
    QPointer<QWidget> closing(form);
    QMdiSubWindow* closingSub = SubWindowOf(form);
    const bool maximised = closingSub && closingSub->isMaximized();
    QMdiSubWindow* next = closingSub && activeForm_ == form ? PreviousActive(closingSub) : nullptr;
    if (closingSub) {
        closingSub->removeEventFilter(this);
        // Qt would hand the focus to the next control of the chain, in whatever window that lies,
        // and make that window the active one; the window active before this one comes back below.
        if (QWidget* focused = QApplication::focusWidget(); focused && closingSub->isAncestorOf(focused))
            focused->clearFocus();
        closingSub->hide();
        form->hide();
        form->setParent(host_); // out of its frame, which goes; a held window waits hidden here
        closingSub->deleteLater();
    } else {
        form->hide();
    }
    if (activeForm_ == form) {
        if (currentXForm_ && currentXForm_->FormWindow() == form)
            currentXForm_ = nullptr;
        if (next) {
            // The window the person came from comes back, maximised as the one closed was.
            mdiArea_->setActiveSubWindow(next);
            if (maximised && !next->isMaximized())
                next->showMaximized();
        }
        SetActive(next ? next->widget() : nullptr);
    }
    Q_EMIT AfterUnloadForm(name);
    // The host's handler releases the references it lets go.
    if (closing && !IsHeld(closing)) {
        // What the window's parts give back to the main window as they go (a list's grid enables
        // the close button) is not the state of the window active now, which is shown again.
        connect(closing, &QObject::destroyed, this, [this] { Q_EMIT ActivateForm(); });
        closing->deleteLater();
    }
    FillWindowMenu();
}

QMdiSubWindow* XNavigator::PreviousActive(QMdiSubWindow* closing) const {
    // The area lists the most recently active window last.
    const QList<QMdiSubWindow*> order = mdiArea_->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (*it != closing && (*it)->widget() && (*it)->isVisible())
            return *it;
    return nullptr;
}

void XNavigator::ActivateNeighbour(bool next) {
    // The area's own order of activation, passing over a window the gate refuses now.
    const QMdiSubWindow* start = mdiArea_->activeSubWindow();
    for (qsizetype tries = mdiArea_->subWindowList().size(); tries > 0; --tries) {
        if (next)
            mdiArea_->activateNextSubWindow();
        else
            mdiArea_->activatePreviousSubWindow();
        const QMdiSubWindow* now = mdiArea_->activeSubWindow();
        if (!now || now == start || !now->widget() || FormOffered(now->widget()->objectName()))
            return;
    }
}

void XNavigator::OnSubWindowActivated(QMdiSubWindow* window) {
    if (!window || !window->widget())
        return; // the main window lost the focus; the active child stays
    if (!activating_ && activeForm_ && window->widget() != activeForm_ && !WindowSwitchAllowed()) {
        // Whatever else activated another window, the one with the record being edited comes back.
        QTimer::singleShot(0, this, [this, editing = QPointer<QMdiSubWindow>(SubWindowOf(activeForm_))] {
            if (editing && mdiArea_)
                mdiArea_->setActiveSubWindow(editing);
        });
        return;
    }
    SetActive(window->widget());
}

bool XNavigator::HoldsUnsavedRecord(QWidget* form) const {
    for (const navigator::XForm* xf : form->findChildren<navigator::XForm*>())
        if (xf->Mode() == xfNew || xf->Mode() == xfEdit)
            return true;
    return false;
}

void XNavigator::SetActive(QWidget* form) {
    const bool formChanged = activeForm_ != form;
    activeForm_ = form;
    navigator::XForm* xf = XFormOf(form);
    const bool xformChanged = activeXForm_ != xf;
    activeXForm_ = xf;
    if (xf)
        currentXForm_ = xf;
    if (form) {
        history_.Touch(form->objectName(), form->windowTitle());
        FillWindowMenu();
    }
    if (xformChanged)
        FillRelatedItems();
    if (formChanged)
        Q_EMIT ActivateForm();
    if (xformChanged)
        Q_EMIT ActivateXForm();
    UpdateCommands();
}

bool XNavigator::ServesWindow(const QWidget* window) const {
    return window && host_ && window == host_->window();
}

bool XNavigator::ServeKey(QKeyEvent& event) {
    const int code = KeyTable::CodeOf(event);
    QString command = keys_.CommandFor(code);
    if (command.isEmpty() && !dialog_ && code == 2 * 65536 + 115)
        command = QStringLiteral("close"); // Ctrl+F4, the MDI convention
    if (command.isEmpty() || !Command(command))
        return false;
    servedKey_ = event.key();
    event.accept();
    return true;
}

bool XNavigator::eventFilter(QObject* watched, QEvent* event) {
    if (mdiArea_ && watched == mdiArea_->viewport()) {
        if (event->type() == QEvent::Resize)
            RefitChildren();
        return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
        // Only the frames are watched: the key came up from a control that left it.
        if (ServeKey(*static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::Show:
        if (watched == host_ && autoLogin_ && !IsLoggedOn() && !logonQueued_) {
            logonQueued_ = true;
            QTimer::singleShot(0, this, [this] { Logon(); });
        }
        break;
    case QEvent::Close:
        if (auto* sub = qobject_cast<QMdiSubWindow*>(watched); sub && sub->widget()) {
            event->ignore();
            QWidget* form = sub->widget();
            // Its close box closes it as F4 does: not while a record typed into it is not stored,
            // and never the start form.
            if (HoldsUnsavedRecord(form) || IsStartForm(form))
                return true;
            QTimer::singleShot(0, this, [this, form = QPointer<QWidget>(form)] {
                if (form)
                    CloseChildForm(form);
            });
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace navigator
