/*
 * Tests database helpers of the common module against the fixture database. A wrapper database
 * counts OpenRecordset calls and raises a chosen error for a set number of them, so the retry loop
 * can be watched. Only lock time-outs raised under the database source are retried, up to 100
 * attempts in all. Other tests cover the unique-field check, which reports its own failures in a
 * message box. They also cover the last-autonumber lookup, which raises 3420 once the connection
 * is closed.
 */
#include "frame/basCommon.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/SqliteFailure.h"
#include "platform/dao/StoredQueries.h"
#include "platform/dao/SqliteWorkspace.h"
#include "platform/forms/Ui.h"
#include "support/ScriptedUiSeam.h"
#include "tests/platform/dao/DaoFixture.h"

using namespace dao;

namespace {

// A database whose opening fails a set number of times with the given failure.
class FailingDatabase : public Database {
public:
    // Every call is forwarded to the wrapped database; only OpenRecordset is intercepted.
    FailingDatabase(DatabasePtr real, int failures, std::function<void()> fail)
        : real_(std::move(real)), failures_(failures), fail_(std::move(fail)) {}
    using Database::Execute;
    using Database::OpenRecordset;
    QString Name() const override { return real_->Name(); }
    void Execute(const QString& sql, int options) override { real_->Execute(sql, options); }
    int RecordsAffected() const override { return real_->RecordsAffected(); }
    RecordsetPtr OpenRecordset(const QString& source, int type, int options, int lockEdit) override {
        // Attempts counts every call, failed or not, so a success after 99 failures reads 100.
        ++Attempts;
        // Post-decrement: with failures_ at 99 the first 99 calls run fail_, and the 100th reaches
        // the real database. The failures used here all raise, so the forwarded call is not
        // reached on those attempts.
        if (failures_-- > 0)
            fail_();
        return real_->OpenRecordset(source, type, options, lockEdit);
    }
    void Close() override { real_->Close(); }
    Workspace& Parent() override { return real_->Parent(); }
    sqlite3* Handle() const override { return real_->Handle(); }
    int Attempts = 0;

private:
    DatabasePtr real_;
    int failures_;
    std::function<void()> fail_;
};

// Raises a lock time-out whose source is the database, the one case the retry loop accepts.
void LockTimeout() { RaiseLockTimeout(QStringLiteral("DAO.Database")); }

} // namespace

using basCommonDbTest = DaoFixture;

TEST_F(basCommonDbTest, OpenRecordsetRetryRetriesLockTimeOutsUpTo99) {
    // 99 failures, then success: the loop keeps retrying until the 100th attempt opens the one-row
    // result.
    FailingDatabase ok(db, 99, LockTimeout);
    auto rs = basCommon::OpenRecordsetRetry(ok, QStringLiteral("SELECT * FROM KLIENCI"), dbOpenSnapshot, 0);
    EXPECT_EQ(ok.Attempts, 100);
    EXPECT_EQ(rs->RecordCount(), 1);

    // 100 failures use up all the attempts, and the lock time-out reaches the caller.
    FailingDatabase fails(db, 100, LockTimeout);
    EXPECT_EQ(ErrorOf([&] { basCommon::OpenRecordsetRetry(fails, QStringLiteral("SELECT * FROM KLIENCI"), dbOpenSnapshot, 0); }),
              errLockTimeout);
    EXPECT_EQ(fails.Attempts, 100);

    // The same error under another source is not retried: one attempt only.
    FailingDatabase otherSource(db, 1, [] { RaiseLockTimeout(QStringLiteral("DAO.Recordset")); });
    EXPECT_EQ(ErrorOf([&] { basCommon::OpenRecordsetRetry(otherSource, QStringLiteral("KLIENCI"), 0, 0); }), errLockTimeout);
    EXPECT_EQ(otherSource.Attempts, 1);

    // A different error number from the database source is not retried either.
    FailingDatabase otherError(db, 1, [] { Raise(errDuplicate, QStringLiteral("DAO.Database")); });
    EXPECT_EQ(ErrorOf([&] { basCommon::OpenRecordsetRetry(otherError, QStringLiteral("KLIENCI"), 0, 0); }), errDuplicate);
    EXPECT_EQ(otherError.Attempts, 1);
}

TEST_F(basCommonDbTest, CheckUniqueFieldFindsTheValueAndReportsItsOwnFailure) {
    ScopedScriptedUi ui;
    // The value is passed as a quoted SQL literal. With the extra condition excluding klient_id 2
    // no row matches, so the check returns false.
    EXPECT_TRUE(basCommon::CheckUniqueField(*db, QStringLiteral("KLIENCI"), QStringLiteral("nazwa"), QStringLiteral("'Bąk'")));
    EXPECT_FALSE(basCommon::CheckUniqueField(*db, QStringLiteral("KLIENCI"), QStringLiteral("nazwa"), QStringLiteral("'Bąk'"),
                                             QStringLiteral("klient_id <> 2")));
    EXPECT_FALSE(basCommon::CheckUniqueField(*db, QStringLiteral("KLIENCI"), QStringLiteral("nazwa"), QStringLiteral("'Nowak'")));
    ASSERT_TRUE(ui->Messages.isEmpty());

    // One answer is queued for the error box that the missing table brings up.
    ui->MsgBoxAnswers.push_back(forms::vbOK);
    EXPECT_FALSE(basCommon::CheckUniqueField(*db, QStringLiteral("BRAK"), QStringLiteral("x"), QStringLiteral("1")));
    ASSERT_EQ(ui->Messages.size(), 1);
    EXPECT_TRUE(ui->Messages[0].Text.startsWith(QStringLiteral("Wystąpił błąd w funkcji 'CheckUniqueField' : Nie można odnaleźć tabeli")))
        << ui->Messages[0].Text.toStdString();
    EXPECT_EQ(ui->Messages[0].Style, forms::vbOKOnly);
}

TEST_F(basCommonDbTest, GetLastIdentityGivesTheLastAutoNumberOfTheConnection) {
    db->Execute(QStringLiteral("INSERT INTO MERWASTY (klient_id, numer) VALUES (2, 'N')"), dbFailOnError);
    // The lookup returns the autonumber that the insert on this connection produced.
    EXPECT_EQ(basCommon::GetLastIdentity(*db, QStringLiteral("merwast_id"), QStringLiteral("MERWASTY")), 4);

    db->Close();
    try {
        // On a closed connection the lookup raises 3420 under a source that is not a DAO one.
        basCommon::GetLastIdentity(*db);
        FAIL();
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number(), 3420);
        EXPECT_FALSE(e.Source().contains(QStringLiteral("DAO.")));
    }
}
