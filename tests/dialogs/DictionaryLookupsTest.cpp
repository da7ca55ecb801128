// The lookup columns of a dictionary: drop-down grids of another table's rows, from SLOWNIKI_RELACJE.

#include "DictionaryFixture.h"

#include "platform/gridex/GridEXModel.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>

namespace {

// Adds a colour table of three rows, two cars (Fiat red, Opel green) and twenty body types, then
// three dictionaries: "Auta" with a colour lookup and a body lookup, "Auta bez nadwozia" with only
// the colour lookup, and "Kolory" with none.
class Lookups : public DictionaryTest {
protected:
    void SetUp() override {
        DictionaryTest::SetUp();
        // The tables and rows must exist before the dictionaries and lookups that query them are
        // added.
        for (const char* sql : {
                 "CREATE TABLE KOLORY (kolor_id COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, nazwa TEXT(20))",
                 "INSERT INTO KOLORY (nazwa) VALUES ('czerwony')",
                 "INSERT INTO KOLORY (nazwa) VALUES ('zielony')",
                 "INSERT INTO KOLORY (nazwa) VALUES ('niebieski')",
                 "CREATE TABLE AUTA (auto_id COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, marka TEXT(20), kolor_id LONG,"
                 " kolor_opis TEXT(20), nadwozie TEXT(20))",
                 "INSERT INTO AUTA (marka, kolor_id, kolor_opis, nadwozie) VALUES ('Fiat', 1, 'czerwony', 'sedan')",
                 "INSERT INTO AUTA (marka, kolor_id, kolor_opis, nadwozie) VALUES ('Opel', 2, 'zielony', 'kombi')",
                 "CREATE TABLE NADWOZIA (nadwozie TEXT(20))",
             })
            Execute(QString::fromUtf8(sql));
        // The number is padded to two digits, 'typ 01' to 'typ 20', so text order and number order
        // agree.
        for (int i = 1; i <= 20; ++i)
            Execute(QStringLiteral("INSERT INTO NADWOZIA (nadwozie) VALUES ('typ %1')").arg(i, 2, 10, QLatin1Char('0')));
        const int autos = AddDictionary("Auta", "SELECT auto_id, marka, kolor_id, kolor_opis, nadwozie FROM AUTA");
        // The colour lookup binds kolor_id but shows nazwa, and names kolor_opis as its column;
        // the body lookup binds and shows nadwozie itself.
        AddLookup(autos, "SELECT kolor_id, nazwa FROM KOLORY", "kolor_id", "nazwa", "kolor_id", "kolor_opis");
        AddLookup(autos, "SELECT nadwozie FROM NADWOZIA", "nadwozie", "nadwozie", "nadwozie", "nadwozie");
        const int fewer = AddDictionary("Auta bez nadwozia", "SELECT auto_id, marka, kolor_id, kolor_opis FROM AUTA");
        AddLookup(fewer, "SELECT kolor_id, nazwa FROM KOLORY", "kolor_id", "nazwa", "kolor_id", "kolor_opis");
        AddDictionary("Kolory", "KOLORY");
        LogOn({2, 3});
    }

    int AddDictionary(const char* name, const char* query) {
        // The name and query are spliced between quotes, so neither may hold a single quote.
        Execute(QStringLiteral("INSERT INTO SLOWNIKI (name, query, sortkey) VALUES ('%1', '%2', 30)")
                    .arg(QString::fromUtf8(name), QString::fromUtf8(query)));
        // The new dictionary's id is read back as the highest slownik_id.
        return Scalar(QStringLiteral("SELECT MAX(slownik_id) FROM SLOWNIKI")).toInt();
    }

    void AddLookup(int dictionary, const char* sql, const char* bound, const char* rowField, const char* dataField,
                   const char* column) {
        Execute(QStringLiteral("INSERT INTO SLOWNIKI_RELACJE (slownik_id, sql, BoundColumn, RowField, DataField, Column_) "
                               "VALUES (%1, '%2', '%3', '%4', '%5', '%6')")
                    .arg(QString::number(dictionary), QString::fromUtf8(sql), QString::fromUtf8(bound),
                         QString::fromUtf8(rowField), QString::fromUtf8(dataField), QString::fromUtf8(column)));
    }

    static gridex::GridEXColumn& Column(dlgSlownik& dialog, const char* key) {
        return dialog.jgSlowniki->Columns().Item(QString::fromLatin1(key));
    }

    // Types text into the cell's drop-down editor of the current row and leaves the cell.
    static QComboBox* OpenEditor(dlgSlownik& dialog, const char* key) {
        gridex::GridEX& grid = *dialog.jgSlowniki;
        // Column indexes and grid rows count from 1 and the model from 0: row 1 of a column with
        // index 3 is model cell (0, 2).
        const int index = Column(dialog, key).Index();
        grid.Table().edit(grid.Model().index(grid.Row() - 1, index - 1));
        // The first combo under the viewport is taken, which is why Type deletes a closed editor
        // before the next edit.
        return grid.Table().viewport()->findChild<QComboBox*>();
    }

    static void Type(dlgSlownik& dialog, const char* key, const QString& text) {
        QComboBox* combo = OpenEditor(dialog, key);
        ASSERT_NE(combo, nullptr);
        combo->setEditText(text);
        // Return commits the typed text; text outside the list is where the lookup may refuse it.
        QTest::keyClick(combo, Qt::Key_Return);
        QApplication::processEvents();
        // The closed editor goes now, so that the next edit finds its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static int Twips(int px) { return forms::PixelsToTwips(px); }
};

TEST_F(Lookups, AnIdLookupShowsNamesStoresIdsAndRefusesOtherText) {
    dlgSlownik dialog;
    Show(dialog, [&] {
        Choose(dialog, QStringLiteral("Auta"));
        // Two rows in SLOWNIKI_RELACJE for "Auta" give two lookup columns.
        ASSERT_EQ(dialog.LookupColumns().Count(), 2);
        gridex::GridEXColumn& id = Column(dialog, "kolor_id");
        EXPECT_EQ(id.EditType(), gridex::jgexEditDropDown);
        EXPECT_EQ(id.Caption(), QStringLiteral("kolor_opis"));
        // The id column takes the caption and width of the text column it shows for, and that text
        // column is hidden.
        EXPECT_EQ(id.Width(), Column(dialog, "kolor_opis").Width());
        EXPECT_TRUE(id.Visible());
        EXPECT_FALSE(Column(dialog, "kolor_opis").Visible());
        ASSERT_EQ(id.DropDown(), dialog.jgColumn.at(0).data());
        // Row 2 is the Opel, whose kolor_id 2 is shown as its colour name.
        EXPECT_EQ(id.CellText(2), QStringLiteral("zielony"));
        gridex::GridEX& drop = *dialog.jgColumn.at(0);
        EXPECT_FALSE(drop.Columns().Item(QStringLiteral("kolor_id")).Visible());
        EXPECT_TRUE(drop.Columns().Item(QStringLiteral("nazwa")).Visible());
        EXPECT_EQ(drop.BoundColumn(), QStringLiteral("kolor_id"));
        EXPECT_EQ(drop.ReplaceColumn(), QStringLiteral("nazwa"));
        EXPECT_EQ(drop.DatabaseName(), Path);
        const auto& lookup = dialog.LookupColumns().Item(QStringLiteral("kolor_id"));
        EXPECT_EQ(lookup->key2, QStringLiteral("kolor_opis"));
        // idx 0 points at the first drop-down grid in jgColumn.
        EXPECT_EQ(lookup->idx, 0);

        dialog.jgSlowniki->SetRow(1);
        dialog.JanusSlowniki->Command(QStringLiteral("edit"));
        ASSERT_EQ(dialog.JanusSlowniki->Mode(), 1);
        // A colour not in KOLORY is refused, so the Fiat keeps kolor_id 1.
        Type(dialog, "kolor_id", QStringLiteral("różowy"));
        EXPECT_EQ(dialog.jgSlowniki->Value(id.Index()).toInt(), 1);
        Type(dialog, "kolor_id", QStringLiteral("niebieski"));
        // A listed name stores its id: 'niebieski' is the third colour, 3.
        EXPECT_EQ(dialog.jgSlowniki->Value(id.Index()).toInt(), 3);
        Button(dialog, "ok")->trigger();
        EXPECT_EQ(dialog.JanusSlowniki->Mode(), 0);
        // Rebuilt after the refresh of the confirmed edit.
        EXPECT_EQ(dialog.LookupColumns().Count(), 2);
        EXPECT_EQ(Column(dialog, "kolor_id").EditType(), gridex::jgexEditDropDown);
        dialog.cmdCancel->click();
    });
    // The confirmed edit reached the database after the dialog closed.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT kolor_id FROM AUTA WHERE marka = 'Fiat'")).toInt(), 3);
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(QLatin1Char('|')).toStdString();
}

// A lookup bound to the same field it shows hides no column, and text typed outside its list is
// stored as typed.
TEST_F(Lookups, AFreeTextLookupHidesNothingAndKeepsTypedText) {
    dlgSlownik dialog;
    Show(dialog, [&] {
        Choose(dialog, QStringLiteral("Auta"));
        gridex::GridEXColumn& body = Column(dialog, "nadwozie");
        EXPECT_TRUE(body.Visible());
        EXPECT_EQ(body.Caption(), QStringLiteral("nadwozie"));
        // Item 1 is the drop-down's only column, nadwozie, shown since it is also the bound one.
        EXPECT_TRUE(dialog.jgColumn.at(1)->Columns().Item(1).Visible());
        dialog.jgSlowniki->SetRow(2);
        dialog.JanusSlowniki->Command(QStringLiteral("edit"));
        Type(dialog, "nadwozie", QStringLiteral("cabrio"));
        Button(dialog, "ok")->trigger();
        dialog.cmdCancel->click();
    });
    EXPECT_EQ(Scalar(QStringLiteral("SELECT nadwozie FROM AUTA WHERE marka = 'Opel'")).toString(), QStringLiteral("cabrio"));
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(Lookups, HeightsAndWidthsOfTheDropDowns) {
    dlgSlownik dialog;
    Show(dialog, [&] {
        Choose(dialog, QStringLiteral("Auta"));
        gridex::GridEX& colors = *dialog.jgColumn.at(0);
        gridex::GridEX& bodies = *dialog.jgColumn.at(1);
        // Three colours give three rows; twenty body types are held to eight rows, each height
        // adding 35 twips.
        EXPECT_EQ(colors.height(), forms::TwipsToPixels(3 * Twips(colors.RowHeight()) + 35));
        EXPECT_EQ(bodies.height(), forms::TwipsToPixels(8 * Twips(bodies.RowHeight()) + 35));

        // ColPosition counts from 1 and header sections from 0.
        const int position = Column(dialog, "kolor_id").ColPosition() - 1;
        dialog.jgSlowniki->Table().horizontalHeader()->resizeSection(position, 333);
        // Before a list is dropped, the drop-down takes the width of its column's section.
        EXPECT_EQ(colors.width(), 333);
        Q_EMIT dialog.jgSlowniki->DropList(Column(dialog, "kolor_id").Index());
        // Dropping the list resizes it to the shown column's width plus 300 twips.
        EXPECT_EQ(colors.width(), forms::TwipsToPixels(Twips(colors.Columns().Item(QStringLiteral("nazwa")).Width()) + 300));

        // Wider than a 16-bit sum of twips could hold: no overflow.
        colors.Columns().Item(QStringLiteral("nazwa")).SetWidth(2400);
        Q_EMIT dialog.jgSlowniki->DropList(Column(dialog, "kolor_id").Index());
        EXPECT_EQ(colors.width(), 2400 + forms::TwipsToPixels(300));
        // Set back to a narrow width, so the drop-down ends up below the 500 px section checked
        // next.
        colors.Columns().Item(QStringLiteral("nazwa")).SetWidth(100);

        // The opened list takes the drop-down's width.
        dialog.jgSlowniki->SetRow(1);
        dialog.JanusSlowniki->Command(QStringLiteral("edit"));
        dialog.jgSlowniki->Table().horizontalHeader()->resizeSection(position, 500);
        QComboBox* combo = OpenEditor(dialog, "kolor_id");
        ASSERT_NE(combo, nullptr);
        combo->showPopup();
        // The popup is as wide as the drop-down, not as the 500 px cell it opens from.
        EXPECT_EQ(combo->view()->minimumWidth(), colors.width());
        EXPECT_LT(colors.width(), 500);
        combo->hidePopup();
        dialog.JanusSlowniki->Command(QStringLiteral("cancel"));
        dialog.cmdCancel->click();
    });
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(QLatin1Char('|')).toStdString();
}

// Moving to a dictionary with fewer lookups keeps the same drop-down grids, untouched; with no
// lookups, DropList leaves their width alone and NotInList leaves the refusal flag as the caller
// set it.
TEST_F(Lookups, FewerLookupsReuseTheFirstDropDownsAndNoneMakeTheEventsDoNothing) {
    dlgSlownik dialog;
    Show(dialog, [&] {
        Choose(dialog, QStringLiteral("Auta"));
        ASSERT_EQ(dialog.jgColumn.size(), 2);
        gridex::GridEX* first = dialog.jgColumn.at(0);
        gridex::GridEX* second = dialog.jgColumn.at(1);
        const int secondHeight = second->height();

        Choose(dialog, QStringLiteral("Auta bez nadwozia"));
        EXPECT_EQ(dialog.LookupColumns().Count(), 1);
        EXPECT_EQ(dialog.jgColumn.size(), 2);
        EXPECT_EQ(dialog.jgColumn.at(0).data(), first);
        EXPECT_EQ(dialog.jgColumn.at(1).data(), second);
        EXPECT_EQ(second->height(), secondHeight);
        EXPECT_EQ(Column(dialog, "kolor_id").DropDown(), first);

        Choose(dialog, QStringLiteral("Kolory"));
        EXPECT_EQ(dialog.LookupColumns().Count(), 0);
        const int width = first->width();
        const int nazwa = Column(dialog, "nazwa").Index();
        // A section width that DropList would otherwise copy, to show that nothing changes.
        dialog.jgSlowniki->Table().horizontalHeader()->resizeSection(Column(dialog, "nazwa").ColPosition() - 1, 250);
        Q_EMIT dialog.jgSlowniki->DropList(nazwa);
        bool refuse = true;
        Q_EMIT dialog.jgSlowniki->NotInList(nazwa, QStringLiteral("xyz"), refuse);
        EXPECT_TRUE(refuse);
        EXPECT_EQ(first->width(), width);
        dialog.cmdCancel->click();
    });
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(QLatin1Char('|')).toStdString();
}

// A lookup query on a missing table ends the lookup setup with one OK-only message naming the
// table, while the colour lookup built before it stays a drop-down.
TEST_F(Lookups, AnSqlThatCannotBeOpenedEndsTheSetUpAndKeepsTheLookupsBuiltBefore) {
    const int id = AddDictionary("Auta z błędem", "SELECT auto_id, marka, kolor_id, kolor_opis, nadwozie FROM AUTA");
    AddLookup(id, "SELECT kolor_id, nazwa FROM KOLORY", "kolor_id", "nazwa", "kolor_id", "kolor_opis");
    AddLookup(id, "SELECT * FROM BRAK_TABELI", "nadwozie", "nadwozie", "nadwozie", "nadwozie");
    dlgSlownik dialog;
    Show(dialog, [&] {
        Choose(dialog, QStringLiteral("Auta z błędem"));
        EXPECT_EQ(dialog.LookupColumns().Count(), 1);
        EXPECT_EQ(Column(dialog, "kolor_id").EditType(), gridex::jgexEditDropDown);
        dialog.cmdCancel->click();
    });
    ASSERT_EQ(ui->Messages.size(), 1);
    EXPECT_EQ(ui->Messages.first().Style, forms::vbOKOnly);
    EXPECT_TRUE(ui->Messages.first().Text.contains(QStringLiteral("BRAK_TABELI"))) << ui->Messages.first().Text.toStdString();
}

// The toolbar's refresh rebuilds the lookups with no message: both stay, on the same drop-down,
// with kolor_opis still hidden.
TEST_F(Lookups, ARefreshKeepsTheLookupsWithoutAMessage) {
    dlgSlownik dialog;
    Show(dialog, [&] {
        Choose(dialog, QStringLiteral("Auta"));
        Button(dialog, "refresh")->trigger();
        EXPECT_EQ(dialog.LookupColumns().Count(), 2);
        EXPECT_EQ(Column(dialog, "kolor_id").DropDown(), dialog.jgColumn.at(0).data());
        EXPECT_FALSE(Column(dialog, "kolor_opis").Visible());
        dialog.cmdCancel->click();
    });
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(QLatin1Char('|')).toStdString();
}

} // namespace
