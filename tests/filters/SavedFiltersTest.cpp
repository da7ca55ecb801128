// Saved filters: the stored value strings, the combo box of a list that attaches one, and the
// saved-filter dialog. No window of the program attaches the combo; a test window does.

#include "grid/JanusFixture.h"

#include "filters/CJanusFilter.h"
#include "filters/CJanusFilterControl.h"
#include "filters/CJanusFilterItem.h"
#include "filters/CJanusFilters.h"
#include "filters/dlgJanusFilters.h"
#include "frame/ProgramClock.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolBar>
#include <sqlite3.h>

namespace {

// Unexpected errors produce a message that starts with this text followed by the module and method
// name. Several tests check that prefix.
const char* const ModuleError = "Wystąpił nieoczekiwany błąd w module : ";
// The input box asking for a filter's name is recorded with the messages.
const char* const Prompt = "Podaj nazwę widoku";

// TEST_SF: nazwa text, ilosc number, data date, ukryta (hidden in the list). The list window
// "frmTest" attaches a combo box of saved filters to its grid "jgTest". JanusUserId is 1; owner 2
// is another user.
class SavedFiltersTest : public JanusTest {
protected:
    // User 1 sees filters 10 and 12 as their own and 11 as common (owner Null). Filter 13 belongs
    // to user 2 and must not appear. Each stored value holds four fields per criterion, in the
    // form column, text, 1, '', separated by "-||-". dbMain is pointed at the test database and
    // reset in TearDown.
    void SetUp() override {
        JanusTest::SetUp();
        MainModule::DefMatchingType = 1;
        MainModule::JanusUserId = 1;
        MainModule::dbMain = Database;
        ProgramClock::Set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        Execute(QStringLiteral("CREATE TABLE TEST_SF (id LONG PRIMARY KEY, nazwa TEXT(40), ilosc DOUBLE, data DATETIME, "
                               "ukryta TEXT(10))"));
        for (const char* r : {"1, 'Kowalski', 5, #2026-12-14#, 'x'", "2, 'Nowak', 20, #2026-12-01#, 'y'",
                              "3, 'Kowalska', 30, #2026-12-14#, 'x'"})
            Execute(QStringLiteral("INSERT INTO TEST_SF (id, nazwa, ilosc, data, ukryta) VALUES (") +
                    QString::fromUtf8(r) + u')');
        // Filter 12 puts a condition on ukryta, the column the list hides, so choosing it can be
        // refused.
        Filter(10, "1", "Kowalscy", "nazwa-||-Kow-||-1-||-''");
        Filter(11, "Null", "Duże", "ilosc-||->10-||-1-||-''");
        Filter(12, "1", "Ukryta", "ukryta-||-x-||-1-||-''");
        Filter(13, "2", "Cudzy", "nazwa-||-Now-||-1-||-''");
    }
    void TearDown() override {
        MainModule::dbMain.reset();
        ProgramClock::Reset();
        JanusTest::TearDown();
    }

    // The name and value have their apostrophes doubled before insertion. The owner is spliced in
    // unquoted, so passing "Null" stores SQL NULL, which marks a common filter. By default a
    // filter is visible and not a system filter.
    void Filter(int id, const char* owner, const char* name, const char* value, int visible = 1, int system = 0) {
        Execute(QStringLiteral("INSERT INTO JANUS_FILTRY (janus_filtr_id, janus_nazwa, filtr_nazwa, user_id, widoczny, "
                               "systemowy, wartoscMEMO) VALUES (%1, 'frmTest.jgTest', '%2', %3, %4, %5, '%6')")
                    .arg(id)
                    .arg(QString::fromUtf8(name).replace(u'\'', QStringLiteral("''")), QString::fromLatin1(owner))
                    .arg(visible)
                    .arg(system)
                    .arg(QString::fromUtf8(value).replace(u'\'', QStringLiteral("''"))));
    }
    // A default row ties a filter to an owner for this list. An owner of "Null" likewise stores
    // SQL NULL.
    void Default(int id, const char* owner) {
        Execute(QStringLiteral("INSERT INTO JANUS_FILTRY_DOMYSLNE (janus_filtr_id, user_id, janus_nazwa) "
                               "VALUES (%1, %2, 'frmTest.jgTest')")
                    .arg(id)
                    .arg(QString::fromLatin1(owner)));
    }

    // The test window: the list with its filter row (shown at once without a toolbar) and the
    // combo box of saved filters.
    List& SavedFilterList(bool withToolbar = true) {
        List& list = NewList();
        for (const char* key : {"nazwa", "ilosc", "data", "ukryta"}) {
            const QString k = QString::fromLatin1(key);
            gridex::GridEXColumn& c = list.Grid->Columns().Add(k, gridex::jgexText, gridex::jgexEditTextBox, k);
            c.SetDataField(k);
            // ukryta is bound but invisible, which makes a criterion on it one the filter row
            // cannot show.
            c.SetVisible(k != QLatin1String("ukryta"));
        }
        // Without a toolbar the filter row is shown at once (FilterMode 1). With one, the list
        // starts outside filter mode.
        QToolBar* toolbar = withToolbar ? new QToolBar(list.Window.get()) : nullptr;
        list.Janus->Init(list.Grid, nullptr, QString(), true, false, toolbar);
        // The combo box is owned by the list's window and kept in the fixture so Pick and the
        // checks can reach it. It is attached before the first Refresh.
        combo = new QComboBox(list.Window.get());
        list.Janus->AddFilterCombo(combo);
        list.Janus->SetRecordSource(QStringLiteral("SELECT * FROM TEST_SF ORDER BY id"));
        list.Janus->Refresh();
        return list;
    }

    // The user picks an entry of the list's combo box.
    void Pick(List& list, const QString& text) {
        // The test selects the entry and then calls the filter's click handler itself, standing in
        // for the user's click.
        combo->setCurrentIndex(combo->findText(text));
        list.Janus->CJanusFilter->ComboBox_Click();
    }

    static QStringList Entries(const QComboBox& box) {
        QStringList entries;
        for (int i = 0; i < box.count(); ++i)
            entries << box.itemText(i);
        return entries;
    }

    // Each criterion is rendered as DataField=value and joined with ";" in read order. An item
    // that read nothing gives an empty string.
    static QString Criteria(const CJanusFilterItem& item) {
        QStringList parts;
        for (const auto& criterion : item.colFilterItems)
            parts << criterion->DataField + u'=' + criterion->Value().toString();
        return parts.join(u';');
    }

    QComboBox* combo = nullptr;
};

} // namespace

// PopToken trims the first field and removes it together with its delimiter. When no delimiter is
// left, it returns the whole trimmed rest and empties the text.
TEST_F(SavedFiltersTest, PopTokenTakesTheFirstFieldTrimmed) {
    QString text = QStringLiteral(" a -||-b-||-");
    EXPECT_EQ(modJanus::PopToken(text, QStringLiteral("-||-")), QStringLiteral("a"));
    EXPECT_EQ(text, QStringLiteral("b-||-"));
    EXPECT_EQ(modJanus::PopToken(text, QStringLiteral("-||-")), QStringLiteral("b"));
    EXPECT_EQ(text, QString());
    text = QStringLiteral(" c ");
    EXPECT_EQ(modJanus::PopToken(text, QStringLiteral("-||-")), QStringLiteral("c"));
    EXPECT_TRUE(text.isEmpty());
}

// Trailing blanks of a text are dropped, and empty leading fields are skipped. Each kind of error
// gives one message from FillFilterItems. The criteria read before the error stay, as the
// duplicate nazwa and the unknown brak show.
TEST_F(SavedFiltersTest, StoredValuesAreReadIntoCriteria) {
    struct Case {
        const char* value;
        const char* criteria;
        bool error;
    };
    const Case cases[] = {
        {"nazwa-||-Kow-||-1-||-''-||-data-||-dziś-||-1-||-''", "nazwa=Kow;data=dziś", false},
        {"nazwa-||-Kow  -||-1-||-''", "nazwa=Kow", false},
        {"-||--||-nazwa-||-Kow-||-1-||-''", "nazwa=Kow", false},
        {"", "", false},
        // A text holding the delimiter is cut there; the type then reads "b".
        {"nazwa-||-a-||-b-||-1-||-''", "", true},
        {"brak-||-x-||-1-||-''", "", true},
        {"nazwa-||-Kow-||-x-||-''", "", true},
        {"nazwa-||-a-||-1-||-''-||-nazwa-||-b-||-1-||-''", "nazwa=a", true},
        {"ilosc-||->10-||-1-||-''-||-brak-||-x-||-1-||-''", "ilosc=>10", true},
    };
    List& list = SavedFilterList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ui->Messages.clear();
        // A fresh item is used for each case, pointed at the list's filter so its columns can be
        // checked. No criteria carry over between cases.
        CJanusFilterItem item;
        item.CJanusFilter = list.Janus->CJanusFilter.get();
        item.Value = QString::fromUtf8(c.value);
        item.FillFilterItems();
        EXPECT_EQ(Criteria(item), QString::fromUtf8(c.criteria));
        ASSERT_EQ(ui->Messages.size(), c.error ? 1 : 0);
        if (c.error) {
            EXPECT_TRUE(ui->Messages[0].Text.startsWith(QString::fromUtf8(ModuleError) +
                                                        QStringLiteral("jgTest.FillFilterItems")));
        }
    }
    // Reading and writing back gives the canonical string. The blanks around Kow are gone, and the
    // criteria keep their order.
    CJanusFilterItem item;
    item.CJanusFilter = list.Janus->CJanusFilter.get();
    item.Value = QStringLiteral("nazwa-||- Kow -||-1-||-''-||-data-||-dziś-||-1-||-''");
    item.FillFilterItems();
    EXPECT_EQ(item.FilterToStr(), QStringLiteral("nazwa-||-Kow-||-1-||-''-||-data-||-dziś-||-1-||-''"));
}

// The combo starts with "(Wszystkie)", then the own and common filters by id. Filter 13 of user 2
// is left out, while the hidden-column filter is listed. With no default the list is unfiltered
// and shows 3 rows. Kowalscy matches rows 1 and 3, and Duże (ilosc > 10) matches rows 2 and 3.
TEST_F(SavedFiltersTest, TheComboOffersOwnAndCommonFiltersAndGivesTheChosenOnesCondition) {
    List& list = SavedFilterList();
    EXPECT_EQ(Entries(*combo), (QStringList{"(Wszystkie)", "Kowalscy", "Duże", "Ukryta"}));
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_TRUE(list.Janus->bFiltersLoaded);
    EXPECT_EQ(list.Janus->MakeWhere(), QString());
    EXPECT_EQ(list.Grid->RowCount(), 3);
    Pick(list, QStringLiteral("Kowalscy"));
    EXPECT_EQ(list.Janus->CJanusFilter->Id, 10);
    EXPECT_EQ(list.Janus->MakeWhere(), QStringLiteral("nazwa like '*Kow*'"));
    EXPECT_EQ(list.Grid->RowCount(), 2); // the choice refreshed the list
    Pick(list, QStringLiteral("(Wszystkie)"));
    EXPECT_EQ(list.Janus->CJanusFilter->Id, 0);
    EXPECT_EQ(list.Grid->RowCount(), 3);
    // Switching to the filter row copies the chosen filter into it.
    Pick(list, QStringLiteral("Duże"));
    // Switching to the filter row copies the chosen filter's texts into its boxes, so ilosc shows
    // ">10".
    list.Janus->FilterCommand(false);
    ASSERT_EQ(list.Janus->FilterMode(), 1);
    EXPECT_EQ(list.Janus->colFilterControls.Item(QStringLiteral("ilosc"))->txtFilter()->text(), QStringLiteral(">10"));
    EXPECT_TRUE(ui->Messages.isEmpty());
}

TEST_F(SavedFiltersTest, TheDefaultAppliesOnlyWhileNothingIsChosenAndAReopenedWindowKeepsItsFilters) {
    // Filter 11 is user 1's default, so the list opens with it chosen and 2 rows.
    Default(11, "1");
    {
        List& list = SavedFilterList();
        EXPECT_EQ(combo->currentText(), QStringLiteral("Duże"));
        EXPECT_EQ(list.Grid->RowCount(), 2);
        Pick(list, QStringLiteral("Kowalscy"));
        // A reload keeps an explicit choice. The default returns only when "(Wszystkie)" is
        // chosen.
        list.Janus->CJanusFilter->FillComboBox(true); // a reload keeps the chosen filter
        EXPECT_EQ(combo->currentText(), QStringLiteral("Kowalscy"));
        Pick(list, QStringLiteral("(Wszystkie)"));
        list.Janus->CJanusFilter->FillComboBox(true); // with nothing chosen the default comes back
        EXPECT_EQ(combo->currentText(), QStringLiteral("Duże"));
        Pick(list, QStringLiteral("Kowalscy"));
        // Unloading the form and dropping the fixture's lists closes the window before it is
        // opened again.
        list.Janus->Form_Unload();
        lists_.clear();
    }
    // The filter is deleted from the store, yet the reopened window still lists it. It also
    // restores the Kowalscy choice, because modJanus::JanusFilters keeps one copy across the
    // reopen.
    Execute(QStringLiteral("DELETE * FROM JANUS_FILTRY WHERE janus_filtr_id = 11"));
    List& again = SavedFilterList();
    EXPECT_EQ(modJanus::JanusFilters.Count(), 1);
    EXPECT_EQ(Entries(*combo), (QStringList{"(Wszystkie)", "Kowalscy", "Duże", "Ukryta"})); // the kept copy
    EXPECT_EQ(combo->currentText(), QStringLiteral("Kowalscy"));
    EXPECT_EQ(again.Janus->MakeWhere(), QStringLiteral("nazwa like '*Kow*'"));
    EXPECT_EQ(again.Grid->RowCount(), 2);
}

// Without a toolbar the list is in filter mode from the start, so choosing a filter writes its
// texts into the row's boxes.
TEST_F(SavedFiltersTest, InFilterModeAChoiceFillsTheFilterRowOrIsRefusedForAHiddenColumn) {
    List& list = SavedFilterList(false);
    ASSERT_EQ(list.Janus->FilterMode(), 1);
    auto box = [&](const char* key) { return list.Janus->colFilterControls.Item(QString::fromLatin1(key))->txtFilter(); };
    Pick(list, QStringLiteral("Kowalscy"));
    EXPECT_EQ(box("nazwa")->text(), QStringLiteral("Kow"));
    EXPECT_EQ(list.Grid->RowCount(), 2);
    // Ukryta is refused with an exclamation box. The combo goes back to index 0 and the boxes are
    // emptied. The earlier Id 10 and the 2 rows stay, because no refresh happens.
    Pick(list, QStringLiteral("Ukryta"));
    ASSERT_EQ(ui->Messages.size(), 1);
    EXPECT_EQ(ui->Messages[0].Text, QStringLiteral("W zastosowanym filtrze występuje warunek na niewidocznej w liście "
                                                   "kolumnie ukryta. Filtr nie może być ustawiony."));
    EXPECT_EQ(ui->Messages[0].Icon(), forms::vbExclamation);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(box("nazwa")->text(), QString());
    EXPECT_EQ(list.Janus->CJanusFilter->Id, 10); // kept, and the list was not refreshed
    EXPECT_EQ(list.Grid->RowCount(), 2);
    Pick(list, QStringLiteral("Duże"));
    EXPECT_EQ(box("ilosc")->text(), QStringLiteral(">10"));
    // "(Wszystkie)" empties the boxes and the list shows all 3 rows again.
    Pick(list, QStringLiteral("(Wszystkie)"));
    EXPECT_EQ(box("ilosc")->text(), QString());
    EXPECT_EQ(list.Grid->RowCount(), 3);
}

namespace {

// Runs body while the saved-filter dialog of the list is open.
void WithDialog(ScriptedUiSeam& ui, CJanus& janus, const std::function<void(dlgJanusFilters&)>& body) {
    // The handler runs body while the dialog is shown and returns the dialog's result. ShowDlg
    // therefore ends with whatever the body's button clicks set.
    dlgJanusFilters dialog;
    ui.DialogHandlers.push_back([&](QDialog& shown) {
        body(static_cast<dlgJanusFilters&>(shown));
        return shown.result();
    });
    dialog.ShowDlg(&janus);
}

void SetValue(dlgJanusFilters& dialog, const char* key, const char* value) {
    // This edits the wartosc field of the inner list row keyed by the column. That edit is what
    // the dialog's buttons read as the criterion.
    dialog.ColumnsJanus()->Rows.Item(QString::fromLatin1(key))->Fields.Item("wartosc")->Value = QString::fromUtf8(value);
}

} // namespace

// Filter 15 is not visible and is left out of the dialog. The system filter is labelled
// "(systemowy)" with two spaces before "(wspólny)", and the default Duże is preselected at index
// 1.
TEST_F(SavedFiltersTest, TheDialogListsTheFiltersAndShowsTheChosenOnesValues) {
    Filter(14, "Null", "Systemowy", "nazwa-||-No-||-1-||-''", 1, 1);
    Filter(15, "1", "Niewidoczny", "nazwa-||-No-||-1-||-''", 0);
    Default(11, "1");
    List& list = SavedFilterList();
    ASSERT_EQ(combo->currentText(), QStringLiteral("Duże"));
    WithDialog(*ui, *list.Janus, [&](dlgJanusFilters& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Zarządzanie filtrami i wybór aktywnego filtru"));
        EXPECT_EQ(Entries(*dialog.cbFiltry()), (QStringList{"Kowalscy", "Duże (wspólny) (domyślny)", "Ukryta",
                                                      "Systemowy (systemowy)  (wspólny)"}));
        EXPECT_EQ(dialog.cbFiltry()->currentIndex(), 1);
        // Rows: the visible columns of the design layout.
        CJanus& rows = *dialog.ColumnsJanus();
        // Only the three visible columns get rows. Row 2 is ilosc, showing Duże's ">10".
        ASSERT_EQ(rows.Rows.Count(), 3);
        EXPECT_EQ(rows.Rows.Item(2)->Fields.Item("column")->Value.toString(), QStringLiteral("ilosc"));
        EXPECT_EQ(rows.Rows.Item(2)->Fields.Item("wartosc")->Value.toString(), QStringLiteral(">10"));
        EXPECT_EQ(dialog.jgColumns()->ItemCount(), 3);
        // A criterion on a column the design layout hides has no row: reported, the values set before stay.
        dialog.cbFiltry()->setCurrentIndex(2);
        dialog.cbFiltry_Click();
        ASSERT_EQ(ui->Messages.size(), 1);
        EXPECT_TRUE(ui->Messages[0].Text.startsWith(QString::fromUtf8(ModuleError) +
                                                    QStringLiteral("dlgJanusFilters.cbFiltry_Change")));
        ui->Messages.clear();
        // The system filter can be neither saved nor deleted.
        dialog.cbFiltry()->setCurrentIndex(3);
        dialog.cbFiltry_Click();
        dialog.cmdSave_Click();
        dialog.cmdDelete_Click();
        EXPECT_EQ(ui->Texts(), (QStringList{"Zmiana widoku systemowego nie jest możliwa.\r\nAby zapamiętać to "
                                            "ustawienie użyj opcji 'Zapisz jako'",
                                            "Usunięcie widoku systemowego nie jest możliwe."}));
        // "Zastosuj" in mode 0 applies the edited values of the chosen filter, in memory only.
        SetValue(dialog, "nazwa", "Kowalska");
        // OK in mode 0 applies the edited text and chooses the system filter in the list's combo.
        // The condition and the single matching row show that. The store still holds filter 14's
        // original value.
        dialog.OKButton_Click();
    });
    EXPECT_EQ(combo->currentText(), QStringLiteral("Systemowy"));
    EXPECT_EQ(list.Janus->MakeWhere(), QStringLiteral("nazwa like '*Kowalska*'"));
    EXPECT_EQ(list.Grid->RowCount(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT wartoscMEMO FROM JANUS_FILTRY WHERE janus_filtr_id = 14")).toString(),
              QStringLiteral("nazwa-||-No-||-1-||-''"));
}

// The dialog opens with nothing chosen. Saving Kowalscy with its only text cleared is refused
// because no condition is left.
TEST_F(SavedFiltersTest, SavingNeedsAConditionAndKeepsApostrophesAndOverwritesByNameWhateverTheCase) {
    List& list = SavedFilterList();
    WithDialog(*ui, *list.Janus, [&](dlgJanusFilters& dialog) {
        EXPECT_EQ(dialog.cbFiltry()->currentIndex(), -1);
        dialog.cbFiltry()->setCurrentIndex(0);
        dialog.cbFiltry_Click();
        SetValue(dialog, "nazwa", "");
        dialog.cmdSave_Click();
        EXPECT_EQ(ui->Texts(), QStringList{"Nie można zapisać filtra, gdyż nie podano żadnego warunku filtrowania!"});
        ui->Messages.clear();

        // The leading blanks are trimmed in the stored value, and the apostrophe is kept. The
        // first name offered contains parentheses, so it is refused and the prompt repeats, as the
        // messages show.
        SetValue(dialog, "nazwa", "  O'Br");
        SetValue(dialog, "data", "dziś");
        ui->InputAnswers.push_back(QStringLiteral("Filtr (nowy)"));
        ui->InputAnswers.push_back(QStringLiteral("Pan O'Brien"));
        dialog.cmdSaveAs_Click();
        EXPECT_EQ(ui->Texts(), (QStringList{Prompt, "Nazwa nie może zawierać znaków '(' i ')'. Użyj innej nazwy!",
                                            Prompt}));
        EXPECT_EQ(ui->Messages[0].Title, QStringLiteral("zapisywanie widoku listy"));
        EXPECT_EQ(dialog.cbFiltry()->currentText(), QStringLiteral("Pan O'Brien"));
        EXPECT_EQ(Scalar(QStringLiteral("SELECT wartoscMEMO FROM JANUS_FILTRY WHERE filtr_nazwa = 'Pan O''Brien' "
                                        "AND user_id = 1 AND widoczny = 1 AND systemowy = 0"))
                      .toString(),
                  QStringLiteral("nazwa-||-O'Br-||-1-||-''-||-data-||-dziś-||-1-||-''"));
        // The list's own combo reads the store again, so the new filter is its last entry.
        EXPECT_EQ(Entries(*combo).last(), QStringLiteral("Pan O'Brien")); // the store was read again
        ui->Messages.clear();

        SetValue(dialog, "data", "");
        // The name differs only in case, so the overwrite question appears. Yes replaces the value
        // in place: one row remains and it has no data criterion.
        ui->InputAnswers.push_back(QStringLiteral("pan o'BRIEN"));
        ui->MsgBoxAnswers.push_back(forms::vbYes);
        dialog.cmdSaveAs_Click();
        EXPECT_EQ(ui->Texts(), (QStringList{Prompt, "filtr o tej nazwie już istnieje, czy chcesz go nadpisać?"}));
        EXPECT_EQ(ui->Messages[1].Icon(), forms::vbQuestion);
        ui->Messages.clear();

        // "Zapisz" in place over a common filter makes it the user's own.
        dialog.cbFiltry()->setCurrentIndex(dialog.cbFiltry()->findText(QStringLiteral("Duże (wspólny)")));
        dialog.cbFiltry_Click();
        dialog.cmdSave_Click();
        EXPECT_EQ(ui->Texts(), QStringList{"filtr zapisany"});
    });
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM JANUS_FILTRY WHERE filtr_nazwa = 'Pan O''Brien'")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT wartoscMEMO FROM JANUS_FILTRY WHERE filtr_nazwa = 'Pan O''Brien'")).toString(),
              QStringLiteral("nazwa-||-O'Br-||-1-||-''"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT user_id FROM JANUS_FILTRY WHERE janus_filtr_id = 11")).toInt(), 1);
}

TEST_F(SavedFiltersTest, DeletingACommonFilterThatIsAnotherUsersDefaultIsRefused) {
    // Filter 11 is user 2's default, so user 1 may not delete it. The refusal is a plain OK-only
    // box.
    Default(11, "2");
    List& list = SavedFilterList();
    WithDialog(*ui, *list.Janus, [&](dlgJanusFilters& dialog) {
        dialog.cbFiltry()->setCurrentIndex(dialog.cbFiltry()->findText(QStringLiteral("Duże (wspólny)")));
        dialog.cbFiltry_Click();
        dialog.cmdDelete_Click();
        ASSERT_EQ(ui->Messages.size(), 1);
        EXPECT_EQ(ui->Messages[0].Text, QStringLiteral("Nie można usunąć tego widoku wspólnego, ponieważ jest on "
                                                       "domyślny dla innego użytkownika."));
        EXPECT_EQ(ui->Messages[0].Style, forms::vbOKOnly);
        ui->Messages.clear();
        // An own filter goes with its default rows after the question.
        Default(10, "Null");
        dialog.cbFiltry()->setCurrentIndex(0);
        dialog.cbFiltry_Click();
        ui->MsgBoxAnswers.push_back(forms::vbYes);
        dialog.cmdDelete_Click();
        EXPECT_EQ(ui->Texts(), QStringList{"Czy na pewno chcesz usunąć wybrany filtr?"});
        EXPECT_EQ(Entries(*dialog.cbFiltry()), (QStringList{"Duże (wspólny)", "Ukryta"}));
    });
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM JANUS_FILTRY WHERE janus_filtr_id IN (10, 11)")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM JANUS_FILTRY_DOMYSLNE WHERE janus_filtr_id = 10")).toInt(), 0);
    // The list's combo was reloaded too, and Kowalscy is gone from it.
    EXPECT_EQ(Entries(*combo), (QStringList{"(Wszystkie)", "Duże", "Ukryta"}));
}

TEST_F(SavedFiltersTest, SettingTheDefaultReplacesOwnAndCommonDefaultsOrKeepsTheOldOneWhenItFails) {
    // The common default belongs to filter 11. Making Kowalscy the default also drops that common
    // default, as the labels show, and clears the dialog's choice.
    Default(11, "Null");
    List& list = SavedFilterList();
    WithDialog(*ui, *list.Janus, [&](dlgJanusFilters& dialog) {
        dialog.cbFiltry()->setCurrentIndex(0);
        dialog.cbFiltry_Click();
        dialog.cmdDefault_Click();
        EXPECT_EQ(Entries(*dialog.cbFiltry()), (QStringList{"Kowalscy (domyślny)", "Duże (wspólny)", "Ukryta"}));
        EXPECT_EQ(dialog.cbFiltry()->currentIndex(), -1);
        // The next insert fails: the old default stays and the failure is reported.
        char* error = nullptr;
        // The trigger aborts every insert into the default table, so the second cmdDefault_Click
        // fails. The single default row checked after the dialog closes shows that the earlier
        // default is kept.
        sqlite3_exec(Database->Handle(),
                     "CREATE TRIGGER sf_fail BEFORE INSERT ON JANUS_FILTRY_DOMYSLNE BEGIN SELECT RAISE(ABORT, 'brak'); END",
                     nullptr, nullptr, &error);
        sqlite3_free(error);
        dialog.cbFiltry()->setCurrentIndex(1);
        dialog.cbFiltry_Click();
        dialog.cmdDefault_Click();
        ASSERT_EQ(ui->Messages.size(), 1) << ui->Texts().join(u'|').toStdString();
        EXPECT_TRUE(ui->Messages[0].Text.startsWith(QString::fromUtf8(ModuleError) +
                                                    QStringLiteral("dlgJanusFilters.cmdDefault_Click")));
    });
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM JANUS_FILTRY_DOMYSLNE WHERE janus_nazwa = 'frmTest.jgTest'"))
                  .toInt(),
              1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT janus_filtr_id FROM JANUS_FILTRY_DOMYSLNE WHERE janus_nazwa = "
                                    "'frmTest.jgTest' AND user_id = 1"))
                  .toInt(),
              10);
}

TEST_F(SavedFiltersTest, ApplyingInFilterModeWritesTheRowAndModeZeroNeedsAChoice) {
    List& list = SavedFilterList();
    // The list's menu entry "Dostosuj filtr..." opens the dialog.
    ui->DialogHandlers.push_back([&](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("dlgJanusFilters"));
        auto& filters = static_cast<dlgJanusFilters&>(dialog);
        filters.OKButton_Click();
        EXPECT_EQ(ui->Texts(), QStringList{"Jeśli nie jesteś w trybie filtrowania, musisz wybrać jakiś filtr, aby móc "
                                           "go zastosować !"});
        EXPECT_EQ(filters.result(), 0);
        filters.CancelButton_Click();
        return filters.result();
    });
    list.Janus->mnuFilters_Click();
    // The empty handler queue shows that the dialog was shown exactly once.
    EXPECT_TRUE(ui->DialogHandlers.empty());
    list.Janus->FilterCommand(false);
    ASSERT_EQ(list.Janus->FilterMode(), 1);
    list.Janus->colFilterControls.Item(QStringLiteral("nazwa"))->SetValue(QStringLiteral("Now"));
    WithDialog(*ui, *list.Janus, [&](dlgJanusFilters& dialog) {
        EXPECT_EQ(dialog.cbFiltry()->currentIndex(), -1);
        // In filter mode the dialog's rows show the texts of the filter row, and no saved filter
        // is chosen.
        EXPECT_EQ(dialog.ColumnsJanus()->Rows.Item("nazwa")->Fields.Item("wartosc")->Value.toString(),
                  QStringLiteral("Now")); // the filter row's texts
        SetValue(dialog, "nazwa", "");
        SetValue(dialog, "ilosc", ">10");
        // OK writes the edited texts back into the filter row: nazwa is emptied and ilosc becomes
        // ">10". That leaves 2 rows.
        dialog.OKButton_Click();
    });
    EXPECT_EQ(list.Janus->colFilterControls.Item(QStringLiteral("ilosc"))->Value().toString(), QStringLiteral(">10"));
    EXPECT_EQ(list.Grid->RowCount(), 2);
}

TEST_F(SavedFiltersTest, TheDialogIsNeverNarrowerThanItsDesign) {
    dlgJanusFilters dialog;
    dialog.show();
    // A request for 200 pixels is raised back to the design's minimum width of 7300 twips. A wider
    // size is kept as asked.
    dialog.resize(200, 300);
    EXPECT_GE(forms::PixelsToTwips(dialog.width()), 7300);
    dialog.resize(700, 500);
    EXPECT_EQ(dialog.width(), 700);
    const QRect ok = dialog.findChild<QWidget*>(QStringLiteral("OKButton"))->geometry();
    const QRect cancel = dialog.findChild<QWidget*>(QStringLiteral("CancelButton"))->geometry();
    // At 700 by 500 pixels, OK sits above Cancel and Cancel stays inside the dialog's height.
    EXPECT_LT(ok.bottom(), cancel.top());
    EXPECT_LE(cancel.bottom(), 500);
}
