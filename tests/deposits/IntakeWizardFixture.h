#pragma once

#include "DepositListFixture.h"

#include "deposits/dlgKreator.h"
#include "dialogs/dlgSlownik.h"
#include "frame/ProgramClock.h"
#include "grid/CJanus.h"
#include "grid/CRow.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXTableView.h"

#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

// The wizard of the started program, loaded and shown without its modal loop.
class IntakeWizard : public DepositList {
protected:
    void SetUp() override {
        DepositList::SetUp();
        Open({2, 3});
        MainModule::dtStart = ProgramClock::Today();
    }

    dlgKreator& Load() {
        dlgKreator& w = dlgKreator::Instance();
        w.Form_Load();
        w.show();
        return w;
    }

    // One item row as the items page appends it: one tyre of the first type.
    static void AddItem(dlgKreator& w) {
        w.AddPozycje(1, QStringLiteral("opona"), QStringLiteral("1"), QString(), QString(), QString(), QString());
    }

    static QString Caption(const dlgKreator& w) { return w.windowTitle(); }
    static QString Nav(const dlgKreator& w) {
        QString states;
        for (int i = 1; i <= 4; ++i)
            states += w.cmdNav[i]->isEnabled() ? u'1' : u'0';
        return states;
    }

    // The next pick list chooses the row whose column holds the value (the first row for none)
    // and records its title and query.
    void PickRow(const char* column = nullptr, const QVariant& value = QVariant()) {
        ui->DialogHandlers.push_back([this, column, value](QDialog& shown) {
            auto* picker = qobject_cast<dlgSlownik*>(&shown);
            EXPECT_NE(picker, nullptr);
            if (!picker)
                return 0;
            pickTitle = picker->DictName;
            pickQuery = picker->Query;
            pickEditable = !picker->CRUDDisabled && picker->FilterOn;
            shown.show();
            gridex::GridEX* grid = picker->jgSlowniki;
            for (int row = 1; column && row <= grid->RowCount(); ++row) {
                grid->SetRow(row);
                if (picker->JanusSlowniki->Value(QString::fromLatin1(column)) == value)
                    break;
            }
            QTest::keyClick(&grid->Table(), Qt::Key_F12);
            return shown.result();
        });
    }

    // A new client that passes the client page's check.
    static void NewClient(dlgKreator& w) {
        w.optKlient[1]->click();
        w.txtNIP->setText(QStringLiteral("999-NOWY"));
        w.txtNazwa->setText(QStringLiteral("Nowy Klient"));
    }

    // A new client and one item, on to the contract page, whose number, price and collector are filled.
    static void ToTheContractPage(dlgKreator& w) {
        NewClient(w);
        w.cmdNav[3]->click();
        AddItem(w);
        w.cmdNav[3]->click();
        w.txtNumer->setText(QStringLiteral("F/12"));
        w.txtCena->setText(QStringLiteral("100"));
        w.txtPKlient->setText(QStringLiteral("Jan"));
    }

    QString pickTitle;
    QString pickQuery;
    bool pickEditable = false;
};
