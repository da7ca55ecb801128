// A program killed while it saves deposits leaves a sound database: every contract with all of its
// items, or none of it. The child is this executable running DepositSaveChild on the parent's
// program folder; the number of kills is the argument --kills=N (20 by default).
#include "deposits/DepositSaveFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <sqlite3.h>
#include <sys/prctl.h>

namespace {

constexpr int ItemsPerContract = 3;

// The saving program: the parent's program folder (inherited through the environment) started and
// logged on, then one deposit after another until it is killed.
class DepositSaveChild : public DepositSave {
protected:
    void SetUp() override {
        if (qEnvironmentVariable("VELMORA_SAVE_CHILD").isEmpty())
            GTEST_SKIP() << "run by DepositSaveCrash";
        // The child must not outlive a parent that died.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        MainModule::ResetProgramValues();
        MainModule::ForgetInstallationSettings();
        modJanus::Reset();
        XMDIForm::ConnectNavigatorToEngine();
        (*ui).AutoAnswerOk = true;
        Start();
        LogOn(QString());
        MainModule::dtStart = ProgramClock::Today();
        MainModule::FirmaSzablonNumerowania.clear();
    }

    void TearDown() override {
        if (!qEnvironmentVariable("VELMORA_SAVE_CHILD").isEmpty())
            DepositSave::TearDown();
    }
};

// One wizard run up to "&Zapisz", then saved again and again with a fresh number and client.
TEST_F(DepositSaveChild, SavesUntilKilled) {
    const QString run = QString::number(QCoreApplication::applicationPid());
    dlgKreator& w = Load();
    NewClient(w, QStringLiteral("C-%1-0").arg(run));
    w.txtNR->setText(QStringLiteral("C-%1-0").arg(run));
    ToItems(w);
    for (int item = 1; item <= ItemsPerContract; ++item)
        AddItem(w, {1, "opona", "1", "1", "", "", ""});
    ToContract(w);
    FillContract(w, QStringLiteral("C/%1/0").arg(run));
    ASSERT_TRUE(w.ValidateStep3());
    std::puts("READY");
    std::fflush(stdout);
    QElapsedTimer clock;
    clock.start();
    for (int i = 1; clock.elapsed() < 60000; ++i) {
        const QString number = QStringLiteral("C/%1/%2").arg(run).arg(i);
        w.txtNIP->setText(QStringLiteral("C-%1-%2").arg(run).arg(i));
        w.txtNR->setText(QStringLiteral("C-%1-%2").arg(run).arg(i));
        w.txtNumer->setText(number);
        ASSERT_TRUE(w.SaveWizard()) << ui->Texts().join(u'|').toStdString();
        std::printf("SAVED %s\n", qPrintable(number));
        std::fflush(stdout);
        ui->Messages.clear();
    }
}

int KillCount() {
    for (const QString& argument : QCoreApplication::arguments())
        if (argument.startsWith(QStringLiteral("--kills=")))
            return argument.mid(8).toInt();
    return 20;
}

class DepositSaveCrash : public DemoProgram {
protected:
    // Opened through the layer (which refuses a damaged file), then SQLite's own check.
    QString IntegrityCheck() const {
        dao::DatabasePtr db = fixtureWorkspace->OpenDatabase(database);
        QString result;
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db->Handle(), "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
        sqlite3_finalize(check);
        db->Close();
        return result;
    }
};

TEST_F(DepositSaveCrash, AKilledSaveLeavesWholeContractsOrNone) {
    SetRight(1, 2, 1);
    const int kills = KillCount();
    int saved = 0;
    for (int kill = 1; kill <= kills; ++kill) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VELMORA_SAVE_CHILD"), QStringLiteral("1"));
        // The child runs its one test whatever shard the parent is.
        env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=DepositSaveChild.SavesUntilKilled")});
        ASSERT_TRUE(child.waitForStarted());
        QByteArray out;
        while (!out.contains("READY") && child.waitForReadyRead(30000))
            out += child.readAllStandardOutput();
        ASSERT_TRUE(out.contains("READY")) << out.constData() << child.readAllStandardError().constData();
        QThread::msleep(QRandomGenerator::global()->bounded(0, 400));
        // A child that stopped by itself failed: its output says why.
        ASSERT_EQ(child.state(), QProcess::Running) << out.constData() << child.readAllStandardOutput().constData();
        child.kill();
        child.waitForFinished();
        out += child.readAllStandardOutput();

        ASSERT_EQ(IntegrityCheck(), QStringLiteral("ok")) << "after kill " << kill;
        // Every contract reported saved was committed, and so is still there.
        for (const QByteArray& line : out.split('\n')) {
            if (!line.startsWith("SAVED "))
                continue;
            ++saved;
            EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM MERWASTY WHERE numer = '%1'")
                                 .arg(QString::fromUtf8(line.mid(6))))
                          .toInt(),
                      1)
                << line.constData();
        }
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM MERWASTY WHERE numer LIKE 'C/*' AND merwast_id NOT IN "
                                       "(SELECT merwast_id FROM POZYCJE GROUP BY merwast_id HAVING count(*) = %1)")
                            .arg(ItemsPerContract)),
                  0)
            << "after kill " << kill;
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM POZYCJE WHERE merwast_id NOT IN (SELECT merwast_id FROM "
                                       "MERWASTY)")),
                  0);
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM KLIENCI WHERE NIP LIKE 'C-*' AND klient_id NOT IN "
                                       "(SELECT klient_id FROM MERWASTY)")),
                  0);
        if (HasFatalFailure() || HasNonfatalFailure())
            return;
    }
    EXPECT_GT(saved, 0);
}

} // namespace
