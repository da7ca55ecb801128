// The preview's pages show what "Drukuj" prints: the deposit list of the demo data, of a few rows
// and of several pages, in print fonts from 8 to 16 points, bold and italic faces among them, on
// A4 upright and across, after "Dopasuj" and after a new title. Each sheet's texts, as the preview
// shows them, are the texts of that page of the printed PDF file.
#include "deposits/DemoProgram.h"

#include "deposits/frmLista.h"
#include "grid/CJanus.h"
#include "platform/gridex/GEXPreview.h"
#include "platform/gridex/GridEX.h"
#include "schema/DemoData.h"
#include "support/PdfText.h"
#include "support/PreviewSheets.h"
#include "views/dlgPrint.h"

#include <QDialog>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using testsupport::PreviewButton;

namespace {

enum class Then { Nothing, Fit, Title };

struct Look {
    const char* Face;
    double Points;
    bool Bold;
    bool Italic;
    Then Step;
};

const Look Looks[] = {
    {"Arial", 8, false, false, Then::Nothing},  {"Arial", 9, true, false, Then::Title},
    {"Arial", 10, false, false, Then::Nothing}, {"Arial", 11, false, true, Then::Fit},
    {"Times New Roman", 12, false, false, Then::Title}, {"Arial", 13, true, false, Then::Nothing},
    {"Arial", 14, false, false, Then::Fit},      {"Arial", 15, false, true, Then::Nothing},
    {"Arial", 16, true, false, Then::Title},
};

class PreviewAsPrinted : public DemoProgram {
protected:
    QTemporaryDir Pdf;

    // Previews the list in the look on the page, takes the texts the sheets show, prints, and
    // compares them with the PDF file's pages; returns the number of pages.
    int Compare(CJanus& janus, const Look& look, QPageLayout::Orientation orientation) {
        SCOPED_TRACE(QStringLiteral("%1 %2%3%4 %5, step %6")
                         .arg(QLatin1String(look.Face))
                         .arg(look.Points)
                         .arg(look.Bold ? QStringLiteral(" bold") : QString(), look.Italic ? QStringLiteral(" italic") : QString(),
                              orientation == QPageLayout::Portrait ? QStringLiteral("upright") : QStringLiteral("across"))
                         .arg(int(look.Step))
                         .toStdString());
        std::vector<QStringList> shown;
        QString pdf;
        ui->DialogHandlers.push_back([&](QDialog& d) {
            auto& dialog = static_cast<dlgPrint&>(d);
            auto& preview = *dialog.findChild<gridex::GEXPreview*>();
            preview.PdfFolder = Pdf.path();
            QFont font{QLatin1String(look.Face)};
            font.setPointSizeF(look.Points);
            font.setBold(look.Bold);
            font.setItalic(look.Italic);
            ui->FontAnswers.push_back(font);
            ui->ColorAnswers.push_back(QColor(Qt::black));
            dialog.findChild<QPushButton*>(QStringLiteral("cmdFont"))->click();
            ui->DialogHandlers.push_back([&](QDialog& setup) {
                const char* name = orientation == QPageLayout::Portrait ? "optPortrait" : "optLandscape";
                if (auto* option = setup.findChild<QRadioButton*>(QLatin1String(name))) {
                    option->setChecked(true);
                } else {   // the system's dialog, with a printer installed
                    gridex::GridEX& grid = *preview.Grid();
                    QPageLayout layout = grid.PrinterProperties().PageLayout();
                    layout.setOrientation(orientation);
                    grid.PrinterProperties().SetPageLayout(layout);
                }
                return int(QDialog::Accepted);
            });
            PreviewButton(preview, QStringLiteral("&Ustawienia strony"))->click();
            if (look.Step == Then::Fit) {
                dialog.findChild<QPushButton*>(QStringLiteral("cmdDopasuj"))->click();
            } else if (look.Step == Then::Title) {
                auto* title = dialog.findChild<QLineEdit*>(QStringLiteral("txtTitle"));
                title->setText(QStringLiteral("Umowy przechowania opon — sezon zimowy 2026/2027, oddział Łódź"));
                Q_EMIT title->editingFinished();
            }
            shown = testsupport::ShownPageTexts(*preview.findChild<QGraphicsView*>());
            PreviewButton(preview, QStringLiteral("&Drukuj"))->click();
            pdf = preview.LastPdf();
            return dialog.result();
        });
        janus.Command(QStringLiteral("print"), false, false);
        EXPECT_TRUE(ui->DialogHandlers.empty());
        const QStringList printed = PdfPageTexts(pdf);
        EXPECT_FALSE(printed.isEmpty()) << pdf.toStdString();
        testsupport::ExpectShownAsPrinted(shown, printed);
        return int(printed.size());
    }

    void CompareEveryLook(bool severalPages) {
        StartLoggedOn();
        modActions::DoAction(QStringLiteral("lista"));
        frmLista& list = *modActions::frmListaRef();
        if (severalPages)
            list.optWydane[0]->click();   // every contract
        int most = 0;
        for (const Look& look : Looks)
            for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape})
                most = std::max(most, Compare(*list.Janus(), look, orientation));
        EXPECT_EQ(most > 2, severalPages) << most;
        EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'\n').toStdString();
    }
};

} // namespace

TEST_F(PreviewAsPrinted, AListOfAFewRows) { CompareEveryLook(false); }

TEST_F(PreviewAsPrinted, AListOfSeveralPages) {
    AddContracts(90);
    CompareEveryLook(true);
}
