#pragma once

#include <QtGlobal>

// The logged-on employee and the rights that employee holds, kept for the whole run.
namespace modUprawnienia {

// The rights by number, as the kinds of right in TYPY_PRAW.
enum Right : qint32 { RightAdministracja = 1, RightObsluga = 2, RightUsuwanie = 3, RightMagazyn = 4 };

// pracownik_id of the logged-on employee; 0 until a log-on succeeds.
extern qint32 CurrentPracownikId;

// Replaces the rights with those of the employee, read from the program-wide database
// (MainModule::dbMain), and returns true. When they cannot be read: "Błąd wczytywania uprawnień !"
// with the error, and the program ends.
bool LoadRights(qint32 pracownikId);

// True when the logged-on employee holds the right; false before any log-on. Never fails.
bool HasRight(qint32 typPrawaId);

// Forgets the employee and the rights (tests).
void Reset();

} // namespace modUprawnienia
