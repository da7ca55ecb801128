/*
 * Configures one navigator: seven message texts, among them the login title and a field-required
 * template with a %s placeholder, and picture numbers for seven actions. Of these actions, "del"
 * and "close" are then set not to be shown.
 */
#include "frame/basCommonNavigator.h"

#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"

namespace basCommon {

void SetupNavigatorTexts(navigator::XNavigator& navigator) {
    navigator.SetMessageText(58, QStringLiteral("Logowanie do systemu 'Velmora'"));
    // The text is in menu form: "&" comes before the access key and a tab comes before the
    // shortcut F6.
    navigator.SetMessageText(14, QStringLiteral("&Lista...\tF6"));
    navigator.SetMessageText(27, QStringLiteral("Lista"));
    navigator.SetMessageText(73, QStringLiteral("Lista"));
    navigator.SetMessageText(78, QStringLiteral("Poprzednie okno"));
    navigator.SetMessageText(79, QStringLiteral("Następne okno"));
    navigator.SetMessageText(38, QStringLiteral("Pole %s nie może być puste"));

    navigator.SetActionPicture(QStringLiteral("edit"), 113);
    navigator.SetActionPicture(QStringLiteral("del"), 119);
    navigator.SetActionShown(QStringLiteral("del"), false);
    navigator.SetActionPicture(QStringLiteral("new"), 118);
    navigator.SetActionPicture(QStringLiteral("ok"), 123);
    navigator.SetActionPicture(QStringLiteral("filter"), 114);
    navigator.SetActionPicture(QStringLiteral("short"), 117);
    navigator.SetActionPicture(QStringLiteral("close"), 115);
    navigator.SetActionShown(QStringLiteral("close"), false);
}

} // namespace basCommon
