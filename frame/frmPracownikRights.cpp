// Confirming and deleting an employee: the last-administrator guard, the rights rewritten in one
// transaction with the record, the identifier check and the password hash.
#include "frame/frmPracownik.h"

#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/StoredRecord.h"
#include "frame/basCommonSql.h"
#include "frame/modUprawnienia.h"
#include "grid/CJanus.h"
#include "grid/NullMarker.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/DaoTypes.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEX.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XFormMode.h"
#include "schema/EmployeePassword.h"

#include <QLineEdit>

namespace {

const QString LastAdministratorText =
    QStringLiteral("Nie możesz zaisać danych w tej postaci, ponieważ w bazie danych nikt inny nie posiada uprawnień "
                   "Administratora!\r\nNadaj ponownie temu pracownikowi uprawnienia Administratora, zapisz dane, nadaj "
                   "uprawnienia innemu pracownikowi i ponów operację!");
const QString LastAdministratorDeleteText =
    QStringLiteral("Nie możesz usunąć tego pracownika, ponieważ w bazie danych nikt inny nie posiada uprawnień "
                   "Administratora!");

// The first column of the first row of a query on the program-wide database.
QVariant FirstValue(const QString& sql, const QVariantList& params = {}) {
    dao::RecordsetPtr rs = MainModule::dbMain->OpenRecordset(sql, params, dao::dbOpenSnapshot);
    const QVariant value = rs->EOF_() ? QVariant() : rs->Fields(0).Value();
    rs->Close();
    return value;
}

int OtherAdministrators(int id) {
    return FirstValue(QStringLiteral("SELECT COUNT(*) AS ilosc FROM V_PRAWA_ISTNIEJACE WHERE wartosc=1 AND typ_prawa_id = 1 "
                                     "AND pracownik_id <> ") +
                      QString::number(id))
        .toInt();
}

} // namespace

bool frmPracownik::Ticked(const QVariant& value) {
    if (value.isNull() || !value.isValid() || IsNullMarker(value))
        return false;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return false;
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    return basCommon::ParseNumber(text) != 0;
}

void frmPracownik::xfrmPracownik_BeforeEditOk(bool& Cancel) {
    // A confirmation refused after this step leaves its rights pending: they are written anew.
    OnErrorResumeNext([&] { transaction_.End(false); });
    // Why the confirmation is refused, told once no lock is held.
    enum class Refusal { None, LastAdministrator, DeletedElsewhere, ChangedElsewhere } refusal = Refusal::None;
    const bool done = OnErrorReport("frmPracownik.xfrmPracownik_BeforeEditOk", [&] {
        // A changed check box is kept by the list before the rights are read from it.
        if (!jgPrawa_->Update()) {
            Cancel = true;
            return;
        }
        // What the rewrite depends on is read under the write lock it is written with: the employee
        // still stored, the other administrators as they stay, and the rights as stored, which must
        // still be those the list showed when the edit began, or another workstation's change would
        // be overwritten unseen.
        transaction_.Begin(*MainModule::wsMain, *MainModule::dbMain);
        const int id = EditedId();
        if (id == 0 || !StoredRecord::IsStored(QStringLiteral("PRACOWNICY"), QStringLiteral("pracownik_id"), id))
            refusal = Refusal::DeletedElsewhere;
        else if (administrator_ && LeavesNoAdministrator(id))
            refusal = Refusal::LastAdministrator;
        else if (StoredRights(id) != rightsShown_)
            refusal = Refusal::ChangedElsewhere;
        else
            RewriteRights(id);
    });
    if (!done || Cancel || refusal != Refusal::None) {
        // All or nothing: neither the rights nor the record are written; the input stays.
        OnErrorResumeNext([&] { transaction_.End(false); });
        Cancel = true;
    }
    // Another workstation's deletion or change is said as the record form says it of its own write.
    OnErrorResumeNext([&] {
        if (refusal == Refusal::LastAdministrator)
            forms::MsgBox(LastAdministratorText, forms::vbCritical | forms::vbOKOnly);
        else if (refusal == Refusal::DeletedElsewhere)
            StoredRecord::TellDeleted();
        else if (refusal == Refusal::ChangedElsewhere)
            StoredRecord::TellChanged();
    });
}

int frmPracownik::EditedId() const {
    try {
        return CurrentId();
    } catch (const vb::VbError& e) {
        if (e.Number() != dao::errRecordDeleted)
            throw;
    }
    return 0; // read again since, and gone
}

bool frmPracownik::LeavesNoAdministrator(int id) {
    for (int i = 1; i <= JanusPrawa_->Rows.Count(); ++i) {
        const CFields& fields = JanusPrawa_->Rows.Item(i)->Fields;
        if (fields.Item("typ_prawa_id")->Value.toInt() != modUprawnienia::RightAdministracja ||
            Ticked(fields.Item("wartosc")->Value))
            continue;
        if (OtherAdministrators(id) == 0)
            return true;
    }
    return false;
}

QSet<int> frmPracownik::TickedRights() const {
    QSet<int> rights;
    for (int i = 1; JanusPrawa_ && i <= JanusPrawa_->Rows.Count(); ++i) {
        const CFields& fields = JanusPrawa_->Rows.Item(i)->Fields;
        if (Ticked(fields.Item("wartosc")->Value))
            rights.insert(fields.Item("typ_prawa_id")->Value.toInt());
    }
    return rights;
}

QSet<int> frmPracownik::StoredRights(int id) {
    QSet<int> rights;
    dao::RecordsetPtr rs = MainModule::dbMain->OpenRecordset(
        QStringLiteral("SELECT typ_prawa_id, wartosc FROM V_PRAWA_ISTNIEJACE WHERE pracownik_id = ?"), QVariantList{id},
        dao::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext())
        if (Ticked(rs->Fields(QStringLiteral("wartosc")).Value()))
            rights.insert(rs->Fields(QStringLiteral("typ_prawa_id")).Value().toInt());
    rs->Close();
    return rights;
}

void frmPracownik::RewriteRights(int id) {
    dao::Database& db = *MainModule::dbMain;
    db.Execute(QStringLiteral("DELETE FROM PRAWA WHERE pracownik_id = ") + QString::number(id), dao::dbFailOnError);
    for (int i = 1; i <= JanusPrawa_->Rows.Count(); ++i) {
        const CFields& fields = JanusPrawa_->Rows.Item(i)->Fields;
        if (!Ticked(fields.Item("wartosc")->Value))
            continue;
        const int right = fields.Item("typ_prawa_id")->Value.toInt();
        db.Execute(QStringLiteral("INSERT INTO PRAWA ( pracownik_id, typ_prawa_id, wartosc ) VALUES ( ") +
                       QString::number(id) + QStringLiteral(",") + QString::number(right) + QStringLiteral(",1)"),
                   dao::dbFailOnError);
    }
}

void frmPracownik::xfrmPracownik_BeforeUpdate(bool& Cancel) {
    const bool done = OnErrorReport("frmPracownik.xfrmPracownik_BeforeUpdate", [&] {
        if (IdentifierTaken()) {
            forms::MsgBox(QStringLiteral("Pracownik o takim identyfikatorze już istnieje!"),
                          forms::vbCritical | forms::vbOKOnly);
            Cancel = true;
            return;
        }
        if (passwordTyped_)
            xfrmPracownik_->Recordset()->Fields(QStringLiteral("haslo")).SetValue(
                HashEmployeePassword(txtHaslo_->text()));
    });
    if (!done)
        Cancel = true;
    if (Cancel)
        OnErrorResumeNext([&] { transaction_.End(false); });
}

bool frmPracownik::IdentifierTaken() {
    // The typed text is a bound parameter: it never becomes part of the statement.
    QString sql = QStringLiteral("SELECT pracownik_id FROM PRACOWNICY WHERE dane = ?");
    QVariantList params{txtIdentyfikator_->text()};
    if (xfrmPracownik_->Mode() == navigator::xfEdit) {
        sql += QStringLiteral(" AND pracownik_id <> ?");
        params << CurrentId();
    }
    return !FirstValue(sql, params).isNull();
}

void frmPracownik::xfrmPracownik_AfterUpdate() {
    OnErrorReport("frmPracownik.xfrmPracownik_AfterUpdate", [&] {
        transaction_.End(true);
        SetRightsSelectable(false);
        // What was stored, read back once the write is committed.
        JanusPrawa_->Refresh(true, false, false);
    });
}

bool frmPracownik::DeletesLastAdministrator(int id) {
    const bool administrator =
        FirstValue(QStringLiteral("SELECT COUNT(*) FROM PRAWA WHERE wartosc=1 AND typ_prawa_id = 1 AND pracownik_id = ?"),
                   QVariantList{id})
            .toInt() > 0;
    return administrator && OtherAdministrators(id) == 0;
}

// Checked before the question, so that it is not asked in vain, and again under the write lock of
// the deletion (BeforeDelWrite): two administrators deleting each other leave one.
void frmPracownik::xfrmPracownik_BeforeDel(bool& Cancel, bool&) {
    const bool done = OnErrorReport("frmPracownik.xfrmPracownik_BeforeDel", [&] {
        if (DeletesLastAdministrator(CurrentId())) {
            forms::MsgBox(LastAdministratorDeleteText, forms::vbCritical | forms::vbOKOnly);
            Cancel = true;
        }
    });
    if (!done)
        Cancel = true;
}

void frmPracownik::xfrmPracownik_BeforeDelWrite(bool& Cancel) {
    bool lastAdministrator = false;
    const bool done = OnErrorReport("frmPracownik.xfrmPracownik_BeforeDel", [&] {
        transaction_.Begin(*MainModule::wsMain, *MainModule::dbMain);
        lastAdministrator = DeletesLastAdministrator(CurrentId());
    });
    if (!done || lastAdministrator) {
        // No lock is held while the message waits.
        OnErrorResumeNext([&] { transaction_.End(false); });
        Cancel = true;
    }
    if (lastAdministrator)
        OnErrorResumeNext(
            [&] { forms::MsgBox(LastAdministratorDeleteText, forms::vbCritical | forms::vbOKOnly); });
}
