#pragma once

#include "frame/MainModule.h"
#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "frame/modUprawnienia.h"
#include "grid/modJanus.h"
#include "platform/archive/QZVArchApplication.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/SqliteWorkspace.h"
#include "platform/navigator/WorkspaceFactory.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"
#include "schema/SuppliedDatabase.h"
#include "schema/modAktualizacje.h"
#include "support/FileQueries.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedUiSeam.h"
#include "support/ProgramRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// A program folder with its settings, INI file, workgroup file and the supplied database at the
// program's version, whose data source start-up finds through merwast.ini.
class StartupFixture : public ::testing::Test {
protected:
    // The company settings and the clients the tests read; the rest is the supplied database as it is.
    static constexpr const char* Data[] = {
        "UPDATE FIRMA SET cena_standardowa = 120.5, domyslny_pracownik = 'Jan Kowalski',"
        " szablon_numerowania = 'U/####/RR', szablon_numerowania_k = 'K/####', def_etykieta = 2,"
        " def_wydruk_drukarka = 1, def_kopia_umowy = 1, godz_od = #08:00:00#, godz_do = #17:00:00#,"
        " wizyta_dlugosc = 30",
        "INSERT INTO KLIENCI (numer, nazwa, NIP) VALUES ('K/1', 'Adamski', '111')",
        "INSERT INTO KLIENCI (numer, nazwa, NIP) VALUES ('K/2', 'Bąk', '222')",
        "UPDATE PRACOWNICY SET haslo = ''",
    };

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        program = dir.filePath(QStringLiteral("program"));
        data = dir.filePath(QStringLiteral("dane"));
        QDir().mkpath(program);
        QDir().mkpath(data);
        database = data + QStringLiteral("/merwast.mdb");
        programEnv.emplace("VELMORA_PROGRAM_DIR", program);
        confEnv.emplace("VELMORA_CONF", program + QStringLiteral("/velmora.conf"));
        registryEnv.emplace("VELMORA_REGISTRY", program + QStringLiteral("/registry.ini"));
        Write(program + QStringLiteral("/velmora.conf"),
              "[Installation]\nWorkgroupPassword=test-haslo\nArchivePassword=x\n");
        Write(program + QStringLiteral("/merwast.ini"),
              QStringLiteral("[DATABASE]\nODBC=QZV_MERWAST\nDATABASENAME=%1\n").arg(database).toUtf8());
        dao::DBEngine::CreateWorkgroupFile(data + QStringLiteral("/merwast.mdw"), QStringLiteral("QZVAdmin"),
                                           QStringLiteral("test-haslo"));
        Build();

        MainModule::ResetProgramValues();
        MainModule::ForgetInstallationSettings();
        // The grid managers' shared connection of an earlier test points at that test's database.
        modJanus::Reset();
        XMDIForm::ConnectNavigatorToEngine();
        (*ui).AutoAnswerOk = true;
    }

    void TearDown() override {
        window.reset();
        ForgetProgramRun();
    }

    // Readable by its owner only, as the settings file must be.
    static void Write(const QString& path, const QByteArray& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // The database an installation is supplied with, built by the same code as velmora-mkdb's.
    void Build() {
        dao::DatabasePtr db = fixtureWorkspace->CreateDatabase(database);
        SuppliedDatabase::Build(db, fixtureWorkspace, 146);
        modAktualizacje::UpgradeDatabase.reset();
        modAktualizacje::UpgradeWorkspace.reset();
        for (const char* sql : Data)
            db->Execute(QString::fromUtf8(sql), dao::dbFailOnError);
        db->Close();
    }

    // Statements run on a connection of their own, closed at once, as another program would.
    void Sql(const QString& sql) const {
        dao::DatabasePtr db = fixtureWorkspace->OpenDatabase(database);
        db->Execute(sql, dao::dbFailOnError);
        db->Close();
    }
    void Sql(const char* sql) const { Sql(QString::fromUtf8(sql)); }

    // Adds an employee holding the rights listed (1 in PRAWA) and 0 rows for `denied`; returns the id.
    int AddEmployee(const QString& dane, const QString& haslo, const QList<int>& rights, const QList<int>& denied = {}) {
        Sql(QStringLiteral("INSERT INTO PRACOWNICY (dane, haslo) VALUES ('%1', '%2')").arg(dane, haslo));
        const int id = LastEmployee();
        for (int right : rights)
            SetRight(id, right, 1);
        for (int right : denied)
            SetRight(id, right, 0);
        return id;
    }

    void SetRight(int employee, int right, int value) const {
        Sql(QStringLiteral("INSERT INTO PRAWA (pracownik_id, typ_prawa_id, wartosc) VALUES (%1, %2, %3)")
                .arg(employee)
                .arg(right)
                .arg(value));
    }

    // A column of the first row of a query on the database file.
    QVariant Scalar(const QString& sql) const { return FileQueries::Scalar(*fixtureWorkspace, database, sql); }

    int LastEmployee() const { return Scalar(QStringLiteral("SELECT MAX(pracownik_id) FROM PRACOWNICY")).toInt(); }

    // The first half of start-up only (the navigator does not log on).
    bool Load() {
        window = std::make_unique<XMDIForm>();
        window->Arguments = {QStringLiteral("velmora")};
        return window->MDIForm_Load();
    }

    // The whole start-up: the load, then the navigator's log-on and its parent-load event.
    bool StartUp() {
        if (!Load())
            return false;
        WaitForLogOn(*window, 5000);
        return window->XNavi->IsLoggedOn();
    }

    QTemporaryDir dir;
    QString program;
    QString data;
    QString database;
    std::optional<ScopedEnv> programEnv;
    std::optional<ScopedEnv> confEnv;
    std::optional<ScopedEnv> registryEnv;
    ScopedScriptedUi ui;
    std::unique_ptr<XMDIForm> window;
    // Not checked against the workgroup file: the fixture's own connections, apart from the program's.
    std::shared_ptr<dao::SqliteWorkspace> fixtureWorkspace =
        std::make_shared<dao::SqliteWorkspace>(QStringLiteral("fixture"), QStringLiteral("QZVAdmin"));
};
