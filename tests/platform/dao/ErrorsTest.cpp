/*
 * Checks how the DAO layer reports failures as numbered DaoError values. It covers statements run
 * with and without dbFailOnError, and SQLite result codes turned into numbers and Polish
 * descriptions through RaiseSqliteCode and JetDescription. It also covers files that are missing,
 * foreign, held exclusively or not writable, and workgroup log-on through DBEngine. Each test
 * works on DaoFixture's file and connection, and some open further workspaces on the same path.
 * Tests that point DBEngine at a workgroup file clear that path at their end, since it is set on
 * DBEngine itself and not on the fixture.
 */
#include "DaoFixture.h"

#include "platform/dao/DBEngine.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/SqliteFailure.h"
#include "support/ScopedOwnerRights.h"

#include <QFile>
#include <unistd.h>

using namespace dao;

using ErrorsTest = DaoFixture;

TEST_F(ErrorsTest, FailOnErrorWritesNothingWithoutItFailingRowsAreSkipped) {
    // The SELECT yields four names: the three MERWASTY numbers U/1, U/2 and U/3, which are new,
    // and 'Bąk', which the unique index on nazwa already holds.
    const QString copy = QStringLiteral("INSERT INTO KLIENCI (nazwa) SELECT numer FROM MERWASTY UNION ALL SELECT 'Bąk'");
    // With dbFailOnError the single duplicate fails the whole statement, so none of the four rows
    // is kept.
    EXPECT_EQ(ErrorOf([&] { db->Execute(copy, dbFailOnError); }), errDuplicate);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM KLIENCI")), 3);
    // Without the flag only the duplicate row is skipped: three rows go in, giving 3 + 3 = 6
    // clients.
    db->Execute(copy);
    EXPECT_EQ(db->RecordsAffected(), 3);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM KLIENCI")), 6);

    // A relation kept by a trigger that names its own Jet number.
    db->Execute(QStringLiteral("CREATE TRIGGER klienci_merwasty BEFORE DELETE ON KLIENCI WHEN EXISTS "
                               "(SELECT 1 FROM MERWASTY WHERE klient_id = OLD.klient_id) "
                               "BEGIN SELECT RAISE(ABORT, '3200|Rekord ma rekordy pokrewne.'); END"));
    // The RAISE text puts the number before the bar. The layer is expected to report
    // errRelationHasChildren, and in DBEngine::Errors a description made of only the text after
    // the bar.
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("DELETE FROM KLIENCI"), dbFailOnError); }), errRelationHasChildren);
    EXPECT_EQ(DBEngine::Errors().first().Description, QStringLiteral("Rekord ma rekordy pokrewne."));
    // Without the flag only the rows the trigger refuses stay. Of the six clients, 1 and 3 have
    // MERWASTY rows, so four are deleted and two remain.
    db->Execute(QStringLiteral("DELETE FROM KLIENCI"));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM KLIENCI")), 2); // the clients with contracts stay

    // The value is longer than numer's declared TEXT(10), yet one row counts as changed, so that
    // length is not enforced on this write.
    db->Execute(QStringLiteral("UPDATE MERWASTY SET numer = 'xxxxxxxxxxxxxxxxxxxxxx' WHERE merwast_id = 1"));
    EXPECT_EQ(db->RecordsAffected(), 1);
    // Client 1, Adamski, survived the delete, so this row breaks the unique index. Without
    // dbFailOnError the row is skipped and nothing is thrown.
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("INSERT INTO KLIENCI (nazwa) VALUES ('Adamski')")); }), 0);
}

TEST_F(ErrorsTest, StatementFailuresComeOutByNumberWithTheEngineMessage) {
    struct Case {
        const char* sql;
        int number;
    };
    // The last case is a valid SELECT, which Execute is expected to refuse with 3065.
    const Case cases[] = {
        {"SELEC * FROM KLIENCI", 3129},
        {"SELECT * FROM BRAK", errNoSuchObject},
        {"SELECT brak FROM KLIENCI", 3061},
        {"INSERT INTO KLIENCI (nazwa) VALUES ('Bąk')", errDuplicate},
        {"INSERT INTO KLIENCI (licznik) VALUES (1)", errRequired},
        {"SELECT * FROM KLIENCI", 3065},
    };
    // Each statement must throw, always with the source DAO.Database and a description that is not
    // empty.
    for (const Case& c : cases) {
        try {
            db->Execute(QString::fromUtf8(c.sql), dbFailOnError);
            ADD_FAILURE() << c.sql;
        } catch (const DaoError& e) {
            EXPECT_EQ(e.Number(), c.number) << c.sql;
            EXPECT_EQ(e.Source(), QStringLiteral("DAO.Database"));
            EXPECT_FALSE(e.Description().isEmpty());
        }
    }
    try {
        // OpenRecordset reports a syntax error under its own number, 3075, with a Polish
        // description.
        db->OpenRecordset(QStringLiteral("SELECT * FROM KLIENCI WHERE ("));
        ADD_FAILURE();
    } catch (const DaoError& e) {
        EXPECT_EQ(e.Number(), 3075);
        EXPECT_TRUE(e.Description().startsWith(QStringLiteral("Błąd składniowy"))) << e.Description().toStdString();
    }
    EXPECT_EQ(ErrorOf([&] { db->OpenRecordset(QStringLiteral("BRAK")); }), errNoSuchObject);
}

// Every failure of SQLite reads in Polish: a result code the engine has a number for gives that
// number's text, any other a sentence naming SQLite's code; SQLite's English text, where kept,
// only follows the Polish sentence.
TEST_F(ErrorsTest, SqliteResultCodesReadInPolish) {
    struct Case {
        int code;
        const char* message;
        int number;
        const char* description;
    };
    const Case cases[] = {
        {SQLITE_FULL, "database or disk is full", 3035,
         "Przekroczono zasoby systemowe: brak miejsca na dysku lub w pamięci."},
        {SQLITE_NOMEM, "out of memory", 3035, "Przekroczono zasoby systemowe: brak miejsca na dysku lub w pamięci."},
        {SQLITE_READONLY_DBMOVED, "attempt to write a readonly database", 3027,
         "Nie można aktualizować. Baza danych lub obiekt jest tylko do odczytu."},
        {SQLITE_IOERR_WRITE, "disk I/O error", 3040, "Błąd dyskowy wejścia/wyjścia podczas odczytu lub zapisu."},
        {SQLITE_BUSY, "database is locked", errLockTimeout, "Przekroczono limit czasu żądania blokady."},
        {SQLITE_CANTOPEN, "unable to open database file", 3051,
         "Nie można otworzyć pliku 'baza.mdb'. Jest on już otwarty w trybie wyłączności przez innego użytkownika lub "
         "nie masz uprawnień do wyświetlenia jego danych."},
        {SQLITE_CORRUPT, "database disk image is malformed", 3049,
         "Nie można otworzyć bazy danych 'baza.mdb'. Plik może być uszkodzony."},
        {SQLITE_ERROR, "table \"KLIENCI\" already exists", errObjectExists, "Tabela lub kwerenda 'KLIENCI' już istnieje."},
        {SQLITE_INTERNAL, "", 3000, "Baza danych zgłosiła błąd o kodzie SQLite 2."},
        {SQLITE_ERROR, "no such function: ZZZ", 3000,
         "Baza danych zgłosiła błąd o kodzie SQLite 1. Szczegóły: no such function: ZZZ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            // Each code and its English message go straight to RaiseSqliteCode, and 'baza.mdb'
            // fills the descriptions that quote a file. Extended codes such as
            // SQLITE_READONLY_DBMOVED also get a number. An SQLITE_ERROR whose message says a
            // table already exists gives errObjectExists with the table name taken from that
            // message. The remaining cases give 3000, naming SQLite's code and adding the English
            // message only when there is one.
            RaiseSqliteCode(c.code, QString::fromUtf8(c.message), QStringLiteral("DAO.Database"), QStringLiteral("baza.mdb"));
        } catch (const DaoError& e) {
            EXPECT_EQ(e.Number(), c.number);
            EXPECT_EQ(e.Description(), QString::fromUtf8(c.description));
        }
    }
    // A number the engine's table lacks still reads in Polish.
    EXPECT_EQ(JetDescription(3999), QStringLiteral("Błąd bazy danych nr 3999."));
}

// A database that can grow no further (limited in pages, as a full disk): the write fails with
// the Polish text and leaves nothing.
TEST_F(ErrorsTest, AFullDatabaseFailsInPolishAndWritesNothing) {
    // Never below the pages in use: the database stays as large as it is.
    ASSERT_EQ(sqlite3_exec(db->Handle(), "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr), SQLITE_OK);
    // Each client is copied with 8000 characters in uwagi and a new name built from nazwa &
    // licznik & 'a', such as 'Adamski1a'. The unique index therefore passes, and only the page
    // limit refuses the rows.
    const QString fill = QStringLiteral(
        "INSERT INTO KLIENCI (nazwa, uwagi) SELECT nazwa & licznik & 'a', '%1' FROM KLIENCI").arg(QString(8000, u'x'));
    try {
        db->Execute(fill, dbFailOnError);
        ADD_FAILURE() << "the database grew";
    } catch (const DaoError& e) {
        EXPECT_EQ(e.Number(), 3035);
        EXPECT_EQ(e.Description(), QStringLiteral("Przekroczono zasoby systemowe: brak miejsca na dysku lub w pamięci."));
    }
    // The failed statement leaves the three seed clients and nothing else.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM KLIENCI")), 3);
}

TEST_F(ErrorsTest, IdentityIsTheLastAutoNumberOfThisConnection) {
    // After three seed rows this insert takes MERWASTY id 4. The other workspace's insert into
    // KLIENCI runs on its own connection and must not change what this one reports.
    db->Execute(QStringLiteral("INSERT INTO MERWASTY (klient_id, numer) VALUES (1, 'X')"), dbFailOnError);
    SqliteWorkspace other(QStringLiteral("Inny"), QStringLiteral("QZVAdmin"));
    other.OpenDatabase(path)->Execute(QStringLiteral("INSERT INTO KLIENCI (nazwa) VALUES ('Inny')"), dbFailOnError);
    auto rs = db->OpenRecordset(QStringLiteral("SELECT @@IDENTITY"), dbOpenSnapshot, dbSQLPassThrough);
    EXPECT_EQ(rs->Fields(0).Value(), QVariant(4));
}

TEST_F(ErrorsTest, OpeningTellsMissingForeignExclusiveAndReadOnlyApart) {
    SqliteWorkspace w(QStringLiteral("Start"), QStringLiteral("QZVAdmin"));
    EXPECT_EQ(ErrorOf([&] { w.OpenDatabase(dir.filePath(QStringLiteral("brak.mdb"))); }), 3024);

    // A foreign or empty file is refused and left byte for byte as it was.
    for (const QByteArray& content : {QByteArray(4096, 'x'), QByteArray()}) {
        // One file holds 4096 bytes of 'x' and the other is empty. Each must be refused, keep its
        // bytes, and get no -wal file beside it, which an SQLite write-ahead log would leave.
        QFile junk(dir.filePath(QStringLiteral("junk.mdb")));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly | QIODevice::Truncate));
        junk.write(content);
        junk.close();
        EXPECT_EQ(ErrorOf([&] { w.OpenDatabase(junk.fileName()); }), errNotADatabase) << content.size();
        ASSERT_TRUE(junk.open(QIODevice::ReadOnly));
        EXPECT_EQ(junk.readAll(), content);
        junk.close();
        EXPECT_FALSE(QFile::exists(junk.fileName() + QStringLiteral("-wal")));
    }

    // The fixture's connection is closed first so that the exclusive open, with the second
    // argument true, can succeed. While that file is held another workspace is refused; after
    // Close it can open the file.
    db->Close();
    DatabasePtr held = w.OpenDatabase(path, true);
    SqliteWorkspace second(QStringLiteral("Drugi"), QStringLiteral("QZVAdmin"));
    EXPECT_EQ(ErrorOf([&] { second.OpenDatabase(path); }), errHeldExclusively);
    held->Close();
    EXPECT_EQ(ErrorOf([&] { second.OpenDatabase(path)->Close(); }), 0);
}

TEST_F(ErrorsTest, ReadOnlyFolderGives3356) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind the superuser";
    db->Close();
    // The folder loses write permission while the file inside keeps it.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    SqliteWorkspace w(QStringLiteral("Start"), QStringLiteral("QZVAdmin"));
    const int number = ErrorOf([&] { w.OpenDatabase(path); });
    // Rights are given back right after the open so that the temporary folder can still be
    // removed.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(number, errReadOnlyFolder);
}

// A file this process may read but not write: opened to be written, it is refused (SQLite would
// open it for reading only, and every save would fail later); opened read-only, it is read.
TEST_F(ErrorsTest, AReadOnlyFileGives3027WhenOpenedToBeWritten) {
    db->Close();
    QFile::setPermissions(path, QFile::ReadOwner);
    int number = 0;
    int clients = 0;
    {
        ScopedOwnerRights owner;
        SqliteWorkspace w(QStringLiteral("Start"), QStringLiteral("QZVAdmin"));
        number = ErrorOf([&] { w.OpenDatabase(path); });
        DatabasePtr read = w.OpenDatabase(path, false, true);
        clients = read->OpenRecordset(QStringLiteral("SELECT count(*) FROM KLIENCI"), dbOpenSnapshot)->Fields(0).Value().toInt();
        read->Close();
    }
    // Write rights come back only after the inner workspace has gone out of scope, and the values
    // collected inside the block are checked afterwards.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(number, errReadOnlyDatabase);
    EXPECT_EQ(clients, 3);
}

TEST_F(ErrorsTest, WorkgroupLogOnChecksNameAndPassword) {
    const QString mdw = dir.filePath(QStringLiteral("merwast.mdw"));
    DBEngine::CreateWorkgroupFile(mdw, QStringLiteral("QZVAdmin"), QStringLiteral("tajne-Hasło"));
    QFile file(mdw);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The password's text must not appear in the workgroup file as written.
    EXPECT_FALSE(file.readAll().contains("tajne"));
    // A second create on the same path is refused, whatever account it names.
    EXPECT_EQ(ErrorOf([&] { DBEngine::CreateWorkgroupFile(mdw, QStringLiteral("x"), QStringLiteral("y")); }), errObjectExists);

    DBEngine::SetSystemDB(mdw);
    // The user name is accepted in another letter case. The cases below show that the password is
    // compared exactly: 'tajne-hasło' is refused.
    WorkspacePtr w = DBEngine::CreateWorkspace(QStringLiteral("JanusWorkspace"), QStringLiteral("qzvadmin"), QStringLiteral("tajne-Hasło"));
    EXPECT_EQ(w->Name(), QStringLiteral("JanusWorkspace"));
    EXPECT_EQ(w->OpenDatabase(path)->OpenRecordset(QStringLiteral("STALE"))->Fields(0).Value().toString(), QStringLiteral("1.00"));

    struct Case {
        QString system, user, password;
        int number;
    };
    const Case cases[] = {
        {mdw, QStringLiteral("QZVAdmin"), QStringLiteral("tajne-hasło"), errBadAccount},
        {mdw, QStringLiteral("Inny"), QStringLiteral("tajne-Hasło"), errBadAccount},
        {dir.filePath(QStringLiteral("brak.mdw")), QStringLiteral("QZVAdmin"), QStringLiteral("tajne-Hasło"), errWorkgroupFile},
        {path, QStringLiteral("QZVAdmin"), QStringLiteral("tajne-Hasło"), errWorkgroupFile},
    };
    // Both a missing file and the fixture's database, which is not a workgroup file, give
    // errWorkgroupFile.
    for (const Case& c : cases) {
        DBEngine::SetSystemDB(c.system);
        EXPECT_EQ(ErrorOf([&] { DBEngine::CreateWorkspace(QStringLiteral("W"), c.user, c.password); }), c.number) << c.user.toStdString();
    }
    // The path is cleared before the test ends, since the file lies in the fixture's temporary
    // folder.
    DBEngine::SetSystemDB(QString());
}

// A log-on verified once is accepted again without the slow hash, but only the same one: another
// password, or the same password after the account changed in the file, is checked in full.
TEST_F(ErrorsTest, ARepeatedLogOnIsAcceptedOnlyForTheSameAccountAndPassword) {
    const QString mdw = dir.filePath(QStringLiteral("repeat.mdw"));
    DBEngine::CreateWorkgroupFile(mdw, QStringLiteral("QZVAdmin"), QStringLiteral("pierwsze"));
    DBEngine::SetSystemDB(mdw);
    const auto logOn = [](const QString& password) {
        return ErrorOf([&] { DBEngine::CreateWorkspace(QStringLiteral("W"), QStringLiteral("QZVAdmin"), password); });
    };
    EXPECT_EQ(logOn(QStringLiteral("pierwsze")), 0);
    EXPECT_EQ(logOn(QStringLiteral("pierwsze")), 0);
    // A password differing only in one letter's case, and an empty one, are checked in full and
    // refused.
    EXPECT_EQ(logOn(QStringLiteral("pierwszE")), errBadAccount);
    EXPECT_EQ(logOn(QString()), errBadAccount);

    ASSERT_TRUE(QFile::remove(mdw));
    DBEngine::CreateWorkgroupFile(mdw, QStringLiteral("QZVAdmin"), QStringLiteral("drugie"));
    // The rebuilt file holds the same account with a new password, so the earlier acceptance of
    // 'pierwsze' no longer counts.
    EXPECT_EQ(logOn(QStringLiteral("pierwsze")), errBadAccount);
    EXPECT_EQ(logOn(QStringLiteral("drugie")), 0);
    EXPECT_EQ(logOn(QStringLiteral("drugie")), 0);
    ASSERT_TRUE(QFile::remove(mdw));
    // With the file gone, even a log-on accepted just before fails, so the file is read again here
    // rather than relying only on the remembered log-on.
    EXPECT_EQ(logOn(QStringLiteral("drugie")), errWorkgroupFile);
    DBEngine::SetSystemDB(QString());
}
