// The release and re-intake flow, and the wizard runner it ends with.
#include "deposits/Odbior.h"

#include "deposits/ContractPrintouts.h"
#include "deposits/dlgItem2.h"
#include "deposits/dlgKreator.h"
#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/StoredRecord.h"
#include "frame/modActions.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/Ui.h"

#include <memory>

namespace MainModule {

namespace {

// Another released contract of the same client, car model and registration: the latest release
// first, the highest id among equal dates. The id enters only as a whole number.
QString PreviousContractSql(int id) {
    const QString n = QString::number(id);
    return QStringLiteral("SELECT TOP 1 merwast_id FROM MERWASTY ") + QStringLiteral("WHERE (((merwast_id)<>") + n +
           QStringLiteral(") AND ") +
           QStringLiteral("((klient_id)=(select klient_id from merwasty where merwast_id =") + n +
           QStringLiteral(")) AND  ") + QStringLiteral("((odbior_data) Is Not Null) AND ") +
           QStringLiteral("((samochod_model_id)=(select samochod_model_id from merwasty where merwast_id =") + n +
           QStringLiteral(")) AND ") +
           QStringLiteral("((samochod_rejestracja)=(select samochod_rejestracja from merwasty where merwast_id =") +
           n + QStringLiteral("))) ") + QStringLiteral("ORDER BY odbior_data desc, merwast_id desc; ");
}

} // namespace

void Odbior(int& merwast_id) {
    // A release changes data: only with the right to (the rights gate), whichever window asks.
    if (!modActions::MayChange(nullptr, modActions::Change::Edit))
        return;
    OnErrorReport("MainModule.Odbior", [&] {
        // A contract deleted at another workstation since the caller's list was read: no empty dialog.
        if (!StoredRecord::StillStored(QStringLiteral("MERWASTY"), QStringLiteral("merwast_id"), merwast_id))
            return;
        bool przyjecie = false;
        {
            auto dialog = std::make_unique<dlgItem2>();
            dialog->cDlg.DialogAutoEdit = true;
            dialog->ShowDialog(0, QString(), -1, QStringLiteral("merwast_id"), merwast_id, QString(), false);
            przyjecie = dialog->bPrzyjecie;
        }
        if (!przyjecie)
            return;

        dlgKreator& wizard = dlgKreator::Instance();
        wizard.bWszystkieDane = false;
        dao::RecordsetPtr rs = dbMain->OpenRecordset(PreviousContractSql(merwast_id), dao::dbOpenSnapshot);
        if (rs->EOF_()) {
            forms::MsgBox(QStringLiteral("Nie znaleziono poprzedniego wpisu, ") + QStringLiteral("\r\n") +
                          QStringLiteral("przepisuję tylko dane klienta/samochodu."));
            wizard.bWszystkieDane = false;
            wizard.sIDStarejUmowy = QString::number(merwast_id);
        } else {
            wizard.bWszystkieDane = true;
            wizard.sIDStarejUmowy = QString::number(rs->Fields(QStringLiteral("merwast_id")).Value().toInt());
        }
        rs->Close();
        NewContractWizard();
    });
}

void NewContractWizard() {
    try {
        dlgKreator& wizard = dlgKreator::Instance();
        wizard.ShowWizard();
        ContractPrintouts::AfterWizard(wizard, false);
    } catch (...) {
        dlgKreator::DropInstance();
        throw;
    }
    dlgKreator::DropInstance();
}

} // namespace MainModule
