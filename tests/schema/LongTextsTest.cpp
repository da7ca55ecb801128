#include "SchemaFixture.h"

#include "platform/dao/ColumnType.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/FieldDef.h"
#include "platform/dao/SqliteWorkspace.h"
#include "platform/dao/TableDef.h"
#include "support/DemoDatabase.h"
#include "support/LongTextsMadeBefore.h"
#include "support/ScriptedUiSeam.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>

namespace {

const QStringList Texts = {QStringLiteral("0012"), QStringLiteral("+48600100200"), QStringLiteral("1e3"),
                           QStringLiteral("12.50"), QStringLiteral(" 12 ")};

// Every long text of the program's schema, as Table.column.
QStringList SchemaLongTexts() {
    QStringList columns{"FIRMA.nazwa",          "FIRMA.umowa_naglowek", "FIRMA.umowa_stopka",
                        "JANUS_FILTRY.strWhere", "JANUS_FILTRY.wartoscMEMO", "JANUS_WIDOKI.wartoscMEMO",
                        "KLIENCI.nazwa",        "KLIENCI.uwagi",        "MERWASTY.odbior_uwagi",
                        "MERWASTY.przyjecie_uwagi", "POZYCJE.uwagi",   "RAP_RAPORTY.selekcja",
                        "SLOWNIKI.query",       "SLOWNIKI_RELACJE.sql"};
    columns.sort();
    return columns;
}

// The memo columns as the layer reads them.
QStringList LongTexts(dao::Database& db) {
    QStringList columns;
    for (const dao::TableDefPtr& table : db.TableDefs())
        if ((table->Attributes() & dao::dbSystemObject) == 0)
            for (const dao::FieldDefPtr& field : table->Fields())
                if (field->Type() == dao::dbMemo)
                    columns << table->Name() + u'.' + field->Name();
    columns.sort();
    return columns;
}

QStringList Strings(sqlite3* db, const QString& sql) {
    QStringList out;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
}

// What the conversion must leave: the file as it is, each table's memo columns declared LONGTEXT
// and the value of each as CAST(value AS TEXT), in SchemaFixture::Dump's form.
QStringList ConvertedDump(sqlite3* db) {
    QStringList out;
    const int objects = Strings(db, QStringLiteral("SELECT count(*) FROM sqlite_master")).value(0).toInt();
    for (QString line : SchemaFixture::Dump(db).mid(0, objects)) {
        if (line.startsWith(QLatin1String("table|")))
            line.replace(QStringLiteral(" MEMO COLLATE JETTEXT"), QStringLiteral(" LONGTEXT COLLATE JETTEXT"));
        out << line;
    }
    for (const QString& table : Strings(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
        QStringList columns;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, QStringLiteral("SELECT name, type FROM pragma_table_info('%1')").arg(table).toUtf8().constData(),
                           -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString name = QLatin1Char('"') + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) +
                                 QLatin1Char('"');
            const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            columns << (dao::ColumnType::FromDeclared(type).Type == dao::dbMemo ? QStringLiteral("CAST(%1 AS TEXT)").arg(name)
                                                                                 : name);
        }
        sqlite3_finalize(st);
        sqlite3_prepare_v2(db, (QStringLiteral("SELECT ") + columns.join(u',') + QStringLiteral(" FROM \"") + table + u'"')
                                   .toUtf8()
                                   .constData(),
                           -1, &st, nullptr);
        QStringList rows;
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList row;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                row << SchemaFixture::Stored(st, i);
            rows << table + QLatin1Char(':') + row.join(QLatin1Char('|'));
        }
        sqlite3_finalize(st);
        rows.sort();
        out << rows;
    }
    return out;
}

QString IntegrityCheck(sqlite3* db) { return Strings(db, QStringLiteral("PRAGMA integrity_check")).join(u'|'); }

// A copy of the demo database in a folder of its own. Made before: its long texts declared as the
// program declared them then, and numbers in them as the program stored typed texts then.
struct DemoCopy {
    QTemporaryDir Dir;
    QString Path = Dir.filePath(QStringLiteral("merwast.mdb"));
    std::shared_ptr<dao::SqliteWorkspace> Workspace =
        std::make_shared<dao::SqliteWorkspace>(QStringLiteral("test"), QStringLiteral("QZVAdmin"));
    dao::DatabasePtr Database;

    explicit DemoCopy(bool madeBefore) {
        EXPECT_TRUE(QFile::copy(DemoDatabase::Built().Path, Path));
        if (madeBefore) {
            EXPECT_TRUE(DeclareLongTextsAsBefore(Path));
        }
        Open();
    }

    void Open() { Database = Workspace->OpenDatabase(Path); }
    sqlite3* Handle() const { return Database->Handle(); }

    // Texts that read as numbers in several long texts, an index over one of them (next to the
    // relations' triggers and the stored queries the schema has).
    void StoreNumbersAsBefore() const {
        for (const char* sql : {"UPDATE KLIENCI SET uwagi = '0012', nazwa = '007'",
                                "UPDATE MERWASTY SET przyjecie_uwagi = '12.50', odbior_uwagi = '1e3'",
                                "UPDATE POZYCJE SET uwagi = ' 12 '", "UPDATE FIRMA SET nazwa = '+48600100200'",
                                "UPDATE JANUS_FILTRY SET strWhere = '-7'", "CREATE INDEX nazwa ON KLIENCI (nazwa)"})
            Database->Execute(QString::fromLatin1(sql), dao::dbFailOnError);
    }
};

bool Start(DemoCopy& d) {
    ScopedScriptedUi ui;
    const bool fits = modAktualizacje::CheckDBVersion(d.Database, d.Workspace);
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
    return fits;
}

} // namespace

// Each of the texts, stored through the layer into every row of every long text (a row of its own
// where the table has none), is read back as the same text, by the layer and as stored (typeof
// 'text'), in a new database and in one made before and converted at start.
TEST(LongTexts, EveryLongTextKeepsWhatIsStoredIntoIt) {
    for (const bool madeBefore : {false, true}) {
        SCOPED_TRACE(madeBefore ? "converted" : "new");
        DemoCopy d(madeBefore);
        if (madeBefore) {
            ASSERT_TRUE(Start(d));
        }
        ASSERT_EQ(LongTexts(*d.Database), SchemaLongTexts());
        for (const QString& column : SchemaLongTexts()) {
            const QString table = column.section(u'.', 0, 0);
            const QString name = column.section(u'.', 1);
            for (const QString& text : Texts) {
                SCOPED_TRACE((column + QStringLiteral(" ← '") + text + u'\'').toStdString());
                auto rs = d.Database->OpenRecordset(table, dao::dbOpenTable);
                if (rs->EOF_()) { // a table the demo leaves empty gets a row of this text alone
                    rs->AddNew();
                    rs->Fields(name).SetValue(text);
                    rs->Update();
                }
                for (; !rs->EOF_(); rs->MoveNext()) {
                    rs->Edit();
                    rs->Fields(name).SetValue(text);
                    rs->Update();
                }
                rs->Close();
                EXPECT_EQ(Strings(d.Handle(), QStringLiteral("SELECT DISTINCT typeof(\"%2\") || ':' || \"%2\" FROM \"%1\"")
                                                  .arg(table, name)),
                          QStringList{QStringLiteral("text:") + text});
                auto read = d.Database->OpenRecordset(table, dao::dbOpenSnapshot);
                for (; !read->EOF_(); read->MoveNext())
                    EXPECT_EQ(read->Fields(name).Value(), QVariant(text));
                read->Close();
            }
        }
    }
}

// The start's check converts a database made before: the same rows (keys included), indexes,
// triggers, stored queries and catalog, the long texts declared LONGTEXT with their collation and
// holding the texts the numbers showed; a second start changes nothing.
TEST(LongTexts, AStartConvertsADatabaseMadeBeforeKeepingEverything) {
    DemoCopy d(true);
    d.StoreNumbersAsBefore();
    ASSERT_EQ(Strings(d.Handle(), QStringLiteral("SELECT DISTINCT typeof(uwagi) || ':' || uwagi FROM KLIENCI")),
              QStringList{QStringLiteral("integer:12")})
        << "the fixture holds numbers where texts were typed";
    for (const char* kind : {"index", "trigger", "view"})
        ASSERT_FALSE(Strings(d.Handle(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = '%1'").arg(kind)).isEmpty())
            << kind;
    const QStringList expected = ConvertedDump(d.Handle());

    ASSERT_TRUE(Start(d));
    EXPECT_EQ(SchemaFixture::Dump(d.Handle()), expected);
    EXPECT_EQ(IntegrityCheck(d.Handle()), QStringLiteral("ok"));
    const struct {
        const char* sql;
        const char* stored;
    } values[] = {{"SELECT DISTINCT typeof(uwagi) || ':' || uwagi FROM KLIENCI", "text:12"},
                  {"SELECT DISTINCT typeof(nazwa) || ':' || nazwa FROM KLIENCI", "text:7"},
                  {"SELECT DISTINCT typeof(przyjecie_uwagi) || ':' || przyjecie_uwagi FROM MERWASTY", "text:12.5"},
                  {"SELECT DISTINCT typeof(odbior_uwagi) || ':' || odbior_uwagi FROM MERWASTY", "text:1000"},
                  {"SELECT DISTINCT typeof(nazwa) || ':' || nazwa FROM FIRMA", "text:48600100200"},
                  {"SELECT DISTINCT typeof(strWhere) || ':' || strWhere FROM JANUS_FILTRY", "text:-7"}};
    for (const auto& v : values)
        EXPECT_EQ(Strings(d.Handle(), QString::fromLatin1(v.sql)), QStringList{QString::fromLatin1(v.stored)}) << v.sql;
    // The index over a long text finds the rows by their new text.
    EXPECT_EQ(Strings(d.Handle(), QStringLiteral("SELECT count(*) FROM KLIENCI WHERE nazwa = '7'")),
              Strings(d.Handle(), QStringLiteral("SELECT count(*) FROM KLIENCI")));

    ASSERT_TRUE(Start(d));
    EXPECT_EQ(SchemaFixture::Dump(d.Handle()), expected);
}

// A database newer than the program is refused before anything is converted.
TEST(LongTexts, ANewerDatabaseIsRefusedUnchanged) {
    DemoCopy d(true);
    d.StoreNumbersAsBefore();
    d.Database->Execute(QStringLiteral("UPDATE STALE SET WersjaBazy = '1,5'"), dao::dbFailOnError);
    const QStringList before = SchemaFixture::Dump(d.Handle());
    ScopedScriptedUi ui;
    EXPECT_FALSE(modAktualizacje::CheckDBVersion(d.Database, d.Workspace));
    EXPECT_EQ(ui->Texts(), QStringList{QStringLiteral("Baza jest nowsza niż program. Program kończy działanie.")});
    EXPECT_EQ(SchemaFixture::Dump(d.Handle()), before);
}

// A conversion that fails midway (here a trigger refuses the change of a note, after the
// declarations were rewritten) is reported as the start's failures are and ends the program; the
// file, and the connection's view of it, stay as they were, and the next start converts it.
TEST(LongTexts, AConversionThatFailsMidwayIsReportedAndUndone) {
    DemoCopy d(true);
    d.StoreNumbersAsBefore();
    ASSERT_EQ(sqlite3_exec(d.Handle(),
                           "CREATE TRIGGER refuse BEFORE UPDATE OF uwagi ON KLIENCI BEGIN SELECT RAISE(ABORT, 'nie'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const QStringList before = SchemaFixture::Dump(d.Handle());
    {
        ScopedScriptedUi ui;
        EXPECT_FALSE(modAktualizacje::CheckDBVersion(d.Database, d.Workspace));
        ASSERT_EQ(ui->Messages.size(), 2) << ui->Texts().join(u'|').toStdString();
        EXPECT_TRUE(ui->Messages[0].Text.startsWith(QStringLiteral("Wystąpił nieoczekiwany błąd w module : CheckDBVersion")));
        EXPECT_EQ(ui->Messages[1].Text, QStringLiteral("Błąd aktualizacji bazy. Program kończy działanie!"));
    }
    EXPECT_EQ(SchemaFixture::Dump(d.Handle()), before);
    EXPECT_EQ(Strings(d.Handle(), QStringLiteral("SELECT type FROM pragma_table_info('KLIENCI') WHERE name = 'uwagi'")),
              QStringList{QStringLiteral("MEMO")});

    ASSERT_EQ(sqlite3_exec(d.Handle(), "DROP TRIGGER refuse", nullptr, nullptr, nullptr), SQLITE_OK);
    const QStringList expected = ConvertedDump(d.Handle());
    ASSERT_TRUE(Start(d));
    EXPECT_EQ(SchemaFixture::Dump(d.Handle()), expected);
}

// The child of the test below: the start's check on the file, the process killed as the
// conversion changes its first row (the declarations already rewritten, nothing committed).
TEST(LongTextsChild, KilledWhileConverting) {
    const QString file = qEnvironmentVariable("VELMORA_LONGTEXTS_DB");
    if (file.isEmpty())
        GTEST_SKIP() << "runs only as a child of LongTexts";
    auto workspace = std::make_shared<dao::SqliteWorkspace>(QStringLiteral("test"), QStringLiteral("QZVAdmin"));
    dao::DatabasePtr database = workspace->OpenDatabase(file);
    sqlite3_update_hook(
        database->Handle(),
        [](void*, int, const char*, const char* table, sqlite3_int64) {
            if (std::strncmp(table, "sqlite_", 7) != 0)
                std::raise(SIGKILL);
        },
        nullptr);
    ScopedScriptedUi ui;
    modAktualizacje::CheckDBVersion(database, workspace);
    FAIL() << "the conversion changed no row";
}

TEST(LongTexts, AConversionKilledMidwayLeavesTheFileWholeAndTheNextStartFinishesIt) {
    DemoCopy d(true);
    d.StoreNumbersAsBefore();
    const QStringList before = SchemaFixture::Dump(d.Handle());
    const QStringList expected = ConvertedDump(d.Handle());
    d.Database->Close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELMORA_LONGTEXTS_DB"), d.Path);
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=LongTextsChild.KilledWhileConverting")});
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAll().toStdString();

    d.Open();
    EXPECT_EQ(SchemaFixture::Dump(d.Handle()), before);
    EXPECT_EQ(IntegrityCheck(d.Handle()), QStringLiteral("ok"));
    ASSERT_TRUE(Start(d));
    EXPECT_EQ(SchemaFixture::Dump(d.Handle()), expected);
}

// A database made before at an older version is brought forward and converted by the same start.
TEST(LongTexts, AnOlderDatabaseMadeBeforeIsUpgradedAndConverted) {
    for (const double version : {100., 130.}) {
        SCOPED_TRACE(version);
        SchemaFixture f(version);
        ASSERT_TRUE(DeclareLongTextsAsBefore(f.Dir.filePath(QStringLiteral("merwast.mdb"))));
        f.Database->Execute(QStringLiteral("UPDATE FIRMA SET nazwa = '0012'"), dao::dbFailOnError);
        ScopedScriptedUi ui;
        EXPECT_FALSE(modAktualizacje::CheckDBVersion(f.Database, f.Workspace));
        EXPECT_EQ(ui->Texts(), QStringList{QStringLiteral("Program wykonał aktualizację bazy do wersji: 1,46\r\n\r\n"
                                                          "Uruchom program ponownie")});
        EXPECT_EQ(Strings(f.Database->Handle(), QStringLiteral("SELECT typeof(nazwa) || ':' || nazwa FROM FIRMA")),
                  QStringList{QStringLiteral("text:12")});
        EXPECT_EQ(Strings(f.Database->Handle(),
                          QStringLiteral("SELECT name FROM sqlite_master WHERE instr(upper(sql), ' MEMO') > 0")),
                  QStringList());
    }
}
