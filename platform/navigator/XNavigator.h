#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "platform/navigator/ActionTable.h"
#include "platform/navigator/ConnectionSettings.h"
#include "platform/navigator/KeyTable.h"
#include "platform/navigator/MessageTexts.h"
#include "platform/navigator/WindowHistory.h"

#include <QAction>
#include <QHash>
#include <QMdiArea>
#include <QMenu>
#include <QToolBar>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>

class QKeyEvent;
class QMdiSubWindow;

namespace navigator {

class XForm;

// The navigator: the database connection of its host window, the showing and closing of
// record windows and dialogs, the edit, record and window menus and toolbar buttons it is given,
// its key table, and the commands of the active record form.
// On the main window it serves MDI children; on a record dialog ("dialog navigator") its own record form.
class XNavigator : public QObject {
    Q_OBJECT
public:
    XNavigator(QWidget* host, bool dialogNavigator = false);
    ~XNavigator() override;

    // The main window's navigator (the last one created that serves no dialog), or none.
    static XNavigator* Main();
    // The navigator a record dialog carries for itself, or none.
    static XNavigator* OfDialog(const QWidget* dialog);

    // Connection settings, set before the log-on.
    QString DatabaseName() const { return settings_.DatabaseName; }
    void SetDatabaseName(const QString& path) { settings_.DatabaseName = path; }
    QString SystemDB() const { return settings_.SystemDB; }
    void SetSystemDB(const QString& path) { settings_.SystemDB = path; }
    QString UserName() const { return settings_.UserName; }
    void SetUserName(const QString& user) { settings_.UserName = user; }
    // Read only to hand it to another navigator; never shown or written anywhere.
    QString Password() const { return settings_.Password; }
    void SetPassword(const QString& password) { settings_.Password = password; }
    QString WorkspaceName() const { return settings_.WorkspaceName; }
    void SetWorkspaceName(const QString& name) { settings_.WorkspaceName = name; }
    QString Connect() const { return settings_.Connect; }
    void SetConnect(const QString& connect) { settings_.Connect = connect; }
    // A dialog's load step: database path, workgroup file, user and password of the main navigator.
    void CopyConnectionFrom(const XNavigator& main);

    bool AutoLogin() const { return autoLogin_; }
    void SetAutoLogin(bool autoLogin) { autoLogin_ = autoLogin; }
    QString StartForm() const { return startForm_; }
    void SetStartForm(const QString& name) { startForm_ = name; }
    // Logs on and opens the database, then raises ParentLoad and shows the start form.
    // A failure is reported (GlobalError, or Error on a dialog navigator); false then.
    bool Logon();
    bool IsLoggedOn() const { return database_ != nullptr; }
    dao::Database* Database() const { return database_.get(); }
    dao::DatabasePtr DatabasePtr() const { return database_; }
    dao::Workspace* Workspace() const { return workspace_.get(); }
    dao::WorkspacePtr WorkspacePtr() const { return workspace_; }

    // Message texts, actions (button key: picture number, shown flag), key table, options.
    MessageTexts& Texts() { return texts_; }
    void SetMessageText(int number, const QString& text);
    const ActionTable& Actions() const { return actions_; }
    void SetActionPicture(const QString& key, int picture);
    void SetActionShown(const QString& key, bool shown);
    // The key code of an action by name: the number its action-table entry holds (the program gives
    // "edit" 113, F2, and so on); 0 for a name the table lacks.
    int ActionKey(const QString& key) const;
    KeyTable& Keys() { return keys_; }
    // A named option: with a value sets it; returns its value. "LockEdits": hold a record from the
    // start of its edit (pessimistic) instead of only while it is written.
    QVariant Option(const QString& name, const QVariant& value = QVariant());
    bool LockEdits() const { return lockEdits_; }

    // Parts of the host window the navigator fills and serves.
    void SetMdiArea(QMdiArea* area);
    QMdiArea* MdiArea() const { return mdiArea_; }
    void SetToolbar(QToolBar* toolbar);
    QToolBar* Toolbar() const { return toolbar_; }
    void SetMenus(QMenu* edit, QMenu* record, QMenu* windows);
    void SetMaxHistoryForms(int max);
    // The window menu's history: the windows activated last, open or closed since; choosing one
    // brings it forward or shows it again (FormByName).
    const QStringList& History() const { return history_.Names(); }
    void MenuClick(QAction* item);

    // The host's rights gate; without one every window and command may. The form gate is asked
    // before a child window is shown, with the window, which the host may make ready for it, and
    // before a window is handed out by name or offered in the window menu or as a related window,
    // by name alone; false refuses it. The command gate is asked at the moment a record form's
    // command would run, for the form's window; a record dialog's navigator asks the main one's.
    using FormGate = std::function<bool(const QString& name, QWidget* form)>;
    using CommandGate = std::function<bool(QWidget* window, const QString& command)>;
    void SetFormGate(FormGate gate);
    void SetCommandGate(CommandGate gate) { commandGate_ = std::move(gate); }
    // The form gate by name: the window may be offered and handed out.
    bool FormOffered(const QString& name) const;
    bool CommandAllowed(QWidget* window, const QString& command) const;
    // The gate answers otherwise from now on (another employee logged on): the window menu, the
    // related windows and the commands offer again what it lets through.
    void GateChanged();

    // The employee may add and edit records.
    bool AllowEdit() const { return allowEdit_; }
    void SetAllowEdit(bool allow);
    // The record mode of the active record form (0 with none).
    int Mode() const;
    // "edit", "ok", "cancel", "short", "new", "del", "find", "filter", "refresh", "first", "prev", "next",
    // "last", "close", "prevwindow", "nextwindow"; false when the command does not apply now.
    bool Command(const QString& key);
    bool CommandEnabled(const QString& key) const;
    // Another child window may be made the active one: not while the active record form holds a
    // record being edited (the rule of Ctrl+F6, which Qt's own window switching follows too).
    bool WindowSwitchAllowed() const;

    // Shows a window: an MDI child, positioned by findText ("field=value") and running command;
    // with style 1 and kind "xDialog" a modal record dialog limited to filter, returning when it closes.
    bool ShowForm(QWidget* form, const QString& filter = QString(), bool unused = true,
                  const QString& findText = QString(), const QString& command = QString(), int style = 0,
                  const QString& kind = QString());
    // A window by its name: an open one, one closed whose object is held (FormHold.h), else the one
    // the host hands out (GetForm); none when the form gate refuses it.
    QWidget* FormByName(const QString& name);
    // Unloads a child window (the active one without an argument, never the start form then); the
    // window object is destroyed unless it is held (FormHold.h). The window active before it comes
    // back, maximised when the closed one was.
    void CloseChildForm(QWidget* form = nullptr);
    void Arrange();
    // Shows the related window (by its index in the form's list) for the form's current record;
    // false when the form is not browsing a record or the window is not known.
    bool ShowRelated(navigator::XForm* form, int index);
    // The related windows' commands of the form, as a context menu at a point of the screen.
    void PopupRelated(navigator::XForm* form, const QPoint& globalPos);
    // Shows a context menu (tests replace it).
    static std::function<void(QMenu&, const QPoint&)>& PopupMenu();
    QWidget* ActiveForm() const { return activeForm_; }
    navigator::XForm* ActiveXForm() const;
    navigator::XForm* XForm() const { return currentXForm_; }

    // Called by record forms.
    void FormModeChanged(navigator::XForm* form, int mode);
    void UpdateCommands();

    // Keys (the order is in KeyRouter.h): the window is this navigator's host window, or a child
    // window of its MDI area.
    bool ServesWindow(const QWidget* window) const;
    // A key press the window and the control left: the key table's command when it applies now, or
    // Ctrl+F4 closing the active child window; true when served (the event is then accepted).
    bool ServeKey(QKeyEvent& event);
    // The key (Qt's code) whose press this navigator served last, 0 after ForgetServedKey: a window
    // that acts on a key's release leaves a key whose press already ran a command.
    int ServedKey() const { return servedKey_; }
    void ForgetServedKey() { servedKey_ = 0; }

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    void ParentLoad();
    void GetForms(QList<QWidget*>& forms);
    void GetForm(const QString& name, QWidget*& form);
    void ActivateForm();
    void ActivateXForm();
    void AfterModeChanged(int mode);
    void BeforeCloseForm(QWidget* form, bool& Cancel);
    void CloseForm(QWidget* form);
    void AfterUnloadForm(const QString& name);
    void BeforeShowForm(QWidget* form);
    void GlobalError(QObject* source, int number, const QVariant& extra);
    // Dialog navigators: a failure of the navigator itself; the engine's error list holds it.
    void Error(int number);

private:
    bool ShowDialog(QWidget* form, const QString& filter, const QString& findText, const QString& command);
    void PrepareForm(QWidget* form, navigator::XNavigator* owner, const QString& filter, bool filterGiven);
    void OnSubWindowActivated(QMdiSubWindow* window);
    // A record in new or edit mode on the window: closing it would lose what was typed.
    bool HoldsUnsavedRecord(QWidget* form) const;
    // The window shown as the start form, which the person's close commands leave open.
    bool IsStartForm(const QWidget* form) const;
    // The visible child window active last before `closing`.
    QMdiSubWindow* PreviousActive(QMdiSubWindow* closing) const;
    void SetActive(QWidget* form);
    QMdiSubWindow* SubWindowOf(QWidget* form) const;
    // Placing and sizing the child windows (XNavigatorFit.cpp).
    void Cascade(QMdiSubWindow* sub);
    void FitToForm(QMdiSubWindow* sub, const QSize& designed);
    void NoteShownSize(QMdiSubWindow* sub);
    void RefitChildren();
    void RefitChild(QMdiSubWindow* sub);
    void CoverToEdges(QMdiSubWindow* sub);
    navigator::XForm* XFormOf(QWidget* form) const;
    void FillToolbar();
    void FillMenus();
    void FillWindowMenu();
    // The form gate for a window about to be shown.
    bool AdmitForm(QWidget* form);
    // Ctrl+F6 and Ctrl+Shift+F6: the next (previous) child window the form gate lets through.
    void ActivateNeighbour(bool next);
    // The active record form's related windows at the end of the record menu.
    void FillRelatedItems();
    void UpdateRelatedItems();
    QList<QAction*> RelatedActions(navigator::XForm* form, QObject* owner);
    void ReportFailure();

    QPointer<QWidget> host_;
    bool dialog_;
    ConnectionSettings settings_;
    bool autoLogin_;
    bool logonQueued_ = false;
    QString startForm_;
    dao::WorkspacePtr workspace_;
    dao::DatabasePtr database_;
    MessageTexts texts_;
    ActionTable actions_;
    KeyTable keys_;
    int servedKey_ = 0;
    bool lockEdits_ = false;
    bool allowEdit_ = true;
    FormGate formGate_;
    CommandGate commandGate_;
    QPointer<QMdiArea> mdiArea_;
    QPointer<QToolBar> toolbar_;
    QHash<QString, QPointer<QAction>> buttons_; // the navigator's own toolbar buttons by key
    QHash<QString, QPointer<QAction>> menuItems_;
    QPointer<QMenu> editMenu_;
    QPointer<QMenu> recordMenu_;
    QPointer<QMenu> windowMenu_;
    QList<QPointer<QAction>> relatedItems_; // the record menu's items of the active form's related windows
    WindowHistory history_;
    QPointer<QWidget> activeForm_;
    bool activating_ = false; // the navigator itself makes a child window the active one
    QPointer<navigator::XForm> activeXForm_;
    QPointer<navigator::XForm> currentXForm_;
    QPointer<navigator::XForm> dialogXForm_;
};

} // namespace navigator
