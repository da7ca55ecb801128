/*
 * Checks two schema helpers. modAktualizacje::VersionText must write a stored version number as
 * its shortest text with a decimal comma, even when the default locale is English. The
 * StoredQueries texts must keep their exact spacing and their count, and the intermediate step
 * texts must lack the columns that only the final texts add.
 */
#include "schema/StoredQueries.h"
#include "schema/modAktualizacje.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(VersionText, ShortestFormWithDecimalCommaWhateverTheLocale) {
    // An English default locale would write a decimal point, so getting commas here shows that the
    // text does not follow the default locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Each version is the number times a hundred: 130 gives "1,3" with the trailing zero dropped,
    // and 100 gives a plain "1" with no comma.
    const struct {
        double Version;
        const char* Text;
    } cases[] = {{146, "1,46"}, {130, "1,3"}, {120, "1,2"}, {121, "1,21"}, {100, "1"}, {150, "1,5"}};
    for (const auto& c : cases)
        EXPECT_EQ(modAktualizacje::VersionText(c.Version), QString::fromLatin1(c.Text)) << c.Version;
    // Sets the default back to Polish after the loop so that the English locale does not carry
    // over into tests run later in the same process.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
}

TEST(StoredQueries, TextsKeepTheirBlanks) {
    EXPECT_TRUE(StoredQueries::V_TYPY_PRZEDMIOTOW().startsWith(QStringLiteral(" SELECT ")));
    const QString prawa = StoredQueries::V_PRAWA_ISTNIEJACE();
    // The double blank before ORDER BY and the trailing "; " are compared literally, so
    // reformatting the stored text fails this check.
    EXPECT_TRUE(prawa.contains(QStringLiteral(")  ORDER BY V_PRAWA_WSZYSTKIE.sortkey; ")));
    EXPECT_TRUE(prawa.endsWith(QStringLiteral("; ")));
    EXPECT_TRUE(StoredQueries::RAP_002().endsWith(QStringLiteral("MERWASTY.merwast_id = POZYCJE.merwast_id ")));
    EXPECT_EQ(StoredQueries::All().size(), 16);
}

TEST(StoredQueries, IntermediateTextsLeaveOutLaterColumns) {
    const QString rap = StoredQueries::RAP_001_Step120();
    // Each of these four columns must be absent from the Step120 text but present in the final
    // RAP_001 text.
    for (const char* column : {"miejsce_przechowywania", "opis_platnosci", "klient_telefon1", "klient_telefon2"}) {
        EXPECT_FALSE(rap.contains(QLatin1String(column))) << column;
        EXPECT_TRUE(StoredQueries::RAP_001().contains(QLatin1String(column))) << column;
    }
    EXPECT_TRUE(rap.endsWith(QStringLiteral("MERWASTY.merwast_id=POZYCJE.merwast_id;")));
    EXPECT_FALSE(StoredQueries::V_MERWASTY_LISTA_Step125().contains(QStringLiteral("numerK")));
    EXPECT_TRUE(StoredQueries::V_MERWASTY_LISTA().contains(QStringLiteral("KLIENCI.numer AS numerK")));
}
