/*
 * Checks dao::jet::Translate and TranslateEx, which turn Jet SQL into SQLite SQL. Most checks run
 * the translation on a JetFixture and compare the flattened rows with expected text. Table-driven
 * cases cover literals, date and time literals, conditions, arithmetic, grouping, joins and
 * functions. Further tests pin down generated column names, column order under a bare star,
 * data-changing statements, IN clauses that name another database, text kept inside quotes and
 * brackets, and definition statements. Text that cannot be translated must throw dao::DaoError
 * with a given number and description, and run-time failures of the layer's functions must reach
 * the engine as errors.
 */
#include "JetFixture.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/jet/JetSql.h"

#include <gtest/gtest.h>

using dao::jet::Translate;

namespace {

// jet is the input text and rows is the expected RawRows flattening, which is empty for no rows.
struct RowsCase {
    const char* jet;
    const char* rows;
};

const RowsCase kRowsCases[] = {
    // literals, names, quoting
    {"SELECT \"a\"\"b\", 'c''d', [nazwa] AS [Nazwa klienta] FROM [KLIENCI] WHERE [klient_id] = 1", "a\"b|c'd|Łukasz Żak"},
    {"SELECT True, False, Yes, No, On, Off", "-1|0|-1|0|-1|0"},
    {"SELECT opcja_id FROM OPCJE WHERE aktywny = True", "1"},
    {"SELECT opcja_id FROM OPCJE WHERE aktywny = No", "2"},
    {"SELECT 'a' & Null & \"b\", Null & Null, 'x' & 12.5 & 3", "ab|NULL|x12,53"},
    // date and time literals
    {"SELECT numer FROM MERWASTY WHERE wystawienie_data = #1/10/2026#", "U/1/2026"},
    {"SELECT numer FROM MERWASTY WHERE wystawienie_data >= #2026-01-10# AND wystawienie_data < #2026-01-20 00:00#",
     "U/1/2026"},
    {"SELECT termin_id FROM TERMINY WHERE godzina = #8:30#", "1"},
    {"SELECT termin_id FROM TERMINY WHERE godzina >= #09:00:00#", "2"},
    {"SELECT #2014-05-01#, #8:30#, #12/31/2026 23:59:59#, #1/2/26#",
     "2014-05-01 00:00:00|1899-12-30 08:30:00|2026-12-31 23:59:59|2026-01-02 00:00:00"},
    // conditions
    {"SELECT numer FROM MERWASTY WHERE odbior_data Is Null ORDER BY numer", "U/1/2026;U/3/2026"},
    {"SELECT numer FROM MERWASTY WHERE (MERWASTY.odbior_data) Is Not Null", "U/2/2026"},
    {"SELECT numer FROM MERWASTY WHERE isnull(odbior_data) ORDER BY numer DESC", "U/3/2026;U/1/2026"},
    {"SELECT numer FROM MERWASTY WHERE Not (klient_id = 1)", "U/2/2026"},
    {"SELECT numer FROM MERWASTY WHERE klient_id <> 1", "U/2/2026"},
    {"SELECT merwast_id FROM MERWASTY WHERE merwast_id Between 2 And 3 AND klient_id = 1", "3"},
    {"SELECT merwast_id FROM MERWASTY WHERE merwast_id Not Between 2 And 3", "1"},
    {"SELECT merwast_id FROM MERWASTY WHERE merwast_id In (1, 3) ORDER BY merwast_id", "1;3"},
    {"SELECT merwast_id FROM MERWASTY WHERE merwast_id Not In (1, 3)", "2"},
    {"SELECT nazwa FROM KLIENCI WHERE nazwa = 'ANNA NOWAK'", "anna Nowak"},
    {"SELECT nazwa FROM KLIENCI WHERE nazwa > 'b'", "Łukasz Żak"},
    {"SELECT nazwa FROM KLIENCI WHERE nazwa Like '*żak*'", "Łukasz Żak"},
    {"SELECT nazwa FROM KLIENCI WHERE nazwa Not Like '*żak*'", "anna Nowak"},
    {"SELECT numer FROM MERWASTY WHERE numer Like 'U/#/2026' AND numer Like \"U/[!2]/*\" ORDER BY numer",
     "U/1/2026;U/3/2026"},
    // conditions as the list filter writes them
    {"SELECT opcja_id FROM OPCJE WHERE  ( aktywny = 0 or aktywny IS NULL )  ORDER BY opcja_id", "2;3"},
    {"SELECT opcja_id FROM OPCJE WHERE aktywny <> 0", "1"},
    {"SELECT pozycja_id FROM POZYCJE WHERE ilosc >= 2.5 AND numer like '*1*'", "1"},
    {"SELECT numer FROM MERWASTY WHERE numer <> '*abc*' AND wystawienie_data >= #2026-02-01# AND "
     "wystawienie_data <= #2026-02-28#",
     "U/3/2026"},
    {"SELECT nazwa FROM KLIENCI WHERE (nazwa like '*łuk*') AND (nazwa like '*ŻAK*')", "Łukasz Żak"},
    {"SELECT nazwa FROM KLIENCI WHERE nazwa like '*O''Brien*'", ""},
    // arithmetic
    {"SELECT 7 Mod 3, -7 Mod 3, 7 \\ 2, 7 / 2, 2 ^ 3, 1 + 2 * 3, -2 ^ 2, 10 - 4 - 3", "1|-1|3|3.5|8|7|-4|3"},
    {"SELECT 5.5 Mod 2, 2 + 3 & 'x'", "0|5x"},
    // sorting, grouping, unions, sub-queries
    {"SELECT nazwa FROM KLIENCI ORDER BY nazwa", "anna Nowak;Łukasz Żak"},
    {"SELECT nazwa FROM KLIENCI ORDER BY nazwa DESC", "Łukasz Żak;anna Nowak"},
    {"SELECT nazwa FROM SAMOCHODY_MODELE ORDER BY [nazwa] & ' (' & [typ] & ')'", "audi A4;Skoda Octavia"},
    {"SELECT merwast_id, Sum(ilosc) AS s FROM POZYCJE GROUP BY merwast_id HAVING Sum(ilosc) > 4", "1|6.0"},
    {"SELECT Count(*) AS n, Max(ilosc), Min(numer), First(numer), Last(numer) FROM POZYCJE", "3|4.0|1|1|3"},
    {"SELECT nazwa FROM SAMOCHODY_MODELE UNION SELECT nazwa FROM TYPOWE_UWAGI ORDER BY nazwa",
     "audi A4;bez zastrzeżeń;Skoda Octavia;z felgą"},
    {"SELECT typ FROM SAMOCHODY_MODELE UNION ALL SELECT typ FROM SAMOCHODY_MODELE", "osobowy;osobowy;osobowy;osobowy"},
    {"SELECT nazwa FROM KLIENCI WHERE klient_id In (SELECT klient_id FROM MERWASTY WHERE odbior_data Is Not Null)",
     "anna Nowak"},
    {"SELECT nazwa FROM KLIENCI AS K WHERE Exists (SELECT * FROM MERWASTY M WHERE M.klient_id = K.klient_id AND "
     "M.samochod_model_id = 2)",
     "Łukasz Żak"},
    {"SELECT s.n FROM (SELECT Count(*) AS n FROM POZYCJE) AS s", "3"},
    {"SELECT TOP 1 numer FROM MERWASTY ORDER BY merwast_id DESC", "U/3/2026"},
    {"SELECT TOP 2 numer FROM MERWASTY ORDER BY numer", "U/1/2026;U/2/2026"},
    {"SELECT DISTINCTROW klient_id FROM MERWASTY WHERE merwast_id < 3 ORDER BY klient_id", "1;2"},
    {"SELECT DISTINCT klient_id FROM MERWASTY ORDER BY klient_id", "1;2"},
    {"SELECT DISTINCT '1' AS id, miejsce_przechowywania From MERWASTY WHERE len(miejsce_przechowywania)> 0;",
     "1|A1;1|B2"},
    // joins
    {"SELECT MERWASTY.numer, SAMOCHODY_MODELE.nazwa FROM SAMOCHODY_MODELE RIGHT JOIN MERWASTY ON "
     "SAMOCHODY_MODELE.samochod_model_id = MERWASTY.samochod_model_id ORDER BY MERWASTY.numer",
     "U/1/2026|Skoda Octavia;U/2/2026|NULL;U/3/2026|audi A4"},
    {"SELECT K.nazwa, M.numer FROM KLIENCI K LEFT OUTER JOIN (MERWASTY AS M INNER JOIN POZYCJE P ON "
     "M.merwast_id = P.merwast_id) ON K.klient_id = M.klient_id WHERE P.numer = '3'",
     "anna Nowak|U/2/2026"},
    {"SELECT Count(*) FROM FIRMA, KLIENCI INNER JOIN MERWASTY ON KLIENCI.klient_id = MERWASTY.klient_id", "3"},
    {"SELECT TOP 1 P.pracownik_id FROM MERWASTY as D  INNER JOIN PRACOWNICY AS P ON D.przyjecie_pracownik = P.dane "
     "Where d.klient_id = 1 ORDER BY D.merwast_id",
     "1"},
    // functions
    {"SELECT IIf(IsNull(odbior_data), 'w magazynie', 'wydany'), Nz(miejsce_przechowywania, '-'), "
     "Nz(miejsce_przechowywania) FROM MERWASTY ORDER BY merwast_id",
     "w magazynie|A1|A1;wydany|-|;w magazynie|B2|B2"},
    {"SELECT Year(wystawienie_data), Month(wystawienie_data), Day(wystawienie_data), Hour(#8:30#), Minute(#8:30#) "
     "FROM MERWASTY WHERE merwast_id = 3",
     "2026|2|5|8|30"},
    {"SELECT numer FROM MERWASTY WHERE year(wystawienie_data) = 2026 AND month(wystawienie_data) = 1 ORDER BY numer",
     "U/1/2026;U/2/2026"},
    {"SELECT Left('Kraków', 3), Right('Kraków', 3), Mid('Kraków', 2, 3), Mid('Kraków', 4), '[' & Trim('  a  ') & ']', "
     "LTrim('  a'), RTrim('a  ') & '|', UCase('łódź'), LCase('ŁÓDŹ'), Len('żółć'), Len(Null)",
     "Kra|ków|rak|ków|[a]|a|a||ŁÓDŹ|łódź|4|NULL"},
    {"SELECT DateAdd('m', 1, #1/31/2026#), DateAdd('d', -1, #2026-03-01#), DateAdd('n', 90, #8:30#), "
     "DateDiff('d', #2026-01-01#, #2026-03-01#), DateDiff('m', #2026-01-31#, #2026-02-01#), DateDiff('yyyy', "
     "#2025-12-31#, #2026-01-01#)",
     "2026-02-28 00:00:00|2026-02-28 00:00:00|1899-12-30 10:00:00|59|1|1"},
    {"SELECT DateSerial(2026, 13, 1), DateSerial(2026, 3, 0), DateValue('14.12.2026 10:30'), TimeValue('10:30'), "
     "CDate('2026-12-14'), Weekday(#2026-12-13#), Weekday(#2026-12-14#, 2), DatePart('q', #2026-08-01#)",
     "2027-01-01 00:00:00|2026-02-28 00:00:00|2026-12-14 00:00:00|1899-12-30 10:30:00|2026-12-14 00:00:00|1|1|3"},
    {"SELECT Year(Null), DateAdd('d', 1, Null), IsDate('2026-02-30'), IsDate('2026-02-28'), IsNumeric('12,5')",
     "NULL|NULL|0|-1|-1"},
    {"SELECT Format(#2026-12-13 08:05#, 'yyyy-mm-dd hh:nn'), Format(12.5, '0.00'), Format(7, '00000'), "
     "Format(#2026-12-13#, 'Short Date'), Format(1234.5, 'Standard'), Format(Null, '0')",
     "2026-12-13 08:05|12,50|00007|13.12.2026|1\u00a0234,50|NULL"},
    {"SELECT CLng('12,5'), CInt(2.5), CInt(3.5), Round(2.5), Round(3.14159, 2), Int(-2.5), Fix(-2.5), Abs(-3), "
     "CDbl('1,25'), CCur(1.23456), Sgn(-4)",
     "12|2|4|2|3.14|-3|-2|3|1.25|1.2346|-1"},
    {"SELECT InStr('Kraków', 'KÓW'), InStr(3, 'abcabc', 'a'), InStr('abc', Null), Replace('a-b-c', '-', '+'), "
     "Val(' 12.5abc'), Val('1 2'), CStr(12.5), Str(5), Str(-5), Space(2) & 'x', Chr(185), Asc('ą'), ChrW(322), "
     "String(3, '*')",
     "4|4|NULL|a+b+c|12.5|12|12,5| 5|-5|  x|ą|185|ł|***"},
    {"SELECT Switch(klient_id = 1, 'jeden', True, 'inny'), Choose(2, 'a', 'b', 'c') FROM KLIENCI ORDER BY klient_id",
     "jeden|b;inny|b"},
    {"SELECT Null Like 'a', 'a' Like Null", "NULL|NULL"},
    {"SELECT ucase$('a'), NOW() > #2020-01-01#, Len(Date()), Left(Time(), 10)", "A|-1|19|1899-12-30"},
};

} // namespace

// One fixture serves all cases. Translate runs once for the trace and again inside Rows, both
// within the try, so a case that throws becomes one failure and the loop goes on; comparing as
// std::string prints the rows readably.
TEST(JetTranslate, CasesGiveTheirRows) {
    JetFixture db;
    for (const RowsCase& c : kRowsCases) {
        const QString jet = QString::fromUtf8(c.jet);
        SCOPED_TRACE(c.jet);
        try {
            SCOPED_TRACE(Translate(jet).toStdString());
            EXPECT_EQ(db.Rows(jet).toStdString(), c.rows);
        } catch (const dao::DaoError& e) {
            ADD_FAILURE() << e.Number() << " " << e.Description().toStdString();
        }
    }
}

// Unnamed expressions get Expr1000, Expr1001 and so on in order. A plain column keeps its own name
// and uses no number, which is why 1 + 1 is Expr1001 and not Expr1002.
TEST(JetTranslate, UnnamedExpressionsAreNamedAsJetNamesThem) {
    JetFixture db;
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = Translate(QStringLiteral("SELECT Count(*), KLIENCI.nazwa, 1 + 1 FROM KLIENCI")).toUtf8();
    ASSERT_EQ(sqlite3_prepare_v2(db.Db(), sql.constData(), -1, &stmt, nullptr), SQLITE_OK);
    EXPECT_STREQ(sqlite3_column_name(stmt, 0), "Expr1000");
    EXPECT_STREQ(sqlite3_column_name(stmt, 1), "nazwa");
    EXPECT_STREQ(sqlite3_column_name(stmt, 2), "Expr1001");
    sqlite3_finalize(stmt);
}

// Under a bare star over a RIGHT JOIN the left table's columns come first, so column 1 is
// stanowisko_nazwa. The second row by termin_id is appointment 2, whose station 99 has no row, so
// its name is NULL.
TEST(JetTranslate, RightJoinUnderBareStarKeepsJetColumnOrder) {
    JetFixture db;
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = Translate(QStringLiteral(
        "SELECT * FROM STANOWISKA RIGHT JOIN TERMINY ON STANOWISKA.stanowisko_id = TERMINY.stanowisko_id "
        "ORDER BY TERMINY.termin_id")).toUtf8();
    ASSERT_EQ(sqlite3_prepare_v2(db.Db(), sql.constData(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db.Db());
    EXPECT_STREQ(sqlite3_column_name(stmt, 1), "stanowisko_nazwa");
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_type(stmt, 1), SQLITE_NULL); // station 99 does not exist
    sqlite3_finalize(stmt);
}

TEST(JetTranslate, StatementsOfTheDataChangingKinds) {
    JetFixture db;
    // SELECT ... INTO builds a new table from the query, and its columns take the aliased names.
    db.Exec(Translate(QStringLiteral("SELECT pracownik_id as pid, dane INTO PRACOWNICY2 FROM PRACOWNICY")));
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT pid, dane FROM PRACOWNICY2 ORDER BY pid")),
              QStringLiteral("1|JK Jan Kowalski;2|AN Anna Nowak"));
    db.Exec(Translate(QStringLiteral(
        "INSERT INTO TERMINY(data, godzina, stanowisko_id, dlugosc, uwagi) VALUES (#2014-05-01#, #8:30#, 1, 20, "
        "'Przykładowy termin')")));
    // The uwagi text compares without regard to case, and the date and time literals are stored as
    // full date-time text.
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT data, godzina FROM TERMINY WHERE uwagi = 'przykładowy TERMIN'")),
              QStringLiteral("2014-05-01 00:00:00|1899-12-30 08:30:00"));
    db.Exec(Translate(QStringLiteral("INSERT INTO TYPOWE_UWAGI (nazwa) SELECT nazwa FROM SAMOCHODY_MODELE;")));
    // A Like that ignores case removes the 'z felgą' note, and DELETE written with * is accepted.
    db.Exec(Translate(QStringLiteral("DELETE * FROM TYPOWE_UWAGI WHERE nazwa Like '*FELG*'")));
    // The Table.* form of DELETE removes one model name copied in just above, matched without
    // regard to case, which leaves one copied name and one original note.
    db.Exec(Translate(QStringLiteral("Delete TYPOWE_UWAGI.* from TYPOWE_UWAGI where nazwa = 'AUDI a4'")));
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT nazwa FROM TYPOWE_UWAGI ORDER BY nazwa")),
              QStringLiteral("bez zastrzeżeń;Skoda Octavia"));
    db.Exec(Translate(QStringLiteral("Update OPCJE SET OPCJE.aktywny = Yes WHERE aktywny Is Null")));
    // Yes sets the NULL row to -1, so the sum is -1 + 0 + -1 = -2.
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT Sum(aktywny) FROM OPCJE")), QStringLiteral("-2"));
    db.Exec(Translate(QStringLiteral("INSERT INTO PRAWA (pracownik_id, typ_prawa_id, wartosc) SELECT "
                                     "PRACOWNICY.pracownik_id, TYPY_PRAW.typ_prawa_id, 1 as wartosc FROM PRACOWNICY, TYPY_PRAW")));
    // The two existing rows plus 2 employees × 4 kinds give 2 + 8 = 10.
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT Count(*) FROM PRAWA")), QStringLiteral("10"));
}

TEST(JetTranslate, InFileNamesAnAttachedDatabase) {
    // TranslateEx also returns the files named by IN, and the caller must attach them before
    // running the SQL. Here an in-memory database is attached as jet_in1, the schema that the
    // translated SQL refers to.
    const dao::jet::Translation t = dao::jet::TranslateEx(QStringLiteral(
        "INSERT INTO TYPOWE_UWAGI (nazwa) SELECT u.nazwa FROM TYPOWE_UWAGI IN 'stara.mdb' AS u WHERE u.nazwa "
        "Not In (SELECT nazwa FROM TYPOWE_UWAGI)"));
    EXPECT_EQ(t.attach, QStringList{QStringLiteral("stara.mdb")});
    JetFixture db;
    db.Exec(QStringLiteral("ATTACH DATABASE ':memory:' AS jet_in1"));
    db.Exec(QStringLiteral("CREATE TABLE jet_in1.TYPOWE_UWAGI (nazwa TEXT COLLATE JETTEXT);"
                           "INSERT INTO jet_in1.TYPOWE_UWAGI VALUES ('z felgą'), ('porysowane')"));
    db.Exec(t.sql);
    // 'z felgą' already exists and is filtered out by Not In, so only the other row is added: 2 +
    // 1 = 3.
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT Count(*) FROM TYPOWE_UWAGI")), QStringLiteral("3"));
    // A statement with one IN file refers to the schema jet_in1.
    EXPECT_EQ(Translate(QStringLiteral("SELECT * FROM x IN 'a.mdb'")),
              QStringLiteral("SELECT * FROM \"jet_in1\".\"x\""));
}

TEST(JetTranslate, TextInsideQuotesAndBracketsIsKept) {
    // Outside literals, keywords are upper-cased, names are double-quoted and list commas get one
    // space. The quoted text, with its parentheses and backslashes, stays as written; in the C++
    // source "\\" is a single backslash.
    EXPECT_EQ(Translate(QStringLiteral("Insert into RAP_wydruki_raportow values (1, 6, 'naklejki (zawsze 4 na A4)','', "
                                       "'.\\raporty\\r001006.rpt')")),
              QStringLiteral("INSERT INTO \"RAP_wydruki_raportow\" VALUES (1, 6, 'naklejki (zawsze 4 na A4)', '', "
                             "'.\\raporty\\r001006.rpt')"));
    // Inside brackets and quotes, # is not read as a date, & not as concatenation and [ ] not as
    // name delimiters, and the unnamed literal column still gets Expr1000.
    EXPECT_EQ(Translate(QStringLiteral("SELECT [a # b & c], 'Dostęp do \"Magazyn\" #1# & [x]' FROM t")),
              QStringLiteral("SELECT \"a # b & c\", 'Dostęp do \"Magazyn\" #1# & [x]' AS \"Expr1000\" FROM \"t\""));
    // @@IDENTITY becomes last_insert_rowid(), and the comparison is wrapped in parentheses.
    EXPECT_EQ(Translate(QStringLiteral("SELECT * FROM t WHERE id = @@IDENTITY")),
              QStringLiteral("SELECT * FROM \"t\" WHERE (\"id\" = last_insert_rowid())"));
}

TEST(JetTranslate, DefinitionStatementsPassUnchanged) {
    // CREATE and DROP text comes back exactly as given, TEXT(50) and unquoted names included.
    const QString ddl = QStringLiteral("CREATE TABLE x (a TEXT(50))");
    EXPECT_EQ(Translate(ddl), ddl);
    EXPECT_EQ(Translate(QStringLiteral("DROP TABLE PRACOWNICY2")), QStringLiteral("DROP TABLE PRACOWNICY2"));
}

namespace {

// number must equal DaoError::Number, and named must appear somewhere in the description, compared
// without regard to case.
struct ErrorCase {
    const char* jet;
    int number;
    const char* named; // part of the description
};

// The cases cover constructs with no translation, an unknown function, too few arguments, broken
// literals and brackets, a second statement, an unfinished FROM or INSERT, an UPDATE without SET,
// a statement of an unknown kind and empty text.
const ErrorCase kErrorCases[] = {
    {"TRANSFORM Sum(ilosc) SELECT merwast_id FROM POZYCJE GROUP BY merwast_id PIVOT numer", 3251, "TRANSFORM"},
    {"PARAMETERS [x] Long; SELECT * FROM KLIENCI WHERE klient_id = [x]", 3251, "PARAMETERS"},
    {"SELECT TOP 10 PERCENT * FROM KLIENCI", 3251, "PERCENT"},
    {"SELECT TOP 1 nazwa FROM KLIENCI UNION SELECT nazwa FROM KLIENCI", 3251, "UNION"},
    {"SELECT nazwa FROM KLIENCI WHERE klient_id = ALL (SELECT klient_id FROM MERWASTY)", 3251, "ALL"},
    {"SELECT Forms!frmMain!txtX FROM KLIENCI", 3251, "!"},
    {"UPDATE KLIENCI INNER JOIN MERWASTY ON KLIENCI.klient_id = MERWASTY.klient_id SET KLIENCI.nazwa = 'x'", 3251, "UPDATE"},
    {"DELETE MERWASTY.* FROM MERWASTY INNER JOIN KLIENCI ON KLIENCI.klient_id = MERWASTY.klient_id", 3251, "DELETE"},
    {"SELECT a Xor b FROM t", 3251, "XOR"},
    {"SELECT Foo(1) FROM KLIENCI", 3085, "Foo"},
    {"SELECT IIf(1, 2) FROM KLIENCI", 3075, "IIf"},
    {"SELECT Left('a') FROM KLIENCI", 3075, "Left"},
    {"SELECT nazwa FROM KLIENCI WHERE", 3075, "wyrażeniu kwerendy"},
    {"SELECT nazwa FROM KLIENCI WHERE nazwa = 'abc", 3075, "'abc"},
    {"SELECT [nazwa FROM KLIENCI", 3075, "[nazwa"},
    {"SELECT #13/45/2026# FROM KLIENCI", 3075, "#13/45/2026#"},
    {"SELECT nazwa FROM KLIENCI; SELECT 1", 3142, "po końcu"},
    {"SELECT nazwa FROM (KLIENCI", 3131, "FROM"},
    {"SELECT nazwa FROM KLIENCI INNER JOIN MERWASTY", 3131, "FROM"},
    {"INSERT INTO KLIENCI (nazwa VALUES ('x')", 3134, "INSERT"},
    {"UPDATE KLIENCI nazwa = 'x'", 3144, "UPDATE"},
    {"GRANT SELECT ON KLIENCI TO x", 3129, "oczekiwano"},
    {"", 3129, "oczekiwano"},
};

} // namespace

// Any text that translates counts as a failure, and a thrown error must also name DAO.Database as
// its source.
TEST(JetTranslate, UntranslatableTextThrowsANamedError) {
    for (const ErrorCase& c : kErrorCases) {
        SCOPED_TRACE(c.jet);
        try {
            const QString out = Translate(QString::fromUtf8(c.jet));
            ADD_FAILURE() << "translated to " << out.toStdString();
        } catch (const dao::DaoError& e) {
            EXPECT_EQ(e.Number(), c.number) << e.Description().toStdString();
            EXPECT_TRUE(e.Description().contains(QString::fromUtf8(c.named), Qt::CaseInsensitive))
                << e.Description().toStdString();
            EXPECT_EQ(e.Source(), QStringLiteral("DAO.Database"));
        }
    }
}

// Errors raised inside the layer's functions during a step reach the engine with a message of the
// form "number|text", which RawRows prefixes with "ERROR: ".
TEST(JetTranslate, RunTimeFailuresOfFunctionsReachTheEngine) {
    JetFixture db;
    // "number|text": the layer raises that number with the Polish text.
    EXPECT_TRUE(db.Rows(QStringLiteral("SELECT CInt(40000)")).startsWith(QStringLiteral("ERROR: 6|Przepełnienie")));
    EXPECT_TRUE(db.Rows(QStringLiteral("SELECT 1 Mod 0")).startsWith(QStringLiteral("ERROR: 11|Dzielenie przez zero")));
    EXPECT_TRUE(db.Rows(QStringLiteral("SELECT Year('abc')")).startsWith(QStringLiteral("ERROR: 3464|Niezgodność typu")));
    EXPECT_TRUE(db.Rows(QStringLiteral("SELECT 'a' Like '[ab'")).startsWith(QStringLiteral("ERROR: 93|Nieprawidłowy ciąg")));
    // A misspelt column is an error, never the text of its name.
    EXPECT_TRUE(db.Rows(QStringLiteral("SELECT [nazwaa] FROM KLIENCI")).startsWith(QStringLiteral("ERROR: no such column")));
}
