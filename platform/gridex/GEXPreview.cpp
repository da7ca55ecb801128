/*
 * Shows a grid's printout as a column of white sheets in a graphics view under a three-button
 * toolbar, and prints it. Render binds a grid, and Refresh draws its pages through
 * GridEXPageDrawer into a GEXPreviewPages device while a progress dialog can cancel the drawing.
 * Only a finished drawing reaches ShowPages. ShowPages rebuilds the scene's sheets and then
 * restores either the start page or the former scroll position. The view is scaled so the sheets
 * fill its width, again after every viewport resize. Page setup and printing go back to the grid,
 * and every button ends by emitting Closing.
 */
#include "platform/gridex/GEXPreview.h"

#include "platform/forms/PrintOutput.h"
#include "platform/forms/ProgressPrinter.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GEXPreviewPages.h"
#include "platform/gridex/GEXPreviewSheet.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXPageDrawer.h"

#include <QEvent>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace gridex {

GEXPreview::GEXPreview(QWidget* parent)
    : QWidget(parent),
      toolbar_(new QToolBar(this)),
      pageSetup_(new QToolButton(toolbar_)),
      print_(new QToolButton(toolbar_)),
      close_(new QToolButton(toolbar_)),
      scene_(new QGraphicsScene(this)),
      view_(new QGraphicsView(scene_, this)) {
    pageSetup_->setText(QStringLiteral("&Ustawienia strony"));
    print_->setText(QStringLiteral("&Drukuj"));
    close_->setText(QStringLiteral("Zamknij"));
    pageSetup_->setObjectName(QStringLiteral("cmdPageSetup"));
    print_->setObjectName(QStringLiteral("cmdPrint"));
    close_->setObjectName(QStringLiteral("cmdClose"));
    view_->setObjectName(QStringLiteral("pages"));
    view_->setBackgroundBrush(palette().brush(QPalette::Dark));
    view_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    view_->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Always there, so that fitting the pages to the width does not make it come and go.
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Presses, wheel turns and keys on the view or its viewport mark that the employee has moved
    // away from the start page, and a resize of the viewport refits the sheets.
    view_->installEventFilter(this);
    view_->viewport()->installEventFilter(this);
    // actionTriggered fires only for the employee's own use of a scroll bar, not for setValue, so
    // the scrolling done by ShowStartPageTop and ShowTopInPages keeps atStart_ as it is.
    for (QScrollBar* bar : {view_->verticalScrollBar(), view_->horizontalScrollBar()})
        connect(bar, &QAbstractSlider::actionTriggered, this, [this] { atStart_ = false; });

    // On a toolbar, as every toolbar's buttons, they take no focus: Enter never prints.
    toolbar_->setObjectName(QStringLiteral("tlbPreview"));
    for (QToolButton* button : {pageSetup_, print_, close_}) {
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        toolbar_->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar_);
    layout->addWidget(view_, 1);

    connect(pageSetup_, &QToolButton::clicked, this, &GEXPreview::PageSetup);
    connect(print_, &QToolButton::clicked, this, &GEXPreview::Print);
    connect(close_, &QToolButton::clicked, this, &GEXPreview::ClosePreview);
}

GEXPreview::~GEXPreview() {
    // The sheets draw from the pages: they go first.
    scene_->clear();
}

QFont GEXPreview::ToolbarFont() const { return pageSetup_->font(); }

void GEXPreview::SetToolbarFont(const QFont& font) {
    for (QToolButton* button : {pageSetup_, print_, close_})
        button->setFont(font);
}

QString GEXPreview::PageSetupButtonText() const { return pageSetup_->text(); }
void GEXPreview::SetPageSetupButtonText(const QString& text) { pageSetup_->setText(text); }
QString GEXPreview::PrintButtonText() const { return print_->text(); }
void GEXPreview::SetPrintButtonText(const QString& text) { print_->setText(text); }
QString GEXPreview::CloseButtonText() const { return close_->text(); }
void GEXPreview::SetCloseButtonText(const QString& text) { close_->setText(text); }

void GEXPreview::SetStartPage(int page) {
    // Only the lower bound is enforced here; ShowStartPageTop caps the index at the last sheet, so
    // 10 with three pages shows the third.
    startPage_ = qMax(0, page);
    atStart_ = true;
    ShowStartPageTop();
}

void GEXPreview::ShowStartPageTop() {
    // Top-level items are the sheets, and the scene lists them in no positional order, so they are
    // sorted by their top edge before indexing.
    QList<QGraphicsItem*> sheets;
    for (QGraphicsItem* item : scene_->items())
        if (!item->parentItem())
            sheets.append(item);
    if (sheets.isEmpty())
        return;
    std::sort(sheets.begin(), sheets.end(),
              [](const QGraphicsItem* a, const QGraphicsItem* b) { return a->sceneBoundingRect().top() < b->sceneBoundingRect().top(); });
    const QRectF sheet = sheets.at(qMin(startPage_, int(sheets.size()) - 1))->sceneBoundingRect();
    QScrollBar* bar = view_->verticalScrollBar();
    // mapFromScene gives the sheet's top in viewport pixels relative to the current top, so adding
    // it to the scroll value brings that edge to the top; the scroll bar clamps values past its
    // range.
    bar->setValue(bar->value() + view_->mapFromScene(sheet.topLeft()).y());
}

// A quarter of an inch.
double GEXPreview::Gap() const { return pages_ ? pages_->Dpi() / 4.0 : 0; }

// Sheets stand at Gap + k * (height + Gap). With Gap 25 and height 1100, a view top at scene y
// 1137.5 gives (1137.5 - 12.5) / 1125 = 1.0, half way into the gap above the second sheet.
double GEXPreview::TopInPages() const {
    if (!pages_ || pages_->Count() == 0)
        return 0;
    const double top = view_->mapToScene(QPoint(0, 0)).y();
    return (top - Gap() / 2) / (pages_->SheetSize().height() + Gap());
}

void GEXPreview::ShowTopInPages(double at) {
    if (!pages_ || pages_->Count() == 0)
        return;
    // Inverse of TopInPages, clamped to 0..Count so that a position kept from more pages still
    // lands within the new ones.
    const double y = Gap() / 2 + std::clamp(at, 0.0, double(pages_->Count())) * (pages_->SheetSize().height() + Gap());
    QScrollBar* bar = view_->verticalScrollBar();
    bar->setValue(bar->value() + view_->mapFromScene(QPointF(0, y)).y());
}

int GEXPreview::CurrentPage() const {
    if (!pages_ || pages_->Count() == 0)
        return 0;
    // TopInPages 1.4 gives page 2; a slightly negative value truncates to 0 and still gives page
    // 1.
    return std::clamp(int(TopInPages()) + 1, 1, pages_->Count());
}

bool GEXPreview::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        atStart_ = false;
        break;
    case QEvent::Resize:
        if (watched == view_->viewport())
            QTimer::singleShot(0, this, [this] {
                FitToWidth();
                if (atStart_)
                    ShowStartPageTop();
            });
        break;
    default:
        break;
    }
    // The base filter is always returned, so no event is swallowed here.
    return QWidget::eventFilter(watched, event);
}

void GEXPreview::Render(GridEX& grid) {
    if (grid_ != &grid) {
        // Pages of another grid are no pages of this one.
        ShowPages(nullptr);
        drawn_.reset();
    }
    grid_ = &grid;
    Refresh();
}

bool GEXPreview::Refresh() {
    cancelled_ = false;
    if (!grid_) {
        ShowPages(nullptr);
        return true;
    }
    // The former pages stay until the new ones are whole: "Anuluj" gives them back.
    const forms::PrintedPage page = forms::PageOf(Request(), grid_->PrinterProperties().PageLayout());
    auto pages = std::make_unique<GEXPreviewPages>(page.Layout, page.Dpi);
    const auto progress = forms::Ui().ShowProgress(QStringLiteral("Podgląd wydruku"));
    int done = 0;
    int total = 0;
    // Counts each finished page for the progress; throwing PrintCancelled unwinds out of the
    // drawer when the dialog is cancelled.
    const auto pageDone = [&] {
        ++done;
        if (!progress->Step(forms::ProgressPrinter::StepText(done, total), done, total))
            throw forms::PrintCancelled();
    };
    GridEXPageDrawer drawer(*grid_);
    drawer.PagesCounted = [&](int count) { total = count; };
    drawer.RowsMeasured = [&](int rows, int rowsTotal) {
        if (!progress->Step(forms::ProgressPrinter::RowsText(rows, rowsTotal), rows, rowsTotal))
            throw forms::PrintCancelled();
    };
    try {
        {
            QPainter painter(pages.get());
            drawer.Draw(painter, pages->PageSize(), [&] {
                pages->NewPage();
                pageDone();
            });
        }
        pageDone();
    } catch (const forms::PrintCancelled&) {
        cancelled_ = true;
        if (drawn_)
            drawn_->ApplyTo(*grid_);
        return false;
    }
    drawn_ = GridEXPrintState::Of(*grid_);
    ShowPages(std::move(pages));
    return true;
}

void GEXPreview::ShowPages(std::unique_ptr<GEXPreviewPages> pages) {
    // Read before the scene and pages are replaced, since TopInPages measures against the current
    // pages.
    const double top = TopInPages();
    // The sheets draw from the former pages: they go first.
    scene_->clear();
    pages_ = std::move(pages);
    PlaceSheets();
    if (atStart_)
        ShowStartPageTop();
    else
        ShowTopInPages(top);
}

void GEXPreview::PlaceSheets() {
    if (!pages_) {
        scene_->setSceneRect(QRectF());
        return;
    }
    const QSizeF sheet = pages_->SheetSize();
    // With Gap 25, sheets of height 1100 stand at 25, 1150 and 2275, and three of them give a
    // scene 3400 high with a gap below the last.
    double y = Gap();
    for (int page = 0; page < pages_->Count(); ++page) {
        auto* item = new GEXPreviewSheet(*pages_, page);
        item->setPos(Gap(), y);
        scene_->addItem(item);
        y += sheet.height() + Gap();
    }
    scene_->setSceneRect(0, 0, sheet.width() + 2 * Gap(), y);
    FitToWidth();
}

void GEXPreview::FitToWidth() {
    // An empty scene or a viewport with no width leaves the transform unchanged, avoiding a
    // division by zero.
    const QRectF area = scene_->sceneRect();
    if (area.isEmpty() || view_->viewport()->width() <= 0)
        return;
    // A viewport 850 wide over a scene 900 wide gives a scale of about 0.944, the same on both
    // axes so sheets keep their proportions.
    const double scale = view_->viewport()->width() / area.width();
    view_->setTransform(QTransform::fromScale(scale, scale));
}

int GEXPreview::PageCount() const { return pages_ ? pages_->Count() : 0; }

void GEXPreview::Paint(QPrinter& printer) {
    if (!grid_)
        return;
    // The margins of the grid's page layout hold for painting too.
    printer.setFullPage(false);
    grid_->PrintPages(printer);
}

void GEXPreview::PageSetup() {
    // Nothing happens, not even Closing, without a grid or when the page setup dialog is not
    // accepted.
    if (!grid_ || !grid_->PrinterProperties().ShowPageSetup(window()))
        return;
    bool cancel = false;
    // A handler sets the flag to true when it renders the grid again itself, which skips the
    // refresh here.
    Q_EMIT PageSetupChanged(cancel);
    if (!cancel)
        Refresh();
    Q_EMIT Closing();
}

forms::OutputRequest GEXPreview::Request() const {
    const GridEXPrinterSettings& settings = grid_->PrinterProperties();
    forms::OutputRequest request;
    const QString title = settings.HeaderString(1);
    // The first header string names the document, with DocumentName as the fallback when that
    // header is empty.
    request.DocumentName = title.isEmpty() ? settings.DocumentName : title;
    request.StraightToPrinter = true;
    request.PdfFolder = PdfFolder;
    request.PageMm = settings.PageLayout().pageSize().size(QPageSize::Millimeter);
    request.Orientation = settings.PageLayout().orientation();
    request.Pages = PageCount();
    return request;
}

void GEXPreview::Print() {
    // The PDF path returned by the output is kept for LastPdf; Closing follows even when no grid
    // is bound.
    if (grid_)
        lastPdf_ = forms::Output(Request(), [this](QPrinter& printer) { Paint(printer); });
    Q_EMIT Closing();
}

void GEXPreview::ClosePreview() { Q_EMIT Closing(); }

} // namespace gridex
