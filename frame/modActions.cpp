/*
 * Turns named actions into opened windows, dialogs or an external program. The menu routines map a
 * 1-based item index to an action name. DoAction looks up the right that name needs and returns
 * silently unless the logged-on employee holds it. It then opens the target through the navigator
 * registered with SetMainNavigator, so that must be called before any window action, or
 * RequireNavigator throws. Windows come from the program-wide references: Open passes the object
 * to the navigator, and UnloadForm empties a reference when the navigator reports its window gone.
 */
#include "frame/modActions.h"

#include "dialogs/dlgImport.h"
#include "dialogs/dlgSlownik.h"
#include "frame/ErrorGuard.h"
#include "frame/MainModule.h"
#include "calendar/frmTerminy.h"
#include "deposits/frmKlient.h"
#include "deposits/frmLista.h"
#include "deposits/frmPrzedmioty.h"
#include "frame/frmFirma.h"
#include "frame/frmMain.h"
#include "frame/frmPracownik.h"
#include "frame/modUprawnienia.h"
#include "platform/forms/Ui.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"
#include "platform/registry/ProgramFolder.h"
#include "platform/reports/QZVReports.h"
#include "platform/vb/VbError.h"

#include <QHash>
#include <QPointer>

namespace modActions {

namespace {

// A QPointer reads as null once the navigator object is destroyed, so RequireNavigator then throws
// instead of using a dangling pointer.
QPointer<navigator::XNavigator>& Navigator() {
    static QPointer<navigator::XNavigator> navi;
    return navi;
}

navigator::XNavigator& RequireNavigator() {
    if (!Navigator())
        throw vb::VbError(91, QStringLiteral("modActions"), QStringLiteral("Brak okna głównego programu"));
    return *Navigator();
}

// Hands a window to the navigator, which shows it (again) as an MDI child.
template <typename T> void Open(WindowRef<T>& ref) {
    // Dereferencing the reference creates the window object if it is empty.
    QWidget* form = &*ref;
    RequireNavigator().ShowForm(form, QStringLiteral(""), true); // all the window's records
    // The reference is pointed at form again after showing. If form is not a T, qobject_cast
    // yields null and the reference is emptied.
    ref.Set(qobject_cast<T*>(form));
}

void StartArchiver() {
    // The data-source name goes as one argument, without a shell; the archiver works in the program folder.
    const QString folder = registry::ProgramDir();
    // The program path and the data-source name go as separate arguments, with the program folder
    // as the working directory. A false return, meaning the start failed, only shows a message.
    if (!forms::Ui().StartProcess(folder + QStringLiteral("/Skarbol"), {MainModule::strDSN}, folder))
        forms::MsgBox(QStringLiteral("Błąd wywołania programu Skarbolator"), forms::vbCritical);
}

// Any action missing from this table gets 0 from RequiredRight, which DoAction treats as no action
// at all. Several actions share one right, for example both "klienci" and "raporty" need
// RightObsluga.
const QHash<QString, int>& Rights() {
    static const QHash<QString, int> rights = {
        {QStringLiteral("klienci"), modUprawnienia::RightObsluga},
        {QStringLiteral("terminy"), modUprawnienia::RightObsluga},
        {QStringLiteral("lista"), modUprawnienia::RightObsluga},
        {QStringLiteral("przedmioty"), modUprawnienia::RightObsluga},
        {QStringLiteral("raporty"), modUprawnienia::RightObsluga},
        {QStringLiteral("firma"), modUprawnienia::RightAdministracja},
        {QStringLiteral("pracownicy"), modUprawnienia::RightAdministracja},
        {QStringLiteral("slowniki"), modUprawnienia::RightAdministracja},
        {QStringLiteral("import"), modUprawnienia::RightAdministracja},
        {QStringLiteral("skarbol"), modUprawnienia::RightAdministracja},
        {QStringLiteral("magazyn"), modUprawnienia::RightMagazyn},
    };
    return rights;
}

void MenuAction(const QStringList& actions, int index) {
    // The conversion to the zero-based list is guarded, so 0 or an index past the end, such as 6
    // in a five-item menu, does nothing.
    if (index >= 1 && index <= actions.size())
        DoAction(actions[index - 1]);
}

} // namespace

void SetMainNavigator(navigator::XNavigator* navi) { Navigator() = navi; }
navigator::XNavigator* MainNavigator() { return Navigator(); }

// The lookup is case-sensitive, so "Klienci" yields 0.
int RequiredRight(const QString& action) { return Rights().value(action, 0); }

void MerwastyMenu(int index) {
    // The names must stay in the menu's item order: index 1 is "klienci", index 5 is "raporty".
    MenuAction({QStringLiteral("klienci"), QStringLiteral("terminy"), QStringLiteral("lista"),
                QStringLiteral("przedmioty"), QStringLiteral("raporty")},
               index);
}

void AdministracjaMenu(int index) {
    MenuAction({QStringLiteral("firma"), QStringLiteral("pracownicy"), QStringLiteral("slowniki"),
                QStringLiteral("import"), QStringLiteral("skarbol")},
               index);
}

void MagazynMenu(int index) { MenuAction({QStringLiteral("magazyn")}, index); }

void DoAction(const QString& action) {
    // Hidden groups and menus are not the guard: each action checks the right it needs.
    const int right = RequiredRight(action);
    // An unknown name returns here before any right is checked.
    if (right == 0 || !modUprawnienia::HasRight(right))
        return;
    if (action == QLatin1String("klienci")) {
        Open(frmKlientRef());
    } else if (action == QLatin1String("terminy")) {
        Open(frmTerminyRef());
    } else if (action == QLatin1String("lista")) {
        Open(frmListaRef());
    } else if (action == QLatin1String("magazyn")) {
        // Opens the same deposit list as "lista", but sets the flag on the window object, creating
        // it if needed, before the navigator shows it.
        frmListaRef()->OgraniczoneUprawnienia = true;
        Open(frmListaRef());
    } else if (action == QLatin1String("przedmioty")) {
        Open(frmPrzedmiotyRef());
    } else if (action == QLatin1String("firma")) {
        Open(frmFirmaRef());
    } else if (action == QLatin1String("pracownicy")) {
        Open(frmPracownikRef());
    } else if (action == QLatin1String("raporty")) {
        // Reports run through the main window's component rather than opening a child window.
        frmMainRef()->QZVReports1().Report(true);
    } else if (action == QLatin1String("slowniki")) {
        dlgSlownik dialog;
        dialog.Query = QString();
        forms::Ui().ExecDialog(dialog);
    } else if (action == QLatin1String("import")) {
        dlgImport dialog;
        forms::Ui().ExecDialog(dialog);
    } else if (action == QLatin1String("skarbol")) {
        StartArchiver();
    }
}

// Names are matched case-sensitively. A name not listed, including the calendar, leaves its
// reference alone. Errors are reported here and not passed on to the navigator.
void UnloadForm(const QString& name) {
    OnErrorReport("modActions.UnloadForm", [&] {
        if (name == QLatin1String("frmFirma"))
            frmFirmaRef().Reset();
        else if (name == QLatin1String("frmKlient"))
            frmKlientRef().Reset();
        else if (name == QLatin1String("frmMain"))
            frmMainRef().Reset();
        else if (name == QLatin1String("frmLista"))
            frmListaRef().Reset();
        else if (name == QLatin1String("frmPrzedmioty"))
            frmPrzedmiotyRef().Reset();
        else if (name == QLatin1String("frmPracownik"))
            frmPracownikRef().Reset();
    });
}

} // namespace modActions
