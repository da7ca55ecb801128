// Tab in a grid: it leaves a grid whose rows take no input, forward and backward, as any control is
// left; while rows take input it moves between the cells, and Ctrl+Tab leaves all the same.
#include "GridFixture.h"
#include "support/Keyboard.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace gridex;
using namespace testsupport;

namespace {

enum class Rows { BoundNotEditable, BoundNoInputColumn, InMemory, InMemoryEditable };

// A dialog of a box, a grid and a button, in this Tab order.
struct GridBetweenControls {
    QDialog dialog;
    QLineEdit* before = new QLineEdit(&dialog);
    GridEX* grid = new GridEX(&dialog);
    QPushButton* after = new QPushButton(QStringLiteral("OK"), &dialog);
    QList<QVector<QVariant>> rows{{1, QStringLiteral("Kowalski")}, {2, QStringLiteral("Nowak")}};

    explicit GridBetweenControls(Rows kind) {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(before);
        layout->addWidget(grid);
        layout->addWidget(after);
        if (kind == Rows::BoundNotEditable || kind == Rows::BoundNoInputColumn) {
            grid->SetRecordset(SmallRecordset());
            const bool allowed = kind == Rows::BoundNoInputColumn;
            grid->SetAllowEdit(allowed);
            for (int c = 1; c <= grid->Columns().Count(); ++c)
                grid->Columns().Item(c).SetEditType(allowed ? jgexEditNone : jgexEditTextBox);
        } else {
            grid->SetDataMode(jgexUnbound);
            const int edit = kind == Rows::InMemoryEditable ? jgexEditTextBox : jgexEditNone;
            grid->Columns().Add(QStringLiteral("Id"), jgexText, edit, QStringLiteral("id"));
            grid->Columns().Add(QStringLiteral("Nazwisko"), jgexText, edit, QStringLiteral("nazwisko"));
            QObject::connect(grid, &GridEX::UnboundReadData, grid, [this](int row, const QByteArray&, GridEXRowValues& values) {
                for (int c = 1; c <= 2; ++c)
                    values.SetValue(c, rows[row - 1][c - 1]);
            }, Qt::DirectConnection);
            grid->SetItemCount(int(rows.size()));
        }
        grid->SetRow(1);
        grid->SetCol(1);
    }
};

struct TabKey {
    const char* name;
    std::vector<Qt::Key> held;
    Qt::Key key;
};

const TabKey TabKeys[] = {
    {"Tab", {}, Qt::Key_Tab},
    {"Shift+Tab", {Qt::Key_Shift}, Qt::Key_Backtab},
    {"Ctrl+Tab", {Qt::Key_Control}, Qt::Key_Tab},
    {"Ctrl+Shift+Tab", {Qt::Key_Control, Qt::Key_Shift}, Qt::Key_Backtab},
};

bool Backward(const TabKey& key) { return key.key == Qt::Key_Backtab; }

} // namespace

// Every key of Tab leaves a grid whose rows take no input: bound rows the grid may not edit, bound
// rows whose columns take none, in-memory rows whose columns take none (as the import's list).
TEST(GridTabKeys, EveryTabKeyLeavesAGridWhoseRowsTakeNoInput) {
    const struct {
        const char* name;
        Rows rows;
    } grids[] = {
        {"bound, editing not allowed", Rows::BoundNotEditable},
        {"bound, no column takes input", Rows::BoundNoInputColumn},
        {"in memory, no column takes input", Rows::InMemory},
    };
    for (const auto& g : grids)
        for (const TabKey& key : TabKeys) {
            SCOPED_TRACE(std::string(g.name) + ", " + key.name);
            GridBetweenControls d(g.rows);
            d.dialog.show();
            d.dialog.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d.dialog));
            d.grid->Table().setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), &d.grid->Table());

            keyboard::Chord(key.held, key.key);
            QWidget* reached = Backward(key) ? static_cast<QWidget*>(d.before) : d.after;
            QWidget* focus = QApplication::focusWidget();
            EXPECT_EQ(focus, reached) << (focus ? focus->metaObject()->className() : "none");
            EXPECT_EQ(d.grid->Row(), 1);
            EXPECT_EQ(d.grid->Col(), 1);
        }
}

// Rows that take input keep Tab and Shift+Tab for their cells; Ctrl+Tab and Ctrl+Shift+Tab leave.
TEST(GridTabKeys, RowsThatTakeInputKeepTabForTheirCells) {
    for (const TabKey& key : TabKeys) {
        SCOPED_TRACE(key.name);
        GridBetweenControls d(Rows::InMemoryEditable);
        d.dialog.show();
        d.dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d.dialog));
        d.grid->SetCol(Backward(key) ? 2 : 1); // the cell Tab or Shift+Tab leaves
        d.grid->Table().setFocus(Qt::TabFocusReason);

        keyboard::Chord(key.held, key.key);
        const bool leaves = !key.held.empty() && key.held.front() == Qt::Key_Control;
        QWidget* reached = !leaves ? &d.grid->Table() : Backward(key) ? static_cast<QWidget*>(d.before) : d.after;
        EXPECT_EQ(QApplication::focusWidget(), reached);
        const int start = Backward(key) ? 2 : 1;
        EXPECT_EQ(d.grid->Col(), leaves ? start : 3 - start);
    }
}
