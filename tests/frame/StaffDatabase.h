/*
 * Builds a fresh supplied database and its workgroup file in a temporary directory, lets tests add
 * employees and rights, and reads single values back. The constructor creates the workgroup file,
 * makes it the system database, logs on, builds the schema, and records the highest employee id so
 * that AddEmployee can hand out the next ones. It also swaps the navigator's workspace opener for
 * one that logs on through the engine. The destructor puts the previous opener back.
 */
#pragma once

#include "platform/dao/DBEngine.h"
#include "platform/navigator/WorkspaceFactory.h"
#include "schema/SuppliedDatabase.h"

#include <QList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The supplied database, for the employees and their rights; the navigator logs on through the
// database engine with the workgroup account of the fixture.
class StaffDatabase {
public:
    QTemporaryDir Dir;
    // Members are initialised in declaration order, so Dir must stay declared above these paths
    // that are formed from it.
    QString Path = Dir.filePath(QStringLiteral("merwast.mdb"));
    QString Mdw = Dir.filePath(QStringLiteral("merwast.mdw"));
    dao::WorkspacePtr Workspace;
    dao::DatabasePtr Database;

    // The database an installation is supplied with, built by the same code as velmora-mkdb's.
    StaffDatabase() {
        dao::DBEngine::CreateWorkgroupFile(Mdw, QStringLiteral("QZVAdmin"), QStringLiteral("test"));
        dao::DBEngine::SetSystemDB(Mdw);
        Workspace = dao::DBEngine::CreateWorkspace(QStringLiteral("test"), QStringLiteral("QZVAdmin"),
                                                   QStringLiteral("test"));
        Database = Workspace->CreateDatabase(Path);
        SuppliedDatabase::Build(Database, Workspace, 146);
        // With no employees, MAX gives NULL, which becomes 0, so the first added employee gets id
        // 1.
        lastId_ = Scalar(QStringLiteral("SELECT MAX(pracownik_id) FROM PRACOWNICY")).toInt();
        previous_ = navigator::WorkspaceFactory::Set([](const navigator::ConnectionSettings& s) {
            return dao::DBEngine::CreateWorkspace(s.WorkspaceName, s.UserName, s.Password);
        });
    }
    ~StaffDatabase() { navigator::WorkspaceFactory::Set(std::move(previous_)); }

    // Adds an employee holding the rights listed (1 in PRAWA) and 0 rows for `denied`; returns the id.
    int AddEmployee(const QString& dane, const QString& haslo, const QList<int>& rights,
                    const QList<int>& denied = {}) {
        // Ids continue from the highest one seen: if MAX was 5, the first call returns 6 and the
        // next returns 7.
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

    // Adds one PRAWA row per call. A value of 1 grants the right, and 0 stores it as an explicit
    // row that does not grant it.
    void SetRight(int employee, int right, int value) {
        Database->Execute(QStringLiteral("INSERT INTO PRAWA (pracownik_id, typ_prawa_id, wartosc) VALUES (%1, %2, %3)")
                              .arg(employee)
                              .arg(right)
                              .arg(value),
                          dao::dbFailOnError);
    }

    QVariant Scalar(const QString& sql) const {
        auto rs = Database->OpenRecordset(sql, dao::dbOpenSnapshot);
        // With no rows this gives an invalid QVariant, so callers' toInt or toString yield 0 or an
        // empty string.
        const QVariant v = rs->EOF_() ? QVariant() : rs->Fields(0).Value();
        rs->Close();
        return v;
    }

    QString StoredPassword(int employee) const {
        return Scalar(QStringLiteral("SELECT haslo FROM PRACOWNICY WHERE pracownik_id = %1").arg(employee)).toString();
    }

private:
    // Holds the opener replaced in the constructor until the destructor moves it back.
    navigator::WorkspaceFactory::Opener previous_;
    int lastId_ = 0;
};
