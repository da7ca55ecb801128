#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <memory>

#include "grid/CJanus.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace gridex {
class GridEX;
}
namespace navigator {
class Data;
class DBCombo;
class XForm;
} // namespace navigator

// The stored-items list (an MDI child): single positions of all contracts, limited to one client's
// NIP and to sets not yet released; opening a row shows its whole contract. The list opens empty:
// the first search fills it.
class frmPrzedmioty : public QWidget {
    Q_OBJECT
public:
    explicit frmPrzedmioty(QWidget* parent = nullptr);
    ~frmPrzedmioty() override;

    CJanus* Janus() const { return Janus_.get(); }

    QLabel* lblNip = nullptr;
    navigator::Data* datNipy = nullptr;
    navigator::DBCombo* dbNip = nullptr;
    QPushButton* cmdNipDel = nullptr;
    // 0 "Wszystkie", 1 "Tylko niewydane".
    std::array<QRadioButton*, 2> optWydane{};
    QPushButton* cmdSzukaj = nullptr;
    QPushButton* cmdDrukuj = nullptr;
    QPushButton* cmdExport = nullptr;
    gridex::GridEX* jgLista = nullptr;
    // 0 the grey bar under the grid, 1 the sum box of "ilość" on it.
    std::array<QLineEdit*, 2> txtSuma{};
    navigator::XForm* xfrmNull = nullptr;

    void Form_Load();
    void Form_Resize();
    void Form_KeyDown(int KeyCode, int Shift);
    void cmdSzukaj_Click();
    void cmdNipDel_Click();
    void cmdDrukuj_Click();
    void cmdExport_Click();
    void dbNip_KeyUp(int KeyCode, int Shift);
    void jgLista_DblClick();

    // The grid manager's events.
    void Janus_AfterLoadFilterControls(FilterControls& colFilterControls);
    void Janus_BeforeEdit(bool& Cancel);
    void Janus_PrintHeader(QString& strHeader);
    void Janus_PrintFilter(QString& strFilter);
    void Janus_BeforeOpenForm(bool& Cancel);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildLayout();
    void RefreshList();

    std::unique_ptr<CJanus> Janus_;
};
