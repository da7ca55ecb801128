#pragma once

#include "frame/modActionsWindowRef.h"

#include <QString>

class QWidget;
class frmFirma;
class frmKlient;
class frmLista;
class frmMain;
class frmPracownik;
class frmPrzedmioty;
class frmTerminy;

namespace navigator {
class XNavigator;
}

// The action dispatcher: every command that opens a part of the program names an action here.
namespace modActions {

// The main window's navigator, which shows the child windows (set by the main window).
void SetMainNavigator(navigator::XNavigator* navi);
navigator::XNavigator* MainNavigator();

// The index routines of the menus "Merwasty", "Administracja" and "Magazyn" (items from 1).
void MerwastyMenu(int index);
void AdministracjaMenu(int index);
void MagazynMenu(int index);

// Runs an action ("klienci", "terminy", "lista", "przedmioty", "raporty", "firma", "pracownicy",
// "slowniki", "import", "skarbol", "magazyn"; letter case counts). The logged-on employee must hold
// the action's right; otherwise, and for any other name, nothing happens. Errors pass to the caller.
void DoAction(const QString& action);
// The right an action needs: 1 administration, 2 deposits, 4 warehouse; 0 for no action.
int RequiredRight(const QString& action);

// The rights gate. Every way a child window opens goes through it: the dispatcher's actions, the
// main navigator's showing of a window (its window menu, the related windows, the switching to the
// next or previous window, a list's "open") and the windows the main window hands out by name. So
// does every command that changes data, at the moment it runs, whatever window it runs in.

// How the logged-on employee may have a window, as the dispatcher would open it for them.
enum class Access { None, Full, Warehouse };
// The window by its name (letter case ignored): the start page always; the deposit list in full
// with right 2, in warehouse mode with right 4 without right 2; clients, calendar and stored items
// with right 2; company settings and staff with right 1. A window the dispatcher does not open
// (a record dialog) is not the gate's: Full.
Access WindowAccess(const QString& name);
// A window the employee may open now (WindowAccess not None).
bool MayOpenWindow(const QString& name);
// A child window about to be shown: false refuses it, and nothing is shown. Otherwise the window
// is made ready as the dispatcher would for the employee: the deposit list goes into warehouse mode
// for one who holds right 4 and not right 2.
bool AdmitWindow(QWidget* form);

// What a command does to the data, and so the right it needs: adding, editing, a
// release or a new contract right 2; deleting right 3; the storage place alone right 4 (or 2).
enum class Change { Edit, Delete, StoragePlace };
// The employee may run such a command now in the window (none: a command of no window): the window
// is one the employee may have, and the right is held.
bool MayChange(const QWidget* window, Change change);
// The same for a record form's command ("new", "edit" and "del" change data; any other may run).
bool MayRunCommand(const QWidget* window, const QString& command);

// The navigator reports a child window unloaded: its program-wide reference is emptied (the
// calendar's reference stays).
void UnloadForm(const QString& name);

// The program-wide window references.
WindowRef<frmMain>& frmMainRef();
WindowRef<frmFirma>& frmFirmaRef();
WindowRef<frmPracownik>& frmPracownikRef();
WindowRef<frmKlient>& frmKlientRef();
WindowRef<frmLista>& frmListaRef();
WindowRef<frmPrzedmioty>& frmPrzedmiotyRef();
WindowRef<frmTerminy>& frmTerminyRef();

} // namespace modActions
