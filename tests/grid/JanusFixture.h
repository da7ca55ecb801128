#pragma once

#include "frame/ProgramValues.h"
#include "grid/CJanus.h"
#include "grid/modJanus.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/EngineError.h"
#include "platform/dao/SqliteWorkspace.h"
#include "platform/gridex/GridEX.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/XForm.h"
#include "schema/DemoData.h"
#include "schema/SuppliedDatabase.h"
#include "support/DemoDatabase.h"
#include "support/ScriptedUiSeam.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QToolBar>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The supplied database with demo data (8 contracts of 5 clients), the program's account for it,
// and windows each holding one grid "jg" + n driven by a grid manager.
class JanusTest : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    QString Path = Dir.filePath(QStringLiteral("merwast.mdb"));
    dao::WorkspacePtr Workspace; // another connection, as another workstation's
    dao::DatabasePtr Database;
    ScopedScriptedUi ui;

    struct List {
        std::unique_ptr<QWidget> Window;
        gridex::GridEX* Grid = nullptr;
        std::unique_ptr<CJanus> Janus;
    };

    void SetUp() override {
        const DemoDatabase& t = DemoDatabase::Built();
        dao::DBEngine::SetSystemDB(t.Mdw);
        ASSERT_TRUE(QFile::copy(t.Path, Path));
        // Not checked against the workgroup file: the fixture's own connection, apart from the program's.
        Workspace = std::make_shared<dao::SqliteWorkspace>(QStringLiteral("test"), QStringLiteral("QZVAdmin"));
        Database = Workspace->OpenDatabase(Path);
        MainModule::strDBPath = Path;
        MainModule::strDBUser = QStringLiteral("QZVAdmin");
        MainModule::strDBPassword = QStringLiteral("test");
        modJanus::Reset();
        dao::EngineErrors::Clear(); // a failure of an earlier test is not this one's
    }

    void TearDown() override {
        lists_.clear();
        modJanus::Reset();
        MainModule::ResetProgramValues();
    }

    // A window with a grid bound to a new grid manager (Init not yet run).
    List& NewList(const QString& gridName = QStringLiteral("jgTest")) {
        auto list = std::make_unique<List>();
        list->Window = std::make_unique<QWidget>();
        list->Window->setObjectName(QStringLiteral("frmTest"));
        list->Window->resize(600, 400);
        list->Grid = new gridex::GridEX(list->Window.get());
        list->Grid->setObjectName(gridName);
        list->Grid->setGeometry(10, 40, 500, 300);
        list->Janus = std::make_unique<CJanus>();
        lists_.push_back(std::move(list));
        return *lists_.back();
    }

    // The same with Init run and a record source set.
    List& OpenList(const QString& sql, const QString& gridName = QStringLiteral("jgTest")) {
        List& list = NewList(gridName);
        list.Janus->Init(list.Grid);
        list.Janus->SetRecordSource(sql);
        list.Janus->Refresh();
        return list;
    }

    // A list over the clients whose grid allows everything, with the toolbar Init builds; `prepare`
    // sets the list up before Init and gives its record form (none by default). The rows are read
    // unless `read` is false.
    List& ClientsToolbarList(const std::function<navigator::XForm*(List&)>& prepare = {}, bool read = true,
                             const QString& gridName = QStringLiteral("jgTest")) {
        List& list = NewList(gridName);
        for (const char* key : {"klient_id", "nazwa", "NIP"})
            list.Grid->Columns()
                .Add(QString::fromLatin1(key), gridex::jgexText, gridex::jgexEditTextBox, QString::fromLatin1(key))
                .SetDataField(QString::fromLatin1(key));
        list.Grid->SetAllowEdit(true);
        list.Grid->SetAllowDelete(true);
        list.Grid->SetAllowAddNew(true);
        auto* toolbar = new QToolBar(list.Window.get());
        navigator::XForm* form = prepare ? prepare(list) : nullptr;
        list.Janus->Init(list.Grid, form, QString(), true, false, toolbar);
        if (read) {
            list.Janus->SetRecordSource(QStringLiteral("SELECT klient_id, nazwa, NIP FROM KLIENCI ORDER BY klient_id"));
            list.Janus->Refresh();
        }
        return list;
    }

    // A record form over the database in that window, as a detail list's master.
    navigator::XForm* MasterForm(QWidget& window) {
        auto* form = new navigator::XForm(&window);
        auto* data = new navigator::Data(&window);
        data->SetDatabase(Database);
        form->SetData(data);
        return form;
    }

    void Execute(const QString& sql) { Database->Execute(sql, dao::dbFailOnError); }

    QVariant Scalar(const QString& sql) const {
        auto rs = Database->OpenRecordset(sql, dao::dbOpenSnapshot);
        const QVariant v = rs->EOF_() ? QVariant() : rs->Fields(0).Value();
        rs->Close();
        return v;
    }

    std::vector<std::unique_ptr<List>> lists_;
};
