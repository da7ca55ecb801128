#pragma once

#include "dialogs/RecordDialog.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

class CDateField;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace forms {
class DatePicker;
}
namespace navigator {
class Data;
class DBCombo;
class XForm;
} // namespace navigator

// The record dialog of one appointment: opened on an appointment in browse mode or on a free slot
// in new mode with its station, date and start filled in.
class dlgTermin : public RecordDialog {
    Q_OBJECT
public:
    explicit dlgTermin(QWidget* parent = nullptr);
    ~dlgTermin() override;

    // Set by the caller before ShowDialog, for a new appointment.
    qint32 pre_stanowisko_id = 0;
    QDateTime pre_data;
    QDateTime pre_godzina;
    // The client whose open merwasts the merwast pick offers; the merwast picked here (0: none).
    qint32 klient_id = 0;
    qint32 merwast_id = 0;
    QString klient_Name;
    QString merwast_Name;

    navigator::Data* datTerminy;
    navigator::Data* datStanowiska;
    navigator::Data* datTakNie;
    navigator::XForm* xfrmDane;
    QLineEdit* txtData;
    forms::DatePicker* dpData;
    QTimeEdit* dtpTCzas; // property "null" true: no time
    // Not bound through the record form: a length that is no number must reach the save checks
    // with its own message; the dialog shows it and writes it.
    QLineEdit* txtDlugosc;
    navigator::DBCombo* dbcTStanowisko;
    QLineEdit* txtUwagi;
    navigator::DBCombo* dbcObsluzony;
    QLineEdit* txtKlient;
    QPushButton* cmdKlienci;
    QLineEdit* txtMerwast;
    QPushButton* cmdMerwast;
    QLineEdit* txtKlientID;
    QLineEdit* txtMerwastId;
    QPushButton* cmdObsluzony;
    QPushButton* cmdClose;

    void ShowDialog(int& Mode, const QString& masterIdName, int masterID, const QString& IdName, int Id,
                    const QString& Caption, bool ReadOnly);

    void xfrmDane_AfterNew();
    void xfrmDane_BeforeUpdate(bool& Cancel);
    void xfrmDane_LockControl(QWidget* control, bool locked);
    void xfrmDane_AfterModeChanged(int mode);
    void datTerminy_Reposition();
    void cmdKlienci_Click();
    void cmdMerwast_Click();
    void cmdObsluzony_Click();
    void cmdClose_Click();

    // The pick list: the chosen row's columns by lower-case name, none when nothing was chosen.
    using PickList = std::function<std::optional<QVariantMap>(const QString& DictName, const QString& Query)>;
    // Replaces the pick list (tests); an empty function restores the dictionary dialog.
    static void SetPickList(PickList pick);

protected:
    void Form_KeyDown(QWidget* control, const QKeyEvent& key) override;
    void Form_KeyUp(QWidget* control, const QKeyEvent& key) override;

private:
    void Form_Load();
    bool Served() const;
    std::optional<QVariantMap> Pick(const QString& DictName, const QString& Query);

    CDateField* dateField_;
};
