/*
 * Holds the navigator's fixed list of actions, built once by the constructor in toolbar order.
 * Callers look actions up by key, change an action's picture number or shown flag, and turn a
 * picture number into an icon from the application style. Lookups ignore letter case and return
 * the first match. The setters throw a DaoError for an unknown key rather than adding an action,
 * so the list keeps the same members and order throughout.
 */
#include "platform/navigator/ActionTable.h"

#include "platform/dao/DaoError.h"

#include <QApplication>
#include <QStyle>

namespace navigator {

// Each row gives the key, a menu caption (& marks the mnemonic and a tab separates the shortcut
// text), the tooltip, the picture number, the shown flag and the menu number. Two rows have an
// empty caption.
ActionTable::ActionTable() {
    // Positions matter to hosts that trim or rearrange the toolbar: keep this order.
    items_ = {
        {QStringLiteral("new"), QStringLiteral("&Nowy"), QStringLiteral("Nowy"), 118, true, 1},
        {QStringLiteral("edit"), QStringLiteral("&Edytuj\tF10"), QStringLiteral("Edytuj (F10)"), 113, true, 1},
        {QStringLiteral("ok"), QStringLiteral("&Zatwierdź\tF12"), QStringLiteral("Zatwierdź (F12)"), 123, true, 1},
        {QStringLiteral("cancel"), QStringLiteral("&Anuluj\tEsc"), QStringLiteral("Anuluj (Esc)"), 124, true, 1},
        {QStringLiteral("del"), QStringLiteral("&Usuń\tCtrl+Del"), QStringLiteral("Usuń (Ctrl+Del)"), 119, true, 1},
        {QStringLiteral("filter"), QStringLiteral("&Filtr"), QStringLiteral("Filtr"), 114, true, 1},
        {QStringLiteral("find"), QStringLiteral("&Szukaj\tF3"), QStringLiteral("Szukaj (F3)"), 116, true, 1},
        {QStringLiteral("short"), QString(), QString(), 117, true, 2},
        {QStringLiteral("first"), QStringLiteral("&Pierwszy\tCtrl+Home"), QStringLiteral("Pierwszy (Ctrl+Home)"), 120, true, 2},
        {QStringLiteral("prev"), QStringLiteral("Po&przedni\tCtrl+Left"), QStringLiteral("Poprzedni (Ctrl+Left)"), 121, true, 2},
        {QStringLiteral("next"), QStringLiteral("&Następny\tCtrl+Right"), QStringLiteral("Następny (Ctrl+Right)"), 122, true, 2},
        {QStringLiteral("last"), QStringLiteral("&Ostatni\tCtrl+End"), QStringLiteral("Ostatni (Ctrl+End)"), 125, true, 2},
        {QStringLiteral("close"), QString(), QStringLiteral("Zamknij (F4)"), 115, true, 0},
    };
}

// Returns a pointer into items_; no method here adds or removes items, so it stays valid as long
// as the table lives.
NavigatorAction* ActionTable::Find(const QString& key) {
    for (NavigatorAction& a : items_)
        if (a.Key.compare(key, Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}

const NavigatorAction* ActionTable::Find(const QString& key) const {
    // The non-const Find writes nothing, so the const overload shares its search.
    return const_cast<ActionTable*>(this)->Find(key);
}

void ActionTable::SetPicture(const QString& key, int picture) {
    NavigatorAction* a = Find(key);
    // An unknown key throws errItemNotFound, with the key added to the message.
    if (!a)
        throw dao::DaoError(dao::errItemNotFound, QStringLiteral("XNavigator"), QStringLiteral("Brak akcji ") + key);
    a->Picture = picture;
}

void ActionTable::SetShown(const QString& key, bool shown) {
    NavigatorAction* a = Find(key);
    if (!a)
        throw dao::DaoError(dao::errItemNotFound, QStringLiteral("XNavigator"), QStringLiteral("Brak akcji ") + key);
    a->Shown = shown;
}

// Each number maps to a style standard pixmap; any number without a case, 0 included, falls back
// to the generic file icon. Two of the numbers share one icon.
QIcon ActionTable::PictureIcon(int picture) {
    QStyle::StandardPixmap p = QStyle::SP_FileIcon;
    switch (picture) {
    case 113: p = QStyle::SP_FileDialogContentsView; break;
    case 114: p = QStyle::SP_FileDialogListView; break;
    case 115: p = QStyle::SP_DialogCloseButton; break;
    case 116: p = QStyle::SP_FileDialogContentsView; break;
    case 117: p = QStyle::SP_FileDialogDetailedView; break;
    case 118: p = QStyle::SP_FileIcon; break;
    case 119: p = QStyle::SP_TrashIcon; break;
    case 120: p = QStyle::SP_MediaSkipBackward; break;
    case 121: p = QStyle::SP_ArrowLeft; break;
    case 122: p = QStyle::SP_ArrowRight; break;
    case 123: p = QStyle::SP_DialogApplyButton; break;
    case 124: p = QStyle::SP_DialogCancelButton; break;
    case 125: p = QStyle::SP_MediaSkipForward; break;
    default: break;
    }
    // Icons come from the application's current style, so they follow its look.
    return QApplication::style()->standardIcon(p);
}

} // namespace navigator
