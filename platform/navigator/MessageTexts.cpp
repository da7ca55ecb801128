/*
 * Holds the navigator's numbered texts in a hash filled with defaults. SetText replaces or adds
 * entries, and Text and Format read them by number.
 */
#include "platform/navigator/MessageTexts.h"

namespace navigator {

MessageTexts::MessageTexts() {
    texts_ = {
        {ShortMenu, QStringLiteral("&Krótka lista\tCtrl+X")},
        {ShortCaption, QStringLiteral("Krótka lista")},
        {RequiredField, QStringLiteral("Pole '%s' musi być wypełnione")},
        {DeleteQuestion, QStringLiteral("Czy na pewno chcesz usunąć bieżący rekord ?")},
        {NotFound, QStringLiteral("Nie znaleziono rekordu spełniającego podane warunki.")},
        {NoCurrentRecord, QStringLiteral("Brak bieżącego rekordu.")},
        {LogonTitle, QStringLiteral("Logowanie do systemu")},
        {ShortTooltip, QStringLiteral("Krótka lista")},
        {PreviousWindow, QStringLiteral("Poprzednie okno")},
        {NextWindow, QStringLiteral("Następne okno")},
    };
}

// An unknown number yields an empty string.
QString MessageTexts::Text(int number) const { return texts_.value(number); }

// Inserting at an existing number replaces that text.
void MessageTexts::SetText(int number, const QString& text) { texts_.insert(number, text); }

QString MessageTexts::Format(int number, const QString& argument) const {
    QString text = Text(number);
    // Every "%s" is replaced, not only the first; a text without one is returned unchanged.
    text.replace(QStringLiteral("%s"), argument);
    return text;
}

} // namespace navigator
