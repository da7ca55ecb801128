/*
 * Runs workbook exports of fixture grids through the dialog and reads each result back with
 * XlsxReader. The checks cover the sheet name, the header style, number formats by column, cell
 * types, group and summary rows, and column widths. Other tests cover Show and Save: a copy in the
 * shown-documents folder when the workbook is only shown, and openers that are missing or that
 * fail at once or later. Further tests cover a value the writer refuses, targets that cannot be
 * written, a locked target, and how grid format names map to number formats. ExportWorkbook sets
 * every option in the dialog and then presses OK.
 */
#include "ExportFixture.h"
#include "platform/forms/ShownDocuments.h"
#include "support/HeldFile.h"
#include "support/ScopedOrdinaryUser.h"
#include "support/StandInOpener.h"
#include "support/XlsxReader.h"

#include <QFileInfo>

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QString Done = QStringLiteral("Export zakończony !");
// Asked when summaries must always be exported while groups are closed. One test answers yes and
// another no, and the test with groups partly open shows it is not asked without "always".
const QString Question =
    QStringLiteral("Eksport podsumowań grup wymaga otwarcia wszystkich grup w liście. Czy chcesz kontynuować?");

// Tests build Options by position. For example, Options{true, true, true} means headers, groups
// only and sums always, with show false and save true left as defaults. Options{false} only turns
// headers off.
struct Options {
    bool headers = true;
    bool groupsOnly = false;
    bool sumsAlways = true;
    bool show = false;
    bool save = true;
};

// setChecked emits no clicked signal, so chkGrupy_Click is called by hand. The summary box is then
// enabled or disabled to match chkGrupy before its value is set.
void ExportWorkbook(ScopedScriptedUi& ui, gridex::GridEX& grid, const QString& path, const Options& o = {}) {
    RunExport(ui, grid, [&](dlgExport& d) {
        ChooseWorkbook(d, path, o.show, o.save);
        d.chkNaglowki->setChecked(o.headers);
        d.chkGrupy->setChecked(o.groupsOnly);
        d.chkGrupy_Click();
        d.chkGrupySumy->setChecked(o.sumsAlways);
        d.cmdOK->click();
    });
}

// The warning of a workbook written but not shown, naming its file.
QString NotShown(const QString& file, bool temporary) {
    // The variant for an unsaved, temporary workbook adds a further sentence after the common
    // text. Both variants name the file that was written.
    if (temporary)
        return QStringLiteral("Skoroszyt zapisano w pliku tymczasowym ") + file +
               QStringLiteral(", ale nie można go otworzyć. Sprawdź, czy jest zainstalowany program do otwierania "
                              "plików XLSX. Plik tymczasowy zostanie usunięty przy następnym uruchomieniu programu.");
    return QStringLiteral("Skoroszyt zapisano w pliku ") + file +
           QStringLiteral(", ale nie można go otworzyć. Sprawdź, czy jest zainstalowany program do otwierania plików "
                          "XLSX.");
}

} // namespace

// A file already at the path is overwritten. The hidden Id is excluded, so Klient, Kwota and Sezon
// fill A to C. Header cells are bold and text-formatted ("@"). The Currency format maps to "#
// ##0.00 zł", and the grid's alignments carry over. LastRow 4 is the header plus three rows.
TEST(ExportWorkbook, VisibleColumnsWithTheirFormatsUnderABoldTextHeader) {
    ScopedScriptedUi ui;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lista.xlsx"));
    WriteAll(path, "stary plik");
    FixtureGrid f(AmountColumns(), AmountRows());
    ExportWorkbook(ui, f.grid, path);

    EXPECT_EQ(ui->Texts(), QStringList{Done});
    EXPECT_TRUE(ui->OpenedDocuments.isEmpty());
    EXPECT_EQ(FilesIn(dir), QStringList{QStringLiteral("lista.xlsx")});
    const XlsxReader book(path);
    ASSERT_TRUE(book.Ok());
    EXPECT_EQ(book.SheetNames(), QStringList{QStringLiteral("Wyeksportowane")});
    EXPECT_EQ(book.At(QStringLiteral("A1")).Value, QStringLiteral("Klient"));
    EXPECT_EQ(book.At(QStringLiteral("B1")).Value, QStringLiteral("Kwota"));
    EXPECT_EQ(book.At(QStringLiteral("C1")).Value, QStringLiteral("Sezon"));
    EXPECT_FALSE(book.Has(QStringLiteral("D1")));
    for (const char* header : {"A1", "B1", "C1"}) {
        EXPECT_TRUE(book.At(QString::fromLatin1(header)).Bold) << header;
        EXPECT_EQ(book.At(QString::fromLatin1(header)).NumberFormat, QStringLiteral("@")) << header;
    }
    EXPECT_TRUE(book.RowLook(1).Bold);
    const XlsxReader::Cell amount = book.At(QStringLiteral("B2"));
    EXPECT_FALSE(amount.Text);
    EXPECT_EQ(amount.Value.toDouble(), 1234.5);
    EXPECT_EQ(amount.NumberFormat, QStringLiteral("# ##0.00 zł"));
    EXPECT_EQ(amount.Horizontal, QStringLiteral("right"));
    EXPECT_FALSE(amount.Bold);
    EXPECT_EQ(book.At(QStringLiteral("A4")).Value, QStringLiteral("Wiśniewski"));
    EXPECT_EQ(book.At(QStringLiteral("A4")).Horizontal, QStringLiteral("left"));
    EXPECT_EQ(book.LastRow(), 4);
    // Widths fit the longest text of each column.
    EXPECT_GT(book.ColumnWidth(1), book.ColumnWidth(3));
}

// A number or date column's cell is read as typed input; a text column's cell stays text as the
// list shows it, digits with leading zeros or blanks and formula-looking texts included.
TEST(ExportWorkbook, NumbersAndDatesAreReadInTheirColumnsAndTextsStayText) {
    ScopedScriptedUi ui;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wpisy.xlsx"));
    const QList<FixtureColumn> columns{
        {QStringLiteral("Tekst"), QStringLiteral("t")},
        {QStringLiteral("Liczba"), QStringLiteral("l"), true, QString(), gridex::jgexAlignRight, gridex::jgexDataNumber},
        {QStringLiteral("Data"), QStringLiteral("d"), true, QString(), gridex::jgexAlignLeft, gridex::jgexDataDate}};
    // Headers are off, so sheet row n is fixture row n. Texts with leading zeros or blanks, digit
    // runs, a formula-like text, a text with CRLF and a text starting with '@' all sit in the text
    // column.
    FixtureGrid f(columns, {{QStringLiteral("00006"), QStringLiteral("12,5"), QStringLiteral("14.12.2026")},
                            {QStringLiteral("5861230987"), QStringLiteral("-5"), QStringLiteral("2026-12-14")},
                            {QStringLiteral("600 000 000"), QStringLiteral("1 234,50"), QString()},
                            {QStringLiteral("=SUM(A1)"), QString(), QString()},
                            {QStringLiteral("a\r\nb"), QString(), QString()},
                            {QStringLiteral("@adres"), QString(), QString()},
                            {QStringLiteral(" 007 "), QString(), QString()}});
    ExportWorkbook(ui, f.grid, path, Options{false});
    const XlsxReader book(path);
    ASSERT_TRUE(book.Ok());
    const QStringList texts{QStringLiteral("00006"),    QStringLiteral("5861230987"), QStringLiteral("600 000 000"),
                            QStringLiteral("=SUM(A1)"), QStringLiteral("a\nb"),       QStringLiteral("@adres"),
                            QStringLiteral(" 007 ")};
    // Every text-column cell must be a string, never a formula, and keep its value. CRLF arrives
    // as a single LF.
    for (int row = 1; row <= texts.size(); ++row) {
        const XlsxReader::Cell cell = book.At(QStringLiteral("A%1").arg(row));
        SCOPED_TRACE(texts[row - 1].toStdString());
        EXPECT_TRUE(cell.Text);
        EXPECT_FALSE(cell.Formula);
        EXPECT_EQ(cell.Value, texts[row - 1]);
    }
    const struct {
        const char* Ref;
        double Value;
    } numbers[] = {{"B1", 12.5}, {"B2", -5}, {"B3", 1234.5},
                   {"C1", double(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 14)))},
                   {"C2", double(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 14)))}};
    for (const auto& n : numbers) {
        const XlsxReader::Cell cell = book.At(QString::fromLatin1(n.Ref));
        EXPECT_FALSE(cell.Text) << n.Ref;
        EXPECT_EQ(cell.Value.toDouble(), n.Value) << n.Ref;
    }
    // The date column gets dd.mm.yyyy even though its grid column has no format.
    EXPECT_EQ(book.At(QStringLiteral("C1")).NumberFormat, QStringLiteral("dd.mm.yyyy"));
    // An empty number value leaves no cell at all.
    EXPECT_FALSE(book.Has(QStringLiteral("B4")));
}

namespace {

// Season groups with the amounts' totals in their summaries, all groups closed.
void GroupClosed(FixtureGrid& f) {
    // The sum gives summary rows a value. Word wrap on Kwota is later seen as Wrap on Kwota's
    // summary cell only, not on the others.
    f.grid.Columns().Item(QStringLiteral("kwota")).SetAggregateFunction(gridex::jgexSum);
    f.grid.Columns().Item(QStringLiteral("kwota")).SetWordWrap(true);
    f.GroupBy(QStringLiteral("sezon"), true);
    f.grid.CollapseAll();
}

// Visibility is judged by row height. The tests read row 2, the first data row, to tell whether
// the first group is open or closed.
bool Shown(const gridex::GridEX& grid, int row) { return grid.GetRowData(row).RowHeight() > 0; }

} // namespace

// Amounts below zero, in rows and in a group's summary, are numbers in the sheet as they are on
// the grid, written "-0,50 zł".
TEST(ExportWorkbook, NegativeAmountsAndSumsAreNumbers) {
    ScopedScriptedUi ui;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ujemne.xlsx"));
    FixtureGrid f(AmountColumns(), {{1, QStringLiteral("Kowalski"), -0.5, QStringLiteral("Zima")},
                                    {2, QStringLiteral("Nowak"), -1234.5, QStringLiteral("Zima")},
                                    {3, QStringLiteral("Wiśniewski"), 10.25, QStringLiteral("Zima")}});
    f.grid.Columns().Item(QStringLiteral("kwota")).SetAggregateFunction(gridex::jgexSum);
    f.GroupBy(QStringLiteral("sezon"), true);
    // Grid row 1 is Zima's group row, rows 2 to 4 its data rows and row 5 the summary: -0.5 -
    // 1234.5 + 10.25 = -1224.75. The grid shows these amounts as text with a no-break space before
    // zł. The sheet must still hold numbers.
    EXPECT_EQ(f.grid.GetRowData(2).Text(3), QStringLiteral("-0,50\u00a0zł"));
    EXPECT_EQ(f.grid.GetRowData(5).Text(3), QStringLiteral("-1224,75\u00a0zł"));
    ExportWorkbook(ui, f.grid, path, Options{false});

    EXPECT_EQ(ui->Texts(), QStringList{Done});
    const XlsxReader book(path);
    ASSERT_TRUE(book.Ok());
    // Zima's group row, three rows, the summary.
    const struct {
        const char* ref;
        double amount;
    } amounts[] = {{"B2", -0.5}, {"B3", -1234.5}, {"B4", 10.25}, {"B5", -1224.75}};
    for (const auto& a : amounts) {
        const XlsxReader::Cell cell = book.At(QString::fromLatin1(a.ref));
        EXPECT_FALSE(cell.Text) << a.ref << " " << cell.Value.toStdString();
        EXPECT_EQ(cell.Value.toDouble(), a.amount) << a.ref;
        EXPECT_EQ(cell.NumberFormat, QStringLiteral("# ##0.00 zł")) << a.ref;
    }
    // The summary row is bold, like the group rows.
    EXPECT_TRUE(book.At(QStringLiteral("B5")).Bold);
}

TEST(ExportWorkbook, GroupsOnlyWithSummariesAsksThenOpensTheGroupsAndWritesGroupAndSummaryRows) {
    ScopedScriptedUi ui;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grupy.xlsx"));
    FixtureGrid f(AmountColumns(), AmountRows());
    GroupClosed(f);
    // The yes answer is queued before the export asks.
    ui->MsgBoxAnswers.push_back(forms::vbYes);
    // Headers on, groups only, sums always. With the groups closed, the export must ask first.
    ExportWorkbook(ui, f.grid, path, Options{true, true, true});

    ASSERT_EQ(ui->Texts(), (QStringList{Question, Done}));
    EXPECT_EQ(ui->Messages[0].Buttons(), forms::vbYesNo);
    EXPECT_EQ(ui->Messages[0].Icon(), forms::vbQuestion);
    EXPECT_TRUE(Shown(f.grid, 2));   // the groups stay open
    const XlsxReader book(path);
    ASSERT_TRUE(book.Ok());
    // Header; Lato: group row, summary; Zima: group row, summary. Data rows are left out.
    EXPECT_EQ(book.MergedRanges(), (QStringList{QStringLiteral("A2:C2"), QStringLiteral("A4:C4")}));
    // Group rows are merged across the three visible columns, bold text cells with a fill of their
    // own. Summary rows use a different fill.
    for (const char* ref : {"A2", "A4"}) {
        const XlsxReader::Cell group = book.At(QString::fromLatin1(ref));
        EXPECT_TRUE(group.Bold) << ref;
        EXPECT_EQ(group.Fill, QStringLiteral("C0C0C0")) << ref;
        EXPECT_TRUE(group.Text) << ref;
    }
    EXPECT_EQ(book.At(QStringLiteral("A2")).Value, QStringLiteral("Sezon: Lato"));
    EXPECT_EQ(book.At(QStringLiteral("A4")).Value, QStringLiteral("Sezon: Zima"));
    for (const char* ref : {"A3", "B3", "C3", "A5", "B5", "C5"}) {
        const XlsxReader::Cell summary = book.At(QString::fromLatin1(ref));
        EXPECT_TRUE(summary.Bold) << ref;
        EXPECT_EQ(summary.Fill, QStringLiteral("FFFFCC")) << ref;
    }
    // Lato's only amount is 99. Zima's sum is 1234.5 + 10.25 = 1244.75, in the currency format.
    EXPECT_EQ(book.At(QStringLiteral("B3")).Value.toDouble(), 99.0);
    EXPECT_EQ(book.At(QStringLiteral("B5")).Value.toDouble(), 1244.75);
    EXPECT_EQ(book.At(QStringLiteral("B5")).NumberFormat, QStringLiteral("# ##0.00 zł"));
    // Wrap follows the column, so only Kwota's summary cell wraps.
    EXPECT_TRUE(book.At(QStringLiteral("B3")).Wrap);
    EXPECT_FALSE(book.At(QStringLiteral("A3")).Wrap);
    EXPECT_EQ(book.LastRow(), 5);
}

// Answering no leaves the grid collapsed, with row 2 still hidden, and creates no file, not even a
// temporary one. The question is the only message.
TEST(ExportWorkbook, AnsweringNoToTheGroupsQuestionDoesNothing) {
    ScopedScriptedUi ui;
    QTemporaryDir dir;
    FixtureGrid f(AmountColumns(), AmountRows());
    GroupClosed(f);
    ui->MsgBoxAnswers.push_back(forms::vbNo);
    ExportWorkbook(ui, f.grid, dir.filePath(QStringLiteral("grupy.xlsx")), Options{true, true, true});
    EXPECT_EQ(ui->Texts(), QStringList{Question});
    EXPECT_FALSE(Shown(f.grid, 2));
    EXPECT_TRUE(FilesIn(dir).isEmpty());
}

// Lato open, Zima closed: only rows the grid shows are written (no question without "always").
TEST(ExportWorkbook, RowsOfAClosedGroupAreLeftOut) {
    ScopedScriptedUi ui;
    QTemporaryDir dir;
    FixtureGrid f(AmountColumns(), AmountRows());
    GroupClosed(f);
    // Opens the first group, Lato, since row 1 is its group row. Zima stays closed.
    f.grid.ToggleGroup(1);
    const QString groupsOnly = dir.filePath(QStringLiteral("grupy.xlsx"));
    const QString all = dir.filePath(QStringLiteral("wszystko.xlsx"));
    // Headers off, groups only, sums not always. With sums not always, the export does not ask and
    // does not open Zima.
    ExportWorkbook(ui, f.grid, groupsOnly, Options{false, true, false});
    // Headers off and every row, with sums always. This gives no question either, because groups
    // only is off.
    ExportWorkbook(ui, f.grid, all, Options{false, false, true});
    EXPECT_EQ(ui->Texts(), (QStringList{Done, Done}));

    // Groups only: Lato's group row and summary, Zima's group row.
    const XlsxReader groups(groupsOnly);
    // Groups only yields three rows: Lato's group row, Lato's summary (99) and Zima's group row.
    // Closed Zima has no summary row.
    EXPECT_EQ(groups.MergedRanges(), (QStringList{QStringLiteral("A1:C1"), QStringLiteral("A3:C3")}));
    EXPECT_EQ(groups.At(QStringLiteral("B2")).Value.toDouble(), 99.0);
    EXPECT_EQ(groups.LastRow(), 3);
    // All rows: Lato's group row, Nowak and summary, Zima's group row.
    const XlsxReader rows(all);
    // Every row yields four rows: Lato's group row, Nowak, the bold summary, and Zima's group row.
    // Zima's hidden rows are left out.
    EXPECT_EQ(rows.MergedRanges(), (QStringList{QStringLiteral("A1:C1"), QStringLiteral("A4:C4")}));
    EXPECT_EQ(rows.At(QStringLiteral("A2")).Value, QStringLiteral("Nowak"));
    EXPECT_FALSE(rows.At(QStringLiteral("A2")).Bold);
    EXPECT_TRUE(rows.At(QStringLiteral("A3")).Bold);
    EXPECT_EQ(rows.LastRow(), 4);
}

// Show alone leaves the named file untouched. It writes a temporary workbook in the
// shown-documents folder and opens that one. The copy is removed at the end so it does not outlive
// the test.
TEST(ExportWorkbook, ShowAloneOpensATemporaryWorkbookAndLeavesTheNamedFile) {
    ScopedScriptedUi ui;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lista.xlsx"));
    WriteAll(path, "stary plik");
    FixtureGrid f(AmountColumns(), AmountRows());
    ExportWorkbook(ui, f.grid, path, Options{true, false, true, true, false});
    EXPECT_EQ(ReadAll(path), QByteArray("stary plik"));
    ASSERT_EQ(ui->OpenedDocuments.size(), 1);
    const QString shown = ui->OpenedDocuments[0];
    EXPECT_EQ(QFileInfo(shown).absolutePath(), forms::ShownDocumentsFolder());
    EXPECT_TRUE(shown.endsWith(QStringLiteral(".xlsx")));
    EXPECT_EQ(XlsxReader(shown).At(QStringLiteral("A2")).Value, QStringLiteral("Kowalski"));
    QFile::remove(shown);
    EXPECT_EQ(ui->Texts(), QStringList{Done});
}

// With no program for the workbook nothing shows it: the warning names the file written, which
// for a workbook not saved is the one of the program's folder. The opener may fail to start, or
// start and tell a moment later, or only after a while, that nothing took the file; then the
// warning follows the finished export's message.
TEST(ExportWorkbook, AWorkbookThatCannotBeShownIsNamed) {
    ScopedScriptedUi ui;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lista.xlsx"));
    FixtureGrid f(AmountColumns(), AmountRows());
    // Three kinds of opener: none at all, one that reports failure at once, and one that reports
    // failure only after it is released.
    enum class Opener { Missing, FailsAtOnce, FailsLater };
    for (const Opener kind : {Opener::Missing, Opener::FailsAtOnce, Opener::FailsLater}) {
        for (const bool save : {false, true}) {
            const char* const names[] = {"no opener", "told at once", "told later"};
            SCOPED_TRACE(std::string(names[int(kind)]) + (save ? ", saved" : ", shown only"));
            std::optional<StandInOpener> opener;
            if (kind != Opener::Missing)
                opener.emplace(3, kind == Opener::FailsAtOnce);
            // The seam's result and desktop-opener flags follow the kind, so only the Missing case
            // finds nothing to open with.
            ui->OpenDocumentResult = kind != Opener::Missing;
            ui->DesktopOpener = kind != Opener::Missing;
            ui->Messages.clear();
            ui->OpenedDocuments.clear();
            // Removing the file lets the shown-only case prove the named path was never created.
            QFile::remove(path);

            ExportWorkbook(ui, f.grid, path, Options{true, false, true, true, save});
            ASSERT_EQ(ui->OpenedDocuments.size(), 1);
            const QString shown = ui->OpenedDocuments[0];
            // A saved workbook is opened from its own path. A workbook that is only shown is
            // opened from the shown-documents folder.
            if (save) {
                EXPECT_EQ(shown, path);
            } else {
                EXPECT_EQ(QFileInfo(shown).absolutePath(), forms::ShownDocumentsFolder());
                EXPECT_FALSE(QFile::exists(path));
            }
            EXPECT_EQ(XlsxReader(shown).At(QStringLiteral("A2")).Value, QStringLiteral("Kowalski"));
            // The late opener has not reported yet, so only the completion message exists. LetGo
            // then releases the opener to report.
            if (kind == Opener::FailsLater) {
                EXPECT_EQ(ui->Texts(), QStringList{Done});
                opener->LetGo();
            }
            // With no opener, the warning comes alone. Otherwise it follows the completion
            // message, so two messages are expected.
            const int expected = kind == Opener::Missing ? 1 : 2;
            // The warning can arrive after the export returns, so the test waits up to 10 seconds
            // for it.
            ASSERT_TRUE(QTest::qWaitFor([&] { return ui->Messages.size() == expected; }, 10000)) << ui->Messages.size();
            // The warning names the file actually opened. That file is temporary only when it was
            // not saved.
            QStringList texts{NotShown(shown, !save)};
            if (kind != Opener::Missing)
                texts.prepend(Done);
            EXPECT_EQ(ui->Texts(), texts);
            EXPECT_EQ(ui->Messages.last().Icon(), forms::vbExclamation);
            if (!save)
                QFile::remove(shown);
        }
    }
}

// With Show and Save both ticked, the saved file itself is opened, and it is the only document
// opened.
TEST(ExportWorkbook, ShowAndSaveOpenTheSavedWorkbook) {
    ScopedScriptedUi ui;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lista.xlsx"));
    FixtureGrid f(AmountColumns(), AmountRows());
    ExportWorkbook(ui, f.grid, path, Options{true, false, true, true, true});
    EXPECT_EQ(ui->OpenedDocuments, QStringList{path});
    EXPECT_TRUE(XlsxReader(path).Ok());
}

// A value the workbook refuses half way leaves the earlier file as it was.
TEST(ExportWorkbook, ARefusedValueLeavesThePreviousFileAndIsReported) {
    ScopedScriptedUi ui;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lista.xlsx"));
    WriteAll(path, "stary plik");
    const QList<FixtureColumn> columns{{QStringLiteral("Opis"), QStringLiteral("opis")}};
    // The middle row's 40000 characters exceed the 32,767 a workbook cell holds, so the writer
    // fails part way through.
    FixtureGrid f(columns, {{QStringLiteral("krótki")}, {QString(40000, QLatin1Char('x'))}, {QStringLiteral("krótki")}});
    ExportWorkbook(ui, f.grid, path);
    // The earlier bytes survive and no temporary file remains. The error names the workbook
    // routine, and nothing is opened.
    EXPECT_EQ(ReadAll(path), QByteArray("stary plik"));
    EXPECT_EQ(FilesIn(dir), QStringList{QStringLiteral("lista.xlsx")});
    ASSERT_EQ(ui->Messages.size(), 1);
    EXPECT_TRUE(ui->Messages[0].Text.startsWith(QStringLiteral("Wystąpił nieoczekiwany błąd w module : dlgExport.ExportDoExcela\r\n")))
        << ui->Messages[0].Text.toStdString();
    EXPECT_TRUE(ui->OpenedDocuments.isEmpty());
}

// The common error report of a target that cannot be written, with the writer's reason.
QString NotWritten(const QString& path, const char* reason) {
    // The whole report text is rebuilt so the tests can compare it exactly. Only the path and the
    // reason vary.
    return QStringLiteral("Wystąpił nieoczekiwany błąd w module : dlgExport.ExportDoExcela\r\n\r\n"
                          "Opis błędu : 75, Nie można zapisać pliku ") +
           path + QStringLiteral(" (") + QString::fromUtf8(reason) +
           QStringLiteral(")\r\nZgłoś błąd administratorowi systemu, a jeśli będzie się powtarzał prosimy o "
                          "zgłoszenie jego wystąpienia u producenta.");
}

// Nothing holds these targets: each is told by its true reason, never as a locked file.
TEST(ExportWorkbook, ATargetThatCannotBeWrittenIsToldByItsReason) {
    // Three targets that nothing holds: a missing folder, a file where a folder is expected, and a
    // folder under the target name. Each must produce the generic report with its own reason,
    // never the locked-file message.
    QTemporaryDir dir;
    WriteAll(dir.filePath(QStringLiteral("plik.txt")), "tekst");
    QDir(dir.path()).mkdir(QStringLiteral("eksport.xlsx"));
    struct Case {
        const char* Path;
        const char* Reason;
    };
    const Case cases[] = {
        {"brak/eksport.xlsx", "folder nie istnieje"},
        {"plik.txt/eksport.xlsx", "pod nazwą folderu jest plik"},
        {"eksport.xlsx", "pod tą nazwą jest folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        // A new seam for each case, so its Messages start empty.
        ScopedScriptedUi ui;
        const QString path = dir.filePath(QString::fromUtf8(c.Path));
        FixtureGrid f(AmountColumns(), AmountRows());
        ExportWorkbook(ui, f.grid, path);
        ASSERT_EQ(ui->Messages.size(), 1);
        EXPECT_EQ(ui->Messages[0].Text, NotWritten(path, c.Reason));
        EXPECT_EQ(ui->Messages[0].Icon(), forms::vbCritical);
    }
    // Only plik.txt appears as a file. The eksport.xlsx folder is not listed as a file, and no
    // export file or temporary file was created.
    EXPECT_EQ(FilesIn(dir), QStringList{QStringLiteral("plik.txt")});
}

// Root writes into a read-only folder all the same: the export then runs with the file system
// rights of an ordinary user (the thread's own, given back afterwards).
TEST(ExportWorkbook, AReadOnlyFolderIsToldAsSuch) {
    QTemporaryDir dir;
    const auto readable = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                          QFileDevice::ExeOther;
    // The user must reach the folder, and may not write in it.
    QFile::setPermissions(dir.path(), readable | QFileDevice::WriteOwner);
    const QString folder = dir.filePath(QStringLiteral("tylko-odczyt"));
    QDir(dir.path()).mkdir(QStringLiteral("tylko-odczyt"));
    // The inner folder can be read and entered but not written.
    QFile::setPermissions(folder, readable);
    const QString path = folder + QStringLiteral("/eksport.xlsx");
    // From here the test runs with an ordinary user's rights. If a probe write still succeeds, the
    // folder is not read-only here, so the test is skipped.
    ScopedOrdinaryUser user;
    if (QFile probe(folder + QStringLiteral("/proba")); probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        GTEST_SKIP() << "the folder can be written here";
    }
    ScopedScriptedUi ui;
    FixtureGrid f(AmountColumns(), AmountRows());
    ExportWorkbook(ui, f.grid, path);
    ASSERT_EQ(ui->Messages.size(), 1);
    // The reason given is the missing write permission, and no file at all, temporary or final, is
    // left in the folder.
    EXPECT_EQ(ui->Messages[0].Text, NotWritten(path, "brak uprawnień do zapisu"));
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

// A workbook another program holds open (with a lock on it) is the locked file, left as it was.
TEST(ExportWorkbook, AHeldTargetIsReportedAsLocked) {
    ScopedScriptedUi ui;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zajety.xlsx"));
    WriteAll(path, "otwarty plik");
    // HeldFile opens the file and locks it, and Locked confirms the lock is really held before the
    // export runs.
    HeldFile held(path);
    ASSERT_TRUE(held.Locked());
    FixtureGrid f(AmountColumns(), AmountRows());
    ExportWorkbook(ui, f.grid, path);
    ASSERT_EQ(ui->Messages.size(), 1);
    // A held target gets its own message and title instead of the generic report. The file keeps
    // its earlier content, and no temporary file is left.
    EXPECT_EQ(ui->Messages[0].Text, QStringLiteral("Plik ") + path +
                                        QStringLiteral(" jest zablokowany. Być może jest otwarty przez Ciebie lub innego użytkownika."));
    EXPECT_EQ(ui->Messages[0].Title, QStringLiteral("Błąd exportu!"));
    EXPECT_EQ(ui->Messages[0].Icon(), forms::vbCritical);
    EXPECT_EQ(ReadAll(path), QByteArray("otwarty plik"));
    EXPECT_EQ(FilesIn(dir), QStringList{QStringLiteral("zajety.xlsx")});
}

TEST(ExportWorkbook, NumberFormatsOfTheGridFormats) {
    struct Case {
        const char* format;
        const char* expected;
    };
    // Only the exact names map. "short date" in lower case maps to nothing. A custom pattern such
    // as "0.000" is not passed through. All three date names give yyyy/mm/dd, and both time names
    // give HH:mm.
    const Case cases[] = {
        {"", ""},
        {"Short Date", "yyyy/mm/dd"},
        {"Long Date", "yyyy/mm/dd"},
        {"General Date", "yyyy/mm/dd"},
        {"Short Time", "HH:mm"},
        {"Long Time", "HH:mm"},
        {"General Number", ""},
        {"Currency", "# ##0.00 zł"},
        {"Percent", "0.00%"},
        {"0.000", ""},
        {"short date", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dlgExport::ExcelNumberFormat(QString::fromUtf8(c.format)), QString::fromUtf8(c.expected)) << c.format;
}
