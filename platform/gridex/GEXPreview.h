#pragma once

#include "platform/gridex/GridEXPrintState.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

class QGraphicsScene;
class QGraphicsView;
class QPrinter;
class QToolBar;
class QToolButton;

namespace forms {
struct OutputRequest;
}

namespace gridex {

class GEXPreviewPages;
class GridEX;

// The print preview of a grid: its pages as they print, under a toolbar of three buttons (page
// setup, print, close). A grid renders itself into it (GridEX::PrintPreview). The host decides
// what closing means: every button ends by raising Closing; an accepted page setup first raises
// PageSetupChanged, whose flag set to true tells that the host renders the grid again itself.
// Drawing the pages shows its progress with "Anuluj"; the pages are kept compressed and drawn on
// the screen as they come into view. They are drawn on the page the printout goes to (its
// resolution and printable area), so that they show what prints.
class GEXPreview : public QWidget {
    Q_OBJECT
public:
    explicit GEXPreview(QWidget* parent = nullptr);
    ~GEXPreview() override;

    // Design settings of the toolbar.
    QFont ToolbarFont() const;
    void SetToolbarFont(const QFont& font);
    QString PageSetupButtonText() const;
    void SetPageSetupButtonText(const QString& text);
    QString PrintButtonText() const;
    void SetPrintButtonText(const QString& text);
    QString CloseButtonText() const;
    void SetCloseButtonText(const QString& text);

    // The page shown first, from 0: each rendering shows its top, also when the preview is resized
    // before the employee scrolls; once the employee has scrolled, a rendering keeps the page shown.
    int StartPage() const { return startPage_; }
    void SetStartPage(int page);
    // When set, printing writes a PDF file into this folder instead of using a printer.
    QString PdfFolder;

    // Shows the grid's pages (called by the grid).
    void Render(GridEX& grid);
    // Draws the pages again from the grid's present state; false when "Anuluj" stopped it. Then the
    // pages shown before stay, and the grid's font, fore colour, column widths and printer settings
    // go back to what they were drawn from: the change is undone, and printing prints them.
    bool Refresh();
    // The last drawing of the pages was stopped by "Anuluj".
    bool Cancelled() const { return cancelled_; }
    int PageCount() const;
    // The page whose sheet stands at the top of the view, from 1 (0 without pages).
    int CurrentPage() const;
    // The pages as kept (nullptr without pages).
    const GEXPreviewPages* Pages() const { return pages_.get(); }
    GridEX* Grid() const { return grid_; }
    // The PDF file the last printing wrote (empty when it went to a printer or was cancelled).
    QString LastPdf() const { return lastPdf_; }

    // The toolbar's buttons.
    void PageSetup();
    void Print();
    void ClosePreview();

Q_SIGNALS:
    void PageSetupChanged(bool& Cancel);
    void Closing();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    forms::OutputRequest Request() const;
    void Paint(QPrinter& printer);
    void ShowPages(std::unique_ptr<GEXPreviewPages> pages);
    void ShowStartPageTop();
    // Where the view's top stands, in pages from the first sheet's top (2.5: half way down the third).
    double TopInPages() const;
    void ShowTopInPages(double at);
    // Room around and between the sheets, in the pages' pixels.
    double Gap() const;
    void PlaceSheets();
    void FitToWidth();

    QToolBar* toolbar_;
    QToolButton* pageSetup_;
    QToolButton* print_;
    QToolButton* close_;
    QGraphicsScene* scene_;
    QGraphicsView* view_;
    std::unique_ptr<GEXPreviewPages> pages_;
    std::optional<GridEXPrintState> drawn_;   // what the shown pages were drawn from
    QPointer<GridEX> grid_;
    int startPage_ = 0;
    bool atStart_ = true;   // no scrolling of the employee's since the pages were drawn
    bool cancelled_ = false;
    QString lastPdf_;
};

} // namespace gridex
