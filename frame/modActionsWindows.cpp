/*
 * Defines each program-wide window reference as a function-local static with its own factory. The
 * static is built on the first call. The window object is created only when the reference is
 * dereferenced while empty, and again after it has been reset. The main window's factory needs the
 * navigator registered through SetMainNavigator and throws without it.
 */
#include "frame/modActions.h"

#include "calendar/frmTerminy.h"
#include "deposits/frmKlient.h"
#include "deposits/frmLista.h"
#include "deposits/frmPrzedmioty.h"
#include "frame/frmFirma.h"
#include "frame/frmMain.h"
#include "frame/frmPracownik.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"
#include "platform/vb/VbError.h"

// The program-wide window references: each window object is created when its reference is
// touched while empty.
namespace modActions {

WindowRef<frmMain>& frmMainRef() {
    // The factory runs every time the reference is touched while empty. After UnloadForm resets
    // it, a new frmMain is built with whatever navigator is registered at that moment.
    static WindowRef<frmMain> ref([] {
        navigator::XNavigator* navi = MainNavigator();
        if (!navi)
            throw vb::VbError(91, QStringLiteral("modActions"), QStringLiteral("Brak okna głównego programu"));
        return new frmMain(*navi);
    });
    return ref;
}

WindowRef<frmFirma>& frmFirmaRef() {
    // The window is created with no parent; the reference keeps it held through WindowRef::Set.
    static WindowRef<frmFirma> ref([] { return new frmFirma; });
    return ref;
}

WindowRef<frmPracownik>& frmPracownikRef() {
    static WindowRef<frmPracownik> ref([] { return new frmPracownik; });
    return ref;
}

WindowRef<frmKlient>& frmKlientRef() {
    static WindowRef<frmKlient> ref([] { return new frmKlient; });
    return ref;
}

WindowRef<frmLista>& frmListaRef() {
    static WindowRef<frmLista> ref([] { return new frmLista; });
    return ref;
}

WindowRef<frmPrzedmioty>& frmPrzedmiotyRef() {
    static WindowRef<frmPrzedmioty> ref([] { return new frmPrzedmioty; });
    return ref;
}

WindowRef<frmTerminy>& frmTerminyRef() {
    static WindowRef<frmTerminy> ref([] { return new frmTerminy; });
    return ref;
}

} // namespace modActions
