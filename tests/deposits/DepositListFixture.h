#pragma once

#include "DemoProgram.h"

#include "deposits/frmLista.h"
#include "deposits/dlgKreator.h"
#include "grid/CJanus.h"
#include "platform/gridex/GridEX.h"

// The demo program with one employee holding the rights given, and the deposit list opened by an
// action.
class DepositList : public DemoProgram {
protected:
    void TearDown() override {
        dlgKreator::DropInstance();
        DemoProgram::TearDown();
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
