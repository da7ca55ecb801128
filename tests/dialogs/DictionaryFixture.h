/*
 * Copies the built demo database to a temporary path, opens it through a SQLite workspace and
 * points the program's globals (path, user, password, main database, main window) at it, so that
 * every dialog under test reads and writes that copy. SetUp also swaps the navigator's workspace
 * opener and keeps the previous one, which TearDown puts back after dropping the window and
 * resetting the globals. LogOn needs SetUp's database and window, and AsPickList or Choose set the
 * dialog up before or inside Show. Show queues a handler on the scripted UI seam, so ExecDialog
 * only shows the dialog and runs the test's body instead of waiting for a person.
 */
#pragma once

#include "dialogs/dlgSlownik.h"
#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "frame/basCommonNavigator.h"
#include "frame/modUprawnienia.h"
#include "grid/CJanus.h"
#include "grid/modJanus.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/EngineError.h"
#include "platform/dao/SqliteWorkspace.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXTableView.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/WorkspaceFactory.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"
#include "schema/DemoData.h"
#include "schema/SuppliedDatabase.h"
#include "support/DemoDatabase.h"
#include "support/ScriptedUiSeam.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QDate>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

// The supplied database with demo data, a main window (not started) whose navigator points at it,
// and an employee logged on with the rights a test gives.
class DictionaryTest : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    // Dir is declared before Path, so it is already built when this initializer asks it for a file
    // path.
    QString Path = Dir.filePath(QStringLiteral("merwast.mdb"));
    dao::WorkspacePtr Workspace;
    dao::DatabasePtr Database;
    std::unique_ptr<XMDIForm> Main;
    // The opener in place before SetUp; TearDown hands it back to the factory, so the next test
    // starts with it.
    navigator::WorkspaceFactory::Opener Previous;
    ScopedScriptedUi ui;

    void SetUp() override {
        const DemoDatabase& t = DemoDatabase::Built();
        dao::DBEngine::SetSystemDB(t.Mdw);
        // QFile::copy does not overwrite, so the copy needs a fresh Dir; a failed copy stops SetUp
        // here.
        ASSERT_TRUE(QFile::copy(t.Path, Path));
        Workspace = std::make_shared<dao::SqliteWorkspace>(QStringLiteral("test"), QStringLiteral("QZVAdmin"));
        Database = Workspace->OpenDatabase(Path);
        // Reset comes first, so the values set next are not wiped by it.
        MainModule::ResetProgramValues();
        MainModule::strDBPath = Path;
        MainModule::strDBUser = QStringLiteral("QZVAdmin");
        MainModule::strDBPassword = QStringLiteral("test");
        MainModule::dbMain = Database;
        modJanus::Reset();
        dao::EngineErrors::Clear();
        // The data control's own connection, unchecked against the workgroup file as in the other tests.
        Previous = navigator::WorkspaceFactory::Set([](const navigator::ConnectionSettings& s) {
            return dao::WorkspacePtr(std::make_shared<dao::SqliteWorkspace>(s.WorkspaceName, s.UserName));
        });
        Main = std::make_unique<XMDIForm>();
        MainModule::MDIMain = Main.get();
        Main->XNavi->SetDatabaseName(Path);
        basCommon::SetupNavigatorTexts(*Main->XNavi);
    }

    void TearDown() override {
        // The window goes first, then the grid, rights and program values are reset, and the
        // opener is restored last.
        Main.reset();
        modJanus::Reset();
        modUprawnienia::Reset();
        MainModule::ResetProgramValues();
        navigator::WorkspaceFactory::Set(std::move(Previous));
    }

    // Logs on an employee holding these rights; the main navigator lets edit with right 2.
    void LogOn(const QList<int>& rights) {
        // The highest pracownik_id is read back as the new employee's id, and each right is stored
        // for it with the value 1.
        Execute(QStringLiteral("INSERT INTO PRACOWNICY (dane, haslo) VALUES ('Testowy', '')"));
        const int id = Scalar(QStringLiteral("SELECT MAX(pracownik_id) FROM PRACOWNICY")).toInt();
        for (int right : rights)
            Execute(QStringLiteral("INSERT INTO PRAWA (pracownik_id, typ_prawa_id, wartosc) VALUES (%1, %2, 1)")
                        .arg(id)
                        .arg(right));
        // Rights are loaded only after their rows exist; with LogOn({}) HasRight(2) is false and
        // the main navigator allows no edit.
        modUprawnienia::LoadRights(id);
        Main->XNavi->SetAllowEdit(modUprawnienia::HasRight(2));
    }

    // Shows the dialog modally through the seam, running body while it is shown; returns the result.
    int Show(dlgSlownik& dialog, std::function<void()> body = {}) {
        // The handler runs later, inside ExecDialog, so body is copied into it; it shows the
        // dialog without a loop of its own and returns whatever result body left set.
        ui->DialogHandlers.push_back([body](QDialog& shown) {
            shown.show();
            if (body)
                body();
            return shown.result();
        });
        return forms::Ui().ExecDialog(dialog);
    }

    // Must run before Show, as the dialog reads these fields when it loads; FilterOn is always
    // turned on for a pick list.
    static void AsPickList(dlgSlownik& dialog, const QString& name, const QString& query, bool crudDisabled) {
        dialog.DictName = name;
        dialog.Query = query;
        dialog.FilterOn = true;
        dialog.CRUDDisabled = crudDisabled;
    }

    // Chooses the dictionary of that name in the combo, as the employee does.
    static void Choose(dlgSlownik& dialog, const QString& name) {
        // findText gives -1 for an unknown name; the ASSERT then leaves only this helper, so the
        // calling body goes on.
        const int index = dialog.dbLista->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        dialog.dbLista->setCurrentIndex(index);
    }

    static QAction* Button(dlgSlownik& dialog, const char* key) {
        return dialog.JanusSlowniki->ToolbarButton(QString::fromLatin1(key));
    }

    static QWidget* GridView(dlgSlownik& dialog) { return &dialog.jgSlowniki->Table(); }

    static int Tw(int pixels) { return forms::PixelsToTwips(pixels); }

    void Execute(const QString& sql) { Database->Execute(sql, dao::dbFailOnError); }

    QVariant Scalar(const QString& sql) const {
        auto rs = Database->OpenRecordset(sql, dao::dbOpenSnapshot);
        // A query with no rows yields a null QVariant, which reads as 0 through toInt and as ""
        // through toString.
        const QVariant v = rs->EOF_() ? QVariant() : rs->Fields(0).Value();
        rs->Close();
        return v;
    }
};
