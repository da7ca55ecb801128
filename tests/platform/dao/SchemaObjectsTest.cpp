/*
 * Tests schema objects made from Jet-style DDL and from the object model: TableDefs with fields,
 * indexes and properties, relations with their foreign indexes, and QueryDefs used as views. Run
 * executes with dbFailOnError so every failure throws. Scalar reads the first column of the first
 * row. Within each test the steps depend on the earlier steps' changes to the same database.
 */
#include "DaoFixture.h"

#include "platform/dao/Index.h"
#include "platform/dao/Properties.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Relation.h"
#include "platform/dao/TableDef.h"

namespace {

class SchemaObjects : public DaoFixture {
protected:
    void Run(const char* sql) { db->Execute(QString::fromUtf8(sql), dao::dbFailOnError); }
    QVariant Scalar(const char* sql) {
        auto rs = db->OpenRecordset(QString::fromUtf8(sql), dao::dbOpenSnapshot);
        // An empty result gives a null QVariant rather than an error.
        return rs->EOF_() ? QVariant() : rs->Fields(0).Value();
    }
};

TEST_F(SchemaObjects, JetDdlBecomesTablesIndexesAndChecks) {
    Run("CREATE TABLE RAP (raport_id Long NOT NULL, opis Text(5), kwota Double, CONSTRAINT pk PRIMARY KEY (raport_id))");
    Run("CREATE UNIQUE INDEX opis ON RAP (opis DESC) WITH IGNORE NULL");
    Run("CREATE INDEX opis ON MERWASTY (numer)"); // the same index name on another table
    // Table names are looked up case-insensitively.
    dao::TableDef& rap = db->TableDefs()(QStringLiteral("rap"));
    EXPECT_EQ(rap.Fields()(QStringLiteral("kwota")).Type(), dao::dbDouble);
    EXPECT_EQ(rap.Fields()(QStringLiteral("opis")).Size(), 5);
    EXPECT_TRUE(rap.Indexes()(QStringLiteral("pk")).Primary());
    dao::Index& opis = rap.Indexes()(QStringLiteral("OPIS"));
    EXPECT_TRUE(opis.Unique());
    EXPECT_TRUE(opis.IgnoreNulls());
    EXPECT_EQ(opis.Fields()(0).Attributes(), 1); // descending
    EXPECT_TRUE(db->TableDefs()(QStringLiteral("MERWASTY")).Indexes().Find(QStringLiteral("opis")));

    // The cases run in order and build on each other. 'ABC' collides with 'abc' under the unique
    // opis index, so the index compares case-insensitively. 'za długi' has 8 characters against
    // Text(5). The second add of g fails because g already exists. After kwota is dropped,
    // raport_id, opis and g remain, three fields.
    const struct {
        const char* Sql;
        int Error;
    } cases[] = {
        {"INSERT INTO RAP (raport_id, opis) VALUES (1, 'abc')", 0},
        {"INSERT INTO RAP (raport_id, opis) VALUES (1, 'x')", dao::errDuplicate},
        {"INSERT INTO RAP (raport_id, opis) VALUES (2, 'ABC')", dao::errDuplicate},
        {"INSERT INTO RAP (raport_id, opis) VALUES (Null, 'y')", dao::errRequired},
        {"INSERT INTO RAP (raport_id, opis) VALUES (3, 'za długi')", dao::errFieldTooLong},
        {"INSERT INTO RAP (raport_id, opis) VALUES (4, '')", 0}, // DDL text columns accept the empty text
        {"ALTER TABLE RAP ADD COLUMN g Text(20) NOT NULL CONSTRAINT g unique", 0},
        {"ALTER TABLE RAP ADD COLUMN g Long", 3380},
        {"ALTER TABLE RAP ADD COLUMN h ERROR", 3292},
        {"CREATE TABLE RAP (x Long)", dao::errTableExists},
        {"DROP INDEX opis ON RAP", 0},
        {"ALTER TABLE RAP DROP COLUMN kwota", 0},
        {"DROP TABLE BRAK", 3376},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf([&] { Run(c.Sql); }), c.Error) << c.Sql;
    EXPECT_EQ(rap.Fields().Count(), 3);
    EXPECT_TRUE(rap.Fields()(QStringLiteral("g")).Required());
}

TEST_F(SchemaObjects, TableDefFieldsPropertiesAndTheSystemTables) {
    auto td = db->CreateTableDef(QStringLiteral("WIZYTY"));
    auto id = td->CreateField(QStringLiteral("wizyta_id"), dao::dbLong);
    id->SetAttributes(dao::dbAutoIncrField);
    td->Fields().Append(id);
    auto data = td->CreateField(QStringLiteral("data"), dao::dbDate);
    data->SetRequired(true);
    data->SetDefaultValue(QStringLiteral("now()"));
    td->Fields().Append(data);
    auto uwagi = td->CreateField(QStringLiteral("uwagi"), dao::dbText, 20);
    uwagi->Properties().Append(uwagi->CreateProperty(QStringLiteral("UnicodeCompression"), dao::dbBoolean, true));
    uwagi->SetValidationRule(QStringLiteral("Len([uwagi]) > 1"));
    td->Fields().Append(uwagi);
    db->TableDefs().Append(td);
    // Table names must be unique regardless of case.
    EXPECT_EQ(ErrorOf([&] { db->TableDefs().Append(db->CreateTableDef(QStringLiteral("wizyty"))); }), dao::errTableExists);

    // Only uwagi is given, so the autoincrement id and the now() default fill the other columns.
    Run("INSERT INTO WIZYTY (uwagi) VALUES ('x')");
    EXPECT_FALSE(Scalar("SELECT data FROM WIZYTY").isNull()); // the default fills a required column
    // The text field refuses the empty text until AllowZeroLength is set further down.
    EXPECT_EQ(ErrorOf([&] { Run("INSERT INTO WIZYTY (uwagi) VALUES ('')"); }), dao::errZeroLength);

    dao::TableDef& stored = db->TableDefs()(QStringLiteral("WIZYTY"));
    dao::FieldDef& u = stored.Fields()(QStringLiteral("uwagi"));
    // Positions are zero-based: wizyta_id 0, data 1, uwagi 2.
    EXPECT_EQ(u.OrdinalPosition(), 2);
    EXPECT_TRUE(u.Properties()(QStringLiteral("UnicodeCompression")).Value().toBool());
    EXPECT_EQ(u.ValidationRule(), QStringLiteral("Len([uwagi]) > 1"));
    EXPECT_EQ(ErrorOf([&] { u.Properties()(QStringLiteral("Brak")); }), 3270);
    // The size of a stored field cannot be changed, and 3219 is raised.
    EXPECT_EQ(ErrorOf([&] { u.SetSize(50); }), 3219);
    u.SetAllowZeroLength(true);
    Run("INSERT INTO WIZYTY (uwagi) VALUES ('')");
    EXPECT_EQ(stored.Fields()(QStringLiteral("wizyta_id")).Attributes() & dao::dbAutoIncrField, int(dao::dbAutoIncrField));

    // The layer's own tables are system objects; user tables are not.
    for (const dao::TableDefPtr& t : db->TableDefs()) {
        // Names starting with "__dao_" belong to the layer's own tables.
        const bool own = t->Name().startsWith(QStringLiteral("__dao_"));
        EXPECT_EQ((t->Attributes() & dao::dbSystemObject) != 0, own) << t->Name().toStdString();
    }

    auto p = db->CreateProperty(QStringLiteral("Wersja"), dao::dbText, QStringLiteral("1,46"));
    db->Properties().Append(p);
    // Database property names match case-insensitively.
    EXPECT_EQ(db->Properties()(QStringLiteral("wersja")).Value(), QStringLiteral("1,46"));
}

TEST_F(SchemaObjects, RelationObjectsAndQueryDefs) {
    Run("CREATE UNIQUE INDEX PrimaryKey ON KLIENCI (klient_id) WITH PRIMARY");
    auto r = db->CreateRelation(QStringLiteral("KlienciMerwasty"), QStringLiteral("KLIENCI"), QStringLiteral("MERWASTY"), 4352);
    auto f = r->CreateField(QStringLiteral("klient_id"));
    f->SetForeignName(QStringLiteral("klient_id"));
    r->Fields().Append(f);
    db->Relations().Append(r);
    // The foreign side gets an index of the relation's name, marked Foreign.
    EXPECT_TRUE(db->TableDefs()(QStringLiteral("MERWASTY")).Indexes()(QStringLiteral("KlienciMerwasty")).Foreign());
    // While the relation exists, MERWASTY cannot be dropped.
    EXPECT_EQ(ErrorOf([&] { Run("DROP TABLE MERWASTY"); }), 3281);
    // Deleting client 1 leaves one of MERWASTY's three rows, so client 1's two rows were removed
    // with it.
    Run("DELETE FROM KLIENCI WHERE klient_id = 1");
    EXPECT_EQ(Scalar("SELECT Count(*) FROM MERWASTY").toInt(), 1);
    db->Relations().Delete(QStringLiteral("KlienciMerwasty"));
    // With the relation gone, a MERWASTY row may name a client that does not exist.
    Run("INSERT INTO MERWASTY (klient_id) VALUES (99)");

    // A QueryDef may name a table that does not exist yet. Its SQL is kept exactly, spaces
    // included.
    auto q = db->CreateQueryDef(QStringLiteral("Q1"), QStringLiteral("SELECT  *  FROM NOWA "));
    EXPECT_EQ(db->QueryDefs()(QStringLiteral("q1")).SQL(), QStringLiteral("SELECT  *  FROM NOWA "));
    Run("CREATE TABLE NOWA (a Long)");
    Run("INSERT INTO NOWA (a) VALUES (5)");
    // Q1 can be selected from like a table once NOWA exists.
    EXPECT_EQ(Scalar("SELECT a FROM Q1").toInt(), 5);
    q->SetSQL(QStringLiteral("SELECT a * 2 AS b FROM NOWA"));
    // SetSQL takes effect on the next query: 5 * 2 = 10.
    EXPECT_EQ(Scalar("SELECT b FROM Q1").toInt(), 10);
    db->QueryDefs().Delete(QStringLiteral("Q1"));
    // After Delete, Find returns nullptr for the name.
    EXPECT_EQ(db->QueryDefs().Find(QStringLiteral("Q1")), nullptr);
}

} // namespace
