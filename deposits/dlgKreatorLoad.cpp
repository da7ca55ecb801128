// The intake wizard's load step: the date-change guard and every default of a new contract.
#include "deposits/dlgKreator.h"

#include "deposits/NextNumber.h"
#include "frame/ErrorGuard.h"
#include "frame/ProgramClock.h"
#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "grid/CJanus.h"
#include "grid/RegionalValue.h"
#include "platform/dao/DaoTypes.h"
#include "platform/forms/DateBox.h"
#include "platform/forms/Ui.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStackedWidget>

void dlgKreator::Form_Load() {
    OnErrorReport("dlgKreator.Form_Load", [&] {
        // Each load makes a new grid manager. The direct connection runs JanusPozycje_BeforeDelete
        // inside the delete itself, so its Response is set before the grid asks.
        JanusPozycje_ = std::make_unique<CJanus>();
        connect(JanusPozycje_.get(), &CJanus::BeforeDelete, this, &dlgKreator::JanusPozycje_BeforeDelete,
                Qt::DirectConnection);
        // The date guard runs before any list is read or any control filled. When it ends the
        // program, nothing below runs.
        if (DateChanged())
            return;
        bItemsChecked = false;
        // All pages start disabled before SetStep(0, 0) moves to the first one.
        for (QWidget* page : fraStep)
            page->setEnabled(false);
        SetStep(0, 0);

        // The main navigator may be absent; then only the database is set, not its name.
        navigator::XNavigator* main = MainModule::MDIMain ? MainModule::MDIMain->XNavi : nullptr;
        for (navigator::Data* data : {datModele, datRejestracje, datPracownicy, datDefEtykiety, datMiejscePrzechowywania}) {
            if (main)
                data->SetDatabaseName(main->DatabaseName());
            data->SetDatabase(MainModule::dbMain);
            data->Refresh();
        }
        for (navigator::DBCombo* combo : {dbModel, dbRejestracja, dbMiejsceP, dbPPracownik, dbDefEtykieta})
            combo->ReFill();
        // Model, registration and storage place start with no choice. The employee and label
        // combos are set from the company defaults below.
        for (navigator::DBCombo* combo : {dbModel, dbRejestracja, dbMiejsceP})
            combo->setCurrentIndex(-1);

        JanusPozycje_->Init(jgPozycje, nullptr, QString(), false, true);
        JanusPozycje_->NoDataVisible = false;

        optKlient[0]->setChecked(true);
        optKlient_Click(0);
        const QDate today = ProgramClock::Today();
        dpData->setDate(today);
        txtCena->setText(RegionalValue::Text(MainModule::FirmaCenaStandardowa));
        dbPPracownik->SetText(MainModule::FirmaDomyslnyPracownik);
        dbDefEtykieta->SetBoundText(QString::number(MainModule::FirmaDefEtykieta));
        // The label box is ticked only for a default label above 0; otherwise it is left as built.
        if (MainModule::FirmaDefEtykieta > 0)
            chkEtykieta->setChecked(true);
        chkDrukarka->setChecked(MainModule::FirmaDefWydrukDrukarka != 0);
        chkKopiaUmowy->setChecked(MainModule::FirmaDefKopiaUmowy != 0);
        dtpPData->setDate(today);
        txtIlosc->setText(QStringLiteral("1"));
        // Without a numbering template, the contract number stays empty, for the employee to type.
        if (!MainModule::FirmaSzablonNumerowania.isEmpty())
            txtNumer->setText(NextContractNumber());

        dao::RecordsetPtr remarks =
            MainModule::dbMain->OpenRecordset(QStringLiteral("SLOW_TYPOWE_UWAGI"), dao::dbOpenSnapshot);
        // Each remark name goes into both pages' lists, in the order the snapshot returns them.
        while (!remarks->EOF_()) {
            const QString name = remarks->Fields(QStringLiteral("nazwa")).Value().toString();
            lstTypoweUwagi1->addItem(name);
            lstTypoweUwagi2->addItem(name);
            remarks->MoveNext();
        }
        remarks->Close();

        QDate date = today;
        txtNR->setText(MainModule::NextNumber(QStringLiteral("KLIENCI"), QStringLiteral("numer"), QStringLiteral("data"),
                                              MainModule::FirmaSzablonNumerowaniaK, date, 0));
        // The pre-fill comes last, so the earlier contract's data replace the defaults set above.
        if (!sIDStarejUmowy.isEmpty())
            cmdKlient_Click();
    });
}

// The proposal is numbered within MERWASTY's "numer", dated by "wystawienie_data", with the
// company template and today's date.
QString dlgKreator::NextContractNumber() const {
    QDate date = ProgramClock::Today();
    return MainModule::NextNumber(QStringLiteral("MERWASTY"), QStringLiteral("numer"), QStringLiteral("wystawienie_data"),
                                  MainModule::FirmaSzablonNumerowania, date, 0);
}

// A wizard opened on another day than the program started would date the contract wrongly: the
// program ends under control, its windows closed without the exit question, every open transaction
// rolled back and the database closed.
bool dlgKreator::DateChanged() {
    // Only today's date is compared with the start date, so a program started at 23:50 and a
    // wizard opened at 00:05 the next day ends the program.
    if (ProgramClock::Today() == MainModule::dtStart)
        return false;
    forms::MsgBox(QStringLiteral("Zmieniono datę ") + QStringLiteral("w trakcie uruchomienia programu. Uruchom program ponownie."),
                  forms::vbCritical);
    // The wizard is marked ended and hidden before the main window unloads.
    ended_ = true;
    hide();
    // The flag is set before the unload, so closing the windows asks no exit question.
    MainModule::bExitNoPrompt = true;
    if (XMDIForm* main = MainModule::MDIMain) {
        short cancel = 0;
        // The unload's cancel answer is not read, and its errors do not stop the end.
        OnErrorResumeNext([&] { main->MDIForm_Unload(cancel); });
    }
    // The true return stops Form_Load before any control is filled.
    forms::EndProgram(0);
    return true;
}
