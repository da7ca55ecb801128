/*
 * Checks that runtime errors keep their numbers and read in Polish. A VbError built from a number
 * alone gets the same text RuntimeErrorText gives, and an unknown number falls back to a generic
 * text. ErrObject::SetFrom turns standard exceptions into runtime numbers, and Collection failures
 * surface with these numbers and texts.
 */
#include "platform/vb/Collection.h"
#include "platform/vb/ErrObject.h"
#include "platform/vb/RuntimeErrors.h"
#include "platform/vb/VbError.h"

#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

namespace {

// Every runtime number the program raises with the runtime's own text, and that text.
struct Case {
    int number;
    const char* text;
};

// Covers the runtime's own numbers and the 35600–35602 range. Each row is checked both through
// VbError and through RuntimeErrorText.
const Case Cases[] = {
    {5, "Nieprawidłowe wywołanie procedury lub argument"},
    {6, "Przepełnienie"},
    {7, "Za mało pamięci"},
    {9, "Indeks poza zakresem"},
    {13, "Niezgodność typów"},
    {53, "Nie znaleziono pliku"},
    {91, "Nie ustawiono zmiennej obiektowej lub zmiennej bloku With"},
    {94, "Nieprawidłowe użycie wartości Null"},
    {457, "Ten klucz jest już skojarzony z elementem tej kolekcji"},
    {35600, "Indeks poza granicami"},
    {35601, "Nie znaleziono elementu"},
    {35602, "Klucz nie jest unikatowy w kolekcji"},
};

// Fills a fresh ErrObject from the captured exception through SetFrom and returns it.
vb::ErrObject Caught(const std::exception_ptr& failure) {
    vb::ErrObject err;
    err.SetFrom(failure);
    return err;
}

} // namespace

TEST(RuntimeErrors, EachNumberHasItsPolishTextAndKeepsItsNumber) {
    for (const Case& c : Cases) {
        const vb::VbError e(c.number, QStringLiteral("Velmora"));
        EXPECT_EQ(e.Number(), c.number);
        EXPECT_EQ(e.Source(), QStringLiteral("Velmora"));
        EXPECT_EQ(e.Description(), QString::fromUtf8(c.text)) << c.number;
        EXPECT_EQ(vb::RuntimeErrorText(c.number), QString::fromUtf8(c.text)) << c.number;
    }
}

// 31999 is not in the table, so it gets the application-defined text rather than an empty
// description.
TEST(RuntimeErrors, AnUnknownNumberIsAnApplicationDefinedError) {
    EXPECT_EQ(vb::VbError(31999, QStringLiteral("Velmora")).Description(),
              QStringLiteral("Błąd zdefiniowany przez aplikację lub obiekt"));
}

TEST(RuntimeErrors, FailuresOfTheLibrariesGetPolishTexts) {
    // bad_alloc becomes 7, out of memory. An out_of_range becomes the generic 5, with nothing of
    // the library's English message.
    const vb::ErrObject memory = Caught(std::make_exception_ptr(std::bad_alloc()));
    EXPECT_EQ(memory.Number, 7);
    EXPECT_EQ(memory.Description, QStringLiteral("Za mało pamięci"));
    const vb::ErrObject other = Caught(std::make_exception_ptr(std::out_of_range("vector::_M_range_check")));
    EXPECT_EQ(other.Number, 5);
    EXPECT_EQ(other.Description, QStringLiteral("Nieprawidłowe wywołanie procedury lub argument"));
}

TEST(RuntimeErrors, CollectionFailuresArePolish) {
    vb::Collection<int> c;
    c.Add(1, QStringLiteral("a"));
    // Returns "number, description" of the VbError a step throws, or an empty string when it
    // throws none, so a missing error fails the comparison.
    const auto description = [](auto step) {
        try {
            step();
        } catch (const vb::VbError& e) {
            return QString::number(e.Number()) + QStringLiteral(", ") + e.Description();
        }
        return QString();
    };
    // "A" collides with "a" because keys ignore case. The collection reports 457, 9 and 5, not the
    // numbers in the 35600 range.
    EXPECT_EQ(description([&] { c.Add(2, QStringLiteral("A")); }),
              QStringLiteral("457, Ten klucz jest już skojarzony z elementem tej kolekcji"));
    EXPECT_EQ(description([&] { c.Item(2); }), QStringLiteral("9, Indeks poza zakresem"));
    EXPECT_EQ(description([&] { c.Item(QStringLiteral("b")); }),
              QStringLiteral("5, Nieprawidłowe wywołanie procedury lub argument"));
}
