// The intake wizard filled from an earlier contract: its client, optionally its items, and the
// contract fields that describe the car and the intake.
#include "deposits/dlgKreator.h"

#include "frame/ErrorGuard.h"
#include "grid/RegionalValue.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/Data.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// A missing value is copied as the empty text; numbers as the locale writes them.
QString Text(dao::Recordset& rs, const char* field) {
    return RegionalValue::Text(rs.Fields(QString::fromLatin1(field)).Value());
}

} // namespace

// A value the earlier contract lacks is copied as empty rather than stopping the pre-fill half-way;
// the wizard's own checks apply at saving. Its items are copied once per wizard: using the client
// pick again sets the client and the contract fields again without doubling the item list.
void dlgKreator::WypelnijFormatke() {
    OnErrorReport("dlgKreator.WypelnijFormatke", [&] {
        dao::Database& db = NavigatorDatabase();
        const QString id = QString::number(sIDStarejUmowy.trimmed().toLongLong());

        dao::RecordsetPtr rs = db.OpenRecordset(
            QStringLiteral("SELECT MERWASTY.merwast_id, KLIENCI.klient_id, KLIENCI.NIP, KLIENCI.nazwa ") +
            QStringLiteral("FROM KLIENCI INNER JOIN MERWASTY ON KLIENCI.klient_id = MERWASTY.klient_id ") +
            QStringLiteral("WHERE (((MERWASTY.merwast_id)=") + id + QStringLiteral("));"));
        if (!rs->EOF_()) {
            klientID = rs->Fields(QStringLiteral("klient_id")).Value().toInt();
            txtKlient->setText(Text(*rs, "NIP") + QStringLiteral(" / ") + Text(*rs, "nazwa"));
        }
        rs->Close();

        if (bWszystkieDane.toBool() && !itemsCopied_) {
            itemsCopied_ = true;
            rs = db.OpenRecordset(
                QStringLiteral("SELECT POZYCJE.pozycja_id, POZYCJE.typ_przedmiotu_id, POZYCJE.ilosc, POZYCJE.numer, "
                               "POZYCJE.stan_bieznika, POZYCJE.rok_produkcji, ") +
                QStringLiteral("POZYCJE.uwagi, TYPY_PRZEDMIOTOW.typ  & ' ' & TYPY_PRZEDMIOTOW.producent  & ' ' & "
                               "TYPY_PRZEDMIOTOW.rozmiar & ' ' & TYPY_PRZEDMIOTOW.model as nazwa ") +
                QStringLiteral("FROM TYPY_PRZEDMIOTOW INNER JOIN POZYCJE ON TYPY_PRZEDMIOTOW.typ_przedmiotu_id = "
                               "POZYCJE.typ_przedmiotu_id ") +
                QStringLiteral("WHERE ((POZYCJE.merwast_id)=") + id + QStringLiteral(");"));
            while (!rs->EOF_()) {
                AddPozycje(rs->Fields(QStringLiteral("typ_przedmiotu_id")).Value().toInt(), Text(*rs, "nazwa"),
                           Text(*rs, "ilosc"), Text(*rs, "numer"), Text(*rs, "stan_bieznika"), Text(*rs, "uwagi"),
                           Text(*rs, "rok_produkcji"));
                txtNumerPozycji->clear();
                txtStan->clear();
                txtUwagiPOzycji->clear();
                rs->MoveNext();
            }
            rs->Close();
        }

        rs = db.OpenRecordset(QStringLiteral("SELECT * ") + QStringLiteral("FROM MERWASTY ") +
                              QStringLiteral("WHERE ((MERWASTY.merwast_id)=") + id + QStringLiteral(");"));
        if (rs->EOF_()) {
            rs->Close();
            return;
        }
        txtPKlient->setText(Text(*rs, "przyjecie_klient"));
        datModele->Refresh();
        dbModel->ReFill();
        const QVariant model = rs->Fields(QStringLiteral("samochod_model_id")).Value();
        modelID = model.toInt();
        dbModel->SetBoundText(model.isNull() ? QString() : QString::number(modelID));
        txtPUwagi->setPlainText(Text(*rs, "przyjecie_uwagi"));
        const QString place = Text(*rs, "miejsce_przechowywania");
        dbMiejsceP->SetText(place);
        dbMiejsceP->SetBoundText(place);
        const QString registration = Text(*rs, "samochod_rejestracja");
        rs->Close();
        FillRejestracjaCombo(QString::number(klientID), QString::number(modelID), registration);
    });
}
