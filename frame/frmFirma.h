#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace navigator {
class Data;
class DBCombo;
class XForm;
} // namespace navigator

// "Serwis - ustawienia": the single FIRMA row, edited through the record form XfrmFirma; a save
// reloads the program-wide company settings at once.
class frmFirma : public QWidget {
    Q_OBJECT
public:
    explicit frmFirma(QWidget* parent = nullptr);

    navigator::XForm* XfrmFirma() const { return XfrmFirma_; }

    void Form_Load();
    void Form_KeyDown(int KeyCode, int Shift);
    void txtSzablon_Change(QLineEdit* box);
    void cmdDel_Click();
    void XfrmFirma_LockControl(QWidget* control, bool locked);
    void XfrmFirma_AfterModeChanged(int mode);
    void XfrmFirma_AfterUpdate();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();

    navigator::Data* datFirma_ = nullptr;
    navigator::XForm* XfrmFirma_ = nullptr;
    navigator::DBCombo* dbDefEtykieta_ = nullptr;
    QPushButton* cmdDel_ = nullptr;
    QTimeEdit* dtpGodzOd_ = nullptr;
    QTimeEdit* dtpGodzDo_ = nullptr;
};
