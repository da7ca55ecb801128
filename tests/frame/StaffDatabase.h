#pragma once

#include "platform/dao/DBEngine.h"
#include "platform/navigator/WorkspaceFactory.h"

#include <QList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

// A small database with the employee, right and report tables the log-on and the report chooser
// read; the navigator and the report control log on through the database engine with the
// workgroup account of the fixture.
class StaffDatabase {
public:
    QTemporaryDir Dir;
    QString Path = Dir.filePath(QStringLiteral("merwast.mdb"));
    QString Mdw = Dir.filePath(QStringLiteral("merwast.mdw"));
    dao::WorkspacePtr Workspace;
    dao::DatabasePtr Database;

    StaffDatabase() {
        dao::DBEngine::CreateWorkgroupFile(Mdw, QStringLiteral("QZVAdmin"), QStringLiteral("test"));
        dao::DBEngine::SetSystemDB(Mdw);
        sqlite3* raw = nullptr;
        sqlite3_open(Path.toUtf8().constData(), &raw);
        sqlite3_close(raw);
        Workspace = dao::DBEngine::CreateWorkspace(QStringLiteral("test"), QStringLiteral("QZVAdmin"),
                                                   QStringLiteral("test"));
        Database = Workspace->OpenDatabase(Path);
        for (const char* ddl :
             {"CREATE TABLE PRACOWNICY (pracownik_id Long PRIMARY KEY, dane Text(100), haslo Text(50))",
              "CREATE TABLE TYPY_PRAW (typ_prawa_id Long PRIMARY KEY, nazwa Text(100), sortkey Long)",
              "CREATE TABLE PRAWA (prawo_id Counter PRIMARY KEY, pracownik_id Long, typ_prawa_id Long, wartosc Integer)",
              "CREATE TABLE RAP_RAPORTY (raport_id Long, opis Text(255), selekcja Memo)",
              "CREATE TABLE RAP_WYDRUKI_RAPORTOW (raport_id Long, wydruk_nr Long, nazwa Text(255), "
              "raport_tytul Text(255), plik Text(255))",
              "CREATE TABLE Rap_wywolania_raportow (raport_id Long, tytul Text(255), opcja1 Long, znaki Text(255), "
              "wydruk_nr Long, parametry Text(255), opcja2 Long)",
              "CREATE TABLE RAP_wywolania_na_liscie (raport_id Long, kolejnosc Long)"})
            Database->Execute(QString::fromUtf8(ddl), dao::dbFailOnError);
        for (int right : {1, 2, 3, 4})
            Database->Execute(QStringLiteral("INSERT INTO TYPY_PRAW VALUES (%1, 'prawo %1', %2)").arg(right).arg(right * 100),
                              dao::dbFailOnError);
        char* error = nullptr;
        // The stored queries of the rights, as views the engine reads like tables.
        sqlite3_exec(Database->Handle(),
                     "CREATE VIEW V_PRAWA_WSZYSTKIE AS SELECT TYPY_PRAW.typ_prawa_id, TYPY_PRAW.nazwa, "
                     "TYPY_PRAW.sortkey, PRACOWNICY.* FROM PRACOWNICY, TYPY_PRAW ORDER BY TYPY_PRAW.sortkey;"
                     "CREATE VIEW V_PRAWA_ISTNIEJACE AS SELECT V_PRAWA_WSZYSTKIE.*, PRAWA.prawo_id, PRAWA.wartosc "
                     "FROM V_PRAWA_WSZYSTKIE LEFT JOIN PRAWA ON (V_PRAWA_WSZYSTKIE.typ_prawa_id=PRAWA.typ_prawa_id) "
                     "AND (V_PRAWA_WSZYSTKIE.pracownik_id=PRAWA.pracownik_id) ORDER BY V_PRAWA_WSZYSTKIE.sortkey;",
                     nullptr, nullptr, &error);
        if (error)
            ADD_FAILURE() << error;
        sqlite3_free(error);
        previous_ = navigator::WorkspaceFactory::Set([](const navigator::ConnectionSettings& s) {
            return dao::DBEngine::CreateWorkspace(s.WorkspaceName, s.UserName, s.Password);
        });
    }
    ~StaffDatabase() { navigator::WorkspaceFactory::Set(std::move(previous_)); }

    // Adds an employee holding the rights listed (1 in PRAWA) and 0 rows for `denied`; returns the id.
    int AddEmployee(const QString& dane, const QString& haslo, const QList<int>& rights,
                    const QList<int>& denied = {}) {
        const int id = ++lastId_;
        Database->Execute(QStringLiteral("INSERT INTO PRACOWNICY (pracownik_id, dane, haslo) VALUES (%1, '%2', '%3')")
                              .arg(QString::number(id), dane, haslo),
                          dao::dbFailOnError);
        for (int right : rights)
            SetRight(id, right, 1);
        for (int right : denied)
            SetRight(id, right, 0);
        return id;
    }

    void SetRight(int employee, int right, int value) {
        Database->Execute(QStringLiteral("INSERT INTO PRAWA (pracownik_id, typ_prawa_id, wartosc) VALUES (%1, %2, %3)")
                              .arg(employee)
                              .arg(right)
                              .arg(value),
                          dao::dbFailOnError);
    }

    QVariant Scalar(const QString& sql) const {
        auto rs = Database->OpenRecordset(sql, dao::dbOpenSnapshot);
        const QVariant v = rs->EOF_() ? QVariant() : rs->Fields(0).Value();
        rs->Close();
        return v;
    }

    QString StoredPassword(int employee) const {
        return Scalar(QStringLiteral("SELECT haslo FROM PRACOWNICY WHERE pracownik_id = %1").arg(employee)).toString();
    }

private:
    navigator::WorkspaceFactory::Opener previous_;
    int lastId_ = 0;
};
