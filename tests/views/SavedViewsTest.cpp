/*
 * Tests the saved-views part of the dlgJanusColumns dialog against an SQLite store. It checks how
 * the view list is built from JANUS_WIDOKI rows and JANUS_WIDOKI_DOMYSLNE default rows. It also
 * checks how the Save, Save As, Save As Common, Default and Delete buttons change those rows and
 * the grid's entry in MainModule::colDefaultLayouts. Each test seeds rows, scripts the answers to
 * input and message boxes in the order the prompts are expected, opens the dialog with Columns and
 * drives it by choosing entries and clicking buttons. It then checks the listed entries, the
 * preview, the recorded messages and the tables.
 */
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEXLayout.h"
#include "support/RawSqlite.h"
#include "views/ViewsFixture.h"

namespace {

// The design entry as listed when no own or common default applies. It equals DesignPlain + "
// (domyślny)", which is how the tests at 189 and 371 choose it.
const QString Design = QStringLiteral("* podstawowy * (systemowy)  (domyślny)");
// The same label without the default suffix, keeping its trailing space; it is listed this way
// whenever a saved view is the default, as in the second list case.
const QString DesignPlain = QStringLiteral("* podstawowy * (systemowy) ");
// The entry for the grid's present, unsaved layout; in these tests it is selected when the dialog
// opens, and it can be neither default, deleted nor used as a Save As name.
const QString Current = QStringLiteral("* bieżący *");

// Adds a way to seed the default-layout cache, so tests can tell whether the dialog replaced the
// entry or left it alone.
class SavedViews : public ViewsTest {
protected:
    // The grid's entry of the default-layout cache, as a grid manager left it earlier in the run.
    void CacheDefault(const QString& layout) {
        // Removing first means the Add below leaves exactly the given layout under Key, whatever
        // an earlier test stored there.
        if (MainModule::colDefaultLayouts.Contains(Key))
            MainModule::colDefaultLayouts.Remove(Key);
        MainModule::colDefaultLayouts.Add(layout, Key);
    }
};

} // namespace

// Table-driven check of the listed entries; every case must also leave the current entry selected
// and the preview equal to the grid's own layout, with no message in any case.
TEST_F(SavedViews, TheListOfViews) {
    struct Case {
        const char* name;
        std::function<void()> rows;
        QStringList entries;
    };
    // Every seeded view stores a layout with NIP hidden; since the preview must still equal the
    // grid's layout, building the list alone applies no stored layout.
    const QString layout = LayoutWith("NIP", false);
    const std::vector<Case> cases = {
        {"no views", [] {}, {Design, Current}},
        {"own, common, system and default views with their suffixes in order",
         [this, layout] {
             // Suffix rules traced from the expected entries: an own view is bare "Mój", and a
             // common view gains " (wspólny)".
             AddView(1, QStringLiteral("Mój"), layout);
             const int common = AddView(QVariant(), QStringLiteral("Wspólny"), layout);
             // An own system view gains " (systemowy) " with a trailing space, while a common
             // system view has both suffixes separated by two spaces.
             AddView(1, QStringLiteral("Systemowy"), layout, 1, 1);
             AddView(QVariant(), QStringLiteral("Wszystko"), layout, 1, 1);
             AddView(1, QStringLiteral("O'Neil"), layout);
             // A common default puts " (domyślny)" on "Wspólny (wspólny)" and takes it off the
             // design entry, which is why the expected list starts with DesignPlain.
             AddDefault(common, QVariant());
         },
         {DesignPlain, Current, QStringLiteral("Mój"), QStringLiteral("Wspólny (wspólny) (domyślny)"),
          QStringLiteral("Systemowy (systemowy) "), QStringLiteral("Wszystko (systemowy)  (wspólny)"),
          QStringLiteral("O'Neil")}},
        {"another owner's and hidden views are not listed",
         [this, layout] {
             // Owned by user 2 rather than user 1, so it is left out.
             AddView(2, QStringLiteral("Obcy"), layout);
             // A fourth argument of 0 is the case this test calls hidden.
             AddView(1, QStringLiteral("Ukryty"), layout, 0);
             // Belongs to a list name other than frmTest.jgKlienci, the grid the saved rows at 128
             // are written for.
             AddView(1, QStringLiteral("Inna lista"), layout, 1, 0, QStringLiteral("frmTest.jgInna"));
         },
         {Design, Current}},
        {"a default naming a hidden view leaves the design entry default",
         [this, layout] { AddDefault(AddView(1, QStringLiteral("Ukryty"), layout, 0), 1); },
         {Design, Current}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty views table so rows from the previous case don't appear
        // in its list.
        Execute(QStringLiteral("DELETE * FROM JANUS_WIDOKI"));
        c.rows();
        // The assertions run inside the callback, while the dialog is open.
        Columns([&](dlgJanusColumns& d) {
            EXPECT_EQ(Entries(d), c.entries);
            EXPECT_EQ(Views(d).currentText(), Current);
            EXPECT_EQ(d.PreviewLayout(), Grid().LayoutString());
        });
    }
    EXPECT_TRUE(ui->Messages.isEmpty());
}

// "Żółty" and "żółty" differ only in letter case; both still get listed, but the dialog ends up
// with no entry selected and reports one error.
TEST_F(SavedViews, TwoNamesEqualButForCaseStopTheList) {
    AddView(1, QStringLiteral("Żółty"), Grid().LayoutString());
    AddView(QVariant(), QStringLiteral("żółty"), Grid().LayoutString());
    Columns([&](dlgJanusColumns& d) {
        EXPECT_EQ(Entries(d), (QStringList{DesignPlain, Current, QStringLiteral("Żółty"), QStringLiteral("żółty")}));
        // -1 rather than the current entry shows that filling the list was cut short before the
        // usual selection.
        EXPECT_EQ(Views(d).currentIndex(), -1);
    });
    ASSERT_EQ(ui->Messages.size(), 1);
    // The error text names the loading routine, which is how the test tells it apart from other
    // failures.
    EXPECT_TRUE(ui->Messages[0].Text.contains(QStringLiteral("dlgJanusColumns.WczytajWidoki")));
}

// The stored text is not a GridEX layout; choosing it must not fail, and the preview falls back to
// a layout with "nazwa" visible even though the grid hides it.
TEST_F(SavedViews, AnUnreadableStoredLayoutCountsAsNone) {
    const int id = AddView(1, QStringLiteral("Stary"), QStringLiteral("<layout of another control>"));
    Grid().Columns().Item(QStringLiteral("nazwa")).SetVisible(false);
    Columns([&](dlgJanusColumns& d) {
        Choose(d, QStringLiteral("Stary"));
        EXPECT_TRUE(Preview(d).Columns().Item(QStringLiteral("nazwa")).Visible());
        // Saving then replaces the unreadable text with one that GridEXLayout can read back,
        // checked at 91.
        Click(d, "cmdSave");
    });
    EXPECT_EQ(ui->Texts(), QStringList{QStringLiteral("Widok zapisany")});
    const QString stored = Scalar(QStringLiteral("SELECT wartoscMEMO FROM JANUS_WIDOKI WHERE janus_widok_id = %1").arg(id)).toString();
    EXPECT_TRUE(gridex::GridEXLayout().Read(stored));
}

// Five scripted answers cover the prompts raised by the three clicks; nothing may reach the table.
TEST_F(SavedViews, SaveAsRefusesAndEndsWithoutSaving) {
    ui->InputAnswers = {QStringLiteral("   "), std::nullopt, QStringLiteral(" a(b "), QStringLiteral("* bieżący *'"),
                        std::nullopt};
    Columns([&](dlgJanusColumns& d) {
        Click(d, "cmdSaveAs");
        Click(d, "cmdSaveAs");
        Click(d, "cmdSaveAsCommon");
    });
    EXPECT_EQ(Count(QStringLiteral("JANUS_WIDOKI")), 0);
    // A blank answer re-asks with "widok" as the default, and a refused answer re-asks with the
    // trimmed refused text, e.g. " a(b " comes back as "a(b".
    EXPECT_EQ(ui->InputDefaults, (QStringList{QStringLiteral("widok"), QStringLiteral("widok"), QStringLiteral("widok"),
                                              QStringLiteral("a(b"), QStringLiteral("* bieżący *'")}));
    const QString chars = QStringLiteral("Nazwa nie może zawierać znaków \"(\" i \")\" oraz apostrofu. Użyj innej nazwy!");
    QList<ScriptedUiSeam::Message> warnings;
    // Only messages with a non-negative Style are counted as warnings; the first recorded message,
    // checked at 116, is the name prompt with its title.
    for (const auto& m : ui->Messages)
        if (m.Style >= 0)
            warnings << m;
    ASSERT_EQ(warnings.size(), 3);
    EXPECT_EQ(warnings[0].Text, chars);
    EXPECT_EQ(warnings[1].Text, QStringLiteral("Nazwa '* bieżący *' jest zastrzeżona. Użyj innej nazwy!"));
    EXPECT_EQ(warnings[2].Text, chars);
    for (const auto& w : warnings)
        EXPECT_EQ(w.Icon(), forms::vbExclamation);
    EXPECT_EQ(ui->Messages[0].Text, QStringLiteral("Podaj nazwę widoku"));
    EXPECT_EQ(ui->Messages[0].Title, QStringLiteral("Zapisywanie widoku listy"));
}

// The typed name is trimmed before it is saved and shown: "  Bez NIP  " becomes "Bez NIP".
TEST_F(SavedViews, SaveAsWritesANewOwnViewAndSelectsIt) {
    ui->InputAnswers = {QStringLiteral("  Bez NIP  ")};
    Columns([&](dlgJanusColumns& d) {
        Preview(d).Columns().Item(QStringLiteral("NIP")).SetVisible(false);
        Click(d, "cmdSaveAs");
        EXPECT_EQ(Views(d).currentText(), QStringLiteral("Bez NIP"));
        EXPECT_FALSE(Preview(d).Columns().Item(QStringLiteral("NIP")).Visible());
    });
    // The new row is user 1's own, visible, non-system view for frmTest.jgKlienci.
    EXPECT_EQ(Count(QStringLiteral("JANUS_WIDOKI WHERE user_id = 1 AND widok_nazwa = 'Bez NIP' AND janus_nazwa = "
                                   "'frmTest.jgKlienci' AND widoczny = 1 AND systemowy = 0")),
              1);
    // The stored layout is the preview's, with NIP hidden, not the grid's.
    EXPECT_FALSE(Shows(Scalar(QStringLiteral("SELECT wartoscMEMO FROM JANUS_WIDOKI")).toString(), "NIP"));
}

// Typing an existing name in other letter case counts as the same view and asks before
// overwriting.
TEST_F(SavedViews, SaveAsOverAListedNameInOtherLettersAsksAndUpdatesThatRow) {
    const int id = AddView(1, QStringLiteral("Żółty"), Grid().LayoutString());
    ui->InputAnswers = {QStringLiteral("żółty"), QStringLiteral("żółty")};
    ui->MsgBoxAnswers = {forms::vbNo, forms::vbYes};
    Columns([&](dlgJanusColumns& d) {
        Preview(d).Columns().Item(QStringLiteral("nazwa")).SetVisible(false);
        Click(d, "cmdSaveAs");
        // After the first answer, No, the stored layout still shows "nazwa", so nothing was
        // written.
        EXPECT_TRUE(Shows(Scalar(QStringLiteral("SELECT wartoscMEMO FROM JANUS_WIDOKI")).toString(), "nazwa"));
        Click(d, "cmdSaveAs");
    });
    const QString question = QStringLiteral("Widok o tej nazwie już istnieje, czy chcesz go nadpisać?");
    EXPECT_EQ(ui->Texts().count(question), 2);
    EXPECT_EQ(Count(QStringLiteral("JANUS_WIDOKI")), 1);
    // After Yes the same row is updated: the id is unchanged and the name keeps its original
    // letters.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT janus_widok_id FROM JANUS_WIDOKI")).toInt(), id);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT widok_nazwa FROM JANUS_WIDOKI")).toString(), QStringLiteral("Żółty"));
    EXPECT_FALSE(Shows(Scalar(QStringLiteral("SELECT wartoscMEMO FROM JANUS_WIDOKI")).toString(), "nazwa"));
}

// Another owner's "Obcy" also matches "OBCY" regardless of case; the save stops with a critical
// error and adds no row.
TEST_F(SavedViews, SaveAsRefusesAnotherOwnersName) {
    AddView(2, QStringLiteral("Obcy"), Grid().LayoutString());
    ui->InputAnswers = {QStringLiteral("OBCY")};
    Columns([&](dlgJanusColumns& d) { Click(d, "cmdSaveAs"); });
    ASSERT_EQ(ui->Messages.size(), 2);
    EXPECT_EQ(ui->Messages[1].Text, QStringLiteral("Inny użytkownik ma widok o podanej nazwie. Musisz podać inną nazwę.\r\n"
                                                   "Uruchom zapis jeszcze raz."));
    EXPECT_EQ(ui->Messages[1].Icon(), forms::vbCritical);
    EXPECT_EQ(Count(QStringLiteral("JANUS_WIDOKI")), 1);
}

// Save As over a common view makes it user 1's own, Save As Common over an own view makes it
// common, and plain Save on a common view keeps it common.
TEST_F(SavedViews, SavingOverAViewSetsItsKind) {
    AddView(QVariant(), QStringLiteral("Wspólny"), Grid().LayoutString());
    AddView(1, QStringLiteral("Mój"), Grid().LayoutString());
    AddView(QVariant(), QStringLiteral("Zostaje"), Grid().LayoutString());
    ui->InputAnswers = {QStringLiteral("Wspólny"), QStringLiteral("Mój")};
    ui->MsgBoxAnswers = {forms::vbYes, forms::vbYes};
    Columns([&](dlgJanusColumns& d) {
        Click(d, "cmdSaveAs");
        EXPECT_EQ(Views(d).currentText(), QStringLiteral("Wspólny"));
        // "Mój" is now listed as "Mój (wspólny)", so the bare typed name selects nothing.
        Click(d, "cmdSaveAsCommon");
        // A common view no longer shows by its bare name: the current entry stays.
        EXPECT_EQ(Views(d).currentText(), Current);
        Choose(d, QStringLiteral("Zostaje (wspólny)"));
        Click(d, "cmdSave");
    });
    EXPECT_EQ(Scalar(QStringLiteral("SELECT user_id FROM JANUS_WIDOKI WHERE widok_nazwa = 'Wspólny'")).toInt(), 1);
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT user_id FROM JANUS_WIDOKI WHERE widok_nazwa = 'Mój'")).isNull());
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT user_id FROM JANUS_WIDOKI WHERE widok_nazwa = 'Zostaje'")).isNull());
    // Only plain Save reports "Widok zapisany"; the two overwrites by Save As do not.
    EXPECT_EQ(ui->Texts().count(QStringLiteral("Widok zapisany")), 1);
}

// Plain Save on the current entry, the design entry or a common system entry turns into a name
// prompt; each prompt here is cancelled.
TEST_F(SavedViews, SaveOnTheCurrentOrASystemEntryAsksForAName) {
    AddView(QVariant(), QStringLiteral("Systemowy"), Grid().LayoutString(), 1, 1);
    ui->InputAnswers = {std::nullopt, std::nullopt, std::nullopt};
    Columns([&](dlgJanusColumns& d) {
        Click(d, "cmdSave");
        Choose(d, DesignPlain + QStringLiteral(" (domyślny)"));
        Click(d, "cmdSave");
        Choose(d, QStringLiteral("Systemowy (systemowy)  (wspólny)"));
        Click(d, "cmdSave");
    });
    EXPECT_EQ(ui->Texts(), QStringList(3, QStringLiteral("Podaj nazwę widoku")));
}

// Save As refuses apostrophes, but an existing name containing one still saves in place and can be
// made default.
TEST_F(SavedViews, ANameWithAnApostropheWorks) {
    const int id = AddView(1, QStringLiteral("O'Neil"), Grid().LayoutString());
    Columns([&](dlgJanusColumns& d) {
        Choose(d, QStringLiteral("O'Neil"));
        Preview(d).Columns().Item(QStringLiteral("NIP")).SetVisible(false);
        Click(d, "cmdSave");
        Click(d, "cmdDefault");
        EXPECT_EQ(Views(d).currentText(), QStringLiteral("O'Neil (domyślny)"));
    });
    EXPECT_EQ(Count(QStringLiteral("JANUS_WIDOKI")), 1);
    EXPECT_FALSE(Shows(Scalar(QStringLiteral("SELECT wartoscMEMO FROM JANUS_WIDOKI")).toString(), "NIP"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT janus_widok_id FROM JANUS_WIDOKI_DOMYSLNE")).toInt(), id);
}

// User 1 starts with both a common and an own default; user 2 has its own default row, which must
// survive.
TEST_F(SavedViews, MakingAViewDefaultLeavesOneOwnDefaultRow) {
    const QString layout = LayoutWith("NIP", false);
    const int common = AddView(QVariant(), QStringLiteral("Wspólny"), Grid().LayoutString());
    const int own = AddView(1, QStringLiteral("Mój"), Grid().LayoutString());
    const int chosen = AddView(1, QStringLiteral("Wybrany"), layout);
    const int others = AddView(2, QStringLiteral("Obcy"), layout);
    AddDefault(common, QVariant());
    AddDefault(own, 1);
    AddDefault(others, 2);
    Columns([&](dlgJanusColumns& d) {
        Choose(d, QStringLiteral("Wybrany"));
        Click(d, "cmdDefault");
        EXPECT_EQ(Views(d).currentText(), QStringLiteral("Wybrany (domyślny)"));
        // Making a view default also shows its layout in the preview.
        EXPECT_FALSE(Preview(d).Columns().Item(QStringLiteral("NIP")).Visible());
    });
    // The common and own rows are replaced by a single row for user 1 naming the chosen view.
    EXPECT_EQ(Count(QStringLiteral("JANUS_WIDOKI_DOMYSLNE WHERE user_id = 1 OR user_id IS NULL")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT janus_widok_id FROM JANUS_WIDOKI_DOMYSLNE WHERE user_id = 1")).toInt(), chosen);
    EXPECT_EQ(Count(QStringLiteral("JANUS_WIDOKI_DOMYSLNE WHERE user_id = 2")), 1);
    // The cache takes the chosen view's stored layout.
    EXPECT_EQ(MainModule::colDefaultLayouts.Item(Key), layout);
}

// Choosing the design entry as default deletes both default rows and resets the cache to what
// GetDefaultLayout returns.
TEST_F(SavedViews, TheDesignEntryAsDefaultRemovesOwnAndCommonDefaults) {
    AddDefault(AddView(QVariant(), QStringLiteral("Wspólny"), Grid().LayoutString()), QVariant());
    AddDefault(AddView(1, QStringLiteral("Mój"), LayoutWith("NIP", false)), 1);
    CacheDefault(QStringLiteral("old"));
    Columns([&](dlgJanusColumns& d) {
        Choose(d, DesignPlain);
        Click(d, "cmdDefault");
        EXPECT_EQ(Views(d).currentText(), Design);
    });
    EXPECT_EQ(Count(QStringLiteral("JANUS_WIDOKI_DOMYSLNE")), 0);
    EXPECT_EQ(MainModule::colDefaultLayouts.Item(Key), L->Janus->GetDefaultLayout());
}

// Nothing is chosen, so Default acts on the current entry and is refused; the default row and the
// cache are untouched.
TEST_F(SavedViews, TheCurrentEntryCannotBeDefault) {
    const int own = AddView(1, QStringLiteral("Mój"), Grid().LayoutString());
    AddDefault(own, 1);
    CacheDefault(QStringLiteral("old"));
    Columns([&](dlgJanusColumns& d) { Click(d, "cmdDefault"); });
    ASSERT_EQ(ui->Messages.size(), 1);
    EXPECT_EQ(ui->Messages[0].Text, QStringLiteral("Widok '* bieżący *' nie może być widokiem domyślnym.\r\n"
                                                   "Aby zapamiętać to ustawienie jako domyślne najpierw użyj funkcji "
                                                   "'Zapisz jako'"));
    EXPECT_EQ(ui->Messages[0].Icon(), forms::vbCritical);
    EXPECT_EQ(Count(QStringLiteral("JANUS_WIDOKI_DOMYSLNE")), 1);
    EXPECT_EQ(MainModule::colDefaultLayouts.Item(Key), QStringLiteral("old"));
}

TEST_F(SavedViews, AFailedInsertKeepsTheOldDefault) {
    const int own = AddView(1, QStringLiteral("Mój"), Grid().LayoutString());
    AddView(1, QStringLiteral("Nowy"), Grid().LayoutString());
    AddDefault(own, 1);
    // The trigger makes inserting the new default row fail after the old row was already to be
    // replaced.
    ASSERT_EQ(sqlite3_exec(Database->Handle(),
                           "CREATE TEMP TRIGGER refuse BEFORE INSERT ON JANUS_WIDOKI_DOMYSLNE "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    Columns([&](dlgJanusColumns& d) {
        Choose(d, QStringLiteral("Nowy"));
        Click(d, "cmdDefault");
        // No default suffix appears on the failed choice.
        EXPECT_EQ(Views(d).currentText(), QStringLiteral("Nowy"));
    });
    ASSERT_EQ(ui->Messages.size(), 1);
    EXPECT_TRUE(ui->Messages[0].Text.contains(QStringLiteral("dlgJanusColumns.cmdDefault_Click")));
    EXPECT_EQ(Count(QStringLiteral("JANUS_WIDOKI_DOMYSLNE")), 1);
    // The old default row surviving shows that its removal was undone with the failed insert.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT janus_widok_id FROM JANUS_WIDOKI_DOMYSLNE")).toInt(), own);
}

// A commit the database refuses (here a deferred check of the test's own) is withdrawn: the old
// default stays and no transaction is left open on the program's connection.
TEST_F(SavedViews, AFailedCommitKeepsTheOldDefaultAndLeavesNoTransactionOpen) {
    const int own = AddView(1, QStringLiteral("Mój"), Grid().LayoutString());
    AddView(1, QStringLiteral("Nowy"), Grid().LayoutString());
    AddDefault(own, 1);
    // The trigger adds a row whose reference matches no view; being deferred, the check fails only
    // at commit, after the insert itself succeeded.
    ASSERT_EQ(sqlite3_exec(Database->Handle(),
                           "CREATE TABLE test_checks (ref INTEGER REFERENCES JANUS_WIDOKI (janus_widok_id) "
                           "DEFERRABLE INITIALLY DEFERRED);"
                           "CREATE TEMP TRIGGER refuse AFTER INSERT ON JANUS_WIDOKI_DOMYSLNE "
                           "BEGIN INSERT INTO test_checks VALUES (-1); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    Columns([&](dlgJanusColumns& d) {
        Choose(d, QStringLiteral("Nowy"));
        Click(d, "cmdDefault");
    });
    ASSERT_EQ(ui->Messages.size(), 1);
    EXPECT_TRUE(ui->Messages[0].Text.contains(QStringLiteral("dlgJanusColumns.cmdDefault_Click")));
    // A level of 0 means the failed commit was rolled back, not left open.
    EXPECT_EQ(Workspace->TransactionLevel(), 0);
    EXPECT_EQ(Count(QStringLiteral("JANUS_WIDOKI_DOMYSLNE")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT janus_widok_id FROM JANUS_WIDOKI_DOMYSLNE")).toInt(), own);
}

// The first answer, No, keeps the view; the second, Yes, deletes it together with its default row.
TEST_F(SavedViews, DeletingTheDefaultViewMakesTheDesignEntryDefault) {
    const int own = AddView(1, QStringLiteral("Mój"), LayoutWith("NIP", false));
    AddDefault(own, 1);
    CacheDefault(LayoutWith("NIP", false));
    ui->MsgBoxAnswers = {forms::vbNo, forms::vbYes};
    Columns([&](dlgJanusColumns& d) {
        Choose(d, QStringLiteral("Mój (domyślny)"));
        Click(d, "cmdDelete");
        EXPECT_EQ(Count(QStringLiteral("JANUS_WIDOKI")), 1);
        Click(d, "cmdDelete");
        // With no saved view left, the design entry regains its suffix and is selected.
        EXPECT_EQ(Entries(d), (QStringList{Design, Current}));
        EXPECT_EQ(Views(d).currentText(), Design);
    });
    EXPECT_EQ(ui->Texts(), QStringList(2, QStringLiteral("Czy na pewno chcesz usunąć wybrany widok?")));
    EXPECT_EQ(Count(QStringLiteral("JANUS_WIDOKI")), 0);
    EXPECT_EQ(Count(QStringLiteral("JANUS_WIDOKI_DOMYSLNE")), 0);
    // The cache goes back to the layout GetDefaultLayout returns.
    EXPECT_EQ(MainModule::colDefaultLayouts.Item(Key), L->Janus->GetDefaultLayout());
}

// The view is default only for user 2, so user 1 cannot delete it; the system view and the current
// entry share one refusal text.
TEST_F(SavedViews, DeletingRefusals) {
    const int common = AddView(QVariant(), QStringLiteral("Wspólny"), Grid().LayoutString());
    AddDefault(common, 2);
    AddView(1, QStringLiteral("Systemowy"), Grid().LayoutString(), 1, 1);
    Columns([&](dlgJanusColumns& d) {
        Click(d, "cmdDelete");
        Choose(d, QStringLiteral("Systemowy (systemowy) "));
        Click(d, "cmdDelete");
        Choose(d, QStringLiteral("Wspólny (wspólny)"));
        Click(d, "cmdDelete");
    });
    const QString refusal = QStringLiteral("Usunięcie widoku systemowego lub '* bieżącego *' nie jest możliwe.");
    EXPECT_EQ(ui->Texts(), (QStringList{refusal, refusal,
                                        QStringLiteral("Nie można usunąć tego widoku wspólnego, ponieważ jest on "
                                                       "domyślny dla innego użytkownika.")}));
    // Both seeded views remain.
    EXPECT_EQ(Count(QStringLiteral("JANUS_WIDOKI")), 2);
}

// With only a common default row, deleting a common view just warns that it affects every user;
// Yes removes the view and its default.
TEST_F(SavedViews, ACommonViewWithOnlyACommonDefaultIsDeletedAfterTheQuestion) {
    AddDefault(AddView(QVariant(), QStringLiteral("Wspólny"), Grid().LayoutString()), QVariant());
    ui->MsgBoxAnswers = {forms::vbYes};
    Columns([&](dlgJanusColumns& d) {
        Choose(d, QStringLiteral("Wspólny (wspólny) (domyślny)"));
        Click(d, "cmdDelete");
    });
    EXPECT_EQ(ui->Texts(), QStringList{QStringLiteral("Usuwasz widok wspólny dla wszystkich użytkowników!\r\n"
                                                      "Czy na pewno chcesz go usunąć?")});
    EXPECT_EQ(Count(QStringLiteral("JANUS_WIDOKI")), 0);
    EXPECT_EQ(Count(QStringLiteral("JANUS_WIDOKI_DOMYSLNE")), 0);
}

// Re-saving the default view must refresh the cached layout, or the grid would keep the older one.
TEST_F(SavedViews, SavingTheDefaultViewAgainReplacesTheCachedDefault) {
    AddDefault(AddView(1, QStringLiteral("Mój"), Grid().LayoutString()), 1);
    CacheDefault(Grid().LayoutString());
    Columns([&](dlgJanusColumns& d) {
        Choose(d, QStringLiteral("Mój (domyślny)"));
        Preview(d).Columns().Item(QStringLiteral("nazwa")).SetVisible(false);
        Click(d, "cmdSave");
        EXPECT_EQ(Views(d).currentText(), QStringLiteral("Mój (domyślny)"));
    });
    EXPECT_FALSE(Shows(MainModule::colDefaultLayouts.Item(Key), "nazwa"));
}

// The table is emptied only after the dialog opened, yet choosing entries still applies their
// layouts, so the dialog works from what it read when it opened.
TEST_F(SavedViews, ChoosingAnEntryReadsNothingFromTheStore) {
    AddView(1, QStringLiteral("Bez NIP"), LayoutWith("NIP", false));
    Columns([&](dlgJanusColumns& d) {
        Execute(QStringLiteral("DELETE * FROM JANUS_WIDOKI"));
        Choose(d, QStringLiteral("Bez NIP"));
        EXPECT_FALSE(Preview(d).Columns().Item(QStringLiteral("NIP")).Visible());
        Choose(d, DesignPlain + QStringLiteral(" (domyślny)"));
        EXPECT_TRUE(Preview(d).Columns().Item(QStringLiteral("NIP")).Visible());
    });
    EXPECT_TRUE(ui->Messages.isEmpty());
}
