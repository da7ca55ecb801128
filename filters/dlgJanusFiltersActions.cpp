// The saved-filter dialog's actions: apply, exit, default, delete and the saves.
#include "filters/dlgJanusFilters.h"

#include "filters/CJanusFilter.h"
#include "filters/CJanusFilterControl.h"
#include "filters/CJanusFilterItem.h"
#include "filters/CJanusFilters.h"
#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "grid/CJanus.h"
#include "grid/modJanus.h"
#include "platform/dao/DaoTypes.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEX.h"

#include <QComboBox>

// Builds the text stored for a filter from the value grid's rows, taking only rows whose "wartosc"
// cell is non-empty. Each row adds its key, the value, "1" and "''", joined by the delimiter, and
// rows are joined by the same delimiter. With a delimiter of ";", a row with key A and value x*
// followed by a row with no value gives "A;x*;1;''". If no row has a value, the result is empty,
// and SaveFilter refuses to save.
QString dlgJanusFilters::BuildFilterValue() {
    const QString d = modJanus::JanusFilters.Delimiter;
    QString value;
    for (const CRowPtr& row : janus_->Rows) {
        const QString wartosc = CellText(row->Fields.Item("wartosc")->Value);
        if (wartosc.isEmpty())
            continue;
        if (!value.isEmpty())
            value += d;
        // Leading blanks come off the value part only. " x" is stored as "x", and a value made
        // only of blanks leaves an empty value field followed by "1" and "''".
        QString tail = wartosc + d + QStringLiteral("1") + d + QStringLiteral("''");
        while (tail.startsWith(u' '))
            tail.remove(0, 1);
        value += CellText(row->Fields.Item("key")->Value) + d + tail;
    }
    return value;
}

// In saved-filter mode (FilterMode 0), the chosen saved entry is rewritten with the grid's values
// and activated. In any other mode, the values go straight to the owner's filter controls. In
// either case the list is refreshed after the dialog closes.
void dlgJanusFilters::OKButton_Click() {
    OnErrorReport("dlgJanusFilters.OKButton_Click", [&] {
        const bool savedMode = owner_->FilterMode() == 0;
        if (savedMode && cbFiltry_->currentIndex() < 0) {
            forms::MsgBox(QStringLiteral("Jeśli nie jesteś w trybie filtrowania, musisz wybrać jakiś filtr, aby móc "
                                         "go zastosować !"),
                          forms::vbExclamation);
            return;
        }
        jgColumns_->Update();
        const QString value = BuildFilterValue();
        if (savedMode) {
            ::CJanusFilter& entry = *owner_->CJanusFilter;
            const qint32 id = SelectedId();
            // The owner's filter items are keyed by the id followed by a colon, so id 12 is looked
            // up as "12:". The item's value is replaced and its items are rebuilt before the entry
            // takes that id and is activated.
            const auto& item = entry.colFilters.Item(QString::number(id) + QLatin1Char(':'));
            item->Value = value;
            item->FillFilterItems();
            entry.Id = id;
            entry.Activate();
        } else {
            // Only keys that have a filter control on the owner are set. A row with an empty value
            // still passes its empty text, so that control is cleared.
            for (const CRowPtr& row : janus_->Rows) {
                const QString key = CellText(row->Fields.Item("key")->Value);
                if (owner_->colFilterControls.Contains(key))
                    owner_->colFilterControls.Item(key)->SetValue(CellText(row->Fields.Item("wartosc")->Value));
            }
        }
        // The dialog is accepted before the owner refreshes, so the refresh runs with the modal
        // dialog already closed.
        accept();
        owner_->Refresh(true, false, false);
    });
}

void dlgJanusFilters::CancelButton_Click() {
    OnErrorReport("dlgJanusFilters.CancelButton_Click", [&] { reject(); });
}

void dlgJanusFilters::cmdDefault_Click() {
    OnErrorReport("dlgJanusFilters.cmdDefault_Click", [&] {
        if (cbFiltry_->currentIndex() < 0)
            return;
        // With user id 0 the default is written with a Null user_id, which makes it a common
        // default.
        const QVariant owner = MainModule::JanusUserId != 0 ? QVariant(MainModule::JanusUserId) : QVariant();
        // The old default goes only when the new one is written: one transaction, failing on any error.
        dao::Workspace& ws = MainModule::dbMain->Parent();
        ws.BeginTrans();
        try {
            // The DELETE uses OwnOrCommon, so it removes both this user's default and any common
            // default for the list before the new row goes in.
            MainModule::dbMain->Execute(QStringLiteral("DELETE * FROM  JANUS_FILTRY_DOMYSLNE  WHERE ") +
                                            QString::fromLatin1(OwnOrCommon),
                                        QVariantList{MainModule::JanusUserId, key_}, dao::dbFailOnError);
            MainModule::dbMain->Execute(QStringLiteral("INSERT INTO  JANUS_FILTRY_DOMYSLNE (janus_filtr_id, user_id, "
                                                       "janus_nazwa) VALUES (?, ?, ?)"),
                                        QVariantList{SelectedId(), owner, key_}, dao::dbFailOnError);
            ws.CommitTrans();
        } catch (...) {
            // Errors from the rollback are swallowed, so the error that is rethrown is the one
            // that failed the writes.
            OnErrorResumeNext([&] { ws.Rollback(); });
            throw;
        }
        // The combo is reloaded so that it shows the new default.
        WczytajFiltry();
    });
}

void dlgJanusFilters::cmdDelete_Click() {
    OnErrorReport("dlgJanusFilters.cmdDelete_Click", [&] {
        const QString text = cbFiltry_->currentText();
        // The system check comes before the selection check, so a system name typed into the box
        // is refused even when no entry is selected.
        if (TestSystemowy(text)) {
            forms::MsgBox(QStringLiteral("Usunięcie widoku systemowego nie jest możliwe."), forms::vbCritical);
            return;
        }
        if (cbFiltry_->currentIndex() < 0)
            return;
        const qint32 id = SelectedId();
        const QString common =
            QStringLiteral("Usuwasz filtr wspólny dla wszystkich użytkowników!\r\nCzy na pewno chcesz go usunąć?");
        // The common-filter warning is kept when the user id is 0, and for a " (wspólny)" entry
        // that no other user has as a default. Only a non-common entry of a non-zero user gets the
        // plain question.
        QString question = common;
        const bool sharedByOthers = MainModule::JanusUserId != 0 && text.contains(QStringLiteral(" (wspólny)"));
        // Looks for default rows of other users that point at this filter of this list.
        const auto othersDefault = [&] {
            const dao::RecordsetPtr rs = MainModule::dbMain->OpenRecordset(
                QStringLiteral("SELECT * FROM  V_JANUS_FILTRY_DOMYSLNE WHERE user_id <> ? AND janus_nazwa = ? AND "
                               "janus_filtr_id = ?"),
                QVariantList{MainModule::JanusUserId, key_, id}, dao::dbOpenSnapshot);
            const bool found = !rs->EOF_();
            rs->Close();
            return found;
        };
        const QString othersDefaultText =
            QStringLiteral("Nie można usunąć tego widoku wspólnego, ponieważ jest on domyślny dla innego użytkownika.");
        if (sharedByOthers) {
            if (othersDefault()) {
                forms::MsgBox(othersDefaultText, forms::vbOKOnly);
                return;
            }
        } else if (MainModule::JanusUserId != 0) {
            question = QStringLiteral("Czy na pewno chcesz usunąć wybrany filtr?");
        }
        if (forms::MsgBox(question, forms::vbYesNo | forms::vbQuestion) == forms::vbNo)
            return;
        // Both rows go, or neither. Whether another user took the filter as a default while the
        // question waited is asked again under the write lock the deletion holds.
        dao::Workspace& ws = MainModule::dbMain->Parent();
        ws.BeginTrans();
        try {
            MainModule::dbMain->TakeWriteLock();
            // The check runs again here because a default may have been set while the question was
            // open. The rollback and return leave the transaction closed without going through the
            // catch.
            if (sharedByOthers && othersDefault()) {
                ws.Rollback();
                forms::MsgBox(othersDefaultText, forms::vbOKOnly);
                return;
            }
            // The default rows go before the filter they point at.
            MainModule::dbMain->Execute(QStringLiteral("DELETE * FROM  JANUS_FILTRY_DOMYSLNE WHERE janus_filtr_id = ?"),
                                        QVariantList{id}, dao::dbFailOnError);
            MainModule::dbMain->Execute(QStringLiteral("DELETE * FROM  JANUS_FILTRY WHERE janus_filtr_id = ?"), QVariantList{id},
                                        dao::dbFailOnError);
            ws.CommitTrans();
        } catch (...) {
            OnErrorResumeNext([&] { ws.Rollback(); });
            throw;
        }
        // Both lists are reloaded: the dialog's combo and the owner's filter combo.
        WczytajFiltry();
        owner_->CJanusFilter->FillComboBox(true);
    });
}

void dlgJanusFilters::cmdSave_Click() {
    OnErrorReport("dlgJanusFilters.cmdSave_Click", [&] {
        const QString text = cbFiltry_->currentText();
        if (TestSystemowy(text)) {
            forms::MsgBox(QStringLiteral("Zmiana widoku systemowego nie jest możliwa.\r\nAby zapamiętać to ustawienie "
                                         "użyj opcji 'Zapisz jako'"),
                          forms::vbCritical);
            return;
        }
        // When no entry is selected there is nothing to overwrite, so Save acts as "Save as".
        if (cbFiltry_->currentIndex() < 0) {
            ZapiszJako(MainModule::JanusUserId);
            return;
        }
        // With inPlace_ set, SaveFilter updates names_ in place instead of reloading the combo, so
        // the current selection stays.
        inPlace_ = true;
        // The combo text carries tags, so only the part before the first "(" is the name, e.g.
        // "Zakupy (wspólny)" becomes "Zakupy".
        const bool saved = SaveFilter(WytnijNazwe(text), MainModule::JanusUserId);
        inPlace_ = false;
        if (saved)
            forms::MsgBox(QStringLiteral("filtr zapisany"), forms::vbOKOnly);
    });
    // If an error leaves the lambda, the reset inside it is skipped. This reset runs whenever
    // OnErrorReport returns, so later saves reload the combo again.
    inPlace_ = false;
}

void dlgJanusFilters::cmdSaveAs_Click() {
    OnErrorReport("dlgJanusFilters.cmdSaveAs_Click", [&] { ZapiszJako(MainModule::JanusUserId); });
}

void dlgJanusFilters::cmdSaveAsCommon_Click() {
    OnErrorReport("dlgJanusFilters.cmdSaveAsCommon_Click", [&] { ZapiszJako(0); });
}

// UserId 0 saves a common filter, and any other value saves the filter as the current user's own.
void dlgJanusFilters::ZapiszJako(int UserId) {
    OnErrorReport("dlgJanusFilters.ZapiszJako", [&] {
        QString proposed = QStringLiteral("filtr");
        QString answer;
        // The prompt repeats while proposed holds a rejected name, which is offered again as the
        // default. An empty answer ends the loop and the save.
        while (!proposed.isEmpty()) {
            answer = forms::InputBox(QStringLiteral("Podaj nazwę widoku"), QStringLiteral("zapisywanie widoku listy"),
                                     proposed);
            proposed.clear();
            // " (systemowy) " itself holds parentheses, so a name containing it gets both messages
            // before the prompt repeats.
            if (answer.contains(QStringLiteral(" (systemowy) "))) {
                forms::MsgBox(QStringLiteral("Nazwa '") + answer + QStringLiteral("' jest zastrzeżona. Użyj innej nazwy!"),
                              forms::vbExclamation);
                proposed = answer;
            }
            if (answer.contains(u'(') || answer.contains(u')')) {
                forms::MsgBox(QStringLiteral("Nazwa nie może zawierać znaków '(' i ')'. Użyj innej nazwy!"),
                              forms::vbExclamation);
                proposed = answer;
            }
        }
        if (answer.isEmpty())
            return;
        // names_ is keyed by FilterKey, so "Zakupy" is looked up as "KZakupy".
        if (names_.Contains(FilterKey(answer)) &&
            forms::MsgBox(QStringLiteral("filtr o tej nazwie już istnieje, czy chcesz go nadpisać?"),
                          forms::vbYesNo | forms::vbQuestion) == forms::vbNo)
            return;
        SaveFilter(answer, UserId);
        // After the save the combo has been reloaded, and its entries may carry tags. The tried
        // forms are the plain name, the name with " (domyślny)", and the name with " (wspólny)
        // (domyślny)". The first form found is selected.
        for (const QString& text : {answer, answer + QStringLiteral(" (domyślny)"),
                                    answer + QStringLiteral(" (wspólny)") + QStringLiteral(" (domyślny)")}) {
            const int index = cbFiltry_->findText(text, Qt::MatchExactly);
            if (index >= 0) {
                SelectFiltr(index);
                return;
            }
        }
    });
}

// Returns false on an empty filter value or a failed write; in both cases a message has already
// been shown.
bool dlgJanusFilters::SaveFilter(const QString& Name, int UserId) {
    const QString value = BuildFilterValue();
    if (value.isEmpty()) {
        forms::MsgBox(QStringLiteral("Nie można zapisać filtra, gdyż nie podano żadnego warunku filtrowania!"),
                      forms::vbExclamation);
        return false;
    }
    dao::Workspace& ws = MainModule::dbMain->Parent();
    bool inTransaction = false;
    try {
        // Looked up under the write lock it is written with: two workstations saving one name make
        // one filter.
        ws.BeginTrans();
        inTransaction = true;
        MainModule::dbMain->TakeWriteLock();
        // The name and the grid key are bound, never written into the statement.
        const dao::RecordsetPtr rs = MainModule::dbMain->OpenRecordset(
            QStringLiteral("SELECT * FROM  JANUS_FILTRY  WHERE ") + QString::fromLatin1(OwnOrCommon) +
                QStringLiteral(" AND filtr_nazwa = ?"),
            QVariantList{MainModule::JanusUserId, key_, Name}, dao::dbOpenDynaset);
        // Null marks a common filter, so saving as common over an existing filter clears its
        // owner, and saving as own over a common filter takes it over.
        const QVariant owner = UserId != 0 ? QVariant(MainModule::JanusUserId) : QVariant();
        if (rs->EOF_()) {
            rs->AddNew();
            // A new common row leaves user_id unset.
            if (UserId != 0)
                rs->Fields(QStringLiteral("user_id")).SetValue(owner);
            rs->Fields(QStringLiteral("janus_nazwa")).SetValue(key_);
            rs->Fields(QStringLiteral("filtr_nazwa")).SetValue(Name);
            rs->Fields(QStringLiteral("widoczny")).SetValue(1);
            rs->Fields(QStringLiteral("systemowy")).SetValue(0);
        } else {
            rs->Edit();
            rs->Fields(QStringLiteral("user_id")).SetValue(owner);
        }
        rs->Fields(QStringLiteral("wartoscMEMO")).SetValue(value);
        rs->Update();
        rs->Close();
        ws.CommitTrans();
        inTransaction = false;
    } catch (...) {
        // The error is captured before the rollback so that the message below can describe the
        // failure.
        vb::Err().SetFrom(std::current_exception());
        if (inTransaction)
            OnErrorResumeNext([&] { ws.Rollback(); });
        OnErrorResumeNext([&] {
            forms::MsgBox(QStringLiteral("Błąd zapisywania ustawień listy : ") + basCommon::GetErrorDescription(),
                          forms::vbCritical, QStringLiteral("Zapis ustawień listy"));
        });
        return false;
    }
    // The owner's combo is always refreshed. The dialog's combo is reloaded unless the save was in
    // place, in which case only the stored value under the name's key is replaced.
    owner_->CJanusFilter->FillComboBox(true);
    if (!inPlace_) {
        WczytajFiltry();
    } else {
        // The old entry is removed first so that the key is added only once.
        if (names_.Contains(FilterKey(Name)))
            names_.Remove(FilterKey(Name));
        names_.Add(value, FilterKey(Name));
    }
    return true;
}

// Matches the marker only with a blank on each side, so "X (systemowy) (domyślny)" is a system
// entry while text ending in "(systemowy)" is not.
bool dlgJanusFilters::TestSystemowy(const QString& Text) {
    bool result = false;
    OnErrorReport("dlgJanusFilters.TestSystemowy", [&] { result = Text.contains(QStringLiteral(" (systemowy) ")); });
    return result;
}

// Cuts at the first "(" and trims, so "A (wspólny)" becomes "A". Text with no "(" is returned
// untrimmed.
QString dlgJanusFilters::WytnijNazwe(const QString& Text) {
    QString result;
    OnErrorReport("dlgJanusFilters.WytnijNazwe", [&] {
        const qsizetype open = Text.indexOf(u'(');
        result = open < 0 ? Text : Text.left(open).trimmed();
    });
    return result;
}
