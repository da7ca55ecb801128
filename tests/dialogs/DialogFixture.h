#pragma once

#include "DemoDialog.h"
#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/SqliteWorkspace.h"
#include "platform/navigator/WorkspaceFactory.h"
#include "platform/navigator/XNavigator.h"
#include "support/RawSqlite.h"
#include "support/ScriptedUiSeam.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QToolBar>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

// The main window (not started) whose navigator holds the connection settings of a demo database
// with two positions; record dialogs log on with them through the workgroup file.
class DialogFixture : public ::testing::Test {
protected:
    static inline const QString Secret = QStringLiteral("Tajne-Haslo-23");

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        previous = navigator::WorkspaceFactory::Set([this](const navigator::ConnectionSettings& s) {
            logons.append(s);
            if (failLogon != 0)
                throw dao::DaoError(failLogon, QStringLiteral("DAO.Workspace"), failText);
            if (!engineLogon) // the account check is the workgroup's; most tests need not pay for its hash
                return dao::WorkspacePtr(std::make_shared<dao::SqliteWorkspace>(s.WorkspaceName, s.UserName));
            dao::DBEngine::SetSystemDB(s.SystemDB);
            return dao::DBEngine::CreateWorkspace(s.WorkspaceName, s.UserName, s.Password);
        });
        MainModule::ResetProgramValues();
        main = std::make_unique<XMDIForm>();
        MainModule::MDIMain = main.get();
        UseNewDatabase();
    }

    // A fresh database in a folder of its own, and the main navigator's settings pointing at it.
    void UseNewDatabase() {
        const QString folder = dir.filePath(QString::number(++databases));
        ASSERT_TRUE(QDir().mkpath(folder));
        mdb = folder + QStringLiteral("/merwast.mdb");
        mdw = folder + QStringLiteral("/merwast.mdw");
        if (engineLogon)
            dao::DBEngine::CreateWorkgroupFile(mdw, QStringLiteral("QZVAdmin"), Secret);
        {
            auto ws = std::make_shared<dao::SqliteWorkspace>(QStringLiteral("Fixture"), QStringLiteral("QZVAdmin"));
            dao::DatabasePtr db = ws->CreateDatabase(mdb);
            for (const char* sql : {"CREATE TABLE POZYCJE (pozycja_id COUNTER CONSTRAINT PrimaryKey PRIMARY KEY,"
                                    " merwast_id LONG, opis TEXT(40))",
                                    "INSERT INTO POZYCJE (merwast_id, opis) VALUES (11, 'Opony zimowe')",
                                    "INSERT INTO POZYCJE (merwast_id, opis) VALUES (12, 'Felgi')"})
                db->Execute(QString::fromUtf8(sql), dao::dbFailOnError);
            db->Close();
        }
        main->XNavi->SetDatabaseName(mdb);
        main->XNavi->SetSystemDB(mdw);
        main->XNavi->SetUserName(QStringLiteral("QZVAdmin"));
        main->XNavi->SetPassword(Secret);
    }

    void TearDown() override {
        main.reset();
        MainModule::ResetProgramValues();
        dao::EngineErrors::Clear();
        navigator::WorkspaceFactory::Set(std::move(previous));
    }

    // Runs body while the dialog is shown (visible, as the real modal display makes it).
    void WhileShown(QDialog& dialog, std::function<void()> body) {
        ui->DialogHandlers.push_back([&dialog, body](QDialog& shown) {
            EXPECT_EQ(&shown, &dialog);
            shown.show();
            body();
            return shown.result();
        });
    }

    int Rows() const { return RawInt(mdb, "SELECT COUNT(*) FROM POZYCJE"); }

    // Positions (from 1) of the visible buttons of the dialog's toolbar.
    static QList<int> VisibleButtons(const QToolBar& toolbar) {
        QList<int> visible;
        const QList<QAction*> buttons = toolbar.actions();
        for (int i = 0; i < buttons.size(); ++i)
            if (buttons[i]->isVisible())
                visible << i + 1;
        return visible;
    }

    ScopedScriptedUi ui;
    QTemporaryDir dir;
    QString mdb;
    QString mdw;
    int databases = 0;
    bool engineLogon = false;
    QList<navigator::ConnectionSettings> logons;
    int failLogon = 0;
    QString failText;
    navigator::WorkspaceFactory::Opener previous;
    std::unique_ptr<XMDIForm> main;
};
