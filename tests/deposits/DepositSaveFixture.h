#pragma once

#include "IntakeWizardFixture.h"

#include "platform/forms/KeyCodes.h"
#include "platform/navigator/DBCombo.h"
#include "support/FileQueries.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QToolButton>
#include <vector>

// The started program with the deposit list open, and the steps of a wizard run up to "&Zapisz".
class DepositSave : public IntakeWizard {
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
        IntakeWizard::SetUp();
        MainModule::FirmaSzablonNumerowania.clear();
    }

    static void NewClient(dlgKreator& w, const QString& nip = QStringLiteral("999-NOWY")) {
        IntakeWizard::NewClient(w);
        w.txtNIP->setText(nip);
    }

    void PickFirstClient(dlgKreator& w) {
        PickRow();
        w.cmdKlient->click();
    }

    static void ToItems(dlgKreator& w) {
        w.cmdNav[3]->click();
        EXPECT_EQ(w.CurrentStep(), 1);
    }

    static void ToContract(dlgKreator& w) {
        w.cmdNav[3]->click();
        EXPECT_EQ(w.CurrentStep(), 2);
    }

    // The row the items page appends for an item typed so.
    static void AddItem(dlgKreator& w, const Item& item) {
        w.AddPozycje(item.Type, QString::fromUtf8(item.Text), QString::fromUtf8(item.Quantity),
                     QString::fromUtf8(item.Number), QString::fromUtf8(item.Tread), QString::fromUtf8(item.Remarks),
                     QString::fromUtf8(item.Year));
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
    void UpToSave(dlgKreator& w, bool newClient, const std::vector<Item>& items, const QString& number) {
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

    // The print options of the contract page.
    struct PrintOptions {
        bool Copy;
        bool ToPrinter;
        int Labels; // the label printout; 0: none
    };

    // F7 in the list: a wizard run for the list's first client with these items, saved by "&Zapisz"
    // with the print options given.
    void SaveByF7(const std::vector<Item>& items, const QString& number, PrintOptions print) {
        ui->DialogHandlers.push_back([&](QDialog& shown) {
            auto& w = static_cast<dlgKreator&>(shown);
            w.show();
            UpToSave(w, false, items, number);
            w.chkKopiaUmowy->setChecked(print.Copy);
            w.chkDrukarka->setChecked(print.ToPrinter);
            w.chkEtykieta->setChecked(print.Labels != 0);
            if (print.Labels != 0)
                w.dbDefEtykieta->SetBoundText(QString::number(print.Labels));
            w.cmdNav[4]->click();
            return shown.result();
        });
        KeyUp(forms::vbKeyF7);
    }

    // The rows of KLIENCI, MERWASTY and POZYCJE.
    QList<int> Counts() const {
        return {Int("SELECT count(*) FROM KLIENCI"), Int("SELECT count(*) FROM MERWASTY"),
                Int("SELECT count(*) FROM POZYCJE")};
    }

    int Int(const char* sql) const { return Scalar(QString::fromUtf8(sql)).toInt(); }

    // Every row of a query, its columns as text joined by "|".
    QStringList Rows(const QString& sql) const { return FileQueries::Rows(*fixtureWorkspace, database, sql); }

    QStringList Row(const char* sql) const { return Rows(QString::fromUtf8(sql)).value(0).split(u'|'); }
};
