#pragma once

#include "DepositListFixture.h"

#include "deposits/dlgKreator.h"
#include "dialogs/dlgSlownik.h"
#include "frame/ProgramClock.h"
#include "frame/basCommonSql.h"
#include "grid/CJanus.h"
#include "grid/CRow.h"
#include "platform/gridex/GridEXTableView.h"
#include "platform/navigator/DBCombo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <initializer_list>

// The started program with the deposit list open, and the steps of a wizard run up to "&Zapisz".
class DepositSave : public DepositList {
protected:
    // One item as typed on the items page.
    struct Item {
        int Type;
        const char* Text;
        const char* Quantity;
        const char* Number;
        const char* Tread;
        const char* Remarks;
        const char* Year;
    };

    void SetUp() override {
        DepositList::SetUp();
        Open({2, 3});
        MainModule::dtStart = ProgramClock::Today();
        MainModule::FirmaSzablonNumerowania.clear();
    }

    // The program's wizard, loaded and shown without its modal loop.
    static dlgKreator& Load() {
        dlgKreator& w = dlgKreator::Instance();
        w.Form_Load();
        w.show();
        return w;
    }

    static void NewClient(dlgKreator& w, const QString& nip = QStringLiteral("999-NOWY")) {
        w.optKlient[1]->click();
        w.txtNIP->setText(nip);
        w.txtNazwa->setText(QStringLiteral("Nowy Klient"));
    }

    // Chooses the first client of the pick list; returns its id.
    int PickFirstClient(dlgKreator& w) {
        ui->DialogHandlers.push_front([](QDialog& shown) {
            auto* picker = qobject_cast<dlgSlownik*>(&shown);
            if (!picker)
                return 0;
            shown.show();
            QTest::keyClick(&picker->jgSlowniki->Table(), Qt::Key_F12);
            return shown.result();
        });
        w.cmdKlient->click();
        return w.KlientID();
    }

    static void ToItems(dlgKreator& w) {
        w.cmdNav[3]->click();
        EXPECT_EQ(w.CurrentStep(), 1);
    }

    static void ToContract(dlgKreator& w) {
        w.cmdNav[3]->click();
        EXPECT_EQ(w.CurrentStep(), 2);
    }

    // The row the items page appends: seven fields in order, the numbers parsed as typed.
    static void AddItem(dlgKreator& w, const Item& item) {
        CJanus& janus = *w.JanusPozycje();
        const auto parsed = [](const char* text, const QVariant& empty) {
            const QString t = QString::fromUtf8(text);
            return t.isEmpty() ? empty : QVariant(basCommon::ParseNumber(t, false));
        };
        CRow row;
        janus.UnboundAddField(row, item.Type, QStringLiteral("typ_przedmiotu_id"));
        janus.UnboundAddField(row, QString::fromUtf8(item.Text), QStringLiteral("przedmiot"));
        janus.UnboundAddField(row, parsed(item.Quantity, QString()), QStringLiteral("ilosc"));
        janus.UnboundAddField(row, QString::fromUtf8(item.Number), QStringLiteral("numer"));
        janus.UnboundAddField(row, parsed(item.Tread, 0.0), QStringLiteral("stan_bieznika"));
        janus.UnboundAddField(row, QString::fromUtf8(item.Remarks), QStringLiteral("uwagi"));
        janus.UnboundAddField(row, parsed(item.Year, QString()), QStringLiteral("rok_produkcji"));
        janus.UnboundInsertRow(row, true);
        janus.UnboundRefresh(int(janus.Rows.Count()));
    }

    // Contract data that passes the contract page's check; the model is the list's first.
    static void FillContract(dlgKreator& w, const QString& number) {
        w.txtNumer->setText(number);
        w.txtCena->setText(QStringLiteral("100"));
        w.txtPKlient->setText(QStringLiteral("Jan Nowak"));
        w.dbPPracownik->SetText(QStringLiteral("Admin"));
    }

    // A new client (else the list's first) with these items, on the contract page with data that
    // passes its check.
    void UpToSave(dlgKreator& w, bool newClient, std::initializer_list<Item> items, const QString& number) {
        if (newClient)
            NewClient(w);
        else
            PickFirstClient(w);
        ToItems(w);
        for (const Item& item : items)
            AddItem(w, item);
        ToContract(w);
        FillContract(w, number);
    }

    // The rows of KLIENCI, MERWASTY and POZYCJE.
    QList<int> Counts() const {
        return {Int("SELECT count(*) FROM KLIENCI"), Int("SELECT count(*) FROM MERWASTY"),
                Int("SELECT count(*) FROM POZYCJE")};
    }

    int Int(const char* sql) const { return Scalar(QString::fromUtf8(sql)).toInt(); }

    // Every row of a query, its columns as text joined by "|".
    QStringList Rows(const QString& sql) const {
        dao::DatabasePtr db = fixtureWorkspace->OpenDatabase(database);
        QStringList rows;
        {
            dao::RecordsetPtr rs = db->OpenRecordset(sql, dao::dbOpenSnapshot);
            for (; !rs->EOF_(); rs->MoveNext()) {
                QStringList columns;
                for (int i = 0; i < rs->FieldCount(); ++i)
                    columns << rs->Fields(i).Value().toString();
                rows << columns.join(u'|');
            }
            rs->Close();
        }
        db->Close();
        return rows;
    }

    QStringList Row(const char* sql) const { return Rows(QString::fromUtf8(sql)).value(0).split(u'|'); }
};
