#pragma once

#include <QVariant>
#include <QWidget>
#include <array>
#include <memory>

class CJanus;
class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolBar;

namespace gridex {
class GridEX;
}
namespace navigator {
class XForm;
}
namespace modActions {
enum class Change;
}

// The deposit list (an MDI child): the contracts not yet released, or all, with the commands for a
// new contract, a new one from the selected, editing, the release and deleting. In warehouse mode
// only the storage place of the selected contract can be changed.
class frmLista : public QWidget {
    Q_OBJECT
public:
    explicit frmLista(QWidget* parent = nullptr);
    ~frmLista() override;

    // Warehouse mode: only the storage place of the selected deposit may be changed.
    bool OgraniczoneUprawnienia = false;
    // The mode the list's commands run in now: warehouse mode when set so, and for an employee whom
    // the dispatcher would give the list only in warehouse mode (the rights gate).
    bool WarehouseMode() const;

    // The window's grid manager (created by Form_Load).
    CJanus* Janus() const { return Janus_.get(); }

    QLabel* Label1 = nullptr;
    std::array<QRadioButton*, 2> optWydane{};
    QToolBar* tlbJanus = nullptr;
    gridex::GridEX* jgLista = nullptr;
    std::array<QLineEdit*, 3> txtSuma{};
    navigator::XForm* xfrmNull = nullptr;
    QPushButton* cmdOdbior = nullptr;

    void Form_Load();
    void Form_Resize();
    void Form_KeyDown(int KeyCode, int Shift);
    void Form_KeyUp(int KeyCode, int Shift);
    void optWydane_Click(int Index);
    void tlbJanus_ButtonClick(QAction* Button);
    void jgLista_DblClick();
    void xfrmNull_FormLoad();
    void cmdOdbior_Click();

    // The grid manager's events.
    void Janus_BeforeNew(bool& Cancel);
    void Janus_BeforeEdit(bool& Cancel);
    void Janus_BeforeDelete(bool& Cancel, bool& Response);
    void Janus_PrintHeader(QString& strHeader);
    void Janus_PrintFilter(QString& strFilter);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // Key preview for F4 in warehouse mode, which the navigator would otherwise take as "close".
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildLayout();
    void NewContract();
    void NewFromOld();
    void StoragePlace();
    // The selected contract's merwast_id; Null without a row or on a group row.
    QVariant SelectedId() const;
    // The contract is still stored: another workstation may have deleted it since the list was read.
    // When it has, the person is told and the list is read again.
    bool StillStored(const QVariant& id);
    void RefreshList();
    void CloseWindow();
    // The rights gate at the moment a command runs: the normal mode's commands in normal mode only,
    // the storage place in warehouse mode only, each with the right it needs.
    bool MayRun(modActions::Change change) const;

    std::unique_ptr<CJanus> Janus_;
};
