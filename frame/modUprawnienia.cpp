/*
 * Keeps the logged-on employee's rights in a module-wide collection keyed by the right's number as
 * text. LoadRights builds a new collection from the stored rights and replaces the old one only
 * after the whole read succeeds; on any failure it shows the error and ends the process. HasRight
 * reads the collection, and Reset empties it together with the employee id. No right counts as
 * held until LoadRights has run.
 */
#include "frame/modUprawnienia.h"

#include "frame/ProgramValues.h"
#include "frame/basCommonErrors.h"
#include "platform/dao/Database.h"
#include "platform/forms/Ui.h"
#include "platform/vb/Collection.h"
#include "platform/vb/ErrObject.h"
#include "platform/vb/VbError.h"

#include <QVariant>
#include <cstdlib>
#include <exception>

namespace modUprawnienia {

// Reset sets this back to 0.
qint32 CurrentPracownikId = 0;

namespace {

// One entry per kind of right, keyed by its number as text: the employee's wartosc, or false.
vb::Collection<QVariant>& colPrawa() {
    static vb::Collection<QVariant> rights;
    return rights;
}

} // namespace

bool LoadRights(qint32 pracownikId) {
    try {
        if (!MainModule::dbMain)
            throw vb::VbError(91, QStringLiteral("modUprawnienia"), QStringLiteral("Brak połączenia z bazą danych"));
        // The id is an integer, so the concatenation can only insert digits.
        dao::RecordsetPtr rs = MainModule::dbMain->OpenRecordset(
            QStringLiteral("SELECT * FROM V_PRAWA_ISTNIEJACE WHERE pracownik_id = ") + QString::number(pracownikId));
        vb::Collection<QVariant> rights;
        while (!rs->EOF_()) {
            const QVariant value = rs->Fields(QStringLiteral("wartosc")).Value();
            // A null wartosc is stored as false, so HasRight's bool branch reads it as not held.
            // The key is the right's number as text, for example "1".
            rights.Add(value.isNull() ? QVariant(false) : value,
                       rs->Fields(QStringLiteral("typ_prawa_id")).Value().toString());
            rs->MoveNext();
        }
        rs->Close();
        // The old rights are replaced only after every row has been read.
        colPrawa() = rights;
        return true;
    } catch (...) {
        // The error is recorded so that GetErrorDescription below can describe it.
        vb::Err().SetFrom(std::current_exception());
    }
    forms::MsgBox(QStringLiteral("Błąd wczytywania uprawnień !\r\n\r\n") + basCommon::GetErrorDescription(),
                  forms::vbOKOnly);
    // The run cannot go on without rights, and the main window's closing steps are not wanted.
    std::exit(EXIT_FAILURE);
}

bool HasRight(qint32 typPrawaId) {
    try {
        // A right with no entry, or any exception from the lookup, falls to the catch and counts
        // as not held.
        const QVariant value = colPrawa().Item(QString::number(typPrawaId));
        if (value.typeId() == QMetaType::Bool)
            return value.toBool();
        // Non-bool values count by number: 1 is held, 0 is not.
        return value.toDouble() != 0;
    } catch (...) {
        return false;
    }
}

void Reset() {
    CurrentPracownikId = 0;
    // After this every HasRight call returns false until rights are loaded again.
    colPrawa() = vb::Collection<QVariant>();
}

} // namespace modUprawnienia
