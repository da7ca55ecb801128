/*
 * Tests the columns and views dialog, dlgJanusColumns, opened over the fixture's list. The fixture
 * gives the list a screen look of Times New Roman 12 in dark red and stores it as the list's
 * design defaults, so that each test can tell the screen look, which the dialog must leave alone,
 * from the print look it sets. Each test opens the dialog through Columns with a lambda that
 * drives it and closes it with Click. The test then checks the preview grid, the column list, the
 * real grid, and what the scripted ui seam recorded: messages, font and colour answers used, and
 * documents opened. Framed and RowMark read pixels of a grab of the column list to check how its
 * cells are drawn.
 */
#include "grid/CJanus.h"
#include "platform/forms/Twips.h"
#include "platform/forms/QtUiSeam.h"
#include "platform/forms/StandardTexts.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEXModel.h"
#include "platform/vb/VbColor.h"
#include "support/GridCheckBox.h"
#include "support/Keyboard.h"
#include "support/ModalAnswer.h"
#include "support/Mouse.h"
#include "views/ViewsFixture.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

using namespace testsupport;

namespace {

// The list designed in Times New Roman 12, dark red.
class ColumnsDialog : public ViewsTest {
protected:
    // Used as the screen fore colour, and as the print colour expected when no other colour is
    // chosen.
    const QColor ScreenColor{128, 0, 0};

    void SetUp() override {
        ViewsTest::SetUp();
        // Init took the design look from a grid in the default font; the list's design is this one.
        Grid().SetFont(QFont(QStringLiteral("Times New Roman"), 12));
        Grid().SetForeColor(ScreenColor);
        // The Janus design defaults are made to match the grid, so that the design, screen and
        // default print looks start equal and a changed print look stands out.
        L->Janus->DefaultFont = Grid().Font();
        L->Janus->DefaultForeColor = vb::LongFromColor(ScreenColor);
    }

    // The column list is the dialog's child grid with the object name "jgColumns"; the tests take
    // for granted that it exists.
    static gridex::GridEX& List(dlgJanusColumns& d) { return *d.findChild<gridex::GridEX*>(QStringLiteral("jgColumns")); }
    // The column list as "key:caption:visible:wrap" per row.
    static QStringList Rows(dlgJanusColumns& d) {
        // One entry per row of the column list's Janus, with the booleans written as 0 or 1:
        // "NIP:Identyfikator:0:1" is NIP, captioned Identyfikator, hidden and wrapped.
        QStringList rows;
        for (const CRowPtr& row : d.ColumnsJanus().Rows)
            rows << QStringLiteral("%1:%2:%3:%4")
                        .arg(row->Fields["column"]->Value.toString(), row->Fields["caption"]->Value.toString())
                        .arg(int(row->Fields["visible"]->Value.toBool()))
                        .arg(int(row->Fields["WordWrap"]->Value.toBool()));
        return rows;
    }
    // Whether the cell of the column list is drawn framed and out of the row's highlight, as the
    // cell a key acts on.
    static bool Framed(gridex::GridEX& list, int row, const char* key) {
        // Pending repaints are processed first so that the grab shows the current state.
        QApplication::processEvents();
        const QImage image = list.Table().viewport()->grab().toImage();
        // Rows and column indexes are 1-based in GridEX and 0-based in the model, hence the two
        // subtractions.
        const QModelIndex index = list.Model().index(row - 1, list.Columns().Item(QLatin1String(key)).Index() - 1);
        const QRect cell = list.Table().visualRect(index);
        const QPalette palette = list.Table().palette();
        // A cell counts as framed when the pixel one in from its left edge has the text colour,
        // the frame line, and a point four pixels in from its top-left corner is not the active
        // highlight colour.
        return image.pixel(cell.left() + 1, cell.center().y()) == palette.color(QPalette::Active, QPalette::Text).rgb() &&
               image.pixel(cell.left() + 4, cell.top() + 4) != palette.color(QPalette::Active, QPalette::Highlight).rgb();
    }
    // The colour the row is marked in, at the right of its caption cell, clear of the text.
    static QRgb RowMark(gridex::GridEX& list, int row) {
        QApplication::processEvents();
        const QImage image = list.Table().viewport()->grab().toImage();
        const QRect cell = list.Table().visualRect(
            list.Model().index(row - 1, list.Columns().Item(QStringLiteral("caption")).Index() - 1));
        // Sampled four pixels in from the caption cell's right edge, halfway down, where short
        // captions leave no text.
        return image.pixel(cell.right() - 4, cell.center().y());
    }
    // Ticks or clears a box of the column list as a click would.
    static void Tick(dlgJanusColumns& d, int row, const char* key, bool on) {
        gridex::GridEX& list = List(d);
        const int col = list.Columns().Item(QLatin1String(key)).Index();
        // The row and column are made current before the check state changes, as a click would
        // first move the current cell; the dialog may act on the current row.
        list.SetRow(row);
        list.SetCol(col);
        list.Model().setData(list.Model().index(row - 1, col - 1), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
};

} // namespace

// Checks the titles, captions and tooltips, including the padded " Wyjście " with no tooltip, then
// sends F1 to the dialog.
TEST_F(ColumnsDialog, TheWindowAndItsControls) {
    Columns([&](dlgJanusColumns& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Zarządzanie widokami i wybór widoku"));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Dostępne widoki"));
        const std::vector<std::array<const char*, 3>> buttons = {
            {"cmdDefault", "Ustaw jako domyślny", "Wybrany widok będzie domyślnym użytkownika"},
            {"cmdSave", "Zapisz", "Zapisuje bieżące ustawienie widoku"},
            {"cmdSaveAs", "Zapisz jako", "Zapisuje bieżące ustawienie widoku pod inną nazwą"},
            {"cmdSaveAsCommon", "Zapisz jako wspólny",
             "Zapisuje bieżące ustawienie listy pod inną nazwą jako wspólne dla wszystkich użytkowników"},
            {"cmdDelete", "Usuń widok", "Usuwa wybrany widok"},
            {"cmdPageSetup", "Ustawienia strony", "Ustala ustawienia strony wydruku"},
            {"cmdFont", "Czcionka wydruku", "Ustala czcionke na wydruku"},
            {"OKButton", "Zastosuj", "Używa bieżących ustawień do sformatowania listy"},
            {"CancelButton", " Wyjście ", ""}};
        for (const auto& [name, text, tip] : buttons) {
            auto* button = d.findChild<QPushButton*>(QLatin1String(name));
            ASSERT_NE(button, nullptr) << name;
            EXPECT_EQ(button->text(), QString::fromUtf8(text));
            EXPECT_EQ(button->toolTip(), QString::fromUtf8(tip));
        }
        QStringList frames;
        for (const char* name : {"Frame1", "Frame2", "Frame3", "Frame4"})
            frames << d.findChild<QGroupBox*>(QLatin1String(name))->title();
        EXPECT_EQ(frames, (QStringList{QStringLiteral("Domyślne"), QStringLiteral("Zapisywanie"), QStringLiteral("Usuwanie"),
                                       QStringLiteral("Drukowanie")}));
        // The preview is read-only, shows its group-by box, holds no data rows, and the jgDefault
        // grid stays hidden.
        EXPECT_FALSE(Preview(d).AllowEdit());
        EXPECT_TRUE(Preview(d).GroupByBoxVisible());
        EXPECT_EQ(Preview(d).GroupByBoxInfoText(),
                  QStringLiteral("Przeciągnij tu wybraną kolumnę, aby po niej pogrupować ..."));
        EXPECT_EQ(Preview(d).RowCount(), 0);
        EXPECT_FALSE(d.findChild<gridex::GridEX*>(QStringLiteral("jgDefault"))->isVisible());
        EXPECT_FALSE(d.ColumnsJanus().NoDataVisible);
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(&d, &f1);
        Click(d, "CancelButton");
    });
    // F1 must have opened exactly one document, the program's help file.
    ASSERT_EQ(ui->OpenedDocuments.size(), 1);
    EXPECT_TRUE(ui->OpenedDocuments[0].endsWith(QStringLiteral("merwast.pdf")));
}

// The grid's current order and captions differ from the design; the column list must keep the
// design's order and captions but take visibility and wrapping from the grid.
TEST_F(ColumnsDialog, TheColumnListFollowsTheDesign) {
    // The grid shows nazwa first and NIP hidden and wrapped; a saved view shows the key column.
    Grid().Columns().Item(QStringLiteral("nazwa")).SetColPosition(1);
    Grid().Columns().Item(QStringLiteral("NIP")).SetVisible(false);
    Grid().Columns().Item(QStringLiteral("NIP")).SetWordWrap(true);
    Grid().Columns().Item(QStringLiteral("NIP")).SetCaption(QStringLiteral("Zmieniony"));
    AddView(1, QStringLiteral("Z kluczem"), LayoutWith("klient_id", true));
    Columns([&](dlgJanusColumns& d) {
        EXPECT_EQ(Views(d).currentText(), QStringLiteral("* bieżący *"));
        EXPECT_EQ(d.PreviewLayout(), Grid().LayoutString());
        // NIP is first and keeps its design caption "Identyfikator", not "Zmieniony", although the
        // grid shows nazwa first; 0 and 1 are the grid's hidden and wrapped state.
        EXPECT_EQ(Rows(d), (QStringList{QStringLiteral("NIP:Identyfikator:0:1"), QStringLiteral("nazwa:nazwa:1:0")}));
        Choose(d, QStringLiteral("Z kluczem"));
        EXPECT_TRUE(Preview(d).Columns().Item(QStringLiteral("klient_id")).Visible());
        // Choosing a view that shows the key column changes the preview but not the column list,
        // which still lists two columns and not klient_id.
        EXPECT_EQ(Rows(d), (QStringList{QStringLiteral("NIP:Identyfikator:0:1"), QStringLiteral("nazwa:nazwa:1:0")}));
        EXPECT_EQ(List(d).RowCount(), 2);
        Click(d, "CancelButton");
    });
}

// Ticks act on the preview at once; the grid only changes when "Zastosuj" is clicked.
TEST_F(ColumnsDialog, TicksChangeThePreviewAtOnceAndTheGridOnApply) {
    Columns([&](dlgJanusColumns& d) {
        Tick(d, 1, "visible", false);
        EXPECT_FALSE(Preview(d).Columns().Item(QStringLiteral("NIP")).Visible());
        Tick(d, 2, "WordWrap", true);
        EXPECT_TRUE(Preview(d).Columns().Item(QStringLiteral("nazwa")).WordWrap());
        EXPECT_TRUE(Grid().Columns().Item(QStringLiteral("NIP")).Visible());
        EXPECT_FALSE(Grid().Columns().Item(QStringLiteral("nazwa")).WordWrap());
        Click(d, "OKButton");
    });
    EXPECT_FALSE(Grid().Columns().Item(QStringLiteral("NIP")).Visible());
    EXPECT_TRUE(Grid().Columns().Item(QStringLiteral("nazwa")).WordWrap());
    // The preview's group-by box is its own.
    EXPECT_FALSE(Grid().GroupByBoxVisible());
    EXPECT_TRUE(ui->Messages.isEmpty());
}

// With both columns unticked, "Zastosuj" must not close the dialog as accepted; the exclamation
// message appears, and after " Wyjście " the grid's layout is unchanged.
TEST_F(ColumnsDialog, ApplyingWithNoVisibleColumnIsRefused) {
    const QString before = Grid().LayoutString();
    Columns([&](dlgJanusColumns& d) {
        Tick(d, 1, "visible", false);
        Tick(d, 2, "visible", false);
        Click(d, "OKButton");
        EXPECT_FALSE(d.isHidden() && d.result() == QDialog::Accepted);
        Click(d, "CancelButton");
    });
    // The message text ends with a space, and the comparison is exact.
    EXPECT_EQ(ui->Texts(), QStringList{QStringLiteral("Przynajmniej jedna kolumna musi być widoczna ")});
    EXPECT_EQ(ui->Messages[0].Icon(), forms::vbExclamation);
    EXPECT_EQ(Grid().LayoutString(), before);
}

TEST_F(ColumnsDialog, APrintFontIsThePrintLookNotTheScreenLook) {
    QFont courier(QStringLiteral("Courier New"), 10);
    courier.setBold(true);
    const QColor blue(0, 0, 200);
    // Chosen, then " Wyjście ": nothing changes.
    const std::optional<QFont> before = L->Janus->PrintFont;
    // Each "Czcionka wydruku" click takes one font answer and one colour answer; there are two
    // clicks, one in each opening of the dialog.
    ui->FontAnswers = {courier, courier};
    ui->ColorAnswers = {blue, blue};
    Columns([&](dlgJanusColumns& d) {
        Click(d, "cmdFont");
        // The preview shows the chosen print font at once, before the dialog is applied.
        EXPECT_EQ(Preview(d).Font().family(), QStringLiteral("Courier New"));
        Click(d, "CancelButton");
    });
    // Cancelling the dialog drops the chosen print font, even though the font dialog itself was
    // accepted.
    EXPECT_EQ(L->Janus->PrintFont, before);
    EXPECT_EQ(Grid().Font().family(), QStringLiteral("Times New Roman"));
    // Chosen, then "Zastosuj".
    Columns([&](dlgJanusColumns& d) {
        Click(d, "cmdFont");
        Click(d, "OKButton");
    });
    // After "Zastosuj" the screen font and colour stay as designed; only PrintFont and
    // PrintForeColor take the chosen Courier New 10 bold in blue.
    EXPECT_EQ(Grid().Font().family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(Grid().Font().pointSizeF(), 12);
    EXPECT_EQ(Grid().ForeColor(), ScreenColor);
    ASSERT_TRUE(L->Janus->PrintFont.has_value());
    EXPECT_EQ(L->Janus->PrintFont->family(), QStringLiteral("Courier New"));
    EXPECT_EQ(L->Janus->PrintFont->pointSizeF(), 10);
    EXPECT_TRUE(L->Janus->PrintFont->bold());
    EXPECT_EQ(L->Janus->PrintForeColor, vb::LongFromColor(blue));
}

// "Czcionka wydruku" starts on the face the print font is drawn in.
TEST_F(ColumnsDialog, ThePrintFontDialogStartsOnThePrintedFace) {
    // The font dialog is answered with a cancel; only the font it was offered matters here.
    ui->FontAnswers = {std::nullopt};
    Columns([&](dlgJanusColumns& d) {
        Preview(d).SetFont(QFont(QStringLiteral("Arial"), 8));
        Click(d, "cmdFont");
        ASSERT_EQ(ui->FontsProposed.size(), 1);
        EXPECT_TRUE(QFontDatabase::hasFamily(ui->FontsProposed.first().family()));
        // Arial 8 may be drawn in a substitute face, so the offered family must be the one
        // QFontInfo resolves for the preview font, and it must be installed.
        EXPECT_EQ(ui->FontsProposed.first().family(), QFontInfo(Preview(d).Font()).family());
        Click(d, "CancelButton");
    });
}

// "Czcionka wydruku" through the real font and colour dialogs, under the program's Polish texts:
// the font dialog opens on the face, style and size printed; OK in both without a change, then
// "Zastosuj", keeps the print font as it was.
TEST_F(ColumnsDialog, OkInTheRealFontDialogUnchangedKeepsThePrintFont) {
    // Polish standard texts must be usable, so the real dialogs open under the program's texts.
    ASSERT_TRUE(forms::UsePolishStandardTexts());
    QFont opened;
    Columns([&](dlgJanusColumns& d) {
        // The handler for the next modal dialog records the font it opened on, accepts it, and
        // queues an accept for the colour dialog that follows.
        testsupport::AnswerNextModal([&](QDialog& fonts) {
            if (auto* dialog = qobject_cast<QFontDialog*>(&fonts))
                opened = dialog->currentFont();
            fonts.accept();
            testsupport::AnswerNextModal([](QDialog& colours) { colours.accept(); });
        });
        // The real Qt seam is used only for this click; the scripted seam is put back at once so
        // that "Zastosuj" and the checks run against it.
        std::unique_ptr<forms::UiSeam> scripted = forms::SetUi(std::make_unique<forms::QtUiSeam>());
        Click(d, "cmdFont");
        forms::SetUi(std::move(scripted));
        Click(d, "OKButton");
    });
    // The face and style are compared with those QFontInfo resolves for Times New Roman 12, since
    // that face may be substituted on the machine running the test.
    const QFontInfo printed(QFont(QStringLiteral("Times New Roman"), 12));
    EXPECT_EQ(opened.family().toStdString(), printed.family().toStdString());
    EXPECT_EQ(opened.styleName().toStdString(), printed.styleName().toStdString());
    EXPECT_EQ(opened.pointSize(), 12);
    ASSERT_TRUE(L->Janus->PrintFont.has_value());
    EXPECT_EQ(L->Janus->PrintFont->family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(L->Janus->PrintFont->pointSizeF(), 12);
    EXPECT_FALSE(L->Janus->PrintFont->bold());
    EXPECT_FALSE(L->Janus->PrintFont->italic());
    // With both dialogs accepted unchanged, the print colour is still the screen colour.
    EXPECT_EQ(L->Janus->PrintForeColor, vb::LongFromColor(ScreenColor));
}

TEST_F(ColumnsDialog, CancellingTheFontDialogChangesNothing) {
    // The first click is cancelled in the font dialog; the second chooses a font and is then
    // cancelled in the colour dialog. Neither click may change the preview layout or show a
    // message.
    ui->FontAnswers = {std::nullopt, QFont(QStringLiteral("Courier New"), 10)};
    ui->ColorAnswers = {std::nullopt};
    Columns([&](dlgJanusColumns& d) {
        const QString before = Preview(d).LayoutString();
        Click(d, "cmdFont");
        Click(d, "cmdFont");
        EXPECT_EQ(Preview(d).LayoutString(), before);
        Click(d, "CancelButton");
    });
    EXPECT_TRUE(ui->Messages.isEmpty());
}

// A saved view with its own font and colour, and with NIP hidden, is chosen and applied.
TEST_F(ColumnsDialog, ApplyingASavedViewBringsItsPrintFont) {
    gridex::GridEX view;
    view.LoadLayoutString(Grid().LayoutString());
    view.SetFont(QFont(QStringLiteral("Courier New"), 9));
    view.SetForeColor(QColor(0, 100, 0));
    view.Columns().Item(QStringLiteral("NIP")).SetVisible(false);
    AddView(1, QStringLiteral("Druk"), view.LayoutString());
    Columns([&](dlgJanusColumns& d) {
        Choose(d, QStringLiteral("Druk"));
        Click(d, "OKButton");
    });
    // The view's column settings reach the grid, but its font and colour go only to the print
    // look; the screen keeps Times New Roman in dark red.
    EXPECT_FALSE(Grid().Columns().Item(QStringLiteral("NIP")).Visible());
    EXPECT_EQ(Grid().Font().family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(Grid().ForeColor(), ScreenColor);
    EXPECT_EQ(L->Janus->PrintFont->family(), QStringLiteral("Courier New"));
    EXPECT_EQ(L->Janus->PrintForeColor, vb::LongFromColor(QColor(0, 100, 0)));
}

TEST_F(ColumnsDialog, ApplyingAtOnceTakesTheScreenLookAsPrintLook) {
    // "Zastosuj" with no font chosen still sets PrintFont, taking the screen look.
    Columns([&](dlgJanusColumns& d) { Click(d, "OKButton"); });
    ASSERT_TRUE(L->Janus->PrintFont.has_value());
    EXPECT_EQ(L->Janus->PrintFont->family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(L->Janus->PrintForeColor, vb::LongFromColor(ScreenColor));
}

TEST_F(ColumnsDialog, PageSetupTravelsInTheLayout) {
    Columns([&](dlgJanusColumns& d) {
        // The page setup dialog is answered by ticking landscape and accepting it.
        ui->DialogHandlers.push_back([](QDialog& setup) {
            setup.findChild<QRadioButton*>(QStringLiteral("optLandscape"))->setChecked(true);
            return int(QDialog::Accepted);
        });
        Click(d, "cmdPageSetup");
        // The orientation is stored in the preview's printer properties and reaches the grid with
        // the layout when the dialog is applied.
        EXPECT_EQ(Preview(d).PrinterProperties().PageLayout().orientation(), QPageLayout::Landscape);
        Click(d, "OKButton");
    });
    EXPECT_EQ(Grid().PrinterProperties().PageLayout().orientation(), QPageLayout::Landscape);
}

TEST_F(ColumnsDialog, ResizingSnapsBackAndCentresThePanel) {
    Columns([&](dlgJanusColumns& d) {
        d.show();
        // The requested size is smaller than 7300 by 8500 twips, so the dialog must snap back to
        // exactly that size.
        d.resize(forms::TwipsToPixels(5000), forms::TwipsToPixels(6000));
        QApplication::processEvents();
        EXPECT_EQ(d.width(), forms::TwipsToPixels(7300));
        EXPECT_EQ(d.height(), forms::TwipsToPixels(8500));
        d.resize(forms::TwipsToPixels(12000), forms::TwipsToPixels(9000));
        QApplication::processEvents();
        auto* panel = d.findChild<QWidget*>(QStringLiteral("picButtons"));
        gridex::GridEX& list = List(d);
        const int right = list.x() + list.width();
        // At a larger size the button panel is centred, to within one pixel, between the column
        // list's right edge and the dialog's right edge.
        EXPECT_LE(std::abs((panel->x() - right) - (d.contentsRect().width() - panel->x() - panel->width())), 1);
        // The views box spans the width with equal margins on both sides.
        EXPECT_EQ(Views(d).width(), d.contentsRect().width() - 2 * Views(d).x());
        // The caption column takes the list's width less the two box columns and 500 twips.
        EXPECT_EQ(list.Columns().Item(QStringLiteral("caption")).Width(),
                  list.width() - list.Columns().Item(QStringLiteral("visible")).Width() -
                      list.Columns().Item(QStringLiteral("WordWrap")).Width() - forms::TwipsToPixels(500));
        Click(d, "CancelButton");
    });
}

TEST_F(ColumnsDialog, ClickingTheBoxOfAnotherRowActsOnThatRow) {
    Columns([&](dlgJanusColumns& d) {
        d.show();
        QApplication::processEvents();
        gridex::GridEX& list = List(d);
        ASSERT_EQ(list.Row(), 1);
        const int visible = list.Columns().Item(QStringLiteral("visible")).Index();
        // The click lands on row 2's box while row 1 is current; it must move the current row and
        // toggle that row's box, not row 1's.
        const QRect box = CheckBoxRect(list, 2, visible);
        QTest::mouseClick(list.Table().viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
        EXPECT_EQ(list.Row(), 2);
        // Back on the first row, its other box.
        const int wrap = list.Columns().Item(QStringLiteral("WordWrap")).Index();
        QTest::mouseClick(list.Table().viewport(), Qt::LeftButton, Qt::NoModifier, CheckBoxRect(list, 1, wrap).center());
        EXPECT_EQ(list.Row(), 1);
        // Row 2's visible box was cleared and row 1's wrap box was ticked, so nazwa is hidden and
        // NIP is wrapped, in the preview only until "Zastosuj".
        EXPECT_EQ(Rows(d), (QStringList{QStringLiteral("NIP:Identyfikator:1:1"), QStringLiteral("nazwa:nazwa:0:0")}));
        EXPECT_FALSE(Preview(d).Columns().Item(QStringLiteral("nazwa")).Visible());
        EXPECT_TRUE(Preview(d).Columns().Item(QStringLiteral("NIP")).WordWrap());
        EXPECT_TRUE(Grid().Columns().Item(QStringLiteral("nazwa")).Visible());
        Click(d, "OKButton");
    });
    EXPECT_FALSE(Grid().Columns().Item(QStringLiteral("nazwa")).Visible());
    EXPECT_TRUE(Grid().Columns().Item(QStringLiteral("NIP")).WordWrap());
    EXPECT_TRUE(ui->Messages.isEmpty());
}

TEST_F(ColumnsDialog, OpensLaidOutWithItsHeadersWhole) {
    Columns([&](dlgJanusColumns& d) {
        // The dialog opens at its minimum size of 7300 by 8500 twips.
        EXPECT_EQ(d.width(), forms::TwipsToPixels(7300));
        EXPECT_EQ(d.height(), forms::TwipsToPixels(8500));
        gridex::GridEX& list = List(d);
        const gridex::GridEXColumns& columns = list.Columns();
        EXPECT_EQ(columns.Item(QStringLiteral("caption")).Width(),
                  list.width() - columns.Item(QStringLiteral("visible")).Width() -
                      columns.Item(QStringLiteral("WordWrap")).Width() - forms::TwipsToPixels(500));
        const QFontMetrics metrics = list.Table().horizontalHeader()->fontMetrics();
        for (const char* key : {"visible", "WordWrap"}) {
            const gridex::GridEXColumn& box = columns.Item(QLatin1String(key));
            // Each box column must be wider than its header caption so that the header is not cut
            // off.
            EXPECT_GT(box.Width(), metrics.horizontalAdvance(box.Caption())) << key;
        }
        Click(d, "CancelButton");
    });
}

// With the keyboard in the column list the cell a key acts on is framed, out of the row's highlight:
// Right to "Widoczna" and Space untick that row's box, Down, Right and Space tick the next row's
// "Zawijaj tekst". Once
// "Zapisz jako" has taken the keyboard, the list marks its row in grey and frames no cell, so that
// it does not look as if the keys went to it.
TEST_F(ColumnsDialog, TheKeysActOnTheFramedCellAndAListWithoutThemLooksSo) {
    // The name answered when "Zapisz jako" asks for one.
    ui->InputAnswers = {QStringLiteral("Mój widok")};
    Columns([&](dlgJanusColumns& d) {
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        gridex::GridEX& list = List(d);
        list.setFocus();
        // Focus goes to the list's inner table, which receives the keys.
        ASSERT_EQ(QApplication::focusWidget(), &list.Table());
        ASSERT_EQ(list.Row(), 1);
        EXPECT_TRUE(Framed(list, 1, "caption"));
        EXPECT_FALSE(Framed(list, 1, "visible"));

        keyboard::Press(Qt::Key_Right);
        EXPECT_FALSE(Framed(list, 1, "caption"));
        EXPECT_TRUE(Framed(list, 1, "visible"));
        // Space is sent with its text, as a real key press carries it.
        keyboard::Press(Qt::Key_Space, QStringLiteral(" "));
        keyboard::Press(Qt::Key_Down);
        EXPECT_TRUE(Framed(list, 2, "visible"));
        keyboard::Press(Qt::Key_Right);
        EXPECT_TRUE(Framed(list, 2, "WordWrap"));
        keyboard::Press(Qt::Key_Space, QStringLiteral(" "));
        // Row 1 is now hidden and row 2 is wrapped; the other boxes keep the fixture's state.
        EXPECT_EQ(Rows(d), (QStringList{QStringLiteral("NIP:Identyfikator:0:0"), QStringLiteral("nazwa:nazwa:1:1")}));
        EXPECT_FALSE(Preview(d).Columns().Item(QStringLiteral("NIP")).Visible());
        EXPECT_TRUE(Preview(d).Columns().Item(QStringLiteral("nazwa")).WordWrap());

        auto* saveAs = d.findChild<QPushButton*>(QStringLiteral("cmdSaveAs"));
        // A press and release through the mouse helpers moves focus to the button as a real click
        // would, which the row mark checks below depend on.
        mouse::Down(saveAs, saveAs->rect().center());
        mouse::Up(saveAs, saveAs->rect().center());
        ASSERT_EQ(Views(d).currentText(), QStringLiteral("Mój widok"));
        ASSERT_EQ(QApplication::focusWidget(), saveAs);
        const QPalette palette = list.Table().palette();
        // Without focus, the current row is marked in the inactive highlight, not the active one,
        // and no cell is framed.
        EXPECT_NE(RowMark(list, list.Row()), palette.color(QPalette::Active, QPalette::Highlight).rgb());
        EXPECT_EQ(RowMark(list, list.Row()), palette.color(QPalette::Inactive, QPalette::Highlight).rgb());
        for (const char* key : {"caption", "visible", "WordWrap"})
            EXPECT_FALSE(Framed(list, list.Row(), key)) << key;
        Click(d, "CancelButton");
    });
}
