#pragma once

#include "SeasonFixture.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

class CJanus;
class QLineEdit;
class dlgExport;
class dlgSlownik;
class frmPracownik;
class frmTerminy;

namespace season {

// The staff the administrator adds and the season's client with the registration of the car.
extern const QString Magazynier, MagazynierPassword, Przyjmujacy, PrzyjmujacyPassword;
extern const QString Klient, Rejestracja;

// The season's deposit: " FROM MERWASTY WHERE" the newest contract of the season's client.
QString DepositWhere();

std::string Messages(const ScriptedUiSeam& ui);
// Types into a box as the employee does, Polish letters included.
void Type(QLineEdit* box, const QString& text);
// Ticks the box of a right in the staff window's list of rights.
void Tick(frmPracownik& form, int right);
// A list's filter box over the column of that key (letter case aside).
QLineEdit* FilterBox(CJanus& janus, gridex::GridEX& grid, const char* key);
QLineEdit* FilterBox(frmLista& list, const char* key);
// Types the criterion into the pick list's filter box and chooses the first row it leaves (F12).
void PickRow(dlgSlownik& picker, const char* key, const QString& criterion);
// Makes the calendar's row current whose remark and hour ("HH:mm") are these; false for none.
bool ChooseAppointment(frmTerminy& calendar, const QString& remark, const QString& hour);
// The values of one column over the list's record rows.
QStringList Column(gridex::GridEX& grid, const char* key);
// A value as the Polish settings write it: decimal comma, no thousands separators, 14.12.2026.
QString PolishText(const QVariant& value);
// The grid's visible columns in their display order, by index.
QList<int> VisibleColumns(gridex::GridEX& grid);
// Runs the list's export dialog with the choices made by `choose`, then its OK.
void Export(ScopedScriptedUi& ui, CJanus& janus, const std::function<void(dlgExport&)>& choose);
QString CellName(int column, int row);
// Every row of the tables the season wrote, as text, read by `rows`.
QStringList SeasonRows(const std::function<QStringList(const QString&)>& rows);

} // namespace season

// The season's steps that run again on another installation.
class Workshop : public Season {
protected:
    // The administrator, logged on, sets the company up and adds the two employees.
    void SetUpCompanyAndStaff();
    // "Przyjmujący", logged on, takes the season's client's winter set in through the list's wizard:
    // a new client numbered `clientNumber`, four items of the type by `producer` with a typical
    // remark, a car model added in its pick list, the contract numbered `contractNumber`; the
    // contract and the labels become PDF files.
    void TakeWinterSetIn(const QString& producer, const QString& clientNumber, const QString& contractNumber);
    // "Przyjmujący", logged on, opens the list and narrows it by the two criteria to the one
    // contract of `client` with `registration`; `listed` rows before.
    void FindDeposit(const QString& clientCriterion, const QString& registrationCriterion, const QString& client,
                     const QString& registration, int listed);
};
