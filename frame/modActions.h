#pragma once

#include "frame/modActionsWindowRef.h"

#include <QString>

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
