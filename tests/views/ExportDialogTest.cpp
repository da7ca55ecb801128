/*
 * Exercises the export dialog either on its own or through RunExport, under a ScopedScriptedUi
 * seam. The seam records message boxes, file requests and opened documents, and it hands back
 * queued answers. The tests cover the dialog's opening state, how each format button sets the
 * separator, the Show and Save boxes and the file name's extension, the save dialog's filter, the
 * refusals that stop an export before any file is written, the group options, help, and keyboard
 * focus. Each test creates its ScopedScriptedUi before the dialog, so every box the dialog raises
 * is captured instead of shown. Answers such as FileAnswers must be queued before the click that
 * uses them.
 */
#include "ExportFixture.h"
#include "support/Keyboard.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Expected refusal text when neither Show nor Save is ticked. One test presses OK twice, once per
// format, and expects this same text both times.
const QString Refuse = QStringLiteral("Musisz wybrać conajmniej jedną z opcji - Pokaż i/lub Zapisz skoroszyt !");

} // namespace

// Checks the dialog's opening state. Option 1, the workbook, starts chosen and option 2 is
// disabled. The separator box holds ";" but is greyed out. The name box is read-only, so the name
// changes only through the save dialog or the format buttons.
TEST(ExportDialog, OpensWithTheWorkbookFormatAndADatedNameInTheHomeFolder) {
    ScopedScriptedUi ui;
    dlgExport d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Eksport danych"));
    EXPECT_TRUE(d.optTyp[1]->isChecked());
    EXPECT_FALSE(d.optTyp[2]->isEnabled());
    EXPECT_TRUE(d.lblExcel->isHidden());
    EXPECT_FALSE(d.txtSep->isEnabled());
    EXPECT_EQ(d.txtSep->text(), QStringLiteral(";"));
    EXPECT_TRUE(d.chkShow->isChecked());
    EXPECT_TRUE(d.chkShow->isEnabled());
    EXPECT_FALSE(d.chkSave->isChecked());
    EXPECT_TRUE(d.chkGrupySumy->isChecked());
    EXPECT_FALSE(d.chkGrupySumy->isEnabled());
    EXPECT_TRUE(d.txtFileName->isReadOnly());
    // The name must be the home folder plus a stamp of the form yyyy-mm-dd_hh-mm with the .xlsx
    // extension. escape() keeps any regex characters in the home path literal.
    const QRegularExpression name(QRegularExpression::escape(QDir::homePath()) +
                                  QStringLiteral("/tarv_\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}\\.xlsx"));
    EXPECT_TRUE(name.match(d.txtFileName->text()).hasMatch()) << d.txtFileName->text().toStdString();
    // Opening the dialog must raise no message box at all.
    EXPECT_TRUE(ui->Messages.isEmpty());
}

TEST(ExportDialog, EachFormatSetsItsOptionsAndItsExtension) {
    ScopedScriptedUi ui;
    dlgExport d;
    d.txtFileName->setText(QStringLiteral("/dane/raport.xlsx"));
    // Choosing text (option 0) enables the separator. It also turns Save on and turns Show off and
    // disables it, and it swaps .xlsx for .txt in the name.
    d.optTyp[0]->click();
    EXPECT_TRUE(d.txtSep->isEnabled());
    EXPECT_FALSE(d.chkShow->isChecked());
    EXPECT_FALSE(d.chkShow->isEnabled());
    EXPECT_TRUE(d.chkSave->isChecked());
    EXPECT_TRUE(d.chkSave->isEnabled());
    EXPECT_EQ(d.txtFileName->text(), QStringLiteral("/dane/raport.txt"));
    // Going back to the workbook restores every default that text changed: Show on and enabled,
    // Save off, the separator greyed out and the .xlsx extension.
    d.optTyp[1]->click();
    EXPECT_FALSE(d.txtSep->isEnabled());
    EXPECT_TRUE(d.chkShow->isChecked());
    EXPECT_TRUE(d.chkShow->isEnabled());
    EXPECT_FALSE(d.chkSave->isChecked());
    EXPECT_EQ(d.txtFileName->text(), QStringLiteral("/dane/raport.xlsx"));
}

// Each case gives a name typed in, a format clicked and the name expected after. For text, a known
// ending (.txt, .csv, .xlsx, .xls) is matched in any case and replaced by lower-case .txt, so
// RAPORT.TXT becomes RAPORT.txt. A name with no ending gets one appended, and an empty name stays
// empty. The last case shows that only the last path component counts: /dane.xlsx/lista gains
// .txt.
TEST(ExportDialog, TheExtensionRuleOfEachFormat) {
    struct Case {
        int format;
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {0, "raport", "raport.txt"},          {0, "raport.csv", "raport.txt"},
        {0, "RAPORT.TXT", "RAPORT.txt"},      {0, "raport.xlsx", "raport.txt"},
        {0, "RAPORT.XLSX", "RAPORT.txt"},     {0, "raport.xls", "raport.txt"},
        {0, "", ""},                          {1, "raport.xls", "raport.xlsx"},
        {1, "raport.xlsx", "raport.xlsx"},    {1, "RAPORT.XLSX", "RAPORT.xlsx"},
        {1, "raport", "raport.xlsx"},         {1, "raport.txt", "raport.xlsx"},
        {1, "RAPORT.TXT", "RAPORT.xlsx"},     {1, "raport.csv", "raport.xlsx"},
        {1, "", ""},                          {0, "/dane.xlsx/lista", "/dane.xlsx/lista.txt"},
    };
    ScopedScriptedUi ui;
    dlgExport d;
    // One dialog serves every case, and some cases repeat the format of the case before them, for
    // example the second after the first. The rule must therefore run on each click, not only when
    // the chosen format changes.
    for (const Case& c : cases) {
        d.txtFileName->setText(QString::fromUtf8(c.name));
        d.optTyp[c.format]->click();
        EXPECT_EQ(d.txtFileName->text(), QString::fromUtf8(c.expected)) << c.format << " " << c.name;
    }
}

// The default name through a row of switches keeps one extension.
TEST(ExportDialog, SwitchingFormatsReplacesTheExtension) {
    ScopedScriptedUi ui;
    dlgExport d;
    // chopped(5) removes ".xlsx" and leaves the stem that every switch must keep. If the extension
    // were appended rather than replaced, the second switch would break this equality.
    const QString stem = d.txtFileName->text().chopped(5);
    ASSERT_TRUE(d.txtFileName->text().endsWith(QStringLiteral(".xlsx")));
    // The sequence includes repeated formats (0,0 and 1,1). A click on the format already chosen
    // must leave exactly one extension.
    for (const int format : {0, 1, 0, 0, 1, 1, 0}) {
        d.optTyp[format]->click();
        EXPECT_EQ(d.txtFileName->text(), stem + (format == 0 ? QStringLiteral(".txt") : QStringLiteral(".xlsx")));
    }
}

TEST(ExportDialog, TheSaveDialogOffersTheFormatsFilesAndItsNameGetsTheExtension) {
    ScopedScriptedUi ui;
    dlgExport d;
    // This answer is queued before the click, and the click uses it. It has no extension and must
    // come back with .xlsx.
    ui->FileAnswers.push_back(QStringLiteral("/dane/lista"));
    d.cmdFileName->click();
    ASSERT_EQ(ui->FileRequests.size(), 1);
    // The filter is a list of "description|pattern" pairs. FilterIndex 1 selects the pattern of
    // the chosen format, and no name is preset.
    EXPECT_EQ(ui->FileRequests[0].Filter, QStringLiteral("Arkusze Excela (*.xlsx)|*.xlsx|Wszystkie pliki (*.*)|*.*"));
    EXPECT_EQ(ui->FileRequests[0].FilterIndex, 1);
    EXPECT_TRUE(ui->FileRequests[0].FileName.isEmpty());
    EXPECT_EQ(d.txtFileName->text(), QStringLiteral("/dane/lista.xlsx"));

    // After the switch to text, the filter offers the text pattern. A .csv name that is picked is
    // turned into .txt by the same rule the format buttons use.
    d.optTyp[0]->click();
    ui->FileAnswers.push_back(QStringLiteral("/dane/lista.csv"));
    d.cmdFileName->click();
    EXPECT_EQ(ui->FileRequests[1].Filter, QStringLiteral("Pliki tekstowe (*.txt)|*.txt|Wszystkie pliki (*.*)|*.*"));
    EXPECT_EQ(d.txtFileName->text(), QStringLiteral("/dane/lista.txt"));
}

// A std::nullopt answer cancels the scripted file dialog. The name is then cleared, not kept. OK
// with Save ticked (text forces it on) must therefore ask for a name and write nothing.
TEST(ExportDialog, CancellingTheSaveDialogEmptiesTheNameAndSavingThenAsksForOne) {
    ScopedScriptedUi ui;
    FixtureGrid f(ClientColumns(), {{1, 1, QStringLiteral("Nowak")}});
    RunExport(ui, f.grid, [&](dlgExport& d) {
        d.optTyp[0]->click();
        ui->FileAnswers.push_back(std::nullopt);
        d.cmdFileName->click();
        EXPECT_TRUE(d.txtFileName->text().isEmpty());
        d.cmdOK->click();
    });
    EXPECT_EQ(ui->Texts(), QStringList{QStringLiteral("Podaj nazwę pliku!")});
}

// Both formats are tried in one run. First comes text with Save unticked, where Show is already
// off. Then comes a workbook with both boxes off. Each OK gives the refusal in a plain OK box, and
// the folder stays empty.
TEST(ExportDialog, RefusesWhenNeitherShowNorSaveIsTicked) {
    ScopedScriptedUi ui;
    QTemporaryDir dir;
    FixtureGrid f(ClientColumns(), {{1, 1, QStringLiteral("Nowak")}});
    RunExport(ui, f.grid, [&](dlgExport& d) {
        ChooseText(d, dir.filePath(QStringLiteral("a.txt")));
        d.chkSave->setChecked(false);
        d.cmdOK->click();
        ChooseWorkbook(d, dir.filePath(QStringLiteral("a.xlsx")), false, false);
        d.cmdOK->click();
    });
    EXPECT_EQ(ui->Texts(), (QStringList{Refuse, Refuse}));
    EXPECT_EQ(ui->Messages[0].Style, forms::vbOKOnly);
    EXPECT_TRUE(FilesIn(dir).isEmpty());
}

// A single space counts as a blank separator. txtSep_Validate returns false and shows the message
// itself, and OK shows it again, so there are exactly two messages. Both carry the exclamation
// icon, and no file is written.
TEST(ExportDialog, ABlankSeparatorIsRefusedAndNothingIsWritten) {
    ScopedScriptedUi ui;
    QTemporaryDir dir;
    FixtureGrid f(ClientColumns(), {{1, 1, QStringLiteral("Nowak")}});
    RunExport(ui, f.grid, [&](dlgExport& d) {
        ChooseText(d, dir.filePath(QStringLiteral("a.txt")), QStringLiteral(" "));
        EXPECT_FALSE(d.txtSep_Validate());
        d.cmdOK->click();
    });
    ASSERT_EQ(ui->Messages.size(), 2);
    for (const auto& m : ui->Messages) {
        EXPECT_EQ(m.Text, QStringLiteral("Pole separatora nie może być puste"));
        EXPECT_EQ(m.Icon(), forms::vbExclamation);
    }
    EXPECT_TRUE(FilesIn(dir).isEmpty());
}

// chkGrupySumy is unticked first to prove that enabling it through chkGrupy does not tick it
// again. A second click on chkGrupy disables it once more.
TEST(ExportDialog, TheSummaryOptionFollowsTheGroupsOnlyOption) {
    ScopedScriptedUi ui;
    dlgExport d;
    d.chkGrupySumy->setChecked(false);
    d.chkGrupy->click();
    EXPECT_TRUE(d.chkGrupySumy->isEnabled());
    EXPECT_FALSE(d.chkGrupySumy->isChecked());
    d.chkGrupy->click();
    EXPECT_FALSE(d.chkGrupySumy->isEnabled());
}

// The button and F1 must both open the same document, a path ending in /merwast.pdf. The seam
// records each opening instead of launching anything.
TEST(ExportDialog, HelpButtonAndF1OpenTheHelpFile) {
    ScopedScriptedUi ui;
    dlgExport d;
    d.cmdHelp->click();
    QTest::keyClick(&d, Qt::Key_F1);
    ASSERT_EQ(ui->OpenedDocuments.size(), 2);
    EXPECT_TRUE(ui->OpenedDocuments[0].endsWith(QStringLiteral("/merwast.pdf")));
    EXPECT_EQ(ui->OpenedDocuments[1], ui->OpenedDocuments[0]);
}

TEST(ExportDialog, LeavingABlankSeparatorBoxIsRefusedAndTheFocusReturns) {
    ScopedScriptedUi ui;
    dlgExport d;
    d.optTyp[0]->click();
    // The dialog must be shown and active for focus events to be delivered. processEvents then
    // runs the focus change, which makes the separator check run.
    d.show();
    QApplication::setActiveWindow(&d);
    d.txtSep->setFocus();
    QApplication::processEvents();
    d.txtSep->clear();
    d.chkNaglowki->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // Leaving the box empty raises the blank-separator message and sends the focus back to txtSep.
    EXPECT_EQ(ui->Texts(), QStringList{QStringLiteral("Pole separatora nie może być puste")});
    EXPECT_EQ(QApplication::focusWidget(), d.txtSep);
    // A separator given, the focus moves on without a word.
    d.txtSep->setText(QStringLiteral("|"));
    d.chkNaglowki->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // Still only one message: a valid separator lets the focus leave without any check firing.
    EXPECT_EQ(ui->Messages.size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), d.chkNaglowki);
}

// Enter typed into the separator or the file name presses no button: no save dialog opens and the
// file name stays. The keys go as a keyboard sends them.
TEST(ExportDialog, EnterInABoxOpensNoSaveDialog) {
    ScopedScriptedUi ui;
    dlgExport d;
    d.optTyp[0]->click();
    const QString name = d.txtFileName->text();
    d.show();
    d.activateWindow();
    // Waiting for the window to become active makes sure the real key events reach the focused
    // box. Without it the presses could go elsewhere, and the test would pass without testing
    // anything.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    for (QLineEdit* box : {d.txtSep, d.txtFileName}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setFocus();
        ASSERT_TRUE(box->hasFocus());
        testsupport::keyboard::Press(Qt::Key_Return);
        EXPECT_TRUE(ui->FileRequests.isEmpty());
        EXPECT_EQ(d.txtFileName->text(), name);
        EXPECT_TRUE(d.isVisible());
    }
    // No button may be the default. QDialog presses its default button (or a focused autoDefault
    // button) on Enter, and that would open the save dialog or run the export.
    for (QPushButton* button : {d.cmdFileName, d.cmdOK, d.cmdCancel, d.cmdHelp})
        EXPECT_FALSE(button->isDefault()) << button->text().toStdString();
    EXPECT_TRUE(ui->Messages.isEmpty());
}
