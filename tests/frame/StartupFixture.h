#pragma once

#include "frame/MainModule.h"
#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "platform/archive/QZVArchApplication.h"
#include "platform/dao/DBEngine.h"
#include "platform/navigator/WorkspaceFactory.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedUiSeam.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sqlite3.h>

// A program folder with its settings, INI file, workgroup file and a small database at the
// program's version, whose data source start-up finds through merwast.ini.
class StartupFixture : public ::testing::Test {
protected:
    static constexpr const char* Schema =
        "CREATE TABLE STALE (stala_id INTEGER PRIMARY KEY AUTOINCREMENT, WersjaBazy TEXT(10));"
        "INSERT INTO STALE (WersjaBazy) VALUES ('1,46');"
        "CREATE TABLE FIRMA (firma_id INTEGER PRIMARY KEY AUTOINCREMENT, cena_standardowa CURRENCY,"
        " domyslny_pracownik TEXT(50), szablon_numerowania TEXT(50), szablon_numerowania_k TEXT(50),"
        " def_etykieta SHORT, def_wydruk_drukarka SHORT, def_kopia_umowy SHORT, godz_od DATETIME,"
        " godz_do DATETIME, wizyta_dlugosc SHORT);"
        "INSERT INTO FIRMA (cena_standardowa, domyslny_pracownik, szablon_numerowania, szablon_numerowania_k,"
        " def_etykieta, def_wydruk_drukarka, def_kopia_umowy, godz_od, godz_do, wizyta_dlugosc) VALUES"
        " (120.5, 'Jan Kowalski', 'U/####/RR', 'K/####', 2, 1, 1, '1899-12-30 08:00:00',"
        " '1899-12-30 17:00:00', 30);"
        "CREATE TABLE KLIENCI (klient_id INTEGER PRIMARY KEY AUTOINCREMENT, numer TEXT(20), nazwa TEXT(50),"
        " nip TEXT(20));"
        "CREATE UNIQUE INDEX klienci_numer ON KLIENCI (numer);"
        "CREATE UNIQUE INDEX klienci_nip ON KLIENCI (nip);"
        "CREATE INDEX klienci_nazwa ON KLIENCI (nazwa);"
        "INSERT INTO KLIENCI (numer, nazwa, nip) VALUES ('K/1', 'Adamski', '111'), ('K/2', 'Bąk', '222');"
        "CREATE TABLE PRACOWNICY (pracownik_id INTEGER PRIMARY KEY AUTOINCREMENT, dane TEXT(100),"
        " haslo TEXT(50));"
        "INSERT INTO PRACOWNICY (dane, haslo) VALUES ('Administrator', '');";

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
        Build(database, Schema);

        MainModule::ResetProgramValues();
        MainModule::ForgetInstallationSettings();
        XMDIForm::ConnectNavigatorToEngine();
        (*ui).AutoAnswerOk = true;
    }

    void TearDown() override {
        window.reset();
        MainModule::ResetProgramValues();
        MainModule::ForgetInstallationSettings();
        QZVArch::Application::SetFactory({});
        navigator::WorkspaceFactory::Set({});
    }

    static void Write(const QString& path, const QByteArray& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    static void Build(const QString& file, const char* sql) {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
        sqlite3_free(message);
        sqlite3_close(raw);
    }

    void Sql(const char* sql) const { Build(database, sql); }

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
        window->show();
        QElapsedTimer clock;
        clock.start();
        while (!window->XNavi->IsLoggedOn() && !window->Ended() && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::processEvents();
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
};
