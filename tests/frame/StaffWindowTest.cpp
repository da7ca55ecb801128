#include "StartPageFixture.h"

#include "deposits/frmKlient.h"
#include "frame/ProgramValues.h"
#include "frame/frmPracownik.h"
#include "grid/CJanus.h"
#include "grid/modJanus.h"
#include "platform/dao/SqliteConnection.h"
#include "platform/dao/SqliteWorkspace.h"
#include "platform/forms/Twips.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXTableView.h"
#include "platform/navigator/XFormMode.h"
#include "platform/navigator/XNavigator.h"
#include "schema/EmployeePassword.h"
#include "support/ChildTest.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <sqlite3.h>

namespace {

const QString LastAdministratorText =
    QStringLiteral("Nie możesz zaisać danych w tej postaci, ponieważ w bazie danych nikt inny nie posiada uprawnień "
                   "Administratora!\r\nNadaj ponownie temu pracownikowi uprawnienia Administratora, zapisz dane, nadaj "
                   "uprawnienia innemu pracownikowi i ponów operację!");
const QString LastAdministratorDeleteText =
    QStringLiteral("Nie możesz usunąć tego pracownika, ponieważ w bazie danych nikt inny nie posiada uprawnień "
                   "Administratora!");
const QString DuplicateText = QStringLiteral("Pracownik o takim identyfikatorze już istnieje!");
const QString ChangedText =
    QStringLiteral("Dane zostały zmienione przez innego użytkownika od rozpoczęcia edycji. Odśwież dane i wprowadź "
                   "zmiany ponownie.");

// Another workstation, run by a test below in a child process: renames an employee through a
// recordset, as its own staff window saves, and ends.
TEST(StaffWindowChild, RenamesAnEmployeeAndEnds) {
    const QString file = qEnvironmentVariable("VELMORA_STAFF_DB");
    if (file.isEmpty())
        GTEST_SKIP() << "runs only as a child of StaffWindow";
    dao::SqliteConnection::SetLockTimeout(2000);
    dao::SqliteWorkspace w(QStringLiteral("Druga"), QStringLiteral("QZVAdmin"));
    dao::DatabasePtr d = w.OpenDatabase(file);
    {
        dao::RecordsetPtr rs = d->OpenRecordset(QStringLiteral("SELECT * FROM PRACOWNICY WHERE pracownik_id = ?"),
                                                QVariantList{qEnvironmentVariable("VELMORA_STAFF_ID").toInt()},
                                                dao::dbOpenDynaset);
        ASSERT_FALSE(rs->EOF_());
        rs->Edit();
        rs->Fields(QStringLiteral("dane")).SetValue(qEnvironmentVariable("VELMORA_STAFF_NAME"));
        rs->Update();
        rs->Close();
    }
    // With a right given too, as its rights list stores it with the record.
    if (const QString right = qEnvironmentVariable("VELMORA_STAFF_RIGHT"); !right.isEmpty())
        d->Execute(QStringLiteral("INSERT INTO PRAWA (pracownik_id, typ_prawa_id, wartosc) VALUES (?, ?, 1)"),
                   QVariantList{qEnvironmentVariable("VELMORA_STAFF_ID").toInt(), right.toInt()}, dao::dbFailOnError);
    d->Close();
    w.Close();
}

// The staff window opened by its action, by an administrator holding every right.
class StaffWindow : public StartPage {
protected:
    void SetUp() override {
        StartPage::SetUp();
        modJanus::Reset(); // the lists' common connection belongs to this test's database
        admin = AddEmployee(QStringLiteral("Admin"), QString(), {1, 2, 3, 4});
    }

    void TearDown() override {
        StartPage::TearDown();
        modJanus::Reset();
    }

    void Open() {
        Start();
        LogOn(admin, QString());
        modActions::DoAction(QStringLiteral("pracownicy"));
        form = modActions::frmPracownikRef().Get();
        ASSERT_TRUE(form);
        xfrm = form->xfrmPracownik();
    }

    // Closes the program and starts it again on the same database.
    void Restart() {
        window.reset();
        modUprawnienia::Reset();
        MainModule::ResetProgramValues();
        MainModule::ForgetInstallationSettings();
        XMDIForm::ConnectNavigatorToEngine();
        Start();
    }

    void Show(int id) {
        xfrm->FindText(QStringLiteral("pracownik_id=%1").arg(id));
        ASSERT_EQ(Stored("pracownik_id").toInt(), id);
    }
    QVariant Stored(const char* column) const {
        return xfrm->Recordset()->Fields(QString::fromLatin1(column)).Value();
    }

    QLineEdit* Box(const char* name) { return form->findChild<QLineEdit*>(QString::fromLatin1(name)); }

    // Types into a box as the employee does.
    void Type(const char* name, const QString& text) {
        QLineEdit* box = Box(name);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }

    // Clicks the check box of a right in the list, as far as the list lets it change.
    void Tick(int right, bool ticked) {
        gridex::GridEX* grid = form->jgPrawa();
        CJanus& janus = *form->JanusPrawa();
        for (int r = 1; r <= janus.Rows.Count(); ++r) {
            if (janus.Rows.Item(r)->Fields.Item("typ_prawa_id")->Value.toInt() != right)
                continue;
            QAbstractItemModel* model = grid->Table().model();
            const int col = grid->Columns().Item(QStringLiteral("wartosc")).Index() - 1;
            model->setData(model->index(r - 1, col), ticked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
            grid->Update();
            return;
        }
        ADD_FAILURE() << "no row for right " << right;
    }

    QList<int> RightsOf(int id) const {
        QList<int> rights;
        dao::DatabasePtr db = fixtureWorkspace->OpenDatabase(database);
        {
            auto rs = db->OpenRecordset(
                QStringLiteral("SELECT typ_prawa_id FROM PRAWA WHERE wartosc = 1 AND pracownik_id = %1 ORDER BY typ_prawa_id")
                    .arg(id),
                dao::dbOpenSnapshot);
            for (; !rs->EOF_(); rs->MoveNext())
                rights << rs->Fields(0).Value().toInt();
            rs->Close();
        }
        db->Close();
        return rights;
    }
    QString Dane(int id) const {
        return Scalar(QStringLiteral("SELECT dane FROM PRACOWNICY WHERE pracownik_id = %1").arg(id)).toString();
    }
    QString Haslo(int id) const {
        return Scalar(QStringLiteral("SELECT haslo FROM PRACOWNICY WHERE pracownik_id = %1").arg(id)).toString();
    }
    int Employees() const { return Scalar(QStringLiteral("SELECT COUNT(*) FROM PRACOWNICY")).toInt(); }

    // Another workstation renames the employee, gives it the right when one is given, and ends: a
    // process of its own.
    void RenameElsewhere(int id, const QString& name, int right = 0) {
        QList<QPair<QString, QString>> env{{QStringLiteral("VELMORA_STAFF_DB"), database},
                                           {QStringLiteral("VELMORA_STAFF_ID"), QString::number(id)},
                                           {QStringLiteral("VELMORA_STAFF_NAME"), name}};
        if (right > 0)
            env.append({QStringLiteral("VELMORA_STAFF_RIGHT"), QString::number(right)});
        testsupport::RunChildTest(QStringLiteral("StaffWindowChild.RenamesAnEmployeeAndEnds"), env);
        ASSERT_EQ(Dane(id), name);
    }

    // Neither the window nor the connection keeps a transaction open.
    void ExpectNoTransaction() {
        EXPECT_FALSE(form->TransactionOpen());
        EXPECT_EQ(MainModule::wsMain->TransactionLevel(), 0);
    }

    int admin = 0;
    frmPracownik* form = nullptr;
    navigator::XForm* xfrm = nullptr;
};

TEST_F(StaffWindow, ANewEmployeeGetsRightsAndAPasswordAndLogsOnWithOnlyThoseRights) {
    Open();
    // Its design, or as high as a lower area where that holds every control whole.
    const QSize design = forms::TwipsRect(0, 0, 10905, 9465).size();
    EXPECT_EQ(form->width(), design.width());
    EXPECT_LE(form->height(), design.height());
    EXPECT_TRUE(form->rect().contains(QRect(form->jgPrawa()->mapTo(form, QPoint(0, 0)), form->jgPrawa()->size())));
    EXPECT_EQ(Box("txtHaslo")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Box("txtHaslo")->maxLength(), 10);
    EXPECT_TRUE(xfrm->AllowDelete());
    ASSERT_EQ(form->JanusPrawa()->Rows.Count(), 4); // the administrator's rights shown
    EXPECT_FALSE(form->jgPrawa()->isHidden());

    ASSERT_TRUE(xfrm->Command(QStringLiteral("new")));
    Type("txtIdentyfikator", QStringLiteral("Nowak"));
    Type("txtHaslo", QStringLiteral("stare1"));
    ASSERT_TRUE(xfrm->Command(QStringLiteral("ok")));
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
    const int id = LastEmployee();
    EXPECT_EQ(Dane(id), QStringLiteral("Nowak"));
    EXPECT_TRUE(VerifyEmployeePassword(QStringLiteral("stare1"), Haslo(id)));
    EXPECT_TRUE(RightsOf(id).isEmpty()); // a new employee is stored without rights
    EXPECT_TRUE(Box("txtHaslo")->text().isEmpty());

    // The check boxes change only while the employee is edited.
    Show(id);
    Tick(2, true);
    EXPECT_TRUE(RightsOf(id).isEmpty());
    ASSERT_TRUE(xfrm->Command(QStringLiteral("edit")));
    Tick(2, true);
    Tick(3, true);
    ASSERT_TRUE(xfrm->Command(QStringLiteral("ok")));
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
    EXPECT_EQ(RightsOf(id), (QList<int>{2, 3}));
    EXPECT_TRUE(VerifyEmployeePassword(QStringLiteral("stare1"), Haslo(id))); // not typed into: kept

    // A new password typed on a later edit replaces the stored one.
    ASSERT_TRUE(xfrm->Command(QStringLiteral("edit")));
    Type("txtHaslo", QStringLiteral("nowe2"));
    ASSERT_TRUE(xfrm->Command(QStringLiteral("ok")));
    EXPECT_EQ(RightsOf(id), (QList<int>{2, 3}));
    EXPECT_FALSE(Haslo(id).contains(QStringLiteral("nowe2")));
    ExpectNoTransaction();

    Restart();
    LogOn(id, QStringLiteral("stare1"));
    EXPECT_EQ(ui->Texts().last(), QStringLiteral("Niepoprawne hasło wybranego pracownika!"));
    EXPECT_EQ(modUprawnienia::CurrentPracownikId, 0);
    LogOn(id, QStringLiteral("nowe2"));
    EXPECT_EQ(modUprawnienia::CurrentPracownikId, id);
    EXPECT_TRUE(Shown("fraObsluga"));
    EXPECT_FALSE(Shown("fraAdmin"));
    EXPECT_TRUE(window->mnuMerwastyMain->menuAction()->isVisible());
    EXPECT_FALSE(window->mnuAdministracjaMain->menuAction()->isVisible());
    EXPECT_TRUE(modUprawnienia::HasRight(3));
    for (QAction* item : window->mnuAdministracja)
        item->trigger();
    for (const char* button : {"cmdSerwis", "cmdPracownicy", "cmdSlowniki", "cmdImport", "cmdKopia"})
        Child<QPushButton>(button)->click();
    EXPECT_TRUE(OpenWindows().isEmpty()) << OpenWindows().join(u',').toStdString();
    Child<QPushButton>("cmdKlient")->click();
    EXPECT_EQ(OpenWindows(), QStringList{QStringLiteral("frmKlient")});
}

TEST_F(StaffWindow, APasswordTypedAndClearedAgainStoresTheEmptyOne) {
    const int id = AddEmployee(QStringLiteral("Nowak"), HashEmployeePassword(QStringLiteral("tajne")), {2});
    Open();
    Show(id);
    EXPECT_TRUE(Box("txtHaslo")->text().isEmpty()); // never the stored value
    ASSERT_TRUE(xfrm->Command(QStringLiteral("edit")));
    Type("txtHaslo", QStringLiteral("x"));
    Type("txtHaslo", QString());
    ASSERT_TRUE(xfrm->Command(QStringLiteral("ok")));
    EXPECT_TRUE(IsEmployeePasswordHash(Haslo(id)));
    EXPECT_TRUE(VerifyEmployeePassword(QString(), Haslo(id)));
}

struct GuardCase {
    const char* name;
    bool delete_; // else: untick right 1
    bool anotherAdministrator;
    bool refused;
};

class LastAdministrator : public StaffWindow, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(LastAdministrator, KeepsRightOneHeldBySomeone) {
    const GuardCase& c = GetParam();
    const int other = AddEmployee(QStringLiteral("Nowak"), QString(), c.anotherAdministrator ? QList<int>{1, 2} : QList<int>{2});
    Open();
    Show(admin);
    if (c.delete_) {
        if (!c.refused)
            ui->MsgBoxAnswers.push_back(forms::vbYes);
        xfrm->Command(QStringLiteral("del"));
    } else {
        ASSERT_TRUE(xfrm->Command(QStringLiteral("edit")));
        EXPECT_TRUE(form->Administrator());
        Tick(1, false);
        xfrm->Command(QStringLiteral("ok"));
    }
    const QString refusal = c.delete_ ? LastAdministratorDeleteText : LastAdministratorText;
    if (c.refused) {
        ASSERT_EQ(ui->Texts(), QStringList{refusal});
        EXPECT_EQ(ui->Messages[0].Icon(), forms::vbCritical);
        EXPECT_EQ(RightsOf(admin), (QList<int>{1, 2, 3, 4}));
        EXPECT_EQ(Dane(admin), QStringLiteral("Admin"));
        EXPECT_EQ(xfrm->Mode(), c.delete_ ? navigator::xfBrowse : navigator::xfEdit);
        xfrm->Command(QStringLiteral("cancel"));
    } else if (c.delete_) {
        EXPECT_FALSE(ui->Texts().contains(refusal));
        EXPECT_EQ(Employees(), 1);
        EXPECT_TRUE(RightsOf(admin).isEmpty());
    } else {
        EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
        EXPECT_EQ(RightsOf(admin), (QList<int>{2, 3, 4}));
    }
    EXPECT_EQ(RightsOf(other).contains(1), c.anotherAdministrator);
    ExpectNoTransaction();
}

INSTANTIATE_TEST_SUITE_P(Cases, LastAdministrator,
                         ::testing::Values(GuardCase{"UntickOnly", false, false, true},
                                           GuardCase{"UntickWithAnother", false, true, false},
                                           GuardCase{"DeleteOnly", true, false, true},
                                           GuardCase{"DeleteOneOfTwo", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two administrators deleting each other: the other workstation takes this administrator's right
// while the question waits; the check runs again under the deletion's write lock, after the
// question, so the deletion is refused and one administrator stays.
TEST_F(StaffWindow, TwoAdministratorsDeletingEachOtherLeaveOne) {
    const int other = AddEmployee(QStringLiteral("Nowak"), QString(), {1, 2});
    Open();
    Show(other);
    QObject::connect(xfrm, &navigator::XForm::BeforeDel, xfrm, [&](bool&, bool&) {
        Sql(QStringLiteral("DELETE FROM PRAWA WHERE typ_prawa_id = 1 AND pracownik_id = %1").arg(admin));
    });
    ui->MsgBoxAnswers.push_back(forms::vbYes);
    xfrm->Command(QStringLiteral("del"));
    ASSERT_EQ(ui->Messages.size(), 2);
    EXPECT_EQ(ui->Messages[1].Text, LastAdministratorDeleteText);
    EXPECT_EQ(Employees(), 2);
    EXPECT_EQ(RightsOf(other), (QList<int>{1, 2}));
    ExpectNoTransaction();
}

// A save that finds the database full (limited in pages, as a full disk would be) is told in
// Polish; what was typed stays in the form.
TEST_F(StaffWindow, ASaveOnAFullDatabaseIsToldInPolishAndKeepsTheInput) {
    Open();
    const int employees = Employees();
    sqlite3* handle = MainModule::dbMain->Handle();
    // Never below the pages in use; the short rows then fill the last page of the table.
    ASSERT_EQ(sqlite3_exec(handle, "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr), SQLITE_OK);
    int filled = 0;
    while (sqlite3_exec(handle, QStringLiteral("INSERT INTO PRACOWNICY (dane, haslo) VALUES ('w%1', '')")
                                    .arg(filled).toUtf8().constData(),
                        nullptr, nullptr, nullptr) == SQLITE_OK)
        ++filled;
    ASSERT_EQ(sqlite3_extended_errcode(handle), SQLITE_FULL);

    ASSERT_TRUE(xfrm->Command(QStringLiteral("new")));
    const QString typed = QStringLiteral("Nowak-Kowalski, magazyn opon zimowych");
    Type("txtIdentyfikator", typed);
    xfrm->Command(QStringLiteral("ok"));
    EXPECT_EQ(ui->Texts(), QStringList{QStringLiteral("Przekroczono zasoby systemowe: brak miejsca na dysku lub w pamięci.")});
    EXPECT_EQ(xfrm->Mode(), navigator::xfNew);
    EXPECT_EQ(Box("txtIdentyfikator")->text(), typed);
    EXPECT_EQ(Employees(), employees + filled);
    ExpectNoTransaction();
}

TEST_F(StaffWindow, IdentifiersAreUniqueWithoutRegardToLetterCase) {
    const int id = AddEmployee(QStringLiteral("Nowak"), HashEmployeePassword(QStringLiteral("tajne")), {2});
    Open();
    ASSERT_TRUE(xfrm->Command(QStringLiteral("new")));
    Type("txtIdentyfikator", QStringLiteral("NOWAK"));
    xfrm->Command(QStringLiteral("ok"));
    EXPECT_EQ(ui->Texts(), QStringList{DuplicateText});
    EXPECT_EQ(ui->Messages[0].Icon(), forms::vbCritical);
    EXPECT_EQ(xfrm->Mode(), navigator::xfNew);
    EXPECT_EQ(Employees(), 2);

    Type("txtIdentyfikator", QStringLiteral("O'Brien"));
    ASSERT_TRUE(xfrm->Command(QStringLiteral("ok")));
    EXPECT_EQ(Dane(LastEmployee()), QStringLiteral("O'Brien"));

    // The same identifier on edit is the employee's own; editing it alone keeps the password.
    Show(id);
    ASSERT_TRUE(xfrm->Command(QStringLiteral("edit")));
    Type("txtIdentyfikator", QStringLiteral("nowak"));
    ASSERT_TRUE(xfrm->Command(QStringLiteral("ok")));
    EXPECT_EQ(ui->Messages.size(), 1);
    EXPECT_EQ(Dane(id), QStringLiteral("nowak"));
    EXPECT_TRUE(VerifyEmployeePassword(QStringLiteral("tajne"), Haslo(id)));
}

// Another workstation gives the employee a right while the edit is open: the rights are read again
// under the write lock, so the save is refused with the message and writes neither rights nor record;
// cancelled, the list shows what is stored, and an edit begun from it keeps both changes.
TEST_F(StaffWindow, RightsChangedElsewhereSinceTheEditBeganAreNotOverwritten) {
    const int id = AddEmployee(QStringLiteral("Nowak"), QString(), {2});
    Open();
    Show(id);
    ASSERT_TRUE(xfrm->Command(QStringLiteral("edit")));
    Sql(QStringLiteral("INSERT INTO PRAWA (pracownik_id, typ_prawa_id, wartosc) VALUES (%1, 4, 1)").arg(id));
    Type("txtIdentyfikator", QStringLiteral("Nowak2"));
    Tick(3, true);
    xfrm->Command(QStringLiteral("ok"));
    ASSERT_EQ(ui->Messages.size(), 1);
    EXPECT_EQ(ui->Messages[0].Text, ChangedText);
    EXPECT_EQ(RightsOf(id), (QList<int>{2, 4}));
    EXPECT_EQ(Dane(id), QStringLiteral("Nowak"));
    EXPECT_EQ(xfrm->Mode(), navigator::xfEdit);
    EXPECT_EQ(Box("txtIdentyfikator")->text(), QStringLiteral("Nowak2"));
    ExpectNoTransaction();

    xfrm->Command(QStringLiteral("cancel"));
    EXPECT_TRUE(frmPracownik::Ticked(form->JanusPrawa()->Rows.Item(QStringLiteral("4"))->Fields.Item("wartosc")->Value));
    ASSERT_TRUE(xfrm->Command(QStringLiteral("edit")));
    Tick(3, true);
    ASSERT_TRUE(xfrm->Command(QStringLiteral("ok")));
    EXPECT_EQ(RightsOf(id), (QList<int>{2, 3, 4}));
    ExpectNoTransaction();
}

// Another workstation renames the employee being edited here: the save is refused (3197) and keeps
// what was typed; cancelled, the window shows the employee as stored now, and a further edit saves
// over that, keeping the other workstation's name, and shows it. Whether the refused edit changed
// the identifier, the password alone, or only rights that the other workstation changed too.
TEST_F(StaffWindow, AfterASaveRefusedForAnotherWorkstationsChangeTheWindowShowsTheStoredEmployee) {
    Open();
    const struct {
        const char* Name;
        const char* Typed;   // the box typed into; none: a right ticked
        int RightElsewhere;  // given by the other workstation
    } cases[] = {{"hasło", "txtHaslo", 0}, {"identyfikator", "txtIdentyfikator", 0}, {"uprawnienia", nullptr, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ui->Messages.clear();
        const int id = AddEmployee(QStringLiteral("Obsluga1-%1").arg(QString::fromUtf8(c.Name)), QString(), {2});
        const QString renamed = Dane(id) + QStringLiteral("B");
        xfrm->Refresh();
        Show(id);
        ASSERT_EQ(Box("txtIdentyfikator")->text(), Dane(id));
        ASSERT_TRUE(xfrm->Command(QStringLiteral("edit")));
        if (c.Typed)
            Type(c.Typed, QStringLiteral("Obsluga1A"));
        else
            Tick(3, true);
        RenameElsewhere(id, renamed, c.RightElsewhere);
        xfrm->Command(QStringLiteral("ok"));
        ASSERT_EQ(ui->Messages.size(), 1);
        EXPECT_EQ(ui->Messages[0].Text, ChangedText);
        EXPECT_EQ(xfrm->Mode(), navigator::xfEdit);
        if (c.Typed) {
            EXPECT_EQ(Box(c.Typed)->text(), QStringLiteral("Obsluga1A"));
        }
        EXPECT_EQ(Dane(id), renamed);

        ASSERT_TRUE(xfrm->Command(QStringLiteral("cancel")));
        EXPECT_EQ(Box("txtIdentyfikator")->text(), renamed);
        EXPECT_TRUE(xfrm->CurrentCaption().endsWith(renamed)) << xfrm->CurrentCaption().toStdString();

        ASSERT_TRUE(xfrm->Command(QStringLiteral("edit")));
        EXPECT_EQ(Box("txtIdentyfikator")->text(), renamed);
        Type("txtHaslo", QStringLiteral("nowe3"));
        ASSERT_TRUE(xfrm->Command(QStringLiteral("ok")));
        EXPECT_EQ(ui->Messages.size(), 1) << ui->Texts().join(u'|').toStdString();
        EXPECT_EQ(xfrm->Mode(), navigator::xfBrowse);
        EXPECT_EQ(Dane(id), renamed);
        EXPECT_TRUE(VerifyEmployeePassword(QStringLiteral("nowe3"), Haslo(id)));
        EXPECT_EQ(Box("txtIdentyfikator")->text(), renamed);
        ExpectNoTransaction();
    }
}

// A save with nothing changed in the record, after another workstation renamed the employee, writes
// nothing over it and shows the employee as stored.
TEST_F(StaffWindow, ASaveOfAnUnchangedEmployeeShowsItAsStored) {
    const int id = AddEmployee(QStringLiteral("Obsluga1"), QString(), {2});
    Open();
    Show(id);
    ASSERT_TRUE(xfrm->Command(QStringLiteral("edit")));
    RenameElsewhere(id, QStringLiteral("Obsluga1B"));
    ASSERT_TRUE(xfrm->Command(QStringLiteral("ok")));
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
    EXPECT_EQ(Dane(id), QStringLiteral("Obsluga1B"));
    EXPECT_EQ(Box("txtIdentyfikator")->text(), QStringLiteral("Obsluga1B"));
    ExpectNoTransaction();
}

TEST_F(StaffWindow, RightsAndRecordAreWrittenAllOrNothing) {
    const int id = AddEmployee(QStringLiteral("Nowak"), QString(), {2});
    Sql("CREATE TRIGGER prawa_fail BEFORE INSERT ON PRAWA WHEN NEW.typ_prawa_id = 4 "
        "BEGIN SELECT RAISE(ABORT, '3000|Zapis uprawnienia nie powiódł się.'); END");
    Open();
    Show(id);

    // A failing statement of the rewrite: nothing of the rights, nothing of the record.
    ASSERT_TRUE(xfrm->Command(QStringLiteral("edit")));
    Type("txtIdentyfikator", QStringLiteral("Nowak2"));
    Tick(3, true);
    Tick(4, true);
    xfrm->Command(QStringLiteral("ok"));
    ASSERT_EQ(ui->Messages.size(), 1);
    EXPECT_TRUE(ui->Messages[0].Text.contains(QStringLiteral("frmPracownik.xfrmPracownik_BeforeEditOk")))
        << ui->Messages[0].Text.toStdString();
    EXPECT_EQ(RightsOf(id), QList<int>{2});
    EXPECT_EQ(Dane(id), QStringLiteral("Nowak"));
    EXPECT_EQ(xfrm->Mode(), navigator::xfEdit);
    ExpectNoTransaction();

    // Changed rights with a duplicate identifier: the rights are not kept either.
    Tick(4, false);
    Type("txtIdentyfikator", QStringLiteral("ADMIN"));
    xfrm->Command(QStringLiteral("ok"));
    EXPECT_EQ(ui->Texts().last(), DuplicateText);
    EXPECT_EQ(RightsOf(id), QList<int>{2});
    ExpectNoTransaction();

    // Cancelling shows the stored rights again; a good identifier then stores both.
    xfrm->Command(QStringLiteral("cancel"));
    ASSERT_EQ(form->JanusPrawa()->Rows.Count(), 4);
    EXPECT_FALSE(frmPracownik::Ticked(form->JanusPrawa()->Rows.Item(QStringLiteral("3"))->Fields.Item("wartosc")->Value));
    ASSERT_TRUE(xfrm->Command(QStringLiteral("edit")));
    Tick(3, true);
    Type("txtIdentyfikator", QStringLiteral("Nowak3"));
    ASSERT_TRUE(xfrm->Command(QStringLiteral("ok")));
    EXPECT_EQ(RightsOf(id), (QList<int>{2, 3}));
    EXPECT_EQ(Dane(id), QStringLiteral("Nowak3"));
    ExpectNoTransaction();
}

// "Obslugiwani Klienci", from the record menu or the window's context menu, shows the client
// window with the clients the current employee entered, and only those.
TEST_F(StaffWindow, TheRelatedWindowShowsTheClientsTheEmployeeEntered) {
    const int ewa = AddEmployee(QStringLiteral("Ewa"), QString(), {2});
    for (const auto& [name, employee] : {std::pair{"Cichy", ewa}, {"Dąb", ewa}, {"Ela", admin}})
        Sql(QStringLiteral("INSERT INTO KLIENCI (numer, nazwa, NIP, pracownik_id) VALUES ('K-%1', '%1', 'N-%1', %2)")
                .arg(QString::fromUtf8(name))
                .arg(employee));
    Open();
    const auto clientsShown = [] {
        QStringList names;
        navigator::XForm* clients = modActions::frmKlientRef()->XfrmKlient();
        dao::Recordset* rs = clients->Recordset();
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
            names << rs->Fields(QStringLiteral("nazwa")).Value().toString();
        names.sort();
        return names;
    };

    Show(ewa);
    QAction* item = window->mnuRecPopup->findChild<QAction*>(QStringLiteral("related_frmKlient"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text(), QStringLiteral("Obslugiwani Klienci"));
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    ASSERT_TRUE(modActions::frmKlientRef().Get());
    EXPECT_EQ(navi->ActiveForm(), modActions::frmKlientRef().Get());
    EXPECT_EQ(clientsShown(), (QStringList{QStringLiteral("Cichy"), QStringLiteral("Dąb")}));
    // The client window's own record commands replace the staff window's.
    EXPECT_FALSE(window->mnuRecPopup->findChild<QAction*>(QStringLiteral("related_frmKlient")));

    // The window's context menu over the title, for the administrator: the open window follows.
    navi->ShowForm(form);
    Show(admin);
    QStringList offered;
    const auto previous = navigator::XNavigator::PopupMenu();
    navigator::XNavigator::PopupMenu() = [&](QMenu& menu, const QPoint&) {
        for (QAction* a : menu.actions()) {
            offered << a->text();
            a->trigger();
        }
    };
    QLabel* title = form->findChild<QLabel*>(QStringLiteral("lblTytul"));
    QContextMenuEvent overTitle(QContextMenuEvent::Mouse, QPoint(5, 5), title->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(title, &overTitle);
    EXPECT_EQ(offered, QStringList{QStringLiteral("Obslugiwani Klienci")});
    EXPECT_EQ(clientsShown(), QStringList{QStringLiteral("Ela")});

    // Over the rights list the list's own menu comes, not this one; while editing there is no command.
    offered.clear();
    QWidget* rights = form->jgPrawa()->Table().viewport();
    QContextMenuEvent overList(QContextMenuEvent::Mouse, QPoint(5, 5), rights->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(rights, &overList);
    EXPECT_TRUE(offered.isEmpty());
    navi->ShowForm(form);
    ASSERT_TRUE(xfrm->Command(QStringLiteral("edit")));
    item = window->mnuRecPopup->findChild<QAction*>(QStringLiteral("related_frmKlient"));
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(navi->ShowRelated(xfrm, 0));
    xfrm->Command(QStringLiteral("cancel"));
    navigator::XNavigator::PopupMenu() = previous;

    // Opened by its own action, the client window shows every client again.
    modActions::DoAction(QStringLiteral("klienci"));
    EXPECT_EQ(clientsShown().size(), Scalar(QStringLiteral("SELECT COUNT(*) FROM KLIENCI")).toInt());
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
}

// An employee without right 1 gets no staff window after an administrator's, by no path: the
// window menu does not offer it and its former item opens nothing, so the employee cannot give
// themselves right 1; nor does the window an administrator left open outlive their log-on.
TEST_F(StaffWindow, WithoutRight1NoPathOpensItAndNoRightCanBeGiven) {
    const int clerk = AddEmployee(QStringLiteral("Ewa"), QString(), {2, 3});
    Open();
    navi->CloseChildForm(form);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (bool leftOpen : {false, true}) {
        SCOPED_TRACE(leftOpen ? "left open" : "closed");
        if (leftOpen) {
            FreshPage();
            LogOn(admin, QString());
            modActions::DoAction(QStringLiteral("pracownicy"));
            ASSERT_TRUE(OpenWindows().contains(QStringLiteral("frmPracownik")));
        }
        FreshPage();
        LogOn(clerk, QString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ChooseInWindowMenu(QStringLiteral("frmPracownik"));
        // Where a staff window is open now, the employee edits their own rights in it as far as it lets them.
        if (frmPracownik* opened = modActions::frmPracownikRef().Get(); opened && opened->isVisible()) {
            form = opened;
            xfrm = form->xfrmPracownik();
            Show(clerk);
            if (navi->Command(QStringLiteral("edit"))) {
                Tick(1, true);
                navi->Command(QStringLiteral("ok"));
            }
        }
        EXPECT_FALSE(OpenWindows().contains(QStringLiteral("frmPracownik")));
        EXPECT_EQ(RightsOf(clerk), (QList<int>{2, 3}));
    }
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
}

} // namespace

// Opened while the main window's area is lower than its controls, the staff window is fitted to the
// area and scrolls; when the main window is made large (maximised on a large screen) it grows back
// to its design and loses its scroll bar; made small again it is as it opened there.
TEST_F(StaffWindow, FittedToASmallAreaItGrowsBackWhenTheAreaGrows) {
    Start();
    LogOn(admin, QString());
    window->showNormal();
    window->resize(forms::TwipsRect(0, 0, 12435, 9000).size()); // the main window's design
    QTest::qWait(20);
    // An area 200 pixels high, lower than the rights list's bottom.
    window->resize(window->width(), window->height() - area->viewport()->height() + 200);
    QTest::qWait(20);
    const QSize smallWindow = window->size();
    modActions::DoAction(QStringLiteral("pracownicy"));
    form = modActions::frmPracownikRef().Get();
    ASSERT_TRUE(form);
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    ASSERT_TRUE(sub);
    auto* scroll = form->findChild<QScrollArea*>(QStringLiteral("ScreenFitScroll"));
    ASSERT_TRUE(scroll) << "the area is lower than the staff window's controls";
    const QSize design = forms::TwipsRect(0, 0, 10905, 9465).size();
    QTest::qWait(20);
    ASSERT_LT(form->height(), design.height());
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    const QSize small = sub->size();

    window->resize(1280, 1024);
    QTest::qWait(20);
    // At least its design: a window without border covers the area to its edges.
    EXPECT_EQ(form->size().expandedTo(design), form->size());
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());

    window->resize(smallWindow);
    QTest::qWait(20);
    EXPECT_EQ(sub->size(), small);
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
}
