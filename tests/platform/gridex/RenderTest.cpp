/*
 * Renders a grid in several states and checks or keeps what is drawn: grouped by city with group
 * footers and a row of filter boxes above, with the date editor's calendar open, with a drop-down
 * grid open, and with numbers too wide for their cells. Contracts and Design give the first three
 * tests the same twelve-row list, with captions, widths, a currency format and sum and count
 * aggregates. Picture joins the window and its pop-ups into one image, and Keep saves it only when
 * VELMORA_GRID_PNG names a folder. The last test renders the table's viewport onto recorded pages
 * and inspects each text drawn.
 */
#include "GridFixture.h"
#include "support/RecordedPages.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>
#include <gtest/gtest.h>

using namespace gridex;

// Renders the grid as a person sees it. With VELMORA_GRID_PNG set to a folder the pictures are
// written there to be looked at; otherwise they are only drawn.
namespace {

const QStringList Names{QStringLiteral("Źdźbło Łukasz"), QStringLiteral("Żółkiewski Ścibor"), QStringLiteral("Ćwik Józef"),
                        QStringLiteral("Nowak Anna"), QStringLiteral("Wiśniewska Ewa"), QStringLiteral("Kowalczyk Jan")};

std::shared_ptr<FakeRecordset> Contracts() {
    QList<QVector<QVariant>> rows;
    // Cities cycle on i % 3 (1 Kraków, 2 Gdańsk, 0 Łódź), so each city gets four rows; i % 6
    // reuses the names, with i = 6 and i = 12 taking Names[0]. The price grows by 7.5 a row, so i
    // = 1 gives 127.5.
    for (int i = 1; i <= 12; ++i)
        rows.append({i, QStringLiteral("B%1/2026").arg(i, 4, 10, QLatin1Char('0')), Names[i % 6],
                     i % 3 == 0 ? QStringLiteral("Łódź") : (i % 3 == 1 ? QStringLiteral("Kraków") : QStringLiteral("Gdańsk")),
                     QDateTime(QDate(2026, 10, i), QTime(0, 0)), 120.0 + i * 7.5});
    return std::make_shared<FakeRecordset>(
        QStringList{QStringLiteral("id"), QStringLiteral("numer"), QStringLiteral("klient"), QStringLiteral("miasto"),
                    QStringLiteral("przyjecie_data"), QStringLiteral("cena")},
        rows, QVector<int>{dao::dbLong, dao::dbText, dao::dbText, dao::dbText, dao::dbDate, dao::dbCurrency});
}

void Design(GridEX& grid) {
    grid.SetRecordset(Contracts());
    const QStringList captions{QStringLiteral("Id"), QStringLiteral("Numer"), QStringLiteral("Klient"),
                               QStringLiteral("Miasto"), QStringLiteral("Data przyjęcia"), QStringLiteral("Cena")};
    for (int c = 1; c <= 6; ++c)
        grid.Columns().Item(c).SetCaption(captions[c - 1]);
    // The id column is hidden, so five columns are left visible for the filter boxes below.
    grid.Columns().Item(1).SetVisible(false);
    grid.Columns().Item(3).SetWidth(150);
    grid.Columns().Item(5).SetWidth(110);
    grid.Columns().Item(6).SetFormat(QStringLiteral("Currency"));
    grid.Columns().Item(6).SetTextAlignment(jgexAlignRight);
    grid.Columns().Item(6).SetAggregateFunction(jgexSum);
    grid.Columns().Item(2).SetAggregateFunction(jgexCount);
    grid.SetGroupByBoxVisible(true);
    grid.SetGroupByBoxInfoText(QStringLiteral("Przeciągnij tu wybraną kolumnę, aby po niej pogrupować ..."));
}

// The grid with its open pop-ups drawn where they stand on the screen.
QImage Picture(QWidget& window, const QList<QWidget*>& popups) {
    // A pop-up may stand partly outside the window, even above or left of it, so the area is the
    // union of all their rectangles in window coordinates and can start at a negative point; every
    // drawing is shifted by minus that corner.
    QRect area(QPoint(0, 0), window.size());
    for (QWidget* p : popups)
        area |= QRect(window.mapFromGlobal(p->mapToGlobal(QPoint(0, 0))), p->size());
    QImage image(area.size(), QImage::Format_ARGB32);
    // Parts of the area covered by neither the window nor a pop-up would otherwise stay
    // uninitialised.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawPixmap(-area.topLeft(), window.grab());
    for (QWidget* p : popups)
        painter.drawPixmap(window.mapFromGlobal(p->mapToGlobal(QPoint(0, 0))) - area.topLeft(), p->grab());
    return image;
}

void Keep(const QImage& image, const QString& name) {
    // The image is checked even when nothing is saved, so a failed grab fails the test in every
    // run.
    ASSERT_FALSE(image.isNull());
    const QString folder = qEnvironmentVariable("VELMORA_GRID_PNG");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        EXPECT_TRUE(image.save(QDir(folder).filePath(name)));
    }
}

} // namespace

TEST(GridRender, AGroupedListWithFootersAndTheFilterRowRoom) {
    QWidget window;
    window.resize(700, 420);
    GridEX grid(&window);
    Design(grid);
    grid.SetGroupFooters(true);
    grid.Groups().Add(QStringLiteral("miasto"));
    grid.ApplyGrouping();
    // The filter row: a text box over each column, as the grid manager places them.
    const int filterHeight = 22;
    // The grid starts below a 22-pixel strip, which is where the filter boxes go.
    grid.setGeometry(0, filterHeight, 700, 420 - filterHeight);
    window.show();
    QApplication::processEvents();
    QList<QLineEdit*> boxes;
    for (int position = 1; position <= grid.Columns().Count(); ++position) {
        const int left = grid.ColumnLeft(position);
        // Positions whose left edge is not right of zero get no box; exactly five boxes must
        // remain.
        if (left <= 0)
            continue;
        auto* box = new QLineEdit(&window);
        box->setGeometry(left, 0, grid.ColumnWidth(position), filterHeight);
        box->setPlaceholderText(grid.Columns().ItemByPosition(position).Caption());
        box->show();
        boxes.append(box);
    }
    ASSERT_EQ(boxes.size(), 5);
    grid.ToggleGroup(7);   // Kraków closed
    // Confirms that row 7 is the Kraków caption row, so the toggle hit the intended group.
    ASSERT_EQ(grid.GetRowData(7).GroupCaption(), QStringLiteral("Miasto: Kraków"));
    // The boxes stand exactly over their columns.
    const QHeaderView* header = grid.Table().horizontalHeader();
    // Section 1 is the first section after the hidden id, so the first box must start where that
    // section starts in window coordinates.
    EXPECT_EQ(boxes[0]->x(), header->mapTo(&window, QPoint(header->sectionViewportPosition(1), 0)).x());
    QApplication::processEvents();
    Keep(Picture(window, {}), QStringLiteral("grupy-i-podsumowania.png"));
    // The printout of the same list, every group open.
    grid.ExpandAll();
    grid.PrinterProperties().SetHeaderString(1, QStringLiteral("Lista depozytów"));
    grid.PrinterProperties().SetFooterString(2, QStringLiteral("Podsumowanie : Cena = 2 002,50 zł"));
    const QString folder = qEnvironmentVariable("VELMORA_GRID_PNG");
    QBuffer memory;
    QFile file(QDir(folder).filePath(QStringLiteral("druk.pdf")));
    // The cast gives the conditional one common type; without a folder the PDF goes to memory and
    // nothing touches the disk.
    QIODevice& out = folder.isEmpty() ? static_cast<QIODevice&>(memory) : file;
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    QPdfWriter writer(&out);
    // The twelve rows, captions and footers must fit on a single page.
    EXPECT_EQ(grid.PrintPages(writer), 1);
}

TEST(GridRender, TheDateEditorOpen) {
    GridEX grid;
    Design(grid);
    grid.resize(640, 300);
    grid.show();
    QApplication::processEvents();
    grid.SetRow(2);
    grid.SetCol(5);
    // The model index is zero-based, so column 4 is the fifth column, the date of acceptance;
    // ModelRow maps grid row 2 to its model row.
    grid.Table().edit(grid.Model().index(grid.Model().ModelRow(2), 4));
    // Clicking the editor's calendar button is what opens the CalendarPopup looked up next.
    QTest::mouseClick(grid.Table().viewport()->findChild<QWidget*>(QStringLiteral("CalendarButton")), Qt::LeftButton);
    auto* popup = grid.findChild<QFrame*>(QStringLiteral("CalendarPopup"));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isVisible());
    QApplication::processEvents();
    Keep(Picture(grid, {popup}), QStringLiteral("kalendarz.png"));
}

TEST(GridRender, ADropDownGridOpen) {
    GridEX clients;
    clients.SetRecordset(Contracts());
    clients.Columns().Item(1).SetVisible(false);
    clients.Columns().Item(5).SetVisible(false);
    clients.Columns().Item(6).SetVisible(false);
    clients.Columns().Item(2).SetCaption(QStringLiteral("Numer"));
    clients.Columns().Item(3).SetCaption(QStringLiteral("Klient"));
    clients.Columns().Item(3).SetWidth(160);
    clients.Columns().Item(4).SetCaption(QStringLiteral("Miasto"));
    // The drop-down is bound to id, while the replace column is klient.
    clients.SetBoundColumn(QStringLiteral("id"));
    clients.SetReplaceColumn(QStringLiteral("klient"));
    clients.resize(380, 160);
    GridEX grid;
    grid.SetDataMode(jgexUnbound);
    grid.Columns().Add(QStringLiteral("Umowa"), jgexText, jgexEditNone, QStringLiteral("umowa")).SetWidth(120);
    grid.Columns().Add(QStringLiteral("Klient"), jgexText, jgexEditDropDown, QStringLiteral("klient")).SetDropDown(&clients);
    grid.Columns().Item(2).SetWidth(180);
    // A direct connection runs the handler inside the grid's own call, so the values are filled
    // before the grid reads them back; record 2, for example, gets B2/2026 and the value 2.
    QObject::connect(&grid, &GridEX::UnboundReadData, &grid, [](int record, const QByteArray&, GridEXRowValues& values) {
        values.SetValue(1, QStringLiteral("B%1/2026").arg(record));
        values.SetValue(2, record);
    }, Qt::DirectConnection);
    grid.SetItemCount(5);
    grid.resize(420, 260);
    grid.show();
    QApplication::processEvents();
    grid.SetRow(1);
    grid.Table().edit(grid.Model().index(0, 1));
    auto* combo = grid.Table().viewport()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    combo->showPopup();
    QApplication::processEvents();
    // The combo's list is shown in its own top-level window, and that window is what gets grabbed
    // beside the grid.
    QWidget* popup = combo->view()->window();
    ASSERT_TRUE(popup->isVisible());
    Keep(Picture(grid, {popup}), QStringLiteral("lista-rozwijana.png"));
}

// A number wider than its cell is drawn with the mark of a cut ("…"), never as a shorter number;
// the same number in a cell wide enough is drawn whole. Plain, formatted and wrapped columns alike.
TEST(GridRender, ANumberWiderThanItsCellIsVisiblyCut) {
    // Both rows hold the same numbers in every column: a formatted double, the same wrapped, an
    // unformatted long, and a formatted double in a cell 150 wide.
    auto rs = std::make_shared<FakeRecordset>(
        QStringList{QStringLiteral("kwota"), QStringLiteral("zawijana"), QStringLiteral("ilosc"),
                    QStringLiteral("szeroka")},
        QList<QVector<QVariant>>{{120032.0, 120032.0, 120032, 120032.0}, {5.0, 5.0, 5, 5.0}},
        QVector<int>{dao::dbDouble, dao::dbDouble, dao::dbLong, dao::dbDouble});
    GridEX grid;
    grid.SetRecordset(rs);
    for (int c = 1; c <= 4; ++c) {
        grid.Columns().Item(c).SetWidth(c == 4 ? 150 : 40);
        grid.Columns().Item(c).SetTextAlignment(jgexAlignRight);
        grid.Columns().Item(c).SetCaption(QStringLiteral("k%1").arg(c));
    }
    for (int c : {1, 2, 4})
        grid.Columns().Item(c).SetFormat(QStringLiteral("0.00"));
    grid.Columns().Item(2).SetWordWrap(true);
    ShowGrid(grid);
    const QStringList whole{QStringLiteral("120032,00"), QStringLiteral("120032"), QStringLiteral("5,00"),
                            QStringLiteral("5")};
    // Zero margins at 96 dots per inch let the viewport's pixels map one to one onto the recorded
    // page.
    RecordedPages drawn(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()), 96);
    grid.Table().viewport()->render(&drawn);
    int cut = 0;
    for (const RecordedPages::Text& t : drawn.Texts()) {
        SCOPED_TRACE(t.String.toStdString());
        EXPECT_TRUE(t.Whole());
        // The texts ending in the ellipsis character are the cut ones; every other text must be
        // one of the whole forms.
        if (t.String.endsWith(QChar(0x2026)))
            ++cut;
        else
            EXPECT_TRUE(whole.contains(t.String));
    }
    // Only 120032 in the three 40-pixel columns is cut, giving 3; 5,00 and 5 fit, and the
    // 150-pixel column holds the number whole.
    EXPECT_EQ(cut, 3);
    // The wide column shows that the same number is drawn whole when its cell is wide enough.
    ASSERT_TRUE(drawn.Find(QStringLiteral("120032,00")));
}

