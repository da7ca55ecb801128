// The rights gate: which windows the logged-on employee may have, and how, by the dispatcher's own
// table of actions and rights; and which commands that change data the employee may run now.
#include "frame/modActions.h"

#include "deposits/frmLista.h"
#include "frame/modUprawnienia.h"

#include <QHash>
#include <QWidget>

namespace modActions {

namespace {

// The dispatcher's action that opens each window it opens, by the window's name in lower case.
// The deposit list has two: "lista" and, in warehouse mode, "magazyn".
const QHash<QString, QString>& WindowActions() {
    static const QHash<QString, QString> actions = {
        {QStringLiteral("frmklient"), QStringLiteral("klienci")},
        {QStringLiteral("frmterminy"), QStringLiteral("terminy")},
        {QStringLiteral("frmlista"), QStringLiteral("lista")},
        {QStringLiteral("frmprzedmioty"), QStringLiteral("przedmioty")},
        {QStringLiteral("frmfirma"), QStringLiteral("firma")},
        {QStringLiteral("frmpracownik"), QStringLiteral("pracownicy")},
    };
    return actions;
}

bool MayRun(const QString& action) { return modUprawnienia::HasRight(RequiredRight(action)); }

} // namespace

Access WindowAccess(const QString& name) {
    const QString key = name.toLower();
    if (key == QLatin1String("frmmain"))
        return Access::Full;
    const auto action = WindowActions().constFind(key);
    if (action == WindowActions().constEnd())
        return Access::Full;
    if (MayRun(*action))
        return Access::Full;
    if (key == QLatin1String("frmlista") && MayRun(QStringLiteral("magazyn")))
        return Access::Warehouse;
    return Access::None;
}

bool MayOpenWindow(const QString& name) { return WindowAccess(name) != Access::None; }

bool AdmitWindow(QWidget* form) {
    if (!form)
        return false;
    const Access access = WindowAccess(form->objectName());
    if (access == Access::None)
        return false;
    if (access == Access::Warehouse)
        if (auto* list = qobject_cast<frmLista*>(form))
            list->OgraniczoneUprawnienia = true;
    return true;
}

bool MayChange(const QWidget* window, Change change) {
    if (window && !MayOpenWindow(window->objectName()))
        return false;
    using namespace modUprawnienia;
    switch (change) {
    case Change::Edit: return HasRight(RightObsluga);
    case Change::Delete: return HasRight(RightUsuwanie);
    case Change::StoragePlace: return HasRight(RightMagazyn) || HasRight(RightObsluga);
    }
    return false;
}

bool MayRunCommand(const QWidget* window, const QString& command) {
    if (command.compare(QLatin1String("new"), Qt::CaseInsensitive) == 0 ||
        command.compare(QLatin1String("edit"), Qt::CaseInsensitive) == 0)
        return MayChange(window, Change::Edit);
    if (command.compare(QLatin1String("del"), Qt::CaseInsensitive) == 0)
        return MayChange(window, Change::Delete);
    return true;
}

} // namespace modActions
