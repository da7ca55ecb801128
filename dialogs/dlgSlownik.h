#pragma once

#include "dialogs/CCol.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/PreviewedKeys.h"
#include "platform/vb/Collection.h"

#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>

class CJanus;
class QLabel;
class QPushButton;
class QToolBar;
namespace dao {
class Field;
}
namespace gridex {
class GridEX;
}
namespace navigator {
class Data;
class DBCombo;
} // namespace navigator

// The dictionary dialog: with an empty Query the editor of the dictionaries listed in SLOWNIKI,
// otherwise the pick list of Query's rows. A caller sets the public variables, shows a fresh
// instance modally and reads the choice from JanusSlowniki->BoundText ("-1": none) and
// JanusSlowniki->Columns (keyed by field name, without regard to case).
class dlgSlownik : public QDialog {
    Q_OBJECT
public:
    explicit dlgSlownik(QWidget* parent = nullptr);
    ~dlgSlownik() override;

    // ---- public variables, in declaration order ----
    QString DictName;
    QString Query;
    bool AllowFilter = true;
    qint32 RetId = -1;
    QString RetColValue;
    QString RetColName;
    bool bFirst = false;
    bool FilterOn = false;
    bool Autosize = false;
    bool SearchExt = false;
    bool EditOneRow = false;
    bool SelectDialog = false;
    bool CRUDDisabled = false;
    std::unique_ptr<CJanus> JanusSlowniki;

    // ---- controls ----
    QLabel* Picture1;
    QLabel* lblTytul;
    navigator::DBCombo* dbLista;
    navigator::Data* datSlowniki;
    QToolBar* tlbSlowniki;
    gridex::GridEX* jgSlowniki;
    QPushButton* cmdCancel;
    QPushButton* cmdSelect;
    // The drop-down grids of the lookup columns; element 0 is the hidden template.
    QList<QPointer<gridex::GridEX>> jgColumn;

    // ---- public functions ----
    bool IsControlInArray(const QList<QPointer<gridex::GridEX>>& array, qint32 Index) const;
    bool IsPrimaryKey(const dao::Field& field);

    // ---- handlers ----
    void Form_Initialize();
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Form_KeyDown(qint16 KeyCode, qint16 Shift);
    void Form_KeyUp(qint16 KeyCode, qint16 Shift);
    void cmdSelect_Click();
    void cmdCancel_Click();
    void dbLista_Change();
    void jgSlowniki_DblClick();
    void jgSlowniki_RowChanged(int LastRow, int LastCol);
    void jgSlowniki_ColResize(int ColIndex, int NewColWidth, bool& Cancel);
    void jgSlowniki_DropList(int ColIndex);
    void jgSlowniki_NotInList(int ColIndex, const QString& Text, bool& Refuse);
    void JanusSlowniki_AfterRefresh();
    void JanusSlowniki_AfterFilterModeChanged();
    void JanusSlowniki_BeforeMakeWhere(QString& Column, QString& Value);
    void JanusSlowniki_AfterMakeWhere(QString& Column, QString& strWhere);
    void JanusSlowniki_BeforeModeCahnged(qint32& jMode);
    void JanusSlowniki_AfterModeChanged(qint32& jMode);
    void JanusSlowniki_BeforeUnloadDialog(bool& Cancel);

    void SetupColumns();
    void SetupDictionary();

    // The lookup columns of the shown dictionary, keyed by the key of their data column.
    const vb::Collection<std::shared_ptr<CCol>>& LookupColumns() const { return colLookupColumns; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The SLOWNIKI row of the chosen dictionary, on datSlowniki's database; throws when none.
    dao::RecordsetPtr DictionaryRow() const;
    void ConnectJanusEvents();
    void PlaceFilterRowAfterSetup();
    // Every visible column as wide as its texts, heading and cells; where they need more than the
    // grid has, the widest share what is left, none narrower than 3000 twips (the list then scrolls).
    void FitColumnsToTexts();
    void GridTakesTheKeys();
    // Step 6 of SetupDictionary: the lookup columns from SLOWNIKI_RELACJE.
    void BuildLookupColumns(const QVariant& slownikId);
    gridex::GridEX* LoadDropDown(int index);
    std::shared_ptr<CCol> LookupOf(int ColIndex) const;

    bool bAllowEdit = false;
    bool bAllowAddNew = false;
    bool bAllowDelete = false;
    bool bFirstActivation = false;
    bool bRowRevert = false;
    QString strSearchWhere;
    vb::Collection<std::shared_ptr<CCol>> colLookupColumns;
    bool loaded_ = false;
    // The key events previewed: each counts once, and a release whose press the grid took does nothing.
    forms::PreviewedKeys keys_;
};
