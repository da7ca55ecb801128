// The intake wizard's save: client, contract and items in one transaction on the main navigator's
// workspace, so that either all of it is stored or nothing.
#include "deposits/dlgKreator.h"

#include "deposits/ClientNumbers.h"
#include "deposits/ContractNumbers.h"
#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "frame/basCommonErrors.h"
#include "frame/basCommonSql.h"
#include "frame/modUprawnienia.h"
#include "grid/CJanus.h"
#include "grid/CRow.h"
#include "platform/dao/DaoTypes.h"
#include "platform/forms/DateBox.h"
#include "platform/forms/Hourglass.h"
#include "platform/forms/Ui.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"
#include "platform/vb/ErrObject.h"
#include "platform/vb/VbError.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <optional>
#include <utility>

namespace {

navigator::XNavigator& MainNavigator() {
    navigator::XNavigator* navi = MainModule::MDIMain ? MainModule::MDIMain->XNavi : nullptr;
    if (!navi || !navi->Database() || !navi->Workspace())
        throw vb::VbError(91, QStringLiteral("dlgKreator"),
                          QStringLiteral("Brak połączenia z bazą danych"));
    return *navi;
}

// An in-memory number field as the save reads it: a number stays that number, a text is parsed.
double NumberOf(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return value.toDouble();
    default:
        return basCommon::ParseNumber(value.toString(), false);
    }
}

bool IsEmptyText(const QVariant& value) { return value.typeId() == QMetaType::QString && value.toString().isEmpty(); }

void Set(dao::Recordset& rs, const char* column, const QVariant& value) {
    rs.Fields(QString::fromLatin1(column)).SetValue(value);
}

// A number proved taken inside the transaction: the new client's, else the contract's.
struct NumberTaken {
    bool Client = false;
};

} // namespace

bool dlgKreator::SaveWizard() {
    dao::Workspace* workspace = nullptr;
    std::optional<NumberTaken> taken;
    const int klientBefore = klientID;
    const QString number = txtNumer->text();
    try {
        std::optional<forms::Hourglass> hourglass;
        hourglass.emplace();
        workspace = MainNavigator().Workspace();
        workspace->BeginTrans();
        saveStage = QStringLiteral("zapis klienta");
        if (optKlient[1]->isChecked() && !SaveClient())
            throw NumberTaken{true};
        saveStage = QStringLiteral("zapis umowy (merwastu)");
        if (!SaveContract())
            throw NumberTaken{false};
        saveStage = QStringLiteral("zapis pozycji");
        SavePositions();
        workspace->CommitTrans();
        hourglass.reset();
        forms::MsgBox(QStringLiteral("Operacja zapisu danych do bazy została zakończona pomyślnie"),
                      forms::vbInformation | forms::vbOKOnly);
        return true;
    } catch (const NumberTaken& number) {
        taken = number;
    } catch (...) {
        vb::Err().SetFrom(std::current_exception());
    }
    // The text is taken first; the rollback then runs before the box waits, so that no lock is held
    // while the employee reads it.
    QString message;
    if (!taken)
        OnErrorResumeNext([&] { message = saveStage + QStringLiteral(" : ") + basCommon::GetErrorDescription(); });
    OnErrorResumeNext([&] {
        if (workspace && workspace->TransactionLevel() > 0)
            workspace->Rollback();
    });
    // The rolled-back rows are gone and their ids may go to another workstation's next rows: none of
    // them may stay chosen.
    klientID = klientBefore;
    merwastID = 0;
    // A number another workstation stored since the pages' checks is refused in their words.
    if (taken && taken->Client)
        OnErrorReport("dlgKreator.SaveWizard", [&] { RefuseTakenClientNumber(); });
    else if (taken)
        OnErrorReport("dlgKreator.SaveWizard", [&] { RefuseTakenNumber(number); });
    else
        OnErrorResumeNext([&] { forms::MsgBox(message, forms::vbExclamation | forms::vbOKOnly); });
    // A value chosen from a list may be what was refused (deleted elsewhere): the lists show what
    // is stored now.
    if (!taken)
        ReadListsAgain();
    return false;
}

// The client number proposed when the wizard opened may have gone to another workstation's client
// since: checked under the transaction's write lock, the answer holds when the client is written.
bool dlgKreator::SaveClient() {
    saveStage = QStringLiteral("Wystapił błąd przy zapisywaniu nowego klienta");
    dao::Database& db = *MainNavigator().Database();
    db.TakeWriteLock();
    if (ClientNumbers::Taken(db, txtNR->text()))
        return false;
    dao::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT * FROM KLIENCI WHERE 1=2 "), dao::dbOpenDynaset,
                                            dao::dbSeeChanges);
    rs->AddNew();
    Set(*rs, "NIP", txtNIP->text());
    Set(*rs, "nazwa", txtNazwa->text());
    Set(*rs, "numer", txtNR->text());
    Set(*rs, "adres_ulica", txtUlica->text());
    Set(*rs, "adres_kod", txtKod->text());
    Set(*rs, "adres_miasto", txtMiasto->text());
    Set(*rs, "telefon1", txtTelefon1->text());
    Set(*rs, "telefon2", txtTelefon2->text());
    Set(*rs, "fax", txtFax->text());
    Set(*rs, "uwagi", txtNotatka->toPlainText());
    Set(*rs, "pracownik_id", modUprawnienia::CurrentPracownikId);
    rs->Update();
    rs->SetBookmark(rs->LastModified());
    klientID = rs->Fields(QStringLiteral("klient_id")).Value().toInt();
    rs->Close();
    return true;
}

// The number is checked again under the transaction's write lock when another connection has
// committed since the contract page's check: it may have stored the number (false, nothing written).
bool dlgKreator::SaveContract() {
    saveStage = QStringLiteral("Wystapił błąd przy zapisywaniu umowy (merwastu) ");
    dao::Database& db = *MainNavigator().Database();
    db.TakeWriteLock();
    const NumberCheck checked = std::exchange(numberFree_, NumberCheck{});
    const bool stillFree = checked.Db == &db && checked.Version != 0 && checked.Number == txtNumer->text() &&
                           db.OthersCommitVersion() == checked.Version;
    if (!stillFree && ContractNumbers::Taken(db, txtNumer->text()))
        return false;
    dao::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT * FROM MERWASTY WHERE 1 = 2"), dao::dbOpenDynaset,
                                            dao::dbSeeChanges);
    rs->AddNew();
    Set(*rs, "klient_id", klientID);
    Set(*rs, "wystawienie_data", dpData->date());
    Set(*rs, "numer", txtNumer->text());
    Set(*rs, "samochod_rejestracja", dbRejestracja->BoundText().toUpper());
    Set(*rs, "samochod_model_id", modelID);
    // The layer converts the typed price in the Polish number format; a non-number fails here.
    Set(*rs, "cena", txtCena->text());
    Set(*rs, "przyjecie_data", dtpPData->date());
    Set(*rs, "przyjecie_klient", txtPKlient->text());
    Set(*rs, "przyjecie_pracownik", dbPPracownik->Text());
    Set(*rs, "przyjecie_uwagi", txtPUwagi->toPlainText());
    Set(*rs, "miejsce_przechowywania", dbMiejsceP->BoundText());
    rs->Update();
    rs->SetBookmark(rs->LastModified());
    merwastID = rs->Fields(QStringLiteral("merwast_id")).Value().toInt();
    rs->Close();
    return true;
}

// One empty updatable set for all rows: the rows written are the same as with a set per row,
// without reading every stored item's key for each new one.
void dlgKreator::SavePositions() {
    saveStage = QStringLiteral("Wystąpił błąd podczas zapisywania pozycji");
    dao::RecordsetPtr rs = MainNavigator().Database()->OpenRecordset(
        QStringLiteral("SELECT * FROM POZYCJE WHERE 1 = 2"), dao::dbOpenDynaset);
    for (const CRowPtr& row : JanusPozycje_->Rows) {
        const CFields& fields = row->Fields;
        rs->AddNew();
        Set(*rs, "merwast_id", merwastID);
        Set(*rs, "typ_przedmiotu_id", fields["typ_przedmiotu_id"]->Value);
        const QVariant quantity = fields["ilosc"]->Value;
        Set(*rs, "ilosc", IsEmptyText(quantity) ? 0.0 : NumberOf(quantity));
        Set(*rs, "numer", fields["numer"]->Value);
        const QVariant tread = fields["stan_bieznika"]->Value;
        Set(*rs, "stan_bieznika", IsEmptyText(tread) ? QVariant() : QVariant(NumberOf(tread)));
        Set(*rs, "uwagi", fields["uwagi"]->Value);
        Set(*rs, "rok_produkcji", fields["rok_produkcji"]->Value);
        rs->Update();
    }
    rs->Close();
}
