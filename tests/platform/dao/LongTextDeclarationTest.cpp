/*
 * Checks how long text columns are declared. A MEMO column in DDL is stored with the declared type
 * LONGTEXT, and stored values keep their exact text. Every memo spelling still maps back to
 * dbMemo. TableDeclaration::WithColumnType rewrites the type of one column inside a CREATE TABLE
 * text and leaves everything else as written.
 */
#include "DaoFixture.h"

#include "platform/dao/ColumnType.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/FieldDef.h"
#include "platform/dao/TableDef.h"
#include "platform/dao/TableDeclaration.h"

using namespace dao;

using LongTextDeclaration = DaoFixture;

// A long text made by the layer is declared with text affinity and keeps what is stored into it;
// one declared the old way (or another memo name) is still read back as a memo.
TEST_F(LongTextDeclaration, ANewLongTextKeepsItsTextAndEveryMemoNameReadsAsOne) {
    // The DDL uses Jet type names (COUNTER, MEMO, Text(10)), which the layer turns into SQLite
    // declarations.
    db->Execute(QStringLiteral("CREATE TABLE NOTATKI (notatka_id COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, tresc MEMO, "
                               "stara Text(10))"));
    // The layer rewrites MEMO in the stored declaration, so SQLite's own catalog shows LONGTEXT
    // while the DAO type read at the end stays dbMemo.
    EXPECT_EQ(RawText("SELECT type FROM pragma_table_info('NOTATKI') WHERE name = 'tresc'"), QStringLiteral("LONGTEXT"));
    // Each value looks like a number. Under SQLite's numeric affinity, which a bare MEMO
    // declaration would get, "0012" would be stored as the integer 12. So typeof must report text
    // and the characters must come back unchanged.
    for (const char* text : {"0012", "+48600100200", "1e3", "12.50", " 12 "}) {
        // The table is emptied first so that the single-row query below reads only this value.
        db->Execute(QStringLiteral("DELETE FROM NOTATKI"));
        auto rs = db->OpenRecordset(QStringLiteral("NOTATKI"), dbOpenTable);
        rs->AddNew();
        rs->Fields(QStringLiteral("tresc")).SetValue(QString::fromLatin1(text));
        rs->Update();
        rs->Close();
        EXPECT_EQ(RawText("SELECT typeof(tresc) || ':' || tresc FROM NOTATKI"), QStringLiteral("text:") + QLatin1String(text));
    }
    EXPECT_EQ(db->TableDefs()(QStringLiteral("NOTATKI")).Fields()(QStringLiteral("tresc")).Type(), int(dbMemo));

    // Declared names are matched case-insensitively, as the lower-case "memo" shows.
    for (const char* declared : {"MEMO", "LONGTEXT", "LONGCHAR", "NOTE", "memo"})
        EXPECT_EQ(ColumnType::FromDeclared(QString::fromLatin1(declared)).Type, int(dbMemo)) << declared;
    // This follows SQLite's rule: a declared type containing CHAR, CLOB or TEXT gets text
    // affinity. POINT contains INT and so gets integer affinity, while MEMO and NOTE get numeric
    // affinity.
    const struct {
        const char* declared;
        bool text;
    } affinity[] = {{"LONGTEXT", true}, {"LONGCHAR", true}, {"TEXT(50)", true}, {"MEMO", false},
                    {"NOTE", false},    {"POINT", false},   {"CLOB", true}};
    for (const auto& a : affinity)
        EXPECT_EQ(ColumnType::HasTextAffinity(QString::fromLatin1(a.declared)), a.text) << a.declared;
}

// Only the named column's type changes; names in any quotes, sizes, collations, constraints and
// comments stay as written, and a text without the column gives nothing.
TEST(TableDeclarationText, OneColumnsTypeIsReplacedInPlace) {
    // The cases trace the parsing. "UWAGI" finds the quoted "uwagi", so names match
    // case-insensitively. Commas and parentheses inside a string default or a comment do not split
    // columns. The whole type, including "(10, 2)", is replaced. A column with no type gets one
    // appended. A name seen only inside a table CHECK is not a column.
    const struct {
        const char* sql;
        const char* column;
        const char* result; // "" for none
    } cases[] = {
        {R"(CREATE TABLE "KLIENCI" ("klient_id" INTEGER PRIMARY KEY AUTOINCREMENT, "uwagi" MEMO COLLATE JETTEXT))", "UWAGI",
         R"(CREATE TABLE "KLIENCI" ("klient_id" INTEGER PRIMARY KEY AUTOINCREMENT, "uwagi" LONGTEXT COLLATE JETTEXT))"},
        {"CREATE TABLE t (a MEMO NOT NULL, b MEMO)", "b", "CREATE TABLE t (a MEMO NOT NULL, b LONGTEXT)"},
        {"CREATE TABLE t ([a b] NOTE, `c` MEMO DEFAULT ('x,(y)'), d MEMO)", "d",
         "CREATE TABLE t ([a b] NOTE, `c` MEMO DEFAULT ('x,(y)'), d LONGTEXT)"},
        {"CREATE TABLE t (a TEXT(10) COLLATE JETTEXT, CONSTRAINT pk PRIMARY KEY (a), b /* uwagi MEMO */ MEMO)", "b",
         "CREATE TABLE t (a TEXT(10) COLLATE JETTEXT, CONSTRAINT pk PRIMARY KEY (a), b /* uwagi MEMO */ LONGTEXT)"},
        {"CREATE TABLE t (a DECIMAL(10, 2) CHECK (a > 0), b MEMO)", "a",
         "CREATE TABLE t (a LONGTEXT CHECK (a > 0), b MEMO)"},
        {R"(CREATE TABLE t ("say ""hi""" MEMO, x))", "say \"hi\"", R"(CREATE TABLE t ("say ""hi""" LONGTEXT, x))"},
        {"CREATE TABLE t (a MEMO, x)", "x", "CREATE TABLE t (a MEMO, x LONGTEXT)"},
        {"CREATE TABLE t (a MEMO, CHECK (b MEMO))", "b", ""},
        {"CREATE TABLE t (a MEMO)", "uwagi", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TableDeclaration::WithColumnType(QString::fromUtf8(c.sql), QString::fromUtf8(c.column),
                                                   QStringLiteral("LONGTEXT")),
                  QString::fromUtf8(c.result))
            << c.sql;
}
