/*
 * Runs text exports of fixture grids through the dialog and compares the exact bytes of each file.
 * The checks cover visible columns only, the chosen separator, CRLF line ends, single-byte
 * Windows-1250 text, values written as the Polish locale writes them, and group rows as lines of
 * their own. Failures are forced in two ways, by a process file-size limit and by a missing
 * folder. These tests check that the earlier file survives and that the error names the
 * text-export routine. The last test compares dlgExport::ValueText with QLocale over fixed and
 * random doubles.
 */
#include "ExportFixture.h"

#include <QDateTime>
#include <QLocale>
#include <QPushButton>
#include <cmath>
#include <csignal>
#include <cstring>
#include <limits>
#include <random>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

const QString Done = QStringLiteral("Export zakończony !");

// Runs one text export with the given separator and header choice, then returns the file's bytes.
// The result is empty when the file could not be read.
QByteArray ExportText(gridex::GridEX& grid, const QString& path, const QString& separator, bool headers,
                      ScopedScriptedUi& ui) {
    RunExport(ui, grid, [&](dlgExport& d) {
        ChooseText(d, path, separator);
        d.chkNaglowki->setChecked(headers);
        d.cmdOK->click();
    });
    return ReadAll(path);
}

} // namespace

TEST(ExportText, VisibleColumnsWithTheSeparatorInWindows1250AndCrLf) {
    ScopedScriptedUi ui;
    QTemporaryDir dir;
    FixtureGrid f(ClientColumns(), {{7, 1, QStringLiteral("zażółć")}, {8, 2, QStringLiteral("Nowak")}});
    const QString path = dir.filePath(QStringLiteral("lista.txt"));
    // The hidden Id column is dropped, and the header line comes from the captions. Nothing is
    // quoted. Non-ASCII letters become one byte each instead of their UTF-8 pairs.
    EXPECT_EQ(ExportText(f.grid, path, QStringLiteral("|"), true, ui),
              QByteArray("Nr|Klient\r\n1|za\xBF\xF3\xB3\xE6\r\n2|Nowak\r\n"));
    EXPECT_EQ(ui->Texts(), QStringList{Done});
    EXPECT_EQ(ui->Messages[0].Style, forms::vbOKOnly);
    EXPECT_EQ(f.grid.Row(), 1);   // the row it stood on
    EXPECT_EQ(FilesIn(dir), QStringList{QStringLiteral("lista.txt")});
}

TEST(ExportText, ValuesAreWrittenAsThePolishSettingsWriteThemUnquoted) {
    ScopedScriptedUi ui;
    QTemporaryDir dir;
    const QList<FixtureColumn> columns{{QStringLiteral("A"), QStringLiteral("a")}, {QStringLiteral("B"), QStringLiteral("b")}};
    // Row one holds a number and a date at midnight. Row two holds a null and a date with a time.
    // Row three holds a text containing the separator and characters outside the code page.
    FixtureGrid f(columns, {{1234.5, QDateTime(QDate(2026, 12, 14), QTime(0, 0))},
                            {QVariant(), QDateTime(QDate(2026, 12, 14), QTime(14, 30))},
                            {QStringLiteral("a;b"), QStringLiteral("strzałka \u2192 i €")}});
    const QByteArray text = ExportText(f.grid, dir.filePath(QStringLiteral("w.txt")), QStringLiteral(";"), false, ui);
    // The number gets a decimal comma. A midnight date omits the time, while any other time is
    // written as hh:mm:ss. A null becomes an empty field. "a;b" is written bare, so it reads back
    // as two fields. The arrow, which has no byte in the code page, becomes '?'.
    EXPECT_EQ(text, QByteArray("1234,5;14.12.2026\r\n;14.12.2026 14:30:00\r\na;b;strza\xB3ka ? i \x80\r\n"));
}

// With no rows, headers give only the header line. Without headers the file is still created but
// holds no bytes, and each run reports completion.
TEST(ExportText, AnEmptyGridGivesTheHeaderLineOnlyOrAnEmptyFile) {
    ScopedScriptedUi ui;
    QTemporaryDir dir;
    FixtureGrid f(ClientColumns(), {});
    EXPECT_EQ(ExportText(f.grid, dir.filePath(QStringLiteral("a.txt")), QStringLiteral(";"), true, ui),
              QByteArray("Nr;Klient\r\n"));
    const QString empty = dir.filePath(QStringLiteral("b.txt"));
    EXPECT_EQ(ExportText(f.grid, empty, QStringLiteral(";"), false, ui), QByteArray());
    EXPECT_TRUE(QFile::exists(empty));
    EXPECT_EQ(ui->Texts(), (QStringList{Done, Done}));
}

// 40000 exceeds 32767, the largest signed 16-bit value, so a 16-bit row counter would wrap. 40001
// CRLFs means the header plus every row, and the last line proves the end was reached. The current
// row goes back to 1.
TEST(ExportText, EveryRowIsWrittenBeyondSixteenBitCounts) {
    ScopedScriptedUi ui;
    QTemporaryDir dir;
    QList<QVector<QVariant>> rows;
    for (int i = 1; i <= 40000; ++i)
        rows.append({i, i, QStringLiteral("Klient %1").arg(i)});
    FixtureGrid f(ClientColumns(), rows);
    const QByteArray text = ExportText(f.grid, dir.filePath(QStringLiteral("duzo.txt")), QStringLiteral(";"), true, ui);
    EXPECT_EQ(text.count("\r\n"), 40001);
    EXPECT_TRUE(text.endsWith("\r\n40000;Klient 40000\r\n"));
    EXPECT_EQ(f.grid.Row(), 1);
}

// Grouped by Sezon with footers, each group gives a group row written as empty fields (";;"), then
// its data rows, then a summary row that holds only the Kwota sum. The line count must equal
// RowCount, so rows of collapsed groups are still written. Lato comes first with 99. Zima's sum is
// 1234,5 + 10,25 = 1244,75.
TEST(ExportText, GroupRowsGiveLinesOfTheirOwn) {
    ScopedScriptedUi ui;
    QTemporaryDir dir;
    FixtureGrid f(AmountColumns(), AmountRows());
    f.grid.Columns().Item(QStringLiteral("kwota")).SetAggregateFunction(gridex::jgexSum);
    f.GroupBy(QStringLiteral("sezon"), true);
    f.grid.CollapseAll();   // the rows of closed groups are written too
    const int rows = f.grid.RowCount();
    const QByteArray text = ExportText(f.grid, dir.filePath(QStringLiteral("g.txt")), QStringLiteral(";"), false, ui);
    EXPECT_EQ(text.count("\r\n"), rows);
    EXPECT_EQ(text, QByteArray(";;\r\nNowak;99;Lato\r\n;99;\r\n;;\r\nKowalski;1234,5;Zima\r\n"
                               "Wi\x9Cniewski;10,25;Zima\r\n;1244,75;\r\n"));
}

// A write that fails half way (the file-size limit of the process) leaves the earlier file as it was.
TEST(ExportText, AFailedWriteLeavesThePreviousFileAndIsReported) {
    ScopedScriptedUi ui;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lista.txt"));
    WriteAll(path, "poprzedni eksport\r\n");
    QList<QVector<QVariant>> rows;
    for (int i = 1; i <= 20000; ++i)
        rows.append({i, i, QStringLiteral("Klient %1").arg(i)});
    FixtureGrid f(ClientColumns(), rows);

    // The soft file-size limit is lowered to 100 KiB. 20000 lines of roughly 25 bytes need about
    // 500 KB, so the write fails part way through.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // SIGXFSZ is ignored so the write over the limit fails with an error instead of killing the
    // test process. The limit and the handler are restored right after the export, before any
    // assertion can end the test early.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 100 * 1024;
    setrlimit(RLIMIT_FSIZE, &limited);
    ExportText(f.grid, path, QStringLiteral(";"), true, ui);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    // The earlier content is intact and lista.txt is the only file, so no partial or temporary
    // file remains. The error report starts with the text-export routine's name and uses the
    // critical icon.
    EXPECT_EQ(ReadAll(path), QByteArray("poprzedni eksport\r\n"));
    EXPECT_EQ(FilesIn(dir), QStringList{QStringLiteral("lista.txt")});
    ASSERT_EQ(ui->Messages.size(), 1);
    EXPECT_TRUE(ui->Messages[0].Text.startsWith(QStringLiteral("Wystąpił nieoczekiwany błąd w module : dlgExport.ExportDoTekstu\r\n")))
        << ui->Messages[0].Text.toStdString();
    EXPECT_EQ(ui->Messages[0].Icon(), forms::vbCritical);
}

TEST(ExportText, AFileThatCannotBeCreatedIsReported) {
    ScopedScriptedUi ui;
    QTemporaryDir dir;
    FixtureGrid f(ClientColumns(), {{1, 1, QStringLiteral("Nowak")}});
    // The folder "brak" is never created, so the file cannot be made. The error names the text
    // routine, and the completion message must not follow it.
    ExportText(f.grid, dir.filePath(QStringLiteral("brak/lista.txt")), QStringLiteral(";"), true, ui);
    ASSERT_EQ(ui->Messages.size(), 1);
    EXPECT_TRUE(ui->Messages[0].Text.contains(QStringLiteral("dlgExport.ExportDoTekstu")));
    EXPECT_FALSE(ui->Texts().contains(Done));
}

// Numbers keep the locale's own text, digit for digit, whatever their size and digits.
TEST(ExportText, NumbersAreWrittenAsTheLocaleWritesThem) {
    // The reference is the Polish locale without grouping, written with 'g' and 15 significant
    // digits. The fixed seed 48 makes the random values repeat, so any failure can be reproduced.
    QLocale polish(QLocale::Polish, QLocale::Poland);
    polish.setNumberOptions(QLocale::OmitGroupSeparator);
    std::mt19937_64 random(48);
    std::vector<double> values{0.0, -0.0, 0.1 + 0.2, 1e15, 1e14, 123456789012345.0, 1234567890123456.0, 1e-4, 1e-5,
                               -2.5e-7, 99999.5, 1.0 / 3, 5e-324, 1.7976931348623157e308,
                               std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(), 0.05, -0.5, 1.15, 1.005, 0.0001, 0.00015,
                               12345.6789, -99999999999999.9, 99999999999999.99, 1e14 - 0.5, 10.1, 100.0};
    for (int i = 0; i < 20000; ++i) {
        // Random 64-bit patterns read as doubles reach NaNs, infinities, subnormals and extreme
        // exponents.
        const quint64 bits = random();
        double any = 0;
        std::memcpy(&any, &bits, sizeof any);
        values.push_back(any);
        // Amounts with two decimals, between -10,000,000.00 and 10,000,000.00.
        values.push_back(double(qint64(random() % 2000000001) - 1000000000) / 100.0);   // amounts
        // Numbers that are not integers, scaled by a power of two from 2^-60 to 2^59.
        values.push_back(std::ldexp(double(random() % 1000000) + 0.5, int(random() % 120) - 60));
        // Integers of up to 18 digits, divided by 10^0 to 10^24.
        values.push_back(double(random() % 1000000000000000000ULL) / std::pow(10.0, double(random() % 25)));
        // Integers up to a billion in size, divided by 10^0 to 10^5.
        values.push_back(double(qint64(random() % 2000000001) - 1000000000) / std::pow(10.0, double(random() % 6)));
    }
    for (double v : values)
        ASSERT_EQ(dlgExport::ValueText(v), polish.toString(v, 'g', 15)) << v;
}
