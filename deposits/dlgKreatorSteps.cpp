// The intake wizard's pages: switching, the buttons, and the check of each page.
#include "deposits/dlgKreator.h"

#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "frame/basCommonDb.h"
#include "frame/basCommonSql.h"
#include "grid/CJanus.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/ValueCodec.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEX.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"
#include "platform/vb/ErrObject.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <cmath>

namespace {

QString TextLiteral(const QString& text) {
    return QLatin1Char('\'') + basCommon::SqlEscapeQuotes(text) + QLatin1Char('\'');
}

void Focus(QWidget* control) {
    OnErrorResumeNext([&] { control->setFocus(); });
}

// A price is a finite number as the contract's price column reads it: the layer's own reading
// decides, so that a price passed here is one the save stores.
bool IsPrice(const QString& text) {
    try {
        const QVariant stored = dao::ValueCodec::ToStored(text, dao::ColumnInfo{dao::dbDouble}, QString());
        return std::isfinite(stored.toDouble());
    } catch (const dao::DaoError&) {
        return false;
    }
}

// Gives an empty combo the first row of its list.
void FirstRowDefault(navigator::DBCombo* combo, navigator::Data* list, const QString& column) {
    dao::Recordset* rows = list->Recordset();
    if (!combo->BoundText().isEmpty() || !rows || (rows->EOF_() && rows->BOF()))
        return;
    list->MoveFirst();
    combo->SetBoundText(list->Recordset()->Fields(column).Value().toString());
}

} // namespace

dao::Database& dlgKreator::NavigatorDatabase() {
    if (MainModule::MDIMain && MainModule::MDIMain->XNavi && MainModule::MDIMain->XNavi->Database())
        return *MainModule::MDIMain->XNavi->Database();
    return *MainModule::dbMain;
}

void dlgKreator::SetStep(int Index, int Direction) {
    OnErrorReport("dlgKreator.SetStep", [&] {
        if (Direction == 2) {
            if (Index == 1 && !ValidateStep1())
                return;
            if (Index == 2 && !ValidateStep2())
                return;
            if (Index == 3 && !ValidateStep3())
                return;
        } else if (Index == 1) {
            bItemsChecked = false;
        }
        fraStep[currentStep]->setEnabled(false);
        pages->setCurrentWidget(fraStep[Index]);
        fraStep[Index]->setEnabled(true);
        SetCaption(Index);
        SetNavBtns(Index);
        BeforeStep(Index);
    });
}

void dlgKreator::SetCaption(int Index) {
    OnErrorResumeNext([&] { setWindowTitle(fraStep[Index]->property("Tag").toString()); });
}

void dlgKreator::SetNavBtns(int Index) {
    OnErrorReport("dlgKreator.SetNavBtns", [&] {
        currentStep = Index;
        cmdNav[2]->setEnabled(Index != 0);
        cmdNav[3]->setEnabled(Index != 2);
        cmdNav[4]->setEnabled(bItemsChecked);
    });
}

void dlgKreator::BeforeStep(int Index) {
    OnErrorReport("dlgKreator.BeforeStep", [&] {
        if (Index == 1)
            txtPrzedmiot->setFocus();
        else if (Index == 2)
            dbModel->setFocus();
    });
}

void dlgKreator::cmdNav_Click(int Index) {
    OnErrorReport("dlgKreator.cmdNav_Click", [&] {
        switch (Index) {
        case 1:
            if (forms::MsgBox(QStringLiteral("Czy jesteś pewien, że chcesz zamknąć okno kreatora bez zapisu ?"),
                              forms::vbQuestion | forms::vbYesNo) != forms::vbNo)
                done(QDialog::Rejected);
            break;
        case 2:
            SetStep(currentStep - 1, 1);
            break;
        case 3:
            SetStep(currentStep + 1, 2);
            FirstRowDefault(dbModel, datModele, QStringLiteral("samochod_model_id"));
            FirstRowDefault(dbRejestracja, datRejestracje, QStringLiteral("samochod_rejestracja"));
            break;
        case 4:
            if (!ValidateStep3() || !SaveWizard())
                return;
            NumerMerwastu = txtNumer->text();
            NumerEtykiet = chkEtykieta->isChecked() ? int(basCommon::ParseNumber(dbDefEtykieta->BoundText(), false)) : 0;
            BezposrednioDrukarka = chkDrukarka->isChecked() ? 1 : 0;
            DwieKopieUmowy = chkKopiaUmowy->isChecked() ? 1 : 0;
            done(QDialog::Accepted);
            break;
        default:
            break;
        }
    });
}

bool dlgKreator::ValidateStep1() {
    bool passed = false;
    OnErrorReport("dlgKreator.ValidateStep1", [&] {
        if (optKlient[0]->isChecked()) {
            // Only a client picked counts: its id and the text shown are set together.
            if (klientID == 0 || txtKlient->text().isEmpty()) {
                IncompleteData(QStringLiteral("Nie wybrano klienta !"));
                Focus(txtKlient);
                return;
            }
            passed = true;
            return;
        }
        if (txtNIP->text().trimmed().isEmpty()) {
            IncompleteData(QStringLiteral("Musisz wpisać Identyfikator klienta !"));
            Focus(txtNIP);
            return;
        }
        if (basCommon::CheckUniqueField(NavigatorDatabase(), QStringLiteral("KLIENCI"), QStringLiteral("NIP"),
                                        TextLiteral(txtNIP->text()), QString())) {
            forms::MsgBox(QStringLiteral("Klient takim identyfikatorze istnieje już w bazie danych. Wpisz unikalny "
                                         "identyfikator klienta lub nie wypełniaj tego pola"),
                          forms::vbExclamation);
            Focus(txtNIP);
            return;
        }
        if (txtNazwa->text().trimmed().isEmpty()) {
            IncompleteData(QStringLiteral("Musisz wpisać nazwę klienta !"));
            Focus(txtNazwa);
            return;
        }
        passed = true;
    });
    return passed;
}

bool dlgKreator::ValidateStep2() {
    bool passed = false;
    OnErrorReport("dlgKreator.ValidateStep2", [&] {
        jgPozycje->Update();
        if (jgPozycje->RowCount() > 0) {
            bItemsChecked = true;
            passed = true;
            return;
        }
        const int answer = forms::MsgBox(QStringLiteral("Umowa (merwast) powinna mieć przynajmniej jedną pozycję?") +
                                             QStringLiteral("\r\n\r\nCzy chcesz kontynuować?"),
                                         forms::vbQuestion | forms::vbYesNo);
        bItemsChecked = false;
        passed = answer == forms::vbYes;
    });
    return passed;
}

// A number of blanks only is refused like an empty one: it could never be found or printed.
bool dlgKreator::ValidateStep3() {
    bool passed = false;
    OnErrorReport("dlgKreator.ValidateStep3", [&] {
        numberFree_ = {};
        const QString number = txtNumer->text();
        if (number.trimmed().isEmpty()) {
            IncompleteData(QStringLiteral("Proszę wpisać numer umowy (merwastu) !"));
            return;
        }
        dao::Database& db = NavigatorDatabase();
        const quint64 version = db.OthersCommitVersion();
        vb::Err().Clear();
        if (basCommon::CheckUniqueField(db, QStringLiteral("MERWASTY"), QStringLiteral("numer"), TextLiteral(number),
                                        QString())) {
            RefuseTakenNumber(number);
            return;
        }
        // A check that failed has reported itself and proved nothing.
        if (vb::Err().Number == 0)
            numberFree_ = {&db, version, number};
        if (txtCena->text().isEmpty()) {
            IncompleteData(QStringLiteral("Proszę wpisać cenę za przechowanie !"));
            return;
        }
        // Refused at the box, as an item's number is, rather than by the save naming no field.
        if (!IsPrice(txtCena->text())) {
            forms::MsgBox(QStringLiteral("Cena musi być liczbą"));
            Focus(txtCena);
            return;
        }
        if (txtPKlient->text().isEmpty()) {
            IncompleteData(QStringLiteral("Proszę wpisać dane osoby oddającej !"));
            return;
        }
        if (dbPPracownik->Text().isEmpty()) {
            IncompleteData(QStringLiteral("Proszę wpisać dane pracownika przyjmującego !"));
            return;
        }
        if (dbModel->BoundText().isEmpty()) {
            IncompleteData(QStringLiteral("Proszę wybrać model samochodu!"));
            return;
        }
        if (!ItemsHaveQuantities())
            return;
        modelID = dbModel->BoundText().toInt();
        passed = true;
    });
    return passed;
}

// With a numbering template the next free number replaces the one taken, for the employee to check
// and save again; without one the employee types another.
void dlgKreator::RefuseTakenNumber(const QString& number) {
    const QString fresh = MainModule::FirmaSzablonNumerowania.isEmpty() ? QString() : NextContractNumber();
    if (!fresh.isEmpty() && fresh.compare(number, Qt::CaseInsensitive) == 0) {
        // A template without a counter gives this number every time: only a typed one helps.
        forms::MsgBox(QStringLiteral("Umowa (merwast) o numerze ") + number +
                          QStringLiteral(" już istnieje. Szablon numerowania daje zawsze ten sam numer. Wpisz "
                                         "unikalny numer umowy (merwastu)!"),
                      forms::vbExclamation);
        Focus(txtNumer);
    } else if (!MainModule::FirmaSzablonNumerowania.isEmpty()) {
        txtNumer->setText(fresh);
        forms::MsgBox(QStringLiteral("Umowa (merwast) o numerze ") + number +
                          QStringLiteral(" już istnieje. System wygenerował nowy numer umowy (merwastu)!.\r\n"
                                         "Sprawdź numer i powtórnie wybież [Zapisz]"),
                      forms::vbExclamation);
    } else {
        forms::MsgBox(QStringLiteral("Umowa (merwast) o podanym numerze istnieje już w bazie danych. Wpisz "
                                     "unikalny numer umowy (merwastu)!"),
                      forms::vbExclamation);
        Focus(txtNumer);
    }
}

// Another client took the number since the wizard proposed it: the employee chooses another on the
// client page. Not renumbered by the program, since it may have been copied into the identifier (F3).
void dlgKreator::RefuseTakenClientNumber() {
    forms::MsgBox(XMDIForm::DuplicateValueMessage(1, QStringLiteral("Numer klienta")), forms::vbExclamation);
    // The pages are walked again, each checked on the way.
    bItemsChecked = false;
    SetStep(0, 1);
    Focus(txtNR);
}
