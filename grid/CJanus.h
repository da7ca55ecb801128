#pragma once

#include "grid/CFields.h"
#include "grid/CJanusSum.h"
#include "grid/CRow.h"
#include "grid/CValue.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"
#include "platform/vb/Collection.h"

#include <QFont>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolBar;
class QWidget;
class CJanusFilter;
class CJanusFilterControl;
class CJanusValueList;

namespace forms {
class XTabStrip;
}
namespace gridex {
class GridEX;
class GridEXColumn;
class GridEXRowData;
class GridEXRowValues;
} // namespace gridex
namespace navigator {
class Data;
class XForm;
class XNavigator;
} // namespace navigator

using FilterControls = vb::Collection<std::shared_ptr<CJanusFilterControl>>;
using CJanusFilterPtr = std::shared_ptr<CJanusFilter>;

// The grid manager: drives one grid of one window (its record source, connection, refresh, filter
// row, editing, sums, layouts, the shared context menu) and reports to its owner through signals.
// Members are defined in files by concern (CJanus*.cpp). Signals with reference arguments must be
// connected directly.
class CJanus : public QObject {
    Q_OBJECT
public:
    explicit CJanus(QObject* parent = nullptr);
    ~CJanus() override;

    // ---- public variables, in declaration order ----
    QString WorkSpaceName;
    FilterControls colFilterControls;
    QString SourceTable;
    QString DataField;
    QString BoundText;
    bool AutoPrimary = false;
    bool UnBoundMode = false;
    vb::Collection<QVariant> Columns;
    vb::Collection<CRowPtr> Rows;
    bool AllowAddNew = false;
    bool AllowDelete = false;
    bool AllowEdit = false;
    bool AllowCustomize = true;
    bool ToolbarWithXForm = false;
    bool ReadOnly = false;
    bool ExecuteSQL = false;
    QString NewCaption;
    bool NotHoldFields = false;
    bool CancelOK = false;
    bool SecondGridOnTab = false;
    bool UnionRecordSource = false;
    bool DoNotRefresh = false;
    bool DoNotCancelTab = false;
    bool AutoHResize = false;
    bool AutoVResize = false;
    qint32 DefaultForeColor = 0;
    qint32 PrintForeColor = 0;
    QFont DefaultFont;
    std::optional<QFont> PrintFont;
    bool JanusAutoDefaultLayout = true;
    qint16 MatchingType = 1;
    qint16 SelectDialog = 1;
    QString MenuItem1;
    QString MenuItem2;
    qint32 m_FilterMode = 0;
    CJanusFilterPtr CJanusFilter;
    bool bFiltersLoaded = false;
    CFields Fields;
    vb::Collection<std::shared_ptr<CJanusValueList>> colValueLists;
    QString SQLFilter;
    QString SumRecordSource;
    bool ErrorHandled = false;
    bool AllowEditRowColChange = true;
    QString NoDataCaption;
    bool NoDataVisible = true;
    QPointer<navigator::XForm> XForm;
    QPointer<QWidget> Form;

    // ---- public operations, in slot order ----
    void Init(gridex::GridEX* Grid, navigator::XForm* xForm = nullptr, const QString& DataField = QString(),
              bool AllowFilter = false, bool bUnbound = false, QToolBar* tlb = nullptr,
              forms::XTabStrip* xTab = nullptr, int xTabIndex = -1, bool ToolbarAllowAddNew = false,
              const QString& strNewCaption = QString(), bool ToolbarAllowEdit = false,
              const QString& strEditCaption = QString());
    void AddFilterComboItems(qint16 ColIndex, CJanusFilterControl& ctl);
    void LoadFilterControls();
    void ShowFilterControls(bool bShow = true);
    void PlaceFilterControls(qint16 Index = -1, qint32 NewColWidth = 0);
    void SetRelation(const QString& strForm, const QString& DataField);
    QVariant RecordSource() const { return m_Source.RecordSource; }
    void SetRecordSource(const QVariant& value);
    // A record source with values bound in order to its "?" placeholders (typed text kept out of the
    // statement); a record source set without them drops the values.
    void SetRecordSource(const QVariant& value, const QVariantList& params);
    const QVariantList& RecordSourceParams() const { return m_Source.Params; }
    void InitDB();
    void Refresh(bool RefreshTabs = true, bool UseDynaset = false, bool ForceUnselectedTab = false);
    QString MakeWhere();
    void MasterRefresh();
    void mnuFilters_Click();
    void Export(bool popuptest);
    void cmdDefault_Click();
    void ClearFilterControls();
    void m_Janus_KeyDown(qint16& KeyCode, qint16& Shift);
    gridex::GridEX* Grid() const;
    QVariant Value(const QString& strColumn) const;
    void SetValue(const QString& strColumn, const QVariant& value);
    void PrintGrid();
    QString GetXFieldsControl(const QString& Name);
    QString StaticRecordSource() const { return m_Source.StaticRecordSource; }
    void SetStaticRecordSource(const QString& value) { m_Source.StaticRecordSource = value; }
    void Command(const QString& Key, bool bFormClick = false, bool bFromKey = false);
    // The toolbar's button click: the command of the button's key, from the toolbar.
    void Toolbar_ButtonClick(QAction* Button);
    void SetToolbarMode(qint32 jMode);
    void DefaultLayout();
    QString GetDefaultLayout() const { return m_DesignLayout; }
    void EnableToolbar(bool bEnable);
    bool CheckUniqueColumn(const QVariant& col, const QVariant& Value);
    void FindPrimaryKey(dao::Recordset& rec);
    gridex::GridEXColumn* FindColumn(const QVariant& DataField) const;
    void AddSum(const QString& Key, QWidget* txt);
    void AddSumLabel(QWidget* txt);
    void PlaceSum(qint16 Index = -1, qint32 NewColWidth = 0);
    void CalculateSum();
    qint32 Mode() const { return m_State.m_Mode; }
    // ColumnList: field names in order of priority; a number selects a field by its position from 1.
    void Sort(bool Ascending, const QVariantList& ColumnList);
    void SetAutoResize(bool value);
    void AddValueList(const QString& ColumnName, const QString& BoundColumn, const QString& ListField,
                      const QString& RecordSource);
    void FillValueLists();
    qint32 FilterMode() const { return m_FilterMode; }
    void SetFilterMode(qint32 value);
    void Resize();
    dao::RecordsetPtr Recordset() const;
    // Always none: no list of this program has an ODBC recordset.
    dao::RecordsetPtr ODBCRecordset() const { return nullptr; }
    // Raises AfterLoadFilterControls (the event and the operation share one name in the design).
    void RaiseAfterLoadFilterControls(FilterControls& col);
    void SetToolTip(const QString& Key, const QString& Value);
    void UnboundRefresh(qint32 itemCount, bool addItems = false);
    void UnboundAddField(CRow& CurrentRow, const QVariant& v, const QString& colName);
    void UnboundRowsRemove();
    void UnboundInsertRow(const CRow& row, bool Refresh = false);
    // The same for a row its caller is done with: the row itself is appended, its fields not copied.
    void UnboundInsertRow(CRow&& row, bool Refresh = false);
    // In-memory rows kept while the list is edited, put back on cancel (the command dispatcher's).
    void BackupRows();
    void RestoreRows();
    // Open to the filter criteria only.
    void RaiseBeforeMakeWhere(QString& Column, QString& Value);
    void RaiseAfterMakeWhere(QString& Column, QString& strWhere);
    // Attaches a saved-filter combo box; no window of this program does.
    void AddFilterCombo(QComboBox* cbFilter);

    // ---- handlers that the owner or the controls reach ----
    void MasterData_Reposition();
    void tlbFilter_ButtonClick(QAction* Button);
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdFilter_Click();
    // Row opening: the grid's double click (a pick list chooses the row instead).
    void m_Janus_DblClick();
    void mnuAutoSize_Click();
    // The filter command (toolbar button "filter", Ctrl+F3): shows or hides the filter row.
    void FilterCommand(bool fromToolbarClick);
    // The owning window's unload: main navigation back, every control released, then Unload.
    void Form_Unload();
    void Form_Resize() { Resize(); }
    // Shows the main window's shared context menu for this list (the grid's right-button release).
    void m_Janus_MouseUp(int Button, int Shift, int X, int Y);

    // ---- context-menu item handlers: each acts only while this list owns the menu ----
    void mnuOpen_Click();
    void mnuNew_Click();
    void mnuDelete_Click();
    void mnuRefresh_Click();
    void mnuItem1_Click();
    void mnuItem2_Click();
    void mnuPrint_Click();
    void mnuColumns_Click();
    void mnuExport_Click();
    void mnuGridList_Click();
    void mnuGridCards_Click();

    // ---- the grid's row notifications (CJanusEditing.cpp) ----
    void m_Janus_BeforeDelete(bool& Cancel);
    void m_Janus_AfterDelete();
    void m_Janus_Error(int DataError, int& Response);
    void m_Janus_BeforeUpdate(bool& Cancel);
    void m_Janus_MouseDown(int Button, int Shift, int X, int Y);
    void m_Janus_RowColChange(int LastRow, int LastCol);
    void m_Janus_RowDisplay(gridex::GridEXRowData& RowBuffer);
    void m_Janus_RowHeightChange(int NewRowHeight, bool& Cancel);

    // Shows a popup menu and returns when it closed; tests replace it to choose an item.
    static std::function<void(QMenu&)>& PopupMenu();

    // ---- state the other halves share (grouped) ----
    struct Bindings {
        QPointer<navigator::XForm> XForm;
        QPointer<navigator::XNavigator> XNavi;
        QPointer<forms::XTabStrip> xTab;
        QPointer<QToolBar> Toolbar;
        QPointer<gridex::GridEX> m_Janus;
        QPointer<navigator::Data> MasterData;
        QPointer<QPushButton> cmdDefault;
        QPointer<QToolBar> tlbFilter;
        QPointer<QPushButton> cmdOK;
        QPointer<QPushButton> cmdCancel;
        QPointer<QWidget> Form;
        QPointer<QWidget> JanusContainer;
        QPointer<QWidget> JanusFormContainer;
    };
    // The thirteen items of the main window's context menu, in the order they are released.
    struct MenuItems {
        QPointer<QAction> mnuPrint, mnuColumns, mnuFilters, mnuGridList, mnuGridCards, mnuOpen, mnuNew,
            mnuDelete, mnuItem1, mnuItem2, mnuExport, mnuAutoSize, mnuRefresh;
    };
    struct Source {
        QString RecordSource;
        QString StaticRecordSource;
        QString m_KeyColumn;
        bool m_KeyFound = false;
        QString m_RelationForm;
        QString m_RelationKey;
        QVariantList Params;
    };
    struct State {
        qint32 m_Mode = 0;
        bool m_Initializing = false;
        bool m_DefaultLayoutLoaded = false;
        bool m_InsideXJanus = false;
        bool m_AllowFilter = false;
        int m_TabIndex = -1;
        bool m_ToolbarAllowAddNew = false;
        bool m_ToolbarAllowEdit = false;
        // True while this instance has the shared context menu open or runs a command from it.
        bool m_PopupOpen = false;
        bool m_AutoSizing = false;
        bool m_Unloaded = false;
        // A record form was given to Init and is not yet released (it may be destroyed first).
        bool m_XFormBound = false;
        qint32 m_MouseDownRow = 0;
        bool m_RestoringRow = false;
        // The transaction level this list began on its workspace by "edit" or "new"; 0 when none.
        int m_OwnTransaction = 0;
        // The grid's layout before "new" switched to the design layout.
        QString m_LayoutBeforeNew;
        // While a default layout is applied the filter row waits, to be rebuilt once after it.
        bool m_LoadingLayout = false;
        bool m_ColumnsChangedWhileLoading = false;
        // While a refresh binds new rows the columns may scroll away and back: the filter row and
        // the sums are placed once, after it, and a filter box keeps the focus.
        bool m_Refreshing = false;
        bool m_ScrolledWhileRefreshing = false;
        // A gone row was just told about: the same key, reaching the choice a second time, does not
        // choose the row that took its place.
        bool m_GoneJustTold = false;
    };

    const Bindings& Bound() const { return m_Bound; }
    const MenuItems& ContextItems() const { return m_Menu; }
    const State& States() const { return m_State; }
    dao::WorkspacePtr Workspace() const { return m_Workspace; }
    dao::DatabasePtr Database() const { return m_Database; }
    QString KeyColumn() const { return m_Source.m_KeyColumn; }
    // The window's name, ".", the grid's name: the key of its saved views, filters and default layout.
    QString GridKey() const;
    const vb::Collection<CValuePtr>& ToolTips() const { return m_ToolTips; }
    const vb::Collection<CValuePtr>& RowHeights() const { return m_RowHeights; }
    const vb::Collection<CJanusSumPtr>& Sums() const { return m_Sums; }
    QLabel* NoDataBox() const;
    // The toolbar button with that key, nullptr when none.
    QAction* ToolbarButton(const QString& key) const;

Q_SIGNALS:
    // ---- events, in declaration order ----
    void AfterLoadFilterControls(FilterControls& colFilterControls);
    void BeforeUnloadDialog(bool& Cancel);
    void AfterRefresh();
    void PrintHeader(QString& strHeader);
    void PrintFilter(QString& strFilter);
    void BeforeOpenForm(bool& Cancel);
    void BeforeDelete(bool& Cancel, bool& Response);
    void NewClick();
    void MenuItem1Click();
    void MenuItem2Click();
    void AfterUpdate();
    void AfterDelete();
    void BeforeModeCahnged(qint32& jMode);
    void AfterModeChanged(qint32& jMode);
    void BeforeRefresh(bool& Cancel);
    void BeforeNew(bool& Cancel);
    void BeforeEdit(bool& Cancel);
    void BeforeUpdate(bool& Cancel);
    void BeforePopup(bool& Cancel);
    void Unload();
    void AfterFilterModeChanged();
    void AfterCustomizeColumns();
    void BeforeMakeWhere(QString& Column, QString& Value);
    void AfterMakeWhere(QString& Column, QString& strWhere);
    void BeforeCalculateSum(qint16& Index, double& sum);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class CJanusRefreshRun;
    friend class FilterRowKeys;

    void AddToolTip(const QString& Key, const QString& Value);
    void EnableMainNavigation(bool flag);
    void FreePanelsOfMode();
    void LoadDefaultLayout();
    void PlaceNoDataCaption();
    void ContainerResize();
    void BindContextMenu();
    void ConnectColumnNotifications();
    void ContextItemClicked(QAction* item);
    void CreateNoDataBox();
    bool HasRows() const;
    bool BrowseMode() const;
    QString GridName() const;
    // The condition of the saved filter chosen in the attached combo box (filter mode 0).
    QString SavedFilterWhere();
    void m_Janus_UnboundReadData(int rowIndex, const QByteArray& bookmark, gridex::GridEXRowValues& values);
    // In-memory rows and sums: the grid's notifications they follow (CJanusMemoryRows.cpp, CJanusSums.cpp).
    void BindMemoryRowsAndSums(gridex::GridEX* Grid);
    void ServeUnboundRow(int rowIndex, gridex::GridEXRowValues& values);
    void StoreUnboundRow(int rowIndex, const QByteArray& bookmark, gridex::GridEXRowValues& values);
    void CheckUnboundCell(int rowIndex, int colIndex, const QVariant& oldValue, bool& Cancel);
    void m_Janus_UnboundAddNew(const QByteArray& newBookmark, gridex::GridEXRowValues& values);
    void m_Janus_UnboundDelete(int rowIndex, const QByteArray& bookmark);
    void m_Janus_ColResize(int colIndex, int newWidth, bool& cancel);
    void m_Janus_AfterUpdate();
    void ColumnsPlaced(bool columnSetChanged);
    QString WindowName() const;
    static bool CopyRows(const vb::Collection<CRowPtr>& Source, vb::Collection<CRowPtr>& Target);
    void Connect(QMetaObject::Connection connection) { m_Connections.append(connection); }
    // Editing (CJanusEditing.cpp, CJanusCommands.cpp).
    void ConnectRowEvents(gridex::GridEX* grid);
    void ShowDataError(int DataError, int* Response);
    void ExecuteRowStatement();
    void CheckRowUnchanged(const QString& table, const QString& where);
    QString SqlLiteral(int colIndex) const;
    bool BeginEdit(qint32 jMode);
    // The current row's record is still stored (CJanusStoredRow.cpp): false when another workstation
    // deleted it since the list read it; the person has then been told, and the list, read again,
    // stands on the row that followed.
    bool CurrentRowStored();
    bool CurrentRowFoundStored() const;
    void CommandOk();
    void CommandCancel();
    void CommandDelete();
    void DeleteCurrentRow();
    void CommandFilter(bool bFormClick, bool bFromKey);
    void RestoreLayoutAfterNew();
    void EndOwnTransaction(bool commit);
    bool PickDialogCase() const;
    // Keys and the context menu (CJanusKeys.cpp, CJanusMenu.cpp).
    bool IsToolbarButtonActive(const QString& Key) const;
    bool InPickDialog() const;
    void HandleKey(qint16& KeyCode, qint16 Shift);
    void RestoreEditColumn(int column);
    void PrepareContextMenu(bool browsing);
    void RunAsMenuOwner(const std::function<void()>& handler);
    // Modes (CJanusModes.cpp): the browse and edit columns of the toolbar table, and the answers to
    // the record form, its navigator and the tab strip.
    void ApplyBrowseMode();
    void ApplyEditMode(qint32 jMode);
    void ApplyToSurroundings(bool browse);
    void ConnectRecordForm();
    void XForm_AfterModeChanged(int Mode);
    void XForm_BeforeModeChanged(int NewMode);
    void XForm_AfterFind();
    void XForm_BeforeEditCancel();
    void XForm_BeforeUpdate(bool& Cancel);
    void XNavi_BeforeShowForm();
    void xTab_BeforeClick(bool& Cancel);
    // The window that holds a widget: the top-level window, or the widget an MDI sub-window frames.
    static QWidget* OwnerWindow(QWidget* widget);
    static bool IsMdiChild(QWidget* window);

    Bindings m_Bound;
    MenuItems m_Menu;
    Source m_Source;
    State m_State;
    dao::WorkspacePtr m_Workspace;
    dao::DatabasePtr m_Database;
    vb::Collection<CValuePtr> m_ToolTips;
    vb::Collection<CJanusSumPtr> m_Sums;
    vb::Collection<CValuePtr> m_RowHeights;
    QPointer<QWidget> m_SumLabel;
    QPointer<QLabel> m_NoDataBox;
    QPointer<QWidget> m_Host;
    QString m_DesignLayout;
    QList<QMetaObject::Connection> m_Connections;
    // A deep copy of the in-memory rows taken when edit or new mode begins.
    struct RowBackup {
        vb::Collection<CRowPtr> Rows;
        bool Failed = false;
    };
    RowBackup m_Backup;
};
