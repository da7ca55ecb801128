#pragma once

#include "dialogs/RecordDialog.h"

#include <memory>

class CJanus;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace gridex {
class GridEX;
}
namespace navigator {
class Data;
class DBCombo;
class XForm;
} // namespace navigator

// The release dialog of one contract: who collected the stored set, when, from which employee,
// with remarks. The contract's intake data and items are shown for reference and cannot be
// changed. Its caller reads bPrzyjecie after it has closed: set only by the re-intake command.
class dlgItem2 : public RecordDialog {
    Q_OBJECT
public:
    explicit dlgItem2(QWidget* parent = nullptr);
    ~dlgItem2() override;

    // Set when the dialog closed with "Zamknij i przyjmij (przekładka) (F6)".
    bool bPrzyjecie = false;

    navigator::Data* datItem;
    navigator::Data* datPracownicy;
    navigator::XForm* xfrmDane;
    // "Dane przedmiotu", disabled as a whole.
    QGroupBox* fraDane;
    QLineEdit* txtNumer;
    QDateEdit* dpData;
    QLineEdit* txtCena;
    QLineEdit* txtKlient;
    QLineEdit* txtModel;
    QLineEdit* txtSamRejestracja;
    gridex::GridEX* jgPozycje;
    QDateEdit* dtpPData;
    QPlainTextEdit* txtPUwagi;
    QLineEdit* txtPKlient;
    QLineEdit* Text1;
    // "Oddanie", the part that is edited.
    QGroupBox* fraOddanie;
    QWidget* picDataO;
    QDateEdit* dpDataO;
    QLabel* lblDataO;
    QPlainTextEdit* txtOUwagi;
    QListWidget* lstTypoweUwagi1;
    QPushButton* cmdUwagiAdd;
    QLineEdit* txtOKlient;
    navigator::DBCombo* dbOPracownik;
    QPushButton* cmdWydruk;
    QPushButton* cmdClose;
    QPushButton* cmdClose2;

    CJanus* JanusPozycje() const { return JanusPozycje_.get(); }

    // Opens the dialog on one contract; neither a finished edit nor Esc closes it.
    void ShowDialog(int Mode, const QString& masterIdName, int masterID, const QString& IdName, int Id,
                    const QString& Caption, bool ReadOnly);

    void xfrmDane_FormLoad();
    void datItem_Reposition();
    void xfrmDane_AfterEdit();
    void xfrmDane_AfterModeChanged(int mode);
    void xfrmDane_LockControl(QWidget* control, bool locked);
    void xfrmDane_AfterUpdate();
    void xfrmDane_BeforeDel(bool& Cancel, bool& Ask);
    void cmdUwagiAdd_Click();
    void cmdWydruk_Click();
    void cmdClose_Click();
    void cmdClose2_Click();
    void JanusPozycje_BeforeUnloadDialog(bool& Cancel);

protected:
    void Form_KeyDown(QWidget* control, const QKeyEvent& key) override;
    void Form_KeyUp(QWidget* control, const QKeyEvent& key) override;

private:
    void BuildDataFrame();
    void BuildReleaseFrame();
    void BindFields();
    void Form_Load();
    void ShowReleaseDate();

    std::unique_ptr<CJanus> JanusPozycje_;
};
