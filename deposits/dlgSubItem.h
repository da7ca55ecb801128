#pragma once

#include "dialogs/RecordDialog.h"

#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace navigator {
class Data;
class XForm;
} // namespace navigator

// "Przechowywany przedmiot": one stored item added to a contract. The item type comes from the
// item-type pick list; the dialog closes by itself once the item is stored or cancelled.
class dlgSubItem : public RecordDialog {
    Q_OBJECT
public:
    explicit dlgSubItem(QWidget* parent = nullptr);
    ~dlgSubItem() override;

    navigator::Data* datSubItem;
    navigator::XForm* xfrmDane;
    QLineEdit* txtPrzedmiot;
    QPushButton* cmdPrzedmioty;
    QLineEdit* txtIlosc;
    QLineEdit* txtNumerPozycji;
    QLineEdit* txtStan;
    // Bound to the item outside the record form's field list; the dialog writes it.
    QLineEdit* txtRok;
    QPlainTextEdit* txtUwagi;
    QPushButton* cmdPozycjeAdd;

    void ShowDialog(int& Mode, const QString& masterIdName, int masterID, const QString& IdName = QString(),
                    int Id = 0, const QString& Caption = QString(), bool ReadOnly = false);

    void xfrmDane_AfterNew();
    void xfrmDane_BeforeUpdate(bool& Cancel);
    void cmdPrzedmioty_Click();
    void cmdPozycjeAdd_Click();

protected:
    void Form_KeyDown(QWidget* control, const QKeyEvent& key) override;
    void Form_KeyUp(QWidget* control, const QKeyEvent& key) override;

private:
    void BuildControls();
    void Form_Load();

    // The item type chosen by the pick, written with the item (0: none).
    int pickedTypId_ = 0;
};
