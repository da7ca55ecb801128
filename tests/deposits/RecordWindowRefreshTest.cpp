// The main toolbar's refresh in a record window: the window reads its records again and shows the
// record it worked on, and what follows acts on the record shown.
#include "RecordGoneFixture.h"

#include "platform/navigator/XForm.h"
#include "platform/navigator/XFormMode.h"
#include "support/FileQueries.h"
#include "support/Keyboard.h"

#include <QLineEdit>
#include <QToolBar>

using namespace testsupport;

namespace {

using RecordWindowRefresh = RecordGone;

} // namespace

// Moved on twice and refreshed, the client and staff windows show the record they stand on; "Następny"
// goes to the one after it, and an edit saved changes that record alone, in the database too.
TEST_F(RecordWindowRefresh, TheToolbarsRefreshShowsTheRecordWorkedOnAndActsOnIt) {
    StartWithRecords({"Zięba", "Żak", "Wrona", "Sowa"});
    ForEachRecordWindow([&](const RecordWindow& w, navigator::XForm& xfrm, QLineEdit& box) {
        ui->Messages.clear();
        const QString table = QString::fromLatin1(w.table);
        const QString key = QString::fromLatin1(w.key);
        const QString column = QString::fromLatin1(w.column);
        const auto standsOn = [&] { return xfrm.Recordset()->Fields(key).Value().toInt(); };
        const auto stored = [&](int id) {
            return Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4").arg(column, table, key).arg(id))
                .toString()
                .toStdString();
        };
        const auto rows = [&] {
            return FileQueries::Rows(*fixtureWorkspace, database,
                                     QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, key));
        };
        // The records in the order the window reads them.
        QList<int> order;
        ASSERT_TRUE(xfrm.Command(QStringLiteral("first")));
        for (order << standsOn(); xfrm.Command(QStringLiteral("next")) && standsOn() != order.last();)
            order << standsOn();
        ASSERT_GE(order.size(), 4);
        ASSERT_TRUE(xfrm.Command(QStringLiteral("first")));
        Click(*window->Toolbar1, "next");
        Click(*window->Toolbar1, "next");
        const int worked = order[2];
        ASSERT_EQ(standsOn(), worked);

        Click(*window->Toolbar1, "refresh");
        EXPECT_EQ(standsOn(), worked);
        EXPECT_EQ(box.text().toStdString(), stored(worked));

        const QStringList before = rows();
        const std::string name = stored(worked);
        TypeAtTheEnd(window->Toolbar1, box);
        keyboard::Press(Qt::Key_F12);
        EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
        EXPECT_EQ(xfrm.Mode(), navigator::xfBrowse);
        EXPECT_EQ(stored(worked), name + "X1");
        // Nothing else changed: with the name given back, every row is as it was.
        Sql(QStringLiteral("UPDATE %1 SET %2 = '%3' WHERE %4 = %5").arg(table, column, QString::fromStdString(name), key)
                .arg(worked));
        EXPECT_EQ(rows(), before);
        ASSERT_TRUE(xfrm.Command(QStringLiteral("refresh")));

        ASSERT_TRUE(xfrm.Command(QStringLiteral("first")));
        Click(*window->Toolbar1, "next");
        Click(*window->Toolbar1, "next");
        Click(*window->Toolbar1, "refresh");
        Click(*window->Toolbar1, "next");
        EXPECT_EQ(standsOn(), order[3]);
        EXPECT_EQ(box.text().toStdString(), stored(order[3]));
    });
}
