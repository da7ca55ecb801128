// The dictionary dialog as the editor of the dictionaries listed in SLOWNIKI.

#include "DictionaryFixture.h"

#include "filters/CJanusFilterControl.h"

#include <QComboBox>

namespace {

// Tests of dlgSlownik used to edit the SLOWNIKI dictionaries, on top of DictionaryTest's log-on,
// Show and Choose helpers.
class Administration : public DictionaryTest {
protected:
    // A dictionary of its own over the clients: id, numer, NIP, nazwa.
    void AddClientDictionary(const QString& hidden, const QString& locked) {
        // hidden and locked are spliced in as raw SQL text, so passing "Null" writes SQL NULL. The
        // query returns four columns, which the hidden and locked counts are measured against.
        Execute(QStringLiteral("INSERT INTO SLOWNIKI (name, query, sortkey, hidden_count, enabled_count) VALUES "
                               "('Klienci testowi', 'SELECT klient_id, numer, NIP, nazwa FROM KLIENCI ORDER BY numer', "
                               "9, %1, %2)")
                    .arg(hidden, locked));
    }

    // Column keys whose visibility equals visible, in grid order; columns are numbered from 1.
    static QStringList Keys(dlgSlownik& dialog, bool visible) {
        QStringList keys;
        for (int c = 1; c <= dialog.jgSlowniki->Columns().Count(); ++c)
            if (dialog.jgSlowniki->Columns().Item(c).Visible() == visible)
                keys << dialog.jgSlowniki->Columns().Item(c).Key();
        return keys;
    }

    // Filter box n is looked up by object name, "txtjgSlownikiFilter" followed by n.
    static QLineEdit* FilterBox(dlgSlownik& dialog, int n) {
        return dialog.findChild<QLineEdit*>(QStringLiteral("txtjgSlownikiFilter") + QString::number(n));
    }
};

TEST_F(Administration, ChoosingADictionaryListsItsRowsWithoutTheAutoNumberKey) {
    // With rights {2, 3} delete is enabled, while {2} alone leaves it disabled (see the edit-right
    // test).
    LogOn({2, 3});
    dlgSlownik dialog;
    Show(dialog, [&] {
        EXPECT_TRUE(dialog.dbLista->isVisible());
        EXPECT_FALSE(dialog.cmdSelect->isVisible());
        // Until a dictionary is chosen, the toolbar is disabled and the grid has no columns.
        EXPECT_FALSE(dialog.tlbSlowniki->isEnabled());
        EXPECT_EQ(dialog.jgSlowniki->Columns().Count(), 0);
        // The dictionaries in the order of sortkey, then name.
        QStringList names;
        for (int i = 0; i < dialog.dbLista->count(); ++i)
            names << dialog.dbLista->itemText(i);
        EXPECT_EQ(names.mid(0, 2), (QStringList{QStringLiteral("Stanowiska"), QStringLiteral("Uwagi przedmiotu")}));

        Choose(dialog, QStringLiteral("Uwagi przedmiotu"));
        EXPECT_TRUE(dialog.tlbSlowniki->isEnabled());
        EXPECT_EQ(dialog.JanusSlowniki->RecordSource().toString(), QStringLiteral("SELECT * FROM TYPOWE_UWAGI"));
        EXPECT_EQ(dialog.jgSlowniki->ItemCount(), Scalar(QStringLiteral("SELECT COUNT(*) FROM TYPOWE_UWAGI")).toInt());
        EXPECT_EQ(Keys(dialog, true), QStringList{QStringLiteral("nazwa")});
        // The auto-number key typ_uwagi_id is loaded but stays hidden.
        EXPECT_EQ(Keys(dialog, false), QStringList{QStringLiteral("typ_uwagi_id")});
        EXPECT_TRUE(Button(dialog, "new")->isEnabled());
        EXPECT_TRUE(Button(dialog, "del")->isEnabled());
        dialog.cmdCancel->click();
    });
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(Administration, HiddenAndLockedLeadingColumns) {
    LogOn({2});
    // hidden 2 and locked 3 hide klient_id and numer. klient_id, numer and NIP all become
    // non-editable, and only nazwa stays editable.
    AddClientDictionary(QStringLiteral("2"), QStringLiteral("3"));
    dlgSlownik dialog;
    Show(dialog, [&] {
        Choose(dialog, QStringLiteral("Klienci testowi"));
        EXPECT_EQ(Keys(dialog, false), (QStringList{QStringLiteral("klient_id"), QStringLiteral("numer")}));
        gridex::GridEX& grid = *dialog.jgSlowniki;
        for (const char* key : {"klient_id", "numer", "NIP"})
            EXPECT_EQ(grid.Columns().Item(QString::fromLatin1(key)).EditType(), gridex::jgexEditNone) << key;
        EXPECT_NE(grid.Columns().Item(QStringLiteral("nazwa")).EditType(), gridex::jgexEditNone);

        dialog.JanusSlowniki->Command(QStringLiteral("edit"));
        ASSERT_EQ(dialog.JanusSlowniki->Mode(), 1);
        // The lock holds in edit mode as well: the NIP cell of the current row refuses editing.
        EXPECT_FALSE(grid.CellEditable(grid.Row(), grid.Columns().Item(QStringLiteral("NIP")).Index()));
        EXPECT_TRUE(grid.CellEditable(grid.Row(), grid.Columns().Item(QStringLiteral("nazwa")).Index()));
        dialog.JanusSlowniki->Command(QStringLiteral("cancel"));
        dialog.cmdCancel->click();
    });
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(Administration, MoreHiddenColumnsThanTheListHasStopsTheSetUpWithTheMessage) {
    LogOn({2});
    // Hidden 9 exceeds the four listed columns. No column is left visible, and setup stops with
    // one OK-only message.
    AddClientDictionary(QStringLiteral("9"), QStringLiteral("Null"));
    dlgSlownik dialog;
    Show(dialog, [&] {
        Choose(dialog, QStringLiteral("Klienci testowi"));
        EXPECT_TRUE(Keys(dialog, true).isEmpty());
        dialog.cmdCancel->click();
    });
    ASSERT_FALSE(ui->Messages.isEmpty());
    EXPECT_EQ(ui->Messages.first().Style, forms::vbOKOnly);
}

TEST_F(Administration, ACriterionOfOneDictionaryIsGoneAfterSwitching) {
    LogOn({2});
    dlgSlownik dialog;
    Show(dialog, [&] {
        Choose(dialog, QStringLiteral("Uwagi przedmiotu"));
        dialog.JanusSlowniki->Command(QStringLiteral("filter"));
        // While the filter is open, FilterMode is 1 and the dictionary list is disabled.
        ASSERT_EQ(dialog.JanusSlowniki->FilterMode(), 1);
        EXPECT_FALSE(dialog.dbLista->isEnabled());
        FilterBox(dialog, 0)->setText(QStringLiteral("felgi"));
        // cmdDefault_Click applies the typed criterion; "felgi" leaves one row.
        dialog.JanusSlowniki->cmdDefault_Click();
        EXPECT_EQ(dialog.jgSlowniki->ItemCount(), 1);
        // The filter command toggles: a second call leaves filter mode and re-enables the list.
        dialog.JanusSlowniki->Command(QStringLiteral("filter"));
        EXPECT_TRUE(dialog.dbLista->isEnabled());

        Choose(dialog, QStringLiteral("Stanowiska"));
        dialog.JanusSlowniki->Command(QStringLiteral("filter"));
        // After switching, no WHERE is built and every criterion box is blank, so the whole table
        // is listed.
        EXPECT_EQ(dialog.JanusSlowniki->MakeWhere(), QString());
        for (const auto& criterion : dialog.JanusSlowniki->colFilterControls)
            EXPECT_TRUE(criterion->txtFilter()->text().isEmpty());
        EXPECT_EQ(dialog.jgSlowniki->ItemCount(), Scalar(QStringLiteral("SELECT COUNT(*) FROM SLOW_STANOWISKA")).toInt());
        // Back to the first: its criterion is not carried over either.
        dialog.JanusSlowniki->Command(QStringLiteral("filter"));
        Choose(dialog, QStringLiteral("Uwagi przedmiotu"));
        EXPECT_EQ(dialog.jgSlowniki->ItemCount(), Scalar(QStringLiteral("SELECT COUNT(*) FROM TYPOWE_UWAGI")).toInt());
        dialog.cmdCancel->click();
    });
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(Administration, WithTheEditRightAndWithoutTheDeleteRightARowCanBeAddedNotDeleted) {
    LogOn({2});
    const int before = Scalar(QStringLiteral("SELECT COUNT(*) FROM TYPOWE_UWAGI")).toInt();
    dlgSlownik dialog;
    Show(dialog, [&] {
        Choose(dialog, QStringLiteral("Uwagi przedmiotu"));
        EXPECT_TRUE(Button(dialog, "new")->isEnabled());
        EXPECT_FALSE(Button(dialog, "del")->isEnabled());
        // Without the delete right the del command removes nothing.
        dialog.JanusSlowniki->Command(QStringLiteral("del"));
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TYPOWE_UWAGI")).toInt(), before);

        dialog.JanusSlowniki->Command(QStringLiteral("new"));
        ASSERT_EQ(dialog.JanusSlowniki->Mode(), 2);
        EXPECT_FALSE(dialog.dbLista->isEnabled());
        gridex::GridEX& grid = *dialog.jgSlowniki;
        // A new row is typed on the grid's NewRowLine; CellEdited must accept the nazwa value
        // before ok saves it.
        grid.SetRow(gridex::NewRowLine);
        ASSERT_TRUE(grid.CellEdited(grid.Row(), grid.Columns().Item(QStringLiteral("nazwa")).Index(),
                                    QStringLiteral("opona pęknięta")));
        Button(dialog, "ok")->trigger();
        // Saving returns to mode 0 and re-enables the list; the dialog stays open.
        EXPECT_EQ(dialog.JanusSlowniki->Mode(), 0);
        EXPECT_TRUE(dialog.dbLista->isEnabled());
        EXPECT_TRUE(dialog.isVisible());
        dialog.cmdCancel->click();
    });
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TYPOWE_UWAGI WHERE nazwa = 'opona pęknięta'")).toInt(), 1);
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(Administration, AnEditedRowKeepsTheCurrentRow) {
    LogOn({2, 3});
    dlgSlownik dialog;
    Show(dialog, [&] {
        Choose(dialog, QStringLiteral("Uwagi przedmiotu"));
        gridex::GridEX& grid = *dialog.jgSlowniki;
        ASSERT_GE(grid.RowCount(), 3);
        grid.SetRow(2);
        dialog.JanusSlowniki->Command(QStringLiteral("edit"));
        ASSERT_EQ(dialog.JanusSlowniki->Mode(), 1);
        EXPECT_FALSE(dialog.dbLista->isEnabled());
        // During an edit the current row cannot move: SetRow(3) leaves row 2. After cancel the
        // same call moves.
        grid.SetRow(3);
        EXPECT_EQ(grid.Row(), 2);
        dialog.JanusSlowniki->Command(QStringLiteral("cancel"));
        EXPECT_TRUE(dialog.dbLista->isEnabled());
        grid.SetRow(3);
        EXPECT_EQ(grid.Row(), 3);
        dialog.cmdCancel->click();
    });
}

TEST_F(Administration, EscClosesOnlyWithoutADictionaryAndEnterOnARowCloses) {
    LogOn({2});
    {
        dlgSlownik dialog;
        Show(dialog, [&] {
            Choose(dialog, QStringLiteral("Uwagi przedmiotu"));
            // With a dictionary chosen, Esc does not close the dialog; Return on a grid row does.
            QTest::keyClick(dialog.cmdCancel, Qt::Key_Escape);
            EXPECT_TRUE(dialog.isVisible());
            QTest::keyClick(GridView(dialog), Qt::Key_Return);
            EXPECT_FALSE(dialog.isVisible());
        });
    }
    dlgSlownik dialog;
    Show(dialog, [&] {
        QTest::keyClick(dialog.dbLista, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
    });
    // Closing by Esc with no dictionary chosen leaves BoundText as "-1".
    EXPECT_EQ(dialog.JanusSlowniki->BoundText, QStringLiteral("-1"));
}

} // namespace
