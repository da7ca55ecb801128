#include "DepositListFixture.h"

#include "support/XlsxReader.h"
#include "views/dlgExport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

QString CellName(int column, int row) { return QString(QChar(u'A' + column - 1)) + QString::number(row); }


// The deposit list exported to a workbook holds what the list shows: a client's number, NIP and
// phone are texts, leading zeros and blanks kept; the price and the dates are numbers.
TEST_F(DepositList, AWorkbookOfTheListHoldsWhatTheListShows) {
    const QString client = QStringLiteral("(SELECT klient_id FROM MERWASTY WHERE merwast_id = 1)");
    Sql(QStringLiteral("UPDATE KLIENCI SET NIP = '5861230987', telefon1 = '600 000 000' WHERE klient_id = ") + client);
    const QString number = Scalar(QStringLiteral("SELECT numer FROM KLIENCI WHERE klient_id = ") + client).toString();
    ASSERT_TRUE(number.startsWith(u'0')) << number.toStdString();
    Open({2});
    Select(1);
    const int sheetRow = grid->Row() + 1;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lista.xlsx"));
    ExportTo(1, path, true);
    ASSERT_EQ(ui->Texts(), QStringList{QStringLiteral("Export zakończony !")});

    const XlsxReader book(path);
    ASSERT_TRUE(book.Ok());
    const auto cell = [&](const char* caption) {
        for (int j = 1; book.Has(CellName(j, 1)); ++j)
            if (book.At(CellName(j, 1)).Value == QString::fromUtf8(caption))
                return book.At(CellName(j, sheetRow));
        ADD_FAILURE() << "no column " << caption;
        return XlsxReader::Cell();
    };
    const struct {
        const char* Caption;
        QString Text;
    } texts[] = {{"nr kl.", number}, {"NIP", QStringLiteral("5861230987")}, {"telefon1", QStringLiteral("600 000 000")}};
    for (const auto& t : texts) {
        SCOPED_TRACE(t.Caption);
        EXPECT_TRUE(cell(t.Caption).Text);
        EXPECT_EQ(cell(t.Caption).Value, t.Text);
    }
    EXPECT_FALSE(cell("cena").Text);
    EXPECT_EQ(cell("cena").Value.toDouble(), Scalar(QStringLiteral("SELECT cena FROM MERWASTY WHERE merwast_id = 1")).toDouble());
    EXPECT_FALSE(cell("data wyst.").Text);
    EXPECT_EQ(cell("data wyst.").NumberFormat, QStringLiteral("yyyy/mm/dd"));
}

// An export, to text or to a workbook, leaves the list on the row it stood on, as printing does: the
// next key acts on the contract the employee chose.
TEST_F(DepositList, AnExportLeavesTheCurrentRowWhereItWas) {
    Open({2});
    ASSERT_GE(grid->RowCount(), 2);
    QTemporaryDir dir;
    const struct {
        const char* name;
        int format;
        int row;
    } cases[] = {{"text, the first row", 0, 1}, {"workbook, the first row", 1, 1}, {"text, the second row", 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        grid->SetRow(c.row);
        const int contract = list->Janus()->Value(QStringLiteral("merwast_id")).toInt();
        ui->Messages.clear();
        ExportTo(c.format, dir.filePath(c.format ? QStringLiteral("lista.xlsx") : QStringLiteral("lista.txt")), false);
        ASSERT_EQ(ui->Texts(), QStringList{QStringLiteral("Export zakończony !")});
        EXPECT_EQ(grid->Row(), c.row);
        EXPECT_EQ(list->Janus()->Value(QStringLiteral("merwast_id")).toInt(), contract);
    }
}

} // namespace
