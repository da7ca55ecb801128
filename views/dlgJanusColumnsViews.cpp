// The view list and the view commands of the columns-and-views dialog.
#include "views/dlgJanusColumns.h"

#include "frame/ErrorGuard.h"
#include "frame/basCommonErrors.h"
#include "frame/ProgramValues.h"
#include "grid/CJanus.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXLayout.h"
#include "platform/vb/VbText.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace {

// Markers for entry texts. WytnijNazwe cuts at the first '(', so the suffixes in brackets drop
// off, while the two starred names have no bracket and stay whole.
const QString Podstawowy = QStringLiteral("* podstawowy *");
const QString Biezacy = QStringLiteral("* bieżący *");
const QString Systemowy = QStringLiteral(" (systemowy) ");
const QString Wspolny = QStringLiteral(" (wspólny)");
const QString Domyslny = QStringLiteral(" (domyślny)");
const QString CrLf = QStringLiteral("\r\n");

// The grid's entry of the program-wide cache of default layouts, replaced.
void ReplaceDefaultLayout(const QString& key, const QString& layout) {
    // Removing a key that is not in the cache is allowed to fail, and the layout is added either
    // way.
    OnErrorResumeNext([&] { MainModule::colDefaultLayouts.Remove(key); });
    MainModule::colDefaultLayouts.Add(layout, key);
}

// A stored layout that the grid cannot read counts as none: the design layout stands for it.
QString Readable(const QVariant& stored, const QString& design) {
    // A null stored value raises error 94 instead of falling back to the design layout.
    if (stored.isNull())
        throw vb::VbError(94, QStringLiteral("Velmora"));
    return gridex::GridEXLayout().Read(stored.toString()) ? stored.toString() : design;
}

} // namespace

// For example, "Moj" becomes "KMoj", and the basic view becomes "K* podstawowy *".
QString dlgJanusColumns::ViewKey(const QString& name) { return QStringLiteral("K") + name; }

QString dlgJanusColumns::WytnijNazwe(const QString& text) {
    // For "Moj (wspólny)", open is 4, so the text is cut to "Moj " and trimmed to "Moj". A text
    // without '(' is only trimmed.
    const qsizetype open = text.indexOf(QLatin1Char('('));
    return (open < 0 ? text : text.left(open)).trimmed();
}

// These tests match a marker anywhere in the full entry text, not only in the cut name.
bool dlgJanusColumns::TestPodstawowy(const QString& text) { return text.contains(Podstawowy); }
bool dlgJanusColumns::TestBiezacy(const QString& text) { return text.contains(Biezacy); }
bool dlgJanusColumns::TestWspolny(const QString& text) { return text.contains(Wspolny); }
bool dlgJanusColumns::TestSystemowy(const QString& text) { return text.contains(Systemowy); }

void dlgJanusColumns::WczytajWidoki(bool SelectDefault, bool RefreshDefault) {
    OnErrorReport("dlgJanusColumns.WczytajWidoki", [&] {
        int selected = -1;
        {
            // Entries are added while nothing is selected; a failure leaves none selected.
            const QSignalBlocker quiet(cbWidoki);
            try {
                selected = FillViewList(SelectDefault, RefreshDefault);
            } catch (...) {
                cbWidoki->setCurrentIndex(-1);
                throw;
            }
            // The index is set to -1 while signals are still blocked, so the switch to the
            // selected entry after the blocker ends is a real change and fires exactly one load.
            cbWidoki->setCurrentIndex(-1);
        }
        cbWidoki->setCurrentIndex(selected);
    });
}

int dlgJanusColumns::FillViewList(bool SelectDefault, bool RefreshDefault) {
    // The default view's id is read before the list is built, so its entry can be marked while it
    // is added.
    m_DefaultId = m_Store.DefaultViewId();
    cbWidoki->clear();
    m_Layouts.Clear();
    const QString design = m_Janus->GetDefaultLayout();
    // The two built-in entries carry 0 as their data and always sit at positions 0 and 1.
    cbWidoki->addItem(Podstawowy + Systemowy, 0);
    m_Layouts.Add(design, ViewKey(Podstawowy));
    cbWidoki->addItem(Biezacy, 0);
    const int currentPos = cbWidoki->count() - 1;
    // The current entry holds the grid's layout as it is when the list is filled.
    m_Layouts.Add(m_Grid->LayoutString(), ViewKey(Biezacy));
    int defaultPos = 0;
    bool defaultFound = false;
    for (const JanusView& view : m_Store.ListedViews()) {
        cbWidoki->addItem(view.Name, view.Id);
        const int pos = cbWidoki->count() - 1;
        m_Layouts.Add(Readable(view.Layout, design), ViewKey(view.Name));
        QString text = view.Name;
        // For example, a system, shared, default view "X" is shown as "X (systemowy)  (wspólny)
        // (domyślny)".
        if (view.System)
            text += Systemowy;
        if (view.UserId.isNull())
            text += Wspolny;
        if (view.Id == m_DefaultId) {
            text += Domyslny;
            defaultPos = pos;
            defaultFound = true;
        }
        cbWidoki->setItemText(pos, text);
    }
    // When no listed view is the default, the basic entry takes the default marker and defaultPos
    // stays 0.
    if (!defaultFound)
        cbWidoki->setItemText(0, cbWidoki->itemText(0) + Domyslny);
    // The program-wide cache gets the layout of the default entry, looked up by its cut name.
    if (RefreshDefault)
        ReplaceDefaultLayout(m_Store.GridKey(), m_Layouts.Item(ViewKey(WytnijNazwe(cbWidoki->itemText(defaultPos)))));
    // The position returned is the default entry or the current entry; WczytajWidoki selects it.
    return SelectDefault ? defaultPos : currentPos;
}

// An owner of 0 saves the view as shared. The result is false, after a message, when no column is
// visible or the save fails.
bool dlgJanusColumns::SaveView(const QString& name, qint32 owner) {
    if (!TestKolumn())
        return false;
    QString layout;
    try {
        layout = PreviewLayout();
        const qint32 id = m_Store.Save(name, owner, layout);
        // The cache is updated only when the saved view is the user's default; an id of 0 never
        // matches.
        if (id != 0 && id == m_DefaultId)
            ReplaceDefaultLayout(m_Store.GridKey(), layout);
    } catch (...) {
        // The caught exception is recorded in Err, so GetErrorDescription reports it.
        vb::Err().SetFrom(std::current_exception());
        forms::MsgBox(QStringLiteral("Błąd zapisywania ustawień listy : ") + basCommon::GetErrorDescription(),
                      forms::vbCritical, QStringLiteral("Zapis ustawień listy"));
        return false;
    }
    // While cmdSave overwrites a listed entry, only its cached layout is replaced and the
    // selection stays. Otherwise the list is rebuilt with the current entry selected, and
    // ZapiszJako then selects the saved entry.
    if (m_Saving) {
        OnErrorResumeNext([&] { m_Layouts.Remove(ViewKey(name)); });
        m_Layouts.Add(layout, ViewKey(name));
    } else {
        WczytajWidoki(false, false);
    }
    return true;
}

void dlgJanusColumns::cmdSave_Click() {
    OnErrorReport("dlgJanusColumns.cmdSave_Click", [&] {
        const QString text = cbWidoki->currentText();
        // No entry, the current entry or a system view cannot be overwritten, so these go to "save
        // as" for the current user.
        if (text.isEmpty() || TestBiezacy(text) || TestSystemowy(text)) {
            ZapiszJako(MainModule::JanusUserId);
            return;
        }
        m_Saving = true;
        const bool written = SaveView(WytnijNazwe(text), TestWspolny(text) ? 0 : MainModule::JanusUserId);
        m_Saving = false;
        if (written)
            forms::MsgBox(QStringLiteral("Widok zapisany"));
    });
    // Resetting m_Saving again here clears it even when an error left the lambda early.
    m_Saving = false;
}

void dlgJanusColumns::cmdSaveAs_Click() { ZapiszJako(MainModule::JanusUserId); }

void dlgJanusColumns::cmdSaveAsCommon_Click() { ZapiszJako(0); }

void dlgJanusColumns::ZapiszJako(qint32 owner) {
    OnErrorReport("dlgJanusColumns.ZapiszJako", [&] {
        // The loop asks again until the name passes; each new prompt starts from the last answer.
        // An empty answer passes and ends the command at the empty-name check.
        QString name = QStringLiteral("widok");
        for (;;) {
            name = vb::Trim(forms::InputBox(QStringLiteral("Podaj nazwę widoku"),
                                            QStringLiteral("Zapisywanie widoku listy"), name));
            bool refused = false;
            for (const QString& reserved : {Podstawowy, Biezacy}) {
                if (name.contains(reserved)) {
                    forms::MsgBox(QStringLiteral("Nazwa '") + reserved + QStringLiteral("' jest zastrzeżona. Użyj innej nazwy!"),
                                  forms::vbExclamation);
                    refused = true;
                }
            }
            // A '(' would be cut away by WytnijNazwe, so such a name could not be found under its
            // key.
            if (name.contains(QLatin1Char('(')) || name.contains(QLatin1Char(')')) || name.contains(QLatin1Char('\''))) {
                forms::MsgBox(QStringLiteral("Nazwa nie może zawierać znaków \"(\" i \")\" oraz apostrofu. Użyj innej nazwy!"),
                              forms::vbExclamation);
                refused = true;
            }
            if (!refused)
                break;
        }
        if (name.isEmpty())
            return;
        // A name new to this list is refused when another user has a view of that name; a name
        // already listed is overwritten only after a yes.
        if (!m_Layouts.Contains(ViewKey(name))) {
            if (m_Store.OthersHaveView(name)) {
                forms::MsgBox(QStringLiteral("Inny użytkownik ma widok o podanej nazwie. Musisz podać inną nazwę.") + CrLf +
                                  QStringLiteral("Uruchom zapis jeszcze raz."),
                              forms::vbCritical);
                return;
            }
        } else if (forms::MsgBox(QStringLiteral("Widok o tej nazwie już istnieje, czy chcesz go nadpisać?"),
                                 forms::vbYesNo | forms::vbQuestion) != forms::vbYes) {
            return;
        }
        if (SaveView(name, owner))
            SelectSaved(name);
    });
}

void dlgJanusColumns::SelectSaved(const QString& name) {
    // Each of the three texts is tried in turn, and the first entry that matches is selected.
    // MatchFixedString matches whole texts regardless of case.
    for (const QString& text : {name, name + Domyslny, name + Wspolny + Domyslny}) {
        const int found = cbWidoki->findText(text, Qt::MatchFixedString);
        if (found >= 0) {
            cbWidoki->setCurrentIndex(found);
            return;
        }
    }
}

void dlgJanusColumns::cmdDefault_Click() {
    OnErrorReport("dlgJanusColumns.cmdDefault_Click", [&] {
        const QString text = cbWidoki->currentText();
        if (TestBiezacy(text)) {
            forms::MsgBox(QStringLiteral("Widok '* bieżący *' nie może być widokiem domyślnym.") + CrLf +
                              QStringLiteral("Aby zapamiętać to ustawienie jako domyślne najpierw użyj funkcji 'Zapisz jako'"),
                          forms::vbCritical);
            return;
        }
        // The basic view is made the default with id 0. An empty entry sets nothing, but the list
        // is still reloaded.
        if (TestPodstawowy(text))
            m_Store.SetDefault(0);
        else if (!text.isEmpty())
            m_Store.SetDefault(cbWidoki->currentData().toInt());
        // The reload selects the default entry and refreshes the cached default layout.
        WczytajWidoki(true, true);
    });
}

void dlgJanusColumns::cmdDelete_Click() {
    OnErrorReport("dlgJanusColumns.cmdDelete_Click", [&] {
        const QString text = cbWidoki->currentText();
        if (TestSystemowy(text) || TestBiezacy(text)) {
            forms::MsgBox(QStringLiteral("Usunięcie widoku systemowego lub '* bieżącego *' nie jest możliwe."),
                          forms::vbCritical);
            return;
        }
        if (text.isEmpty())
            return;
        // The item data is the view's id, as set in FillViewList.
        const qint32 id = cbWidoki->currentData().toInt();
        if (TestWspolny(text)) {
            // A shared view that another user has as their default cannot be deleted.
            if (m_Store.OthersHaveAsDefault(id)) {
                forms::MsgBox(QStringLiteral("Nie można usunąć tego widoku wspólnego, ponieważ jest on domyślny dla "
                                             "innego użytkownika."));
                return;
            }
            if (forms::MsgBox(QStringLiteral("Usuwasz widok wspólny dla wszystkich użytkowników!") + CrLf +
                                  QStringLiteral("Czy na pewno chcesz go usunąć?"),
                              forms::vbYesNo | forms::vbQuestion) != forms::vbYes)
                return;
        } else if (forms::MsgBox(QStringLiteral("Czy na pewno chcesz usunąć wybrany widok?"),
                                 forms::vbYesNo | forms::vbQuestion) != forms::vbYes) {
            return;
        }
        // The store's refusal is checked again at deletion, after the question has been answered.
        if (!m_Store.Delete(id, TestWspolny(text))) {
            // Another user took it as a default while the question waited.
            forms::MsgBox(QStringLiteral("Nie można usunąć tego widoku wspólnego, ponieważ jest on domyślny dla "
                                         "innego użytkownika."));
            return;
        }
        // After a deletion, the reload selects the default entry and refreshes the cache, since
        // the deleted view may have been the default.
        WczytajWidoki(true, true);
    });
}
