#pragma once

#include "frame/StartPageFixture.h"

#include "grid/modJanus.h"
#include "schema/DemoData.h"
#include "schema/modAktualizacje.h"

#include <QDate>

// The program started on the demo data (8 contracts of 6 clients, 4 positions each, some released)
// with one employee logged on.
class DemoProgram : public StartPage {
protected:
    void SetUp() override {
        StartPage::SetUp();
        modJanus::Reset(); // the grid managers' connection of an earlier test's database
        Sql("DELETE FROM KLIENCI");
        Sql("INSERT INTO PRACOWNICY (pracownik_id, dane, haslo) VALUES (1, 'Admin', '')");
        OnDemoDatabase([] { DemoData::Insert(QDate::currentDate()); });
    }

    // `count` more contracts of four items each, as the benchmarks make them.
    void AddContracts(int count) const {
        OnDemoDatabase([count] { DemoData::InsertContracts(count, QDate::currentDate()); });
    }

    void TearDown() override {
        StartPage::TearDown();
        modJanus::Reset();
    }

    void StartLoggedOn() {
        SetRight(1, 2, 1);
        Start();
        LogOn(QString());
    }

    int Count(const QString& sql) const { return Scalar(sql).toInt(); }

private:
    // The demo rows are written through the upgrade steps' database, as velmora-mkdb writes them.
    template <class Insert>
    void OnDemoDatabase(Insert insert) const {
        dao::DatabasePtr db = fixtureWorkspace->OpenDatabase(database);
        modAktualizacje::UpgradeDatabase = db;
        modAktualizacje::UpgradeWorkspace = fixtureWorkspace;
        insert();
        modAktualizacje::UpgradeDatabase.reset();
        modAktualizacje::UpgradeWorkspace.reset();
        db->Close();
    }
};
