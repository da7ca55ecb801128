// The filter row: its boxes over the columns, the list condition they make, and what a typed
// criterion may and may not do to the list's SQL.

#include "FilterRowFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTest>

namespace {

QStringList Names(CJanus& janus) {
    QStringList names;
    auto rs = janus.Recordset();
    if (rs->BOF() && rs->EOF_())
        return names;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
        names << rs->Fields(QStringLiteral("nazwa")).Value().toString();
    return names;
}

} // namespace

TEST_F(FilterRowTest, EachVisibleColumnGetsItsBoxButtonAndHiddenCombo) {
    List& list = FilterList();
    ASSERT_EQ(list.Janus->colFilterControls.Count(), 3);
    for (int n = 0; n < 3; ++n) {
        const auto& criterion = list.Janus->colFilterControls.Item(n + 1);
        EXPECT_EQ(criterion->Index, n + 1);
        EXPECT_EQ(criterion->ColIndex, n + 1);
        EXPECT_EQ(criterion->txtFilter(), Box(list, n));
        EXPECT_TRUE(Box(list, n)->isVisibleTo(list.Window.get()));
        EXPECT_FALSE(criterion->cbFilter()->isVisibleTo(list.Window.get()));
    }
    EXPECT_EQ(Button(list, 0)->text(), QStringLiteral("..."));
    EXPECT_EQ(Button(list, 2)->text(), QStringLiteral("▼"));
    // Letter case does not make a second entry.
    QComboBox* combo = list.Janus->colFilterControls.Item(3)->cbFilter();
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Zimowe"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Letnie"));
    // A grid without toolbar shows its row headers and the one-button bar over them.
    auto* bar = list.Window->findChild<QToolBar*>(QStringLiteral("tlbjgTestDefault"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->actions().at(0)->toolTip(),
              QStringLiteral("Wprowadź w pola edycyjne kryterium filtrowania i naciśnij ten klawisz lub przycisk [ENTER]"));
}

TEST_F(FilterRowTest, TypedCriteriaMakeOneConditionInColumnOrder) {
    List& list = FilterList();
    EXPECT_EQ(list.Janus->MakeWhere().toStdString(), std::string()); // empty boxes give no condition
    Box(list, 1)->setText(QStringLiteral(">=3,5"));
    Box(list, 0)->setText(QStringLiteral("  abc "));
    EXPECT_EQ(list.Janus->MakeWhere().toStdString(), std::string("nazwa like '*abc*' AND ilosc >= 3.5"));
    EXPECT_EQ(Box(list, 0)->text(), QStringLiteral("abc")); // written back trimmed
    list.Janus->Refresh();
    EXPECT_EQ(Names(*list.Janus), (QStringList{"abc"}));

    Box(list, 0)->clear();
    Box(list, 1)->clear();
    Box(list, 2)->setText(QStringLiteral("Letnie"));
    EXPECT_EQ(list.Janus->MakeWhere().toStdString(), std::string("kod = 2"));
    Box(list, 2)->setText(QStringLiteral("Jesienne"));
    EXPECT_EQ(list.Janus->MakeWhere().toStdString(), std::string());
    EXPECT_EQ(Box(list, 2)->text(), QString()); // no item of that text: the box is emptied
}

TEST_F(FilterRowTest, EnterInABoxAppliesTheFilter) {
    List& list = FilterList();
    Box(list, 0)->setText(QStringLiteral("O'Brien"));
    QTest::keyClick(Box(list, 0), Qt::Key_Return);
    EXPECT_EQ(Names(*list.Janus), (QStringList{"O'Brien"}));
}

// The list's hotkeys work from a filter box; Ctrl+Shift+F3 moves to the box's "..." button only
// in browse mode.
TEST_F(FilterRowTest, TheBoxPassesTheListsKeysOn) {
    List& list = FilterList(true);
    list.Janus->FilterCommand(false);
    ASSERT_EQ(list.Janus->FilterMode(), 1);
    QApplication::setActiveWindow(list.Window.get());
    Box(list, 0)->setFocus();
    list.Janus->SetToolbarMode(1);
    QTest::keyClick(Box(list, 0), Qt::Key_F3, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(Box(list, 0)->hasFocus());
    EXPECT_EQ(list.Janus->FilterMode(), 1);
    list.Janus->SetToolbarMode(0);
    QTest::keyClick(Box(list, 0), Qt::Key_F3, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(Button(list, 0)->hasFocus());
    // Ctrl+F5 released in the box refreshes the list as on the grid.
    int refreshed = 0;
    QObject::connect(list.Janus.get(), &CJanus::AfterRefresh, [&] { ++refreshed; });
    QTest::keyClick(Box(list, 1), Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(refreshed, 1);
    // Ctrl+F3 released in the box hides the filter row as it does on the grid.
    QTest::keyClick(Box(list, 1), Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(list.Janus->FilterMode(), 0);
}

// Typed text stays inside its own criterion: quotes doubled, wildcard characters of SQL literal.
TEST_F(FilterRowTest, ACriterionNeverChangesTheSqlBeyondItself) {
    struct Case {
        const char* typed;
        const char* condition;
        QStringList rows;
    };
    const Case cases[] = {
        {"'; DROP TABLE KLIENCI; --", "nazwa like '*''; DROP TABLE KLIENCI; --*'", {}},
        {"50%", "nazwa like '*50%*'", {"50%"}},
        {"a_b", "nazwa like '*a_b*'", {"a_b"}},
        {"abc*", "nazwa like 'abc*'", {"abc"}},
        {"a[1]#", "nazwa like '*a[[]1][#]*'", {"a[1]#"}},
        {"O'Brien", "nazwa like '*O''Brien*'", {"O'Brien"}},
    };
    const int clients = Scalar(QStringLiteral("SELECT COUNT(*) FROM KLIENCI")).toInt();
    List& list = FilterList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Box(list, 0)->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(list.Janus->MakeWhere().toStdString(), std::string(c.condition));
        list.Janus->Refresh();
        EXPECT_TRUE(ui->Messages.isEmpty());
        EXPECT_EQ(Names(*list.Janus).join(u'|').toStdString(), c.rows.join(u'|').toStdString());
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM KLIENCI")).toInt(), clients);
}

TEST_F(FilterRowTest, ARebuildKeepsTheTypedValuesOfTheColumnsStillShown) {
    List& list = FilterList();
    Box(list, 0)->setText(QStringLiteral("abc"));
    Box(list, 1)->setText(QStringLiteral("3"));
    int loaded = 0;
    QObject::connect(list.Janus.get(), &CJanus::AfterLoadFilterControls, [&](FilterControls&) { ++loaded; });
    list.Grid->Columns().Item(QStringLiteral("ilosc")).SetVisible(false);
    list.Janus->LoadFilterControls();
    EXPECT_GE(loaded, 1);
    ASSERT_EQ(list.Janus->colFilterControls.Count(), 2);
    EXPECT_EQ(list.Janus->colFilterControls.Item(QStringLiteral("nazwa"))->Value().toString(), QStringLiteral("abc"));
    EXPECT_EQ(list.Janus->colFilterControls.Item(QStringLiteral("kod"))->Value().toString(), QString());
    EXPECT_EQ(list.Janus->MakeWhere().toStdString(), std::string("nazwa like '*abc*'"));
    // The reused button of the former value-list position keeps its arrow; the kod box is now n = 1.
    EXPECT_EQ(list.Janus->colFilterControls.Item(QStringLiteral("kod"))->txtFilter(), Box(list, 1));
}

TEST_F(FilterRowTest, ResizingAColumnMovesTheBoxesRightOfIt) {
    List& list = FilterList();
    const int before2 = Tw(Box(list, 1)->x());
    const int before3 = Tw(Box(list, 2)->x());
    const int left1 = Tw(Box(list, 0)->x());
    const int width = list.Grid->Columns().Item(1).Width();
    list.Janus->PlaceFilterControls(1, width + 40);
    EXPECT_EQ(Tw(Box(list, 0)->x()), left1);
    EXPECT_NEAR(Tw(Box(list, 0)->width()), Tw(width + 40) - 290, 15);
    EXPECT_EQ(Tw(Box(list, 1)->x()), before2 + Tw(40));
    EXPECT_EQ(Tw(Box(list, 2)->x()), before3 + Tw(40));
    // Each box with its button fills its column: width − 280, a gap of 10, the button of 260.
    list.Janus->PlaceFilterControls(-1, 0);
    for (int n = 0; n < 3; ++n) {
        const int column = Tw(list.Grid->ColumnWidth(n + 1));
        EXPECT_NEAR(Tw(Button(list, n)->x() + Button(list, n)->width()) - Tw(Box(list, n)->x()), column - 10, 30);
        EXPECT_EQ(Button(list, n)->y(), Box(list, n)->y());
        EXPECT_EQ(Box(list, n)->y() + Box(list, n)->height() + 1, list.Grid->y()); // 15 twips above the grid
    }
}

TEST_F(FilterRowTest, HidingAndShowingTheRowReturnsTheGridToItsPlace) {
    List& list = FilterList(true);
    const QRect start = list.Grid->geometry();
    EXPECT_EQ(list.Janus->FilterMode(), 0);
    EXPECT_FALSE(Box(list, 0)->isVisibleTo(list.Window.get()));
    list.Janus->FilterCommand(false);
    EXPECT_EQ(list.Janus->FilterMode(), 1);
    EXPECT_TRUE(list.Janus->ToolbarButton(QStringLiteral("filter"))->isChecked());
    EXPECT_EQ(Tw(list.Grid->y() - start.y()), 330); // 285 + 50, to the pixel
    EXPECT_EQ(list.Grid->height(), start.height() - (list.Grid->y() - start.y()));
    EXPECT_TRUE(Box(list, 0)->isVisibleTo(list.Window.get()));
    Box(list, 0)->setText(QStringLiteral("abc"));
    list.Janus->Refresh();
    EXPECT_EQ(Names(*list.Janus).size(), 2);

    // Ctrl+F3 hides the row again and the list shows every row.
    qint16 key = 114, shift = 2;
    list.Janus->m_Janus_KeyDown(key, shift);
    EXPECT_EQ(list.Janus->FilterMode(), 0);
    EXPECT_EQ(list.Grid->geometry(), start);
    EXPECT_FALSE(Box(list, 0)->isVisibleTo(list.Window.get()));
    EXPECT_EQ(Names(*list.Janus).size(), 8);
}

// Renders the list with its row shown; VELMORA_SHOTS names a folder to keep the picture in.
TEST_F(FilterRowTest, TheRowIsDrawnOverItsColumns) {
    List& list = FilterList();
    QImage image(list.Window->size(), QImage::Format_ARGB32);
    list.Window->render(&image);
    if (const QString folder = qEnvironmentVariable("VELMORA_SHOTS"); !folder.isEmpty())
        image.save(QDir(folder).filePath(QStringLiteral("filter-row.png")));
    for (int n = 0; n < 3; ++n) {
        const QRect box = Box(list, n)->geometry();
        const int columnLeft = list.Grid->x() + list.Grid->ColumnLeft(n + 1);
        EXPECT_EQ(box.x(), columnLeft);
        EXPECT_GE(box.y(), 0);
        EXPECT_LE(Button(list, n)->geometry().right(), columnLeft + list.Grid->ColumnWidth(n + 1));
    }
}

TEST_F(FilterRowTest, TheNoDataBoxLiesBelowTheHeaderAreasAndTheFilterRowsHeight) {
    List& list = FilterList();
    list.Grid->SetGroupByBoxVisible(true);
    list.Grid->SetColumnHeaders(true);
    list.Grid->SetAllowAddNew(true);
    Box(list, 0)->setText(QStringLiteral("zzz"));
    list.Janus->Refresh();
    QLabel* box = list.Janus->NoDataBox();
    EXPECT_TRUE(box->isVisibleTo(list.Window.get()));
    EXPECT_NEAR(Tw(box->y() - list.Grid->y()), 525 + 285 + 100 + 285 + 285 + 50, 15);
}

TEST_F(FilterRowTest, ARebuildStartedFromABoxLeavesOneCriterionPerBox) {
    List& list = FilterList();
    int refreshed = 0;
    QObject::connect(list.Janus.get(), &CJanus::AfterRefresh, [&] {
        ++refreshed;
        list.Janus->LoadFilterControls();
    });
    Box(list, 0)->setText(QStringLiteral("abc"));
    QTest::keyClick(Box(list, 0), Qt::Key_Return);
    EXPECT_EQ(refreshed, 1);
    QTest::keyClick(Box(list, 0), Qt::Key_Return);
    EXPECT_EQ(refreshed, 2); // the released criterion no longer answers Enter
    EXPECT_EQ(Names(*list.Janus), (QStringList{"abc", "xabcx"}));
}
