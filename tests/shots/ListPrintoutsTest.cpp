// The printed deposit list, stored-items list and calendar of the demo data with a long and a
// three-line remark, on A4 upright and across, in the default print font and in 14 points: every
// text stands whole on the paper, no smaller than the smallest print size, every value and group
// caption reads whole, no word of a wrapped column is broken, no page ends with a group caption,
// and the page header's lines keep to their place above the column headers. The PDF files go to
// $VELMORA_SHOTS, else to "shots" in the build folder, for a person to look at.
#include "ShotsFolder.h"
#include "deposits/DemoProgram.h"

#include "calendar/frmTerminy.h"
#include "deposits/frmLista.h"
#include "deposits/frmPrzedmioty.h"
#include "grid/CJanus.h"
#include "platform/gridex/GEXPreview.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXPageDrawer.h"
#include "platform/gridex/GridEXPrintLayout.h"
#include "support/RecordedPages.h"
#include "views/dlgPrint.h"

#include <QDialog>
#include <QDir>
#include <QSet>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>

namespace {

class ListPrintouts : public DemoProgram {
protected:
    QString folder;

    void SetUp() override {
        DemoProgram::SetUp();
        folder = ShotsFolder();
        const QString remark = QStringLiteral("Opony zimowe na felgach stalowych, bieżnik równy, ciśnienie sprawdzić "
                                              "przed wydaniem, klient prosi o wyważenie kół i telefon dzień wcześniej. ")
                                   .repeated(3)
                                   .left(289);
        const QString lines = QStringLiteral("Prawa przednia opona z łatką\r\nLewa tylna: wentyl do wymiany\r\nKlient "
                                             "odbierze w marcu");
        for (const char* table : {"POZYCJE", "TERMINY"}) {
            const QString key = QString::fromLatin1(table) == QLatin1String("POZYCJE") ? QStringLiteral("pozycja_id")
                                                                                       : QStringLiteral("termin_id");
            // TERMINY keeps 250 characters.
            const QString text = key == QLatin1String("termin_id") ? remark.left(250) : remark;
            Sql(QStringLiteral("UPDATE %1 SET uwagi = '%2' WHERE %3 IN (SELECT TOP 3 %3 FROM %1 ORDER BY %3)")
                    .arg(QLatin1String(table), text, key));
            Sql(QStringLiteral("UPDATE %1 SET uwagi = '%2' WHERE %3 = (SELECT MAX(%3) FROM %1)")
                    .arg(QLatin1String(table), lines, key));
        }
        // Words longer than the remark column is wide at 14 points.
        Sql(QStringLiteral("UPDATE TERMINY SET uwagi = 'sprawdzenie ciśnienia, opony z uszkodzeniami' "
                           "WHERE termin_id = (SELECT MIN(termin_id) + 3 FROM TERMINY)"));
        StartLoggedOn();
    }

    // Prints the list through its print command and, while the preview shows it in the print
    // look, lays its pages out on both orientations of A4.
    void Print(CJanus& janus, gridex::GridEX& grid, const QString& name, bool design = true) {
        ASSERT_GT(grid.RowCount(), 0) << name.toStdString();
        bool shown = false;
        ui->DialogHandlers.push_back([&](QDialog& dialog) {
            shown = true;
            // The list shows its design: the default print font.
            EXPECT_EQ(grid.Font().family(), QStringLiteral("Arial"));
            if (design) {
                EXPECT_EQ(grid.Font().pointSizeF(), 8);
            }
            const QPageLayout before = grid.PrinterProperties().PageLayout();
            const QFont font = grid.Font();
            for (const int points : {8, 14}) {
                QFont f = font;
                f.setPointSize(points);
                grid.SetFont(f);
                for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
                    QPageLayout layout = before;
                    layout.setOrientation(orientation);
                    grid.PrinterProperties().SetPageLayout(layout);
                    Check(grid, layout,
                          name + (orientation == QPageLayout::Portrait ? QStringLiteral("-pionowo") : QStringLiteral("-poziomo")) +
                              (points == 8 ? QString() : QStringLiteral("-%1pt").arg(points)));
                }
            }
            grid.SetFont(font);
            grid.PrinterProperties().SetPageLayout(before);
            dialog.findChild<gridex::GEXPreview*>()->ClosePreview();
            return dialog.result();
        });
        janus.Command(QStringLiteral("print"), false, false);
        EXPECT_TRUE(shown) << name.toStdString();
    }

    void Check(gridex::GridEX& grid, const QPageLayout& layout, const QString& name) {
        SCOPED_TRACE(name.toStdString());
        RecordedPages pages(layout);
        {
            QPainter painter(&pages);
            EXPECT_GE(gridex::GridEXPageDrawer(grid).Draw(painter, pages.Size(), [&] { pages.NewPage(); }), 1);
        }
        const QRectF paper(QPointF(0, 0), pages.Size());
        for (const RecordedPages::Text& t : pages.Texts()) {
            EXPECT_TRUE(t.Whole()) << t.String.toStdString() << " on page " << t.Page;
            EXPECT_TRUE(paper.contains(t.Box)) << t.String.toStdString() << " on page " << t.Page;
            EXPECT_GE(t.PointSize, gridex::GridEXPrintLayout::MinimumPointSize - 0.01) << t.String.toStdString();
        }
        // Every value and group caption of every row is printed; one drawn as lines reads as it is
        // written, and no word of a wrapped column is broken.
        // A line may end after a hyphen.
        const auto joined = [](const QString& text) {
            return text.simplified().replace(QStringLiteral("- "), QStringLiteral("-"));
        };
        const QString reading = joined(pages.Reading());
        QSet<QString> words;
        for (const RecordedPages::Text& t : pages.Texts())
            for (const QString& word : t.String.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                words.insert(word);
        QStringList captions;
        for (int row = 1; row <= grid.RowCount(); ++row) {
            const gridex::GridEXRowData data = grid.GetRowData(row);
            if (data.RowType() == gridex::jgexRowTypeGroupHeader) {
                captions.append(data.GroupCaption());
                EXPECT_TRUE(reading.contains(joined(data.GroupCaption()))) << data.GroupCaption().toStdString();
                continue;
            }
            for (int c = 1; c <= grid.Columns().Count(); ++c)
                if (grid.Columns().Item(c).Visible()) {
                    EXPECT_TRUE(reading.contains(joined(data.Text(c)))) << data.Text(c).toStdString();
                    if (!grid.Columns().Item(c).WordWrap())
                        continue;
                    for (const QString& word : data.Text(c).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                        EXPECT_TRUE(words.contains(word)) << word.toStdString();
                    }
                }
        }
        // A row follows the last group caption of a page: a caption goes over with its first row.
        for (int page = 1; page <= pages.Pages(); ++page) {
            const std::vector<RecordedPages::Text> texts = pages.OnPage(page);
            int last = -1;
            for (int i = 0; i < int(texts.size()); ++i)
                if (texts[i].Bold && std::any_of(captions.begin(), captions.end(), [&](const QString& caption) {
                        return texts[i].String.startsWith(caption.left(8)) || caption.contains(texts[i].String);
                    }))
                    last = i;
            if (last < 0)
                continue;
            EXPECT_TRUE(std::any_of(texts.begin() + last + 1, texts.end(), [](const RecordedPages::Text& t) {
                return !t.Bold && !t.String.startsWith(QStringLiteral("Strona "));
            })) << "page " << page << " ends with " << texts[last].String.toStdString();
        }
        // The page header stands above the column headers of every page.
        const QString title = grid.PrinterProperties().HeaderString(1);
        for (int page = 1; page <= pages.Pages(); ++page) {
            const RecordedPages::Text* caption = nullptr;
            for (int position = 1; position <= grid.Columns().Count() && !caption; ++position)
                caption = pages.Find(grid.Columns().ItemByPosition(position).Caption(), page);
            ASSERT_NE(caption, nullptr) << page;
            if (!title.isEmpty()) {
                const RecordedPages::Text* t = pages.Find(title, page);
                ASSERT_NE(t, nullptr) << page;
                EXPECT_LT(t->Box.bottom(), caption->Box.top());
            }
        }
        if (!folder.isEmpty()) {
            QPdfWriter pdf(QDir(folder).filePath(QStringLiteral("wydruk-%1.pdf").arg(name)));
            grid.PrintPages(pdf);
        }
    }
};

} // namespace

TEST_F(ListPrintouts, TheDepositList) {
    modActions::DoAction(QStringLiteral("lista"));
    frmLista& list = *modActions::frmListaRef();
    list.optWydane[0]->click();   // every contract, released ones too
    Print(*list.Janus(), *list.jgLista, QStringLiteral("lista-umow"));
}

TEST_F(ListPrintouts, TheDepositListGroupedByClient) {
    // A caption of 330 characters and one of three lines.
    const QString longName = QStringLiteral("Przedsiębiorstwo Handlowo-Usługowe Ogumienie spółka jawna, oddział w Łodzi, "
                                            "obsługa floty samochodów dostawczych i osobowych ")
                                 .repeated(3)
                                 .left(330);
    Sql(QStringLiteral("UPDATE KLIENCI SET nazwa = '%1' WHERE klient_id = (SELECT MIN(klient_id) FROM KLIENCI)")
            .arg(longName));
    Sql(QStringLiteral("UPDATE KLIENCI SET nazwa = 'Nowak Jan\r\nul. Długa 5\r\n00-001 Warszawa' "
                       "WHERE klient_id = (SELECT MAX(klient_id) FROM KLIENCI)"));
    modActions::DoAction(QStringLiteral("lista"));
    frmLista& list = *modActions::frmListaRef();
    list.optWydane[0]->click();
    list.jgLista->Groups().Add(QStringLiteral("klient"));
    list.jgLista->ApplyGrouping();
    // Grouping is a change of the layout: the list prints in its print font.
    Print(*list.Janus(), *list.jgLista, QStringLiteral("lista-umow-klienci"), false);
}

TEST_F(ListPrintouts, TheStoredItemsList) {
    modActions::DoAction(QStringLiteral("przedmioty"));
    frmPrzedmioty& list = *modActions::frmPrzedmiotyRef();
    list.cmdSzukaj->click();
    Print(*list.Janus(), *list.jgLista, QStringLiteral("lista-przedmiotow"));
}

TEST_F(ListPrintouts, TheCalendarOfAWeek) {
    modActions::DoAction(QStringLiteral("terminy"));
    frmTerminy& calendar = *modActions::frmTerminyRef();
    calendar.cmdDataTydzien->click();
    Print(*calendar.Janus, *calendar.jgLista, QStringLiteral("terminarz"));
}
