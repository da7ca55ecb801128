/*
 * Runs Jet SQL through the dao layer and checks that results, errors, stored values and column
 * types follow Jet's rules rather than SQLite's. The Rows helper turns a statement's result into
 * one string, so each case compares against a short literal. The database, db, and the KLIENCI and
 * MERWASTY rows are not made here: the tests rely on DaoFixture's data, such as three clients of
 * which two are active. Tests that create tables (FLAGI, NOTY, KOPIA) build on that same fixture
 * state.
 */
#include "DaoFixture.h"

#include "platform/dao/DBEngine.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/FieldDef.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/TableDef.h"

#include <QDateTime>

using namespace dao;

// Adds only the Rows helper to DaoFixture; every test gets a fresh fixture from SetUp.
class JetRulesTest : public DaoFixture {
protected:
    // The rows of a statement run through the layer, values as text, rows joined by ";".
    QString Rows(const QString& jetSql) {
        // A snapshot is opened and walked from the first row until EOF_, so a statement with no
        // rows gives an empty string.
        auto rs = db->OpenRecordset(jetSql, dbOpenSnapshot);
        QStringList rows;
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList values;
            for (int i = 0; i < rs->FieldCount(); ++i) {
                const QVariant v = rs->Fields(i).Value();
                // Dates are cut to minutes so a date compares as text like "2026-12-14 00:00".
                // Null becomes the word "Null", to tell it from empty text. Anything else uses
                // QVariant::toString, so a Jet True shows as "-1".
                values << (v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                           : v.isNull()                         ? QStringLiteral("Null")
                                                                : v.toString());
            }
            // Fields are joined by "|" and rows by ";": two rows of two columns give "a|b;c|d".
            rows << values.join(u'|');
        }
        return rows.join(u';');
    }
};

TEST_F(JetRulesTest, StatementsGiveJetsRows) {
    struct Case {
        const char* sql;
        const char* rows;
    };
    // Day numbers count from 1899-12-30: #1900-01-01# is day 2, and noon on day 46369 is 46369.5,
    // which CLng rounds to 46370. For TOP, both inactive clients tie on aktywny, so TOP 1 gives
    // two rows and TOP 2 DESC gives all three.
    const Case cases[] = {
        // Comparisons and Boolean expressions as values are -1/0.
        {"SELECT 1 = 1 AS a, 1 > 2 AS b, (2 > 1) + 0 AS c, Not (1 = 2) AS d", "-1|0|-1|-1"},
        {"SELECT nazwa FROM KLIENCI WHERE aktywny = True ORDER BY nazwa", "Adamski;Łukasik"},
        // Text literals compare by the Jet collation: case and Polish letters.
        {"SELECT 'a' < 'B' AS a, 'ą' = 'Ą' AS b, UCase('abc') = 'ABC' AS c", "-1|-1|-1"},
        {"SELECT count(*) FROM KLIENCI WHERE 'Bąk' = nazwa", "1"},
        // A date moves by days; two dates differ by days; a date converts to its day number.
        {"SELECT #2026-12-13# + 1 AS a, #2026-12-13# - 2 AS b, #2026-12-13# - #2026-12-01# AS c", "2026-12-14 00:00|2026-12-11 00:00|12"},
        {"SELECT CDbl(#2026-12-13#) AS a, CLng(#2026-12-13 12:00#) AS b, CInt(#1900-01-01#) AS c", "46369|46370|2"},
        // TOP keeps the rows tied with the last one.
        {"SELECT TOP 1 nazwa FROM KLIENCI ORDER BY aktywny, nazwa DESC", "Łukasik"},
        {"SELECT TOP 1 nazwa FROM KLIENCI ORDER BY aktywny", "Adamski;Łukasik"},
        {"SELECT TOP 2 nazwa FROM KLIENCI ORDER BY aktywny DESC", "Bąk;Adamski;Łukasik"},
        {"SELECT TOP 5 nazwa FROM KLIENCI ORDER BY nazwa", "Adamski;Bąk;Łukasik"},
        {"SELECT TOP 1 klient_id, count(*) AS n FROM MERWASTY GROUP BY klient_id ORDER BY count(*) DESC", "1|2"},
    };
    // The statement is the failure message, so a failing case names itself.
    for (const Case& c : cases)
        EXPECT_EQ(Rows(QString::fromUtf8(c.sql)), QString::fromUtf8(c.rows)) << c.sql;
}

TEST_F(JetRulesTest, FailuresComeOutByJetsNumbers) {
    // Year() of a text column is a type mismatch in the criteria; the first entry of
    // DBEngine::Errors carries Jet's Polish text for 3464.
    EXPECT_EQ(ErrorOf([&] { Rows(QStringLiteral("SELECT * FROM KLIENCI WHERE Year(nazwa) = 2026")); }), 3464);
    EXPECT_EQ(DBEngine::Errors().value(0).Description, QStringLiteral("Niezgodność typu danych w wyrażeniu kryterium."));
    auto rs = db->OpenRecordset(QStringLiteral("KLIENCI"), dbOpenDynaset);
    rs->Edit();
    // The text is refused by SetValue itself with 3421, while the edit is still pending and before
    // any Update.
    EXPECT_EQ(ErrorOf([&] { rs->Fields(QStringLiteral("licznik")).SetValue(QStringLiteral("dużo")); }), 3421);
}

TEST_F(JetRulesTest, AYesNoColumnHoldsMinusOneOrZeroWhateverAStatementWrites) {
    db->Execute(QStringLiteral("CREATE TABLE FLAGI (id COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, znak TEXT(5), aktywny YESNO)"),
                dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO FLAGI (znak, aktywny) VALUES ('a', 1)"), dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO FLAGI (znak, aktywny) VALUES ('b', 0)"), dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO FLAGI (znak, aktywny) VALUES ('c', -1)"), dbFailOnError);
    // The 7 is not kept as 7: like the 1 in the first INSERT, it is stored as -1.
    db->Execute(QStringLiteral("UPDATE FLAGI SET aktywny = 7 WHERE znak = 'b'"), dbFailOnError);
    EXPECT_EQ(Rows(QStringLiteral("SELECT znak FROM FLAGI WHERE aktywny = True ORDER BY znak")), QStringLiteral("a;b;c"));
    // No row holds 1, which proves every nonzero value was stored as -1.
    EXPECT_EQ(Rows(QStringLiteral("SELECT count(*) FROM FLAGI WHERE aktywny = 1")), QStringLiteral("0"));
}

// A default applies only to a column an INSERT leaves out: an explicit Null is kept by an optional
// column and refused by a required one.
TEST_F(JetRulesTest, ADefaultFillsOnlyAColumnTheInsertLeavesOut) {
    auto td = db->CreateTableDef(QStringLiteral("NOTY"));
    td->Fields().Append(td->CreateField(QStringLiteral("znak"), dbText, 5));
    auto optional = td->CreateField(QStringLiteral("opcja"), dbText, 5);
    // The default is a Jet expression, so a text default needs its own quotes.
    optional->SetDefaultValue(QStringLiteral("'x'"));
    td->Fields().Append(optional);
    auto required = td->CreateField(QStringLiteral("wymog"), dbText, 5);
    required->SetDefaultValue(QStringLiteral("'y'"));
    required->SetRequired(true);
    td->Fields().Append(required);
    db->TableDefs().Append(td);

    db->Execute(QStringLiteral("INSERT INTO NOTY (znak) VALUES ('a')"), dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO NOTY (znak, opcja) VALUES ('b', Null)"), dbFailOnError);
    // An explicit Null in a required column is refused even though the column has a default.
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("INSERT INTO NOTY (znak, wymog) VALUES ('c', Null)"), dbFailOnError); }),
              errRequired);
    auto rs = db->OpenRecordset(QStringLiteral("NOTY"), dbOpenDynaset);
    rs->AddNew();
    rs->Fields(QStringLiteral("znak")).SetValue(QStringLiteral("d"));
    // Through a recordset too, setting an empty QVariant keeps Null, while wymog, left unset,
    // takes its default 'y'.
    rs->Fields(QStringLiteral("opcja")).SetValue(QVariant());
    rs->Update();
    EXPECT_EQ(Rows(QStringLiteral("SELECT znak, opcja, wymog FROM NOTY ORDER BY znak")), QStringLiteral("a|x|y;b|Null|y;d|Null|y"));
}

TEST_F(JetRulesTest, SelectIntoCountsItsRows) {
    // Two clients have licznik above 1, so the count is 2 and KOPIA gets Bąk and Łukasik.
    db->Execute(QStringLiteral("SELECT nazwa, licznik INTO KOPIA FROM KLIENCI WHERE licznik > 1"), dbFailOnError);
    EXPECT_EQ(db->RecordsAffected(), 2);
    EXPECT_EQ(Rows(QStringLiteral("SELECT nazwa FROM KOPIA ORDER BY licznik")), QStringLiteral("Bąk;Łukasik"));
}

// The type of a computed column comes from its expression, also when no row tells.
TEST_F(JetRulesTest, ComputedColumnsAreTypedByTheirExpression) {
    // A saved query, so the types must also pass through a stored definition.
    db->CreateQueryDef(QStringLiteral("SUMY"),
                       QStringLiteral("SELECT klient_id, Sum(merwast_id) AS suma, Max(numer) AS ostatni FROM MERWASTY GROUP BY klient_id"));
    struct Case {
        const char* sql;
        QList<int> types;
    };
    // WHERE 1 = 2 and klient_id = 0 return no rows, so types come from the expressions alone. Sum
    // is Double, Now and IIf(…, Date(), Null) are Date, & gives Text, a comparison is Long, and
    // Max(numer) is Text.
    const Case cases[] = {
        {"SELECT Sum(ilosc) AS s, Now() AS n, nazwa & 'x' AS t, IIf(ilosc > 0, Date(), Null) AS d, ilosc = 1 AS b "
         "FROM KLIENCI WHERE 1 = 2",
         {dbDouble, dbDate, dbText, dbDate, dbLong}},
        {"SELECT * FROM SUMY WHERE klient_id = 0", {dbLong, dbDouble, dbText}},
        {"SELECT S.suma, DateAdd('d', 1, Date()) AS jutro FROM SUMY AS S WHERE S.klient_id = 0", {dbDouble, dbDate}},
    };
    for (const Case& c : cases) {
        auto rs = db->OpenRecordset(QString::fromUtf8(c.sql), dbOpenSnapshot);
        QList<int> types;
        for (int i = 0; i < rs->FieldCount(); ++i)
            types << rs->Fields(i).Type();
        EXPECT_EQ(types, c.types) << c.sql;
    }
}
