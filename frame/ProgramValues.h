#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "platform/vb/Collection.h"

#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QPointer>
#include <QString>

class XMDIForm;

namespace navigator {
class XForm;
}

// Program-wide values of the frame: set by start-up, read by every subsystem.
namespace MainModule {

// The program's own version.
struct ProgramVersion {
    int Major = 1;
    int Minor = 46;
    int Revision = 0;
};
extern ProgramVersion App;
// "Wersja 1.46" (the minor part with at least two digits).
QString VersionText(const ProgramVersion& version);
// "Wersja 1.46.0" (the revision in plain decimal).
QString VersionTextWithRevision(const ProgramVersion& version);

extern QDate dtStart;
extern short DefMatchingType;
extern short DefSelectDialog;
extern short DatabaseKind;
extern QString strDBUser;
// Kept in memory only; never shown, logged or written.
extern QString strDBPassword;
extern int JanusUserId;
extern bool DefJanusAutoDefaultLayout;
extern QString strDefaultViewsName;
// Layout strings of the grids' default views, keyed by grid key; filled as grids look their default
// up, replaced by the columns-and-views dialog, never emptied during the run.
extern vb::Collection<QString> colDefaultLayouts;
extern QString strDBPath;
// The print font and colour of every grid shown in its design layout.
extern QFont DefaultPrintFont;
extern qint32 DefaultPrintForeColor;
// The grid manager's step at Init: Arial 8 and black while the font has no name yet.
void SetDefaultPrintLook();
extern QPointer<XMDIForm> MDIMain;
// True while closing the main window must not ask the exit question.
extern bool bExitNoPrompt;

// The main navigator's database and workspace (they belong to the navigator).
extern dao::DatabasePtr dbMain;
extern dao::WorkspacePtr wsMain;

// Company settings from the FIRMA row.
extern double FirmaCenaStandardowa;
extern QString FirmaDomyslnyPracownik;
extern QString FirmaSzablonNumerowania;
extern QString FirmaSzablonNumerowaniaK;
extern short FirmaDefEtykieta;
extern short FirmaDefWydrukDrukarka;
extern short FirmaDefKopiaUmowy;
extern QDateTime FirmaGodzOd;
extern QDateTime FirmaGodzDo;
extern short FirmaWizytaDlugosc;

// The zero date of a date value never set: 30.12.1899 00:00.
QDateTime ZeroDate();

// Loads the company settings from the first row of FIRMA, in column order. A Null in an optional
// column gives 0 or empty text; a Null in godz_od, godz_do or wizyta_dlugosc, or a number outside
// the 16-bit range, throws, and the values after it keep what they held.
void LoadCompanySettings(dao::Database& database);

// The captions of the record form's fields whose column has a unique index of its own, joined by
// ","; the count is the result. A field whose table or indexes cannot be read adds nothing.
short UniqueFieldCaptions(navigator::XForm& form, QString& captions);

// Opens merwast.pdf from the program folder with its associated program; when that fails, a
// message names the file.
void ShowHelp();

// Every value back to its state before start-up (tests).
void ResetProgramValues();

} // namespace MainModule
