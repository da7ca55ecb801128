// The room the pick lists and the dictionaries give their columns: texts show whole while the window
// has space for them.

#include "DictionaryFixture.h"

#include "platform/forms/ScreenFit.h"
#include "platform/gridex/GridEXModel.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>

namespace {

using ColumnWidths = DictionaryTest;

// The first text of the visible columns that its column cuts (a cell's or the heading), "" when none;
// `used` gets the columns' widths together.
QString FirstCutText(gridex::GridEX& grid, int& used) {
    QTableView& table = grid.Table();
    QHeaderView& header = *table.horizontalHeader();
    const QFontMetrics cells(table.font());
    const QFontMetrics headings(header.font());
    const int cellMargin = 2 * (table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1);
    const int headingMargin = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    QString cut;
    used = 0;
    for (int c = 0; c < grid.Model().columnCount(); ++c) {
        if (table.isColumnHidden(c))
            continue;
        const int width = header.sectionSize(c);
        used += width;
        const QString heading = grid.Model().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        if (cut.isEmpty() && headings.horizontalAdvance(heading) + headingMargin > width)
            cut = heading;
        for (int r = 0; r < grid.Model().rowCount() && cut.isEmpty(); ++r) {
            const QString text = grid.Model().index(r, c).data(Qt::DisplayRole).toString();
            if (cells.horizontalAdvance(text) + cellMargin > width)
                cut = text;
        }
    }
    return cut;
}

// On a screen of 800 x 600, each list shows every cell and heading whole, or leaves no room unused
// while one is cut.
TEST_F(ColumnWidths, TextsAreWholeWhileTheWindowHasRoom) {
    LogOn({2});
    forms::ScreenFit::SetArea(QRect(0, 0, 800, 600));
    const struct {
        const char* name;
        const char* pickQuery;  // none: the dictionary of the name, in "Słowniki"
    } lists[] = {
        {"Modele samochodów", "SELECT * FROM SAMOCHODY_MODELE ORDER BY nazwa"},
        {"Wybierz przedmiot", "SELECT * FROM TYPY_PRZEDMIOTOW"},
        {"Klienci", "SELECT * FROM KLIENCI ORDER BY NIP"},
        {"Modele samochodów", nullptr},
        {"Typy przedmiotów", nullptr},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(std::string(list.name) + (list.pickQuery ? " to pick" : " in Słowniki"));
        dlgSlownik dialog;
        if (list.pickQuery)
            AsPickList(dialog, QString::fromUtf8(list.name), QString::fromUtf8(list.pickQuery), false);
        Show(dialog, [&] {
            if (!list.pickQuery)
                Choose(dialog, QString::fromUtf8(list.name));
            QCoreApplication::processEvents();
            gridex::GridEX& grid = *dialog.jgSlowniki;
            ASSERT_GT(grid.Model().rowCount(), 1);
            int used = 0;
            const QString cut = FirstCutText(grid, used);
            const int room = grid.Table().viewport()->width();
            EXPECT_TRUE(cut.isEmpty() || used >= room)
                << "\"" << cut.toStdString() << "\" cut while " << room - used << " px are free";
            dialog.cmdCancel->click();
        });
    }
    forms::ScreenFit::SetArea(std::nullopt);
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
}

} // namespace
