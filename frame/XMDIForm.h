#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QVariant>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QStatusBar;
class QToolBar;
class QToolButton;
class QPushButton;
class QWidget;
class frmSplash;

namespace navigator {
class XForm;
class XNavigator;
} // namespace navigator

// The program's MDI parent window and start object: start-up and shutdown, menus, toolbar,
// status bar, and the Polish messages for the database errors of record forms.
class XMDIForm : public QMainWindow {
    Q_OBJECT
public:
    explicit XMDIForm(QWidget* parent = nullptr);
    ~XMDIForm() override;

    QMdiArea* MdiArea() const { return mdiArea_; }

    // The navigator: database connection, child windows, edit/record/window menus, toolbar buttons.
    navigator::XNavigator* XNavi;
    // The active child window and the record form the navigator reports as active.
    QPointer<QWidget> ActiveForm;
    QPointer<navigator::XForm> XForm;

    // Menus: item arrays from index 1, as the dispatcher numbers them.
    QMenu* mnuMerwastyMain;
    QMenu* mnuAdministracjaMain;
    QMenu* mnuMagazynMain;
    QMenu* mnuEditPopup;
    QMenu* mnuRecPopup;
    QMenu* mnuFormNaviPopup;
    QMenu* mnuWindow;
    QAction* mnuAbout;
    QList<QAction*> mnuMerwasty;
    QList<QAction*> mnuAdministracja;
    QList<QAction*> mnuMagazyn;
    // The grid context menu, never in the menu bar.
    QMenu* mnuContext;

    QToolBar* Toolbar1;
    QToolBar* tlbHide;
    QPushButton* cmdClose;
    QToolButton* cmdHelp;
    QWidget* picHide1;
    QWidget* picHide2;
    QToolButton* cmdFiltruj;
    QWidget* picBar;
    QStatusBar* StatusBar1;
    // The toolbar pictures by key.
    QHash<QString, QIcon> ToolBarImages;

    // Set by the record-dialog wrapper while it forwards an error of a dialog's record form.
    QString XFormCaption;

    // The toolbar button with that key (nullptr when there is none).
    QAction* ToolbarButton(const QString& key) const;
    // Status bar panels, from 1, and by key.
    int StatusPanelCount() const { return static_cast<int>(statusPanels_.size()); }
    QLabel* StatusPanel(int index) const;
    QLabel* StatusPanel(const QString& key) const;
    QLabel* AddStatusPanel(const QString& key, const QString& text);

    // Enables or disables every item of the three main menus except separators.
    void MenuVisible(bool enabled);

    // Navigators log on through the database engine (tests install their own log-on instead).
    static void ConnectNavigatorToEngine();

    // The first half of start-up; false when the program has been ended.
    bool MDIForm_Load();
    // Applies the command line (data source, window size in pixels).
    void DanezCommanda();
    // The second half, when the navigator has opened the database.
    void XNavi_ParentLoad();

    // The close of the main window; Cancel non-zero keeps it open.
    void MDIForm_QueryUnload(short& Cancel, int UnloadMode);
    void MDIForm_Unload(short& Cancel);
    void MDIForm_Resize();

    // Turns a record form's database error into a Polish message; Response 0 when dealt with.
    void XForm_Error(int DataErr, int& Response);
    // The message for a duplicate value in fields with these captions (count and list).
    static QString DuplicateValueMessage(int count, const QString& captions);

    // Screens of at most 800 x 600 pixels start maximised.
    static bool StartsMaximised(double screenWidthPixels, double screenHeightPixels);

    // The program has been ended (start-up failed, or a fatal error).
    bool Ended() const { return ended_; }
    // Ends the program: no exit question, every window unloaded, the event loop left.
    void EndProgram();
    // The navigator's active record form, or a record form of another child window, is adding or
    // editing a record.
    bool RecordBeingEdited() const;

    // Handlers.
    void mnuMerwasty_Click(int index);
    void mnuAdministracja_Click(int index);
    void mnuMagazyn_Click(int index);
    void mnuAbout_Click();
    void Toolbar1_ButtonClick(QAction* button);
    void cmdClose_Click();
    void cmdHelp_Click();
    void ActiveForm_KeyUp(int KeyCode, int Shift);

    // Navigator events.
    void XNavi_GetForms(QList<QWidget*>& forms);
    void XNavi_GetForm(const QString& name, QWidget*& form);
    void XNavi_ActivateForm();
    void XNavi_ActivateXForm();
    void XNavi_AfterModeChanged(int mode);
    void XNavi_BeforeCloseForm(QWidget* form, bool& Cancel);
    void XNavi_AfterUnloadForm(const QString& name);
    void XNavi_GlobalError(QObject* source, int number, const QVariant& extra);
    void ReFillDBCombo(navigator::XForm* form);

    // The program's arguments the command line is read from (tests set them).
    QStringList Arguments;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateMenus();
    void CreateToolbar();
    void CreateStatusBar();
    void CreateNavigator();
    // The data controls of the navigator's windows that opened connections of their own, in the
    // program's list of connections.
    void RegisterDataControls();
    // Start-up failure path: the error's description, then the program ends.
    void StartupFailed();
    void ArchiveDatabase(const QString& databaseFolder);
    // The panel "Archiwizacja" of the status bar, beside the employee's, says why the copy at start
    // was not made; it stays for the whole run.
    void TellArchiveFailed(const QString& description);
    // The schema version check of the database the navigator opened; false: the program ends.
    bool SchemaFits();
    void CompleteToolbar();
    void CopyToHiddenToolbar();
    void TrackActiveForm(QWidget* form);
    // A shortcut of a hidden menu or of a disabled item never reaches an action.
    static bool MenuItemUsable(QMenu* menu, QAction* item);
    QAction* AddMenuItem(QMenu* menu, const QString& name, int index, const QString& caption,
                         const QKeySequence& shortcut = QKeySequence());

    QMdiArea* mdiArea_;
    QList<QLabel*> statusPanels_;
    QPointer<frmSplash> splash_;
    bool ended_ = false;
    bool unloading_ = false;
};
