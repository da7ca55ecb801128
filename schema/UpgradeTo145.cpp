/*
 * Creates the PLIKI table with its auto-increment key plik_id, adds an indexed Long merwast_id and
 * the Text(50) opis and Text(255) sciezka columns, links PLIKI to MERWASTY by merwast_id, then
 * records version 145.
 */
#include "schema/modAktualizacje.h"
#include "schema/modDataBaseManipulation.h"

#include <optional>

namespace modAktualizacje {

void UpgradeTo145() {
    using namespace modDataBaseManipulation;
    const QString pliki = QStringLiteral("PLIKI");
    CreateTable(pliki, QStringLiteral("plik_id"));
    // The word indeks makes NewField add a non-unique index named merwast_id instead of a
    // constraint.
    NewField(pliki, QStringLiteral("merwast_id"), 4, QString(), std::nullopt, QString(), false, QStringLiteral("indeks"));
    NewField(pliki, QStringLiteral("opis"), 10, QStringLiteral("50"), std::nullopt, QString(), false, QString());
    NewField(pliki, QStringLiteral("sciezka"), 10, QStringLiteral("255"), std::nullopt, QString(), false, QString());
    AddRelation(QStringLiteral("MERWASTY"), pliki, QStringLiteral("merwast_id"), QStringLiteral("merwast_id"), 4352);
    DatabaseVersion = 145;
}

} // namespace modAktualizacje
