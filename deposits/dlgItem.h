#pragma once

#include "dialogs/RecordDialog.h"
#include "frame/WriteTransaction.h"

#include <QString>
#include <QVariant>
#include <memory>

class CJanus;
class QAction;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolBar;

namespace gridex {
class GridEX;
}
namespace navigator {
class Data;
class DBCombo;
class XForm;
} // namespace navigator

// "Poprawianie danych przyjęcia": the intake data of one existing contract with its stored items.
// It never adds a contract and stays open after a save or a cancel; Esc never closes it.
class dlgItem : public RecordDialog {
    Q_OBJECT
public:
    explicit dlgItem(QWidget* parent = nullptr);
    ~dlgItem() override;

    navigator::Data* datItem;
    navigator::Data* datModele;
    navigator::Data* datPracownicy;
    navigator::XForm* xfrmDane;
    QLineEdit* txtNumer;
    QLineEdit* txtCena;
    navigator::DBCombo* dbModel;
    QLineEdit* txtSamRejestracja;
    QPlainTextEdit* txtPUwagi;
    QLineEdit* txtPKlient;
    navigator::DBCombo* dbPPracownik;
    // Bound to datItem outside the record form's field list; the dialog shows and writes them.
    QDateEdit* dpDataW;
    QDateEdit* dpDataP;
    QLineEdit* txtMiejsceP;
    // The borderless panels holding the date pickers and their labels.
    QWidget* panDataW;
    QWidget* panDataP;
    QLineEdit* txtKlient;
    QPushButton* cmdKlient;
    QPushButton* cmdModel;
    QPushButton* cmdPliki;
    QPushButton* cmdWydruk;
    QPushButton* cmdWydrukEt;
    QPushButton* cmdClose;
    gridex::GridEX* jgPozycje;
    QToolBar* tlbJanus;
    // "Dodaj pozycje (Ctrl + F7)" on the positions toolbar.
    QAction* cmdPozycje;

    CJanus* JanusPozycje() const { return JanusPozycje_.get(); }

    void ShowDialog(int& Mode, const QString& masterIdName, int masterID, const QString& IdName = QString(),
                    int Id = 0, const QString& Caption = QString(), bool ReadOnly = false);

    void xfrmDane_FormLoad();
    void datItem_Reposition();
    void xfrmDane_AfterModeChanged(int mode);
    void xfrmDane_LockControl(QWidget* control, bool locked);
    void xfrmDane_BeforeUpdate(bool& Cancel);
    void xfrmDane_BeforeWrite(bool& Cancel);
    void xfrmDane_BeforeDel(bool& Cancel, bool& Ask);
    void cmdKlient_Click();
    void cmdModel_Click();
    void cmdPozycje_Click();
    void cmdWydruk_Click();
    void cmdWydrukEt_Click();
    void cmdPliki_Click();
    void cmdClose_Click();
    void JanusPozycje_BeforeNew(bool& Cancel);
    void JanusPozycje_BeforeDelete(bool& Cancel, bool& Response);
    void JanusPozycje_BeforeUnloadDialog(bool& Cancel);
    void JanusPozycje_BeforeUpdate(bool& Cancel);
    void tlbJanus_ButtonClick(QAction* Button);

protected:
    void Form_KeyDown(QWidget* control, const QKeyEvent& key) override;
    void Form_KeyUp(QWidget* control, const QKeyEvent& key) override;

private:
    void BuildControls();
    void Form_Load();
    // The current contract's id; Null without a current record.
    QVariant CurrentId() const;
    // The current contract's id where a command starts work on it; Null without a current record, and
    // when another workstation deleted it: the record form has then said so and the dialog closes, as
    // on any record gone.
    QVariant StoredContractId();
    // Shows the values of the controls bound outside the field list.
    void ShowBoundControls();
    void WriteBoundControls();

    std::unique_ptr<CJanus> JanusPozycje_;
    // From the number's check under the write lock until the record form has written the contract.
    WriteTransaction saving_;
    // The client chosen by the pick, written with the record (0: none).
    int pickedKlientId_ = 0;
    // F12 acts on its release only when it was pressed in browse mode: in edit mode it confirms.
    bool f12PressedInBrowse_ = false;
};
