#pragma once

#include "frame/StartPageFixture.h"

#include "deposits/frmLista.h"
#include "deposits/dlgKreator.h"
#include "grid/CJanus.h"
#include "platform/gridex/GridEX.h"
#include "schema/DemoData.h"
#include "schema/modAktualizacje.h"

#include <QDate>

// The program started on the demo data (8 contracts of 6 clients, some released) with one
// employee holding the rights given, and the deposit list opened by an action.
class DepositList : public StartPage {
protected:
    void SetUp() override {
        StartPage::SetUp();
        Sql("DELETE FROM KLIENCI");
        // The demo's clients name employee 1 as the one who entered them: the employee who logs on.
        Sql("INSERT INTO PRACOWNICY (pracownik_id, dane, haslo) VALUES (1, 'Admin', '')");
        dao::DatabasePtr db = fixtureWorkspace->OpenDatabase(database);
        modAktualizacje::UpgradeDatabase = db;
        modAktualizacje::UpgradeWorkspace = fixtureWorkspace;
        DemoData::Insert(QDate::currentDate());
        modAktualizacje::UpgradeDatabase.reset();
        modAktualizacje::UpgradeWorkspace.reset();
        db->Close();
    }

    void TearDown() override {
        dlgKreator::DropInstance();
        StartPage::TearDown();
    }

    void Open(const QList<int>& rights, const char* action = "lista") {
        for (int right : rights)
            SetRight(1, right, 1);
        Start();
        LogOn(QString());
        Action(action);
    }

    void Action(const char* action) {
        modActions::DoAction(QString::fromLatin1(action));
        list = modActions::frmListaRef().Get();
        ASSERT_TRUE(list);
        grid = list->jgLista;
    }

    int Count(const char* where) const {
        return Scalar(QStringLiteral("SELECT count(*) FROM MERWASTY WHERE ") + QString::fromUtf8(where)).toInt();
    }

    // Makes the contract with that id the grid's current row.
    void Select(int merwastId) {
        for (int row = 1; row <= grid->RowCount(); ++row) {
            grid->SetRow(row);
            if (list->Janus()->Value(QStringLiteral("merwast_id")).toInt() == merwastId)
                return;
        }
        FAIL() << "contract " << merwastId << " not listed";
    }

    bool Listed(int merwastId) {
        for (int row = 1; row <= grid->RowCount(); ++row) {
            grid->SetRow(row);
            if (list->Janus()->Value(QStringLiteral("merwast_id")).toInt() == merwastId)
                return true;
        }
        return false;
    }

    void KeyUp(int keyCode, int shift = 0) { list->Form_KeyUp(keyCode, shift); }

    QAction* Button(const char* key) const { return list->Janus()->ToolbarButton(QString::fromLatin1(key)); }

    frmLista* list = nullptr;
    gridex::GridEX* grid = nullptr;
};
