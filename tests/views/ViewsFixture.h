/*
 * Test fixture for the columns-and-views dialog, built on a grid list of demo clients from the
 * program's database. SetUp empties both view tables, sets the columns and loads the rows, so each
 * test starts with no saved views. Helpers then write views and defaults straight into the tables,
 * count rows with SQL, and build or read layout strings on scratch grids. Columns opens the dialog
 * and runs a test step inside it through the UI's dialog handler queue; the static helpers find
 * the dialog's widgets by object name.
 */
#pragma once

#include "frame/ProgramValues.h"
#include "grid/JanusFixture.h"
#include "views/dlgJanusColumns.h"

#include <QComboBox>
#include <QPushButton>
#include <functional>

// A list of the demo clients (frmTest.jgKlienci: klient_id hidden in the design, NIP, nazwa) on
// the program's database, with saved views written straight into the store.
class ViewsTest : public JanusTest {
protected:
    List* L = nullptr;
    const QString Key = QStringLiteral("frmTest.jgKlienci");

    void SetUp() override {
        JanusTest::SetUp();
        MainModule::dbMain = Database;
        MainModule::JanusUserId = 1;
        MainModule::strDefaultViewsName = QStringLiteral(" V_JANUS_WIDOKI_DOMYSLNE ");
        // Both tables are cleared before the list is built, so views left by an earlier test
        // cannot appear in the dialog.
        Execute(QStringLiteral("DELETE * FROM JANUS_WIDOKI_DOMYSLNE"));
        Execute(QStringLiteral("DELETE * FROM JANUS_WIDOKI"));
        L = &NewList(QStringLiteral("jgKlienci"));
        for (const char* key : {"klient_id", "NIP", "nazwa"}) {
            auto& column = L->Grid->Columns().Add(QLatin1String(key), gridex::jgexText, gridex::jgexEditTextBox,
                                                  QLatin1String(key));
            column.SetDataField(QLatin1String(key));
        }
        L->Grid->Columns().Item(QStringLiteral("klient_id")).SetVisible(false);
        L->Grid->Columns().Item(QStringLiteral("NIP")).SetCaption(QStringLiteral("Identyfikator"));
        // Init runs after the columns are added and klient_id is hidden, so the hidden column and
        // the "Identyfikator" caption are part of the grid the Janus object sees.
        L->Janus->Init(L->Grid);
        L->Janus->SetRecordSource(QStringLiteral("SELECT klient_id, NIP, nazwa FROM KLIENCI ORDER BY klient_id"));
        L->Janus->Refresh();
    }

    gridex::GridEX& Grid() { return *L->Grid; }

    // The grid's present layout with one column's visibility changed.
    QString LayoutWith(const char* key, bool visible) {
        // A separate grid receives a copy of the layout, so only the returned string changes and
        // the fixture's grid is left as it was.
        gridex::GridEX scratch;
        scratch.LoadLayoutString(Grid().LayoutString());
        scratch.Columns().Item(QLatin1String(key)).SetVisible(visible);
        return scratch.LayoutString();
    }
    static bool Shows(const QString& layout, const char* key) {
        gridex::GridEX scratch;
        scratch.LoadLayoutString(layout);
        return scratch.Columns().Item(QLatin1String(key)).Visible();
    }

    // Adds a row to JANUS_WIDOKI; returns its id. A null user is a common view.
    int AddView(const QVariant& user, const QString& name, const QVariant& layout, int visible = 1, int system = 0,
                const QString& key = QString()) {
        auto rs = Database->OpenRecordset(QStringLiteral("JANUS_WIDOKI"), dao::dbOpenDynaset);
        rs->AddNew();
        rs->Fields(QStringLiteral("user_id")).SetValue(user);
        rs->Fields(QStringLiteral("janus_nazwa")).SetValue(key.isEmpty() ? Key : key);
        rs->Fields(QStringLiteral("widok_nazwa")).SetValue(name);
        rs->Fields(QStringLiteral("wartoscMEMO")).SetValue(layout);
        rs->Fields(QStringLiteral("widoczny")).SetValue(visible);
        rs->Fields(QStringLiteral("systemowy")).SetValue(system);
        rs->Update();
        rs->Close();
        // The new id is read as the largest janus_widok_id in the table, which holds only while
        // views are added one at a time.
        return Scalar(QStringLiteral("SELECT MAX(janus_widok_id) FROM JANUS_WIDOKI")).toInt();
    }
    void AddDefault(int viewId, const QVariant& user) {
        // The first arg fills %1, and the two-argument arg fills %2 and %3; AddDefault(5,
        // QVariant()) gives VALUES (5, Null, 'frmTest.jgKlienci').
        Execute(QStringLiteral("INSERT INTO JANUS_WIDOKI_DOMYSLNE (janus_widok_id, user_id, janus_nazwa) VALUES (%1, %2, '%3')")
                    .arg(viewId)
                    .arg(user.isNull() ? QStringLiteral("Null") : user.toString(), Key));
    }
    // The argument follows FROM directly, so it can be a table name with a WHERE clause, such as
    // "JANUS_WIDOKI WHERE widoczny = 1".
    int Count(const QString& sql) { return Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + sql).toInt(); }

    // Opens the dialog for the list; the step acts on the open window.
    void Columns(const std::function<void(dlgJanusColumns&)>& step) {
        // The handler has to be queued before the dialog opens; it returns the dialog's result
        // code after the step has run.
        ui->DialogHandlers.push_back([step](QDialog& dialog) {
            step(static_cast<dlgJanusColumns&>(dialog));
            return dialog.result();
        });
        dlgJanusColumns dialog;
        dialog.Init(L->Grid, L->Janus.get());
        // An empty queue shows that the dialog came up and used the handler.
        EXPECT_TRUE(ui->DialogHandlers.empty());
    }

    static QComboBox& Views(dlgJanusColumns& d) { return *d.findChild<QComboBox*>(QStringLiteral("cbWidoki")); }
    static QStringList Entries(dlgJanusColumns& d) {
        QStringList texts;
        for (int i = 0; i < Views(d).count(); ++i)
            texts << Views(d).itemText(i);
        return texts;
    }
    static void Choose(dlgJanusColumns& d, const QString& text) {
        const int index = Views(d).findText(text);
        // A failed ASSERT returns only from this helper, so the combo's current index stays as it
        // was.
        ASSERT_GE(index, 0) << text.toStdString();
        Views(d).setCurrentIndex(index);
    }
    static void Click(dlgJanusColumns& d, const char* name) { d.findChild<QPushButton*>(QLatin1String(name))->click(); }
    static gridex::GridEX& Preview(dlgJanusColumns& d) { return *d.findChild<gridex::GridEX*>(QStringLiteral("jgPreview")); }
};
