// A saved default view of the deposit list that reads but cannot be applied.
#include "DepositListFixture.h"

#include "frame/ProgramValues.h"
#include "platform/dao/Database.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

// The deposit list opened, closed and opened again over stored views written straight into the
// database.
class DepositListLayout : public DepositList {
protected:
    // The deferred deletes are sent so the closed form is really gone before the next open. The
    // cached default layouts are emptied so the next open fills them afresh, which the test then
    // checks.
    void CloseList() {
        navi->CloseChildForm(list);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        list = nullptr;
        grid = nullptr;
        MainModule::colDefaultLayouts.Clear();
    }

    // Stores a view for user 1 and makes it the default. `Max(janus_widok_id)` picks the row just
    // inserted, because both tables are emptied before each case.
    void StoreDefault(const QString& name, const QString& layout) {
        dao::DatabasePtr db = fixtureWorkspace->OpenDatabase(database);
        db->Execute(QStringLiteral("INSERT INTO JANUS_WIDOKI (janus_nazwa, widok_nazwa, wartoscMEMO, user_id) "
                                   "VALUES ('frmLista.jgLista', ?, ?, 1)"),
                    QVariantList{name, layout}, dao::dbFailOnError);
        db->Execute(QStringLiteral("INSERT INTO JANUS_WIDOKI_DOMYSLNE (janus_widok_id, user_id, janus_nazwa) "
                                   "SELECT Max(janus_widok_id), 1, 'frmLista.jgLista' FROM JANUS_WIDOKI"),
                    dao::dbFailOnError);
        db->Close();
    }

    // Both view tables as lines of "|"-joined values, compared before and after an open to show it
    // wrote nothing.
    QStringList Stored() const {
        QStringList rows;
        dao::DatabasePtr db = fixtureWorkspace->OpenDatabase(database);
        for (const char* sql : {"SELECT janus_widok_id, janus_nazwa, widok_nazwa, wartoscMEMO, user_id FROM JANUS_WIDOKI",
                                "SELECT janus_widok_id, janus_nazwa, user_id FROM JANUS_WIDOKI_DOMYSLNE"}) {
            dao::RecordsetPtr rs = db->OpenRecordset(QString::fromLatin1(sql), dao::dbOpenSnapshot);
            for (; !rs->EOF_(); rs->MoveNext()) {
                QStringList values;
                for (int c = 0; c < rs->FieldCount(); ++c)
                    values << rs->Fields(c).Value().toString();
                rows << values.join(u'|');
            }
            rs->Close();
        }
        return rows;
    }
};

// A column twice, an absurd width, grouping by a column the list lacks, a negative row height:
// the list opens in its design layout, says at most once which view it passed over, and writes nothing.
TEST_F(DepositListLayout, AStoredViewThatCannotBeAppliedCountsAsNone) {
    Open({2, 3});
    // The design layout and the layout the list opened with are the references every broken view
    // must fall back to.
    const QString design = list->Janus()->GetDefaultLayout();
    const QString opened = grid->LayoutString();
    CloseList();
    // With the multiline option, `^` and `$` match at line ends, so the match is the whole line of
    // the numer column.
    const QRegularExpression columnLine(QStringLiteral("^Column key=numer;.*$"), QRegularExpression::MultilineOption);
    const QString numer = columnLine.match(design).captured(0);
    ASSERT_FALSE(numer.isEmpty()) << design.toStdString();
    ASSERT_TRUE(design.contains(QStringLiteral("rowheight=-1;")));
    // The numer line with its width set to the largest 32-bit int.
    const QString wide = QString(numer).replace(QRegularExpression(QStringLiteral(";width=\\d+;")),
                                                QStringLiteral(";width=2147483647;"));
    // Four layouts that parse but cannot be applied: numer listed twice, numer at that width, a
    // group on a column the list lacks, and row height -7 in place of -1.
    const std::pair<const char*, QString> cases[] = {
        {"kolumna dwa razy", design + QLatin1Char('\n') + numer},
        {"szerokość", QString(design).replace(numer, wide)},
        {"grupowanie", design + QStringLiteral("\nGroup key=nie_ma_takiej;order=1")},
        {"wysokość wiersza", QString(design).replace(QStringLiteral("rowheight=-1;"), QStringLiteral("rowheight=-7;"))},
    };
    for (const auto& [name, layout] : cases) {
        SCOPED_TRACE(name);
        // The defaults are deleted first, since they point at views by id.
        Sql("DELETE FROM JANUS_WIDOKI_DOMYSLNE");
        Sql("DELETE FROM JANUS_WIDOKI");
        StoreDefault(QString::fromUtf8(name), layout);
        const QStringList stored = Stored();
        ui->Messages.clear();

        Action("lista");

        // The list shows the design layout and every unreleased contract.
        EXPECT_EQ(grid->LayoutString(), opened);
        EXPECT_EQ(grid->RowCount(), Count("odbior_data IS NULL"));
        // At most one message, and any message must name the view passed over.
        EXPECT_LE(ui->Messages.size(), 1);
        for (const auto& message : ui->Messages)
            EXPECT_TRUE(message.Text.contains(QString::fromUtf8(name))) << message.Text.toStdString();
        EXPECT_EQ(MainModule::colDefaultLayouts.Item(QStringLiteral("frmLista.jgLista")), design);
        // The tables are unchanged: nothing was saved or removed.
        EXPECT_EQ(Stored(), stored);
        CloseList();
    }
}

} // namespace
