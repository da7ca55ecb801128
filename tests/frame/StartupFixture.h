#pragma once

#include "frame/MainModule.h"
#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "frame/modUprawnienia.h"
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
        "INSERT INTO PRACOWNICY (dane, haslo) VALUES ('Administrator', '');"
        "CREATE TABLE TYPY_PRAW (typ_prawa_id INTEGER PRIMARY KEY, nazwa TEXT(100), sortkey LONG);"
        "INSERT INTO TYPY_PRAW VALUES (1, 'prawo 1', 100), (2, 'prawo 2', 200), (3, 'prawo 3', 300),"
        " (4, 'prawo 4', 400);"
        "CREATE TABLE PRAWA (prawo_id INTEGER PRIMARY KEY AUTOINCREMENT, pracownik_id LONG, typ_prawa_id LONG,"
        " wartosc SHORT);"
        // The stored queries of the rights, as views the engine reads like tables.
        "CREATE VIEW V_PRAWA_WSZYSTKIE AS SELECT TYPY_PRAW.typ_prawa_id, TYPY_PRAW.nazwa, TYPY_PRAW.sortkey,"
        " PRACOWNICY.* FROM PRACOWNICY, TYPY_PRAW ORDER BY TYPY_PRAW.sortkey;"
        "CREATE VIEW V_PRAWA_ISTNIEJACE AS SELECT V_PRAWA_WSZYSTKIE.*, PRAWA.prawo_id, PRAWA.wartosc"
        " FROM V_PRAWA_WSZYSTKIE LEFT JOIN PRAWA ON (V_PRAWA_WSZYSTKIE.typ_prawa_id = PRAWA.typ_prawa_id)"
        " AND (V_PRAWA_WSZYSTKIE.pracownik_id = PRAWA.pracownik_id) ORDER BY V_PRAWA_WSZYSTKIE.sortkey;"
        // The report tables the report chooser reads.
        "CREATE TABLE RAP_RAPORTY (raport_id LONG, opis TEXT(255), selekcja MEMO);"
        "CREATE TABLE RAP_WYDRUKI_RAPORTOW (raport_id LONG, wydruk_nr LONG, nazwa TEXT(255), raport_tytul TEXT(255),"
        " plik TEXT(255));"
        "CREATE TABLE Rap_wywolania_raportow (raport_id LONG, tytul TEXT(255), opcja1 LONG, znaki TEXT(255),"
        " wydruk_nr LONG, parametry TEXT(255), opcja2 LONG);"
        "CREATE TABLE RAP_wywolania_na_liscie (raport_id LONG, kolejnosc LONG);";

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
        modUprawnienia::Reset();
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
    void Sql(const QString& sql) const { Build(database, sql.toUtf8().constData()); }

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
    QVariant Scalar(const QString& sql) const {
        sqlite3* raw = nullptr;
        sqlite3_open(database.toUtf8().constData(), &raw);
        sqlite3_stmt* statement = nullptr;
        QVariant value;
        if (sqlite3_prepare_v2(raw, sql.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL)
            value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        sqlite3_close(raw);
        return value;
    }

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
