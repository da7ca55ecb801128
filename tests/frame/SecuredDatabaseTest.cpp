/*
 * Tests converting the program's database into a prepared secured file. The administration frame's
 * button asks first. It then copies every table, row, relation and stored query into a working
 * copy of the prepared file, archives the original into the archive folder and swaps the copy in
 * under the database's name. Contents turns a database into sorted text lines so that files can be
 * compared before and after. The folder helpers snapshot the data folder as a stopped program
 * leaves it, hard links included. The fixture starts on demo data plus an extra table and logs on
 * an administrator. Its TearDown restores every hook and the lock timeout the tests change.
 */
#include "ClientsWindow.h"
#include "StartPageFixture.h"

#include "frame/ProgramConnections.h"
#include "frame/SecuredCopy.h"
#include "frame/SecuredFiles.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Relation.h"
#include "platform/dao/SqliteConnection.h"
#include "platform/dao/TableDef.h"
#include "platform/navigator/Data.h"
#include "platform/reports/QZVReports.h"
#include "platform/vb/VbError.h"
#include "schema/DemoData.h"
#include "support/RawSqlite.h"

#include <QRegularExpression>
#include <map>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Question = QStringLiteral("Ta funkcja przeniesie wszystkie dane z obecnej bazy danych, do bazy zabezpieczonej "
                                        "co uniemożliwi bezpośredni dostęp do danych z innych aplikacji.\r\n"
                                        "Czy chcesz kontynuować?");

// Turns flags into a digit string, for example {true, false} gives "10", so field and index flags
// compare as one token.
QString Flags(std::initializer_list<bool> flags) {
    QString out;
    for (bool f : flags)
        out += f ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

// Everything a database holds apart from the marker table, as sorted text: tables with their
// fields, indexes and rows, relations and stored queries. Table names are compared as the
// engine compares them, without regard to case (the copy's are upper case).
QStringList Contents(const QString& path) {
    // A separate workspace opens the file on its own connection, apart from the program's
    // connections.
    auto workspace = std::make_shared<dao::SqliteWorkspace>(QStringLiteral("contents"), QStringLiteral("QZVAdmin"));
    dao::DatabasePtr db = workspace->OpenDatabase(path);
    QStringList out;
    // The marker table is skipped because only a converted file has it; the tests count it
    // separately through raw SQL.
    for (const QString& table : SecuredCopyTables(*db)) {
        if (table == u"ZABEZPIECZONA")
            continue;
        dao::TableDef& def = db->TableDefs()(table);
        // Upper-casing lets the original's and the copy's lines match when only the table name's
        // case differs.
        const QString name = table.toUpper();
        for (const dao::FieldDefPtr& f : def.Fields())
            out << QStringLiteral("F %1.%2 %3/%4/%5 %6 %7|%8|%9")
                       .arg(name, f->Name())
                       .arg(f->Type())
                       .arg(f->Size())
                       .arg(f->Attributes())
                       .arg(Flags({f->Required(), f->AllowZeroLength()}), f->DefaultValue().toString(),
                            f->ValidationRule(), f->ValidationText());
        for (const dao::IndexPtr& i : def.Indexes()) {
            QStringList fields;
            for (const dao::FieldDefPtr& f : i->Fields())
                fields << f->Name() + QLatin1Char('/') + QString::number(f->Attributes());
            // One line per index, with its five flags and every field together with that field's
            // attributes, so a lost sort order also shows.
            out << QStringLiteral("I %1.%2 %3 %4")
                       .arg(name, i->Name(), Flags({i->Primary(), i->Unique(), i->IgnoreNulls(), i->Required(), i->Foreign()}),
                            fields.join(u','));
        }
        // Rows are read in any order; the final sort of all lines makes the comparison independent
        // of row and catalog order.
        dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM [") + table + QStringLiteral("]"),
                                                 dao::dbOpenSnapshot);
        while (!rs->EOF_()) {
            QStringList values;
            for (int c = 0; c < rs->FieldCount(); ++c)
                values << rs->Fields(c).Value().toString();
            out << QStringLiteral("R ") + name + QLatin1Char(' ') + values.join(u'|');
            rs->MoveNext();
        }
        rs->Close();
    }
    for (const dao::RelationPtr& r : db->Relations()) {
        QStringList fields;
        for (const dao::FieldDefPtr& f : r->Fields())
            fields << f->Name() + QLatin1Char('=') + f->ForeignName();
        // Relation lines carry both table names upper-cased, the attributes and the field pairs,
        // so a lost cascade shows as a changed line.
        out << QStringLiteral("L %1 %2 %3 %4 %5").arg(r->Name(), r->Table().toUpper(), r->ForeignTable().toUpper()).arg(r->Attributes()).arg(fields.join(u','));
    }
    for (const dao::QueryDefPtr& q : db->QueryDefs())
        out << QStringLiteral("Q ") + q->Name() + QLatin1Char(' ') + q->SQL();
    db->Close();
    out.sort();
    return out;
}

// True only when the field has a UnicodeCompression property and its value is true; a missing
// property counts as not compressed.
bool Compressed(const QString& path, const QString& table, const QString& column) {
    auto workspace = std::make_shared<dao::SqliteWorkspace>(QStringLiteral("contents"), QStringLiteral("QZVAdmin"));
    dao::DatabasePtr db = workspace->OpenDatabase(path);
    const dao::PropertyPtr p =
        db->TableDefs()(table).Fields()(column).Properties().Find(QStringLiteral("UnicodeCompression"));
    const bool compressed = p && p->Value().toBool();
    db->Close();
    return compressed;
}

QStringList Files(const QString& folder, const QString& pattern = QStringLiteral("*")) {
    // Plain files only, sorted by name, so listings compare as joined text.
    return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
}

// The file a name stands for (device and inode); none when it cannot be looked at.
std::optional<std::pair<dev_t, ino_t>> FileId(const QString& path) {
    struct stat info {};
    // A name that cannot be looked at gives no id, so callers can skip it instead of failing.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return std::pair{info.st_dev, info.st_ino};
}

// Copies a folder with its subfolders as a stopped program leaves it: names that are one file (a
// hard link) stay one file in the copy.
void CopyFolder(const QString& from, const QString& to, std::map<std::pair<dev_t, ino_t>, QString>& copied) {
    QDir().mkpath(to);
    // Hidden entries are included, so any side files of the database are in the snapshot too.
    for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        const auto id = FileId(entry.filePath());
        if (entry.isDir())
            CopyFolder(entry.filePath(), target, copied);
        else if (id && copied.count(*id))
            ASSERT_EQ(::link(QFile::encodeName(copied[*id]).constData(), QFile::encodeName(target).constData()), 0);
        else if (QFile::copy(entry.filePath(), target) && id)
            copied[*id] = target;
    }
}

void CopyFolder(const QString& from, const QString& to) {
    // Links are matched only within one copied tree, because the map starts empty for each
    // snapshot.
    std::map<std::pair<dev_t, ino_t>, QString> copied;
    CopyFolder(from, to, copied);
}

// The files of a folder that are the given file under another name.
QStringList SameFileIn(const QString& folder, const QString& path) {
    QStringList same;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
        if (FileId(file.filePath()) && FileId(file.filePath()) == FileId(path))
            same << file.fileName();
    return same;
}

// Lists compared as text, so that a difference shows readably.
std::string Text(const QStringList& list) { return list.join(u'\n').toStdString(); }

} // namespace

// The program on a demo database, the prepared secured file and the archive folder beside it,
// and an administrator logged on at the start page.
class SecuredDatabase : public StartPage {
protected:
    void SetUp() override {
        // The demo rows come with their own clients and the supplied administrator's work.
        StartupFixture::SetUp();
        Sql("DELETE FROM KLIENCI");
        {
            dao::DatabasePtr db = fixtureWorkspace->OpenDatabase(database);
            // DemoData::Insert writes through modAktualizacje::UpgradeDatabase, so that handle is
            // pointed at this connection for the insert and reset right after.
            modAktualizacje::UpgradeDatabase = db;
            DemoData::Insert(QDate(2026, 3, 2));
            modAktualizacje::UpgradeDatabase.reset();
            // Added after the demo data, because the remarks table links its first row to an
            // existing client.
            AddRemarksTable(*db);
            db->Close();
        }
        // The last employee added is used as the administrator, and their rights are replaced by
        // the administration right alone.
        admin = LastEmployee();
        Sql(QStringLiteral("DELETE FROM PRAWA WHERE pracownik_id = %1").arg(admin));
        SetRight(admin, modUprawnienia::RightAdministracja, 1);
    }

    void TearDown() override {
        // Hooks and the lock timeout are restored here, so a test that stops early cannot leave
        // them set for the next test.
        SecuredCopy::AfterCopyTable() = nullptr;
        SecuredFiles::AtStep() = nullptr;
        dao::SqliteConnection::SetLockTimeout(lockTimeout);
        StartPage::TearDown();
    }

    // Moves the data folder's files to `folder` and the database to `name` there, before the start.
    void MoveDatabase(const QString& folder, const QString& name) {
        QDir().mkpath(folder);
        const QString moved = folder + QLatin1Char('/') + name;
        ASSERT_TRUE(QFile::rename(database, moved));
        // The workgroup file moves with the database and takes its base name; chopped(3) drops the
        // "mdb" extension before "mdw" is appended.
        ASSERT_TRUE(QFile::rename(data + QStringLiteral("/merwast.mdw"), moved.chopped(3) + QStringLiteral("mdw")));
        data = folder;
        database = moved;
        // The ini file points the program at the moved database, so the next start reads it there.
        Write(program + QStringLiteral("/merwast.ini"),
              QStringLiteral("[DATABASE]\nODBC=QZV_MERWAST\nDATABASENAME=%1\n").arg(database).toUtf8());
    }

    // The prepared file and the archive folder beside the database.
    void Supply() {
        prepared = data + QStringLiteral("/merwast_zab.mdb");
        dao::DatabasePtr db = fixtureWorkspace->CreateDatabase(prepared);
        // The prepared file is built from the same secured template the program is supplied with,
        // giving the conversion its target.
        SuppliedDatabase::BuildSecuredTemplate(db);
        db->Close();
        QDir().mkpath(data + QStringLiteral("/skarbol"));
    }

    // A table with what the supplied schema lacks: a Text column allowing zero length, a Memo,
    // validation texts, a descending index and a relation cascading both ways.
    static void AddRemarksTable(dao::Database& db) {
        const dao::TableDefPtr t = db.CreateTableDef(QStringLiteral("UWAGI_TEST"));
        const dao::FieldDefPtr id = t->CreateField(QStringLiteral("uwaga_id"), dao::dbLong);
        id->SetAttributes(dao::dbAutoIncrField);
        const dao::FieldDefPtr text = t->CreateField(QStringLiteral("tekst"), dao::dbText, 40);
        text->SetAllowZeroLength(true);
        // The default is stored as a quoted literal, so the copy must keep the quotes in the
        // field's default text.
        text->SetDefaultValue(QStringLiteral("\"brak\""));
        const dao::FieldDefPtr memo = t->CreateField(QStringLiteral("opis"), dao::dbMemo);
        memo->SetAllowZeroLength(true);
        const dao::FieldDefPtr count = t->CreateField(QStringLiteral("ilosc"), dao::dbInteger);
        count->SetRequired(true);
        count->SetValidationRule(QStringLiteral(">0"));
        count->SetValidationText(QStringLiteral("Ilość musi być dodatnia"));
        const dao::FieldDefPtr client = t->CreateField(QStringLiteral("klient_id"), dao::dbLong);
        for (const auto& f : {id, text, memo, count, client})
            t->Fields().Append(f);
        const dao::IndexPtr key = t->CreateIndex(QStringLiteral("PrimaryKey"));
        key->Fields().Append(key->CreateField(QStringLiteral("uwaga_id")));
        key->SetPrimary(true);
        key->SetUnique(true);
        t->Indexes().Append(key);
        const dao::IndexPtr down = t->CreateIndex(QStringLiteral("ilosc_malejaco"));
        const dao::FieldDefPtr downField = down->CreateField(QStringLiteral("ilosc"));
        // Attribute 1 on this index field gives the descending order the index name describes.
        downField->SetAttributes(1);
        down->Fields().Append(downField);
        t->Indexes().Append(down);
        db.TableDefs().Append(t);
        const dao::RelationPtr r = db.CreateRelation(QStringLiteral("KLIENCIUWAGI_TEST"), QStringLiteral("KLIENCI"),
                                                     QStringLiteral("UWAGI_TEST"),
                                                     dao::dbRelationUpdateCascade | dao::dbRelationDeleteCascade);
        const dao::FieldDefPtr rf = r->CreateField(QStringLiteral("klient_id"));
        rf->SetForeignName(QStringLiteral("klient_id"));
        r->Fields().Append(rf);
        db.Relations().Append(r);
        // The relation's row needs a client id that exists; the smallest one from the demo data is
        // used.
        dao::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT MIN(klient_id) FROM KLIENCI"), dao::dbOpenSnapshot);
        const QString klient = rs->Fields(0).Value().toString();
        rs->Close();
        // An empty text and a doubled apostrophe in the SQL check zero-length values and quoting
        // in the copy.
        db.Execute(QStringLiteral("INSERT INTO UWAGI_TEST (tekst, opis, ilosc, klient_id) "
                                  "VALUES ('', 'Opony zimowe, ''stare'' felgi', 2, %1)").arg(klient),
                   dao::dbFailOnError);
        // The second row leaves the text to its default and the client id empty.
        db.Execute(QStringLiteral("INSERT INTO UWAGI_TEST (ilosc) VALUES (5)"), dao::dbFailOnError);
        db.CreateQueryDef(QStringLiteral("qUwagiTest"), QStringLiteral("SELECT * FROM UWAGI_TEST WHERE ilosc > 1"));
    }

    void StartAndLogOn() {
        Start();
        LogOn(admin, QString());
        (*ui).Messages.clear();
    }

    // Converts while another program's connection to the database has run `sql` and holds its
    // locks; a short wait for them keeps the test quick.
    void ConvertBesideAnotherConnection(const char* sql) {
        // A short lock wait makes the conversion give up quickly on the other connection's locks;
        // TearDown restores the earlier timeout.
        dao::SqliteConnection::SetLockTimeout(200);
        sqlite3* other = nullptr;
        // A raw SQLite connection stands for another program, outside the program's own
        // connections.
        ASSERT_EQ(sqlite3_open(QFile::encodeName(database).constData(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        Convert();
        // A statement that left a transaction open is rolled back before closing; a plain SELECT
        // leaves autocommit on.
        if (!sqlite3_get_autocommit(other))
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }

    void Convert() {
        (*ui).MsgBoxAnswers.push_back(forms::vbYes);
        Child<QPushButton>("cmdZabezpiecz")->click();
    }

    QString Archived() const {
        // Beside the automatic archiving's copies made at start-up.
        const QStringList files = Files(data + QStringLiteral("/skarbol"), QStringLiteral("merwast_bezzab*"));
        // Exactly one archive must match the prefix; otherwise the result is empty, which tests
        // read as no archive made.
        return files.size() == 1 ? data + QStringLiteral("/skarbol/") + files[0] : QString();
    }

    void ExpectReportedFailure() {
        // A failure shows exactly two boxes: the question, then the critical error box naming the
        // copy procedure.
        ASSERT_EQ((*ui).Messages.size(), 2) << (*ui).Texts().join(u'|').toStdString();
        EXPECT_EQ((*ui).Messages[0].Text, Question);
        EXPECT_TRUE((*ui).Messages[1].Text.startsWith(
            QStringLiteral("Wystąpił nieoczekiwany błąd w module : KopiujDoZabezpieczonejBazy")))
            << (*ui).Messages[1].Text.toStdString();
        EXPECT_EQ((*ui).Messages[1].Icon(), forms::vbCritical);
    }

    // The program still works on the original: its connections are open again.
    void ExpectProgramWorking() {
        EXPECT_TRUE((*ui).EndedPrograms.isEmpty());
        EXPECT_TRUE(window->isVisible());
        ASSERT_TRUE(MainModule::dbMain);
        dao::RecordsetPtr rs = MainModule::dbMain->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM KLIENCI"));
        EXPECT_GT(rs->Fields(0).Value().toInt(), 0);
        rs->Close();
        // The reports control and the staff data control must be connected again, not only the
        // main database.
        EXPECT_TRUE(Page().QZVReports1().IsConnected());
        EXPECT_TRUE(Child<navigator::Data>("datPracownicy")->Recordset());
        // The working copy is gone; the prepared file stays for another try.
        EXPECT_EQ(Text(Files(data, QStringLiteral("*.mdb"))), Text({QStringLiteral("merwast.mdb"), QStringLiteral("merwast_zab.mdb")}));
        EXPECT_TRUE(Files(data, QStringLiteral("merwast_zab*-*")).isEmpty());
    }

    // Snapshots contents and files, answers the question with the given answer, and then checks
    // that only the expected messages appeared and nothing on disk changed.
    void ExpectNothingChanged(int answer, const QStringList& messages) {
        const QStringList before = Contents(database);
        const QStringList files = Files(data);
        (*ui).MsgBoxAnswers.push_back(answer);
        Child<QPushButton>("cmdZabezpiecz")->click();
        (*ui).MsgBoxAnswers.clear();
        EXPECT_EQ(Text((*ui).Texts()), Text(messages));
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(Text(Files(data)), Text(files));
        EXPECT_EQ(Text(Contents(database)), Text(before));
    }

    int admin = 0;
    QString prepared;
    // Read when the fixture is constructed, before any test changes it, so TearDown can put it
    // back.
    const int lockTimeout = dao::SqliteConnection::LockTimeout();
};

TEST_F(SecuredDatabase, EveryObjectAndRowMovesIntoThePreparedFileWhichTakesTheDatabasesPlace) {
    Supply();
    StartAndLogOn();
    const QStringList before = Contents(database);
    // Confirms that the extra table's cascading relation exists in the original, so its survival
    // through the copy is actually tested.
    ASSERT_TRUE(before.contains(QStringLiteral("L KLIENCIUWAGI_TEST KLIENCI UWAGI_TEST 4352 klient_id=klient_id")));

    Convert();

    ASSERT_EQ(Text((*ui).Texts()), Text({Question, QStringLiteral("Proszę ponownie uruchomić program Merwast.")}));
    // The question defaults to its second button, No.
    EXPECT_EQ((*ui).Messages[0].Style, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2);
    EXPECT_EQ((*ui).Messages[1].Style, forms::vbOKOnly | forms::vbInformation);
    EXPECT_FALSE(window->isVisible());
    // The program closes without its own exit prompt after asking for a restart.
    EXPECT_TRUE(MainModule::bExitNoPrompt);

    // No journal and no working copy beside the files; the prepared file was only read.
    EXPECT_EQ(Text(Files(data)), Text({QStringLiteral("merwast.mdb"), QStringLiteral("merwast.mdw"),
                                       QStringLiteral("merwast_zab.mdb")}));
    const QString archived = Archived();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("/skarbol/merwast_bezzab\\d{14}\\.mdb$")).match(archived).hasMatch())
        << archived.toStdString();

    // The archive and the swapped-in database both hold exactly what the original held, apart from
    // the marker table.
    EXPECT_EQ(Text(Contents(archived)), Text(before));
    EXPECT_EQ(Text(Contents(database)), Text(before));
    EXPECT_EQ(RawInt(database, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'ZABEZPIECZONA'"), 1);
    EXPECT_TRUE(Compressed(database, QStringLiteral("UWAGI_TEST"), QStringLiteral("tekst")));
    EXPECT_TRUE(Compressed(database, QStringLiteral("UWAGI_TEST"), QStringLiteral("opis")));
    // The copy's long texts keep every text as it is stored.
    EXPECT_EQ(RawText(database, "SELECT group_concat(type) FROM pragma_table_info('UWAGI_TEST') WHERE name = 'opis'"),
              QStringLiteral("LONGTEXT"));
}

TEST_F(SecuredDatabase, AFailureHalfwayLeavesTheOriginalInUseAndReopensTheProgramsConnections) {
    Supply();
    StartAndLogOn();
    int closes = 0;
    int reopens = 0;
    // A registered connection counts how often the conversion closes and reopens it; exactly one
    // of each is expected.
    const int grid = ProgramConnections::Register(QStringLiteral("JanusWorkspace"), [&] { ++closes; }, [&] { ++reopens; });
    const QStringList before = Contents(database);
    const QStringList preparedBefore = Contents(prepared);
    int copied = 0;
    QSet<QString> tables;
    for (const QString& line : before)
        if (line.startsWith(QLatin1String("F ")))
            tables << line.mid(2).section(QLatin1Char('.'), 0, 0);
    // Table names come from the field lines. With ten tables, half is 5 and the hook throws after
    // the fifth table is copied; the ASSERT_GT that follows requires at least four tables.
    const int half = int(tables.size()) / 2;
    ASSERT_GT(half, 1);
    // Throws after copying half the tables, to stop the conversion midway.
    SecuredCopy::AfterCopyTable() = [&](const QString&) {
        if (++copied == half)
            throw vb::VbError(5, QStringLiteral("test"), QStringLiteral("przerwane"));
    };

    Convert();

    ExpectReportedFailure();
    EXPECT_TRUE((*ui).Messages[1].Text.contains(QStringLiteral("przerwane")));
    // No table was copied after the throw, so copying stopped at once.
    EXPECT_EQ(copied, half);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(reopens, 1);
    ProgramConnections::Unregister(grid);
    ExpectProgramWorking();
    EXPECT_EQ(Text(Contents(database)), Text(before));
    // The prepared file itself stays untouched, because the copy went into a working copy that is
    // removed on failure.
    EXPECT_EQ(Text(Contents(prepared)), Text(preparedBefore));
    EXPECT_TRUE(Archived().isEmpty());
}

TEST_F(SecuredDatabase, AnotherConnectionsWriteLockStopsTheConversionBeforeAnythingChanges) {
    Supply();
    StartAndLogOn();
    const QStringList before = Contents(database);

    // BEGIN IMMEDIATE takes the write lock and keeps it, so the conversion cannot get it within
    // the short wait.
    ConvertBesideAnotherConnection("BEGIN IMMEDIATE; UPDATE FIRMA SET nazwa = nazwa");

    ExpectReportedFailure();
    ExpectProgramWorking();
    EXPECT_EQ(Text(Contents(database)), Text(before));
    EXPECT_TRUE(Archived().isEmpty());
}

TEST_F(SecuredDatabase, ADatabaseOfAnotherNameInAFolderWithAnApostropheAndABlankConverts) {
    // A blank and an apostrophe in the folder name and a blank in the file name check how file
    // names are quoted during the conversion.
    MoveDatabase(dir.filePath(QStringLiteral("dane O'Brien")), QStringLiteral("baza serwisu.mdb"));
    Supply();
    StartAndLogOn();
    const QStringList before = Contents(database);

    Convert();

    ASSERT_EQ(Text((*ui).Texts()), Text({Question, QStringLiteral("Proszę ponownie uruchomić program Merwast.")}));
    // The workgroup file keeps the database's own base name here, while the prepared file keeps
    // its fixed name.
    EXPECT_EQ(Text(Files(data)), Text({QStringLiteral("baza serwisu.mdb"), QStringLiteral("baza serwisu.mdw"),
                                       QStringLiteral("merwast_zab.mdb")}));
    EXPECT_EQ(Text(Contents(database)), Text(before));
    EXPECT_EQ(Text(Contents(Archived())), Text(before));
    EXPECT_EQ(RawInt(database, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'ZABEZPIECZONA'"), 1);
}

// What ends the handler before the conversion starts changes nothing.
TEST_F(SecuredDatabase, TheAnswerNoChangesNothing) {
    Supply();
    StartAndLogOn();
    ExpectNothingChanged(forms::vbNo, {Question});
}

// The button shows on the administration frame only; clicked all the same, it asks nothing.
TEST_F(SecuredDatabase, WithoutTheAdministrationRightNothingIsAsked) {
    Supply();
    // The rights become warehouse only, so the administration button is hidden. Clicking it anyway
    // shows no box even with Yes queued.
    Sql(QStringLiteral("DELETE FROM PRAWA WHERE pracownik_id = %1").arg(admin));
    SetRight(admin, modUprawnienia::RightMagazyn, 1);
    StartAndLogOn();
    ExpectNothingChanged(forms::vbYes, {});
}

TEST_F(SecuredDatabase, WithoutThePreparedFileOnlyAWarningIsShown) {
    StartAndLogOn();
    // Without the prepared file, the question is still asked, and the Yes answer then leads to a
    // warning.
    ExpectNothingChanged(forms::vbYes, {Question, QStringLiteral("Nie znalazłem pliku 'Merwast_zab.mdb' z zabezpieczoną bazą.")});
    EXPECT_EQ((*ui).Messages[1].Style, forms::vbOKOnly | forms::vbExclamation);
}

TEST_F(SecuredDatabase, ASecuredDatabaseOnlySaysSo) {
    Supply();
    {
        dao::DatabasePtr db = fixtureWorkspace->OpenDatabase(database);
        // Building the secured template into the database itself makes it count as already
        // secured.
        SuppliedDatabase::BuildSecuredTemplate(db);
        db->Close();
    }
    StartAndLogOn();
    ExpectNothingChanged(forms::vbYes, {QStringLiteral("Baza jest już zabezpieczona!")});
    EXPECT_EQ((*ui).Messages[0].Style, forms::vbOKOnly | forms::vbInformation);
}

TEST_F(SecuredDatabase, ADatabaseStillOpenElsewhereAtTheSwapEndsTheProgramWithTheOriginalInPlace) {
    Supply();
    StartAndLogOn();
    const QStringList before = Contents(database);

    // Another program that only reads: the copy goes on, the swap cannot.
    ConvertBesideAnotherConnection("SELECT COUNT(*) FROM KLIENCI");

    ExpectReportedFailure();
    // A reader still holding the file at the swap makes the program record one end.
    EXPECT_EQ((*ui).EndedPrograms, QList<int>{1});
    EXPECT_TRUE(Archived().isEmpty());
    EXPECT_EQ(Text(Files(data, QStringLiteral("*.mdb"))), Text({QStringLiteral("merwast.mdb"), QStringLiteral("merwast_zab.mdb")}));
    EXPECT_EQ(Text(Contents(database)), Text(before));
}

TEST_F(SecuredDatabase, ARecordBeingEditedIsNotLost) {
    Supply();
    // The service right lets the administrator put a record into edit mode.
    SetRight(admin, modUprawnienia::RightObsluga, 1); // may edit records
    StartAndLogOn();
    auto* clients = new ClientsWindow({{QStringLiteral("txtNazwa"), QStringLiteral("nazwa"), QStringLiteral("Nazwa"), 0, false, 10}});
    ASSERT_TRUE(navi->ShowForm(clients));
    ASSERT_TRUE(clients->xfrm->Command(QStringLiteral("edit")));
    const QStringList files = Files(data);
    const QStringList before = Contents(database);

    Convert();

    // The conversion stops at the check for edit mode: the record stays in edit and nothing on
    // disk changes.
    EXPECT_EQ(Text((*ui).Texts()),
              Text({Question, QStringLiteral("Nie możesz zakończyć pracy, ponieważ jesteś w trybie edycji danych. "
                                             "Naciśnij OK lub Anuluj aby zakończyć edycję danych")}));
    EXPECT_EQ((*ui).Messages[1].Icon(), forms::vbExclamation);
    EXPECT_EQ(clients->xfrm->Mode(), navigator::xfEdit);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Text(Files(data)), Text(files));
    EXPECT_EQ(Text(Contents(database)), Text(before));
}

// Whenever the conversion stops, before or after any of its file operations (a kill, a power
// loss), a whole database stands under the database's name and the program starts on it again:
// the original before the last rename, the secured copy after it.
TEST_F(SecuredDatabase, StoppedBeforeOrAfterAnyFileOperationTheProgramStartsAgainOnAWholeDatabase) {
    Supply();
    StartAndLogOn();
    const QStringList before = Contents(database);
    QStringList steps;
    // At each named file step, the hook snapshots the whole data folder into its own numbered
    // folder, so each stop point can be restarted from.
    SecuredFiles::AtStep() = [&](const QString& step) {
        steps << step;
        CopyFolder(data, dir.filePath(QStringLiteral("stop%1").arg(steps.size())));
    };
    Convert();
    SecuredFiles::AtStep() = nullptr;
    ASSERT_EQ(Text((*ui).Texts()), Text({Question, QStringLiteral("Proszę ponownie uruchomić program Merwast.")}));
    // Every one of these six steps must be reached, so that the loop below restarts from a stop at
    // each of them.
    ASSERT_EQ(Text(steps), Text({QStringLiteral("przed kopią"), QStringLiteral("po kopii"),
                                 QStringLiteral("przed oznaczeniem kopii"), QStringLiteral("przed archiwum"),
                                 QStringLiteral("przed zamianą"), QStringLiteral("po zamianie")}));

    const QString ready = data + QStringLiteral("/merwast_zab.gotowa.mdb");
    const QString archives = data + QStringLiteral("/skarbol");
    for (int i = 1; i <= steps.size(); ++i) {
        SCOPED_TRACE(steps[i - 1].toStdString());
        // Drops the window and the program state and reconnects the navigator, so that StartUp
        // runs as a fresh program would.
        window.reset();
        ForgetProgramRun();
        XMDIForm::ConnectNavigatorToEngine();
        ASSERT_TRUE(QDir(data).removeRecursively());
        // The data folder is replaced wholly by the snapshot taken at this step.
        CopyFolder(dir.filePath(QStringLiteral("stop%1").arg(i)), data);
        // Stopped before the swap: the ready copy waits beside the database, kept as an archive too.
        if (steps[i - 1] == u"przed zamianą") {
            EXPECT_TRUE(QFile::exists(ready));
            EXPECT_EQ(SameFileIn(archives, database).size(), 1);
        }
        (*ui).Messages.clear();

        // Start-up must succeed without any message, clearing a leftover ready copy and the
        // archive's link to the database on the way.
        ASSERT_TRUE(StartUp()) << (*ui).Texts().join(u'|').toStdString();
        EXPECT_TRUE((*ui).Messages.isEmpty()) << (*ui).Texts().join(u'|').toStdString();
        // Nothing is left that could later be taken for newer data than the database's.
        EXPECT_FALSE(QFile::exists(ready));
        EXPECT_EQ(SameFileIn(archives, database), QStringList());
        dao::RecordsetPtr rs = MainModule::dbMain->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM KLIENCI"));
        EXPECT_GT(rs->Fields(0).Value().toInt(), 0);
        rs->Close();
        window.reset();
        ForgetProgramRun();
        EXPECT_EQ(Text(Contents(database)), Text(before));
        // Only the last snapshot, taken after the swap, holds the secured copy with its marker
        // table.
        const bool swapped = i == steps.size();
        EXPECT_EQ(RawInt(database, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'ZABEZPIECZONA'"), swapped ? 1 : 0);
    }
}

// A start that finds no database, but whole ones that can take its place, names the one written
// last and its date: a stale ready copy is never put before newer archives.
TEST_F(SecuredDatabase, AStartWithoutTheDatabaseNamesTheNewestWholeOneThatCanTakeItsPlace) {
    QDir().mkpath(data + QStringLiteral("/skarbol"));
    const QString ready = data + QStringLiteral("/merwast_zab.gotowa.mdb");
    const QString archived = data + QStringLiteral("/skarbol/merwast_bezzab20261201120000.mdb");
    const QString copied = data + QStringLiteral("/skarbol/merwast_20261203_080000.mdb");
    for (const QString& whole : {ready, archived, copied})
        ASSERT_TRUE(QFile::copy(database, whole));
    ASSERT_TRUE(QFile::remove(database));
    // Sets a file's modification time, by which the start ranks the whole files it finds.
    const auto written = [](const QString& path, const QDateTime& when) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    };
    struct Case {
        QDateTime ready, archived, copied;
        QString newest, date;
    };
    const QDateTime nov1(QDate(2026, 11, 1), QTime(9, 0));
    const QDateTime dec1(QDate(2026, 12, 1), QTime(12, 0));
    const QDateTime dec3(QDate(2026, 12, 3), QTime(8, 5));
    // Each case makes a different file the newest. In the third case the ready copy beside the
    // database is named, because it is newer than both archives.
    const Case cases[] = {
        {nov1, dec1, nov1, archived, QStringLiteral("01.12.2026 12:00")},
        {nov1, dec1, dec3, copied, QStringLiteral("03.12.2026 08:05")},
        {dec3, dec1, nov1, ready, QStringLiteral("03.12.2026 08:05")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newest.toStdString());
        written(ready, c.ready);
        written(archived, c.archived);
        written(copied, c.copied);
        (*ui).Messages.clear();
        // Load fails and ends the program, naming the newest file and its write time.
        EXPECT_FALSE(Load());
        EXPECT_EQ((*ui).Texts(),
                  QStringList{QStringLiteral("Nie można odnaleźć pliku bazy danych %1, ale w folderze bazy jest "
                                             "kompletna baza %2, zapisana %3. Aby pracować na niej, zmień jej nazwę "
                                             "na %1 i uruchom program ponownie.")
                                  .arg(database, c.newest, c.date)});
        EXPECT_EQ((*ui).Messages[0].Icon(), forms::vbCritical);
        EXPECT_TRUE(window->Ended());
        // Nothing is moved for the administrator.
        for (const QString& whole : {ready, archived, copied})
            EXPECT_TRUE(QFile::exists(whole));
        EXPECT_FALSE(QFile::exists(database));
        window.reset();
        ForgetProgramRun();
        XMDIForm::ConnectNavigatorToEngine();
    }
}

// A copy cut short is no whole database, however new: the older whole one is named.
TEST_F(SecuredDatabase, AStartWithoutTheDatabaseNeverNamesABrokenCopy) {
    QDir().mkpath(data + QStringLiteral("/skarbol"));
    const QString archived = data + QStringLiteral("/skarbol/merwast_bezzab20261201120000.mdb");
    const QString cut = data + QStringLiteral("/skarbol/merwast_20261203_080000.mdb");
    for (const QString& copy : {archived, cut})
        ASSERT_TRUE(QFile::copy(database, copy));
    ASSERT_TRUE(QFile::remove(database));
    {
        QFile file(cut);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Halving the file breaks it while it remains the newest by time.
        ASSERT_TRUE(file.resize(file.size() / 2));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 12, 3), QTime(8, 5)), QFileDevice::FileModificationTime));
    }
    {
        QFile file(archived);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 12, 1), QTime(12, 0)), QFileDevice::FileModificationTime));
    }
    EXPECT_FALSE(Load());
    EXPECT_EQ((*ui).Texts(), QStringList{QStringLiteral("Nie można odnaleźć pliku bazy danych %1, ale w folderze bazy "
                                                        "jest kompletna baza %2, zapisana 01.12.2026 12:00. Aby "
                                                        "pracować na niej, zmień jej nazwę na %1 i uruchom program "
                                                        "ponownie.")
                                             .arg(database, archived)});
    // Checking a copy leaves nothing beside it.
    for (const char* side : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(QFile::exists(cut + QLatin1String(side)));
}
