// The record windows over a real database file logged on through a workgroup file.

#include "TestWindows.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/SqliteWorkspace.h"
#include "platform/dao/StoredQueries.h"
#include "platform/forms/Ui.h"
#include "platform/navigator/XFormMode.h"
#include "support/ScriptedUiSeam.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using navigator::XForm;
using navigator::XNavigator;

namespace {

// The password set on both the workgroup file and every navigator in these tests;
// ExpectNoSecretShown fails if any message shown to the user contains it.
const QString Secret = QStringLiteral("Tajne-Haslo-77");

// Each test gets a fresh database and workgroup file in its own temporary directory, seeded with
// four tables. The main window's navigator is given the file paths and password but is not logged
// on here; OpenClients or the test itself does that.
class XFormDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        mdb = dir.filePath(QStringLiteral("merwast.mdb"));
        mdw = dir.filePath(QStringLiteral("merwast.mdw"));
        // Creates the workgroup file holding the account the navigators log on with. The
        // logon-failure tests show that logon fails once this file is missing.
        dao::DBEngine::CreateWorkgroupFile(mdw, QStringLiteral("QZVAdmin"), Secret);
        // A separate workspace owned by the test builds the schema and reads results back, so
        // checks see what reached the file rather than what the form's recordset holds.
        check = std::make_shared<dao::SqliteWorkspace>(QStringLiteral("Check"), QStringLiteral("QZVAdmin"));
        db = check->CreateDatabase(mdb);
        // Seed data: two employees, two positions and three clients. K/1 has a date and position
        // 2, K/2 has position 1, and K/3 has neither, with its name quoted by doubling the
        // apostrophe. Two item rows have merwast_id 11 and 12. The unique index on numer is what
        // later makes a second K/2 fail.
        const char* const schema[] = {
            "CREATE TABLE PRACOWNICY (pracownik_id COUNTER CONSTRAINT PrimaryKey PRIMARY KEY,"
            " nazwisko TEXT(30) NOT NULL)",
            "CREATE TABLE STANOWISKA (stanowisko_id COUNTER CONSTRAINT PrimaryKey PRIMARY KEY,"
            " stanowisko_nazwa TEXT(20))",
            "CREATE TABLE KLIENCI (klient_id COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, numer TEXT(10) NOT NULL,"
            " nazwa TEXT(40), data DATETIME, aktywny BOOLEAN, stanowisko_id LONG, pracownik_id LONG)",
            "CREATE UNIQUE INDEX klienci_numer ON KLIENCI (numer)",
            "CREATE TABLE POZYCJE (pozycja_id COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, merwast_id LONG,"
            " opis TEXT(40))",
            "INSERT INTO PRACOWNICY (nazwisko) VALUES ('Nowak')",
            "INSERT INTO PRACOWNICY (nazwisko) VALUES ('Wiśniewska')",
            "INSERT INTO STANOWISKA (stanowisko_nazwa) VALUES ('Stanowisko 1')",
            "INSERT INTO STANOWISKA (stanowisko_nazwa) VALUES ('Stanowisko 2')",
            "INSERT INTO KLIENCI (numer, nazwa, data, aktywny, stanowisko_id, pracownik_id)"
            " VALUES ('K/1', 'Adamski', #2026-01-05#, True, 2, 1)",
            "INSERT INTO KLIENCI (numer, nazwa, aktywny, stanowisko_id, pracownik_id) VALUES ('K/2', 'Bąk', False, 1, 2)",
            "INSERT INTO KLIENCI (numer, nazwa, aktywny, pracownik_id) VALUES ('K/3', 'O''Brien', False, 1)",
            "INSERT INTO POZYCJE (merwast_id, opis) VALUES (11, 'Opony zimowe')",
            "INSERT INTO POZYCJE (merwast_id, opis) VALUES (12, 'Felgi')",
        };
        // dbFailOnError makes a bad statement fail SetUp at once instead of leaving a partly built
        // schema.
        for (const char* sql : schema)
            db->Execute(QString::fromUtf8(sql), dao::dbFailOnError);
        // Stored query joining each client to its employee. Every seeded client has a
        // pracownik_id, so the inner join keeps all three rows.
        dao::StoredQueries::Create(*db, QStringLiteral("V_KLIENCI"),
                                   QStringLiteral("SELECT KLIENCI.*, PRACOWNICY.nazwisko FROM KLIENCI INNER JOIN PRACOWNICY"
                                                  " ON KLIENCI.pracownik_id = PRACOWNICY.pracownik_id"));
        // Only the connection settings are set here; the window is not logged on yet.
        main = std::make_unique<TestMainWindow>();
        main->XNavi->SetDatabaseName(mdb);
        main->XNavi->SetSystemDB(mdw);
        main->XNavi->SetPassword(Secret);
    }

    // The main window, with its navigator and forms, goes first; then the check database is closed
    // before the workspace it was opened in.
    void TearDown() override {
        main.reset();
        db->Close();
        check->Close();
    }

    // Logs on, creates a client window and shows it, optionally first replacing its data control's
    // record source (for example with the stored query's name). EXPECT rather than ASSERT lets the
    // function still return the window, so a failure is reported and the test continues.
    ClientWindow* OpenClients(const QString& source = QString()) {
        EXPECT_TRUE(main->XNavi->Logon());
        auto* window = new ClientWindow;
        if (!source.isEmpty())
            window->datKlienci->SetRecordSource(source);
        EXPECT_TRUE(main->XNavi->ShowForm(window));
        return window;
    }

    // The first value of a query read afresh from the file, as text ("" for none or Null).
    QString Text(const QString& jetSql) {
        // A snapshot on the check connection is read fresh from the file on each call.
        auto rs = db->OpenRecordset(jetSql, dao::dbOpenSnapshot);
        // An empty result gives a null QString; a Null field converts to an empty string, so both
        // compare equal to "".
        const QString text = rs->EOF_() ? QString() : rs->Fields(0).Value().toString();
        rs->Close();
        return text;
    }
    // Right after SetUp, "SELECT count(*) FROM KLIENCI" yields "3", so this returns 3.
    int Count(const QString& table) { return Text(QStringLiteral("SELECT count(*) FROM ") + table).toInt(); }

    // Returns whether the navigator accepted the command. Tests assert it where the command must
    // be allowed in the current mode.
    bool Command(const char* key) { return main->XNavi->Command(QString::fromLatin1(key)); }

    void ExpectNoSecretShown() {
        for (const auto& m : ui->Messages)
            EXPECT_FALSE(m.Text.contains(Secret)) << m.Text.toStdString();
    }

    // Declared first, so it is constructed before every other fixture member and destroyed after
    // them; messages, MsgBox answers and dialog handlers all pass through it.
    ScopedScriptedUi ui;
    QTemporaryDir dir;
    QString mdb;
    QString mdw;
    std::shared_ptr<dao::SqliteWorkspace> check;
    dao::DatabasePtr db;
    std::unique_ptr<TestMainWindow> main;
};

TEST_F(XFormDatabaseTest, BrowseNewEditAndDeleteWriteTheTable) {
    ClientWindow* w = OpenClients();
    // The workspace logs on as the account created in the workgroup file.
    EXPECT_EQ(main->XNavi->Workspace()->UserName(), "QZVAdmin");
    EXPECT_EQ(w->txtNumer->text(), "K/1");
    // The stored date is shown as day.month.year.
    EXPECT_EQ(w->txtData->text(), "05.01.2026");
    EXPECT_TRUE(w->chkAktywny->isChecked());
    // The lookup shows the name of position 2, not its number.
    EXPECT_EQ(w->dbcStanowisko->Text(), "Stanowisko 2");
    Command("next");
    EXPECT_EQ(w->txtNazwa->text(), "Bąk");
    Command("last");
    EXPECT_EQ(w->txtNazwa->text(), "O'Brien");

    // Find goes through the engine's own text comparison: any letter case, Polish letters included.
    ASSERT_TRUE(Command("find"));
    w->txtNazwa->setText("BĄK");
    Command("ok");
    // A successful find returns the form to mode 0 on the matching record.
    EXPECT_EQ(w->xfrm->Mode(), 0);
    EXPECT_EQ(w->txtNumer->text(), "K/2");

    ASSERT_TRUE(Command("new"));
    w->txtNumer->setText("K/4");
    w->txtNazwa->setText("Żak");
    w->chkAktywny->setChecked(true);
    ASSERT_TRUE(Command("ok"));
    EXPECT_EQ(w->xfrm->Mode(), 0);
    // Three clients were seeded, so the engine's counter gives the new row key 4.
    EXPECT_EQ(w->txtId->text(), "4") << "the stored record shows with its new number";
    EXPECT_EQ(Text("SELECT nazwa FROM KLIENCI WHERE numer = 'K/4'"), "Żak");
    // The stored boolean reads back through QVariant as "true".
    EXPECT_EQ(Text("SELECT aktywny FROM KLIENCI WHERE numer = 'K/4'"), "true");

    ASSERT_TRUE(Command("edit"));
    w->txtNazwa->setText("Zmieniony");
    ASSERT_TRUE(Command("cancel"));
    EXPECT_EQ(w->txtNazwa->text(), "Żak");
    EXPECT_EQ(Text("SELECT nazwa FROM KLIENCI WHERE klient_id = 4"), "Żak");

    ASSERT_TRUE(Command("edit"));
    w->txtNazwa->setText("Żakowski");
    ASSERT_TRUE(Command("ok"));
    EXPECT_EQ(Text("SELECT nazwa FROM KLIENCI WHERE klient_id = 4"), "Żakowski");

    // Answers are used in order: the first delete is answered no, the second yes.
    ui->MsgBoxAnswers = {forms::vbNo, forms::vbYes};
    ASSERT_TRUE(Command("del"));
    EXPECT_EQ(Count("KLIENCI"), 4) << "answered no";
    ASSERT_TRUE(Command("del"));
    EXPECT_EQ(Count("KLIENCI"), 3);
    EXPECT_EQ(Text("SELECT count(*) FROM KLIENCI WHERE klient_id = 4"), "0");
    // One yes/no question was shown for each delete; no other message appeared.
    ASSERT_EQ(ui->Messages.size(), 2);
    EXPECT_EQ(ui->Messages[0].Buttons(), forms::vbYesNo);
    EXPECT_EQ(w->txtNumer->text(), "K/3") << "the last record shows after the deleted one";
    ExpectNoSecretShown();
}

TEST_F(XFormDatabaseTest, FilterWithAQuoteRunsOnTheEngine) {
    ClientWindow* w = OpenClients();
    Command("filter");
    // Lower case plus an apostrophe: the text must reach the engine correctly quoted to match
    // O'Brien.
    w->txtNazwa->setText("o'b");
    Command("ok");
    EXPECT_EQ(w->xfrm->Recordset()->RecordCount(), 1);
    EXPECT_EQ(w->txtNumer->text(), "K/3");
}

TEST_F(XFormDatabaseTest, EditThroughAJoinedStoredQueryWritesTheClientTable) {
    ClientWindow* w = OpenClients(QStringLiteral("V_KLIENCI"));
    dao::Recordset* rs = w->xfrm->Recordset();
    ASSERT_NE(rs, nullptr);
    EXPECT_TRUE(rs->Updatable());
    // The field names KLIENCI as its source table, which is why the edit below writes to the
    // client table through the joined query.
    EXPECT_EQ(rs->Fields(QStringLiteral("nazwa")).SourceTable(), "KLIENCI");
    Command("next");
    EXPECT_EQ(w->txtNazwa->text(), "Bąk");
    EXPECT_EQ(rs->Fields(QStringLiteral("nazwisko")).Value().toString(), "Wiśniewska");

    ASSERT_TRUE(Command("edit"));
    w->txtNazwa->setText("Bąkowska");
    ASSERT_TRUE(Command("ok"));
    EXPECT_EQ(w->xfrm->Mode(), 0);
    EXPECT_EQ(Text("SELECT nazwa FROM KLIENCI WHERE numer = 'K/2'"), "Bąkowska");
    // The joined employee table is left untouched by the save.
    EXPECT_EQ(Text("SELECT nazwisko FROM PRACOWNICY WHERE pracownik_id = 2"), "Wiśniewska");
    EXPECT_EQ(w->txtNazwa->text(), "Bąkowska");
    EXPECT_EQ(rs->Fields(QStringLiteral("nazwisko")).Value().toString(), "Wiśniewska") << "the joined column stays";
}

// A write the engine refuses reaches the host with the engine's number; nothing is stored and the mode stays.
TEST_F(XFormDatabaseTest, RefusedWriteRaisesErrorWithTheEngineNumber) {
    // Two refusals: K/2 already exists under the unique index, and an empty numer breaks its NOT
    // NULL rule. inText is a fragment the engine's message must contain.
    const struct {
        const char* numer;
        int number;
        const char* inText;
    } cases[] = {
        {"K/2", dao::errDuplicate, "zduplikowane"},
        {"", dao::errRequired, "KLIENCI.numer"},
    };
    ClientWindow* w = OpenClients();
    QList<int> errors;
    // The handler records the number but leaves the response as it is, so the error message is
    // still shown (one message per case).
    QObject::connect(w->xfrm, &XForm::Error, w, [&](int number, int&) { errors << number; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        errors.clear();
        ui->Messages.clear();
        ASSERT_TRUE(Command("new"));
        w->txtNumer->setText(QString::fromUtf8(c.numer));
        w->txtNazwa->setText("Nowy klient");
        Command("ok");
        EXPECT_EQ(errors, QList<int>{c.number});
        // The form stays in the mode "new" set, so the user can correct the record.
        EXPECT_EQ(w->xfrm->Mode(), 1);
        ASSERT_EQ(ui->Messages.size(), 1);
        EXPECT_EQ(ui->Messages[0].Icon(), forms::vbCritical);
        EXPECT_TRUE(ui->Messages[0].Text.contains(QString::fromUtf8(c.inText))) << ui->Messages[0].Text.toStdString();
        EXPECT_EQ(Count("KLIENCI"), 3);
        // Cancelling leaves the add mode, so the next case starts again from browsing.
        ASSERT_TRUE(Command("cancel"));
        EXPECT_EQ(w->xfrm->Mode(), 0);
    }
    // A corrected record goes through afterwards.
    ASSERT_TRUE(Command("new"));
    w->txtNumer->setText("K/5");
    w->txtNazwa->setText("Nowy klient");
    EXPECT_TRUE(Command("ok"));
    EXPECT_EQ(Count("KLIENCI"), 4);
}

TEST_F(XFormDatabaseTest, LockEditsHoldsTheRecordFromTheStartOfItsEdit) {
    // LockEdits makes the form lock the record from the "edit" command, not only at the save.
    main->XNavi->Option(QStringLiteral("LockEdits"), true);
    ClientWindow* w = OpenClients();
    ASSERT_TRUE(Command("edit"));
    EXPECT_EQ(w->xfrm->Recordset()->EditMode(), dao::dbEditInProgress);
    w->txtNazwa->setText("Adamska");
    ASSERT_TRUE(Command("ok"));
    EXPECT_EQ(Text("SELECT nazwa FROM KLIENCI WHERE klient_id = 1"), "Adamska");
    EXPECT_EQ(w->xfrm->Recordset()->EditMode(), dao::dbEditNone);

    // Another session deletes the record during the edit: the write fails with 3167 and the edit stays.
    QList<int> errors;
    // Setting the response to 0 stops the form showing its own message, which the isEmpty check
    // below confirms.
    QObject::connect(w->xfrm, &XForm::Error, w, [&](int number, int& response) {
        errors << number;
        response = 0;
    });
    ASSERT_TRUE(Command("edit"));
    // The delete runs on the test's own connection while the form's edit is still open.
    db->Execute(QStringLiteral("DELETE FROM KLIENCI WHERE klient_id = 1"), dao::dbFailOnError);
    w->txtNazwa->setText("Adamscy");
    Command("ok");
    EXPECT_EQ(errors, QList<int>{3167});
    // The form stays in the mode the edit command set, so cancel can still end it.
    EXPECT_EQ(w->xfrm->Mode(), 3);
    EXPECT_TRUE(ui->Messages.isEmpty()) << "the host dealt with it";
    Command("cancel");
    EXPECT_EQ(w->xfrm->Mode(), 0);
}

// Two workstations show the same client, each on its own workspace: a save made over what the other
// stored since is refused with the message, keeps the typed text and writes nothing, also when tried
// again; once cancelled the form shows the stored record and an edit begun from it is saved.
TEST_F(XFormDatabaseTest, ASaveOverAnotherWorkspacesChangeIsRefusedAndKeepsTheText) {
    ClientWindow* w = OpenClients();
    // A second window with its own navigator and separate workspace stands in for another
    // workstation.
    TestMainWindow second;
    second.XNavi->SetDatabaseName(mdb);
    second.XNavi->SetSystemDB(mdw);
    second.XNavi->SetPassword(Secret);
    ASSERT_TRUE(second.XNavi->Logon());
    auto* other = new ClientWindow;
    ASSERT_TRUE(second.XNavi->ShowForm(other));
    ASSERT_NE(second.XNavi->Workspace(), main->XNavi->Workspace());
    ASSERT_EQ(other->txtNazwa->text(), "Adamski");

    ASSERT_TRUE(Command("edit"));
    // Both forms now have the same client open for editing; the second one saves first.
    ASSERT_TRUE(second.XNavi->Command(QStringLiteral("edit")));
    other->txtNazwa->setText("Adamska");
    ASSERT_TRUE(second.XNavi->Command(QStringLiteral("ok")));
    EXPECT_EQ(other->xfrm->Mode(), navigator::xfBrowse);
    EXPECT_EQ(Text("SELECT nazwa FROM KLIENCI WHERE klient_id = 1"), "Adamska");

    w->txtNazwa->setText("Adamscy");
    // The refusal must repeat on a second try. Each attempt adds exactly one message and leaves
    // the stored name as the other workstation saved it.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        Command("ok");
        ASSERT_EQ(ui->Messages.size(), attempt);
        EXPECT_EQ(ui->Messages.back().Text,
                  "Dane zostały zmienione przez innego użytkownika od rozpoczęcia edycji. Odśwież dane i wprowadź "
                  "zmiany ponownie.");
        EXPECT_EQ(ui->Messages.back().Icon(), forms::vbCritical);
        EXPECT_EQ(w->xfrm->Mode(), navigator::xfEdit);
        EXPECT_EQ(w->txtNazwa->text(), "Adamscy");
        EXPECT_EQ(Text("SELECT nazwa FROM KLIENCI WHERE klient_id = 1"), "Adamska");
    }
    // Cancelling reloads the record, so the form now shows the other workstation's name.
    ASSERT_TRUE(Command("cancel"));
    EXPECT_EQ(w->txtNazwa->text(), "Adamska");
    ASSERT_TRUE(Command("edit"));
    // An edit started from the reloaded record changes only numer and saves without conflict; the
    // name saved by the other side stays.
    w->txtNumer->setText("K/11");
    ASSERT_TRUE(Command("ok"));
    EXPECT_EQ(w->xfrm->Mode(), navigator::xfBrowse);
    EXPECT_EQ(Text("SELECT numer & ' ' & nazwa FROM KLIENCI WHERE klient_id = 1"), "K/11 Adamska");
    // The second window's form is closed through its own navigator.
    second.XNavi->CloseChildForm(other);
}

// Another connection changes the client shown here while it is edited: whether the edit is then
// cancelled or confirmed with nothing typed (which writes nothing), the form shows the client as
// stored now, not as it was read before.
TEST_F(XFormDatabaseTest, AnEditEndedWithoutWritingShowsTheRecordAsStoredNow) {
    ClientWindow* w = OpenClients();
    // The same steps run with each way of ending the edit. The second round relies on the first
    // leaving the form on K/1.
    for (const char* end : {"cancel", "ok"}) {
        SCOPED_TRACE(end);
        ASSERT_EQ(w->txtNumer->text(), "K/1");
        // The stored name differs per round, for example "Adamski cancel" and then "Adamski ok",
        // so a stale display cannot pass.
        const QString stored = QStringLiteral("Adamski %1").arg(QLatin1String(end));
        ASSERT_TRUE(Command("edit"));
        // The change goes through the test's connection after the edit has started, so the form's
        // copy of the record is out of date.
        db->Execute(QStringLiteral("UPDATE KLIENCI SET nazwa = '%1' WHERE klient_id = 1").arg(stored), dao::dbFailOnError);
        ASSERT_TRUE(Command(end));
        EXPECT_EQ(w->xfrm->Mode(), navigator::xfBrowse);
        EXPECT_TRUE(ui->Messages.isEmpty());
        // The form shows the new stored value, meaning it re-read the record instead of keeping
        // its copy.
        EXPECT_EQ(w->txtNazwa->text(), stored);
        EXPECT_EQ(Text("SELECT nazwa FROM KLIENCI WHERE klient_id = 1"), stored);
    }
}

// As the record-dialog wrapper does: its own navigator logs on with the main one's settings.
TEST_F(XFormDatabaseTest, ModalRecordDialogWritesThroughItsOwnConnection) {
    ASSERT_TRUE(main->XNavi->Logon());
    // The dialog is built from the main navigator, whose logon must already exist.
    SubItemDialog dialog(*main->XNavi);
    // In mode 1 the handler fills the item's parent key before the record is stored; the 12 is
    // checked at 337.
    QObject::connect(dialog.xfrmDane, &XForm::BeforeUpdate, &dialog, [&](bool&) {
        if (dialog.xfrmDane->Mode() == 1)
            dialog.xfrmDane->Recordset()->Fields(QStringLiteral("merwast_id")).SetValue(12);
    });
    // Storing the new record closes the dialog as accepted, so the dialog handler below returns
    // Accepted.
    QObject::connect(dialog.xfrmDane, &XForm::AfterNewOk, &dialog, [&] { dialog.done(QDialog::Accepted); });
    // Runs when the dialog is shown. The dialog was opened with the "new" command, so it is
    // already in mode 1; the handler types a description and presses F12, and the dialog result it
    // returns is what ShowForm receives.
    ui->DialogHandlers.push_back([&](QDialog& shown) {
        EXPECT_EQ(dialog.XNavi->Mode(), 1);
        dialog.txtOpis->setText("Opony letnie");
        QTest::keyClick(dialog.txtOpis, Qt::Key_F12);
        return shown.result();
    });
    EXPECT_TRUE(main->XNavi->ShowForm(&dialog, QStringLiteral("merwast_id = 12"), true, QString(), QStringLiteral("new"), 1,
                                      QStringLiteral("xDialog")));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Two items were seeded, so the stored item gets key 3.
    EXPECT_EQ(Text("SELECT opis FROM POZYCJE WHERE pozycja_id = 3"), "Opony letnie");
    EXPECT_EQ(Text("SELECT merwast_id FROM POZYCJE WHERE pozycja_id = 3"), "12");
    ASSERT_TRUE(dialog.XNavi->IsLoggedOn());
    EXPECT_NE(dialog.XNavi->Workspace(), main->XNavi->Workspace());
    // The dialog's navigator has its own workspace under this name, separate from the main one.
    EXPECT_EQ(dialog.XNavi->Workspace()->Name(), "XDialogWorkspaceSubItem");
    EXPECT_EQ(dialog.XNavi->Database()->Name(), mdb);
    ExpectNoSecretShown();
}

TEST_F(XFormDatabaseTest, FailedLogonIsAGlobalErrorThatNeverShowsThePassword) {
    const struct {
        const char* what;
        QString workgroup;
        QString password;
        int number;
        const char* text;
    } cases[] = {
        {"wrong password", mdw, QStringLiteral("zle-haslo"), dao::errBadAccount, "Nieprawidłowa nazwa konta lub hasło."},
        {"no workgroup file", dir.filePath(QStringLiteral("brak.mdw")), Secret, dao::errWorkgroupFile, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui->Messages.clear();
        // A fresh window each round, so nothing from an earlier logon carries over.
        TestMainWindow window;
        window.XNavi->SetDatabaseName(mdb);
        window.XNavi->SetSystemDB(c.workgroup);
        window.XNavi->SetPassword(c.password);
        QSignalSpy global(window.XNavi, &XNavigator::GlobalError);
        QSignalSpy loaded(window.XNavi, &XNavigator::ParentLoad);
        EXPECT_FALSE(window.XNavi->Logon());
        EXPECT_FALSE(window.XNavi->IsLoggedOn());
        ASSERT_EQ(global.size(), 1);
        // The error number arrives as the signal's second argument.
        EXPECT_EQ(global[0][1].toInt(), c.number);
        // A failed logon never reaches the parent-load stage.
        EXPECT_EQ(loaded.size(), 0);
        ASSERT_EQ(ui->Messages.size(), 1);
        if (c.text) {
            EXPECT_EQ(ui->Messages[0].Text, QString::fromUtf8(c.text));
        }
        // The password used in this case must not appear in the message.
        EXPECT_FALSE(ui->Messages[0].Text.contains(c.password));
    }
}

TEST_F(XFormDatabaseTest, DialogNavigatorReportsItsLogonFailureAsError) {
    ASSERT_TRUE(main->XNavi->Logon());
    SubItemDialog dialog(*main->XNavi);
    // The main navigator is already logged on. Only the dialog's own logon, attempted during
    // ShowForm, runs into the missing file.
    ASSERT_TRUE(QFile::remove(mdw));
    QSignalSpy error(dialog.XNavi, &XNavigator::Error);
    QSignalSpy global(main->XNavi, &XNavigator::GlobalError);
    EXPECT_FALSE(main->XNavi->ShowForm(&dialog, QString(), true, QString(), QStringLiteral("new"), 1,
                                       QStringLiteral("xDialog")));
    // The failure is reported on the dialog navigator's Error signal, with the error number as its
    // first argument, and not as a global error of the main navigator.
    ASSERT_EQ(error.size(), 1);
    EXPECT_EQ(error[0][0].toInt(), dao::errWorkgroupFile);
    EXPECT_EQ(global.size(), 0);
    EXPECT_EQ(ui->Messages.size(), 1);
    ExpectNoSecretShown();
}

} // namespace
