#include "filters/CJanusFilterControl.h"
#include "grid/CJanus.h"
#include "views/ViewsFixture.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <functional>

namespace {

// The clients in a list with its filter row shown (frmTest.jgFiltr: klient_id hidden, NIP, nazwa,
// adres_miasto), criteria typed in the NIP and nazwa boxes and applied, then the columns and views
// dialog opened by the list's command and closed.
class ColumnsDialogFilterRow : public ViewsTest {
protected:
    const QString FiltrKey = QStringLiteral("frmTest.jgFiltr");
    const std::string Both = "Piotr Wiśniewski|Tomasz Zieliński";
    const std::string NipOnly = "Piotr Wiśniewski|Katarzyna Wójcik|Tomasz Zieliński";

    void SetUp() override {
        ViewsTest::SetUp();
        MainModule::DefMatchingType = 1; // contains, as the program sets it at start-up
    }

    static void AddColumns(gridex::GridEX& grid, const QStringList& keys) {
        for (const QString& key : keys)
            grid.Columns().Add(key, gridex::jgexText, gridex::jgexEditTextBox, key).SetDataField(key);
    }

    List& FilterList() {
        List& list = NewList(QStringLiteral("jgFiltr"));
        AddColumns(*list.Grid, {"klient_id", "NIP", "nazwa", "adres_miasto"});
        list.Grid->Columns().Item(QStringLiteral("klient_id")).SetVisible(false);
        list.Janus->Init(list.Grid, nullptr, QString(), true);
        list.Janus->SetRecordSource(
            QStringLiteral("SELECT klient_id, NIP, nazwa, adres_miasto FROM KLIENCI ORDER BY klient_id"));
        list.Janus->Refresh();
        list.Window->show();
        QCoreApplication::processEvents();
        Box(list, "NIP")->setText(QStringLiteral("9"));
        Box(list, "nazwa")->setText(QStringLiteral("ski"));
        list.Janus->Refresh();
        return list;
    }

    static QLineEdit* Box(List& list, const char* key) {
        return list.Janus->colFilterControls.Item(QString::fromLatin1(key))->txtFilter();
    }
    // Each box's column and text, in the order of the criteria.
    static std::string Typed(List& list) {
        QStringList typed;
        for (const auto& criterion : list.Janus->colFilterControls)
            typed << criterion->DataField + QLatin1Char('=') + criterion->txtFilter()->text();
        return typed.join(u' ').toStdString();
    }
    static std::string Names(List& list) {
        QStringList names;
        for (int row = 1; row <= list.Grid->RowCount(); ++row) {
            list.Grid->SetRow(row);
            names << list.Janus->Value(QStringLiteral("nazwa")).toString();
        }
        return names.join(u'|').toStdString();
    }

    // A saved view "Miasto" of the list with the city column moved first.
    void AddCityFirstView(List& list) {
        gridex::GridEX view;
        view.LoadLayoutString(list.Grid->LayoutString());
        view.Columns().Item(QStringLiteral("adres_miasto")).SetColPosition(1);
        AddView(1, QStringLiteral("Miasto"), view.LayoutString(), 1, 0, FiltrKey);
    }

    void Customize(List& list, const std::function<void(dlgJanusColumns&)>& step) {
        ui->DialogHandlers.push_back([step](QDialog& dialog) {
            step(static_cast<dlgJanusColumns&>(dialog));
            return dialog.result();
        });
        list.Janus->Command(QStringLiteral("customize"));
        EXPECT_TRUE(ui->DialogHandlers.empty());
    }
};

TEST_F(ColumnsDialogFilterRow, TheTypedCriteriaStayWithTheirColumnsWhicheverWayTheDialogCloses) {
    struct Case {
        const char* name;
        std::function<void(List&)> before; // a view stored for the list
        std::function<void(dlgJanusColumns&)> step;
        std::string typed;
    };
    const std::string asTyped = "NIP=9 nazwa=ski adres_miasto=";
    const Case cases[] = {
        {"Wyjście", {}, [](dlgJanusColumns& d) { Click(d, "CancelButton"); }, asTyped},
        {"Zastosuj", {}, [](dlgJanusColumns& d) { Click(d, "OKButton"); }, asTyped},
        {"an empty column hidden",
         {},
         [](dlgJanusColumns& d) {
             Preview(d).Columns().Item(QStringLiteral("adres_miasto")).SetVisible(false);
             Click(d, "OKButton");
         },
         "NIP=9 nazwa=ski"},
        {"a column moved first",
         {},
         [](dlgJanusColumns& d) {
             Preview(d).Columns().Item(QStringLiteral("nazwa")).SetColPosition(1);
             Click(d, "OKButton");
         },
         asTyped},
        {"a saved view chosen and applied",
         [&](List& list) { AddCityFirstView(list); },
         [](dlgJanusColumns& d) {
             Choose(d, QStringLiteral("Miasto"));
             Click(d, "OKButton");
         },
         asTyped},
        {"a saved view chosen, then Wyjście",
         [&](List& list) { AddCityFirstView(list); },
         [](dlgJanusColumns& d) {
             Choose(d, QStringLiteral("Miasto"));
             Click(d, "CancelButton");
         },
         asTyped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        List& list = FilterList();
        ASSERT_EQ(Names(list), Both);
        if (c.before)
            c.before(list);
        Customize(list, c.step);
        EXPECT_EQ(Typed(list), c.typed);
        EXPECT_EQ(Names(list), Both);
        for (const auto& criterion : list.Janus->colFilterControls)
            EXPECT_TRUE(criterion->txtFilter()->isVisible()) << criterion->DataField.toStdString();
        list.Janus->Refresh();
        EXPECT_EQ(Names(list), Both);
        EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
        Execute(QStringLiteral("DELETE * FROM JANUS_WIDOKI"));
    }
}

// A default view stored without the hidden key column: the list has it back as its last column, so
// the design layout numbers the columns otherwise. Each typed criterion still stays with its column.
TEST_F(ColumnsDialogFilterRow, TheTypedCriteriaFollowTheirColumnsWhenTheLayoutNumbersThemOtherwise) {
    gridex::GridEX stored;
    AddColumns(stored, {"NIP", "nazwa", "adres_miasto"});
    const int view = AddView(1, QStringLiteral("Bez klucza"), stored.LayoutString(), 1, 0, FiltrKey);
    Execute(QStringLiteral("INSERT INTO JANUS_WIDOKI_DOMYSLNE (janus_widok_id, user_id, janus_nazwa) VALUES (%1, 1, '%2')")
                .arg(view)
                .arg(FiltrKey));
    List& list = FilterList();
    ASSERT_EQ(list.Grid->Columns().Item(QStringLiteral("klient_id")).Index(), 4);
    ASSERT_EQ(Names(list), Both);
    Customize(list, [](dlgJanusColumns& d) {
        Views(d).setCurrentIndex(0); // "* podstawowy * (systemowy) "
        Click(d, "OKButton");
    });
    ASSERT_EQ(list.Grid->Columns().Item(QStringLiteral("klient_id")).Index(), 1);
    EXPECT_EQ(Typed(list), "NIP=9 nazwa=ski adres_miasto=");
    list.Janus->Refresh();
    EXPECT_EQ(Names(list), Both);
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
}

// A column hidden in the dialog takes its criterion with it: the rebuilt row has no box for it, and
// the list is filtered at once by the criteria still shown.
TEST_F(ColumnsDialogFilterRow, AFilteredColumnHiddenInTheDialogDropsItsCriterion) {
    List& list = FilterList();
    Customize(list, [](dlgJanusColumns& d) {
        Preview(d).Columns().Item(QStringLiteral("nazwa")).SetVisible(false);
        Click(d, "OKButton");
    });
    EXPECT_EQ(Typed(list), "NIP=9 adres_miasto=");
    EXPECT_EQ(Names(list), NipOnly);
    list.Janus->Refresh();
    EXPECT_EQ(Names(list), NipOnly);
}

} // namespace
