// The intake wizard's contract page: the car-model pick and the registrations the client used
// before with that model.
#include "deposits/dlgKreator.h"

#include "deposits/PickList.h"
#include "frame/ErrorGuard.h"
#include "platform/forms/KeyCodes.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/Data.h"

#include <QToolButton>

namespace {

// An id handed over as text enters a query only as a whole number.
QString WholeNumber(const QString& id) { return QString::number(id.trimmed().toLongLong()); }

} // namespace

void dlgKreator::ConnectContractPage() {
    connect(cmdModel, &QToolButton::clicked, this, &dlgKreator::cmdModel_Click);
    // Every index change of the model combo refills the registrations from the combo's bound id.
    connect(dbModel, &QComboBox::currentIndexChanged, this, &dlgKreator::dbModel_Change);
}

void dlgKreator::cmdModel_Click() {
    OnErrorReport("dlgKreator.cmdModel_Click", [&] {
        // PickModel returns the chosen model's id, or nothing when the list is closed without a
        // choice. In that case modelID and the registrations are left as they were.
        const std::optional<int> model = PickList::PickModel(this, *datModele, *dbModel);
        if (!model)
            return;
        modelID = *model;
        // An empty registration argument selects the list's first entry, if it has one.
        FillRejestracjaCombo(QString::number(klientID), QString::number(modelID), QString());
        dbRejestracja->setFocus();
    });
}

void dlgKreator::dbModel_KeyUp(int KeyCode, int Shift) {
    OnErrorReport("dlgKreator.dbModel_KeyUp", [&] {
        if (KeyCode == forms::vbKeyF2 && Shift == 0)
            cmdModel_Click();
    });
}

void dlgKreator::dbModel_Change() {
    // The registrations follow the combo's bound id; modelID is not set here.
    OnErrorReport("dlgKreator.dbModel_Change",
                  [&] { FillRejestracjaCombo(QString::number(klientID), dbModel->BoundText(), QString()); });
}

// Without a model the list is empty: no contract has model 0.
void dlgKreator::FillRejestracjaCombo(const QString& KlientId, const QString& ModelId, const QString& Rejestracja) {
    OnErrorReport("dlgKreator.FillRejestracjaCombo", [&] {
        // WholeNumber turns " 12 " into "12" and "abc" into "0". DISTINCT lists a registration
        // once, however many of the client's contracts with this model carry it. Blank
        // registrations are left out.
        datRejestracje->SetRecordSource(
            QStringLiteral("SELECT DISTINCT D.samochod_rejestracja ") +
            QStringLiteral("FROM SAMOCHODY_MODELE AS SM INNER JOIN (KLIENCI AS K INNER JOIN MERWASTY AS D ON "
                           "K.klient_id = D.klient_id) ON SM.samochod_model_id = D.samochod_model_id ") +
            QStringLiteral("WHERE (SM.samochod_model_id=") + WholeNumber(ModelId) + QStringLiteral(") AND (K.klient_id=") +
            WholeNumber(KlientId) + QStringLiteral(") AND (Trim([D].[samochod_rejestracja])<>\"\"); "));
        // The data source is read again before the combo is refilled, so the combo lists the new
        // query's rows.
        datRejestracje->Refresh();
        dbRejestracja->ReFill();
        // A registration that was given is selected by its text, even when the list lacks it.
        // Otherwise the first entry is selected.
        if (!Rejestracja.isEmpty())
            dbRejestracja->SetBoundText(Rejestracja);
        else if (dbRejestracja->count() > 0)
            dbRejestracja->setCurrentIndex(0);
    });
}

void dlgKreator::ReadListsAgain() {
    OnErrorReport("dlgKreator.ReadListsAgain", [&] {
        // The registration is read before anything is refilled, because FillRejestracjaCombo
        // replaces its list; it is handed back to be selected again.
        const QString registration = dbRejestracja->currentText();
        for (navigator::Data* data : {datModele, datPracownicy, datDefEtykiety, datMiejscePrzechowywania})
            data->Refresh();
        for (navigator::DBCombo* combo : {dbModel, dbMiejsceP, dbPPracownik, dbDefEtykieta}) {
            combo->ReFill();
            // A chosen entry the list lacks now is not kept waiting for it.
            if (!combo->isEditable() && combo->currentIndex() < 0)
                combo->SetBoundText(QString());
        }
        // modelID follows the model combo after the refill. When the chosen model was deleted, the
        // bound text is empty, the id becomes 0, and the registration list comes out empty.
        modelID = dbModel->BoundText().toInt();
        FillRejestracjaCombo(QString::number(klientID), dbModel->BoundText(), registration);
    });
}
