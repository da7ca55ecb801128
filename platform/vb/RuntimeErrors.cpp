/*
 * Gives the Polish text for a runtime error number from a fixed table. The table is built once, on
 * the first call, and is then shared by all callers.
 */
#include "platform/vb/RuntimeErrors.h"

#include <QHash>

namespace vb {

namespace {

const QHash<int, QString>& Texts() {
    // Two pairs overlap in meaning, each with its own wording: 457 and 35602 both describe a
    // duplicate key, and 9 and 35600 both describe an index out of range.
    static const QHash<int, QString> texts{
        {5, QStringLiteral("Nieprawidłowe wywołanie procedury lub argument")},
        {6, QStringLiteral("Przepełnienie")},
        {7, QStringLiteral("Za mało pamięci")},
        {9, QStringLiteral("Indeks poza zakresem")},
        {11, QStringLiteral("Dzielenie przez zero")},
        {13, QStringLiteral("Niezgodność typów")},
        {53, QStringLiteral("Nie znaleziono pliku")},
        {58, QStringLiteral("Plik już istnieje")},
        {75, QStringLiteral("Błąd dostępu do ścieżki/pliku")},
        {76, QStringLiteral("Nie znaleziono ścieżki")},
        {91, QStringLiteral("Nie ustawiono zmiennej obiektowej lub zmiennej bloku With")},
        {94, QStringLiteral("Nieprawidłowe użycie wartości Null")},
        {321, QStringLiteral("Nieprawidłowy format pliku")},
        {380, QStringLiteral("Nieprawidłowa wartość właściwości")},
        {457, QStringLiteral("Ten klucz jest już skojarzony z elementem tej kolekcji")},
        {1004, QStringLiteral("Błąd zdefiniowany przez aplikację lub obiekt")},
        {35600, QStringLiteral("Indeks poza granicami")},
        {35601, QStringLiteral("Nie znaleziono elementu")},
        {35602, QStringLiteral("Klucz nie jest unikatowy w kolekcji")},
    };
    return texts;
}

} // namespace

QString RuntimeErrorText(int number) {
    // An unlisted number, such as 12, gets the same text as 1004, so a missing entry never yields
    // an empty description.
    return Texts().value(number, QStringLiteral("Błąd zdefiniowany przez aplikację lub obiekt"));
}

} // namespace vb
