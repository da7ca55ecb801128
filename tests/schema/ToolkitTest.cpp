/*
 * Tests the schema toolkit used by upgrade steps: type naming and identifier cleaning as pure
 * functions, then table, field, index, relation and stored-query creation against a real database.
 * The toolkit functions take no database argument. The fixture points
 * modAktualizacje::UpgradeDatabase at its own file before each test and clears it afterwards, so
 * every call lands in that file. Errors are read through ErrorOf, which yields the code of a
 * thrown failure and 0 when nothing fails, so each case can state the exact code or just that an
 * error occurs.
 */
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

#include "platform/dao/DBEngine.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Index.h"
#include "platform/dao/Properties.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Relation.h"
#include "platform/dao/TableDef.h"
#include "schema/modAktualizacje.h"
#include "schema/modDataBaseManipulation.h"

#include <QTemporaryDir>
#include <functional>
#include <optional>

using namespace modDataBaseManipulation;

namespace {

// A small database of two tables, KLIENCI (two rows) and MERWASTY, as the toolkit's upgrade database.
class Toolkit : public ::testing::Test {
protected:
    // Declared first so the temporary folder outlives the workspace and database pointers.
    QTemporaryDir dir;
    dao::WorkspacePtr ws;
    dao::DatabasePtr db;

    void SetUp() override {
        const QString mdw = dir.filePath(QStringLiteral("t.mdw"));
        dao::DBEngine::CreateWorkgroupFile(mdw, QStringLiteral("QZVAdmin"), QStringLiteral("test"));
        dao::DBEngine::SetSystemDB(mdw);
        ws = dao::DBEngine::CreateWorkspace(QStringLiteral("t"), QStringLiteral("QZVAdmin"), QStringLiteral("test"));
        db = ws->CreateDatabase(dir.filePath(QStringLiteral("t.mdb")));
        // Must be set before the CreateTable and NewField calls below, whose results then show up
        // in db.
        modAktualizacje::UpgradeDatabase = db;
        CreateTable(QStringLiteral("KLIENCI"), QStringLiteral("klient_id"));
        // After the column come the type code, the size as text, the default value, an initial
        // value for existing rows, the required flag and the index kind; code 10 with size 50
        // gives Text(50), as the JetType cases show.
        NewField(QStringLiteral("KLIENCI"), QStringLiteral("nazwa"), 10, QStringLiteral("50"), std::nullopt, QString(), false,
                 QString());
        CreateTable(QStringLiteral("MERWASTY"), QStringLiteral("merwast_id"));
        NewField(QStringLiteral("MERWASTY"), QStringLiteral("klient_id"), 4, QString(), std::nullopt, QString(), false,
                 QString());
        Run("INSERT INTO KLIENCI (nazwa) VALUES ('A')");
        Run("INSERT INTO KLIENCI (nazwa) VALUES ('B')");
    }
    // Cleared so the global holds no pointer to a file in a folder that is about to be removed.
    void TearDown() override { modAktualizacje::UpgradeDatabase.reset(); }

    void Run(const char* sql) { db->Execute(QString::fromUtf8(sql), dao::dbFailOnError); }
    QVariant Scalar(const char* sql) {
        auto rs = db->OpenRecordset(QString::fromUtf8(sql), dao::dbOpenSnapshot);
        return rs->EOF_() ? QVariant() : rs->Fields(0).Value();
    }
    dao::FieldDef& Field(const char* table, const char* column) {
        // Lookups go by name through the collections' call operator; later tests pass names in
        // other cases, such as klienci, and expect them to be found.
        return db->TableDefs()(QLatin1String(table)).Fields()(QLatin1String(column));
    }
    dao::IndexPtr FindIndex(const char* table, const char* name) {
        return db->TableDefs()(QLatin1String(table)).Indexes().Find(QLatin1String(name));
    }
    bool Unicode(const char* table, const char* column) {
        // A missing UnicodeCompression property counts as off, the same as a property set to
        // false.
        auto p = Field(table, column).Properties().Find(QStringLiteral("UnicodeCompression"));
        return p && p->Value().toBool();
    }
};

// Only the text codes 10 and 18 use the size: code 1 with size 9 still gives Smallint. Several
// codes share a type, such as 5, 19 and 20 for Currency, and codes with no mapping, including 15
// with a size, give the text ERROR.
TEST(ToolkitPure, JetTypeKeepsFloatingPointFloating) {
    const struct {
        int Code;
        const char* Size;
        const char* Type;
    } cases[] = {{10, "50", "Text(50)"}, {18, "5", "Text(5)"}, {1, "9", "Smallint"},  {2, "", "Smallint"},
                 {3, "", "Smallint"},   {4, "", "Long"},      {5, "", "Currency"},   {19, "", "Currency"},
                 {20, "", "Currency"},  {6, "", "Single"},    {7, "", "Double"},     {21, "", "Double"},
                 {8, "", "DateTime"},   {22, "", "DateTime"}, {23, "", "DateTime"},  {12, "", "Memo"},
                 {9, "", "Blob"},       {11, "", "Blob"},     {17, "", "Blob"},      {15, "50", "ERROR"},
                 {16, "", "ERROR"},     {99, "", "ERROR"}};
    for (const auto& c : cases)
        EXPECT_EQ(JetType(c.Code, QLatin1String(c.Size)), QLatin1String(c.Type)) << c.Code;
}

TEST(ToolkitPure, MakeIdentifier) {
    // Seventy characters show the cut to 64; the relation name is exactly 64 long and must pass
    // unchanged, so the limit is inclusive.
    const QString seventy(70, u'x');
    const QString relation = QStringLiteral("JANUS_WIDOKI_JANUS_WIDOK_ID_JANUS_WIDOKI_DOMYSLNE_JANUS_WIDOK_ID");
    ASSERT_EQ(relation.size(), 64);
    const struct {
        QString In, Out;
    } cases[] = {{QStringLiteral("order"), QStringLiteral("order_")},
                 {QStringLiteral("Order"), QStringLiteral("Order_")},
                 {QStringLiteral("a b-c{d}"), QStringLiteral("a_b_c_d_")},
                 {QStringLiteral("a\tb\nc\rd"), QStringLiteral("a_b_c_d")},
                 {QStringLiteral("Łódź.x"), QStringLiteral("Łódź.x")},
                 {QStringLiteral("KEY"), QStringLiteral("KEY_")},
                 {QStringLiteral("orders"), QStringLiteral("orders")},
                 {seventy, seventy.left(64)},
                 {relation, relation}};
    for (const auto& c : cases)
        EXPECT_EQ(MakeIdentifier(c.In), c.Out) << c.In.toStdString();
}

TEST_F(Toolkit, NewFieldCases) {
    // Text, not null: AllowZeroLength false, Unicode compression on; existing rows keep Null.
    NewField(QStringLiteral("KLIENCI"), QStringLiteral("numer"), 10, QStringLiteral("20"), QVariant(QStringLiteral("")),
             QString(), true, QStringLiteral("unique"));
    EXPECT_FALSE(Field("KLIENCI", "numer").AllowZeroLength());
    EXPECT_TRUE(Field("KLIENCI", "numer").Required());
    EXPECT_EQ(Field("KLIENCI", "numer").DefaultValue(), QVariant(QStringLiteral("")));
    EXPECT_TRUE(Unicode("KLIENCI", "numer"));
    EXPECT_EQ(Scalar("SELECT Count(*) FROM KLIENCI WHERE numer IS NULL").toInt(), 2);
    auto unique = FindIndex("KLIENCI", "numer");
    ASSERT_TRUE(unique);
    EXPECT_TRUE(unique->Unique());
    EXPECT_FALSE(unique->Primary());

    // Text, nullable, with an initial value and no default.
    NewField(QStringLiteral("KLIENCI"), QStringLiteral("szablon"), 10, QStringLiteral("20"), std::nullopt,
             QStringLiteral("'NNNNN'"), false, QString());
    EXPECT_TRUE(Field("KLIENCI", "szablon").AllowZeroLength());
    EXPECT_TRUE(Field("KLIENCI", "szablon").DefaultValue().isNull());
    EXPECT_TRUE(Unicode("KLIENCI", "szablon"));
    EXPECT_EQ(Scalar("SELECT Count(*) FROM KLIENCI WHERE szablon = 'NNNNN'").toInt(), 2);

    // Memo: neither zero-length setting nor compression; "indeks" makes a separate non-unique index.
    NewField(QStringLiteral("KLIENCI"), QStringLiteral("uwagi"), 12, QString(), std::nullopt, QString(), false,
             QStringLiteral("indeks"));
    EXPECT_FALSE(Unicode("KLIENCI", "uwagi"));
    auto plain = FindIndex("KLIENCI", "uwagi");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->Unique());
    EXPECT_EQ(plain->Fields()(0).Name(), QStringLiteral("uwagi"));

    // A number with a default text applied to new rows.
    NewField(QStringLiteral("KLIENCI"), QStringLiteral("sortkey"), 4, QString(), QVariant(0), QString(), false, QString());
    // numer must be given because the first call made it required and refuses ''.
    Run("INSERT INTO KLIENCI (nazwa, numer) VALUES ('C', '00003')");
    EXPECT_EQ(Scalar("SELECT sortkey FROM KLIENCI WHERE nazwa = 'C'").toInt(), 0);
    EXPECT_TRUE(Scalar("SELECT sortkey FROM KLIENCI WHERE nazwa = 'A'").isNull());

    // A column that exists: nothing changes, whatever the arguments.
    NewField(QStringLiteral("KLIENCI"), QStringLiteral("NAZWA"), 4, QString(), QVariant(QStringLiteral("x")),
             QStringLiteral("'zmiana'"), true, QStringLiteral("indeks"));
    EXPECT_EQ(Field("KLIENCI", "nazwa").Type(), dao::dbText);
    EXPECT_TRUE(Field("KLIENCI", "nazwa").DefaultValue().isNull());
    EXPECT_FALSE(FindIndex("KLIENCI", "NAZWA"));
    EXPECT_EQ(Scalar("SELECT Count(*) FROM KLIENCI WHERE nazwa = 'zmiana'").toInt(), 0);

    // A type the toolkit cannot name makes the statement fail.
    EXPECT_NE(ErrorOf([] { NewField(QStringLiteral("KLIENCI"), QStringLiteral("g"), 15, QString(), std::nullopt, QString(),
                                    false, QString()); }),
              0);
}

TEST_F(Toolkit, UniqueRequiredColumnAddedToRowsIsCheckedOnNewWrites) {
    // Size 5, required and unique, added after the two rows exist.
    NewField(QStringLiteral("KLIENCI"), QStringLiteral("numer"), 10, QStringLiteral("5"), QVariant(QStringLiteral("")),
             QString(), true, QStringLiteral("unique"));
    // A gets a value first so that B can collide with it.
    Run("UPDATE KLIENCI SET numer = '00001' WHERE nazwa = 'A'");
    const struct {
        const char* Sql;
        int Error;
    } cases[] = {
        {"UPDATE KLIENCI SET numer = '00001' WHERE nazwa = 'B'", dao::errDuplicate},
        {"UPDATE KLIENCI SET numer = Null WHERE nazwa = 'A'", dao::errRequired},
        {"UPDATE KLIENCI SET numer = '' WHERE nazwa = 'B'", dao::errZeroLength},
        {"UPDATE KLIENCI SET numer = '123456' WHERE nazwa = 'B'", dao::errFieldTooLong},
        {"INSERT INTO KLIENCI (nazwa) VALUES ('C')", dao::errRequired},
        {"UPDATE KLIENCI SET nazwa = 'B2' WHERE nazwa = 'B'", 0}, // the old row's Null stays allowed
    };
    // Cases run in order on the same rows. Only the last succeeds: it writes nazwa on B while B's
    // numer is still Null, whereas setting numer to Null on A is refused.
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf([&] { Run(c.Sql); }), c.Error) << c.Sql;
}

TEST_F(Toolkit, CreateTablesAndIndexes) {
    // The lower-case name finds KLIENCI.
    dao::TableDef& klienci = db->TableDefs()(QStringLiteral("klienci"));
    // Masking with dbAutoIncrField checks only that bit, whatever other attributes the key has.
    EXPECT_EQ(klienci.Fields()(QStringLiteral("klient_id")).Attributes() & dao::dbAutoIncrField, int(dao::dbAutoIncrField));
    auto key = FindIndex("KLIENCI", "PrimaryKey");
    ASSERT_TRUE(key);
    EXPECT_TRUE(key->Primary());
    EXPECT_TRUE(key->Unique());
    // Creating an existing table is refused rather than replacing it.
    EXPECT_EQ(ErrorOf([] { CreateTable(QStringLiteral("KLIENCI"), QStringLiteral("x")); }), dao::errTableExists);

    // The table gets a Text(10) name and a required integer value column, with no index at all,
    // not even a primary key.
    CreateTableTakNie(QStringLiteral("TYP_TAKNIE"), QStringLiteral("nazwa"), QStringLiteral("wartosc"));
    dao::TableDef& taknie = db->TableDefs()(QStringLiteral("TYP_TAKNIE"));
    EXPECT_EQ(taknie.Fields().Count(), 2);
    EXPECT_EQ(taknie.Fields()(0).Type(), dao::dbText);
    EXPECT_EQ(taknie.Fields()(0).Size(), 10);
    EXPECT_EQ(taknie.Fields()(1).Type(), dao::dbInteger);
    EXPECT_TRUE(taknie.Fields()(1).Required());
    EXPECT_EQ(taknie.Indexes().Count(), 0);
    EXPECT_EQ(ErrorOf([this] { Run("INSERT INTO TYP_TAKNIE (nazwa) VALUES ('Tak')"); }), dao::errRequired);
    EXPECT_EQ(ErrorOf([] { CreateTableTakNie(QStringLiteral("TYP_TAKNIE"), QStringLiteral("a"), QStringLiteral("b")); }),
              dao::errTableExists);

    AddIndex(QStringLiteral("KLIENCI"), QStringLiteral("nazwa"), false, true);
    EXPECT_TRUE(FindIndex("KLIENCI", "nazwa")->Unique());
    // 'a' clashes with the existing 'A', so the unique index compares text without regard to case.
    EXPECT_EQ(ErrorOf([this] { Run("INSERT INTO KLIENCI (nazwa) VALUES ('a')"); }), dao::errDuplicate);
    // A second index on nazwa fails even with different flags.
    EXPECT_NE(ErrorOf([] { AddIndex(QStringLiteral("KLIENCI"), QStringLiteral("nazwa"), false, false); }), 0);
    // Index names belong to their table: MERWASTY may have its own "PrimaryKey".
    EXPECT_TRUE(FindIndex("MERWASTY", "PrimaryKey"));
}

TEST_F(Toolkit, RelationsRefuseOrphansAndEnforceTheirRules) {
    // Client 1 exists but 7 does not, so the second deposit is an orphan.
    Run("INSERT INTO MERWASTY (klient_id) VALUES (1)");
    Run("INSERT INTO MERWASTY (klient_id) VALUES (7)");
    const int refused = ErrorOf([] {
        AddRelation(QStringLiteral("Klienci"), QStringLiteral("Merwasty"), QStringLiteral("klient_id"),
                    QStringLiteral("klient_id"), 256);
    });
    EXPECT_EQ(refused, dao::errRelationNoParent);
    // The refused relation leaves nothing behind.
    EXPECT_EQ(db->Relations().Count(), 0);

    Run("DELETE FROM MERWASTY WHERE klient_id = 7");
    AddRelation(QStringLiteral("Klienci"), QStringLiteral("Merwasty"), QStringLiteral("klient_id"), QStringLiteral("klient_id"),
                256);
    // Without a given name, the relation is named from the parent table and field followed by the
    // child table and field, all upper-cased; the stored table names are upper case too, although
    // Klienci and Merwasty were passed.
    dao::Relation& r = db->Relations()(QStringLiteral("KLIENCI_KLIENT_ID_MERWASTY_KLIENT_ID"));
    EXPECT_EQ(r.Table(), QStringLiteral("KLIENCI"));
    EXPECT_EQ(r.ForeignTable(), QStringLiteral("MERWASTY"));
    EXPECT_EQ(r.Attributes(), 256);
    EXPECT_EQ(r.Fields()(0).ForeignName(), QStringLiteral("KLIENT_ID"));
    // Adding the same pair again fails, though the names now differ only in case.
    EXPECT_EQ(ErrorOf([] {
                  AddRelation(QStringLiteral("KLIENCI"), QStringLiteral("MERWASTY"), QStringLiteral("klient_id"),
                              QStringLiteral("klient_id"), 256);
              }),
              3012);

    const struct {
        const char* Sql;
        int Error;
    } cases[] = {
        {"INSERT INTO MERWASTY (klient_id) VALUES (9)", dao::errRelationNoParent},
        {"UPDATE MERWASTY SET klient_id = 9", dao::errRelationNoParent},
        {"DELETE FROM KLIENCI WHERE klient_id = 1", dao::errRelationHasChildren},
        {"INSERT INTO MERWASTY (klient_id) VALUES (Null)", 0},
        {"UPDATE KLIENCI SET klient_id = 10 WHERE klient_id = 1", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf([&] { Run(c.Sql); }), c.Error) << c.Sql;
    // After these cases MERWASTY holds two rows: the deposit of client 1, moved to 10 by the
    // cascade, and the one with a Null client.
    EXPECT_EQ(Scalar("SELECT Count(*) FROM MERWASTY WHERE klient_id = 10").toInt(), 1); // cascaded update

    // A given name is used unchanged; 4352 also deletes the children.
    CreateTable(QStringLiteral("PLIKI"), QStringLiteral("plik_id"));
    NewField(QStringLiteral("PLIKI"), QStringLiteral("merwast_id"), 4, QString(), std::nullopt, QString(), false,
             QStringLiteral("indeks"));
    // 4352 is 4096 plus the 256 used above.
    AddRelation(QStringLiteral("MERWASTY"), QStringLiteral("PLIKI"), QStringLiteral("merwast_id"), QStringLiteral("merwast_id"),
                4352, QStringLiteral("Pliki_Merwastu"));
    EXPECT_TRUE(db->Relations().Find(QStringLiteral("Pliki_Merwastu")));
    // Both deposits are copied, giving PLIKI two rows. Deleting the deposit of client 10 removes
    // its file row by cascade and leaves the one for the Null-client deposit.
    Run("INSERT INTO PLIKI (merwast_id) SELECT merwast_id FROM MERWASTY");
    Run("DELETE FROM MERWASTY WHERE klient_id = 10");
    EXPECT_EQ(Scalar("SELECT Count(*) FROM PLIKI").toInt(), 1);
}

TEST_F(Toolkit, UnicodeCompressionAndQueries) {
    SetUnicodeComp(QStringLiteral("KLIENCI"), QStringLiteral("nazwa"));
    // A second call with the names in other cases finds the same field and does not add a second
    // property.
    SetUnicodeComp(QStringLiteral("klienci"), QStringLiteral("NAZWA"));
    EXPECT_TRUE(Unicode("KLIENCI", "nazwa"));
    EXPECT_EQ(Field("KLIENCI", "nazwa").Properties().Count(), 1);
    EXPECT_NE(ErrorOf([] { SetUnicodeComp(QStringLiteral("KLIENCI"), QStringLiteral("brak")); }), 0);
    EXPECT_NE(ErrorOf([] { SetUnicodeComp(QStringLiteral("BRAK"), QStringLiteral("nazwa")); }), 0);

    // A query stored before its table exists runs once the table is there; the text stays verbatim.
    const QString text = QStringLiteral("SELECT  nazwa\r\nFROM TYPOWE_UWAGI  ORDER BY nazwa;  ");
    // The query is stored even though TYPOWE_UWAGI does not exist yet; only running it fails.
    InsertQuery(QStringLiteral("SLOW_TYPOWE_UWAGI"), text);
    EXPECT_NE(ErrorOf([this] { Scalar("SELECT Count(*) FROM SLOW_TYPOWE_UWAGI"); }), 0);
    CreateTable(QStringLiteral("TYPOWE_UWAGI"), QStringLiteral("typ_uwagi_id"));
    NewField(QStringLiteral("TYPOWE_UWAGI"), QStringLiteral("nazwa"), 10, QStringLiteral("50"), std::nullopt, QString(), true,
             QString());
    // SQLExecution runs its statement on the upgrade database, so the row is visible through db.
    SQLExecution(QStringLiteral("INSERT INTO TYPOWE_UWAGI (nazwa) VALUES ('z felgą')"));
    EXPECT_EQ(db->OpenRecordset(QStringLiteral("SLOW_TYPOWE_UWAGI"))->Fields(0).Value(), QStringLiteral("z felgą"));
    // Found by its lower-case name, the stored text still has its double spaces, CRLF, semicolon
    // and trailing spaces.
    EXPECT_EQ(db->QueryDefs()(QStringLiteral("slow_typowe_uwagi")).SQL(), text);

    // InsertQuery does not overwrite an existing query; UpdateQueries replaces the text and fails
    // for a name that does not exist.
    EXPECT_EQ(ErrorOf([] { InsertQuery(QStringLiteral("SLOW_TYPOWE_UWAGI"), QStringLiteral("SELECT 1")); }), 3012);
    EXPECT_NE(ErrorOf([] { UpdateQueries(QStringLiteral("BRAK"), QStringLiteral("SELECT 1")); }), 0);
    UpdateQueries(QStringLiteral("SLOW_TYPOWE_UWAGI"), QStringLiteral("SELECT Count(*) AS n FROM TYPOWE_UWAGI"));
    // The replaced text counts the one row inserted above.
    EXPECT_EQ(Scalar("SELECT n FROM SLOW_TYPOWE_UWAGI").toInt(), 1);

    // A failing statement raises an error instead of being passed over.
    EXPECT_NE(ErrorOf([] { SQLExecution(QStringLiteral("UPDATE BRAK SET x = 1")); }), 0);
}

} // namespace
